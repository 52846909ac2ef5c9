/*
 * Builds the register window for TCEMS_LIQRESTOS, a table with no key. The dataset finds a row by
 * all six of its columns. Conferir counts rows sharing the typed entity, commitment, order and
 * liquidation number; for that it discounts the row being altered when its key is unchanged, which
 * AoAlterar records as it was read. PodeExcluir counts exact twins of the current row. With more
 * than one, it deletes a single row inside a transaction and returns false, so the base deletion
 * does not run.
 */
#include "settings/UCadLiqRestos.h"

#include "core/base/Dialogs.h"
#include "core/base/SqlRegistrado.h"
#include "core/ui/FuncoesJanelas.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/GradeCampos.h"
#include "settings/CampoPesquisa.h"
#include "settings/ConsultasJanela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace sicom {

namespace {

SICOM_SQL(SqlLiquidacoesRestos, "SELECT * FROM TCEMS_LIQRESTOS");
// Counts by the four-part key only; date and value do not take part.
SICOM_SQL(SqlLiquidacoesDaChave,
    "SELECT COUNT(*) FROM TCEMS_LIQRESTOS WHERE EMPRESA = ? "
    "AND NUMEMP = ? AND NUMOP = ? AND NUMLIQ = ?");

} // namespace

TFrmCadLiqRestos::TFrmCadLiqRestos(QWidget* parent)
    : TJanelaCadastro(parent, QStringLiteral("CdsCadLiqRestos"), SqlLiquidacoesRestos,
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
    EdtNumEmp = NovoNumero("EdtNumEmp", QStringLiteral("NUMEMP"), 9, true);
    EdtNumOp = NovoNumero("EdtNumOp", QStringLiteral("NUMOP"), 9, true);
    EdtNumLiq = NovoNumero("EdtNumLiq", QStringLiteral("NUMLIQ"), 9, true);
    EdtDataLiq = NovaData("EdtDataLiq", QStringLiteral("DATALIQ"), QStringLiteral("Data da Liquidação"));
    EdtValorLiq = NovoValor("EdtValorLiq", QStringLiteral("VALORLIQ"), QStringLiteral("Valor da Liquidação"));
    // The files send this value for the liquidation: a blank would go out as zero.
    EdtValorLiq->DefinirSinal(TCampoValor::Sinal::Positivo);
    // VALORLIQ is not in Obrigatorios; the value field itself is made required.
    EdtValorLiq->DefinirObrigatorio(true);

    RotuloAoLado(Grade, 0, 0, QStringLiteral("Entidade"), linhaEmpresa, 5);
    RotuloAoLado(Grade, 1, 0, QStringLiteral("Número do Empenho"), EdtNumEmp);
    RotuloAoLado(Grade, 1, 2, QStringLiteral("Número da OP"), EdtNumOp);
    RotuloAoLado(Grade, 1, 4, QStringLiteral("Número da Liquidação"), EdtNumLiq);
    RotuloAoLado(Grade, 2, 0, QStringLiteral("Data da Liquidação"), EdtDataLiq);
    RotuloAoLado(Grade, 2, 2, QStringLiteral("Valor da Liquidação"), EdtValorLiq);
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
        { EdtNumEmp, QStringLiteral("Campo Empenho Obrigatório!") },
        { EdtNumOp, QStringLiteral("Campo OP Obrigatório!") },
        { EdtNumLiq, QStringLiteral("Campo Liquidação Obrigatório!") },
        { EdtDataLiq, QStringLiteral("Campo Data de Liquidação Obrigatório!") } };
}

QList<qint64> TFrmCadLiqRestos::ChaveDigitada() const
{
    // Filled in the order entity, commitment, order, liquidation, which Conferir reads back by
    // index 0 to 3; a blank field gives 0.
    QList<qint64> chave;
    for (const QLineEdit* campo : { EdtEmpresa, EdtNumEmp, EdtNumOp, EdtNumLiq })
        chave.append(campo->text().trimmed().toLongLong());
    return chave;
}

void TFrmCadLiqRestos::AoAlterar()
{
    // Taken when the alteration starts, before any field is retyped, so that Conferir can tell the
    // row's own count from a clash.
    m_chaveLida = ChaveDigitada();
}

bool TFrmCadLiqRestos::Conferir()
{
    // The files take one liquidation per entity, commitment, order and number; a twin row could
    // never be told apart from the other when it is changed or deleted.
    const QList<qint64> chave = ChaveDigitada();
    // A query that returns nothing counts as no row.
    const qint64 iguais = TextoDaConsulta(SqlLiquidacoesDaChave, { chave[0], chave[1], chave[2], chave[3] })
                              .value_or(QStringLiteral("0"))
                              .toLongLong();
    // Altering a row whose key stays (1, 10, 5, 2) finds itself: iguais 1, propria 1, accepted. If
    // its key is changed to one already in use, iguais is 1 and propria 0, refused. An inclusion
    // has propria 0, so any existing row refuses it.
    const qint64 propria = !m_incluindo && chave == m_chaveLida ? 1 : 0;
    if (iguais <= propria)
        return true;
    dialogs().Warning(
        QStringLiteral("Já existe uma liquidação cadastrada para a entidade %1, empenho %2, OP %3 e "
                       "liquidação %4.")
            .arg(chave[0])
            .arg(chave[1])
            .arg(chave[2])
            .arg(chave[3]));
    // The liquidation number is focused with its text selected, ready to be typed over.
    EdtNumLiq->setFocus();
    EdtNumLiq->selectAll();
    return false;
}

bool TFrmCadLiqRestos::PodeExcluir()
{
    // The row as read: every column, a null one as such.
    static const QStringList colunas { QStringLiteral("EMPRESA"), QStringLiteral("NUMEMP"),
        QStringLiteral("NUMOP"), QStringLiteral("NUMLIQ"), QStringLiteral("DATALIQ"),
        QStringLiteral("VALORLIQ") };
    QStringList condicoes;
    QVariantList valores;
    for (const QString& coluna : colunas) {
        const Field campo = Registro.FieldByName(coluna);
        // A null column is matched with IS NULL, since "= ?" never matches a null in SQL.
        if (campo.IsNull()) {
            condicoes << coluna + QStringLiteral(" IS NULL");
        } else {
            condicoes << coluna + QStringLiteral(" = ?");
            valores << campo.Value();
        }
    }
    // The text holds only column names and placeholders; the values are bound in the same order as
    // the "?" marks, because both lists grow in one loop.
    const QString onde = condicoes.join(QStringLiteral(" AND "));
    const qint64 iguais
        = TextoDaConsulta(QStringLiteral("SELECT COUNT(*) FROM TCEMS_LIQRESTOS WHERE ") + onde, valores)
              .value_or(QStringLiteral("0"))
              .toLongLong();
    // Zero or one match leaves the delete to the base window.
    if (iguais <= 1)
        return TJanelaCadastro::PodeExcluir();
    if (!dialogs().Question(QStringLiteral("Atenção"),
            QStringLiteral("Há %1 liquidações iguais a esta (mesma entidade, empenho, OP, liquidação, data e "
                           "valor).\nDeseja Excluir apenas uma delas? As outras serão mantidas.")
                .arg(iguais)))
        return false;
    {
        // The guard takes over the transaction already active; Commit is reached only when exactly
        // one row was deleted.
        GuardaTransacao guarda(DM->Conexao, TD, GuardaTransacao::Inicio::AdotarAtiva);
        // ROWS 1: exactly one of the identical rows goes.
        const qint64 excluidas = DM->Conexao.ExecuteDirect(
            QStringLiteral("DELETE FROM TCEMS_LIQRESTOS WHERE ") + onde + QStringLiteral(" ROWS 1"), valores);
        // A count other than one means the row was changed or removed after it was counted.
        if (excluidas != 1) {
            dialogs().Error(m_textos.erroExcluir
                + QStringLiteral("\n\nRegistro não encontrado ou alterado por outro usuário."));
            return false;
        }
        guarda.Commit();
    }
    // FormShow runs once the transaction block has closed, before the message.
    FormShow();
    dialogs().Information(QStringLiteral("Uma das %1 liquidações iguais foi excluída; %2 mantida(s).")
                              .arg(iguais)
                              .arg(iguais - 1));
    // False even on success: the row is already gone, and the base delete must not run as well.
    return false;
}

} // namespace sicom
