#include "core/ui/JanelaEsperaBanco.h"
#include "core/data/EsperaBanco.h"
#include "core/data/EsperaVisivel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace sicom {

TFrmEsperaBanco::TFrmEsperaBanco(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmEsperaBanco"));
    setWindowTitle(QCoreApplication::applicationName());
    // The only window the user can act on while the program waits: the others wait with it.
    setWindowModality(Qt::ApplicationModal);
    // A long text wraps instead of widening the box off the screen.
    setFixedWidth(460);

    LblEspera = new QLabel(this);
    LblEspera->setObjectName(QStringLiteral("LblEspera"));
    QFont negrito = LblEspera->font();
    negrito.setBold(true);
    LblEspera->setFont(negrito);
    LblEspera->setWordWrap(true);
    LblDetalhe = new QLabel(this);
    LblDetalhe->setObjectName(QStringLiteral("LblDetalhe"));
    LblDetalhe->setWordWrap(true);
    BtnDesistir = new QPushButton(QStringLiteral("Desistir"), this);
    BtnDesistir->setObjectName(QStringLiteral("BtnDesistir"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnDesistir);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblEspera);
    layout->addWidget(LblDetalhe);
    layout->addLayout(botoes);
}

namespace {

// Over the window the user was working in (the screen when there is none), where a box of the
// program appears: a box at the screen's corner is missed, and the program looks frozen.
void Centralizar(QWidget& caixa)
{
    caixa.adjustSize();
    QRect area;
    if (const QWidget* dono = caixa.parentWidget())
        area = dono->window()->frameGeometry();
    else if (const QScreen* tela = QGuiApplication::primaryScreen())
        area = tela->availableGeometry();
    if (area.isEmpty())
        return;
    QRect lugar(QPoint(), caixa.frameGeometry().size());
    lugar.moveCenter(area.center());
    caixa.move(lugar.topLeft());
}

} // namespace

JanelaEsperaBanco::JanelaEsperaBanco() = default;

JanelaEsperaBanco::~JanelaEsperaBanco()
{
    delete m_janela.data();
}

void JanelaEsperaBanco::ManterVivo()
{
    // With the box on screen its button must hear a click (the box is modal: the other windows
    // refuse theirs); before it, what the user does waits in the queue for the call to end.
    QCoreApplication::processEvents(
        m_janela && m_janela->isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

void JanelaEsperaBanco::Mostrar(const EsperaBanco::Rotulos& rotulos)
{
    if (!m_janela) {
        m_janela = new TFrmEsperaBanco(QApplication::activeWindow());
        QObject::connect(m_janela->BtnDesistir, &QPushButton::clicked, m_janela, [this] {
            m_desistiu = true;
            m_janela->BtnDesistir->setEnabled(false); // the cancellation is under way
        });
    }
    m_janela->LblEspera->setText(rotulos.oQue);
    m_janela->LblDetalhe->setText(rotulos.detalhe);
    if (!m_janela->isVisible()) {
        m_desistiu = false;
        m_janela->BtnDesistir->setEnabled(true);
        Centralizar(*m_janela);
        m_janela->show();
        m_janela->raise();
        m_janela->activateWindow();
    }
}

void JanelaEsperaBanco::Esconder()
{
    m_desistiu = false;
    if (m_janela)
        m_janela->hide();
}

bool JanelaEsperaBanco::Desistiu()
{
    return m_desistiu;
}

InstalacaoEsperaBanco::InstalacaoEsperaBanco()
    : m_anterior(ExibicaoEsperaInstalada())
{
    DefinirExibicaoEspera(&m_exibicao);
}

InstalacaoEsperaBanco::~InstalacaoEsperaBanco()
{
    DefinirExibicaoEspera(m_anterior);
}

} // namespace sicom
