#pragma once

// What the settings windows share: entry fields bound to a dataset's fields (shown from the
// current row, written back before a post) and the Enter / arrow-key movement between fields.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace sicom {

class ClientDataSet;
class SqlDataSet;

// A field is left for another field of its window (its "exit" runs), not for a popup or for
// another window coming to the front, such as the search that the exit itself opens.
inline bool SaidaParaOutroCampo(Qt::FocusReason motivo)
{
    return motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason;
}

// Line edits, date edits and combo boxes (whose items carry the stored value as their data)
// bound to fields. Bound widgets are marked data-aware, so browse mode disables them without
// clearing them. A date edit at its minimum date stands for an empty date.
class CamposVinculados
{
public:
    void Vincular(QWidget* campo, const QString& nomeCampo);
    // The current row's values, or empty fields when the dataset has no row.
    void Mostrar(ClientDataSet& dados) const;
    // The typed values into the record being edited (Edit or Insert state).
    void Gravar(ClientDataSet& dados) const;
    // The typed text of one bound widget, trimmed; empty for a date edit left empty.
    static QString Texto(const QWidget* campo);

private:
    QList<QPair<QWidget*, QString>> m_campos;
};

// Prepares a date edit that may be left empty (its minimum date shows as blank).
void PrepararDataOpcional(QDateEdit* data);

// A button of the windows' action bar with its picture of the register image list (0 confirm,
// 2 cancel, 4 new, 6 delete, 8 alter), added to the bar.
QPushButton* NovoBotao(QHBoxLayout* barra, QWidget* pai, const char* nome, const QString& texto, int figura);

// Enter and Down move the focus to the next control, Up to the previous one.
class NavegacaoTeclado : public QObject
{
public:
    explicit NavegacaoTeclado(QObject* parent) : QObject(parent) { }
    void Instalar(QWidget* campo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

// A slot that runs acao with the program's error handling (an error becomes its message box).
std::function<void()> Protegido(std::function<void()> acao);

// Applies the dataset's pending changes in one transaction of its connection (the one already
// active, if any). A refused row or an error rolls it all back and the changes stay pending;
// returns why it failed, empty when everything was committed.
QString AplicarAlteracoes(SqlDataSet& dados);

// The entity combo of the year-transition windows: "0001 - NAME" per entity of TABEMPRESA,
// preselecting the entity of the last generation run (COMBOTIPOENT of TCEMSPARAM.INI).
void PreencherComboEntidades(QComboBox* combo);
// The entity code of the combo's entry; nothing when no entry is chosen.
std::optional<int> EntidadeDoCombo(const QComboBox* combo);

} // namespace sicom
