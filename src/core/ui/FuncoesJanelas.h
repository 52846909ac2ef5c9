#pragma once

// The widget routines of Funcoes: grid sorting, browse and edit mode of register windows, and
// the message dialog with custom button captions.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QTableView;
class QWidget;

namespace sicom {

class ClientDataSet;

// ---- grids and register windows

// Sorts the dataset by fieldName and toggles the direction on further clicks of the same
// column (ascending, descending, ascending...); the dataset ends on its first row. With a
// grid, its header shows the direction on `column` and the grid's current row is the first.
// Does nothing for a missing or closed dataset.
void ORDENA_GRID(
    ClientDataSet* dataSet, const QString& fieldName, QTableView* grid = nullptr, int column = -1);

// How register windows mark their widgets, as dynamic properties:
//  - "Tag" (int): the switches the browse/edit rules read (2, 55, 99);
//  - "dataField" (text): a widget bound to a dataset field is data-aware (edits, memos,
//    combo boxes, check boxes, group boxes acting as radio groups);
//  - "componentKind" = "RzBitBtn": a push button with the framed buttons' rule.
extern const char* const kTagProperty;
extern const char* const kDataFieldProperty;
extern const char* const kComponentKindProperty;

extern const QColor kCorCinzaClaro; // light grey of read-only entry fields
extern const QColor kCorGradeClara; // pale grid colour

void Desabilita(QWidget* form); // browse mode
void Abilita(QWidget* form); // edit mode

// ---- message dialog with custom button captions
enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
// In the order the buttons appear in the dialog.
enum class TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp
};
using TMsgDlgButtons = QList<TMsgDlgBtn>;
// Modal results of the buttons.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10
};

int ShowMessageEspecial(const QString& message, TMsgDlgType type, const TMsgDlgButtons& buttons,
    int defaultButton, int helpContext, const QStringList& captions, const QString& title);

} // namespace sicom
