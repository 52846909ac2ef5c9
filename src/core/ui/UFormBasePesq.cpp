/*
 * Builds the base of the search windows and the helpers that derived windows use to fill its body.
 * The constructor lays out a title, the body, one bar holding four navigation buttons,
 * new/alter/hidden delete and confirm/cancel, and a two-pane status bar. It wires only Confirmar
 * to accept and Cancelar to reject. A derived window creates its grid with NovaGradeResultados,
 * binds it to a dataset with MostrarResultados, hooks the navigation buttons with NavegarEm and
 * refreshes the first pane with MostrarPosicao. NovoBotaoPesquisar wraps the window's search
 * routine in Protegido.
 */
#include "core/ui/UFormBasePesq.h"

#include "core/data/ClientDataSet.h"
#include "core/data/DataSetModel.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/PesquisaComum.h"
#include "core/ui/UFormBase.h"
#include "core/ui/UImg.h"
#include "core/ui/uAppException.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace sicom {

namespace {

QToolButton* botaoNavegacao(QWidget* pai, const char* nome, const QString& dica, int figura)
{
    auto* botao = new QToolButton(pai);
    botao->setObjectName(QLatin1String(nome));
    botao->setToolTip(dica);
    botao->setIcon(DMImgInstancia().Img16x16->Icon(figura));
    botao->setIconSize(QSize(16, 16));
    // Each button is a 27 by 27 square around a 16-pixel icon; auto-raise shows its frame only on
    // hover.
    botao->setFixedSize(27, 27);
    botao->setAutoRaise(true);
    return botao;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, int figura)
{
    // Every text button of this bar takes its picture from ImgCadastro26x26, whose pictures are 24
    // pixels, and is at least 95 pixels wide.
    return NovoBotaoComFigura(pai, nome, texto, DMImgInstancia().ImgCadastro26x26, figura, 95);
}

} // namespace

TFormBasePesq::TFormBasePesq(QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
            | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormBasePesq"));
    setWindowTitle(QStringLiteral("FormBasePesq"));
    resize(613, 261);
    TFormBase::PintarFundo(this);

    PnTitulo = TPainelTitulo::Novo(this, windowTitle());
    connect(this, &QWidget::windowTitleChanged, PnTitulo, &TPainelTitulo::SetTexto);

    Corpo = new QWidget(this);
    Corpo->setObjectName(QStringLiteral("Corpo"));

    // Uses the register base's bar builder: 43 pixels high, as there, but with 4-pixel spacing
    // instead of 6.
    QHBoxLayout* barra = TFormBase::NovaBarra(PnConf, this, "PnConf", 43, QMargins(6, 5, 6, 5), 4);
    BtnPrimeiro = botaoNavegacao(PnConf, "BtnPrimeiro", QStringLiteral("Primeiro Registro"), 0);
    BtnAnterior = botaoNavegacao(PnConf, "BtnAnterior", QStringLiteral("Registro Anterior"), 2);
    BtnProximo = botaoNavegacao(PnConf, "BtnProximo", QStringLiteral("Próximo Registro"), 4);
    BtnUltimo = botaoNavegacao(PnConf, "BtnUltimo", QStringLiteral("Último Registro"), 6);
    // Figures 4, 8, 6, 0 and 2 of ImgCadastro26x26 are new, alter, delete, confirm and cancel.
    BtnNovo = botao(PnConf, "BtnNovo", QStringLiteral("&Novo"), 4);
    BtnAlterar = botao(PnConf, "BtnAlterar", QStringLiteral("&Alterar"), 8);
    PnExcluir = new QFrame(PnConf);
    PnExcluir->setObjectName(QStringLiteral("PnExcluir"));
    auto* excluir = new QHBoxLayout(PnExcluir);
    excluir->setContentsMargins(0, 0, 0, 0);
    BtnExcluir = botao(PnExcluir, "BtnExcluir", QStringLiteral("&Excluir"), 6);
    excluir->addWidget(BtnExcluir);
    PnExcluir->hide();
    BtnOk = botao(PnConf, "BtnOk", QStringLiteral("&Confirmar"), 0);
    BtnCancel = botao(PnConf, "BtnCancel", QStringLiteral("Cancela&r"), 2);
    for (QToolButton* b : { BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo })
        barra->addWidget(b);
    // The two stretches split the bar into three groups: navigation at the left, record actions in
    // the middle and confirm/cancel at the right.
    barra->addStretch();
    barra->addWidget(BtnNovo);
    barra->addWidget(BtnAlterar);
    barra->addWidget(PnExcluir);
    barra->addStretch();
    barra->addWidget(BtnOk);
    barra->addWidget(BtnCancel);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    stsBar = new QStatusBar(this);
    stsBar->setObjectName(QStringLiteral("stsBar"));
    stsBar->setSizeGripEnabled(false);
    stspn1 = new QLabel(stsBar);
    stspn1->setObjectName(QStringLiteral("stspn1"));
    stspn1->setFixedWidth(185);
    stspn2 = new QLabel(stsBar);
    stspn2->setObjectName(QStringLiteral("stspn2"));
    for (QLabel* pane : { stspn1, stspn2 })
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    stsBar->addWidget(stspn1);
    // stspn2 takes all the remaining width because of stretch 1, while stspn1 keeps its fixed
    // width.
    stsBar->addWidget(stspn2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PnTitulo);
    layout->addWidget(Corpo, 1);
    layout->addWidget(PnConf);
    layout->addWidget(stsBar);
}

void TFormBasePesq::keyPressEvent(QKeyEvent* event)
{
    // Esc is Cancelar's: a window that disables it keeps Esc from closing.
    if (!EscPressiona(event, this, { BtnCancel }))
        QDialog::keyPressEvent(event);
}

void TFormBasePesq::showEvent(QShowEvent* event)
{
    CentralizarNaPrimeiraVez(this, m_centralizado);
    QDialog::showEvent(event);
}

TGORVDBGridConsulta* TFormBasePesq::NovaGradeResultados()
{
    auto* grade = new TGORVDBGridConsulta(Corpo);
    grade->setObjectName(QStringLiteral("DBGrid1"));
    // The grid is parented to Corpo but put into no layout, so the derived window has to place it.
    EscolherComDuploCliqueOuEnter(grade, BtnOk);
    return grade;
}

QPushButton* TFormBasePesq::NovoBotaoPesquisar(QWidget* filtros, std::function<void()> pesquisar)
{
    auto* botao = new QPushButton(QStringLiteral("&Pesquisar"), filtros);
    botao->setObjectName(QStringLiteral("BtnPesquisar"));
    botao->setMinimumSize(95, 31);
    // The routine is moved into the Protegido wrapper, and the connection then holds that wrapper
    // for as long as the button lives.
    connect(botao, &QPushButton::clicked, this, Protegido(std::move(pesquisar)));
    return botao;
}

void TFormBasePesq::NavegarEm(ClientDataSet& dados)
{
    // mover builds one slot per movement. Each slot checks Active when the button is clicked, so
    // the buttons can be wired before dados is opened. dados is captured by reference, so it must
    // outlive these connections.
    const auto mover = [&dados](void (ClientDataSet::*movimento)()) {
        return [&dados, movimento] {
            if (dados.Active())
                (dados.*movimento)();
        };
    };
    connect(BtnPrimeiro, &QToolButton::clicked, this, mover(&ClientDataSet::First));
    connect(BtnAnterior, &QToolButton::clicked, this, mover(&ClientDataSet::Prior));
    connect(BtnProximo, &QToolButton::clicked, this, mover(&ClientDataSet::Next));
    connect(BtnUltimo, &QToolButton::clicked, this, mover(&ClientDataSet::Last));
}

void TFormBasePesq::MostrarPosicao(const ClientDataSet& dados)
{
    const bool aberto = dados.Active();
    // Example: with dados open on the 3rd of 25 records, the pane reads " Registro 3 de 25". While
    // dados is closed, it reads " Registro 0 de 0".
    stspn1->setText(QStringLiteral(" Registro %1 de %2")
                        .arg(aberto ? dados.RecNo() : 0)
                        .arg(aberto ? dados.RecordCount() : 0));
}

void TFormBasePesq::MostrarResultados(
    TGORVDBGridConsulta* grade, ClientDataSet& dados, std::span<const ColunaResultado> colunas)
{
    // SetDataSet returns the model now bound to the grid, and the column list and titles are set
    // on that model.
    DataSetModel* modelo = grade->SetDataSet(&dados);
    QStringList campos;
    for (const ColunaResultado& c : colunas)
        campos << QLatin1String(c.campo);
    modelo->setColumns(campos);
    // Index i of colunas is also grid column i, because the columns were set in the same order;
    // that is how each width lands on its own field.
    for (int i = 0; i < int(colunas.size()); ++i) {
        modelo->setColumnTitle(QLatin1String(colunas[i].campo), QString::fromUtf8(colunas[i].titulo));
        grade->setColumnWidth(i, colunas[i].largura);
    }
}

} // namespace sicom
