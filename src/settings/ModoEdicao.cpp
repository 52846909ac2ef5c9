/*
 * Keeps a register window's edit mode in the enabled state of its "Confirmar" button. Consultar
 * and Editar call Desabilita or Abilita on the window and swap the closing button's text, and
 * Editando reads that state back. NovosBotoes must run before the other methods, because they use
 * the two buttons it stores. Leaving the window and Esc both work by clicking the closing button,
 * so dropping an edit always does what that button does.
 */
#include "settings/ModoEdicao.h"
#include "core/ui/SaidaJanela.h"

#include "core/base/Dialogs.h"
#include "core/ui/FuncoesJanelas.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "settings/GravacaoPendentes.h"
#include "settings/MontagemJanela.h"

#include <QKeyEvent>
#include <QPushButton>

namespace sicom {

ModoEdicao::ModoEdicao(QWidget* janela, const QString& fechar, const QString& cancelar)
    : m_janela(janela)
    , m_textoFechar(fechar)
    , m_textoCancelar(cancelar)
{
}

void ModoEdicao::NovosBotoes(QHBoxLayout* barra, QWidget* pai, QPushButton*& ok, QPushButton*& fechar)
{
    m_ok = ok = NovoBotao(barra, pai, "BtnOk", QStringLiteral("Confirmar"), 0);
    m_fechar = fechar = NovoBotao(barra, pai, "BtnFechar", m_textoFechar, 2);
}

bool ModoEdicao::Editando() const
{
    return m_ok->isEnabled();
}

void ModoEdicao::Consultar()
{
    Desabilita(m_janela);
    m_fechar->setEnabled(true);
    m_fechar->setText(m_textoFechar);
}

void ModoEdicao::Editar()
{
    Abilita(m_janela);
    m_fechar->setText(m_textoCancelar);
    m_fechar->setEnabled(true);
}

void ModoEdicao::DefinirTextos(const QString& fechar, const QString& cancelar)
{
    m_textoFechar = fechar;
    m_textoCancelar = cancelar;
    m_fechar->setText(Editando() ? cancelar : fechar);
}

bool ModoEdicao::PodeSair(const QStringList& textos, const std::function<void()>& gravar)
{
    // An editor still open in a grid cell is posted first; if posting fails, the window stays.
    if (!PostarEditorAberto(m_janela))
        return false;
    if (!Editando())
        return true;
    // Nothing was typed since GuardarLidos, so the edit is dropped without asking.
    if (textos == m_lidos) {
        m_fechar->click();
        return true;
    }
    switch (PerguntarGravar()) {
    case RespostaGravar::Sim:
        gravar();
        // Success is judged by whether the save left edit mode: a refused save leaves "Confirmar"
        // enabled, which keeps the window open.
        return !Editando();
    case RespostaGravar::Nao:
        m_fechar->click();
        return !Editando();
    default:
        return false;
    }
}

bool ModoEdicao::TeclaEsc(QKeyEvent* evento)
{
    if (evento->key() != Qt::Key_Escape)
        return false;
    evento->accept();
    if (m_fechar->isEnabled())
        m_fechar->click();
    return true;
}

} // namespace sicom
