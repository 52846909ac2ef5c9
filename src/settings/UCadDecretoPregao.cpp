/*
 * Builds the register window for the pregão decrees, read from CadDecretoPregao into the dataset
 * named CdsCadDecretoPregao. The constructor creates the entity search, the nine-digit decree
 * number, the decree-type combo and the issue and publication dates, each bound to its column.
 * Obrigatorios makes all five fields required. Conferir hands the two dates to ConferirOrdemDatas,
 * issue date first.
 */
#include "settings/UCadDecretoPregao.h"

#include "core/base/SqlRegistrado.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/GradeCampos.h"
#include "settings/CampoPesquisa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace sicom {

namespace {

// Every column of every row: the window works on the whole table.
SICOM_SQL(SqlDecretosPregao, "SELECT * FROM CadDecretoPregao");

} // namespace

TFrmCadDecretoPregao::TFrmCadDecretoPregao(QWidget* parent)
    : TJanelaCadastro(parent, QStringLiteral("CdsCadDecretoPregao"), SqlDecretosPregao,
        QStringLiteral("Decreto Municipal Regulamentador do Pregão / Registro de Preços"))
{
    setObjectName(QStringLiteral("FrmCadDecretoPregao"));
    QHBoxLayout* linhaEmpresa = nullptr;
    CampoPesquisa& empresa = PesquisaEntidade("EdtEmpresa", QStringLiteral("EMPRESA"), linhaEmpresa);
    EdtEmpresa = empresa.edit;
    LABELEMPRESA = empresa.rotulo;
    EdtNumero = NovoNumero("EdtNumero", QStringLiteral("NUMERO"), 9, true);
    CbTipo = new QComboBox(PnCampos);
    CbTipo->setObjectName(QStringLiteral("CbTipo"));
    // Each item carries its bare code as data, "1" or "2", beside the text that the combo shows.
    CbTipo->addItem(QStringLiteral("1 - Registro de Preço"), QStringLiteral("1"));
    CbTipo->addItem(QStringLiteral("2 - Pregão"), QStringLiteral("2"));
    m_campos.Vincular(CbTipo, QStringLiteral("TIPO"));
    m_navegacao->Instalar(CbTipo);
    EdtDataEmissao
        = NovaData("EdtDataEmissao", QStringLiteral("DATAEMISSAO"), QStringLiteral("Data de Emissão"));
    EdtDataPublicacao = NovaData(
        "EdtDataPublicacao", QStringLiteral("DATAPUBLICACAO"), QStringLiteral("Data de Publicação"));

    // The entity spans three columns in row 0; rows 1 and 2 each hold two label and field pairs,
    // at columns 0 and 2.
    RotuloAoLado(Grade, 0, 0, QStringLiteral("Entidade"), linhaEmpresa, 3);
    RotuloAoLado(Grade, 1, 0, QStringLiteral("Número do Decreto Municipal"), EdtNumero);
    RotuloAoLado(Grade, 1, 2, QStringLiteral("Tipo de Decreto Regulamentador"), CbTipo);
    RotuloAoLado(Grade, 2, 0, QStringLiteral("Data do Decreto Municipal"), EdtDataEmissao);
    RotuloAoLado(Grade, 2, 2, QStringLiteral("Data da Publicação do Decreto Municipal"), EdtDataPublicacao);
    // Column 4 lies past the second pair and takes the spare width.
    Grade->setColumnStretch(4, 1);

    DefinirColunas({ { QStringLiteral("EMPRESA"), QStringLiteral("Entidade") },
        { QStringLiteral("NUMERO"), QStringLiteral("Número") },
        { QStringLiteral("TIPO"), QStringLiteral("Tipo") },
        { QStringLiteral("DATAEMISSAO"), QStringLiteral("Data do Decreto") },
        { QStringLiteral("DATAPUBLICACAO"), QStringLiteral("Data da Publicação") } });
}

QList<QPair<QWidget*, QString>> TFrmCadDecretoPregao::Obrigatorios() const
{
    return { { EdtEmpresa, QStringLiteral("Campo Empresa Obrigatório!") },
        { EdtNumero, QStringLiteral("Campo Número Obrigatório!") },
        { CbTipo, QStringLiteral("Campo Tipo Obrigatório!") },
        { EdtDataEmissao, QStringLiteral("Campo Data de Emissão Obrigatório!") },
        { EdtDataPublicacao, QStringLiteral("Campo Data de Publicação Obrigatório!") } };
}

bool TFrmCadDecretoPregao::Conferir()
{
    // A decree is published after it is issued.
    return ConferirOrdemDatas(EdtDataEmissao, EdtDataPublicacao);
}

} // namespace sicom
