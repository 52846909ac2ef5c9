#pragma once

// The guard that shows a wait on the database through the installed display (EsperaVisivel.cpp).

#include <memory>

namespace sicom {

namespace fb {
class WhileWaiting;
} // namespace fb
class ExibicaoEspera;
class TConexao;

// The display installed (none: waits outside a run show nothing and cannot be given up). While
// one is installed, every call to the server that the program's thread makes without a guard of
// its own is shown and can be given up as under an EsperaVisivel (fb::SetDefaultWaiting).
void DefinirExibicaoEspera(ExibicaoEspera* exibicao);
ExibicaoEspera* ExibicaoEsperaInstalada();

// Every wait on the database that the program's own thread meets outside a run: while one is in
// scope on that thread (and no other waiting guard is), a call to the server that takes long
// shows what it waits for and its seconds through the installed display, and "Desistir" ends it
// (the call is cancelled; fb::WaitGivenUp with MensagemEsperaDesistida reaches the caller). Elsewhere
// (another thread, a run's own guard) it does nothing; with no display installed it keeps the
// windows painted when asked to, or does nothing.
class EsperaVisivel
{
public:
    enum class SemExibicao { Nada, ManterJanelasVivas };
    explicit EsperaVisivel(TConexao& conexao, SemExibicao semExibicao = SemExibicao::Nada);
    ~EsperaVisivel();
    EsperaVisivel(const EsperaVisivel&) = delete;
    EsperaVisivel& operator=(const EsperaVisivel&) = delete;

    struct Estado;

private:
    std::shared_ptr<Estado> m_estado;
    std::unique_ptr<fb::WhileWaiting> m_guarda;
};

} // namespace sicom
