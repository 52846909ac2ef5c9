#pragma once

#include <QString>
#include <QVector>

namespace sicom {

class ContextoRotina;

// EXT<MMYY>.TXT: the month's extra-budgetary receipts and payments (restos a pagar excluded),
// each with its bank accounts (record 11) and funding sources (record 12).
void ANEXO_II_EXT(ContextoRotina& contexto);

// AEX<MMYY>.TXT: their reversals, in four blocks: receipt reversals, reversals of receipts from
// other entities, reversals of payments to other entities and payment reversals. A receipt
// reversal of the month without its origin is logged and the file then holds its trailer alone.
void ANEXO_II_AEX(ContextoRotina& contexto);

// The problems the court's extra-budget type codes can have (see RegrasTipoExtra).
enum class ErroTipoExtra {
    TipoVazio, // T1
    TipoInvalido, // T2
    SubTipoVazio, // T3
    SubTipoZero, // T4
    DesdobramentoVazio, // T5
    DesdobramentoZeroTipo1, // T6
    DesdobramentoZeroTipo4Sub1, // T7
    DesdobramentoZeroTipo4Sub3, // T8
    DesdobramentoForaTipo4Sub3, // T9
    DesdobramentoDeveSerZero, // T10
};

// The type, subtype and breakdown written for an entry (blank where its check failed) and the
// problems met, in the order they are logged.
struct CodigosTipoExtra
{
    QString tipo, subTipo, desdobramento;
    QVector<ErroTipoExtra> erros;
};

// The court's rules for TIPO_EXTRA's CODTIPO, CODSUBTIPO and CODDESDSUBTIPO of an entry.
CodigosTipoExtra RegrasTipoExtra(const QString& tipo, const QString& subTipo, const QString& desdobramento);

} // namespace sicom
