#include "db/tools/DemoMovimentosAnexos.h"

#include "db/tools/DemoDatabase.h"

#include "core/data/ClientDataSet.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"

#include <QDate>
#include <QVariantList>

#include <optional>

namespace sicom {

namespace {

// The city hall's cash account, from which the petty-cash payments are made, and the two
// persons it pays them to: the first holds the month's advance, the second travels on it.
const char* const CashAccount = "1";
constexpr int AdvanceHolder = 5;
constexpr int Traveller = 6;
// The commitment's own class of a per diem (the budget line keeps its services class).
const char* const PerDiemClass = "3.3.90.14.00";

void Execute(fb::Transaction& tx, const char* sql, const QVariantList& values = {})
{
    ExecuteDemoSql(tx, sql, values);
}

void Fetch(fb::Transaction& tx, ClientDataSet& rows, const char* sql, const QVariantList& values = {})
{
    fb::FetchSql(tx, QString::fromUtf8(sql), rows, values);
}

// The lines that receive transfers from other entities keep the six-character account of their
// extra-budget account, as the suite's chart writes it, and that account its title.
void TransfersReceived(fb::Transaction& tx)
{
    Execute(tx,
        "UPDATE RECDIS R SET R.BALCO = (SELECT SUBSTRING(X.BALCO FROM 1 FOR 6) FROM EXTRA X "
        "WHERE X.EXTRA = R.FICHA_EXTRA) WHERE R.EXTRA = 'S' AND R.BALCO IS NULL AND EXISTS "
        "(SELECT 1 FROM EXTRA X WHERE X.EXTRA = R.FICHA_EXTRA AND X.BALCO STARTING WITH '3237')");
    Execute(tx,
        "INSERT INTO CONPLA (BALCO, TITCO) SELECT R.BALCO, MAX(X.DESCRICAO) FROM RECDIS R "
        "JOIN EXTRA X ON X.EXTRA = R.FICHA_EXTRA WHERE R.EXTRA = 'S' AND R.BALCO STARTING WITH '3237' "
        "AND NOT EXISTS (SELECT 1 FROM CONPLA C WHERE C.BALCO = R.BALCO) GROUP BY R.BALCO");
}

// The petty cash of each month: the holder's payment is an advance to be accounted for, the
// traveller's a one-night per diem to the court's training in the capital.
void PettyCash(fb::Transaction& tx)
{
    ClientDataSet pagos;
    Fetch(tx, pagos,
        "SELECT DISTINCT E.PKEMP, E.CODIF, E.DATAE, E.VADEM, F.NOME FROM RATEIO_PAGAMENTO R "
        "JOIN DESPES E ON E.PKEMP = R.PKEMP JOIN DESFOR F ON F.CODIF = E.CODIF "
        "WHERE R.CONTA = ? AND E.CODIF IN (?, ?) AND E.VADEM > 0 ORDER BY E.PKEMP",
        { QString::fromLatin1(CashAccount), AdvanceHolder, Traveller });
    fb::Statement advance(tx, QStringLiteral("UPDATE DESPES SET TPEM = 'AD' WHERE PKEMP = ?"));
    fb::Statement advanceDetail(tx, QStringLiteral("INSERT INTO DESPESAD (PKEMP, TIPO) VALUES (?, 'M')"));
    fb::Statement perDiemClass(tx, QStringLiteral("UPDATE DESPES SET CATEC = ? WHERE PKEMP = ?"));
    fb::Statement perDiem(tx,
        QStringLiteral("INSERT INTO TCMCE_DIARIA (PKEMP, NOME, VLR_TOTAL, CIDADE, ESTADO, MOTIVO, QTD, "
                       "DT_SAIDA, DT_CHEGADA) VALUES (?, ?, ?, 'CAMPO GRANDE', 'MS', "
                       "'CURSO DE CAPACITAÇÃO NO TRIBUNAL DE CONTAS DO ESTADO', 1.5, ?, ?)"));
    for (pagos.First(); !pagos.Eof(); pagos.Next()) {
        const int pkemp = pagos.FieldByName(QStringLiteral("PKEMP")).AsInteger();
        if (pagos.FieldByName(QStringLiteral("CODIF")).AsInteger() == AdvanceHolder) {
            advance.SetParams({ pkemp });
            advance.Execute(tx);
            advanceDetail.SetParams({ pkemp });
            advanceDetail.Execute(tx);
            continue;
        }
        const QDate committed = pagos.FieldByName(QStringLiteral("DATAE")).AsDate();
        perDiemClass.SetParams({ QString::fromLatin1(PerDiemClass), pkemp });
        perDiemClass.Execute(tx);
        perDiem.SetParams({ pkemp, pagos.FieldByName(QStringLiteral("NOME")).AsString(),
            pagos.FieldByName(QStringLiteral("VADEM")).AsFloat(), committed.addDays(8),
            committed.addDays(9) });
        perDiem.Execute(tx);
    }
}

// Each agreement pays for the first works commitment of its entity made from its signing to the
// end of that month, and for that commitment's annulments.
void AgreementCommitments(fb::Transaction& tx)
{
    ClientDataSet convenios;
    Fetch(tx, convenios, "SELECT NUMCONV, EMPRESA, DATA FROM CADCONV ORDER BY DATA, ID");
    fb::Statement first(tx,
        QStringLiteral("SELECT FIRST 1 E.PKEMP FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                       "WHERE D.EMPRESA = ? AND D.EXTRA = 'N' AND D.CATEC STARTING WITH '449051' "
                       "AND E.PKEMPA IS NULL AND E.VADEM > 0 AND E.CONVENIO IS NULL "
                       "AND E.DATAE BETWEEN ? AND ? ORDER BY E.DATAE, E.PKEMP"));
    fb::Statement link(tx, QStringLiteral("UPDATE DESPES SET CONVENIO = ? WHERE PKEMP = ? OR PKEMPA = ?"));
    for (convenios.First(); !convenios.Eof(); convenios.Next()) {
        const QDate signedOn = convenios.FieldByName(QStringLiteral("DATA")).AsDate();
        const QDate monthEnd(signedOn.year(), signedOn.month(), signedOn.daysInMonth());
        first.SetParams({ convenios.FieldByName(QStringLiteral("EMPRESA")).AsInteger(), signedOn, monthEnd });
        const std::optional<QVariantList> commitment = first.ExecuteSingleRow(tx);
        if (!commitment || commitment->isEmpty())
            continue;
        const QVariant pkemp = commitment->at(0);
        link.SetParams({ convenios.FieldByName(QStringLiteral("NUMCONV")).AsString(), pkemp, pkemp });
        link.Execute(tx);
    }
}

} // namespace

void FillMovimentosAnexos(fb::Transaction& tx)
{
    TransfersReceived(tx);
    PettyCash(tx);
    AgreementCommitments(tx);
}

} // namespace sicom
