/*
 * Builds the parts that windows share: buttons with images added to a bar, a raised button frame
 * holding a horizontal layout, the list window (title, grid, bold hint, button bar), the stacking
 * of title, body and bar, the window's name, title, size and background, and grid column widths
 * fitted to their contents. NovaBarraBotoes gives its frame a QHBoxLayout, and LayoutBarra casts
 * back to that type, so LayoutBarra suits only frames made there.
 */
#include "settings/MontagemJanela.h"

#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/ImageList.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/UFormBase.h"
#include "core/ui/UImg.h"
#include "core/ui/uAppException.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sicom {

QPushButton* NovoBotao(QHBoxLayout* barra, QWidget* pai, const char* nome, const QString& texto, int figura)
{
    // The button takes image figura from ImgCadastro26x26 and is appended to barra, so buttons
    // appear in the order of the calls.
    QPushButton* botao = NovoBotaoComFigura(pai, nome, texto, DMImgInstancia().ImgCadastro26x26, figura, 100);
    barra->addWidget(botao);
    return botao;
}

QFrame* NovaBarraBotoes(QWidget* pai)
{
    auto* barra = new QFrame(pai);
    barra->setObjectName(QStringLiteral("PnBotoes"));
    barra->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* botoes = new QHBoxLayout(barra);
    botoes->setContentsMargins(6, 5, 6, 5);
    return barra;
}

QHBoxLayout* LayoutBarra(QFrame* barra)
{
    // This is an unchecked cast: barra must come from NovaBarraBotoes, whose layout is a
    // QHBoxLayout.
    return static_cast<QHBoxLayout*>(barra->layout());
}

BarraAcaoFechar NovaBarraAcaoFechar(
    QDialog* janela, const char* nome, const QString& texto, std::function<void()> acao)
{
    BarraAcaoFechar b;
    b.barra = NovaBarraBotoes(janela);
    QHBoxLayout* botoes = LayoutBarra(b.barra);
    // The stretch goes in first, so both buttons sit at the bar's right end.
    botoes->addStretch(1);
    b.acao = NovoBotao(botoes, b.barra, nome, texto, 0);
    b.fechar = NovoBotao(botoes, b.barra, "BtnFechar", QStringLiteral("Fechar"), 2);
    QObject::connect(b.acao, &QPushButton::clicked, janela, Protegido(std::move(acao)));
    // reject is virtual, so a dialog that overrides it (for example, one that asks before it goes)
    // is asked here too.
    QObject::connect(b.fechar, &QPushButton::clicked, janela, &QDialog::reject);
    return b;
}

PartesLista MontarJanelaLista(QWidget* janela, const QString& titulo, const QString& dica)
{
    PartesLista p;
    p.titulo = TPainelTitulo::Novo(janela, titulo);
    p.grade = new TGORVDBGridConsulta(janela);
    p.grade->setObjectName(QStringLiteral("DBGrid1"));
    p.dica = new QLabel(dica, janela);
    p.dica->setObjectName(QStringLiteral("LblDica"));
    QFont negrito = p.dica->font();
    negrito.setBold(true);
    p.dica->setFont(negrito);
    p.dica->setContentsMargins(8, 4, 8, 4);

    QFrame* barra = NovaBarraBotoes(janela);
    QHBoxLayout* botoes = LayoutBarra(barra);
    botoes->addStretch(1);
    p.confirmar = NovoBotao(botoes, barra, "BtnConfirmar", QStringLiteral("Confirmar"), 0);
    p.fechar = NovoBotao(botoes, barra, "BtnFechar", QStringLiteral("Fechar"), 2);

    auto* layout = new QVBoxLayout(janela);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(p.titulo);
    // The grid sits in an inner layout with stretch 1, so it takes all the spare height while the
    // hint and the bar keep their natural height at the bottom.
    auto* corpo = new QVBoxLayout();
    corpo->setContentsMargins(8, 8, 8, 4);
    corpo->addWidget(p.grade, 1);
    layout->addLayout(corpo, 1);
    layout->addWidget(p.dica);
    layout->addWidget(barra);
    return p;
}

void DisporJanela(QWidget* janela, QWidget* titulo, QLayout* corpo, QWidget* barra)
{
    auto* layout = new QVBoxLayout(janela);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titulo);
    layout->addLayout(corpo, 1);
    layout->addWidget(barra);
}

void PrepararJanela(QWidget* janela, const char* nome, const QString& titulo, int largura, int altura)
{
    janela->setObjectName(QLatin1String(nome));
    janela->setWindowTitle(titulo);
    janela->resize(largura, altura);
    TFormBase::PintarFundo(janela);
}

void AjustarColunas(TGORVDBGridConsulta* grade, int minimaEditavel, int maxima)
{
    QAbstractItemModel* modelo = grade->model();
    // Without a model there is nothing to measure, so the call does nothing.
    if (!modelo)
        return;
    grade->resizeColumnsToContents();
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
        // Each column first fits its contents, capped at maxima. If its first row is editable, it
        // is widened to at least minimaEditavel: with minimaEditavel 80, an editable column 50
        // wide becomes 80. With no rows, only the cap applies.
        int largura = std::min(grade->columnWidth(coluna), maxima);
        if (modelo->rowCount() > 0 && (modelo->flags(modelo->index(0, coluna)) & Qt::ItemIsEditable))
            largura = std::max(largura, minimaEditavel);
        grade->setColumnWidth(coluna, largura);
    }
}

} // namespace sicom
