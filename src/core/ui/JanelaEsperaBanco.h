#pragma once

// The box that shows a wait on the database outside a run: what it waits for with the seconds,
// since when, and "Desistir" to give it up. Installed once for the whole program
// (DefinirExibicaoEspera); every wait the data module's EsperaVisivel guards goes through it.

#include "core/data/EsperaBanco.h"
#include "core/data/ExibicaoEspera.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace sicom {

class TFrmEsperaBanco : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmEsperaBanco(QWidget* parent = nullptr);

    QLabel* LblEspera; // what the wait is for, with its seconds
    QLabel* LblDetalhe; // since when, who holds the rows, what to check
    QPushButton* BtnDesistir;
};

class JanelaEsperaBanco : public ExibicaoEspera
{
public:
    JanelaEsperaBanco();
    ~JanelaEsperaBanco() override;

    void ManterVivo() override;
    void Mostrar(const EsperaBanco::Rotulos& rotulos) override;
    void Esconder() override;
    bool Desistiu() override;

    // The box while shown (tests); null when no wait was shown yet.
    TFrmEsperaBanco* Janela() const { return m_janela; }

private:
    QPointer<TFrmEsperaBanco> m_janela;
    bool m_desistiu = false;
};

// Installs the box for the program's waits for as long as it lives.
class InstalacaoEsperaBanco
{
public:
    InstalacaoEsperaBanco();
    ~InstalacaoEsperaBanco();
    InstalacaoEsperaBanco(const InstalacaoEsperaBanco&) = delete;
    InstalacaoEsperaBanco& operator=(const InstalacaoEsperaBanco&) = delete;
    JanelaEsperaBanco& Exibicao() { return m_exibicao; }

private:
    JanelaEsperaBanco m_exibicao;
    ExibicaoEspera* m_anterior;
};

} // namespace sicom
