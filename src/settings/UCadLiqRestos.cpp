#include "settings/UCadLiqRestos.h"

#include "core/ui/FuncoesJanelas.h"
#include "core/ui/GORVDBGridConsulta.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace sicom {

TFrmCadLiqRestos::TFrmCadLiqRestos(QWidget* parent)
    : TJanelaCadastro(parent, QStringLiteral("CdsCadLiqRestos"), QStringLiteral("SELECT * FROM TCEMS_LIQRESTOS"),
        QStringLiteral("Configuração de Liquidação de Restos a Pagar Processados"))
{
    setObjectName(QStringLiteral("FrmCadLiqRestos"));
    // The table has no key: a row is found by every value it was read with.
    Registro.SetKeyFields({ QStringLiteral("EMPRESA"), QStringLiteral("NUMEMP"), QStringLiteral("NUMOP"),
        QStringLiteral("NUMLIQ"), QStringLiteral("DATALIQ"), QStringLiteral("VALORLIQ") });
    QHBoxLayout* linhaEmpresa = nullptr;
    CampoPesquisa& empresa = PesquisaEntidade("EdtEmpresa", QStringLiteral("EMPRESA"), linhaEmpresa);
    EdtEmpresa = empresa.edit;
    LABELEMPRESA = empresa.rotulo;
    EdtNumEmp = NovoNumero("EdtNumEmp", QStringLiteral("NUMEMP"));
    EdtNumOp = NovoNumero("EdtNumOp", QStringLiteral("NUMOP"));
    EdtNumLiq = NovoNumero("EdtNumLiq", QStringLiteral("NUMLIQ"));
    EdtDataLiq = NovaData("EdtDataLiq", QStringLiteral("DATALIQ"), QStringLiteral("Data da Liquidação"));
    EdtValorLiq = NovoValor("EdtValorLiq", QStringLiteral("VALORLIQ"), QStringLiteral("Valor da Liquidação"));

    auto rotulo = [this](const QString& texto) { return new QLabel(texto, PnCampos); };
    Grade->addWidget(rotulo(QStringLiteral("Entidade")), 0, 0);
    Grade->addLayout(linhaEmpresa, 0, 1, 1, 5);
    Grade->addWidget(rotulo(QStringLiteral("Número do Empenho")), 1, 0);
    Grade->addWidget(EdtNumEmp, 1, 1);
    Grade->addWidget(rotulo(QStringLiteral("Número da OP")), 1, 2);
    Grade->addWidget(EdtNumOp, 1, 3);
    Grade->addWidget(rotulo(QStringLiteral("Número da Liquidação")), 1, 4);
    Grade->addWidget(EdtNumLiq, 1, 5);
    Grade->addWidget(rotulo(QStringLiteral("Data da Liquidação")), 2, 0);
    Grade->addWidget(EdtDataLiq, 2, 1);
    Grade->addWidget(rotulo(QStringLiteral("Valor da Liquidação")), 2, 2);
    Grade->addWidget(EdtValorLiq, 2, 3);
    Grade->setColumnStretch(6, 1);

    DefinirColunas({ { QStringLiteral("EMPRESA"), QStringLiteral("Entidade") },
        { QStringLiteral("NUMEMP"), QStringLiteral("Número do Empenho") },
        { QStringLiteral("NUMOP"), QStringLiteral("Número da OP") },
        { QStringLiteral("NUMLIQ"), QStringLiteral("Número da Liquidação") },
        { QStringLiteral("DATALIQ"), QStringLiteral("Data da Liquidação") },
        { QStringLiteral("VALORLIQ"), QStringLiteral("Valor da Liquidação") } });
}

QList<QPair<QWidget*, QString>> TFrmCadLiqRestos::Obrigatorios() const
{
    return { { EdtEmpresa, QStringLiteral("Campo Empresa Obrigatório!") },
        { EdtNumEmp, QStringLiteral("Campo Empenho Obrigatório!") }, { EdtNumOp, QStringLiteral("Campo OP Obrigatório!") },
        { EdtNumLiq, QStringLiteral("Campo Liquidação Obrigatório!") },
        { EdtDataLiq, QStringLiteral("Campo Data de Liquidação Obrigatório!") } };
}

} // namespace sicom
