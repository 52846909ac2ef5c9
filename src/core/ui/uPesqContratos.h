#pragma once

#include "core/data/BaseDados.h"
#include "core/ui/UFormBasePesq.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;

namespace sicom {

class TGORVDBGridConsulta;

// The active-on date of the last contract search that had one ("dd.mm.yyyy"); it stays in
// force in later searches, also of later windows, until another date replaces it.
extern QString DATA_EMPENHO;

// Contract search: the filters build one statement whose typed values are all bound
// parameters; the rows go straight into cdsContratos, which the grid shows. On OK the caller
// reads the current row of cdsContratos (CODIGO and the other columns) before it frees the
// window.
class TfrmPesqContratos : public TFormBasePesq
{
    Q_OBJECT
public:
    explicit TfrmPesqContratos(QWidget* parent = nullptr);
    ~TfrmPesqContratos() override;

    // The chosen contract's code, or none when cancelled or nothing was found.
    static std::optional<QString> EscolherCodigo(const QString& formOrigem, QWidget* parent = nullptr);

    QString FORM_ORIGEM; // "RECEITAS", "EMPENHOS" or any other caller
    QString Licitacao; // a procurement process to impose
    QString Fornecedor; // a creditor code to impose

    SqlDataSet cdsContratos;
    SqlDataSet cdsObjeto; // the full object of the current contract

    QLineEdit* edtCodigo;
    QLineEdit* edtDtAss;
    QLineEdit* edtDtPub;
    QLineEdit* edtObjeto;
    QLineEdit* Defor;
    QLineEdit* ednome;
    QLineEdit* contratonum;
    QLineEdit* EdProcLic;
    QComboBox* cboModalidade;
    QLineEdit* edtlicitacao;
    QLineEdit* edModalidade;
    QLineEdit* edtermo;
    QCheckBox* checkvigencia;
    QLineEdit* edAtivo;
    QGroupBox* PnVigencia;
    QLineEdit* edFimDe;
    QLineEdit* edFimAte;
    QPushButton* BtnPesquisar;
    TGORVDBGridConsulta* DBGrid1;
    QLabel* lblValor;
    QLabel* lblAditado;
    QStackedWidget* PageValores;
    QWidget* TabDespesa;
    QWidget* TabReceita;
    QWidget* TabIndefinido;
    QPlainTextEdit* MemoObjeto;

    // The search ("&Pesquisar"): builds the statement, fetches, filters by origin.
    void Pesquisar();
    // The statement and its parameters for the filters as they are now (without the order).
    QString MontarConsulta(QVariantList& params);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window is built panel by panel, then the filters' keys and exits.
    QGroupBox* MontarFiltros();
    QWidget* MontarRodape();
    void LigarFiltros(QGroupBox* filtros);
    void FiltrarOrigem();
    void AoMoverRegistro();
    void MostrarValores(const QString& tipoContrato);
    QLabel* valor(QWidget* pai, const QString& nome);

    int m_ouvinte = 0;
    int m_registroMostrado = -1;
};

extern TfrmPesqContratos* frmPesqContratos;

} // namespace sicom
