// Builds the demo at a scale where one month of Annex II reads at least 100,000 source rows,
// then runs that month (the city hall) and the Annex I remittance through the engine without a
// window. Prints per file its lines, its time, the part of it spent in the database layer and
// the longest gap between two progress calls while it was written, and in total the wall time, the time
// inside the database layer, their ratio, the peak resident memory and the longest gap between two progress
// calls, beside their targets. The output folder is kept (--output) and checked.
//
//   bench_GenerationBench [--scale N] [--output DIR]

#include "core/base/ArquivosAuxiliares.h"
#include "core/data/BaseDados.h"
#include "core/base/Caminhos.h"
#include "db/tools/DemoAlteracoes.h"
#include "db/tools/DemoDatabase.h"
#include "db/tools/DemoPlanejamento.h"
#include "core/base/Dialogs.h"
#include "core/data/Firebird.h"
#include "account_files/RotinasContas.h"
#include "execution_files/RotinasExecucao.h"
#include "generation/ExecucaoGeracao.h"
#include "generation/Analise.h"
#include "generation/VerificacoesGeracao.h"
#include "generation/IGeracaoObserver.h"
#include "generation/RemessaSemJanela.h"
#include "planning_files/RotinasPlanejamento.h"
#include "verification/VerificacaoRemessa.h"

#include <QCoreApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <map>

using namespace sicom;

namespace {

// Scale 1,040 gives 97 x 1,040 rows of commitments, liquidations, payment orders and receipts
// in a month.
constexpr int kEscalaPadrao = 1040;
constexpr int kMes = DemoDatabase::ClosedMonths;

// Times the calls the window would get: the gaps between progress calls and each file's time.
class Cronometro : public IGeracaoObserver
{
public:
    Cronometro() { m_relogio.start(); }

    void ProgressoAlterado(const ProgressoGeracao&) override { Marcar(); }
    void PermitirRepintura() override { Marcar(); }
    void RotulosAlterados(const QString& arquivo, const QString& registro) override
    {
        m_rotulo = arquivo + QStringLiteral(" / ") + registro;
    }
    void LinhaArquivoAdicionada(int indice, const LinhaListaArquivo&) override
    {
        m_inicio[indice] = m_relogio.nsecsElapsed();
        m_inicioBanco[indice] = fb::Timing().nanoseconds;
        m_arquivoAberto = indice;
    }
    void LinhaArquivoAlterada(int indice, const LinhaListaArquivo&) override
    {
        m_duracao[indice] = m_relogio.nsecsElapsed() - m_inicio[indice];
        m_duracaoBanco[indice] = fb::Timing().nanoseconds - m_inicioBanco[indice];
        m_arquivoAberto = -1;
    }

    void Reiniciar()
    {
        m_ultimo = -1;
        m_maiorIntervalo = 0;
        m_ondeMaiorIntervalo.clear();
        m_inicio.clear();
        m_duracao.clear();
        m_inicioBanco.clear();
        m_duracaoBanco.clear();
        m_intervaloArquivo.clear();
        m_arquivoAberto = -1;
    }
    qint64 MaiorIntervalo() const { return m_maiorIntervalo; }
    // The labels the window showed when the longest gap ended.
    const QString& OndeMaiorIntervalo() const { return m_ondeMaiorIntervalo; }
    qint64 Duracao(int indice) const
    {
        const auto achado = m_duracao.find(indice);
        return achado == m_duracao.end() ? 0 : achado->second;
    }
    // The longest gap between two progress calls while the file was being written.
    qint64 IntervaloArquivo(int indice) const
    {
        const auto achado = m_intervaloArquivo.find(indice);
        return achado == m_intervaloArquivo.end() ? 0 : achado->second;
    }
    // The part of the file's time spent in the database layer.
    qint64 DuracaoBanco(int indice) const
    {
        const auto achado = m_duracaoBanco.find(indice);
        return achado == m_duracaoBanco.end() ? 0 : achado->second;
    }

private:
    void Marcar()
    {
        const qint64 agora = m_relogio.nsecsElapsed();
        if (m_ultimo >= 0 && agora - m_ultimo > m_maiorIntervalo) {
            m_maiorIntervalo = agora - m_ultimo;
            m_ondeMaiorIntervalo = m_rotulo;
        }
        if (m_ultimo >= 0 && m_arquivoAberto >= 0)
            m_intervaloArquivo[m_arquivoAberto]
                = std::max(m_intervaloArquivo[m_arquivoAberto], agora - m_ultimo);
        m_ultimo = agora;
    }

    QElapsedTimer m_relogio;
    qint64 m_ultimo = -1;
    qint64 m_maiorIntervalo = 0;
    QString m_rotulo, m_ondeMaiorIntervalo;
    std::map<int, qint64> m_inicio, m_duracao, m_inicioBanco, m_duracaoBanco, m_intervaloArquivo;
    int m_arquivoAberto = -1;
};

long PicoMemoriaMb()
{
    rusage uso {};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024; // kilobytes on Linux
}

// The source rows of the month that the movement files read.
qint64 LinhasDoMes(int mes)
{
    const QString ano = QString::number(DemoDatabase::Year);
    qint64 total = 0;
    struct Tabela
    {
        const char* nome;
        const char* data;
    };
    for (const Tabela& tabela : { Tabela { "DESPES", "DATAE" }, Tabela { "DESSUB", "DATAE" },
             Tabela { "ORDPAG", "DTPAG" }, Tabela { "RECEIT", "DTLAN" }, Tabela { "CONDIA_TCE", "DATAE" } }) {
        SqlDataSet& aux = DM->CdsAux;
        aux.Close();
        aux.Open(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE EXTRACT(MONTH FROM %2) = ? AND "
                                "EXTRACT(YEAR FROM %2) = ?")
                     .arg(QLatin1String(tabela.nome), QLatin1String(tabela.data)),
            { mes, ano.toInt() });
        const qint64 linhas = aux.FieldByName(QStringLiteral("N")).AsInteger();
        aux.Close();
        std::printf("  %-10s %9lld\n", tabela.nome, static_cast<long long>(linhas));
        total += linhas;
    }
    return total;
}

struct Totais
{
    double paredeMs = 0, bancoMs = 0, maiorIntervaloMs = 0;
    QString ondeMaiorIntervalo;
    int consultas = 0;
    int falhas = 0;
};

Totais Gerar(Anexo anexo, const QString& saida, Cronometro& cronometro)
{
    Totais totais;
    TExecucaoGeracao execucao;
    execucao.DefinirObservador(&cronometro);
    MarcarTodosArquivos(execucao, anexo);
    const EscolhasGeracao escolhas = EscolhasSemJanela(anexo, saida, 1, kMes);
    if (anexo == Anexo::I) // the law documents a user places beside the text files
        PlaceDemoLawDocuments(QDir(saida).filePath(QStringLiteral("PPA_LDO_LOA")), false);
    else
        PlaceDemoAlterationLawDocuments(QDir(saida).filePath(QStringLiteral("BALANCETE")), kMes, false);
    cronometro.Reiniciar();
    const fb::LayerTiming antes = fb::Timing();
    QElapsedTimer relogio;
    relogio.start();
    const TExecucaoGeracao::Resultado resultado = execucao.BtnConfirmaClick(escolhas);
    totais.paredeMs = relogio.nsecsElapsed() / 1e6;
    const fb::LayerTiming depois = fb::Timing();
    totais.bancoMs = (depois.nanoseconds - antes.nanoseconds) / 1e6;
    totais.consultas = int(depois.executions - antes.executions);
    totais.maiorIntervaloMs = cronometro.MaiorIntervalo() / 1e6;
    totais.ondeMaiorIntervalo = cronometro.OndeMaiorIntervalo();
    if (resultado != TExecucaoGeracao::Resultado::Concluida) {
        std::printf("  a geração parou antes de gravar os arquivos\n");
        totais.falhas = 1;
        return totais;
    }
    const QVector<LinhaListaArquivo>& arquivos = execucao.Gera().LstArqs();
    for (int i = 0; i < arquivos.size(); ++i)
        std::printf("  %-16s %9s linhas %10.1f ms (banco %8.1f ms, maior intervalo %7.1f ms)\n",
            qPrintable(arquivos.at(i).Arquivo), qPrintable(arquivos.at(i).Linhas),
            cronometro.Duracao(i) / 1e6, cronometro.DuracaoBanco(i) / 1e6,
            cronometro.IntervaloArquivo(i) / 1e6);
    ClientDataSet& log = execucao.Gera().CdsLog();
    totais.falhas += log.RecordCount();
    int mostradas = 0;
    for (log.First(); !log.Eof() && mostradas < 10; log.Next(), ++mostradas)
        std::printf("  log: %s: %s\n", qPrintable(log.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString()),
            qPrintable(log.FieldByName(QStringLiteral("DESCRICAO")).AsString()));
    const EstadoGeracao& estado = execucao.Estado();
    for (const FalhaRemessa& falha :
        VerificarRemessa(estado.PathTXT, ArquivoZipDaRemessa(estado), LarguraDoLeiaute(anexo))) {
        std::printf("  falha: %s\n", qPrintable(falha.Texto()));
        ++totais.falhas;
    }
    return totais;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({
        { QStringLiteral("scale"), QStringLiteral("Escala da base de demonstração."), QStringLiteral("N") },
        { QStringLiteral("output"), QStringLiteral("Pasta mantida com a remessa gerada."), QStringLiteral("pasta") },
    });
    parser.process(app);
    const int escala = parser.isSet(QStringLiteral("scale")) ? parser.value(QStringLiteral("scale")).toInt()
                                                              : kEscalaPadrao;
    QTemporaryDir temporaria;
    const QString saida = parser.isSet(QStringLiteral("output"))
        ? QFileInfo(parser.value(QStringLiteral("output"))).absoluteFilePath()
        : temporaria.filePath(QStringLiteral("saida"));
    const QString base = temporaria.filePath(QStringLiteral("base"));
    const QString ini = temporaria.filePath(QStringLiteral("exe/GORV.INI"));
    QDir().mkpath(saida);
    QDir().mkpath(QFileInfo(ini).absolutePath());

    // The demo is built by its own program, so that its memory is not this process's peak.
    QElapsedTimer relogio;
    relogio.start();
    const int criada = QProcess::execute(QCoreApplication::applicationDirPath() + QStringLiteral("/sicom_demo_db"),
        { QStringLiteral("--output"), base, QStringLiteral("--ini"), ini, QStringLiteral("--scale"),
            QString::number(escala), QStringLiteral("--force") });
    if (criada != 0) {
        std::fprintf(stderr, "Não foi possível criar a base de demonstração (sicom_demo_db: %d).\n", criada);
        return 1;
    }
    std::printf("Base de demonstração, escala %d: %.1f s\n", escala, relogio.nsecsElapsed() / 1e9);

    DefinirPastaExecutavel(QFileInfo(ini).absolutePath());
    DefinirPastaArquivosAuxiliares(temporaria.filePath(QStringLiteral("aux")));
    QDir().mkpath(temporaria.filePath(QStringLiteral("aux")));
    ConnectionSettings conexao;
    conexao.year = QString::number(DemoDatabase::Year);
    conexao.database = base + QStringLiteral("/ARQ2017/GORV2017.FDB");
    conexao.user = QStringLiteral("SYSDBA");
    int falhas = 0;
    {
        TDM dm(conexao);
        DM = &dm;
        RegistrarRotinasPlanejamento();
        RegistrarRotinasExecucao();
        RegistrarRotinasContas();
        InstalarVerificacoesEAjustes(GanchosPadrao());
        InstalarAnalise(GanchosPadrao());
        ScopedScriptedDialogs dialogos;

        std::printf("Linhas de origem do mês %02d:\n", kMes);
        const qint64 linhas = LinhasDoMes(kMes);
        std::printf("  total      %9lld %s\n", static_cast<long long>(linhas),
            linhas >= 100000 ? "(>= 100.000)" : "(ABAIXO de 100.000: aumente --scale)");

        Cronometro cronometro;
        std::printf("Anexo II, mês %02d, entidade 1:\n", kMes);
        const Totais ii = Gerar(Anexo::II, saida, cronometro);
        std::printf("Anexo I:\n");
        const Totais i = Gerar(Anexo::I, saida, cronometro);
        falhas = ii.falhas + i.falhas;

        const double parede = ii.paredeMs + i.paredeMs;
        const double banco = ii.bancoMs + i.bancoMs;
        const double intervalo = std::max(ii.maiorIntervaloMs, i.maiorIntervaloMs);
        const QString ondeIntervalo
            = ii.maiorIntervaloMs >= i.maiorIntervaloMs ? ii.ondeMaiorIntervalo : i.ondeMaiorIntervalo;
        const long memoria = PicoMemoriaMb();
        std::printf("Totais:\n");
        std::printf("  tempo total              %10.1f ms\n", parede);
        std::printf("  tempo no banco           %10.1f ms (%d consultas)\n", banco, ii.consultas + i.consultas);
        std::printf("  total / banco            %10.2f    (meta <= 1,50)\n", banco > 0 ? parede / banco : 0.0);
        std::printf("  maior intervalo progresso%10.1f ms (meta < 100 ms), até: %s\n", intervalo,
            qPrintable(ondeIntervalo));
        std::printf("  pico de memória          %10ld MB (meta < 300 MB)\n", memoria);
        std::printf("  falhas e entradas de log %10d\n", falhas);
        std::printf("Remessa mantida em %s\n", qPrintable(QDir::toNativeSeparators(saida)));
        dm.Conexao.Close();
        DM = nullptr;
    }
    fb::ShutdownClientLibraries();
    return falhas == 0 ? 0 : 1;
}
