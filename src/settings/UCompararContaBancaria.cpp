/*
 * Puts the year's bank accounts with a nonzero opening balance beside the previous year's accounts
 * with a nonzero closing balance, so that CLASSPI can be set on the year's side. CdsAtual is
 * opened on the current connection and saved to DESCON by CONTA. The previous year's base and its
 * dataset are created in FormShow, not in the constructor, and are owned by the window until it is
 * destroyed. Only CLASSPI edits are kept pending until Gravar or the close guard saves them.
 */
#include "settings/UCompararContaBancaria.h"

#include "core/base/Dialogs.h"
#include "core/data/DataSetModel.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/UFormBase.h"
#include "core/ui/uAppException.h"
#include "settings/ConsultasJanela.h"
#include "settings/GravacaoPendentes.h"
#include "settings/MontagemJanela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace sicom {

namespace {

// The balance column is substituted three times, for example "SALDOINICIAL" for the year and
// "SALDO" for the previous year. Rows with a zero balance are left out, and rows are sorted by
// entity and then by balance.
QString ListaContas(const QString& saldo)
{
    return QStringLiteral("SELECT EMPRESA, CONTA, FONGRUPO, FONCODIGO, VINGRUPO, %1, CLASSPI FROM DESCON "
                          "WHERE %1 <> 0 ORDER BY EMPRESA, %1, FONGRUPO, FONCODIGO, VINGRUPO")
        .arg(saldo);
}

// Both grids get the same columns, with only the balance column and its title differing.
void MostrarContas(
    TGORVDBGridConsulta* grade, ClientDataSet* dados, const QString& saldo, const QString& titulo)
{
    const QList<QPair<QString, QString>> colunas { { QStringLiteral("EMPRESA"), QStringLiteral("Empresa") },
        { QStringLiteral("CONTA"), QStringLiteral("Conta") },
        { QStringLiteral("FONGRUPO"), QStringLiteral("Grp.") },
        { QStringLiteral("FONCODIGO"), QStringLiteral("Esp.") },
        { QStringLiteral("VINGRUPO"), QStringLiteral("Det.") }, { saldo, titulo },
        { QStringLiteral("CLASSPI"), QStringLiteral("Tipo") } };
    MostrarNaGrade(grade, dados, colunas);
    grade->SetPrimeiraLinhaAoOrdenar(true);
}

} // namespace

TFrmCompararContaBancaria::TFrmCompararContaBancaria(QWidget* parent)
    : TJanelaAbertura(parent)
    , CdsAtual(DM->Conexao, QStringLiteral("CdsAtual"))
{
    PrepararJanela(this, "FrmCompararContaBancaria",
        QStringLiteral("COMPARAR TIPO DE CONTA BANCÁRIA ENTRE EXERCÍCIOS"), 1100, 580);
    CdsAtual.SetUpdateTable(QStringLiteral("DESCON"));
    CdsAtual.SetKeyFields({ QStringLiteral("CONTA") });

    PnTitulo = TPainelTitulo::Novo(this, windowTitle());
    LblAtual = new QLabel(this);
    LblAtual->setObjectName(QStringLiteral("LblAtual"));
    LblAnterior = new QLabel(this);
    LblAnterior->setObjectName(QStringLiteral("LblAnterior"));
    DBGridAtual = new TGORVDBGridConsulta(this);
    DBGridAtual->setObjectName(QStringLiteral("DBGridAtual"));
    MostrarContas(DBGridAtual, &CdsAtual, QStringLiteral("SALDOINICIAL"), QStringLiteral("Saldo Inicial"));
    // CLASSPI is the only editable column, and the grid offers it only as a pick list.
    DBGridAtual->Model()->setReadOnly(false);
    DBGridAtual->Model()->setEditableFields({ QStringLiteral("CLASSPI") });
    DBGridAtual->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    // The bank-balance file knows the account classes 1 to 5 only: those are offered.
    TGORVDBGridConsulta::FormaCelula classes { TGORVDBGridConsulta::TipoCelula::Lista };
    classes.opcoes = { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
        QStringLiteral("5") };
    DBGridAtual->SetFormaCelula(QStringLiteral("CLASSPI"), classes);
    // Its dataset is attached in FormShow, once the previous year's database has opened.
    DBGridAnterior = new TGORVDBGridConsulta(this);
    DBGridAnterior->setObjectName(QStringLiteral("DBGridAnterior"));

    const BarraAcaoFechar barra
        = NovaBarraAcaoFechar(this, "BtnGravar", QStringLiteral("Gravar"), [this] { BtnGravarClick(); });
    QFrame* barraBotoes = barra.barra;
    BtnGravar = barra.acao;
    BtnFechar = barra.fechar;
    // The close guard calls BtnGravarClick for unsaved CLASSPI changes.
    GuardarPendentes({ &CdsAtual }, [this] { return BtnGravarClick(); });

    auto* grades = new QGridLayout();
    grades->setContentsMargins(8, 8, 8, 8);
    grades->addWidget(LblAtual, 0, 0);
    grades->addWidget(LblAnterior, 0, 1);
    grades->addWidget(DBGridAtual, 1, 0);
    grades->addWidget(DBGridAnterior, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PnTitulo);
    layout->addLayout(grades, 1);
    layout->addWidget(barraBotoes);
}

TFrmCompararContaBancaria::~TFrmCompararContaBancaria()
{
    // Pending edits are dealt with first. Then the previous year's dataset is released before the
    // BaseAnterior whose connection it uses.
    DescartarPendentes({ &CdsAtual });
    CdsAnterior.reset();
    Anterior.reset();
}

void TFrmCompararContaBancaria::FormShow()
{
    const QString ano = DM->ExercicioAtual;
    // When NoExercicioDoBanco fails, FormShow stops early and neither grid is filled.
    if (!NoExercicioDoBanco(this))
        return;
    LblAtual->setText(ano);
    CdsAtual.Close();
    CdsAtual.Open(ListaContas(QStringLiteral("SALDOINICIAL")));
    AjustarColunas(DBGridAtual, 60);
    Anterior = std::make_unique<BaseAnterior>(DM->Conexao);
    LblAnterior->setText(Anterior->Ano());
    // Failure leaves the previous year's grid empty, while the year's grid stays editable.
    if (!Anterior->Aberta()) {
        dialogs().Error(Anterior->Mensagem(), QStringLiteral("Atenção"));
        return;
    }
    // The dataset lives on the previous year's connection, so it is held for as long as Anterior.
    CdsAnterior = std::make_unique<SqlDataSet>(Anterior->Conexao(), QStringLiteral("CdsAnterior"));
    CdsAnterior->Open(ListaContas(QStringLiteral("SALDO")));
    MostrarContas(DBGridAnterior, CdsAnterior.get(), QStringLiteral("SALDO"), QStringLiteral("Saldo Final"));
    DBGridAnterior->Model()->setReadOnly(true);
    AjustarColunas(DBGridAnterior);
}

bool TFrmCompararContaBancaria::BtnGravarClick()
{
    return GravarPendentes(this, CdsAtual, QStringLiteral("Erro ao Gravar o Registro!"),
        QStringLiteral("Salvo com sucesso!"), QString());
}

} // namespace sicom
