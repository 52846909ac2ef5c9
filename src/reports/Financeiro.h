#pragma once

#include "core/base/Relogio.h"
#include "reports/Mensal_Anexo_I.h"
#include "reports/RelatorioERRO.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace sicom {

class TFrmAnexos;
struct CamposVinculo;
struct PedidoAnexo;

// The financial window ("Financeiro"): a dialog with its own month, scope (consolidated, one
// entity, an entity group), application code and switch on reserve commitments, that prints the
// month's financial balance statement with revenue and expense side by side (month and total
// columns). It stays open for another run until "Cancelar".
class TFrmFinanceiro : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char* TituloAviso = "Atenção";

    explicit TFrmFinanceiro(TFrmAnexos* catalogo, QWidget* parent = nullptr);
    ~TFrmFinanceiro() override;

    // The catalogue's entry: the dialog, modal, freed when it closes.
    static void Abrir(const PedidoAnexo& pedido);

    // The budget revenue titles (the first two characters of a budget revenue line) that the
    // revenue table lacks, in code order.
    static QStringList TitulosReceitaAusentes();

    // What the side-by-side printout shows besides the lines.
    struct Cabecalho
    {
        CabecalhoCliente cliente;
        int ano = 0;
        QString titulo; // "BALANCETE FINANCEIRO DE MAIO DE 2017"
        QString segundoTitulo; // the scope; empty: not shown
        QString dataAssinatura;
        Assinaturas assinaturas;
        bool dataRodape = true; // "Impresso em" under the signatures (the catalogue's choice)
    };
    // The statement's warning (Balancete::aviso) prints under both sides when they do not balance.
    static std::unique_ptr<Report> Criar(const Balancete& balancete, const Cabecalho& cabecalho);
    static ReportDocument Montar(
        const Balancete& balancete, const Cabecalho& cabecalho, const QDateTime& printTime = Agora());

    // The run of "OK" up to the laid-out pages: the checks and their messages, the lines and the
    // layout; nothing when a check stopped it. BitBtn1Click shows the result in the preview.
    std::optional<ReportDocument> Gerar(const QDateTime& printTime = Agora());

    QComboBox* EdtMes;
    QGroupBox* REntidade;
    QRadioButton* RbConsolidado;
    QRadioButton* RbEntidade;
    QRadioButton* RbGrupo;
    QWidget* PnEntidade;
    QLineEdit* EdtEntidade;
    QToolButton* SpEntidade;
    QLabel* LbEntidade;
    QWidget* PnGrupo;
    QLineEdit* EdtGrupo;
    QToolButton* SpGrupo;
    QLabel* LbGrupo;
    QCheckBox* CkVinculo;
    QWidget* PnVinculo;
    QLineEdit* editvincpre;
    QLineEdit* editvinccod;
    QToolButton* BtnVinculo;
    QLabel* LbVinGrupo;
    QLabel* LbVinCodigo;
    QGroupBox* GbReserva;
    QCheckBox* CkReserva;
    QProgressBar* EV;
    QProgressBar* Ev2;
    QPushButton* BitBtn1;
    QPushButton* BtnCancelar;

    void REntidadeClick();
    void CkVinculoClick();
    void EdtEntidadeExit();
    void EdtGrupoExit();
    void SpEntidadeClick();
    void SpGrupoClick();
    void editvincpreExit();
    void editvinccodExit();
    void BtnVinculoClick();
    void BitBtn1Click();

private:
    // The dialog is built group by group, then its signals.
    QGroupBox* MontarMes();
    QGroupBox* MontarEntidade();
    QWidget* MontarVinculo();
    QGroupBox* MontarReserva();
    QHBoxLayout* MontarBotoes();
    void LigarSinais();
    CamposVinculo Vinculo() const;
    TFrmAnexos* m_catalogo;
};

} // namespace sicom
