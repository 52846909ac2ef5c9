/*
 * Small database look-ups for the settings windows, each run on one of DM's shared auxiliary
 * datasets. For each one the filter is lifted, the dataset is closed and reopened with the query,
 * the values are read, and the dataset is closed again. PreencherEntidades and TextoDaConsulta
 * both use CdsAux2, so each leaves it closed and its results have to be taken before the next
 * call.
 */
#include "settings/ConsultasJanela.h"

#include "core/base/Dialogs.h"
#include "core/base/IniFile.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "core/data/ClientDataSet.h"
#include "generation/ExecucaoGeracao.h"

#include <QComboBox>
#include <QDialog>
#include <QTimer>

namespace sicom {

namespace {

SICOM_SQL(SqlAnoDoBanco, "SELECT MEXER FROM CADCLI");
SICOM_SQL(SqlEntidades, "SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");
SICOM_SQL(SqlNomeDaEntidade, "SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?");

} // namespace

bool NoExercicioDoBanco(QDialog* janela)
{
    const QString ano = DM->ExercicioAtual;
    SqlDataSet& cliente = DM->CdsAux3;
    cliente.SetFiltered(false);
    cliente.Close();
    cliente.Open(SqlAnoDoBanco);
    const QString mexer
        = cliente.IsEmpty() ? QString() : cliente.FieldByName(QStringLiteral("MEXER")).AsString().trimmed();
    cliente.Close();
    if (mexer == ano)
        return true;
    dialogs().Warning(QStringLiteral("Configuração válida apenas no Exercício de %1. ").arg(ano));
    // The reject is queued with a zero timer, so a window calling this while it is being shown
    // closes only once control is back in the event loop; the timer is tied to janela and does
    // nothing if janela is destroyed first.
    QTimer::singleShot(0, janela, &QDialog::reject);
    return false;
}

void PreencherEntidades(QComboBox* combo, EntidadeInicial inicial)
{
    combo->clear();
    SqlDataSet& aux = DM->CdsAux2;
    aux.SetFiltered(false);
    aux.Close();
    aux.Open(SqlEntidades);
    for (aux.First(); !aux.Eof(); aux.Next()) {
        const int codigo = aux.FieldByName(QStringLiteral("EMPRESA")).AsInteger();
        // The code is padded to four digits: code 7 shows as "0007 - " followed by the trimmed
        // name.
        combo->addItem(QStringLiteral("%1 - %2")
                           .arg(codigo, 4, 10, QLatin1Char('0'))
                           .arg(aux.FieldByName(QStringLiteral("NOME")).AsString().trimmed()),
            codigo);
    }
    aux.Close();
    int indice = -1;
    if (inicial == EntidadeInicial::UltimaExecucao && combo->count() > 0) {
        // The generation window stores the entry's position, not the entity's code.
        const IniFile ini(TExecucaoGeracao::CaminhoParametros());
        const int ultima
            = ini.ReadInteger(TExecucaoGeracao::SecaoParametros, QStringLiteral("COMBOTIPOENT"), 0);
        // A stored position outside the list falls back to the first entry; with
        // EntidadeInicial::Nenhuma the index stays -1 and nothing is chosen.
        indice = ultima >= 0 && ultima < combo->count() ? ultima : 0;
    }
    combo->setCurrentIndex(indice);
}

std::optional<int> EntidadeEscolhida(const QComboBox* combo)
{
    if (combo->currentIndex() < 0)
        return std::nullopt;
    bool ok = false;
    // An item whose data does not convert to an integer counts as no choice.
    const int codigo = combo->currentData().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return codigo;
}

std::optional<QString> TextoDoCodigo(const QString& sql, qint64 codigo)
{
    return TextoDaConsulta(sql, { codigo });
}

std::optional<QString> TextoDaConsulta(const QString& sql, const QVariantList& valores)
{
    SqlDataSet& aux = DM->CdsAux2;
    aux.SetFiltered(false);
    aux.Close();
    aux.Open(sql, valores);
    std::optional<QString> texto;
    if (!aux.IsEmpty())
        texto = aux.Fields(0).AsString();
    aux.Close();
    return texto;
}

std::optional<QString> NomeEntidade(qint64 codigo)
{
    return TextoDoCodigo(SqlNomeDaEntidade, codigo);
}

DeclaracaoCampo CampoEntidade(const QString& rotulo)
{
    DeclaracaoCampo declaracao = CampoDigitos(rotulo, 9);
    // The existence test runs the name query, so each check costs one query.
    declaracao.existe = [](qint64 codigo) { return NomeEntidade(codigo).has_value(); };
    return declaracao;
}

} // namespace sicom
