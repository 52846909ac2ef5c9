#pragma once

// Where the accounts, contracts and procurement files take their values from: the windows of
// this program and of the accounting system where each value is corrected, and the rows named
// in words the user knows, so that a field the court cannot read points at them.

#include "generation/OrigemCampos.h"

#include <QString>

namespace sicom::contas {

// The organ and unit codes, the unit type and the address the files send for the entity.
using ::sicom::OndeEntidade;
inline const QString OndeAlteracaoOrgao = Onde(Tela::AlterarOrgaoUnidade);
inline const QString OndeDecretoPregao = Onde(Tela::DecretoPregao);
// The court codes of the chart of accounts.
inline const QString OndePcasp = Onde(Tela::Pcasp);
using ::sicom::OndeContaCorrente;
inline const QString OndeContratos = Onde(Tela::ContasContratos);
using ::sicom::OndeFornecedores;
using ::sicom::OndeObras;
inline const QString OndeDiario = Onde(Tela::ContasDiario);
// The procurement module's procurements, price surveys and items, and its commissions.
inline const QString OndeLicitacoes = Onde(Tela::ContasLicitacoes);
inline const QString OndeComissoes = Onde(Tela::ContasComissoes);
using ::sicom::OndeFichaDespesa;

using ::sicom::DaEntidade;

} // namespace sicom::contas
