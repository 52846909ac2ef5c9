/*
 * Builds the base of the register windows: a dialog in the shared background colour, a title panel
 * that follows the window title, a raised bar of five tool buttons, a body that takes the extra
 * space, and a confirm bar with Confirmar, Cancelar and a hidden Sair panel. PintarFundo and
 * NovaBarra are static, so the search layout can reuse them without deriving from this class. Only
 * Sair is connected here. Esc handling and centring on first show are done in the event overrides.
 */
#include "core/ui/UFormBase.h"

#include "core/ui/PainelTitulo.h"
#include "core/ui/UImg.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace sicom {

const QColor TFormBase::kCorFundo(236, 233, 216);

void TFormBase::PintarFundo(QWidget* janela)
{
    QPalette paleta = janela->palette();
    paleta.setColor(QPalette::Window, kCorFundo);
    janela->setPalette(paleta);
    // Without autoFillBackground, a child widget does not paint its palette's Window colour, so
    // the colour would appear only on top-level windows.
    janela->setAutoFillBackground(true);
}

QHBoxLayout* TFormBase::NovaBarra(
    QFrame*& barra, QWidget* janela, const char* nome, int altura, const QMargins& margens, int espaco)
{
    barra = new QFrame(janela);
    barra->setObjectName(QLatin1String(nome));
    barra->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    barra->setFixedHeight(altura);
    auto* linha = new QHBoxLayout(barra);
    linha->setContentsMargins(margens);
    linha->setSpacing(espaco);
    return linha;
}

namespace {

QToolButton* botaoCadastro(QWidget* pai, const char* nome, const QString& texto, int figura)
{
    auto* botao = new QToolButton(pai);
    botao->setObjectName(QLatin1String(nome));
    botao->setText(texto);
    // The constructor passes only the even indices 0, 2, 4, 6 and 8, which are the normal pictures
    // of the register list.
    botao->setIcon(DMImgInstancia().ImgCadastro32x32->Icon(figura));
    botao->setIconSize(QSize(32, 32));
    botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    botao->setFixedSize(62, 54);
    return botao;
}

QPushButton* botaoConfirmacao(
    QWidget* pai, const char* nome, const QString& texto, const TImageList* lista, int figura)
{
    return NovoBotaoComFigura(pai, nome, texto, lista, figura, 100);
}

} // namespace

TFormBase::TFormBase(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormBase"));
    setWindowTitle(QStringLiteral("Contas"));
    resize(519, 390);
    PintarFundo(this);
    TDMImg& imagens = DMImgInstancia();

    PnTitulo = TPainelTitulo::Novo(this, windowTitle());
    // Keeps the title panel in step with any later setWindowTitle call, such as one made by a
    // derived window.
    connect(this, &QWidget::windowTitleChanged, PnTitulo, &TPainelTitulo::SetTexto);

    QHBoxLayout* barra = NovaBarra(PnInc, this, "PnInc", 60, QMargins(3, 3, 3, 3), 2);
    BtnIncluir = botaoCadastro(PnInc, "BtnIncluir", QStringLiteral("&Inserir"), 0);
    BtnAlterar = botaoCadastro(PnInc, "BtnAlterar", QStringLiteral("&Alterar"), 2);
    BtnExcluir = botaoCadastro(PnInc, "BtnExcluir", QStringLiteral("&Excluir"), 4);
    BtnLocalizar = botaoCadastro(PnInc, "BtnLocalizar", QStringLiteral("&Localizar"), 6);
    BtnImprimir = botaoCadastro(PnInc, "BtnImprimir", QStringLiteral("Im&primir"), 8);
    for (QToolButton* botao : { BtnIncluir, BtnAlterar, BtnExcluir, BtnLocalizar, BtnImprimir })
        barra->addWidget(botao);
    // The stretch keeps the five 62-pixel buttons packed at the left, however wide the window
    // grows.
    barra->addStretch();

    Corpo = new QWidget(this);
    Corpo->setObjectName(QStringLiteral("Corpo"));

    QHBoxLayout* confirmacao = NovaBarra(PnConf, this, "PnConf", 43, QMargins(6, 5, 6, 5), 6);
    BtnOk = botaoConfirmacao(PnConf, "BtnOk", QStringLiteral("&Confirmar"), imagens.ImgCadastro26x26, 0);
    BtnCancel
        = botaoConfirmacao(PnConf, "BtnCancel", QStringLiteral("Cancela&r"), imagens.ImgCadastro26x26, 2);
    PnSair = new QFrame(PnConf);
    PnSair->setObjectName(QStringLiteral("PnSair"));
    auto* sair = new QHBoxLayout(PnSair);
    sair->setContentsMargins(0, 0, 0, 0);
    // Picture 2 of ImgGeral26x26 is the exit picture; the 2 used for Cancelar comes from a
    // different list.
    BtnSair = botaoConfirmacao(PnSair, "BtnSair", QStringLiteral("Sair (Esc)"), imagens.ImgGeral26x26, 2);
    sair->addWidget(BtnSair);
    // The panel is hidden rather than the button, so BtnSair's own visibility is left untouched
    // for a window that shows PnSair.
    PnSair->hide();
    confirmacao->addStretch();
    confirmacao->addWidget(BtnOk);
    confirmacao->addWidget(BtnCancel);
    confirmacao->addWidget(PnSair);
    connect(BtnSair, &QPushButton::clicked, this, &TFormBase::BtnSairClick);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PnTitulo);
    layout->addWidget(PnInc);
    // Stretch factor 1 means only the body grows with the window; the title and both bars keep
    // their heights.
    layout->addWidget(Corpo, 1);
    layout->addWidget(PnConf);
}

void TFormBase::BtnSairClick()
{
    // A cancel button: the window closes with the Cancel result.
    close();
}

void TFormBase::keyPressEvent(QKeyEvent* event)
{
    // Esc presses the visible cancel button: Cancelar, or Sair when a window shows it.
    if (!EscPressiona(event, this, { BtnCancel, BtnSair }))
        QDialog::keyPressEvent(event);
}

void TFormBase::showEvent(QShowEvent* event)
{
    // m_centralizado is passed by reference, so this window's flag carries over from one show to
    // the next.
    CentralizarNaPrimeiraVez(this, m_centralizado);
    QDialog::showEvent(event);
}

} // namespace sicom
