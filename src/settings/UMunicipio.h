#pragma once

#include "core/data/ClientDataSet.h"
#include "core/ui/SaidaJanela.h"
#include "settings/CamposVinculados.h"
#include "settings/ModoEdicao.h"
#include "settings/TipoOrgao.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace sicom {

class TGORVDBGridConsulta;
class TPainelTitulo;

// The court municipality (CADCLI.COD_MUNIC, chosen once) and the organ-type file TIPO_ORGAO.XML
// of the year's data folder: the municipality's organs with their court organ type.
class TFrmMunicipio : public QDialog, public SaidaJanela
{
    Q_OBJECT
public:
    explicit TFrmMunicipio(QWidget* parent = nullptr);
    ~TFrmMunicipio() override;

    TPainelTitulo* PnTitulo;
    QComboBox* ComboMUN;
    QLineEdit* EdtCodMunicipio;
    QLineEdit* EdtMunicipio;
    QLineEdit* EdtCodOrgao;
    QLineEdit* EdtOrgao;
    QComboBox* ComboTipoOrgao;
    TGORVDBGridConsulta* DBGrid1;
    QPushButton* BtnIncluir;
    QPushButton* BtnAlterar;
    QPushButton* BtnExcluir;
    QPushButton* BtnOk; // "Confirmar"
    QPushButton* BtnFechar;

    ClientDataSet CdsMunOrg; // the file's rows, shown filtered by the municipality

    int IndiceComboMun = -1;
    MunicipioTce Municipio; // the chosen municipality

    void FormShow();
    void ComboMUNChange();
    void FazTipoORGAO();
    void GravaXML();
    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnOkClick();
    void BtnExcluirClick();
    void BtnFecharClick();
    void DBGrid1CellClick();
    // "Fecha&r", Esc in browse mode, the title bar's and the program's close: PodeSair first.
    void reject() override;
    // An organ being typed is asked about, as "Cancelar" does.
    bool PodeSair() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ModoConsulta();
    void RestaurarComboMunicipio();
    bool Editando() const;
    void MostrarTipoDaLinha();
    int CodMunicConfigurado(bool* vazio);
    bool Conferir();
    // What the organ's fields show, to tell a typed change from the row as read.
    QStringList TextosDigitados() const;
    // Writes the file; when it cannot, runs desfazer and says why, ending with orientacao.
    bool GravarArquivo(const std::function<void()>& desfazer, const QString& orientacao);

    CamposVinculados m_campos;
    ModoEdicao m_modo;
    QString m_pastaDados;
    QString m_pastaTabelas;
    int m_ouvinte = 0;
    bool m_mostrada = false;
    bool m_incluindo = false;
    QVariant m_codigoOriginal; // organ code of the row being changed
};

extern TFrmMunicipio* FrmMunicipio;

} // namespace sicom
