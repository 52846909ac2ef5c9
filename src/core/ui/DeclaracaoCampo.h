#pragma once

// The one way an editable field is made: its kind, its caption, its width and its case, declared
// once. What it refuses and how it says so (naming the caption laid out for it) follow from that
// declaration, for a line edit, a combo that takes typed text or a grid cell's editor alike. No
// window sets a validator, a maximum length or a case conversion of its own: a key is never
// dropped while typing nor a text cut when written; what the field cannot hold is refused.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class QLineEdit;
class QWidget;

namespace sicom {

enum class TipoDeCampo {
    Texto, // any text of Windows-1252 without control characters, at most largura characters
    Digitos, // a whole number of at most largura digits
    Codigo, // digits with the separators ". - /" (a CEP, a phone), at most largura digits
    Data, // a day (TCampoData), a two-digit year counted from the database's year
    Valor, // an amount (TCampoValor)
    CnpjCpf, // a CNPJ or a CPF: digits and the separators ". - /" only
    CodigoAno, // a code and its year ("12/17"): at most largura digits, a slash, two year digits
    Flag, // one of valores
};

enum class CaixaCampo { Livre, Maiusculas, Minusculas };

struct DeclaracaoCampo
{
    TipoDeCampo tipo = TipoDeCampo::Texto;
    // The caption a refusal names when no label is laid out for the field (its buddy).
    QString rotulo;
    // Characters of a text, digits of a number or a code; 0 when the column alone bounds it.
    int largura = 0;
    CaixaCampo caixa = CaixaCampo::Livre;
    // A number that names a row of another table: 0 names none and is refused.
    bool semZero = false;
    // A number that names a row of another table: whether a row has it (unset: not looked up).
    // A code that names no row is refused, never stored.
    std::function<bool(qint64)> existe;
    QStringList valores; // Flag: the values taken
};

// The declarations of each kind, for brevity where fields are made.
DeclaracaoCampo CampoTexto(const QString& rotulo, int largura, CaixaCampo caixa = CaixaCampo::Livre);
DeclaracaoCampo CampoDigitos(const QString& rotulo, int digitos, bool semZero = false);
DeclaracaoCampo CampoCodigo(const QString& rotulo, int digitos);
DeclaracaoCampo CampoCnpjCpf(const QString& rotulo);
DeclaracaoCampo CampoCodigoAno(const QString& rotulo, int digitos);
DeclaracaoCampo CampoDeData(const QString& rotulo);
DeclaracaoCampo CampoFlag(const QString& rotulo, const QStringList& valores);

// Marks campo (a line edit, an editable combo, a date or amount field) as made through
// declaracao, and applies its case while typing.
void DeclararCampo(QWidget* campo, const DeclaracaoCampo& declaracao);
// A new line edit named nome made through declaracao (a TCampoData or TCampoValor for those
// kinds).
QLineEdit* NovoCampo(QWidget* pai, const char* nome, const DeclaracaoCampo& declaracao);
// Whether campo was made through a declaration.
bool CampoDeclarado(const QWidget* campo);
// campo's declaration (a default Texto one when it has none).
DeclaracaoCampo DeclaracaoDe(const QWidget* campo);
// The field's caption: the label laid out for it (without "&" and ":"), else the declared one,
// else its objectName.
QString RotuloDoCampo(const QWidget* campo);
// The field's text as it is stored: trimmed, in the declared case.
QString TextoDoCampo(const QWidget* campo);
// Why texto cannot be stored in a field of declaracao named rotulo; empty when it can.
QString RecusaDeclarada(const DeclaracaoCampo& declaracao, const QString& rotulo, const QString& texto);
// Why the field's text cannot be stored, naming its caption; empty when it can (or the field is
// read-only).
QString RecusaDoCampo(const QWidget* campo);
// When the field's text cannot be stored: says so, keeps the focus there with the text selected,
// false.
bool ConferirCampo(QWidget* campo);

// ConferirCampo on every field of janela that a user can type into now (declared, shown, enabled),
// in the order they were made: a search, a filter or a print reads no field whose text it would
// have to drop or cut. False at the first refused one.
bool ConferirCamposDe(QWidget* janela);

// The messages every kind shares.
QString RecusaControle(const QString& rotulo, const QString& texto);
QString RecusaDigitosDeclarada(const QString& rotulo, const QString& texto, int digitos);
QString RecusaLarguraDeclarada(const QString& rotulo, const QString& texto, int largura);

// The year a date typed with two digits is counted from: the database's year once it is read,
// else the clock's.
int AnoDeReferencia();
void DefinirAnoDeReferencia(int ano); // 0: the clock's again

} // namespace sicom
