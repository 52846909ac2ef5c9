#include "core/ui/ULocEmpresa.h"

#include "core/data/DataSetModel.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PesquisaComum.h"
#include "core/ui/uAppException.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace sicom {

TFrmLocEmpresa* FrmLocEmpresa = nullptr;

TFrmLocEmpresa::TFrmLocEmpresa(QWidget* parent)
    : QDialog(parent)
    , CdsLocEmpresa(DM->Conexao, QStringLiteral("CdsLocEmpresa"))
{
    setObjectName(QStringLiteral("FrmLocEmpresa"));
    setWindowTitle(QStringLiteral("TCE - MT"));
    resize(500, 380);
    PnTitulo = new TCabecalhoPesquisa(QStringLiteral("Pesquisa Entidades"), this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));

    DBGrid1 = new TGORVDBGridConsulta(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Only the chosen row is highlighted: no alternating colours here.
    DBGrid1->SetCorImpar(Qt::white);
    DBGrid1->SetCorPar(Qt::white);

    BtnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    connect(BtnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    EscolherComDuploCliqueOuEnter(DBGrid1, BtnConfirmar);

    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(6, 6, 6, 6);
    barra->addStretch();
    barra->addWidget(BtnConfirmar);
    barra->addWidget(BtnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PnTitulo);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(barra);
}

TFrmLocEmpresa::~TFrmLocEmpresa()
{
    DBGrid1->setModel(nullptr);
    CdsLocEmpresa.Close();
    if (FrmLocEmpresa == this)
        FrmLocEmpresa = nullptr;
}

void TFrmLocEmpresa::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ExecutarProtegido([this] {
        DBGrid1->setModel(nullptr);
        CdsLocEmpresa.Close();
        CdsLocEmpresa.CommandText = QStringLiteral("select empresa, nome from tabempresa");
        CdsLocEmpresa.Open();
        DataSetModel* modelo = DBGrid1->SetDataSet(&CdsLocEmpresa);
        modelo->setColumns({ QStringLiteral("EMPRESA"), QStringLiteral("NOME") });
        modelo->setColumnTitle(QStringLiteral("EMPRESA"), QStringLiteral("Entidade"));
        modelo->setColumnTitle(QStringLiteral("NOME"), QStringLiteral("Nome"));
        DBGrid1->setColumnWidth(0, 48);
        DBGrid1->setColumnWidth(1, 384);
        DBGrid1->setFocus();
        return true;
    });
}

std::optional<TFrmLocEmpresa::Escolha> TFrmLocEmpresa::Escolher(QWidget* parent)
{
    TFrmLocEmpresa janela(parent);
    if (janela.exec() != QDialog::Accepted || !janela.CdsLocEmpresa.Active()
        || janela.CdsLocEmpresa.IsEmpty())
        return std::nullopt;
    return Escolha { janela.CdsLocEmpresa.FieldByName(QStringLiteral("EMPRESA")).AsInteger(),
        janela.CdsLocEmpresa.FieldByName(QStringLiteral("NOME")).AsString() };
}

} // namespace sicom
