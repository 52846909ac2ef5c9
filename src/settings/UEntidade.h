#pragma once

#include "settings/CamposVinculados.h"
#include "settings/JanelaCadastro.h"
#include "settings/ModoEdicao.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace sicom {

class TGORVDBGridConsulta;
class TPainelTitulo;

// The court settings and the address of each entity (TABEMPRESA): the court organ picked from
// TIPO_ORGAO.XML, its organ type, budget unit, consolidation number and balance-sheet type.
class TFrmEntidade : public TJanelaFilha
{
    Q_OBJECT
public:
    explicit TFrmEntidade(QWidget* parent = nullptr);
    ~TFrmEntidade() override;

    TPainelTitulo* PnTitulo;
    TGORVDBGridConsulta* DBGrid1;
    QTabWidget* PageControl1;
    QLineEdit* EdtEMPRESA;
    QLineEdit* EdtNOME;
    QLineEdit* EdtCGC;
    QLineEdit* EdtENDERECO;
    QLineEdit* EdtBAIRRO;
    QLineEdit* EdtCEP;
    QLineEdit* EdtFONE;
    QLineEdit* EdtFAX;
    QComboBox* CbEnt;
    QLabel* LblTipoOrgao;
    QLineEdit* EdtTIPO_TCE;
    QLineEdit* EdtCOD_UNID;
    QLineEdit* EdtCOD_TCE;
    QComboBox* CbTIPO_TCE2;
    QPushButton* BtnAlterar;
    QPushButton* BtnOk; // "Confirmar"
    QPushButton* BtnFechar;

    QString TextoEnt; // the organ entry last picked

    void FormShow();
    void Pesquisar_Orgao();
    bool VerificaSeExisteOrgao();
    void BtnAlterarClick();
    void BtnOkClick();
    void BtnFecharClick();
    void CbEntChange();
    void CbEntExit();

    static QString TextoSemOrgao();
    // The title bar's and the program's close ask about a row being typed, as its buttons do.
    bool PodeSair() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The window is built panel by panel, then its signals.
    void MontarLista();
    void MontarDados();
    QFrame* MontarBotoes();
    void LigarSinais();
    void ModoConsulta();
    bool Editando() const;

    CamposVinculados m_campos;
    ModoEdicao m_modo;
    QString m_pastaDados;
    int m_ouvinte = 0;
    bool m_mostrada = false;
    bool m_arquivoPronto = false; // TIPO_ORGAO.XML found at the opening
};

extern TFrmEntidade* FrmEntidade;

} // namespace sicom
