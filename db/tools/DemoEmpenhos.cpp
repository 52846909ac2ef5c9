/*
 * Fills the commitment side of the demo base on one transaction. It splits each budget line's
 * element code into parts, adds an authoriser per budget unit, sets some creditors' company types,
 * and inserts works, their inspectors and contracts. It then sets the modality, process, works and
 * contract of the DESPES rows already present, picking rows by budget line (FICHA) and key. It
 * adds partial annulments that grow with the scale, and adds defective rows only when asked.
 * FillDemoCommitments runs these steps in a fixed order because later steps read or copy what
 * earlier ones wrote.
 */
#include "db/tools/DemoEmpenhos.h"

#include "core/data/ClientDataSet.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "db/tools/DemoDatabase.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <iterator>
#include <utility>

namespace sicom {

namespace {

// An empty QVariant, passed wherever a row leaves a column unset.
QVariant Null()
{
    return QVariant();
}

// Values default to an empty list so statements without parameters need no argument.
void Execute(fb::Transaction& tx, const char* sql, const QVariantList& values = {})
{
    ExecuteDemoSql(tx, sql, values);
}

// The seed is written as nine digits padded with zeros before CompleteCpf and FormatCpf are
// applied. For example, seed 42 becomes "000000042".
QString Cpf(int seed)
{
    return FormatCpf(CompleteCpf(QStringLiteral("%1").arg(seed, 9, 10, QLatin1Char('0'))));
}

// The element of expense in its four parts, as the commitment files join them.
void ElementParts(fb::Transaction& tx)
{
    // Positions 1, 2, 3–4 and 5–6 of CATEC. For '339039000000' this gives CATEGORIA '3', GRUPO
    // '3', MODALIDADE '90' and ELEMENTO '39'. Codes shorter than six characters keep their parts
    // unchanged.
    Execute(tx,
        "UPDATE DESDIS SET CATEGORIA = SUBSTRING(CATEC FROM 1 FOR 1), GRUPO = SUBSTRING(CATEC FROM 2 FOR 1), "
        "MODALIDADE = SUBSTRING(CATEC FROM 3 FOR 2), ELEMENTO = SUBSTRING(CATEC FROM 5 FOR 2) "
        "WHERE CHAR_LENGTH(CATEC) >= 6");
}

// One authoriser per distinct (PODER, ORGAO, UNIDADE) found in DESDIS at this moment. The CPF seed
// steps by 7 from 512340000 and the three names repeat. For example, the fourth unit (i = 3) gets
// seed 512340021 and the first name again.
void Authorisers(fb::Transaction& tx)
{
    ClientDataSet units;
    fb::FetchSql(
        tx, QStringLiteral("SELECT DISTINCT PODER, ORGAO, UNIDADE FROM DESDIS ORDER BY 1, 2, 3"), units);
    const QStringList names { QStringLiteral("PAULO ROBERTO GONÇALVES"),
        QStringLiteral("CARLOS EDUARDO MENDES"), QStringLiteral("LUCIANA FERREIRA ROCHA") };
    int i = 0;
    for (units.First(); !units.Eof(); units.Next(), ++i)
        Execute(tx, "INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, CPF, NOME) VALUES (?, ?, ?, ?, ?)",
            { units.FieldByName(QStringLiteral("PODER")).AsString(),
                units.FieldByName(QStringLiteral("ORGAO")).AsString(),
                units.FieldByName(QStringLiteral("UNIDADE")).AsString(), Cpf(512340000 + 7 * i),
                names.at(i % names.size()) });
}

// Only creditors 2, 3, 4 and 8 get a company type; all others keep whatever they had.
void Creditors(fb::Transaction& tx)
{
    Execute(tx, "UPDATE DESFOR SET TIPO_EMPRESA = 'EPP' WHERE CODIF IN (2, 3)");
    Execute(tx, "UPDATE DESFOR SET TIPO_EMPRESA = 'MEI' WHERE CODIF = 4");
    Execute(tx, "UPDATE DESFOR SET TIPO_EMPRESA = 'ME' WHERE CODIF = 8");
}

// Works 1 to 3 belong to entity 1; work 4 belongs to entity 3, with sequence 4 but number 1.
// Coordinates are unsigned digit strings, which FaultyRows breaks on purpose by adding signs.
void Works(fb::Transaction& tx)
{
    const char* insert
        = "INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, ANO, EMPRESA, CODLO, DESCRICAO, LOCALIZACAO, "
          "BAIRRO, LAT_INICIAL, LONG_INICIAL, SITUACAO, PRAZO, QUANT, UNIDADE) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    Execute(tx, insert,
        { 1, 1, 2017, 1, "0101", QStringLiteral("PAVIMENTAÇÃO ASFÁLTICA DA RUA DAS PALMEIRAS"),
            QStringLiteral("RUA DAS PALMEIRAS, DO Nº 1 AO Nº 850"), "JARDIM AMÉRICA", "20273015", "54371250",
            "1", 180, "4250", "05" });
    Execute(tx, insert,
        { 2, 2, 2017, 1, "0101", QStringLiteral("DRENAGEM PLUVIAL DA AVENIDA CENTRAL"),
            QStringLiteral("AVENIDA CENTRAL, ENTRE AS RUAS 7 E 12"), "CENTRO", "20274410", "54365020", "1",
            240, "1200", "03" });
    Execute(tx, insert,
        { 3, 3, 2016, 1, "0101", QStringLiteral("REFORMA DA PRAÇA DA MATRIZ"),
            QStringLiteral("PRAÇA DA MATRIZ, S/N"), "CENTRO", "20272090", "54370480", "2", 120, "1", "99" });
    Execute(tx, insert,
        { 4, 1, 2017, 3, "0301", QStringLiteral("AMPLIAÇÃO DA UNIDADE BÁSICA DE SAÚDE VILA NOVA"),
            QStringLiteral("RUA DOS IPÊS, 310"), "VILA NOVA", "20280540", "54380110", "1", 200, "320",
            "05" });
    const char* inspector = "INSERT INTO CADFISCAL (CODIGO, NOME, CPF) VALUES (?, ?, ?)";
    Execute(tx, inspector, { 1, QStringLiteral("MARCOS ANTÔNIO RIBEIRO"), Cpf(623450001) });
    Execute(tx, inspector, { 2, QStringLiteral("JULIANA PRADO VIEIRA"), Cpf(623450002) });
    Execute(tx, inspector, { 3, QStringLiteral("ROBERTO CARLOS NUNES"), Cpf(623450003) });
    Execute(tx, inspector, { 4, QStringLiteral("SANDRA MARIA TEIXEIRA"), Cpf(623450004) });
    const char* link = "INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL) VALUES (?, ?)";
    // Pairs of (works, inspector): work 1 has two inspectors, and inspector 2 watches works 1 and
    // 3.
    const std::pair<int, int> links[] = { { 1, 2 }, { 1, 1 }, { 2, 3 }, { 3, 2 }, { 4, 4 } };
    for (const auto& [works, who] : links)
        Execute(tx, link, { works, who });
}

// Six contracts, the first four for entity 1 and the last two for entity 3. A legal basis is left
// null only for the first. Justification and reason are set or left null together, following the
// reasons flag.
void Contracts(fb::Transaction& tx)
{
    const char* insert
        = "INSERT INTO CONTRATOS (CODIGO, EMPRESA, ANO, CODIF, CONTRATONUM, NUM_INSTRCONTRATO, TIPOCO, "
          "OBJETO, "
          "VALCON, DTASSI, VIGENI, VIGENF, DTPUBL, PROCLIC, NPROLI, MODALIDADE_LIC, FUNDAMENTACAOLEGAL, "
          "JUSTIFICATIVA, RAZAOESCOLHA) VALUES (?, ?, 2017, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    struct Contract
    {
        const char* code;
        int entity, creditor;
        const char* instrument;
        const char* subject;
        QString object;
        const char* modality;
        QVariant legalBasis;
        bool reasons;
    };
    const Contract contracts[] = {
        { "001/17", 1, 2, "1", "02", QStringLiteral("FORNECIMENTO DE MATERIAL DE EXPEDIENTE"), "13", Null(),
            false },
        { "002/17", 1, 4, "2", "02", QStringLiteral("FORNECIMENTO DE PEÇAS PARA A FROTA"), "10", "01", true },
        { "003/17", 1, 8, "3", "01", QStringLiteral("MANUTENÇÃO DOS COMPUTADORES DA PREFEITURA"), "10", "03",
            true },
        { "004/17", 1, 7, "4", "02", QStringLiteral("AQUISIÇÃO DE MEDICAMENTO DE FORNECEDOR EXCLUSIVO"), "11",
            "02", true },
        { "005/17", 3, 7, "1", "02", QStringLiteral("MEDICAMENTOS DA ATENÇÃO BÁSICA"), "11", "01", true },
        { "006/17", 3, 8, "2", "01", QStringLiteral("SUPORTE DO SISTEMA DE PRONTUÁRIO"), "10", "02", false },
    };
    // n numbers the contracts from 1 and sets their values and process numbers. For n = 3 the
    // value is 30000.0, PROCLIC is "000030/17" and NPROLI is "201700003".
    int n = 0;
    for (const Contract& c : contracts) {
        ++n;
        Execute(tx, insert,
            { c.code, c.entity, c.creditor, QString::fromLatin1(c.code), c.instrument, c.subject, c.object,
                10000.0 * n, QDate(2017, 1, 2), QDate(2017, 1, 2), QDate(2017, 12, 31), QDate(2017, 1, 5),
                QStringLiteral("%1/17").arg(10 * n, 6, 10, QLatin1Char('0')),
                QStringLiteral("20170000%1").arg(n), c.modality, c.legalBasis,
                c.reasons ? QVariant(QStringLiteral("FORNECEDOR ÚNICO NO MUNICÍPIO PARA O OBJETO")) : Null(),
                c.reasons ? QVariant(QStringLiteral("MENOR PREÇO ENTRE AS PROPOSTAS COLHIDAS")) : Null() });
    }
}

// Modality, process and works of the commitments, set by key so that any scale gets every kind.
void CommitmentDetails(fb::Transaction& tx)
{
    Execute(tx, "UPDATE DESPES SET LICIT = 'OUTRO NÃO APLICÁVEL' WHERE FICHA IN (1, 3, 6, 8)");
    Execute(tx,
        "UPDATE DESPES SET PROC = '2017' || LPAD(CAST(PKEMP AS VARCHAR(10)), 6, '0'), "
        "PROCLIC = LPAD(CAST(PKEMP AS VARCHAR(10)), 6, '0') || '/17', "
        "LICIT = CASE MOD(PKEMP, 6) WHEN 0 THEN 'DISPENSA (ART. 24)' WHEN 1 THEN 'INEXIGIBILIDADE (ART. 25)' "
        "WHEN 2 THEN 'PREGÃO PRESENCIAL' WHEN 3 THEN 'MAT / SERV - CONVITE' WHEN 4 THEN 'MAT / SERV - "
        "TOMADA' "
        "ELSE 'MAT / SERV - CONCORRENCIA' END "
        "WHERE FICHA IN (2, 4, 7, 9)");
    Execute(tx,
        "UPDATE DESPES SET PROC = '2017' || LPAD(CAST(PKEMP AS VARCHAR(10)), 6, '0'), "
        "PROCLIC = LPAD(CAST(PKEMP AS VARCHAR(10)), 6, '0') || '/17', CODOBRA = 1 + MOD(PKEMP, 3), "
        "LICIT = CASE MOD(PKEMP, 3) WHEN 0 THEN 'OBRA TOMADA' WHEN 1 THEN 'OBRA CONVITE' "
        "ELSE 'MAT / SERV - CONCORRENCIA' END "
        "WHERE FICHA = 5");
    // A commitment of a contract's creditor on the contract's entity uses the contract.
    Execute(tx,
        "UPDATE DESPES D SET CONTRATO = (SELECT FIRST 1 C.CODIGO FROM CONTRATOS C "
        "INNER JOIN DESDIS F ON F.EMPRESA = C.EMPRESA WHERE F.FICHA = D.FICHA AND C.CODIF = D.CODIF "
        "ORDER BY C.CODIGO) "
        "WHERE D.FICHA IN (2, 4, 9) AND MOD(D.PKEMP, 2) = 0");
}

// Partial annulments of the first commitments of some lines in each month from January to March, in
// proportion to the scale; the first half of them is annulled twice on one day. A commitment is
// annulled only in what it did not pay: these were estimated above what their liquidation came
// to, so each is raised by what is annulled of it and stays paid in full. Returns the rows added.
int Annulments(fb::Transaction& tx, int scale)
{
    // FIRST takes up to 2 × scale commitments per line and month. PKEMPA IS NULL leaves out rows
    // that are themselves annulments.
    const QString first = QStringLiteral(
        "SELECT FIRST (?) PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, CODIF, CODOBRA, DESDOBRO, CATEC, CONTRATO "
        "FROM DESPES WHERE FICHA = ? AND PKEMPA IS NULL AND DATAE BETWEEN ? AND ? ORDER BY PKEMP");
    fb::Statement annul(tx,
        QStringLiteral(
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, VAORIGINAL, CODIF, "
            "CODOBRA, PKEMPA, REFORCO, DESDOBRO, CATEC, CONTRATO, PRODU) "
            "VALUES (0, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, 'N', ?, ?, ?, ?)"));
    fb::Statement raise(tx,
        QStringLiteral("UPDATE DESPES SET VADEM = VADEM + ?, VAORIGINAL = VAORIGINAL + ? WHERE PKEMP = ?"));
    int added = 0;
    for (int month = 1; month <= DemoDatabase::DetailedMonths; ++month) {
        const QDate start(DemoDatabase::Year, month, 1);
        for (int ficha : { 2, 5, 9 }) {
            ClientDataSet rows;
            // The range runs from the first to the last day of the month; for February that is
            // 2017-02-01 to 2017-02-28.
            fb::FetchSql(tx, first, rows, { 2 * scale, ficha, start, start.addMonths(1).addDays(-1) });
            int index = 0;
            for (rows.First(); !rows.Eof(); rows.Next(), ++index) {
                const auto field
                    = [&rows](const char* name) { return rows.FieldByName(QLatin1String(name)); };
                const QDate day = field("DATAE").AsDate().addDays(2);
                // A tenth of the estimate rounded to cents: 1234.56 × 10 = 12345.6, rounded to
                // 12346, then divided by 100 gives 123.46.
                const double part = qRound64(field("VADEM").AsFloat() * 10.0) / 100.0; // a tenth
                // The first scale rows of up to 2 × scale are annulled twice. With scale 1, the
                // first row gets two annulments and the second one.
                const int times = index < scale ? 2 : 1;
                for (int t = 0; t < times; ++t) {
                    // Each annulment is dated two days after its commitment and carries −part. It
                    // copies the commitment's number, creditor, works, breakdown, element and
                    // contract, so CommitmentDetails must run first. PKEMPA points back to the
                    // commitment.
                    annul.SetParams({ field("NEMPG").Value(), field("TPEM").Value(), ficha, day, -part,
                        field("CODIF").Value(), field("CODOBRA").Value(), field("PKEMP").Value(),
                        field("DESDOBRO").Value(), field("CATEC").Value(), field("CONTRATO").Value(),
                        QStringLiteral("ANULAÇÃO PARCIAL DO EMPENHO %1").arg(field("NEMPG").AsString()) });
                    annul.Execute(tx);
                    ++added;
                }
                // The total is rounded to cents again: 123.46 × 2 = 246.92. The commitment's VADEM
                // and VAORIGINAL rise by that amount, so after the annulments its net estimate is
                // unchanged.
                const double annulled = qRound64(times * part * 100.0) / 100.0;
                raise.SetParams({ annulled, annulled, field("PKEMP").Value() });
                raise.Execute(tx);
            }
        }
    }
    // Counts only the inserted annulment rows, not the commitments that were raised.
    return added;
}

// One row per check of the commitment files, all for the city hall in March.
int FaultyRows(fb::Transaction& tx)
{
    // Every defective commitment is dated 10 March, inside the detailed months.
    const QDate march(DemoDatabase::Year, 3, 10);
    const char* works
        = "INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, ANO, EMPRESA, CODLO, DESCRICAO, LOCALIZACAO, "
          "BAIRRO, LAT_INICIAL, LONG_INICIAL, SITUACAO, QUANT, UNIDADE) "
          "VALUES (?, ?, 2017, 1, '0101', ?, ?, ?, ?, ?, '1', ?, ?)";
    // A code of five digits, no address, no district, no inspector, no unit, a quantity typed
    // as a word and a latitude with its sign.
    Execute(tx, works,
        { 12345, 12, QStringLiteral("RECAPEAMENTO DA RUA 15"), Null(), "", "-20273015", "54371250", "CEM",
            Null() });
    // An inspector without name, a unit of measure typed as letters and a longitude with its sign.
    Execute(tx, works,
        { 5, 5, QStringLiteral("CALÇADA DA ESCOLA MUNICIPAL"), "RUA 3, 40", "CENTRO", "20273015", "-54371250",
            "80", "UN" });
    // An inspector without CPF.
    Execute(tx, works,
        { 6, 6, QStringLiteral("ILUMINAÇÃO DO GINÁSIO"), "RUA 9, 100", "CENTRO", "20273015", "54371250", "40",
            "01" });
    // An inspector with a CPF that fails its check digits.
    Execute(tx, works,
        { 7, 7, QStringLiteral("CERCAMENTO DO CEMITÉRIO"), "ESTRADA VICINAL 2", "ZONA RURAL", "20273015",
            "54371250", "600", "02" });
    // Inspector 5 has a blank name, 6 has no CPF, and 7 has a fixed CPF string.
    const char* inspector = "INSERT INTO CADFISCAL (CODIGO, NOME, CPF) VALUES (?, ?, ?)";
    Execute(tx, inspector, { 5, "  ", Cpf(623450005) });
    Execute(tx, inspector, { 6, QStringLiteral("ANDRÉ LUIZ BORGES"), Null() });
    Execute(tx, inspector, { 7, QStringLiteral("CLÁUDIA REGINA SOUZA"), "623.450.007-00" });
    // Works 5 to 7 each get the inspector with the same number; work 12345 gets none.
    for (int code : { 5, 6, 7 })
        Execute(tx, "INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL) VALUES (?, ?)", { code, code });

    // A budget line with a function and sub-function the court does not know, a detailing of
    // source outside its table and a unit without authoriser.
    Execute(tx,
        "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
        "CATEC, "
        "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC, CREDITO, EXTRA, BALCO, FONGRUPO, FONCODIGO, "
        "VINGRUPO, "
        "VINCODIGO, TIPO) VALUES (90, 1, 'E', '01', '09', '99', '999', '0001', '2001', '339039000000', '3', "
        "'3', "
        "'90', '39', 10000, 0, 'N', '522110100', '1', '00', '999', '000', 'OR')");
    // Contract 090/17 has an empty modality, while its basis, justification and reason are filled.
    Execute(tx,
        "INSERT INTO CONTRATOS (CODIGO, EMPRESA, ANO, CODIF, NUM_INSTRCONTRATO, TIPOCO, MODALIDADE_LIC, "
        "FUNDAMENTACAOLEGAL, JUSTIFICATIVA, RAZAOESCOLHA, VIGENI, VIGENF, DTPUBL) VALUES "
        "(?, 1, 2017, 2, '9', '02', ?, ?, ?, ?, '2017-01-02', '2017-12-31', '2017-01-05')",
        { "090/17", "", "01", "X", "X" });
    // Contract 091/17 has modality '10' with an empty basis and justification and a blank reason.
    Execute(tx,
        "INSERT INTO CONTRATOS (CODIGO, EMPRESA, ANO, CODIF, NUM_INSTRCONTRATO, TIPOCO, MODALIDADE_LIC, "
        "FUNDAMENTACAOLEGAL, JUSTIFICATIVA, RAZAOESCOLHA, VIGENI, VIGENF, DTPUBL) VALUES "
        "(?, 1, 2017, 2, '9', '02', ?, ?, ?, ?, '2017-01-02', '2017-12-31', '2017-01-05')",
        { "091/17", "10", "", "", " " });
    struct Commitment
    {
        int number;
        QVariant contract, licit, works;
    };
    const Commitment commitments[] = {
        { 9001, "090/17", Null(), Null() }, // the contract's modality empty
        { 9002, "091/17", Null(), Null() }, // dispensation without legal basis, justification or reason
        { 9003, Null(), "INEXIGIBILIDADE", Null() }, // no process number
        { 9004, Null(), "OBRA TOMADA", 12345 }, // a works code of five digits
        { 9005, Null(), "OBRA TOMADA", 4 }, // the fund's works, not the city hall's
    };
    // Only the contract, modality and works change from row to row.
    for (const Commitment& c : commitments)
        Execute(tx,
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, VAORIGINAL, CODIF, "
            "CONTRATO, "
            "LICIT, CODOBRA, REFORCO, DESDOBRO, CATEC, PROC, PRODU) "
            "VALUES (0, ?, 'OR', 90, ?, 1000, 0, 1000, 2, ?, ?, ?, 'N', '00', '339039000000', '2017000900', "
            "?)",
            { c.number, march, c.contract, c.licit, c.works, QStringLiteral("EMPENHO %1").arg(c.number) });
    // An annulment on the same budget line.
    Execute(tx,
        "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, VAORIGINAL, CODIF, CODOBRA, "
        "PKEMPA, "
        "REFORCO, DESDOBRO, CATEC, PRODU) SELECT 0, NEMPG, TPEM, FICHA, DATAE + 1, -100, 0, 0, CODIF, "
        "CODOBRA, "
        "PKEMP, 'N', DESDOBRO, CATEC, 'ANULAÇÃO DO EMPENHO 9005' FROM DESPES WHERE FICHA = 90 AND NEMPG = "
        "9005");
    // A commitment without its creditor (left out of EMP, and named).
    Execute(tx,
        "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, VAORIGINAL, CODIF, REFORCO, "
        "DESDOBRO, CATEC, PROC, PRODU) VALUES (0, 9006, 'OR', 90, ?, 41980, 0, 41980, NULL, 'N', '00', "
        "'339039000000', '2017000900', 'EMPENHO SEM CREDOR')",
        { march });
    // Placeholder dates of a contract (CON names them).
    Execute(tx, "UPDATE CONTRATOS SET DTASSI = '0001-01-01', VIGENF = '9999-12-31' WHERE CODIGO = '090/17'");
    // Five listed commitments, plus the annulment of 9005 and commitment 9006, make seven DESPES
    // rows.
    return int(std::size(commitments)) + 2;
}

} // namespace

int FillDemoCommitments(fb::Transaction& transaction, int scale, bool faulty)
{
    ElementParts(transaction);
    Authorisers(transaction);
    Creditors(transaction);
    Works(transaction);
    Contracts(transaction);
    CommitmentDetails(transaction);
    // The annulment count grows with the scale; the defective rows add a fixed seven.
    int added = Annulments(transaction, scale);
    if (faulty)
        added += FaultyRows(transaction);
    return added;
}

} // namespace sicom
