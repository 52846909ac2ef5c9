/*
 * Tests that drive a generation run through the fixture's `execucao->BtnConfirmaClick(escolhas)`
 * and judge it only from outside. They look at the returned Resultado, the dialogs captured in
 * `dialogos`, the files left in the output folder, the LOG_PRESTACAO_CONTAS rows, the saved ini
 * keys and the calls recorded on `janela`. Most tests first change the fixture's `escolhas`,
 * database rows, the fake routine's action or extra step, the hooks or an observer, and then call
 * Executar, so any setup must come before that call. Table-driven tests reset the shared dialog
 * records, log rows or choices at the start of each case, because one fixture serves every case in
 * a test.
 */
#include "ExecucaoFixture.h"

#include "common/PodePularNaCi.h"
#include "core/base/IniFile.h"
#include "core/base/Relogio.h"
#include "core/base/Zip.h"
#include "generation/ArquivoTextoSicom.h"
#include "generation/RemessaSemJanela.h"

#include <QFileInfo>
#include <QProcess>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ExecucaoFixture;
using sicom::test::RotinaFalsa;
using sicom::test::rotinaFalsa;

namespace {

// Fixture for these tests, adding a one-call run and a sorted listing of an archive's entries.
class Run : public ExecucaoFixture
{
protected:
    // Runs with the fixture's current `escolhas`, so any change a test makes to them before the
    // call is what the run sees.
    TExecucaoGeracao::Resultado Executar() { return execucao->BtnConfirmaClick(escolhas); }

    // Gathers every entry name that ListarZip reports for the archive and sorts them, so tests
    // compare names without depending on the order entries were stored.
    QStringList Nomes(const QString& zip) const
    {
        QStringList nomes;
        for (const EntradaZip& entrada : ListarZip(zip))
            nomes << entrada.Nome;
        nomes.sort();
        return nomes;
    }
};

// The three endings of a run that wrote its files.
TEST_F(Run, MensagemFinalPorResultado)
{
    // `logSalvo` covers two checks at once: the error log file exists and the window was asked to
    // show it (MostrarLogErros).
    struct Caso
    {
        const char* nome;
        RotinaFalsa::Acao acao;
        const char* mensagem;
        const char* titulo;
        bool logSalvo;
    };
    const Caso casos[] = {
        { "sucesso", RotinaFalsa::Acao::Nada, "Arquivos Gerados com Sucesso!", "OK", false },
        { "advertencias", RotinaFalsa::Acao::Advertencia,
            "Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!", "Advertências",
            true },
        { "erros", RotinaFalsa::Acao::Erro, "Existem Arquivos Gerados com Erro!", "ERRO", true },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        dialogos->records.clear();
        // The run-log table is emptied per case so the later `LinhasLogPrestacao() == 1` counts
        // only this case's row.
        banco->Execute(QStringLiteral("DELETE FROM LOG_PRESTACAO_CONTAS"));
        rotinaFalsa().acao = caso.acao;
        ASSERT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
        // Exactly one closing box is expected; on failure every captured text is printed joined by
        // '|' to show what appeared instead.
        ASSERT_EQ(dialogos->records.size(), 1) << dialogos->Texts().join(u'|').toStdString();
        EXPECT_EQ(dialogos->records[0].text, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(dialogos->records[0].caption, QString::fromUtf8(caso.titulo));
        EXPECT_EQ(QFileInfo::exists(LogErros()), caso.logSalvo);
        EXPECT_EQ(janela.chamadas.contains(QStringLiteral("MostrarLogErros")), caso.logSalvo);
        EXPECT_TRUE(QFileInfo::exists(Balancete(QStringLiteral("REC0617.TXT"))));
        EXPECT_TRUE(QFileInfo::exists(Balancete(QStringLiteral("IDE.TXT"))));
        // Each completed run writes one run-log row, whichever of the three endings it had.
        EXPECT_EQ(LinhasLogPrestacao(), 1);
        EXPECT_TRUE(janela.confirmar);
        // Cleared at the end of the case so the next case's MostrarLogErros check cannot see a
        // call left by this one.
        janela.chamadas.clear();
    }
}

TEST_F(Run, LinhaDoLogDePrestacaoESettings)
{
    // The last second of a day: the row's date and hour are of one moment of the program's clock.
    const RelogioDeTeste relogio(QDateTime(QDate(2017, 7, 10), QTime(23, 59, 59, 900)));
    ASSERT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT DATA FROM LOG_PRESTACAO_CONTAS")).toDate(), QDate(2017, 7, 10));
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT HORA FROM LOG_PRESTACAO_CONTAS")).toTime(), QTime(23, 59, 59));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT OBS FROM LOG_PRESTACAO_CONTAS")).toString(),
        QStringLiteral("TIPOBAL: 0001 - PREFEITURA MUNICIPAL; Arquivos Gerados: SUBANEXO II - BALANCETES;"));
    // MES_REF is 6 for June, while the ini below keeps COMBOMES as 5 and the state keeps MesAno
    // "0617".
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT MES_REF FROM LOG_PRESTACAO_CONTAS")).toInt(), 6);
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT EMPRESA FROM LOG_PRESTACAO_CONTAS")).toInt(), 1);
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT EXERCICIO FROM LOG_PRESTACAO_CONTAS")).toInt(), 2017);
    // Two columns are concatenated in one query, so MODULO "SICOM" and ESTADO "MS" are checked
    // together.
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT MODULO || ESTADO FROM LOG_PRESTACAO_CONTAS")).toString(),
        QStringLiteral("SICOMMS"));
    EXPECT_GT(banco->Scalar(QStringLiteral("SELECT ID FROM LOG_PRESTACAO_CONTAS")).toInt(), 0);

    // The settings file is read back from the data folder; each integer read defaults to -9, so a
    // missing key fails instead of matching a stored 0 such as COMBOTIPOENT or TIPOARQUIVO.
    const IniFile ini(PastaDados() + QStringLiteral("TCEMSPARAM.INI"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("TCEMS"), QStringLiteral("CAMINHO"), QString()), Saida());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("TCEMS"), QStringLiteral("COMBOTIPO"), -9), 1);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("TCEMS"), QStringLiteral("COMBOMES"), -9), 5);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("TCEMS"), QStringLiteral("COMBOTIPOENT"), -9), 0);
    EXPECT_EQ(
        ini.ReadString(QStringLiteral("TCEMS"), QStringLiteral("EDTORGAO"), QString()), QStringLiteral("01"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("TCEMS"), QStringLiteral("TIPOARQUIVO"), -9), 0);

    // Values the run derived from the choices: month plus two-digit year ("0617"), the last day of
    // June as DataFIM, the first day written with dots, and the archive name from the month.
    const EstadoGeracao& estado = execucao->Estado();
    EXPECT_EQ(estado.MesAno, QStringLiteral("0617"));
    EXPECT_EQ(estado.DataFIM, QStringLiteral("30/06/2017"));
    EXPECT_EQ(estado.VarDataINI, QStringLiteral("01.06.2017"));
    EXPECT_EQ(estado.CodMunic, QStringLiteral("91"));
    EXPECT_EQ(estado.ArqZIP, QStringLiteral("BALANCETE_06"));
}

// A check before any file: its message, no file, no run-log row, "Confirmar" usable.
TEST_F(Run, ParadasAntesDosArquivos)
{
    // Each case holds a function that spoils one field of a copy of the valid choices, and the
    // first message it must produce.
    struct Caso
    {
        const char* nome;
        std::function<void(EscolhasGeracao&)> preparar;
        const char* mensagem;
    };
    // A QList rather than an array, because the "pasta inexistente" lambda captures `this` to
    // build a path under Saida().
    const QList<Caso> casos {
        { "sem anexo", [](EscolhasGeracao& e) { e.IndiceTipo = -1; }, "Informe o Tipo de Geração!" },
        { "sem pasta", [](EscolhasGeracao& e) { e.Local = QStringLiteral("  "); },
            "Informe o caminho onde os arquivos seräo gerados!" },
        { "pasta inexistente",
            [this](EscolhasGeracao& e) { e.Local = Saida() + QStringLiteral("nao/existe/"); },
            "Local onde o Arquivo será gerado Inexistente!" },
        { "diario nao finalizado",
            [](EscolhasGeracao& e) { e.TextoMes = TExecucaoGeracao::SemFinalizacaoDiario; },
            "Necessário Executar a Rotina de Lançamento Mensal no Módulo \"DIÁRIO\".\r\rProcesso "
            "Cancelado!" },
        { "fevereiro sem envio de janeiro",
            [](EscolhasGeracao& e) { e.TextoMes = QStringLiteral("02 - FEVEREIRO"); },
            "Não existe registro de controle do envio do mês anterior.\rAcesse Cadastros > Controle de "
            "Envios e registre o mês anterior enviado.\r\rProcesso Cancelado!" },
        { "sem entidade",
            [](EscolhasGeracao& e) {
                e.IndiceEntidade = -1;
                e.TextoEntidade.clear();
                e.TextoMes = QStringLiteral("01 - JANEIRO");
            },
            "Informe o Tipo de Balancete para a geração dos Arquivos!" },
        { "sem orgao", [](EscolhasGeracao& e) { e.Orgao = QStringLiteral(" "); },
            "Código do Orgão Necessário para realizar a Geração do Balancete.\r\rProcesso Cancelado!" },
        { "sem unidade", [](EscolhasGeracao& e) { e.Unidade.clear(); },
            "Código de Unidade Necessária para realizar a Geração do Balancete.\r\rProcesso Cancelado!" },
    };
    // The valid choices are kept so every case starts from them; without the reset one case's
    // spoiled field would carry into the next and hide its own message.
    const EscolhasGeracao base = escolhas;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        dialogos->records.clear();
        escolhas = base;
        caso.preparar(escolhas);
        // Each case stops with Parada before writing: no annex folder exists (Balancete() with no
        // name is the folder), no run-log row is written, and Confirmar stays enabled.
        EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Parada);
        ASSERT_EQ(dialogos->records.size(), 1);
        EXPECT_EQ(dialogos->records[0].text, QString::fromUtf8(caso.mensagem));
        EXPECT_FALSE(QFileInfo::exists(Balancete()));
        EXPECT_EQ(LinhasLogPrestacao(), 0);
        EXPECT_TRUE(janela.confirmar);
    }
    // Checked once after all cases, since the stops together must have called each of these window
    // actions; which case caused which is not checked.
    EXPECT_TRUE(janela.chamadas.contains(QStringLiteral("EscolherPasta")));
    EXPECT_TRUE(janela.chamadas.contains(QStringLiteral("FocarMes")));
    EXPECT_TRUE(janela.chamadas.contains(QStringLiteral("FocarEntidade")));
}

TEST_F(Run, ConfiguracoesDoBancoParamAntes)
{
    struct Caso
    {
        const char* nome;
        const char* sql;
        const char* inicio;
    };
    // Each case breaks one configuration row, and each message must start with the given text and
    // end with the cancel line.
    const Caso casos[] = {
        { "entidade sem orgao", "UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 3",
            "Existe entidade sem código configurado em Configurações." },
        { "receita sem codigo", "INSERT INTO RECDIS (FICHA, EMPRESA, COD_MS, EXTRA) VALUES (1, 1, '  ', 'N')",
            "Existe Conta de Receita sem referência para as Contas de Receita do TCE" },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        dialogos->records.clear();
        banco->Execute(QString::fromLatin1(caso.sql));
        EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Parada);
        ASSERT_EQ(dialogos->records.size(), 1);
        // Only the start is compared, because the message goes on with details before "Processo
        // Cancelado!".
        EXPECT_TRUE(dialogos->records[0].text.startsWith(QString::fromUtf8(caso.inicio)));
        EXPECT_TRUE(dialogos->records[0].text.endsWith(QStringLiteral("\r\rProcesso Cancelado!")));
        // No IDE call means the stop came before the first file routine.
        EXPECT_EQ(rotinaFalsa().chamadasIde, 0);
        banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = EMPRESA"));
        banco->Execute(QStringLiteral("DELETE FROM RECDIS"));
    }
    // A revenue line of another kind (extra-budget) does not need the court code.
    banco->Execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (2, 1, 'S')"));
    // The extra-budget row has no COD_MS and the run still completes.
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
}

TEST_F(Run, JaneiroNaoPedeEnvioFevereiroPede)
{
    // With no sending recorded, January must still complete, because it has no previous month to
    // require.
    banco->Execute(QStringLiteral("DELETE FROM TCE_ENVIO"));
    escolhas.TextoMes = QStringLiteral("01 - JANEIRO");
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
    EXPECT_TRUE(QFileInfo::exists(Balancete(QStringLiteral("REC0117.TXT"))));

    escolhas.TextoMes = QStringLiteral("02 - FEVEREIRO");
    // February stops until January's sending is recorded for entity 1; a record for entity 2 is
    // not enough.
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Parada);
    RegistrarEnvio(2, 1); // another entity's sending does not count
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Parada);
    RegistrarEnvio(1, 1);
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
    // The file name carries month and two-digit year: REC + "02" + "17".
    EXPECT_TRUE(QFileInfo::exists(Balancete(QStringLiteral("REC0217.TXT"))));
}

TEST_F(Run, AnexoIUsaPrefeituraEMesVazio)
{
    escolhas.IndiceTipo = 0;
    escolhas.TextoTipo = QStringLiteral("SUBANEXO I - PPA - LDO - LOA");
    escolhas.IndiceEntidade = 1;
    escolhas.TextoEntidade = QStringLiteral("0002 - CAMARA MUNICIPAL");
    escolhas.TextoMes = TExecucaoGeracao::SemFinalizacaoDiario; // month checks are Annex II's
    banco->Execute(QStringLiteral("DELETE FROM TCE_ENVIO"));
    ASSERT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
    EXPECT_EQ(execucao->Estado().CodENTIDADE, QStringLiteral("1"));
    EXPECT_TRUE(QFileInfo::exists(Saida() + QStringLiteral("PPA_LDO_LOA/IDE.TXT")));
    EXPECT_EQ(rotinaFalsa().chamadasRec, 0); // REC of Annex I is not built: skipped
    // MES_REF is left NULL for Annex I, since that annex has no reference month.
    EXPECT_TRUE(banco->Scalar(QStringLiteral("SELECT MES_REF FROM LOG_PRESTACAO_CONTAS")).isNull());
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT EMPRESA FROM LOG_PRESTACAO_CONTAS")).toInt(), 1);
}

// The archive takes the text files this run wrote and the documents its files attached, and
// nothing else of the folder: another run's text files stay out (named in the log and the end
// box) and stay in place; only the run's own text files are deleted.
TEST_F(Run, ZipLevaSoOsArquivosDaExecucaoEOsDocumentosAnexados)
{
    // The folder is seeded with what the archive must leave out: another run's text file, an
    // unattached document, older text files in a subfolder (one sharing the run's file name) and a
    // file matching no mask.
    LigarZip();
    QDir().mkpath(Balancete(QStringLiteral("antigos")));
    Escrever(Balancete(QStringLiteral("EMP0517.TXT")), QStringLiteral("de outra execução"));
    Escrever(Balancete(QStringLiteral("SUP000001.doc")), QStringLiteral("lei"));
    Escrever(Balancete(QStringLiteral("SUP000002.doc")), QStringLiteral("lei de outro mês"));
    Escrever(Balancete(QStringLiteral("antigos/ARE0517.txt")), QStringLiteral("antigo"));
    Escrever(Balancete(QStringLiteral("antigos/REC0617.TXT")), QStringLiteral("mesmo nome"));
    Escrever(Balancete(QStringLiteral("notas.pdf")), QStringLiteral("fora das máscaras"));
    // During the routine the run is told to attach SUP000001.doc, which is the only document that
    // may enter the archive.
    rotinaFalsa().extra = [this](ContextoRotina& c) {
        c.Execucao()->AnexarDocumento(Balancete(QStringLiteral("SUP000001.doc")));
    };
    ASSERT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);

    const QString zip = Balancete(QStringLiteral("BALANCETE_06.zip"));
    ASSERT_TRUE(QFileInfo::exists(zip));
    EXPECT_EQ(Nomes(zip), QStringList({ "IDE.TXT", "REC0617.TXT", "SUP000001.doc" }));
    // The REC0617.TXT inside is the run's own file, whose content starts with the fake routine's
    // line, not the same-named file from the subfolder.
    EXPECT_TRUE(LerEntradaZip(zip, QStringLiteral("REC0617.TXT")).startsWith("10RECEITA"));
    // After packing, the run's own text files are deleted from the folder.
    EXPECT_FALSE(QFileInfo::exists(Balancete(QStringLiteral("REC0617.TXT"))));
    EXPECT_FALSE(QFileInfo::exists(Balancete(QStringLiteral("IDE.TXT"))));
    // Everything else stays in place, including the attached document, which is copied into the
    // archive but not deleted.
    for (const char* fica : { "EMP0517.TXT", "SUP000001.doc", "SUP000002.doc", "antigos/ARE0517.txt",
             "antigos/REC0617.TXT", "notas.pdf" })
        EXPECT_TRUE(QFileInfo::exists(Balancete(QLatin1String(fica)))) << fica;

    // Only text files the run did not write are reported, in this order, with subfolder paths in
    // native separators; the .doc and .pdf files are not listed.
    const QStringList fora { QStringLiteral("EMP0517.TXT"),
        QDir::toNativeSeparators(QStringLiteral("antigos/ARE0517.txt")),
        QDir::toNativeSeparators(QStringLiteral("antigos/REC0617.TXT")) };
    EXPECT_EQ(execucao->ArquivosForaDoZip(), fora);
    ASSERT_EQ(dialogos->records.size(), 1) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!\r\rArquivos "
                       "da pasta que não foram gravados por esta geração e ficaram fora do arquivo "
                       "compactado \"BALANCETE_06.zip\": %1. Apague-os ou mova-os para que não sejam "
                       "confundidos com esta remessa.")
            .arg(fora.join(QStringLiteral(", "))));
    // One warning per file left out, saved with the log.
    ClientDataSet& log = execucao->Gera().CdsLog();
    // Each log row is flattened to STATUS|TIPOARQUIVO|DESCRICAO; TIPOARQUIVO holds the bare name
    // while the description quotes the relative path.
    QStringList entradas;
    for (log.First(); !log.Eof(); log.Next())
        entradas << log.FieldByName(QStringLiteral("STATUS")).AsString() + u'|'
                + log.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString() + u'|'
                + log.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    EXPECT_EQ(entradas,
        QStringList({ QStringLiteral(
                          "ADVERTENCIA|EMP0517.TXT|O arquivo \"EMP0517.TXT\" está na pasta da "
                          "remessa, mas não foi gravado por esta geração e não foi incluído no "
                          "arquivo compactado \"BALANCETE_06.zip\". Origem: arquivo EMP0517.TXT da "
                          "pasta da remessa."),
            QStringLiteral("ADVERTENCIA|ARE0517.txt|O arquivo \"%1\" está na pasta da remessa, mas não foi "
                           "gravado por esta geração e não foi incluído no arquivo compactado "
                           "\"BALANCETE_06.zip\". Origem: arquivo ARE0517.txt da pasta da remessa.")
                .arg(fora[1]),
            QStringLiteral("ADVERTENCIA|REC0617.TXT|O arquivo \"%1\" está na pasta da remessa, mas não foi "
                           "gravado por esta geração e não foi incluído no arquivo compactado "
                           "\"BALANCETE_06.zip\". Origem: arquivo REC0617.TXT da pasta da remessa.")
                .arg(fora[2]) }));
    // The warnings also cause the error log file to be saved.
    EXPECT_TRUE(QFileInfo::exists(LogErros()));
    EXPECT_FALSE(
        dialogos->Saw(QStringLiteral("Não foi possível zipar os arquivos!!\rOs mesmos deverão ser zipados "
                                     "manualmente")));
}

TEST_F(Run, SemZipNadaEApagado)
{
    ASSERT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
    // With archiving off, either no folder path is set or it holds no .zip, the text file stays,
    // and no archive names were recorded.
    EXPECT_TRUE(Balancete().isEmpty() || QDir(Balancete()).entryList({ "*.zip" }).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Balancete(QStringLiteral("REC0617.TXT"))));
    EXPECT_FALSE(execucao->Gera().CdsNomesArquivos().Active()
        && execucao->Gera().CdsNomesArquivos().RecordCount() > 0);
}

// The debug marker removes only the placeholders the run itself made, never the user's law
// documents.
TEST_F(Run, MarcaDeDepuracaoNaoApagaDocumentosDoUsuario)
{
    LigarZip();
    // The debug marker is an empty file in the exe folder; the user's own law document is in place
    // before the run starts.
    Escrever(pasta.filePath(QStringLiteral("exe/morvelindebug.crc")), QString());
    QDir().mkpath(Balancete());
    Escrever(Balancete(QStringLiteral("SUP000001.DOC")), QStringLiteral("lei do usuário"));
    // The routine writes a placeholder document and registers it as provisional, which is the only
    // file the marker may delete.
    rotinaFalsa().extra = [this](ContextoRotina& c) {
        Escrever(Balancete(QStringLiteral("LDO091017.doc")), QStringLiteral("provisório"));
        c.Execucao()->RegistrarDocumentoProvisorio(Balancete(QStringLiteral("LDO091017.doc")));
    };
    ASSERT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
    EXPECT_TRUE(QFileInfo::exists(Balancete(QStringLiteral("SUP000001.DOC"))));
    // The placeholder is removed from the folder but is still packed into the archive.
    EXPECT_FALSE(QFileInfo::exists(Balancete(QStringLiteral("LDO091017.doc"))));
    EXPECT_TRUE(
        Nomes(Balancete(QStringLiteral("BALANCETE_06.zip"))).contains(QStringLiteral("LDO091017.doc")));
}

TEST_F(Run, ZipQueFalhaDeixaOsTextos)
{
    LigarZip();
    // Nothing to pack: no file routine writes (both unticked), so no archive can be made.
    for (ItemListaArquivos& item : execucao->Estado().CheckTXT)
        item.Marcado = false;
    QDir().mkpath(Balancete());
    // The run still counts as completed even though archiving failed.
    ASSERT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
    // The box goes on with the reason (see RunFolder.MotivoDoZipQueFalhaNaCaixa).
    EXPECT_TRUE(dialogos->Saw(
        QStringLiteral(
            "Não foi possível zipar os arquivos!!\rOs mesmos deverão ser zipados manualmente\r\rMotivo: ")
        + execucao->ErroZip()));
    EXPECT_TRUE(QDir(Balancete()).entryList({ "*.zip" }).isEmpty());
}

// "Fechar" skips the later files, and the run says it is incomplete (never a success).
TEST_F(Run, FecharPulaOsArquivosSeguintes)
{
    // Parar makes the fake press "Fechar" while a file is written; ComCtb adds CTB as the last
    // file, so it is the one skipped.
    rotinaFalsa().acao = RotinaFalsa::Acao::Parar;
    ComCtb();
    ASSERT_EQ(Executar(), TExecucaoGeracao::Resultado::Interrompida);
    EXPECT_FALSE(QFileInfo::exists(Balancete(QStringLiteral("CTB0617.TXT")))); // CTB (last) never ran
    EXPECT_TRUE(QFileInfo::exists(Balancete(QStringLiteral("REC0617.TXT")))); // finished normally
    EXPECT_EQ(execucao->ArquivosNaoGerados(), QStringList { QStringLiteral("CTB0617.TXT") });
    // An interrupted run still writes its run-log row.
    EXPECT_EQ(LinhasLogPrestacao(), 1);
    EXPECT_FALSE(dialogos->Saw(QStringLiteral("Arquivos Gerados com Sucesso!")));
    EXPECT_TRUE(dialogos->Saw(
        QStringLiteral("A geração foi interrompida pelo botão \"Fechar\" e a remessa está incompleta.\r\r"
                       "Arquivos não gerados: CTB0617.TXT.\r\rArquivos gravados por completo (mantidos na "
                       "pasta): IDE.TXT, REC0617.TXT.\r\rGere a remessa novamente antes de enviá-la.")))
        << dialogos->Texts().join(u'|').toStdString();
}

// Between two files the window gets its turn, however quickly the first one ended: the allocator
// may be giving that file's pages back there, tens of milliseconds after a large file.
TEST_F(Run, JanelaTemSuaVezEntreDoisArquivos)
{
    // Records starts, ends and window turns as one flat list, in the order the run reports them.
    class Sequencia : public IGeracaoObserver
    {
    public:
        void LinhaArquivoAdicionada(int, const LinhaListaArquivo& linha) override
        {
            eventos << QStringLiteral("início de ") + linha.Arquivo;
        }
        void LinhaArquivoAlterada(int, const LinhaListaArquivo&) override
        {
            eventos << QStringLiteral("fim");
        }
        void PermitirRepintura() override { eventos << QStringLiteral("janela"); }
        QStringList eventos;
    } sequencia;
    ComCtb();
    // The observer is detached before `sequencia` goes out of scope, so the run keeps no pointer
    // to a destroyed object.
    execucao->DefinirObservador(&sequencia);
    ASSERT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
    execucao->DefinirObservador(nullptr);

    const QStringList& eventos = sequencia.eventos;
    QStringList inicios;
    // For each file start after the first, the last "fim" before it is found and a "janela" must
    // lie between; e.g. for "início de IDE.TXT|fim|janela|início de REC0617.TXT", i=3 gives fim=1,
    // and mid(1, 2) holds "janela".
    for (qsizetype i = 0; i < eventos.size(); ++i) {
        if (!eventos[i].startsWith(QStringLiteral("início de ")))
            continue;
        inicios << eventos[i];
        if (inicios.size() == 1)
            continue;
        // The earlier file's last change, then the window, then this file.
        const qsizetype fim = eventos.lastIndexOf(QStringLiteral("fim"), i);
        ASSERT_GE(fim, 0) << eventos.join(u'|').toStdString();
        EXPECT_TRUE(eventos.mid(fim, i - fim).contains(QStringLiteral("janela")))
            << eventos[i].toStdString() << ": " << eventos.join(u'|').toStdString();
    }
    // Starts come in the fixed order IDE, REC, CTB.
    EXPECT_EQ(inicios,
        QStringList({ QStringLiteral("início de IDE.TXT"), QStringLiteral("início de REC0617.TXT"),
            QStringLiteral("início de CTB0617.TXT") }));
}

TEST_F(Run, PastaDeSaidaQueNaoAceitaGravacao)
{
    // A file where the annex folder should be.
    Escrever(Saida() + QStringLiteral("BALANCETE"), QStringLiteral("x"));
    // The run must throw; reaching FAIL means it returned normally.
    try {
        Executar();
        FAIL() << "esperava erro";
    } catch (const ErroArquivo& erro) {
        // The folder path is shown with a trailing separator and in native separators.
        EXPECT_EQ(erro.message(),
            QStringLiteral("Não foi possível gravar na pasta \"%1\": já existe um arquivo com esse nome.")
                .arg(QDir::toNativeSeparators(Saida() + QStringLiteral("BALANCETE/"))));
    }
    // After the error Confirmar is enabled again, the run is no longer marked as running, and no
    // run-log row exists.
    EXPECT_TRUE(janela.confirmar);
    EXPECT_FALSE(execucao->Executando());
    EXPECT_EQ(LinhasLogPrestacao(), 0);
}

// The output disk fills up while a file is written (its partial file points at /dev/full,
// which refuses every write as a full disk does): a clear message, no file under its real name,
// the files written before it kept.
TEST_F(Run, DiscoCheioDuranteUmArquivo)
{
    // The test needs /dev/full and is skipped where it is absent.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "/dev/full ausente";
    QDir().mkpath(Balancete());
    const QString rec = Balancete(QStringLiteral("REC0617.TXT"));
    // The partial path of REC0617.TXT is linked to /dev/full, so every write of that file fails
    // the way a full disk does.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), ArquivoTextoSicom::CaminhoTemporario(rec)));
    try {
        Executar();
        FAIL() << "esperava erro";
    } catch (const ErroArquivo& erro) {
        EXPECT_TRUE(erro.message().contains(QStringLiteral("REC0617.TXT"))) << erro.message().toStdString();
        EXPECT_TRUE(erro.message().contains(QStringLiteral("o disco está cheio")))
            << erro.message().toStdString();
    }
    // No file appears under the real name, and the link at the partial path has been removed.
    EXPECT_FALSE(QFileInfo::exists(rec));
    EXPECT_FALSE(QFileInfo(ArquivoTextoSicom::CaminhoTemporario(rec)).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(Balancete(QStringLiteral("IDE.TXT")))); // written before, kept
    EXPECT_TRUE(janela.confirmar);
    EXPECT_FALSE(execucao->Executando());
}

// A real disk that fills up takes part of a block without a word: the message still says the
// disk is full (a small file system of its own, mounted when this system lets the test).
TEST_F(Run, DiscoCheioDeVerdadeDizQueODiscoEstaCheio)
{
    const QString disco = pasta.filePath(QStringLiteral("disco"));
    ASSERT_TRUE(QDir().mkpath(disco));
    // A 64 KiB tmpfs is mounted on a folder of the test; this needs a privilege the system may not
    // grant.
    QProcess montar;
    montar.start(QStringLiteral("mount"),
        { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=64k"),
            QStringLiteral("tmpfs"), disco });
    // A timeout, a crash or any non-zero exit of mount counts as refused, and the test is skipped.
    if (!montar.waitForFinished(10000) || montar.exitStatus() != QProcess::NormalExit
        || montar.exitCode() != 0) {
        test::PodePularNaCi("montar um disco pede um privilégio que a máquina da CI pode não dar");
        GTEST_SKIP() << "este sistema não deixa montar um disco pequeno";
    }
    // Its destructor unmounts when the scope ends, including when a failed ASSERT returns early
    // from the test.
    struct Desmontar
    {
        QString disco;
        ~Desmontar() { QProcess::execute(QStringLiteral("umount"), { disco }); }
    } desmontar { disco };
    // The output path gets a trailing '/', so the annex folder lands inside the small disk.
    escolhas.Local = disco + u'/';
    rotinaFalsa().extra = [](ContextoRotina& c) {
        for (int i = 0; i < 2000; ++i) // some 200 KiB, more than the disk holds
            c.Gera().GravaLinha(QString(100, QLatin1Char('x')));
    };
    try {
        Executar();
        FAIL() << "esperava erro";
    } catch (const ErroArquivo& erro) {
        // The message names IDE.TXT because the extra lines are written during the first file
        // routine; 2000 lines of 100 characters, about 200,000 characters, exceed the 64 KiB disk.
        EXPECT_TRUE(erro.message().contains(QStringLiteral("IDE.TXT: o disco está cheio")))
            << erro.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(disco + QStringLiteral("/BALANCETE/IDE.TXT")));
}

// An error while a file is written: the partial file is discarded, no archive, nothing deleted,
// "Confirmar" usable, and the error goes on to the error handling.
TEST_F(Run, ErroDuranteAEscritaNaoDeixaArquivoQueParecaCompleto)
{
    struct Caso
    {
        const char* nome;
        RotinaFalsa::Acao acao;
    };
    const Caso casos[] = {
        { "disco recusou o arquivo", RotinaFalsa::Acao::ErroDisco },
        { "base de dados caiu", RotinaFalsa::Acao::QuedaBanco },
    };
    LigarZip();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        rotinaFalsa().acao = caso.acao;
        // A flag rather than FAIL, so the checks after the try run in both cases.
        bool erro = false;
        try {
            Executar();
        } catch (const std::exception& e) {
            erro = true;
            EXPECT_FALSE(QString::fromUtf8(e.what()).isEmpty());
        }
        EXPECT_TRUE(erro);
        EXPECT_TRUE(QFileInfo::exists(Balancete(QStringLiteral("IDE.TXT")))); // not deleted
        EXPECT_FALSE(QFileInfo::exists(Balancete(QStringLiteral("REC0617.TXT"))));
        EXPECT_TRUE(QDir(Balancete()).entryList({ "*.zip" }).isEmpty());
        // Counting hidden files too, exactly one file (IDE.TXT) remains, so no partial file of
        // REC0617.TXT is left.
        EXPECT_TRUE(QDir(Balancete()).entryList(QDir::Files | QDir::Hidden).size() == 1)
            << QDir(Balancete()).entryList(QDir::Files | QDir::Hidden).join(u',').toStdString();
        EXPECT_TRUE(janela.confirmar);
        EXPECT_FALSE(execucao->Executando());
        DM->Conexao.Close(); // the error handling reconnects after a lost link
    }
    EXPECT_EQ(LinhasLogPrestacao(), 0);
}

TEST_F(Run, ReferenciaMalFormada)
{
    // A malformed reference table is placed in the local TD folder, where the fake's
    // ErroReferencia action reads it.
    const QString tabelas = CaminhoDBLocal(QStringLiteral("TD"));
    QDir().mkpath(tabelas);
    Escrever(QDir(tabelas).filePath(QStringLiteral("MS_Fontes_Recursos_2012.xml")),
        QStringLiteral("<DATAPACKET><"));
    rotinaFalsa().acao = RotinaFalsa::Acao::ErroReferencia;
    LigarZip();
    dialogos->records.clear();
    // The file's own error: logged on it, the file discarded, the run at its end "com Erro" and no
    // archive of the files written whole (before, the error ended the run).
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
    EXPECT_FALSE(QFileInfo::exists(Balancete(QStringLiteral("REC0617.TXT"))));
    EXPECT_TRUE(QFileInfo::exists(Balancete(QStringLiteral("IDE.TXT"))));
    EXPECT_TRUE(QDir(Balancete()).entryList({ "*.zip" }).isEmpty());
    ASSERT_FALSE(dialogos->records.isEmpty());
    // The last box starts with the error ending and then names the discarded file.
    EXPECT_TRUE(dialogos->records.constLast().text.startsWith(QStringLiteral(
        "Existem Arquivos Gerados com Erro!\r\rA geração de REC0617.TXT falhou e o arquivo foi descartado")))
        << dialogos->Texts().join(u'|').toStdString();
    ClientDataSet& log = execucao->Gera().CdsLog();
    bool nomeado = false;
    for (log.First(); !log.Eof(); log.Next())
        nomeado = nomeado
            || (log.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString() == QStringLiteral("REC0617.TXT")
                && log.FieldByName(QStringLiteral("DESCRICAO"))
                       .AsString()
                       .startsWith(QStringLiteral(
                           "A geração do arquivo REC0617.TXT parou ao montar o registro "
                           "\"10 – Receitas\" (linha 2) por um erro e o arquivo foi descartado"))
                && log.FieldByName(QStringLiteral("DESCRICAO"))
                       .AsString()
                       .contains(QStringLiteral("MS_Fontes_Recursos_2012")));
    EXPECT_TRUE(nomeado);
    // The last file of the list is marked as stopped by an error.
    EXPECT_EQ(execucao->Gera().LstArqs().constLast().Status, TGeraSicom::StatusInterrompidoErro);
    EXPECT_TRUE(janela.confirmar);
}

TEST_F(Run, GanchosNaOrdemEParadas)
{
    // Each hook appends its name, so the list shows the order of calls and what each one received:
    // CodMunic "91" and the month "06".
    QStringList ordem;
    auto& g = execucao->Ganchos();
    g.AjustarBaseDados = [&](TExecucaoGeracao&) { ordem << "ajustes"; };
    g.VerificarFontesRecurso = [&](TExecucaoGeracao&) { ordem << "fontes"; };
    g.VerificarContasBancarias = [&](TExecucaoGeracao& e) { ordem << "contas:" + e.Estado().CodMunic; };
    g.Analisar = [&](TExecucaoGeracao&, const QString& mes) {
        ordem << "analise:" + mes;
        return QStringList();
    };
    g.VerificarRateios = [&](TExecucaoGeracao&) {
        ordem << "rateios";
        return true;
    };
    ASSERT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
    EXPECT_EQ(ordem, QStringList({ "ajustes", "fontes", "contas:91", "analise:06", "rateios" }));

    // An analysis that returns any line stops the run; the run-log table is emptied so the count
    // below reflects only the next runs.
    g.Analisar = [](TExecucaoGeracao&, const QString&) { return QStringList { "Empenho: 000001/OR" }; };
    banco->Execute(QStringLiteral("DELETE FROM LOG_PRESTACAO_CONTAS"));
    // What the window reads when the analysis stopped the run: not "Iniciando Processo...".
    struct Rotulos : IGeracaoObserver
    {
        // The comma operator stores both labels in one statement.
        void RotulosAlterados(const QString& a, const QString& r) override { arquivo = a, registro = r; }
        QString arquivo, registro;
    } rotulos;
    execucao->DefinirObservador(&rotulos);
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Parada);
    execucao->DefinirObservador(nullptr);
    // The analysis lines go to the window, and the labels show the interrupted state and the
    // analysis step.
    EXPECT_EQ(janela.analise, QStringList { "Empenho: 000001/OR" });
    EXPECT_TRUE(janela.confirmar);
    EXPECT_EQ(rotulos.arquivo, TExecucaoGeracao::RotuloInterrompido);
    EXPECT_EQ(rotulos.registro, TExecucaoGeracao::RotuloAnalise);

    // With the analysis cleared, a rateio check that returns false also stops the run, and still
    // no run-log row is written.
    g.Analisar = nullptr;
    g.VerificarRateios = [](TExecucaoGeracao&) { return false; };
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Parada);
    EXPECT_EQ(LinhasLogPrestacao(), 0);

    // A check that logs an error stops the run before any file.
    g.VerificarRateios = nullptr;
    g.VerificarFontesRecurso = [](TExecucaoGeracao& e) {
        e.Gera().Log(QStringLiteral("FonteDeRecurso"), QStringLiteral("ORCAMENTO X DISPONIVEL"),
            QStringLiteral("Divergência"), QStringLiteral("Corrigir"), 0);
    };
    dialogos->records.clear();
    // IDE.TXT from earlier runs is removed, so its absence afterwards proves no file was written
    // by this run.
    QFile::remove(Balancete(QStringLiteral("IDE.TXT")));
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Parada);
    ASSERT_EQ(dialogos->records.size(), 1);
    // A check that writes a log entry ends with this one box, captioned ERRO, and the log file is
    // saved.
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Existem Configurações Inválidas!"));
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("ERRO"));
    EXPECT_TRUE(QFileInfo::exists(LogErros()));
    EXPECT_FALSE(QFileInfo::exists(Balancete(QStringLiteral("IDE.TXT"))));
}

TEST_F(Run, ChavesDoCliente)
{
    // Flags from CADCLI: '1' reads as true and '0' as false, while 'S' for TCEMS_DOTACAO is read
    // as false; TCEMS_EXTRA '2' becomes 2.
    banco->Execute(
        QStringLiteral("UPDATE CADCLI SET TCEMS_PLANOCONTA = '1', TCEMS_DOTACAO = 'S', TCEMS_REGAOC = "
                       "'1', TCEMS_LICITACAO = '0', TCEMS_FORNCONTRATO = '1', TCEMS_EXTRA = '2'"));
    ASSERT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
    const EstadoGeracao& e = execucao->Estado();
    EXPECT_TRUE(e.vbCheckGerarPlanoConta);
    EXPECT_FALSE(e.vbCheckDotacao);
    EXPECT_TRUE(e.vbCheckFazReg93);
    EXPECT_FALSE(e.vbCheckGerarLicitacao);
    EXPECT_TRUE(e.vbCheckFornecedorContrato);
    EXPECT_EQ(e.ComboDescrExtra, 2);
    // A non-numeric TCEMS_EXTRA falls back to 0.
    banco->Execute(QStringLiteral("UPDATE CADCLI SET TCEMS_EXTRA = 'X'"));
    ASSERT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
    EXPECT_EQ(execucao->Estado().ComboDescrExtra, 0);
}

// Plain test without the fixture, checking the fixed file orders of both annexes.
TEST(RotinasArquivos, OrdemFixaECodigoDesconhecido)
{
    const QStringList anexoII = OrdemArquivos(Anexo::II);
    ASSERT_EQ(anexoII.size(), 40);
    EXPECT_EQ(anexoII.first(), QStringLiteral("IDE"));
    EXPECT_EQ(anexoII.last(), QStringLiteral("CTB"));
    // TRB must come before LNC in Annex II.
    EXPECT_LT(anexoII.indexOf(QStringLiteral("TRB")), anexoII.indexOf(QStringLiteral("LNC")));
    EXPECT_EQ(OrdemArquivos(Anexo::I),
        QStringList({ "IDE", "ORGAO", "ISI", "UOC", "LPP", "PRO", "AMP", "LDO", "LOC", "REC", "DSP" }));
    // CTB is not in Annex I's order, so registering a routine for it there throws
    // std::invalid_argument.
    EXPECT_THROW(RegistrarRotinaArquivo(Anexo::I, QStringLiteral("CTB"), [](ContextoRotina&) {}),
        std::invalid_argument);
}

// A run without a window that the analysis or the checks stop says what stopped it: the
// analysis lines and the log entries (the command-line check printed nothing but "see above").
TEST_F(Run, ParadaSemJanelaDizOQueAParou)
{
    // Each case installs one stopping hook and gives the reasons the window-less run must report.
    struct Caso
    {
        const char* nome;
        std::function<void(GanchosGeracao&)> preparar;
        QStringList esperado;
    };
    const Caso casos[] = {
        { "análise",
            [](GanchosGeracao& g) {
                g.Analisar = [](TExecucaoGeracao&, const QString&) {
                    return QStringList { QStringLiteral("CPF/CNPJ INVÁLIDO - CREDOR 12") };
                };
            },
            { QStringLiteral("Análise: CPF/CNPJ INVÁLIDO - CREDOR 12") } },
        { "verificações",
            [](GanchosGeracao& g) {
                g.VerificarFontesRecurso = [](TExecucaoGeracao& e) {
                    e.Gera().Log(QStringLiteral("FONTE RECURSO"), QStringLiteral("Ficha 7"),
                        QStringLiteral("Fonte de recurso 199 inexistente"),
                        QStringLiteral("Corrigir a ficha"), 0);
                };
            },
            { QStringLiteral("Log de erros: FONTE RECURSO: Ficha 7: Fonte de recurso 199 inexistente") } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A separate run with a window-less display; it copies the fixture's file list so it would
        // write the same files if nothing stopped it.
        JanelaSemTela semTela;
        TExecucaoGeracao outra(&semTela);
        outra.Estado().CheckTXT = execucao->Estado().CheckTXT;
        caso.preparar(outra.Ganchos());
        ASSERT_EQ(outra.BtnConfirmaClick(escolhas), TExecucaoGeracao::Resultado::Parada);
        EXPECT_EQ(MotivosDaParada(outra, semTela), caso.esperado);
        // The stop happens before any file routine, so IDE is never called.
        EXPECT_EQ(rotinaFalsa().chamadasIde, 0);
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
