#pragma once

// The application code a movement counts under, for the sums the report tests take straight from
// the database.

#include <QLatin1String>
#include <QString>

#include <initializer_list>

namespace sicom::test {

// An SQL expression giving the application code ("GRUPO/CODIGO") of a row: that of the first of
// the aliases whose group is filled, else the last one's (the budget line). The aliases go from
// the most particular row to the line: {"S", "E", "F"} for a liquidation of a commitment on a line.
inline QString CodigoDeAplicacao(std::initializer_list<const char*> apelidos)
{
    const auto codigo = [](const char* apelido) {
        return QStringLiteral("%1.VINGRUPO || '/' || COALESCE(%1.VINCODIGO, '')").arg(QLatin1String(apelido));
    };
    QString sql = QStringLiteral("(CASE");
    const char* const* linha = apelidos.end() - 1;
    for (const char* const* apelido = apelidos.begin(); apelido != linha; ++apelido)
        sql += QStringLiteral(" WHEN COALESCE(TRIM(%1.VINGRUPO), '') <> '' THEN ")
                   .arg(QLatin1String(*apelido))
            + codigo(*apelido);
    return sql + QStringLiteral(" ELSE ") + codigo(*linha) + QStringLiteral(" END)");
}

} // namespace sicom::test
