/*
 * Helpers shared by the builders of payment-order and liquidation records: quoting, cents and date
 * formatting, the month's bounds and entity code as statement parameters, the court's register of
 * restos liquidations, two warnings, the bank account of a document, and the budget classification
 * that opens each line. LerLiquidacoesRegistradas reads the register once into a hash, and callers
 * look rows up with ChaveLiquidacaoRegistrada built from the same commitment and order text.
 * DefinirConta writes the shared Var* account fields of EstadoGeracao, which later fields of the
 * same document read. Classificacao takes its field origins from OrigensDaClassificacao.
 */
#include "execution_files/PagamentoComum.h"

#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/base/TextoData.h"
#include "core/data/ClientDataSet.h"
#include "execution_files/AnexoII_Comum.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/Consulta.h"
#include "generation/EstadoGeracao.h"
#include "generation/GeraSicom.h"
#include "generation/LeituraCodigos.h"
#include "generation/Ret.h"

#include <cmath>

namespace sicom::pagamento {

namespace {

// The liquidations of restos as the court registered them, in the order the first row of each
// commitment and order is taken.
SICOM_SQL(SqlLiquidacoesRegistradas,
    "SELECT NUMEMP, NUMOP, NUMLIQ, DATALIQ, CAST(VALORLIQ AS NUMERIC(18,2)) AS VALORLIQ FROM TCEMS_LIQRESTOS "
    "ORDER BY NUMEMP, NUMOP, NUMLIQ");

} // namespace

QString entreAspas(const QString& texto)
{
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

qint64 centavos(const Field& campo)
{
    // A null field gives 0, the same as a stored zero; LerLiquidacoesRegistradas checks IsNull
    // itself before calling this when it must tell them apart.
    return campo.IsNull() ? 0 : CentavosDe(campo.AsFloat());
}

QString textoValor(qint64 valorCentavos)
{
    return TextoCentavos(valorCentavos);
}

QString textoData(const QDate& data)
{
    return data.isValid() ? TextoData(data) : QString();
}

MesDaEntidade::MesDaEntidade(const EstadoGeracao& estado)
{
    const int ano = estado.Exerc.toInt();
    const int mes = estado.Mes.toInt();
    // The month is clamped to 1..12, so a month of 0 (also what a non-numeric text reads as)
    // becomes January and 13 becomes December; fim is the day before the next month's first, e.g.
    // day 29 for month 2 of a leap year.
    inicio = QDate(ano, qBound(1, mes, 12), 1);
    fim = inicio.addMonths(1).addDays(-1);
    bool ok = false;
    const int codigo = estado.CodENTIDADE.trimmed().toInt(&ok);
    // A code that is not a number binds as SQL null rather than as 0.
    entidade = ok ? QVariant(codigo) : QVariant();
}

QString ChaveLiquidacaoRegistrada(const QString& empenho, const QString& ordem)
{
    // The separator keeps commitment "1" with order "23" apart from "12" with "3", as long as
    // neither part contains '|'.
    return empenho + QLatin1Char('|') + ordem;
}

QHash<QString, LiquidacaoRegistrada> LerLiquidacoesRegistradas(ContextoRotina& contexto)
{
    QHash<QString, LiquidacaoRegistrada> registradas;
    Consulta q(contexto, SqlLiquidacoesRegistradas);
    const Field empenho = q.Coluna(QStringLiteral("NUMEMP")), ordem = q.Coluna(QStringLiteral("NUMOP")),
                numero = q.Coluna(QStringLiteral("NUMLIQ")), data = q.Coluna(QStringLiteral("DATALIQ")),
                valor = q.Coluna(QStringLiteral("VALORLIQ"));
    q.Abrir();
    for (; !q.Fim(); q.Proxima()) {
        const QString k = ChaveLiquidacaoRegistrada(empenho.AsString(), ordem.AsString());
        // Rows arrive ordered by commitment, order and liquidation number, so the first row of
        // each key, the one with the first NUMLIQ, is kept and later rows of the same key are
        // ignored; a null VALORLIQ is stored as no value, not as 0.
        if (!registradas.contains(k))
            registradas.insert(k,
                { numero.AsString(), data.AsDate(),
                    valor.IsNull() ? std::nullopt : std::optional<qint64>(centavos(valor)) });
    }
    return registradas;
}

void AvisarLiquidacaoSemValor(ArquivoEmGeracao& arquivo, const QString& empenho, const QString& ordem)
{
    arquivo.Advertencia(QStringLiteral("Valor da Liquidação"),
        QStringLiteral("A liquidação de restos a pagar do empenho ") + entreAspas(empenho)
            + QStringLiteral(", Ordem Pagto: ") + entreAspas(ordem)
            + QStringLiteral(
                ", está cadastrada sem valor. Foi enviado o valor da liquidação na contabilidade."),
        OrigemCampos { QStringLiteral("liquidação de restos a pagar do empenho ") + TrimControle(empenho)
                + QStringLiteral(" da ordem de pagamento ") + TrimControle(ordem),
            OndeLiqRestos },
        QStringLiteral("Informe o Valor da Liquidação."));
}

QString NumeroLiquidacao(ArquivoEmGeracao& arquivo, const QString& numero, const QString& ordem)
{
    // Six characters or fewer pass unchanged; "1234567" is warned about and sent as "234567".
    if (numero.size() <= 6)
        return numero;
    arquivo.Advertencia(QStringLiteral("Numero da Liquidação"),
        QStringLiteral("O Numero da Liquidação da Ordem Pagto: ") + entreAspas(ordem)
            + QStringLiteral(" Excedeu o limite de 6 digitos."),
        OrigemCampos { QStringLiteral("liquidação ") + numero + QStringLiteral(" da ordem de pagamento ")
                + TrimControle(ordem) + QStringLiteral(" da ") + EntidadeOrigem(arquivo.Estado().CodENTIDADE),
            OndeLiquidacao },
        QStringLiteral(
            "O Sistema irá utilizar os ultimos 6 digitos deste numero, porem pode ocorrer duplicidade de "
            "registro. Evite Utilizar Numero de Lançamentos de Liquidação Maior que 100."));
    return numero.right(6);
}

void DefinirConta(TGeraSicom& gera, EstadoGeracao& estado, const QString& tipoConta, const QString& empresa,
    const QString& banco, const QString& agencia, const QString& conta)
{
    gera.VerificaTipoContaCorrente(tipoConta, empresa, banco, agencia, conta);
    // A non-empty class means the engine's check has set the account fields itself, so they are
    // left as it set them.
    if (!Empty(tipoConta))
        return;
    // The check logged the missing class and kept the last account's values; this document is
    // taken with its own account, not with the one before it.
    estado.VarTipoConta = tipoConta;
    estado.VarBanco = StrZero(banco.left(3), 3);
    // The agency keeps only its digits, the first four, zero-padded to four.
    estado.VarAgencia = StrZero(OnlyDigit(agencia).left(4), 4);
    const QString semBrancos = AllTrim(conta);
    // The trimmed account minus its last character, zero-padded to twelve, with the last character
    // as the check digit: "123456" gives body "12345" and digit "6"; qMax keeps an empty account
    // at length 0.
    estado.VarContaCor = StrZero(semBrancos.left(qMax<qsizetype>(0, semBrancos.size() - 1)), 12);
    estado.VarDigVerif = conta.right(1);
}

OrigensClassificacao OrigensDaClassificacao(const QString& tipo, const QString& empenho,
    const OrigemCampos& daOrdem, const OrigemCampos& daEntidade, bool unidadeDoEmpenho)
{
    // Extra-budget lines take organ and unit from the entity and every other part from the order.
    if (tipo == QLatin1String("EX"))
        return { daEntidade, daEntidade, daOrdem, daOrdem, daOrdem };
    if (tipo == QLatin1String("RE")) {
        // The earlier year's action is kept on the commitment's restos panel, its element and unit
        // in this program's window.
        const OrigemCampos acaoDoResto { empenho + QStringLiteral(" (restos a pagar)"), OndeRestosPagar };
        const OrigemCampos doResto { empenho, OndeCategEconRestos };
        return { daEntidade, unidadeDoEmpenho ? doResto : daEntidade, acaoDoResto, doResto, doResto };
    }
    const OrigemCampos daFicha { QStringLiteral("ficha da despesa do ") + empenho, OndeFichaDespesa };
    // Any kind other than "EX" or "RE" takes this path: action and element from the budget line's
    // card, the sub-element from the commitment.
    return { daEntidade, daEntidade, daFicha, daFicha, OrigemCampos { empenho, OndeEmpenho } };
}

void Classificacao(Registro& registro, const OrigensClassificacao& origens, const QString& programa,
    const QString& orgao, const QString& unidade, const QString& funcao, const QString& subfuncao,
    const QString& natureza, const QString& projAtiv, const QString& elemento, const QString& subelemento)
{
    using enum TipoCampo;
    // Each Origem applies to the fields after it until the next one, so acao is set again before
    // the function fields; the field order and widths (4, 2, 2, 2, 3, 1, 3, 6, 2) are the record's
    // layout.
    registro.Origem(origens.acao)
        .Campo(N, LerCodigo(programa), 4, QStringLiteral("Código do Programa"))
        .Origem(origens.orgao)
        .Campo(N, LerCodigo(orgao), 2, QStringLiteral("Código do Órgão"))
        .Origem(origens.unidade)
        .Campo(N, LerCodigo(unidade), 2, QStringLiteral("Código da Unidade"))
        .Origem(origens.acao)
        .Campo(N, LerCodigo(funcao), 2, QStringLiteral("Código Função"))
        .Campo(N, LerCodigo(subfuncao), 3, QStringLiteral("Código Sub Função"))
        .Campo(N, LerCodigo(natureza), 1, QStringLiteral("Natureza da Ação"))
        .Campo(N, LerCodigo(projAtiv), 3, QStringLiteral("Número do Projeto/Atividade"))
        .Origem(origens.elemento)
        .Codigo(elemento, 6, QStringLiteral("Elemento Despesa"),
            QStringLiteral("CATEGORIA, GRUPO, MODALIDADE, ELEMENTO"))
        .Origem(origens.subelemento)
        .Campo(N, LerCodigo(subelemento), 2, QStringLiteral("Subelemento"));
}

} // namespace sicom::pagamento
