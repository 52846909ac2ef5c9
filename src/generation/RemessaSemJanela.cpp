/*
 * Builds, without the generation window, the choices and file marks a run needs, and reads back
 * what a run produced: the archive path, the period in the file names and the reasons a run
 * stopped. EscolhasSemJanela and UltimoMesFechado query TABEMPRESA through the DM->CdsAux dataset,
 * closing it both before opening it and after reading it.
 */
#include "generation/RemessaSemJanela.h"

#include "core/data/BaseDados.h"
#include "generation/ExecucaoGeracao.h"
#include "generation/TabelaTrailers.h"
#include "generation/TextosGeracao.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace sicom {

EscolhasGeracao EscolhasSemJanela(Anexo anexo, const QString& local, int entidade, int mes)
{
    EscolhasGeracao escolhas;
    escolhas.Local = local;
    // A trailing separator is added once, so file names can be appended to Local directly.
    if (!escolhas.Local.endsWith(u'/') && !escolhas.Local.endsWith(QDir::separator()))
        escolhas.Local += u'/';
    if (anexo == Anexo::I) {
        escolhas.IndiceTipo = 0;
        escolhas.TextoTipo = TextoSubanexoI;
        return escolhas;
    }
    escolhas.IndiceTipo = 1;
    escolhas.TextoTipo = TextoSubanexoII;
    const QStringList meses = LinhasMesesGeracao();
    // The month is checked against the window's month list, so mes 3 picks the third item and
    // stores index 2.
    if (mes < 1 || mes > meses.size())
        throw std::invalid_argument(
            QStringLiteral("Mês inválido: %1. Informe um mês de 1 a 12.").arg(mes).toStdString());
    escolhas.IndiceMes = mes - 1;
    escolhas.TextoMes = meses.at(mes - 1);

    SqlDataSet& aux = DM->CdsAux;
    aux.Close();
    aux.Open(QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP, COD_UNID FROM TABEMPRESA ORDER BY EMPRESA"));
    // The index is the entity's position in the register ordered by EMPRESA, the order the loop
    // reads in; it advances on every row, whether it matches or not.
    int indice = 0;
    for (aux.First(); !aux.Eof(); aux.Next(), ++indice) {
        if (aux.FieldByName(QStringLiteral("EMPRESA")).AsInteger() != entidade)
            continue;
        escolhas.IndiceEntidade = indice;
        escolhas.TextoEntidade
            = TextoEntidadeGeracao(entidade, aux.FieldByName(QStringLiteral("NOME")).AsString());
        escolhas.Orgao = CodigoOrgaoUnidadeGeracao(aux.FieldByName(QStringLiteral("CODAUDESP")).AsString());
        escolhas.Unidade = CodigoOrgaoUnidadeGeracao(aux.FieldByName(QStringLiteral("COD_UNID")).AsString());
        break;
    }
    aux.Close();
    // IndiceEntidade is set only on a match, so an entity that is absent from TABEMPRESA stops
    // here.
    if (escolhas.IndiceEntidade < 0)
        throw std::invalid_argument(
            QStringLiteral("Entidade %1 não encontrada no cadastro de entidades (TABEMPRESA).")
                .arg(entidade)
                .toStdString());
    return escolhas;
}

void MarcarTodosArquivos(TExecucaoGeracao& execucao, Anexo anexo)
{
    EstadoGeracao& estado = execucao.Estado();
    estado.CheckTXT.clear();
    for (const QString& linha : LinhasArquivosGeracao(anexo)) {
        const bool vetado = ArquivoVetado(linha);
        // Vetoed files get both flags false; every other file gets both flags true.
        estado.CheckTXT.append({ linha, !vetado, !vetado });
    }
    estado.CheckBoxTXT = true;
}

std::function<std::optional<int>(const QString&)> LarguraDoLeiaute(Anexo anexo)
{
    return [anexo](const QString& nomeArquivo) {
        // The anexo is captured by value; "UOC0317.TXT" is looked up by its base name, "UOC0317".
        return LarguraRegistro(anexo, CodigoDoArquivo(QFileInfo(nomeArquivo).completeBaseName()));
    };
}

QString ArquivoZipDaRemessa(const EstadoGeracao& estado)
{
    return estado.vbCheckZipar ? estado.CaminhoNoAnexo(estado.ArqZIP + QStringLiteral(".zip")) : QString();
}

QString PeriodoDaRemessa(const EstadoGeracao& estado)
{
    return estado.TipoAnexo == Anexo::I ? estado.Exerc : estado.MesAno;
}

QStringList MotivosDaParada(TExecucaoGeracao& execucao, const JanelaSemTela& janela)
{
    QStringList linhas;
    for (const QString& linha : janela.Analise)
        linhas << QStringLiteral("Análise: ") + linha;
    ClientDataSet& log = execucao.Gera().CdsLog();
    // The log is read only when its dataset is open, and the loop leaves its cursor at the end.
    if (log.Active())
        for (log.First(); !log.Eof(); log.Next())
            linhas << QStringLiteral("Log de erros: ")
                    + log.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString() + QStringLiteral(": ")
                    + log.FieldByName(QStringLiteral("ARQUIVO")).AsString() + QStringLiteral(": ")
                    + log.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    return linhas;
}

std::optional<int> UltimoMesFechado(int entidade)
{
    SqlDataSet& aux = DM->CdsAux;
    aux.Close();
    aux.Open(QStringLiteral("SELECT COALESCE(EXTRACT(MONTH FROM TRAVA), 0) AS MES FROM TABEMPRESA WHERE "
                            "EMPRESA = ?"),
        { entidade });
    // No row and a null TRAVA both give 0, which is returned as nothing.
    const int mes = aux.IsEmpty() ? 0 : aux.FieldByName(QStringLiteral("MES")).AsInteger();
    aux.Close();
    return mes > 0 ? std::optional<int>(mes) : std::nullopt;
}

} // namespace sicom
