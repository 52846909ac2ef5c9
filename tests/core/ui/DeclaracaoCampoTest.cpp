// The one declaration of an editable field: what each kind refuses, naming the caption the user
// reads, and what it stores as typed.

#include "core/ui/DeclaracaoCampo.h"
#include "core/base/Dialogs.h"
#include "core/ui/CampoData.h"
#include "core/ui/CampoValor.h"
#include "core/ui/GradeCampos.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

DeclaracaoCampo CampoDe(TipoDeCampo tipo, const QString& rotulo)
{
    DeclaracaoCampo declaracao = CampoTexto(rotulo, 0);
    declaracao.tipo = tipo;
    return declaracao;
}

// A code of another table's rows, where only 1 names a row.
DeclaracaoCampo CampoDeRegistro()
{
    DeclaracaoCampo declaracao = CampoDigitos(QStringLiteral("Entidade"), 9);
    declaracao.existe = [](qint64 codigo) { return codigo == 1; };
    return declaracao;
}

struct CasoRecusa
{
    const char* nome;
    DeclaracaoCampo declaracao;
    QString texto;
    bool recusado;
};

} // namespace

// Each kind against the hostile texts a hurried typist gives: what it stores as typed and what it
// refuses, the refusal naming the field.
TEST(DeclaracaoCampo, CadaTipoRecusaOQueNaoPodeGuardar)
{
    DefinirAnoDeReferencia(2017);
    const QString tab = QStringLiteral("NOME\tDO ORGAO");
    const CasoRecusa casos[] = {
        { "texto com ß e µ", CampoTexto(QStringLiteral("Nome"), 20), QStringLiteral("straße µ"), false },
        { "texto fora do código", CampoTexto(QStringLiteral("Nome"), 20), QStringLiteral("A\u0141B"), true },
        { "texto com TAB", CampoTexto(QStringLiteral("Nome"), 40), tab, true },
        { "texto na largura", CampoTexto(QStringLiteral("Nome"), 5), QStringLiteral("ABCDE"), false },
        { "texto um além da largura", CampoTexto(QStringLiteral("Nome"), 5), QStringLiteral("ABCDEF"), true },
        { "brancos à frente", CampoTexto(QStringLiteral("Nome"), 5), QStringLiteral("   ABCDE"), false },
        { "letras em algarismos", CampoDigitos(QStringLiteral("Número"), 9), QStringLiteral("3a-5"), true },
        { "décimo algarismo", CampoDigitos(QStringLiteral("Número"), 9), QStringLiteral("1234567890"), true },
        { "zero onde nada tem 0", CampoDigitos(QStringLiteral("Número"), 9, true), QStringLiteral("000"),
            true },
        { "código que nenhum registro tem", CampoDeRegistro(), QStringLiteral("123"), true },
        { "código de um registro", CampoDeRegistro(), QStringLiteral(" 001"), false },
        { "zero onde 0 vale", CampoDigitos(QStringLiteral("Número"), 9), QStringLiteral("0"), false },
        { "CEP com letra O", CampoCodigo(QStringLiteral("CEP"), 8), QStringLiteral("7999O-000"), true },
        { "CEP com traço", CampoCodigo(QStringLiteral("CEP"), 8), QStringLiteral("79990-000"), false },
        { "CNPJ com letra", CampoCnpjCpf(QStringLiteral("CNPJ")), QStringLiteral("11223344000186x"), true },
        { "CNPJ com máscara", CampoCnpjCpf(QStringLiteral("CNPJ")), QStringLiteral("11.223.344/0001-86"),
            false },
        { "dia que não existe", CampoDe(TipoDeCampo::Data, QStringLiteral("Data")),
            QStringLiteral("31/04/2017"), true },
        { "ano curto depois do prazo", CampoDe(TipoDeCampo::Data, QStringLiteral("Data")),
            QStringLiteral("15/04/30"), true },
        { "ano curto do ano seguinte", CampoDe(TipoDeCampo::Data, QStringLiteral("Data")),
            QStringLiteral("15/01/18"), false },
        { "código e ano", CampoCodigoAno(QStringLiteral("Contrato"), 4), QStringLiteral("12/17"), false },
        { "código sem ano", CampoCodigoAno(QStringLiteral("Contrato"), 4), QStringLiteral("0012/"), false },
        { "código com letra e sinal", CampoCodigoAno(QStringLiteral("Contrato"), 4), QStringLiteral("3a-5"),
            true },
        { "código um algarismo além", CampoCodigoAno(QStringLiteral("Contrato"), 4),
            QStringLiteral("12345/17"), true },
        { "código com ano de quatro", CampoCodigoAno(QStringLiteral("Contrato"), 4),
            QStringLiteral("12/2017"), true },
        { "valor com letras", CampoDe(TipoDeCampo::Valor, QStringLiteral("Valor")), QStringLiteral("12,3a"),
            true },
        { "flag fora da lista",
            CampoFlag(QStringLiteral("Tipo"), { QStringLiteral("S"), QStringLiteral("N") }),
            QStringLiteral("X"), true },
        { "flag em minúscula",
            CampoFlag(QStringLiteral("Tipo"), { QStringLiteral("S"), QStringLiteral("N") }),
            QStringLiteral("s"), false },
    };
    for (const CasoRecusa& caso : casos) {
        const QString recusa = RecusaDeclarada(caso.declaracao, caso.declaracao.rotulo, caso.texto);
        EXPECT_EQ(!recusa.isEmpty(), caso.recusado) << caso.nome << ": " << recusa.toStdString();
        if (caso.recusado) {
            EXPECT_TRUE(recusa.contains(u'"' + caso.declaracao.rotulo + u'"')) << caso.nome;
        }
    }
    DefinirAnoDeReferencia(0);
}

// A search or a confirmation checks every field a user can type into now, in the order they were
// made, and stops at the first it refuses, naming it and keeping the focus there; a hidden or
// disabled field is not the user's to correct.
TEST(DeclaracaoCampo, ConferirCamposDaJanelaParaNoPrimeiroRecusado)
{
    QWidget janela;
    auto* grade = new QGridLayout(&janela);
    QLineEdit* numero = NovoCampo(&janela, "numero", CampoDigitos(QStringLiteral("Número"), 4));
    QLineEdit* oculto = NovoCampo(&janela, "oculto", CampoDigitos(QStringLiteral("Oculto"), 4));
    QLineEdit* fechado = NovoCampo(&janela, "fechado", CampoDigitos(QStringLiteral("Fechado"), 4));
    QLineEdit* nome = NovoCampo(&janela, "nome", CampoTexto(QStringLiteral("Nome"), 5));
    RotuloAoLado(grade, 0, 0, QStringLiteral("Nº:"), numero);
    grade->addWidget(oculto, 1, 0);
    grade->addWidget(fechado, 2, 0);
    grade->addWidget(nome, 3, 0);
    oculto->hide();
    fechado->setEnabled(false);
    oculto->setText(QStringLiteral("x"));
    fechado->setText(QStringLiteral("x"));
    janela.show();
    ScopedScriptedDialogs dialogos;
    EXPECT_TRUE(ConferirCamposDe(&janela));
    EXPECT_TRUE(dialogos->records.isEmpty());
    numero->setText(QStringLiteral("12a"));
    nome->setText(QStringLiteral("ABCDEF"));
    EXPECT_FALSE(ConferirCamposDe(&janela));
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_TRUE(dialogos->records[0].text.contains(QStringLiteral("\"Nº\"")))
        << dialogos->records[0].text.toStdString();
    EXPECT_EQ(numero->text(), QStringLiteral("12a"));
    numero->setText(QStringLiteral("12"));
    EXPECT_FALSE(ConferirCamposDe(&janela));
    ASSERT_EQ(dialogos->records.size(), 2);
    EXPECT_TRUE(dialogos->records[1].text.contains(QStringLiteral("\"Nome\"")));
}

// A year of two digits is counted from the database's year, not from the machine's: a machine
// ten years on would take "30" as 2030.
TEST(DeclaracaoCampo, AnoCurtoContadoDoAnoDaBase)
{
    DefinirAnoDeReferencia(2017);
    EXPECT_FALSE(TCampoData::LerData(QStringLiteral("15/04/30")).isValid());
    EXPECT_EQ(TCampoData::LerData(QStringLiteral("15/04/27")), QDate(2027, 4, 15));
    DefinirAnoDeReferencia(2026);
    EXPECT_EQ(TCampoData::LerData(QStringLiteral("15/04/30")), QDate(2030, 4, 15));
    DefinirAnoDeReferencia(0);
}

// The refusal names the caption laid out beside the field, whatever the field was made with:
// a date field made as "Data de Publicação" under the label "Data da Publicação".
TEST(DeclaracaoCampo, RecusaNomeiaORotuloDaJanela)
{
    QWidget janela;
    auto* grade = new QGridLayout(&janela);
    auto* data = new TCampoData(QStringLiteral("Data de Publicação"), &janela);
    RotuloAoLado(grade, 0, 0, QStringLiteral("Data da Publicação:"), data);
    data->setText(QStringLiteral("31/04/2017"));
    const QString recusa = RecusaDoCampo(data);
    EXPECT_TRUE(recusa.contains(QStringLiteral("\"Data da Publicação\""))) << recusa.toStdString();
    EXPECT_EQ(data->Rotulo(), QStringLiteral("Data da Publicação"));
    EXPECT_TRUE(CampoDeclarado(data));
    auto* valor = new TCampoValor(QStringLiteral("Valor"), &janela);
    EXPECT_TRUE(CampoDeclarado(valor));
    EXPECT_FALSE(CampoDeclarado(new QLineEdit(&janela)));
}

// A field in capitals keeps "µ" and "ß" as typed (Qt's own upper case makes them "Μ" and "SS")
// and takes every key: a paste longer than its width stays whole, for the save to refuse.
TEST(DeclaracaoCampo, MaiusculasSemTrocarLetrasNemCortar)
{
    QWidget janela;
    QLineEdit* campo
        = NovoCampo(&janela, "EdtCargo", CampoTexto(QStringLiteral("Cargo"), 10, CaixaCampo::Maiusculas));
    janela.show();
    QTest::keyClicks(campo, QStringLiteral("straße µ"));
    EXPECT_EQ(campo->text(), QStringLiteral("STRAßE µ"));
    EXPECT_EQ(TextoDoCampo(campo), QStringLiteral("STRAßE µ"));
    campo->clear();
    QTest::keyClicks(campo, QStringLiteral("contador geral"));
    EXPECT_EQ(campo->text(), QStringLiteral("CONTADOR GERAL"));
    EXPECT_TRUE(RecusaDoCampo(campo).contains(QStringLiteral("\"Cargo\"")));
}

} // namespace SICOM_UNITY_ID
