#pragma once

#include "core/data/BaseDados.h"
#include "settings/JanelaCadastro.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace sicom {

class TFrmPesqReceitasTCE;
class TGORVDBGridConsulta;
class TPainelTitulo;
class TabelaReceitasTce;

// The court's revenue code (RECDIS.COD_MS) of every budget revenue line of the year: filled
// from the court's revenue table when the window opens, picked from that table (F3) or cleared
// (Delete), and saved with "Confirmar".
class TFrmConfigReceita : public TJanelaFilha
{
    Q_OBJECT
public:
    explicit TFrmConfigReceita(QWidget* parent = nullptr);
    ~TFrmConfigReceita() override;

    TPainelTitulo* PnTitulo;
    TGORVDBGridConsulta* DBGrid1;
    QLabel* LblDica;
    QPushButton* BtnConfirmar;
    QPushButton* BtnFechar;
    SqlDataSet CdsConfigRec;

    void FormShow();
    void AbrirPesquisa(); // F3
    void ApagarCodigo(); // Delete
    bool BtnConfirmarClick();
    void BtnFecharClick();
    // The picked court code into the current line (pending until "Confirmar").
    void GravarCodigoEscolhido(const QString& codigo);
    bool TemPendentes() const;
    TFrmPesqReceitasTCE* Pesquisa() const;

protected:
    void showEvent(QShowEvent* event) override;
    void AoFechar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void AbrirLinhas();
    void PrimeiroPreenchimento(const TabelaReceitasTce& tabela);
    void Completar(const TabelaReceitasTce& tabela);
    bool GravarPreenchimento();
    void OrdenarPorColuna(int coluna);

    QPointer<TFrmPesqReceitasTCE> m_pesquisa;
    bool m_mostrada = false;
};

extern TFrmConfigReceita* FrmConfigReceita;

} // namespace sicom
