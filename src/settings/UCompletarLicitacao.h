#pragma once

#include "core/data/BaseDados.h"
#include "settings/JanelaCadastro.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace sicom {

// Completes the procurement of the commitments made without competition (inexigibilidade):
// the process, the procurement and its modality number, picked from the procurement search.
class TFrmCompletarLicitacao : public TJanelaAbertura
{
    Q_OBJECT
public:
    explicit TFrmCompletarLicitacao(QWidget* parent = nullptr);
    ~TFrmCompletarLicitacao() override;

    // The modality number: the digits of the modality's number in four places, "/", and the
    // process year (characters 8 and 9 of "000123/17").
    static QString NumeroModalidade(const QString& licitacao, const QString& proclic);

    SqlDataSet Cds;
    QComboBox* ComboEntidade;
    QComboBox* ComboPeriodo;
    TGORVDBGridConsulta* DBGrid1;
    QWidget* PnDados;
    QLineEdit* EdtTipo;
    QLineEdit* EdtNumEmp;
    QLineEdit* EdtDataEmissao;
    QLineEdit* EdtValor;
    QLineEdit* EdtProcLic;
    QPushButton* BtnConsultaLic;
    QPushButton* BtnAlterar;
    QPushButton* BtnOk; // "Confirmar"
    QPushButton* BtnFechar;

    void FormShow() override;
    void CarregarLista();
    void BtnAlterarClick();
    void BtnConsultaLicClick();
    bool BtnOkClick(); // true when saved

private:
    // The window is built panel by panel, then its signals.
    QHBoxLayout* MontarFiltros();
    void MontarGrade();
    void MontarDados();
    QFrame* MontarBotoes();
    void LigarSinais();
    void HabilitarDados(bool sim);
    void MostrarLinha();

    int m_ouvinte = 0;
};

} // namespace sicom
