/*
 * Tracks one long wait on the database so the user can be told what is being waited for and for
 * how long. Notar is fed each slow call: calls close together count as one wait started at the
 * first call, and once the wait has lasted long enough a ServerProbe checks aside whether the
 * server answers at all. Assunto and Bloqueio say what is awaited (data, or another station's
 * lock), and Texto builds the two labels shown. Acabou tells when a shown wait has gone quiet, and
 * Encerrar clears it for the next one. The free functions word the messages for a wait the user
 * gave up on.
 */
#include "core/data/EsperaBanco.h"

#include "core/base/Relogio.h"
#include "core/data/BaseDados.h"
#include "core/data/ServerProbe.h"

namespace sicom {

EsperaBanco::EsperaBanco()
{
    // Every millisecond stamp kept here is read from this clock, so all of them count from
    // construction.
    m_relogio.start();
}

EsperaBanco::~EsperaBanco() = default;

void EsperaBanco::Assunto(const QString& assunto)
{
    m_assunto = assunto;
    // A new subject drops the lock state and holder of the previous one.
    m_bloqueio = false;
    m_quem.reset();
}

void EsperaBanco::Bloqueio(const std::optional<QString>& quem)
{
    m_bloqueio = true;
    m_quem = quem;
}

std::optional<qint64> EsperaBanco::Notar(std::optional<qint64> chamadaMs, TConexao* conexao)
{
    // Without a connection the call is still counted, but no server parameters are given, so no
    // probe is started.
    if (!conexao)
        return Notar(chamadaMs, static_cast<const fb::ConnectParams*>(nullptr));
    fb::ConnectParams params;
    const ConnectionSettings& settings = conexao->Settings();
    params.database = settings.database;
    params.user = settings.user;
    params.password = settings.password;
    params.clientLibrary = settings.clientLibrary;
    return Notar(chamadaMs, &params);
}

std::optional<qint64> EsperaBanco::Notar(std::optional<qint64> chamadaMs, const fb::ConnectParams* servidor)
{
    // Short calls are not counted and do not extend a wait.
    if (!Longa(chamadaMs))
        return std::nullopt;
    const qint64 agora = m_relogio.elapsed();
    // Calls close together (a step's turns) make one wait, counted from the first.
    if (m_inicioMs < 0 || agora - m_ultimaMs > FimMs) {
        // The start is set back by the call's own duration: a 3000 ms call ending at 10000 starts
        // the wait at 7000, and a second one ending at 10500 reports 3500.
        m_inicioMs = agora - *chamadaMs;
        m_desde = Agora().addMSecs(-*chamadaMs);
        m_sonda.reset();
        m_semResposta = false;
    }
    m_ultimaMs = agora;
    const qint64 esperado = agora - m_inicioMs;
    // Whether the server answers at all: asked aside, again every little while.
    if (servidor && esperado >= SondaMs) {
        // A probe still pending is never replaced; a finished one is replaced only once it is at
        // least IntervaloSondaMs old.
        if (!m_sonda
            || (m_sonda->Result() != fb::ServerProbe::Outcome::Pending
                && m_sonda->ElapsedMilliseconds() >= IntervaloSondaMs)) {
            // The fresh probe starts out pending, so the last finished answer decides the flag
            // until the new one replies.
            if (m_sonda && m_sonda->Result() == fb::ServerProbe::Outcome::Answered)
                m_semResposta = false;
            m_sonda = std::make_shared<fb::ServerProbe>(*servidor);
        }
        const fb::ServerProbe::Outcome resposta = m_sonda->Result();
        // A failed probe, or one still pending after SemRespostaMs, marks the server as not
        // answering; an answer clears that mark.
        if (resposta == fb::ServerProbe::Outcome::Failed
            || (resposta == fb::ServerProbe::Outcome::Pending
                && m_sonda->ElapsedMilliseconds() >= SemRespostaMs))
            m_semResposta = true;
        else if (resposta == fb::ServerProbe::Outcome::Answered)
            m_semResposta = false;
    }
    return esperado;
}

QString EsperaBanco::EsperandoPor() const
{
    // No answer from the server takes priority over a lock, and a lock over the plain subject.
    if (m_semResposta)
        return QStringLiteral("o servidor da base de dados, que não respondia");
    if (m_bloqueio)
        return QStringLiteral("outra estação liberar ")
            + (m_assunto.isEmpty() ? QStringLiteral("registros da base de dados") : m_assunto);
    return m_assunto.isEmpty() ? QStringLiteral("a base de dados")
                               : QStringLiteral("a base de dados (%1)").arg(m_assunto);
}

EsperaBanco::Rotulos EsperaBanco::Texto(qint64 esperadoMs, const QString& comoParar, const QString& semQuem)
{
    // Marks the wait as shown, which Acabou needs before it can report the end.
    m_mostrada = true;
    // Whole seconds, truncated: 2999 ms shows as 2 s.
    const QString segundos = QString::number(esperadoMs / 1000);
    const QString desde = m_desde.toString(QStringLiteral("HH:mm:ss"));
    if (m_semResposta)
        return { QStringLiteral("O servidor da base de dados não responde… %1 s").arg(segundos),
            QStringLiteral("Aguardando desde %1. Verifique a rede e o servidor; %2").arg(desde, comoParar) };
    const QString oQue = QStringLiteral("Aguardando %1… %2 s").arg(EsperandoPor(), segundos);
    if (m_bloqueio)
        return { oQue,
            m_quem ? QStringLiteral("Em uso por: %1. Aguardando desde %2.").arg(*m_quem, desde)
                   : QStringLiteral("%1 Aguardando desde %2.").arg(semQuem, desde) };
    return { oQue, QStringLiteral("Aguardando desde %1.").arg(desde) };
}

bool EsperaBanco::Acabou() const
{
    // Only a wait already shown can end, and it ends once no call has been noted for longer than
    // FimMs.
    return m_mostrada && m_relogio.elapsed() - m_ultimaMs > FimMs;
}

void EsperaBanco::Encerrar()
{
    m_mostrada = false;
    // -1 means no wait in progress, so the next long call starts a new one.
    m_inicioMs = -1;
    m_sonda.reset();
    m_semResposta = false;
}

std::optional<qint64> EsperaBanco::SegundosRecentes() const
{
    if (m_inicioMs < 0 || m_relogio.elapsed() - m_ultimaMs > FimMs)
        return std::nullopt;
    // Rounded to the nearest second: 1499 ms gives 1, 1500 ms gives 2. Once the wait has been
    // quiet longer than FimMs it gives nothing.
    return (m_ultimaMs - m_inicioMs + 500) / 1000;
}

QString EsperaInterrompida(qint64 segundos, const QString& esperandoPor)
{
    return QStringLiteral(
        "A espera foi interrompida pelo botão \"Desistir\" depois de %1 segundos aguardando %2.")
        .arg(segundos)
        .arg(esperandoPor);
}

QString MensagemEsperaDesistida(qint64 segundos, const QString& esperandoPor)
{
    return EsperaInterrompida(segundos, esperandoPor)
        + QStringLiteral(" O que estava em andamento foi cancelado e nada dele foi gravado na base de dados; "
                         "tente novamente.");
}

QString MensagemConfirmacaoDesistida(const QString& interrupcao, DesfechoGravacao desfecho)
{
    // An empty interruption text is replaced by a generic opening.
    const QString inicio = interrupcao.isEmpty()
        ? QStringLiteral("A espera foi interrompida durante a confirmação da gravação.")
        : interrupcao;
    switch (desfecho) {
    case DesfechoGravacao::Gravada:
        return inicio
            + QStringLiteral(
                " O servidor já tinha recebido a confirmação: a gravação foi conferida na base de "
                "dados e está completa.");
    case DesfechoGravacao::NaoGravada:
        return inicio
            + QStringLiteral(
                " A gravação foi conferida na base de dados: nada dela foi gravado; tente novamente.");
    case DesfechoGravacao::Desconhecido:
        break;
    }
    // The unknown outcome, and any value the switch does not return for, asks the user to check
    // the data before saving again.
    return inicio
        + QStringLiteral(
            " A confirmação já estava com o servidor e não foi possível conferir se a gravação foi "
            "feita. Quando o servidor voltar a responder, abra os dados de novo e confira antes de "
            "gravar outra vez.");
}

} // namespace sicom
