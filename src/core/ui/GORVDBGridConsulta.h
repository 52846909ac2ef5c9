#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QVariant>

#include <functional>
#include <optional>

namespace sicom {

class ClientDataSet;
class SqlDataSet;
class DataSetModel;
class TdmBPL;

// Read-only data grid over a ClientDataSet (through a DataSetModel): alternating row colours,
// a highlighted current row and cell, sorting by a click on a column title with an order mark,
// and an optional mark column shown as check boxes or radio buttons. The current row follows
// the dataset's cursor and moves it. A dataset destroyed before the grid leaves it empty.
class TGORVDBGridConsulta : public QTableView
{
    Q_OBJECT
public:
    enum class Ordem { Nenhuma, Ascendente, Descendente };

    // What a typed cell may hold. Automatico follows the field: text as wide as the field, whole
    // numbers within the field's range, amounts, dates.
    enum class TipoCelula { Automatico, Texto, Digitos, Inteiro, Valor, Data, Lista };
    struct FormaCelula
    {
        FormaCelula(TipoCelula tipo_ = TipoCelula::Automatico, int largura_ = 0)
            : tipo(tipo_)
            , largura(largura_)
        {
        }
        TipoCelula tipo = TipoCelula::Automatico;
        int largura = 0; // most characters typed; 0: the field's own width
        bool negativo = false; // a number or an amount below zero is taken
        // Inteiro: the smallest and largest number taken (when maximo > minimo; else the field's range).
        qint64 minimo = 0;
        qint64 maximo = 0;
        QStringList opcoes; // Lista: the values offered, the only ones taken
    };
    // The window's own cell painting, called after the standard one; it may change the
    // option's colours and paint again with DefaultDrawColumnCell.
    using DrawColumnCell
        = std::function<void(QPainter* painter, QStyleOptionViewItem& option, const QModelIndex& index)>;

    static const QColor kCorImparPadrao; // $00EFF7F7
    static const QColor kCorParPadrao; // $00E6EFEF
    static const QColor kCorFocoPadrao; // $009CDEF7
    static const QColor kFixedColor; // $009B9B00
    static const QColor kGradienteInicio; // $00808040
    static const QColor kGradienteFim; // $00A7A653
    static const QColor kCorTituloOrdenado; // money green $00C0DCC0

    explicit TGORVDBGridConsulta(QWidget* parent = nullptr);
    ~TGORVDBGridConsulta() override;

    // Shows the dataset through a read-only model owned by the grid, and returns that model
    // (for column choice and titles).
    DataSetModel* SetDataSet(ClientDataSet* dataSet);
    void setModel(QAbstractItemModel* model) override;
    DataSetModel* Model() const;
    ClientDataSet* DataSet() const;
    bool DataSetAberto() const;

    // The mark column: the field holding "S" for a marked row; empty for none.
    QString CampoCK() const { return m_campoCK; }
    void SetCampoCK(const QString& fieldName);
    bool RadioButton() const { return m_radioButton; }
    void SetRadioButton(bool on);
    bool CheckBox() const { return m_checkBox; }
    void SetCheckBox(bool on);
    bool AutoCheck() const { return m_autoCheck; }
    void SetAutoCheck(bool on) { m_autoCheck = on; }
    bool CampoCKEditar() const { return m_campoCKEditar; }
    void SetCampoCKEditar(bool on) { m_campoCKEditar = on; }
    QColor CorImpar() const { return m_corImpar; }
    void SetCorImpar(const QColor& cor);
    QColor CorPar() const { return m_corPar; }
    void SetCorPar(const QColor& cor);
    QColor CorFoco() const { return m_corFoco; }
    void SetCorFoco(const QColor& cor);
    QColor CorLinha() const { return m_corLinha; }
    void SetCorLinha(const QColor& cor);
    bool CliqueNoTitulo() const { return m_cliqueNoTitulo; }
    // A title click normally keeps the current record; windows that sort as ORDENA_GRID does
    // go to the first row instead.
    bool PrimeiraLinhaAoOrdenar() const { return m_primeiraLinhaAoOrdenar; }
    void SetPrimeiraLinhaAoOrdenar(bool on) { m_primeiraLinhaAoOrdenar = on; }

    void SetFormaCelula(const QString& campo, const FormaCelula& forma);
    // The form of a column's cells, the field's own filled in for Automatico and a zero width.
    FormaCelula FormaDaColuna(int column) const;
    // A text typed into a cell of column as the value to store, or why it is refused (a message
    // naming the column). Amounts and dates are read and refused as the entry fields read and
    // refuse them (TCampoValor, TCampoData).
    struct Digitado
    {
        Digitado(const QVariant& valor_ = QVariant(), const QString& recusa_ = QString())
            : valor(valor_)
            , recusa(recusa_)
        {
        }
        QVariant valor;
        QString recusa; // empty when taken
    };
    Digitado LerCelula(int column, const QString& texto) const;

    void SetOnDrawColumnCell(DrawColumnCell handler) { m_onDrawColumnCell = std::move(handler); }
    // Background and text of the option, the model's text with its alignment.
    void DefaultDrawColumnCell(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    // What the painting decides, open for the headers, the delegate and tests.
    QColor CorFundoCelula(const QModelIndex& index) const;
    bool CelulaEmFoco(const QModelIndex& index) const;
    int ColunaCK() const; // -1 without a mark column
    Ordem OrdemDaColuna(int column) const;
    // Top-left corner of the order mark in the title (header coordinates); none for a centred
    // title or an unsorted column.
    std::optional<QPoint> PosicaoMarcaOrdem(int column) const;
    QPoint PosicaoMarcaCK(const QRect& cell, int column) const;
    void PintarCelula(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void PintarTitulo(QPainter* painter, const QRect& rect, int column) const;
    void PintarIndicador(QPainter* painter, const QRect& rect, int row) const;

public slots:
    // A click on a column title: sorts the dataset by that column, toggling the direction.
    void TitleClick(int column);
    // A click on a data cell (also what the navigation keys do): raises cellClicked, then marks.
    void CellClick(const QModelIndex& index);

signals:
    void cellClicked(const QModelIndex& index);

protected:
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    TdmBPL& Figuras() const;
    void Marcar(const QModelIndex& index);
    void AoMudarDados();
    void SincronizarLinhaAtual();
    void GarantirEspacoMarca(int column);
    void AgendarEspacoMarca(int column) const;
    int LarguraTitulo(int column) const;
    Qt::Alignment AlinhamentoTitulo(int column) const;
    bool ColunaOrdenavel(int column) const;

    QPointer<DataSetModel> m_modeloProprio;
    QMetaObject::Connection m_conexaoDados;
    QMetaObject::Connection m_conexaoReset;
    QString m_campoCK;
    bool m_radioButton = false;
    bool m_checkBox = false;
    bool m_autoCheck = false;
    bool m_campoCKEditar = false;
    QColor m_corImpar = kCorImparPadrao;
    QColor m_corPar = kCorParPadrao;
    QColor m_corFoco = kCorFocoPadrao;
    QColor m_corLinha = kCorFocoPadrao;
    bool m_cliqueNoTitulo = false;
    bool m_primeiraLinhaAoOrdenar = false;
    bool m_sincronizando = false;
    mutable bool m_alargamentoAgendado = false;
    DrawColumnCell m_onDrawColumnCell;
    QHash<QString, FormaCelula> m_formas; // by upper-case field name
};

// After the refusal of a cell typed into grade: the cell is opened again with the text refused
// (digitado), to be mended, or given up with Esc (which then closes the cell, not the window).
void VoltarACelulaRecusada(QAbstractItemView* grade, const QModelIndex& celula, const QString& digitado);
// Whether a cell's editor still holds the text refused when it was opened again: leaving it so
// (for another cell, or closing the window) gives the cell up without a second box.
bool TextoJaRecusado(const QWidget* editor);
// Before a window goes (whatever the way out: its buttons, Esc, the title bar, the program's
// close, a list read again): the cell editor that holds the focus, if any, is posted into its
// grid's model as leaving the cell would post it. The title bar's close moves no focus, so
// without this a cell still being typed would be lost unasked. With janela, every cell editor
// open in its grids, wherever the application's focus is (another window active, or still in the
// list a cell popped up). False when the cell refused what was typed (also a text it refused
// before): the editor stays open on it for correction, and the window must stay.
bool PostarEditorAberto(QWidget* janela = nullptr);

// Shows dados in grade with these columns (field and title), in this order.
DataSetModel* MostrarNaGrade(
    TGORVDBGridConsulta* grade, ClientDataSet* dados, const QList<QPair<QString, QString>>& colunas);

// dados opened anew from its statement and shown in grade, which lets go of the old rows first:
// with colunas as MostrarNaGrade, without them every column of the statement.
DataSetModel* ReabrirNaGrade(
    TGORVDBGridConsulta* grade, SqlDataSet& dados, const QList<QPair<QString, QString>>& colunas = {});

} // namespace sicom
