#pragma once

#include "core/data/BaseDados.h"
#include "settings/JanelaCadastro.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace sicom {

class TGORVDBGridConsulta;

// The court's code (CODIGO_TCE) and month of inclusion (ENVIADO_TCE) of every account of the
// chart CONPLA_TCE, which the chart and entries files read: typed in the grid, completed with a
// month, imported from or exported to the court's standard correspondence file.
class TFrmPcasp : public TJanelaAbertura
{
    Q_OBJECT
public:
    explicit TFrmPcasp(QWidget* parent = nullptr);
    ~TFrmPcasp() override;

    static QString NomeArquivoPadrao(); // "MS_PLANO_CONTAS_PADRAO_2017.xml"

    QTabWidget* PageControl1;
    QWidget* TabCorrelacao;
    QWidget* TabConfigurar;
    TGORVDBGridConsulta* DBGrid1;
    QPushButton* BtnGravar;
    QPushButton* BtnFechar;
    QLineEdit* EdtMes;
    QPushButton* BtnOk;
    QPushButton* BtnPadrao;
    QLabel* LblVersao;
    QGroupBox* GbPasta;
    QLineEdit* EdtPasta;
    QToolButton* BtnPasta;
    QPushButton* BtnExportar;
    QPushButton* BtnImportar;
    QProgressBar* ProgressBar1;
    SqlDataSet CdsCon;

    void FormShow() override;
    bool BtnGravarClick();
    void BtnOkClick();
    void BtnPadraoClick();
    void BtnImportarClick();
    void BtnExportarClick();
    void BtnPastaClick();

private:
    // The window is built page by page, then its signals.
    void MontarCorrelacao();
    void MontarConfigurar();
    void LigarSinais();
    void Importar(const QString& arquivo);
    void ImportarNumaTransacao(const QString& arquivo, bool limpar);
};

extern TFrmPcasp* FrmPcasp;

} // namespace sicom
