/*
 * Exercises ArquivoAssinaturas, the signature store: an XML file in the data folder holding one
 * row per key, each with left, centre and right slots. The tests cover creation on first open with
 * a fixed field order, writing and reading back by key, and a save that keeps rows other
 * workstations wrote meanwhile and leaves no temporary or lock file behind. They also cover
 * refusal to save when the lock cannot be taken, with a message naming the cause and the file's
 * bytes unchanged.
 */
#include "reports/AnexosFixture.h"

#include "reports/AssinaturaRelatorio.h"

#include "common/DiscoPequeno.h"

#include <QFileInfo>
#include <QLockFile>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::AnexosFixture;

namespace {

// The annex fixture with no additions: the data folder, the signature file path and
// GravarAssinatura.
class LojaAssinaturas : public AnexosFixture
{
};

// A default store points at the data folder's file but does not create it until Abrir. Canonical
// paths are compared because the two paths can spell the same file differently.
TEST_F(LojaAssinaturas, CriadoVazioNaPastaDoAnoComOsCamposEmOrdem)
{
    ArquivoAssinaturas arquivo;
    EXPECT_FALSE(QFileInfo::exists(arquivo.Caminho()));
    EXPECT_EQ(QFileInfo(arquivo.Caminho()).fileName(), QStringLiteral("ASSINATURA_RELATORIO.XML"));
    ClientDataSet dados;
    arquivo.Abrir(dados);
    EXPECT_TRUE(QFileInfo::exists(ArquivoAssinatura()));
    EXPECT_EQ(
        QFileInfo(arquivo.Caminho()).canonicalFilePath(), QFileInfo(ArquivoAssinatura()).canonicalFilePath());
    EXPECT_TRUE(dados.IsEmpty());
    QStringList nomes;
    for (const FieldDef& campo : dados.FieldDefs())
        nomes << campo.name;
    EXPECT_EQ(nomes,
        (QStringList { "COD_EMPRESA", "FAZ_ESQUERDA", "NOME_ESQUERDA", "CARGO_ESQUERDA", "CPF_ESQUERDA",
            "FAZ_CENTRO", "NOME_CENTRO", "CARGO_CENTRO", "CPF_CENTRO", "FAZ_DIREITA", "NOME_DIREITA",
            "CARGO_DIREITA", "CPF_DIREITA", "TIPO_ESQUERDA", "TIPO_CENTRO", "TIPO_DIREITA" }));
}

// A row written with no previous read is read back field by field through a second instance. Group
// keys such as "G3" are rows of their own, apart from the consolidated key "0".
TEST_F(LojaAssinaturas, GravadoERelidoPorChave)
{
    Assinaturas linha;
    linha[0] = { true, QStringLiteral("ANA"), QStringLiteral("PREFEITA"), QStringLiteral("111"), 1 };
    linha[1] = { false, QStringLiteral("BIA"), QStringLiteral("CONTADORA"), QStringLiteral("222"), 2 };
    linha[2] = { true, QString(), QString(), QString(), 0 };
    ArquivoAssinaturas arquivo;
    arquivo.Gravar(ChaveAssinatura(12), linha, std::nullopt);
    arquivo.Gravar(ChaveAssinaturaGrupo(3), Assinaturas {}, std::nullopt);

    const std::optional<Assinaturas> lida = ArquivoAssinaturas(ArquivoAssinatura()).Ler(QStringLiteral("12"));
    ASSERT_TRUE(lida.has_value());
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ((*lida)[slot].visivel, linha[slot].visivel);
        EXPECT_EQ((*lida)[slot].nome, linha[slot].nome);
        EXPECT_EQ((*lida)[slot].cargo, linha[slot].cargo);
        EXPECT_EQ((*lida)[slot].cpf, linha[slot].cpf);
        EXPECT_EQ((*lida)[slot].tipo, linha[slot].tipo);
    }
    EXPECT_TRUE(arquivo.Ler(QStringLiteral("G3")).has_value());
    // Each group has its own row, apart from the consolidated one.
    EXPECT_FALSE(arquivo.Ler(QStringLiteral("0")).has_value());
    EXPECT_EQ(ChaveAssinaturaGrupo(3), QStringLiteral("G3"));
    EXPECT_EQ(ChaveAssinatura(0), QStringLiteral("0"));
}

// lidaAntes is loaded after the first save and keeps its one row while the file later grows to
// two. Key 2, written meanwhile, survives the later save of key 1, and key 1 is replaced rather
// than added again.
TEST_F(LojaAssinaturas, GravarMantemLinhasDeOutrasEstacoesESubstituiASua)
{
    GravarAssinatura(QStringLiteral("1"), QStringLiteral("PRIMEIRA"));
    ClientDataSet lidaAntes;
    ArquivoAssinaturas(ArquivoAssinatura()).Abrir(lidaAntes); // this workstation's copy
    GravarAssinatura(QStringLiteral("2"), QStringLiteral("OUTRA ESTACAO")); // saved elsewhere meanwhile
    GravarAssinatura(QStringLiteral("1"), QStringLiteral("ALTERADA"));

    ClientDataSet dados;
    ArquivoAssinaturas(ArquivoAssinatura()).Abrir(dados);
    EXPECT_EQ(dados.RecordCount(), 2);
    ASSERT_TRUE(dados.Locate(QStringLiteral("COD_EMPRESA"), QStringLiteral("2")));
    EXPECT_EQ(dados.FieldByName(QStringLiteral("NOME_ESQUERDA")).AsString(), QStringLiteral("OUTRA ESTACAO"));
    ASSERT_TRUE(dados.Locate(QStringLiteral("COD_EMPRESA"), QStringLiteral("1")));
    EXPECT_EQ(dados.FieldByName(QStringLiteral("NOME_ESQUERDA")).AsString(), QStringLiteral("ALTERADA"));
    EXPECT_EQ(lidaAntes.RecordCount(), 1);
    // Nothing is left of the temporary file or of the lock.
    const QStringList restos = QDir(PastaDados()).entryList(QDir::Files);
    EXPECT_EQ(restos, (QStringList { "ASSINATURA_RELATORIO.XML" }));
}

TEST_F(LojaAssinaturas, ArquivoTravadoPorOutraEstacaoNaoEGravado)
{
    GravarAssinatura(QStringLiteral("1"), QStringLiteral("PRIMEIRA"));
    const QByteArray antes = [&] {
        QFile arquivo(ArquivoAssinatura());
        arquivo.open(QIODevice::ReadOnly);
        return arquivo.readAll();
    }();
    // The lock is the file's path plus ".LCK"; tryLock(0) takes it without waiting, standing for
    // another workstation.
    QLockFile outraEstacao(ArquivoAssinatura() + QStringLiteral(".LCK"));
    ASSERT_TRUE(outraEstacao.tryLock(0));
    EXPECT_THROW(GravarAssinatura(QStringLiteral("1"), QStringLiteral("SEGUNDA")), DataSetError);
    QFile arquivo(ArquivoAssinatura());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The refused save must leave the file byte for byte as before.
    EXPECT_EQ(arquivo.readAll(), antes);
}

// A save that cannot take the lock says why: only a lock another workstation holds is "in use";
// a full or read-only data folder is named as such, and the file stays as it was.
TEST_F(LojaAssinaturas, TravaQueNaoPodeSerCriadaDizOMotivoDoDisco)
{
    // Each case sets up one cause of failure, saves against the previously read row lida, expects
    // the matching DataSetError message, then undoes the cause and checks the bytes.
    sicom::test::DiscoPequeno disco;
    EXIGIR_DISCO_PEQUENO(disco);
    const QString caminho = disco.Caminho(QLatin1String(ArquivoAssinaturas::NomeArquivo));
    const ArquivoAssinaturas arquivo(caminho);
    Assinaturas linha;
    linha[0] = { true, QStringLiteral("PRIMEIRA"), QStringLiteral("PREFEITO"), QStringLiteral("123"), 0 };
    arquivo.Gravar(QStringLiteral("1"), linha, std::nullopt);
    const auto ler = [&caminho] {
        QFile lido(caminho);
        return lido.open(QIODevice::ReadOnly) ? lido.readAll() : QByteArray();
    };
    const QByteArray antes = ler();
    ASSERT_FALSE(antes.isEmpty());
    const std::optional<Assinaturas> lida = arquivo.Ler(QStringLiteral("1"));
    linha[0].nome = QStringLiteral("SEGUNDA");
    QLockFile outraEstacao(caminho + QStringLiteral(".LCK"));

    const struct
    {
        const char* nome;
        const char* motivo; // the end of the sentence that starts with the file
        std::function<bool()> preparar;
        std::function<void()> desfazer;
    } casos[] = {
        { "travado por outra estação",
            " está em uso por outra estação. Tente gravar novamente em alguns instantes.",
            [&] { return outraEstacao.tryLock(0); }, [&] { outraEstacao.unlock(); } },
        { "disco cheio",
            ": o disco está cheio (libere espaço no disco e grave novamente). O arquivo anterior foi mantido "
            "como estava.",
            [&] {
                disco.Encher();
                return true;
            },
            [&] { disco.Esvaziar(); } },
        { "somente leitura",
            ": o disco está protegido contra gravação. O arquivo anterior foi mantido como estava.",
            [&] { return disco.SomenteLeitura(true); }, [&] { disco.SomenteLeitura(false); } },
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(caso.preparar());
        // Only the lock case's reason starts with " está", and it takes the "O arquivo" prefix;
        // the disk cases take "Não foi possível gravar o arquivo".
        const bool emUso = QByteArray(caso.motivo).startsWith(" está");
        try {
            arquivo.Gravar(QStringLiteral("1"), linha, lida);
            ADD_FAILURE() << "gravado";
        } catch (const DataSetError& erro) {
            EXPECT_EQ(erro.message(),
                (emUso ? QStringLiteral("O arquivo %1")
                       : QStringLiteral("Não foi possível gravar o arquivo %1"))
                        .arg(caminho)
                    + QString::fromUtf8(caso.motivo));
        }
        // Undone before the byte check so the file can be read again, and so that the next case
        // starts from a writable, unlocked folder.
        caso.desfazer();
        EXPECT_EQ(ler(), antes);
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
