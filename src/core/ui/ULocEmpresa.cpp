/*
 * Runs the entity look-up: a modal dialog whose title, grid and buttons come from
 * MontarJanelaEscolha, with its dataset on the shared DM connection. Each show reloads every
 * entity into the grid inside ExecutarProtegido. Escolher runs the dialog and reads the current
 * row only when the dialog was accepted and the dataset is open and not empty.
 */
#include "core/ui/ULocEmpresa.h"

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
    const PartesEscolha partes = MontarJanelaEscolha(this, QStringLiteral("Pesquisa Entidades"));
    PnTitulo = partes.titulo;
    DBGrid1 = partes.grade;
    BtnConfirmar = partes.confirmar;
    BtnCancelar = partes.cancelar;
}

TFrmLocEmpresa::~TFrmLocEmpresa()
{
    // The global is cleared only when it points at this window, so destroying another instance
    // leaves it alone.
    if (FrmLocEmpresa == this)
        FrmLocEmpresa = nullptr;
}

void TFrmLocEmpresa::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The query runs on every show, after the base show, so reopening the window lists the table
    // as it is at that moment.
    ExecutarProtegido([this] {
        CdsLocEmpresa.CommandText = QStringLiteral("select empresa, nome from tabempresa");
        ReabrirNaGrade(DBGrid1, CdsLocEmpresa,
            { { QStringLiteral("EMPRESA"), QStringLiteral("Entidade") },
                { QStringLiteral("NOME"), QStringLiteral("Nome") } });
        DBGrid1->resizeColumnToContents(0); // the code's column as wide as its title
        DBGrid1->setColumnWidth(1, 384);
        DBGrid1->setFocus();
        return true;
    });
}

std::optional<TFrmLocEmpresa::Escolha> TFrmLocEmpresa::Escolher(QWidget* parent)
{
    TFrmLocEmpresa janela(parent);
    // A closed or empty dataset gives no result even after Confirmar, so FieldByName is never read
    // without a current row.
    if (janela.exec() != QDialog::Accepted || !janela.CdsLocEmpresa.Active()
        || janela.CdsLocEmpresa.IsEmpty())
        return std::nullopt;
    return Escolha { janela.CdsLocEmpresa.FieldByName(QStringLiteral("EMPRESA")).AsInteger(),
        janela.CdsLocEmpresa.FieldByName(QStringLiteral("NOME")).AsString() };
}

} // namespace sicom
