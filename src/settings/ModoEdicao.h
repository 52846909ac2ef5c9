#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QHBoxLayout;
class QKeyEvent;
class QPushButton;
class QWidget;

namespace sicom {

// The edit mode of a register window, kept at its bar's right end: "Confirmar" (BtnOk), enabled
// with the window's fields exactly while a row is edited, and the closing button (BtnFechar),
// which reads fechar in browse mode and cancelar while a row is edited, and which Esc presses.
class ModoEdicao
{
public:
    ModoEdicao(QWidget* janela, const QString& fechar, const QString& cancelar);
    // Adds "Confirmar" and the closing button at the end of barra (pai: their parent).
    void NovosBotoes(QHBoxLayout* barra, QWidget* pai, QPushButton*& ok, QPushButton*& fechar);
    bool Editando() const;
    // Browse mode: the window's fields and "Confirmar" disabled, the closing button closes.
    void Consultar();
    // Edit mode: the window's fields and "Confirmar" enabled, the closing button cancels.
    void Editar();
    void DefinirTextos(const QString& fechar, const QString& cancelar);
    // Esc presses the closing button (when enabled), so that it cancels an edit instead of
    // closing the window behind its back; true when the key was Esc.
    bool TeclaEsc(QKeyEvent* evento);
    // What the fields showed when the edit began, to tell whether anything was typed since.
    void GuardarLidos(const QStringList& textos) { m_lidos = textos; }
    // Leaving the window while a row is edited (the title bar's close, the program's close): when
    // textos (the fields now) differ from what was read, "Gravar as alterações?" (Sim / Não /
    // Cancelar, Cancelar the default); Sim saves with gravar and lets the window go only when the
    // save left edit mode (a refused value keeps the window on it), Não drops the edit as the
    // closing button does, Cancelar stays. With nothing typed the edit is dropped unasked.
    bool PodeSair(const QStringList& textos, const std::function<void()>& gravar);

private:
    QWidget* m_janela;
    QPushButton* m_ok = nullptr;
    QPushButton* m_fechar = nullptr;
    QString m_textoFechar;
    QString m_textoCancelar;
    QStringList m_lidos;
};

} // namespace sicom
