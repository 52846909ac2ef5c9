/*
 * Tests TCampoValor, an amount field in the Brazilian form. LerValor accepts dot-separated groups
 * of three and a comma with up to two decimals, reports invalid text through its flag, and treats
 * blank text as no amount without error. FormatarValor writes two decimals with grouping. Typed
 * keys all go into the field, and Conferir refuses bad text with one message naming the field.
 */
#include "core/ui/CampoValor.h"
#include "core/base/Dialogs.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

TEST(CampoValor, FormaBrasileiraComDuasCasas)
{
    const struct
    {
        const char* texto;
        bool valido;
        double valor;
    } casos[] = { { "1.234,56", true, 1234.56 }, { "1234,5", true, 1234.5 }, { "1.234.567", true, 1234567.0 },
        { "0,07", true, 0.07 }, { "-1.000,00", true, -1000.0 }, { " 15 ", true, 15.0 },
        { "4300.50", false, 0 }, { "4.4OO,00", false, 0 }, { "12,345", false, 0 }, { "1.23,00", false, 0 },
        { ",5", false, 0 }, { "1.", false, 0 }, { "--1", false, 0 } };
    // Invalid text leaves the flag false and gives no value: "4.4OO,00" has letter O, "12,345" has
    // three decimals, "1.23,00" has a short group, and "4300.50" uses a dot as the decimal point.
    for (const auto& caso : casos) {
        bool valido = true;
        const std::optional<double> valor = TCampoValor::LerValor(QLatin1String(caso.texto), &valido);
        EXPECT_EQ(valido, caso.valido) << caso.texto;
        EXPECT_EQ(valor.has_value(), caso.valido) << caso.texto;
        if (valor) {
            EXPECT_DOUBLE_EQ(*valor, caso.valor) << caso.texto;
        }
    }
    bool valido = false;
    EXPECT_FALSE(TCampoValor::LerValor(QStringLiteral("  "), &valido).has_value());
    EXPECT_TRUE(valido); // blank: no amount, not an error
    EXPECT_EQ(TCampoValor::FormatarValor(1234567.5), QStringLiteral("1.234.567,50"));
    EXPECT_EQ(TCampoValor::FormatarValor(-0.5), QStringLiteral("-0,50"));
}

// Letters were dropped as they were typed and the rest taken for another amount ("1e5" gave 15).
// Every key goes in; the field refuses the text aloud when checked.
TEST(CampoValor, LetrasEntramEOCampoRecusa)
{
    // The scripted dialogs record the boxes Conferir raises, read back through Texts.
    ScopedScriptedDialogs dialogos;
    for (const char* teclas : { "4.4OO,00", "1e5", "10OO,00" }) {
        TCampoValor campo(QStringLiteral("Valor"));
        QTest::keyClicks(&campo, QLatin1String(teclas));
        EXPECT_EQ(campo.text(), QLatin1String(teclas));
        // Cleared before each check, so only this field's message is compared.
        dialogos->records.clear();
        EXPECT_FALSE(campo.Conferir()) << teclas;
        EXPECT_EQ(dialogos->Texts(),
            QStringList {
                QStringLiteral("Valor inválido no campo \"Valor\": \"%1\".\nInforme o valor como 1.234,56.")
                    .arg(QLatin1String(teclas)) });
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
