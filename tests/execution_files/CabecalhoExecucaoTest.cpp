// A whole run through the engine, as the window starts it, with the client's zip switch on:
// the archive of each annex holds exactly the identification files, byte for byte.

#include "generation/MunicipioTeste.h"

#include "core/base/Caminhos.h"
#include "core/base/Zip.h"
#include "execution_files/AnexoII_Cabecalho.h"
#include "execution_files/RotinasExecucao.h"
#include "generation/ExecucaoGeracao.h"
#include "generation/RotinasArquivos.h"
#include "planning_files/RotinasPlanejamento.h"

#include <QFileInfo>

#include <algorithm>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::Golden;
using sicom::test::MesmosBytes;

namespace {

using PonteiroRotina = void (*)(TExecucaoGeracao&);

// Fixture that runs a whole remittance through TExecucaoGeracao. It writes an executable folder
// holding GORV.INI, fills the municipality database, installs the file routines, then lets each
// test confirm a set of window choices.
class CabecalhoExecucao : public test::MunicipioFixture
{
protected:
    void SetUp() override
    {
        // An ASSERT failing in SetUp stops the test before anything is generated.
        ASSERT_TRUE(test::EsquemaDisponivel());
        ASSERT_TRUE(pasta.isValid());
        DM->SetConnectionOverride(banco->Settings());
        // The folders are created up front because the INI, the auxiliary files, the base and the
        // output all point into them.
        for (const char* sub : { "exe", "aux", "base/ARQ2017", "saida" })
            QDir().mkpath(pasta.filePath(QLatin1String(sub)));
        DefinirPastaExecutavel(pasta.filePath(QStringLiteral("exe")));
        DefinirPastaArquivosAuxiliares(pasta.filePath(QStringLiteral("aux")));
        QFile ini(pasta.filePath(QStringLiteral("exe/GORV.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The INI is written with explicit CR LF line ends. Its Caminho_Base_Dados points at the
        // base folder, with a trailing slash.
        ini.write(QStringLiteral("[GORV]\r\nAno=2017\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1/\r\n")
                      .arg(pasta.filePath(QStringLiteral("base")))
                      .toUtf8());
        ini.close();
        // The folder name ARQ2017 follows Ano=2017 in the INI.
        test::GravarTipoOrgao(pasta.filePath(QStringLiteral("base/ARQ2017")));

        test::PreencherMunicipio(*banco);
        // Emptying these three tables keeps rows left by earlier runs from affecting this
        // remittance.
        for (const char* tabela : { "TCE_ENVIO", "LOG_PRESTACAO_CONTAS", "RECDIS" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        // Sets TCEMS_ZIPAR to '1', the client switch that makes the run pack each annex's files
        // into a zip.
        banco->Execute(QStringLiteral("UPDATE CADCLI SET TCEMS_ZIPAR = '1', CONTATCE = 'N'"));
        banco->Execute(QStringLiteral("INSERT INTO TCE_ENVIO (UF, EMPRESA, ANO, MES, DTENVIO) "
                                      "VALUES ('MS', 1, 2017, 1, CURRENT_DATE)"));

        // Only this library's header files and their Annex I twins run, whatever else the list holds.
        for (Anexo anexo : { Anexo::I, Anexo::II })
            for (const QString& codigo : OrdemArquivos(anexo))
                RegistrarRotinaArquivo(anexo, codigo, RotinaArquivo());
        // These run after the loop that installs default-constructed routines for every code.
        // Their registrations replace the defaults for the codes they cover, so only those files
        // produce output.
        RegistrarRotinasExecucao();
        RegistrarRotinasPlanejamento();

        // Created only after the routines are registered. Its state then receives the four checked
        // file entries.
        execucao = std::make_unique<TExecucaoGeracao>();
        for (const char* item : { "IDE   - IDENTIFICAÇÃO DO MUNICÍPIO", "ORGAO - ARQUIVO DE ÓRGÃOS",
                 "ISI   - INFORMAÇÕES DO SISTEMA DE INFORMÁTICA", "UOC   - UNIDADES ORÇAMENTÁRIAS" })
            execucao->Estado().CheckTXT.append({ QString::fromUtf8(item), true, true });
        // Needs the trailing slash because the tests append "BALANCETE/" and "PPA_LDO_LOA/"
        // directly.
        escolhas.Local = pasta.filePath(QStringLiteral("saida")) + u'/';
        escolhas.Orgao = QStringLiteral("1");
        escolhas.Unidade = QStringLiteral("1");
        escolhas.IndiceEntidade = 0;
        escolhas.TextoEntidade = QStringLiteral("0001 - PREFEITURA MUNICIPAL DE SÃO JOÃO");
    }

    void TearDown() override
    {
        // The run is released first. Then the normal routine table is restored, the executable
        // folder is cleared, and only last does the base fixture tear down.
        execucao.reset();
        RestaurarRotinasArquivos();
        DefinirPastaExecutavel(QString());
        MunicipioFixture::TearDown();
    }

    // Names are sorted, so the comparison does not depend on the order of entries in the archive.
    static QStringList Nomes(const QString& zip)
    {
        QStringList nomes;
        for (const EntradaZip& entrada : ListarZip(zip))
            nomes << entrada.Nome;
        std::sort(nomes.begin(), nomes.end());
        return nomes;
    }

    std::unique_ptr<TExecucaoGeracao> execucao;
    EscolhasGeracao escolhas;
};

TEST_F(CabecalhoExecucao, AnexoIIZipado)
{
    // The second type, with month index 1 meaning February, gives MesAno 0217. That yields the
    // names ISI0217.TXT and UOC0217.TXT and the archive BALANCETE_02.zip.
    escolhas.IndiceTipo = 1;
    escolhas.TextoTipo = QStringLiteral("SUBANEXO II - BALANCETES");
    escolhas.IndiceMes = 1;
    escolhas.TextoMes = QStringLiteral("02 - FEVEREIRO");
    ASSERT_EQ(execucao->BtnConfirmaClick(escolhas), TExecucaoGeracao::Resultado::Concluida);

    const QString pastaAnexo = escolhas.Local + QStringLiteral("BALANCETE/");
    const QString zip = pastaAnexo + QStringLiteral("BALANCETE_02.zip");
    ASSERT_TRUE(QFileInfo::exists(zip));
    EXPECT_EQ(Nomes(zip), QStringList({ "IDE.TXT", "ISI0217.TXT", "ORGAO.TXT", "UOC0217.TXT" }));
    for (const char* nome : { "IDE.TXT", "ORGAO.TXT", "ISI0217.TXT", "UOC0217.TXT" }) {
        SCOPED_TRACE(nome);
        // Each entry is compared byte for byte with its golden copy, whose name carries the "II_"
        // prefix.
        EXPECT_TRUE(MesmosBytes(
            Golden(QStringLiteral("II_") + QLatin1String(nome)), LerEntradaZip(zip, QLatin1String(nome))));
        EXPECT_FALSE(QFileInfo::exists(pastaAnexo + QLatin1String(nome))); // packed, then deleted
    }
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Arquivos Gerados com Sucesso!")));
    // A clean run leaves zero log rows, matching the success dialog.
    EXPECT_EQ(execucao->Gera().CdsLog().RecordCount(), 0);
}

TEST_F(CabecalhoExecucao, AnexoIZipado)
{
    // The first type is Annex I: one archive with no month, and files named after the year 2017.
    escolhas.IndiceTipo = 0;
    escolhas.TextoTipo = QStringLiteral("SUBANEXO I - PPA - LDO - LOA");
    ASSERT_EQ(execucao->BtnConfirmaClick(escolhas), TExecucaoGeracao::Resultado::Concluida);

    const QString zip = escolhas.Local + QStringLiteral("PPA_LDO_LOA/PPA_LDO_LOA.zip");
    ASSERT_TRUE(QFileInfo::exists(zip));
    EXPECT_EQ(Nomes(zip), QStringList({ "IDE.TXT", "ISI2017.TXT", "ORGAO.TXT", "UOC2017.TXT" }));
    for (const char* nome : { "IDE.TXT", "ORGAO.TXT", "ISI2017.TXT", "UOC2017.TXT" }) {
        SCOPED_TRACE(nome);
        EXPECT_TRUE(MesmosBytes(
            Golden(QStringLiteral("I_") + QLatin1String(nome)), LerEntradaZip(zip, QLatin1String(nome))));
    }
    // The chamber's missing authority CPF is the one error of the remittance.
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Existem Arquivos Gerados com Erro!")));
    // Exactly one log row. Errors also leave LOG_ERROS.XML in the auxiliary folder.
    EXPECT_EQ(execucao->Gera().CdsLog().RecordCount(), 1);
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath(QStringLiteral("aux/LOG_ERROS.XML"))));
}

} // namespace

} // namespace SICOM_UNITY_ID
