#include "generation/ChavesDaBase.h"

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

// Keys kept by their number must never meet a key of another text: "007" is not "7", and the
// reconciliation would take one row for another.
TEST(ChavesDaBase, CadaChaveAchadaSoPeloSeuTexto)
{
    struct Caso
    {
        QString anotada;
        QString procurada;
        bool achada;
    };
    const Caso casos[] = {
        { QStringLiteral("48213"), QStringLiteral("48213"), true },
        { QStringLiteral(" 48213 "), QStringLiteral("48213"), true }, // blanks at the ends are not the key's
        { QStringLiteral("48213"), QStringLiteral("48213 "), true },
        { QStringLiteral("7"), QStringLiteral("007"), false },
        { QStringLiteral("007"), QStringLiteral("7"), false },
        { QStringLiteral("007"), QStringLiteral("007"), true },
        { QStringLiteral("0"), QStringLiteral("0"), true },
        { QStringLiteral("0"), QStringLiteral("00"), false },
        { QStringLiteral("-5"), QStringLiteral("5"), false },
        { QStringLiteral("12.3"), QStringLiteral("12.3"), true },
        { QStringLiteral("12.3"), QStringLiteral("123"), false },
        { QStringLiteral("RECEIT:1234"), QStringLiteral("1234"), false },
        // More digits than a number holds: kept as text, never wrapped onto another number.
        { QStringLiteral("1234567890123456789012"), QStringLiteral("1234567890123456789012"), true },
        { QStringLiteral("1234567890123456789012"), QStringLiteral("1234567890123456789"), false },
        { QStringLiteral("999999999999999999"), QStringLiteral("999999999999999999"), true },
    };
    for (const Caso& caso : casos) {
        ChavesDaBase chaves;
        chaves.Anotar(caso.anotada).valor = 1;
        const ChavesDaBase::Linha* achada = chaves.Achar(caso.procurada);
        EXPECT_EQ(achada != nullptr, caso.achada)
            << caso.anotada.toStdString() << " / " << caso.procurada.toStdString();
        if (achada) {
            EXPECT_EQ(achada->valor, 1);
        }
    }
}

// The keys given back as text are the keys as reported, without their end blanks: the entries
// that name a row print them.
TEST(ChavesDaBase, TextosSaoAsChavesComoAnotadas)
{
    ChavesDaBase chaves;
    for (const char* chave : { "1", " 20 ", "007", "RECEIT:3", "12.3", "1234567890123456789012", "1" })
        chaves.Anotar(QString::fromLatin1(chave));
    EXPECT_EQ(chaves.Textos(),
        (QSet<QString> { QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("007"),
            QStringLiteral("RECEIT:3"), QStringLiteral("12.3"), QStringLiteral("1234567890123456789012") }));
    EXPECT_EQ(chaves.Tamanho(), 6);
    chaves.Limpar();
    EXPECT_EQ(chaves.Tamanho(), 0);
    EXPECT_EQ(chaves.Achar(QStringLiteral("1")), nullptr);
}

} // namespace SICOM_UNITY_ID
