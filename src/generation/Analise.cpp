/*
 * Checks one month of an entity's data against the rules the court's files need and writes each
 * rule that fails, with its offending rows, into a memo. ANALISAR takes the month and runs fifteen
 * checks in a fixed order. Each check calls Iniciar, opens one registered query on the shared
 * dataset m_aux, calls Problema once per offending row, and ends with Concluir, which closes the
 * dataset and copies the check's block into m_memo only when a row was flagged. The installed hook
 * builds one analysis per call and returns its memo.
 */
#include "generation/Analise.h"

#include "generation/TelasCorrecao.h"

#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "generation/ExecucaoGeracao.h"

#include <QDate>
#include <QLocale>
#include <QMap>

namespace sicom {

namespace {

// Month and year filters are date ranges (the first and last day of the month), so that the
// date columns' indexes serve them; the month of any year is compared by its number.
SICOM_SQL(SqlAnaliseFornecedores,
    "SELECT DISTINCT F.CODIF, F.NOME, F.INSMF, F.CODTIP FROM DESFOR F "
    "INNER JOIN DESPES E ON E.CODIF = F.CODIF INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
    "WHERE D.EMPRESA = ? AND E.DATAE BETWEEN ? AND ? ORDER BY F.CODIF");

// Commitments of element '51' dated in the month with no work linked. The parameters are the
// entity and the month's first and last day.
SICOM_SQL(SqlAnaliseEmpenhosDeObras,
    "SELECT E.NEMPG, E.TPEM FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
    "WHERE D.EMPRESA = ? AND E.DATAE BETWEEN ? AND ? AND E.ELEMENTO = '51' AND E.CODOBRA IS NULL "
    "ORDER BY E.NEMPG, E.TPEM");

// Filters on the month's number only, so it takes just the entity and the month. It returns the
// five columns ColunasDoEmpenho reads, so each row can be printed by Linha.
SICOM_SQL(SqlAnaliseEmpenhosDeReforco,
    "SELECT E.NEMPG, E.TPEM, E.DATAE, E.FICHA, E.VADEM FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = "
    "E.FICHA "
    "WHERE D.EMPRESA = ? AND E.REFORCO = 'S' AND E.VADEM <> 0 AND EXTRACT(MONTH FROM E.DATAE) = ? "
    "ORDER BY E.NEMPG, E.TPEM");

// The work must belong to the same entity as the commitment's line. A row comes back only when the
// work's unit code differs from the line's.
SICOM_SQL(SqlAnaliseUnidadeDaObra,
    "SELECT E.NEMPG, E.TPEM, O.CODLO AS CODLO_OBRA, D.CODLO AS CODLO_FICHA FROM DESPES E "
    "INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
    "INNER JOIN CADOBRA O ON O.SEQUENCIAL = E.CODOBRA AND O.EMPRESA = D.EMPRESA "
    "WHERE D.EMPRESA = ? AND E.DATAE BETWEEN ? AND ? AND E.ELEMENTO = '51' AND O.CODLO <> D.CODLO "
    "ORDER BY E.NEMPG, E.TPEM");

// Every registered work of the entity, whatever the month; the check itself tests each column.
SICOM_SQL(SqlAnaliseCadastroDeObras,
    "SELECT SEQUENCIAL, ANO, SITUACAO, CODLO, DESCRICAO, LOCALIZACAO, LAT_INICIAL, LONG_INICIAL, UNIDADE, "
    "QUANT FROM CADOBRA WHERE EMPRESA = ? ORDER BY SEQUENCIAL");

// No date filter: every commitment of the entity whose supplier differs from its contract's
// supplier.
SICOM_SQL(SqlAnaliseFornecedorDoContrato,
    "SELECT E.NEMPG, E.CONTRATO, E.CODIF, C.CODIF AS CODIF_CONTRATO FROM DESPES E "
    "INNER JOIN DESDIS D ON D.FICHA = E.FICHA INNER JOIN CONTRATOS C ON C.CODIGO = E.CONTRATO "
    "WHERE D.EMPRESA = ? AND E.CODIF <> C.CODIF ORDER BY E.NEMPG, E.CONTRATO");

// Contracts whose term starts after it ends; the only parameter is the entity.
SICOM_SQL(SqlAnaliseVigenciaDosContratos,
    "SELECT CODIGO FROM CONTRATOS WHERE EMPRESA = ? AND VIGENI > VIGENF ORDER BY CODIGO");

// Parameters are the entity, the run's year as a number, and the month's first and last day. The
// join has no DISTINCT, so a contract comes back once for each of its commitments in the month.
SICOM_SQL(SqlAnalisePublicacaoDosContratos,
    "SELECT C.CODIGO, C.DTPUBL FROM CONTRATOS C INNER JOIN DESPES E ON E.CONTRATO = C.CODIGO "
    "WHERE C.EMPRESA = ? AND EXTRACT(YEAR FROM C.DTPUBL) > ? AND E.DATAE BETWEEN ? AND ? "
    "ORDER BY C.CODIGO, E.NEMPG");

// An order whose row lost its payment date is still paid in the month by its split rows (as the
// payment file reads it), and named by their order number when its own is lost too.
SICOM_SQL(SqlAnaliseHistoricoDasOrdens,
    "SELECT COALESCE(O.ORDPGSEQ, (SELECT MIN(R.ORDPGSEQ) FROM RATEIO_PAGAMENTO R WHERE R.ORDPG = O.ORDPG)) "
    "AS ORDPGSEQ FROM ORDPAG O INNER JOIN SUBORD S ON S.ORDPG = O.ORDPG "
    "INNER JOIN DESPES E ON E.PKEMP = S.PKEMP INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
    "WHERE D.EMPRESA = ? AND (EXTRACT(MONTH FROM O.DTPAG) = ? OR O.DTPAG IS NULL AND EXISTS (SELECT 1 "
    "FROM RATEIO_PAGAMENTO R WHERE R.ORDPG = O.ORDPG AND EXTRACT(MONTH FROM R.DTLAN) = ?)) "
    "AND TRIM(COALESCE(O.PRODU, '')) = '' ORDER BY 1, S.PKEMP, S.NUMSUB");

// The LEFT JOIN keeps sheets that have no type row. Such a sheet gives nulls in all three columns,
// and each one is flagged as missing.
SICOM_SQL(SqlAnaliseFichasExtra,
    "SELECT X.EXTRA, T.CODTIPO, T.CODSUBTIPO, T.CODDESDSUBTIPO FROM EXTRA X "
    "LEFT JOIN TIPO_EXTRA T ON T.CODIGO = X.COD_TIPOEXTRA "
    "WHERE X.EMPRESA = ? AND X.BALCO NOT LIKE '3211%' ORDER BY X.EXTRA");

// Only lines whose BALCO starts with '3211'. The three *_ANT columns are the ones whose lengths
// VerificarRestosAPagar checks.
SICOM_SQL(SqlAnaliseRestosAPagar,
    "SELECT E.NEMPG, E.ANO_RESTO, E.CODLO_ANT, E.CFPRO_ANT, E.CATEC_ANT FROM DESPES E "
    "INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EMPRESA = ? AND D.BALCO LIKE '3211%' "
    "ORDER BY E.NEMPG, E.ANO_RESTO");

// The day totals of the month in one statement, one row per kind and date: T transfers and B
// other bank movements (credits and debits), R receipts, L payments of liquidations, E payments
// of commitments without liquidations, A returned advances (sign reversed), P the dates of the
// commitments' payments.
SICOM_SQL(SqlAnaliseSaldoDasContas,
    "SELECT CAST('T' AS CHAR(1)) AS TIPO, O.DTLAN AS DATA, CAST(SUM(O.CREDI) AS DOUBLE PRECISION) AS "
    "CREDITO, "
    "CAST(SUM(O.DEBIT) AS DOUBLE PRECISION) AS DEBITO FROM ORDCAI O INNER JOIN DESCON C ON C.CONTA = O.CONTA "
    "WHERE C.EMPRESA = ? AND O.DTLAN BETWEEN ? AND ? AND O.NTRANSF IS NOT NULL GROUP BY O.DTLAN "
    "UNION ALL "
    "SELECT CAST('B' AS CHAR(1)), O.DTLAN, CAST(SUM(O.CREDI) AS DOUBLE PRECISION), "
    "CAST(SUM(O.DEBIT) AS DOUBLE PRECISION) FROM ORDCAI O INNER JOIN DESCON C ON C.CONTA = O.CONTA "
    "WHERE C.EMPRESA = ? AND O.DTLAN BETWEEN ? AND ? AND O.NTRANSF IS NULL GROUP BY O.DTLAN "
    "UNION ALL "
    "SELECT CAST('R' AS CHAR(1)), R.DTLAN, CAST(SUM(R.VAREC) AS DOUBLE PRECISION), CAST(0 AS DOUBLE "
    "PRECISION) "
    "FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
    "WHERE D.EMPRESA = ? AND R.DTLAN BETWEEN ? AND ? GROUP BY R.DTLAN "
    "UNION ALL "
    "SELECT CAST('L' AS CHAR(1)), S.DTPAG, CAST(SUM(S.VAPAG) AS DOUBLE PRECISION), CAST(0 AS DOUBLE "
    "PRECISION) "
    "FROM DESSUB S INNER JOIN DESPES E ON E.PKEMP = S.PKEMP INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
    "WHERE D.EMPRESA = ? AND S.DTPAG BETWEEN ? AND ? AND S.VADEM <> 0 AND S.VAPAG <> 0 GROUP BY S.DTPAG "
    "UNION ALL "
    "SELECT CAST('E' AS CHAR(1)), E.DTPAG, CAST(SUM(E.VAPAG) AS DOUBLE PRECISION), CAST(0 AS DOUBLE "
    "PRECISION) "
    "FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EMPRESA = ? AND E.DTPAG BETWEEN ? AND ? "
    "AND UPPER(TRIM(E.SUBEM)) = '0' AND E.VADEM <> 0 AND E.VAPAG <> 0 GROUP BY E.DTPAG "
    "UNION ALL "
    "SELECT CAST('A' AS CHAR(1)), E.DTPAG, CAST(-SUM(E.VAPAG) AS DOUBLE "
    "PRECISION), CAST(0 AS DOUBLE "
    "PRECISION) "
    "FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EMPRESA = ? "
    "AND E.DTPAG BETWEEN ? AND ? "
    "AND UPPER(TRIM(E.SUBEM)) = '0' AND E.VADEM < 0 AND E.TPEM = 'DA' GROUP BY E.DTPAG "
    "UNION ALL "
    "SELECT CAST('P' AS CHAR(1)), E.DTPAG, CAST(0 AS DOUBLE "
    "PRECISION), CAST(0 AS DOUBLE PRECISION) "
    "FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
    "WHERE D.EMPRESA = ? AND E.DTPAG BETWEEN ? AND ? "
    "GROUP BY E.DTPAG "
    "ORDER BY 2, 1");

// Takes no parameter: the check opens it with no entity, so every unit without a court code is
// listed.
SICOM_SQL(SqlAnaliseUnidadesDeMedida,
    "SELECT SIGLA, DESCRICAO FROM CADUNIMEDIDA WHERE TCEMT_COD IS NULL ORDER BY SIGLA");

// A group or especificação missing on both sides is no agreement: the budget line is listed.
// The use identifier is optional in both modules: left empty on both sides, they agree.
SICOM_SQL(SqlAnaliseFonteDasDespesas,
    "SELECT O.FICHA, O.FONINDUSO, O.FONGRUPO, O.FONCODIGO FROM DESORC O WHERE O.EMPRESA = ? "
    "AND NOT EXISTS (SELECT 1 FROM DESDIS D WHERE D.EMPRESA = O.EMPRESA AND D.FICHA = O.FICHA "
    "AND D.FONINDUSO IS NOT DISTINCT FROM O.FONINDUSO AND D.FONGRUPO = O.FONGRUPO "
    "AND D.FONCODIGO = O.FONCODIGO) ORDER BY O.FICHA, O.ID");

// The commitments of the entity's budget lines dated outside the year (or undated) that the
// month liquidates or pays: EMP sends a commitment in the month of its date, so such a one never
// goes out while LQD and OPS send its liquidation and payment. Restos lines ('3211') hold earlier
// years' commitments by nature. Parameters: the entity, the year's first and last day, the
// month's first and last day three times (liquidations, their payments, payments without one).
SICOM_SQL(SqlAnaliseDataDosEmpenhos,
    "SELECT E.NEMPG, E.TPEM, E.DATAE, E.FICHA, E.VADEM FROM DESPES E "
    "INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
    "WHERE D.EMPRESA = ? AND D.EXTRA = 'N' AND COALESCE(D.BALCO, '') NOT LIKE '3211%' "
    "AND (E.DATAE < ? OR E.DATAE > ? OR E.DATAE IS NULL) "
    "AND (EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = E.PKEMP "
    "AND (S.DATAE BETWEEN ? AND ? OR S.DTPAG BETWEEN ? AND ?)) OR E.DTPAG BETWEEN ? AND ?) "
    "ORDER BY E.NEMPG, E.TPEM, E.PKEMP");

// The one-blank line that separates the blocks in the memo and follows each check's header.
const QString kBranco = QStringLiteral(" ");

// Suffix of a line about a field left empty, e.g. ' com o campo "Situação" não informado'.
QString NaoInformado(const QString& rotulo)
{
    return QStringLiteral(" com o campo \"") + rotulo + QStringLiteral("\" não informado");
}

// Suffix of a line about a coordinate that is filled in but fails CoordenadaValida; it names the
// GGMMSSSS layout.
QString Coordenada(const QString& rotulo)
{
    return QStringLiteral(" com o campo \"") + rotulo
        + QStringLiteral(
            "\" inválido, efetue a correção de acordo com o Layout do SICOM GGMMSSSS(Campo Numérico - "
            "GG: Graus, MM: Minutos, SSSS: Segundos)");
}

// The six digits a number is shown with in the lines ("000123").
QString Seis(const Field& campo)
{
    return IntZero(campo.AsLargeInt(), 6);
}

// The columns that name a commitment in a line: number, kind, date, expense line and value.
struct ColunasDoEmpenho
{
    // Fields are resolved once by name right after the query opens. They then read whatever row is
    // current, so Linha must be called inside the row loop. The query must return NEMPG, TPEM,
    // DATAE, FICHA and VADEM.
    explicit ColunasDoEmpenho(SqlDataSet& consulta)
        : numero(consulta.FieldByName(QStringLiteral("NEMPG")))
        , tipo(consulta.FieldByName(QStringLiteral("TPEM")))
        , data(consulta.FieldByName(QStringLiteral("DATAE")))
        , ficha(consulta.FieldByName(QStringLiteral("FICHA")))
        , valor(consulta.FieldByName(QStringLiteral("VADEM")))
    {
    }

    // "Empenho: 000123/OR   Data: 04/05/2017   Ficha: 1   Valor: 1.234,50" of the row at hand.
    QString Linha() const
    {
        // A null date prints as "não informada". The value goes through Valor, so it comes out
        // rounded to cents in Brazilian format.
        return QStringLiteral("Empenho: ") + Seis(numero) + u'/' + tipo.AsString()
            + QStringLiteral("   Data: ")
            + (data.IsNull() ? QStringLiteral("não informada") : data.AsString())
            + QStringLiteral("   Ficha: ") + ficha.AsString() + QStringLiteral("   Valor: ")
            + AnaliseInconsistencias::Valor(valor.AsFloat());
    }

    Field numero, tipo, data, ficha, valor;
};

// Blanks around a text, as the court's validator ignores them.
QString SemBrancos(const QString& texto)
{
    // Only the space character is stripped, not tabs or other whitespace as QString::trimmed would
    // strip. Example: "  12 " gives "12".
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto.at(inicio) == u' ')
        ++inicio;
    while (fim > inicio && texto.at(fim - 1) == u' ')
        --fim;
    // A text of blanks only leaves inicio equal to fim, so the result is empty.
    return texto.mid(inicio, fim - inicio);
}

} // namespace

// Every check reopens the dataset it is given. ANALISAR closes it and clears its command text when
// done, so the caller gets it back idle.
AnaliseInconsistencias::AnaliseInconsistencias(SqlDataSet& cdsAux, const ParametrosAnalise& parametros)
    : m_aux(cdsAux)
    , m_parametros(parametros)
{
}

// The count must be exactly eight: both seven and nine digits fail.
bool AnaliseInconsistencias::CoordenadaValida(const QString& texto)
{
    // More digits than the layout's eight are not cut to fit: the court would read another place.
    return OnlyDigit(texto).size() == 8;
}

QString AnaliseInconsistencias::Valor(double valor)
{
    // Rounds to cents first, then formats with Brazilian grouping. Example: 1234.5 gives
    // "1.234,50".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Arredonda_Currency(valor, 2), 'f', 2);
}

QVariantList AnaliseInconsistencias::Entidade() const
{
    // The code is trimmed and read as a whole number, e.g. " 0001 " gives 1. A code that is not a
    // number gives a null parameter. Since EMPRESA = NULL matches no row in SQL, every
    // entity-filtered check then finds nothing.
    bool ok = false;
    const int codigo = m_parametros.Entidade.trimmed().toInt(&ok);
    return { ok ? QVariant(codigo) : QVariant() };
}

// Frames the block in blank lines, appends it to the memo, and empties the list for the next
// check.
void AnaliseInconsistencias::GeraErroINI(QStringList& lista)
{
    m_memo << kBranco;
    m_memo << lista;
    m_memo << kBranco;
    lista.clear();
}

// Resets the per-check flag and list before writing the header. Without the reset, a check with no
// problems would inherit the previous check's lines.
void AnaliseInconsistencias::Iniciar(const char* titulo)
{
    Andamento();
    m_lista.clear();
    m_problemaNaVerificacao = false;
    m_lista << QStringLiteral("########## => ") + QString::fromUtf8(titulo) << kBranco;
}

// Sets both the per-check flag, which decides whether Concluir keeps the block, and the run's
// result, which ANALISAR returns.
void AnaliseInconsistencias::Problema(const QString& linha)
{
    Andamento();
    m_lista << linha;
    m_problemaNaVerificacao = true;
    m_resultado = true;
}

// Closes the dataset even when nothing was found. A check with no flagged row adds nothing to the
// memo, so its header and any warning lines already in m_lista are dropped. The hint goes after
// the problem lines.
void AnaliseInconsistencias::Concluir(const QStringList& dica)
{
    Andamento();
    m_aux.Close();
    if (!m_problemaNaVerificacao)
        return;
    m_lista << dica;
    GeraErroINI(m_lista);
}

bool AnaliseInconsistencias::ANALISAR(const QString& mes)
{
    m_resultado = false;
    // The month's number comes from the first two characters, e.g. "05" gives 5. Text that is not
    // a number gives 0.
    m_mes = mes.left(2).toInt();
    // All checks share m_aux and m_lista one after another. Each must close the dataset through
    // Concluir before the next opens it.
    try {
        VerificarFornecedores();
        VerificarEmpenhosDeObras();
        VerificarEmpenhosDeReforco();
        VerificarUnidadeDaObra();
        VerificarCadastroDeObras();
        VerificarFornecedorDoContrato();
        VerificarVigenciaDosContratos();
        VerificarPublicacaoDosContratos();
        VerificarHistoricoDasOrdens();
        VerificarFichasExtra();
        VerificarRestosAPagar();
        VerificarSaldoDasContas();
        VerificarUnidadesDeMedida();
        VerificarFonteDasDespesas();
        VerificarDataDosEmpenhos();
    } catch (...) {
        m_aux.Close();
        m_aux.CommandText.clear();
        throw;
    }
    m_aux.Close();
    m_aux.CommandText.clear();
    return m_resultado;
}

namespace {

// The first and last day of the month in the year.
struct Periodo
{
    QDate Inicio, Fim;
};

// The last day is the first of the next month minus one day. Example: 2017 and 2 give 01/02/2017
// to 28/02/2017; in 2016 the end is 29/02/2016.
Periodo PeriodoDoMes(const QString& exercicio, int mes)
{
    const QDate inicio(exercicio.toInt(), mes, 1);
    return { inicio, inicio.addMonths(1).addDays(-1) };
}

} // namespace

void AnaliseInconsistencias::VerificarFornecedores()
{
    Iniciar("VERIFICANDO CPF/CNPJ DOS FORNECEDORES");
    // Suppliers of the entity's commitments dated in the month; DISTINCT lists each supplier once.
    const Periodo p = PeriodoDoMes(m_parametros.Exercicio, m_mes);
    m_aux.Open(SqlAnaliseFornecedores, Entidade() + QVariantList { p.Inicio, p.Fim });
    const Field codigo = m_aux.FieldByName(QStringLiteral("CODIF"));
    const Field nome = m_aux.FieldByName(QStringLiteral("NOME"));
    const Field numero = m_aux.FieldByName(QStringLiteral("INSMF"));
    const Field tipo = m_aux.FieldByName(QStringLiteral("CODTIP"));
    for (m_aux.First(); !m_aux.Eof(); m_aux.Next()) {
        Andamento();
        const QString inicio
            = QStringLiteral("Fornecedor: ") + Seis(codigo) + QStringLiteral(" - ") + nome.AsString();
        bool numerico = false;
        // CODTIP is stripped of blanks and read as a number, e.g. " 1" gives 1. Text that is not a
        // number falls to the length rule below.
        const int tipoPessoa = SemBrancos(tipo.AsString()).toInt(&numerico);
        const QString insmf = numero.AsString();
        // Kind 1 is checked as a CNPJ and kind 2 as a CPF. Any other kind, or a non-numeric kind,
        // goes to the last branch.
        if (numerico && tipoPessoa == 1) {
            if (!CnpjValido(insmf))
                Problema(inicio + QStringLiteral(" com o CNPJ inválido"));
        } else if (numerico && tipoPessoa == 2) {
            if (!CpfValido(insmf))
                Problema(inicio + QStringLiteral(" com o CPF inválido"));
        } else {
            // Another kind is checked by the rule its number's length calls for.
            const int digitos = int(OnlyDigit(insmf).size());
            // Eleven digits are checked as a CPF and fourteen as a CNPJ. Any other count is
            // invalid outright.
            const bool valido = digitos == 11 ? CpfValido(insmf) : digitos == 14 && CnpjValido(insmf);
            if (!valido)
                Problema(inicio + QStringLiteral(" com o CPF/CNPJ inválido"));
        }
    }
    Concluir();
}

void AnaliseInconsistencias::VerificarEmpenhosDeObras()
{
    Iniciar("VERIFICANDO EMPENHOS DE OBRAS");
    const Periodo p = PeriodoDoMes(m_parametros.Exercicio, m_mes);
    m_aux.Open(SqlAnaliseEmpenhosDeObras, Entidade() + QVariantList { p.Inicio, p.Fim });
    const Field numero = m_aux.FieldByName(QStringLiteral("NEMPG"));
    const Field tipo = m_aux.FieldByName(QStringLiteral("TPEM"));
    // The query already holds only offending rows, so every row is a problem. Problema calls
    // Andamento, which keeps the window live.
    for (m_aux.First(); !m_aux.Eof(); m_aux.Next())
        Problema(QStringLiteral("Empenho: ") + Seis(numero) + u'/' + tipo.AsString()
            + NaoInformado(QStringLiteral("Obra")));
    Concluir();
}

void AnaliseInconsistencias::VerificarEmpenhosDeReforco()
{
    Iniciar("VERIFICANDO EMPENHOS DE REFORÇO");
    m_aux.Open(SqlAnaliseEmpenhosDeReforco, Entidade() + QVariantList { m_mes });
    // The warning and the solution lines are put in before the rows. They reach the memo only
    // because a non-empty result always leads to at least one Problema.
    if (!m_aux.IsEmpty()) {
        m_lista << QStringLiteral("Encontrados Empenhos de Reforço dentro do mês. Procedimento não permitido "
                                  "pelo SAEPC (Sistema de "
                                  "Análise e Envio de Prestação de Contas)")
                << QStringLiteral("Solução: Zerar o valor dos empenhos abaixo.");
    }
    // Built after Open, since the fields come from the query just opened.
    const ColunasDoEmpenho empenho(m_aux);
    for (m_aux.First(); !m_aux.Eof(); m_aux.Next())
        Problema(empenho.Linha());
    Concluir();
}

void AnaliseInconsistencias::VerificarUnidadeDaObra()
{
    Iniciar("VERIFICANDO A UNIDADE EXECUTORA DA OBRA COM A DO EMPENHO");
    const Periodo p = PeriodoDoMes(m_parametros.Exercicio, m_mes);
    m_aux.Open(SqlAnaliseUnidadeDaObra, Entidade() + QVariantList { p.Inicio, p.Fim });
    const Field numero = m_aux.FieldByName(QStringLiteral("NEMPG"));
    const Field tipo = m_aux.FieldByName(QStringLiteral("TPEM"));
    const Field obra = m_aux.FieldByName(QStringLiteral("CODLO_OBRA"));
    const Field ficha = m_aux.FieldByName(QStringLiteral("CODLO_FICHA"));
    for (m_aux.First(); !m_aux.Eof(); m_aux.Next())
        Problema(QStringLiteral("Empenho: ") + Seis(numero) + u'/' + tipo.AsString()
            + QStringLiteral(" - Unid.Executora da Obra (") + obra.AsString()
            + QStringLiteral(") diferente da Unid.Executora do Empenho (") + ficha.AsString() + u')');
    Concluir();
}

void AnaliseInconsistencias::VerificarCadastroDeObras()
{
    Iniciar("VERIFICANDO CADASTRO DE OBRAS");
    m_aux.Open(SqlAnaliseCadastroDeObras, Entidade());
    const Field sequencial = m_aux.FieldByName(QStringLiteral("SEQUENCIAL"));
    const Field ano = m_aux.FieldByName(QStringLiteral("ANO"));
    const Field situacao = m_aux.FieldByName(QStringLiteral("SITUACAO"));
    const Field local = m_aux.FieldByName(QStringLiteral("CODLO"));
    const Field descricao = m_aux.FieldByName(QStringLiteral("DESCRICAO"));
    const Field localizacao = m_aux.FieldByName(QStringLiteral("LOCALIZACAO"));
    const Field latitude = m_aux.FieldByName(QStringLiteral("LAT_INICIAL"));
    const Field longitude = m_aux.FieldByName(QStringLiteral("LONG_INICIAL"));
    const Field unidade = m_aux.FieldByName(QStringLiteral("UNIDADE"));
    const Field quantidade = m_aux.FieldByName(QStringLiteral("QUANT"));
    for (m_aux.First(); !m_aux.Eof(); m_aux.Next()) {
        Andamento();
        const QString obra = QStringLiteral("Obra: ") + Seis(sequencial) + u'/' + ano.AsString();
        // Blanks are a value here: only a null or empty column is missing.
        const auto falta = [](const Field& campo) { return campo.AsString().isEmpty(); };
        if (falta(situacao))
            Problema(obra + NaoInformado(QStringLiteral("Situação")));
        // The unit code must have a third character. Example: "01" gives an empty mid(2, 2) and is
        // flagged; "0102" gives "02" and passes, and blanks there count as present.
        if (local.AsString().mid(2, 2).isEmpty())
            Problema(obra + NaoInformado(QStringLiteral("Unidade Executora")));
        if (falta(descricao))
            Problema(obra + NaoInformado(QStringLiteral("Descrição da Obra")));
        if (falta(localizacao))
            Problema(obra + NaoInformado(QStringLiteral("Localização da Obra")));
        // Latitude and longitude take the same two tests. An empty column gives only the "not
        // informed" line; otherwise a column without exactly eight digits gives the layout line.
        const std::pair<const Field*, QString> coordenadas[]
            = { { &latitude, QStringLiteral("Latitude Inicial") },
                  { &longitude, QStringLiteral("Longitude Inicial") } };
        for (const auto& [campo, rotulo] : coordenadas) {
            if (falta(*campo))
                Problema(obra + NaoInformado(rotulo));
            else if (!CoordenadaValida(campo->AsString()))
                Problema(obra + Coordenada(rotulo));
        }
        if (falta(unidade))
            Problema(obra + NaoInformado(QStringLiteral("Unidade de Medida")));
        if (falta(quantidade))
            Problema(obra + NaoInformado(QStringLiteral("Quantidade")));
    }
    Concluir();
}

void AnaliseInconsistencias::VerificarFornecedorDoContrato()
{
    Iniciar("CONTRATOS - Verificação dos Fornecedores");
    // When the run turns this check off, no query is opened and no problem can be flagged.
    // Concluir still closes the dataset and adds nothing.
    if (m_parametros.VerificarFornecedorContrato) {
        m_aux.Open(SqlAnaliseFornecedorDoContrato, Entidade());
        const Field numero = m_aux.FieldByName(QStringLiteral("NEMPG"));
        const Field contrato = m_aux.FieldByName(QStringLiteral("CONTRATO"));
        const Field doEmpenho = m_aux.FieldByName(QStringLiteral("CODIF"));
        const Field doContrato = m_aux.FieldByName(QStringLiteral("CODIF_CONTRATO"));
        for (m_aux.First(); !m_aux.Eof(); m_aux.Next())
            Problema(QStringLiteral("Empenho: ") + numero.AsString() + QStringLiteral(" - Contrato: ")
                + contrato.AsString() + QStringLiteral(" fornecedor do empenho (") + doEmpenho.AsString()
                + QStringLiteral(") diferente do fornecedor do contrato (") + doContrato.AsString()
                + QStringLiteral(")."));
    }
    Concluir();
}

void AnaliseInconsistencias::VerificarVigenciaDosContratos()
{
    Iniciar("CONTRATOS - Verificação da Data de Vigência...");
    m_aux.Open(SqlAnaliseVigenciaDosContratos, Entidade());
    const Field codigo = m_aux.FieldByName(QStringLiteral("CODIGO"));
    for (m_aux.First(); !m_aux.Eof(); m_aux.Next())
        Problema(QStringLiteral("Contrato: ") + codigo.AsString()
            + QStringLiteral(" com a Data Inicial maior que a Data Final da Vigência."));
    Concluir();
}

void AnaliseInconsistencias::VerificarPublicacaoDosContratos()
{
    Iniciar("CONTRATOS - Verificação da Data de Publicação...");
    const Periodo p = PeriodoDoMes(m_parametros.Exercicio, m_mes);
    // The year goes in as a number because the query compares it with EXTRACT(YEAR ...).
    m_aux.Open(SqlAnalisePublicacaoDosContratos,
        Entidade() + QVariantList { m_parametros.Exercicio.toInt(), p.Inicio, p.Fim });
    const Field codigo = m_aux.FieldByName(QStringLiteral("CODIGO"));
    const Field publicacao = m_aux.FieldByName(QStringLiteral("DTPUBL"));
    for (m_aux.First(); !m_aux.Eof(); m_aux.Next())
        Problema(QStringLiteral("Contrato: ") + codigo.AsString()
            + QStringLiteral(" com a Data de Publicação (") + publicacao.AsString()
            + QStringLiteral(") maior que o exercício atual."));
    Concluir();
}

void AnaliseInconsistencias::VerificarHistoricoDasOrdens()
{
    Iniciar("ORDENS DE PAGAMENTO - Histórico da OP");
    // The month goes in twice: once for the order's payment date, once for the split rows' dates
    // when the order's own date is null.
    m_aux.Open(SqlAnaliseHistoricoDasOrdens, Entidade() + QVariantList { m_mes, m_mes });
    const Field ordem = m_aux.FieldByName(QStringLiteral("ORDPGSEQ"));
    for (m_aux.First(); !m_aux.Eof(); m_aux.Next())
        Problema(QStringLiteral("Ordem de Pagamento: ") + ordem.AsString()
            + QStringLiteral(" com o campo Histórico vazio."));
    Concluir();
}

void AnaliseInconsistencias::VerificarFichasExtra()
{
    Iniciar("VERIFICANDO FICHAS EXTRA-ORÇAMENTÁRIA");
    m_aux.Open(SqlAnaliseFichasExtra, Entidade());
    const Field extra = m_aux.FieldByName(QStringLiteral("EXTRA"));
    // Each sheet is tested on three columns, so one sheet can give up to three lines.
    const std::pair<Field, QString> partes[] = {
        { m_aux.FieldByName(QStringLiteral("CODTIPO")), QStringLiteral(" sem informação do Tipo.") },
        { m_aux.FieldByName(QStringLiteral("CODSUBTIPO")), QStringLiteral(" sem informação do SubTipo.") },
        { m_aux.FieldByName(QStringLiteral("CODDESDSUBTIPO")),
            QStringLiteral(" sem informação do Desdobramento do SubTipo.") },
    };
    for (m_aux.First(); !m_aux.Eof(); m_aux.Next())
        for (const auto& [campo, texto] : partes)
            if (Empty(campo.AsString()))
                Problema(QStringLiteral("Ficha Extra: ") + extra.AsString() + texto);
    // This hint, unlike most, begins with a blank line and names the correction screen through
    // Onde.
    Concluir({ kBranco,
        QStringLiteral("==> Para Corrigir abra ") + Onde(Tela::FichaExtra)
            + QStringLiteral(
                " - Procure os campos que estiverem faltando informação na coluna Tipo, SubTipo e "
                "Desdobramento do Subtipo") });
}

void AnaliseInconsistencias::VerificarRestosAPagar()
{
    Iniciar("VERIFICANDO RESTOS À PAGAR");
    m_aux.Open(SqlAnaliseRestosAPagar, Entidade());
    const Field numero = m_aux.FieldByName(QStringLiteral("NEMPG"));
    const Field ano = m_aux.FieldByName(QStringLiteral("ANO_RESTO"));
    // Minimum lengths after stripping blanks. Example: a CODLO_ANT of "12345" has 5 characters,
    // below 6, so it is flagged as an invalid unit.
    const struct
    {
        Field campo;
        int minimo;
        const char* texto;
    } partes[] = {
        { m_aux.FieldByName(QStringLiteral("CODLO_ANT")), 6, " com Unidade Executora inválida." },
        { m_aux.FieldByName(QStringLiteral("CFPRO_ANT")), 21, " com Funcional inválida." },
        { m_aux.FieldByName(QStringLiteral("CATEC_ANT")), 12, " com Categoria Econômica inválida." },
    };
    for (m_aux.First(); !m_aux.Eof(); m_aux.Next())
        for (const auto& parte : partes)
            if (SemBrancos(parte.campo.AsString()).size() < parte.minimo)
                Problema(QStringLiteral("Empenho: ") + numero.AsString() + u'/' + ano.AsString()
                    + QString::fromUtf8(parte.texto));
    Concluir({ QStringLiteral("==> Para Corrigir abra ") + Onde(Tela::ContasRestosPagar)
        + QStringLiteral(" - Campos Local, Funcional e Natureza") });
}

void AnaliseInconsistencias::VerificarSaldoDasContas()
{
    Iniciar("VERIFICANDO SALDO DAS CONTAS CORRENTES");
    const Periodo p = PeriodoDoMes(m_parametros.Exercicio, m_mes);
    QVariantList parametros;
    // The query has seven UNION parts (T, B, R, L, E, A, P). Each takes the entity and the month's
    // first and last day, so 21 parameters go in, in that order.
    for (int parte = 0; parte < 7; ++parte)
        parametros << Entidade() << p.Inicio << p.Fim;
    m_aux.Open(SqlAnaliseSaldoDasContas, parametros);

    // The day's totals, one field per kind. All start at zero, so a kind with no row that day
    // counts as zero.
    struct Dia
    {
        bool examinado = false; // a bank movement, a receipt or a commitment's payment
        double transferenciaCredito = 0, transferenciaDebito = 0, bancoCredito = 0, bancoDebito = 0;
        double receitas = 0, liquidacoes = 0, empenhos = 0, devolvidos = 0;
    };
    // QMap keeps the dates in ascending order, so problems are listed by date.
    QMap<QDate, Dia> dias;
    const Field tipo = m_aux.FieldByName(QStringLiteral("TIPO"));
    const Field data = m_aux.FieldByName(QStringLiteral("DATA"));
    const Field credito = m_aux.FieldByName(QStringLiteral("CREDITO"));
    const Field debito = m_aux.FieldByName(QStringLiteral("DEBITO"));
    for (m_aux.First(); !m_aux.Eof(); m_aux.Next()) {
        Andamento();
        // Indexing makes a zeroed day on the first row of a date.
        Dia& dia = dias[data.AsDate()];
        // Each UNION part groups by date, so a kind appears at most once per date; its totals are
        // assigned, not added.
        const QChar t = tipo.AsString().at(0);
        const double c = credito.AsFloat(), d = debito.AsFloat();
        // Only T, B, R and P mark a day as examined. A date that has only liquidation payments (L
        // uses DESSUB's payment date) and no other row is never checked.
        if (t == u'T') {
            dia.transferenciaCredito = c;
            dia.transferenciaDebito = d;
            dia.examinado = true;
        } else if (t == u'B') {
            dia.bancoCredito = c;
            dia.bancoDebito = d;
            dia.examinado = true;
        } else if (t == u'R') {
            dia.receitas = c;
            dia.examinado = true;
        } else if (t == u'L') {
            dia.liquidacoes = c;
        } else if (t == u'E') {
            dia.empenhos = c;
        } else if (t == u'A') {
            dia.devolvidos = c;
        } else if (t == u'P') {
            dia.examinado = true;
        }
    }
    // Sums are compared after rounding to cents. Example: 100.004 and 100.0 both round to 100.00
    // and agree.
    const auto diferentes
        = [](double a, double b) { return Arredonda_Currency(a, 2) != Arredonda_Currency(b, 2); };
    for (auto it = dias.cbegin(); it != dias.cend(); ++it) {
        const Dia& dia = it.value();
        if (!dia.examinado)
            continue;
        // Three balances must hold: commitments plus liquidations plus returned advances equal the
        // bank debits; receipts plus returned advances equal the bank credits; transfer credits
        // equal transfer debits. Example: 500 + 300 + (−50) = 750 must match the bank debits.
        // Returned advances are negative and enter both sides.
        const bool erro = diferentes(dia.empenhos + dia.liquidacoes + dia.devolvidos, dia.bancoDebito)
            || diferentes(dia.receitas + dia.devolvidos, dia.bancoCredito)
            || diferentes(dia.transferenciaCredito, dia.transferenciaDebito);
        const QString texto = it.key().toString(QStringLiteral("dd/MM/yyyy"));
        // Any 1 January is skipped by its text's prefix, even when a balance fails.
        if (erro && !texto.startsWith(QLatin1String("01/01")))
            Problema(QStringLiteral("Erro de Saldo de Conta Corrente na Data: \"") + texto
                + QStringLiteral("\". Entre no ") + Onde(Tela::ContasBoletimCaixa)
                + QStringLiteral(" e faça uma Analise de Inconsistências do periodo gerado."));
    }
    Concluir();
}

void AnaliseInconsistencias::VerificarUnidadesDeMedida()
{
    Iniciar("UNIDADE DE MEDIDA - Verificação da Unidade de Medida...");
    // Takes no entity: the register is read whole.
    m_aux.Open(SqlAnaliseUnidadesDeMedida);
    if (!m_aux.IsEmpty())
        m_lista << QStringLiteral("Atenção! Existe no Cadastro de Unidade de Medida, itens sem código do TCE "
                                  "configurado para geração "
                                  "dos arquivos.")
                << CorrigirEm(Tela::ComprasUnidadesMedida);
    const Field sigla = m_aux.FieldByName(QStringLiteral("SIGLA"));
    const Field descricao = m_aux.FieldByName(QStringLiteral("DESCRICAO"));
    for (m_aux.First(); !m_aux.Eof(); m_aux.Next())
        Problema(QStringLiteral("Unidade de Medida: ") + sigla.AsString() + QStringLiteral(" - ")
            + descricao.AsString());
    Concluir();
}

void AnaliseInconsistencias::VerificarFonteDasDespesas()
{
    Iniciar("DESPESAS - Verificação da Fonte de Recurso...");
    m_aux.Open(SqlAnaliseFonteDasDespesas, Entidade());
    // The warning reaches the memo only because a non-empty result always flags at least one line.
    if (!m_aux.IsEmpty())
        m_lista << QStringLiteral(
            "Atenção! Existe Despesa com a configuração da Fonte de Recurso divergente com o "
            "orçamento.")
                << CorrigirEm(Tela::ContasFichasDespesa) + u'.';
    const Field ficha = m_aux.FieldByName(QStringLiteral("FICHA"));
    const Field uso = m_aux.FieldByName(QStringLiteral("FONINDUSO"));
    const Field grupo = m_aux.FieldByName(QStringLiteral("FONGRUPO"));
    const Field codigo = m_aux.FieldByName(QStringLiteral("FONCODIGO"));
    for (m_aux.First(); !m_aux.Eof(); m_aux.Next())
        Problema(QStringLiteral("Ficha: ") + ficha.AsString() + QStringLiteral(" - ") + uso.AsString()
            + grupo.AsString() + codigo.AsString());
    Concluir();
}

void AnaliseInconsistencias::VerificarDataDosEmpenhos()
{
    Iniciar("EMPENHOS - Verificação da Data do Empenho...");
    // Nine parameters: the entity, the year's first and last day, and the month's first and last
    // day three times, in the order the query's comment gives.
    const int ano = m_parametros.Exercicio.toInt();
    const Periodo p = PeriodoDoMes(m_parametros.Exercicio, m_mes);
    m_aux.Open(SqlAnaliseDataDosEmpenhos,
        Entidade()
            + QVariantList {
                QDate(ano, 1, 1), QDate(ano, 12, 31), p.Inicio, p.Fim, p.Inicio, p.Fim, p.Inicio, p.Fim });
    const ColunasDoEmpenho empenho(m_aux);
    // One line per commitment, with its date shown as "não informada" when it is null.
    for (m_aux.First(); !m_aux.Eof(); m_aux.Next())
        Problema(empenho.Linha() + QStringLiteral(" fora do exercício de ") + m_parametros.Exercicio
            + QStringLiteral(
                ": liquidado ou pago no mês, não seria enviado em EMP, e LQD e OPS o enviariam."));
    Concluir({ QStringLiteral("==> Para Corrigir abra ") + Onde(Tela::ContasEmpenho)
        + QStringLiteral(" - Campo Data do Empenho") });
}

// ------------------------------------------------------------------ hook

void InstalarAnalise(GanchosGeracao& ganchos)
{
    // Each call builds a new analysis on the shared auxiliary dataset, using the run's entity,
    // year and supplier-check option. Progress calls PermitirRepintura so the window repaints
    // between rows. The caller gets only the memo's lines; the boolean that ANALISAR returns is
    // not passed on.
    ganchos.Analisar = [](TExecucaoGeracao& execucao, const QString& mes) {
        const EstadoGeracao& estado = execucao.Estado();
        AnaliseInconsistencias analise(
            DM->CdsAux, { estado.CodENTIDADE, estado.Exerc, estado.vbCheckFornecedorContrato });
        analise.DefinirAndamento([&execucao] { execucao.PermitirRepintura(); });
        analise.ANALISAR(mes);
        return analise.Memo();
    };
}

} // namespace sicom
