#pragma once

#include <QString>
#include <QStringList>

namespace sicom {

class ArquivoEmGeracao;
class Field;

// The creditor and procurement rules that the commitment, liquidation and payment files share
// with the contract file.

// The creditor kind of every file that sends a creditor: "2" for a company (DESFOR.CODTIP read
// as a number is 1, so "1", "01" and " 1" alike), "1" for a person (2, or no kind: a creditor
// gone from the register, named by its own entry); empty for any other kind, which the files
// write through Registro::Codigo, so that the row is named instead of sent as a person.
QString TipoCredor(const QString& codTip);
// The label and columns of that field, for Registro::Codigo.
inline constexpr const char* kRotuloTipoCredor = "Tipo do Credor";
inline constexpr const char* kColunaTipoCredor = "CODTIP do credor (1 ou 2)";

// Whether a two-digit code (zero-filled before the comparison) is one of the codes listed:
// "1" is "01", and "1" is not "10" or "11".
bool CodigoEntre(const QString& codigo, const QStringList& codigos);

// The company size: "0" for a person, else by TIPO_EMPRESA read as a flag ("ME" or "me" 4, "MEI"
// 3, "EPP" 5, any other 8).
QString PorteEmpresa(const QString& tipoCredor, const QString& tipoEmpresa);

// A row read with its creditor through an outer join: `codif` is the row's own creditor code,
// `credor` the register's key (null when the register has no such creditor). A row without
// its creditor is named in the log, never left out in silence: `descricao` names the row ("O
// Empenho \"16\" de 12/02/2017"), `destino` says what became of it ("não foi enviado", "foi
// enviada sem o credor"), and the entry says where to fix it: `resolverSemCodigo` when no code
// was typed, the supplier register when the code is not in it. True when the row has no
// creditor.
bool CredorAusente(ArquivoEmGeracao& arquivo, const QString& campo, const Field& codif, const Field& credor,
    const QString& descricao, const QString& destino, const QString& resolverSemCodigo);

// The entry CredorAusente writes for a row without its creditor: what it says and where to fix
// it (for the files that log through their own checks).
struct EntradaCredorAusente
{
    QString Descricao, Resolver;
};
EntradaCredorAusente DescreverCredorAusente(
    const Field& codif, const QString& descricao, const QString& destino, const QString& resolverSemCodigo);

} // namespace sicom
