#include "execution_files/AnexoII_RestosPagar.h"

#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "execution_files/AnexoII_Comum.h"
#include "execution_files/PagamentoComum.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/GeraSicom.h"
#include "generation/RegrasCredor.h"
#include "generation/Ret.h"

#include <QDate>

#include <cmath>

namespace sicom {

namespace {

using enum TipoCampo;

// The former category without its dots: the second one when the commitment has it.
#define RSP_CATEGORIA "REPLACE(COALESCE(C.CATEC_ANT2, C.CATEC_ANT), '.', '')"

// The classification of origin: program, the unit placeholder YY, function, subfunction, nature
// and number of the action, element and sub-element; null when any part is.
#define RSP_CLASSIFICACAO                                                                                    \
    "SUBSTRING(C.CFPRO_ANT FROM 8 FOR 4) || 'YY' || SUBSTRING(C.CFPRO_ANT FROM 1 FOR 2) || "                 \
    "SUBSTRING(C.CFPRO_ANT FROM 4 FOR 3) || SUBSTRING(C.CFPRO_ANT FROM 13 FOR 1) || "                        \
    "SUBSTRING(C.CFPRO_ANT FROM 14 FOR 3) || SUBSTRING(" RSP_CATEGORIA " FROM 1 FOR 6) || "                  \
    "SUBSTRING(" RSP_CATEGORIA " FROM 7 FOR 2)"

// The entity's restos a pagar of earlier years with what was paid and liquidated of each in the
// month; commitments alike in every descriptive column are one row. The creditor is an outer
// join: a commitment whose creditor is gone from the register is still a resto, named by the
// routine (CREDOR null, CODIF the code it names). CHAVES: the commitments a row adds up.
SICOM_SQL(SqlRestosPagar,
    "SELECT ORGAO, UNIDANT, CLASSIFICACAO, EMPRESA, ANO, NEMPG, DATAE, NOME, CODUNI_MS, "
    "CAST(SUM(VAORIGINAL) AS NUMERIC(18,2)) AS VAORIGINAL, CAST(SUM(VADEM) AS NUMERIC(18,2)) AS VADEM, "
    "CAST(SUM(PAGO) AS NUMERIC(18,2)) AS PAGO, CAST(SUM(LIQUIDADO) AS NUMERIC(18,2)) AS LIQUIDADO, "
    "MAX(CASE WHEN CREDOR IS NULL THEN CODIF END) AS CODIF, "
    "CASE WHEN COUNT(CREDOR) < COUNT(*) THEN NULL ELSE MAX(CREDOR) END AS CREDOR, "
    "LIST(CAST(PKEMP AS VARCHAR(12)), ' ') AS CHAVES FROM ("
    "SELECT CAST(? AS VARCHAR(10)) AS ORGAO, CAST(SUBSTRING(C.CODLO_ANT FROM 3 FOR 2) AS VARCHAR(2)) AS "
    "UNIDANT, "
    "CAST(" RSP_CLASSIFICACAO
    " AS VARCHAR(40)) AS CLASSIFICACAO, D.EMPRESA, EXTRACT(YEAR FROM C.DATAE) AS ANO, "
    "C.PKEMP, C.NEMPG, C.DATAE, F.NOME, C.CODUNI_MS, C.CODIF, F.CODIF AS CREDOR, "
    "SUM(C.VAORIGINAL) AS VAORIGINAL, SUM(C.VADEM) AS VADEM, "
    // Each commitment's own rows of the month, found through its key alone ("+ 0" keeps the
    // engine from also reading the whole month's date index for every commitment).
    "COALESCE((SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = C.PKEMP "
    "AND R.DTLAN + 0 BETWEEN ? AND ?), 0) AS PAGO, "
    "COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V WHERE V.PKEMP = C.PKEMP AND V.DATAE + 0 BETWEEN ? AND ?), "
    "0) "
    "AS LIQUIDADO "
    "FROM DESPES C INNER JOIN DESDIS D ON D.FICHA = C.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA "
    "LEFT JOIN DESFOR F ON F.CODIF = C.CODIF "
    "WHERE D.EMPRESA = ? AND D.BALCO LIKE '3211%' AND CAST(C.VADEM AS NUMERIC(14,2)) > 0 AND C.DATAE + 0 < ? "
    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12) TABRSP "
    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9 ORDER BY ANO, NEMPG, DATAE, NOME, CLASSIFICACAO, UNIDANT");

} // namespace

void ANEXO_II_RSP(ContextoRotina& contexto)
{
    EstadoGeracao& estado = contexto.Estado();
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("RSP") + estado.MesAno);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 - Detalhamento dos Restos a Pagar"));
    const OrigemCampos daEntidade = DaEntidade(estado.CodENTIDADE);
    const QString orgao = contexto.Escolhas().Orgao;
    const QString unidade = contexto.Escolhas().Unidade;
    const int ano = estado.Exerc.toInt();
    const int mes = qBound(1, estado.Mes.toInt(), 12);
    const bool janeiro = estado.Mes.toInt() == 1;
    const QDate inicio(ano, mes, 1);
    const QDate fim = inicio.addMonths(1).addDays(-1);
    bool ok = false;
    const int codigoEntidade = estado.CodENTIDADE.trimmed().toInt(&ok);
    const QVariant entidade = ok ? QVariant(codigoEntidade) : QVariant();

    // The month's liquidated amount only decides whether a resto is sent.
    ValoresDoArquivo campos;
    campos.valorOriginal = { QStringLiteral("10"), QStringLiteral("Valor Original") };
    campos.empenho = { QStringLiteral("10"), QStringLiteral("Valor do Empenho") };
    campos.pagamento = { QStringLiteral("10"), QStringLiteral("Valor Pago no Mês") };
    campos.liquidacao = { QString(), QStringLiteral("Valor Liquidado no Mês") };
    ComValoresDoMes(arquivo, entidade, fim, campos, [&] {
        Consulta restos(contexto, SqlRestosPagar);
        const auto col = [&restos](const char* nome) { return restos.Coluna(QLatin1String(nome)); };
        const Field unidadeAnterior = col("UNIDANT"), exercicio = col("ANO"),
                    classificacao = col("CLASSIFICACAO"), numero = col("NEMPG"), data = col("DATAE"),
                    credor = col("NOME"), codUniMs = col("CODUNI_MS"), inicial = col("VAORIGINAL"),
                    empenhado = col("VADEM"), pago = col("PAGO"), liquidado = col("LIQUIDADO"),
                    codif = col("CODIF"), codigoCredor = col("CREDOR"), chaves = col("CHAVES");
        restos.Abrir({ orgao, inicio, fim, inicio, fim, entidade, QDate(ano, 1, 1) });
        arquivo.DefinirTotal(restos.Quantidade());
        for (; !restos.Fim(); restos.Proxima()) {
            arquivo.Progresso();
            if (!janeiro && CentavosDe(pago.AsFloat()) == 0 && CentavosDe(liquidado.AsFloat()) == 0)
                continue;
            arquivo.Etapa(QStringLiteral("10 - Detalhamento dos Restos a Pagar"));
            CredorAusente(arquivo, QStringLiteral("Credor do Empenho"), codif, codigoCredor,
                QStringLiteral("O Empenho de Restos a Pagar \"") + numero.AsString()
                    + QStringLiteral("\" de ") + pagamento::textoData(data.AsDate()),
                QStringLiteral("foi enviado sem o credor"), OndeEmpenho);
            if (Empty(orgao))
                arquivo.Log(QStringLiteral("Código do Órgão"),
                    QStringLiteral("O código do órgão não pode ser vazio"),
                    DaEntidade(arquivo.Estado().CodENTIDADE), QStringLiteral("campo Órgão"));
            QString dotacao = QStringLiteral("0");
            if (!classificacao.IsNull()) {
                dotacao = classificacao.AsString();
                const QString unidadeDaDotacao = Empty(codUniMs.AsString()) ? unidade : codUniMs.AsString();
                const qsizetype posicao = dotacao.indexOf(QLatin1String("YY"));
                if (posicao >= 0)
                    dotacao.replace(posicao, 2, StrZero(unidadeDaDotacao, 2));
            }
            const QDate dataEmpenho = data.AsDate();
            // Whose the values are: the resto's former classification and first value are kept with
            // the restos a pagar, its number, date and value with the commitment.
            const QString empenho
                = QStringLiteral("empenho ") + numero.AsString() + u'/' + exercicio.AsString();
            const OrigemCampos doEmpenho { empenho, OndeEmpenho };
            const OrigemCampos doResto { empenho, OndeCategEconRestos };
            // Positions 3 to 112, the same in records 10 and 12; formatted (and checked) once.
            Registro identificacao = arquivo.Novo(QStringLiteral("10"));
            identificacao.Origem(daEntidade)
                .Campo(N, orgao, 2, QStringLiteral("Código do Órgão"))
                .Origem(doResto)
                .Campo(N, QStringLiteral("0"), 21)
                .Campo(CPFSemPontos, dotacao, 23, QStringLiteral("Dotação Original"))
                .Origem(doEmpenho)
                .Campo(N, numero.AsString(), 6, QStringLiteral("Número do Empenho"))
                .Campo(DSBarra, pagamento::textoData(dataEmpenho), 8, QStringLiteral("Data do Empenho"))
                .Origem({ QStringLiteral("credor ")
                        + TrimControle(codigoCredor.IsNull() ? codif.AsString() : codigoCredor.AsString())
                        + QStringLiteral(" do ") + empenho,
                    OndeFornecedores })
                .Campo(S, TrimControle(credor.AsString()).left(50), 50, QStringLiteral("Nome do Credor"));
            const QString comum = identificacao.Linha().mid(2);
            arquivo.Gravar(
                arquivo.Novo(QStringLiteral("10") + comum)
                    .Origem(doResto)
                    .Campo(V, inicial.AsString(), 13, QStringLiteral("Valor Original"))
                    .Origem(doEmpenho)
                    .Campo(V, empenhado.AsString(), 13, QStringLiteral("Valor do Empenho"))
                    .Base(
                        chaves.AsString().split(u' ', Qt::SkipEmptyParts), ValorEscrito(empenhado.AsString()))
                    .Origem({ QStringLiteral("pagamentos do mês do ") + empenho, OndeOrdemPagamento })
                    .Campo(V, pago.AsString(), 13, QStringLiteral("Valor Pago no Mês")));
            const QString anoEmpenho = pagamento::textoData(dataEmpenho).mid(6, 4);
            if (janeiro && anoEmpenho <= QLatin1String("2016")) {
                arquivo.Etapa(QStringLiteral("12 - Detalhamento da Encampação/Atribuição do Resto a Pagar"));
                arquivo.Gravar(
                    arquivo.Novo(QStringLiteral("12") + comum)
                        .Origem(doResto)
                        .Campo(S, QStringLiteral("02"), 2)
                        .Origem(daEntidade)
                        .Campo(N, orgao, 2, QStringLiteral("Código do Órgão"))
                        .Origem(doEmpenho)
                        .Campo(N, unidadeAnterior.AsString(), 2, QStringLiteral("Código da Unidade Anterior"))
                        .Origem(doResto)
                        .Campo(V, inicial.AsString(), 13, QStringLiteral("Valor Original"))
                        .Brancos(20));
            }
        }
    });
    arquivo.Fechar();
}

} // namespace sicom
