/*
 * Exercises the generator's LNC key store and its funding-source comparison through the fixture's
 * generator `gera` and shared state `estado`. For keys, a journal is handed to the generator,
 * either as a dataset or as a row-by-row DiarioLnc. EscreverLinha puts a file name and a line into
 * the state. Each GravaLNC then claims the journal lines its criterion names and appends one
 * (ChaveArquivo, Sequencia) row per line to CdsChaveLnc; the key is the file's code plus the line
 * cut to the file's size. Obter_Chave_Arquivo answers the first key stored for a sequence, or
 * "00". SalvarChaveLnc puts the store into its auxiliary XML file and closes it, RecriarChaveLnc
 * starts it empty, and the comparison tests sum amounts per account, fund and direction into CdsFR
 * and check its ERRO verdict.
 */
#include "GeracaoFixture.h"

#include "core/base/GravacaoSegura.h"
#include "core/data/ClientDataSet.h"
#include "generation/ChaveLnc.h"
#include "generation/TabelaTrailers.h"
#include "generation/TabelasReferenciaTce.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include <limits>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::GeracaoFixture;

namespace {

// Journal of ten lines, numbered 1 to 10 in SEQUENCIA, each aimed at one kind of criterion; only
// the columns that kind reads are filled, the rest are null.
class ChaveLncTeste : public GeracaoFixture
{
protected:
    void SetUp() override
    {
        GeracaoFixture::SetUp();
        // Field order matters: Lancar passes values by position, in the order given in the comment
        // below.
        diario.AddField(QStringLiteral("RECEIT"), FieldType::Integer);
        diario.AddField(QStringLiteral("DESALD"), FieldType::Integer);
        diario.AddField(QStringLiteral("PKEMP"), FieldType::Integer);
        diario.AddField(QStringLiteral("EVENTO"), FieldType::String, 12);
        diario.AddField(QStringLiteral("CHAVE"), FieldType::String, 40);
        diario.AddField(QStringLiteral("ORDPGSEQ"), FieldType::Integer);
        diario.AddField(QStringLiteral("SEQUENCIA"), FieldType::Integer);
        diario.AddField(QStringLiteral("CONTA"), FieldType::String, 12);
        diario.CreateDataSet();
        // RECEIT, DESALD, PKEMP, EVENTO, CHAVE, ORDPGSEQ, SEQUENCIA, CONTA
        Lancar({ 501, {}, {}, "1.R.001", "", {}, 1, "" });
        Lancar({ 501, {}, {}, "1.R.002", "", {}, 2, "" });
        Lancar({ {}, {}, 77, "2.R.001", "", {}, 3, "" });
        Lancar({ {}, {}, 77, "3.R.004", "X77.1Y", {}, 4, "" });
        Lancar({ {}, {}, 77, "3.R.004", "X77.2Y", {}, 5, "" });
        Lancar({ {}, {}, 77, "3.R.099", "X77.1Y", {}, 6, "" });
        // The account is padded with blanks to the column's width of 12; Transferencia("1001")
        // still claims this line, so trailing blanks do not count in the comparison.
        Lancar({ {}, {}, {}, "3.R.058", "", {}, 7, "1001        " });
        Lancar({ {}, {}, {}, "3.R.058", "", {}, 8, "2002" });
        Lancar({ {}, {}, {}, "4.R.001", "", 900, 9, "" });
        Lancar({ {}, 33, {}, "5.R.001", "", {}, 10, "" });
        // The generator gets the journal after it is filled; a test that appends lines later hands
        // it over again.
        gera->DefinirCdsGerarLnc(&diario);
    }

    // Appends one journal line; empty strings become null QVariants, so "" in a line means a null
    // column, just as {} does.
    void Lancar(const QVariantList& valores)
    {
        QVariantList v = valores;
        for (QVariant& x : v)
            if (x.typeId() == QMetaType::QString && x.toString().isEmpty())
                x = QVariant();
        diario.AppendRecord(v);
    }

    // Writes no file: it sets the current file name and line in the shared state, from which the
    // key code, size and cut line are taken when GravaLNC stores a key.
    void EscreverLinha(const QString& nomeArq, const QString& linha)
    {
        estado.NomeARQ = nomeArq;
        estado.VsLinha = linha;
    }

    // Journal dataset built in SetUp; LiquidacaoNaoLevaLinhasDeOutraLiquidacao appends more lines
    // to it.
    ClientDataSet diario;
};

TEST_F(ChaveLncTeste, RegistrosDosArquivos)
{
    struct Caso
    {
        const char* arquivo;
        CriterioLnc criterio;
        QList<int> sequencias;
        QString prefixo;
    };
    // 110 characters, longer than the largest size (90, for ALQ), so every file's key is a cut of
    // the line.
    const QString linha
        = QStringLiteral("10ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                         "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const QList<Caso> casos {
        { "REC0617", CriterioLnc::Receita(QStringLiteral("501")), { 1, 2 },
            QStringLiteral("01") + linha.left(15) },
        { "EMP0617", CriterioLnc::Empenho(QStringLiteral("77")), { 3 },
            QStringLiteral("04") + linha.left(33) },
        { "LQD0617", CriterioLnc::Liquidacao(QStringLiteral("77"), QStringLiteral("1")), { 4 },
            QStringLiteral("06") + linha.left(76) },
        { "ALQ0617", CriterioLnc::AnulacaoLiquidacao(QStringLiteral("77"), QStringLiteral("2")), { 5 },
            QStringLiteral("07") + linha.left(90) },
        { "OPS0617", CriterioLnc::OrdemPagamento(QStringLiteral("900")), { 9 },
            QStringLiteral("10") + linha.left(60) },
        { "AOC0617", CriterioLnc::AlteracaoOrcamentaria(QStringLiteral("33")), { 10 },
            QStringLiteral("03") + linha.left(19) },
        { "TRB0617", CriterioLnc::Transferencia(QStringLiteral("1001")), { 7 },
            QStringLiteral("15") + linha.left(58) },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        // Empties the store so each case sees only its own rows.
        gera->RecriarChaveLnc();
        EscreverLinha(QString::fromLatin1(caso.arquivo), linha);
        gera->GravaLNC(caso.criterio);
        QList<int> gravadas;
        // Rows are read in the store's order, so the expected lists also fix the order in which
        // lines were claimed.
        for (gera->CdsChaveLnc.First(); !gera->CdsChaveLnc.Eof(); gera->CdsChaveLnc.Next())
            gravadas << gera->CdsChaveLnc.FieldByName(QStringLiteral("Sequencia")).AsInteger();
        EXPECT_EQ(gravadas, caso.sequencias);
        // Each claimed sequence was stored once in this case, so each answers this case's key.
        for (int sequencia : caso.sequencias)
            EXPECT_EQ(gera->Obter_Chave_Arquivo(QString::number(sequencia)), caso.prefixo);
    }
}

// Two claims of the same line store two rows, yet lookups keep answering the first key.
TEST_F(ChaveLncTeste, PrimeiroRegistroVenceESemChaveDa00)
{
    EscreverLinha(QStringLiteral("TRB0617"), QStringLiteral("11PRIMEIRA"));
    gera->GravaLNC(CriterioLnc::Transferencia(QStringLiteral("2002")));
    EscreverLinha(QStringLiteral("TRB0617"), QStringLiteral("11SEGUNDA"));
    gera->GravaLNC(CriterioLnc::Transferencia(QStringLiteral("2002")));
    EXPECT_EQ(gera->CdsChaveLnc.RecordCount(), 2); // stored twice
    // A key longer than the line stores the whole line after the code.
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("8")), QStringLiteral("1511PRIMEIRA"));
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("6")), QStringLiteral("00"));
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("abc")), QStringLiteral("00"));
    // An empty code and line leave a blank key, which counts as none.
    EscreverLinha(QStringLiteral("TRB0617"), QString());
    gera->GravaLNC(CriterioLnc::Receita(QStringLiteral("501")), QStringLiteral("  "), 10);
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("1")), QStringLiteral("00"));
}

// With no journal given, GravaLNC claims nothing and does not throw.
TEST_F(ChaveLncTeste, SemDiarioCarregadoNadaERegistrado)
{
    gera->DefinirCdsGerarLnc(nullptr);
    EscreverLinha(QStringLiteral("REC0617"), QStringLiteral("10X"));
    gera->GravaLNC(CriterioLnc::Receita(QStringLiteral("501")));
    EXPECT_TRUE(gera->CdsChaveLnc.IsEmpty());
}

// ARE has no key record (RegistroChaveLncDoArquivo gives none for it below), so a claim under it
// throws instead of storing a keyless row.
TEST_F(ChaveLncTeste, ArquivoQueNaoRegistraChavesERecusado)
{
    EscreverLinha(QStringLiteral("ARE0617"), QStringLiteral("10X"));
    EXPECT_THROW(gera->GravaLNC(CriterioLnc::Receita(QStringLiteral("501"))), std::invalid_argument);
}

// The key is "01" + "10ÓRGÃO01UNIDAD", the line cut to REC's 15 characters with each accented
// letter counted as one; the file must keep them through save and load.
TEST_F(ChaveLncTeste, ChaveLncXmlIdaEVolta)
{
    EscreverLinha(QStringLiteral("REC0617"), QStringLiteral("10ÓRGÃO01UNIDADE"));
    gera->GravaLNC(CriterioLnc::Receita(QStringLiteral("501")));
    // Saving also closes the store, so lookups answer "00" until it is restarted.
    gera->SalvarChaveLnc();
    EXPECT_FALSE(gera->CdsChaveLnc.Active());
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("1")), QStringLiteral("00")); // closed

    const QString caminho = CaminhoArquivoAuxiliar(QStringLiteral("CHAVE_LNC.XML"));
    ClientDataSet lido;
    lido.LoadFromFile(caminho);
    ASSERT_EQ(lido.RecordCount(), 2);
    lido.First();
    EXPECT_EQ(lido.FieldByName(QStringLiteral("ChaveArquivo")).AsString(),
        QStringLiteral("0110ÓRGÃO01UNIDAD") /* 15 characters of the line */);
    EXPECT_EQ(lido.FieldByName(QStringLiteral("Sequencia")).AsInteger(), 1);
    // The key column is declared 152 wide, the width the block test gives its expected dataset.
    EXPECT_EQ(lido.FieldDefs().at(0).size, 152);

    gera->IniciarEscrita(); // the next run deletes it and starts an empty store
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_TRUE(gera->CdsChaveLnc.Active());
    EXPECT_TRUE(gera->CdsChaveLnc.IsEmpty());
}

// On a slow disk (a busy one, a network share) the store's sync at LNC's end takes seconds: the
// window repaints through it, and the store is whole in its file after it.
TEST_F(ChaveLncTeste, AJanelaRepintaEnquantoOArmazemVaiAoDisco)
{
    EscreverLinha(QStringLiteral("REC0617"), QStringLiteral("10X"));
    gera->GravaLNC(CriterioLnc::Receita(QStringLiteral("501")));
    // The hook delays each sync by 300 ms and returns errno on failure, 0 on success; the guard
    // below puts the default back however the test ends.
    DefinirSincronizacaoParaTestes([](int descritor) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return ::fsync(descritor) == 0 ? 0 : errno;
    });
    const auto disco = qScopeGuard([] { DefinirSincronizacaoParaTestes({}); });
    // The fixture's observer counts repaints; at least 10 must happen while the save waits on the
    // slow sync.
    const int antes = observador.repinturas;
    gera->SalvarChaveLnc();
    EXPECT_GE(observador.repinturas - antes, 10);
    ClientDataSet lido;
    // Loading the file after the save shows it holds both claimed rows.
    lido.LoadFromFile(CaminhoArquivoAuxiliar(TGeraSicom::NomeChaveLnc));
    EXPECT_EQ(lido.RecordCount(), 2);
}

// The store goes to its file block by block as it fills: the file holds every row in the order
// registered, byte for byte what the whole store saved at once gives, the first key of each
// sequence still answers after its block was written, and a store begun and not saved (a run
// that stopped) leaves no file, not even a partial one.
TEST_F(ChaveLncTeste, GravadaEmBlocosIgualAoArquivoInteiro)
{
    const QString caminho = CaminhoArquivoAuxiliar(TGeraSicom::NomeChaveLnc);
    const QDir pastaAuxiliar = QFileInfo(caminho).absoluteDir();
    // Lists hidden files too, so a partial or temporary file left in the folder would show in the
    // comparisons.
    const auto arquivosNaPasta = [&] { return pastaAuxiliar.entryList(QDir::Files | QDir::Hidden); };
    QFile::remove(caminho);
    const QStringList semArquivo = arquivosNaPasta();
    // Blocks of three rows: the five claims below store 2 + 1 + 2 + 1 + 1 = 7 rows, so six go to
    // the file in two blocks and one stays in memory.
    gera->DefinirBlocoChaveLnc(3);
    // The expected file: the same two columns, every row appended in claim order and saved whole;
    // changes are not logged so that its XML can be compared byte for byte with the store's.
    ClientDataSet inteiro;
    inteiro.AddField(QStringLiteral("ChaveArquivo"), FieldType::String, 152);
    inteiro.AddField(QStringLiteral("Sequencia"), FieldType::Integer);
    inteiro.CreateDataSet();
    inteiro.SetLogChanges(false);
    // The first REC line carries a quote, <, & and > and a Ç, so escaping done block by block must
    // match escaping of the whole store.
    const struct
    {
        const char* arquivo;
        const char* linha;
        CriterioLnc criterio;
        QList<int> sequencias;
    } registros[] = {
        { "REC0617", "10Ç\"<&>'RECEITA", CriterioLnc::Receita(QStringLiteral("501")), { 1, 2 } },
        { "EMP0617", "10EMPENHO", CriterioLnc::Empenho(QStringLiteral("77")), { 3 } },
        { "REC0617", "10RECEITA DE NOVO", CriterioLnc::Receita(QStringLiteral("501")), { 1, 2 } },
        { "TRB0617", "11TRANSFERENCIA", CriterioLnc::Transferencia(QStringLiteral("1001")), { 7 } },
        { "OPS0617", "10ORDEM", CriterioLnc::OrdemPagamento(QStringLiteral("900")), { 9 } },
    };
    QHash<int, QString> primeiras;
    for (const auto& registro : registros) {
        EscreverLinha(QString::fromLatin1(registro.arquivo), QString::fromUtf8(registro.linha));
        gera->GravaLNC(registro.criterio);
        // The expected key is built as the generator builds it: the file's code plus the line cut
        // to its size, from the state EscreverLinha set.
        const QString chave = RegistroChaveLncDoArquivo(CodigoDoArquivo(estado.NomeARQ))->Codigo
            + estado.VsLinha.left(RegistroChaveLncDoArquivo(CodigoDoArquivo(estado.NomeARQ))->Tamanho);
        for (int sequencia : registro.sequencias) {
            inteiro.AppendRecord({ chave, sequencia });
            if (!primeiras.contains(sequencia))
                primeiras.insert(sequencia, chave);
        }
    }
    EXPECT_LT(gera->CdsChaveLnc.RecordCount(), 3); // the rest already went to the file
    EXPECT_FALSE(QFile::exists(caminho)); // not in place before it is saved
    for (auto primeira = primeiras.cbegin(); primeira != primeiras.cend(); ++primeira)
        EXPECT_EQ(gera->Obter_Chave_Arquivo(QString::number(primeira.key())), primeira.value());

    gera->SalvarChaveLnc();
    QFile salvo(caminho);
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    // Byte equality: blocks written as they fill must give the same XML as saving the whole store
    // at once.
    EXPECT_EQ(salvo.readAll(), inteiro.SaveToXml());
    salvo.close();
    // After the save the folder must hold what it held before plus the store's file, sorted so the
    // two lists compare.
    QStringList comArquivo = semArquivo;
    comArquivo << TGeraSicom::NomeChaveLnc;
    comArquivo.sort();
    EXPECT_EQ(arquivosNaPasta(), comArquivo);

    // A store that stops after blocks were written leaves nothing behind.
    QFile::remove(caminho);
    // Restarting the store after blocks were written must discard them.
    gera->RecriarChaveLnc();
    for (const auto& registro : registros) {
        EscreverLinha(QString::fromLatin1(registro.arquivo), QString::fromUtf8(registro.linha));
        gera->GravaLNC(registro.criterio);
    }
    gera->RecriarChaveLnc();
    EXPECT_EQ(arquivosNaPasta(), semArquivo);
    for (const auto& registro : registros) {
        EscreverLinha(QString::fromLatin1(registro.arquivo), QString::fromUtf8(registro.linha));
        gera->GravaLNC(registro.criterio);
    }
    gera.reset(); // a run torn down with a store half written
    // Destroying the generator with blocks written must also leave the folder as it was.
    EXPECT_EQ(arquivosNaPasta(), semArquivo);
}

// The liquidation files used to claim the journal lines whose key merely contained
// "<commitment>.<liquidation>" (Chave LIKE '%12.3%'): liquidation 12.3 then took the lines of
// 12.31 and of 112.3, and an annulment of a liquidation without sub-number ("12.") took every
// line of the commitment. The numbers must now stand whole in the key.
TEST(ChaveNomeiaLiquidacao, NumerosInteirosNaChave)
{
    struct Caso
    {
        const char* chave;
        const char* pkEmp;
        const char* numSub;
        bool nomeia;
    };
    const Caso casos[] = {
        { "12.3", "12", "3", true },
        { "L12.3", "12", "3", true },
        { "LIQ 12.3/2017", "12", "3", true },
        { "5.12.3", "12", "3", true },
        { "12.31", "12", "3", false }, // another liquidation of the commitment
        { "112.3", "12", "3", false }, // another commitment
        { "12.31 112.3 12.3", "12", "3", true }, // the third occurrence stands whole
        { "12.3", "12", "", false }, // no sub-number: names nothing
        { "12.", "12", "", false },
        { "12.3", "", "3", false },
        { "", "12", "3", false },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.chave);
        const QString chave = QString::fromLatin1(caso.chave);
        EXPECT_EQ(
            ChaveNomeiaLiquidacao(chave, QString::fromLatin1(caso.pkEmp), QString::fromLatin1(caso.numSub)),
            caso.nomeia);
    }
    // The old match, for the record: it claimed both neighbours and, without a sub-number, all.
    const auto antigo = [](const QString& chave, const QString& pk, const QString& sub) {
        return chave.contains(pk + QLatin1Char('.') + sub);
    };
    EXPECT_TRUE(antigo(QStringLiteral("12.31"), QStringLiteral("12"), QStringLiteral("3")));
    EXPECT_TRUE(antigo(QStringLiteral("112.3"), QStringLiteral("12"), QStringLiteral("3")));
    EXPECT_TRUE(antigo(QStringLiteral("12.7"), QStringLiteral("12"), QString()));
}

TEST_F(ChaveLncTeste, LiquidacaoNaoLevaLinhasDeOutraLiquidacao)
{
    // Journal lines of liquidations 78.1, 78.11 and 178.1, and of an annulment (78.2).
    Lancar({ {}, {}, 78, "3.R.004", "78.1", {}, 21, "" });
    Lancar({ {}, {}, 78, "3.R.004", "78.11", {}, 22, "" });
    Lancar({ {}, {}, 78, "3.R.004", "178.1", {}, 23, "" });
    Lancar({ {}, {}, 78, "3.R.005", "78.2", {}, 24, "" });
    // The journal is handed over again so the four lines added above are seen.
    gera->DefinirCdsGerarLnc(&diario);
    const auto sequencias = [this] {
        QList<int> gravadas;
        for (gera->CdsChaveLnc.First(); !gera->CdsChaveLnc.Eof(); gera->CdsChaveLnc.Next())
            gravadas << gera->CdsChaveLnc.FieldByName(QStringLiteral("Sequencia")).AsInteger();
        return gravadas;
    };
    EscreverLinha(QStringLiteral("LQD0617"), QStringLiteral("10LINHA"));
    gera->GravaLNC(CriterioLnc::Liquidacao(QStringLiteral("78"), QStringLiteral("1")));
    // Only 21: neither 78.11 nor 178.1 holds 78.1 as whole numbers.
    EXPECT_EQ(sequencias(), QList<int>({ 21 }));

    gera->RecriarChaveLnc();
    EscreverLinha(QStringLiteral("ALQ0617"), QStringLiteral("10LINHA"));
    gera->GravaLNC(CriterioLnc::AnulacaoLiquidacao(QStringLiteral("78"), QString()));
    EXPECT_EQ(sequencias(), QList<int>()); // not every 3.R line of the commitment
    gera->GravaLNC(CriterioLnc::AnulacaoLiquidacao(QStringLiteral("78"), QStringLiteral("2")));
    EXPECT_EQ(sequencias(), QList<int>({ 24 }));
}

// A run reads the month's journal row by row into the claims' own form (the query's ten columns,
// in the query's order) instead of keeping a dataset of every column: each column a criterion
// names must claim exactly the lines it claimed from the dataset, values compared as the column's
// type compares them (numbers as numbers, texts without trailing blanks), keys and events of any
// character, and the first keys must survive the store's blocks going to the file mid-claim.
TEST_F(ChaveLncTeste, DiarioLidoLinhaALinhaReivindicaComoOConjunto)
{
    // Ten columns in the query's order; BANCO and EXTRA are read by no criterion, and texts are
    // declared 40 wide, numbers with size 0.
    QVector<FieldDef> campos;
    for (const char* nome : { "RECEIT", "DESALD", "PKEMP", "EVENTO", "CHAVE", "ORDPGSEQ", "BANCO",
             "SEQUENCIA", "EXTRA", "CONTA" }) {
        const bool texto = QByteArrayList({ "EVENTO", "CHAVE", "EXTRA", "CONTA" }).contains(nome);
        campos.append(
            { QLatin1String(nome), texto ? FieldType::String : FieldType::Integer, texto ? 40 : 0 });
    }
    ClientDataSet conjunto;
    for (const FieldDef& campo : campos)
        conjunto.AddField(campo.name, campo.type, campo.size);
    conjunto.CreateDataSet();
    // The lines vary what the comparison must ignore or honour: trailing blanks in EVENTO and
    // CONTA, non-ASCII keys, 502 beside 501, 77.11 and 177.1 beside 77.1, and event 3.R.059 beside
    // 3.R.058.
    const QVariant nulo;
    // RECEIT, DESALD, PKEMP, EVENTO, CHAVE, ORDPGSEQ, BANCO, SEQUENCIA, EXTRA, CONTA
    const QList<ClientDataSet::Row> linhas {
        { 501, nulo, nulo, "1.R.001", nulo, nulo, 1, 1, "X", nulo },
        { 502, nulo, nulo, "1.R.001", nulo, nulo, 1, 2, nulo, nulo },
        { 501, nulo, nulo, "1.R.002 ", nulo, nulo, nulo, 3, nulo, nulo },
        { nulo, 33, nulo, "5.R.001", nulo, nulo, nulo, 4, nulo, nulo },
        { nulo, nulo, 77, "2.R.001", QString::fromUtf8("Emp 77 – €"), nulo, nulo, 5, nulo, nulo },
        { nulo, nulo, 77, "3.R.004  ", QString::fromUtf8("Liq 77.1 – ação"), nulo, nulo, 6, nulo, nulo },
        { nulo, nulo, 77, "3.R.005", "Anul 77.2", nulo, nulo, 7, nulo, nulo },
        { nulo, nulo, 77, "3.R.004", "Liq 77.11", nulo, nulo, 8, nulo, nulo },
        { nulo, nulo, 177, "3.R.004", "Liq 177.1", nulo, nulo, 9, nulo, nulo },
        { nulo, nulo, nulo, "4.R.001", nulo, 900, nulo, 10, nulo, nulo },
        { nulo, nulo, nulo, "3.R.058 ", nulo, nulo, nulo, 11, nulo, "1001  " },
        { nulo, nulo, nulo, "3.R.059", nulo, nulo, nulo, 12, nulo, "1001" },
        { nulo, nulo, 77, "3.R.004", QString::fromUtf8("Liq 77.1 outra"), nulo, nulo, 13, nulo, nulo },
    };
    for (const ClientDataSet::Row& linha : linhas)
        conjunto.AppendRecord(linha);

    // Builds a fresh DiarioLnc from the same lines on each call, since handing a unique_ptr to the
    // generator gives it away.
    const auto lidoLinhaALinha = [&] {
        auto diarioLnc = std::make_unique<DiarioLnc>(campos);
        for (const ClientDataSet::Row& linha : linhas)
            diarioLnc->Acrescentar(linha);
        return diarioLnc;
    };
    // Restarts the store, claims under file REC0617 with code "01" and size 10, and returns the
    // stored sequences in order.
    const auto reivindicadas = [&](const CriterioLnc& criterio) {
        gera->RecriarChaveLnc();
        EscreverLinha(QStringLiteral("REC0617"), QStringLiteral("10LINHA"));
        gera->GravaLNC(criterio, QStringLiteral("01"), 10);
        QList<int> sequencias;
        for (gera->CdsChaveLnc.First(); !gera->CdsChaveLnc.Eof(); gera->CdsChaveLnc.Next())
            sequencias << gera->CdsChaveLnc.FieldByName(QStringLiteral("Sequencia")).AsInteger();
        return sequencias;
    };
    const struct
    {
        const char* coluna;
        CriterioLnc criterio;
        QList<int> sequencias;
    } casos[] = {
        { "Receit", CriterioLnc::Receita(QStringLiteral("0501")), { 1, 3 } },
        { "Receit", CriterioLnc::Receita(QStringLiteral("501,0")), { 1, 3 } },
        { "Receit sem número", CriterioLnc::Receita(QStringLiteral("x")), {} },
        { "DesAld", CriterioLnc::AlteracaoOrcamentaria(QStringLiteral("33")), { 4 } },
        { "PKEmp", CriterioLnc::Empenho(QStringLiteral("77")), { 5 } },
        { "PKEmp e chave", CriterioLnc::Liquidacao(QStringLiteral("77"), QStringLiteral("1")), { 6, 13 } },
        { "PKEmp e chave 3.R", CriterioLnc::AnulacaoLiquidacao(QStringLiteral("77"), QStringLiteral("2")),
            { 7 } },
        { "OrdPgSeq", CriterioLnc::OrdemPagamento(QStringLiteral("900")), { 10 } },
        { "Conta", CriterioLnc::Transferencia(QStringLiteral("1001")), { 11 } },
        { "Conta com brancos", CriterioLnc::Transferencia(QStringLiteral("1001   ")), { 11 } },
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.coluna);
        // Each case runs first on the dataset and then on the row-by-row journal, and both must
        // give the expected sequences.
        gera->DefinirCdsGerarLnc(&conjunto);
        const QList<int> doConjunto = reivindicadas(caso.criterio);
        gera->DefinirDiarioLnc(lidoLinhaALinha());
        EXPECT_EQ(reivindicadas(caso.criterio), caso.sequencias);
        EXPECT_EQ(doConjunto, caso.sequencias);
    }

    // The journal read for a run stays through the store's restarts; none given, nothing claimed.
    gera->DefinirDiarioLnc(lidoLinhaALinha());
    gera->RecriarChaveLnc();
    EXPECT_EQ(reivindicadas(CriterioLnc::OrdemPagamento(QStringLiteral("900"))), QList<int>({ 10 }));
    // Giving none also stops claims from the dataset handed over in the last pass of the loop.
    gera->DefinirDiarioLnc(nullptr);
    EXPECT_EQ(reivindicadas(CriterioLnc::OrdemPagamento(QStringLiteral("900"))), QList<int>());

    // One claim of three lines with blocks of two: the block goes to the file in its middle, and
    // the first key of each line, of any character, is still answered; a later key does not
    // replace it.
    gera->DefinirDiarioLnc(lidoLinhaALinha());
    // Blocks of two; the three claims below store 2 + 2 + 2 = 6 rows, so all six reach the file
    // and none stays in memory.
    gera->DefinirBlocoChaveLnc(2);
    gera->RecriarChaveLnc();
    // Eleven characters, shorter than LQD's 76, so the key is "06" followed by the whole line.
    const QString primeira = QString::fromUtf8("10Ação–€Ω 1");
    EscreverLinha(QStringLiteral("LQD0617"), primeira);
    gera->GravaLNC(CriterioLnc::Liquidacao(QStringLiteral("77"), QStringLiteral("1")));
    gera->GravaLNC(CriterioLnc::Receita(QStringLiteral("501")));
    EscreverLinha(QStringLiteral("LQD0617"), QStringLiteral("10SEGUNDA"));
    gera->GravaLNC(CriterioLnc::Liquidacao(QStringLiteral("77"), QStringLiteral("1")));
    EXPECT_EQ(gera->CdsChaveLnc.RecordCount(), 0); // six rows, all written in blocks
    for (const char* sequencia : { "6", "13", "1", "3" })
        EXPECT_EQ(gera->Obter_Chave_Arquivo(QLatin1String(sequencia)), QStringLiteral("06") + primeira)
            << sequencia;
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("5")), QStringLiteral("00"));
    gera->SalvarChaveLnc();
    ClientDataSet salvo;
    salvo.LoadFromFile(CaminhoArquivoAuxiliar(TGeraSicom::NomeChaveLnc));
    QStringList chaves;
    for (salvo.First(); !salvo.Eof(); salvo.Next())
        chaves << salvo.FieldByName(QStringLiteral("Sequencia")).AsString() + u'='
                + salvo.FieldByName(QStringLiteral("ChaveArquivo")).AsString();
    // The file keeps every row in claim order, including the repeats of 6 and 13 with the second
    // line.
    EXPECT_EQ(chaves,
        QStringList({ QStringLiteral("6=06") + primeira, QStringLiteral("13=06") + primeira,
            QStringLiteral("1=06") + primeira, QStringLiteral("3=06") + primeira,
            QStringLiteral("6=0610SEGUNDA"), QStringLiteral("13=0610SEGUNDA") }));
}

// Each key-bearing file maps to its two-digit code and key size; the six files listed after it
// have no key record.
TEST(RegistroChaveLnc, CodigosETamanhos)
{
    struct Caso
    {
        const char* arquivo;
        const char* codigo;
        int tamanho;
    };
    const QList<Caso> casos { { "REC", "01", 15 }, { "AOC", "03", 19 }, { "EMP", "04", 33 },
        { "ANL", "05", 33 }, { "LQD", "06", 76 }, { "ALQ", "07", 90 }, { "OPS", "10", 60 },
        { "TRB", "15", 58 } };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        const auto registro = RegistroChaveLncDoArquivo(QString::fromLatin1(caso.arquivo));
        ASSERT_TRUE(registro.has_value());
        EXPECT_EQ(registro->Codigo, QString::fromLatin1(caso.codigo));
        EXPECT_EQ(registro->Tamanho, caso.tamanho);
    }
    for (const char* semChave : { "ARE", "EXT", "AEX", "AOP", "CTB", "LNC" })
        EXPECT_FALSE(RegistroChaveLncDoArquivo(QString::fromLatin1(semChave)).has_value()) << semChave;
}

// ---------------------------------------------------------------- funding-source comparison

class ComparativoFR : public GeracaoFixture
{
protected:
    // Adds one amount to column `registro` of the row for account 000000012345 (the other keys
    // fixed), direction `tipo` and fund `fonte`, and creates that row when it is absent.
    void Somar(const char* tipo, const char* registro, double valor, const char* fonte = "100000")
    {
        gera->GravarARQ_FR_Comparativo(QStringLiteral("001"), QStringLiteral("1234"),
            QStringLiteral("000000012345"), QStringLiteral("6"), QStringLiteral("1"),
            QString::fromLatin1(fonte), QString::fromLatin1(tipo), QString::fromLatin1(registro), valor);
    }
    // Finds the row of a direction and fund and returns its ERRO column; a missing row fails the
    // Locate expectation.
    QString Erro(const char* tipo, const char* fonte = "100000")
    {
        ClientDataSet& fr = gera->CdsFR;
        EXPECT_TRUE(fr.Locate(
            QStringLiteral("TIPO;FONTERECURSO"), { QString::fromLatin1(tipo), QString::fromLatin1(fonte) }));
        return fr.FieldByName(QStringLiteral("ERRO")).AsString();
    }
};

// CTB must equal, to the cent, the sum of the columns counted for its direction: entries count AOP
// but not OPS, exits count OPS, REC, ARE, EXT, AEX, TRB and TFR but not AOP. E.g. 12.3449 rounds
// to 12.34 and matches REC 12.34, 12.346 rounds to 12.35 and does not, and CTB 0.004 alone rounds
// to 0.00 against an empty sum.
TEST_F(ComparativoFR, RegrasDeConferencia)
{
    struct Caso
    {
        const char* nome;
        QList<std::tuple<const char*, const char*, double>> somas; // tipo, coluna, valor
        const char* tipo;
        const char* erro;
    };
    const QList<Caso> casos {
        { "arredonda igual", { { "ENT", "CTB", 12.3449 }, { "ENT", "REC", 12.34 } }, "ENT", "" },
        { "centavo diferente", { { "ENT", "CTB", 12.346 }, { "ENT", "REC", 12.34 } }, "ENT", "ERRO" },
        { "OPS nao conta na entrada", { { "ENT", "CTB", 10 }, { "ENT", "OPS", 10 } }, "ENT", "ERRO" },
        { "AOP conta na entrada", { { "ENT", "CTB", 10 }, { "ENT", "AOP", 4 }, { "ENT", "EXT", 6 } }, "ENT",
            "" },
        { "AOP nao conta na saida", { { "SAI", "CTB", 10 }, { "SAI", "AOP", 10 } }, "SAI", "ERRO" },
        { "saida soma tudo",
            { { "SAI", "OPS", 1 }, { "SAI", "REC", 1 }, { "SAI", "ARE", 1 }, { "SAI", "EXT", 1 },
                { "SAI", "AEX", 1 }, { "SAI", "TRB", 1 }, { "SAI", "TFR", 1 }, { "SAI", "CTB", 7 } },
            "SAI", "" },
        { "sem CTB", { { "ENT", "REC", 5 } }, "ENT", "ERRO" },
        { "so CTB zero", { { "ENT", "CTB", 0.004 } }, "ENT", "" },
        { "valor zero cria linha", { { "SAI", "TRB", 0 } }, "SAI", "" },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case starts a new comparison, so each finds a single row.
        gera->CriarARQ_FR_Comparativo();
        for (const auto& [tipo, coluna, valor] : caso.somas)
            Somar(tipo, coluna, valor);
        EXPECT_EQ(gera->CdsFR.RecordCount(), 1);
        EXPECT_EQ(Erro(caso.tipo), QString::fromLatin1(caso.erro));
    }
}

TEST_F(ComparativoFR, UmaLinhaPorContaFonteEDirecao)
{
    gera->CriarARQ_FR_Comparativo();
    Somar("ENT", "REC", 100);
    Somar("SAI", "OPS", 40);
    // Same direction and fund: the amount adds to the existing row, REC 100 + 50 = 150.
    Somar("ENT", "REC", 50);
    // A different fund makes a third row.
    Somar("ENT", "REC", 1, "100001");
    EXPECT_EQ(gera->CdsFR.RecordCount(), 3);
    ASSERT_TRUE(gera->CdsFR.Locate(
        QStringLiteral("TIPO;FONTERECURSO"), { QStringLiteral("ENT"), QStringLiteral("100000") }));
    EXPECT_DOUBLE_EQ(gera->CdsFR.FieldByName(QStringLiteral("REC")).AsFloat(), 150.0);
    // A column never summed stays null rather than zero.
    EXPECT_TRUE(gera->CdsFR.FieldByName(QStringLiteral("OPS")).IsNull());
    // An unknown column name throws from the dataset.
    EXPECT_THROW(Somar("ENT", "XYZ", 1), DataSetError);
}

TEST_F(ComparativoFR, ArquivoFontesRecursosIdaEVolta)
{
    gera->CriarARQ_FR_Comparativo();
    const QString caminho = gera->CaminhoComparativoFR();
    EXPECT_EQ(QFileInfo(caminho).absolutePath(), QDir(estado.PastaSaida).absolutePath()); // the output folder
    ClientDataSet vazio;
    vazio.LoadFromFile(caminho);
    EXPECT_EQ(vazio.RecordCount(), 0);
    // A fresh comparison already has its file, empty, with 17 columns.
    EXPECT_EQ(vazio.FieldCount(), 17);

    // Amounts are written when the file that added them is closed.
    estado.NomeARQ = QStringLiteral("TRB0617");
    ASSERT_TRUE(gera->Criar_Arquivo());
    Somar("ENT", "CTB", 12.5);
    Somar("SAI", "CTB", 3);
    Somar("SAI", "TRB", 3);
    // Closing the file writes the amounts: ENT has CTB 12.5 against nothing and is flagged, while
    // SAI has CTB 3 against TRB 3 and is not.
    gera->Fechar_Arquivo();

    ClientDataSet lido;
    lido.LoadFromFile(caminho);
    ASSERT_EQ(lido.RecordCount(), 2);
    // Keeps only the rows flagged ERRO.
    lido.SetFilterFunction([](const ClientDataSet& d, const ClientDataSet::Row& r) {
        return r.at(d.FieldIndex(QStringLiteral("ERRO"))).toString() == QLatin1String("ERRO");
    });
    lido.SetFiltered(true);
    ASSERT_EQ(lido.RecordCount(), 1);
    EXPECT_EQ(lido.FieldByName(QStringLiteral("TIPO")).AsString(), QStringLiteral("ENT"));
    EXPECT_DOUBLE_EQ(lido.FieldByName(QStringLiteral("CTB")).AsFloat(), 12.5);
    // The account keeps its leading zeros, being stored as text.
    EXPECT_EQ(lido.FieldByName(QStringLiteral("CONTA")).AsString(), QStringLiteral("000000012345"));
}

TEST_F(ComparativoFR, CaixaMarcarTodosDesmarcadaNaoFazNada)
{
    // With the box unchecked, the comparison neither creates its file nor keeps rows.
    estado.CheckBoxTXT = false;
    gera->CriarARQ_FR_Comparativo();
    Somar("ENT", "REC", 1);
    EXPECT_FALSE(QFile::exists(gera->CaminhoComparativoFR()));
    EXPECT_FALSE(gera->CdsFR.Active() && !gera->CdsFR.IsEmpty());
}

} // namespace

// A criterion's value claims the lines whose column equals it as the column's type compares
// (FormaComparavel: numbers by their exact value, texts without trailing blanks, a null equal
// to nothing), for every kind of number column and every odd value: each lookup against that
// comparison made line by line.
TEST(DiarioLncComparacao, CadaValorReivindicaAsLinhasQueAComparacaoIguala)
{
    // One column of each number kind plus a text column; SEQUENCIA is not queried, since the loop
    // below stops at five columns.
    const QVector<FieldDef> campos { { QStringLiteral("RECEIT"), FieldType::Integer },
        { QStringLiteral("DESALD"), FieldType::LargeInt }, { QStringLiteral("PKEMP"), FieldType::Float },
        { QStringLiteral("ORDPGSEQ"), FieldType::Numeric, 15, 2 },
        { QStringLiteral("CONTA"), FieldType::String, 12 },
        { QStringLiteral("SEQUENCIA"), FieldType::Integer } };
    const QVariant nulo;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each column's values down the lines (the same list in every column, of the column's kind).
    const QVariantList inteiros { 0, 12, -12, 501, nulo, 12, std::numeric_limits<int>::max(),
        QStringLiteral("12"), QStringLiteral("abc"), 1 };
    const QVariantList grandes { qlonglong(0), qlonglong(9007199254740993LL), qlonglong(9007199254740992LL),
        qlonglong(-1), nulo, qlonglong(12), qlonglong(std::numeric_limits<qint64>::min()), qlonglong(501),
        qlonglong(120), qlonglong(1) };
    const QVariantList reais { 0.0, -0.0, 12.0, 12.5, nulo, 0.1 + 0.2, nan, 1e300,
        -std::numeric_limits<double>::infinity(), 1.0 / 3.0 };
    const QVariantList escalados { qlonglong(0), qlonglong(1200), qlonglong(1250), qlonglong(-1200), nulo,
        qlonglong(30), qlonglong(1), qlonglong(50100), qlonglong(1201), qlonglong(100) };
    const QVariantList textos { QStringLiteral("1001"), QStringLiteral("1001  "), QStringLiteral(" 1001"),
        QString(), nulo, QStringLiteral("12"), QStringLiteral("12,5"), QStringLiteral("Conta – ç"),
        QStringLiteral("  "), QStringLiteral("0") };
    DiarioLnc diario(campos);
    QList<ClientDataSet::Row> linhas;
    for (int i = 0; i < inteiros.size(); ++i) {
        linhas.append({ inteiros.at(i), grandes.at(i), reais.at(i), escalados.at(i), textos.at(i), i + 1 });
        diario.Acrescentar(linhas.constLast());
    }
    // Query values in several spellings of the same numbers (blanks, comma or point decimals,
    // exponent, leading zeros), out-of-range and non-numeric texts, an empty string and a control
    // character.
    const QStringList valores { QStringLiteral("12"), QStringLiteral(" 12 "), QStringLiteral("12,0"),
        QStringLiteral("12.00"), QStringLiteral("1.2e1"), QStringLiteral("0012"), QStringLiteral("-12"),
        QStringLiteral("0"), QStringLiteral("-0"), QStringLiteral("0,0"), QStringLiteral("12,5"),
        QStringLiteral("0.30000000000000004"), QStringLiteral("0,3"), QStringLiteral("nan"),
        QStringLiteral("inf"), QStringLiteral("-inf"), QStringLiteral("1e300"),
        QStringLiteral("9007199254740993"), QStringLiteral("9007199254740992"),
        QStringLiteral("-9223372036854775808"), QStringLiteral("2147483647"), QStringLiteral("501"),
        QStringLiteral("0,01"), QStringLiteral("1001"), QStringLiteral("1001 "), QStringLiteral(" 1001"),
        QString(), QStringLiteral("abc"), QStringLiteral("Conta – ç"), QStringLiteral("1,2,3"),
        QStringLiteral("\x02"), QStringLiteral("0.3333333333333333") };
    // For every column but SEQUENCIA and every value, the expected lines are those whose
    // FormaComparavel equals the value's own; ParaCadaLinha must report exactly those 0-based line
    // indexes, in order.
    for (int campo = 0; campo < 5; ++campo)
        for (const QString& valor : valores) {
            QList<int> esperadas;
            for (int i = 0; i < linhas.size(); ++i)
                if (FormaComparavel(campos.at(campo), linhas.at(i).at(campo))
                    == FormaComparavel(campos.at(campo), valor))
                    esperadas.append(i);
            QList<int> achadas;
            diario.ParaCadaLinha(
                campos.at(campo).name.toLower(), valor, [&](int linha) { achadas.append(linha); });
            EXPECT_EQ(achadas, esperadas)
                << campos.at(campo).name.toStdString() << " '" << valor.toStdString() << "'";
        }
}

} // namespace SICOM_UNITY_ID
