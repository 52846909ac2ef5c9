#include "core/data/EsperaVisivel.h"

#include "core/data/BaseDados.h"
#include "core/data/Connection.h"
#include "core/data/EsperaBanco.h"
#include "core/data/ExibicaoEspera.h"
#include "core/data/WaitGivenUp.h"
#include "core/data/WhileWaiting.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace sicom {

namespace {

ExibicaoEspera* g_exibicao = nullptr;

} // namespace

ExibicaoEspera* ExibicaoEsperaInstalada()
{
    return g_exibicao;
}

namespace {

// Without a display installed: the windows repaint and their timers run, nothing is shown.
class SoJanelasVivas : public ExibicaoEspera
{
public:
    void ManterVivo() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
    void Mostrar(const EsperaBanco::Rotulos&) override { }
    void Esconder() override { }
    bool Desistiu() override { return false; }
};

} // namespace

// A wait shown while a guard is in scope: hidden when the guard (and its callback) goes.
struct EsperaVisivel::Estado
{
    ExibicaoEspera* exibicao = nullptr;
    EsperaBanco espera;
    TConexao* conexao = nullptr; // the server asked about, by the connection's settings
    std::optional<fb::ConnectParams> servidor; // or by the call's own connection

    ~Estado()
    {
        if (espera.Mostrada())
            exibicao->Esconder();
    }

    void DuranteEspera()
    {
        const std::optional<qint64> chamada = fb::WhileWaiting::CallMilliseconds();
        const std::optional<qint64> esperado = conexao
            ? espera.Notar(chamada, conexao)
            : espera.Notar(chamada, servidor ? &*servidor : nullptr);
        if (esperado && *esperado >= EsperaBanco::MostrarMs) {
            exibicao->Mostrar(espera.Texto(*esperado, QStringLiteral("\"Desistir\" deixa de esperar."),
                QStringLiteral(
                    "Outra conexão mantém esses registros em uso: outra estação gravando os mesmos "
                    "dados ou uma geração em andamento.")));
        } else if (espera.Acabou()) {
            espera.Encerrar();
            exibicao->Esconder();
        }
        exibicao->ManterVivo();
        // Only a wait shown can be given up: a short call ends by itself.
        if (esperado && espera.Mostrada() && exibicao->Desistiu()) {
            const qint64 segundos = *esperado / 1000;
            const QString porQue = espera.EsperandoPor();
            espera.Encerrar();
            exibicao->Esconder();
            throw fb::WaitGivenUp(
                MensagemEsperaDesistida(segundos, porQue), EsperaInterrompida(segundos, porQue));
        }
    }
};

namespace {

bool NaLinhaDoPrograma()
{
    const QCoreApplication* aplicacao = QCoreApplication::instance();
    return aplicacao && QThread::currentThread() == aplicacao->thread();
}

} // namespace

EsperaVisivel::EsperaVisivel(TConexao& conexao, SemExibicao semExibicao)
{
    static SoJanelasVivas soJanelasVivas;
    if (fb::WhileWaiting::InScope() || !NaLinhaDoPrograma())
        return;
    ExibicaoEspera* exibicao = g_exibicao;
    if (!exibicao && semExibicao == SemExibicao::ManterJanelasVivas)
        exibicao = &soJanelasVivas;
    if (!exibicao)
        return;
    m_estado = std::make_shared<Estado>();
    m_estado->exibicao = exibicao;
    m_estado->conexao = &conexao;
    m_guarda = std::make_unique<fb::WhileWaiting>([estado = m_estado.get()] { estado->DuranteEspera(); });
}

EsperaVisivel::~EsperaVisivel()
{
    m_guarda.reset();
    m_estado.reset();
}

void DefinirExibicaoEspera(ExibicaoEspera* exibicao)
{
    g_exibicao = exibicao;
    if (!exibicao) {
        fb::SetDefaultWaiting(nullptr);
        return;
    }
    // A call made with no guard of its own: shown as under an EsperaVisivel, for that call.
    fb::SetDefaultWaiting([](const fb::ConnectParams& servidor) -> std::unique_ptr<fb::WhileWaiting> {
        if (!g_exibicao || !NaLinhaDoPrograma())
            return nullptr;
        auto estado = std::make_shared<EsperaVisivel::Estado>();
        estado->exibicao = g_exibicao;
        estado->servidor = servidor;
        return std::make_unique<fb::WhileWaiting>([estado] { estado->DuranteEspera(); });
    });
}

} // namespace sicom
