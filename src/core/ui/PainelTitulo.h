#pragma once

#include <QWidget>

namespace sicom {

// The title bar of the base windows: the window's title in white bold on a teal gradient.
class TPainelTitulo : public QWidget
{
public:
    explicit TPainelTitulo(QWidget* parent = nullptr);

    QString Texto() const { return m_texto; }
    void SetTexto(const QString& texto);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_texto;
};

// Puts a top-level window in the middle of its screen.
void CentralizarNaTela(QWidget* janela);

} // namespace sicom
