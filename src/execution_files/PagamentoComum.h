#pragma once

#include "generation/OrigemCampos.h"

#include <optional>

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

namespace sicom {

class ArquivoEmGeracao;
class ContextoRotina;
class EstadoGeracao;
class Field;
class Registro;
class TGeraSicom;

// What the payment-order file (OPS) and its annulments (AOP) build their records with; the
// liquidation files (LQD, ALQ) open their records with the same budget classification.
namespace pagamento {

QString entreAspas(const QString& texto);
// Cents of a value read (null: 0).
qint64 centavos(const Field& campo);
// Cents as the value fields take them ("-12.05").
QString textoValor(qint64 valorCentavos);
// DD/MM/YYYY; an invalid date is empty.
QString textoData(const QDate& data);

// The month being sent and the entity (null when its code is no number), as the statements bind them.
struct MesDaEntidade
{
    explicit MesDaEntidade(const EstadoGeracao& estado);
    QVariantList Parametros() const { return { inicio, fim, entidade }; }

    QDate inicio, fim;
    QVariant entidade;
};

// A restos liquidation as the court registered it.
struct LiquidacaoRegistrada
{
    QString numero;
    QDate data;
    std::optional<qint64> valor; // none when the register holds no value
};

// A registered liquidation without a value: logged (the order named), so that the value read from
// the accounting, which the line keeps, is never taken for the register's in silence.
void AvisarLiquidacaoSemValor(ArquivoEmGeracao& arquivo, const QString& empenho, const QString& ordem);

// The court's register of restos liquidations, the first row of each commitment and order
// (one statement), by ChaveLiquidacaoRegistrada.
QHash<QString, LiquidacaoRegistrada> LerLiquidacoesRegistradas(ContextoRotina& contexto);
QString ChaveLiquidacaoRegistrada(const QString& empenho, const QString& ordem);

// A liquidation number longer than the field's six digits: warned about (with the order that
// pays it) and cut to its last six.
QString NumeroLiquidacao(ArquivoEmGeracao& arquivo, const QString& numero, const QString& ordem);

// Sets the account of a bank document (VarBanco, VarAgencia, VarContaCor, VarDigVerif,
// VarTipoConta) through the engine's check; an account without a class is taken as it is.
void DefinirConta(TGeraSicom& gera, EstadoGeracao& estado, const QString& tipoConta, const QString& empresa,
    const QString& banco, const QString& agencia, const QString& conta);

// Whose each part of an order line's budget classification is: the organ's code, the unit, the
// action (program to action number), the element and the sub-element.
struct OrigensClassificacao
{
    OrigemCampos orgao, unidade, acao, elemento, subelemento;
};

// The origins of the classification of an order or liquidation line of kind tipo ("OR" budget,
// "RE" restos, "EX" extra-budget) of the commitment named empenho ("empenho 3"): a budget line's
// is its budget line's and its commitment's sub-element, a resto's its commitment's former
// classification (the unit too when unidadeDoEmpenho), an extra-budget line's zeros are the
// order's (daOrdem). The organ, and else the unit, are the entity's (daEntidade).
OrigensClassificacao OrigensDaClassificacao(const QString& tipo, const QString& empenho,
    const OrigemCampos& daOrdem, const OrigemCampos& daEntidade, bool unidadeDoEmpenho);

// Appends the budget classification that opens every record of an order or liquidation line, from
// the program to the subelement, each field formatted (and checked) under its own name and origin.
void Classificacao(Registro& registro, const OrigensClassificacao& origens, const QString& programa,
    const QString& orgao, const QString& unidade, const QString& funcao, const QString& subfuncao,
    const QString& natureza, const QString& projAtiv, const QString& elemento, const QString& subelemento);

} // namespace pagamento

} // namespace sicom
