#pragma once

// What the settings windows share: entry fields bound to a dataset's fields (shown from the
// current row, written back before a post) and the Enter / arrow-key movement between fields.

#include "core/base/Dialogs.h"
#include "core/data/BaseDados.h"
#include "core/ui/NavegacaoCampos.h"
#include "core/ui/uAppException.h"

#include <QDate>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QComboBox;
class QRadioButton;
class QFrame;
class QCalendarWidget;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;

class QPushButton;
class QToolButton;
class QWidget;

namespace sicom {

class ClientDataSet;
class DataSetModel;
class TCampoData;
class TGORVDBGridConsulta;
class TPainelTitulo;

// Line edits, memos, date edits, combo boxes (whose items carry the stored value as their data)
// and option groups bound to fields. Bound widgets are marked data-aware, so browse mode disables them
// without clearing them. A date edit at its minimum date stands for an empty date.
class CamposVinculados
{
public:
    void Vincular(QWidget* campo, const QString& nomeCampo);
    // The bound fields' names, in binding order.
    QStringList Nomes() const;
    // The current row's values, or empty fields when the dataset has no row.
    void Mostrar(ClientDataSet& dados) const;
    // The typed values into the record being edited (Edit or Insert state). A date or amount
    // field whose text is not one raises an error naming it: it is never written as empty.
    void Gravar(ClientDataSet& dados) const;
    // The typed text of one bound widget, trimmed; empty for a date edit left empty.
    static QString Texto(const QWidget* campo);
    // Every bound amount and date field holds an amount or a date or is blank, every whole-number
    // field digits only (SomenteDigitos), no typed text is longer than its column in dados (when
    // given) and none holds a character the database cannot store; the first field that fails is
    // named in a message and takes the focus. Fields take any key: what they cannot store is
    // refused here, never dropped while typing nor cut when written.
    bool ConferirValores(const ClientDataSet* dados = nullptr) const;
    // The caption a message names a field by: its own, or the label laid out for it (its buddy),
    // or else nomeCampo.
    static QString Rotulo(const QWidget* campo, const QString& nomeCampo);

private:
    QList<QPair<QWidget*, QString>> m_campos;
};

// A line edit that holds a whole number of at most digitos digits; checked by ConferirValores.
void SomenteDigitos(QLineEdit* campo, int digitos);
// The refusal of a text as a whole number of at most digitos digits, naming the field (rotulo);
// empty when texto is blank or such a number.
QString RecusaDigitos(const QString& rotulo, const QString& texto, int digitos);
// The refusal of a text longer than its column's width (largura), naming the field; empty when it
// fits (or the width is unknown).
QString RecusaLargura(const QString& rotulo, const QString& texto, int largura);
// When both dates are filled and fim is before inicio: says so naming both fields, focuses fim,
// false.
bool ConferirOrdemDatas(const TCampoData* inicio, TCampoData* fim);

// A framed group of radio buttons, each standing for one stored value; bound like a combo box.
class TGrupoOpcoes : public QGroupBox
{
    Q_OBJECT
public:
    TGrupoOpcoes(
        const QString& titulo, const QList<QPair<QString, QString>>& opcoes, QWidget* parent = nullptr);
    QString Valor() const; // empty while no option is chosen
    void DefinirValor(const QString& valor); // an unknown value leaves every option unchosen
    QRadioButton* Opcao(const QString& valor) const;

private:
    QButtonGroup* m_botoes;
    QList<QPair<QRadioButton*, QString>> m_opcoes;
};

// An amount typed and shown in the Brazilian form: "1.234,56", "1234,5" (thousands dots optional,
// decimal comma, at most two decimals, a leading minus for a negative amount where the field takes
// one), read into exact cents (LerValorDigitado) with at most the integer digits the court's
// fields hold. Saving refuses any other text with a message naming the field, so a typo is never
// stored as another amount or as an empty one.
class TCampoValor : public QLineEdit
{
    Q_OBJECT
public:
    // What the amount's meaning allows.
    enum class Sinal {
        NaoNegativo, // zero or more (the default: most amounts the court asks for)
        Positivo, // more than zero
        QualquerSinal, // a balance or a result, which may be negative
    };

    // rotulo: the field's caption, named by the message that refuses a typed text.
    TCampoValor(const QString& rotulo, QWidget* parent = nullptr);
    const QString& Rotulo() const { return m_rotulo; }
    void DefinirSinal(Sinal sinal) { m_sinal = sinal; }
    // A required amount refuses a blank field on saving.
    void DefinirObrigatorio(bool obrigatorio) { m_obrigatorio = obrigatorio; }
    // The typed amount; none when blank or when the text is not an amount (valido then false).
    std::optional<double> Valor(bool* valido) const;
    // The typed amount in cents; none when blank or not an amount (valido then false).
    std::optional<qint64> Centavos(bool* valido) const;
    // A stored amount with two decimals; blank for null.
    void MostrarValor(const QVariant& valor);
    // When the text is not an amount the field takes (form, digits, sign, blank where required):
    // says so naming the field, keeps the focus here, false.
    bool Conferir();

    static std::optional<double> LerValor(const QString& texto, bool* valido);
    static QString FormatarValor(double valor);

private:
    QString m_rotulo;
    Sinal m_sinal = Sinal::NaoNegativo;
    bool m_obrigatorio = false;
};

// A date typed as digits ("25022017") or with bars ("25/02/2017", "25/2/2017"), shown as
// dd/MM/yyyy once the field is left; the button at its right picks it from a calendar, which opens
// on the date shown or, for an empty field, on today. An empty field stands for no date; saving
// refuses a date that does not exist ("31/02/2017") with a message naming the field.
class TCampoData : public QLineEdit
{
    Q_OBJECT
public:
    explicit TCampoData(const QString& rotulo, QWidget* parent = nullptr);
    const QString& Rotulo() const { return m_rotulo; }
    // The date shown; minimumDate() when the field is empty or its text is not a date.
    QDate date() const;
    // minimumDate() (or an invalid date) empties the field.
    void setDate(const QDate& data);
    // What an empty field reads as, so "date() == minimumDate()" asks whether it is empty.
    static QDate minimumDate();
    bool Vazia() const { return text().trimmed().isEmpty(); }
    // When the text is not a date: says so naming the field, keeps the focus here, false.
    bool Conferir();
    // The calendar, opened on the date shown or on today; it sets the field when a day is chosen.
    QCalendarWidget* AbrirCalendario();

    // A typed text as a date; invalid for a text that is no date.
    static QDate LerData(const QString& texto);

protected:
    // F4 or Alt+Down opens the calendar.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Normalizar();

    QString m_rotulo;
    QPointer<QCalendarWidget> m_calendario;
};

// A grid column that stores digits only (at most digitos), its cells painted by the grid's own
// delegate (pintura); the editor is named nomeEditor.
class TCelulaDigitos : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TCelulaDigitos(QAbstractItemDelegate* pintura, int digitos, const QString& nomeEditor, QObject* parent);
    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override;
    // A text other than digits (or longer than digitos) is refused aloud, naming the column; the
    // cell keeps its value.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QAbstractItemDelegate* m_pintura;
    int m_digitos;
    QString m_nomeEditor;
};

// A button of the windows' action bar with its picture of the register image list (0 confirm,
// 2 cancel, 4 new, 6 delete, 8 alter), added to the bar.
QPushButton* NovoBotao(QHBoxLayout* barra, QWidget* pai, const char* nome, const QString& texto, int figura);

// The raised frame at the foot of a window that holds its action buttons (object name
// "PnBotoes"); the buttons go into its horizontal layout.
QFrame* NovaBarraBotoes(QWidget* pai);
QHBoxLayout* LayoutBarra(QFrame* barra);

// The foot bar of a window with one action: at its right end the action's button (picture 0;
// acao runs with its errors reported) and "Fechar" (BtnFechar), which closes the window as Esc
// does.
struct BarraAcaoFechar
{
    QFrame* barra;
    QPushButton* acao;
    QPushButton* fechar;
};
BarraAcaoFechar NovaBarraAcaoFechar(
    QDialog* janela, const char* nome, const QString& texto, std::function<void()> acao);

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

private:
    QWidget* m_janela;
    QPushButton* m_ok = nullptr;
    QPushButton* m_fechar = nullptr;
    QString m_textoFechar;
    QString m_textoCancelar;
};

// A list window's layout: the title panel (PnTitulo), the grid (DBGrid1), a bold hint line under it
// (LblDica) and the foot bar with "Confirmar" (BtnConfirmar) and "Fechar" (BtnFechar).
struct PartesLista
{
    TPainelTitulo* titulo;
    TGORVDBGridConsulta* grade;
    QLabel* dica;
    QPushButton* confirmar;
    QPushButton* fechar;
};
PartesLista MontarJanelaLista(QWidget* janela, const QString& titulo, const QString& dica);

// Name, title, size and the register windows' background of a window.
void PrepararJanela(QWidget* janela, const char* nome, const QString& titulo, int largura, int altura);

// Applies the pending changes of dados in one transaction of its connection (taken over when one
// is active), after antes (run inside it). Commits when every row was written; otherwise rolls
// back, leaving the changes pending, and returns why (never empty then). maxErros as ApplyUpdates:
// 0 stops at the first refused row, -1 tries every row and reports each refusal.
QStringList AplicarEmTransacao(SqlDataSet& dados, int maxErros = 0, const std::function<void()>& antes = {});

// Posts the row being edited in the grid of lista and applies every pending change in one
// transaction. A refusal shows erro with the reason ("Erro") and keeps the changes pending;
// otherwise shows sucesso. Returns whether everything was saved.
bool GravarPendentes(SqlDataSet& lista, const QString& erro, const QString& sucesso,
    const QString& tituloSucesso = QStringLiteral("Informação"));

// Columns as wide as their titles and the values shown, none wider than maxima (long texts are
// cut rather than pushing the others out of sight); the fields that can be typed in at least
// minimaEditavel wide, leaving room for what is typed.
void AjustarColunas(TGORVDBGridConsulta* grade, int minimaEditavel = 0, int maxima = 320);

// Whether the year in use is the database's year (CADCLI.MEXER), for the settings that hold for
// that year only; when it is not, says so and closes janela once control is back in the event loop.
bool NoExercicioDoBanco(QDialog* janela);

// Which entry of an entity combo is chosen after filling it.
enum class EntidadeInicial {
    Nenhuma, // nothing chosen: the user must pick one
    UltimaExecucao, // the entity of the last generation run (COMBOTIPOENT of TCEMSPARAM.INI)
};
// "0000 - NOME" entries of every entity, in code order, each with its code as the item's data.
void PreencherEntidades(QComboBox* combo, EntidadeInicial inicial = EntidadeInicial::Nenhuma);
// The entity code of an entity combo; none when nothing is chosen.
std::optional<int> EntidadeEscolhida(const QComboBox* combo);

// A code field with a look-up button and the name of what it codes beside it. Leaving the field
// with a code shows the name; a code that does not exist opens the look-up instead.
struct CampoPesquisa
{
    struct Escolha
    {
        qint64 codigo = 0;
        QString nome;
    };
    QLineEdit* edit = nullptr;
    QToolButton* botao = nullptr;
    QLabel* rotulo = nullptr;
    std::function<std::optional<QString>(qint64)> nomeDoCodigo; // none when the code does not exist
    QString semNome; // the label's text while no code names anything
    std::function<std::optional<Escolha>(QWidget*)> pesquisar;
};

// The first column of the one row that sql (one bound code) gives, or none without a row.
std::optional<QString> TextoDoCodigo(const QString& sql, qint64 codigo);
// The first column of the first row that sql gives with these bound values, or none.
std::optional<QString> TextoDaConsulta(const QString& sql, const QVariantList& valores);
// The name of an entity by its code, or none.
std::optional<QString> NomeEntidade(qint64 codigo);

// A window whose opening (FormShow) runs once, at its first show, with its errors reported.
class TJanelaAbertura : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;
    virtual void FormShow() = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_aberta = false;
};

// The register windows' common layout and flow: title, the window's own fields, a read-only grid
// of every row and the bar Incluir / Alterar / Excluir / Confirmar / Fechar ("Cancelar" while a
// row is edited). Saving posts the row and applies it in one transaction of the shared connection;
// a refused save is rolled back, reported with the reason and leaves the typed values in place.
class TJanelaCadastro : public TJanelaAbertura
{
    Q_OBJECT
public:
    // nomeDados and consulta: the window's own list of every row.
    TJanelaCadastro(
        QWidget* parent, const QString& nomeDados, const QString& consulta, const QString& titulo);
    // dados: a list of every row kept by the data module, shared with other readers.
    TJanelaCadastro(QWidget* parent, SqlDataSet& dados, const QString& titulo);
    ~TJanelaCadastro() override;

private:
    std::unique_ptr<SqlDataSet> m_proprio; // the window's own list, when it has one

public:
    SqlDataSet& Registro;
    TPainelTitulo* PnTitulo;
    QWidget* PnCampos;
    QGridLayout* Grade; // the fields' layout inside PnCampos
    TGORVDBGridConsulta* DBGrid1;
    QPushButton* BtnIncluir;
    QPushButton* BtnAlterar;
    QPushButton* BtnExcluir;
    QPushButton* BtnOk; // "Confirmar"
    QPushButton* BtnFechar;

    void FormShow() override;
    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnOkClick();
    void BtnExcluirClick();
    void BtnFecharClick();
    bool Editando() const;
    // The exit of a code field (as leaving it for another field does).
    void SairDoCampo(QLineEdit* edit);
    void Pesquisar(QLineEdit* edit);

protected:
    // Grid columns: field and title.
    void DefinirColunas(const QList<QPair<QString, QString>>& colunas);
    QLineEdit* NovoNumero(const char* nome, const QString& campo, int digitos = 9);
    // An amount field (rotulo: its caption, named when a typed text is refused).
    TCampoValor* NovoValor(
        const char* nome, const QString& campo, const QString& rotulo, QWidget* pai = nullptr);
    // A date field (rotulo: its caption, named when a typed text is refused).
    TCampoData* NovaData(const char* nome, const QString& campo, const QString& rotulo);
    // A code field with its look-up button and name label, laid out in one row.
    CampoPesquisa& NovaPesquisa(
        const char* nome, const QString& campo, const char* nomeRotulo, QHBoxLayout*& linha);
    CampoPesquisa& PesquisaEntidade(const char* nome, const QString& campo, QHBoxLayout*& linha);
    // What leaving campo for another field of the window does while a row is edited.
    void AoSairDe(QWidget* campo, std::function<void()> acao);

    virtual QWidget* PrimeiroCampo() const = 0;
    // Fields that must be filled, in the order they are checked, with their messages.
    virtual QList<QPair<QWidget*, QString>> Obrigatorios() const = 0;
    // The window's own checks after the required fields, before the typed values are written
    // into the row; false stops the save (the window said why).
    virtual bool Conferir() { return true; }
    // A new row was appended (defaults go here).
    virtual void AoIncluir() { }
    // Inside the saving transaction, the row posted and not yet applied.
    virtual void AntesDeAplicar() { }
    virtual void AposExit(QLineEdit*) { }
    // The window's messages for an empty list, a save and a delete (an empty success text shows
    // nothing).
    struct Textos
    {
        QString semRegistrosAlterar = QStringLiteral("Não há Registros para Alterar!");
        QString semRegistrosExcluir = QStringLiteral("Não há Registros para Excluir!");
        QString tituloSemRegistros = QStringLiteral("Atenção");
        MessageIcon iconeSemRegistros = MessageIcon::Warning;
        QString erroGravar = QStringLiteral("Erro ao Gravar o Registro!");
        QString sucessoGravar;
        QString tituloSucessoGravar;
        QString erroExcluir = QStringLiteral("Erro ao Excluir o Registro!");
        QString sucessoExcluir;
        QString tituloSucessoExcluir;
    };
    Textos m_textos;
    // After a row was put in edit mode by "Alterar".
    virtual void AoAlterar() { }
    // Asked before a deletion (after the row was chosen); false keeps the row (the window said why).
    virtual bool PodeExcluir();
    // Back in browse mode after the list was opened, saved, deleted from or an edit cancelled.
    virtual void AoVoltarConsulta() { }
    // A double click on the grid (alters the row by default).
    virtual void DuploClique();
    // The texts of the closing button in browse mode and while a row is edited.
    void DefinirTextosFechar(const QString& fechar, const QString& cancelar);
    // The older registers' bar: "&Inserir", "&Alterar", "&Excluir", "&Confirmar", "Cancela&r" / "Sair (Esc)".
    void UsarTextosInserirSair();

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    CamposVinculados m_campos;
    NavegacaoTeclado* m_navegacao;
    QList<CampoPesquisa> m_pesquisas;
    QList<QPair<QWidget*, std::function<void()>>> m_saidas;
    bool m_incluindo = false;

private:
    void Montar(const QString& titulo);
    void ModoConsulta();
    void DesfazerPendentes();
    void MostrarNomes();
    // The fields that find a row again: the key fields, or else every bound field.
    QStringList CamposDaLinha() const;
    // The list read again, on the row with these values of CamposDaLinha, or else on row linha
    // (the last row when the list is shorter).
    void RelerLista(const QVariantList& valores, int linha = 0);

    int m_ouvinte = 0;
    bool m_saindo = false;
    ModoEdicao m_modo;
};

// A pick list: title, a read-only grid, "Confirmar" (also a double click or Enter) and
// "Cancelar" (also Esc). The caller reads the current row of Lista after an accepted exec().
class TJanelaEscolha : public QDialog
{
    Q_OBJECT
public:
    TJanelaEscolha(QWidget* parent, const QString& titulo, const QString& consulta,
        const QList<QPair<QString, QString>>& colunas, const QVariantList& parametros = {});
    ~TJanelaEscolha() override;

    SqlDataSet* Lista;
    TGORVDBGridConsulta* DBGrid1;
    QPushButton* BtnConfirmar;
    QPushButton* BtnCancelar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_consulta;
    QList<QPair<QString, QString>> m_colunas;
    QVariantList m_parametros;
};

} // namespace sicom
