// The court-table checks that several file routines share: function and sub-function, and the
// group and especificação digits of a funding source.

#include "generation/GeracaoFixture.h"
#include "generation/MunicipioTeste.h"

#include "core/data/ClientDataSet.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/VerificaClassificacao.h"

#include <QDir>

#include <functional>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// Fixture for the classification checks: before each test it writes small court tables into the
// test's folder, and Registrado runs one check inside a generated file and returns what that check
// logged, so each case compares a single string.
class VerificaClassificacao : public test::MunicipioFixture
{
protected:
    // An Annex II municipality is prepared first, and nothing else is set up if that failed
    // fatally. The tables hold only what the cases need: functions 04 and 10, sub-function 122,
    // funding-source codes 00 and 18, and an indirect-funds table with no rows.
    void SetUp() override
    {
        Preparar(Anexo::II);
        if (HasFatalFailure())
            return;
        estado.PastaTabelasTce = pasta.filePath(QStringLiteral("tce"));
        // The folder has to exist before Tabela saves its files into it.
        QDir().mkpath(estado.PastaTabelasTce);
        Tabela(QStringLiteral("MS_Funcao.xml"), { QStringLiteral("04"), QStringLiteral("10") });
        Tabela(QStringLiteral("MS_SubFuncao.xml"), { QStringLiteral("122") });
        Tabela(QStringLiteral("MS_Fontes_Recursos_2012.xml"), { QStringLiteral("00"), QStringLiteral("18") });
        Tabela(QStringLiteral("MS_fonte_recursos_indireta_fundos.xml"), {});
    }

    // Writes a one-column table, a string field Codigo ten characters wide with one record per
    // code, under nome in the court-table folder. An empty list gives a table with no rows.
    void Tabela(const QString& nome, const QStringList& codigos)
    {
        ClientDataSet tabela;
        tabela.AddField(QStringLiteral("Codigo"), FieldType::String, 10);
        tabela.CreateDataSet();
        for (const QString& codigo : codigos)
            tabela.AppendRecord({ codigo });
        tabela.SaveToFile(QDir(estado.PastaTabelasTce).filePath(nome));
    }

    // What the check logs on a line of a file: "field | description | where to fix" per entry.
    std::string Registrado(const std::function<void(ArquivoEmGeracao&)>& verificar)
    {
        // A new log for each call, because the loops below call Registrado once per case and
        // compare the whole result.
        NovoLog();
        test::ContextoTeste contexto = Contexto();
        gera->ExecutarRotinaArquivo([&] {
            ArquivoEmGeracao arquivo(contexto, QStringLiteral("ORGAO"));
            // A failed Gerar leaves only this lambda and skips verificar and Fechar; gtest still
            // marks the test as failed.
            ASSERT_TRUE(arquivo.Gerar());
            verificar(arquivo);
            arquivo.Fechar();
        });
        QStringList linhas;
        // An entry whose where-to-fix column is empty still ends in " | ", which is why the
        // expected lines append " | ". A check that logs nothing gives an empty string.
        for (const test::EntradaLog& e : Log())
            linhas << e.campo + QStringLiteral(" | ") + e.descricao + QStringLiteral(" | ") + e.resolver;
        return linhas.join(u'\n').toStdString();
    }
};

// Field and description of the entries for the unknown function 99 and sub-function 123. Each case
// appends its own third column.
const QString kFuncao99
    = QStringLiteral("Código Função | O código 99 de Função não existe na tabela oficial do TCE");
const QString kSubFuncao123
    = QStringLiteral("Código Sub Função | O código 123 de Sub Função não existe na tabela oficial do TCE");

TEST_F(VerificaClassificacao, FuncaoESubfuncao)
{
    struct Caso
    {
        SemFuncao semFuncao;
        const char* funcao;
        const char* subFuncao;
        QStringList log;
    };
    // With SemFuncao::EmBranco, 00 and 000 are looked up like any other code and both are
    // reported. With SemFuncao::Zeros the same pair passes, but a blank function is still
    // reported, with an empty code in its text.
    const QList<Caso> casos {
        { SemFuncao::EmBranco, "10", "122", {} },
        { SemFuncao::EmBranco, "4", "122", {} }, // looked up in two digits, as the file writes it
        { SemFuncao::EmBranco, "", "  ", {} }, // blank: the field's own check reports it
        { SemFuncao::EmBranco, "99", "123", { kFuncao99 + " | ", kSubFuncao123 + " | " } },
        { SemFuncao::EmBranco, "00", "000",
            { QStringLiteral("Código Função | O código 00 de Função não existe na tabela oficial do TCE | "),
                QStringLiteral("Código Sub Função | O código 000 de Sub Função não existe na tabela oficial "
                               "do TCE | ") } },
        { SemFuncao::Zeros, "00", " 000 ", {} }, // the zero codes of a row without a budget line
        { SemFuncao::Zeros, "99", "000", { kFuncao99 + " | " } },
        { SemFuncao::Zeros, "", "122", // a blank code is no zero code: looked up as "00"
            { QStringLiteral(
                "Código Função | O código  de Função não existe na tabela oficial do TCE | ") } },
    };
    for (const Caso& caso : casos) {
        // Names a failing case by its codes, for example "99/123".
        SCOPED_TRACE(std::string(caso.funcao) + "/" + caso.subFuncao);
        EXPECT_EQ(Registrado([&](ArquivoEmGeracao& arquivo) {
            VerificarFuncaoESubfuncao(arquivo, QString::fromLatin1(caso.funcao),
                QString::fromLatin1(caso.subFuncao), caso.semFuncao);
        }),
            caso.log.join(u'\n').toStdString());
    }
    // A file's own complement and where-to-fix text go on both entries.
    EXPECT_EQ(Registrado([](ArquivoEmGeracao& arquivo) {
        // The complement is appended to each description, and the where-to-fix text fills the
        // third column.
        VerificarFuncaoESubfuncao(arquivo, QStringLiteral("99"), QStringLiteral("123"), SemFuncao::EmBranco,
            QStringLiteral(". Programa: 0007"), QStringLiteral("Corrija a ação"));
    }),
        (kFuncao99 + ". Programa: 0007 | Corrija a ação\n" + kSubFuncao123
            + ". Programa: 0007 | Corrija a ação")
            .toStdString());
}

TEST_F(VerificaClassificacao, GrupoEEspecificacaoDaFonte)
{
    const QString grupo
        = QStringLiteral("Código do Grupo da Fonte Recursos | O código do Grupo das Fontes de "
                         "Recursos \"%1\" não existe na tabela oficial do TCE | ");
    const QString especificacao = QStringLiteral(
        "Código da Especificação da Fonte Recursos | O código da Especificação da Fonte de "
        "Recursos  \"%1\" não existe na tabela oficial do TCE | Analise as Contas Bancárias e "
        "seus Cód. de Fontes de Recursos. Precisam ser válidos conforme \"SUBANEXO V - "
        "FONTES/DESTINAÇÃO DE RECURSOS\" do Layout.");
    // "300000" and ",00000" show that the group is the first character, whatever it is. "177000"
    // passes the group and fails especificação 77, taken from the next two characters. An empty
    // source fails both checks, each with empty quotes.
    const struct
    {
        const char* fonte;
        QStringList log;
    } casos[] = {
        { "100000", {} },
        { "218000", {} },
        { "300000", { grupo.arg(QStringLiteral("3")) } },
        { ",00000", { grupo.arg(QStringLiteral(",")) } },
        { "177000", { especificacao.arg(QStringLiteral("77")) } },
        { "", { grupo.arg(QString()), especificacao.arg(QString()) } },
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.fonte);
        EXPECT_EQ(Registrado([&](ArquivoEmGeracao& arquivo) {
            VerificarGrupoEEspecificacaoDaFonte(
                arquivo, QString::fromLatin1(caso.fonte), QStringLiteral("Contas Bancárias"));
        }),
            caso.log.join(u'\n').toStdString());
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
