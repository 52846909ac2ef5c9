// Generates one remittance without a window for the database a GORV.INI names and checks every
// file written (widths, sequence numbers, trailer, CR LF, Windows-1252, no control character,
// the archive's entries) and the run's error log. Exit status 0 when all is clean, 1 on any
// fault or log entry, 2 for wrong arguments.
//
//   bench_VerificaRemessa --ini GORV.INI --anexo I|II --mes MM --entidade N --output DIR

#include "account_files/RotinasContas.h"
#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/data/BaseDados.h"
#include "core/data/ConexaoConfig.h"
#include "core/data/FbClient.h"
#include "core/data/TraducaoErros.h"
#include "core/data/VerificacoesInicio.h"
#include "execution_files/RotinasExecucao.h"
#include "generation/Analise.h"
#include "generation/ExecucaoGeracao.h"
#include "generation/RemessaSemJanela.h"
#include "generation/VerificacoesGeracao.h"
#include "planning_files/RotinasPlanejamento.h"
#include "verification/VerificacaoRemessa.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <exception>

using namespace sicom;

namespace {

int Executar(const QCommandLineParser& parser)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString ini = parser.value(QStringLiteral("ini"));
    const QString anexoTexto = parser.value(QStringLiteral("anexo")).toUpper();
    const QString saida = parser.value(QStringLiteral("output"));
    bool mesOk = false, entidadeOk = false;
    const int mes = parser.value(QStringLiteral("mes")).toInt(&mesOk);
    const int entidade = parser.value(QStringLiteral("entidade")).toInt(&entidadeOk);
    if (ini.isEmpty() || saida.isEmpty()
        || (anexoTexto != QLatin1String("I") && anexoTexto != QLatin1String("II"))) {
        err << "Informe --ini, --anexo (I ou II) e --output.\n";
        return 2;
    }
    const Anexo anexo = anexoTexto == QLatin1String("I") ? Anexo::I : Anexo::II;
    if (anexo == Anexo::II && (!mesOk || mes < 1 || mes > 12 || !entidadeOk || entidade < 1)) {
        err << "Para o Anexo II informe --mes (1 a 12) e --entidade (código da entidade).\n";
        return 2;
    }
    if (QFileInfo(ini).fileName().compare(QLatin1String("GORV.INI"), Qt::CaseInsensitive) != 0
        || !QFileInfo(ini).isFile()) {
        err << "--ini deve indicar um arquivo GORV.INI existente: " << QDir::toNativeSeparators(ini) << "\n";
        return 2;
    }
    if (!QDir().mkpath(saida)) {
        err << "Não foi possível criar a pasta de saída " << QDir::toNativeSeparators(saida) << "\n";
        return 2;
    }

    // The program reads GORV.INI beside itself; here, beside the file given.
    DefinirPastaExecutavel(QFileInfo(ini).absolutePath());
    QTemporaryDir auxiliares; // the run's error-log files, not left in the output folder
    DefinirPastaArquivosAuxiliares(auxiliares.path());
    TDM dm(LerConfiguracaoConexao());
    DM = &dm;
    RegistrarRotinasPlanejamento();
    RegistrarRotinasExecucao();
    RegistrarRotinasContas();
    InstalarVerificacoesEAjustes(GanchosPadrao());
    InstalarAnalise(GanchosPadrao());

    ScopedScriptedDialogs dialogos; // messages are printed, never shown
    // A database that does not open (held by another program, missing, login refused) is told
    // with the window's start-up message and its reason.
    try {
        dm.Conexao.Open();
    } catch (const std::exception& erro) {
        out << "Mensagem: " << MensagemFalhaAbertura(dm.Conexao.Settings(), erro).replace(u'\r', u' ')
            << "\n";
        out.flush();
        err << "Não foi possível abrir a base de dados (veja a mensagem acima).\n";
        DM = nullptr;
        return 1;
    }
    // The checks the window makes at start-up, with its messages: a database the window refuses
    // is refused here too.
    {
        SqlDataSet& cliente = dm.CdsCliente;
        cliente.Close();
        cliente.Open();
        const QString ano
            = cliente.IsEmpty() ? QString() : cliente.FieldByName(QStringLiteral("MEXER")).AsString();
        cliente.Close();
        for (const QString& motivo :
            { MotivoRecusaAno(ano), MotivoRecusaScript(ano), MotivoRecusaZorni8(ano) }) {
            if (motivo.isEmpty())
                continue;
            out << "Mensagem: " << QString(motivo).replace(u'\r', u' ') << "\n";
            out.flush();
            err << "A base de dados foi recusada (veja a mensagem acima).\n";
            dm.Conexao.Close();
            DM = nullptr;
            return 1;
        }
    }
    int falhas = 0;
    {
        JanelaSemTela janela;
        TExecucaoGeracao execucao(&janela);
        MarcarTodosArquivos(execucao, anexo);
        const EscolhasGeracao escolhas
            = EscolhasSemJanela(anexo, QFileInfo(saida).absoluteFilePath(), entidade, mes);
        TExecucaoGeracao::Resultado resultado = TExecucaoGeracao::Resultado::Parada;
        try {
            resultado = execucao.BtnConfirmaClick(escolhas);
        } catch (const std::exception& erro) {
            // What the window would show before the error: which files were kept, the archive,
            // the earlier archive put back.
            for (const QString& texto : dialogos->Texts())
                out << "Mensagem: " << QString(texto).replace(u'\r', u' ') << "\n";
            // The error as the window's handler words it (a read-only database, a held row...).
            out << "Erro: " << TextoDaTraducao(erro).replace(u'\r', u' ') << "\n";
            out.flush();
            dm.Conexao.Close();
            DM = nullptr;
            return 1;
        }
        for (const QString& texto : dialogos->Texts())
            out << "Mensagem: " << QString(texto).replace(u'\r', u' ') << "\n";
        if (resultado == TExecucaoGeracao::Resultado::Parada) {
            // The analysis and the checks show their findings in a window and the log: printed here.
            for (const QString& linha : MotivosDaParada(execucao, janela))
                out << linha << "\n";
            out.flush();
            err << "A geração parou antes de gravar os arquivos (veja as mensagens acima).\n";
            dm.Conexao.Close();
            DM = nullptr;
            return 1;
        }
        if (resultado != TExecucaoGeracao::Resultado::Concluida) {
            err << "A geração foi interrompida antes de gravar todos os arquivos (veja a mensagem acima).\n";
            dm.Conexao.Close();
            DM = nullptr;
            return 1;
        }
        const EstadoGeracao& estado = execucao.Estado();
        for (const LinhaListaArquivo& linha : execucao.Gera().LstArqs())
            out << "Arquivo " << linha.Arquivo << ": " << linha.Linhas << " linhas\n";

        ClientDataSet& log = execucao.Gera().CdsLog();
        for (log.First(); !log.Eof(); log.Next(), ++falhas)
            out << "Log de erros: " << log.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString() << ": "
                << log.FieldByName(QStringLiteral("DESCRICAO")).AsString() << "\n";

        for (const FalhaRemessa& falha : VerificarRemessa(estado.PathTXT, ArquivoZipDaRemessa(estado),
                 LarguraDoLeiaute(anexo), PeriodoDaRemessa(estado))) {
            out << "Falha: " << falha.Texto() << "\n";
            ++falhas;
        }
        out << QDir::toNativeSeparators(estado.PathTXT) << ": " << execucao.Gera().LstArqs().size()
            << " arquivo(s), " << falhas << " falha(s) e entrada(s) de log.\n";
    }
    dm.Conexao.Close();
    DM = nullptr;
    return falhas == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Gera uma remessa do SICOM sem janela e verifica cada arquivo gravado."));
    parser.addHelpOption();
    parser.addOptions({
        { QStringLiteral("ini"), QStringLiteral("GORV.INI que indica a base de dados."),
            QStringLiteral("arquivo") },
        { QStringLiteral("anexo"), QStringLiteral("I (PPA - LDO - LOA) ou II (balancetes)."),
            QStringLiteral("I|II") },
        { QStringLiteral("mes"), QStringLiteral("Mês do balancete (Anexo II)."), QStringLiteral("MM") },
        { QStringLiteral("entidade"), QStringLiteral("Código da entidade (Anexo II)."), QStringLiteral("N") },
        { QStringLiteral("output"), QStringLiteral("Pasta onde a remessa é gravada."),
            QStringLiteral("pasta") },
    });
    parser.process(app);
    int resultado = 1;
    try {
        resultado = Executar(parser);
    } catch (const std::exception& erro) {
        QTextStream(stderr) << "Erro: " << TextoDaTraducao(erro) << "\n";
        resultado = 1;
    }
    fb::ShutdownClientLibraries();
    return resultado;
}
