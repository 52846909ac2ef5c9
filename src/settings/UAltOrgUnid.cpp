/*
 * Builds the register window for changes of an entity's organ and unit codes, kept in
 * DM->CdsAltOrg. The constructor creates each field bound to its column, lays them out in the grid
 * and names the list's columns. Obrigatorios and Conferir gate saving: the first lists the
 * required fields with their messages, the second refuses an end date before the start date.
 * AposExit fills the origin codes from the entity's own row when the entity field is left during
 * an inclusion. The global FrmAltOrgUnid points at the window while it lives.
 */
#include "settings/UAltOrgUnid.h"

#include "core/base/Dialogs.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/GradeCampos.h"
#include "settings/CampoPesquisa.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace sicom {

namespace {

// The entity's present organ code (CODAUDESP) and unit code (COD_UNID), looked up by entity number
// for AposExit.
SICOM_SQL(SqlOrgaoUnidadeDaEntidade, "SELECT CODAUDESP, COD_UNID FROM TABEMPRESA WHERE EMPRESA = ?");

} // namespace

// Set by the constructor and cleared by the destructor.
TFrmAltOrgUnid* FrmAltOrgUnid = nullptr;

TFrmAltOrgUnid::TFrmAltOrgUnid(QWidget* parent)
    : TJanelaCadastro(parent, DM->CdsAltOrg, QStringLiteral("Alteração de Orgão / Unidade Orçamentária"))
{
    // A second window takes over the pointer; the first one's destructor then leaves it alone.
    FrmAltOrgUnid = this;
    setObjectName(QStringLiteral("FrmAltOrgUnid"));

    QHBoxLayout* linhaEmpresa = nullptr;
    CampoPesquisa& empresa = PesquisaEntidade("EdtEmpresa", QStringLiteral("EMPRESA"), linhaEmpresa);
    // The label starts out with this text, before any entity is typed.
    empresa.semNome = QStringLiteral("???");
    EdtEmpresa = empresa.edit;
    BtnLocEmpresa = empresa.botao;
    LABELEMPRESA = empresa.rotulo;
    LABELEMPRESA->setText(empresa.semNome);
    // The organ and unit codes go to the AAL file in two digits each.
    EdtOrgaoOri = NovoNumero("EdtOrgaoOri", QStringLiteral("ORGAO_ORI"), 2);
    EdtUnidOri = NovoNumero("EdtUnidOri", QStringLiteral("UNID_ORI"), 2);
    EdtOrgaoDest = NovoNumero("EdtOrgaoDest", QStringLiteral("ORGAO_DEST"), 2);
    EdtUnidDest = NovoNumero("EdtUnidDest", QStringLiteral("UNID_DEST"), 2);
    EdtDataInicio = NovaData("EdtDataInicio", QStringLiteral("DATA_INICIO"), QStringLiteral("Data Inicio"));
    EdtDataFim = NovaData("EdtDataFim", QStringLiteral("DATA_FIM"), QStringLiteral("Data Fim"));
    EdtJustificativa = NovoCampo(
        PnCampos, "EdtJustificativa", CampoTexto(QStringLiteral("Justificativa"), 0, CaixaCampo::Maiusculas));
    m_campos.Vincular(EdtJustificativa, QStringLiteral("JUSTIFICATIVA"));
    m_navegacao->Instalar(EdtJustificativa);

    // Row 0 holds the entity across five columns, rows 1 and 2 pair origin and destination with a
    // date in column 4, and row 3 gives the justification the full width.
    RotuloAoLado(Grade, 0, 0, QStringLiteral("Entidade"), linhaEmpresa, 5);
    RotuloAoLado(Grade, 1, 0, QStringLiteral("Orgão Origem"), EdtOrgaoOri);
    RotuloAoLado(Grade, 1, 2, QStringLiteral("Unidade Origem"), EdtUnidOri);
    RotuloAoLado(Grade, 1, 4, QStringLiteral("Data Inicio"), EdtDataInicio);
    RotuloAoLado(Grade, 2, 0, QStringLiteral("Orgão Destino"), EdtOrgaoDest);
    RotuloAoLado(Grade, 2, 2, QStringLiteral("Unidade Destino"), EdtUnidDest);
    RotuloAoLado(Grade, 2, 4, QStringLiteral("Data Fim"), EdtDataFim);
    RotuloAoLado(Grade, 3, 0, QStringLiteral("Justificativa"), EdtJustificativa, 5);
    // Column 6 lies past the last label and field pair, so it takes the spare width and the fields
    // keep theirs.
    Grade->setColumnStretch(6, 1);

    // The columns of the list of rows, in the order shown.
    DefinirColunas({ { QStringLiteral("EMPRESA"), QStringLiteral("Entidade") },
        { QStringLiteral("ORGAO_ORI"), QStringLiteral("Orgão Origem") },
        { QStringLiteral("UNID_ORI"), QStringLiteral("Unid. Origem") },
        { QStringLiteral("ORGAO_DEST"), QStringLiteral("Orgão Destino") },
        { QStringLiteral("UNID_DEST"), QStringLiteral("Unid. Destino") },
        { QStringLiteral("DATA_INICIO"), QStringLiteral("Data Inicio") },
        { QStringLiteral("DATA_FIM"), QStringLiteral("Data Fim") },
        { QStringLiteral("JUSTIFICATIVA"), QStringLiteral("Justificativa") } });
}

TFrmAltOrgUnid::~TFrmAltOrgUnid()
{
    // Cleared only while it still points at this window, so closing an older window never drops a
    // newer one.
    if (FrmAltOrgUnid == this)
        FrmAltOrgUnid = nullptr;
}

QWidget* TFrmAltOrgUnid::PrimeiroCampo() const
{
    return EdtEmpresa;
}

QList<QPair<QWidget*, QString>> TFrmAltOrgUnid::Obrigatorios() const
{
    return {
        { EdtOrgaoOri, QStringLiteral("Campo Orgão Origem Obrigatório!") },
        { EdtUnidOri, QStringLiteral("Campo Unidade Origem Obrigatório!") },
        { EdtOrgaoDest, QStringLiteral("Campo Orgão Destino Obrigatório!") },
        { EdtUnidDest, QStringLiteral("Campo Unidade Destino Obrigatório!") },
        { EdtDataInicio, QStringLiteral("Data Inicio Obrigatório!") },
        { EdtDataFim, QStringLiteral("Data Fim Obrigatório!") },
        { EdtEmpresa, QStringLiteral("Campo Entidade Obrigatório!") },
    };
}

bool TFrmAltOrgUnid::Conferir()
{
    // A change cannot end before it starts: the AAL file would never report it.
    if (EdtDataFim->date() < EdtDataInicio->date()) {
        dialogs().Warning(
            QStringLiteral("A Data Fim (%1) é anterior à Data Inicio (%2). Informe uma Data Fim igual ou "
                           "posterior à Data Inicio.")
                .arg(EdtDataFim->date().toString(QStringLiteral("dd/MM/yyyy")),
                    EdtDataInicio->date().toString(QStringLiteral("dd/MM/yyyy"))));
        EdtDataFim->setFocus();
        return false;
    }
    return true;
}

void TFrmAltOrgUnid::AposExit(QLineEdit* edit)
{
    // A new change starts from the entity's present organ and unit; a change keeps its origin.
    if (edit != EdtEmpresa || !m_incluindo)
        return;
    // CdsAux2 is a shared auxiliary dataset; its filter is turned off and it is closed first so
    // that a filter or query left from another use cannot hide the entity's row. It is closed
    // again at the end.
    SqlDataSet& aux = DM->CdsAux2;
    aux.SetFiltered(false);
    aux.Close();
    // Blank or non-numeric text becomes 0; when the query returns no row the origin fields keep
    // what they held.
    aux.Open(SqlOrgaoUnidadeDaEntidade, { EdtEmpresa->text().trimmed().toLongLong() });
    if (!aux.IsEmpty()) {
        EdtOrgaoOri->setText(aux.FieldByName(QStringLiteral("CODAUDESP")).AsString());
        EdtUnidOri->setText(aux.FieldByName(QStringLiteral("COD_UNID")).AsString());
    }
    aux.Close();
}

} // namespace sicom
