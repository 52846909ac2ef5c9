/*
 * Checks the generators of the Anexo II procurement files against a test municipality database,
 * comparing whole output lines and the generation log. The fixture's SetUp empties the procurement
 * tables, marks the nine file codes for generation in the shared state, sets the month to March
 * 2017 and seeds the entity address, city, unit, two products and three suppliers. Its helpers
 * then add procurements, items, bids, surveys and commissions as each test needs them. Gerar runs
 * one file routine, reads the file named by its code and month back and checks every line fits the
 * layout. Expected lines are built from the padding helpers N, S, B and Seq rather than from the
 * formatter, so a change of width or padding in a generator shows up here; the last test counts
 * the database statements each file issues as the number of processes grows.
 */
#include "account_files/ContasFixture.h"
#include "common/ArquivoGerado.h"
#include "generation/MunicipioTeste.h"

#include "account_files/AnexoII_DecretosAdesoesDispensas.h"
#include "account_files/AnexoII_LicitacaoComum.h"
#include "account_files/AnexoII_Licitacoes.h"
#include "core/data/LayerTiming.h"
#include "generation/EstadoGeracao.h"
#include "generation/IGeracaoObserver.h"
#include "generation/TextosGeracao.h"

#include <iterator>
#include <vector>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::EntradaLog;

namespace {

// Expected fields, built apart from the formatter: digits zero-filled, texts blank-filled.
QByteArray N(const QByteArray& valor, int largura)
{
    // Zero-fills on the left up to largura; a value already as wide or wider comes back unchanged,
    // never cut. N("41", 10) gives "0000000041", and N("", 14) gives fourteen zeros, the document
    // written for a supplier without one.
    return QByteArray(qMax(0, largura - int(valor.size())), '0') + valor;
}

QByteArray S(const QByteArray& valor, int largura)
{
    // Blank-fills on the right, then left() cuts to largura, so the result always has exactly
    // largura bytes: S("CENTRO", 20) is CENTRO plus fourteen blanks, and a 25-byte text at width
    // 20 keeps only its first 20 bytes.
    return (valor + QByteArray(qMax(0, largura - int(valor.size())), ' ')).left(largura);
}

QByteArray B(int largura)
{
    // A run of largura blanks, for the fields a generator leaves empty and for the padding that
    // brings each record to the file's width.
    return QByteArray(largura, ' ');
}

QByteArray Seq(int n)
{
    // The six-digit sequence number that closes every line, counted from 1 within each file:
    // Seq(12) gives "000012".
    return N(QByteArray::number(n), 6);
}

// Head shared by most records after the two-character record type: the context codes "1" and "2"
// that Gerar passes, zero-filled to two digits, then the year, then process 000101 zero-filled to
// twelve. Its 20 bytes put the first field of a record at offset 22, the offset the tests read
// with mid(22, ...).
const QByteArray Cabeca = "0102" + N("2017", 4) + N("000101", 12); // organ, unit, year, process

// Fixture shared by the file tests. SetUp leaves a known month and register, and the helpers below
// insert the rows of one procurement at a time, for entity 1 unless told otherwise, so each test
// states only what it adds or changes.
class AnexoIILicitacoes : public test::MunicipioFixture
{
protected:
    void SetUp() override
    {
        Preparar(Anexo::II);
        // When Preparar leaves no database there is nothing to seed, and the statements below,
        // which all go through banco, are not run.
        if (!banco)
            return;
        // Empties every table the procurement files read, so a test sees only the rows it inserts
        // plus the ones seeded here. CADCLI and TABEMPRESA are not emptied; they are updated below
        // instead.
        for (const char* tabela :
            { "CADPRO_FINAL", "CADPRO_PROPOSTA", "CADPROLIC", "CADEST", "CADORC", "ICADORC", "VCADORC",
                "ICADORC_FIC", "PROLIC", "PROLICS", "CADLIC_SESSAO", "DESFORCRC", "PUBLICLIC", "COMISSAO",
                "MEMBROS", "LICITCOMISS", "PARECERLIC", "REGPRECODOC", "CADDECRETOPREGAO", "CADLIC",
                "CADLICITACAO", "DESFOR", "CADUNIMEDIDA", "PARAMCOPRAS", "DESDIS" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        // From the Anexo II generation list, only the lines that begin with one of the nine file
        // codes go into the state's CheckTXT, each appended with both flags set.
        for (const QString& linha : LinhasArquivosGeracao(Anexo::II))
            for (const char* codigo : { "ABL", "RPL", "HBL", "JGL", "HML", "PRL", "DMR", "ARP", "DSI" })
                if (linha.startsWith(QLatin1String(codigo)))
                    estado.CheckTXT.append({ linha, true, true });
        // MesAno is the suffix of every file name Gerar reads back, so "0317" opens files such as
        // ABL0317.TXT. Procurements ratified in a month or year other than March 2017 stay out, as
        // ForaDoConjuntoHomologadoNaoEscreve checks.
        estado.Mes = QStringLiteral("03");
        estado.MesAno = QStringLiteral("0317");
        // The procurement option is on for every test; OpcaoDesligadaSoTrailer turns it off to
        // show each file reduced to its trailer.
        estado.vbCheckGerarLicitacao = true;
        // Accented city name. The address blocks expected in RPL, PRL, ARP and DSI carry it as
        // single bytes per letter, and the field-check test replaces it for one case and then
        // restores it.
        banco->Execute(QStringLiteral("UPDATE CADCLI SET CID = ?"), { QStringLiteral("SÃO JOÃO") });
        // Entity 1's address, district, state, postal code, phone and e-mail. The files write the
        // postal code and the phone as digits only, "79990000" and "6734111001", and the e-mail
        // blank-filled to 80.
        banco->Execute(
            QStringLiteral("UPDATE TABEMPRESA SET ENDERECO = 'RUA CENTRAL, 100', BAIRRO = 'CENTRO', "
                           "UF_CRC_CONT = 'MS', CEP = '79990-000', FONE = '(67) 3411-1001', "
                           "CONTATO = 'lic@sj.ms.gov.br' WHERE EMPRESA = 1"));
        // Unit UN with court code "01", the "01" that follows quantities and prices in the ABL,
        // JGL, HML and ARP records. A product whose unit has no row here leaves its waiver out of
        // DSI, as DsiSemCadeiaDeItensNaoEscreve shows.
        banco->Execute(QStringLiteral(
            "INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO, TCEMT_COD) VALUES ('UN', 'UNIDADE', '01')"));
        // Two products: P1 is written as PAPEL A4 and P2 as CANETA AZUL in the item records, both
        // measured in UN.
        banco->Execute(
            QStringLiteral("INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P1', 'PAPEL A4', 'UN')"));
        banco->Execute(
            QStringLiteral("INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P2', 'CANETA AZUL', 'UN')"));
        // The person kind: 1 a company (CNPJ), 2 a person (CPF).
        Fornecedor(10, "PAPELARIA LTDA", "12.345.678/0001-95", "01");
        // Supplier 11 is a person: its CPF digits are written zero-filled to fourteen after kind
        // 1.
        Fornecedor(11, "JOAO SOARES", "123.456.789-09", "02");
        // Supplier 12 has no tax number and kind 03, so the files write it as kind 3 with its
        // creditor code, N("12", 14), where the document would go.
        Fornecedor(12, "COOPERATIVA", nullptr, "03");
    }

    // Adds a creditor to DESFOR. A null insmf stores NULL rather than an empty text, which
    // JglHmlFornecedorPeloDocumentoEscrito compares with "". The state registration is 280000 plus
    // the code, so supplier 10 carries "280010" in HBL and DSI, and every supplier is in MS.
    void Fornecedor(int codif, const char* nome, const char* insmf, const char* tipo)
    {
        banco->Execute(
            QStringLiteral(
                "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, INEST, UF) VALUES (?, ?, ?, ?, ?, 'MS')"),
            { codif, QLatin1String(nome), insmf ? QVariant(QLatin1String(insmf)) : QVariant(),
                QLatin1String(tipo), QString::number(280000 + codif) });
    }

    // A procurement closed and ratified on 20 March by the city hall, published on 5 February.
    void Licitacao(int numLic, const QString& licit, const QString& procLic,
        const QVariant& dtHom = QDate(2017, 3, 20), int empresa = 1, const char* comp = "3",
        bool publicada = true)
    {
        // One CADLIC row, opened 1 February and judged (DTREAL) 10 March. NUMPRO is set to numLic
        // + 40, so procurement 1 writes "41" as its modality number. The description,
        // justification and term texts are fixed and show up in ABL and DSI. The defaults comp "3"
        // and empresa 1 place the row inside the set the files read;
        // ForaDoConjuntoHomologadoNaoEscreve changes the date, the entity and comp one at a time.
        banco->Execute(
            QStringLiteral(
                "INSERT INTO CADLIC (NUMLIC, COMP, EMPRESA, PROCLIC, LICIT, DATAE, DTHOM, "
                "REGISTROPRECO, NUMPRO, DTREAL, ESPECIETCE, DISCR, DISCR7, DISCR9, DETALHE, PRAZOEX, "
                "PRAZOEXTP, CHAMADAPUB) VALUES (?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, NULL, 'MATERIAL DE "
                "EXPEDIENTE', NULL, 'EM 30 DIAS', 'URGENTE', 12, 'M', 'N')"),
            { numLic, QLatin1String(comp), empresa, procLic, licit, QDate(2017, 2, 1), dtHom,
                QString::number(numLic + 40), QDate(2017, 3, 10) });
        // The matching CADLICITACAO row and session 1, the session that every proposal and final
        // row below refers to.
        banco->Execute(QStringLiteral("INSERT INTO CADLICITACAO (NUMLIC, PROCLIC, EMPRESA) VALUES (?, ?, ?)"),
            { numLic, procLic, empresa });
        banco->Execute(
            QStringLiteral("INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (?, 1)"), { numLic });
        // The publication of 5 February, which the files write as 05022017. Passing publicada =
        // false leaves it out, to test the blank date and its log entry.
        if (publicada)
            banco->Execute(
                QStringLiteral(
                    "INSERT INTO PUBLICLIC (NUMLIC, CODPUBL, DTPUB, TIPOPUBL) VALUES (?, 1, ?, ?)"),
                { numLic, QDateTime(QDate(2017, 2, 5), QTime(9, 30)),
                    QStringLiteral("Diário Oficial do Município") });
    }

    // An item of a procurement with the proposal and final row of each bidder; the first wins.
    void Item(int numLic, int item, const char* produto, double preco, double quantidade,
        const QList<int>& fornecedores, const QVariant& lote = QStringLiteral("LOTE0001"), int itemAg = 0)
    {
        // ITEM_AG holds the group number: itemAg when one is given, and the item itself when
        // itemAg is 0. ITEMORC repeats the item number.
        banco->Execute(
            QStringLiteral("INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, ITEMORC, CADPRO, VAMED1, QUAN1) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            { numLic, item, itemAg ? itemAg : item, item, QLatin1String(produto), preco, quantidade });
        // Each bidder, in list order, gets a proposal and a final row. Bidder i bids preco + i, so
        // with preco 10 the first bids 10,00 and the second 11,00 in JGL. Only the first gets
        // SUBEM "1" and a total of unit price times quantity, e.g. 10 × 5 = 50, the 50,00 that HML
        // writes; the others total 0.
        for (int i = 0; i < fornecedores.size(); ++i) {
            banco->Execute(
                QStringLiteral("INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM, LOTELIC) "
                               "VALUES (?, 1, ?, ?, ?, ?)"),
                { numLic, fornecedores[i], item, item, lote });
            const double unitario = preco + i;
            banco->Execute(
                QStringLiteral("INSERT INTO CADPRO_FINAL (NUMLIC, CODIF, ITEMP, ULT_SESSAO, SUBEM, VAUNF, "
                               "VATOF) VALUES (?, ?, ?, 1, ?, ?, ?)"),
                { numLic, fornecedores[i], item, i == 0 ? "1" : "0", unitario,
                    i == 0 ? unitario * quantidade : 0.0 });
        }
    }

    // The proposal and final row of item `item` for another creditor record of a supplier.
    void Proposta(int numLic, int item, int codif, const char* subem, double unitario, double total)
    {
        // Adds a bid from another creditor record on an item of lot LOTE0001. The caller chooses
        // SUBEM and the totals: "1" with a total makes this record another winner of the item, and
        // "0" with a total of 0 makes it a loser.
        banco->Execute(QStringLiteral("INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM, "
                                      "LOTELIC) VALUES (?, 1, ?, ?, ?, 'LOTE0001')"),
            { numLic, codif, item, item });
        banco->Execute(
            QStringLiteral("INSERT INTO CADPRO_FINAL (NUMLIC, CODIF, ITEMP, ULT_SESSAO, SUBEM, VAUNF, "
                           "VATOF) VALUES (?, ?, ?, 1, ?, ?, ?)"),
            { numLic, codif, item, QLatin1String(subem), unitario, total });
    }

    // A price survey of a procurement with the winning and a losing quotation of each item.
    void Pesquisa(int numLic, const QString& numOrc, const QDate& data, const QList<int>& itens, int vencedor,
        int perdedor)
    {
        // Survey numOrc, dated data. Every listed item gets quantity 10 and two quotations, the
        // winner's at 9,50 and the loser's at 11,00, and both rows name the winner in GANHOU. ARP
        // writes the winner's 9,50 with the quantity 10,00.
        banco->Execute(QStringLiteral("INSERT INTO CADORC (NUMORC, NUMLIC, DTORC) VALUES (?, ?, ?)"),
            { numOrc, numLic, data });
        for (int item : itens) {
            banco->Execute(QStringLiteral("INSERT INTO ICADORC (NUMORC, ITEM, QTD) VALUES (?, ?, ?)"),
                { numOrc, item, 10 });
            banco->Execute(
                QStringLiteral(
                    "INSERT INTO VCADORC (NUMORC, ITEM, CODIF, GANHOU, VLRGANHOU) VALUES (?, ?, ?, ?, ?)"),
                { numOrc, item, vencedor, vencedor, 9.5 });
            banco->Execute(
                QStringLiteral(
                    "INSERT INTO VCADORC (NUMORC, ITEM, CODIF, GANHOU, VLRGANHOU) VALUES (?, ?, ?, ?, ?)"),
                { numOrc, item, perdedor, vencedor, 11.0 });
        }
    }

    // Procurement 1's commission (ANA), its budget line 5 and its price survey "00010/17" of item 1,
    // won by supplier 12 over 10, with the survey's share of the line.
    void ComissaoFichaEPesquisa()
    {
        banco->Execute(QStringLiteral(
            "INSERT INTO COMISSAO (CODIGO, TIPO, PORTARIA, DATA) VALUES (1, 'P', '7', '2017-01-05')"));
        banco->Execute(QStringLiteral("INSERT INTO MEMBROS (CODIGO, COMISSAO, NOME, CPF, CARGO) VALUES "
                                      "(1, 1, 'ANA', '111.222.333-96', 'Presidente')"));
        banco->Execute(QStringLiteral("INSERT INTO LICITCOMISS (NUMLIC, COMISSAO) VALUES (1, 1)"));
        banco->Execute(QStringLiteral(
            "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, "
            "GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO) VALUES "
            "(5, 1, '04', '122', '0001', '2001', '3', '3', '90', '30', '01', '1', '00')"));
        Pesquisa(1, QStringLiteral("00010/17"), QDate(2017, 1, 20), { 1 }, 12, 10);
        banco->Execute(QStringLiteral(
            "INSERT INTO ICADORC_FIC (NUMORC, ITEM, FICHA, QTD, VALOR) VALUES ('00010/17', 1, 5, 5, 50)"));
    }

    // Runs one file routine with context codes "1" and "2", the "01" and "02" that open Cabeca,
    // and reads back the file named by the code and MesAno. The test fails if any line falls
    // outside the layout. The lines come back in file order, trailer last.
    QList<QByteArray> Gerar(PonteiroRotinaArquivo rotina, const QString& codigo)
    {
        rotina(Contexto(QStringLiteral("1"), QStringLiteral("2")));
        const QList<QByteArray> linhas = test::LinhasDoArquivo(Conteudo(codigo + QStringLiteral("0317.TXT")));
        EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0) << codigo.toStdString();
        return linhas;
    }

    // The line that closes every file: "99", then brancos blanks, then the sequence number. Its
    // width is 2 + brancos + 6, so RPL's 389 blanks make 397 bytes, the width its member records
    // keep too.
    static QByteArray Trailer(int brancos, int seq) { return "99" + B(brancos) + Seq(seq); }

    // The log entry of HML for a company supplier without the digits of its CNPJ.
    static test::EntradaLog SemCnpjEmHml(const char* credor)
    {
        return test::EntradaLog { QStringLiteral("HML0317.TXT"), QStringLiteral("nroDocumento"),
            QStringLiteral("O Fornecedor \"%1\" é pessoa jurídica e não tem CNPJ no cadastro: o TCE não o "
                           "distingue de outro fornecedor sem documento.")
                .arg(QLatin1String(credor)),
            QStringLiteral("Contas > Cadastros Auxiliares > Fornecedores"), 1 };
    }
};

// One file under test: its generating routine, its code (which names both the file and the trace),
// and the number of blanks in its trailer.
struct Arquivo
{
    PonteiroRotinaArquivo rotina;
    const char* codigo;
    int brancos;
};

// The nine files with their trailer blank counts. When nothing qualifies, a file holds only
// Trailer(brancos, 1), which the loops below compare against.
const Arquivo Arquivos[] = {
    { ANEXO_II_ABL, "ABL", 1026 },
    { ANEXO_II_RPL, "RPL", 389 },
    { ANEXO_II_HBL, "HBL", 901 },
    { ANEXO_II_JGL, "JGL", 321 },
    { ANEXO_II_HML, "HML", 321 },
    { ANEXO_II_PRL, "PRL", 330 },
    { ANEXO_II_DMR, "DMR", 27 },
    { ANEXO_II_ARP, "ARP", 670 },
    { ANEXO_II_DSI, "DSI", 1038 },
};

// With the option off every file holds its trailer alone, even with a procurement of the month.
TEST_F(AnexoIILicitacoes, OpcaoDesligadaSoTrailer)
{
    estado.vbCheckGerarLicitacao = false;
    // A ratified waiver with two bidders and a decree of the month are present, so only the option
    // explains why the files are empty; the log stays empty too.
    Licitacao(1, QStringLiteral("DISPENSA"), QStringLiteral("000101/17"));
    Item(1, 1, "P1", 10.0, 5.0, { 10, 11 });
    banco->Execute(
        QStringLiteral("INSERT INTO CADDECRETOPREGAO (EMPRESA, NUMERO, TIPO, DATAEMISSAO, DATAPUBLICACAO) "
                       "VALUES (1, 5, '1', '2017-03-02', '2017-03-03')"));
    // Each file must hold only its trailer, numbered 1.
    for (const Arquivo& arquivo : Arquivos) {
        SCOPED_TRACE(arquivo.codigo);
        const QList<QByteArray> soTrailer { Trailer(arquivo.brancos, 1) };
        EXPECT_EQ(Gerar(arquivo.rotina, QLatin1String(arquivo.codigo)), soTrailer);
    }
    EXPECT_EQ(Log(), QList<EntradaLog>());
}

// Another month, another entity or a procurement not closed: no record in any file.
TEST_F(AnexoIILicitacoes, ForaDoConjuntoHomologadoNaoEscreve)
{
    // Procurement 1 is ratified in February, 2 belongs to entity 2, 3 has comp "2", and 4 is
    // ratified in March 2016. Each differs from a qualifying procurement in one column only, and
    // each gets a winning item, so that single column is what keeps it out.
    Licitacao(1, QStringLiteral("DISPENSA"), QStringLiteral("000101/17"), QDate(2017, 2, 28));
    Licitacao(2, QStringLiteral("DISPENSA"), QStringLiteral("000102/17"), QDate(2017, 3, 20), 2);
    Licitacao(3, QStringLiteral("DISPENSA"), QStringLiteral("000103/17"), QDate(2017, 3, 20), 1, "2");
    Licitacao(4, QStringLiteral("DISPENSA"), QStringLiteral("000104/17"), QDate(2016, 3, 20));
    for (int numLic = 1; numLic <= 4; ++numLic)
        Item(numLic, 1, "P1", 10.0, 5.0, { 10, 11 });
    for (const Arquivo& arquivo : Arquivos) {
        // DMR is skipped because it writes decrees, which DmrDecretosDoMes shows do not depend on
        // any procurement being ratified.
        if (QLatin1String(arquivo.codigo) == QLatin1String("DMR"))
            continue;
        SCOPED_TRACE(arquivo.codigo);
        const QList<QByteArray> soTrailer { Trailer(arquivo.brancos, 1) };
        EXPECT_EQ(Gerar(arquivo.rotina, QLatin1String(arquivo.codigo)), soTrailer);
    }
}

// The tender notice of an invitation with three invited suppliers, then its price survey (the
// winning quotations only) as records 11 and 12.
TEST_F(AnexoIILicitacoes, AblConviteComPesquisaDePrecos)
{
    // An invitation (a CONVITE text gives modality 1) with three bidders and a survey won by
    // supplier 10.
    Licitacao(1, QStringLiteral("MAT / SERV - CONVITE"), QStringLiteral("000101/17"));
    Item(1, 1, "P1", 10.0, 5.0, { 10, 11, 12 });
    Pesquisa(1, QStringLiteral("00010/17"), QDate(2017, 1, 20), { 1 }, 10, 11);
    // The survey adds records 11 and 12 for item 1 after record 10, and the trailer comes fourth.
    // Record 11 carries the survey date 20 January and the product name, and both carry lot and
    // item 0001.
    const QList<QByteArray> esperado {
        "10" + Cabeca + "1" + N("41", 10) + "2" + "01022017" + "01022017" + "05022017" + "10032017" + "0"
            + "2" + S("MATERIAL DE EXPEDIENTE", 500) + "0" + "003" + B(250) + "2" + "0012"
            + S("EM 30 DIAS", 100) + B(100) + "2" + Seq(1),
        "11" + Cabeca + "0001" + "0001" + "20012017" + S("PAPEL A4", 250) + N("10,00", 13) + N("10,00", 13)
            + "01" + N("0,00", 13) + B(699) + Seq(2),
        "12" + Cabeca + "0001" + "0001" + S("PAPEL A4", 250) + N("10,00", 13) + B(735) + Seq(3),
        Trailer(1026, 4),
    };
    EXPECT_EQ(Gerar(ANEXO_II_ABL, QStringLiteral("ABL")), esperado);
    EXPECT_EQ(Log(), QList<EntradaLog>());
}

// No publication: the record keeps eight blanks and the log says where to complete it.
TEST_F(AnexoIILicitacoes, AblSemPublicacaoRegistraNoLog)
{
    Licitacao(
        1, QStringLiteral("OBRA TOMADA"), QStringLiteral("000101/17"), QDate(2017, 3, 20), 1, "3", false);
    // One bidder and no survey, so the file holds only record 10 and the trailer.
    Item(1, 1, "P1", 10.0, 5.0, { 10 });
    const QList<QByteArray> linhas = Gerar(ANEXO_II_ABL, QStringLiteral("ABL"));
    ASSERT_EQ(linhas.size(), 2);
    // Offset 22 is the first field after the header; TOMADA in the text gives modality 2.
    EXPECT_EQ(linhas[0].mid(22, 1), "2"); // price taking
    // Offset 50 = 22 + 1 (modality) + 10 (modality number) + 1 + 8 + 8 (the two opening dates):
    // this is the publication date, left as eight blanks when PUBLICLIC has no row.
    EXPECT_EQ(linhas[0].mid(50, 8), B(8));
    // The entry is keyed by the bare code "ABL", not the file name, and it points to the
    // publications window, naming the process and its code.
    const QList<EntradaLog> esperado { { QStringLiteral("ABL"), QStringLiteral("dtPublicacaoEditalDO"),
        QStringLiteral("Licitação: 000101 - Data de publicação do edital no Diário Oficial em branco Origem: "
                       "processo 000101/17 (código 1)."),
        QStringLiteral(
            "Corrigir em Cadastros > Publicações Lic. (processo 000101/17 (código 1)): Incluir dado da "
            "Licitacao: 000101"),
        1 } };
    EXPECT_EQ(Log(), esperado);
}

// The file's bar steps once per procurement; each procurement's survey sets the bar's total to
// its own rows before they are written (none for a procurement without a survey).
TEST_F(AnexoIILicitacoes, AblProgressoPorLicitacao)
{
    // Observer that records each progress notification as position/maximum followed by the record
    // description the state holds at that moment, so the list shows both the bar and its label in
    // order.
    class Passos : public IGeracaoObserver
    {
    public:
        explicit Passos(const EstadoGeracao& estado)
            : m_estado(estado)
        {
        }
        void ProgressoAlterado(const ProgressoGeracao& p) override
        {
            lista.append(
                QStringLiteral("%1/%2 %3").arg(p.ParcialPosicao).arg(p.ParcialMaximo).arg(m_estado.DescrREG));
        }
        QStringList lista;

    private:
        // Held by reference, so DescrREG is read as it stands when each notification arrives.
        const EstadoGeracao& m_estado;
    } passos(estado);
    Licitacao(1, QStringLiteral("MAT / SERV - CONVITE"), QStringLiteral("000101/17"));
    Item(1, 1, "P1", 10.0, 5.0, { 10, 11 });
    Item(1, 2, "P2", 2.0, 4.0, { 11, 10 });
    Pesquisa(1, QStringLiteral("00010/17"), QDate(2017, 1, 20), { 1, 2 }, 10, 11);
    Licitacao(2, QStringLiteral("MAT / SERV - CONVITE"), QStringLiteral("000102/17"));
    Item(2, 1, "P1", 10.0, 5.0, { 10 });
    // Attached only around this generation and detached right after, so the list holds only ABL's
    // notifications.
    gera->DefinirObservador(&passos);
    // Procurement 1 gives its record 10 plus a record 11 and a record 12 for each of its two
    // survey items; procurement 2 gives only its record 10.
    ASSERT_EQ(Gerar(ANEXO_II_ABL, QStringLiteral("ABL")).size(), 7); // 10, 11, 12, 11, 12, 10, trailer
    gera->DefinirObservador(nullptr);
    const QString edital = QStringLiteral("10 – Detalhamento dos Convites / Editais de Licitação");
    const QString pesquisa
        = QStringLiteral("11 - Detalhamento da Pesquisa de Preços ou Orçamentos em Planilha");
    // From the file's total on (no label set yet): the first procurement's survey of two items,
    // then the second procurement, without a survey.
    const qsizetype inicio = passos.lista.indexOf(QStringLiteral("0/2 "));
    ASSERT_GE(inicio, 0);
    EXPECT_EQ(passos.lista.mid(inicio, 5),
        QStringList(
            { QStringLiteral("0/2 "), QStringLiteral("0/2 ") + edital, QStringLiteral("1/2 ") + pesquisa,
                QStringLiteral("0/0 ") + edital, QStringLiteral("1/0 ") + edital }));
}

// Modality code from the procurement text: invitation 1, tomada 2, concorrência 3, auction 7,
// presencial pregão 5 and electronic pregão 6. Waivers, non-requirement and unmatched texts such
// as CONCURSO give 0. Letter case and missing accents do not change the code.
TEST(LicitacaoComum, CodigoDaModalidade)
{
    const struct
    {
        const char* licit;
        const char* codigo;
    } casos[] = {
        { "MAT / SERV - CONVITE", "1" },
        { "OBRA CONVITE", "1" },
        { "MAT / SERV - TOMADA", "2" },
        { "OBRA CONCORRENCIA", "3" },
        { "LEILÃO", "7" },
        { "DISPENSA POR VALOR", "0" },
        { "INEXIGIBILIDADE", "0" },
        { "PREGÃO PRESENCIAL", "5" },
        { "Pregao Presencial", "5" }, // typed without accents
        { "PREGÃO ELETRÔNICO", "6" },
        { "pregão eletronico", "6" },
        { "OBRA DISPENSA", "0" },
        { "CONCURSO", "0" },
    };
    for (const auto& caso : casos)
        EXPECT_EQ(
            licitacao::CodModalidadeLicitacao(QString::fromUtf8(caso.licit)), QLatin1String(caso.codigo))
            << caso.licit;
}

// Supplier kind and document from the creditor's person kind and tax number. A kind read as 1
// (whether typed "01", "1" or " 1") gives kind 2 with the CNPJ digits. A kind read as 2 gives kind
// 1 with the CPF digits. Anything else, including empty or a letter, gives kind 3 with the third
// argument as its number.
TEST(LicitacaoComum, DocumentoDoFornecedor)
{
    const struct
    {
        const char* codTip;
        const char* insmf;
        const char* tipo;
        const char* numero;
    } casos[] = {
        { "01", "12.345.678/0001-95", "2", "12345678000195" },
        { "1", "12.345.678/0001-95", "2", "12345678000195" },
        { " 1", "12.345.678/0001-95", "2", "12345678000195" },
        { "02", "123.456.789-09", "1", "12345678909" },
        { "2", "123.456.789-09", "1", "12345678909" },
        { "03", "123.456.789-09", "3", "77" },
        { "", "123.456.789-09", "3", "77" },
        { "J", "12.345.678/0001-95", "3", "77" },
    };
    for (const auto& caso : casos) {
        const licitacao::DocFornecedor doc = licitacao::DocumentoFornecedor(
            QLatin1String(caso.codTip), QLatin1String(caso.insmf), QStringLiteral("77"));
        EXPECT_EQ(doc.Tipo, QLatin1String(caso.tipo)) << caso.codTip;
        EXPECT_EQ(doc.Numero, QLatin1String(caso.numero)) << caso.codTip;
    }
    // The exercise year comes from the two digits after the slash, and the process number from the
    // part before it.
    EXPECT_EQ(licitacao::ExercicioLicitacao(QStringLiteral("000101/17")), QStringLiteral("2017"));
    EXPECT_EQ(licitacao::NroProcessoLicitatorio(QStringLiteral("000101/17")), QStringLiteral("000101"));
}

// Each member of the commission, with the entity's address and the municipality as the town; the
// act number takes five positions (the line keeps the trailer's width) and an unknown office is 2.
TEST_F(AnexoIILicitacoes, RplMembrosDaComissao)
{
    // A presencial pregão with two items, so the procurement has two final rows, yet RPL still
    // writes one record per commission member.
    Licitacao(1, QStringLiteral("PREGÃO PRESENCIAL"), QStringLiteral("000101/17"));
    Item(1, 1, "P1", 10.0, 5.0, { 10 });
    Item(1, 2, "P2", 2.0, 5.0, { 10 });
    // Commission of kind E with act 1234; its members are ANA as Pregoeiro and RUI as Relator.
    banco->Execute(QStringLiteral(
        "INSERT INTO COMISSAO (CODIGO, TIPO, PORTARIA, DATA) VALUES (1, 'E', '1234', '2017-01-05')"));
    banco->Execute(QStringLiteral("INSERT INTO MEMBROS (CODIGO, COMISSAO, NOME, CPF, CARGO) VALUES "
                                  "(1, 1, 'ANA', '111.222.333-96', 'Pregoeiro')"));
    banco->Execute(QStringLiteral("INSERT INTO MEMBROS (CODIGO, COMISSAO, NOME, CPF, CARGO) VALUES "
                                  "(2, 1, 'RUI', '222.333.444-05', 'Relator')"));
    banco->Execute(QStringLiteral("INSERT INTO LICITCOMISS (NUMLIC, COMISSAO) VALUES (1, 1)"));
    // Address block that every member record repeats: entity address, district and city
    // blank-filled, state, postal code and phone digits, e-mail to 80, and two closing blanks.
    const QByteArray endereco = S("RUA CENTRAL, 100", 50) + S("CENTRO", 20) + S("S\xC3O JO\xC3O", 20) + "MS"
        + "79990000" + "6734111001" + S("lic@sj.ms.gov.br", 80) + B(2);
    // After the header come: commission kind "1" for E, office "6" for Pregoeiro ("2" for the
    // unknown Relator), the CPF zero-filled to 14, "1", act 1234 written as "01234" in its five
    // positions, the commission date, sixteen blanks, the name to 80 and fifty blanks.
    const QList<QByteArray> esperado {
        "20" + Cabeca + "1" + "6" + N("11122233396", 14) + "1" + "01234" + "05012017" + B(16) + S("ANA", 80)
            + B(50) + "0" + endereco + Seq(1),
        "20" + Cabeca + "1" + "2" + N("22233344405", 14) + "1" + "01234" + "05012017" + B(16) + S("RUI", 80)
            + B(50) + "0" + endereco + Seq(2),
        Trailer(389, 3),
    };
    // One record per member, not one per final-result row of the procurement.
    EXPECT_EQ(Gerar(ANEXO_II_RPL, QStringLiteral("RPL")), esperado);
    EXPECT_EQ(Log(), QList<EntradaLog>());
}

// An act number longer than its five positions is written empty and logged (cut, it could be
// another act's); the line keeps its width.
TEST_F(AnexoIILicitacoes, RplAtoLongoGravadoVazioERegistrado)
{
    Licitacao(1, QStringLiteral("DISPENSA"), QStringLiteral("000101/17"));
    Item(1, 1, "P1", 10.0, 5.0, { 10 });
    banco->Execute(QStringLiteral(
        "INSERT INTO COMISSAO (CODIGO, TIPO, PORTARIA, DATA) VALUES (1, 'P', '123456', '2017-01-05')"));
    banco->Execute(QStringLiteral("INSERT INTO MEMBROS (CODIGO, COMISSAO, NOME, CPF, CARGO) VALUES "
                                  "(1, 1, 'ANA', '111.222.333-96', 'Presidente')"));
    banco->Execute(QStringLiteral("INSERT INTO LICITCOMISS (NUMLIC, COMISSAO) VALUES (1, 1)"));
    const QList<QByteArray> linhas = Gerar(ANEXO_II_RPL, QStringLiteral("RPL"));
    ASSERT_EQ(linhas.size(), 2);
    // 397 = 2 + 389 + 6, the trailer's width, even though the act field was emptied.
    EXPECT_EQ(linhas[0].size(), 397);
    // Commission kind P gives 2, and the office Presidente gives 3.
    EXPECT_EQ(linhas[0].mid(22, 2), "23"); // standing commission, president
    // Offset 39 = 22 + 2 + 14 + 1: the five-digit act field, written as zeros rather than cut down
    // from 123456.
    EXPECT_EQ(linhas[0].mid(39, 5), "00000"); // never cut to another act's number
    const QStringList descricoes = Descricoes();
    ASSERT_EQ(descricoes.size(), 1);
    EXPECT_TRUE(descricoes[0].contains(
        QStringLiteral("\"123456\" do campo \"nroAtoNomeacao\" excede a largura do campo (5 posições) e o "
                       "campo foi gravado vazio")))
        << descricoes[0].toStdString();
}

// The bidders with their registration and regularity certificates; a missing kind leaves its
// number zero and its dates blank.
TEST_F(AnexoIILicitacoes, HblParticipantesComCertidoes)
{
    Licitacao(1, QStringLiteral("MAT / SERV - CONVITE"), QStringLiteral("000101/17"));
    Item(1, 1, "P1", 10.0, 5.0, { 10, 12 });
    banco->Execute(QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (1, 10)"));
    banco->Execute(QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (1, 12)"));
    const QString certidao = QStringLiteral(
        "INSERT INTO DESFORCRC (CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (?, ?, ?, ?, ?)");
    // Supplier 10 has certificates of kinds 05, 01 (twice), 02 and 03; supplier 12 has none.
    banco->Execute(certidao, { 10, "05", "500", QDate(2016, 5, 1), QDate(2018, 5, 1) });
    banco->Execute(certidao, { 10, "01", "102", QDate(2017, 1, 2), QDate(2017, 7, 2) });
    banco->Execute(certidao, { 10, "01", "101", QDate(2017, 1, 1), QDate(2017, 7, 1) }); // first by number
    banco->Execute(certidao, { 10, "02", "200", QDate(2017, 1, 3), QDate(2017, 7, 3) });
    banco->Execute(certidao, { 10, "03", "300", QDate(2017, 1, 4), QDate(2017, 7, 4) });
    // Each record ends with eight blanks and "22" before its sequence number.
    const QByteArray fimLinha = B(8) + "22";
    // Supplier 10: kind 2 with its CNPJ, then its name, then the kind 05 certificate dated 1 May
    // 2016 with number 500, then a slot of blank date and zero number, the state registration and
    // UF, and then kinds 01, 02 and 03, each with a number and two dates. Supplier 12 writes kind
    // 3 with its code, and zeros and blanks in every certificate slot.
    const QList<QByteArray> esperado {
        "10" + Cabeca + "2" + "12345678000195" + S("PAPELARIA LTDA", 100) + B(500) + S("0", 100) + "01052016"
            + N("500", 15) + B(8) + N("", 15) + N("280010", 15) + "MS" + N("101", 15) + "01012017"
            + "01072017" + N("200", 15) + "03012017" + "03072017" + N("300", 15) + "04012017" + "04072017"
            + fimLinha + Seq(1),
        "10" + Cabeca + "3" + N("12", 14) + S("COOPERATIVA", 100) + B(500) + S("0", 100) + B(8) + N("", 15)
            + B(8) + N("", 15) + N("280012", 15) + "MS" + N("", 15) + B(16) + N("", 15) + B(16) + N("", 15)
            + B(16) + fimLinha + Seq(2),
        Trailer(901, 3),
    };
    EXPECT_EQ(Gerar(ANEXO_II_HBL, QStringLiteral("HBL")), esperado);
}

// JGL with two procurements: the judgement date of each follows its last priced item.
TEST_F(AnexoIILicitacoes, JglDataDoJulgamentoAposCadaLicitacao)
{
    Licitacao(1, QStringLiteral("MAT / SERV - CONVITE"), QStringLiteral("000101/17"));
    Licitacao(2, QStringLiteral("MAT / SERV - CONVITE"), QStringLiteral("000102/17"));
    // Procurement 2 is judged on 11 March instead of the fixture's 10 March.
    banco->Execute(QStringLiteral("UPDATE CADLIC SET DTREAL = '2017-03-11' WHERE NUMLIC = 2"));
    Item(1, 1, "P1", 10.0, 5.0, { 10, 11 });
    Item(2, 1, "P2", 2.0, 3.0, { 11 }, QVariant()); // no lot: lot 1
    const QByteArray cabeca2 = "0102" + N("2017", 4) + N("000102", 12);
    // Each bidder line carries kind and document, lot 0001, item 0001, the product, that bidder's
    // own unit price, the item quantity and unit "01". A record 30 with the judgement date closes
    // each procurement's bidders: 10032017, then 11032017.
    const QList<QByteArray> esperado {
        "10" + Cabeca + "2" + "12345678000195" + "0001" + "0001" + S("PAPEL A4", 250) + N("10,00", 13)
            + N("5,00", 13) + "01" + Seq(1),
        "10" + Cabeca + "1" + N("12345678909", 14) + "0001" + "0001" + S("PAPEL A4", 250) + N("11,00", 13)
            + N("5,00", 13) + "01" + Seq(2),
        "30" + Cabeca + "10032017" + "22" + B(291) + Seq(3),
        "10" + cabeca2 + "1" + N("12345678909", 14) + "0001" + "0001" + S("CANETA AZUL", 250) + N("2,00", 13)
            + N("3,00", 13) + "01" + Seq(4),
        "30" + cabeca2 + "11032017" + "22" + B(291) + Seq(5),
        Trailer(321, 6),
    };
    EXPECT_EQ(Gerar(ANEXO_II_JGL, QStringLiteral("JGL")), esperado);
}

// Two creditor records of one tax number are one supplier: one JGL line, where grouping also by
// creditor code gave a line each. The item's quantity counts once, as its unit price does (the
// two records summed it twice).
TEST_F(AnexoIILicitacoes, JglUmFornecedorPorDocumento)
{
    Licitacao(1, QStringLiteral("MAT / SERV - CONVITE"), QStringLiteral("000101/17"));
    // Supplier 13 shares supplier 10's CNPJ. Its losing bid on the same item folds into 10's line,
    // which keeps price 10,00 and quantity 5,00.
    Fornecedor(13, "PAPELARIA LTDA FILIAL", "12.345.678/0001-95", "01");
    Item(1, 1, "P1", 10.0, 5.0, { 10 });
    Proposta(1, 1, 13, "0", 10.0, 0.0);
    const QList<QByteArray> esperado {
        "10" + Cabeca + "2" + "12345678000195" + "0001" + "0001" + S("PAPEL A4", 250) + N("10,00", 13)
            + N("5,00", 13) + "01" + Seq(1),
        "30" + Cabeca + "10032017" + "22" + B(291) + Seq(2),
        Trailer(321, 3),
    };
    EXPECT_EQ(Gerar(ANEXO_II_JGL, QStringLiteral("JGL")), esperado);
}

// The creditor's person kind is read as a number however it is typed: 1 is a company (kind 2
// with its tax number), 2 a person (kind 1), anything else kind 3 with the creditor code; alike
// in the four files that write a supplier (HML in both its records).
TEST_F(AnexoIILicitacoes, TipoDoFornecedorLidoComoNumero)
{
    // One ratified waiver with bidder 10 in PROLIC, so HBL, JGL, HML and DSI each write that
    // bidder.
    Licitacao(1, QStringLiteral("DISPENSA"), QStringLiteral("000101/17"));
    Item(1, 1, "P1", 10.0, 5.0, { 10 });
    banco->Execute(QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (1, 10)"));
    // "2" followed by the CNPJ digits. Under a person kind, the same 14 digits go out as kind 1,
    // as pessoa shows.
    const QByteArray empresa = "2"
                               "12345678000195";
    const QByteArray pessoa = "1"
                              "12345678000195";
    const struct
    {
        const char* codTip;
        QByteArray documento;
    } casos[] = {
        { "1", empresa },
        { "01", empresa },
        { " 1", empresa },
        { "2", pessoa },
        { "02", pessoa },
        { "03", "3" + N("10", 14) },
    };
    // Each pass rewrites supplier 10's kind and regenerates all four files over the same remaining
    // data.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.codTip);
        banco->Execute(
            QStringLiteral("UPDATE DESFOR SET CODTIP = ? WHERE CODIF = 10"), { QLatin1String(caso.codTip) });
        const QList<QByteArray> hbl = Gerar(ANEXO_II_HBL, QStringLiteral("HBL"));
        ASSERT_EQ(hbl.size(), 2);
        // In HBL, JGL and HML, offset 22 holds the kind followed by the 14-digit document.
        EXPECT_EQ(hbl[0].mid(22, 15), caso.documento);
        const QList<QByteArray> jgl = Gerar(ANEXO_II_JGL, QStringLiteral("JGL"));
        ASSERT_EQ(jgl.size(), 3);
        EXPECT_EQ(jgl[0].mid(22, 15), caso.documento);
        const QList<QByteArray> hml = Gerar(ANEXO_II_HML, QStringLiteral("HML"));
        ASSERT_EQ(hml.size(), 3);
        EXPECT_EQ(hml[0].mid(22, 15), caso.documento);
        EXPECT_EQ(hml[1].mid(22, 15), caso.documento);
        const QList<QByteArray> dsi = Gerar(ANEXO_II_DSI, QStringLiteral("DSI"));
        ASSERT_EQ(dsi.size(), 4); // 10, 12, 14 and the trailer
        EXPECT_EQ(dsi[2].left(2), "14");
        // DSI's header is 2 + 13 bytes ("0102", process 0041, the year and the process kind), so
        // the document in record 14 starts at 15.
        EXPECT_EQ(dsi[2].mid(15, 15), caso.documento);
    }
}

// Two creditor records of one tax number winning one item are one winner: one record 10 with
// the item's quantity and value once, and one record 30 (each record gave its own, alike).
TEST_F(AnexoIILicitacoes, HmlUmaHomologacaoPorVencedor)
{
    Licitacao(1, QStringLiteral("PREGÃO ELETRÔNICO"), QStringLiteral("000101/17"));
    // Supplier 13, another record of supplier 10's CNPJ, also wins item 1, with a total of 50.
    Fornecedor(13, "PAPELARIA LTDA FILIAL", "12.345.678/0001-95", "01");
    Item(1, 1, "P1", 10.0, 5.0, { 10 });
    Proposta(1, 1, 13, "1", 10.0, 50.0);
    const QList<QByteArray> esperado {
        "10" + Cabeca + "2" + "12345678000195" + "0001" + "0001" + S("PAPEL A4", 250) + N("5,00", 13) + "01"
            + N("50,00", 13) + Seq(1),
        "30" + Cabeca + "2" + "12345678000195" + "20032017" + B(8) + B(270) + Seq(2),
        Trailer(321, 3),
    };
    EXPECT_EQ(Gerar(ANEXO_II_HML, QStringLiteral("HML")), esperado);
}

// Suppliers are told apart by the document written: a CNPJ typed with and without its mask,
// under kinds typed "01" and "1", is one supplier in JGL and HML. Company records without a tax
// number went out as two identical price-map lines (fourteen zeros each); they are now one
// line, and each such creditor is named in the log as the data error it is.
TEST_F(AnexoIILicitacoes, JglHmlFornecedorPeloDocumentoEscrito)
{
    Licitacao(1, QStringLiteral("PREGÃO ELETRÔNICO"), QStringLiteral("000101/17"));
    // Supplier 13 has the CNPJ without its mask under kind "1"; supplier 14 has a null CNPJ and
    // supplier 15 an empty one, both under kind "01".
    Fornecedor(13, "PAPELARIA LTDA FILIAL", "12345678000195", "1");
    Fornecedor(14, "SEM DOCUMENTO A", nullptr, "01");
    Fornecedor(15, "SEM DOCUMENTO B", "", "01");
    Item(1, 1, "P1", 10.0, 5.0, { 10 });
    Proposta(1, 1, 13, "1", 10.0, 50.0);
    // Item 2 is won by 14 and lost by 15, so two creditors without a document meet on one item.
    Item(1, 2, "P2", 2.0, 4.0, { 14 });
    Proposta(1, 2, 15, "0", 2.0, 0.0);
    const QByteArray cnpj = "2"
                            "12345678000195";
    // A company without a CNPJ writes kind 2 followed by fourteen zeros.
    const QByteArray semDocumento = "2" + N("", 14);
    const QList<QByteArray> jgl {
        "10" + Cabeca + cnpj + "0001" + "0001" + S("PAPEL A4", 250) + N("10,00", 13) + N("5,00", 13) + "01"
            + Seq(1),
        "10" + Cabeca + semDocumento + "0001" + "0002" + S("CANETA AZUL", 250) + N("2,00", 13) + N("4,00", 13)
            + "01" + Seq(2),
        "30" + Cabeca + "10032017" + "22" + B(291) + Seq(3),
        Trailer(321, 4),
    };
    EXPECT_EQ(Gerar(ANEXO_II_JGL, QStringLiteral("JGL")), jgl);
    const auto semCnpj = [](const QString& arquivo, const char* credor) {
        return test::EntradaLog { arquivo, QStringLiteral("nroDocumento"),
            QStringLiteral("O Fornecedor \"%1\" é pessoa jurídica e não tem CNPJ no cadastro: o TCE não o "
                           "distingue de outro fornecedor sem documento.")
                .arg(QLatin1String(credor)),
            QStringLiteral("Contas > Cadastros Auxiliares > Fornecedores"), 1 };
    };
    // JGL names both creditors without a CNPJ, 14 first and then 15.
    EXPECT_EQ(Log(),
        (QList<test::EntradaLog> { semCnpj(QStringLiteral("JGL0317.TXT"), "14 - SEM DOCUMENTO A"),
            semCnpj(QStringLiteral("JGL0317.TXT"), "15 - SEM DOCUMENTO B") }));
    // Clears the log so the HML check sees only HML's entries.
    NovoLog();
    // HML writes winners only, so of the creditors without a document only 14 appears; item 2's
    // value is 2 × 4 = 8,00.
    const QList<QByteArray> hml {
        "10" + Cabeca + cnpj + "0001" + "0001" + S("PAPEL A4", 250) + N("5,00", 13) + "01" + N("50,00", 13)
            + Seq(1),
        "30" + Cabeca + cnpj + "20032017" + B(8) + B(270) + Seq(2),
        "10" + Cabeca + semDocumento + "0001" + "0002" + S("CANETA AZUL", 250) + N("4,00", 13) + "01"
            + N("8,00", 13) + Seq(3),
        "30" + Cabeca + semDocumento + "20032017" + B(8) + B(270) + Seq(4),
        Trailer(321, 5),
    };
    EXPECT_EQ(Gerar(ANEXO_II_HML, QStringLiteral("HML")), hml);
    EXPECT_EQ(
        Log(), (QList<test::EntradaLog> { semCnpj(QStringLiteral("HML0317.TXT"), "14 - SEM DOCUMENTO A") }));
}

// Items numbered by their group add their quantities on the winner's line, each item once even
// when two records of the winner won it.
TEST_F(AnexoIILicitacoes, HmlItensDoGrupoSomamCadaItemUmaVez)
{
    banco->Execute(QStringLiteral("INSERT INTO PARAMCOPRAS (ID, AGRUPACAO) VALUES (1, '1')"));
    Licitacao(1, QStringLiteral("PREGÃO ELETRÔNICO"), QStringLiteral("000101/17"));
    Fornecedor(13, "PAPELARIA LTDA FILIAL", "12.345.678/0001-95", "01");
    Item(1, 1, "P1", 10.0, 5.0, { 10 }, QStringLiteral("LOTE0001"), 7);
    Item(1, 2, "P1", 10.0, 5.0, { 10 }, QStringLiteral("LOTE0001"), 7);
    Proposta(1, 1, 13, "1", 10.0, 50.0);
    // The quantity 10,00 is 5 from item 1 plus 5 from item 2, with item 1 counted once although
    // suppliers 10 and 13 both won it.
    const QList<QByteArray> esperado {
        "10" + Cabeca + "2" + "12345678000195" + "0001" + "0007" + S("PAPEL A4", 250) + N("10,00", 13) + "01"
            + N("50,00", 13) + Seq(1),
        "30" + Cabeca + "2" + "12345678000195" + "20032017" + B(8) + B(270) + Seq(2),
        Trailer(321, 3),
    };
    EXPECT_EQ(Gerar(ANEXO_II_HML, QStringLiteral("HML")), esperado);
}

// Item numbering: the item group's number when grouping is on (row missing its value counts as
// on), the final row's item otherwise; a short lot text gives an empty lot.
TEST_F(AnexoIILicitacoes, NumeracaoDosItensELote)
{
    Licitacao(1, QStringLiteral("MAT / SERV - CONVITE"), QStringLiteral("000101/17"));
    // Item 3 in group 7 with lot "L1", too short to give a lot number.
    Item(1, 3, "P1", 10.0, 5.0, { 10 }, QStringLiteral("L1"), 7);
    // Cases: no PARAMCOPRAS row gives item 0003, '1' gives 0007, a null value gives 0007, and '2'
    // gives 0003.
    const struct
    {
        const char* agrupacao; // nullptr: no row
        bool nula;
        const char* item;
    } casos[] = { { nullptr, false, "0003" }, { "1", false, "0007" }, { nullptr, true, "0007" },
        { "2", false, "0003" } };
    for (const auto& caso : casos) {
        // Each case starts from an empty PARAMCOPRAS.
        banco->Execute(QStringLiteral("DELETE FROM PARAMCOPRAS"));
        if (caso.agrupacao || caso.nula)
            banco->Execute(QStringLiteral("INSERT INTO PARAMCOPRAS (ID, AGRUPACAO) VALUES (1, ?)"),
                { caso.nula ? QVariant() : QVariant(QLatin1String(caso.agrupacao)) });
        const QList<QByteArray> linhas = Gerar(ANEXO_II_HML, QStringLiteral("HML"));
        ASSERT_EQ(linhas.size(), 3);
        // Offset 37 = 22 + 15 (kind and document): four lot positions, zeros here for "L1", then
        // four item positions.
        EXPECT_EQ(linhas[0].mid(37, 8), QByteArray("0000") + caso.item)
            << (caso.agrupacao ? caso.agrupacao : "-");
    }
}

// HML: each winning item with its total, followed by the ratification of its winner.
TEST_F(AnexoIILicitacoes, HmlVencedorEHomologacao)
{
    Licitacao(1, QStringLiteral("PREGÃO ELETRÔNICO"), QStringLiteral("000101/17"));
    // Item 1 is won by 10 at 10 × 5 = 50,00 and item 2 by 11 at 2 × 4 = 8,00; each record 10 is
    // followed by its winner's record 30, dated 20 March.
    Item(1, 1, "P1", 10.0, 5.0, { 10, 11 });
    Item(1, 2, "P2", 2.0, 4.0, { 11, 10 });
    const QList<QByteArray> esperado {
        "10" + Cabeca + "2" + "12345678000195" + "0001" + "0001" + S("PAPEL A4", 250) + N("5,00", 13) + "01"
            + N("50,00", 13) + Seq(1),
        "30" + Cabeca + "2" + "12345678000195" + "20032017" + B(8) + B(270) + Seq(2),
        "10" + Cabeca + "1" + N("12345678909", 14) + "0001" + "0002" + S("CANETA AZUL", 250) + N("4,00", 13)
            + "01" + N("8,00", 13) + Seq(3),
        "30" + Cabeca + "1" + N("12345678909", 14) + "20032017" + B(8) + B(270) + Seq(4),
        Trailer(321, 5),
    };
    EXPECT_EQ(Gerar(ANEXO_II_HML, QStringLiteral("HML")), esperado);
}

// The ratifications come in their own order, not the winners': by procurement, item and
// creditor record, each once, whatever order the winners are written in (by process number
// here, the procurements' numbers the other way round). The suppliers without a document are
// named in the log in the ratifications' order.
TEST_F(AnexoIILicitacoes, HmlHomologacoesNaOrdemDaLicitacaoEDoCredor)
{
    // Code 2 carries process 000101 and code 1 carries process 000102, so writing by process
    // number puts code 2 first, while the ratifications follow the codes.
    Licitacao(2, QStringLiteral("PREGÃO ELETRÔNICO"), QStringLiteral("000101/17"));
    Licitacao(1, QStringLiteral("PREGÃO ELETRÔNICO"), QStringLiteral("000102/17"));
    Fornecedor(14, "SEM DOCUMENTO A", nullptr, "01");
    Fornecedor(15, "SEM DOCUMENTO B", "", "01");
    Item(2, 1, "P1", 10.0, 5.0, { 11 });
    Proposta(2, 1, 10, "1", 10.0, 50.0); // a second winner of the item
    Item(2, 2, "P2", 2.0, 4.0, { 14 });
    Item(1, 1, "P1", 10.0, 5.0, { 15 });
    const QByteArray cnpj = "2"
                            "12345678000195";
    const QByteArray cpf = "1" + N("12345678909", 14);
    const QByteArray semDocumento = "2" + N("", 14);
    const QByteArray cabeca2 = "0102" + N("2017", 4) + N("000102", 12);
    const QByteArray homologado = "20032017" + B(8) + B(270);
    const QByteArray papel = S("PAPEL A4", 250) + N("5,00", 13) + "01" + N("50,00", 13);
    // Procurement code 2, item 1, has winners 10 and 11. After each winner's line, both of the
    // item's ratifications follow in creditor order: 10's CNPJ, then 11's CPF. Item 2 (won by 14)
    // and procurement code 1 (won by 15) then follow with one ratification each.
    const QList<QByteArray> esperado {
        "10" + Cabeca + cnpj + "0001" + "0001" + papel + Seq(1),
        "30" + Cabeca + cnpj + homologado + Seq(2),
        "30" + Cabeca + cpf + homologado + Seq(3),
        "10" + Cabeca + cpf + "0001" + "0001" + papel + Seq(4),
        "30" + Cabeca + cnpj + homologado + Seq(5),
        "30" + Cabeca + cpf + homologado + Seq(6),
        "10" + Cabeca + semDocumento + "0001" + "0002" + S("CANETA AZUL", 250) + N("4,00", 13) + "01"
            + N("8,00", 13) + Seq(7),
        "30" + Cabeca + semDocumento + homologado + Seq(8),
        "10" + cabeca2 + semDocumento + "0001" + "0001" + papel + Seq(9),
        "30" + cabeca2 + semDocumento + homologado + Seq(10),
        Trailer(321, 11),
    };
    EXPECT_EQ(Gerar(ANEXO_II_HML, QStringLiteral("HML")), esperado);
    // Ordered by procurement code, 15 (code 1) is named before 14 (code 2), the reverse of the
    // order of the lines.
    EXPECT_EQ(Log(),
        (QList<test::EntradaLog> {
            SemCnpjEmHml("15 - SEM DOCUMENTO B"), SemCnpjEmHml("14 - SEM DOCUMENTO A") }));
}

// An item without a group number (grouping on) comes first among the ratifications, as the
// database orders a null first: its supplier without a document is named first in the log.
TEST_F(AnexoIILicitacoes, HmlItemSemGrupoPrimeiroNasHomologacoes)
{
    // Grouping is on; item 1 is in group 3, and item 2's group is set to NULL below.
    banco->Execute(QStringLiteral("INSERT INTO PARAMCOPRAS (ID, AGRUPACAO) VALUES (1, '1')"));
    Licitacao(1, QStringLiteral("PREGÃO ELETRÔNICO"), QStringLiteral("000101/17"));
    Fornecedor(14, "SEM DOCUMENTO A", nullptr, "01");
    Fornecedor(15, "SEM DOCUMENTO B", "", "01");
    Item(1, 1, "P1", 10.0, 5.0, { 14 }, QStringLiteral("LOTE0001"), 3);
    Item(1, 2, "P2", 2.0, 4.0, { 15 }, QStringLiteral("LOTE0001"), 4);
    // NULL sorts first, so item 2 and its winner 15 come before item 1 and its winner 14.
    banco->Execute(QStringLiteral("UPDATE CADPROLIC SET ITEM_AG = NULL WHERE NUMLIC = 1 AND ITEM = 2"));
    Gerar(ANEXO_II_HML, QStringLiteral("HML"));
    QList<test::EntradaLog> log = Log();
    // Its item number is missing too: named and written blank (it went as item 0000 before).
    ASSERT_EQ(log.size(), 3);
    EXPECT_TRUE(log.takeLast().descricao.startsWith(QStringLiteral(
        "O campo \"nroItem\" é obrigatório no leiaute, mas o valor de origem está sem valor;")));
    EXPECT_EQ(log,
        (QList<test::EntradaLog> {
            SemCnpjEmHml("15 - SEM DOCUMENTO B"), SemCnpjEmHml("14 - SEM DOCUMENTO A") }));
}

// One record per opinion signed by a person, however many final rows the procurement has; an
// unknown kind of opinion is 4.
TEST_F(AnexoIILicitacoes, PrlUmRegistroPorParecer)
{
    // A waiver with two items and two bidders each, and three opinions.
    Licitacao(1, QStringLiteral("DISPENSA"), QStringLiteral("000101/17"));
    Item(1, 1, "P1", 10.0, 5.0, { 10, 11 });
    Item(1, 2, "P2", 2.0, 4.0, { 11, 10 });
    const QString parecer
        = QStringLiteral("INSERT INTO PARECERLIC (NUMLIC, CODIGO, PARECERDT, PARECER, PARECERRESP, "
                         "PARECERRESPDOC, PARECERRESPTPDOC) VALUES (1, ?, ?, ?, ?, ?, ?)");
    // Opinion 1 is of kind J and signed by LUCIA, opinion 2 of kind X and signed by PEDRO; opinion
    // 3 is signed under document kind J, and PRL leaves it out.
    banco->Execute(parecer, { 1, QDate(2017, 3, 1), "J", "LUCIA", "500.600.700-13", "C" });
    banco->Execute(parecer, { 2, QDate(2017, 3, 2), "X", "PEDRO", "400.500.600-07", "C" });
    banco->Execute(parecer, { 3, QDate(2017, 3, 3), "J", "ASSESSORIA", "44.555.666/0001-81", "J" });
    const QByteArray endereco = S("RUA CENTRAL, 100", 50) + S("CENTRO", 20) + S("S\xC3O JO\xC3O", 20) + "MS"
        + "79990000" + "6734111001" + S("lic@sj.ms.gov.br", 80);
    // "3" for kind J and "4" for the unknown kind X. The CPF goes as its eleven digits, then the
    // name to 100, then the address block without the two closing blanks that RPL has.
    const QList<QByteArray> esperado {
        "10" + Cabeca + "01032017" + "3" + "50060070013" + S("LUCIA", 100) + endereco + Seq(1),
        "10" + Cabeca + "02032017" + "4" + "40050060007" + S("PEDRO", 100) + endereco + Seq(2),
        Trailer(330, 3),
    };
    EXPECT_EQ(Gerar(ANEXO_II_PRL, QStringLiteral("PRL")), esperado);
}

// A value that fails its field check names the row it comes from and the window (or the
// procurement module's screen) where it is corrected: one case per kind of row the files read.
TEST_F(AnexoIILicitacoes, ChecagemDeCampoNomeiaALinhaEAJanela)
{
    // Enough data for each file under test to write at least one record from every kind of source
    // row the cases break.
    Licitacao(1, QStringLiteral("PREGÃO PRESENCIAL"), QStringLiteral("000101/17"));
    Item(1, 1, "P1", 10.0, 5.0, { 10 });
    Pesquisa(1, QStringLiteral("00010/17"), QDate(2017, 1, 20), { 1 }, 10, 11);
    banco->Execute(QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (1, 10)"));
    banco->Execute(
        QStringLiteral("INSERT INTO DESFORCRC (CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM) "
                       "VALUES (10, '01', '101', '2017-01-01', '2017-07-01')"));
    banco->Execute(QStringLiteral(
        "INSERT INTO COMISSAO (CODIGO, TIPO, PORTARIA, DATA) VALUES (1, 'E', '1234', '2017-01-05')"));
    banco->Execute(QStringLiteral("INSERT INTO MEMBROS (CODIGO, COMISSAO, NOME, CPF, CARGO) VALUES "
                                  "(1, 1, 'ANA', '111.222.333-96', 'Pregoeiro')"));
    banco->Execute(QStringLiteral("INSERT INTO LICITCOMISS (NUMLIC, COMISSAO) VALUES (1, 1)"));
    banco->Execute(QStringLiteral("INSERT INTO PARECERLIC (NUMLIC, CODIGO, PARECERDT, PARECER, PARECERRESP, "
                                  "PARECERRESPDOC, PARECERRESPTPDOC) VALUES (1, 1, '2017-03-01', 'J', "
                                  "'LUCIA', '500.600.700-13', 'C')"));

    // The generic checks' own texts: a number with other characters, a text the court cannot
    // read (UTF-8 bytes taken for Windows-1252 ones), an amount wider than its field.
    const auto naoDigitos = [](const char* valor, const char* campo, const char* gravado) {
        // gravado is how the faulty value was written, zero-filled to the field width: "4A" in a
        // ten-digit field becomes "000000004A".
        return std::pair(QStringLiteral("O valor \"%1\" do campo numérico \"%2\" tem caracteres que não são "
                                        "dígitos e foi gravado como \"%3\".")
                             .arg(QLatin1String(valor), QLatin1String(campo), QLatin1String(gravado)),
            QStringLiteral("o leiaute do TCE admite somente números neste campo."));
    };
    // Expected texts when a value stored as UTF-8 would be read by the court as it stands;
    // pretendido is the text as meant.
    const auto emUtf8 = [](const char* gravado, const char* pretendido, const char* campo) {
        return std::pair(
            QStringLiteral("O texto \"%1\" do campo \"%2\" está gravado na base de dados em UTF-8 "
                           "(\"%3\") e o TCE o lerá como está, na linha 1.")
                .arg(QString::fromUtf8(gravado), QLatin1String(campo), QString::fromUtf8(pretendido)),
            QStringLiteral("regravar o texto com a acentuação correta."));
    };
    // A 13-position field: 1000000000000 formats as 1000000000000.00, 16 characters, so the field
    // is emptied; linha is the record the value sits on.
    const auto excede = [](const char* valor, const char* campo, int linha) {
        return std::pair(
            QStringLiteral("O valor \"%1\" do campo \"%2\" excede a largura do campo (13 posições) "
                           "e o campo foi gravado vazio na linha %3.")
                .arg(QLatin1String(valor), QLatin1String(campo))
                .arg(linha),
            QStringLiteral("o leiaute do TCE admite no máximo 13 posições neste campo."));
    };
    const QString licitacao = QStringLiteral("licitação 1 (processo 000101/17)");
    const QString item = QStringLiteral("item 1 do lote 0001 da ") + licitacao;

    // registro is the record number the entry cites, linha the source row named after "Origem:",
    // and onde the window named in the correction.
    struct Caso
    {
        const char* nome;
        const char* alteracao; // null: the organ typed in the window is the faulty value
        const char* volta; // the fixture's value again
        PonteiroRotinaArquivo rotina;
        const char* codigo;
        const char* campo;
        std::pair<QString, QString> textoEDetalhe;
        int registro;
        QString linha;
        QString onde;
    };
    // Each case breaks one value, generates one file and restores the value, so a later case sees
    // the fixture's data again.
    const QList<Caso> casos {
        { "órgão da entidade", nullptr, nullptr, ANEXO_II_ABL, "ABL", "CodOrgao",
            naoDigitos("1A", "CodOrgao", "1A"), 1, QStringLiteral("entidade 1"),
            QStringLiteral("Configurações > Entidades") },
        { "UF da entidade, depois da cidade", "UPDATE TABEMPRESA SET UF_CRC_CONT = 'Ã‰' WHERE EMPRESA = 1",
            "UPDATE TABEMPRESA SET UF_CRC_CONT = 'MS' WHERE EMPRESA = 1", ANEXO_II_RPL, "RPL",
            "ufCidadeLograMembro", emUtf8("Ã‰", "É", "ufCidadeLograMembro"), 1, QStringLiteral("entidade 1"),
            QStringLiteral("Configurações > Entidades") },
        { "cidade", "UPDATE CADCLI SET CID = 'JOSÃ‰'", "UPDATE CADCLI SET CID = 'SÃO JOÃO'", ANEXO_II_PRL,
            "PRL", "cidadeLogra", emUtf8("JOSÃ‰", "JOSÉ", "cidadeLogra"), 1,
            QStringLiteral("cidade da configuração do cliente"),
            QStringLiteral("Configurações > Municipio/Orgão") },
        { "licitação", "UPDATE CADLIC SET NUMPRO = '4A' WHERE NUMLIC = 1",
            "UPDATE CADLIC SET NUMPRO = '41' WHERE NUMLIC = 1", ANEXO_II_ABL, "ABL", "nroModalidade",
            naoDigitos("4A", "nroModalidade", "000000004A"), 1, licitacao,
            QStringLiteral("Contas > Licitações") },
        { "cotação", "UPDATE ICADORC SET QTD = 1000000000000", "UPDATE ICADORC SET QTD = 10", ANEXO_II_ABL,
            "ABL", "quantidade", excede("1000000000000.00", "quantidade", 2), 2,
            QStringLiteral("cotação de 20/01/2017 do ") + item,
            QStringLiteral("Contas > Licitações > Orçamentos") },
        { "produto", "UPDATE CADEST SET DISC1 = 'PAPEL Ã‰' WHERE CADPRO = 'P1'",
            "UPDATE CADEST SET DISC1 = 'PAPEL A4' WHERE CADPRO = 'P1'", ANEXO_II_JGL, "JGL",
            "dscProdutoServico", emUtf8("PAPEL Ã‰", "PAPEL É", "dscProdutoServico"), 1,
            QStringLiteral("produto do ") + item, QStringLiteral("Compras > Cadastros > Produtos") },
        { "unidade de medida", "UPDATE CADUNIMEDIDA SET TCEMT_COD = '0A'",
            "UPDATE CADUNIMEDIDA SET TCEMT_COD = '01'", ANEXO_II_JGL, "JGL", "unidade",
            naoDigitos("0A", "unidade", "0A"), 1, QStringLiteral("unidade de medida do produto do ") + item,
            QStringLiteral("Compras > Cadastros > Produtos > Cadastro de Unidades de Medida") },
        { "resultado do vencedor", "UPDATE CADPRO_FINAL SET VATOF = 1000000000000 WHERE CODIF = 10",
            "UPDATE CADPRO_FINAL SET VATOF = 50 WHERE CODIF = 10", ANEXO_II_HML, "HML", "vlHomologacao",
            excede("1000000000000.00", "vlHomologacao", 1), 1,
            QStringLiteral("resultado do fornecedor 10 no ") + item, QStringLiteral("Contas > Licitações") },
        { "fornecedor", "UPDATE DESFOR SET INEST = '28A' WHERE CODIF = 10",
            "UPDATE DESFOR SET INEST = '280010' WHERE CODIF = 10", ANEXO_II_HBL, "HBL",
            "nroInscricaoEstadual", naoDigitos("28A", "nroInscricaoEstadual", "00000000000028A"), 1,
            QStringLiteral("fornecedor 10"), QStringLiteral("Contas > Cadastros Auxiliares > Fornecedores") },
        { "certidão", "UPDATE DESFORCRC SET DOCNUMCRC = '10A'", "UPDATE DESFORCRC SET DOCNUMCRC = '101'",
            ANEXO_II_HBL, "HBL", "nroCertidaoRegulINSS",
            naoDigitos("10A", "nroCertidaoRegulINSS", "00000000000010A"), 1,
            QStringLiteral("certidões do fornecedor 10"),
            QStringLiteral("Contas > Cadastros Auxiliares > Fornecedores") },
        { "comissão", "UPDATE COMISSAO SET PORTARIA = '12A'", "UPDATE COMISSAO SET PORTARIA = '1234'",
            ANEXO_II_RPL, "RPL", "nroAtoNomeacao", naoDigitos("12A", "nroAtoNomeacao", "0012A"), 1,
            QStringLiteral("membro 1 da comissão 1"), QStringLiteral("Contas > Licitações > Comissões") },
        { "parecer", "UPDATE PARECERLIC SET PARECERRESP = 'JOSÃ‰'",
            "UPDATE PARECERLIC SET PARECERRESP = 'LUCIA'", ANEXO_II_PRL, "PRL", "nomeRespParecer",
            emUtf8("JOSÃ‰", "JOSÉ", "nomeRespParecer"), 1, QStringLiteral("parecer 1 da ") + licitacao,
            QStringLiteral("Contas > Licitações > Parecer") },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (caso.alteracao)
            banco->Execute(QString::fromUtf8(caso.alteracao));
        NovoLog();
        // The organ case changes no row and passes "1A" as the typed organ instead; every other
        // case passes "1".
        caso.rotina(Contexto(QLatin1String(caso.alteracao ? "1" : "1A"), QStringLiteral("2")));
        // Restored before the log is checked, so a failed expectation does not carry the broken
        // value into later cases.
        if (caso.volta)
            banco->Execute(QString::fromUtf8(caso.volta));
        const auto& [texto, detalhe] = caso.textoEDetalhe;
        // The expected entry holds the file name, the field, the check's text with the source row
        // appended after " Origem: ", and a correction text naming the window, the row and the
        // detail.
        const QList<EntradaLog> esperado { { QLatin1String(caso.codigo) + QStringLiteral("0317.TXT"),
            QLatin1String(caso.campo), texto + QStringLiteral(" Origem: ") + caso.linha + u'.',
            QStringLiteral("Corrigir em %1 (%2): %3").arg(caso.onde, caso.linha, detalhe), caso.registro } };
        EXPECT_EQ(Log(), esperado);
    }
}

// DMR: the decrees issued in the month of the year, by type and number, whether or not any
// procurement was ratified.
TEST_F(AnexoIILicitacoes, DmrDecretosDoMes)
{
    // Five decrees; only those of entity 1 issued in March 2017 are written.
    const QString decreto = QStringLiteral("INSERT INTO CADDECRETOPREGAO (EMPRESA, NUMERO, TIPO, "
                                           "DATAEMISSAO, DATAPUBLICACAO) VALUES (?, ?, ?, ?, ?)");
    banco->Execute(decreto, { 1, 20, "2", QDate(2017, 3, 9), QDate(2017, 3, 10) });
    banco->Execute(decreto, { 1, 15, "1", QDate(2017, 3, 2), QDate(2017, 3, 3) });
    banco->Execute(decreto, { 1, 9, "1", QDate(2016, 3, 2), QDate(2016, 3, 3) }); // another year
    banco->Execute(decreto, { 1, 8, "1", QDate(2017, 2, 2), QDate(2017, 2, 3) }); // another month
    banco->Execute(decreto, { 2, 7, "1", QDate(2017, 3, 2), QDate(2017, 3, 3) }); // another entity
    // Type 1 number 15 comes before type 2 number 20 although it was inserted after it, because
    // lines go by type and then by number. Each line is 2 + 2 + 1 + 8 + 8 + 8 + 6 = 35 bytes, the
    // same as the trailer's 2 + 27 + 6.
    const QList<QByteArray> esperado {
        "10" + QByteArray("01") + "1" + N("15", 8) + "02032017" + "03032017" + Seq(1),
        "10" + QByteArray("01") + "2" + N("20", 8) + "09032017" + "10032017" + Seq(2),
        Trailer(27, 3),
    };
    EXPECT_EQ(Gerar(ANEXO_II_DMR, QStringLiteral("DMR")), esperado);
}

// ARP: a price registration with two price surveys gives one record 10 per survey, each followed
// by its own survey's winning quotations.
TEST_F(AnexoIILicitacoes, ArpUmaAdesaoPorPesquisa)
{
    Licitacao(1, QStringLiteral("PREGÃO PRESENCIAL"), QStringLiteral("000101/17"));
    // Price registration with a justification text. Of its two registration documents, the last
    // ('S') has the 31 December deadline that record 10 writes.
    banco->Execute(QStringLiteral(
        "UPDATE CADLIC SET REGISTROPRECO = 'S', DISCR7 = 'Desconto sobre tabela' WHERE NUMLIC = 1"));
    banco->Execute(QStringLiteral(
        "INSERT INTO REGPRECODOC (NUMLIC, CODIGO, DTPRAZO, ULTIMA) VALUES (1, 1, '2017-06-30', 'N')"));
    banco->Execute(QStringLiteral(
        "INSERT INTO REGPRECODOC (NUMLIC, CODIGO, DTPRAZO, ULTIMA) VALUES (1, 2, '2017-12-31', 'S')"));
    Item(1, 1, "P1", 10.0, 5.0, { 10, 11 });
    Item(1, 2, "P2", 2.0, 4.0, { 10, 11 });
    // PROLICS rows for suppliers 10 and 11 in session 1.
    for (int item = 1; item <= 2; ++item)
        banco->Execute(
            QStringLiteral("INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (1, 1, ?)"), { 9 + item });
    // Two surveys, one item each, both won by supplier 10.
    Pesquisa(1, QStringLiteral("00010/17"), QDate(2017, 1, 20), { 1 }, 10, 11);
    Pesquisa(1, QStringLiteral("00020/17"), QDate(2017, 1, 25), { 2 }, 10, 11);
    // processo is four characters taken from the survey number: "0010" from "00010/17", just as
    // the ARP field check reads "A020" out of "0A020/17". The rest repeats the procurement, the 31
    // December deadline and the entity address.
    const auto r10 = [](const QByteArray& processo, int seq) {
        return "10" + QByteArray("0102") + processo + "01022017"
            + S("PREFEITURA MUNICIPAL DE S\xC3O JO\xC3O", 100) + "2017" + N("000101", 12) + "2" + N("41", 10)
            + "01022017" + "31122017" + "1" + "05022017" + S("MATERIAL DE EXPEDIENTE", 250) + N("", 11)
            + B(50) + S("RUA CENTRAL, 100", 50) + S("CENTRO", 20) + S("S\xC3O JO\xC3O", 20) + "MS"
            + "79990000" + "6734111001" + S("lic@sj.ms.gov.br", 80) + "1" + Seq(seq);
    };
    // The survey item, with the survey's date, the winner's 9,50, the quantity 10,00 and unit
    // "01".
    const auto r11 = [](const QByteArray& processo, const QByteArray& item, const QByteArray& data,
                         const QByteArray& descricao, int seq) {
        return "11" + QByteArray("0102") + processo + "01022017" + "0001" + item + data + S(descricao, 250)
            + N("9,50", 13) + N("10,00", 13) + "01" + B(360) + Seq(seq);
    };
    const QList<QByteArray> esperado {
        r10("0010", 1),
        r11("0010", "0001", "20012017", "PAPEL A4", 2),
        r10("0020", 3),
        r11("0020", "0002", "25012017", "CANETA AZUL", 4),
        Trailer(670, 5),
    };
    EXPECT_EQ(Gerar(ANEXO_II_ARP, QStringLiteral("ARP")), esperado);
}

// DSI: a waiver with its commission, items, allocations and suppliers; every line takes the
// trailer's width. A supplier without INSS certificate gets zeros and blank dates there.
TEST_F(AnexoIILicitacoes, DsiDispensaCompleta)
{
    Licitacao(1, QStringLiteral("DISPENSA"), QStringLiteral("000101/17"));
    // This text is not one the file takes as a waiver, so only procurement 1 is written.
    Licitacao(2, QStringLiteral("DISPENSA DE LICITAÇÃO"),
        QStringLiteral("000102/17")); // not one of the three texts
    // Supplier 12 bids first and wins, and supplier 10 loses, so record 14 names only 12.
    Item(1, 1, "P1", 10.0, 5.0, { 12, 10 });
    Item(2, 1, "P1", 10.0, 5.0, { 10 });
    banco->Execute(
        QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF, OBS) VALUES (1, 12, 'UNICO FORNECEDOR')"));
    banco->Execute(QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF, OBS) VALUES (1, 10, 'OUTRA')"));
    banco->Execute(QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (2, 10)"));
    ComissaoFichaEPesquisa();

    // DSI's own header: "0102", NUMPRO 41 zero-filled to four, the year, and process kind "1" for
    // a waiver (2 for a non-requirement).
    const QByteArray cabeca = "0102" + N("41", 4) + "2017" + "1";
    const QByteArray certidoesVazias = N("", 15) + B(16) + N("", 15) + B(16) + N("", 15) + B(16);
    // In record 13: function 04 and subfunction 122; program "001" and project "2" + "001" come
    // from 0001 and 2001; element 339030 from 3, 3, 90 and 30; then 01; source "100" from 1 and
    // 00; and the value 50,00 from ICADORC_FIC.
    const QList<QByteArray> esperado {
        "10" + cabeca + "01022017" + "2" + S("MATERIAL DE EXPEDIENTE", 250) + S("URGENTE", 250)
            + S("UNICO FORNECEDOR", 250) + "05022017" + S("Di\xE1rio Oficial do Munic\xEDpio", 250) + B(8)
            + Seq(1),
        "11" + cabeca + "1" + "11122233396" + S("ANA", 100) + S("RUA CENTRAL, 100", 50) + S("CENTRO", 20)
            + S("S\xC3O JO\xC3O", 20) + "MS" + "79990000" + "6734111001" + S("lic@sj.ms.gov.br", 80) + B(715)
            + B(8) + Seq(2),
        "12" + cabeca + "0001" + "0001" + S("PAPEL A4", 250) + N("10,00", 13) + B(746) + B(8) + Seq(3),
        "13" + cabeca + "04" + "122" + "001" + "2" + "001" + "339030" + "01" + S("100", 6) + N("50,00", 13)
            + B(978) + B(8) + Seq(4),
        "14" + cabeca + "3" + N("12", 14) + "0001" + "0001" + S("COOPERATIVA", 100) + S("280012", 15) + "MS"
            + certidoesVazias + N("5,00", 13) + N("50,00", 13) + B(758) + B(8) + Seq(5),
        Trailer(1038, 6),
    };
    EXPECT_EQ(Gerar(ANEXO_II_DSI, QStringLiteral("DSI")), esperado);
    EXPECT_EQ(Log(), QList<EntradaLog>());
}

// A waiver whose item chain is incomplete (its product has no unit of measure in the register)
// wrote record 10 and its commission, then no items; it is left out as the other procurements are.
TEST_F(AnexoIILicitacoes, DsiSemCadeiaDeItensNaoEscreve)
{
    Licitacao(1, QStringLiteral("DISPENSA"), QStringLiteral("000101/17"));
    // A waiver with one winning item and its supplier, complete enough for records 10, 12 and 14.
    Item(1, 1, "P1", 10.0, 5.0, { 12 });
    banco->Execute(
        QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF, OBS) VALUES (1, 12, 'UNICO FORNECEDOR')"));
    ASSERT_EQ(Gerar(ANEXO_II_DSI, QStringLiteral("DSI")).size(), 4); // 10, 12, 14 and the trailer
    // A unit code with no CADUNIMEDIDA row breaks the item chain. The whole waiver is then
    // dropped, leaving only the trailer, numbered 1.
    banco->Execute(QStringLiteral("UPDATE CADEST SET UNID1 = 'XX' WHERE CADPRO = 'P1'"));
    EXPECT_EQ(Gerar(ANEXO_II_DSI, QStringLiteral("DSI")), QList<QByteArray> { Trailer(1038, 1) });
}

// A public call gives record 15 (with the accreditation date's empty positions) in place of 14;
// a non-requirement is process kind 2; no publication is logged.
TEST_F(AnexoIILicitacoes, DsiChamadaPublicaSemPublicacao)
{
    Licitacao(
        1, QStringLiteral("INEXIGIBILIDADE"), QStringLiteral("000101/17"), QDate(2017, 3, 20), 1, "3", false);
    // CHAMADAPUB 'S' makes record 15 take the place of record 14.
    banco->Execute(QStringLiteral("UPDATE CADLIC SET CHAMADAPUB = 'S' WHERE NUMLIC = 1"));
    Item(1, 1, "P1", 10.0, 5.0, { 11 });
    banco->Execute(QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (1, 11)"));
    const QByteArray cabeca = "0102" + N("41", 4) + "2017" + "2";
    const QList<QByteArray> linhas = Gerar(ANEXO_II_DSI, QStringLiteral("DSI"));
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0].left(15), "10" + cabeca);
    // Offset 774 = 15 + 8 + 1 + 3 × 250: the publication date of the ratification, blank when
    // PUBLICLIC has no row.
    EXPECT_EQ(linhas[0].mid(774, 8), B(8));
    // Kind 1 with the CPF, then eight blanks for the accreditation date, then lot, item, name,
    // state registration and UF, and the three empty certificate slots.
    EXPECT_EQ(linhas[2],
        "15" + cabeca + "1" + N("12345678909", 14) + B(8) + "0001" + "0001" + S("JOAO SOARES", 100)
            + S("280011", 15) + "MS" + N("", 15) + B(16) + N("", 15) + B(16) + N("", 15) + B(16) + B(776)
            + B(8) + Seq(3));
    // Keyed by "DSI" and naming modality number 41.
    const QList<EntradaLog> esperado { { QStringLiteral("DSI"),
        QStringLiteral("dtPublicacaoTermoRatificacao"),
        QStringLiteral(
            "Modalidade: 41 - Data de Publicação do Termo de Ratificação da Dispensa/Inexigibilidade no "
            "D.O em branco Origem: processo 000101/17 (código 1)."),
        QStringLiteral("Corrigir em Cadastros > Publicações Lic. (processo 000101/17 (código 1)): Completar "
                       "Modalidade: 41"),
        1 } };
    EXPECT_EQ(Log(), esperado);
}

// A value the court cannot take names the row it came from and the window where it is corrected:
// a decree's fields the decree register, an adhesion's its price survey, the entity's address the
// entity, a waiver's budget line, item and supplier their registers.
TEST_F(AnexoIILicitacoes, CampoNomeiaALinhaEAJanela)
{
    // A waiver (1) with its item, commission, budget line and supplier; a price registration (2)
    // with its survey; a decree of the month.
    Licitacao(1, QStringLiteral("DISPENSA"), QStringLiteral("000101/17"));
    Item(1, 1, "P1", 10.0, 5.0, { 12 });
    banco->Execute(QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF, OBS) VALUES (1, 12, 'UNICO')"));
    ComissaoFichaEPesquisa();
    Licitacao(2, QStringLiteral("PREGÃO PRESENCIAL"), QStringLiteral("000102/17"));
    banco->Execute(QStringLiteral("UPDATE CADLIC SET REGISTROPRECO = 'S' WHERE NUMLIC = 2"));
    banco->Execute(QStringLiteral(
        "INSERT INTO REGPRECODOC (NUMLIC, CODIGO, DTPRAZO, ULTIMA) VALUES (2, 1, '2017-12-31', 'S')"));
    Item(2, 1, "P2", 2.0, 4.0, { 10 });
    banco->Execute(QStringLiteral("INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (2, 1, 10)"));
    // A survey number with a letter, so the process field taken from it is not numeric.
    Pesquisa(2, QStringLiteral("0A020/17"), QDate(2017, 1, 25), { 1 }, 10, 11);
    // A decree of type X, which is not a digit.
    banco->Execute(QStringLiteral("INSERT INTO CADDECRETOPREGAO (EMPRESA, NUMERO, TIPO, DATAEMISSAO, "
                                  "DATAPUBLICACAO) VALUES (1, 15, 'X', '2017-03-02', '2017-03-03')"));

    struct Caso
    {
        const char* nome;
        PonteiroRotinaArquivo rotina;
        const char* codigo;
        const char* alteracao; // undone by desfazer after the case
        const char* desfazer;
        QString campo;
        QString esperada;
    };
    const QString licitacoes = QStringLiteral("Contas > Licitações");
    // "ã" kept as its two UTF-8 bytes, each taken for a character.
    const QString utf8 = QStringLiteral("O texto \"%1\u00C3\u00A3O\" do campo \"%2\" está gravado na base de "
                                        "dados em UTF-8 (\"%1\u00E3O\") e o "
                                        "TCE o lerá como está, na linha %3. Origem: %4. | Corrigir em %5 "
                                        "(%4): regravar o texto com a acentuação "
                                        "correta.");
    // The decree and survey cases change nothing because their faulty values are already in the
    // data above; every other case changes one row and then restores it.
    const Caso casos[] = {
        { "decreto", ANEXO_II_DMR, "DMR", nullptr, nullptr, QStringLiteral("tipo"),
            test::EntradaNaoNumerica(
                "X", "tipo", "decreto 15 do tipo X", QStringLiteral("Cadastros > Decreto Pregão")) },
        { "pesquisa da adesão", ANEXO_II_ARP, "ARP", nullptr, nullptr, QStringLiteral("nroProcessoAdesao"),
            test::EntradaNaoNumerica("A020", "nroProcessoAdesao",
                "pesquisa de preços 0A020/17 da licitação 000102/17", licitacoes) },
        { "endereço da entidade", ANEXO_II_ARP, "ARP",
            "UPDATE TABEMPRESA SET BAIRRO = 'JARDIM S\u00C3\u00A3O' WHERE EMPRESA = 1",
            "UPDATE TABEMPRESA SET BAIRRO = 'CENTRO' WHERE EMPRESA = 1", QStringLiteral("setor"),
            utf8.arg(QStringLiteral("JARDIM S"), QStringLiteral("setor"), QStringLiteral("1"),
                QStringLiteral("entidade 1"), QStringLiteral("Configurações > Entidades")) },
        { "ficha da dispensa", ANEXO_II_DSI, "DSI", "UPDATE DESDIS SET FUNCAO = 'O4' WHERE FICHA = 5",
            "UPDATE DESDIS SET FUNCAO = '04' WHERE FICHA = 5", QStringLiteral("codFuncao"),
            test::EntradaNaoNumerica("O4", "codFuncao", "ficha 5 da licitação 000101/17",
                QStringLiteral("Contas > Despesa > Fichas da Despesa")) },
        { "item da dispensa", ANEXO_II_DSI, "DSI",
            "UPDATE CADPROLIC SET VAMED1 = 20000000000 WHERE NUMLIC = 1",
            "UPDATE CADPROLIC SET VAMED1 = 10 WHERE NUMLIC = 1", QStringLiteral("vlCotPrecosUnitario"),
            test::EntradaLarga("20000000000.00", "vlCotPrecosUnitario", 13, 3,
                "item 1 do lote 0001 da licitação 000101/17", licitacoes) },
        { "fornecedor da dispensa", ANEXO_II_DSI, "DSI",
            "UPDATE DESFOR SET NOME = 'COOPERATIVA S\u00C3\u00A3O' WHERE CODIF = 12",
            "UPDATE DESFOR SET NOME = 'COOPERATIVA' WHERE CODIF = 12", QStringLiteral("nomeRazaoSocial"),
            utf8.arg(QStringLiteral("COOPERATIVA S"), QStringLiteral("nomeRazaoSocial"), QStringLiteral("5"),
                QStringLiteral("credor 12"),
                QStringLiteral("Contas > Cadastros Auxiliares > Fornecedores")) },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (caso.alteracao)
            banco->Execute(QString::fromUtf8(caso.alteracao));
        NovoLog();
        // The file still writes records besides its trailer; a failed field check does not stop
        // it.
        ASSERT_GT(Gerar(caso.rotina, QLatin1String(caso.codigo)).size(), 1);
        QStringList entradas;
        // Only entries for the case's field are compared, joined by newlines, so other checks on
        // the same file do not count.
        for (const EntradaLog& entrada : Log())
            if (entrada.campo == caso.campo)
                entradas << entrada.descricao + QStringLiteral(" | ") + entrada.resolver;
        EXPECT_EQ(entradas.join(u'\n').toStdString(), caso.esperada.toStdString());
        if (caso.desfazer)
            banco->Execute(QLatin1String(caso.desfazer));
    }
}

} // namespace

namespace {

// The procurement files read what each process carries once for the month: the same statements
// for two processes as for six (a query per process made each file as long as the month).
TEST_F(AnexoIILicitacoes, ConsultasNaoCrescemComOsProcessos)
{
    // For each n, adds a price-registration auction n with two items, bidders 10 and 11, and a
    // survey, plus a waiver 100 + n with supplier 12, commission 1, a survey and a budget-line
    // share.
    const auto processos = [this](int de, int ate) {
        for (int n = de; n <= ate; ++n) {
            // Process numbers are zero-filled to six ("000001/17") and survey numbers to five
            // ("00001/17"); waiver 101 gets "000101/17" and its survey "00101/17".
            const QString numero = QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
            // A price-registration auction with its survey.
            Licitacao(n, QStringLiteral("PREGÃO PRESENCIAL"), numero + QStringLiteral("/17"));
            banco->Execute(QStringLiteral("UPDATE CADLIC SET REGISTROPRECO = 'S' WHERE NUMLIC = ?"), { n });
            banco->Execute(QStringLiteral("INSERT INTO REGPRECODOC (NUMLIC, CODIGO, DTPRAZO, ULTIMA) "
                                          "VALUES (?, 1, '2017-12-31', 'S')"),
                { n });
            Item(n, 1, "P1", 10.0, 5.0, { 10, 11 });
            Item(n, 2, "P2", 2.0, 4.0, { 11, 10 });
            for (int codif : { 10, 11 })
                banco->Execute(QStringLiteral("INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (?, 1, ?)"),
                    { n, codif });
            Pesquisa(n, QStringLiteral("%1/17").arg(n, 5, 10, QLatin1Char('0')), QDate(2017, 1, 20), { 1, 2 },
                10, 11);
            // A waiver with its commission, survey and allocation.
            const int dispensa = 100 + n;
            Licitacao(dispensa, QStringLiteral("DISPENSA"),
                QStringLiteral("%1/17").arg(dispensa, 6, 10, QLatin1Char('0')));
            Item(dispensa, 1, "P1", 10.0, 5.0, { 12 });
            banco->Execute(QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF, OBS) VALUES (?, 12, 'UNICO')"),
                { dispensa });
            banco->Execute(
                QStringLiteral("INSERT INTO LICITCOMISS (NUMLIC, COMISSAO) VALUES (?, 1)"), { dispensa });
            const QString orcamento = QStringLiteral("%1/17").arg(dispensa, 5, 10, QLatin1Char('0'));
            Pesquisa(dispensa, orcamento, QDate(2017, 1, 20), { 1 }, 12, 10);
            banco->Execute(QStringLiteral("INSERT INTO ICADORC_FIC (NUMORC, ITEM, FICHA, QTD, VALOR) "
                                          "VALUES (?, 1, 5, 5, 50)"),
                { orcamento });
        }
    };
    // The commission, its member and the budget line are shared by every waiver, so they are
    // inserted once.
    banco->Execute(QStringLiteral(
        "INSERT INTO COMISSAO (CODIGO, TIPO, PORTARIA, DATA) VALUES (1, 'P', '7', '2017-01-05')"));
    banco->Execute(QStringLiteral("INSERT INTO MEMBROS (CODIGO, COMISSAO, NOME, CPF, CARGO) VALUES "
                                  "(1, 1, 'ANA', '111.222.333-96', 'Presidente')"));
    banco->Execute(QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, "
        "GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO) VALUES "
        "(5, 1, '04', '122', '0001', '2001', '3', '3', '90', '30', '01', '1', '00')"));

    struct Medida
    {
        qint64 comandos = 0;
        int linhas = 0;
    };
    // Counts the statements executed while one file is generated, from the timing counter's
    // executions before and after, and returns them with the number of lines produced.
    const auto medir = [this](PonteiroRotinaArquivo rotina, const QString& codigo) {
        const qint64 antes = fb::Timing().executions;
        const int linhas = int(Gerar(rotina, codigo).size());
        return Medida { fb::Timing().executions - antes, linhas };
    };
    const Arquivo arquivos[] = { { ANEXO_II_ABL, "ABL", 0 }, { ANEXO_II_HML, "HML", 0 },
        { ANEXO_II_ARP, "ARP", 0 }, { ANEXO_II_DSI, "DSI", 0 } };
    // Two processes of each kind are measured first.
    processos(1, 2);
    std::vector<Medida> poucos;
    for (const Arquivo& arquivo : arquivos)
        poucos.push_back(medir(arquivo.rotina, QLatin1String(arquivo.codigo)));
    // Four more are added, making six of each kind.
    processos(3, 6);
    for (std::size_t i = 0; i < std::size(arquivos); ++i) {
        const Medida muitos = medir(arquivos[i].rotina, QLatin1String(arquivos[i].codigo));
        // Tripling the processes must not add statements: the files read all the month's processes
        // at once rather than one at a time.
        EXPECT_EQ(muitos.comandos, poucos[i].comandos) << arquivos[i].codigo;
        // Three times the processes, about three times the records (the trailer apart).
        EXPECT_EQ(muitos.linhas - 1, 3 * (poucos[i].linhas - 1)) << arquivos[i].codigo;
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
