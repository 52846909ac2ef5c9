#include "core/ui/GORVDBGridConsulta.h"

#include "core/base/Dialogs.h"
#include "core/base/Windows1252.h"
#include "core/data/BaseDados.h"
#include "core/data/ClientDataSet.h"
#include "core/data/DataSetModel.h"
#include "core/ui/CampoData.h"
#include "core/ui/CampoValor.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/uAppException.h"
#include "core/ui/uDMBPL.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMdiSubWindow>
#include <QPainter>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace sicom {

const QColor TGORVDBGridConsulta::kCorImparPadrao(247, 247, 239);
const QColor TGORVDBGridConsulta::kCorParPadrao(239, 239, 230);
const QColor TGORVDBGridConsulta::kCorFocoPadrao(247, 222, 156);
const QColor TGORVDBGridConsulta::kFixedColor(0, 155, 155);
const QColor TGORVDBGridConsulta::kGradienteInicio(64, 128, 128);
const QColor TGORVDBGridConsulta::kGradienteFim(83, 166, 167);
const QColor TGORVDBGridConsulta::kCorTituloOrdenado(192, 220, 192);

namespace {

const QColor kRealce(255, 255, 255); // raised edges, light side
const QColor kSombra(160, 160, 160); // raised edges, dark side
const QColor kTextoDados(Qt::black);
constexpr int kMargemTexto = 2;
constexpr int kLarguraMarca = 16;

void molduraElevada(QPainter* p, const QRect& r)
{
    p->setPen(kRealce);
    p->drawLine(r.topLeft(), r.topRight());
    p->drawLine(r.topLeft(), r.bottomLeft());
    p->setPen(kSombra);
    p->drawLine(r.bottomLeft(), r.bottomRight());
    p->drawLine(r.topRight(), r.bottomRight());
}

class TituloGrade : public QHeaderView
{
public:
    TituloGrade(Qt::Orientation orientation, TGORVDBGridConsulta* grid)
        : QHeaderView(orientation, grid)
        , m_grid(grid)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        if (!rect.isValid())
            return;
        painter->save();
        if (orientation() == Qt::Horizontal)
            m_grid->PintarTitulo(painter, rect, logicalIndex);
        else
            m_grid->PintarIndicador(painter, rect, logicalIndex);
        painter->restore();
    }

private:
    TGORVDBGridConsulta* m_grid;
};

// The declaration a cell's editor is made through, from its column's form.
DeclaracaoCampo DeclaracaoDaCelula(const TGORVDBGridConsulta::FormaCelula& forma, const QString& titulo)
{
    using Tipo = TGORVDBGridConsulta::TipoCelula;
    DeclaracaoCampo declaracao = CampoTexto(titulo, forma.largura);
    switch (forma.tipo) {
    case Tipo::Digitos:
    case Tipo::Inteiro:
        declaracao = CampoDigitos(titulo, forma.largura);
        break;
    case Tipo::Valor:
        declaracao.tipo = TipoDeCampo::Valor;
        break;
    case Tipo::Data:
        declaracao.tipo = TipoDeCampo::Data;
        break;
    case Tipo::Lista:
        declaracao = CampoFlag(titulo, forma.opcoes);
        break;
    default:
        break;
    }
    return declaracao;
}

class CelulaGrade : public QStyledItemDelegate
{
public:
    explicit CelulaGrade(TGORVDBGridConsulta* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!m_grid->DataSetAberto()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->save();
        m_grid->PintarCelula(painter, option, index);
        painter->restore();
    }

    // A line edit shaped by the column's form (or a list of the values offered), never Qt's
    // locale spin box, which reads "3000.50" as 300050 in a Brazilian locale.
    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        using Tipo = TGORVDBGridConsulta::TipoCelula;
        const TGORVDBGridConsulta::FormaCelula forma = m_grid->FormaDaColuna(index.column());
        const QString titulo = m_grid->model()->headerData(index.column(), Qt::Horizontal).toString();
        if (forma.tipo == Tipo::Lista) {
            auto* lista = new QComboBox(parent);
            lista->setObjectName(QStringLiteral("EditorCelula"));
            lista->addItems(forma.opcoes);
            DeclararCampo(lista, CampoFlag(titulo, forma.opcoes));
            return lista;
        }
        // Every key is taken: what the column cannot store (letters in a number, a text longer
        // than the column) is refused with a message when the cell is left (LerCelula), never
        // dropped while typing or cut.
        QLineEdit* editor = NovoCampo(parent, "EditorCelula", CampoTexto(QStringLiteral("EditorCelula"), 0));
        editor->setFrame(false);
        if (forma.tipo == Tipo::Valor)
            editor->setAlignment(Qt::AlignRight);
        DeclararCampo(editor, DeclaracaoDaCelula(forma, titulo));
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString texto = index.data(Qt::DisplayRole).toString();
        if (auto* lista = qobject_cast<QComboBox*>(editor)) {
            lista->setCurrentIndex(lista->findText(texto));
            return;
        }
        if (auto* linha = qobject_cast<QLineEdit*>(editor)) {
            // Typing over a cell replaces its text; the key that opened it is then delivered.
            linha->setText(texto);
            linha->setProperty("textoOriginal", texto);
            linha->selectAll();
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        QString texto;
        if (auto* lista = qobject_cast<QComboBox*>(editor))
            texto = lista->currentText();
        else if (auto* linha = qobject_cast<QLineEdit*>(editor)) {
            texto = linha->text();
            // Leaving a cell untouched keeps its stored value as it is.
            if (texto == linha->property("textoOriginal").toString() || TextoJaRecusado(linha))
                return;
        } else
            return;
        const TGORVDBGridConsulta::Digitado digitado = m_grid->LerCelula(index.column(), texto);
        if (!digitado.recusa.isEmpty()) {
            dialogs().Warning(digitado.recusa);
            VoltarACelulaRecusada(m_grid, index, texto);
            return;
        }
        bool gravou = false;
        ExecutarProtegido([&] {
            gravou = model->setData(index, digitado.valor, Qt::EditRole);
            return true;
        });
        // A model that checks values of its own refused this one (it said why).
        if (!gravou)
            VoltarACelulaRecusada(m_grid, index, texto);
    }

    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        editor->setGeometry(option.rect);
    }

private:
    TGORVDBGridConsulta* m_grid;
};

bool teclaDeClique(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

} // namespace

namespace {

// A window activated again (the user back from another window, a look-up or another program)
// shows the stored rows as the tables hold them now: another workstation may have changed one
// since its grids read them. Every grid of stored rows takes this path, whatever window holds it.
// Only a stored list (SqlDataSet) in browse mode with no unsaved change is read again.
class ReleituraAoAtivar : public QObject
{
public:
    static void Instalar()
    {
        static QPointer<ReleituraAoAtivar> instalada;
        if (instalada || !qApp)
            return;
        instalada = new ReleituraAoAtivar(qApp);
        qApp->installEventFilter(instalada);
        // Read once the program waits for the user again, never in the middle of what a window
        // does (a message shown inside a loop, a statement's wait that keeps the screen alive).
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, instalada,
            &ReleituraAoAtivar::Ocioso);
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::WindowActivate && objeto->isWidgetType()
            && static_cast<QWidget*>(objeto)->isWindow())
            Ativada(static_cast<QWidget*>(objeto));
        else if (evento->type() == QEvent::Show && objeto->isWidgetType()
            && (static_cast<QWidget*>(objeto)->isWindow() || qobject_cast<QMdiSubWindow*>(objeto))
            && !objeto->property(kMostrada).toBool()) {
            // Its first activation follows its opening, which has just read everything, unless
            // another window was activated in between (a desktop that does not activate a window
            // as it is shown).
            objeto->setProperty(kMostrada, true);
            m_recemAbertas << static_cast<QWidget*>(objeto);
            // A child window of the main window is activated inside it, with no window event.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(objeto))
                connect(sub, &QMdiSubWindow::windowStateChanged, sub,
                    [sub](Qt::WindowStates antes, Qt::WindowStates agora) {
                        if (!(antes & Qt::WindowActive) && (agora & Qt::WindowActive))
                            Ativada(sub);
                    });
        }
        return false;
    }

private:
    using QObject::QObject;
    static constexpr const char* kMostrada = "sicomReleituraMostrada";
    static inline QList<QPointer<QWidget>> m_recemAbertas; // shown and not activated yet
    static inline QList<QPointer<QWidget>> m_aReler; // activated again, read when the program waits

    static void Ativada(QWidget* janela)
    {
        const bool recemAberta = m_recemAbertas.contains(janela);
        m_recemAbertas.clear();
        if (!recemAberta && !m_aReler.contains(janela))
            m_aReler << janela;
    }

    static void Ocioso()
    {
        if (m_aReler.isEmpty())
            return;
        const QList<QPointer<QWidget>> pendentes = std::exchange(m_aReler, {});
        QWidget* modal = QApplication::activeModalWidget();
        for (const QPointer<QWidget>& janela : pendentes) {
            if (!janela)
                continue;
            // Under a window of its own (a message it shows): read once that one goes.
            if (modal && modal != janela->window())
                m_aReler << janela;
            else if (janela->window()->isActiveWindow())
                Reler(janela);
        }
    }

    static void Reler(QWidget* janela)
    {
        QSet<ClientDataSet*> lidas; // a list two grids show is read once
        for (TGORVDBGridConsulta* grade : janela->findChildren<TGORVDBGridConsulta*>()) {
            // A grid of a window of its own (a look-up the window opened) is that window's; a
            // cell still being typed (its editor open on the viewport) is left as typed.
            if (!grade->isVisible() || grade->window() != janela->window() || CelulaAberta(*grade))
                continue;
            auto* dados = dynamic_cast<SqlDataSet*>(grade->DataSet());
            if (!dados || lidas.contains(dados))
                continue;
            lidas.insert(dados);
            ExecutarProtegido([dados] {
                RelerLista(*dados);
                return true;
            });
        }
    }

    static bool CelulaAberta(const TGORVDBGridConsulta& grade)
    {
        const QList<QWidget*> editores = grade.viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        return std::any_of(editores.cbegin(), editores.cend(), [](QWidget* w) { return w->isVisible(); });
    }

    // Read again on the row shown, found by its key (or by every value, or else by its place):
    // a row being edited or changes not yet saved are left as they are.
    static void RelerLista(SqlDataSet& dados)
    {
        if (dados.State() != DataSetState::Browse || dados.ChangeCount() > 0)
            return;
        QStringList campos = dados.KeyFields();
        if (campos.isEmpty())
            for (const FieldDef& campo : dados.FieldDefs())
                campos << campo.name;
        QVariantList valores;
        if (!dados.IsEmpty())
            for (const QString& campo : campos)
                valores << dados.FieldByName(campo).Value();
        const int linha = dados.RecNo();
        dados.Refresh();
        if (dados.IsEmpty() || (!valores.isEmpty() && dados.Locate(campos.join(u';'), valores)))
            return;
        if (linha > 0)
            dados.SetRecNo(std::min(linha, dados.RecordCount()));
    }
};

} // namespace

TGORVDBGridConsulta::TGORVDBGridConsulta(QWidget* parent)
    : QTableView(parent)
{
    ReleituraAoAtivar::Instalar();
    // One picture module for the grids, made by the newest grid.
    dmBPL = new TdmBPL(this);

    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPointSizeF(font().pointSizeF());
    setFont(fonte);
    setHorizontalHeader(new TituloGrade(Qt::Horizontal, this));
    setVerticalHeader(new TituloGrade(Qt::Vertical, this));
    setItemDelegate(new CelulaGrade(this));

    const int alturaLinha = std::max(18, fontMetrics().height() + 4);
    horizontalHeader()->setFixedHeight(std::max(20, fontMetrics().height() + 6));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsMovable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(alturaLinha);
    verticalHeader()->setDefaultSectionSize(alturaLinha);
    verticalHeader()->setFixedWidth(12);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setSortingEnabled(false);
    setShowGrid(false);
    setWordWrap(false);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setStyleSheet(QStringLiteral("QTableCornerButton::section { background-color: rgb(0, 155, 155); "
                                 "border: 1px solid rgb(160, 160, 160); }"));

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TGORVDBGridConsulta::TitleClick);
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) {
        if (model() && row >= 0 && row < model()->rowCount())
            setCurrentIndex(model()->index(row, std::max(currentIndex().column(), 0)));
    });
    connect(this, &QAbstractItemView::clicked, this, &TGORVDBGridConsulta::CellClick);
}

TGORVDBGridConsulta::~TGORVDBGridConsulta()
{
    delete dmBPL.data();
    dmBPL = nullptr;
}

// ---- dataset

DataSetModel* TGORVDBGridConsulta::SetDataSet(ClientDataSet* dataSet)
{
    auto* modelo = new DataSetModel(dataSet, this);
    modelo->setReadOnly(true);
    setModel(modelo);
    return modelo;
}

void TGORVDBGridConsulta::setModel(QAbstractItemModel* novo)
{
    QPointer<DataSetModel> anterior = m_modeloProprio;
    disconnect(m_conexaoDados);
    disconnect(m_conexaoReset);
    QTableView::setModel(novo);
    m_modeloProprio = qobject_cast<DataSetModel*>(novo) && novo->parent() == this
        ? qobject_cast<DataSetModel*>(novo)
        : nullptr;
    if (anterior && anterior != novo)
        delete anterior.data();
    if (novo) {
        m_conexaoDados
            = connect(novo, &QAbstractItemModel::dataChanged, this, &TGORVDBGridConsulta::AoMudarDados);
        m_conexaoReset
            = connect(novo, &QAbstractItemModel::modelReset, this, &TGORVDBGridConsulta::AoMudarDados);
    }
    SincronizarLinhaAtual();
}

void TGORVDBGridConsulta::SetFormaCelula(const QString& campo, const FormaCelula& forma)
{
    m_formas.insert(campo.toUpper(), forma);
}

TGORVDBGridConsulta::FormaCelula TGORVDBGridConsulta::FormaDaColuna(int column) const
{
    DataSetModel* modelo = Model();
    const int campo = modelo ? modelo->fieldOfColumn(column) : -1;
    if (campo < 0 || !modelo->dataSet())
        return FormaCelula { TipoCelula::Texto };
    const FieldDef& def = modelo->dataSet()->FieldDefs()[campo];
    FormaCelula forma = m_formas.value(def.name.toUpper());
    if (forma.tipo == TipoCelula::Automatico) {
        switch (def.type) {
        case FieldType::Integer:
        case FieldType::LargeInt:
            forma.tipo = TipoCelula::Inteiro;
            break;
        case FieldType::Float:
            forma.tipo = TipoCelula::Valor;
            break;
        case FieldType::Numeric:
            forma.tipo = def.scale == 0 && !def.currency ? TipoCelula::Inteiro : TipoCelula::Valor;
            break;
        case FieldType::Date:
        case FieldType::DateTime:
            forma.tipo = TipoCelula::Data;
            break;
        default:
            forma.tipo = TipoCelula::Texto;
            break;
        }
    }
    if (forma.tipo == TipoCelula::Inteiro && forma.maximo <= forma.minimo) {
        forma.maximo = def.type == FieldType::Integer ? std::numeric_limits<qint32>::max()
                                                      : Q_INT64_C(999999999999999999);
        forma.minimo = forma.negativo ? -forma.maximo : 0;
    }
    if (forma.largura <= 0) {
        switch (forma.tipo) {
        case TipoCelula::Texto:
        case TipoCelula::Digitos:
            forma.largura = def.type == FieldType::String ? def.size : 0;
            break;
        case TipoCelula::Inteiro:
            forma.largura
                = int(std::max(QString::number(forma.maximo).size(), QString::number(forma.minimo).size()));
            break;
        case TipoCelula::Valor:
            forma.largura = 22;
            break; // "-999.999.999.999.999,99"
        case TipoCelula::Data:
            forma.largura = 10;
            break;
        default:
            break;
        }
    }
    return forma;
}

TGORVDBGridConsulta::Digitado TGORVDBGridConsulta::LerCelula(int column, const QString& texto) const
{
    const FormaCelula forma = FormaDaColuna(column);
    const QString titulo = model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    const QString limpo = texto.trimmed();
    // Every message names the column (%1) and the text typed (%2), with an extra %3 and %4.
    const auto recusa
        = [&](const QString& mensagem, const QString& extra = QString(), const QString& extra2 = QString()) {
              const QString partes[] = { titulo, limpo, extra, extra2 };
              QString texto;
              for (qsizetype i = 0; i < mensagem.size(); ++i) {
                  const QChar c = mensagem.at(i);
                  if (c == u'%' && i + 1 < mensagem.size() && mensagem.at(i + 1) >= u'1'
                      && mensagem.at(i + 1) <= u'4') {
                      texto += partes[mensagem.at(++i).unicode() - u'1'];
                      continue;
                  }
                  texto += c;
              }
              return Digitado(QVariant(), texto);
          };
    // A TAB or a line break pasted into the cell.
    if (const QString controle = RecusaControle(titulo, texto); !controle.isEmpty())
        return Digitado(QVariant(), controle);
    if (limpo.isEmpty())
        return Digitado { QVariant() };
    // A text or code longer than its column is refused, never cut; a number, an amount or a
    // date too long is refused by its kind's own check below, with its own message.
    const bool comoTexto = forma.tipo == TipoCelula::Texto || forma.tipo == TipoCelula::Digitos
        || forma.tipo == TipoCelula::Automatico;
    if (comoTexto && forma.largura > 0 && limpo.size() > forma.largura)
        return recusa(QStringLiteral("O campo \"%1\" aceita no máximo %3 caracteres: \"%2\"."),
            QString::number(forma.largura));
    // Named by its heading here, before the database would name it by its column.
    if (const QString estranho = ForaDeWindows1252(limpo); !estranho.isEmpty())
        return recusa(
            QStringLiteral("O campo \"%1\" contém o caractere \"%3\", que não pode ser gravado."), estranho);
    switch (forma.tipo) {
    case TipoCelula::Digitos: {
        static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
        if (!digitos.match(limpo).hasMatch())
            return recusa(QStringLiteral("O campo \"%1\" aceita somente algarismos: \"%2\"."));
        return Digitado { limpo };
    }
    case TipoCelula::Inteiro: {
        static const QRegularExpression inteiro(QStringLiteral("^-?[0-9]{1,18}$"));
        bool ok = inteiro.match(limpo).hasMatch();
        const qint64 numero = ok ? limpo.toLongLong(&ok) : 0;
        if (!ok || numero < forma.minimo || numero > forma.maximo)
            return recusa(QStringLiteral("Número inválido no campo \"%1\": \"%2\".\nInforme um número "
                                         "inteiro de %3 a %4."),
                QString::number(forma.minimo), QString::number(forma.maximo));
        return Digitado { numero };
    }
    case TipoCelula::Valor: {
        const QString recusaValor = TCampoValor::Recusa(titulo, limpo,
            forma.negativo ? TCampoValor::Sinal::QualquerSinal : TCampoValor::Sinal::NaoNegativo);
        if (!recusaValor.isEmpty())
            return Digitado(QVariant(), recusaValor);
        bool valido = false;
        return Digitado { TCampoValor::LerValor(limpo, &valido).value_or(0.0) };
    }
    case TipoCelula::Data: {
        if (const QString recusaData = TCampoData::Recusa(titulo, limpo); !recusaData.isEmpty())
            return Digitado(QVariant(), recusaData);
        return Digitado { TCampoData::LerData(limpo) };
    }
    case TipoCelula::Lista:
        if (!forma.opcoes.contains(limpo))
            return recusa(QStringLiteral("Valor inválido no campo \"%1\": \"%2\".\nEscolha um de: %3."),
                forma.opcoes.join(QStringLiteral(", ")));
        return Digitado { limpo };
    default:
        // Blanks around a typed text are dropped, as the entry fields drop them.
        return Digitado { limpo };
    }
}

DataSetModel* TGORVDBGridConsulta::Model() const
{
    return qobject_cast<DataSetModel*>(model());
}

ClientDataSet* TGORVDBGridConsulta::DataSet() const
{
    DataSetModel* modelo = Model();
    return modelo ? modelo->dataSet() : nullptr;
}

bool TGORVDBGridConsulta::DataSetAberto() const
{
    ClientDataSet* ds = DataSet();
    return ds && ds->Active();
}

// ---- properties

void TGORVDBGridConsulta::SetCampoCK(const QString& fieldName)
{
    m_campoCK = fieldName;
    viewport()->update();
}

void TGORVDBGridConsulta::SetRadioButton(bool on)
{
    m_radioButton = on;
    m_checkBox = !on;
    viewport()->update();
}

void TGORVDBGridConsulta::SetCheckBox(bool on)
{
    m_checkBox = on;
    m_radioButton = !on;
    viewport()->update();
}

void TGORVDBGridConsulta::SetCorImpar(const QColor& cor)
{
    m_corImpar = cor;
    viewport()->update();
}

void TGORVDBGridConsulta::SetCorPar(const QColor& cor)
{
    m_corPar = cor;
    viewport()->update();
}

void TGORVDBGridConsulta::SetCorFoco(const QColor& cor)
{
    m_corFoco = cor;
    viewport()->update();
}

void TGORVDBGridConsulta::SetCorLinha(const QColor& cor)
{
    m_corLinha = cor;
    viewport()->update();
}

// ---- painting

TdmBPL& TGORVDBGridConsulta::Figuras() const
{
    if (!dmBPL)
        dmBPL = new TdmBPL(const_cast<TGORVDBGridConsulta*>(this));
    return *dmBPL;
}

bool TGORVDBGridConsulta::CelulaEmFoco(const QModelIndex& index) const
{
    return index.isValid() && index == currentIndex();
}

QColor TGORVDBGridConsulta::CorFundoCelula(const QModelIndex& index) const
{
    if (CelulaEmFoco(index))
        return m_corFoco;
    if (currentIndex().isValid() && index.row() == currentIndex().row())
        return m_corLinha;
    // Record numbers count from 1: the first row is odd.
    return (index.row() + 1) % 2 == 1 ? m_corImpar : m_corPar;
}

int TGORVDBGridConsulta::ColunaCK() const
{
    DataSetModel* modelo = Model();
    if (m_campoCK.isEmpty() || !modelo || !modelo->dataSet() || modelo->dataSet()->FieldIndex(m_campoCK) < 0)
        return -1;
    return modelo->columnOfField(m_campoCK);
}

QPoint TGORVDBGridConsulta::PosicaoMarcaCK(const QRect& cell, int column) const
{
    const int esquerda = int(std::lround(cell.left() + columnWidth(column) / 2.0 - 8));
    return QPoint(esquerda, cell.top() + 1);
}

void TGORVDBGridConsulta::DefaultDrawColumnCell(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->fillRect(option.rect, option.backgroundBrush);
    const QVariant alinhamento = index.data(Qt::TextAlignmentRole);
    const Qt::Alignment flags = alinhamento.isValid() ? Qt::Alignment(alinhamento.toInt())
                                                      : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    // One line: a stored line break shows as a space, never as a second line cut by the row.
    painter->drawText(option.rect.adjusted(kMargemTexto, 0, -kMargemTexto, 0),
        int(flags) | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
}

void TGORVDBGridConsulta::PintarCelula(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opcao(option);
    opcao.font = font();
    opcao.backgroundBrush = CorFundoCelula(index);
    opcao.palette.setColor(QPalette::Text, kTextoDados);
    DefaultDrawColumnCell(painter, opcao, index);
    if (m_onDrawColumnCell)
        m_onDrawColumnCell(painter, opcao, index);

    if (index.column() == ColunaCK()) {
        painter->fillRect(opcao.rect, opcao.backgroundBrush);
        ClientDataSet* ds = DataSet();
        const int campo = ds->FieldIndex(m_campoCK);
        const bool marcado = ds->VisibleValue(index.row(), campo).toString() == QLatin1String("S");
        const int figura = m_checkBox ? (marcado ? 2 : 3) : (marcado ? 4 : 5);
        const QPoint ponto = PosicaoMarcaCK(opcao.rect, index.column());
        Figuras().ImageListBPL->Draw(*painter, ponto.x(), ponto.y(), figura);
    }

    // The raised inner edge that separates the cells.
    const QRect r = opcao.rect;
    painter->setPen(kSombra);
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomRight());
}

Qt::Alignment TGORVDBGridConsulta::AlinhamentoTitulo(int column) const
{
    const QVariant valor
        = model() ? model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole) : QVariant();
    return valor.isValid() ? Qt::Alignment(valor.toInt()) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

int TGORVDBGridConsulta::LarguraTitulo(int column) const
{
    const QString titulo = model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    return horizontalHeader()->fontMetrics().horizontalAdvance(titulo);
}

TGORVDBGridConsulta::Ordem TGORVDBGridConsulta::OrdemDaColuna(int column) const
{
    DataSetModel* modelo = Model();
    if (!DataSetAberto() || column < 0)
        return Ordem::Nenhuma;
    const int campo = modelo->fieldOfColumn(column);
    if (campo < 0)
        return Ordem::Nenhuma;
    const QString nome = modelo->dataSet()->FieldDefs()[campo].name;
    const QString indice = modelo->dataSet()->IndexFieldNames().trimmed();
    if (indice.compare(nome, Qt::CaseInsensitive) == 0)
        return Ordem::Ascendente;
    if (indice.compare(nome + QStringLiteral(" DESC"), Qt::CaseInsensitive) == 0)
        return Ordem::Descendente;
    return Ordem::Nenhuma;
}

std::optional<QPoint> TGORVDBGridConsulta::PosicaoMarcaOrdem(int column) const
{
    if (OrdemDaColuna(column) == Ordem::Nenhuma)
        return std::nullopt;
    const int esquerda = horizontalHeader()->sectionViewportPosition(column);
    const int largura = horizontalHeader()->sectionSize(column);
    const int topo = std::max(0, (horizontalHeader()->height() - kLarguraMarca) / 2);
    const Qt::Alignment alinhamento = AlinhamentoTitulo(column);
    if (alinhamento & Qt::AlignHCenter)
        return std::nullopt;
    if (alinhamento & Qt::AlignRight)
        return QPoint(esquerda + largura - LarguraTitulo(column) - kLarguraMarca, topo);
    return QPoint(esquerda + LarguraTitulo(column) + 5, topo);
}

void TGORVDBGridConsulta::PintarTitulo(QPainter* painter, const QRect& rect, int column) const
{
    const Ordem ordem = OrdemDaColuna(column);
    painter->fillRect(rect, ordem == Ordem::Nenhuma ? kFixedColor : kCorTituloOrdenado);
    molduraElevada(painter, rect);
    painter->setFont(horizontalHeader()->font());
    painter->setPen(ordem == Ordem::Nenhuma ? QColor(Qt::white) : QColor(Qt::black));
    const QString titulo = model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    painter->drawText(
        rect.adjusted(kMargemTexto, 0, -kMargemTexto, 0), int(AlinhamentoTitulo(column)), titulo);
    if (const std::optional<QPoint> marca = PosicaoMarcaOrdem(column)) {
        Figuras().ImageListBPL->Draw(*painter, marca->x(), marca->y(), ordem == Ordem::Descendente ? 1 : 0);
        AgendarEspacoMarca(column);
    }
}

void TGORVDBGridConsulta::PintarIndicador(QPainter* painter, const QRect& rect, int row) const
{
    QLinearGradient gradiente(rect.topLeft(), rect.bottomLeft());
    gradiente.setColorAt(0, kGradienteInicio);
    gradiente.setColorAt(1, kGradienteFim);
    painter->fillRect(rect, gradiente);
    molduraElevada(painter, rect);
    if (row == currentIndex().row()) {
        const QPointF c = QRectF(rect).center();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::white);
        painter->drawPolygon(QPolygonF {
            QPointF(c.x() - 2, c.y() - 4), QPointF(c.x() + 2.5, c.y()), QPointF(c.x() - 2, c.y() + 4) });
    }
}

void TGORVDBGridConsulta::GarantirEspacoMarca(int column)
{
    if (OrdemDaColuna(column) == Ordem::Nenhuma)
        return;
    const int largura = horizontalHeader()->sectionSize(column);
    if (LarguraTitulo(column) >= largura - kLarguraMarca)
        horizontalHeader()->resizeSection(column, largura + kLarguraMarca);
}

void TGORVDBGridConsulta::AgendarEspacoMarca(int column) const
{
    // Painting must not resize; the check runs right after it.
    if (m_alargamentoAgendado)
        return;
    m_alargamentoAgendado = true;
    auto* grid = const_cast<TGORVDBGridConsulta*>(this);
    QMetaObject::invokeMethod(
        grid,
        [grid, column] {
            grid->m_alargamentoAgendado = false;
            grid->GarantirEspacoMarca(column);
        },
        Qt::QueuedConnection);
}

// ---- sorting

bool TGORVDBGridConsulta::ColunaOrdenavel(int column) const
{
    DataSetModel* modelo = Model();
    if (!DataSetAberto())
        return false;
    const int campo = modelo->fieldOfColumn(column);
    if (campo < 0)
        return false;
    const FieldType tipo = modelo->dataSet()->FieldDefs()[campo].type;
    return tipo != FieldType::Blob && tipo != FieldType::Memo;
}

void TGORVDBGridConsulta::TitleClick(int column)
{
    m_cliqueNoTitulo = true;
    if (!ColunaOrdenavel(column))
        return;
    ClientDataSet* ds = DataSet();
    const QString campo = ds->FieldDefs()[Model()->fieldOfColumn(column)].name;
    // The second click on the sorted column turns it round; any other click sorts ascending.
    const bool descendente = OrdemDaColuna(column) == Ordem::Ascendente;
    const int registro = ds->IsEmpty() ? -1 : ds->VisibleRowId(ds->RecNo() - 1);
    {
        QScopedValueRollback<bool> guarda(m_sincronizando, true);
        ds->SetIndexFieldNames(descendente ? campo + QStringLiteral(" DESC") : campo);
        const int posicao = registro < 0 || m_primeiraLinhaAoOrdenar ? -1 : ds->VisibleIndexOfRowId(registro);
        if (posicao >= 0)
            ds->SetRecNo(posicao + 1);
        else if (m_primeiraLinhaAoOrdenar)
            ds->First();
    }
    SincronizarLinhaAtual();
    GarantirEspacoMarca(column);
    horizontalHeader()->viewport()->update();
}

// ---- marking

void TGORVDBGridConsulta::CellClick(const QModelIndex& index)
{
    if (index.isValid())
        emit cellClicked(index);
    m_cliqueNoTitulo = false;
    Marcar(index);
}

void TGORVDBGridConsulta::Marcar(const QModelIndex& index)
{
    const int colunaCK = ColunaCK();
    if (colunaCK < 0 || !m_campoCKEditar || !DataSetAberto() || !index.isValid())
        return;
    ClientDataSet* ds = DataSet();
    if (ds->IsEmpty() || index.row() >= ds->RecordCount())
        return;
    if (index.column() != colunaCK && !m_autoCheck)
        return;
    {
        QScopedValueRollback<bool> guarda(m_sincronizando, true);
        if (ds->RecNo() != index.row() + 1)
            ds->SetRecNo(index.row() + 1);
        if (m_checkBox) {
            ds->Edit();
            Field campo = ds->FieldByName(m_campoCK);
            campo.SetAsString(
                campo.AsString() == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S"));
            ds->Post();
        } else {
            // One mark at a time: the mark made before (not yet applied) goes back to its stored value.
            const int registro = ds->VisibleRowId(index.row());
            ds->CancelUpdates();
            const int posicao = ds->VisibleIndexOfRowId(registro);
            if (posicao >= 0) {
                ds->SetRecNo(posicao + 1);
                ds->Edit();
                ds->FieldByName(m_campoCK).SetAsString(QStringLiteral("S"));
                ds->Post();
            }
        }
    }
    SincronizarLinhaAtual();
}

// ---- current record

void TGORVDBGridConsulta::AoMudarDados()
{
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
    if (!m_sincronizando)
        SincronizarLinhaAtual();
}

void TGORVDBGridConsulta::SincronizarLinhaAtual()
{
    ClientDataSet* ds = DataSet();
    if (!ds || !ds->Active() || ds->RecNo() < 1 || ds->RecNo() > model()->rowCount())
        return;
    const int linha = ds->RecNo() - 1;
    if (currentIndex().isValid() && currentIndex().row() == linha)
        return;
    const int coluna = currentIndex().isValid() ? currentIndex().column() : 0;
    if (coluna >= model()->columnCount())
        return;
    QScopedValueRollback<bool> guarda(m_sincronizando, true);
    selectionModel()->setCurrentIndex(model()->index(linha, coluna), QItemSelectionModel::ClearAndSelect);
    scrollTo(currentIndex());
}

void TGORVDBGridConsulta::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    viewport()->update();
    verticalHeader()->viewport()->update();
    if (m_sincronizando || !current.isValid())
        return;
    ClientDataSet* ds = DataSet();
    if (ds && ds->Active() && ds->RecNo() != current.row() + 1) {
        QScopedValueRollback<bool> guarda(m_sincronizando, true);
        ds->SetRecNo(current.row() + 1);
    }
}

// ---- keyboard and mouse

bool TGORVDBGridConsulta::event(QEvent* event)
{
    const bool clique
        = event->type() == QEvent::KeyPress && teclaDeClique(static_cast<QKeyEvent*>(event)->key());
    const bool tratado = QTableView::event(event);
    if (clique)
        CellClick(currentIndex());
    return tratado;
}

void TGORVDBGridConsulta::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on a title must not count as a double click on the data.
    if (event->button() == Qt::LeftButton && m_cliqueNoTitulo) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

namespace {

const char* const kTextoRecusado = "textoRecusado";
const char* const kCelulaRecusada = "sicomCelulaRecusada";

} // namespace

bool TextoJaRecusado(const QWidget* editor)
{
    const auto* linha = qobject_cast<const QLineEdit*>(editor);
    const QVariant recusado = editor ? editor->property(kTextoRecusado) : QVariant();
    return linha && recusado.isValid() && linha->text() == recusado.toString();
}

void VoltarACelulaRecusada(QAbstractItemView* grade, const QModelIndex& celula, const QString& digitado)
{
    if (!grade)
        return;
    grade->setProperty(kCelulaRecusada, true);
    // The box took the focus from the cell's editor, which is closed meanwhile: the window would
    // give it back to nothing (or to its first field), and an Esc meant to give up the cell would
    // reach the window and close it.
    const QPersistentModelIndex refusada(celula);
    QTimer::singleShot(0, grade, [grade, refusada, digitado] {
        grade->setFocus(Qt::OtherFocusReason);
        if (!refusada.isValid() || refusada.model() != grade->model())
            return;
        grade->setCurrentIndex(refusada);
        grade->edit(refusada);
        if (auto* editor = qobject_cast<QLineEdit*>(grade->indexWidget(refusada))) {
            editor->setText(digitado);
            editor->setProperty(kTextoRecusado, digitado);
            editor->selectAll();
            editor->setFocus(Qt::OtherFocusReason);
        }
    });
}

namespace {

// The grid whose cell editor holds widget (the editor, a widget inside it, or the list it popped
// up, which is a window of its own), with that editor; null when widget is in no cell.
QAbstractItemView* GradeDoEditor(QWidget*& editor)
{
    QWidget* filho = editor;
    for (QWidget* acima = editor ? editor->parentWidget() : nullptr; acima;
         filho = acima, acima = acima->parentWidget())
        if (auto* vista = qobject_cast<QAbstractItemView*>(acima); vista && filho == vista->viewport()) {
            // The editor is the viewport's child.
            for (QWidget* w = editor; w; w = w->parentWidget())
                if (w->parentWidget() == vista->viewport()) {
                    editor = w;
                    return vista;
                }
        }
    return nullptr;
}

// Posts editor, a cell editor of grade, into grade's model; false when the cell refused it.
bool PostarEditor(QAbstractItemView* grade, QWidget* editor)
{
    // A text the cell refused before is refused again, keeping the window on it for correction;
    // Esc in the cell gives it up.
    editor->setProperty(kTextoRecusado, QVariant());
    grade->setProperty(kCelulaRecusada, false);
    QMetaObject::invokeMethod(grade, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
    return !grade->property(kCelulaRecusada).toBool();
}

} // namespace

bool PostarEditorAberto(QWidget* janela)
{
    if (!janela) {
        QWidget* editor = QApplication::focusWidget();
        QAbstractItemView* grade = GradeDoEditor(editor);
        return !grade || PostarEditor(grade, editor);
    }
    // Every cell editor open in the window's grids, found in the grids themselves: the focus may
    // be in another window (another one active, or none: the program's close from outside it), or
    // still in the list a cell's editor popped up and closed.
    for (QAbstractItemView* grade : janela->findChildren<QAbstractItemView*>()) {
        if (grade->window() != janela->window() || !grade->isVisible())
            continue;
        // A closed editor is hidden until it is deleted.
        for (QObject* filho : grade->viewport()->children())
            if (auto* editor = qobject_cast<QWidget*>(filho); editor && editor->isVisible())
                if (!PostarEditor(grade, editor))
                    return false;
    }
    return true;
}

DataSetModel* MostrarNaGrade(
    TGORVDBGridConsulta* grade, ClientDataSet* dados, const QList<QPair<QString, QString>>& colunas)
{
    DataSetModel* modelo = grade->SetDataSet(dados);
    QStringList nomes;
    for (const auto& [campo, titulo] : colunas) {
        nomes << campo;
        modelo->setColumnTitle(campo, titulo);
    }
    modelo->setColumns(nomes);
    return modelo;
}

DataSetModel* ReabrirNaGrade(
    TGORVDBGridConsulta* grade, SqlDataSet& dados, const QList<QPair<QString, QString>>& colunas)
{
    grade->setModel(nullptr);
    dados.Close();
    dados.Open();
    return colunas.isEmpty() ? grade->SetDataSet(&dados) : MostrarNaGrade(grade, &dados, colunas);
}

} // namespace sicom
