#pragma once

#include "core/data/ClientDataSet.h"
#include "settings/JanelaCadastro.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace sicom {

class TGORVDBGridConsulta;

// Checks the funding source of every expense line, bank or cash account and revenue line against
// the court's standard table (FONTEREC_PADRAO, 2017/MS), lists each line that fails, lets the
// user pick replacement codes (F2 group, F3 especificação, F4 detalhamento) and writes them back.
// The list is also kept in ERROS_FONTERECURSO.XML of the year's data folder.
class TFrmConfigFonteRecurso : public TJanelaFilha
{
    Q_OBJECT
public:
    explicit TFrmConfigFonteRecurso(QWidget* parent = nullptr);

    static QString NomeArquivo(); // ERROS_FONTERECURSO.XML
    static QString CaminhoArquivo(); // in the year's data folder

    QLabel* LblTitulo;
    QLineEdit* CampoPesq;
    TGORVDBGridConsulta* DbgFichas;
    QPushButton* BtnAnalisar;
    QPushButton* BtnConfirma;
    QPushButton* BtnPadrao;
    QPushButton* BtnDescricaoFR;
    QPushButton* BtnFechar;
    QLabel* LblPortaria;
    ClientDataSet CdsFonteRecurso;

    void Analisar();
    void BtnAnalisarClick();
    void BtnConfirmaClick();
    void BtnPadraoClick();
    void BtnDescricaoFRClick();
    void CampoPesqChange();
    // F2 / F3 / F4 on the current row; true when the key was one of them.
    bool EscolherPara(int tecla);
    // Picks not yet written: "Gravar as alterações?" (Sim writes them); whether they may go.
    bool PodeSair() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // The list, with the codes picked meanwhile, goes to the working file as the window closes.
    void AoFechar() override;

private:
    bool m_escolhasPendentes = false; // a pick not yet written by "Confirmar"
    void CriarLista();
    void MostrarLista();
    void Gravar();
    bool Reescrever(const QString& tipo, const QString& ficha, int empresa, const QStringList& campos,
        const QVariantList& valores);
};

} // namespace sicom
