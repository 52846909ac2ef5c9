#pragma once

class QWidget;

namespace sicom {

// The one question a window that can hold typed data answers before it goes, whatever the way out:
// its own buttons, Esc, the title bar's close, the program's close, or a list of the window that
// reads its rows again. A window class that holds typed data implements PodeSair, and its base
// routes every one of those ways through it; a way that does not would leave typed data behind
// unasked, so the program's windows are checked for it.
class SaidaJanela
{
public:
    virtual ~SaidaJanela() = default;
    // Whether the window may go, or read its rows again: the cell or field still being typed is
    // posted first (a value it refuses keeps the window on it), then, when anything typed differs
    // from what was read, "Gravar as alterações?" (Sim / Não / Cancelar).
    virtual bool PodeSair() = 0;

protected:
    SaidaJanela() = default;
    SaidaJanela(const SaidaJanela&) = default;
    SaidaJanela& operator=(const SaidaJanela&) = default;
};

// The way out of the window widget is, or null when its class holds no typed data.
SaidaJanela* SaidaDe(QWidget* widget);

// "Gravar as alterações?" (Sim / Não / Cancelar, Cancelar the default, so that a stray Enter loses
// nothing and writes nothing), for a window whose typed data is not a list of rows.
enum class RespostaGravar { Sim, Nao, Cancelar };
RespostaGravar PerguntarGravar();

} // namespace sicom
