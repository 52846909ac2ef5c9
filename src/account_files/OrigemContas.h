#pragma once

// Where the accounts, contracts and procurement files take their values from: the windows of
// this program and of the accounting system where each value is corrected, and the rows named
// in words the user knows, so that a field the court cannot read points at them.

#include "generation/OrigemCampos.h"

#include <QString>

namespace sicom::contas {

// The organ and unit codes, the unit type and the address the files send for the entity.
inline const QString OndeEntidade = QStringLiteral("SICOM > Configurações > Entidade");
inline const QString OndeAlteracaoOrgao = QStringLiteral("SICOM > Configurações > Alterar Orgão/Unidade");
inline const QString OndeDecretoPregao = QStringLiteral("SICOM > Cadastros > Decreto Pregão");
// The court codes of the chart of accounts.
inline const QString OndePcasp = QStringLiteral("SICOM > Cadastros > PCASP");
inline const QString OndeContaCorrente = QStringLiteral("Contas > Conta Corrente > Manutenção");
inline const QString OndeContratos = QStringLiteral("Contas > Cadastros Auxiliares > Contratos");
inline const QString OndeObras = QStringLiteral("Contas > Cadastros Auxiliares > 15 - Cadastro de Obras");
inline const QString OndeFornecedores = QStringLiteral("Contas > Cadastros Auxiliares > Fornecedores");
inline const QString OndeDiario = QStringLiteral("Contas > Diário da Contabilidade");
// The procurement module's procurements, price surveys and items, and its commissions.
inline const QString OndeLicitacoes = QStringLiteral("Contas > Licitações");
inline const QString OndeComissoes = QStringLiteral("Contas > Licitações > Comissões");
inline const QString OndeFichas = QStringLiteral("Contas > Despesa > Fichas da Despesa");

// "entidade 2": the entity's settings row.
inline OrigemCampos DaEntidade(const QString& empresa)
{
    return { QStringLiteral("entidade ") + empresa.trimmed(), OndeEntidade };
}

// "conta bancária 001/0123/000000012345-6 do tipo 01": an account as the court's files name it
// (bank, agency, account number with its check digit, class).
inline QString ContaBancaria(const QString& banco, const QString& agencia, const QString& conta,
    const QString& digito, const QString& tipo)
{
    return QStringLiteral("conta bancária ") + banco + u'/' + agencia + u'/' + conta + u'-' + digito
        + QStringLiteral(" do tipo ") + tipo;
}

} // namespace sicom::contas
