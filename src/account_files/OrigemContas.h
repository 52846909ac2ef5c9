#pragma once

// Where the accounts, contracts and procurement files take their values from: the windows of
// this program and of the accounting system where each value is corrected, and the rows named
// in words the user knows, so that a field the court cannot read points at them.

#include "generation/OrigemCampos.h"

#include <QString>

namespace sicom::contas {

// The organ and unit codes, the unit type and the address the files send for the entity.
using ::sicom::OndeEntidade;
inline const QString OndeAlteracaoOrgao = QStringLiteral("SICOM > Configurações > Alterar Orgão/Unidade");
inline const QString OndeDecretoPregao = QStringLiteral("SICOM > Cadastros > Decreto Pregão");
// The court codes of the chart of accounts.
inline const QString OndePcasp = QStringLiteral("SICOM > Cadastros > PCASP");
using ::sicom::OndeContaCorrente;
inline const QString OndeContratos = QStringLiteral("Contas > Cadastros Auxiliares > Contratos");
using ::sicom::OndeFornecedores;
using ::sicom::OndeObras;
inline const QString OndeDiario = QStringLiteral("Contas > Diário da Contabilidade");
// The procurement module's procurements, price surveys and items, and its commissions.
inline const QString OndeLicitacoes = QStringLiteral("Contas > Licitações");
inline const QString OndeComissoes = QStringLiteral("Contas > Licitações > Comissões");
using ::sicom::OndeFichaDespesa;

using ::sicom::DaEntidade;

} // namespace sicom::contas
