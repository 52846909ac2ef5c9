#pragma once

// Where the values of the procurement files are kept, as a field check names it: the windows of
// this program and the screens of the accounting system and of its procurement module. The
// screens the other account files name too are theirs (OrigemContas.h): one text per screen.

#include "account_files/OrigemContas.h"

#include <QString>

namespace sicom::licitacao {

// The entity (its organ and unit codes and its address), the creditors and their certificates,
// the procurement commissions.
using contas::OndeComissoes;
using contas::OndeEntidade;
using contas::OndeFornecedores;
// The installation's row (the town the address block names).
inline const QString OndeCliente = Onde(Tela::MunicipioOrgao);
inline const QString OndePublicacoes = Onde(Tela::PublicacoesLic);
// The procurement, its items, proposals and final results.
inline const QString& OndeLicitacao = contas::OndeLicitacoes;
inline const QString OndePareceres = Onde(Tela::ContasPareceres);
// The price surveys (quotations) of the procurements.
inline const QString OndeOrcamentos = Onde(Tela::ContasOrcamentosLicitacao);
inline const QString OndeProdutos = Onde(Tela::ComprasProdutos);
inline const QString OndeUnidadesMedida = Onde(Tela::ComprasUnidadesMedida);

} // namespace sicom::licitacao
