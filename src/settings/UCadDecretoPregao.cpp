#include "settings/UCadDecretoPregao.h"

#include "core/ui/GORVDBGridConsulta.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace sicom {

TFrmCadDecretoPregao::TFrmCadDecretoPregao(QWidget* parent)
    : TJanelaCadastro(parent, QStringLiteral("CdsCadDecretoPregao"), QStringLiteral("SELECT * FROM CadDecretoPregao"),
        QStringLiteral("Decreto Municipal Regulamentador do Pregão / Registro de Preços"))
{
    setObjectName(QStringLiteral("FrmCadDecretoPregao"));
    QHBoxLayout* linhaEmpresa = nullptr;
    CampoPesquisa& empresa = PesquisaEntidade("EdtEmpresa", QStringLiteral("EMPRESA"), linhaEmpresa);
    EdtEmpresa = empresa.edit;
    LABELEMPRESA = empresa.rotulo;
    EdtNumero = NovoNumero("EdtNumero", QStringLiteral("NUMERO"));
    CbTipo = new QComboBox(PnCampos);
    CbTipo->setObjectName(QStringLiteral("CbTipo"));
    CbTipo->addItem(QStringLiteral("1 - Registro de Preço"), QStringLiteral("1"));
    CbTipo->addItem(QStringLiteral("2 - Pregão"), QStringLiteral("2"));
    m_campos.Vincular(CbTipo, QStringLiteral("TIPO"));
    m_navegacao->Instalar(CbTipo);
    EdtDataEmissao
        = NovaData("EdtDataEmissao", QStringLiteral("DATAEMISSAO"), QStringLiteral("Data de Emissão"));
    EdtDataPublicacao = NovaData(
        "EdtDataPublicacao", QStringLiteral("DATAPUBLICACAO"), QStringLiteral("Data de Publicação"));

    auto rotulo = [this](const QString& texto) { return new QLabel(texto, PnCampos); };
    Grade->addWidget(rotulo(QStringLiteral("Entidade")), 0, 0);
    Grade->addLayout(linhaEmpresa, 0, 1, 1, 3);
    Grade->addWidget(rotulo(QStringLiteral("Número do Decreto Municipal")), 1, 0);
    Grade->addWidget(EdtNumero, 1, 1);
    Grade->addWidget(rotulo(QStringLiteral("Tipo de Decreto Regulamentador")), 1, 2);
    Grade->addWidget(CbTipo, 1, 3);
    Grade->addWidget(rotulo(QStringLiteral("Data do Decreto Municipal")), 2, 0);
    Grade->addWidget(EdtDataEmissao, 2, 1);
    Grade->addWidget(rotulo(QStringLiteral("Data da Publicação do Decreto Municipal")), 2, 2);
    Grade->addWidget(EdtDataPublicacao, 2, 3);
    Grade->setColumnStretch(4, 1);

    DefinirColunas({ { QStringLiteral("EMPRESA"), QStringLiteral("Entidade") },
        { QStringLiteral("NUMERO"), QStringLiteral("Número") }, { QStringLiteral("TIPO"), QStringLiteral("Tipo") },
        { QStringLiteral("DATAEMISSAO"), QStringLiteral("Data do Decreto") },
        { QStringLiteral("DATAPUBLICACAO"), QStringLiteral("Data da Publicação") } });
}

QList<QPair<QWidget*, QString>> TFrmCadDecretoPregao::Obrigatorios() const
{
    return { { EdtEmpresa, QStringLiteral("Campo Empresa Obrigatório!") },
        { EdtNumero, QStringLiteral("Campo Número Obrigatório!") }, { CbTipo, QStringLiteral("Campo Tipo Obrigatório!") },
        { EdtDataEmissao, QStringLiteral("Campo Data de Emissão Obrigatório!") },
        { EdtDataPublicacao, QStringLiteral("Campo Data de Publicação Obrigatório!") } };
}

} // namespace sicom
