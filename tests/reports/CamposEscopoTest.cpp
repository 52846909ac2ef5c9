#include "AnexosFixture.h"

#include "reports/CamposEscopo.h"

#include "core/ui/DeclaracaoCampo.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::AnexosComTabelas;

namespace {

class CamposVinculoTeste : public AnexosComTabelas
{
protected:
    CamposVinculoTeste()
        : AnexosComTabelas({ "VINCODIGO", "VINGRUPO" })
    {
    }

    void SetUp() override
    {
        AnexosComTabelas::SetUp();
        if (HasFatalFailure())
            return;
        const QString grupo = QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES (?, ?)");
        banco->Execute(grupo, { "001", "SAUDE" });
        banco->Execute(grupo, { "002", "EDUCACAO" });
        const QString codigo
            = QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (?, ?, ?)");
        banco->Execute(codigo, { "001", "002", "ASPS" });
        banco->Execute(codigo, { "001", "003", "OUTROS DA SAUDE" });
        banco->Execute(codigo, { "002", "001", "MDE" });
    }

    QLineEdit grupo, codigo;
    QLabel nomeGrupo, nomeCodigo;
    CamposVinculo Campos() { return { &grupo, &codigo, &nomeGrupo, &nomeCodigo }; }
};

// Leaving the code prefix: the name shown is the typed prefix's, never the one a code typed
// before left there.
TEST_F(CamposVinculoTeste, NomeDoCodigoEhODoPrefixoDigitado)
{
    struct Caso
    {
        const char* grupo;
        const char* codigo;
        bool aceito;
        const char* nome; // the label after leaving the field
        bool avisou;
    };
    const Caso casos[] = {
        { "001", "003", true, "OUTROS DA SAUDE", false },
        { "00", "00", true, "ASPS", false }, // prefixes: the first code in order
        { "002", "0", true, "MDE", false },
        { "002", "9", false, "", true }, // nothing starts so: no name left from before
        { "009", "001", false, "", true }, // a group with no codes
        { "001", "", true, "NOME ANTERIOR", false }, // an empty code is not looked up
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.grupo) + "/" + caso.codigo);
        dialogos->records.clear();
        grupo.setText(QLatin1String(caso.grupo));
        codigo.setText(QLatin1String(caso.codigo));
        nomeCodigo.setText(QStringLiteral("NOME ANTERIOR"));
        EXPECT_EQ(ConferirCodigoVinculo(Campos(), QStringLiteral("Atenção")), caso.aceito);
        EXPECT_EQ(nomeCodigo.text(), QLatin1String(caso.nome));
        ASSERT_EQ(dialogos->records.size(), caso.avisou ? 1 : 0);
        if (caso.avisou) {
            EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Atenção"));
            EXPECT_TRUE(dialogos->records[0].text.startsWith(
                QStringLiteral("Não existem vinculos iniciando com grupo \"") + QLatin1String(caso.grupo)
                + QStringLiteral("\"")));
        }
    }
}

// A prefix is matched as typed: LIKE's wildcards in it match only themselves.
TEST_F(CamposVinculoTeste, CuringasDoLikeNoPrefixoNaoCasamTudo)
{
    grupo.setText(QStringLiteral("%"));
    codigo.setText(QStringLiteral("_"));
    nomeCodigo.setText(QStringLiteral("NOME ANTERIOR"));
    EXPECT_FALSE(ConferirCodigoVinculo(Campos(), QStringLiteral("Atenção")));
    EXPECT_TRUE(nomeCodigo.text().isEmpty());
}

// Leaving the group prefix: a whole code is found like a prefix, and a group not registered
// leaves no name from before.
TEST_F(CamposVinculoTeste, NomeDoGrupoEhODoPrefixoDigitado)
{
    grupo.setText(QStringLiteral("002"));
    nomeGrupo.setText(QStringLiteral("NOME ANTERIOR"));
    EXPECT_TRUE(ConferirGrupoVinculo(Campos(), QStringLiteral("Atenção")));
    EXPECT_EQ(nomeGrupo.text(), QStringLiteral("EDUCACAO"));
    EXPECT_TRUE(dialogos->records.isEmpty());

    grupo.setText(QStringLiteral("009"));
    EXPECT_FALSE(ConferirGrupoVinculo(Campos(), QStringLiteral("Atenção")));
    EXPECT_TRUE(nomeGrupo.text().isEmpty());
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Não existem vinculos iniciando com 009"));
}

// A scope code typed with a letter or a digit too many is refused naming the caption laid out
// beside it, kept as typed; no code is read from its digits ("1a" is not group 1).
TEST_F(CamposVinculoTeste, CodigoRecusadoNaoEhLidoPelosAlgarismos)
{
    QWidget painel;
    QLineEdit* campo = NovoCampoCodigo(&painel, "EdtGrupo", QStringLiteral("Grupo"), 3, 50);
    QLabel nome;
    DisporLinhaCodigo(&painel, QStringLiteral("Grupo de Vínculo:"), campo, new QLabel(&painel), &nome);
    QLineEdit* codigoVinculo = NovoCampoCodigo(&painel, "EdVinCodigo", QStringLiteral("Código"), 3, 50);
    const CamposVinculo campos { campo, codigoVinculo, &nomeGrupo, &nomeCodigo };
    for (const char* texto : { "1a", "0021", "00 2" }) {
        SCOPED_TRACE(texto);
        dialogos->records.clear();
        campo->setText(QLatin1String(texto));
        nome.setText(QStringLiteral("NOME ANTERIOR"));
        EXPECT_TRUE(MostrarNomeDoCodigo(campo, &nome,
            QStringLiteral("SELECT VINGRUPONOME FROM VINGRUPO WHERE "
                           "CAST(VINGRUPO AS INTEGER) = ?"),
            QStringLiteral("VINGRUPONOME")));
        EXPECT_TRUE(nome.text().isEmpty());
        EXPECT_EQ(campo->text(), QLatin1String(texto));
        nomeGrupo.setText(QStringLiteral("NOME ANTERIOR"));
        EXPECT_TRUE(ConferirGrupoVinculo(campos, QStringLiteral("Atenção")));
        EXPECT_EQ(nomeGrupo.text(), QStringLiteral("NOME ANTERIOR")); // nothing looked up
        ASSERT_EQ(dialogos->records.size(), 2);
        for (const auto& registro : dialogos->records)
            EXPECT_TRUE(registro.text.contains(QStringLiteral("\"Grupo de Vínculo\"")))
                << registro.text.toStdString();
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
