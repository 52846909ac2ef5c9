#include "generation/ChaveLnc.h"

#include <array>

namespace sicom {

namespace {

int indiceCampo(const ClientDataSet& dados, const char* nome)
{
    return dados.FieldIndex(QLatin1String(nome));
}

QString textoDe(const ClientDataSet& dados, const ClientDataSet::Row& linha, const char* nome)
{
    const int indice = indiceCampo(dados, nome);
    return indice < 0 ? QString() : linha.at(indice).toString();
}

} // namespace

CriterioLnc CriterioLnc::Receita(const QString& nLanc)
{
    return { QStringLiteral("Receit"), nLanc, {} };
}

CriterioLnc CriterioLnc::AlteracaoOrcamentaria(const QString& nLanc)
{
    return { QStringLiteral("DesAld"), nLanc, {} };
}

CriterioLnc CriterioLnc::Empenho(const QString& pkEmp)
{
    return { QStringLiteral("PKEmp"), pkEmp, [](const ClientDataSet& d, const ClientDataSet::Row& r) {
                return textoDe(d, r, "Evento").startsWith(QLatin1String("2.R"));
            } };
}

const QStringList& EventosLiquidacao()
{
    static const QStringList eventos { QStringLiteral("3.R.004"), QStringLiteral("3.R.009"),
        QStringLiteral("3.R.009.1"), QStringLiteral("3.R.013"), QStringLiteral("3.R.014"),
        QStringLiteral("3.R.015"), QStringLiteral("3.R.016"), QStringLiteral("3.R.018"),
        QStringLiteral("3.R.020"), QStringLiteral("3.R.020.1"), QStringLiteral("3.R.021"),
        QStringLiteral("3.R.023"), QStringLiteral("3.R.025"), QStringLiteral("3.R.030") };
    return eventos;
}

CriterioLnc CriterioLnc::Liquidacao(const QString& pkEmp, const QString& numSub)
{
    return { QStringLiteral("PKEmp"), pkEmp,
        [pkEmp, numSub](const ClientDataSet& d, const ClientDataSet::Row& r) {
            QString evento = textoDe(d, r, "Evento");
            while (evento.endsWith(QLatin1Char(' ')))
                evento.chop(1);
            return EventosLiquidacao().contains(evento)
                && ChaveNomeiaLiquidacao(textoDe(d, r, "Chave"), pkEmp, numSub);
        } };
}

CriterioLnc CriterioLnc::AnulacaoLiquidacao(const QString& pkEmp, const QString& numSubA)
{
    return { QStringLiteral("PKEmp"), pkEmp,
        [pkEmp, numSubA](const ClientDataSet& d, const ClientDataSet::Row& r) {
            return textoDe(d, r, "Evento").startsWith(QLatin1String("3.R"))
                && ChaveNomeiaLiquidacao(textoDe(d, r, "Chave"), pkEmp, numSubA);
        } };
}

bool ChaveNomeiaLiquidacao(const QString& chave, const QString& pkEmp, const QString& numSub)
{
    const QString commitment = pkEmp.trimmed();
    const QString number = numSub.trimmed();
    // Without both numbers the key names no liquidation: matching "77." would claim every line
    // of the commitment.
    if (commitment.isEmpty() || number.isEmpty())
        return false;
    const QString parte = commitment + QLatin1Char('.') + number;
    const auto digito = [&](qsizetype i) {
        return i >= 0 && i < chave.size() && chave.at(i) >= u'0' && chave.at(i) <= u'9';
    };
    // The numbers must stand whole in the key: "12.3" is not part of "112.3" nor of "12.31".
    for (qsizetype at = chave.indexOf(parte); at >= 0; at = chave.indexOf(parte, at + 1))
        if (!digito(at - 1) && !digito(at + parte.size()))
            return true;
    return false;
}

CriterioLnc CriterioLnc::OrdemPagamento(const QString& nroOp)
{
    return { QStringLiteral("OrdPgSeq"), nroOp, {} };
}

CriterioLnc CriterioLnc::Transferencia(const QString& conta)
{
    return { QStringLiteral("Conta"), conta, [](const ClientDataSet& d, const ClientDataSet::Row& r) {
                QString evento = textoDe(d, r, "Evento");
                while (evento.endsWith(QLatin1Char(' ')))
                    evento.chop(1);
                return evento == QLatin1String("3.R.058");
            } };
}

std::optional<RegistroChaveLnc> RegistroChaveLncDoArquivo(const QString& codigoArquivo)
{
    struct Linha
    {
        const char* arquivo;
        const char* codigo;
        int tamanho;
    };
    static constexpr std::array<Linha, 8> tabela { {
        { "REC", "01", 15 },
        { "AOC", "03", 19 },
        { "EMP", "04", 33 },
        { "ANL", "05", 33 },
        { "LQD", "06", 76 },
        { "ALQ", "07", 90 },
        { "OPS", "10", 60 },
        { "TRB", "15", 58 },
    } };
    for (const Linha& l : tabela)
        if (codigoArquivo.compare(QLatin1String(l.arquivo), Qt::CaseInsensitive) == 0)
            return RegistroChaveLnc { QLatin1String(l.codigo), l.tamanho };
    return std::nullopt;
}

} // namespace sicom
