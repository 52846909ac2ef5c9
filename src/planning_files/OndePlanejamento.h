#pragma once

#include "generation/OrigemCampos.h"

#include <QString>

namespace sicom {

// Screens of the suite's budget and plan modules where the values of the planning files are kept,
// named by a field check as where the value is corrected.
inline const QString OndeParametrosOrcamento = Onde(Tela::OrcamentoParametros);
inline const QString OndeOrcamentoDespesa = Onde(Tela::OrcamentoFichasDespesa);
inline const QString OndeOrcamentoReceita = Onde(Tela::OrcamentoFichasReceita);
inline const QString OndeLeiLdo = Onde(Tela::PpaLeiLdo);
inline const QString OndeProgramasPpa = Onde(Tela::PpaProgramas);
inline const QString OndeAcoesPpa = Onde(Tela::PpaAcoes);
inline const QString OndeProjetosAtividades = Onde(Tela::PpaProjetosAtividades);
// The rows of an organ code shared by two entities: the entities' settings.
inline OrigemCampos OrigemDoOrgaoDuplicado()
{
    return { QStringLiteral("entidades com o mesmo código de órgão"), OndeEntidade };
}

} // namespace sicom
