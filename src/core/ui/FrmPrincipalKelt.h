#pragma once

#include "core/data/ClientDataSet.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTimer;
class QToolButton;

namespace sicom {

class TBarraGrupos;
class TDM;

// The program's main window: parent of the child windows, group bar on the left, status bar,
// and the start-up checks run when it first shows.
class TFrmPrincipalKelt_Sicom : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int AnoPermitido = 2017;
    static constexpr int ScriptMinimo = 9085;
    static constexpr int VersaoMinimaZorni8 = 800212;

    explicit TFrmPrincipalKelt_Sicom(QWidget* parent = nullptr);
    ~TFrmPrincipalKelt_Sicom() override;

    // Start-up: connection, year, schema script, auxiliary tool, standard funding-source table.
    // Runs once, queued after the first show; a test may call it directly instead.
    void FormShow();
    // Whether the current connection passed the start-up checks. A connection made after the
    // start-up (the database was locked then, or the link was lost) runs them first; a refused
    // database stays refused and its message is shown again. Generation, data fix-ups and the
    // settings and register windows use the connection only when this is true.
    bool ConexaoLiberada();
    // Data fix-ups run before the generation, entity and extra-budget windows open.
    void AplicaUpdate();
    void BtnErrosClick(); // "Log de Erros"
    void BtnAnalisadorClick(); // "Analisador Web"
    void SpeedButton5Click(); // "Sair"

    // Opens a registered window as a maximised child window, after closing the active one;
    // returns it, or null when it is not available or the active window refused to close.
    QWidget* AbrirJanelaMdi(const QString& classe);
    // Opens a registered window modally and destroys it afterwards.
    void AbrirJanelaModal(const QString& classe, bool donoJanelaPrincipal);

    // The address of the court's analyser page: key Analisador_Web of [TCEMS] in the module's
    // settings file, else the court's page.
    static QString EnderecoAnalisadorWeb();
    static const QString EnderecoAnalisadorPadrao;

    QMdiArea* AreaMdi() const { return m_mdi; }
    TBarraGrupos* BarraGrupos() const { return m_barra; }
    // Whether a start-up check asked the window to close.
    bool FechamentoSolicitado() const { return m_fechamentoSolicitado; }
    // Whether the start-up rebuilt the standard funding-source table.
    bool TabelaPadraoCriada() const { return m_tabelaPadraoCriada; }
    // The objectNames of the group bar's items, in the bar's order (known before any window is
    // made: a sweep generates one test per item from them).
    static QStringList NomesDosItens();

    ClientDataSet CdsLOG1 { QStringLiteral("CdsLOG1") };
    QString AnoATU;

protected:
    void showEvent(QShowEvent* event) override;
    // The open child window closes first, as on "Sair": one with typed cells asks about them, one
    // that saves on closing saves. A child that stays open keeps the program open.
    void closeEvent(QCloseEvent* event) override;

private:
    struct Item;
    static const QList<Item>& ItensBarra();

    void FormCreate();
    void MontarTopo();
    void MontarBarraGrupos();
    void MontarBarraStatus();
    void AtualizarRelogio();
    void RolarTexto();

    void ItemClick(const Item& item);
    bool FecharJanelaAtiva(); // false when the active child refused to close
    QMdiSubWindow* JanelaAtiva() const;
    void AvisarEmDesenvolvimento(const QString& legenda);

    // The start-up checks on the current connection; true when they all passed. At the
    // start-up (inicio) the group bar is also closed.
    bool VerificarConexao(bool inicio);
    // Start-up steps; false ends the start-up (error already shown).
    bool Conectar();
    bool AbrirCliente();
    bool VerificarAno();
    void MostrarDadosCliente(bool fecharGrupos);
    bool VerificarScript();
    void VerificarZorni8();
    void VerificarTabelaPadrao();
    void SolicitarFechamento();
    void MensagemFalha(const QString& texto);
    void Recusar(const QString& texto); // a check's refusal: shown now and at each later use

    bool CopiarTiposExtra();

    QMdiArea* m_mdi = nullptr;
    TBarraGrupos* m_barra = nullptr;
    QLabel* m_labAno1 = nullptr;
    QLabel* m_labAno2 = nullptr;
    QToolButton* m_sair = nullptr;
    QLabel* m_rolagem = nullptr;
    QLabel* m_data = nullptr;
    QLabel* m_hora = nullptr;
    QLabel* m_exerc = nullptr;
    QLabel* m_cliente = nullptr;
    QLabel* m_versao = nullptr;
    QTimer* m_relogio = nullptr;
    QTimer* m_letreiro = nullptr;
    QString m_textoRolagem;

    bool m_formShowExecutado = false;
    bool m_configuracaoInvalida = false; // GORV.INI cannot name the database
    bool m_verificacaoFalhou = false; // a check refused the database or the suite's tool
    QString m_mensagemRecusa; // that check's message, shown again at each refused use
    bool m_liberada = false; // the checks passed on the connection of m_geracaoLiberada
    quint64 m_geracaoLiberada = 0;
    TDM* m_dm = nullptr; // the data module whose connection this window checks
    bool m_fechamentoSolicitado = false;
    bool m_bancoRecusado = false; // year or schema refused: nothing is written to it
    bool m_tabelaPadraoCriada = false;
};

extern TFrmPrincipalKelt_Sicom* FrmPrincipalKelt_Sicom;

} // namespace sicom
