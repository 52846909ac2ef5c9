/*
 * Implements the amount field on top of LerValorDigitado, which reads a text into exact cents plus
 * a situation. Valor and Centavos give the typed amount, while MostrarValor and FormatarValor show
 * a stored one. Recusa turns the situation and the allowed sign into a message. Conferir goes
 * through ConferirCampo, whose RecusaDoCampo recognises a TCampoValor and passes it the field's
 * own sign and required flag.
 */
#include "core/ui/CampoValor.h"

#include "core/base/Centavos.h"
#include "core/base/Dialogs.h"
#include "core/base/ValorDigitado.h"
#include "core/ui/DeclaracaoCampo.h"

#include <cmath>

namespace sicom {

TCampoValor::TCampoValor(const QString& rotulo, QWidget* parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight);
    setMaximumWidth(150);
    DeclaracaoCampo declaracao;
    declaracao.tipo = TipoDeCampo::Valor;
    declaracao.rotulo = rotulo;
    DeclararCampo(this, declaracao);
    // Every key is taken: a text that is no amount is refused when saving, never stored as
    // whatever its digits make.
}

QString TCampoValor::Rotulo() const
{
    return RotuloDoCampo(this);
}

std::optional<double> TCampoValor::LerValor(const QString& texto, bool* valido)
{
    const ValorDigitado lido = LerValorDigitado(texto);
    *valido = lido.Vazio() || lido.Valido();
    if (!lido.Valido())
        return std::nullopt;
    // Cents are turned into a double only here, at the end; e.g. 123456 cents become 1234.56.
    return double(lido.centavos) / 100.0;
}

QString TCampoValor::FormatarValor(double valor)
{
    // A figure no cents hold is shown as it is, never as an overflowed amount.
    const std::optional<qint64> centavos = sicom::Centavos(valor);
    // Centavos gives none for a figure that does not fit in cents, and that figure is then printed
    // plainly with two decimals.
    return centavos ? FormatarCentavos(*centavos) : QString::number(valor, 'f', 2);
}

std::optional<double> TCampoValor::Valor(bool* valido) const
{
    return LerValor(text(), valido);
}

std::optional<qint64> TCampoValor::Centavos(bool* valido) const
{
    const ValorDigitado lido = LerValorDigitado(text());
    *valido = lido.Vazio() || lido.Valido();
    if (!lido.Valido())
        return std::nullopt;
    return lido.centavos;
}

void TCampoValor::MostrarValor(const QVariant& valor)
{
    // A null or invalid QVariant shows a blank field rather than a zero amount.
    setText(valor.isNull() || !valor.isValid() ? QString() : FormatarValor(valor.toDouble()));
    setCursorPosition(0);
}

QString TCampoValor::Recusa(const QString& rotulo, const QString& texto, Sinal sinal, bool obrigatorio)
{
    const QString limpo = texto.trimmed();
    const ValorDigitado lido = LerValorDigitado(limpo);
    switch (lido.situacao) {
    case ValorDigitado::Situacao::Vazio:
        return obrigatorio ? QStringLiteral("Informe o valor no campo \"%1\".").arg(rotulo) : QString();
    case ValorDigitado::Situacao::FormaInvalida:
        return QStringLiteral("Valor inválido no campo \"%1\": \"%2\".\nInforme o valor como 1.234,56.")
            .arg(rotulo, limpo);
    case ValorDigitado::Situacao::DigitosDemais:
        return QStringLiteral("Valor grande demais no campo \"%1\": \"%2\".\nO valor pode ter até %3 dígitos "
                              "antes da vírgula.")
            .arg(rotulo, limpo)
            .arg(kDigitosInteirosValor);
    case ValorDigitado::Situacao::Valido:
        break;
    }
    // The sign is tested only for a readable amount. A minus is refused unless the sign is
    // QualquerSinal, and under Positivo a zero such as "0,00" is refused too.
    if (lido.centavos < 0 && sinal != Sinal::QualquerSinal)
        return QStringLiteral("O campo \"%1\" não aceita valor negativo: \"%2\".").arg(rotulo, limpo);
    if (lido.centavos == 0 && sinal == Sinal::Positivo)
        return QStringLiteral("O valor do campo \"%1\" deve ser maior que zero.").arg(rotulo);
    return QString();
}

bool TCampoValor::Conferir()
{
    return ConferirCampo(this);
}

} // namespace sicom
