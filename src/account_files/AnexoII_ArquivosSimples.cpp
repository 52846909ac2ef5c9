/*
 * Writes the simple monthly Annex II files. AAL lists the entity's organ/unit changes due in the
 * month, one type 10 record each. CVC, ECL, DFR, DIC, DCL and PAR get only their record-10 step
 * description and are closed with no record written. Each file is named by its code plus the
 * state's MesAno, and nothing happens when Gerar() returns false.
 */
#include "account_files/AnexoII_ArquivosSimples.h"

#include "account_files/OrigemContas.h"
#include "core/base/SqlRegistrado.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/EstadoGeracao.h"

#include <QDate>

namespace sicom {

namespace {

using enum TipoCampo;

// A change is due from the month it starts until the month it ends; with no end it stays due
// only in the month it starts, so that it reaches the court once. Bound values: the entity, the
// month's first and last days, and the month's first day again.
SICOM_SQL(SqlAalAlteracoes,
    "SELECT ID, ORGAO_ORI, UNID_ORI, ORGAO_DEST, UNID_DEST, DATA_INICIO, DATA_FIM, JUSTIFICATIVA "
    "FROM TCEMS_ALT_ORGAO WHERE EMPRESA = ? AND DATA_INICIO BETWEEN ? AND ? "
    "AND (DATA_FIM IS NULL OR DATA_FIM >= ?) ORDER BY DATA_INICIO, ID");

// The file's step is set and the file closed straight away, so Fechar writes a file that holds no
// record between them.
void somenteTrailer(ContextoRotina& contexto, const char* codigo, const QString& descricaoRegistro)
{
    ArquivoEmGeracao arquivo(contexto, QLatin1String(codigo) + contexto.Estado().MesAno);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(descricaoRegistro);
    arquivo.Fechar();
}

} // namespace

void ANEXO_II_AAL(ContextoRotina& contexto)
{
    EstadoGeracao& estado = contexto.Estado();
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("AAL") + estado.MesAno);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 – Detalhamento da Alteração do Órgão/Unidade"));

    // Example: Exerc 2017 and Mes 02 give inicio 2017-02-01, and fim is 2017-03-01 minus one day,
    // 2017-02-28.
    const QDate inicio(estado.Exerc.toInt(), estado.Mes.toInt(), 1);
    const QDate fim = inicio.addMonths(1).addDays(-1);
    // The columns and the base key are taken from the query before Abrir runs.
    Consulta alteracoes(contexto, SqlAalAlteracoes);
    const auto col = [&alteracoes](const char* nome) { return alteracoes.Coluna(QLatin1String(nome)); };
    const Field orgaoOrigem = col("ORGAO_ORI"), unidadeOrigem = col("UNID_ORI"),
                orgaoDestino = col("ORGAO_DEST"), unidadeDestino = col("UNID_DEST"),
                dataInicio = col("DATA_INICIO"), dataFim = col("DATA_FIM"),
                justificativa = col("JUSTIFICATIVA");
    const auto chaveBase = arquivo.ChaveBase(col("ID"));
    // The values are bound in the SQL's order: entity, first day, last day, then the first day
    // again for the DATA_FIM test. A code that is not numeric becomes 0.
    alteracoes.Abrir({ estado.CodENTIDADE.trimmed().toInt(), inicio, fim, inicio });
    // The total comes from the row count, so Progresso is called exactly once per row written.
    arquivo.DefinirTotal(alteracoes.Quantidade());
    for (; !alteracoes.Fim(); alteracoes.Proxima()) {
        // These are kept in locals because the origin text and the fields both use them.
        const QString orgao = orgaoOrigem.AsString();
        const QString unidade = unidadeOrigem.AsString();
        const QString inicioTexto = dataInicio.AsString();
        // The origin text names the change by organ, unit and start date, so any message about
        // this record points back to the row in TCEMS_ALT_ORGAO.
        arquivo.Gravar(
            arquivo.Novo(QStringLiteral("10"))
                .Origem({ QStringLiteral("alteração do órgão ") + orgao + QStringLiteral(" unidade ")
                        + unidade + QStringLiteral(" iniciada em ") + inicioTexto,
                    contas::OndeAlteracaoOrgao })
                .Campo(N, orgao, 2, QStringLiteral("Órgão de Origem"))
                .Campo(N, unidade, 2, QStringLiteral("Unidade de Origem"))
                .Campo(N, orgaoDestino.AsString(), 2, QStringLiteral("Órgão de Destino"))
                .Campo(N, unidadeDestino.AsString(), 2, QStringLiteral("Unidade de Destino"))
                .Campo(DSBarra, inicioTexto, 8, QStringLiteral("Data de Início"))
                .Campo(DSBarra, dataFim.AsString(), 8, QStringLiteral("Data de Fim"))
                .Campo(S, justificativa.AsString(), 255));
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

void ANEXO_II_CVC(ContextoRotina& contexto)
{
    // Nothing is queried here; these files carry no detail rows in this program.
    somenteTrailer(
        contexto, "CVC", QStringLiteral("10 – Cadastro de Veículos em Situação de Consumo / Combustível"));
}

void ANEXO_II_ECL(ContextoRotina& contexto)
{
    somenteTrailer(contexto, "ECL",
        QStringLiteral("10 – Detalhamento da Movimentação de Combustível/Lubrificante em Estoque"));
}

void ANEXO_II_DFR(ContextoRotina& contexto)
{
    somenteTrailer(contexto, "DFR", QStringLiteral("10 – Detalhamento da Fonte de Recurso"));
}

void ANEXO_II_DIC(ContextoRotina& contexto)
{
    somenteTrailer(contexto, "DIC", QStringLiteral("10 – Detalhamento da Dívida Consolidada"));
}

void ANEXO_II_DCL(ContextoRotina& contexto)
{
    somenteTrailer(contexto, "DCL", QStringLiteral("10 – Detalhamento dos Dados Complementares à LRF"));
}

void ANEXO_II_PAR(ContextoRotina& contexto)
{
    somenteTrailer(contexto, "PAR", QStringLiteral("10 – Detalhamento da Projeção Atuarial do RPPS"));
}

} // namespace sicom
