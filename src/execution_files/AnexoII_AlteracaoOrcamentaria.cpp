/*
 * Writes the month's AOC file of budget alterations. It writes a record 10 for each budget action
 * altered in the month, then records 11 and 12 for each alteration of that action (by element of
 * expense and by funding source), then the law records 90 to 94. ANEXO_II_AOC creates the file
 * and, when it may be generated, runs RotinaAoc::Executar. Executar walks the actions query, opens
 * the alterations (and, when asked, the accounting-entry keys) for each action, writes the laws
 * and closes the file. Amounts travel as counts of ten-thousandths and become text only when a
 * field is filled. The alteration number is kept across all actions of the file, so records must
 * be written in the queries' order.
 */
#include "execution_files/AnexoII_AlteracaoOrcamentaria.h"

#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Caminhos.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "execution_files/AnexoII_Comum.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/ChaveLnc.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/ExecucaoGeracao.h"
#include "generation/GeraSicom.h"
#include "generation/Ret.h"
#include "generation/VerificaClassificacao.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sicom {

namespace {

using enum TipoCampo;

// A budget line of the same action as B (program, organ, function, sub-function, project).
#define AOC_MESMA_ACAO                                                                                       \
    " L.PROGRAMA IS NOT DISTINCT FROM B.PROGRAMA AND L.ORGAO IS NOT DISTINCT FROM B.ORGAO"                   \
    " AND L.FUNCAO IS NOT DISTINCT FROM B.FUNCAO AND L.SUBFUNCAO IS NOT DISTINCT FROM B.SUBFUNCAO"           \
    " AND L.PROJATIV IS NOT DISTINCT FROM B.PROJATIV "
// ... and of the same element of expense.
#define AOC_MESMO_ELEMENTO                                                                                   \
    AOC_MESMA_ACAO                                                                                           \
    " AND L.CATEGORIA IS NOT DISTINCT FROM B.CATEGORIA AND L.GRUPO IS NOT DISTINCT FROM B.GRUPO"             \
    " AND L.MODALIDADE IS NOT DISTINCT FROM B.MODALIDADE AND L.ELEMENTO IS NOT DISTINCT FROM "               \
    "B.ELEMENTO "
// ... and of the same funding source.
#define AOC_MESMA_FONTE                                                                                      \
    AOC_MESMO_ELEMENTO                                                                                       \
    " AND L.FONGRUPO IS NOT DISTINCT FROM B.FONGRUPO AND L.FONCODIGO IS NOT DISTINCT FROM B.FONCODIGO "
// The month's alterations that carry a registered decree, of the entity.
#define AOC_ALTERACOES_DO_MES                                                                                \
    " FROM DESALD A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN TABEMPRESA E ON E.EMPRESA = "        \
    "B.EMPRESA"                                                                                              \
    " INNER JOIN CADDECRETO D ON D.DECRETO = A.DECRETO WHERE A.DTLAN BETWEEN ? AND ? AND B.EMPRESA = ? "

// One row per budget action altered in the month. A budget line's allocation is counted once,
// however many alterations it had in the month (the lines of the action that were altered).
SICOM_SQL(SqlAocAcoes,
    "SELECT B.PROGRAMA, B.ORGAO, B.FUNCAO, B.SUBFUNCAO, B.PROJATIV, "
    "SUBSTRING(B.PROJATIV FROM 1 FOR 1) AS NATUREZAACAO, SUBSTRING(B.PROJATIV FROM 2 FOR 3) AS NROPROJATIV, "
    "(SELECT CAST(COALESCE(SUM(L.DOTAC), 0) AS NUMERIC(18,2)) FROM DESDIS L WHERE L.EMPRESA = ? "
    "AND" AOC_MESMA_ACAO
    "AND EXISTS (SELECT 1 FROM DESALD M INNER JOIN CADDECRETO N ON N.DECRETO = M.DECRETO "
    "WHERE M.FICHA = L.FICHA AND M.DTLAN BETWEEN ? AND ?)) AS DOTACAO, "
    "(SELECT CAST(COALESCE(SUM(M.VALOR), 0) AS NUMERIC(18,2)) FROM DESALD M INNER JOIN DESDIS L ON L.FICHA = "
    "M.FICHA "
    "WHERE L.EMPRESA = ? AND" AOC_MESMA_ACAO "AND M.DTLAN >= ? AND M.DTLAN < ?) AS ALTERADOANTES, "
    "(SELECT CAST(COALESCE(SUM(M.VALOR), 0) AS NUMERIC(18,2)) FROM DESALD M INNER JOIN DESDIS L ON L.FICHA = "
    "M.FICHA "
    "WHERE L.EMPRESA = ? AND" AOC_MESMA_ACAO
    "AND M.DTLAN >= ? AND M.DTLAN <= ?) AS ALTERADOATE" AOC_ALTERACOES_DO_MES
    "GROUP BY B.PROGRAMA, B.ORGAO, B.FUNCAO, B.SUBFUNCAO, B.PROJATIV "
    "ORDER BY B.PROGRAMA, B.ORGAO, B.FUNCAO, B.SUBFUNCAO, B.PROJATIV");

// One row per alteration of an action, in order of date and entry. An alteration is one
// budget line, so its element and its funding source come with it: balances of the element
// and of the source before the alteration (by order of entry, the whole year).
SICOM_SQL(SqlAocAlteracoes,
    "SELECT B.CATEGORIA || B.GRUPO || B.MODALIDADE || B.ELEMENTO AS ELEMENTODESPESA, A.DTLAN AS DTALTERACAO, "
    "SUBSTRING(A.TIPO_MS FROM 1 FOR 2) AS TIPOALTERACAO, A.NLANC AS SEQUENCIA, "
    "B.FONGRUPO || B.FONCODIGO AS FONTERECURSO, CAST(SUM(A.VALOR) AS NUMERIC(18,2)) AS VALOR, "
    "(SELECT CAST(COALESCE(SUM(L.DOTAC), 0) AS NUMERIC(18,2)) FROM DESDIS L WHERE L.EMPRESA = ? "
    "AND" AOC_MESMO_ELEMENTO ") AS DOTACAOELEMENTO, "
    "(SELECT CAST(COALESCE(SUM(M.VALOR), 0) AS NUMERIC(18,2)) FROM DESALD M INNER JOIN DESDIS L ON L.FICHA = "
    "M.FICHA "
    "WHERE L.EMPRESA = ? AND" AOC_MESMO_ELEMENTO "AND M.NLANC < A.NLANC) AS ANTESELEMENTO, "
    "(SELECT CAST(COALESCE(SUM(L.DOTAC), 0) AS NUMERIC(18,2)) FROM DESDIS L WHERE L.EMPRESA = ? "
    "AND" AOC_MESMA_FONTE ") AS DOTACAOFONTE, "
    "(SELECT CAST(COALESCE(SUM(M.VALOR), 0) AS NUMERIC(18,2)) FROM DESALD M INNER JOIN DESDIS L ON L.FICHA = "
    "M.FICHA "
    "WHERE L.EMPRESA = ? AND" AOC_MESMA_FONTE "AND M.NLANC < A.NLANC) AS ANTESFONTE" AOC_ALTERACOES_DO_MES
    "AND B.PROGRAMA IS NOT DISTINCT FROM ? AND B.FUNCAO IS NOT DISTINCT FROM ? "
    "AND B.SUBFUNCAO IS NOT DISTINCT FROM ? AND SUBSTRING(B.PROJATIV FROM 1 FOR 1) = ? "
    "AND SUBSTRING(B.PROJATIV FROM 2 FOR 3) = ? "
    "GROUP BY B.PROGRAMA, B.ORGAO, B.FUNCAO, B.SUBFUNCAO, B.PROJATIV, A.TIPO_MS, B.CATEGORIA, B.GRUPO, "
    "B.MODALIDADE, B.ELEMENTO, A.DTLAN, A.IE, B.CREDITO, A.NLANC, B.FONGRUPO, B.FONCODIGO "
    "ORDER BY A.DTLAN, A.NLANC");

// The month's alterations of the action for the accounting-entry key store (every entity).
SICOM_SQL(SqlAocChaveLnc,
    "SELECT A.NLANC FROM DESALD A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE A.DTLAN BETWEEN ? AND ? "
    "AND B.PROGRAMA IS NOT DISTINCT FROM ? AND B.FUNCAO IS NOT DISTINCT FROM ? "
    "AND B.SUBFUNCAO IS NOT DISTINCT FROM ? AND SUBSTRING(B.PROJATIV FROM 1 FOR 1) = ? "
    "AND SUBSTRING(B.PROJATIV FROM 2 FOR 4) = ? ORDER BY A.NLANC");

// The decrees of the month (any year) with a law, on the entity's budget lines; each decree's
// total is the sum of the increases of all its alterations.
#define AOC_DECRETOS_DO_MES                                                                                  \
    " FROM CADDECRETO A INNER JOIN DESALD B ON B.DECRETO = A.DECRETO INNER JOIN DESDIS C ON C.FICHA = "      \
    "B.FICHA"                                                                                                \
    " WHERE C.EMPRESA = ? AND EXTRACT(MONTH FROM A.DTLAN) = ? AND A.LEI IS NOT NULL "
// Sums only the positive entries of all the decree's alterations, with no filter by entity, date
// or budget line, so a decree gets the same total on every row it joins.
#define AOC_TOTAL_DECRETO                                                                                    \
    " (SELECT CAST(COALESCE(SUM(X.VALOR), 0) AS NUMERIC(18,2)) FROM DESALD X WHERE X.DECRETO = A.DECRETO "   \
    "AND X.VALOR > 0) "
// Drops decrees whose law is listed in PARAMORC; the queries of records 90, 92 and 94 use it, the
// one of record 91 does not.
#define AOC_FORA_DA_LOA " AND NOT EXISTS (SELECT 1 FROM PARAMORC P WHERE P.LEI = A.LEI) "

// Per law and date, each decree of the law counted once.
SICOM_SQL(SqlAocLeiSuplementacao,
    "SELECT T.LEI, T.DTLEI, CAST(SUM(T.TOTAL) AS NUMERIC(18,2)) AS VALOR FROM (SELECT DISTINCT A.DECRETO, "
    "A.LEI, "
    "A.DTLEI," AOC_TOTAL_DECRETO "AS TOTAL" AOC_DECRETOS_DO_MES AOC_FORA_DA_LOA
    "AND C.DOTAC > 0 AND C.CREDITO <> 'RE') T GROUP BY T.LEI, T.DTLEI ORDER BY T.LEI, T.DTLEI");
// This query has no inner DISTINCT of decrees like records 90 and 92, so each distinct law, date
// and decree total is its own row. Two decrees of one law with different totals give two records
// 91; equal totals collapse into one.
SICOM_SQL(SqlAocLeiCreditoEspecial,
    "SELECT DISTINCT A.LEI, A.DTLEI," AOC_TOTAL_DECRETO "AS VALOR" AOC_DECRETOS_DO_MES
    "AND C.DOTAC = 0 AND (C.CREDITO IS NULL OR C.CREDITO = 'ES') ORDER BY 1, 2, 3");
// Realocation takes lines whose CREDITO is null or 'RE' at any allocation. The supplementation
// query above needs DOTAC > 0 and a CREDITO other than 'RE', which also leaves out a null CREDITO,
// since a comparison with null is not true.
SICOM_SQL(SqlAocLeiRealocacao,
    "SELECT T.LEI, T.DTLEI, CAST(SUM(T.TOTAL) AS NUMERIC(18,2)) AS VALOR FROM (SELECT DISTINCT A.DECRETO, "
    "A.LEI, "
    "A.DTLEI," AOC_TOTAL_DECRETO "AS TOTAL" AOC_DECRETOS_DO_MES AOC_FORA_DA_LOA
    "AND (C.CREDITO IS NULL OR C.CREDITO = 'RE')) T GROUP BY T.LEI, T.DTLEI ORDER BY T.LEI, T.DTLEI");
// The plan's laws come from PPA_CADASTRO by the alteration's start date within the month, not from
// decrees. The amount is a constant zero, which record 93 does not write, and the laws are ordered
// descending.
SICOM_SQL(SqlAocLeiPpa,
    "SELECT DISTINCT P.LEI, P.DTLEI, CAST(0 AS NUMERIC(18,2)) AS VALOR FROM PPA_CADASTRO P "
    "WHERE P.MODULO = 'ALT' AND P.TIPO_LANC = 'AL' AND P.DTINIALT BETWEEN ? AND ? ORDER BY 1 DESC, 2");
// Like record 91 but on lines with CREDITO null or 'DEC', and excluding the laws in PARAMORC.
SICOM_SQL(SqlAocLeiDecretos,
    "SELECT DISTINCT A.LEI, A.DTLEI," AOC_TOTAL_DECRETO "AS VALOR" AOC_DECRETOS_DO_MES AOC_FORA_DA_LOA
    "AND C.DOTAC = 0 AND (C.CREDITO IS NULL OR C.CREDITO = 'DEC') ORDER BY 1, 2, 3");

// Resolution hint of every law log written by LogLei.
const QString ResolverLei = QStringLiteral("número e ano da lei");
// Resolution text of the missing-document warning in VerificarDocumento.
const QString ResolverDocumento
    = QStringLiteral("O Vinculo deste arquivo deve ser feito manualmente pelo usuário.");
// Appended to each law message after the law's text; the expected form is what NumeroLeiAoc
// builds, four digits of number and two of year.
const QString TextoMascara
    = QStringLiteral(" esta inválido. Mascara Padrão \"LLLLAA\" (LLLL = Numero da Lei, AA = Ano da Lei)");

// One kind of law record (90 to 94), with its texts.
struct TipoLei
{
    // Record type written; it is also compared with "94" to add that record's extra field.
    const char* registro;
    // Stage title shown while the laws of this kind are fetched and written.
    const char* titulo;
    // Compared by address with SqlAocLeiPpa to pick the query's parameters and the law's origin.
    const SqlRegistrado& sql;
    bool valor; // has an amount field (every record but 93)
    bool soComRegistro93; // written only with the client's TCEMS_REGAOC switch
    bool semDataNaoGrava; // a law without a date is logged and not written
    const char* prefixo; // of the law's document file
    // Label of the log entries that LogLei writes for this kind.
    const char* rotulo;
    const char* numero; // start of the law-number message
    const char* data; // start of the law-date message
    const char* rotuloDocumento; // after the document's name
    const char* lei; // the law's name in the document warning
};

// The date messages of records 90, 92, 93 and 94 follow the one of record 91; those records are
// still written, with the date field blank.
const TipoLei TiposLei[] = {
    { "90", "90 - Registro da Lei de Suplementação", SqlAocLeiSuplementacao, true, false, false, "SUP",
        "Lei da Suplementação/Remanejamento", "O Numero da Lei da Suplementação/Remanejamento (Lei: ",
        "A Data da Lei da Suplementação/Remanejamento (Lei: ", " da Suplementação", "Lei de Suplementação" },
    { "91", "91 - Registro da Lei de Crédito Especial", SqlAocLeiCreditoEspecial, true, true, true, "ESP",
        "Lei do Credito Especial", "O Numero da Lei do Credito Especial (Lei: ",
        "A Data da Lei do Credito Especial (Lei: ", " da Credito Especial", "Lei de Credito Especial" },
    { "92", "92 – Registro da Lei para Realocação de Recursos", SqlAocLeiRealocacao, true, true, false, "REA",
        "Lei do Realocação de Recursos", "O Numero da Lei da Realocação de Recursos (Lei: ",
        "A Data da Lei da Realocação de Recursos (Lei: ", " da Realocação de Recursos",
        "Lei de Realocação de Recursos" },
    { "93", "93 – Registro da Lei de Alteração do PPA", SqlAocLeiPpa, false, true, false, "PPA",
        "Lei de Alteração do PPA", "O Numero da Lei de Alteração do PPA (Lei: ",
        "A Data da Lei de Alteração do PPA (Lei: ", " da Alteração do PPA", "Lei de Alteração do PPA" },
    { "94", "94 – Registro dos Decretos de Abertura de Créditos Adicionais", SqlAocLeiDecretos, true, false,
        false, "DEC", "Lei de Abertura de Créditos Adicionais",
        "O Numero da Lei de Abertura de Créditos Adicionais (Lei: ",
        "A Data da Lei de Abertura de Créditos Adicionais (Lei: ", " da Abertura de Créditos Adicionais",
        "Lei de Abertura de Créditos Adicionais" },
};

// A null amount counts as zero; any other is read from its text as ten-thousandths, the unit that
// valorTexto divides back.
qint64 dezMilesimos(const Field& campo)
{
    return campo.IsNull() ? 0 : LerValorDezMilesimos(campo.AsString());
}

// An amount for the "V" formatter; sem sinal drops the sign (balances written as positive).
QString valorTexto(qint64 valor, bool semSinal = false)
{
    if (semSinal && valor < 0)
        valor = -valor;
    const qint64 absoluto = valor < 0 ? -valor : valor;
    // Example: 12345678 gives "1234.5678", and -50 gives "-0.0050", or "0.0050" with semSinal. The
    // fraction always has four digits, zero-padded.
    return QStringLiteral("%1%2.%3")
        .arg(valor < 0 ? QStringLiteral("-") : QString())
        .arg(absoluto / 10000)
        .arg(absoluto % 10000, 4, 10, QLatin1Char('0'));
}

// Blank or non-numeric text gives a null, and a null entity code makes every EMPRESA = ? test
// fail, so the queries then return no rows.
QVariant inteiroOuNulo(const QString& texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? QVariant(valor) : QVariant();
}

// A null column stays null, so the IS NOT DISTINCT FROM filters still match budget lines whose
// code is null.
QVariant textoOuNulo(const Field& campo)
{
    return campo.IsNull() ? QVariant() : QVariant(campo.AsString());
}

// The year's first day, and the first and last day of the month being generated.
struct Periodo
{
    QDate inicioAno, inicio, fim;
};

// The last day is the first of the next month less one day; for month 12, addMonths crosses into
// the next year and the result is the 31st.
Periodo periodoDe(const EstadoGeracao& estado)
{
    const int ano = estado.Exerc.toInt();
    const int mes = estado.Mes.toInt();
    const QDate inicio(ano, mes, 1);
    return { QDate(ano, 1, 1), inicio, inicio.addMonths(1).addDays(-1) };
}

// The fields 2 to 8 of records 10, 11 and 12: the action, whose codes and allocation are its
// budget lines'.
struct Acao
{
    // Codes read from the SqlAocAcoes row; the organ and unit are not kept here.
    QString programa, funcao, subFuncao, natureza, nroProjAtiv;
    OrigemCampos origem;

    // Organ and unit come from the context's choices, not from the action's budget lines.
    void Campos(Registro& registro, const ContextoRotina& contexto) const
    {
        registro.Origem(origem)
            .Campo(N, programa, 4, QStringLiteral("Código do Programa"))
            .Campo(N, contexto.Escolhas().Orgao, 2, QStringLiteral("Código do Órgão"))
            .Campo(N, contexto.Escolhas().Unidade, 2, QStringLiteral("Código da Unidade"))
            .Campo(N, funcao, 2, QStringLiteral("Código Função"))
            .Campo(N, subFuncao, 3, QStringLiteral("Código Sub Função"))
            .Campo(N, natureza, 1, QStringLiteral("Natureza da Ação"))
            .Campo(N, nroProjAtiv, 3, QStringLiteral("Número do Projeto/Atividade"));
    }
};

// One alteration with its amounts, as records 11 and 12 write them. Its element and source are
// its budget line's; its date, type and amounts the entry's.
struct Alteracao
{
    QString elemento, data, tipo, fonte;
    QString chave; // the alteration's own row (DESALD)
    // All in ten-thousandths. The balances are the ones before this alteration, and the amount
    // keeps its sign.
    qint64 valor = 0, saldoAnteriorElemento = 0, saldoAnteriorFonte = 0;
    // Origins for the fields taken from the budget line and for those taken from the entry.
    OrigemCampos ficha, lancamento;
};

// Holds the three queries reused for every action and the numbering state that spans the whole
// file.
class RotinaAoc
{
public:
    // m_periodo is built from m_estado, which works because m_estado is declared before it.
    explicit RotinaAoc(ContextoRotina& contexto, ArquivoEmGeracao& arquivo)
        : m_contexto(contexto)
        , m_arquivo(arquivo)
        , m_estado(contexto.Estado())
        , m_periodo(periodoDe(m_estado))
        , m_acoes(contexto, SqlAocAcoes)
        , m_alteracoes(contexto, SqlAocAlteracoes)
        , m_chaves(contexto, SqlAocChaveLnc)
    {
    }

    // Each action's record 10 is followed by its 11 and 12 records; the laws come after all
    // actions.
    void Executar()
    {
        m_arquivo.Etapa(QStringLiteral("10 - Detalhamento das Alterações Orçamentárias"));
        const QVariant empresa = inteiroOuNulo(m_estado.CodENTIDADE);
        const Periodo& p = m_periodo;
        // Parameters are in placeholder order: the allocation subquery (entity, month), the
        // balance before the month (entity, year start, month start), the balance to the month's
        // end (entity, year start, month end), then the month and entity of the main WHERE. If
        // opening fails, nothing else is written and the file is not closed here.
        if (!m_arquivo.AbrirLinhas(m_acoes,
                { empresa, p.inicio, p.fim, empresa, p.inicioAno, p.inicio, empresa, p.inicioAno, p.fim,
                    p.inicio, p.fim, empresa }))
            return;
        // Column handles are taken once; each read gives the current row as the loop advances.
        const Field programa = m_acoes.Coluna(QStringLiteral("PROGRAMA"));
        const Field funcao = m_acoes.Coluna(QStringLiteral("FUNCAO"));
        const Field subFuncao = m_acoes.Coluna(QStringLiteral("SUBFUNCAO"));
        const Field natureza = m_acoes.Coluna(QStringLiteral("NATUREZAACAO"));
        const Field nroProjAtiv = m_acoes.Coluna(QStringLiteral("NROPROJATIV"));
        const Field dotacao = m_acoes.Coluna(QStringLiteral("DOTACAO"));
        const Field antes = m_acoes.Coluna(QStringLiteral("ALTERADOANTES"));
        const Field ate = m_acoes.Coluna(QStringLiteral("ALTERADOATE"));
        for (; !m_acoes.Fim(); m_acoes.Proxima()) {
            Acao acao { programa.AsString(), funcao.AsString(), subFuncao.AsString(), natureza.AsString(),
                nroProjAtiv.AsString(), {} };
            // The origin text names the action as programa.funcao.subFuncao.natureza followed by
            // the project number.
            acao.origem = { QStringLiteral("fichas da despesa da ação ") + acao.programa + u'.' + acao.funcao
                    + u'.' + acao.subFuncao + u'.' + acao.natureza + acao.nroProjAtiv,
                OndeFichaDespesa };
            VerificarFuncaoESubfuncao(m_arquivo, acao.funcao, acao.subFuncao, acao.origem);
            m_arquivo.Etapa(QStringLiteral("10 - Detalhamento das Alterações Orçamentárias"));
            Registro registro = m_arquivo.Novo(QStringLiteral("10"));
            acao.Campos(registro, m_contexto);
            // The opening balance is the allocation plus the alterations from the year's start to
            // before the month; the closing balance uses those up to the month's end. Example:
            // allocation 1000.00, with -200.00 before the month and +100.00 up to its end, gives
            // 800.00 and 1100.00, both written unsigned.
            registro.Campo(V, valorTexto(dezMilesimos(dotacao) + dezMilesimos(antes), true), 13)
                .Campo(V, valorTexto(dezMilesimos(dotacao) + dezMilesimos(ate), true), 13)
                .Brancos(35);
            m_arquivo.Gravar(registro);
            // Accounting-entry keys are stored only when vbCheckGerarPlanoConta is set, and before
            // the action's alterations are written.
            if (m_estado.vbCheckGerarPlanoConta)
                RegistrarChaves(programa, funcao, subFuncao, acao);
            EscreverAlteracoes(programa, funcao, subFuncao, acao);
            m_arquivo.Progresso();
        }
        EscreverLeis();
        m_arquivo.Fechar();
    }

private:
    void RegistrarChaves(const Field& programa, const Field& funcao, const Field& subFuncao, const Acao& acao)
    {
        // Parameters: the month's start and end, the action's codes from the current row (nulls
        // kept), then the nature and project number split from PROJATIV.
        m_chaves.Abrir({ m_periodo.inicio, m_periodo.fim, textoOuNulo(programa), textoOuNulo(funcao),
            textoOuNulo(subFuncao), acao.natureza, acao.nroProjAtiv });
        const Field nLanc = m_chaves.Coluna(QStringLiteral("NLANC"));
        // Each entry number of the month is passed to GravaLNC as an alteration criterion.
        for (; !m_chaves.Fim(); m_chaves.Proxima())
            m_contexto.Gera().GravaLNC(CriterioLnc::AlteracaoOrcamentaria(nLanc.AsString()));
    }

    void EscreverAlteracoes(
        const Field& programa, const Field& funcao, const Field& subFuncao, const Acao& acao)
    {
        const QVariant empresa = inteiroOuNulo(m_estado.CodENTIDADE);
        // Four entity parameters go to the element and source subqueries, then the month and
        // entity of the main WHERE, then the action's codes for the action filter.
        m_alteracoes.Abrir({ empresa, empresa, empresa, empresa, m_periodo.inicio, m_periodo.fim, empresa,
            textoOuNulo(programa), textoOuNulo(funcao), textoOuNulo(subFuncao), acao.natureza,
            acao.nroProjAtiv });
        const Field elemento = m_alteracoes.Coluna(QStringLiteral("ELEMENTODESPESA"));
        const Field data = m_alteracoes.Coluna(QStringLiteral("DTALTERACAO"));
        const Field tipo = m_alteracoes.Coluna(QStringLiteral("TIPOALTERACAO"));
        const Field fonte = m_alteracoes.Coluna(QStringLiteral("FONTERECURSO"));
        const Field sequencia = m_alteracoes.Coluna(QStringLiteral("SEQUENCIA"));
        const Field valor = m_alteracoes.Coluna(QStringLiteral("VALOR"));
        const Field dotacaoElemento = m_alteracoes.Coluna(QStringLiteral("DOTACAOELEMENTO"));
        const Field antesElemento = m_alteracoes.Coluna(QStringLiteral("ANTESELEMENTO"));
        const Field dotacaoFonte = m_alteracoes.Coluna(QStringLiteral("DOTACAOFONTE"));
        const Field antesFonte = m_alteracoes.Coluna(QStringLiteral("ANTESFONTE"));
        for (; !m_alteracoes.Fim(); m_alteracoes.Proxima()) {
            Alteracao alteracao;
            alteracao.elemento = elemento.AsString();
            alteracao.data = data.AsString();
            alteracao.tipo = tipo.AsString();
            alteracao.fonte = fonte.AsString();
            // The trimmed entry number is the records' base key; the origin texts below use it
            // untrimmed.
            alteracao.chave = sequencia.AsString().trimmed();
            alteracao.valor = dezMilesimos(valor);
            // The balance before is the element's allocation plus every earlier entry (lower
            // NLANC) of the same element. Example: allocation 500.00 and earlier entries of
            // +100.00 give 600.00.
            alteracao.saldoAnteriorElemento = dezMilesimos(dotacaoElemento) + dezMilesimos(antesElemento);
            alteracao.saldoAnteriorFonte = dezMilesimos(dotacaoFonte) + dezMilesimos(antesFonte);
            const QString lancamento = QStringLiteral("lançamento ") + sequencia.AsString();
            alteracao.ficha = { QStringLiteral("ficha da despesa do ") + lancamento, OndeFichaDespesa };
            alteracao.lancamento = { QStringLiteral("alteração orçamentária ") + lancamento
                    + QStringLiteral(" de ") + alteracao.data,
                OndeDotacao };
            // Every element passes the "D" check; it is asked all the same, as for every field.
            m_contexto.Gera().Valida_Campos_Arquivos(alteracao.elemento, QStringLiteral("D"));
            EscreverAlteracao(acao, alteracao);
        }
    }

    void EscreverAlteracao(const Acao& acao, const Alteracao& a)
    {
        // Alterations of one date are numbered 1, 2, ... across the whole file.
        const QString dataSemBarras = QString(a.data).remove(QLatin1Char('/'));
        // Example: dates D, D, E are numbered 1, 2, 1. The first call compares with an empty
        // m_dataAnterior and starts at 1.
        m_numero = dataSemBarras == m_dataAnterior ? m_numero + 1 : 1;
        m_dataAnterior = dataSemBarras;

        const QString valor = valorTexto(a.valor, true);
        const QString elementoAntes = valorTexto(a.saldoAnteriorElemento);
        // The after-balance is the before-balance plus the signed amount: 600.00 and an alteration
        // of -50.00 give 550.00. The amount itself is written unsigned.
        const QString elementoDepois = valorTexto(a.saldoAnteriorElemento + a.valor);
        const QString fonteAntes = valorTexto(a.saldoAnteriorFonte);
        const QString fonteDepois = valorTexto(a.saldoAnteriorFonte + a.valor);
        // tipo holds the first two characters of TIPO_MS.
        if (a.tipo != QLatin1String("16")) {
            Gravar11(acao, a, a.tipo, valor, elementoAntes, elementoDepois, true);
            Gravar12(acao, a, a.tipo, valor, fonteAntes, fonteDepois);
            return;
        }
        // A type 16 alteration goes to the court as a zeroed type 16 and a type 01 with the amounts.
        const QString zero = valorTexto(0);
        Gravar11(acao, a, QStringLiteral("16"), zero, zero, zero, false);
        Gravar12(acao, a, QStringLiteral("16"), zero, zero, zero);
        Gravar11(acao, a, QStringLiteral("01"), valor, elementoAntes, elementoDepois, true);
        Gravar12(acao, a, QStringLiteral("01"), valor, fonteAntes, fonteDepois);
        // Both pairs share the current number, and the number is advanced once more. So a type 16
        // numbered 3 makes the next alteration of that date number 5.
        ++m_numero;
    }

    // Opens the record and fills the fields common to 11 and 12: the action, then the element with
    // the budget line as origin, then date, number and type with the entry as origin.
    Registro Inicio(const char* tipoRegistro, const Acao& acao, const Alteracao& a, const QString& tipo)
    {
        Registro registro = m_arquivo.Novo(QLatin1String(tipoRegistro));
        acao.Campos(registro, m_contexto);
        registro.Origem(a.ficha)
            .Codigo(a.elemento, 6, QStringLiteral("Elemento de Despesa"),
                QStringLiteral("CATEGORIA, GRUPO, MODALIDADE, ELEMENTO"))
            .Origem(a.lancamento)
            .Campo(DSBarra, a.data, 8, QStringLiteral("Data da Alteração"))
            .Campo(N, QString::number(m_numero), 3, QStringLiteral("Número da Alteração"))
            .Campo(N, tipo, 2, QStringLiteral("Tipo da Alteração"));
        return registro;
    }

    // comValor: the record carries the alteration's amount (a type 16's zeroed one does not).
    void Gravar11(const Acao& acao, const Alteracao& a, const QString& tipo, const QString& valor,
        const QString& antes, const QString& depois, bool comValor)
    {
        m_arquivo.Etapa(
            QStringLiteral("11 - Detalhamento das Alterações Orçamentárias por Elemento de Despesa"));
        Registro registro = Inicio("11", acao, a, tipo);
        // Three 13-wide amounts and three blanks close record 11.
        registro.Campo(V, valor, 13).Campo(V, antes, 13).Campo(V, depois, 13).Brancos(3);
        // The row's own amount, of either sign: the field is its absolute value.
        if (comValor)
            registro.Base(a.chave, double(a.valor) / 10000.0);
        else
            registro.Base(a.chave);
        m_arquivo.Gravar(registro);
    }

    void Gravar12(const Acao& acao, const Alteracao& a, const QString& tipo, const QString& valor,
        const QString& antes, const QString& depois)
    {
        m_arquivo.Etapa(
            QStringLiteral("12 - Detalhamento das Alterações Orçamentárias por Fonte de Recurso"));
        Registro registro = Inicio("12", acao, a, tipo);
        // The source comes from the budget line, so the origin switches to it and then back to the
        // entry for the amounts.
        registro.Origem(a.ficha)
            .Campo(N, a.fonte, 3, QStringLiteral("Fonte de Recurso"))
            .Origem(a.lancamento)
            .Campo(V, valor, 13)
            .Campo(V, antes, 13)
            .Campo(V, depois, 13)
            .Base(a.chave);
        m_arquivo.Gravar(registro);
    }

    void EscreverLeis()
    {
        const QVariant empresa = inteiroOuNulo(m_estado.CodENTIDADE);
        const QVariant mes = m_estado.Mes.toInt();
        // Records 91, 92 and 93 are skipped unless vbCheckFazReg93 is set; 90 and 94 are always
        // fetched.
        for (const TipoLei& tipo : TiposLei) {
            if (tipo.soComRegistro93 && !m_estado.vbCheckFazReg93)
                continue;
            m_arquivo.Etapa(QString::fromUtf8(tipo.titulo));
            // One query object per kind, opened and read to the end before the next kind.
            Consulta leis(m_contexto, tipo.sql);
            // The plan's laws are chosen by date range; the decree queries by entity and by the
            // month number of the decree's date.
            if (&tipo.sql == &SqlAocLeiPpa)
                leis.Abrir({ m_periodo.inicio, m_periodo.fim });
            else
                leis.Abrir({ empresa, mes });
            const Field lei = leis.Coluna(QStringLiteral("LEI"));
            const Field dataLei = leis.Coluna(QStringLiteral("DTLEI"));
            const Field valor = leis.Coluna(QStringLiteral("VALOR"));
            for (; !leis.Fim(); leis.Proxima())
                EscreverLei(tipo, lei.AsString(), dataLei.AsString(), valor);
        }
    }

    void LogLei(const TipoLei& tipo, const char* inicio, const QString& lei)
    {
        // Logs a bad law number or date: the message is the kind's start text, the law as read and
        // the mask text.
        m_contexto.Gera().Log(m_estado.Arq, QString::fromUtf8(tipo.rotulo),
            QString::fromUtf8(inicio) + lei + TextoMascara,
            OrigemCampos { QStringLiteral("lei ") + lei.trimmed() + QStringLiteral(" das alterações da ")
                    + EntidadeOrigem(m_estado.CodENTIDADE),
                OndeDotacao },
            ResolverLei, 1);
    }

    void EscreverLei(const TipoLei& tipo, const QString& lei, const QString& dataLei, const Field& valor)
    {
        // Example: law "123" with a dd/mm/yyyy date of a year ending in 21 gives "012321". A law
        // without a date gives only four characters, so it also logs the number message.
        const QString varLei = NumeroLeiAoc(lei, dataLei);
        if (varLei.size() < 6)
            LogLei(tipo, tipo.numero, lei);
        // The number message never stops the record. A missing date stops it only for record 91;
        // the other kinds are still written with the date field blank.
        if (Empty(dataLei)) {
            LogLei(tipo, tipo.data, lei);
            if (tipo.semDataNaoGrava)
                return;
        }
        // The document check runs before the record is built, also for laws whose number was
        // logged.
        VerificarDocumento(tipo, varLei);

        Registro registro = m_arquivo.Novo(QLatin1String(tipo.registro));
        // A law of the plan's alterations is kept with the plan; the others with their decrees.
        const bool doPlano = &tipo.sql == &SqlAocLeiPpa;
        registro.Origem(
            { QStringLiteral("lei ") + lei + (Empty(dataLei) ? QString() : QStringLiteral(" de ") + dataLei),
                doPlano ? OndeLeiPpa : OndeDotacao });
        // Without a date the field takes the formatter's empty form (eight blanks).
        registro.Campo(N, varLei, 6, QStringLiteral("Número da Lei"))
            .Campo(DSBarra, dataLei, 8, QStringLiteral("Data da Lei"));
        // Record 93 has no amount, and its 13 characters go into the blanks. So after the date
        // every kind takes 64 characters: 13 + 51, 64, or 13 + 1 + 50 for record 94.
        if (tipo.valor)
            registro.Campo(V, valor.AsString(), 13);
        if (QLatin1String(tipo.registro) == QLatin1String("94"))
            registro.Campo(S, QStringLiteral("1"), 1).Brancos(50);
        else
            registro.Brancos(tipo.valor ? 51 : 64);
        m_arquivo.Gravar(registro);
    }

    void VerificarDocumento(const TipoLei& tipo, const QString& varLei)
    {
        // The document's name is the kind's prefix and the law's text from NumeroLeiAoc, such as
        // SUP012321.doc.
        const QString nome = QLatin1String(tipo.prefixo) + varLei + QStringLiteral(".doc");
        // Searched in the remittance's text folder by LocalizarArquivoSemCaixa; the placeholder
        // path below is used only when nothing was found.
        QString caminho = LocalizarArquivoSemCaixa(m_estado.PathTXT, nome);
        if (!QFileInfo::exists(caminho) && TExecucaoGeracao::ModoDepuracao()) {
            // Developers' aid: a placeholder document, removed again after a zipped run.
            caminho = QDir(m_estado.PathTXT).filePath(nome);
            QFile documento(caminho);
            if (documento.open(QIODevice::WriteOnly)) {
                documento.write("Teste");
                documento.close();
                if (TExecucaoGeracao* execucao = m_contexto.Execucao())
                    execucao->RegistrarDocumentoProvisorio(caminho);
            }
        }
        // An existing document is attached only when a running execution is known; without one, it
        // is neither attached nor warned about.
        if (QFileInfo::exists(caminho)) {
            // The law's text goes into the remittance's archive with the file.
            if (TExecucaoGeracao* execucao = m_contexto.Execucao())
                execucao->AnexarDocumento(caminho);
        } else {
            // Without the document, a warning names it in upper case with the kind's law text; the
            // record is still written.
            m_arquivo.Advertencia(QStringLiteral("Arquivo \"") + QLatin1String(tipo.prefixo) + varLei
                    + QStringLiteral(".DOC\"") + QString::fromUtf8(tipo.rotuloDocumento),
                QStringLiteral(
                    "Deve-se apresentar juntamente com estes arquivos os textos das leis que traduzam a ")
                    + QString::fromUtf8(tipo.lei) + QLatin1Char('.'),
                OrigemCampos { QStringLiteral("documento ") + QLatin1String(tipo.prefixo) + varLei
                        + QStringLiteral(".DOC da pasta da remessa"),
                    Onde(Tela::GerarTxt) },
                ResolverDocumento);
        }
    }

    ContextoRotina& m_contexto;
    ArquivoEmGeracao& m_arquivo;
    EstadoGeracao& m_estado;
    const Periodo m_periodo;
    Consulta m_acoes;
    Consulta m_alteracoes;
    Consulta m_chaves;
    // The last alteration number written and its date without slashes; shared by all actions of
    // the file.
    int m_numero = 0;
    QString m_dataAnterior;
};

} // namespace

// Takes the first four digits of the law, padded by StrZero to four, then the year's last two
// digits when there is a date; mid(8, 2) assumes a dd/mm/yyyy text. Digits past the fourth are
// dropped: "123/2021" gives "1232" before the year.
QString NumeroLeiAoc(const QString& lei, const QString& dataLei)
{
    const QString numero = StrZero(OnlyDigit(lei).left(4), 4);
    if (Empty(dataLei))
        return numero;
    return numero + dataLei.mid(8, 2);
}

// The file is named AOC plus the month and year; when Gerar refuses, no query runs.
void ANEXO_II_AOC(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("AOC") + contexto.Estado().MesAno);
    if (!arquivo.Gerar())
        return;
    RotinaAoc(contexto, arquivo).Executar();
}

} // namespace sicom
