/*
 * Keeps a month's journal in compact columns and answers which of its lines a criterion claims.
 * Rows enter one at a time through Acrescentar. Each line stores its sequence, an index into a
 * shared list of distinct event texts, and the end of its key in one UTF-8 block. For every
 * indexed column present in the source, the line is also threaded onto a chain of lines of equal
 * value. ParaCadaLinha finds the chain for a column and value and walks it in journal order. The
 * CriterioLnc factories pair a column and value with an optional condition that reads Evento and
 * Chave back through the journal.
 */
#include "generation/ChaveLnc.h"

#include "generation/TabelasReferenciaTce.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace sicom {

namespace {

// The columns a criterion can name.
constexpr const char* kColunasIndexadas[] = { "RECEIT", "DESALD", "PKEMP", "ORDPGSEQ", "CONTA" };

// Matches case-insensitively and returns -1 when the column is absent, which the constructor and
// Acrescentar take as "no such column".
int campoPorNome(const QVector<FieldDef>& campos, const char* nome)
{
    for (int i = 0; i < campos.size(); ++i)
        if (campos.at(i).name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Removes only trailing spaces, not tabs or leading blanks, so "3.R.004  " becomes "3.R.004".
QString semBrancosFinais(QString texto)
{
    while (texto.endsWith(QLatin1Char(' ')))
        texto.chop(1);
    return texto;
}

bool ehNumerico(FieldType tipo)
{
    return tipo == FieldType::Integer || tipo == FieldType::LargeInt || tipo == FieldType::Float
        || tipo == FieldType::Numeric;
}

// A number column compares its values as numbers (FormaComparavel: equal when their exact texts
// are), kept here as the number's bits, without a text for every line: equal bits are equal
// numbers; -0 is 0 and every NaN is one, as their texts are.
quint64 chaveDoNumero(double numero)
{
    // All NaN payloads collapse to one quiet NaN. Because -0.0 == 0.0 holds, the assignment turns
    // -0 into +0, so both get the same bits.
    if (std::isnan(numero))
        numero = std::numeric_limits<double>::quiet_NaN();
    else if (numero == 0.0)
        numero = 0.0;
    quint64 bits = 0;
    // memcpy copies the double's bits into the integer without reinterpreting pointers.
    std::memcpy(&bits, &numero, sizeof bits);
    return bits;
}

// The number a line holds in a number column, as FormaComparavel reads it; none for a null,
// which equals nothing.
std::optional<quint64> numeroDaLinha(const FieldDef& def, const QVariant& valor)
{
    if (valor.isNull())
        return std::nullopt;
    // A Numeric value is held as a scaled integer, so with scale 2 the stored 12345 reads as
    // 123.45.
    if (def.type == FieldType::Numeric)
        return chaveDoNumero(double(valor.toLongLong()) / std::pow(10.0, def.scale));
    return chaveDoNumero(valor.toDouble());
}

// The number a criterion's value names, as FormaComparavel reads it; none for a text that is no
// number, which equals no line.
std::optional<quint64> numeroDoValor(const QString& valor)
{
    bool ok = false;
    // " 12,5 " becomes "12.5", which is 12.5. A text such as "abc" fails to parse, so it yields no
    // key and matches nothing.
    const double numero = valor.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::optional<quint64>(chaveDoNumero(numero)) : std::nullopt;
}

} // namespace

DiarioLnc::DiarioLnc(const QVector<FieldDef>& campos)
    : m_campos(campos)
    , m_campoSequencia(campoPorNome(campos, "SEQUENCIA"))
    , m_campoEvento(campoPorNome(campos, "EVENTO"))
    , m_campoChave(campoPorNome(campos, "CHAVE"))
{
    // Only columns found in campos get an Indice, so a criterion naming any other column finds
    // none and is called back for no line.
    for (const char* nome : kColunasIndexadas) {
        const int campo = campoPorNome(campos, nome);
        if (campo >= 0)
            m_indices.push_back({ QLatin1String(nome), campo, campos.at(campo),
                ehNumerico(campos.at(campo).type), {}, {}, {} });
    }
}

DiarioLnc DiarioLnc::DoConjunto(ClientDataSet& dados)
{
    DiarioLnc diario(dados.FieldDefs());
    // The dataset's filter is switched off before the loop, so the journal is read unfiltered, and
    // the dataset is left that way.
    dados.SetFiltered(false);
    for (int i = 0; i < dados.RecordCount(); ++i)
        diario.Acrescentar(dados.VisibleRow(i));
    return diario;
}

void DiarioLnc::Acrescentar(const ClientDataSet::Row& linha)
{
    // n is the new line's number and is taken before any vector grows, so it equals the index
    // every push_back below fills.
    const int n = Linhas();
    // An absent column reads as a null QVariant, giving sequence 0 and an empty event and key.
    const auto valor = [&](int campo) { return campo < 0 ? QVariant() : linha.at(campo); };
    m_sequencias.push_back(valor(m_campoSequencia).toInt());
    const QString evento = valor(m_campoEvento).toString();
    // Interns the event: each distinct text is stored once, and a line keeps only its position in
    // m_eventos.
    auto conhecido = m_eventoPorTexto.constFind(evento);
    if (conhecido == m_eventoPorTexto.constEnd()) {
        conhecido = m_eventoPorTexto.insert(evento, int(m_eventos.size()));
        m_eventos.append(evento);
    }
    m_eventoDaLinha.push_back(*conhecido);
    m_chaves.append(valor(m_campoChave).toString().toUtf8());
    // Stores cumulative ends: keys "AB" then "C" give m_chaves "ABC" with ends 2 and 3.
    m_fimChave.push_back(quint32(m_chaves.size()));
    for (Indice& indice : m_indices) {
        // proxima grows for every line, nulls included, so that its index stays equal to the line
        // number.
        indice.proxima.push_back(-1);
        Cadeia* achada = nullptr;
        if (!indice.numerico) {
            achada = &indice.porValor[FormaComparavel(indice.def, linha.at(indice.campo))];
        } else if (const std::optional<quint64> numero = numeroDaLinha(indice.def, linha.at(indice.campo))) {
            achada = &indice.porNumero[*numero];
        } else {
            continue; // a null is in no chain: no value equals it
        }
        Cadeia& cadeia = *achada;
        // Linking the previous last line to n keeps each chain in journal order at constant cost
        // per line.
        if (cadeia.ultima >= 0)
            indice.proxima[std::size_t(cadeia.ultima)] = n;
        else
            cadeia.primeira = n;
        cadeia.ultima = n;
    }
}

QString DiarioLnc::Chave(int linha) const
{
    const quint32 inicio = linha > 0 ? m_fimChave[std::size_t(linha - 1)] : 0;
    return QString::fromUtf8(
        m_chaves.constData() + inicio, qsizetype(m_fimChave[std::size_t(linha)] - inicio));
}

void DiarioLnc::ParaCadaLinha(
    const QString& coluna, const QString& valor, const std::function<void(int)>& porLinha) const
{
    // Scans at most five indices, comparing names case-insensitively. The first index with the
    // name answers, and the loop then returns.
    for (const Indice& indice : m_indices) {
        if (indice.nome.compare(coluna, Qt::CaseInsensitive) != 0)
            continue;
        const Cadeia* cadeia = nullptr;
        if (!indice.numerico) {
            const auto achada = indice.porValor.constFind(FormaComparavel(indice.def, valor));
            cadeia = achada == indice.porValor.constEnd() ? nullptr : &*achada;
        } else if (const std::optional<quint64> numero = numeroDoValor(valor)) {
            const auto achada = indice.porNumero.constFind(*numero);
            cadeia = achada == indice.porNumero.constEnd() ? nullptr : &*achada;
        }
        if (!cadeia)
            return;
        for (int linha = cadeia->primeira; linha >= 0; linha = indice.proxima[std::size_t(linha)])
            porLinha(linha);
        return;
    }
}

// With no condition, every line whose column equals nLanc is claimed.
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
    return { QStringLiteral("PKEmp"), pkEmp,
        [](const DiarioLnc& d, int linha) { return d.Evento(linha).startsWith(QLatin1String("2.R")); } };
}

const QStringList& EventosLiquidacao()
{
    // Built once, on the first call.
    static const QStringList eventos { QStringLiteral("3.R.004"), QStringLiteral("3.R.009"),
        QStringLiteral("3.R.009.1"), QStringLiteral("3.R.013"), QStringLiteral("3.R.014"),
        QStringLiteral("3.R.015"), QStringLiteral("3.R.016"), QStringLiteral("3.R.018"),
        QStringLiteral("3.R.020"), QStringLiteral("3.R.020.1"), QStringLiteral("3.R.021"),
        QStringLiteral("3.R.023"), QStringLiteral("3.R.025"), QStringLiteral("3.R.030") };
    return eventos;
}

CriterioLnc CriterioLnc::Liquidacao(const QString& pkEmp, const QString& numSub)
{
    return { QStringLiteral("PKEmp"), pkEmp, [pkEmp, numSub](const DiarioLnc& d, int linha) {
                // The event must equal a listed event exactly after its trailing spaces are
                // dropped. By contrast, AnulacaoLiquidacao accepts any event starting with "3.R".
                return EventosLiquidacao().contains(semBrancosFinais(d.Evento(linha)))
                    && ChaveNomeiaLiquidacao(d.Chave(linha), pkEmp, numSub);
            } };
}

CriterioLnc CriterioLnc::AnulacaoLiquidacao(const QString& pkEmp, const QString& numSubA)
{
    return { QStringLiteral("PKEmp"), pkEmp, [pkEmp, numSubA](const DiarioLnc& d, int linha) {
                return d.Evento(linha).startsWith(QLatin1String("3.R"))
                    && ChaveNomeiaLiquidacao(d.Chave(linha), pkEmp, numSubA);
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
    // Positions outside the key count as non-digits, so a match at either end of the key is
    // accepted.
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
    return { QStringLiteral("Conta"), conta, [](const DiarioLnc& d, int linha) {
                // Trailing spaces are dropped before the exact comparison with "3.R.058".
                return semBrancosFinais(d.Evento(linha)) == QLatin1String("3.R.058");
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
    // The file code is matched case-insensitively against the table; an unknown code yields
    // nullopt.
    for (const Linha& l : tabela)
        if (codigoArquivo.compare(QLatin1String(l.arquivo), Qt::CaseInsensitive) == 0)
            return RegistroChaveLnc { QLatin1String(l.codigo), l.tamanho };
    return std::nullopt;
}

} // namespace sicom
