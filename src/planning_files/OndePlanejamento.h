#pragma once

#include "generation/OrigemCampos.h"

#include <QString>

namespace sicom {

// Screens of the suite's budget and plan modules where the values of the planning files are kept,
// named by a field check as where the value is corrected.
inline const QString OndeParametrosOrcamento = QStringLiteral("Módulo Orçamento > Parâmetros > Orçamentário");
inline const QString OndeOrcamentoDespesa = QStringLiteral("Módulo Orçamento > Fichas da Despesa");
inline const QString OndeOrcamentoReceita = QStringLiteral("Módulo Orçamento > Fichas da Receita");
inline const QString OndeLeiLdo = QStringLiteral("Módulo PPA/LDO > Lei da LDO");
inline const QString OndeProgramasPpa = QStringLiteral("Módulo PPA/LDO > Programas PPA");
inline const QString OndeAcoesPpa = OndeProgramasPpa + QStringLiteral(" > Ações");
inline const QString OndeProjetosAtividades
    = QStringLiteral("Módulo PPA/LDO > Tabelas Auxiliares > Proj.Ativ.");
// The hint of an organ code that is missing or shared by two entities.
inline const QString ResolverOrgao = OndeEntidade + QStringLiteral(" > Campo Órgão ");

} // namespace sicom
