// Every fixed statement of the program prepares against the schema script: the list is the code's
// own (each SICOM_SQL of the libraries linked as the program links them), so a column renamed in
// one place is caught here, with the statement and the file that declares it.

#include "common/TestDatabase.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/FbError.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

const QString PastaDoCodigo = QStringLiteral(SICOM_DB_DIR "/../src");

// How many statements each source under src/ declares (SICOM_SQL, or a SqlRegistrado built from
// a text composed once), by its path below src/ ("reports/UAnexos.cpp").
QHash<QString, int> DeclaracoesNoCodigo()
{
    const QRegularExpression declaracao(
        QStringLiteral("^\\s*(SICOM_SQL\\(|(const\\s+)?SqlRegistrado\\s+\\w+\\(__FILE__)"),
        QRegularExpression::MultilineOption);
    const QDir raiz(PastaDoCodigo);
    QHash<QString, int> contagem;
    QDirIterator arquivos(
        PastaDoCodigo, { QStringLiteral("*.cpp") }, QDir::Files, QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        QFile arquivo(arquivos.next());
        if (!arquivo.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(arquivo.readAll());
        int n = 0;
        for (auto achado = declaracao.globalMatch(texto); achado.hasNext(); achado.next())
            ++n;
        if (n > 0)
            contagem.insert(raiz.relativeFilePath(arquivo.fileName()), n);
    }
    return contagem;
}

// The registered statement's source, below src/, as DeclaracoesNoCodigo names it.
QString OrigemNoCodigo(const SqlRegistrado& consulta)
{
    const QString origem = QDir::fromNativeSeparators(consulta.Origem());
    const qsizetype pasta = origem.lastIndexOf(QStringLiteral("src/"));
    return pasta < 0 ? origem : origem.mid(pasta + 4);
}

TEST(ConsultasRegistradas, TodasPreparamContraOEsquema)
{
    ASSERT_TRUE(test::EsquemaDisponivel());
    test::TestDatabase base;

    QHash<QString, int> registradasPorArquivo;
    fb::Transaction transacao(base.Dm().Conexao.Handle());
    for (const SqlRegistrado* consulta : SqlsRegistrados()) {
        ++registradasPorArquivo[OrigemNoCodigo(*consulta)];
        try {
            fb::Statement comando(transacao, consulta->Texto());
            // A SELECT names its columns.
            EXPECT_TRUE(!comando.ReturnsRows() || !comando.OutputFields().isEmpty())
                << consulta->Origem().toStdString() << "\n"
                << consulta->Texto().toStdString();
        } catch (const fb::FbError& erro) {
            ADD_FAILURE() << "não prepara (" << consulta->Origem().toStdString() << "):\n"
                          << consulta->Texto().toStdString() << "\n"
                          << erro.Message().toStdString();
        }
    }

    // Each source's statements are all in the list: a source the program did not link would
    // leave its statements untested.
    const QHash<QString, int> declaradas = DeclaracoesNoCodigo();
    ASSERT_GT(declaradas.size(), 40);
    for (auto arquivo = declaradas.cbegin(); arquivo != declaradas.cend(); ++arquivo)
        EXPECT_EQ(registradasPorArquivo.value(arquivo.key()), arquivo.value()) << arquivo.key().toStdString();
    EXPECT_EQ(registradasPorArquivo.size(), declaradas.size());
}

} // namespace

} // namespace SICOM_UNITY_ID
