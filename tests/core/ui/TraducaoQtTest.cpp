/*
 * Checks that installing the program's Qt translation loads the Brazilian Portuguese catalogue,
 * parents it to the application and makes pt_BR the default locale. The fixture calls
 * InstalarTraducaoQt in SetUp. TearDown removes and deletes the returned translator and restores
 * the locale saved when the fixture was built, so each test starts from the state before
 * installation. The tests look at the translator directly, at the application-wide lookup, at
 * widgets Qt builds itself, and at number and date formatting.
 */
#include "core/base/TraducaoQt.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// Installs the program's Qt translation and locale for one test and puts back what was there.
class TraducaoQt : public ::testing::Test
{
protected:
    void SetUp() override { translator = InstalarTraducaoQt(); }
    void TearDown() override
    {
        if (translator) {
            // Taking the translator out of the application's lookup first means no later translate
            // call reaches it while it is being deleted. Deleting it is needed because its parent
            // is the application object, which outlives every test.
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(previousLocale);
    }

    // Default-constructed, so it copies the default locale at fixture construction, which is
    // before SetUp changes it.
    QLocale previousLocale;
    QTranslator* translator = nullptr;
};

TEST_F(TraducaoQt, LoadsQtsBrazilianTranslation)
{
    ASSERT_NE(translator, nullptr);
    // Owned by the application object, so without TearDown it would stay alive and installed for
    // later tests.
    EXPECT_EQ(translator->language(), QStringLiteral("pt_BR"));
    EXPECT_EQ(translator->parent(), QCoreApplication::instance());
    // The texts of the dialogs that the program shows: buttons, pickers, the print preview.
    struct Case
    {
        const char* context;
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        { "QPlatformTheme", "Cancel", "Cancelar" },
        { "QPlatformTheme", "Save", "Salvar" },
        { "QFileDialog", "Look in:", "Procurar em:" },
        { "QPrintPreviewDialog", "Next page", "Próxima página" },
        { "QPrintPreviewDialog", "Page setup", "Configuração da página" },
        { "QPrintDialog", "Print", "Imprimir" },
    };
    for (const Case& c : cases) {
        // Checking both the translator alone and QCoreApplication::translate shows the catalogue
        // is installed, not just loaded.
        EXPECT_EQ(translator->translate(c.context, c.source), QString::fromUtf8(c.expected)) << c.source;
        EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(c.expected))
            << c.source;
    }
}

TEST_F(TraducaoQt, QtsOwnWidgetsSpeakPortuguese)
{
    ASSERT_NE(translator, nullptr);
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    QFileDialog picker;
    // Forces Qt's own dialog so it builds its child widgets, including the label found by object
    // name below; a native dialog would have no such child.
    picker.setOption(QFileDialog::DontUseNativeDialog);
    auto* lookIn = picker.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text(), QStringLiteral("Procurar em:"));
}

TEST_F(TraducaoQt, QtsOwnFormatsAreBrazilian)
{
    EXPECT_EQ(QLocale().name(), QStringLiteral("pt_BR"));
    // With two decimals, 1234.5 becomes "1.234,50": a dot groups the thousands and a comma marks
    // the decimals; the short date puts the day before the month.
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(QLocale().toString(QDate(2017, 3, 9), QLocale::ShortFormat), QStringLiteral("09/03/2017"));
}

} // namespace

} // namespace SICOM_UNITY_ID
