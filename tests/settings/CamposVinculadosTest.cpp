/*
 * Tests how CamposVinculados::ConferirValores judges bound widgets whose rules are set with
 * DeclararCampo, beside plain, value and date fields. Each case types keys into one field, with
 * the rest emptied, and checks both the result and the single warning recorded. A name given in
 * the declaration replaces the column name in the warning.
 */
#include "settings/CamposVinculados.h"
#include "core/ui/CampoData.h"
#include "core/ui/CampoValor.h"
#include "core/ui/DeclaracaoCampo.h"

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

namespace SICOM_UNITY_ID {

namespace {

// What each kind of bound field does with the keys typed into it, checked before a save: every
// key goes in, and what the column cannot hold is refused naming the field (and its limit).
TEST(CamposVinculados, CadaTipoDeCampoRecusaOQueNaoPodeGuardar)
{
    // Warnings are recorded rather than shown; Texts() reads them back after records is cleared.
    ScopedScriptedDialogs dialogos;
    ClientDataSet dados;
    dados.AddField(QStringLiteral("NUMERO"), FieldType::Integer);
    dados.AddField(QStringLiteral("NOME"), FieldType::String, 5);
    dados.AddField(QStringLiteral("VALOR"), FieldType::Float);
    dados.AddField(QStringLiteral("DATA"), FieldType::Date);
    dados.CreateDataSet();
    QWidget janela;
    auto* numero = new QLineEdit(&janela);
    // With an empty name, the warnings for this field use the column name "NUMERO"; 4 is its digit
    // limit.
    DeclararCampo(numero, CampoDigitos(QString(), 4));
    auto* nome = new QLineEdit(&janela);
    auto* codigo = new QLineEdit(&janela);
    // Its warnings say "Cep", although it is bound to NOME. The column's 5-character limit still
    // applies to the whole text, separators included.
    DeclararCampo(codigo, CampoCodigo(QStringLiteral("Cep"), 4));
    auto* memo = new QPlainTextEdit(&janela);
    auto* valor = new TCampoValor(QStringLiteral("Valor"), &janela);
    auto* data = new TCampoData(QStringLiteral("Data"), &janela);
    CamposVinculados campos;
    campos.Vincular(numero, QStringLiteral("NUMERO"));
    campos.Vincular(nome, QStringLiteral("NOME"));
    // nome, codigo and memo all share NOME, so the same length limit is checked for three kinds of
    // field.
    campos.Vincular(codigo, QStringLiteral("NOME"));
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
        // Four digits, as the code takes, but six characters in a column of five.
        { codigo, "1.2-34",
            "O campo \"Cep\" aceita no máximo 5 caracteres; o texto informado tem 6.\nEncurte-o para "
            "gravar." },
        { codigo, "12-34", "" },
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
        // Emptying every field leaves only the one under test to produce a warning.
        for (QLineEdit* edit :
            { numero, nome, codigo, static_cast<QLineEdit*>(valor), static_cast<QLineEdit*>(data) })
            edit->clear();
        memo->clear();
        // The value and date fields are QLineEdit subclasses; only the memo takes the else branch.
        if (auto* edit = qobject_cast<QLineEdit*>(caso.campo)) {
            QTest::keyClicks(edit, QLatin1String(caso.teclas));
            EXPECT_EQ(edit->text(), QLatin1String(caso.teclas));
        } else {
            QTest::keyClicks(memo, QLatin1String(caso.teclas));
        }
        dialogos->records.clear();
        // The result must match whether a warning is expected, and the joined warnings must equal
        // exactly that text, or nothing for accepted cases.
        EXPECT_EQ(campos.ConferirValores(&dados), QByteArray(caso.aviso).isEmpty());
        EXPECT_EQ(dialogos->Texts().join(u'|'), QString::fromUtf8(caso.aviso));
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
