/*
 * Fills the demo's procurement tables for the city hall. It first switches on the procurement
 * option and writes the catalogue's products, the suppliers with their certificates, two
 * commissions with their members and the decrees. Then one loop writes each procurement in turn:
 * its header, sessions, publication, commission, legal opinions, bidders, price surveys, items,
 * proposals and final results. Codes for suppliers, commissions, members and procurements continue
 * from each table's current maximum, so rows written earlier are kept. Suppliers are picked by
 * rotating the procurement index over the four suppliers, which keeps every item's winner among
 * its three bidders.
 */
#include "db/tools/DemoLicitacoes.h"

#include "db/tools/DemoDatabase.h"

#include "core/data/ClientDataSet.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <iterator>

namespace sicom {

namespace {

// The entity code written as EMPRESA of every procurement and decree; the budget line query below
// filters on EMPRESA = 1 literally, so the two must change together.
constexpr int CityHall = 1;

// Reads the first column of the first row as an integer and gives 0 only when no row comes back;
// an aggregate always returns one row, so the COALESCE(MAX(...), 0) + 1 queries below start at 1
// on an empty table.
int Scalar(fb::Transaction& tx, const char* sql)
{
    ClientDataSet result;
    fb::FetchSql(tx, QString::fromUtf8(sql), result, {});
    result.First();
    return result.Eof() ? 0 : result.FieldByName(result.FieldDefs().at(0).name).AsInteger();
}

void Execute(fb::Transaction& tx, const char* sql, const QVariantList& values = {})
{
    ExecuteDemoSql(tx, sql, values);
}

QDate Day(int month, int day)
{
    return QDate(DemoDatabase::Year, month, day);
}

// licit goes to LICIT whole and, cut to its first four characters, to MODLIC; registroPreco adds a
// second price survey and two REGPRECODOC rows; chamadaPublica is written as CHAMADAPUB.
struct Modalidade
{
    const char* licit;
    bool registroPreco;
    const char* chamadaPublica;
};

// One procurement of each modality; the price registration is a reverse auction.
const Modalidade Modalidades[] = {
    { "MAT / SERV - CONVITE", false, "N" },
    { "MAT / SERV - TOMADA", false, "N" },
    { "OBRA CONCORRENCIA", false, "N" },
    { "PREGÃO PRESENCIAL", true, "N" },
    { "PREGÃO ELETRÔNICO", false, "N" },
    { "LEILÃO", false, "N" },
    { "DISPENSA", false, "N" },
    { "INEXIGIBILIDADE", false, "S" },
    { "OBRA DISPENSA", false, "N" },
};

// preco is the reference unit price: written as VAMED1, and the base of the survey quotes (95% and
// 105%) and of the final prices.
struct Produto
{
    const char* codigo;
    const char* descricao;
    const char* unidade;
    double preco;
};

// The first item of a works procurement is index 2 and of any other index 0; the second item is
// always index 1.
const Produto Produtos[] = {
    { "LIC-0001", "PAPEL SULFITE A4 75G", "UN", 21.50 },
    { "LIC-0002", "CANETA ESFEROGRÁFICA AZUL", "UN", 1.20 },
    { "LIC-0003", "CIMENTO PORTLAND CP II 50KG", "UN", 32.90 },
};

struct Fornecedor
{
    const char* nome;
    const char* documento;
    const char* tipo; // the person kind: 1 a company (CNPJ), 2 a person (CPF), others no document
};

// The kind typed both ways the suite keeps it, with and without its leading zero.
const Fornecedor Fornecedores[] = {
    { "PAPELARIA CENTRAL LTDA", "12.345.678/0001-95", "01" },
    { "CONSTRUTORA HORIZONTE LTDA", "23.456.789/0001-95", "1" },
    { "JOAO BATISTA SOARES", "123.456.789-09", "02" },
    { "COOPERATIVA DOS PRODUTORES", "", "03" },
};

} // namespace

void FillLicitacoes(fb::Transaction& tx, int scale, bool faulty)
{
    Execute(tx, "UPDATE CADCLI SET TCEMS_LICITACAO = '1'");
    Execute(tx,
        "UPDATE TABEMPRESA SET UF_CRC_CONT = 'MS', CONTATO = 'licitacao' || EMPRESA || "
        "'@municipio.ms.gov.br'");
    Execute(tx, "UPDATE DESDIS SET DESDOBRO = '00' WHERE DESDOBRO IS NULL");

    for (const Produto& p : Produtos)
        Execute(tx, "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES (?, ?, ?)",
            { QLatin1String(p.codigo), QString::fromUtf8(p.descricao), QLatin1String(p.unidade) });

    // Suppliers and their certificates; the one without a document has no INSS certificate.
    const int primeiroFornecedor = Scalar(tx, "SELECT COALESCE(MAX(CODIF), 0) + 1 FROM DESFOR");
    // Suppliers take consecutive codes from primeiroFornecedor; the rotations below reach them as
    // primeiroFornecedor + k % fornecedores and depend on that run having no gaps.
    int codif = primeiroFornecedor;
    for (const Fornecedor& f : Fornecedores) {
        // The state registration is derived from the code, e.g. code 5 gives "280000005".
        Execute(tx,
            "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, INEST, CEP, UF, CIDADE) "
            "VALUES (?, ?, ?, ?, ?, '79990-000', 'MS', 'MUNICIPIO')",
            { codif, QString::fromUtf8(f.nome), QLatin1String(f.documento), QLatin1String(f.tipo),
                QString::number(280000000 + codif) });
        // Five certificates per supplier, kinds "01" to "05"; kind 3 of supplier 5 gets number
        // 5003, issued 13 January and valid until 13 December.
        for (int tipo = 1; tipo <= 5; ++tipo) {
            // Compared as text, so only the supplier typed "03" skips kind 01; one typed "3" would
            // not.
            if (tipo == 1 && QLatin1String(f.tipo) == QLatin1String("03"))
                continue;
            Execute(tx,
                "INSERT INTO DESFORCRC (CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (?, ?, "
                "?, ?, ?)",
                { codif, QStringLiteral("%1").arg(tipo, 2, 10, QLatin1Char('0')),
                    QString::number(codif * 1000 + tipo), Day(1, 10 + tipo), Day(12, 10 + tipo) });
        }
        ++codif;
    }
    // The modulus of every supplier rotation below (four).
    const int fornecedores = int(std::size(Fornecedores));

    // Two commissions: the special one of the reverse auctions and the standing one.
    const int comissao = Scalar(tx, "SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM COMISSAO");
    Execute(tx, "INSERT INTO COMISSAO (CODIGO, TIPO, PORTARIA, DATA) VALUES (?, 'E', '1234', ?)",
        { comissao, Day(1, 5) });
    Execute(tx, "INSERT INTO COMISSAO (CODIGO, TIPO, PORTARIA, DATA) VALUES (?, 'P', '7', ?)",
        { comissao + 1, Day(1, 6) });
    // Member codes continue from the table's maximum; the faulty procurement takes the next one
    // after these five.
    int membro = Scalar(tx, "SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM MEMBROS");
    // comissao is an offset added to the first new commission's code: 0 the special, 1 the
    // standing one.
    const struct
    {
        int comissao;
        const char* nome;
        const char* cpf;
        const char* cargo;
    } membros[] = {
        { 0, "MARCOS ANTÔNIO RIBEIRO", "111.222.333-96", "Pregoeiro" },
        { 0, "ELAINE CRISTINA MOTA", "222.333.444-05", "Membro" },
        { 1, "ROBERTO CARLOS DIAS", "333.444.555-14", "Presidente" },
        { 1, "SANDRA REGINA LOPES", "444.555.666-23", "Secretario" },
        { 1, "PAULO HENRIQUE NUNES", "555.666.777-32", "Relator" },
    };
    for (const auto& m : membros)
        Execute(tx, "INSERT INTO MEMBROS (CODIGO, COMISSAO, NOME, CPF, CARGO) VALUES (?, ?, ?, ?, ?)",
            { membro++, comissao + m.comissao, QString::fromUtf8(m.nome), QLatin1String(m.cpf),
                QLatin1String(m.cargo) });

    // The month's decrees; one of the year before is not sent.
    const struct
    {
        int numero;
        const char* tipo;
        QDate emissao, publicacao;
    } decretos[] = {
        { 1201, "1", Day(3, 2), Day(3, 3) },
        { 1202, "2", Day(3, 9), Day(3, 10) },
        { 1150, "2", Day(2, 14), Day(2, 15) },
        { 1003, "1", QDate(DemoDatabase::Year - 1, 3, 8), QDate(DemoDatabase::Year - 1, 3, 9) },
    };
    for (const auto& d : decretos)
        Execute(tx,
            "INSERT INTO CADDECRETOPREGAO (EMPRESA, NUMERO, TIPO, DATAEMISSAO, DATAPUBLICACAO) VALUES (?, ?, "
            "?, ?, ?)",
            { CityHall, d.numero, QLatin1String(d.tipo), d.emissao, d.publicacao });

    // The city hall's lowest budget line of category 3 outside the extra-budget lines; every
    // survey item is charged to it in ICADORC_FIC.
    const int ficha
        = Scalar(tx, "SELECT MIN(FICHA) FROM DESDIS WHERE EMPRESA = 1 AND CATEGORIA = '3' AND EXTRA = 'N'");
    int numLic = Scalar(tx, "SELECT COALESCE(MAX(NUMLIC), 0) + 1 FROM CADLIC");
    // Incremented before use, so the first procurement is process 101.
    int processo = 100;
    // Even a scale of 0 or less writes one procurement of each modality.
    const int copias = std::max(1, scale);
    // Nine modalities per copy; e.g. scale 2 with faulty gives 2 * 9 + 1 = 19 procurements.
    const int total = copias * int(std::size(Modalidades)) + (faulty ? 1 : 0);
    for (int n = 0; n < total; ++n) {
        // Only the extra last index is the faulty one; it reuses the modality "DISPENSA".
        const bool defeituosa = n == copias * int(std::size(Modalidades));
        const Modalidade& m = defeituosa ? Modalidades[6] : Modalidades[n % std::size(Modalidades)];
        const QString licit = QString::fromUtf8(m.licit);
        ++processo;
        // Process 101 gives "000101/" followed by the year's last two digits.
        const QString procLic
            = QStringLiteral("%1/%2").arg(processo, 6, 10, QLatin1Char('0')).arg(DemoDatabase::Year % 100);
        // dia runs 1 to 20, so the opening falls in February and ratification on 6 to 25 March,
        // execution on 2 to 21 March.
        const int dia = 1 + n % 20;
        // A works procurement gets kind "1", the construction materials wording and the cement as
        // first item.
        const bool obra = licit.startsWith(QLatin1String("OBRA"));
        // NUMPRO is the process less 90 (101 gives 11); the execution term is 6 to 11, counted in
        // months for even n and days for odd.
        Execute(tx,
            "INSERT INTO CADLIC (NUMLIC, COMP, EMPRESA, PROCLIC, LICIT, DATAE, DTHOM, REGISTROPRECO, "
            "PROCESSO, "
            "NUMPRO, DTREAL, ESPECIETCE, DISCR, DISCR7, DISCR9, DETALHE, PRAZOEX, PRAZOEXTP, CHAMADAPUB) "
            "VALUES (?, '3', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            { numLic, CityHall, procLic, licit, Day(2, dia), Day(3, 5 + dia), m.registroPreco ? "S" : "N",
                QStringLiteral("PA-L%1").arg(processo), QString::number(processo - 90), Day(3, 1 + dia),
                obra ? "1" : "2",
                QStringLiteral("AQUISIÇÃO DE %1 PARA AS SECRETARIAS MUNICIPAIS")
                    .arg(obra ? "MATERIAIS DE CONSTRUÇÃO" : "MATERIAL DE EXPEDIENTE"),
                m.registroPreco ? QStringLiteral("Desconto sobre tabela") : QStringLiteral("Menor preço"),
                QStringLiteral("PAGAMENTO EM ATÉ 30 DIAS APÓS A ENTREGA"),
                QStringLiteral("JUSTIFICATIVA: ATENDIMENTO ÀS NECESSIDADES DAS SECRETARIAS"), 6 + n % 6,
                n % 2 == 0 ? "M" : "D", QLatin1String(m.chamadaPublica) });
        // MODLIC is the name's first four characters, so both reverse auctions share "PREG" and
        // both works modalities "OBRA".
        Execute(tx,
            "INSERT INTO CADLICITACAO (NUMLIC, MODLIC, PROCLIC, NLICITACAO, LICITACAO, EMPRESA) VALUES (?, "
            "?, ?, ?, ?, ?)",
            { numLic, licit.left(4), procLic, QString::number(processo), QString::number(processo),
                CityHall });
        Execute(tx, "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (?, 1)", { numLic });
        Execute(tx, "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (?, 2)", { numLic });
        if (!defeituosa)
            Execute(tx,
                "INSERT INTO PUBLICLIC (NUMLIC, CODPUBL, NROPUBL, DTPUB, TIPOPUBL, EDITAL) VALUES (?, 1, ?, "
                "?, ?, 'S')",
                { numLic, QString::number(processo), QDateTime(Day(2, dia), QTime(8, 0)),
                    QStringLiteral("Diário Oficial do Município") });
        // A third commission, created inside the loop; only one index is faulty, so it is written
        // once.
        if (defeituosa) {
            // An act number longer than its field.
            Execute(tx, "INSERT INTO COMISSAO (CODIGO, TIPO, PORTARIA, DATA) VALUES (?, 'P', '123456', ?)",
                { comissao + 2, Day(1, 7) });
            Execute(tx, "INSERT INTO MEMBROS (CODIGO, COMISSAO, NOME, CPF, CARGO) VALUES (?, ?, ?, ?, ?)",
                { membro++, comissao + 2, QStringLiteral("JOSÉ ALVES PINTO"), "666.777.888-41",
                    "Presidente" });
        }
        // Reverse auctions go to the special commission, the others to the standing one, the
        // faulty procurement to the third.
        const int comissaoDaLicitacao = defeituosa    ? comissao + 2
            : licit.startsWith(QLatin1String("PREG")) ? comissao
                                                      : comissao + 1;
        Execute(
            tx, "INSERT INTO LICITCOMISS (NUMLIC, COMISSAO) VALUES (?, ?)", { numLic, comissaoDaLicitacao });
        // Three opinions per procurement, codes 1 to 3; the second's kind alternates T for even n
        // and E for odd.
        Execute(tx,
            "INSERT INTO PARECERLIC (NUMLIC, CODIGO, PARECERDT, PARECER, PARECERRESP, PARECERRESPDOC, "
            "PARECERRESPTPDOC) VALUES (?, 1, ?, 'J', 'LÚCIA FERNANDES', '500.600.700-13', 'C')",
            { numLic, Day(3, 1 + dia) });
        Execute(tx,
            "INSERT INTO PARECERLIC (NUMLIC, CODIGO, PARECERDT, PARECER, PARECERRESP, PARECERRESPDOC, "
            "PARECERRESPTPDOC) VALUES (?, 2, ?, ?, 'PEDRO ÁLVARES', '400.500.600-07', 'C')",
            { numLic, Day(3, 2 + dia), n % 2 == 0 ? "T" : "E" });
        // An opinion signed by a firm is not sent.
        Execute(tx,
            "INSERT INTO PARECERLIC (NUMLIC, CODIGO, PARECERDT, PARECER, PARECERRESP, PARECERRESPDOC, "
            "PARECERRESPTPDOC) VALUES (?, 3, ?, 'J', 'ASSESSORIA JURÍDICA LTDA', '44.555.666/0001-81', 'J')",
            { numLic, Day(3, 2 + dia) });

        // Three suppliers bid on two items in the first session and again in the second, the last;
        // each item goes to one of them.
        const int item1 = obra ? 2 : 0;
        // Indices into Produtos, not codes; item numbers are position + 1.
        const int itens[] = { item1, 1 };
        // (n + f) % 4 for f = 0..2 gives three different suppliers out of the four; e.g. n = 5
        // picks the 2nd, 3rd and 4th.
        for (int f = 0; f < 3; ++f) {
            const int fornecedor = primeiroFornecedor + (n + f) % fornecedores;
            Execute(tx, "INSERT INTO PROLIC (NUMLIC, CODIF, OBS) VALUES (?, ?, ?)",
                { numLic, fornecedor, f == 0 ? QVariant(QStringLiteral("MENOR PREÇO GLOBAL")) : QVariant() });
            for (int sessao = 1; sessao <= 2; ++sessao)
                Execute(tx, "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (?, ?, ?)",
                    { numLic, sessao, fornecedor });
        }
        // Survey numbers are numLic * 10 and numLic * 10 + 1, padded to five digits; procurement
        // 12 gives "00120/" and "00121/" with the year's two digits.
        const QString numOrc = QStringLiteral("%1/%2")
                                   .arg(numLic * 10 % 100000, 5, 10, QLatin1Char('0'))
                                   .arg(DemoDatabase::Year % 100);
        const QString numOrc2 = QStringLiteral("%1/%2")
                                    .arg((numLic * 10 + 1) % 100000, 5, 10, QLatin1Char('0'))
                                    .arg(DemoDatabase::Year % 100);
        Execute(tx, "INSERT INTO CADORC (NUMORC, NUMLIC, DTORC) VALUES (?, ?, ?)",
            { numOrc, numLic, Day(2, dia) });
        // Only a price registration has the second survey, dated a day later.
        if (m.registroPreco)
            Execute(tx, "INSERT INTO CADORC (NUMORC, NUMLIC, DTORC) VALUES (?, ?, ?)",
                { numOrc2, numLic, Day(2, dia + 1) });
        if (m.registroPreco) {
            Execute(tx, "INSERT INTO REGPRECODOC (NUMLIC, CODIGO, DTPRAZO, ULTIMA) VALUES (?, 1, ?, 'N')",
                { numLic, Day(9, 30) });
            Execute(tx, "INSERT INTO REGPRECODOC (NUMLIC, CODIGO, DTPRAZO, ULTIMA) VALUES (?, 2, ?, 'S')",
                { numLic, Day(12, 31) });
        }
        for (int i = 0; i < 2; ++i) {
            const Produto& p = Produtos[itens[i]];
            const int item = i + 1;
            // Quantities are 10 + n % 5 for item 1 and 20 + n % 5 for item 2; e.g. n = 7, item 2
            // gives 22.
            const double quantidade = 10.0 * (i + 1) + n % 5;
            // (n + i) % 4 makes item 1 go to the first bidder and item 2 to the second, so the
            // winner is always one of the three PROLIC suppliers.
            const int vencedor = primeiroFornecedor + (n + i) % fornecedores;
            Execute(tx,
                "INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, ITEMORC, CADPRO, VAMED1, QUAN1) VALUES (?, ?, "
                "?, ?, ?, ?, ?)",
                { numLic, item, item, item, QLatin1String(p.codigo), p.preco, quantidade });
            // Each item is quoted in the first survey and, for a price registration, in the second
            // too.
            for (const QString& orc : { numOrc, numOrc2 }) {
                if (orc == numOrc2 && !m.registroPreco)
                    continue;
                Execute(tx, "INSERT INTO ICADORC (NUMORC, ITEM, QTD) VALUES (?, ?, ?)",
                    { orc, item, quantidade });
                Execute(tx,
                    "INSERT INTO ICADORC_FIC (NUMORC, ITEM, FICHA, QTD, VALOR) VALUES (?, ?, ?, ?, ?)",
                    { orc, item, ficha, quantidade, quantidade * p.preco });
                // Two quotes per surveyed item: the winner at 95% of the reference price and the
                // next supplier in rotation at 105%; GANHOU holds the winner's code in both.
                for (int f = 0; f < 2; ++f) {
                    const int cotante = f == 0 ? vencedor : primeiroFornecedor + (n + i + 1) % fornecedores;
                    Execute(tx,
                        "INSERT INTO VCADORC (NUMORC, ITEM, CODIF, GANHOU, VLRGANHOU) VALUES (?, ?, ?, ?, ?)",
                        { orc, item, cotante, vencedor, p.preco * (f == 0 ? 0.95 : 1.05) });
                }
            }
            // Every bidder proposes every item in both sessions, all under one lot.
            for (int f = 0; f < 3; ++f) {
                const int fornecedor = primeiroFornecedor + (n + f) % fornecedores;
                for (int sessao = 1; sessao <= 2; ++sessao)
                    Execute(tx,
                        "INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM, LOTELIC) VALUES "
                        "(?, ?, ?, ?, ?, ?)",
                        { numLic, sessao, fornecedor, item, item, QStringLiteral("LOTE0001") });
            }
            // The winner's final price is 95% of reference and its total is price times quantity;
            // e.g. paper at 21.50, quantity 12 gives 20.425 and 245.10. Losers get 105%, 110% or
            // 115% by position and a total of 0.
            for (int f = 0; f < 3; ++f) {
                const int fornecedor = primeiroFornecedor + (n + f) % fornecedores;
                const bool ganhou = fornecedor == vencedor;
                const double preco = p.preco * (ganhou ? 0.95 : 1.0 + 0.05 * (f + 1));
                Execute(tx,
                    "INSERT INTO CADPRO_FINAL (NUMLIC, CODIF, ITEMP, ULT_SESSAO, SUBEM, VAUNF, VATOF) VALUES "
                    "(?, ?, ?, 2, ?, ?, ?)",
                    { numLic, fornecedor, item, ganhou ? "1" : "0", preco,
                        ganhou ? preco * quantidade : 0.0 });
            }
        }
        // Procurement numbers are consecutive from the table's maximum plus one.
        ++numLic;
    }
}

} // namespace sicom
