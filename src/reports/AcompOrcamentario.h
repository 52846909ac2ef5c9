#pragma once

// The budget follow-up ("Acompanhamento Orçamentário"): for every expense budget line of the
// chosen scope and budget unit, its appropriation, alterations, reservations, commitments,
// liquidations and payments as of a reference date, with the remaining balance, grouped by
// budget unit and action. A dialog of its own, opened by the annex catalogue, that prints as
// often as the user asks.

#include "reports/RelatorioERRO.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportSignatures.h"

#include <QDate>
#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace sicom {

struct PedidoAnexo;

struct FiltroAcompanhamento
{
    enum Escopo { Consolidado = 0, Entidade = 1, Grupo = 2 };
    int escopo = Consolidado;
    int entidade = 0;
    int grupo = 0;
    QDate data;
    QString unidade; // the budget unit's code, empty for every unit
};

// One row per budget line: FICHA, NOMEACAO, PROJATIV, NOME, DOTAC, CODLO, UNIDADE, the eight
// amounts ALTERMAIS, ALTERMENOS, RESERVA, RESERVAEMP, EMPENHORD, EMPENHO, LIQUIDADO and PAGO
// (null where the line has none) and SALDODOT, TOTRESERVA and SALDO.
std::shared_ptr<TableRowSource> LinhasAcompanhamento(const FiltroAcompanhamento& filtro);

struct CabecalhoAcompanhamento
{
    CabecalhoCliente cliente;
    QString escopo; // "Entidade: ...", "Grupo: ..." or "Consolidado"
    QString dataAssinatura;
    Assinaturas assinaturas;
};
std::unique_ptr<Report> RelatorioAcompanhamento(const FiltroAcompanhamento& filtro,
    const CabecalhoAcompanhamento& cabecalho, std::shared_ptr<const ReportRowSource> linhas);

// The budget units' code length: the longest code of TABUNIDADE, else 6 digits when the
// budget's organ code is shorter than 3 digits and 7 otherwise.
int DigitosUnidade();

class TFrmAcompOrc : public QDialog
{
    Q_OBJECT
public:
    // The signature regions and date come from the catalogue's choice.
    explicit TFrmAcompOrc(
        const QString& dataAssinatura, const Assinaturas& assinaturas, QWidget* parent = nullptr);

    // The catalogue's entry: shows the dialog modally.
    static void Abrir(const PedidoAnexo& pedido);

    QRadioButton* RbConsolidado;
    QRadioButton* RbEntidade;
    QRadioButton* RbGrupo;
    QWidget* PnEmpresa;
    QLineEdit* editempresa;
    QLabel* LABELEMPRESA;
    QToolButton* spEmpresa;
    QWidget* PnGrupo;
    QLineEdit* edgrupo;
    QLabel* LBLGRUPO;
    QToolButton* spGrupo;
    QLineEdit* dataref;
    QLineEdit* Editlocal;
    QToolButton* btnpesqsubuni;
    QPushButton* BtnImprimir;
    QPushButton* BtnCancela;

    // The reference date the dialog opens with: the catalogue's month's last day ("dd.MM.yyyy").
    void DataInicial(const QString& dataFim);
    void REntidadeClick();
    void editempresaExit();
    void edgrupoExit();
    void btnpesqsubuniClick();
    // Checks the choice, reads the rows and prints; false (after saying why) when nothing printed.
    bool BtnImprimirClick();

private:
    bool m_saindo = false;
    QString m_dataAssinatura;
    Assinaturas m_assinaturas;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

} // namespace sicom
