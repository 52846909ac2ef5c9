#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <array>

namespace sicom {

// Utility routines shared by every window and file routine. They follow the rules the
// file layouts were built on, not the nearest Qt helper: "blank" is the space character
// only (tabs and line breaks are ordinary characters), upper-casing touches a-z only,
// positions count from 1 and numbers are written in the Brazilian style whatever the
// machine's locale. Routines that read numbers from text raise sicom::ConversionError.
// The routines on widgets are in core/ui/FuncoesJanelas.h, those on the database in
// core/data/FuncoesBanco.h.

// ---- month names (the third one without the cedilla, as the court's texts write it)
extern const std::array<QString, 12> Meses;

// ---- one-character tests (true when the text occurs in the routine's character set)
bool IsDigit(const QString& character);
bool IsCarac(const QString& character);
bool IsDigit_Carac(const QString& character);

// ---- text routines
bool Empty(const QString& text); // no characters, or blanks only
QString AllTrim(const QString& text); // every blank removed, inside the text too
QString LTrim(const QString& text);
QString RTrim(const QString& text); // a text of blanks only gives a single blank
QString TiraEnter(const QString& text); // without CR and LF
QString OnlyDigit(const QString& text);
QString Peganumero(const QString& text);
QString OnlyDigit_Carac(const QString& text); // digits, blanks and A-Z / a-z
QString OnlyCarac(const QString& text); // letters and blanks; digits dropped; others become blanks
bool SeTemCaracter(const QString& text); // some character is not a digit
QString Upper(const QString& text); // a-z only
QString SemAcentos(const QString& text); // same length as the argument
QString Right(const QString& text, int n);
QString Replic(int n, QChar character);
QString StrZero(const QString& text, int n); // digits only, zero-filled, rightmost n kept
QString IntZero(qint64 value, int n); // zeros go before a minus sign
QString ZerosDireita(const QString& text, QChar character, int n);
QString IifStr(bool condition, const QString& a, const QString& b);
QString MascaraCnpjCpfCei(const QString& code);

// The filter that a search window appends to its WHERE clause: the condition text holds
// one "?" per pattern and the typed words travel only in params, in the same order.
struct FiltroPesquisa
{
    QString condition;
    QVariantList params;
};
// fieldName is an identifier chosen by the calling code, never typed text. Quotes, "%" and
// "_" typed in the words are found as they are (the patterns are escaped with "\"), and the
// database upper-cases both sides, so accented letters match in any case.
FiltroPesquisa PESQUISA(const QString& fieldName, const QString& searchText);
// A typed text made literal inside a LIKE pattern whose ESCAPE character is "\".
QString EscapaLike(const QString& text);
// The LIKE patterns alone ("JOAO%", "%SILVA%"), for callers that filter in memory.
QStringList PesquisaPadroes(const QString& searchText);

// ---- numbers, dates and periods
QString Formatar(double value, const QString& mask);
double Arredonda_Currency(long double value, int decimals);
double VarToFloat(const QVariant& value);
bool AnoBiSexto(int year); // Gregorian rule
bool Bissexto(const QString& yearText); // the rule of UltDia: divisible by 4
QString PegaDia(const QString& monthText, const QString& yearText);
int UltDia(const QString& dateText);
QString DecPeri(const QString& period, int n);
QString MesExtenso(const QString& monthText);
// The integer conversion the date routines use: leading blanks, a sign, decimal or
// hexadecimal ($1F, 0x1F) digits and nothing after them; anything else raises.
int StrToInt(const QString& text);

// ---- files

void ApagaArquivos(const QString& pathWithMask);

// The program's version, four numbers joined by "." (8.0.0.212).
QString GetBuildInfo();
// A file's four version numbers written together (8.0.0.212 gives "800212"), "0" when the
// file has no readable version resource.
QString GetFileVersion(const QString& path);

} // namespace sicom
