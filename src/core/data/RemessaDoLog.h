#pragma once

#include <QString>

namespace sicom {

// The run a saved generation log belongs to: values the log's packet carries beside its entries
// (ClientDataSet::PacketParam), written by the run and read by the log's printout.
struct RemessaDoLog
{
    static inline const QString Anexo = QStringLiteral("ANEXO"); // "I" or "II"
    static inline const QString Entidade = QStringLiteral("ENTIDADE"); // code, no leading zeros
    static inline const QString NomeEntidade = QStringLiteral("NOMEENTIDADE"); // as chosen in the window
    static inline const QString Exercicio = QStringLiteral("EXERCICIO"); // 4 digits
    static inline const QString Mes = QStringLiteral("MES"); // 2 digits; empty for Annex I
};

} // namespace sicom
