#pragma once

#include "core/base/Dialogs.h"
#include "core/data/BaseDados.h"
#include "core/ui/CampoData.h"
#include "core/ui/CampoValor.h"
#include "core/ui/NavegacaoCampos.h"
#include "core/ui/SaidaJanela.h"
#include "settings/CampoPesquisa.h"
#include "settings/CamposVinculados.h"
#include "settings/ModoEdicao.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace sicom {

class TGORVDBGridConsulta;
class TPainelTitulo;

// The lists typed into in a window and its save, asked about as the window goes or reads its
// rows again (LiberarPendentes); and the window's lists that read its rows again, each choice
// asked about first through the window's one way out (SaidaJanela::PodeSair).
class PendentesJanela
{
public:
    PendentesJanela(QWidget* janela, SaidaJanela* saida);
    void Guardar(QList<ClientDataSet*> listas, std::function<bool()> gravar);
    // Whether the typed changes may be left: the cell still being typed posted first, then asked.
    bool PodeDeixar();
    // Reads the rows again with recarregar when another item of combo is chosen; a disabled combo
    // is being filled by the window and reads nothing. The window's PodeSair is asked first, with
    // the combo back on the item the rows were read for (so that Sim saves them there); Cancelar
    // or a refused save leaves it on that item and the rows as they are.
    void RecarregarAoEscolher(QComboBox* combo, std::function<void()> recarregar);

private:
    QWidget* m_janela;
    SaidaJanela* m_saida;
    QList<ClientDataSet*> m_pendentes;
    std::function<bool()> m_gravar;
};

// A window whose opening (FormShow) runs once, at its first show, with its errors reported.
// Every way out (its buttons that reject it, Esc, the title bar's close, the program's close, a
// list that reads its rows again) goes through PodeSair: QDialog routes the close event and Esc
// to reject, which asks it.
class TJanelaAbertura : public QDialog, public SaidaJanela
{
    Q_OBJECT
public:
    explicit TJanelaAbertura(QWidget* parent = nullptr);
    virtual void FormShow() = 0;
    // Closing ("Fechar", Esc, the title bar): asks PodeSair first.
    void reject() override;
    // Whether the typed changes may be left: asked as closing asks. For a window that reads its
    // list again (another entity, month or type chosen).
    bool PodeDeixarPendentes() { return m_pendentes.PodeDeixar(); }
    // Whether the window may go, whatever the way out; asks first about what was typed.
    bool PodeSair() override { return PodeDeixarPendentes(); }

protected:
    void showEvent(QShowEvent* event) override;
    // The lists typed into in the window and its save (true when saved).
    void GuardarPendentes(QList<ClientDataSet*> listas, std::function<bool()> gravar);
    // Reads the list again with recarregar when another item of combo is chosen, asking PodeSair
    // first (PendentesJanela::RecarregarAoEscolher).
    void RecarregarAoEscolher(QComboBox* combo, std::function<void()> recarregar);

private:
    bool m_aberta = false;
    PendentesJanela m_pendentes;
};

// A child window of the main window that holds typed data: its close (its "Fechar", its frame's
// title bar, the program's close) goes through PodeSair, then AoFechar.
class TJanelaFilha : public QWidget, public SaidaJanela
{
    Q_OBJECT
public:
    explicit TJanelaFilha(QWidget* parent = nullptr);
    // Whether the window may go: by default the typed lists given to GuardarPendentes, asked about.
    bool PodeSair() override { return m_pendentes.PodeDeixar(); }
    // Closes the window with its frame in the main window (asking PodeSair).
    void FecharJanela();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The window goes (PodeSair agreed): what it does last.
    virtual void AoFechar() { }
    void GuardarPendentes(QList<ClientDataSet*> listas, std::function<bool()> gravar);
    void RecarregarAoEscolher(QComboBox* combo, std::function<void()> recarregar);

private:
    PendentesJanela m_pendentes;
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
    bool PodeSair() override;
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
    // A whole-number field; semZero: the number names a row, so 0 is refused.
    QLineEdit* NovoNumero(const char* nome, const QString& campo, int digitos = 9, bool semZero = false);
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

} // namespace sicom
