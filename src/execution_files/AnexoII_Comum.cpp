/*
 * Turns an engine overflow met while a file is written into an error that stops the run and names
 * every amount behind it. ComValoresDoMes runs the file's body. When the body throws the engine's
 * numeric overflow (but not a string truncation) or ValorForaDaFaixa, it reads
 * SqlValoresForaDaFaixa. That query unions six kinds of stored amounts of the entity, up to the
 * month's end, whose magnitude is 10^12 or more. Each kind is switched on by the first parameter
 * of its branch. Each row found is logged against the field it feeds and added to the message of
 * the FbError that ends the run. Any other exception, and a normal return, pass through unchanged.
 */
#include "execution_files/AnexoII_Comum.h"

#include "core/base/Centavos.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/FbError.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/Consulta.h"
#include "generation/EstadoGeracao.h"
#include "generation/Ret.h"

namespace sicom {

namespace {

// The entity's amounts up to the month's end that no cast of the file statements holds (read
// as the stored floating value: no cast here), of each kind the file reads (a bound 1 per
// kind): the commitment's amount and original amount, the liquidation's amount and paid
// amount, a payment of an order and a retention.
// clang-format off
#define SICOM_VALOR_FORA_DA_FAIXA(ORIGEM, COLUNAS, DE, DATA, VALOR)                                          \
    "SELECT " ORIGEM ", D.NEMPG, D.DATAE, " COLUNAS ", " VALOR " AS VALOR FROM " DE                          \
    " JOIN DESDIS F ON F.FICHA = D.FICHA WHERE CAST(? AS INTEGER) = 1 AND F.EMPRESA = ? AND " DATA " <= ? "  \
    "AND NOT ABS(" VALOR ") < 1e12 "
// Branches with no liquidation, movement date or payment order fill those three columns with typed
// nulls, so every UNION ALL branch keeps the same column list. The names NUMSUB, DATAL and ORDPG
// come from the first branch's aliases.
#define SICOM_SEM_MOVIMENTO "CAST(NULL AS INTEGER), CAST(NULL AS DATE), CAST(NULL AS INTEGER)"
#define SICOM_DA_LIQUIDACAO "VIEWLIQ L JOIN DESPES D ON D.PKEMP = L.PKEMP"
// The placeholders come in triples (flag, entity, date), one per branch, in ORIGEM order 1 to 6.
// The caller must push them in that order. A null amount makes NOT ABS(...) < 1e12 unknown, so it
// gives no row. The rows are ordered by commitment number, commitment date, liquidation, ORIGEM
// and movement date (columns 2, 3, 4, 1, 5).
SICOM_SQL(SqlValoresForaDaFaixa,
    SICOM_VALOR_FORA_DA_FAIXA("1 AS ORIGEM", "CAST(NULL AS INTEGER) AS NUMSUB, CAST(NULL AS DATE) AS DATAL, "
        "CAST(NULL AS INTEGER) AS ORDPG", "DESPES D", "D.DATAE", "D.VADEM") "UNION ALL "
    SICOM_VALOR_FORA_DA_FAIXA("2", SICOM_SEM_MOVIMENTO, "DESPES D", "D.DATAE", "D.VAORIGINAL") "UNION ALL "
    SICOM_VALOR_FORA_DA_FAIXA("3", "L.NUMSUB, L.DATAE, CAST(NULL AS INTEGER)", SICOM_DA_LIQUIDACAO, "L.DATAE",
        "L.VADEM") "UNION ALL "
    SICOM_VALOR_FORA_DA_FAIXA("4", "L.NUMSUB, L.DATAE, CAST(NULL AS INTEGER)", SICOM_DA_LIQUIDACAO, "L.DATAE",
        "L.VAPAG") "UNION ALL "
    SICOM_VALOR_FORA_DA_FAIXA("5", "R.NUMSUB, R.DTLAN, R.ORDPG",
        "RATEIO_PAGAMENTO R JOIN DESPES D ON D.PKEMP = R.PKEMP", "R.DTLAN", "R.VALOR") "UNION ALL "
    SICOM_VALOR_FORA_DA_FAIXA("6", "A.NUMSUB, CAST(NULL AS DATE), CAST(NULL AS INTEGER)",
        "DESCSUB A JOIN DESPES D ON D.PKEMP = A.PKEMP", "D.DATAE", "A.VALOR")
    "ORDER BY 2, 3, 4, 1, 5");
// clang-format on
#undef SICOM_VALOR_FORA_DA_FAIXA
#undef SICOM_SEM_MOVIMENTO
#undef SICOM_DA_LIQUIDACAO

} // namespace

void ComValoresDoMes(ArquivoEmGeracao& arquivo, const QVariant& empresa, const QDate& fimDoMes,
    const ValoresDoArquivo& campos, const std::function<void()>& corpo)
{
    try {
        corpo();
        return;
    } catch (const fb::FbError& erro) {
        // A text too long for its column comes under the overflow's first code too: it is no
        // amount out of range, and goes on as the server's own error.
        if (!erro.NumericOverflow() || erro.HasCode(fb::isc::string_truncation))
            throw;
    } catch (const ValorForaDaFaixa&) {
        // An amount read whose cents no field holds (CentavosDe), named as the engine's overflow is.
    }
    // The file's name, quoted in every place description and in the final message.
    const QString nomeArquivo = arquivo.Estado().Arq;
    // By ORIGEM, 1 to 6.
    const CampoDeValor* porOrigem[] = { &campos.empenho, &campos.valorOriginal, &campos.liquidacao,
        &campos.pagoDaLiquidacao, &campos.pagamento, &campos.retencao };
    // A field without record is an amount the file only adds up.
    const auto onde = [&](const CampoDeValor& campo) {
        // For example, a summed field "Total" of a file X reads as: a soma "Total" do arquivo X. A
        // field with record "10" names the record and the 13 positions the value field has.
        return campo.registro.isEmpty()
            ? QStringLiteral("a soma \"%1\" do arquivo %2").arg(campo.campo, nomeArquivo)
            : QStringLiteral("o campo \"%1\" do registro %2 do arquivo %3 (13 posições)")
                  .arg(campo.campo, campo.registro, nomeArquivo);
    };
    QVariantList parametros;
    QStringList camposLidos;
    for (const CampoDeValor* campo : porOrigem) {
        // Each kind pushes the three values its branch's placeholders take. The flag is 1 only
        // when the file reads that kind. For example, ValoresDoArquivo("10", "Valor Bruto do
        // Empenho") fills only empenho and liquidacao, so the flags run 1,0,1,0,0,0 over 18
        // parameters.
        parametros << (campo->campo.isEmpty() ? 0 : 1) << empresa << fimDoMes;
        // Each place is kept once. In EMP both kinds share one field, so the list holds one entry,
        // and the single-field message at the end is chosen.
        if (!campo->campo.isEmpty() && !camposLidos.contains(onde(*campo)))
            camposLidos << onde(*campo);
    }
    QStringList linhas;
    Consulta valores(arquivo.Contexto(), SqlValoresForaDaFaixa);
    valores.Abrir(parametros);
    const Field origem = valores.Coluna(QStringLiteral("ORIGEM"));
    const Field empenho = valores.Coluna(QStringLiteral("NEMPG")),
                data = valores.Coluna(QStringLiteral("DATAE"));
    const Field liquidacao = valores.Coluna(QStringLiteral("NUMSUB"));
    const Field dataDoMovimento = valores.Coluna(QStringLiteral("DATAL"));
    const Field ordem = valores.Coluna(QStringLiteral("ORDPG")),
                valor = valores.Coluna(QStringLiteral("VALOR"));
    for (; !valores.Fim(); valores.Proxima()) {
        // An ORIGEM outside 1 to 6 is skipped, so porOrigem is never indexed out of its six
        // entries.
        const int tipo = origem.AsInteger();
        if (tipo < 1 || tipo > 6)
            continue;
        const CampoDeValor& campo = *porOrigem[tipo - 1];
        // The amount is quoted as the stored floating value, since the query casts nothing. The
        // message therefore shows what the database holds, not a rounded figure.
        const QString texto = ValorNaMensagem(valor.AsFloat());
        // Both phrases are built for every row, and each case below uses the ones its kind has.
        // Rows of kinds 1 and 2 carry null liquidation, date and order columns.
        const QString doEmpenho
            = QStringLiteral("do Empenho \"%1\" de %2").arg(empenho.AsString().trimmed(), data.AsString());
        const QString daLiquidacao = QStringLiteral("da Liquidação %1").arg(liquidacao.AsString());
        const QString doMovimento = dataDoMovimento.AsString();
        QString qual;
        switch (tipo) {
        case 1:
            qual = QStringLiteral("O valor %1 %2").arg(texto, doEmpenho);
            break;
        case 2:
            qual = QStringLiteral("O valor original %1 %2").arg(texto, doEmpenho);
            break;
        case 3:
            qual = QStringLiteral("O valor %1 %2 de %3 %4").arg(texto, daLiquidacao, doMovimento, doEmpenho);
            break;
        case 4:
            qual = QStringLiteral("O valor pago %1 %2 de %3 %4")
                       .arg(texto, daLiquidacao, doMovimento, doEmpenho);
            break;
        case 5:
            qual = QStringLiteral("O valor %1 do Pagamento de %2 da Ordem de Pagamento %3 (%4 %5)")
                       .arg(texto, doMovimento, ordem.AsString(), daLiquidacao, doEmpenho);
            break;
        default:
            qual = QStringLiteral("O valor %1 da Retenção %2 %3").arg(texto, daLiquidacao, doEmpenho);
            break;
        }
        // The same sentence goes to the log (with the stop notice) and to the final message.
        const QString linha = qual + QStringLiteral(" excede o maior valor que %1 admite.").arg(onde(campo));
        // The log points the user to the screen where the value is kept. Payments of orders (5) go
        // to the payment-order screen, the commitment's own amounts (1, 2) to the commitment
        // screen, and liquidation amounts and retentions (3, 4, 6) to the liquidation screen.
        arquivo.Log(campo.campo, linha + QStringLiteral(" O arquivo não foi gerado."),
            OrigemCampos { QStringLiteral("empenho ") + empenho.AsString().trimmed() + QStringLiteral(" de ")
                    + data.AsString(),
                tipo == 5       ? OndeOrdemPagamento
                    : tipo <= 2 ? OndeEmpenho
                                : OndeLiquidacao },
            QStringLiteral("Corrigir o valor."));
        linhas << linha;
    }
    // When no stored amount reaches 10^12, the overflow has no row to name. The message then names
    // the one place the file reads or, with several places, the file's value fields in general.
    if (linhas.isEmpty())
        linhas << (camposLidos.size() == 1
                ? QStringLiteral("Um valor lido para %1 excede o maior valor que o campo admite.")
                      .arg(camposLidos.first())
                : QStringLiteral("Um valor lido para o arquivo %1 excede o maior valor que os seus campos "
                                 "de valor (13 posições) admitem.")
                      .arg(nomeArquivo));
    // Raised as an FbError carrying the whole message, so the caller meets it as it would meet the
    // engine's own error, and the run stops here.
    throw fb::FbError(QStringLiteral("O arquivo %1 não pôde ser gerado:\n%2\n\nCorrija o valor na base de "
                                     "dados e gere a remessa novamente.")
                          .arg(nomeArquivo, linhas.join(QLatin1Char('\n'))));
}

} // namespace sicom
