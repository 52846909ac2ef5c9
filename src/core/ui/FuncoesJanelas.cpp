/*
 * Implements the header's widget routines. ORDENA_GRID switches a dataset's index between a field
 * and its " DESC" form and mirrors that on a grid's header. Desabilita and Abilita walk every
 * widget of a form, classify it by its Qt type and dynamic properties, then enable, recolour or
 * clear it by that kind's rule. ShowMessageEspecial builds captions and results for the requested
 * buttons and maps the pressed position back to a modal result.
 */
#include "core/ui/FuncoesJanelas.h"

#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/data/ClientDataSet.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace sicom {

// ---- grid sorting

void ORDENA_GRID(ClientDataSet* dataSet, const QString& fieldName, QTableView* grid, int column)
{
    if (!dataSet || !dataSet->Active() || fieldName.isEmpty())
        return;
    const QString descending = fieldName + QStringLiteral(" DESC");
    // A second click on the sorted column turns it round; anything else starts ascending.
    const bool toDescending = dataSet->IndexFieldNames().compare(fieldName, Qt::CaseInsensitive) == 0;
    // Example: with index "NOME", a click on "nome" sets "nome DESC"; with index "NOME DESC" the
    // comparison fails, so the next click goes back to "nome".
    dataSet->SetIndexFieldNames(toDescending ? descending : fieldName);
    dataSet->First();
    if (!grid)
        return;
    // A negative column leaves the header as it is; the current cell below then falls back to
    // column 0.
    if (column >= 0) {
        grid->horizontalHeader()->setSortIndicatorShown(true);
        grid->horizontalHeader()->setSortIndicator(
            column, toDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    // The first row is made current only when the model has rows.
    if (QAbstractItemModel* model = grid->model(); model && model->rowCount() > 0)
        grid->setCurrentIndex(model->index(0, qMax(column, 0)));
}

// ---- browse and edit mode of register windows

const char* const kTagProperty = "Tag";
const char* const kDataFieldProperty = "dataField";
const char* const kComponentKindProperty = "componentKind";

const QColor kCorCinzaClaro(232, 232, 232);
const QColor kCorGradeClara(239, 239, 230);

namespace {

// Each kind has its own browse/edit rule in ApplyMode.
enum class Kind {
    DataEntry, // data-aware edit, combo box and memo, date pickers: switch with a colour
    DataRadioGroup,
    PlainMemo,
    PlainEdit,
    PlainCombo,
    CheckBox,
    SpeedButton,
    Grid,
    BitButton,
    FramedBitButton,
    Other
};

// A widget with no dataField property reads as empty text, so it is not data-aware.
bool IsDataAware(const QWidget* widget)
{
    return !widget->property(kDataFieldProperty).toString().isEmpty();
}

// A widget with no Tag reads as 0.
int TagOf(const QWidget* widget)
{
    return widget->property(kTagProperty).toInt();
}

// Editors, views and pop-ups that a compound widget builds for itself are its parts, not
// components of the form.
bool IsPartOfCompound(const QWidget* widget, const QWidget* form)
{
    // Only ancestors between the widget and the form are checked, so a direct child of the form is
    // never a part.
    for (const QObject* up = widget->parent(); up && up != form; up = up->parent()) {
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up)
            || qobject_cast<const QAbstractItemView*>(up) || qobject_cast<const QTextEdit*>(up)
            || qobject_cast<const QPlainTextEdit*>(up) || qobject_cast<const QTabBar*>(up))
            return true;
    }
    return false;
}

// Date-time edits count as data entry whether bound or not; the other editors count only when
// bound to a field.
Kind KindOf(const QWidget* widget)
{
    if (qobject_cast<const QDateTimeEdit*>(widget))
        return Kind::DataEntry;
    if (qobject_cast<const QLineEdit*>(widget))
        return IsDataAware(widget) ? Kind::DataEntry : Kind::PlainEdit;
    if (qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget))
        return IsDataAware(widget) ? Kind::DataEntry : Kind::PlainMemo;
    if (qobject_cast<const QComboBox*>(widget))
        return IsDataAware(widget) ? Kind::DataEntry : Kind::PlainCombo;
    if (qobject_cast<const QGroupBox*>(widget))
        return IsDataAware(widget) ? Kind::DataRadioGroup : Kind::Other;
    if (qobject_cast<const QCheckBox*>(widget))
        return Kind::CheckBox;
    if (qobject_cast<const QToolButton*>(widget))
        return Kind::SpeedButton;
    if (qobject_cast<const QAbstractItemView*>(widget))
        return Kind::Grid;
    if (qobject_cast<const QPushButton*>(widget))
        return widget->property(kComponentKindProperty).toString() == u"RzBitBtn" ? Kind::FramedBitButton
                                                                                  : Kind::BitButton;
    return Kind::Other;
}

// Only the Base role changes, which is the background of entry widgets.
void SetBackground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
}

QColor WindowColour()
{
    return QApplication::palette().color(QPalette::Base);
}
QColor ButtonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

void ClearText(QWidget* widget)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->clear();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        plain->clear();
    else if (auto* rich = qobject_cast<QTextEdit*>(widget))
        rich->clear();
}

// Upper makes the match case-insensitive; only BTNOK, BTNCANCELAR and BTNCANCEL count.
bool IsConfirmButton(const QWidget* widget)
{
    const QString name = Upper(widget->objectName());
    return name == u"BTNOK" || name == u"BTNCANCELAR" || name == u"BTNCANCEL";
}

void Switch(QWidget* widget, bool enabled, const QColor& colour)
{
    widget->setEnabled(enabled);
    SetBackground(widget, colour);
}

void ApplyMode(QWidget* widget, bool edit)
{
    const int tag = TagOf(widget);
    switch (KindOf(widget)) {
    case Kind::DataEntry:
        Switch(widget, edit, edit ? WindowColour() : kCorCinzaClaro);
        break;
    case Kind::DataRadioGroup:
    case Kind::CheckBox:
    case Kind::SpeedButton:
        widget->setEnabled(edit);
        break;
    case Kind::PlainMemo:
        // A Tag 99 memo is left untouched in both modes: its state is not switched and its text is
        // not cleared.
        if (tag == 99)
            break;
        [[fallthrough]];
    case Kind::PlainEdit:
        Switch(widget, edit, edit ? WindowColour() : kCorCinzaClaro);
        // Plain edits and memos lose their text on every switch, in either mode.
        ClearText(widget);
        break;
    case Kind::PlainCombo:
        Switch(widget, edit, edit ? WindowColour() : kCorCinzaClaro);
        // In browse mode a plain combo is left with no item selected.
        if (!edit)
            qobject_cast<QComboBox*>(widget)->setCurrentIndex(-1);
        break;
    // Tag 2 grids are enabled only in edit mode. Others, including Tag 55, are enabled only in
    // browse mode; Tag 55 takes Tag 2's colours.
    case Kind::Grid:
        if (tag == 2)
            Switch(widget, edit, edit ? kCorGradeClara : ButtonFace());
        else if (tag == 55)
            Switch(widget, !edit, edit ? kCorGradeClara : ButtonFace());
        else
            Switch(widget, !edit, edit ? ButtonFace() : kCorGradeClara);
        break;
    // Example: BTNOK with Tag 0 in browse mode gives true == false, so it takes tag == 2 and is
    // disabled; in edit mode it takes tag != 2 and is enabled.
    case Kind::BitButton:
        // Confirm/cancel buttons work in edit mode, the others in browse mode; Tag 2 turns
        // the rule round.
        widget->setEnabled(IsConfirmButton(widget) == edit ? tag != 2 : tag == 2);
        break;
    // Other framed buttons follow the bit-button rule. Framed confirm buttons with Tag 99 stay
    // enabled in both modes.
    case Kind::FramedBitButton:
        if (!IsConfirmButton(widget))
            widget->setEnabled(edit ? tag == 2 : tag != 2);
        else if (edit)
            widget->setEnabled(tag == 99 || tag != 2);
        else
            widget->setEnabled(tag == 99 || tag == 2);
        break;
    case Kind::Other:
        break;
    }
}

void ApplyModeToForm(QWidget* form, bool edit)
{
    if (!form)
        return;
    // findChildren searches recursively, so widgets inside nested panels are reached too.
    const QList<QWidget*> widgets = form->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        if (!IsPartOfCompound(widget, form))
            ApplyMode(widget, edit);
}

} // namespace

void Desabilita(QWidget* form)
{
    ApplyModeToForm(form, false);
}

void Abilita(QWidget* form)
{
    ApplyModeToForm(form, true);
}

// ---- message dialog with custom captions

int ShowMessageEspecial(const QString& message, TMsgDlgType type, const TMsgDlgButtons& buttons,
    int defaultButton, int /*helpContext: there is no help system*/, const QStringList& captions,
    const QString& title)
{
    // One dialog button: its kind, its default caption and the modal result returned when it is
    // pressed.
    struct ButtonInfo
    {
        TMsgDlgBtn button;
        const char16_t* text;
        int result;
    };
    // This table's order fixes the order of the buttons in the dialog, whatever the order of the
    // buttons list. Help returns mrNone.
    static const ButtonInfo all[] = { { TMsgDlgBtn::mbYes, u"Sim", mrYes },
        { TMsgDlgBtn::mbNo, u"Não", mrNo }, { TMsgDlgBtn::mbOK, u"OK", mrOk },
        { TMsgDlgBtn::mbCancel, u"Cancelar", mrCancel }, { TMsgDlgBtn::mbAbort, u"Anular", mrAbort },
        { TMsgDlgBtn::mbRetry, u"Repetir", mrRetry }, { TMsgDlgBtn::mbIgnore, u"Ignorar", mrIgnore },
        { TMsgDlgBtn::mbAll, u"Todos", mrAll }, { TMsgDlgBtn::mbNoToAll, u"Não para Todos", mrNoToAll },
        { TMsgDlgBtn::mbYesToAll, u"Sim para Todos", mrYesToAll }, { TMsgDlgBtn::mbHelp, u"Ajuda", mrNone } };

    QStringList texts;
    QList<int> results;
    int defaultIndex = -1;
    // Captions go by position among the shown buttons, not by kind. Example: with {mbNo, mbYes}
    // and captions {"Gravar"}, Yes comes first in the table, so it gets "Gravar" and No keeps
    // "Não".
    for (const ButtonInfo& info : all) {
        if (!buttons.contains(info.button))
            continue;
        // The default is matched by modal result, so a defaultButton of 0 selects Help when Help
        // is shown; no match leaves -1.
        if (info.result == defaultButton)
            defaultIndex = int(texts.size());
        const qsizetype index = texts.size();
        // A custom caption is cut to its first 20 characters.
        texts << (index < captions.size() ? captions[index].left(20) : QString::fromUtf16(info.text));
        results << info.result;
    }

    static const struct
    {
        const char16_t* caption;
        MessageIcon icon;
    } kinds[] = { { u"Atenção", MessageIcon::Warning }, { u"Erro", MessageIcon::Error },
        { u"Informação", MessageIcon::Information }, { u"Confirmação", MessageIcon::Question },
        { nullptr, MessageIcon::None } };
    // The table is indexed by the enum's value. mtCustom has no caption, so without a title the
    // application's display name is used.
    const auto& kind = kinds[int(type)];
    QString caption = title;
    if (caption.isEmpty())
        caption = kind.caption ? QString::fromUtf16(kind.caption) : QApplication::applicationDisplayName();

    QApplication::beep();
    const int pressed = dialogs().Choose(caption, message, kind.icon, texts, defaultIndex);
    // A pressed index outside the shown buttons, such as a dialog closed without a button, returns
    // mrCancel.
    return pressed >= 0 && pressed < results.size() ? results[pressed] : int(mrCancel);
}

} // namespace sicom
