/*
 * Tests TCampoData, a date entry field. The static LerData parses typed text with or without
 * slashes, and Recusa gives the refusal message for two-digit years more than ten years ahead and
 * for days that do not exist. Keyboard entry is formatted as dd/MM/yyyy, and minimumDate stands
 * for an empty field. The calendar popup opens on the test clock's today or on the field's date,
 * also from F4. RelogioDeTeste fixes the current date for the cases that depend on it.
 */
#include "core/ui/CampoData.h"
#include "core/base/Relogio.h"

#include <QCalendarWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

TEST(CampoData, TextoDigitadoComoData)
{
    const struct
    {
        const char* texto;
        QDate data; // invalid: not a date
    } casos[] = { { "25022017", QDate(2017, 2, 25) }, { "25/02/2017", QDate(2017, 2, 25) },
        { "5/3/2017", QDate(2017, 3, 5) }, { "250217", QDate(2017, 2, 25) },
        { "29022016", QDate(2016, 2, 29) }, { "31022017", QDate() }, { "29022017", QDate() },
        { "32/01/2017", QDate() }, { "01132017", QDate() }, { "2502201", QDate() }, { "25//2017", QDate() },
        { "01011900", QDate() }, { "", QDate() } };
    // Eight digits read as ddMMyyyy and six as ddMMyy. 2016 is a leap year, so 29/02/2016 passes
    // while 29/02/2017 and 31/02/2017 fail. Seven digits, an empty middle part, 01/01/1900 and
    // empty text all give an invalid date.
    for (const auto& caso : casos)
        EXPECT_EQ(TCampoData::LerData(QLatin1String(caso.texto)), caso.data) << caso.texto;
}

// "31/12/99" was read as 31/12/2099 without a word: a two-digit year is this century's only up to
// ten years ahead, and refused otherwise with a message that names the field.
TEST(CampoData, AnoDeDoisAlgarismosSoAteDezAnosAFrente)
{
    // With today at 14/08/2017 the last two-digit year accepted is 27. So 31/12/27 reads as 2027,
    // while 01/01/28 and 31/12/99 are refused, and a four-digit 1999 still passes.
    const RelogioDeTeste relogio(QDateTime(QDate(2017, 8, 14), QTime(10, 0)));
    const struct
    {
        const char* texto;
        QDate data; // invalid: refused
    } casos[] = { { "31/12/99", QDate() }, { "311299", QDate() }, { "01/01/28", QDate() },
        { "31/12/27", QDate(2027, 12, 31) }, { "250217", QDate(2017, 2, 25) },
        { "31/12/1999", QDate(1999, 12, 31) } };
    for (const auto& caso : casos) {
        EXPECT_EQ(TCampoData::LerData(QLatin1String(caso.texto)), caso.data) << caso.texto;
        // Recusa returns an empty string exactly when LerData gives a valid date, so the two agree
        // on every case.
        EXPECT_EQ(TCampoData::Recusa(QStringLiteral("Data"), QLatin1String(caso.texto)).isEmpty(),
            caso.data.isValid())
            << caso.texto;
    }
    EXPECT_EQ(TCampoData::Recusa(QStringLiteral("Inicio do Mandato"), QStringLiteral("31/12/99")),
        QStringLiteral(
            "Ano de dois algarismos no campo \"Inicio do Mandato\": \"31/12/99\".\nInforme o ano com "
            "quatro algarismos, como 31/12/1999."));
    // A day that does not exist is said so, whatever its year.
    EXPECT_TRUE(TCampoData::Recusa(QStringLiteral("Data"), QStringLiteral("31/02/99"))
                    .startsWith(QStringLiteral("Data inválida")));
}

TEST(CampoData, TeclasNoCampoVazioDaoAData)
{
    for (const char* teclas : { "25022017", "25/02/2017" }) {
        TCampoData campo(QStringLiteral("Data"));
        ASSERT_TRUE(campo.Vazia());
        // An empty field holds minimumDate as its date, and setting that date back empties it
        // again.
        EXPECT_EQ(campo.date(), TCampoData::minimumDate());
        QTest::keyClicks(&campo, QLatin1String(teclas));
        QTest::keyClick(&campo, Qt::Key_Return);
        EXPECT_EQ(campo.text(), QStringLiteral("25/02/2017")) << teclas;
        EXPECT_EQ(campo.date(), QDate(2017, 2, 25)) << teclas;
    }
    TCampoData campo(QStringLiteral("Data"));
    QTest::keyClicks(&campo, QStringLiteral("2a5b0c2"));
    // Letters are not filtered while typing; the text stays as it is so the check can refuse it.
    EXPECT_EQ(campo.text(), QStringLiteral("2a5b0c2")); // kept as typed, refused when checked
    campo.setDate(QDate(2017, 6, 30));
    EXPECT_EQ(campo.text(), QStringLiteral("30/06/2017"));
    campo.setDate(TCampoData::minimumDate());
    EXPECT_TRUE(campo.Vazia());
}

TEST(CampoData, CalendarioAbreEmHojeQuandoVazioENaDataQuandoPreenchido)
{
    // The clock stands at the last second of 14/08/2017, and the calendar must still open on that
    // day.
    const RelogioDeTeste relogio(QDateTime(QDate(2017, 8, 14), QTime(23, 59, 59)));
    TCampoData campo(QStringLiteral("Data"));
    campo.show();
    QCalendarWidget* calendario = campo.AbrirCalendario();
    ASSERT_NE(calendario, nullptr);
    EXPECT_EQ(calendario->selectedDate(), QDate(2017, 8, 14));
    EXPECT_EQ(calendario->monthShown(), 8);
    EXPECT_EQ(calendario->yearShown(), 2017);
    // A click on a calendar day writes it into the field as dd/MM/yyyy.
    emit calendario->clicked(QDate(2017, 8, 3));
    EXPECT_EQ(campo.text(), QStringLiteral("03/08/2017"));

    campo.setDate(QDate(2016, 12, 20));
    calendario = campo.AbrirCalendario();
    EXPECT_EQ(calendario->selectedDate(), QDate(2016, 12, 20));
    calendario->close();
    // F4 opens it from the keyboard.
    QTest::keyClick(&campo, Qt::Key_F4);
    // Any visible calendar among the field's children counts, since the one closed above may still
    // be found among them.
    const QList<QCalendarWidget*> abertos = campo.findChildren<QCalendarWidget*>();
    EXPECT_TRUE(
        std::any_of(abertos.begin(), abertos.end(), [](QCalendarWidget* c) { return c->isVisible(); }));
}

} // namespace

} // namespace SICOM_UNITY_ID
