#pragma once

// The automatic fill of the annexes whose figures come from the month's liquidations: the
// pension contributions of annexes VII (own regime) and VIII (general regime) and the pension
// fund's expenses of annex XXXII.

#include <QString>
#include <QStringList>

namespace sicom {

enum class PreenchimentoAnexo;

struct ResultadoPreenchimento
{
    QString erro; // empty when the fill was saved
    int incluidos = 0; // rows added
    int alterados = 0; // rows of the same entity and month rewritten

    bool Ok() const { return erro.isEmpty(); }
    // The message for the user: what was saved, or why nothing was.
    QString Mensagem(const QString& entidade, const QString& mes) const;
};

// Fills the annex's row of each entity (the one given, every entity of TABEMPRESA when empty)
// for the month ("3" or "03") of the configured year, in one transaction: either every row is
// written or none. A second fill of the same entity and month rewrites its row. An entity that
// does not exist, a month outside 01..12 or a refused write leaves the table as it was.
ResultadoPreenchimento MontaDadosAnexos(
    PreenchimentoAnexo anexo, const QString& entidade, const QString& mes);

} // namespace sicom
