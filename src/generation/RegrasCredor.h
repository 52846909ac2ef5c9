#pragma once

#include <QString>
#include <QStringList>

namespace sicom {

// The creditor and procurement rules that the commitment, liquidation and payment files share
// with the contract file.

// The creditor kind of every file that sends a creditor: "2" for a company (DESFOR.CODTIP read
// as a number is 1, so "1", "01" and " 1" alike), else "1".
QString TipoCredor(const QString& codTip);

// Whether a two-digit code (zero-filled before the comparison) is one of the codes listed:
// "1" is "01", and "1" is not "10" or "11".
bool CodigoEntre(const QString& codigo, const QStringList& codigos);

// The company size: "0" for a person, else by TIPO_EMPRESA read as a flag ("ME" or "me" 4, "MEI"
// 3, "EPP" 5, any other 8).
QString PorteEmpresa(const QString& tipoCredor, const QString& tipoEmpresa);

} // namespace sicom
