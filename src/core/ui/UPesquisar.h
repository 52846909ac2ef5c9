#pragma once

#include "core/data/BaseDados.h"

#include <QDialog>
#include <QHash>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace sicom {

class TPainelTitulo;
class TGORVDBGridConsulta;

// Kind of the filter column of the last filtered search: "I" for a 32-bit integer field,
// "S" for any other. Kept for the program's run, as every window instance writes it.
extern QString VarTipoCampo;

// Filtered search over any query the caller gives (VarPesqSQL, a fixed text of the calling
// code): typing in EdtFiltro filters the column of the focused cell in memory. On OK the
// caller reads its key column from the current row of CdsPesquisa before it frees the window.
class TFrmPesquisar : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmPesquisar(QWidget* parent = nullptr);
    ~TFrmPesquisar() override;

    // Shows the window modally over the query and returns the chosen row's value of campo.
    // titulos: the heading of a column by field name (a field without one shows its name).
    static std::optional<QVariant> Escolher(const QString& titulo, const QString& pesqSql,
        const QString& campo, QWidget* parent = nullptr, const QHash<QString, QString>& titulos = {});

    QString VarPesqSQL;
    QHash<QString, QString> Titulos; // column headings by field name, in upper case
    QString VarCampoFiltro; // the filter column; empty until a cell is focused

    SqlDataSet CdsPesquisa;
    TPainelTitulo* PnTitulo;
    QLabel* LabTitulo; // the caller's title; the header bar shows it
    QLabel* LabDica;
    QLineEdit* EdtFiltro;
    TGORVDBGridConsulta* DBGrid1;
    QLabel* LabCampo;
    QPushButton* BtnConfirmar;
    QPushButton* BtnCancelar;

    void EdtFiltroChange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CelulaEmFoco(const QModelIndex& index);
    bool m_filtrando = false;
};

extern TFrmPesquisar* FrmPesquisar;

} // namespace sicom
