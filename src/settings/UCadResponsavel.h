#pragma once

#include "core/data/BaseDados.h"
#include "core/ui/CampoData.h"
#include "settings/CamposVinculados.h"
#include "settings/JanelaCadastro.h"
#include "settings/ModoEdicao.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace sicom {

class NavegacaoTeclado;
class TGORVDBGridConsulta;
class TPainelTitulo;

// The register of the persons responsible for each entity (RESPONSAVEIS), which the monthly
// files read by role and the annex reports for their signatures. At its first opening on an
// empty register it brings in the persons kept in the older columns of TABEMPRESA; it can
// import the previous year's register.
class TFrmCadResponsavel : public TJanelaAbertura
{
    Q_OBJECT
public:
    explicit TFrmCadResponsavel(QWidget* parent = nullptr);
    ~TFrmCadResponsavel() override;

    // The roles, in the list's order, and the kinds of appointment.
    static const QStringList& TiposCargo();
    static const QStringList& SituacoesCargo();

    TPainelTitulo* PnTitulo;
    QTabWidget* PageControl1;
    QLineEdit* EdtEMPRESA;
    QToolButton* BtnLocEmpresa;
    QLabel* LABELEMPRESA;
    QLineEdit* EdtCODIGO;
    QLineEdit* EdtNOME;
    QLineEdit* EdtCARGO;
    QFrame* PnTipoCargo;
    QComboBox* CbTIPO_RELAT;
    QFrame* PnProvimento;
    QComboBox* CbPROVIMENTO;
    QLineEdit* EdtCPF;
    QLineEdit* EdtRG;
    QLineEdit* EdtORGAO_EXP;
    QLineEdit* EdtMATRICULA;
    QLineEdit* EdtENDERECO;
    QLineEdit* EdtNUMERO;
    QLineEdit* EdtCOMPLEMENTO;
    QLineEdit* EdtBAIRRO;
    QLineEdit* EdtMUNICIPIO;
    QLineEdit* EdtESTADO;
    QLineEdit* EdtCEP;
    QLineEdit* EdtDDDFONE;
    QLineEdit* EdtFONE;
    QLineEdit* EdtEMAIL;
    QLineEdit* EdtFILIACAO;
    TCampoData* EdtDATA_INICIO;
    TCampoData* EdtDATA_FIM;
    QLineEdit* EdtCRC;
    QComboBox* CbUF_CRC;
    QLineEdit* EdtRAZAO_EMPRESA_TERC;
    QLineEdit* EdtCNPJ_EMPRESA_TERC;
    QLineEdit* EdtPesquisa;
    QComboBox* CbCampo;
    QPushButton* BtnPesquisar;
    QLabel* LblRegistros;
    TGORVDBGridConsulta* DBGrid1;
    QPushButton* BtnInserir;
    QPushButton* BtnAlterar;
    QPushButton* BtnExcluir;
    QPushButton* BtnImportar;
    QCheckBox* ChkExcluirAnteriores;
    QPushButton* BtnPrimeiro;
    QPushButton* BtnAnterior;
    QPushButton* BtnProximo;
    QPushButton* BtnUltimo;
    QPushButton* BtnOk;
    QPushButton* BtnCancelar;
    QPushButton* BtnVoltar;

    SqlDataSet CdsResponsavel; // the person shown, by EMPRESA and CODIGO
    SqlDataSet CdsLista; // the list page

    void FormShow() override;
    void FazImportacaoTabEmpresa();
    int AchaProxRegistro();
    void FazSQLResponsavel(bool pesquisar);
    void CarregarResponsavel(int empresa, int codigo);
    enum class Direcao { Primeiro, Anterior, Proximo, Ultimo };
    void NavegaRegistros(Direcao direcao);
    void BtnInserirClick();
    void BtnAlterarClick();
    void BtnOkClick();
    void BtnExcluirClick();
    void BtnCancelarClick();
    void BtnImportarClick();
    void EdtEMPRESAExit();
    void EdtCPFExit();
    void BtnLocEmpresaClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The window is built page by page, then its button bar and the signals.
    void MontarCadastro();
    void CriarCamposCadastro(QWidget* cadastro, NavegacaoTeclado* navegacao);
    void DisporCadastro(QGridLayout* grade);
    void MontarVisualizar();
    QFrame* MontarBotoes();
    void LigarSinais();
    void ModoConsulta();
    void ModoEdicao();
    bool Editando() const;
    bool PessoaMostrada() const;
    void CarregarSelecionado();
    void MostrarNomeEntidade(const QString& empresa);
    void DesfazerPendentes();
    // What the person's fields show, to tell a typed change from the row as read.
    QStringList TextosDigitados() const;
    // Leaving while a person is edited: "Gravar as alterações?" when anything was typed.
    bool PodeSair() override;

    CamposVinculados m_campos;
    QStringList m_lidos; // TextosDigitados() when the edit began
};

} // namespace sicom
