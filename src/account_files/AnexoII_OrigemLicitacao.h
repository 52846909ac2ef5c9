#pragma once

// Where the values of the procurement files are kept, as a field check names it: the windows of
// this program and the screens of the accounting system and of its procurement module.

#include <QString>

namespace sicom::licitacao {

// The entity: its organ and unit codes and its address.
inline const QString OndeEntidade = QStringLiteral("SICOM > Configurações > Entidade");
// The installation's row (the town the address block names).
inline const QString OndeCliente = QStringLiteral("SICOM > Configurações");
inline const QString OndePublicacoes = QStringLiteral("SICOM > Cadastros > Publicações Lic.");
// The procurement, its items, proposals and final results.
inline const QString OndeLicitacao = QStringLiteral("Compras > Licitação");
inline const QString OndePareceres = QStringLiteral("Compras > Licitação > Parecer");
// The price surveys (quotations) of the procurements.
inline const QString OndeOrcamentos = QStringLiteral("Compras > Orçamentos");
inline const QString OndeComissoes = QStringLiteral("Compras > Cadastros > Comissões de Licitação");
inline const QString OndeProdutos = QStringLiteral("Compras > Cadastros > Produtos");
inline const QString OndeUnidadesMedida
    = QStringLiteral("Compras > Cadastros > Produtos > Cadastro de Unidades de Medida");
// The creditors and their certificates.
inline const QString OndeFornecedores = QStringLiteral("Contas > Cadastros Auxiliares > Fornecedores");

} // namespace sicom::licitacao
