/*
 * Builds the parts that the search and pick windows share: button rows that accept or reject their
 * dialog, the layout of a grid pick window, and picking a row by double click or Enter through an
 * event filter that the view owns. It also normalises "code/year" field text, reads the database's
 * year and typed dates, and holds the fixed modality table. Each widget is created with the window
 * as its parent, so the window owns it, and the returned structs only point at the widgets.
 * "Confirmar" in the range foot and "Ok" accept only after ConferirCamposDe passes on the window.
 */
#include "core/ui/PesquisaComum.h"

#include "core/base/ConversionError.h"
#include "core/base/Funcoes.h"
#include "core/data/BaseDados.h"
#include "core/ui/CampoData.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/GORVDBGridConsulta.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QBoxLayout>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace sicom {

namespace {

// Enter in the view presses the button; the view itself would only pass the key on.
class EnterEscolhe : public QObject
{
public:
    // The view is the QObject parent, so the filter is deleted with the view and never outlives
    // m_view.
    EnterEscolhe(QAbstractItemView* view, QAbstractButton* botao)
        : QObject(view)
        , m_view(view)
        , m_botao(botao)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Other objects and other event types go on to the base filter untouched.
        if (watched == m_view && event->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(event)->key();
            // Enter counts only with a current row, so in an empty grid it reaches the view as
            // usual.
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && m_view->currentIndex().isValid()) {
                m_botao->click();
                // Returning true consumes the key, so nothing else in the window acts on the same
                // press.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView* m_view;
    QAbstractButton* m_botao;
};

} // namespace

QPushButton* NovoBotaoReticencias(QWidget* pai, const char* nome, const QString& dica)
{
    auto* b = new QPushButton(QStringLiteral("..."), pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    // The fixed 30 px keeps the button narrow beside its field, whatever the layout offers.
    b->setFixedWidth(30);
    return b;
}

RodapeConfirmarFechar NovoRodapeConfirmarFechar(QDialog* janela)
{
    RodapeConfirmarFechar r;
    r.confirmar = new QPushButton(QStringLiteral("Confirmar"), janela);
    r.confirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    r.fechar = new QPushButton(QStringLiteral("Fechar"), janela);
    r.fechar->setObjectName(QStringLiteral("BtnFechar"));
    // What the window's fields cannot hold is refused, naming the field, before it is taken.
    QObject::connect(r.confirmar, &QPushButton::clicked, janela, [janela] {
        if (ConferirCamposDe(janela))
            janela->accept();
    });
    // Closing goes straight to reject, with no field check.
    QObject::connect(r.fechar, &QPushButton::clicked, janela, &QDialog::reject);
    r.linha = new QHBoxLayout;
    r.linha->addStretch();
    r.linha->addWidget(r.confirmar);
    r.linha->addWidget(r.fechar);
    return r;
}

RodapeOkCancela NovoRodapeOkCancela(
    QDialog* janela, QAbstractItemView* vista, const QString& ok, const QString& cancela)
{
    RodapeOkCancela r;
    r.ok = new QPushButton(ok, janela);
    r.ok->setObjectName(QStringLiteral("BtnOk"));
    // As the default button, Ok is what Enter elsewhere in the window presses.
    r.ok->setDefault(true);
    r.cancela = new QPushButton(cancela, janela);
    r.cancela->setObjectName(QStringLiteral("BtnCancela"));
    // The same check as the range foot's "Confirmar": a field that refuses its text keeps the
    // window open.
    QObject::connect(r.ok, &QPushButton::clicked, janela, [janela] {
        if (ConferirCamposDe(janela))
            janela->accept();
    });
    QObject::connect(r.cancela, &QPushButton::clicked, janela, &QDialog::reject);
    // A double click or Enter in vista clicks Ok, so it passes the field check too.
    EscolherComDuploCliqueOuEnter(vista, r.ok);
    r.linha = new QHBoxLayout;
    r.linha->setContentsMargins(6, 6, 6, 6);
    r.linha->addStretch();
    r.linha->addWidget(r.ok);
    r.linha->addWidget(r.cancela);
    return r;
}

void EscolherNoCampo(QWidget* pai, const PesquisaCodigo& pesquisa, QLineEdit* campo)
{
    // A cancelled search (nullopt) leaves the field's text unchanged, and the focus goes back to
    // the field either way.
    if (const std::optional<QString> codigo = pesquisa(pai))
        campo->setText(*codigo);
    campo->setFocus();
}

void EscolherComDuploCliqueOuEnter(QAbstractItemView* view, QAbstractButton* botao)
{
    // Enter in the view is caught here because the view would only pass the key on.
    view->installEventFilter(new EnterEscolhe(view, botao));
    // botao is the context object, so the connection ends when the button is destroyed; a click on
    // a blank area gives an invalid index and is ignored.
    QObject::connect(view, &QAbstractItemView::doubleClicked, botao, [botao](const QModelIndex& index) {
        if (index.isValid())
            botao->click();
    });
}

// Only the first slash splits code from year. For example, "12/17" with digitos 4 gives "0012/17",
// "12" with anoPadrao "24" gives "0012/24", and "/17" gives empty because the code has no digits;
// with no year and an empty anoPadrao the result ends in a bare slash, "0012/".
QString NormalizaCodigoAno(const QString& texto, int digitos, const QString& anoPadrao)
{
    const qsizetype barra = texto.indexOf(u'/');
    const QString codigo = OnlyDigit(barra < 0 ? texto : texto.left(barra));
    const QString ano = barra < 0 ? QString() : OnlyDigit(texto.mid(barra + 1));
    if (codigo.isEmpty())
        return QString();
    return StrZero(codigo, digitos) + u'/' + (ano.isEmpty() ? anoPadrao : ano);
}

QString AnoDoCodigo(const QString& texto)
{
    const qsizetype barra = texto.indexOf(u'/');
    return barra < 0 ? QString() : OnlyDigit(texto.mid(barra + 1));
}

void NormalizarCampoCodigo(QLineEdit* campo, int digitos, const QString& anoPadrao)
{
    // A text the field refuses stays as typed, for the search to name it rather than read its digits.
    if (!RecusaDoCampo(campo).isEmpty())
        return;
    const QString normal = NormalizaCodigoAno(campo->text(), digitos, anoPadrao);
    // An empty result (no code digits) or an already normal text leaves the field alone.
    if (!normal.isEmpty() && normal != campo->text())
        campo->setText(normal);
}

QString AnoDoBanco()
{
    // The dataset is opened here if it is closed and is left open for later calls.
    SqlDataSet& cliente = DM->CdsCliente;
    if (!cliente.Active())
        cliente.Open();
    // Right keeps the last two characters, so a MEXER of "2017" gives "17"; an empty dataset gives
    // an empty year.
    return Right(cliente.IsEmpty() ? QString() : cliente.FieldByName(QStringLiteral("MEXER")).AsString(), 2);
}

std::optional<QDate> DataDigitada(const QLineEdit* campo)
{
    const QString texto = campo->text();
    // A text with no digits at all, such as a blank or a bare mask "  /  /    ", counts as left
    // blank.
    if (OnlyDigit(texto).isEmpty())
        return std::nullopt;
    const QDate data = TCampoData::LerData(texto);
    if (!data.isValid())
        throw ConversionError(
            ConversionError::Kind::Date, QStringLiteral("'%1' não é uma data válida").arg(texto.trimmed()));
    return data;
}

const QList<Modalidade>& Modalidades()
{
    // The function-local static is built once, on the first call, and its order is the order of
    // NomesModalidades in the combos.
    static const QList<Modalidade> lista {
        { QStringLiteral("DISPENSA"), QStringLiteral("DI01") },
        { QStringLiteral("MAT / SERV - CONVITE"), QStringLiteral("CCO2") },
        { QStringLiteral("MAT / SERV - TOMADA"), QStringLiteral("TOM3") },
        { QStringLiteral("MAT / SERV - CONCORRENCIA"), QStringLiteral("CON4") },
        { QStringLiteral("OBRA DISPENSA"), QStringLiteral("DI02") },
        { QStringLiteral("OBRA CONVITE"), QStringLiteral("CCO5") },
        { QStringLiteral("OBRA TOMADA"), QStringLiteral("TOM6") },
        { QStringLiteral("OBRA CONCORRENCIA"), QStringLiteral("CON7") },
        { QStringLiteral("INEXIGIBILIDADE"), QStringLiteral("IN01") },
        { QStringLiteral("LEILÃO"), QStringLiteral("LEIL") },
        { QStringLiteral("CONCURSO"), QStringLiteral("CS01") },
        { QStringLiteral("PREGÃO PRESENCIAL"), QStringLiteral("PP01") },
        { QStringLiteral("PREGÃO ELETRÔNICO"), QStringLiteral("PE01") },
    };
    return lista;
}

QStringList NomesModalidades()
{
    QStringList nomes;
    for (const Modalidade& m : Modalidades())
        nomes << m.nome;
    return nomes;
}

QString CodigoModalidade(const QString& nome)
{
    // A linear scan with an exact, case-sensitive match on the name; the first match wins.
    for (const Modalidade& m : Modalidades())
        if (m.nome == nome)
            return m.codigo;
    return QString();
}

PartesEscolha MontarJanelaEscolha(QDialog* janela, const QString& titulo)
{
    PartesEscolha p;
    p.titulo = TPainelTitulo::Novo(janela, titulo, TPainelTitulo::Estilo::Pesquisa);
    p.grade = new TGORVDBGridConsulta(janela);
    p.grade->setObjectName(QStringLiteral("DBGrid1"));
    // Both row colours are white, so only the selection stands out.
    p.grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    p.grade->SetCorImpar(Qt::white);
    p.grade->SetCorPar(Qt::white);
    p.confirmar = new QPushButton(QStringLiteral("Confirmar"), janela);
    p.confirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    p.cancelar = new QPushButton(QStringLiteral("Cancelar"), janela);
    p.cancelar->setObjectName(QStringLiteral("BtnCancelar"));
    // Unlike the two foots, Confirmar here accepts at once, without ConferirCamposDe.
    QObject::connect(p.confirmar, &QPushButton::clicked, janela, &QDialog::accept);
    QObject::connect(p.cancelar, &QPushButton::clicked, janela, &QDialog::reject);
    EscolherComDuploCliqueOuEnter(p.grade, p.confirmar);
    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(6, 6, 6, 6);
    barra->addStretch();
    barra->addWidget(p.confirmar);
    barra->addWidget(p.cancelar);
    // Built with janela as its parent, this layout becomes the window's own layout; the zero
    // margins put the title flush to the edges.
    auto* layout = new QVBoxLayout(janela);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(p.titulo);
    // Stretch factor 1 gives the grid all of the spare height.
    layout->addWidget(p.grade, 1);
    layout->addLayout(barra);
    return p;
}

} // namespace sicom
