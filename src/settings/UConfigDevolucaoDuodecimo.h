#pragma once

#include "core/data/BaseDados.h"
#include "settings/JanelaCadastro.h"

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace sicom {

class TGORVDBGridConsulta;
class TPainelTitulo;

// Clears the database's journal lock (CADCLI.TRAVA) for a save and writes the same date back
// when it leaves scope, whatever happened in between. Without a lock date it changes nothing.
class GuardaTrava
{
public:
    GuardaTrava(); // raises when the lock cannot be lifted (nothing changed then)
    ~GuardaTrava();
    GuardaTrava(const GuardaTrava&) = delete;
    GuardaTrava& operator=(const GuardaTrava&) = delete;
    // Writes the date back now; empty when done, else why it failed (the lock stays lifted).
    QString Restaurar();
    std::optional<QDate> Data() const { return m_data; }

private:
    std::optional<QDate> m_data;
    bool m_pendente = false;
};

// Switches an active database trigger off for a save (the change is committed at once: DDL takes
// effect for the statements of later transactions) and on again when it leaves scope. A trigger
// that is missing, already inactive or cannot be switched off is left as it is.
class GuardaGatilho
{
public:
    explicit GuardaGatilho(const QString& nome);
    ~GuardaGatilho();
    GuardaGatilho(const GuardaGatilho&) = delete;
    GuardaGatilho& operator=(const GuardaGatilho&) = delete;
    QString Restaurar(); // empty when done (or nothing to do), else why it failed
    bool Desativado() const { return m_pendente; }

private:
    QString m_nome;
    bool m_pendente = false;
};

class TFrmPesqDevolucao;

// Links each return of a transfer between entities (TRANSFENTIDADE with a negative value) to the
// extra-budget payment of the origin entity (F3) and to the extra-budget receipt of the
// destination entity (F4), for the extra-budget annulment file. Saved with "Confirmar" with the
// journal lock and the two blocking triggers lifted for the save only.
class TFrmConfigDevolucaoDuodecimo : public TJanelaFilha
{
    Q_OBJECT
public:
    explicit TFrmConfigDevolucaoDuodecimo(QWidget* parent = nullptr);
    ~TFrmConfigDevolucaoDuodecimo() override;

    TPainelTitulo* PnTitulo;
    TGORVDBGridConsulta* DBGrid1;
    QLabel* LblDica;
    QPushButton* BtnConfirmar;
    QPushButton* BtnFechar;
    SqlDataSet CdsTransfEntidade;

    void FormShow();
    TFrmPesqDevolucao* AbrirPagamentos(); // F3
    TFrmPesqDevolucao* AbrirRecebimentos(); // F4
    void ApagarVinculos(); // Delete
    bool BtnConfirmarClick();
    void BtnFecharClick();
    // The picked movement into field of the return `devolucao` (pending until "Confirmar");
    // false when that return is no longer in the list.
    bool GravarVinculo(int devolucao, const QString& campo, int movimento);

    static const QString TriggerReceitas;
    static const QString TriggerTransferencias;

protected:
    void showEvent(QShowEvent* event) override;
    void AoFechar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TFrmPesqDevolucao* AbrirPesquisa(QPointer<TFrmPesqDevolucao>& janela, bool pagamentos);

    QPointer<TFrmPesqDevolucao> m_pagamentos;
    QPointer<TFrmPesqDevolucao> m_recebimentos;
    bool m_mostrada = false;
};

// The pick windows of a return's payment and receipt: the candidates of the return that was
// current when they opened; Enter or a double click links the chosen one to that same return.
class TFrmPesqDevolucao : public QDialog
{
    Q_OBJECT
public:
    // Which side of the return is linked.
    struct Lado
    {
        const char* nomeJanela;
        QString titulo;
        QString campo; // IDEXTRAANULADO_MS or IDEXTRAANULADO_MS2
        QString conta; // the return's account the movement must match
        QString entidade; // the return's entity whose movements are listed
        QString menorQue; // " é menor que Valor Devolvido: "
        QString valorDe; // "Valor Transferido: "
        QString contaDe; // "Conta Bancária da Transferência: "
        QString diferenteDe; // " é diferente que da Devolução: "
        // The candidates (ID, CONTA, VALOR, DTLAN, DESCRICAO), narrowed by the return's entity,
        // expense line and date through these conditions (each takes one bound value; a zero
        // entity or line and an empty date leave theirs out), in this order.
        QString consulta;
        QString porEntidade;
        QString porFicha;
        QString ateData;
        QString ordem;
    };

    TFrmPesqDevolucao(TFrmConfigDevolucaoDuodecimo* dono, Lado lado);

    TGORVDBGridConsulta* DBGrid1;
    QLabel* LblDica;
    SqlDataSet CdsPesquisa;

    // Lists the candidates of the return now current in the owner's list.
    void Abrir();
    // Tries to link the chosen candidate; closes when linked.
    bool Escolher();
    int Devolucao() const { return m_devolucao; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The candidates for the return (its entity, expense line and date).
    void Consultar(int entidade, int ficha, const QDate& data);

    TFrmConfigDevolucaoDuodecimo* m_dono;
    Lado m_lado;
    int m_devolucao = 0;
    double m_valor = 0;
    QString m_conta;
};

// The common tail of the refusals: why the court's extra-budget annulment file would refuse it.
QString CaudaRecusaDevolucao();

extern TFrmConfigDevolucaoDuodecimo* FrmConfigDevolucaoDuodecimo;

} // namespace sicom
