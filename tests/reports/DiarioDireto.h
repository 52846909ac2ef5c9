#pragma once

// The journal lines (CONDIA_TCE, alias J) a trial balance counts in the previous balance or in the
// month, written straight in SQL for the tests to sum by another route: the year's opening (kinds
// 0 to 2, or none, on 1 January) and every line before the month are the previous balance, a line
// of an earlier year only when its account and entity have no opening in the year; every other
// line of the month is the month's, whatever its kind; the closings (kinds 30 and up) never count.

#include <QDate>
#include <QString>
#include <QVariantList>

namespace sicom::test {

struct TrechoSql
{
    QString sql;
    QVariantList valores;
};

inline TrechoSql LinhasDoPeriodo(bool anterior, const QDate& inicio, const QDate& fim)
{
    const QDate ano(fim.year(), 1, 1);
    const QString abertura = QStringLiteral("COALESCE(TRIM(%1.IE), '') IN ('', '0', '1', '2')");
    const QString fechamento
        = QStringLiteral("(COALESCE(TRIM(J.IE), '') = '' OR CAST(TRIM(J.IE) AS INTEGER) < 30) AND ");
    if (!anterior)
        return { fechamento + QStringLiteral("J.DATAE BETWEEN ? AND ? AND NOT (J.DATAE = ? AND ")
                + abertura.arg(QLatin1String("J")) + u')',
            { inicio, fim, ano } };
    return { fechamento + QStringLiteral("((J.DATAE >= ? AND J.DATAE < ?) OR (J.DATAE = ? AND ")
            + abertura.arg(QLatin1String("J"))
            + QStringLiteral(
                ") OR (J.DATAE < ? AND NOT EXISTS (SELECT 1 FROM CONDIA_TCE A WHERE "
                "COALESCE(A.UG, 0) = COALESCE(J.UG, 0) AND A.BALCO = J.BALCO AND A.DATAE = ? AND ")
            + abertura.arg(QLatin1String("A")) + QStringLiteral(")))"),
        { ano, inicio, ano, ano, ano } };
}

} // namespace sicom::test
