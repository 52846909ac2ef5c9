/*
 * Turns field values into the fixed-width text of the layout, and reads the amounts and dates that
 * the values come as. Ret picks the shaping by field type: zero-filled numbers, amounts with a
 * comma and two decimals, dates with or without slashes, and blank-filled text. Amounts are read
 * as whole ten-thousandths in a 64-bit integer and rounded half away from zero to cents, the same
 * way in formatarValor and in ValorEscrito, so a checked value equals the written one. Montante
 * carries a double, along with exact cents while the cents are still known.
 */
#include "generation/Ret.h"

#include "core/base/TextoData.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace sicom {

namespace {

QString semQuebrasCrLf(const QString& valor)
{
    // Only "\r\n" pairs are removed; a lone '\r' or '\n' stays. Text without any '\r' is returned
    // as it is.
    if (!valor.contains(QLatin1Char('\r')))
        return valor;
    QString resultado = valor;
    resultado.remove(QStringLiteral("\r\n"));
    return resultado;
}

bool vazioOuBranco(const QString& valor)
{
    // Only the space counts as blank here; a tab makes the value non-empty.
    for (QChar c : valor)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

// Zeros in front until the text without its surrounding blanks and control characters
// reaches the width; nothing is ever cut.
QString zerosAte(const QString& texto, int tamanho)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1).unicode() <= 32)
        --fim;
    qsizetype inicio = 0;
    while (inicio < fim && texto.at(inicio).unicode() <= 32)
        ++inicio;
    if (fim - inicio >= tamanho)
        return texto;
    // Once a zero leads, blanks in front count as text: only the trailing ones are dropped.
    const qsizetype zeros = qMax<qsizetype>(1, tamanho - fim);
    QString campo(zeros + texto.size(), Qt::Uninitialized);
    QChar* destino = std::fill_n(campo.begin(), zeros, QLatin1Char('0'));
    std::copy(texto.cbegin(), texto.cend(), destino);
    return campo;
}

// The text without the characters of fora (the value itself when it has none of them).
template <std::size_t N> QString semCaracteres(const QString& texto, const char16_t (&fora)[N])
{
    const auto sai = [&fora](QChar c) { return std::find(fora, fora + N, c.unicode()) != fora + N; };
    const auto primeiro = std::find_if(texto.cbegin(), texto.cend(), sai);
    // With nothing to drop, the input is returned without a copy.
    if (primeiro == texto.cend())
        return texto;
    QString resultado(texto.size(), Qt::Uninitialized);
    // The part before the first dropped character is copied whole, then the rest is filtered; the
    // result is then cut to what was written.
    QChar* destino = std::copy(texto.cbegin(), primeiro, resultado.begin());
    destino = std::remove_copy_if(primeiro, texto.cend(), destino, sai);
    resultado.truncate(destino - resultado.cbegin());
    return resultado;
}

QString formatarValor(const QString& valor, int tamanho)
{
    // An empty value is zero: width 8 gives "00000,00", and a width under 4 still gives "0,00".
    if (valor.isEmpty())
        return QString(qMax(0, tamanho - 4), QLatin1Char('0')) + QStringLiteral("0,00");

    // LerValorDezMilesimos throws for text it cannot read, and formatarValor lets that exception
    // reach Ret's caller.
    const qint64 dezMilesimos = LerValorDezMilesimos(valor);
    const qint64 absoluto = dezMilesimos < 0 ? -dezMilesimos : dezMilesimos;
    const qint64 centavos = (absoluto + 50) / 100; // halves away from zero
    // A negative amount that rounds to zero cents, such as "-0,004", is written without a sign.
    const bool negativo = dezMilesimos < 0 && centavos != 0;

    // The digits of the whole part, a comma and two decimals, written from the end.
    char digitos[32];
    char* inicio = std::end(digitos);
    qint64 resto = centavos;
    *--inicio = char('0' + resto % 10);
    resto /= 10;
    *--inicio = char('0' + resto % 10);
    resto /= 10;
    *--inicio = ',';
    do {
        *--inicio = char('0' + resto % 10);
        resto /= 10;
    } while (resto != 0);
    const qsizetype tamanhoTexto = std::end(digitos) - inicio;

    // The sign takes the place of a leading zero; when the digits fill the width it is put in
    // front (the field is then too wide and the writer refuses it) rather than silently
    // overwriting the first digit.
    const bool haEspacoParaSinal = tamanhoTexto < tamanho;
    // Example: "-12,345" reads as -123450 ten-thousandths, which rounds to 1235 cents and gives
    // "12,35". At width 8 this is padded to "00012,35", which becomes "-0012,35"; at width 5 it
    // becomes "-12,35", six characters.
    const qsizetype largura
        = qMax<qsizetype>(tamanhoTexto, tamanho) + (negativo && !haEspacoParaSinal ? 1 : 0);
    QString texto(largura, Qt::Uninitialized);
    QChar* destino = std::fill_n(texto.begin(), largura - tamanhoTexto, QLatin1Char('0'));
    std::copy(inicio, std::end(digitos), destino);
    if (negativo)
        texto[0] = QLatin1Char('-');
    return texto;
}

QString formatarData(const QString& valor, bool comBarras, const QString& seVazio)
{
    if (vazioOuBranco(valor))
        return seVazio;
    // A date that LerData cannot read throws ConversionError out of Ret.
    return TextoData(LerData(valor), comBarras);
}

} // namespace

QString TrimControle(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    // Every character with code 32 or below (space, tab, line breaks and other controls) is
    // trimmed from both ends.
    while (inicio < fim && texto.at(inicio).unicode() <= 32)
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= 32)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

namespace {

// One table serves both NomeTipoCampo and TipoCampoDoNome; names must match exactly, case
// included.
constexpr std::pair<const char*, TipoCampo> NomesDosTipos[]
    = { { "S", TipoCampo::S }, { "N", TipoCampo::N }, { "V", TipoCampo::V }, { "D", TipoCampo::D },
          { "DSBarra", TipoCampo::DSBarra }, { "CPFSemPontos", TipoCampo::CPFSemPontos } };

} // namespace

QString NomeTipoCampo(TipoCampo tipo)
{
    for (const auto& [texto, umTipo] : NomesDosTipos)
        if (umTipo == tipo)
            return QLatin1String(texto);
    return QString();
}

std::optional<TipoCampo> TipoCampoDoNome(const QString& nome)
{
    for (const auto& [texto, tipo] : NomesDosTipos)
        if (nome == QLatin1String(texto))
            return tipo;
    return std::nullopt;
}

QString Ret(TipoCampo Tipo, const QString& Valor, int Tamanho)
{
    // A negative width is taken as 0.
    const int tamanho = qMax(0, Tamanho);
    switch (Tipo) {
    case TipoCampo::N:
        return zerosAte(semCaracteres(Valor, { u'.', u',' }), tamanho);
    case TipoCampo::CPFSemPontos:
        return zerosAte(semCaracteres(Valor, { u'.', u'-', u'/', u',' }), tamanho);
    case TipoCampo::V:
        return formatarValor(Valor, tamanho);
    case TipoCampo::D:
        // Dates ignore the width; for a blank value, DSBarra writes eight blanks and D writes an
        // empty text.
        return formatarData(Valor, true, QString());
    case TipoCampo::DSBarra:
        return formatarData(Valor, false, QString(8, QLatin1Char(' ')));
    case TipoCampo::S:
        break;
    }
    const QString r = semQuebrasCrLf(Valor);
    // Text longer than the field is cut, so "ABCDE" at width 3 gives "ABC"; shorter text is
    // padded, so "AB" at width 4 gives "AB  ".
    if (r.size() >= tamanho)
        return r.left(tamanho); // the value itself when it fits exactly: no copy
    // Text and blanks written once into a string of the field's width.
    QString campo(tamanho, Qt::Uninitialized);
    QChar* destino = std::copy(r.cbegin(), r.cend(), campo.begin());
    std::fill(destino, campo.end(), QLatin1Char(' '));
    return campo;
}

QString Ret(const QString& Tipo, const QString& Valor, int Tamanho)
{
    if (const std::optional<TipoCampo> tipo = TipoCampoDoNome(Tipo))
        return Ret(*tipo, Valor, Tamanho);
    // An unknown type name cuts the value to the width but never pads it.
    return semQuebrasCrLf(Valor).left(qMax(0, Tamanho));
}

namespace {

// "DD/MM/YYYY" in ASCII digits, the form nearly every date comes in, read without the
// patterns below; any other form takes the general reading.
std::optional<QDate> dataComum(QStringView texto)
{
    // Only the exact DD/MM/YYYY shape is taken here; "1/3/2017" returns nothing and goes on to the
    // general reading.
    if (texto.size() != 10 || texto[2] != u'/' || texto[5] != u'/')
        return std::nullopt;
    int partes[3] = { 0, 0, 0 };
    const int inicio[3] = { 0, 3, 6 };
    const int tamanho[3] = { 2, 2, 4 };
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < tamanho[p]; ++i) {
            const char16_t c = texto[inicio[p] + i].unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            partes[p] = partes[p] * 10 + (c - u'0');
        }
    // The date may be invalid, as with "31/02/2017"; LerData checks it before using it.
    return QDate(partes[2], partes[1], partes[0]);
}

QStringView semControleNasPontas(QStringView texto)
{
    while (!texto.isEmpty() && texto.front().unicode() <= 32)
        texto = texto.sliced(1);
    while (!texto.isEmpty() && texto.back().unicode() <= 32)
        texto.chop(1);
    return texto;
}

} // namespace

double ValorEscrito(const QString& valor)
{
    // Blank text gives 0 rather than an error.
    if (semControleNasPontas(valor).isEmpty())
        return 0;
    try {
        const qint64 dezMilesimos = LerValorDezMilesimos(valor);
        const qint64 absoluto = dezMilesimos < 0 ? -dezMilesimos : dezMilesimos;
        // This is the same rounding as formatarValor, so "12,345" gives 12.35.
        const double centavos = double((absoluto + 50) / 100); // halves away from zero, as written
        return (dezMilesimos < 0 ? -centavos : centavos) / 100.0;
    } catch (const ConversionError&) {
        return 0;
    }
}

qint64 LerValorDezMilesimos(const QString& valor)
{
    const auto invalido = [&valor]() {
        return ConversionError(
            ConversionError::Kind::Float, QStringLiteral("'%1' não é um valor numérico válido").arg(valor));
    };
    const auto grande = [&valor]() {
        return ValorForaDaFaixa(
            ConversionError::Kind::Float, QStringLiteral("'%1' é um valor grande demais").arg(valor));
    };
    // Plain digits with at most one "." or "," before the decimals, as amounts nearly always
    // come: read without the pattern below (same result; anything else takes the long way).
    {
        QStringView t = semControleNasPontas(valor);
        bool menos = false;
        if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
            menos = t.front() == u'-';
            t = t.sliced(1);
        }
        qsizetype separador = -1;
        // The quick path takes an optional sign, then digits with at most one '.' or ',', read as
        // the decimal point. A second separator or any other character sends the text to the
        // general reading.
        bool simples = !t.isEmpty();
        for (qsizetype i = 0; simples && i < t.size(); ++i) {
            const char16_t c = t[i].unicode();
            if (c == u'.' || c == u',')
                simples = separador < 0 && (separador = i, true);
            else
                simples = c >= u'0' && c <= u'9';
        }
        const qsizetype fimInteiros = separador < 0 ? t.size() : separador;
        const qsizetype casas = separador < 0 ? 0 : t.size() - separador - 1;
        // At most 14 integer digits are allowed, so multiplying by 10000 keeps the value below
        // 10^18, inside qint64. A lone separator has no digits and goes to the general reading,
        // which rejects it.
        if (simples && fimInteiros <= 14 && (fimInteiros > 0 || casas > 0)) {
            qint64 escalado = 0;
            for (qsizetype i = 0; i < fimInteiros; ++i)
                escalado = escalado * 10 + (t[i].unicode() - u'0');
            escalado *= 10000;
            qint64 fracao = 0;
            for (qsizetype i = 0; i < 4; ++i)
                fracao = fracao * 10 + (i < casas ? t[separador + 1 + i].unicode() - u'0' : 0);
            escalado += fracao;
            // Only the fifth decimal decides the rounding: "0,00015" gives 2 ten-thousandths and
            // "0,00014" gives 1.
            if (casas > 4 && t[separador + 5] >= u'5')
                escalado += 1;
            return menos ? -escalado : escalado;
        }
    }
    QString texto = TrimControle(valor);
    bool negativo = false;
    if (texto.startsWith(QLatin1Char('-')) || texto.startsWith(QLatin1Char('+'))) {
        negativo = texto.at(0) == QLatin1Char('-');
        texto = texto.mid(1);
    }
    // Example: "1e3" becomes 10000000 ten-thousandths; values above 9e14 in magnitude throw as too
    // large.
    if (texto.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        // Scientific notation only comes from floating-point renderings; read it as such.
        bool ok = false;
        const double numero = QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            throw invalido();
        if (!std::isfinite(numero) || std::fabs(numero) > 9.0e14)
            throw grande();
        const qint64 escalado = std::llround(numero * 10000.0);
        return negativo ? -escalado : escalado;
    }
    // When a comma is present, dots are thousands separators: "1.234,5" becomes "1234.5", which is
    // 12345000 ten-thousandths.
    if (texto.contains(QLatin1Char(',')))
        texto.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));

    static const QRegularExpression formato(QStringLiteral("^([0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch partes = formato.match(texto);
    // Text with no digits on either side of the point, such as "." or a lone "-", is invalid.
    if (!partes.hasMatch() || (partes.captured(1).isEmpty() && partes.captured(2).isEmpty()))
        throw invalido();
    const QString inteiros = partes.captured(1);
    const QString decimais = partes.captured(2);
    if (inteiros.size() > 14)
        throw grande();

    qint64 escalado = inteiros.isEmpty() ? 0 : inteiros.toLongLong() * 10000;
    const QString quatro = decimais.left(4).leftJustified(4, QLatin1Char('0'));
    escalado += quatro.toLongLong();
    if (decimais.size() > 4 && decimais.at(4) >= QLatin1Char('5'))
        escalado += 1;
    return negativo ? -escalado : escalado;
}

QString TextoCentavos(qint64 centavos)
{
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    // Always two decimals with a dot: -5 gives "-0.05", and 12345 gives "123.45".
    return (centavos < 0 ? QStringLiteral("-") : QString()) + QString::number(absoluto / 100)
        + QLatin1Char('.') + QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

QString ValorNaMensagem(const Montante& valor)
{
    // For messages, the dot of Texto becomes a comma, so "123.45" shows as "123,45".
    return valor.Texto().replace(QLatin1Char('.'), QLatin1Char(','));
}

Montante& Montante::operator+=(const Montante& outro)
{
    // The double is always summed. The exact cents are kept only while both sides have them and
    // each is under 10^17 in magnitude, so the sum fits in qint64; once dropped, they stay dropped
    // for all later sums.
    valor += outro.valor;
    // Cents of 1e15 and beyond are no amount: the sum of such parts is the stored values'.
    if (centavos && outro.centavos && std::llabs(*centavos) < 100'000'000'000'000'000
        && std::llabs(*outro.centavos) < 100'000'000'000'000'000)
        *centavos += *outro.centavos;
    else
        centavos.reset();
    return *this;
}

int Montante::Sinal() const
{
    // When the exact cents are known, they decide the sign instead of the double.
    if (centavos)
        return *centavos > 0 ? 1 : *centavos < 0 ? -1 : 0;
    return valor > 0 ? 1 : valor < 0 ? -1 : 0;
}

QString Montante::Texto() const
{
    if (centavos)
        return TextoCentavos(*centavos);
    // Two decimals while the digits stay readable; an exponent beyond.
    if (std::isfinite(valor) && std::fabs(valor) < 1e18)
        return QString::number(valor, 'f', 2);
    return QString::number(valor, 'g', QLocale::FloatingPointShortest);
}

QDate LerData(const QString& valor)
{
    if (const std::optional<QDate> comum = dataComum(semControleNasPontas(valor)); comum && comum->isValid())
        return *comum;
    // The general reading keeps the text before the first blank and before any 'T', so "10/03/2017
    // 00:00:00" and "2017-03-10T08:00" are both read as dates.
    const QString texto = TrimControle(valor).section(QLatin1Char(' '), 0, 0).section(QLatin1Char('T'), 0, 0);
    static const QRegularExpression diaMesAno(
        QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$"));
    static const QRegularExpression anoMesDia(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    QDate data;
    if (const auto m = diaMesAno.match(texto); m.hasMatch()) {
        int ano = m.captured(3).toInt();
        // Two-digit years below 50 are in the 2000s and the rest are in the 1900s: "10/03/17" is
        // 2017, and "10/03/87" is 1987.
        if (m.captured(3).size() == 2)
            ano += ano < 50 ? 2000 : 1900;
        data = QDate(ano, m.captured(2).toInt(), m.captured(1).toInt());
    } else if (const auto m = anoMesDia.match(texto); m.hasMatch()) {
        data = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    // Text that matches neither form, or that names no real day, throws ConversionError.
    if (!data.isValid())
        throw ConversionError(
            ConversionError::Kind::Date, QStringLiteral("'%1' não é uma data válida").arg(valor));
    return data;
}

} // namespace sicom
