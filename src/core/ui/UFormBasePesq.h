#pragma once

#include <QDialog>

#include <functional>
#include <span>

class QFrame;
class QLabel;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace sicom {

class ClientDataSet;
class TGORVDBGridConsulta;
class TPainelTitulo;

// A column of a search's result grid: field, title and width.
struct ColunaResultado
{
    const char* campo;
    const char* titulo;
    int largura;
};

// Base layout of the search windows: title bar, a body for the filters and the grid, the bar
// with the record navigation, new/alter/delete and confirm/cancel, and a two-pane status bar.
// Confirmar closes with Accepted, Cancelar (and Esc) with Rejected; the other handlers belong
// to the windows built on it.
class TFormBasePesq : public QDialog
{
    Q_OBJECT
public:
    explicit TFormBasePesq(QWidget* parent = nullptr);

    TPainelTitulo* PnTitulo;
    QWidget* Corpo; // the window's filters and grid go here
    QFrame* PnConf;
    QToolButton* BtnPrimeiro;
    QToolButton* BtnAnterior;
    QToolButton* BtnProximo;
    QToolButton* BtnUltimo;
    QPushButton* BtnNovo;
    QPushButton* BtnAlterar;
    QFrame* PnExcluir; // hidden until a window shows its delete button
    QPushButton* BtnExcluir;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;
    QStatusBar* stsBar;
    QLabel* stspn1;
    QLabel* stspn2;

protected:
    // The result grid of the body (DBGrid1): a double click or Enter on a row confirms.
    TGORVDBGridConsulta* NovaGradeResultados();
    // The filters' "&Pesquisar" button; pesquisar runs with its errors reported.
    QPushButton* NovoBotaoPesquisar(QWidget* filtros, std::function<void()> pesquisar);
    // The record navigation buttons move through dados (while it is open).
    void NavegarEm(ClientDataSet& dados);
    // " Registro n de m" of dados in the first status pane (zeros while it is closed).
    void MostrarPosicao(const ClientDataSet& dados);
    // Shows dados in grade with these columns, in this order.
    static void MostrarResultados(
        TGORVDBGridConsulta* grade, ClientDataSet& dados, std::span<const ColunaResultado> colunas);

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_centralizado = false;
};

} // namespace sicom
