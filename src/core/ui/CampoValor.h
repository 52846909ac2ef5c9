#pragma once

#include <QLineEdit>
#include <QString>
#include <QVariant>

#include <optional>

namespace sicom {

// An amount typed and shown in the Brazilian form: "1.234,56", "1234,5" (thousands dots optional,
// decimal comma, at most two decimals, a leading minus for a negative amount where the field takes
// one), read into exact cents (LerValorDigitado) with at most the integer digits the court's
// fields hold. Saving refuses any other text with a message naming the field, so a typo is never
// stored as another amount or as an empty one.
class TCampoValor : public QLineEdit
{
    Q_OBJECT
public:
    // What the amount's meaning allows.
    enum class Sinal {
        NaoNegativo, // zero or more (the default: most amounts the court asks for)
        Positivo, // more than zero
        QualquerSinal, // a balance or a result, which may be negative
    };

    // rotulo: the field's caption, named by the message that refuses a typed text.
    TCampoValor(const QString& rotulo, QWidget* parent = nullptr);
    // The caption laid out for the field, else the one it was made with.
    QString Rotulo() const;
    void DefinirSinal(Sinal sinal) { m_sinal = sinal; }
    Sinal SinalAceito() const { return m_sinal; }
    bool Obrigatorio() const { return m_obrigatorio; }
    // A required amount refuses a blank field on saving.
    void DefinirObrigatorio(bool obrigatorio) { m_obrigatorio = obrigatorio; }
    // The typed amount; none when blank or when the text is not an amount (valido then false).
    std::optional<double> Valor(bool* valido) const;
    // The typed amount in cents; none when blank or not an amount (valido then false).
    std::optional<qint64> Centavos(bool* valido) const;
    // A stored amount with two decimals; blank for null.
    void MostrarValor(const QVariant& valor);
    // When the text is not an amount the field takes (form, digits, sign, blank where required):
    // says so naming the field, keeps the focus here, false.
    bool Conferir();

    static std::optional<double> LerValor(const QString& texto, bool* valido);
    static QString FormatarValor(double valor);
    // Why a typed text is not an amount that a field (or a grid cell) named rotulo takes, the
    // message naming it; empty when it is one, or blank and not obrigatorio.
    static QString Recusa(const QString& rotulo, const QString& texto, Sinal sinal, bool obrigatorio = false);

private:
    Sinal m_sinal = Sinal::NaoNegativo;
    bool m_obrigatorio = false;
};

} // namespace sicom
