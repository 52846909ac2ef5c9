/*
 * Tests the organ-type lookups and the TIPO_ORGAO file kept in the data folder. The free functions
 * turn a two-digit type code into its description, build the combo items and their indices, and
 * take the code in front of the " - " separator. ArquivoTipoOrgao::Preparar creates or reseeds the
 * file from the court's municipality list for one municipality. Carregar reads the file into a
 * ClientDataSet. Gravar writes the pending changes back and reloads; when another workstation has
 * saved a change to the same organ since the load, it refuses with AlteradoEmOutraEstacao. One
 * test also checks that TabelasReferenciaTce reads the written file the way the generator needs.
 */
#include "settings/ConfiguracoesFixture.h"

#include "core/data/AlteradoEmOutraEstacao.h"
#include "generation/TabelasReferenciaTce.h"
#include "settings/TipoOrgao.h"

#include <QDir>
#include <QFileInfo>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ConfiguracoesFixture;

namespace {

// Returns the file's raw bytes, or an empty array when the file cannot be opened. A refused save
// can then be checked byte for byte against the bytes read earlier.
QByteArray LerArquivo(const QString& caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// Only the listed codes have a description. Unknown codes such as 00 and 15, a one-digit "1" and
// the empty string all give an empty text, so a caller must pass the code padded to two digits
// itself.
TEST(TipoOrgao, DescricaoPorCodigoDeDoisDigitos)
{
    const struct
    {
        const char* codigo;
        const char* descricao;
    } casos[] = {
        { "01", "PODER EXECUTIVO" },
        { "03", "FUNDEF / FUNDEB" },
        { "04", "ADM.DIRETA - FUNDO ESPECIAL" },
        { "09", "RPPS(REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL)" },
        { "14", "FME - FUNDO MUNICIPAL DE EDUCAÇÃO" },
        { "99", "SECRETARIA MUNICIPAL" },
        { "00", "" },
        { "15", "" },
        { "1", "" },
        { "", "" },
    };
    // All the cases share one assertion, so streaming the code into it names the case that failed.
    for (const auto& caso : casos)
        EXPECT_EQ(AchaTipoOrgao(QString::fromUtf8(caso.codigo)), QString::fromUtf8(caso.descricao))
            << caso.codigo;
}

// The combo has fifteen entries, each shown as "code - description". Codes 01 to 14 sit in order
// at indices 0 to 13, and 99 comes last at index 14.
TEST(TipoOrgao, ItensDoComboEIndicePorCodigo)
{
    const QStringList itens = ItensComboTipoOrgao();
    ASSERT_EQ(itens.size(), 15);
    EXPECT_EQ(itens.first(), QStringLiteral("01 - PODER EXECUTIVO"));
    EXPECT_EQ(itens[13], QStringLiteral("14 - FME - FUNDO MUNICIPAL DE EDUCAÇÃO"));
    EXPECT_EQ(itens[14], QStringLiteral("99 - SECRETARIA MUNICIPAL"));
    // Code 7, for example, gives index 6, and item 6 begins with "07". Index and code therefore
    // stay in step across the whole run from 1 to 14.
    for (int codigo = 1; codigo <= 14; ++codigo) {
        EXPECT_EQ(IndiceComboTipoOrgao(codigo), codigo - 1);
        // Each item's code is its first two characters.
        EXPECT_EQ(itens[codigo - 1].left(2).toInt(), codigo);
    }
    EXPECT_EQ(IndiceComboTipoOrgao(99), 14);
    // Codes with no item give -1, which a QComboBox takes to mean no current item.
    EXPECT_EQ(IndiceComboTipoOrgao(0), -1);
    EXPECT_EQ(IndiceComboTipoOrgao(15), -1);
    // The balance entity types are a separate list of thirteen value/item pairs. It starts at
    // value "01" and ends with the SEM MOVIMENTO item.
    EXPECT_EQ(TiposEntidadeBalanco().size(), 13);
    EXPECT_EQ(TiposEntidadeBalanco().first().valor, QStringLiteral("01"));
    EXPECT_EQ(TiposEntidadeBalanco().last().item, QStringLiteral("SEM MOVIMENTO"));
}

// The code is the text before the first " - ", trimmed. So "7 - FUNDO - SAUDE" gives "7", " 12"
// loses its leading space, and text with no separator comes back whole.
TEST(TipoOrgao, CodigoDaEntradaEOTextoAntesDoSeparador)
{
    const struct
    {
        const char* entrada;
        const char* codigo;
    } casos[] = {
        { "1 - PREFEITURA", "1" },
        { "100 - SECRETARIA", "100" }, // three digits, not the first two characters
        { "7 - FUNDO - SAUDE", "7" },
        { " 12 - CAMARA", "12" },
        { "45", "45" },
        { "", "" },
    };
    for (const auto& caso : casos)
        EXPECT_EQ(CodigoDaEntrada(QString::fromUtf8(caso.entrada)), QString::fromUtf8(caso.codigo))
            << caso.entrada;
}

using ArquivoTipoOrgaoTest = ConfiguracoesFixture;

// The municipality list keeps the order of the court file. A text sort would put 143 before 91, so
// the expected 14, 91, 143 shows that no sort is applied.
TEST_F(ArquivoTipoOrgaoTest, MunicipiosDaListaNaOrdemDoArquivo)
{
    ClientDataSet lista;
    ArquivoTipoOrgao::CarregarListaTce(lista, PastaTabelas());
    QStringList entradas;
    for (const MunicipioTce& m : ArquivoTipoOrgao::Municipios(lista))
        entradas << m.Entrada();
    EXPECT_EQ(entradas, QStringList({ "14 - AGUA CLARA", "91 - CAMPO VERDE", "143 - OUTRO MUNICIPIO" }));
}

// With no file in the data folder, Preparar creates it (criado) and seeds one record for each
// organ of municipality 91 in the court list, three here. The layout it writes is fixed: integer
// codes for municipality, organ and type, and text widths of 100, 250 and 250.
TEST_F(ArquivoTipoOrgaoTest, CriadoESemeadoComOsOrgaosDoMunicipio)
{
    ClientDataSet dados;
    const ArquivoTipoOrgao::Preparo preparo
        = ArquivoTipoOrgao::Preparar(dados, PastaDados(), PastaTabelas(), 91);
    EXPECT_TRUE(preparo.criado);
    EXPECT_FALSE(preparo.esvaziado);
    EXPECT_EQ(preparo.semeados, 3);

    // LerTipoOrgao reads the file from disk rather than dados, so these checks see what was
    // actually written.
    ClientDataSet& arquivo = LerTipoOrgao();
    ASSERT_EQ(arquivo.RecordCount(), 3);
    const QStringList campos { "CodMunicipio", "Municipio", "CodOrgao", "Orgao", "CodTipoOrgao",
        "TipoOrgao" };
    ASSERT_EQ(arquivo.FieldCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(arquivo.FieldDefs()[i].name, campos[i]);
    EXPECT_EQ(arquivo.FieldDefs()[0].type, FieldType::Integer);
    EXPECT_EQ(arquivo.FieldDefs()[2].type, FieldType::Integer);
    EXPECT_EQ(arquivo.FieldDefs()[4].type, FieldType::Integer);
    EXPECT_EQ(arquivo.FieldDefs()[1].size, 100);
    EXPECT_EQ(arquivo.FieldDefs()[3].size, 250);
    EXPECT_EQ(arquivo.FieldDefs()[5].size, 250);

    // The last seeded row is organ 100. Its type code is stored as the integer 99, and its
    // description matches what AchaTipoOrgao gives for 99.
    arquivo.Last();
    EXPECT_EQ(arquivo.FieldByName("CodMunicipio").AsInteger(), 91);
    EXPECT_EQ(arquivo.FieldByName("Municipio").AsString(), QStringLiteral("CAMPO VERDE"));
    EXPECT_EQ(arquivo.FieldByName("CodOrgao").AsInteger(), 100);
    EXPECT_EQ(arquivo.FieldByName("Orgao").AsString(), QStringLiteral("SECRETARIA DE OBRAS")); // court's Tipo
    EXPECT_EQ(arquivo.FieldByName("CodTipoOrgao").AsInteger(), 99);
    EXPECT_EQ(arquivo.FieldByName("TipoOrgao").AsString(), QStringLiteral("SECRETARIA MUNICIPAL"));
    // No change-log marks in the packet.
    QFile bruto(PastaDados() + QStringLiteral("TIPO_ORGAO.XML"));
    ASSERT_TRUE(bruto.open(QIODevice::ReadOnly));
    EXPECT_FALSE(bruto.readAll().contains("RowState"));
}

// The reference reader compares fields as text. Organ 2 and municipality 91 are therefore matched
// by their plain digits, and the type read back is compared as text as well.
TEST_F(ArquivoTipoOrgaoTest, OGeradorLeOArquivoEscritoComoTipoDaEntidade)
{
    ClientDataSet dados;
    ArquivoTipoOrgao::Preparar(dados, PastaDados(), PastaTabelas(), 91);
    TabelasReferenciaTce referencias;
    ClientDataSet& tipos = referencias.Tabela(PastaDados(), QStringLiteral("TIPO_ORGAO.XML"));
    // Fields are looked up by name, so the scan does not depend on column order.
    const int orgao = tipos.FieldByName("CodOrgao").Index();
    const int municipio = tipos.FieldByName("CodMunicipio").Index();
    const int tipo = tipos.FieldByName("CodTipoOrgao").Index();
    QString achado;
    // Every visible row is scanned, and a later matching row would overwrite an earlier match.
    for (int i = 0; i < tipos.RecordCount(); ++i) {
        const ClientDataSet::Row& linha = tipos.VisibleRow(i);
        if (CampoIgualA(tipos, linha, orgao, QStringLiteral("2"))
            && CampoIgualA(tipos, linha, municipio, "91"))
            achado = linha.at(tipo).toString();
    }
    // TABEMPRESA.TIPO_TCE holds the type without leading zeros and must equal it.
    EXPECT_EQ(achado, QStringLiteral("2"));
}

// The file holds an organ of municipality 143 next to one of 91. Preparar empties it and reseeds
// it for 91: esvaziado is set, criado is not, and organ 5 does not survive even though it belonged
// to 91.
TEST_F(ArquivoTipoOrgaoTest, OrgaoDeOutroMunicipioEsvaziaESemeiaDeNovo)
{
    EscreverTipoOrgao({ { 143, "OUTRO MUNICIPIO", 1, "PREFEITURA", 1, "PODER EXECUTIVO" },
        { 91, "CAMPO VERDE", 5, "FUNDO", 4, "ADM.DIRETA - FUNDO ESPECIAL" } });
    ClientDataSet dados;
    const ArquivoTipoOrgao::Preparo preparo
        = ArquivoTipoOrgao::Preparar(dados, PastaDados(), PastaTabelas(), 91);
    EXPECT_FALSE(preparo.criado);
    EXPECT_TRUE(preparo.esvaziado);
    EXPECT_EQ(preparo.semeados, 3);
    ClientDataSet& arquivo = LerTipoOrgao();
    EXPECT_EQ(arquivo.RecordCount(), 3);
    EXPECT_FALSE(arquivo.Locate("CodOrgao", 5)); // the old municipality's file is gone whole
}

// A file that holds only municipality 91 is left as it stands. Nothing is emptied or seeded, and
// its one organ is loaded into dados. CodigoOrgaoNoArquivo then finds organ 5 on disk and does not
// find organ 1.
TEST_F(ArquivoTipoOrgaoTest, ArquivoDoMunicipioFicaComoEsta)
{
    EscreverTipoOrgao({ { 91, "CAMPO VERDE", 5, "FUNDO", 4, "ADM.DIRETA - FUNDO ESPECIAL" } });
    ClientDataSet dados;
    const ArquivoTipoOrgao::Preparo preparo
        = ArquivoTipoOrgao::Preparar(dados, PastaDados(), PastaTabelas(), 91);
    EXPECT_FALSE(preparo.esvaziado);
    EXPECT_EQ(preparo.semeados, 0);
    EXPECT_EQ(dados.RecordCount(), 1);
    EXPECT_TRUE(ArquivoTipoOrgao::CodigoOrgaoNoArquivo(PastaDados(), 5));
    EXPECT_FALSE(ArquivoTipoOrgao::CodigoOrgaoNoArquivo(PastaDados(), 1));
}

// The file name is found whatever its case, and Gravar writes back under the name it found.
// Afterwards the folder holds only tipo_orgao.xml, now with two records, and no upper-case copy.
TEST_F(ArquivoTipoOrgaoTest, NomeEmOutraCaixaEAchadoEReescrito)
{
    EscreverTipoOrgao({ { 91, "CAMPO VERDE", 5, "FUNDO", 4, "ADM.DIRETA - FUNDO ESPECIAL" } },
        QStringLiteral("tipo_orgao.xml"));
    ClientDataSet dados;
    ArquivoTipoOrgao::Preparar(dados, PastaDados(), PastaTabelas(), 91);
    EXPECT_EQ(dados.RecordCount(), 1);
    // The record is appended after the load so that Gravar has one pending change to write.
    dados.AppendRecord({ 91, "CAMPO VERDE", 6, "FUNDO 2", 4, "ADM.DIRETA - FUNDO ESPECIAL" });
    ArquivoTipoOrgao::Gravar(dados, PastaDados());
    EXPECT_EQ(QDir(PastaDados()).entryList(QDir::Files), QStringList { "tipo_orgao.xml" });
    EXPECT_EQ(LerTipoOrgao(QStringLiteral("tipo_orgao.xml")).RecordCount(), 2);
}

// Gravar throws DataSetError when the target folder does not exist, and it throws before the
// change log is cleared. The appended record stays pending (ChangeCount 1) and the disk file keeps
// one record. A later Gravar to the right folder writes two records and clears the count.
TEST_F(ArquivoTipoOrgaoTest, GravacaoQueFalhaNaoTocaOArquivoEDeixaAsMudancasPendentes)
{
    EscreverTipoOrgao({ { 91, "CAMPO VERDE", 5, "FUNDO", 4, "ADM.DIRETA - FUNDO ESPECIAL" } });
    ClientDataSet dados;
    ArquivoTipoOrgao::Carregar(dados, PastaDados());
    dados.AppendRecord({ 91, "CAMPO VERDE", 6, "FUNDO 2", 4, "ADM.DIRETA - FUNDO ESPECIAL" });
    // A folder that does not exist takes no file.
    EXPECT_THROW(ArquivoTipoOrgao::Gravar(dados, PastaDados() + QStringLiteral("nao_existe/")), DataSetError);
    EXPECT_EQ(dados.ChangeCount(), 1);
    EXPECT_EQ(LerTipoOrgao().RecordCount(), 1);
    ArquivoTipoOrgao::Gravar(dados, PastaDados());
    EXPECT_EQ(dados.ChangeCount(), 0);
    EXPECT_EQ(LerTipoOrgao().RecordCount(), 2);
}

// Two workstations with the file read before either saved: each save keeps the organs the other
// saved (added, altered, deleted), and each goes on with the file as it now stands.
TEST_F(ArquivoTipoOrgaoTest, DuasEstacoesNaoDesfazemOQueAOutraGravou)
{
    // A and B both load organs 5 and 7. A adds 52 and saves. B then adds 51, deletes 7 and saves,
    // and 52 is not lost. A renames 5 and saves, and this neither brings 7 back nor drops 51.
    // Because each save reloads, A ends with the file's three organs and nothing pending.
    EscreverTipoOrgao({ { 91, "CAMPO VERDE", 5, "FUNDO", 4, "ADM.DIRETA - FUNDO ESPECIAL" },
        { 91, "CAMPO VERDE", 7, "CAMARA", 2, "PODER LEGISLATIVO" } });
    ClientDataSet a(QStringLiteral("A"));
    ClientDataSet b(QStringLiteral("B"));
    ArquivoTipoOrgao::Carregar(a, PastaDados());
    ArquivoTipoOrgao::Carregar(b, PastaDados());

    a.AppendRecord({ 91, "CAMPO VERDE", 52, "SAUDE", 4, "ADM.DIRETA - FUNDO ESPECIAL" });
    ArquivoTipoOrgao::Gravar(a, PastaDados());
    b.AppendRecord({ 91, "CAMPO VERDE", 51, "EDUCACAO", 4, "ADM.DIRETA - FUNDO ESPECIAL" });
    ASSERT_TRUE(b.Locate(QStringLiteral("CodOrgao"), 7));
    b.Delete();
    ArquivoTipoOrgao::Gravar(b, PastaDados());
    ASSERT_TRUE(a.Locate(QStringLiteral("CodOrgao"), 5));
    a.Edit();
    a.FieldByName(QStringLiteral("Orgao")).SetValue(QStringLiteral("FUNDO DE SAUDE"));
    a.Post();
    ArquivoTipoOrgao::Gravar(a, PastaDados());

    // Builds "CodOrgao=Orgao" for every record and sorts the list, so the comparison does not
    // depend on record order. It moves the cursor of the dataset it is given.
    const auto orgaos = [](ClientDataSet& dados) {
        QStringList lista;
        for (dados.First(); !dados.Eof(); dados.Next())
            lista << dados.FieldByName(QStringLiteral("CodOrgao")).AsString() + u'='
                    + dados.FieldByName(QStringLiteral("Orgao")).AsString();
        lista.sort();
        return lista;
    };
    const QStringList esperado { "51=EDUCACAO", "52=SAUDE", "5=FUNDO DE SAUDE" }; // sorted as text
    EXPECT_EQ(orgaos(LerTipoOrgao()), esperado);
    EXPECT_EQ(orgaos(a), esperado);
    EXPECT_EQ(a.ChangeCount(), 0);
    EXPECT_EQ(orgaos(b), QStringList({ "51=EDUCACAO", "52=SAUDE", "5=FUNDO" })); // as it was saved then
}

// Two workstations with the file read before either saved, each changing the same organ: the
// later save is refused naming the organ, writes nothing and goes on with the file as the other
// left it; the organs neither touched keep what the file holds.
TEST_F(ArquivoTipoOrgaoTest, OrgaoAlteradoEmOutraEstacaoRecusaAGravacaoERecarrega)
{
    // Each case pairs A's saved change with a change B makes to the same organ 2. The word in the
    // message depends on what A did: "excluído" when A deleted the organ, "alterado" otherwise.
    enum class Acao { Descricao, Tipo, Exclusao };
    const struct
    {
        const char* nome;
        Acao primeira; // the workstation that saves first
        Acao segunda; // the one whose window was opened before that save
        const char* mensagem;
    } casos[] = {
        { "descrição e depois tipo", Acao::Descricao, Acao::Tipo, "alterado" },
        { "tipo e depois descrição", Acao::Tipo, Acao::Descricao, "alterado" },
        { "descrição e depois exclusão", Acao::Descricao, Acao::Exclusao, "alterado" },
        { "exclusão e depois tipo", Acao::Exclusao, Acao::Tipo, "excluído" },
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The file is rewritten at the start of each case, so every case starts from the same two
        // organs.
        EscreverTipoOrgao({ { 91, "CAMPO VERDE", 2, "CAMARA", 2, "PODER LEGISLATIVO" },
            { 91, "CAMPO VERDE", 3, "FUNDEB", 3, "FUNDEF / FUNDEB" } });
        ClientDataSet a(QStringLiteral("A"));
        ClientDataSet b(QStringLiteral("B"));
        ArquivoTipoOrgao::Carregar(a, PastaDados());
        ArquivoTipoOrgao::Carregar(b, PastaDados());
        // Applies one action to organ 2: a deletion, a new name, or type code 99 together with its
        // matching description.
        const auto fazer = [](ClientDataSet& dados, Acao acao) {
            ASSERT_TRUE(dados.Locate(QStringLiteral("CodOrgao"), 2));
            if (acao == Acao::Exclusao) {
                dados.Delete();
                return;
            }
            dados.Edit();
            if (acao == Acao::Descricao) {
                dados.FieldByName(QStringLiteral("Orgao")).SetValue(QStringLiteral("CAMARA MUNICIPAL"));
            } else {
                dados.FieldByName(QStringLiteral("CodTipoOrgao")).SetValue(99);
                dados.FieldByName(QStringLiteral("TipoOrgao"))
                    .SetValue(QStringLiteral("SECRETARIA MUNICIPAL"));
            }
            dados.Post();
        };
        fazer(a, caso.primeira);
        ArquivoTipoOrgao::Gravar(a, PastaDados());
        // Keeps the bytes A left on disk, so the refused save can be checked to write nothing at
        // all.
        const QByteArray depoisDeA = LerArquivo(PastaDados() + QStringLiteral("TIPO_ORGAO.XML"));
        fazer(b, caso.segunda);
        // If no exception is thrown, ADD_FAILURE marks the save as wrong. An exception of another
        // type escapes the catch and fails the test.
        try {
            ArquivoTipoOrgao::Gravar(b, PastaDados());
            ADD_FAILURE() << "a gravação sobre o órgão alterado em outra estação passou";
        } catch (const AlteradoEmOutraEstacao& erro) {
            EXPECT_EQ(erro.message(),
                QStringLiteral("O órgão 2 foi %1 em outra estação; confira e grave novamente.")
                    .arg(QString::fromUtf8(caso.mensagem)));
        }
        // The refused save leaves the file byte for byte as A wrote it.
        EXPECT_EQ(LerArquivo(PastaDados() + QStringLiteral("TIPO_ORGAO.XML")), depoisDeA);
        // B now shows the file as A left it, with nothing pending.
        EXPECT_EQ(b.ChangeCount(), 0);
        EXPECT_EQ(b.RecordCount(), a.RecordCount());
        // Every organ in A must also be in B with the same name and type, which shows that B
        // reloaded the file as A left it.
        for (a.First(); !a.Eof(); a.Next()) {
            ASSERT_TRUE(
                b.Locate(QStringLiteral("CodOrgao"), a.FieldByName(QStringLiteral("CodOrgao")).Value()));
            for (const char* campo : { "Orgao", "CodTipoOrgao", "TipoOrgao" })
                EXPECT_EQ(b.FieldByName(QLatin1String(campo)).AsString(),
                    a.FieldByName(QLatin1String(campo)).AsString());
        }
        // Organ 3 was touched by neither workstation and keeps its name from the file.
        ASSERT_TRUE(b.Locate(QStringLiteral("CodOrgao"), 3));
        EXPECT_EQ(b.FieldByName(QStringLiteral("Orgao")).AsString(), QStringLiteral("FUNDEB"));
    }
}

// An organ deleted at two workstations is simply gone: the second save deletes nothing more and
// keeps the other organs.
TEST_F(ArquivoTipoOrgaoTest, OrgaoExcluidoNasDuasEstacoes)
{
    // A and B each delete organ 2 and save in turn. B's save finds the organ already gone and does
    // not throw, and a fresh load then holds only organ 3.
    EscreverTipoOrgao({ { 91, "CAMPO VERDE", 2, "CAMARA", 2, "PODER LEGISLATIVO" },
        { 91, "CAMPO VERDE", 3, "FUNDEB", 3, "FUNDEF / FUNDEB" } });
    ClientDataSet a(QStringLiteral("A"));
    ClientDataSet b(QStringLiteral("B"));
    ArquivoTipoOrgao::Carregar(a, PastaDados());
    ArquivoTipoOrgao::Carregar(b, PastaDados());
    for (ClientDataSet* dados : { &a, &b }) {
        ASSERT_TRUE(dados->Locate(QStringLiteral("CodOrgao"), 2));
        dados->Delete();
        EXPECT_NO_THROW(ArquivoTipoOrgao::Gravar(*dados, PastaDados()));
    }
    ClientDataSet disco(QStringLiteral("DISCO"));
    ArquivoTipoOrgao::Carregar(disco, PastaDados());
    ASSERT_EQ(disco.RecordCount(), 1);
    EXPECT_EQ(disco.FieldByName(QStringLiteral("CodOrgao")).AsInteger(), 3);
}

// An organ this window adds under a code another workstation gave meanwhile is refused too,
// instead of overwriting that organ.
TEST_F(ArquivoTipoOrgaoTest, CodigoIncluidoEmOutraEstacaoRecusaAInclusao)
{
    // A adds organ 7 and saves. B, loaded before that save, adds its own organ 7. B's save is
    // refused with the "incluído" message, and the file keeps A's SAUDE with two organs in all.
    EscreverTipoOrgao({ { 91, "CAMPO VERDE", 2, "CAMARA", 2, "PODER LEGISLATIVO" } });
    ClientDataSet a(QStringLiteral("A"));
    ClientDataSet b(QStringLiteral("B"));
    ArquivoTipoOrgao::Carregar(a, PastaDados());
    ArquivoTipoOrgao::Carregar(b, PastaDados());
    a.AppendRecord({ 91, "CAMPO VERDE", 7, "SAUDE", 10, "FMS - FUNDO MUNICIPAL DE SAÚDE" });
    ArquivoTipoOrgao::Gravar(a, PastaDados());
    b.AppendRecord({ 91, "CAMPO VERDE", 7, "OBRAS", 99, "SECRETARIA MUNICIPAL" });
    try {
        ArquivoTipoOrgao::Gravar(b, PastaDados());
        ADD_FAILURE() << "a inclusão de um código já gravado em outra estação passou";
    } catch (const AlteradoEmOutraEstacao& erro) {
        EXPECT_EQ(erro.message(),
            QStringLiteral("O órgão 7 foi incluído em outra estação; confira e grave novamente."));
    }
    ClientDataSet& arquivo = LerTipoOrgao();
    ASSERT_TRUE(arquivo.Locate(QStringLiteral("CodOrgao"), 7));
    EXPECT_EQ(arquivo.FieldByName(QStringLiteral("Orgao")).AsString(), QStringLiteral("SAUDE"));
    EXPECT_EQ(arquivo.RecordCount(), 2);
}

// A file written by another program with its own field types and widths (the type code as text,
// longer texts, a field of its own) keeps them whole after a save: only the values change.
TEST_F(ArquivoTipoOrgaoTest, GravacaoMantemOsCamposDoProprioArquivo)
{
    ClientDataSet proprio;
    proprio.AddField(QStringLiteral("CodMunicipio"), FieldType::Integer);
    proprio.AddField(QStringLiteral("Municipio"), FieldType::String, 255);
    proprio.AddField(QStringLiteral("CodOrgao"), FieldType::Integer);
    proprio.AddField(QStringLiteral("Orgao"), FieldType::String, 255);
    proprio.AddField(QStringLiteral("CodTipoOrgao"), FieldType::String, 10);
    proprio.AddField(QStringLiteral("TipoOrgao"), FieldType::String, 255);
    proprio.AddField(QStringLiteral("Observacao"), FieldType::String, 40);
    proprio.CreateDataSet();
    proprio.AppendRecord({ 91, "CAMPO VERDE", 2, "CAMARA", "02", "PODER LEGISLATIVO", "DA OUTRA" });
    proprio.AppendRecord({ 91, "CAMPO VERDE", 3, "FUNDEB", "03", "FUNDEF / FUNDEB", "MANTIDA" });
    proprio.SaveToFile(PastaDados() + QStringLiteral("TIPO_ORGAO.XML"));

    // Carregar reads the text type code "02" as the integer 2. The edit then stores 99 in that
    // text field, and organ 8 is appended without any Observacao.
    ClientDataSet dados;
    ArquivoTipoOrgao::Carregar(dados, PastaDados());
    ASSERT_TRUE(dados.Locate(QStringLiteral("CodOrgao"), 2));
    EXPECT_EQ(dados.FieldByName(QStringLiteral("CodTipoOrgao")).AsInteger(), 2);
    dados.Edit();
    dados.FieldByName(QStringLiteral("Orgao")).SetValue(QStringLiteral("CAMARA MUNICIPAL"));
    dados.FieldByName(QStringLiteral("CodTipoOrgao")).SetValue(99);
    dados.FieldByName(QStringLiteral("TipoOrgao")).SetValue(QStringLiteral("SECRETARIA MUNICIPAL"));
    dados.Post();
    dados.AppendRecord({ 91, "CAMPO VERDE", 8, "OBRAS", 99, "SECRETARIA MUNICIPAL" });
    ArquivoTipoOrgao::Gravar(dados, PastaDados());

    // After the save every field keeps the file's own name, type and size, not the layout Preparar
    // creates. The edited row stores "99" as text, organ 3 keeps "03" with its leading zero, and
    // Observacao survives on both of the old rows.
    ClientDataSet& arquivo = LerTipoOrgao();
    ASSERT_EQ(arquivo.FieldCount(), proprio.FieldCount());
    for (int i = 0; i < proprio.FieldCount(); ++i) {
        EXPECT_EQ(arquivo.FieldDefs()[i].name, proprio.FieldDefs()[i].name);
        EXPECT_EQ(arquivo.FieldDefs()[i].type, proprio.FieldDefs()[i].type) << i;
        EXPECT_EQ(arquivo.FieldDefs()[i].size, proprio.FieldDefs()[i].size) << i;
    }
    ASSERT_EQ(arquivo.RecordCount(), 3);
    ASSERT_TRUE(arquivo.Locate(QStringLiteral("CodOrgao"), 2));
    EXPECT_EQ(arquivo.FieldByName(QStringLiteral("Orgao")).AsString(), QStringLiteral("CAMARA MUNICIPAL"));
    EXPECT_EQ(arquivo.FieldByName(QStringLiteral("CodTipoOrgao")).AsString(), QStringLiteral("99"));
    EXPECT_EQ(arquivo.FieldByName(QStringLiteral("Observacao")).AsString(), QStringLiteral("DA OUTRA"));
    ASSERT_TRUE(arquivo.Locate(QStringLiteral("CodOrgao"), 3));
    EXPECT_EQ(arquivo.FieldByName(QStringLiteral("CodTipoOrgao")).AsString(), QStringLiteral("03"));
    EXPECT_EQ(arquivo.FieldByName(QStringLiteral("Observacao")).AsString(), QStringLiteral("MANTIDA"));
    ASSERT_TRUE(arquivo.Locate(QStringLiteral("CodOrgao"), 8));
    EXPECT_EQ(arquivo.FieldByName(QStringLiteral("Orgao")).AsString(), QStringLiteral("OBRAS"));
}

// With the court list removed, Preparar throws a DataSetError whose message names the missing
// file. If no error comes, FAIL ends the test.
TEST_F(ArquivoTipoOrgaoTest, ListaDoTribunalAusenteFalhaNomeandoOArquivo)
{
    QFile::remove(PastaTabelas() + QStringLiteral("MS_municipio_orgaos.xml"));
    ClientDataSet dados;
    try {
        ArquivoTipoOrgao::Preparar(dados, PastaDados(), PastaTabelas(), 91);
        FAIL() << "sem erro";
    } catch (const DataSetError& erro) {
        EXPECT_TRUE(erro.message().contains(QStringLiteral("MS_municipio_orgaos.xml"))) << erro.what();
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
