/*
 * A gtest fixture that builds, once per suite, a test database with triggers that raise
 * E_FALHA_TESTE on chosen values. Before each test it clears and refills a few tables, lays out a
 * temporary folder tree with a GORV.INI pointing into it, and writes the court's municipality
 * list. Tests then call the helpers to write or read organ-type files, set the municipality and
 * act on modal windows. TearDown restores the executable folder, rolls back any open transaction
 * and closes the data module's datasets.
 */
#pragma once

// An embedded database with three entities, a GORV.INI whose data folder and court-file folder
// are temporary, a small court municipality and organ list of our own, and scripted dialogs.

#include "common/EsperaJanela.h"
#include "common/TestDatabase.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/data/ClientDataSet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace sicom::test {

class ConfiguracoesFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // SET TERM swaps the statement terminator so the semicolons inside the trigger bodies do
        // not end the script early. The triggers let a test force a failing save by typing FALHA
        // into TABEMPRESA.CGC or TCEMS_ALT_ORGAO.JUSTIFICATIVA.
        banco = new TestDatabase(TestDatabase::Schema::Full,
            QStringLiteral(
                "CREATE EXCEPTION E_FALHA_TESTE 'falha de teste';\n"
                "SET TERM ^ ;\n"
                "CREATE TRIGGER TABEMPRESA_FALHA FOR TABEMPRESA ACTIVE BEFORE UPDATE AS BEGIN\n"
                "  IF (NEW.CGC = 'FALHA') THEN EXCEPTION E_FALHA_TESTE;\n"
                "END^\n"
                "CREATE TRIGGER ALT_ORGAO_FALHA FOR TCEMS_ALT_ORGAO ACTIVE BEFORE INSERT OR UPDATE AS "
                "BEGIN\n"
                "  IF (NEW.JUSTIFICATIVA = 'FALHA') THEN EXCEPTION E_FALHA_TESTE;\n"
                "END^\n"
                "SET TERM ; ^\n"));
    }
    static void TearDownTestSuite()
    {
        // banco is shared by every test of the suite, so it is freed only here, once.
        delete banco;
        banco = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(EsquemaDisponivel());
        ASSERT_TRUE(pasta.isValid());
        // Redirects the data module's connection to the suite's database before anything below
        // touches it.
        DM->SetConnectionOverride(banco->Settings());
        // These folders are the ones that PastaDados, PastaTabelas and the INI's
        // Caminho_Base_Dados point into. They must exist before GORV.INI and the court list are
        // written.
        for (const char* sub : { "exe", "GORV_8/base/ARQ2017", "GORV_8/VELMOR" })
            QDir().mkpath(pasta.filePath(QLatin1String(sub)));
        DefinirPastaExecutavel(pasta.filePath(QStringLiteral("exe")));
        QFile ini(pasta.filePath(QStringLiteral("exe/GORV.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The INI uses CRLF line endings, and the base path gets a trailing slash.
        ini.write(QStringLiteral("[GORV]\r\nAno=2017\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1/\r\n")
                      .arg(pasta.filePath(QStringLiteral("GORV_8/base")))
                      .toUtf8());
        ini.close();
        EscreverListaTce();

        // The database outlives each test, so rows left by an earlier test are removed before the
        // fixed ones go in.
        for (const char* tabela : { "TCEMS_ALT_ORGAO", "TABEMPRESA", "CADCLI" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        banco->Execute(
            QStringLiteral("INSERT INTO CADCLI (MEXER, EST, CLNT1) VALUES ('2017', 'MS', 'MUNICIPIO')"));
        const QString entidade = QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, COD_UNID, TIPO_TCE) VALUES (?, ?, ?, ?, ?)");
        banco->Execute(entidade, { 1, "PREFEITURA MUNICIPAL", 1, 1, "1" });
        banco->Execute(entidade, { 2, "CAMARA MUNICIPAL", 2, 2, "2" });
        // The third entity has null court codes and type, so it covers entities with no court
        // data.
        banco->Execute(entidade, { 3, "FUNDO MUNICIPAL DE SAUDE", QVariant(), QVariant(), QVariant() });
    }

    void TearDown() override
    {
        // An empty path undoes DefinirPastaExecutavel, because the temporary folder is deleted
        // along with the fixture.
        DefinirPastaExecutavel(QString());
        // A test that stops mid-save can leave a transaction open, and rolling it back keeps it
        // from reaching the next test.
        if (DM && DM->Conexao.InTransaction())
            DM->Conexao.Rollback();
        for (SqlDataSet* dados : { &DM->CdsEntidade, &DM->CdsAltOrg, &DM->CdsCliConfMunic })
            dados->Close();
    }

    // An update of the table that meets the condition on NEW is refused with "falha de teste".
    static void RecusarAtualizacao(const QString& tabela, const QString& condicao)
    {
        // The trigger's name is fixed as <tabela>_RECUSA, so this can be called only once per
        // table in a suite. condicao is raw SQL over NEW, for example "NEW.CONTROLE =
        // '1799999999'".
        banco->RunScript(QStringLiteral("SET TERM ^ ;\n"
                                        "CREATE TRIGGER %1_RECUSA FOR %1 ACTIVE BEFORE UPDATE AS BEGIN\n"
                                        "  IF (%2) THEN EXCEPTION E_FALHA_TESTE;\n"
                                        "END^\n"
                                        "SET TERM ; ^\n")
                             .arg(tabela, condicao));
    }

    // The court's list: three municipalities, in municipality order; codes held as text.
    void EscreverListaTce()
    {
        ClientDataSet lista;
        lista.AddField(QStringLiteral("CodMunicipio"), FieldType::String, 20);
        lista.AddField(QStringLiteral("Municipio"), FieldType::String, 100);
        lista.AddField(QStringLiteral("CodOrgao"), FieldType::String, 10);
        lista.AddField(QStringLiteral("Orgao"), FieldType::String, 255);
        lista.AddField(QStringLiteral("Tipo"), FieldType::String, 255);
        lista.AddField(QStringLiteral("CodTipoOrgao"), FieldType::String, 10);
        // Every field here is a string, unlike EscreverTipoOrgao, which uses integers.
        // Municipality 91 gets three organs, among them organ 100 with type 99.
        lista.CreateDataSet();
        lista.AppendRecord(
            { "14", "AGUA CLARA", "1", "PREFEITURA DE AGUA CLARA", "PREFEITURA MUNICIPAL", "1" });
        lista.AppendRecord(
            { "91", "CAMPO VERDE", "1", "PREFEITURA", "PREFEITURA MUNICIPAL DE CAMPO VERDE", "1" });
        lista.AppendRecord({ "91", "CAMPO VERDE", "2", "CAMARA", "CAMARA MUNICIPAL DE CAMPO VERDE", "2" });
        lista.AppendRecord({ "91", "CAMPO VERDE", "100", "SECRETARIA", "SECRETARIA DE OBRAS", "99" });
        lista.AppendRecord({ "143", "OUTRO MUNICIPIO", "1", "PREFEITURA", "PREFEITURA DE OUTRO", "1" });
        lista.SaveToFile(PastaTabelas() + QStringLiteral("MS_municipio_orgaos.xml"));
    }

    void DefinirMunicipio(const QVariant& codigo)
    {
        // A null QVariant clears COD_MUNIC.
        banco->Execute(QStringLiteral("UPDATE CADCLI SET COD_MUNIC = ?"), { codigo });
    }

    // A TIPO_ORGAO.XML of the given rows (municipality, organ code, type code).
    void EscreverTipoOrgao(
        const QList<QVariantList>& linhas, const QString& nome = QStringLiteral("TIPO_ORGAO.XML"))
    {
        ClientDataSet arquivo;
        arquivo.AddField(QStringLiteral("CodMunicipio"), FieldType::Integer);
        arquivo.AddField(QStringLiteral("Municipio"), FieldType::String, 100);
        arquivo.AddField(QStringLiteral("CodOrgao"), FieldType::Integer);
        arquivo.AddField(QStringLiteral("Orgao"), FieldType::String, 250);
        arquivo.AddField(QStringLiteral("CodTipoOrgao"), FieldType::Integer);
        arquivo.AddField(QStringLiteral("TipoOrgao"), FieldType::String, 250);
        arquivo.CreateDataSet();
        // Each row must give its six values in the field order above.
        for (const QVariantList& linha : linhas)
            arquivo.AppendRecord(linha);
        arquivo.SaveToFile(PastaDados() + nome);
    }

    ClientDataSet& LerTipoOrgao(const QString& nome = QStringLiteral("TIPO_ORGAO.XML"))
    {
        // lido is a member, so the returned reference outlives the call, and each call replaces
        // what was read before.
        lido.LoadFromFile(PastaDados() + nome);
        lido.First();
        return lido;
    }

    QString PastaDados() const { return pasta.filePath(QStringLiteral("GORV_8/base/ARQ2017")) + u'/'; }
    QString PastaTabelas() const { return pasta.filePath(QStringLiteral("GORV_8/VELMOR")) + u'/'; }

    // Runs `acao` on the modal window of class T once it is up (from inside its own loop).
    template <class T> static void QuandoAbrir(std::function<void(T&)> acao)
    {
        // The finder only ever returns a visible T, so the static_cast in the action matches. The
        // class name labels the wait.
        sicom::testing::QuandoAparecer(
            []() -> QWidget* {
                // Found among the visible windows: which one is active depends on what earlier
                // tests of the program left behind.
                for (QWidget* janela : QApplication::topLevelWidgets())
                    if (auto* alvo = qobject_cast<T*>(janela); alvo && alvo->isVisible())
                        return alvo;
                return nullptr;
            },
            [acao](QWidget& janela) { acao(static_cast<T&>(janela)); },
            QString::fromLatin1(T::staticMetaObject.className()));
    }

    // Saves a picture of the window when SICOM_CAPTURAS names a folder (checked by eye).
    static void Capturar(QWidget& janela, const QString& nome)
    {
        const QString destino = qEnvironmentVariable("SICOM_CAPTURAS");
        // An unset or empty variable turns capturing off.
        if (destino.isEmpty())
            return;
        QDir().mkpath(destino);
        // The picture is saved as <destino>/<nome>.png, so nome "controle_tce" gives
        // controle_tce.png.
        janela.grab().save(destino + u'/' + nome + QStringLiteral(".png"));
    }

    static TestDatabase* banco;
    QTemporaryDir pasta;
    // These are the scripted dialogs whose records and choiceAnswers the tests inspect and set for
    // each test.
    ScopedScriptedDialogs dialogos;
    ClientDataSet lido;
};

inline TestDatabase* ConfiguracoesFixture::banco = nullptr;

} // namespace sicom::test
