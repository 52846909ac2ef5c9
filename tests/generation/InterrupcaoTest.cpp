// A run that an error stops in the middle of a file: the file list and the end message tell
// which file was discarded and which were written whole (they stay without an archive).

#include "ExecucaoFixture.h"

#include <QDir>
#include <QFileInfo>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ExecucaoFixture;
using sicom::test::RotinaFalsa;
using sicom::test::rotinaFalsa;

namespace {

class Interrupcao : public ExecucaoFixture
{
protected:
    const ScriptedDialogs::Record* Caixa(const QString& caption)
    {
        for (const ScriptedDialogs::Record& record : dialogos->records)
            if (record.caption == caption)
                return &record;
        return nullptr;
    }
};

TEST_F(Interrupcao, ArquivoInterrompidoMostraErroEAMensagemDizOQueFoiGravado)
{
    const struct
    {
        const char* nome;
        RotinaFalsa::Acao acao;
    } casos[] = {
        { "disco recusou o arquivo", RotinaFalsa::Acao::ErroDisco },
        { "base de dados caiu", RotinaFalsa::Acao::QuedaBanco },
    };
    LigarZip();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        dialogos->records.clear();
        rotinaFalsa().acao = caso.acao;
        EXPECT_THROW(execucao->BtnConfirmaClick(escolhas), std::exception);

        const QVector<LinhaListaArquivo>& linhas = execucao->Gera().LstArqs();
        ASSERT_EQ(linhas.size(), 2);
        EXPECT_EQ(linhas[0].Arquivo, QStringLiteral("IDE.TXT"));
        EXPECT_EQ(linhas[0].Estado, EstadoArquivo::ComSucesso);
        EXPECT_EQ(linhas[1].Arquivo, QStringLiteral("REC0617.TXT"));
        EXPECT_EQ(linhas[1].Estado, EstadoArquivo::DadosIncorretos); // not "Sendo Preenchido"
        EXPECT_EQ(linhas[1].Status, QStringLiteral("INTERROMPIDO POR ERRO"));
        EXPECT_EQ(execucao->Gera().ArquivosGravados(), QStringList { QStringLiteral("IDE.TXT") });

        const ScriptedDialogs::Record* caixa = Caixa(QStringLiteral("Geração interrompida"));
        ASSERT_NE(caixa, nullptr);
        EXPECT_EQ(caixa->icon, MessageIcon::Warning);
        EXPECT_EQ(caixa->text,
            QStringLiteral(
                "A geração foi interrompida por um erro no arquivo REC0617.TXT, que foi descartado. "
                "O erro é descrito na mensagem seguinte.\r\rArquivos gravados por completo: "
                "IDE.TXT.\r\rNenhum arquivo compactado foi gerado. Corrija o problema e gere a "
                "remessa novamente."));
        EXPECT_TRUE(QFileInfo::exists(Balancete(QStringLiteral("IDE.TXT"))));
        EXPECT_FALSE(QFileInfo::exists(Balancete(QStringLiteral("REC0617.TXT"))));
        DM->Conexao.Close(); // the error handling reconnects after a lost link
    }
}

// The interruption box says the error comes next: the box about an earlier archive comes before
// it, never between it and the error.
TEST_F(Interrupcao, CaixaDoArquivoAnteriorVemAntesDaInterrupcao)
{
    LigarZip();
    QDir().mkpath(Balancete());
    Escrever(Balancete(QStringLiteral("BALANCETE_06.zip")), QStringLiteral("remessa de antes"));
    rotinaFalsa().acao = RotinaFalsa::Acao::ErroDisco;
    dialogos->records.clear();
    EXPECT_THROW(execucao->BtnConfirmaClick(escolhas), std::exception);
    // The earlier archive is told of before (or inside) the box that says the error comes next.
    ASSERT_FALSE(dialogos->records.isEmpty());
    EXPECT_EQ(dialogos->records.last().caption, QStringLiteral("Geração interrompida"));
    const QStringList textos = dialogos->Texts();
    EXPECT_TRUE(textos.join(u'|').contains(QStringLiteral("BALANCETE_06.zip")))
        << textos.join(u'|').toStdString();
}

// An error before any file is written leaves nothing to report beyond the error itself.
TEST_F(Interrupcao, ErroAntesDosArquivosNaoFalaDeArquivos)
{
    Escrever(Saida() + QStringLiteral("BALANCETE"), QStringLiteral("x")); // a file where the folder goes
    EXPECT_THROW(execucao->BtnConfirmaClick(escolhas), std::exception);
    EXPECT_EQ(Caixa(QStringLiteral("Geração interrompida")), nullptr);
}

// "Fechar" in the middle of a file is no error: its row says so and no interruption box shows.
TEST_F(Interrupcao, FecharNaoEErro)
{
    rotinaFalsa().acao = RotinaFalsa::Acao::Parar;
    ASSERT_EQ(execucao->BtnConfirmaClick(escolhas), TExecucaoGeracao::Resultado::Concluida);
    EXPECT_EQ(Caixa(QStringLiteral("Geração interrompida")), nullptr);
}

} // namespace

} // namespace SICOM_UNITY_ID
