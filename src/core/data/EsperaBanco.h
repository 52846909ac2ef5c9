#pragma once

// What a wait on the database tells the user: how long the server has taken over the call in
// flight, what it waits for (the data in hand, a row another workstation holds, a server that
// does not answer) and since when. Fed from a WhileWaiting's callback, on the guarded thread;
// the server probe it starts runs on a thread of its own and is only read from here.

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>

#include <memory>
#include <optional>

namespace sicom {

namespace fb {
class ServerProbe;
struct ConnectParams;
} // namespace fb
class TConexao;

class EsperaBanco
{
public:
    // A call counts as waiting from this long, the wait is shown from this long, a wait is over
    // when no long call was seen for this long, and whether the server answers is asked from this
    // long, again every so often, a probe unanswered this long meaning no.
    static constexpr qint64 ChamadaLongaMs = 300;
    static constexpr qint64 MostrarMs = 1000;
    static constexpr qint64 FimMs = 3000;
    static constexpr qint64 SondaMs = 2000;
    static constexpr qint64 IntervaloSondaMs = 10000;
    static constexpr qint64 SemRespostaMs = 4000;

    // The texts a wait shows, as a label pair: what it waits for with the seconds, and the detail.
    struct Rotulos
    {
        QString oQue;
        QString detalhe;
    };

    EsperaBanco(); // the clock starts
    ~EsperaBanco();
    EsperaBanco(const EsperaBanco&) = delete;
    EsperaBanco& operator=(const EsperaBanco&) = delete;

    // What the statements about to run read or write ("o controle de documentos da entidade
    // 0001"); empty: the data at large. A new subject forgets the held row seen before.
    void Assunto(const QString& assunto);
    const QString& AssuntoAtual() const { return m_assunto; }
    // A conflict showed that another connection holds the rows; who, when the engine tells.
    void Bloqueio(const std::optional<QString>& quem);

    // From the guard's callback, with WhileWaiting::CallMilliseconds: notes a long call (and asks
    // the connection's server aside whether it answers). Returns for how long the wait has lasted
    // when the call in flight is a long one.
    std::optional<qint64> Notar(std::optional<qint64> chamadaMs, TConexao* conexao);
    std::optional<qint64> Notar(std::optional<qint64> chamadaMs, const fb::ConnectParams* servidor);
    // Whether the call in flight is a long one (a stop asked for cuts it).
    static bool Longa(std::optional<qint64> chamadaMs) { return chamadaMs && *chamadaMs >= ChamadaLongaMs; }

    // The labels for a wait of esperadoMs; comoParar ends the detail of a server that does not
    // answer, semQuem is the detail of a held row whose holder the engine does not tell.
    Rotulos Texto(qint64 esperadoMs, const QString& comoParar, const QString& semQuem);
    // Whether the wait was shown, and whether a shown one is over (no long call for a while).
    bool Mostrada() const { return m_mostrada; }
    void EsquecerMostrada() { m_mostrada = false; }
    bool Acabou() const;
    void Encerrar(); // no wait in course any more
    // What the wait is for, as the end of "aguardando ...".
    QString EsperandoPor() const;
    // The seconds of the wait that just ended (none seen lately: nothing).
    std::optional<qint64> SegundosRecentes() const;

private:
    QString m_assunto;
    bool m_bloqueio = false;
    std::optional<QString> m_quem;
    QElapsedTimer m_relogio;
    qint64 m_inicioMs = -1; // on m_relogio; -1: no wait
    qint64 m_ultimaMs = 0; // the last call back of a long call
    QDateTime m_desde;
    bool m_mostrada = false;
    bool m_semResposta = false; // the server did not answer the last probe
    std::shared_ptr<fb::ServerProbe> m_sonda;
};

// What the user reads when a wait was given up: the statement in course was cancelled.
QString MensagemEsperaDesistida(qint64 segundos, const QString& esperandoPor);
// Its first sentence: what was given up and after how long.
QString EsperaInterrompida(qint64 segundos, const QString& esperandoPor);
// What the user reads after a save whose confirmation was given up while the server had it: the
// rows were read back and are there, are not there, or could not be read.
enum class DesfechoGravacao { Gravada, NaoGravada, Desconhecido };
QString MensagemConfirmacaoDesistida(const QString& interrupcao, DesfechoGravacao desfecho);

} // namespace sicom
