/*
 * Registers the groups of application codes in VINGRUPO on top of the base register window, with a
 * three-digit group code and a name. Codes are left-padded with zeros when the field is left and
 * again before the required-field check, so they are always saved at three characters. Deletion
 * asks for confirmation and is refused while VINCODIGO uses the group. A double click while
 * browsing accepts the dialog, and the opener then reads GrupoEscolhido. The two padding helpers
 * are also used by the link register.
 */
#include "settings/UCadVinGrupo.h"

#include "core/base/Dialogs.h"
#include "core/base/SqlRegistrado.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/GradeCampos.h"
#include "settings/ConsultasJanela.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sicom {

namespace {

SICOM_SQL(SqlGrupos, "SELECT * FROM VINGRUPO ORDER BY VINGRUPO");
// A single VINCODIGO row with the group is enough to block deletion.
SICOM_SQL(SqlGrupoEmUso, "SELECT FIRST 1 VINGRUPO FROM VINCODIGO WHERE VINGRUPO = ?");

} // namespace

QString CodigoTresDigitos(const QString& texto)
{
    const QString codigo = texto.trimmed();
    // " 7 " becomes "007". Longer text is not cut, and non-digits are padded too, so "A" becomes
    // "00A".
    return codigo.isEmpty() ? codigo : codigo.rightJustified(3, u'0');
}

void PreencherComZerosAoSair(QLineEdit* edit)
{
    // editingFinished fires both when the field loses focus and when Enter is pressed. The text is
    // set only when it actually changes.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        const QString preenchido = CodigoTresDigitos(edit->text());
        if (preenchido != edit->text())
            edit->setText(preenchido);
    });
}

TfrmcadVingrupo::TfrmcadVingrupo(QWidget* parent)
    : TJanelaCadastro(parent, QStringLiteral("cdsVinGru"), SqlGrupos, QStringLiteral("   GRUPO DE VINCULOS"))
{
    setObjectName(QStringLiteral("frmcadVingrupo"));
    setWindowTitle(QStringLiteral("Cadastro de Grupos de Vínculos"));
    resize(620, 480);
    UsarTextosInserirSair();

    EdtGrupo = NovoNumero("EdtGrupo", QStringLiteral("VINGRUPO"), 3);
    PreencherComZerosAoSair(EdtGrupo);
    EdtNome = NovoCampo(PnCampos, "EdtNome", CampoTexto(QStringLiteral("Nome"), 0));
    m_campos.Vincular(EdtNome, QStringLiteral("VINGRUPONOME"));
    m_navegacao->Instalar(EdtNome);

    RotuloAoLado(Grade, 0, 0, QStringLiteral("Grupo"), EdtGrupo);
    RotuloAoLado(Grade, 1, 0, QStringLiteral("Nome"), EdtNome);
    Grade->setColumnStretch(1, 1);

    DBGrid1->SetCorImpar(TGORVDBGridConsulta::kCorImparPadrao);
    DBGrid1->SetCorPar(TGORVDBGridConsulta::kCorParPadrao);
    DefinirColunas({ { QStringLiteral("VINGRUPO"), QStringLiteral("Grupo") },
        { QStringLiteral("VINGRUPONOME"), QStringLiteral("Nome") } });
}

QList<QPair<QWidget*, QString>> TfrmcadVingrupo::Obrigatorios() const
{
    // The method is const but still pads the field, since only the pointer is const; "5" is
    // checked and saved as "005".
    EdtGrupo->setText(CodigoTresDigitos(EdtGrupo->text()));
    return { { EdtGrupo, QStringLiteral("Digite o Códito do Grupo!") } };
}

bool TfrmcadVingrupo::PodeExcluir()
{
    // Confirmation is asked before the usage check runs.
    if (!dialogs().Question(QStringLiteral("Confirma"), QStringLiteral("Excluir Grupo de Vinculo?")))
        return false;
    const QString grupo = Registro.FieldByName(QStringLiteral("VINGRUPO")).AsString();
    if (TextoDaConsulta(SqlGrupoEmUso, { grupo })) {
        dialogs().Warning(QStringLiteral("Não pode ser eliminado! Essa Grupo de Vínculo esta sendo usado !"));
        return false;
    }
    return true;
}

void TfrmcadVingrupo::DuploClique()
{
    // Browsing, a saved group is taken back by the window that opened this one.
    if (!Editando() && Registro.Active() && !Registro.IsEmpty())
        accept();
}

QString TfrmcadVingrupo::GrupoEscolhido() const
{
    // An empty result means no choice; the link register's search treats it that way.
    if (!Registro.Active() || Registro.IsEmpty())
        return QString();
    return Registro.FieldByName(QStringLiteral("VINGRUPO")).AsString();
}

} // namespace sicom
