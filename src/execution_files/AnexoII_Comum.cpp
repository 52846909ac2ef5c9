#include "execution_files/AnexoII_Comum.h"

#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/FbError.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/Consulta.h"
#include "generation/EstadoGeracao.h"

#include <cmath>

namespace sicom {

bool CnpjValido(const QString& cnpj)
{
    const QString digitos = OnlyDigit(cnpj);
    if (digitos.size() != 14 || digitos.count(digitos.at(0)) == 14)
        return false;
    const auto digito = [&](int quantos) {
        static const int pesos[] = { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 };
        int soma = 0;
        for (int i = 0; i < quantos; ++i)
            soma += digitos.at(i).digitValue() * pesos[13 - quantos + i];
        const int resto = soma % 11;
        return resto < 2 ? 0 : 11 - resto;
    };
    return digitos.at(12).digitValue() == digito(12) && digitos.at(13).digitValue() == digito(13);
}

namespace {

// The entity's commitments and liquidations up to the month's end whose amount no cast of the
// file statements holds (read as the stored floating value: no cast here).
SICOM_SQL(SqlValoresForaDaFaixa,
    "SELECT D.NEMPG, D.DATAE, CAST(NULL AS INTEGER) AS NUMSUB, CAST(NULL AS DATE) AS DATAL, D.VADEM "
    "FROM DESPES D JOIN DESDIS F ON F.FICHA = D.FICHA "
    "WHERE F.EMPRESA = ? AND D.DATAE <= ? AND NOT ABS(D.VADEM) < 1e12 "
    "UNION ALL "
    "SELECT D.NEMPG, D.DATAE, L.NUMSUB, L.DATAE, L.VADEM "
    "FROM VIEWLIQ L JOIN DESPES D ON D.PKEMP = L.PKEMP JOIN DESDIS F ON F.FICHA = D.FICHA "
    "WHERE F.EMPRESA = ? AND L.DATAE <= ? AND NOT ABS(L.VADEM) < 1e12 "
    "ORDER BY 1, 2, 3");

bool estouroDeValor(const fb::FbError& erro)
{
    return erro.HasCode(fb::isc::arith_except) || erro.HasCode(fb::isc::numeric_out_of_range);
}

QString textoDoValor(double valor)
{
    if (std::isfinite(valor) && std::fabs(valor) < 1e18)
        return QString::number(valor, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    return QString::number(valor, 'g', 6);
}

} // namespace

void ComValoresDoMes(ArquivoEmGeracao& arquivo, const QVariant& empresa, const QDate& fimDoMes,
    const CampoDeValor& campo, const std::function<void()>& corpo)
{
    try {
        corpo();
        return;
    } catch (const fb::FbError& erro) {
        if (!estouroDeValor(erro))
            throw;
    }
    const QString nomeArquivo = arquivo.Estado().Arq;
    const QString onde = QStringLiteral("o campo \"%1\" do registro %2 do arquivo %3 (13 posições)")
                             .arg(campo.campo, campo.registro, nomeArquivo);
    QStringList linhas;
    Consulta valores(arquivo.Contexto(), SqlValoresForaDaFaixa);
    valores.Abrir({ empresa, fimDoMes, empresa, fimDoMes });
    const Field empenho = valores.Coluna(QStringLiteral("NEMPG")),
                data = valores.Coluna(QStringLiteral("DATAE")),
                liquidacao = valores.Coluna(QStringLiteral("NUMSUB")),
                dataLiquidacao = valores.Coluna(QStringLiteral("DATAL")),
                valor = valores.Coluna(QStringLiteral("VADEM"));
    for (; !valores.Fim(); valores.Proxima()) {
        const QString doEmpenho
            = QStringLiteral("Empenho \"%1\" de %2").arg(empenho.AsString().trimmed(), data.AsString());
        const QString origem = liquidacao.IsNull()
            ? QStringLiteral("do ") + doEmpenho
            : QStringLiteral("da Liquidação %1 de %2 do ")
                    .arg(liquidacao.AsString(), dataLiquidacao.AsString())
                + doEmpenho;
        const QString linha = QStringLiteral("O valor %1 %2 excede o maior valor que %3 admite.")
                                  .arg(textoDoValor(valor.AsFloat()), origem, onde);
        arquivo.Log(campo.campo, linha + QStringLiteral(" O arquivo não foi gerado."),
            QStringLiteral("Corrigir o valor na base de dados."));
        linhas << linha;
    }
    if (linhas.isEmpty())
        linhas << QStringLiteral("Um valor lido para %1 excede o maior valor que o campo admite.").arg(onde);
    throw fb::FbError(QStringLiteral("O arquivo %1 não pôde ser gerado:\n%2\n\nCorrija o valor na base de "
                                     "dados e gere a remessa novamente.")
                          .arg(nomeArquivo, linhas.join(QLatin1Char('\n'))));
}

} // namespace sicom
