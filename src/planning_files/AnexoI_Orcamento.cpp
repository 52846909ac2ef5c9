/*
 * Writes the two budget-law files, REC for planned revenue and DSP for budgeted expense, each as
 * record 10 per grouped row plus one record 11 per funding source of that row. Both functions
 * follow one order: check that the file is wanted, bind the query columns, open the main query
 * through AbrirLinhas, read every funding source once into a hash keyed by the row's grouping
 * columns, then walk the main rows writing and checking. DSP also builds a VerificacaoAmpDsp,
 * which is live only when this run's AMP saved the plan's actions. It needs one full pass over the
 * budget rows to total each action before the writing pass can compare those totals with the plan.
 */
#include "planning_files/AnexoI_Orcamento.h"

#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/ClientDataSet.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/GeraSicom.h"
#include "generation/Ret.h"
#include "generation/TabelaReceitasTce.h"
#include "generation/VerificaClassificacao.h"
#include "planning_files/AcoesPlano.h"
#include "planning_files/OndePlanejamento.h"

#include <QHash>
#include <QVector>

#include <cmath>

namespace sicom {

namespace {

using enum TipoCampo;

// Resolution hint shared by both AMP x DSP integrity logs: the missing action and the differing
// total.
const QString ResolverPpa = QStringLiteral("Efetuar conferência no sistema entre Orçamento e PPA.");
const QString RotuloIntegridade = QStringLiteral("Integridade entre os arquivos AMP e DSP");
// Mask for amounts quoted inside log messages, not for amounts written to the files.
const QString MascaraMensagem = QStringLiteral("###.###.###.###.##0,00");

// Planned revenue per entity, organ, unit and court revenue code.
SICOM_SQL(SqlRec,
    "SELECT B.EMPRESA, B.CODAUDESP AS CODORGAO, B.COD_UNID AS CODUNID, "
    "CAST(SUBSTRING(D.COD_MS FROM 1 FOR 10) AS VARCHAR(10)) AS RUBRICA, SUM(A.TOTOR) AS VLPREVISTO, "
    "LIST(A.ID, ',') AS CHAVES "
    "FROM RECORC A INNER JOIN RECDIS D ON D.FICHA = A.FICHA "
    "INNER JOIN RECTAB C ON C.CODRE = A.CODRE "
    "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
    "GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4");

// The funding sources of every (entity, revenue code), read once instead of once per row.
SICOM_SQL(SqlRecFontes,
    "SELECT B.EMPRESA, CAST(SUBSTRING(D.COD_MS FROM 1 FOR 10) AS VARCHAR(10)) AS RUBRICA, "
    "A.FONGRUPO || A.FONCODIGO AS FONTERECURSO, SUM(A.TOTOR) AS VLFONTERECURSO "
    "FROM RECORC A INNER JOIN RECDIS D ON D.FICHA = A.FICHA "
    "INNER JOIN RECTAB C ON C.CODRE = A.CODRE "
    "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
    "GROUP BY 1, 2, 3 ORDER BY 1, 2, 3");

// Budgeted expense per entity, program, organ, unit, function, sub-function, action and
// element. The action number is taken whole: a longer code is cut and logged by the writer
// instead of failing the statement and the run.
SICOM_SQL(SqlDsp,
    "SELECT A.EMPRESA, A.PROGRAMA AS CODPROGRAMA, B.CODAUDESP AS CODORGAO, "
    "B.COD_UNID AS CODUNIDADE, B.NOME AS NOME, A.FUNCAO AS CODFUNCAO, A.SUBFUNCAO AS CODSUBFUNCAO, "
    "CAST(SUBSTRING(A.PROJATIV FROM 1 FOR 1) AS VARCHAR(1)) AS NATUREZAACAO, "
    "SUBSTRING(A.PROJATIV FROM 2) AS NROPROJATIV, "
    "CAST(A.CATEGORIA || A.GRUPO || A.MODALIDADE || A.ELEMENTO AS VARCHAR(6)) AS ELEMENTODESPESA, "
    "SUM(A.DOTAC) AS RECURSO, LIST(A.ID, ',') AS CHAVES "
    "FROM DESORC A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10");

// The funding sources of every budget line of SqlDsp, read once.
SICOM_SQL(SqlDspFontes,
    "SELECT A.EMPRESA, A.PROGRAMA, A.FUNCAO, A.SUBFUNCAO, "
    "CAST(SUBSTRING(A.PROJATIV FROM 1 FOR 1) AS VARCHAR(1)) AS NATUREZAACAO, "
    "SUBSTRING(A.PROJATIV FROM 2) AS NROPROJATIV, "
    "CAST(A.CATEGORIA || A.GRUPO || A.MODALIDADE || A.ELEMENTO AS VARCHAR(6)) AS ELEMENTODESPESA, "
    "A.FONGRUPO || A.FONCODIGO AS FONTERECURSO, SUM(A.DOTAC) AS RECURSO "
    "FROM DESORC A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8");

// The plan's first year, which tells which plan year the budget year is.
SICOM_SQL(
    SqlDspInicioPlano, "SELECT FIRST 1 A.ANOINI FROM PPA_CADASTRO A WHERE A.MODULO = ? ORDER BY A.CODLEI");

// Text for a "V" field: fixed four decimals with a point, so 1234.5 becomes "1234.5000" and the
// writer does the final rounding.
QString valor(double numero)
{
    return QString::number(numero, 'f', 4);
}

// At most 15 significant digits with a decimal comma and no trailing zeros: 600.0 gives "600" and
// 600.5 gives "600,5". It is used only in the text of log messages here.
QString textoGeral(double numero)
{
    return QString::number(numero, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Formats a message amount with MascaraMensagem and trims the spaces the mask leaves around it.
QString valorMensagem(double numero)
{
    return AllTrim(Formatar(numero, MascaraMensagem));
}

// Joins key parts with the unit-separator character so that neighbouring parts cannot run
// together: ("1","23") and ("12","3") give different keys. Both the hash filling and the lookups
// build their keys here, so they match only if they pass the same parts in the same order.
QString chave(const QStringList& partes)
{
    return partes.join(QChar(0x1F));
}

// One funding source of a revenue or budget line: the group and code joined as one text, and its
// summed amount.
struct Fonte
{
    QString codigo;
    double valor = 0;
};

} // namespace

// Writes record 10 per entity, organ, unit and revenue code and, after each one, record 11 per
// funding source. It returns without calling Fechar when the file is not wanted or AbrirLinhas
// refuses the query.
void ANEXO_I_REC(ContextoRotina& contexto)
{
    const EstadoGeracao& estado = contexto.Estado();
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("REC") + estado.Exerc);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 – Receita Orçamentária dos Órgãos"));
    // The court's revenue table, read from the folder of court tables. It gives each code's
    // description and whether the account is synthetic.
    const TabelaReceitasTce rubricas(estado.PastaTabelasTce);

    // The columns are bound before AbrirLinhas opens the query.
    Consulta receitas(contexto, SqlRec);
    const Field empresa = receitas.Coluna(QStringLiteral("EMPRESA"));
    const Field orgao = receitas.Coluna(QStringLiteral("CODORGAO"));
    const Field unidade = receitas.Coluna(QStringLiteral("CODUNID"));
    const Field rubrica = receitas.Coluna(QStringLiteral("RUBRICA"));
    const Field previsto = receitas.Coluna(QStringLiteral("VLPREVISTO"));
    const Field chavesBase = receitas.Coluna(QStringLiteral("CHAVES"));
    if (!arquivo.AbrirLinhas(receitas))
        return;

    // Sources keyed by entity and revenue code. These are the grouping columns of SqlRecFontes,
    // which does not group by organ or unit.
    QHash<QString, QVector<Fonte>> fontesPorReceita;
    {
        Consulta fontes(contexto, SqlRecFontes);
        const Field fonteEmpresa = fontes.Coluna(QStringLiteral("EMPRESA"));
        const Field fonteRubrica = fontes.Coluna(QStringLiteral("RUBRICA"));
        const Field fonte = fontes.Coluna(QStringLiteral("FONTERECURSO"));
        const Field valorFonte = fontes.Coluna(QStringLiteral("VLFONTERECURSO"));
        // One pass over every source row. Rows with the same entity and code are appended in the
        // query's order, by source code.
        for (fontes.Abrir(); !fontes.Fim(); fontes.Proxima())
            fontesPorReceita[chave({ fonteEmpresa.AsString(), fonteRubrica.AsString() })].append(
                { fonte.AsString(), valorFonte.AsFloat() });
    }

    // Progresso sits in the loop's increment, so the progress count also advances for rows skipped
    // by the continue below.
    for (; !receitas.Fim(); receitas.Proxima(), arquivo.Progresso()) {
        const double valorPrevisto = previsto.AsFloat();
        // A row whose planned total is exactly zero writes neither record 10 nor its record 11
        // sources, even if individual sources are non-zero and cancel out.
        if (valorPrevisto == 0)
            continue;
        // The step is reset on each row because the record 11 part of the previous row changed it.
        arquivo.Etapa(QStringLiteral("10 – Receita Orçamentária dos Órgãos"));
        const QString codOrgao = orgao.AsString();
        const QString codUnidade = unidade.AsString();
        const QString codReceita = rubrica.AsString();
        // The origin used by the logs and by the organ and unit fields: these codes come from the
        // entity register.
        const OrigemCampos daEntidade { EntidadeOrigem(empresa.AsString()), OndeEntidade };
        if (Empty(codOrgao))
            arquivo.Log(QStringLiteral("Código do Órgão"),
                QStringLiteral("O código do órgão não pode ser vazio"), daEntidade,
                QStringLiteral("campo Órgão"));
        // Only empty codes reach this log. The code is concatenated into the message, but it is
        // empty there.
        if (Empty(codUnidade))
            arquivo.Log(QStringLiteral("Código da Unidade"),
                QStringLiteral("O código da unidade ") + codUnidade + QStringLiteral(" não pode ser vazio"),
                daEntidade, QStringLiteral("campo Unidade"));
        // A unit code that pads to "00", such as "0", is logged as zero. The row is still written.
        if (StrZero(AllTrim(codUnidade), 2) == QLatin1String("00"))
            arquivo.Log(QStringLiteral("Código da Unidade"),
                QStringLiteral("O código da unidade não pode ser igual a zero. "), daEntidade,
                QStringLiteral("campo Unidade. Orgão: ") + codOrgao);

        const OrigemCampos daRubrica { QStringLiteral("rubrica ") + codReceita, OndeConfigReceitas };
        const OrigemCampos doOrcamento { QStringLiteral("orçamento da ") + daRubrica.linha
                + QStringLiteral(" da ") + daEntidade.linha,
            OndeOrcamentoReceita };
        // The sign is dropped for both the written value and the synthetic-account test: a planned
        // total of -1500.25 goes out as "1500.2500".
        const double absoluto = std::abs(valorPrevisto);
        QString descricao;
        // Buscar gives null when the code is missing from the court table. The record is still
        // written then, with an empty description.
        if (const TabelaReceitasTce::Rubrica* encontrada = rubricas.Buscar(codReceita)) {
            descricao = encontrada->Especificacao;
            // A synthetic account is logged only when the amount reaches at least half a cent
            // after rounding to cents. For example, 0.004 gives qRound64(0.4) = 0, so nothing is
            // logged.
            if (encontrada->Sintetica && qRound64(absoluto * 100) > 0)
                arquivo.Log(QStringLiteral("Rubrica não pode aceitar Valor"),
                    QStringLiteral("O Código da Receita \"") + codReceita
                        + QStringLiteral("\" não  pode aceitar valores por ser uma conta \"Sintética\""),
                    daRubrica,
                    QStringLiteral("Procure o Código de Receita e Altere para uma Conta Analitica."));
        } else {
            arquivo.Log(QStringLiteral("Rubrica não Encontrada"),
                QStringLiteral("O Código da Receita \"") + codReceita
                    + QStringLiteral("\" não foi encontrada na tabela de Receitas do TCE"),
                daRubrica, QStringLiteral("Procure o Código de Receita e Altere para um válido."));
        }
        // A ten-character code does not fit the court's nine positions: the writer cuts it and
        // logs it, and the line keeps its width.
        arquivo.Gravar(
            arquivo.Novo(QStringLiteral("10"))
                .Origem(daEntidade)
                .Campo(N, codOrgao, 2, QStringLiteral("Código do Órgão"))
                .Campo(N, codUnidade, 2, QStringLiteral("Código da Unidade"))
                .Origem(daRubrica)
                .Campo(N, codReceita, 9, QStringLiteral("Código da Receita"))
                .Campo(S, descricao, 100)
                .Origem(doOrcamento)
                .Campo(V, valor(absoluto), 15, QStringLiteral("Valor Previsto"))
                .Base(chavesBase.AsString().split(u',', Qt::SkipEmptyParts), ValorEscrito(valor(absoluto))));

        // Record 11 lines repeat the row's organ, unit and revenue code, then the source and its
        // amount.
        arquivo.Etapa(QStringLiteral("11 – Destinação / Fonte de Recursos das Receitas"));
        // The lookup uses the same two parts as the hash filling. value() gives an empty vector
        // when the revenue has no sources, so no record 11 is written.
        for (const Fonte& fonte : fontesPorReceita.value(chave({ empresa.AsString(), codReceita }))) {
            // Each source code is checked against the funding-source classification before its
            // line is written. The check's origin points at the revenue budget.
            VerificarGrupoEEspecificacaoDaFonte(arquivo, fonte.codigo,
                QStringLiteral("Receitas Orçamentárias"),
                { QStringLiteral("fontes do ") + doOrcamento.linha, OndeOrcamentoReceita });
            // The source amount is written without its sign, like the record 10 total. Brancos(97)
            // fills the rest of the line.
            arquivo.Gravar(arquivo.Novo(QStringLiteral("11"))
                               .Origem(daEntidade)
                               .Campo(N, codOrgao, 2, QStringLiteral("Código do Órgão"))
                               .Campo(N, codUnidade, 2, QStringLiteral("Código da Unidade"))
                               .Origem(daRubrica)
                               .Campo(N, codReceita, 9, QStringLiteral("Código da Receita"))
                               .Origem(doOrcamento)
                               .Campo(S, fonte.codigo, 3, QStringLiteral("Fonte de Recursos"))
                               .Campo(V, valor(std::abs(fonte.valor)), 15, QStringLiteral("Valor da Fonte"))
                               .Brancos(97));
        }
    }
    // Fechar is reached only on the path where AbrirLinhas succeeded.
    arquivo.Fechar();
}

namespace {

// The AMP x DSP check of one budget line, with the plan this run's AMP wrote.
class VerificacaoAmpDsp
{
public:
    // Inactive unless FezAMP is set, which ANEXO_I_AMP does after writing at least one action in
    // this run. While inactive, no plan is loaded and every check passes.
    VerificacaoAmpDsp(ContextoRotina& contexto, ArquivoEmGeracao& arquivo)
        : m_arquivo(arquivo)
    {
        const EstadoGeracao& estado = contexto.Estado();
        m_ativa = estado.FezAMP;
        if (!m_ativa)
            return;
        // Loads the action list that AMP saved in the data folder.
        m_acoes.Carregar(estado.PastaDados);
        Consulta plano(contexto, SqlDspInicioPlano);
        const Field anoInicial = plano.Coluna(QStringLiteral("ANOINI"));
        // The plan register is filtered to the "PPA" module; with ORDER BY CODLEI and FIRST 1, the
        // plan with the lowest law code gives the first year.
        plano.Abrir({ QStringLiteral("PPA") });
        // With no plan row the start year is taken as 0, and the next line sets m_anoPlano to 0.
        const int diferenca = estado.Exerc.toInt() - (plano.Vazia() ? 0 : anoInicial.AsInteger());
        // Maps the budget year to the plan's year 1 to 4. A plan starting in 2022 with budget year
        // 2024 gives a difference of 2, so year 3. A budget year before the plan, or four or more
        // years after it, gives 0.
        m_anoPlano = plano.Vazia() || diferenca < 0 || diferenca > 3 ? 0 : diferenca + 1;
    }

    // DSP tests this before its summing pass, so the extra pass over the budget rows runs only
    // when there is a plan to compare with.
    bool Ativa() const { return m_ativa; }

    // The budget's total for each action, per organ and unit as the files key them (every
    // element, source and entity of that organ and unit counts).
    void SomarOrcamento(const ChaveAcaoPlano& acao, double recurso) { m_orcado[acao.Texto()] += recurso; }

    // AMP_VERIFICA_CHAVES: whether the plan holds the action.
    bool Chaves(const ChaveAcaoPlano& acao) const { return !m_ativa || m_acoes.Contem(acao); }

    // AMP_VERIFICA_VALOR_RECURSO: whether the budget's total for the action equals the plan's
    // resource of the budget year; a difference is logged.
    bool ValorRecurso(const ChaveAcaoPlano& acao, const QString& empresa)
    {
        // Inactive means nothing to compare, so the line passes.
        if (!m_ativa)
            return true;
        if (!m_acoes.Contem(acao))
            return false; // the key check has logged it
        // An action never summed reads as 0 from the hash.
        const double orcado = m_orcado.value(acao.Texto());
        const double planejado = m_acoes.Recurso(acao, m_anoPlano);
        // Both amounts are compared at four decimals after rounding: 100.00004 and 100.0 both give
        // 1000000 and count as equal.
        if (qRound64(orcado * 10000) == qRound64(planejado * 10000))
            return true;
        // The message names the entity of the current row. The total being compared, however,
        // covers every entity that shares the action's organ and unit.
        m_arquivo.Log(RotuloIntegridade,
            QStringLiteral("O somatório dos Recursos do DSP é diferente dos Recursos do ")
                + QString::number(m_anoPlano) + QStringLiteral("º ano no AMP. ENT: ") + empresa
                + QStringLiteral(", PROGR: ") + acao.Programa + QStringLiteral(", ORG/UNID: ") + acao.Orgao
                + QStringLiteral(", FUNÇÃO: ") + acao.Funcao + QStringLiteral(", SUBFUNÇÃO: ")
                + acao.SubFuncao + QStringLiteral(", NAT.AÇÃO: ") + acao.Natureza
                + QStringLiteral(", PROJ.ATIV: ") + acao.Acao + QStringLiteral(". Valor AMP: ")
                + valorMensagem(planejado) + QStringLiteral(" - Valor DSP: ") + valorMensagem(orcado),
            OrigemCampos { QStringLiteral("ação ") + acao.Natureza + acao.Acao
                    + QStringLiteral(" do programa ") + acao.Programa + QStringLiteral(" da ")
                    + EntidadeOrigem(empresa),
                OndeAcoesPpa },
            ResolverPpa);
        return false;
    }

private:
    // A reference to the file being written, so an instance must not outlive the ArquivoEmGeracao
    // it was built with.
    ArquivoEmGeracao& m_arquivo;
    // Set once in the constructor from FezAMP.
    bool m_ativa = false;
    // Plan year 1 to 4, or 0 when the budget year falls outside the plan.
    int m_anoPlano = 0;
    // Filled only when m_ativa is set.
    AcoesPlano m_acoes;
    // Budget totals keyed by the action's text form. SomarOrcamento fills it during DSP's first
    // pass, before any ValorRecurso call reads it.
    QHash<QString, double> m_orcado;
};

} // namespace

// Writes record 10 per budget line (entity, program, organ, unit, function, sub-function, action,
// element) and record 11 per funding source of that line. When this run's AMP ran, each line's
// action is also checked against the plan.
void ANEXO_I_DSP(ContextoRotina& contexto)
{
    const EstadoGeracao& estado = contexto.Estado();
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("DSP") + estado.Exerc);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 – Detalhamento das Despesas do Orçamento"));
    // The columns are bound before AbrirLinhas opens the query.
    Consulta despesas(contexto, SqlDsp);
    const Field empresa = despesas.Coluna(QStringLiteral("EMPRESA"));
    const Field programa = despesas.Coluna(QStringLiteral("CODPROGRAMA"));
    const Field orgao = despesas.Coluna(QStringLiteral("CODORGAO"));
    const Field unidade = despesas.Coluna(QStringLiteral("CODUNIDADE"));
    const Field nome = despesas.Coluna(QStringLiteral("NOME"));
    const Field funcao = despesas.Coluna(QStringLiteral("CODFUNCAO"));
    const Field subFuncao = despesas.Coluna(QStringLiteral("CODSUBFUNCAO"));
    const Field natureza = despesas.Coluna(QStringLiteral("NATUREZAACAO"));
    const Field numeroAcao = despesas.Coluna(QStringLiteral("NROPROJATIV"));
    const Field elemento = despesas.Coluna(QStringLiteral("ELEMENTODESPESA"));
    const Field recurso = despesas.Coluna(QStringLiteral("RECURSO"));
    const Field chavesBase = despesas.Coluna(QStringLiteral("CHAVES"));
    if (!arquivo.AbrirLinhas(despesas))
        return;

    // The action key of the current row: program, organ, unit, function, sub-function, nature and
    // number. The entity is left out, so entities sharing an organ and unit add to the same total.
    // AMP saves its actions with the same seven parts in this order.
    const auto acaoDaLinha = [&] {
        return ChaveAcaoPlano { programa.AsString(), orgao.AsString(), unidade.AsString(), funcao.AsString(),
            subFuncao.AsString(), natureza.AsString(), numeroAcao.AsString() };
    };
    // The key of the current row's sources. Its seven parts and their order must match the column
    // list that fills fontesPorLinha below, or no source would be found.
    const auto linhaDeOrcamento = [&] {
        return chave({ empresa.AsString(), programa.AsString(), funcao.AsString(), subFuncao.AsString(),
            natureza.AsString(), numeroAcao.AsString(), elemento.AsString() });
    };

    // Must be built after AbrirLinhas, because its summing pass walks the open budget rows.
    VerificacaoAmpDsp verificacao(contexto, arquivo);
    if (verificacao.Ativa()) {
        // First pass: totals every budget line into its action. Each ValorRecurso check in the
        // writing loop needs the complete total, including rows further down.
        for (; !despesas.Fim(); despesas.Proxima())
            verificacao.SomarOrcamento(acaoDaLinha(), recurso.AsFloat());
        // Rewinds to the first row; without it the writing loop would start at the end and write
        // nothing.
        despesas.Primeira();
    }

    QHash<QString, QVector<Fonte>> fontesPorLinha;
    {
        Consulta fontes(contexto, SqlDspFontes);
        // Bound in the same order as the parts of linhaDeOrcamento, so the keys built from the two
        // match.
        QVector<Field> partes;
        for (const char* coluna : { "EMPRESA", "PROGRAMA", "FUNCAO", "SUBFUNCAO", "NATUREZAACAO",
                 "NROPROJATIV", "ELEMENTODESPESA" })
            partes << fontes.Coluna(QLatin1String(coluna));
        const Field fonte = fontes.Coluna(QStringLiteral("FONTERECURSO"));
        const Field valorFonte = fontes.Coluna(QStringLiteral("RECURSO"));
        for (fontes.Abrir(); !fontes.Fim(); fontes.Proxima()) {
            QStringList valores;
            for (const Field& parte : partes)
                valores << parte.AsString();
            fontesPorLinha[chave(valores)].append({ fonte.AsString(), valorFonte.AsFloat() });
        }
    }

    // Second pass: writes the records. Progresso sits in the increment, so each row advances it
    // once.
    for (; !despesas.Fim(); despesas.Proxima(), arquivo.Progresso()) {
        // The step is reset on each row because the record 11 part of the previous row changed it.
        arquivo.Etapa(QStringLiteral("10 – Detalhamento das Despesas do Orçamento"));
        const ChaveAcaoPlano acao = acaoDaLinha();
        const QString codEmpresa = empresa.AsString();
        const QString codElemento = elemento.AsString();
        const double valorRecurso = recurso.AsFloat();
        const OrigemCampos daEntidade { EntidadeOrigem(codEmpresa), OndeEntidade };
        // The origin for fields and checks that come from the expense budget. It names the entity,
        // program, action and element of the row.
        const OrigemCampos doOrcamento { QStringLiteral("orçamento da despesa da ") + daEntidade.linha
                + QStringLiteral(", programa ") + acao.Programa + QStringLiteral(", ação ") + acao.Natureza
                + acao.Acao + QStringLiteral(", elemento ") + codElemento,
            OndeOrcamentoDespesa };
        if (Empty(acao.Orgao))
            arquivo.Log(QStringLiteral("Código do Órgão"),
                QStringLiteral("O código do órgão da entidade ") + nome.AsString()
                    + QStringLiteral(" não pode ser vazio"),
                daEntidade, QStringLiteral("campo Órgão"));
        // Chaves always passes while the check is inactive. When active, a missing action is
        // logged here, and ValorRecurso below then returns without a second log.
        if (!verificacao.Chaves(acao))
            arquivo.Log(RotuloIntegridade,
                QStringLiteral("Empresa: ") + codEmpresa + QStringLiteral(" , PROGRAMA: ") + acao.Programa
                    + QStringLiteral(" , ORG/UNID: ") + acao.Orgao + QStringLiteral(" , FUNÇÃO: ")
                    + acao.Funcao + QStringLiteral(" , SUBFUNÇÃO: ") + acao.SubFuncao
                    + QStringLiteral(" , NAT.AÇÃO: ") + acao.Natureza + QStringLiteral(" , PROJ.ATIV.: ")
                    + acao.Acao + QStringLiteral(" , ELEM.DESP.: ") + codElemento
                    + QStringLiteral(" , VALOR RECURSO: ") + textoGeral(valorRecurso)
                    + QStringLiteral(". Esta chave não existe dentro do arquivo de Ações e Metas do PPA."),
                doOrcamento, ResolverPpa);
        // The result is not used. The call's effect is the log of a differing total, made from the
        // totals gathered in the first pass.
        verificacao.ValorRecurso(acao, codEmpresa);
        if (Empty(acao.Orgao))
            arquivo.Log(QStringLiteral("Código do Órgão"),
                QStringLiteral("O código do órgão não pode ser vazio"), daEntidade,
                QStringLiteral("campo Órgão"));
        // Function and sub-function codes are checked against the court's classification, with the
        // budget row as origin.
        VerificarFuncaoESubfuncao(arquivo, acao.Funcao, acao.SubFuncao, doOrcamento);
        // Builds the leading fields shared by records 10 and 11, so both carry the same key with
        // the same widths and origins.
        const auto chaveRegistro = [&](const QString& tipo) {
            return arquivo.Novo(tipo)
                .Origem(doOrcamento)
                .Campo(N, acao.Programa, 4, QStringLiteral("Código do Programa"))
                .Origem(daEntidade)
                .Campo(N, acao.Orgao, 2, QStringLiteral("Código do Órgão"))
                .Campo(N, acao.Unidade, 2, QStringLiteral("Código da Unidade"))
                .Origem(doOrcamento)
                .Campo(N, acao.Funcao, 2, QStringLiteral("Código Função"))
                .Campo(N, acao.SubFuncao, 3, QStringLiteral("Código Sub Função"))
                .Campo(N, acao.Natureza, 1, QStringLiteral("Natureza da Ação"))
                .Campo(N, acao.Acao, 3, QStringLiteral("Número do Projeto/Atividade"))
                .Campo(N, codElemento, 6, QStringLiteral("Elemento de Despesa"));
        };
        // Record 10 adds up the budget lines of its classification: it sends each of them.
        arquivo.Gravar(chaveRegistro(QStringLiteral("10"))
                           .Campo(V, valor(valorRecurso), 15)
                           .Brancos(3)
                           .Base(chavesBase.AsString().split(u',', Qt::SkipEmptyParts),
                               ValorEscrito(valor(valorRecurso))));

        // The step for this row's sources; it is reset at the top of the next row.
        arquivo.Etapa(QStringLiteral("11 – Destinação / Fonte de Recursos das Despesas do Orçamento"));
        // value() gives an empty vector when the line has no sources, so no record 11 is written
        // for it.
        for (const Fonte& fonte : fontesPorLinha.value(linhaDeOrcamento())) {
            VerificarGrupoEEspecificacaoDaFonte(arquivo, fonte.codigo,
                QStringLiteral("Despesas Orçamentárias"),
                { QStringLiteral("fontes do ") + doOrcamento.linha, OndeOrcamentoDespesa });
            // The source amount is written as summed, with its sign.
            arquivo.Gravar(chaveRegistro(QStringLiteral("11"))
                               .Campo(N, fonte.codigo, 3, QStringLiteral("Fonte de Recursos"))
                               .Campo(V, valor(fonte.valor), 15));
        }
    }
    // Fechar is reached only on the path where AbrirLinhas succeeded.
    arquivo.Fechar();
}

} // namespace sicom
