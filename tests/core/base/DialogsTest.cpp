#include "core/base/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

TEST(Dialogs, ScriptedDialogsRecordAndAnswerInOrderWithNoAsDefault)
{
    ScopedScriptedDialogs scripted;
    scripted->questionAnswers = { true };
    dialogs().Warning("Informe o mês.");
    EXPECT_TRUE(dialogs().Question("Atenção", "Continuar?"));
    EXPECT_FALSE(dialogs().Question("Atenção", "De novo?"));
    ASSERT_EQ(scripted->records.size(), 3);
    EXPECT_EQ(scripted->records[0].caption, "Atenção");
    EXPECT_EQ(scripted->records[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(scripted->Saw("De novo?"));
}

TEST(Dialogs, ScopeRestoresThePreviousImplementation)
{
    Dialogs* before = &dialogs();
    {
        ScopedScriptedDialogs scripted;
        EXPECT_NE(&dialogs(), before);
    }
    EXPECT_EQ(&dialogs(), before);
}

// Whatever asks to open a page or a file, a failure reaches the user once, in a box naming what
// did not open: an error for a page, a warning for a file that was written and only does not
// open; a success says nothing.
TEST(Dialogs, AberturaQueFalhaEAvisadaUmaVez)
{
    struct Caso
    {
        QString url;
        bool abre;
        QString nomeado; // what the box names
        QString pista;
        MessageIcon icone = MessageIcon::Error;
        QString titulo = QStringLiteral("Erro");
    };
    const QString arquivo = QDir::temp().filePath(QStringLiteral("Anexo III.xlsx"));
    const Caso casos[] = {
        { QStringLiteral("https://www.tce.ms.gov.br/"), false, QStringLiteral("https://www.tce.ms.gov.br/"),
            QStringLiteral("navegador") },
        { QUrl::fromLocalFile(arquivo).toString(), false, QDir::toNativeSeparators(arquivo),
            QStringLiteral("O arquivo foi gravado"), MessageIcon::Warning, QStringLiteral("Atenção") },
        { QStringLiteral("https://www.tce.ms.gov.br/"), true, QString(), QString() },
    };
    for (const Caso& caso : casos) {
        ScopedScriptedDialogs scripted;
        scripted->openUrlResult = caso.abre;
        EXPECT_EQ(dialogs().OpenUrl(caso.url), caso.abre);
        ASSERT_EQ(scripted->records.size(), caso.abre ? 1 : 2) << caso.url.toStdString();
        EXPECT_EQ(scripted->records[0].kind, QStringLiteral("url"));
        if (caso.abre)
            continue;
        const ScriptedDialogs::Record& aviso = scripted->records[1];
        EXPECT_EQ(aviso.caption, caso.titulo);
        EXPECT_EQ(aviso.icon, caso.icone);
        EXPECT_TRUE(aviso.text.startsWith(QStringLiteral("Não foi possível abrir")))
            << aviso.text.toStdString();
        EXPECT_TRUE(aviso.text.contains(caso.nomeado)) << aviso.text.toStdString();
        EXPECT_TRUE(aviso.text.contains(caso.pista)) << aviso.text.toStdString();
    }
}

// Until a program installs its own implementation, nothing may wait for a person: questions get
// No, pickers nothing, a choice its default button.
TEST(Dialogs, WithoutAnInstalledImplementationNothingWaits)
{
    std::unique_ptr<Dialogs> previous = installDialogs(nullptr);
    Dialogs& console = dialogs();
    EXPECT_NE(dynamic_cast<ConsoleDialogs*>(&console), nullptr);
    console.Warning("Informe o mês.");
    EXPECT_FALSE(console.Question("Atenção", "Continuar?"));
    EXPECT_EQ(console.ChooseFolder("Pasta", "/tmp"), "");
    EXPECT_EQ(console.ChooseSaveFile("Salvar", "/tmp/a.pdf", "PDF (*.pdf)"), "");
    EXPECT_EQ(console.ChooseOpenFile("Abrir", "/tmp", "XML (*.xml)"), "");
    EXPECT_FALSE(console.OpenUrl("https://exemplo.invalid"));
    EXPECT_EQ(
        console.Choose("Confirmação", "Gravar?", MessageIcon::Question, { "Sim", "Não", "Cancelar" }, 2), 2);
    installDialogs(std::move(previous));
}

// The reasons libraries give in English reach the user in Portuguese, in whichever box shows
// them; the program's own texts stay as written.
TEST(Dialogs, MotivosDasBibliotecasEmPortugues)
{
    struct Caso
    {
        QString mostrado;
        QString lido;
    };
    const QList<Caso> casos {
        { QStringLiteral("Não foi possível gerar o arquivo compactado: Seek error: No space left on device"),
            QStringLiteral(
                "Não foi possível gerar o arquivo compactado: erro de posicionamento no arquivo: não há "
                "espaço livre no disco") },
        { QStringLiteral("I/O error during \"open\" operation for file \"/dados/SICOM2017.FDB\"\n"
                         "-Error while trying to open file\n-No such file or directory"),
            QStringLiteral("erro de entrada/saída (operação \"open\") no arquivo \"/dados/SICOM2017.FDB\"\n"
                           "-erro ao tentar abrir o arquivo\n-arquivo ou pasta inexistente") },
        { QStringLiteral("Mensagem do servidor: attempt to write to a read-only database"),
            QStringLiteral(
                "Mensagem do servidor: tentativa de gravar em uma base de dados somente para leitura") },
        // The engine's words for a file another program holds, on Linux and on Windows.
        { QStringLiteral("Mensagem do servidor: I/O error during \"lock\" operation for file \"/d/G.FDB\" "
                         "Database already opened with engine instance, incompatible with current"),
            QStringLiteral("Mensagem do servidor: erro de entrada/saída (operação \"lock\") no arquivo "
                           "\"/d/G.FDB\" a base de dados já está aberta por outro programa, com outra "
                           "instância do banco de dados") },
        { QStringLiteral("Shared memory area is probably already created by another engine instance in "
                         "another Windows session"),
            QStringLiteral("a base de dados provavelmente já está aberta por outro programa, com outra "
                           "instância do banco de dados") },
        { QStringLiteral("Não foi possível abrir o arquivo x.zip: Not a zip archive"),
            QStringLiteral("Não foi possível abrir o arquivo x.zip: não é um arquivo zip") },
        { QStringLiteral("Arquivos Gerados com Sucesso!"), QStringLiteral("Arquivos Gerados com Sucesso!") },
    };
    ScopedScriptedDialogs scripted;
    for (const Caso& caso : casos)
        dialogs().Error(caso.mostrado);
    ASSERT_EQ(scripted->records.size(), casos.size());
    for (int i = 0; i < casos.size(); ++i)
        EXPECT_EQ(scripted->records[i].text, casos[i].lido);

    // A real reason, as Qt gives it for a folder opened as a file.
    QTemporaryDir pasta;
    QFile arquivo(pasta.path());
    ASSERT_FALSE(arquivo.open(QIODevice::ReadOnly));
    scripted->records.clear();
    dialogs().Question(QStringLiteral("Atenção"), QStringLiteral("Erro: ") + arquivo.errorString() + u'?');
    ASSERT_EQ(scripted->records.size(), 1);
    EXPECT_EQ(scripted->records[0].text, QStringLiteral("Erro: o arquivo a abrir é uma pasta?"));
}

} // namespace SICOM_UNITY_ID
