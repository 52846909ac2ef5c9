#include "core/base/Windows1252.h"

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// The code page byte by byte, written out here on its own: 0x80 to 0x9F as Windows maps them
// (the five it leaves undefined to the control character of the same number), every other
// byte to the character of the same number.
QString PorByte(const QByteArray& bytes)
{
    static const char16_t faixa80[32] = { u'€', 0x81, u'‚', u'ƒ', u'„', u'…', u'†', u'‡', u'ˆ', u'‰', u'Š',
        u'‹', u'Œ', 0x8D, u'Ž', 0x8F, 0x90, u'‘', u'’', u'“', u'”', u'•', u'–', u'—', u'˜', u'™', u'š', u'›',
        u'œ', 0x9D, u'ž', u'Ÿ' };
    QString texto;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        texto.append(QChar(byte >= 0x80 && byte < 0xA0 ? faixa80[byte - 0x80] : char16_t(byte)));
    }
    return texto;
}

void Conferir(const QByteArray& bytes)
{
    const QString lido = DecodificarWindows1252(bytes.constData(), bytes.size());
    ASSERT_EQ(lido, PorByte(bytes)) << bytes.toHex().constData();
    EXPECT_EQ(CodificarWindows1252(lido), bytes) << bytes.toHex().constData();
}

} // namespace

TEST(Windows1252, EveryByteDecodesToItsCharacter)
{
    QByteArray todos;
    for (int byte = 0; byte < 256; ++byte) {
        const QByteArray um(1, char(byte));
        Conferir(um);
        todos.append(char(byte));
    }
    Conferir(todos);
    // A run longer than the widening's steps, starting anywhere in them.
    for (int inicio = 0; inicio < 64; ++inicio)
        Conferir(todos.mid(inicio) + todos + todos.left(inicio));
}

// A single byte of 0x80-0x9F (or one beside that range) anywhere in plain text, for every length
// up to several of the widening's steps: the one character to put right is found wherever it lies.
TEST(Windows1252, AByteOfTheUpperRangeIsFoundWhereverItLies)
{
    const unsigned char bytes[] = { 0x80, 0x81, 0x8D, 0x96, 0x9F, 0x7F, 0xA0, 0xBA, 0xC7, 0xFF, 0x00 };
    for (int tamanho = 1; tamanho <= 80; ++tamanho)
        for (int posicao = 0; posicao < tamanho; ++posicao)
            for (const unsigned char byte : bytes) {
                QByteArray texto(tamanho, 'a');
                for (int i = 0; i < tamanho; ++i)
                    texto[i] = char('A' + i % 26);
                texto[posicao] = char(byte);
                Conferir(texto);
            }
}

TEST(Windows1252, MixedTextsAsTheDatabaseHoldsThem)
{
    const QByteArray casos[] = {
        QByteArray("A\xC7\xC3O \x96 n\xBA"), // "AÇÃO – nº"
        QByteArray("\x93"
                   "aspas"
                   "\x94 e \x80 100,00"),
        QByteArray("PAGAMENTO DE FORNECEDOR                         "),
        QByteArray("Ol\xE1, \x8A\x9A\x8E\x9E\x9F\xFF"),
        QByteArray(300, '\x85'),
        QByteArray(300, ' ') + "\x99",
    };
    for (const QByteArray& caso : casos)
        Conferir(caso);
}

// An empty text is empty and not null, as Qt's own conversion of the bytes gives it; no bytes at
// all give a null text.
TEST(Windows1252, EmptyAndNullAsQtGivesThem)
{
    const char vazio[] = "";
    EXPECT_FALSE(DecodificarWindows1252(vazio, 0).isNull());
    EXPECT_TRUE(DecodificarWindows1252(vazio, 0).isEmpty());
    EXPECT_TRUE(DecodificarWindows1252(nullptr, 0).isNull());
    EXPECT_FALSE(DecodificarWindows1252(QByteArray("")).isNull());
}

namespace {

// Capitals made with the general rule turned "ß" into "SS" and "µ" into a Greek "Μ" the database
// then refused: each character changes case only into one character of the code page.
TEST(Windows1252, CaixaTrocadaDentroDaPaginaDeCodigo)
{
    const struct
    {
        const char* texto;
        const char* maiusculas;
        const char* minusculas;
    } casos[] = {
        { "josé straße", "JOSÉ STRAßE", "josé straße" }, { "µ ÿ ñ ç", "µ Ÿ Ñ Ç", "µ ÿ ñ ç" },
        { "ÀÉÎÕÜ Ÿ Š Ž Œ", "ÀÉÎÕÜ Ÿ Š Ž Œ", "àéîõü ÿ š ž œ" },
        { "ǆ", "ǆ", "ǆ" }, // its capital is outside the code page too
    };
    for (const auto& caso : casos) {
        const QString texto = QString::fromUtf8(caso.texto);
        EXPECT_EQ(sicom::MaiusculasWindows1252(texto), QString::fromUtf8(caso.maiusculas)) << caso.texto;
        EXPECT_EQ(sicom::MinusculasWindows1252(texto), QString::fromUtf8(caso.minusculas)) << caso.texto;
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
