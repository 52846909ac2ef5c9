#pragma once

#include "settings/JanelaCadastro.h"

#include "core/data/BaseDados.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class QAbstractItemDelegate;

namespace sicom {

class TGORVDBGridConsulta;
class TPainelTitulo;

// The court document number and series of an entity's liquidations of a month, or the court
// number and series of the invoices of its annulled liquidations. Edits in the grid stay pending
// until "Salvar".
class TFrmControleDocumento : public TJanelaAbertura
{
    Q_OBJECT
public:
    explicit TFrmControleDocumento(QWidget* parent = nullptr);

    static const QString kNfAnulada; // the kind that lists the annulled invoices

    SqlDataSet CdsLiq; // liquidations, saved through VIEWLIQ
    SqlDataSet CdsNot; // annulled invoices, saved to NOTA

    TPainelTitulo* PnTitulo;
    QComboBox* ComboEntidade;
    QComboBox* ComboTipoDoc;
    QComboBox* ComboMes;
    QLabel* LabRegistros;
    TGORVDBGridConsulta* DBGrid1;
    QPushButton* BtnBuscar;
    QPushButton* BtnSalvar;
    QPushButton* BtnControle;
    QPushButton* BtnFechar;

    void FormShow() override;
    void BtnBuscarClick();
    bool BtnSalvarClick();
    void BtnControleClick();
    // The list the grid shows (none before the first search).
    SqlDataSet* ListaAtual();

private:
    void AbrirLiquidacoes(int entidade, int mes, const QString& tipo);
    void AbrirNotasAnuladas(int entidade, int mes);
    void Mostrar(SqlDataSet& lista);
    // The column of the court's document number takes digits only.
    void DigitosSo(int coluna);
    QAbstractItemDelegate* m_celulaNumero = nullptr;
};

} // namespace sicom
