// The report fonts are the program's own: whatever fontconfig would give for "Arial" on this
// machine, a report text is drawn and measured with the family loaded from the project's files.
// ctest also runs this suite and two page goldens with a font configuration that offers only
// DejaVu (FontesSoDejaVu), where the machine's choice would be another family.

#include "core/ui/FontesRelatorio.h"
#include "reports/ReportPage.h"
#include "reports/ReportTextMeasure.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace sicom;

namespace SICOM_UNITY_ID {

// The file's names apart from those of the other sources compiled with it in one batch.
namespace fontes_relatorio_test {

namespace {

struct Caso
{
    const char* pedida;
    const char* carregada;
    double avancoDoZero; // advance of "0" in font units of 2048 per em, as published for the original
};

const Caso kCasos[] = {
    { "Arial", "Liberation Sans", 1139 },
    { "Times New Roman", "Liberation Serif", 1024 },
    { "Courier New", "Liberation Mono", 1229 },
};

TEST(FontesRelatorio, CadaFamiliaDosRelatoriosResolveParaAFonteCarregada)
{
    ASSERT_TRUE(CarregarFontesRelatorio()) << MensagemFontesRelatorio().toStdString();
    for (const Caso& caso : kCasos)
        for (const bool negrito : { false, true })
            for (const bool italico : { false, true }) {
                SCOPED_TRACE(
                    ::testing::Message() << caso.pedida << " negrito " << negrito << " itálico " << italico);
                ReportFont fonte;
                fonte.family = QString::fromLatin1(caso.pedida);
                fonte.pointSize = 8;
                fonte.bold = negrito;
                fonte.italic = italico;
                const QFontInfo desenhada(fonte.ToQFont());
                EXPECT_EQ(desenhada.family(), QLatin1String(caso.carregada));
                EXPECT_EQ(desenhada.bold(), negrito);
                EXPECT_EQ(desenhada.italic(), italico);
                // What the layout measures with is the same family.
                EXPECT_EQ(QFontInfo(ReportTextMeasure::ReferenceFont(fonte)).family(),
                    QLatin1String(caso.carregada));

                // The metrics are the original's: a text wraps where it would with it.
                QFont emUnidades = fonte.ToQFont();
                emUnidades.setPixelSize(2048);
                emUnidades.setHintingPreference(QFont::PreferNoHinting);
                EXPECT_DOUBLE_EQ(
                    QFontMetricsF(emUnidades).horizontalAdvance(QStringLiteral("0")), caso.avancoDoZero);
            }
}

TEST(FontesRelatorio, FonteDePadraoDosRelatoriosEOutrasFamilias)
{
    EXPECT_EQ(QFontInfo(ReportFont().ToQFont()).family(), QStringLiteral("Liberation Sans"));
    // The case of the name does not matter, as for any font look-up.
    EXPECT_EQ(FamiliaFonteRelatorio(QStringLiteral("arial")), QStringLiteral("Liberation Sans"));
    // A family the program does not carry is asked of the machine as named.
    EXPECT_EQ(FamiliaFonteRelatorio(QStringLiteral("Tahoma")), QStringLiteral("Tahoma"));
    EXPECT_EQ(FonteRelatorio(QStringLiteral("Courier New")).family(), QStringLiteral("Liberation Mono"));
}

} // namespace

namespace {

// Run by ctest's FontesSoDejaVu only: the machine's fonts there are DejaVu alone (and so "Arial"
// would not be Liberation Sans without the program's own files), or that check proves nothing.
TEST(FontesRelatorio, DISABLED_MaquinaSoComDejaVu)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("SICOM_FONTES_SO_DEJAVU"));
    QStringList outras;
    for (const QString& familia : QFontDatabase::families()) {
        const bool carregada = std::any_of(std::begin(kCasos), std::end(kCasos),
            [&familia](const Caso& caso) { return familia == QLatin1String(caso.carregada); });
        // Qt's own generic names stand for whatever the configuration offers.
        const bool generica = familia == QLatin1String("Sans Serif") || familia == QLatin1String("Serif")
            || familia == QLatin1String("Monospace");
        if (!carregada && !generica && !familia.startsWith(QLatin1String("DejaVu")))
            outras << familia;
    }
    EXPECT_EQ(outras, QStringList());
}

} // namespace

} // namespace fontes_relatorio_test

} // namespace SICOM_UNITY_ID
