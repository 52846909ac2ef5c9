/*
 * Builds the register of a procurement's publications in PUBLICLIC, where each publication takes a
 * sequence CODPUBL within its procurement. The constructor creates search fields for the
 * procurement and the supplier, the text and date fields and the two combos. AoIncluir fills the
 * defaults for a new row. Conferir puts the time in a set form. AposExit shows the next sequence
 * while the user types, and AntesDeAplicar takes the stored one during saving after locking the
 * procurement.
 */
#include "settings/UCadPublicLic.h"

#include "core/base/Dialogs.h"
#include "core/base/Relogio.h"
#include "settings/CampoPesquisa.h"
#include "settings/ConsultasJanela.h"

#include "core/base/SqlRegistrado.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/GradeCampos.h"
#include "settings/ULocCadLic.h"
#include "settings/ULocCodif.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTime>
#include <QToolButton>

namespace sicom {

namespace {

// Rows come grouped by procurement, each group in sequence order.
SICOM_SQL(SqlPublicacoes, "SELECT * FROM PUBLICLIC ORDER BY NUMLIC, CODPUBL");
// COALESCE gives 0 to a procurement with no publication yet, so its first sequence is 1.
SICOM_SQL(SqlMaiorPublicacao, "SELECT COALESCE(MAX(CODPUBL), 0) FROM PUBLICLIC WHERE NUMLIC = ?");
// WITH LOCK locks the procurement's row until the transaction ends; the value read back is not
// used.
SICOM_SQL(SqlTravaLicitacao, "SELECT NUMLIC FROM CADLIC WHERE NUMLIC = ? WITH LOCK");

} // namespace

const QStringList& TFrmCadPublicLic::TiposPublicacao()
{
    // Seven types; the combo stores the same full text that it shows, so TIPOPUBL holds the whole
    // name.
    static const QStringList tipos { QStringLiteral("Diário Oficial da União"),
        QStringLiteral("Diário Oficial do Estado"), QStringLiteral("Diário Oficial do Município"),
        QStringLiteral("Jornal de Grande Circulação"), QStringLiteral("Jornal Regional"),
        QStringLiteral("Quadro de Aviso"), QStringLiteral("Outros") };
    return tipos;
}

TFrmCadPublicLic::TFrmCadPublicLic(QWidget* parent)
    : TJanelaCadastro(
        parent, QStringLiteral("CdsPublicLic"), SqlPublicacoes, QStringLiteral("Publicações da Licitação"))
{
    setObjectName(QStringLiteral("FrmCadPublicLic"));
    QHBoxLayout* linhaLicitacao = nullptr;
    CampoPesquisa& licitacao
        = NovaPesquisa("EdtNumLic", QStringLiteral("NUMLIC"), "LabLicitacao", linhaLicitacao);
    licitacao.botao->setToolTip(QStringLiteral("Pesquisar Licitações"));
    // The label text comes from the procurement's description, and the button opens the
    // procurement locator.
    licitacao.nomeDoCodigo = DescricaoLicitacao;
    licitacao.pesquisar = [](QWidget* pai) { return TFrmLocCadLic::Escolher(pai); };
    EdtNumLic = licitacao.edit;
    LabLicitacao = licitacao.rotulo;

    EdtCodPubl = NovoNumero("EdtCodPubl", QStringLiteral("CODPUBL"));
    // The sequence is filled only by code, so it is read-only and left out of the focus order.
    EdtCodPubl->setReadOnly(true);
    EdtCodPubl->setFocusPolicy(Qt::NoFocus);
    EdtCodPubl->setMaximumWidth(60);
    EdtNroPubl = NovoCampo(PnCampos, "EdtNroPubl", CampoTexto(QStringLiteral("Número da Publicação"), 0));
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
    // Five characters, the width of "hh:mm".
    EdtHorPub = NovoCampo(PnCampos, "EdtHorPub", CampoTexto(QStringLiteral("Hora da Publicação"), 5));
    EdtHorPub->setMaximumWidth(60);
    m_campos.Vincular(EdtHorPub, QStringLiteral("HORPUB"));
    m_navegacao->Instalar(EdtHorPub);
    CbEdital = new QComboBox(PnCampos);
    CbEdital->setObjectName(QStringLiteral("CbEdital"));
    // The combo shows Sim and Não and stores S and N.
    CbEdital->addItem(QStringLiteral("Sim"), QStringLiteral("S"));
    CbEdital->addItem(QStringLiteral("Não"), QStringLiteral("N"));
    m_campos.Vincular(CbEdital, QStringLiteral("EDITAL"));
    m_navegacao->Instalar(CbEdital);
    EdtNomPubl = NovoCampo(PnCampos, "EdtNomPubl", CampoTexto(QStringLiteral("Nome do Veículo"), 0));
    m_campos.Vincular(EdtNomPubl, QStringLiteral("NOMPUBL"));
    m_navegacao->Instalar(EdtNomPubl);
    QHBoxLayout* linhaFornecedor = nullptr;
    CampoPesquisa& fornecedor
        = NovaPesquisa("EdtCodif", QStringLiteral("CODIF"), "LabFornecedor", linhaFornecedor);
    fornecedor.botao->setToolTip(QStringLiteral("Pesquisar Fornecedores"));
    fornecedor.nomeDoCodigo = NomeFornecedor;
    fornecedor.pesquisar = [](QWidget* pai) { return TFrmLocCodif::Escolher(pai); };
    EdtCodif = fornecedor.edit;
    LabFornecedor = fornecedor.rotulo;

    // The sequence label and field go into the procurement's search row at positions 3 and 4, so
    // the sequence sits on that same line.
    linhaLicitacao->insertWidget(3, new QLabel(QStringLiteral("Sequência"), PnCampos));
    linhaLicitacao->insertWidget(4, EdtCodPubl);
    RotuloAoLado(Grade, 0, 0, QStringLiteral("Licitação"), linhaLicitacao, 5);
    RotuloAoLado(Grade, 1, 0, QStringLiteral("Número da Publicação"), EdtNroPubl);
    RotuloAoLado(Grade, 1, 2, QStringLiteral("Tipo da Publicação"), CbTipoPubl);
    RotuloAoLado(Grade, 1, 4, QStringLiteral("Edital"), CbEdital);
    RotuloAoLado(Grade, 2, 0, QStringLiteral("Data da Publicação"), EdtDtPub);
    RotuloAoLado(Grade, 2, 2, QStringLiteral("Hora da Publicação"), EdtHorPub);
    RotuloAoLado(Grade, 3, 0, QStringLiteral("Detalhamento da Publicação"), EdtNomPubl, 5);
    RotuloAoLado(Grade, 4, 0, QStringLiteral("Fornecedor da Publicação"), linhaFornecedor, 5);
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
    const QDateTime agora = sicom::Agora();
    Registro.FieldByName(QStringLiteral("EDITAL")).SetValue(QStringLiteral("N"));
    // The date is stored at 00:00, so it carries only the day.
    Registro.FieldByName(QStringLiteral("DTPUB")).SetValue(QDateTime(agora.date(), QTime(0, 0)));
    // The time goes into its own text column as hh:mm.
    Registro.FieldByName(QStringLiteral("HORPUB")).SetValue(agora.time().toString(QStringLiteral("hh:mm")));
}

bool TFrmCadPublicLic::Conferir()
{
    // The time as hh:mm; "8:5" is taken for 08:05, a half-typed "2:" is refused.
    const QString texto = EdtHorPub->text().trimmed();
    // A blank time is accepted: the field is not required.
    if (texto.isEmpty())
        return true;
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2}):(\\d{1,2})$"));
    const QRegularExpressionMatch partes = forma.match(texto);
    // "8:5" gives 08:05; "25:00" fits the pattern but makes an invalid QTime and is refused; "2:"
    // does not fit at all.
    const QTime hora
        = partes.hasMatch() ? QTime(partes.captured(1).toInt(), partes.captured(2).toInt()) : QTime();
    if (hora.isValid()) {
        // The accepted time is rewritten with two digits in each part before the row is saved.
        EdtHorPub->setText(hora.toString(QStringLiteral("hh:mm")));
        return true;
    }
    dialogs().Warning(
        QStringLiteral("Hora inválida no campo \"Hora da Publicação\": \"%1\".\nInforme a hora como 14:37.")
            .arg(texto));
    EdtHorPub->setFocus();
    EdtHorPub->selectAll();
    return false;
}

int TFrmCadPublicLic::ProximaPublicacao(qint64 numlic)
{
    const std::optional<QString> maior = TextoDoCodigo(SqlMaiorPublicacao, numlic);
    // Highest sequence plus one: a highest of 3 gives 4, and no rows or no result gives 1.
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
    // Only once the row is posted (Browse state) and holds a procurement; in any other case
    // nothing is assigned.
    if (Registro.State() != DataSetState::Browse || Registro.FieldByName(QStringLiteral("NUMLIC")).IsNull())
        return;
    const qint64 numlic = Registro.FieldByName(QStringLiteral("NUMLIC")).AsLargeInt();
    // An altered row that still lacks a sequence gets one too.
    const bool nova = m_incluindo || Registro.FieldByName(QStringLiteral("CODPUBL")).IsNull();
    if (!nova)
        return;
    // Taken inside the saving transaction, after locking the procurement's row, so that two
    // workstations saving at once never take the same sequence: the second waits for the first.
    DM->CdsAux2.Close();
    DM->CdsAux2.Open(SqlTravaLicitacao, { numlic });
    DM->CdsAux2.Close();
    const int sequencia = ProximaPublicacao(numlic);
    // The sequence is written into the row being applied through Edit and Post, and the screen
    // shows the value that was stored.
    Registro.Edit();
    Registro.FieldByName(QStringLiteral("CODPUBL")).SetValue(sequencia);
    Registro.Post();
    EdtCodPubl->setText(QString::number(sequencia));
}

} // namespace sicom
