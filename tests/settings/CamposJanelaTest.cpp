/*
 * Tests the input fields that feed a dataset. TCampoValor reads and writes amounts with dots
 * between thousands and a comma before two decimals. TCampoData reads typed dates, treats its
 * minimumDate as empty and opens a calendar. CamposVinculados checks each bound widget against the
 * type and size of its column before a save. Warnings go to ScopedScriptedDialogs, whose records
 * are cleared before each check, so Texts() holds only the messages from that check.
 */
#include "settings/CamposJanela.h"

#include "core/base/Dialogs.h"
#include "core/base/Relogio.h"
#include "core/data/ClientDataSet.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QValidator>

#include <gtest/gtest.h>

#include <algorithm>

using namespace sicom;

namespace {

TEST(CampoValor, FormaBrasileiraComDuasCasas)
{
    // Valid texts group thousands in threes with dots and put at most two digits after the comma.
    // So "12,345" and "1.23,00" are refused, and so is "4300.50", because a dot never marks the
    // decimals.
    const struct
    {
        const char* texto;
        bool valido;
        double valor;
    } casos[] = { { "1.234,56", true, 1234.56 }, { "1234,5", true, 1234.5 }, { "1.234.567", true, 1234567.0 },
        { "0,07", true, 0.07 }, { "-1.000,00", true, -1000.0 }, { " 15 ", true, 15.0 },
        { "4300.50", false, 0 }, { "4.4OO,00", false, 0 }, { "12,345", false, 0 }, { "1.23,00", false, 0 },
        { ",5", false, 0 }, { "1.", false, 0 }, { "--1", false, 0 } };
    for (const auto& caso : casos) {
        // Starting at true means a parser that never reports failure shows up in each invalid
        // case.
        bool valido = true;
        const std::optional<double> valor = TCampoValor::LerValor(QLatin1String(caso.texto), &valido);
        EXPECT_EQ(valido, caso.valido) << caso.texto;
        EXPECT_EQ(valor.has_value(), caso.valido) << caso.texto;
        if (valor) {
            EXPECT_DOUBLE_EQ(*valor, caso.valor) << caso.texto;
        }
    }
    // Starting at false proves LerValor itself sets the flag to true for blank text, while still
    // giving no amount.
    bool valido = false;
    EXPECT_FALSE(TCampoValor::LerValor(QStringLiteral("  "), &valido).has_value());
    EXPECT_TRUE(valido); // blank: no amount, not an error
    // FormatarValor writes the same shape it reads: dots every three digits and always two
    // decimals, so 1234567.5 becomes "1.234.567,50".
    EXPECT_EQ(TCampoValor::FormatarValor(1234567.5), QStringLiteral("1.234.567,50"));
    EXPECT_EQ(TCampoValor::FormatarValor(-0.5), QStringLiteral("-0,50"));
}

// Letters were dropped as they were typed and the rest taken for another amount ("1e5" gave 15).
// Every key goes in; the field refuses the text aloud when checked.
TEST(CampoValor, LetrasEntramEOCampoRecusa)
{
    // Warnings are recorded instead of shown, so the test can read them back without blocking.
    ScopedScriptedDialogs dialogos;
    // Each text has a letter O or e where a digit belongs.
    for (const char* teclas : { "4.4OO,00", "1e5", "10OO,00" }) {
        TCampoValor campo(QStringLiteral("Valor"));
        QTest::keyClicks(&campo, QLatin1String(teclas));
        // The field keeps every key, letters included, so the check judges the exact text the user
        // sees.
        EXPECT_EQ(campo.text(), QLatin1String(teclas));
        // Clearing first leaves in Texts() only the warning raised by this Conferir.
        dialogos->records.clear();
        EXPECT_FALSE(campo.Conferir()) << teclas;
        EXPECT_EQ(dialogos->Texts(),
            QStringList {
                QStringLiteral("Valor inválido no campo \"Valor\": \"%1\".\nInforme o valor como 1.234,56.")
                    .arg(QLatin1String(teclas)) });
    }
}

// What each kind of bound field does with the keys typed into it, checked before a save: every
// key goes in, and what the column cannot hold is refused naming the field (and its limit).
TEST(CamposVinculados, CadaTipoDeCampoRecusaOQueNaoPodeGuardar)
{
    ScopedScriptedDialogs dialogos;
    // One column of each kind the fields bind to. NOME holds at most 5 characters, which drives
    // the length warnings below.
    ClientDataSet dados;
    dados.AddField(QStringLiteral("NUMERO"), FieldType::Integer);
    dados.AddField(QStringLiteral("NOME"), FieldType::String, 5);
    dados.AddField(QStringLiteral("VALOR"), FieldType::Float);
    dados.AddField(QStringLiteral("DATA"), FieldType::Date);
    dados.CreateDataSet();
    QWidget janela;
    auto* numero = new QLineEdit(&janela);
    // The limit of 4 given here is the one named in the "12345" warning.
    SomenteDigitos(numero, 4);
    auto* nome = new QLineEdit(&janela);
    auto* memo = new QPlainTextEdit(&janela);
    auto* valor = new TCampoValor(QStringLiteral("Valor"), &janela);
    auto* data = new TCampoData(QStringLiteral("Data"), &janela);
    CamposVinculados campos;
    campos.Vincular(numero, QStringLiteral("NUMERO"));
    campos.Vincular(nome, QStringLiteral("NOME"));
    // nome and memo share NOME, so the 5-character limit is checked for both a QLineEdit and a
    // QPlainTextEdit.
    campos.Vincular(memo, QStringLiteral("NOME"));
    campos.Vincular(valor, QStringLiteral("VALOR"));
    campos.Vincular(data, QStringLiteral("DATA"));
    const struct
    {
        QWidget* campo;
        const char* teclas;
        const char* aviso; // empty: accepted
    } casos[] = {
        { numero, "12ab", "O campo \"NUMERO\" aceita somente algarismos: \"12ab\"." },
        { numero, "-5", "O campo \"NUMERO\" aceita somente algarismos: \"-5\"." },
        { numero, "12345", "O campo \"NUMERO\" aceita no máximo 4 algarismos: \"12345\"." },
        { numero, "1234", "" },
        { nome, "ABCDEF",
            "O campo \"NOME\" aceita no máximo 5 caracteres; o texto informado tem 6.\nEncurte-o para "
            "gravar." },
        { nome, "ABCDE", "" },
        { memo, "ABCDEF",
            "O campo \"NOME\" aceita no máximo 5 caracteres; o texto informado tem 6.\nEncurte-o para "
            "gravar." },
        { valor, "1e5", "Valor inválido no campo \"Valor\": \"1e5\".\nInforme o valor como 1.234,56." },
        { valor, "1.234,56", "" },
        { data, "2a5b0c2017",
            "Data inválida no campo \"Data\": \"2a5b0c2017\".\nInforme a data como 25/02/2017." },
        { data, "01/01/1900",
            "Data fora do intervalo aceito no campo \"Data\": \"01/01/1900\".\nInforme uma data posterior a "
            "01/01/1900." },
        { data, "25022017", "" },
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.teclas);
        // Every field is emptied before each case, so only the field under test holds text. The
        // accepted cases show that empty fields raise no warning.
        for (QLineEdit* edit :
            { numero, nome, static_cast<QLineEdit*>(valor), static_cast<QLineEdit*>(data) })
            edit->clear();
        memo->clear();
        // TCampoValor and TCampoData are QLineEdit subclasses and take this branch; only the memo
        // falls to the else.
        if (auto* edit = qobject_cast<QLineEdit*>(caso.campo)) {
            QTest::keyClicks(edit, QLatin1String(caso.teclas));
            EXPECT_EQ(edit->text(), QLatin1String(caso.teclas));
        } else {
            QTest::keyClicks(memo, QLatin1String(caso.teclas));
        }
        dialogos->records.clear();
        // The return must match whether a warning is expected, and the warnings joined with '|'
        // must equal that single text. An accepted case therefore expects no dialog at all.
        EXPECT_EQ(campos.ConferirValores(&dados), QByteArray(caso.aviso).isEmpty());
        EXPECT_EQ(dialogos->Texts().join(u'|'), QString::fromUtf8(caso.aviso));
    }
}

TEST(CampoData, TextoDigitadoComoData)
{
    // Digits alone, with or without slashes, are read as day, month and year; "250217" gives 2017.
    // Impossible days such as 31/02 or 29/02/2017 are refused, and so is 01/01/1900, which the
    // range warning in the bound-field test also refuses.
    const struct
    {
        const char* texto;
        QDate data; // invalid: not a date
    } casos[] = { { "25022017", QDate(2017, 2, 25) }, { "25/02/2017", QDate(2017, 2, 25) },
        { "5/3/2017", QDate(2017, 3, 5) }, { "250217", QDate(2017, 2, 25) },
        { "29022016", QDate(2016, 2, 29) }, { "31022017", QDate() }, { "29022017", QDate() },
        { "32/01/2017", QDate() }, { "01132017", QDate() }, { "2502201", QDate() }, { "25//2017", QDate() },
        { "01011900", QDate() }, { "", QDate() } };
    for (const auto& caso : casos)
        EXPECT_EQ(TCampoData::LerData(QLatin1String(caso.texto)), caso.data) << caso.texto;
}

TEST(CampoData, TeclasNoCampoVazioDaoAData)
{
    for (const char* teclas : { "25022017", "25/02/2017" }) {
        TCampoData campo(QStringLiteral("Data"));
        // An empty field reports minimumDate as its date, and setting that date at the end makes
        // it empty again.
        ASSERT_TRUE(campo.Vazia());
        EXPECT_EQ(campo.date(), TCampoData::minimumDate());
        QTest::keyClicks(&campo, QLatin1String(teclas));
        // Return commits the typed text, so "25022017" is rewritten as "25/02/2017".
        QTest::keyClick(&campo, Qt::Key_Return);
        EXPECT_EQ(campo.text(), QStringLiteral("25/02/2017")) << teclas;
        EXPECT_EQ(campo.date(), QDate(2017, 2, 25)) << teclas;
    }
    TCampoData campo(QStringLiteral("Data"));
    QTest::keyClicks(&campo, QStringLiteral("2a5b0c2"));
    EXPECT_EQ(campo.text(), QStringLiteral("2a5b0c2")); // kept as typed, refused when checked
    // setDate replaces whatever text was typed with the date in dd/MM/yyyy.
    campo.setDate(QDate(2017, 6, 30));
    EXPECT_EQ(campo.text(), QStringLiteral("30/06/2017"));
    campo.setDate(TCampoData::minimumDate());
    EXPECT_TRUE(campo.Vazia());
}

TEST(CampoData, CalendarioAbreEmHojeQuandoVazioENaDataQuandoPreenchido)
{
    // The fixed clock makes "today" known, so an empty field's calendar must open on 14/08/2017.
    const RelogioDeTeste relogio(QDateTime(QDate(2017, 8, 14), QTime(23, 59, 59)));
    TCampoData campo(QStringLiteral("Data"));
    campo.show();
    QCalendarWidget* calendario = campo.AbrirCalendario();
    ASSERT_NE(calendario, nullptr);
    EXPECT_EQ(calendario->selectedDate(), QDate(2017, 8, 14));
    EXPECT_EQ(calendario->monthShown(), 8);
    EXPECT_EQ(calendario->yearShown(), 2017);
    // Emitting clicked stands for picking day 3; the field takes that date and formats it.
    emit calendario->clicked(QDate(2017, 8, 3));
    EXPECT_EQ(campo.text(), QStringLiteral("03/08/2017"));

    campo.setDate(QDate(2016, 12, 20));
    calendario = campo.AbrirCalendario();
    EXPECT_EQ(calendario->selectedDate(), QDate(2016, 12, 20));
    calendario->close();
    // F4 opens it from the keyboard.
    QTest::keyClick(&campo, Qt::Key_F4);
    // F4 is taken to work if any QCalendarWidget under the field is visible.
    const QList<QCalendarWidget*> abertos = campo.findChildren<QCalendarWidget*>();
    EXPECT_TRUE(
        std::any_of(abertos.begin(), abertos.end(), [](QCalendarWidget* c) { return c->isVisible(); }));
}

} // namespace
