#include "settings/UCadPublicLic.h"

#include "core/ui/GORVDBGridConsulta.h"
#include "settings/ULocCadLic.h"
#include "settings/ULocCodif.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace sicom {

std::function<QDateTime()> TFrmCadPublicLic::Agora = [] { return QDateTime::currentDateTime(); };

const QStringList& TFrmCadPublicLic::TiposPublicacao()
{
    static const QStringList tipos { QStringLiteral("Diário Oficial da União"),
        QStringLiteral("Diário Oficial do Estado"), QStringLiteral("Diário Oficial do Município"),
        QStringLiteral("Jornal de Grande Circulação"), QStringLiteral("Jornal Regional"),
        QStringLiteral("Quadro de Aviso"), QStringLiteral("Outros") };
    return tipos;
}

TFrmCadPublicLic::TFrmCadPublicLic(QWidget* parent)
    : TJanelaCadastro(parent, QStringLiteral("CdsPublicLic"),
        QStringLiteral("SELECT * FROM PUBLICLIC ORDER BY NUMLIC, CODPUBL"), QStringLiteral("Publicações da Licitação"))
{
    setObjectName(QStringLiteral("FrmCadPublicLic"));
    QHBoxLayout* linhaLicitacao = nullptr;
    CampoPesquisa& licitacao = NovaPesquisa("EdtNumLic", QStringLiteral("NUMLIC"), "LabLicitacao", linhaLicitacao);
    licitacao.botao->setToolTip(QStringLiteral("Pesquisar Licitações"));
    licitacao.nomeDoCodigo = DescricaoLicitacao;
    licitacao.pesquisar = [](QWidget* pai) { return TFrmLocCadLic::Escolher(pai); };
    EdtNumLic = licitacao.edit;
    LabLicitacao = licitacao.rotulo;

    EdtCodPubl = NovoNumero("EdtCodPubl", QStringLiteral("CODPUBL"));
    EdtCodPubl->setReadOnly(true);
    EdtCodPubl->setFocusPolicy(Qt::NoFocus);
    EdtCodPubl->setMaximumWidth(60);
    EdtNroPubl = new QLineEdit(PnCampos);
    EdtNroPubl->setObjectName(QStringLiteral("EdtNroPubl"));
    EdtNroPubl->setMaxLength(10);
    EdtNroPubl->setMaximumWidth(110);
    m_campos.Vincular(EdtNroPubl, QStringLiteral("NROPUBL"));
    m_navegacao->Instalar(EdtNroPubl);
    CbTipoPubl = new QComboBox(PnCampos);
    CbTipoPubl->setObjectName(QStringLiteral("CbTipoPubl"));
    for (const QString& tipo : TiposPublicacao())
        CbTipoPubl->addItem(tipo, tipo);
    m_campos.Vincular(CbTipoPubl, QStringLiteral("TIPOPUBL"));
    m_navegacao->Instalar(CbTipoPubl);
    EdtDtPub = NovaData("EdtDtPub", QStringLiteral("DTPUB"), QStringLiteral("Data de Publicação"));
    EdtHorPub = new QLineEdit(PnCampos);
    EdtHorPub->setObjectName(QStringLiteral("EdtHorPub"));
    EdtHorPub->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("([01]?\\d|2[0-3])?(:[0-5]?\\d?)?")), EdtHorPub));
    EdtHorPub->setMaximumWidth(60);
    m_campos.Vincular(EdtHorPub, QStringLiteral("HORPUB"));
    m_navegacao->Instalar(EdtHorPub);
    CbEdital = new QComboBox(PnCampos);
    CbEdital->setObjectName(QStringLiteral("CbEdital"));
    CbEdital->addItem(QStringLiteral("Sim"), QStringLiteral("S"));
    CbEdital->addItem(QStringLiteral("Não"), QStringLiteral("N"));
    m_campos.Vincular(CbEdital, QStringLiteral("EDITAL"));
    m_navegacao->Instalar(CbEdital);
    EdtNomPubl = new QLineEdit(PnCampos);
    EdtNomPubl->setObjectName(QStringLiteral("EdtNomPubl"));
    EdtNomPubl->setMaxLength(255);
    m_campos.Vincular(EdtNomPubl, QStringLiteral("NOMPUBL"));
    m_navegacao->Instalar(EdtNomPubl);
    QHBoxLayout* linhaFornecedor = nullptr;
    CampoPesquisa& fornecedor = NovaPesquisa("EdtCodif", QStringLiteral("CODIF"), "LabFornecedor", linhaFornecedor);
    fornecedor.botao->setToolTip(QStringLiteral("Pesquisar Fornecedores"));
    fornecedor.nomeDoCodigo = NomeFornecedor;
    fornecedor.pesquisar = [](QWidget* pai) { return TFrmLocCodif::Escolher(pai); };
    EdtCodif = fornecedor.edit;
    LabFornecedor = fornecedor.rotulo;

    auto rotulo = [this](const QString& texto) { return new QLabel(texto, PnCampos); };
    linhaLicitacao->insertWidget(3, rotulo(QStringLiteral("Sequência")));
    linhaLicitacao->insertWidget(4, EdtCodPubl);
    Grade->addWidget(rotulo(QStringLiteral("Licitação")), 0, 0);
    Grade->addLayout(linhaLicitacao, 0, 1, 1, 5);
    Grade->addWidget(rotulo(QStringLiteral("Número da Publicação")), 1, 0);
    Grade->addWidget(EdtNroPubl, 1, 1);
    Grade->addWidget(rotulo(QStringLiteral("Tipo da Publicação")), 1, 2);
    Grade->addWidget(CbTipoPubl, 1, 3);
    Grade->addWidget(rotulo(QStringLiteral("Edital")), 1, 4);
    Grade->addWidget(CbEdital, 1, 5);
    Grade->addWidget(rotulo(QStringLiteral("Data da Publicação")), 2, 0);
    Grade->addWidget(EdtDtPub, 2, 1);
    Grade->addWidget(rotulo(QStringLiteral("Hora da Publicação")), 2, 2);
    Grade->addWidget(EdtHorPub, 2, 3);
    Grade->addWidget(rotulo(QStringLiteral("Detalhamento da Publicação")), 3, 0);
    Grade->addWidget(EdtNomPubl, 3, 1, 1, 5);
    Grade->addWidget(rotulo(QStringLiteral("Fornecedor da Publicação")), 4, 0);
    Grade->addLayout(linhaFornecedor, 4, 1, 1, 5);
    Grade->setColumnStretch(6, 1);

    DefinirColunas({ { QStringLiteral("NUMLIC"), QStringLiteral("Licitação") },
        { QStringLiteral("CODPUBL"), QStringLiteral("Seq.") },
        { QStringLiteral("NROPUBL"), QStringLiteral("Número da Publicação") },
        { QStringLiteral("DTPUB"), QStringLiteral("Data da Publicação") },
        { QStringLiteral("HORPUB"), QStringLiteral("Hora") },
        { QStringLiteral("TIPOPUBL"), QStringLiteral("Tipo da Publicação") },
        { QStringLiteral("EDITAL"), QStringLiteral("Edital") },
        { QStringLiteral("CODIF"), QStringLiteral("Fornecedor") },
        { QStringLiteral("NOMPUBL"), QStringLiteral("Detalhamento da Publicação") } });
}

QList<QPair<QWidget*, QString>> TFrmCadPublicLic::Obrigatorios() const
{
    return { { EdtNumLic, QStringLiteral("Número da Licitação Obrigatório!") },
        { EdtNroPubl, QStringLiteral("Número da Publicação Obrigatório!") },
        { CbTipoPubl, QStringLiteral("Tipo Obrigatório!") },
        { EdtDtPub, QStringLiteral("Data de Publicação Obrigatório!") } };
}

void TFrmCadPublicLic::AoIncluir()
{
    const QDateTime agora = Agora();
    Registro.FieldByName(QStringLiteral("EDITAL")).SetValue(QStringLiteral("N"));
    Registro.FieldByName(QStringLiteral("DTPUB")).SetValue(QDateTime(agora.date(), QTime(0, 0)));
    Registro.FieldByName(QStringLiteral("HORPUB")).SetValue(agora.time().toString(QStringLiteral("hh:mm")));
}

int TFrmCadPublicLic::ProximaPublicacao(qint64 numlic)
{
    const std::optional<QString> maior = TextoDoCodigo(
        QStringLiteral("SELECT COALESCE(MAX(CODPUBL), 0) FROM PUBLICLIC WHERE NUMLIC = ?"), numlic);
    return maior.value_or(QStringLiteral("0")).toInt() + 1;
}

void TFrmCadPublicLic::AposExit(QLineEdit* edit)
{
    // The sequence shown while typing; the one stored is taken again when the row is saved.
    if (edit == EdtNumLic && m_incluindo && !EdtNumLic->text().trimmed().isEmpty())
        EdtCodPubl->setText(QString::number(ProximaPublicacao(EdtNumLic->text().trimmed().toLongLong())));
}

void TFrmCadPublicLic::AntesDeAplicar()
{
    if (Registro.State() != DataSetState::Browse || Registro.FieldByName(QStringLiteral("NUMLIC")).IsNull())
        return;
    const qint64 numlic = Registro.FieldByName(QStringLiteral("NUMLIC")).AsLargeInt();
    const bool nova = m_incluindo || Registro.FieldByName(QStringLiteral("CODPUBL")).IsNull();
    if (!nova)
        return;
    // Taken inside the saving transaction, after locking the procurement's row, so that two
    // workstations saving at once never take the same sequence: the second waits for the first.
    DM->CdsAux2.Close();
    DM->CdsAux2.Open(QStringLiteral("SELECT NUMLIC FROM CADLIC WHERE NUMLIC = ? WITH LOCK"), { numlic });
    DM->CdsAux2.Close();
    const int sequencia = ProximaPublicacao(numlic);
    Registro.Edit();
    Registro.FieldByName(QStringLiteral("CODPUBL")).SetValue(sequencia);
    Registro.Post();
    EdtCodPubl->setText(QString::number(sequencia));
}

} // namespace sicom
