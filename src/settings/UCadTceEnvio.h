#pragma once

#include "core/data/BaseDados.h"
#include "core/ui/CampoData.h"
#include "settings/CamposVinculados.h"
#include "settings/JanelaCadastro.h"

#include <QDialog>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
#include <QPushButton>
class QTabWidget;

namespace sicom {

// The months already sent to the court (TCE_ENVIO), per state, entity, year and month. The
// generation run refuses a month whose previous month is not registered here.
class TFrmCadTceEnvio : public TJanelaAbertura
{
    Q_OBJECT
public:
    explicit TFrmCadTceEnvio(QWidget* parent = nullptr);

    SqlDataSet CdsTceEnvio; // the row being edited, by its key
    SqlDataSet CdsLista; // every year of the chosen entity
    QString vsUF;
    QString vsExercicio;

    QTabWidget* PageControl;
    QWidget* TabVisualizar;
    QWidget* TabCadastro;
    QComboBox* ComboTipoENT;
    TGORVDBGridConsulta* DBGrid1;
    QLabel* LabRegistros;
    QLineEdit* EdtAno;
    QLineEdit* EdtMes;
    TCampoData* EdtDtEnvio;
    QLineEdit* EdtEmpresa;
    QLabel* LABELEMPRESA;
    QPushButton* BtnInserir;
    QPushButton* BtnAlterar;
    QPushButton* BtnExcluir;
    QPushButton* BtnImprimir;
    QPushButton* BtnOk;
    QPushButton* BtnCancelar;
    QPushButton* BtnVoltar;

    void FormShow() override;
    void ComboTipoENTChange();
    void BtnInserirClick();
    void EdtMesExit();
    void DBGrid1DblClick();
    void BtnAlterarClick();
    void BtnOkClick();
    void BtnExcluirClick();
    void BtnCancelarClick();
    void BtnImprimirClick();
    bool Editando() const { return BtnOk->isEnabled(); }
    bool PodeSair() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The window is built page by page, then its bar and signals.
    void MontarVisualizar();
    void MontarCadastro();
    QHBoxLayout* MontarBotoes();
    void LigarSinais();
    void Modo(bool edicao);
    bool CarregarLinha(const QVariant& uf, const QVariant& empresa, const QVariant& ano, const QVariant& mes);
    void AbrirLista();
    void MostrarCadastro(bool mostrar);

    CamposVinculados m_campos;
    QStringList m_lidos; // the fields as the edit began
};

} // namespace sicom
