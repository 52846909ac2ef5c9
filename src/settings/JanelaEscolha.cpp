/*
 * Builds the pick list and fills it each time it is shown. The constructor makes Lista on the
 * shared connection and lays out the title, grid and buttons. showEvent closes and reopens Lista
 * with the stored query and parameters, then puts it back in the grid.
 */
#include "settings/JanelaEscolha.h"

#include "core/data/BaseDados.h"
#include "core/data/ClientDataSet.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PesquisaComum.h"
#include "core/ui/uAppException.h"
#include "settings/MontagemJanela.h"

#include <QPushButton>

namespace sicom {

TJanelaEscolha::TJanelaEscolha(QWidget* parent, const QString& titulo, const QString& consulta,
    const QList<QPair<QString, QString>>& colunas, const QVariantList& parametros)
    : QDialog(parent)
    , Lista(new SqlDataSet(DM->Conexao, QStringLiteral("CdsLista")))
    , m_consulta(consulta)
    , m_colunas(colunas)
    , m_parametros(parametros)
{
    setWindowTitle(QStringLiteral("TCE - MS"));
    resize(560, 400);
    const PartesEscolha partes = MontarJanelaEscolha(this, titulo);
    DBGrid1 = partes.grade;
    BtnConfirmar = partes.confirmar;
    BtnCancelar = partes.cancelar;
}

TJanelaEscolha::~TJanelaEscolha()
{
    // Lista is created with new in the constructor, so the window deletes it itself.
    delete Lista;
}

void TJanelaEscolha::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ExecutarProtegido([this] {
        // The grid is detached from its model before the list is closed and reopened, and
        // MostrarNaGrade attaches it again afterwards.
        DBGrid1->setModel(nullptr);
        Lista->Close();
        Lista->Open(m_consulta, m_parametros);
        MostrarNaGrade(DBGrid1, Lista, m_colunas);
        AjustarColunas(DBGrid1); // names and codes read whole, not cut at a default width
        DBGrid1->setFocus();
        return true;
    });
}

} // namespace sicom
