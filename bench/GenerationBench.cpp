// Builds the demo at a scale where one month of Annex II reads at least 100,000 source rows,
// then runs that month (the city hall) and the Annex I remittance through the engine without a
// window. Prints per file its lines, its time, the part of it spent in the database layer and
// the longest gap between two progress calls while it was written, and in total the wall time, the time
// inside the database layer, their ratio, the peak resident memory and the longest gap between two progress
// calls, beside their targets. The output folder is kept (--output) and checked. Given two scales,
// it measures both, each on its own demo, and prints per file and in total the ratio of their wall
// times: a cost that grows with the month's rows keeps it near the ratio of the scales. Each scale
// runs --repeticoes times (3 unless told), every run on the demo's database as it was built, the
// scales taking turns; times are the fastest run's (per file, the fastest of that file), memory and
// gaps the worst run's. With --consultas it lists the statements run most often and those with the
// most time in the database.
// The database layer's time is also split into the engine's own work (the client library's calls:
// preparing, executing, opening, fetching) and the layer's (binding, converting the rows' values).
//
//   bench_GenerationBench [--scale N[,M]] [--output DIR] [--consultas] [--repeticoes N] [--demo DIR]

#include "account_files/RotinasContas.h"
#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/Memoria.h"
#include "core/data/BaseDados.h"
#include "core/data/ContagemConsultas.h"
#include "core/data/FbClient.h"
#include "core/data/LayerTiming.h"
#include "db/tools/DemoAlteracoes.h"
#include "db/tools/DemoDatabase.h"
#include "db/tools/DemoPlanejamento.h"
#include "execution_files/RotinasExecucao.h"
#include "generation/Analise.h"
#include "generation/ExecucaoGeracao.h"
#include "generation/IGeracaoObserver.h"
#include "generation/RemessaSemJanela.h"
#include "generation/VerificacoesGeracao.h"
#include "planning_files/RotinasPlanejamento.h"
#include "verification/VerificacaoRemessa.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

using namespace sicom;

namespace {

// Scale 1,040 gives 97 x 1,040 rows of commitments, liquidations, payment orders and receipts
// in a month.
constexpr int kEscalaPadrao = 1040;
constexpr int kMes = DemoDatabase::DetailedMonths; // March, the month of every particular case

// The resident size now and its peak since the last reset, in MB (Linux: /proc/self/status).
struct Residente
{
    long atualMb = 0, picoMb = 0;
};
Residente LerResidente()
{
    Residente r;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& linha : status.readAll().split('\n')) {
            const auto mb = [&] { return linha.mid(6).trimmed().split(' ').value(0).toLong() / 1024; };
            if (linha.startsWith("VmRSS:"))
                r.atualMb = mb();
            else if (linha.startsWith("VmHWM:"))
                r.picoMb = mb();
        }
    return r;
}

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
        m_inicioConsultas[indice] = fb::Timing().executions;
        m_arquivoAberto = indice;
    }
    void LinhaArquivoAlterada(int indice, const LinhaListaArquivo&) override
    {
        m_duracao[indice] = m_relogio.nsecsElapsed() - m_inicio[indice];
        m_duracaoBanco[indice] = fb::Timing().nanoseconds - m_inicioBanco[indice];
        m_consultas[indice] = fb::Timing().executions - m_inicioConsultas[indice];
        m_residente[indice] = LerResidente();
        m_arquivoAberto = -1;
    }

    // The gaps count from the run's start: the checks before the first file are the user's wait too.
    void Reiniciar()
    {
        m_ultimo = m_relogio.nsecsElapsed();
        m_rotulo = QStringLiteral("início da geração");
        m_rotuloAnterior = m_rotulo;
        m_maiorIntervalo = 0;
        m_ondeMaiorIntervalo.clear();
        m_longos.clear();
        m_inicio.clear();
        m_duracao.clear();
        m_inicioBanco.clear();
        m_duracaoBanco.clear();
        m_inicioConsultas.clear();
        m_consultas.clear();
        m_intervaloArquivo.clear();
        m_residente.clear();
        m_arquivoAberto = -1;
    }
    qint64 MaiorIntervalo() const { return m_maiorIntervalo; }
    // The labels the window showed when the longest gap began and when it ended.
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

    // Every gap of 100 ms or more, in run order: its length and the labels when it began and ended.
    struct Intervalo
    {
        qint64 ns;
        QString de, ate;
    };
    const std::vector<Intervalo>& Longos() const { return m_longos; }
    static constexpr qint64 kIntervaloLongo = 100'000'000;

    // The resident memory when the file was done, and the run's peak up to then.
    Residente ResidenteAoFim(int indice) const
    {
        const auto achado = m_residente.find(indice);
        return achado == m_residente.end() ? Residente {} : achado->second;
    }

    // The statements the file ran.
    qint64 Consultas(int indice) const
    {
        const auto achado = m_consultas.find(indice);
        return achado == m_consultas.end() ? 0 : achado->second;
    }

private:
    void Marcar()
    {
        const qint64 agora = m_relogio.nsecsElapsed();
        if (m_ultimo >= 0 && agora - m_ultimo > m_maiorIntervalo) {
            m_maiorIntervalo = agora - m_ultimo;
            m_ondeMaiorIntervalo = QStringLiteral("de \"%1\" até \"%2\"").arg(m_rotuloAnterior, m_rotulo);
        }
        if (m_ultimo >= 0 && agora - m_ultimo >= kIntervaloLongo)
            m_longos.push_back({ agora - m_ultimo, m_rotuloAnterior, m_rotulo });
        m_rotuloAnterior = m_rotulo;
        if (m_ultimo >= 0 && m_arquivoAberto >= 0)
            m_intervaloArquivo[m_arquivoAberto]
                = std::max(m_intervaloArquivo[m_arquivoAberto], agora - m_ultimo);
        m_ultimo = agora;
    }

    QElapsedTimer m_relogio;
    qint64 m_ultimo = -1;
    qint64 m_maiorIntervalo = 0;
    QString m_rotulo, m_rotuloAnterior, m_ondeMaiorIntervalo;
    std::map<int, qint64> m_inicio, m_duracao, m_inicioBanco, m_duracaoBanco, m_intervaloArquivo;
    std::map<int, qint64> m_inicioConsultas, m_consultas;
    std::map<int, Residente> m_residente;
    std::vector<Intervalo> m_longos;
    int m_arquivoAberto = -1;
};

// The run's clock, for the hooks below.
Cronometro* g_cronometro = nullptr;

// Each step before the files, in run order: its wall time and its part in the database layer,
// so that the time outside the files says where it went.
struct Etapa
{
    const char* nome;
    double paredeMs, bancoMs;
};
std::vector<Etapa> g_etapas;

// The steps before the first file show no labels of their own: the benchmark names them, so
// that a long gap among them says which step it was.
void RotularGanchos()
{
    GanchosGeracao& ganchos = GanchosPadrao();
    const auto rotular = [](auto& gancho, const char* nome) {
        if (!gancho)
            return;
        gancho = [original = gancho, nome](auto&... argumentos) {
            if (g_cronometro)
                g_cronometro->RotulosAlterados(QString::fromUtf8(nome), QString());
            QElapsedTimer relogio;
            relogio.start();
            const qint64 bancoAntes = fb::Timing().nanoseconds;
            const auto medir = qScopeGuard([&] {
                g_etapas.push_back(
                    { nome, relogio.nsecsElapsed() / 1e6, (fb::Timing().nanoseconds - bancoAntes) / 1e6 });
            });
            return original(argumentos...);
        };
    };
    rotular(ganchos.AjustarBaseDados, "ajustes da base");
    rotular(ganchos.VerificarFontesRecurso, "verificação das fontes de recurso");
    rotular(ganchos.VerificarContasBancarias, "verificação das contas bancárias");
    rotular(ganchos.Analisar, "análise de inconsistências");
    rotular(ganchos.VerificarRateios, "verificação dos rateios");
}

// User and system time of every thread of the process: unlike the wall time, the load of other
// programs on the machine hardly changes it.
double CpuDoProcessoMs()
{
    rusage uso {};
    getrusage(RUSAGE_SELF, &uso);
    return (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3
        + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e3;
}

// The page faults of the process (every thread): memory the allocator handed back to the system
// and takes again costs one each time a page of it is touched.
long FaltasDePagina()
{
    rusage uso {};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_minflt + uso.ru_majflt;
}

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
    double clienteMs = 0; // the part of bancoMs inside the engine's own client calls
    double motorMs = 0; // how long those calls worked, on any thread (a fetch ahead included)
    double cpuMs = 0; // the process's CPU time (user + system, every thread) during the run
    long faltas = 0; // the process's page faults during the run
    double arquivosMs = 0; // the wall time spent inside the files
    QString ondeMaiorIntervalo;
    int consultas = 0;
    int falhas = 0;
    long memoriaMb = 0; // the run's peak, before the remittance is checked
    long memoriaVerificacaoMb = 0; // the peak with the check, which reads every file whole
    std::vector<std::pair<QString, double>> arquivos; // each file's wall time, in run order
};

void ReiniciarPicoMemoria();
long PicoMemoriaDesdeReinicioMb();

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
    g_etapas.clear();
    const fb::LayerTiming antes = fb::Timing();
    QElapsedTimer relogio;
    const double cpuAntes = CpuDoProcessoMs();
    const long faltasAntes = FaltasDePagina();
    relogio.start();
    const TExecucaoGeracao::Resultado resultado = execucao.BtnConfirmaClick(escolhas);
    totais.paredeMs = relogio.nsecsElapsed() / 1e6;
    totais.cpuMs = CpuDoProcessoMs() - cpuAntes;
    totais.faltas = FaltasDePagina() - faltasAntes;
    totais.memoriaMb = PicoMemoriaDesdeReinicioMb();
    const fb::LayerTiming depois = fb::Timing();
    totais.bancoMs = (depois.nanoseconds - antes.nanoseconds) / 1e6;
    totais.clienteMs = (depois.clientNanoseconds - antes.clientNanoseconds) / 1e6;
    totais.motorMs = (depois.engineNanoseconds - antes.engineNanoseconds) / 1e6;
    totais.consultas = int(depois.executions - antes.executions);
    totais.maiorIntervaloMs = cronometro.MaiorIntervalo() / 1e6;
    totais.ondeMaiorIntervalo = cronometro.OndeMaiorIntervalo();
    if (resultado != TExecucaoGeracao::Resultado::Concluida) {
        std::printf("  a geração parou antes de gravar os arquivos\n");
        totais.falhas = 1;
        return totais;
    }
    const QVector<LinhaListaArquivo>& arquivos = execucao.Gera().LstArqs();
    qint64 consultasArquivos = 0;
    for (int i = 0; i < arquivos.size(); ++i) {
        const Residente residente = cronometro.ResidenteAoFim(i);
        std::printf(
            "  %-16s %9s linhas %10.1f ms (banco %8.1f ms, %6lld consultas, maior intervalo %7.1f ms; "
            "memória %5ld MB, pico %5ld MB)\n",
            qPrintable(arquivos.at(i).Arquivo), qPrintable(arquivos.at(i).Linhas),
            cronometro.Duracao(i) / 1e6, cronometro.DuracaoBanco(i) / 1e6,
            static_cast<long long>(cronometro.Consultas(i)), cronometro.IntervaloArquivo(i) / 1e6,
            residente.atualMb, residente.picoMb);
        totais.arquivos.emplace_back(arquivos.at(i).Arquivo, cronometro.Duracao(i) / 1e6);
        totais.arquivosMs += cronometro.Duracao(i) / 1e6;
        consultasArquivos += cronometro.Consultas(i);
    }
    // The checks, adjustments and analysis before the files, the archive after them.
    std::printf("  fora dos arquivos (verificações, ajustes, análise, arquivo compactado): %.1f ms, %lld "
                "consultas\n",
        totais.paredeMs - totais.arquivosMs, static_cast<long long>(totais.consultas - consultasArquivos));
    for (const Etapa& etapa : g_etapas)
        std::printf("    %-40s %10.1f ms (banco %8.1f ms)\n", etapa.nome, etapa.paredeMs, etapa.bancoMs);
    for (const Cronometro::Intervalo& longo : cronometro.Longos())
        std::printf("  intervalo de %.1f ms entre progressos: de \"%s\" até \"%s\"\n", longo.ns / 1e6,
            qPrintable(longo.de), qPrintable(longo.ate));
    ClientDataSet& log = execucao.Gera().CdsLog();
    totais.falhas += log.RecordCount();
    int mostradas = 0;
    for (log.First(); !log.Eof() && mostradas < 10; log.Next(), ++mostradas)
        std::printf("  log: %s: %s\n", qPrintable(log.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString()),
            qPrintable(log.FieldByName(QStringLiteral("DESCRICAO")).AsString()));
    const EstadoGeracao& estado = execucao.Estado();
    for (const FalhaRemessa& falha : VerificarRemessa(estado.PathTXT, ArquivoZipDaRemessa(estado),
             LarguraDoLeiaute(anexo), PeriodoDaRemessa(estado))) {
        std::printf("  falha: %s\n", qPrintable(falha.Texto()));
        ++totais.falhas;
    }
    totais.memoriaVerificacaoMb = PicoMemoriaDesdeReinicioMb();
    // The next run's peak is its own: what the check freed goes back to the system first.
    DevolverMemoriaLivre();
    ReiniciarPicoMemoria();
    return totais;
}

// The peak resident memory counts from here (Linux: /proc/self/clear_refs).
void ReiniciarPicoMemoria()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

long PicoMemoriaDesdeReinicioMb()
{
    const long pico = LerResidente().picoMb;
    return pico > 0 ? pico : PicoMemoriaMb();
}

// One scale: its demo, both runs and their totals.
struct Medida
{
    int escala = 0;
    Totais ii, i;
    long memoriaMb = 0;
    long memoriaVerificacaoMb = 0;
    double parede() const { return ii.paredeMs + i.paredeMs; }
    double banco() const { return ii.bancoMs + i.bancoMs; }
    double cliente() const { return ii.clienteMs + i.clienteMs; }
    double motor() const { return ii.motorMs + i.motorMs; }
    double cpu() const { return ii.cpuMs + i.cpuMs; }
    long faltas() const { return ii.faltas + i.faltas; }
    double foraDosArquivos() const { return parede() - ii.arquivosMs - i.arquivosMs; }
};

void ListarConsultas()
{
    const QHash<QString, qint64> porComando = fb::ExecutionsBySql();
    std::vector<std::pair<qint64, QString>> ordem;
    for (auto it = porComando.cbegin(); it != porComando.cend(); ++it)
        ordem.emplace_back(it.value(), it.key());
    std::sort(ordem.begin(), ordem.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::printf("Comandos mais executados:\n");
    for (std::size_t n = 0; n < ordem.size() && n < 40; ++n)
        std::printf("  %8lld  %s\n", static_cast<long long>(ordem[n].first),
            qPrintable(ordem[n].second.simplified().left(150)));

    const QHash<QString, qint64> tempos = fb::NanosecondsBySql();
    std::vector<std::pair<qint64, QString>> porTempo;
    for (auto it = tempos.cbegin(); it != tempos.cend(); ++it)
        porTempo.emplace_back(it.value(), it.key());
    std::sort(
        porTempo.begin(), porTempo.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::printf("Comandos com mais tempo no banco (ms, execuções):\n");
    for (std::size_t n = 0; n < porTempo.size() && n < 40; ++n)
        std::printf("  %9.1f %6lld  %s\n", porTempo[n].first / 1e6,
            static_cast<long long>(porComando.value(porTempo[n].second)),
            qPrintable(porTempo[n].second.simplified().left(150)));
}

// A scale's demo: built once, its database file kept aside so that every run starts from the
// same data (a run writes into the database: the key store, its control rows, the adjustments).
struct Demo
{
    int escala = 0;
    QString ini, banco, original;
};

bool GravarNoDisco(const QString& caminho)
{
    const int arquivo = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (arquivo < 0)
        return false;
    const bool gravado = ::fsync(arquivo) == 0;
    ::close(arquivo);
    return gravado;
}

// pasta: where a demo of this scale is kept between runs of the benchmark (built there the first
// time, its database's first state kept beside it); empty: built in the temporary folder.
bool Construir(int escala, QTemporaryDir& temporaria, const QString& pasta, Demo& demo)
{
    const QString raiz = pasta.isEmpty() ? temporaria.path() : pasta;
    const QString base = raiz + QStringLiteral("/base%1").arg(escala);
    demo.escala = escala;
    demo.ini = raiz + QStringLiteral("/exe%1/GORV.INI").arg(escala);
    demo.banco = base + QStringLiteral("/ARQ2017/GORV2017.FDB");
    demo.original = demo.banco + QStringLiteral(".original");
    QDir().mkpath(QFileInfo(demo.ini).absolutePath());
    if (!pasta.isEmpty() && QFileInfo::exists(demo.original) && QFileInfo::exists(demo.ini)) {
        std::printf("Base de demonstração, escala %d: a de %s\n", escala, qPrintable(raiz));
        return true;
    }

    // The demo is built by its own program, so that its memory is not this process's peak.
    QElapsedTimer relogio;
    relogio.start();
    const int criada
        = QProcess::execute(QCoreApplication::applicationDirPath() + QStringLiteral("/sicom_demo_db"),
            { QStringLiteral("--output"), base, QStringLiteral("--ini"), demo.ini, QStringLiteral("--scale"),
                QString::number(escala), QStringLiteral("--force") });
    if (criada != 0) {
        std::fprintf(stderr, "Não foi possível criar a base de demonstração (sicom_demo_db: %d).\n", criada);
        return false;
    }
    std::printf("Base de demonstração, escala %d: %.1f s\n", escala, relogio.nsecsElapsed() / 1e9);
    if (!QFile::copy(demo.banco, demo.original)) {
        std::fprintf(stderr, "Não foi possível copiar a base %s.\n", qPrintable(demo.banco));
        return false;
    }
    return true;
}

ConnectionSettings ConexaoDaDemo(const Demo& demo)
{
    DefinirPastaExecutavel(QFileInfo(demo.ini).absolutePath());
    ConnectionSettings conexao;
    conexao.year = QString::number(DemoDatabase::Year);
    conexao.database = demo.banco;
    conexao.user = QStringLiteral("SYSDBA");
    return conexao;
}

void ContarLinhasDoMes(const Demo& demo)
{
    TDM dm(ConexaoDaDemo(demo));
    DM = &dm;
    std::printf("Linhas de origem do mês %02d, escala %d:\n", kMes, demo.escala);
    const qint64 linhas = LinhasDoMes(kMes);
    std::printf("  total      %9lld %s\n", static_cast<long long>(linhas),
        linhas >= 100000 ? "(>= 100.000)" : "(ABAIXO de 100.000: aumente --scale)");
    dm.Conexao.Close();
    DM = nullptr;
}

bool Medir(const Demo& demo, const QString& saida, bool consultas, Medida& medida)
{
    // Every run starts from the database as the demo left it, on the disk: the system's writing
    // of the copy back is not the run's time.
    QFile::remove(demo.banco);
    if (!QFile::copy(demo.original, demo.banco) || !GravarNoDisco(demo.banco)) {
        std::fprintf(stderr, "Não foi possível restaurar a base %s.\n", qPrintable(demo.banco));
        return false;
    }
    QDir().mkpath(saida);
    medida.escala = demo.escala;
    {
        TDM dm(ConexaoDaDemo(demo));
        DM = &dm;
        ScopedScriptedDialogs dialogos;

        ReiniciarPicoMemoria();
        if (consultas)
            fb::CountExecutionsBySql(true);
        Cronometro cronometro;
        g_cronometro = &cronometro;
        std::printf("Anexo II, mês %02d, entidade 1:\n", kMes);
        medida.ii = Gerar(Anexo::II, saida, cronometro);
        std::printf("Anexo I:\n");
        medida.i = Gerar(Anexo::I, saida, cronometro);
        medida.memoriaMb = std::max(medida.ii.memoriaMb, medida.i.memoriaMb);
        medida.memoriaVerificacaoMb = std::max(medida.ii.memoriaVerificacaoMb, medida.i.memoriaVerificacaoMb);
        g_cronometro = nullptr;
        if (consultas) {
            ListarConsultas();
            fb::CountExecutionsBySql(false);
        }
        dm.Conexao.Close();
        DM = nullptr;
    }
    std::printf(
        "  execução: total %.1f ms, banco %.1f ms (chamadas ao cliente %.1f ms), motor %.1f ms, CPU %.1f ms, "
        "%ld faltas de página\n",
        medida.parede(), medida.banco(), medida.cliente(), medida.motor(), medida.cpu(), medida.faltas());
    return true;
}

// The machine's other work only ever adds time: per file the fastest of the runs, and in total the
// fastest run (its database time with it). Memory, gaps and failures are limits, not speeds: the
// worst run's.
Medida Melhor(const std::vector<Medida>& execucoes)
{
    const auto maisRapida = std::min_element(execucoes.cbegin(), execucoes.cend(),
        [](const Medida& a, const Medida& b) { return a.parede() < b.parede(); });
    Medida melhor = *maisRapida;
    for (Totais Medida::*anexo : { &Medida::ii, &Medida::i }) {
        Totais& totais = melhor.*anexo;
        totais.falhas = 0;
        for (const Medida& execucao : execucoes) {
            const Totais& outra = execucao.*anexo;
            totais.falhas += outra.falhas;
            totais.memoriaMb = std::max(totais.memoriaMb, outra.memoriaMb);
            totais.memoriaVerificacaoMb = std::max(totais.memoriaVerificacaoMb, outra.memoriaVerificacaoMb);
            if (outra.maiorIntervaloMs > totais.maiorIntervaloMs) {
                totais.maiorIntervaloMs = outra.maiorIntervaloMs;
                totais.ondeMaiorIntervalo = outra.ondeMaiorIntervalo;
            }
            for (auto& [arquivo, ms] : totais.arquivos)
                for (const auto& [outroArquivo, outroMs] : outra.arquivos)
                    if (outroArquivo == arquivo)
                        ms = std::min(ms, outroMs);
        }
        melhor.memoriaMb = std::max(melhor.memoriaMb, totais.memoriaMb);
        melhor.memoriaVerificacaoMb = std::max(melhor.memoriaVerificacaoMb, totais.memoriaVerificacaoMb);
    }
    return melhor;
}

void ImprimirTotais(const Medida& medida, int execucoes)
{
    const double parede = medida.parede();
    const double banco = medida.banco();
    const double intervalo = std::max(medida.ii.maiorIntervaloMs, medida.i.maiorIntervaloMs);
    const QString ondeIntervalo = medida.ii.maiorIntervaloMs >= medida.i.maiorIntervaloMs
        ? medida.ii.ondeMaiorIntervalo
        : medida.i.ondeMaiorIntervalo;
    std::printf("Totais (escala %d, a execução mais rápida de %d; intervalo e memória da pior):\n",
        medida.escala, execucoes);
    std::printf("  tempo total              %10.1f ms\n", parede);
    std::printf("  tempo no banco           %10.1f ms (%d consultas)\n", banco,
        medida.ii.consultas + medida.i.consultas);
    // The database time in its two parts: the engine's work as the client library's calls take it
    // (preparing, executing, opening, fetching, blobs) and the layer's own (binding, converting
    // the rows' values), so that what the ratio counts as the database's is seen apart.
    const double cliente = medida.cliente();
    std::printf("    chamadas ao cliente    %10.1f ms (%.0f%%: preparar, executar, abrir, buscar)\n", cliente,
        banco > 0 ? 100.0 * cliente / banco : 0.0);
    std::printf("    conversão na camada    %10.1f ms (%.0f%%: parâmetros, valores das linhas)\n",
        banco - cliente, banco > 0 ? 100.0 * (banco - cliente) / banco : 0.0);
    std::printf("  total / banco            %10.2f    (meta <= 1,50)\n", banco > 0 ? parede / banco : 0.0);
    std::printf("  total / chamadas ao cliente %7.2f\n", cliente > 0 ? parede / cliente : 0.0);
    // The next rows of a long read are fetched while the routine takes the rows before them: that
    // part of the engine's work is in no wait of the generation's, hence in neither figure above.
    const double motor = medida.motor();
    std::printf("  trabalho do motor        %10.1f ms (as mesmas chamadas em qualquer thread, a busca "
                "adiantada incluída)\n",
        motor);
    std::printf("  total / trabalho do motor%10.2f\n", motor > 0 ? parede / motor : 0.0);
    std::printf("  fora dos arquivos        %10.1f ms\n", medida.foraDosArquivos());
    std::printf("  CPU do processo          %10.1f ms (usuário + sistema, todas as threads)\n", medida.cpu());
    std::printf("  faltas de página         %10ld\n", medida.faltas());
    std::printf(
        "  maior intervalo progresso%10.1f ms (meta < 100 ms), %s\n", intervalo, qPrintable(ondeIntervalo));
    std::printf("  pico de memória          %10ld MB (meta < 300 MB)\n", medida.memoriaMb);
    std::printf("  pico com a verificação   %10ld MB (a verificação lê cada arquivo inteiro)\n",
        medida.memoriaVerificacaoMb);
    std::printf("  falhas e entradas de log %10d\n", medida.ii.falhas + medida.i.falhas);
}

// Per file and in total, the wall time of the larger scale over that of the smaller.
void CompararEscalas(const Medida& menor, const Medida& maior)
{
    const double fator = double(maior.escala) / double(menor.escala);
    std::printf(
        "Crescimento da escala %d para a %d (%.1fx as linhas; meta: total <= %.2f, cada arquivo <= %.2f):\n",
        menor.escala, maior.escala, fator, 4.5 / 4.0 * fator, 5.0 / 4.0 * fator);
    double pior = 0;
    QString piorArquivo;
    for (const Totais Medida::*anexo : { &Medida::ii, &Medida::i }) {
        const auto& antes = (menor.*anexo).arquivos;
        const auto& depois = (maior.*anexo).arquivos;
        for (const auto& [arquivo, ms] : depois) {
            const auto achado = std::find_if(
                antes.cbegin(), antes.cend(), [&](const auto& par) { return par.first == arquivo; });
            if (achado == antes.cend())
                continue;
            const double razao = achado->second > 0 ? ms / achado->second : 0.0;
            std::printf(
                "  %-16s %10.1f ms %10.1f ms  %6.2fx\n", qPrintable(arquivo), achado->second, ms, razao);
            // Files of a few milliseconds measure the clock more than their rows.
            if (ms >= 50.0 && razao > pior) {
                pior = razao;
                piorArquivo = arquivo;
            }
        }
    }
    std::printf("  %-16s %10.1f ms %10.1f ms  %6.2fx\n", "total", menor.parede(), maior.parede(),
        menor.parede() > 0 ? maior.parede() / menor.parede() : 0.0);
    std::printf(
        "  maior razão de um arquivo (de 50 ms ou mais): %.2fx (%s)\n", pior, qPrintable(piorArquivo));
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
        { QStringLiteral("scale"),
            QStringLiteral(
                "Escala da base de demonstração; duas separadas por vírgula comparam o crescimento."),
            QStringLiteral("N[,M]") },
        { QStringLiteral("output"),
            QStringLiteral("Pasta mantida com a remessa gerada (a da última escala)."),
            QStringLiteral("pasta") },
        { QStringLiteral("consultas"),
            QStringLiteral("Lista os comandos executados mais vezes e os de mais tempo no banco.") },
        { QStringLiteral("demo"),
            QStringLiteral("Pasta onde a base de demonstração de cada escala é mantida entre execuções do "
                           "benchmark (criada na primeira)."),
            QStringLiteral("pasta") },
        { QStringLiteral("repeticoes"),
            QStringLiteral("Execuções de cada escala, sobre a mesma base; os tempos são os da mais rápida."),
            QStringLiteral("N"), QStringLiteral("3") },
    });
    parser.process(app);
    QList<int> escalas;
    for (const QString& parte :
        parser.value(QStringLiteral("scale")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int escala = parte.trimmed().toInt(&ok);
        if (!ok || escala < 1) {
            std::fprintf(stderr, "Escala inválida: %s\n", qPrintable(parte));
            return 2;
        }
        escalas << escala;
    }
    if (escalas.isEmpty())
        escalas << kEscalaPadrao;
    if (escalas.size() > 2) {
        std::fprintf(stderr, "Informe uma ou duas escalas.\n");
        return 2;
    }
    QTemporaryDir temporaria;
    const QString saidaFinal = parser.isSet(QStringLiteral("output"))
        ? QFileInfo(parser.value(QStringLiteral("output"))).absoluteFilePath()
        : temporaria.filePath(QStringLiteral("saida"));

    DefinirPastaArquivosAuxiliares(temporaria.filePath(QStringLiteral("aux")));
    QDir().mkpath(temporaria.filePath(QStringLiteral("aux")));
    RegistrarRotinasPlanejamento();
    RegistrarRotinasExecucao();
    RegistrarRotinasContas();
    InstalarVerificacoesEAjustes(GanchosPadrao());
    InstalarAnalise(GanchosPadrao());
    RotularGanchos();

    const int repeticoes = parser.value(QStringLiteral("repeticoes")).toInt();
    if (repeticoes < 1) {
        std::fprintf(stderr, "Número de execuções inválido: %s\n",
            qPrintable(parser.value(QStringLiteral("repeticoes"))));
        return 2;
    }

    std::vector<Demo> demos(escalas.size());
    for (int n = 0; n < escalas.size(); ++n) {
        if (!Construir(escalas[n], temporaria, parser.value(QStringLiteral("demo")), demos[n]))
            return 1;
        ContarLinhasDoMes(demos[n]);
    }
    // The scales take turns, so that a slow spell of the machine falls on both.
    std::vector<std::vector<Medida>> execucoes(escalas.size());
    for (int r = 0; r < repeticoes; ++r)
        for (int n = 0; n < escalas.size(); ++n) {
            const bool ultima = r + 1 == repeticoes;
            // Only the last run of the last scale writes into the kept folder.
            const QString saida = ultima && n + 1 == escalas.size()
                ? saidaFinal
                : temporaria.filePath(QStringLiteral("saida%1").arg(escalas[n]));
            std::printf("Escala %d, execução %d de %d:\n", escalas[n], r + 1, repeticoes);
            Medida medida;
            if (!Medir(demos[n], saida, parser.isSet(QStringLiteral("consultas")) && ultima, medida))
                return 1;
            if (saida != saidaFinal) // the next run writes anew, and the disk is not kept filled
                QDir(saida).removeRecursively();
            execucoes[n].push_back(medida);
        }
    std::vector<Medida> medidas;
    int falhas = 0;
    for (const std::vector<Medida>& daEscala : execucoes) {
        medidas.push_back(Melhor(daEscala));
        ImprimirTotais(medidas.back(), repeticoes);
        falhas += medidas.back().ii.falhas + medidas.back().i.falhas;
    }
    std::printf("Remessa mantida em %s\n", qPrintable(QDir::toNativeSeparators(saidaFinal)));
    if (medidas.size() == 2)
        CompararEscalas(medidas[0], medidas[1]);
    fb::ShutdownClientLibraries();
    return falhas == 0 ? 0 : 1;
}
