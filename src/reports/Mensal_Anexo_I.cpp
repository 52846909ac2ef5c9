/*
 * Builds the court's monthly balance statement, a receipt side and an expense side, from a set of
 * fixed SQL statements that share one parameter row, and prints both sides as one previewed
 * document. EscopoDoCatalogo turns the catalogue's choices into a scope, and Parametros binds that
 * scope in the order the parameter row expects. MontarBalancete first reads the month-by-month
 * commitment totals (financial model only) and the cash balances, then fills the receipt rows and
 * the expense rows in a fixed order and compares their column sums into a warning. CriarLado lays
 * out either side with three nested groups, detail lines, totals and a spreadsheet list, and
 * Montar joins the two reports. Imprimir runs the whole chain for the catalogue's request.
 */
#include "reports/Mensal_Anexo_I.h"

#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "reports/ClasseDisponibilidade.h"
#include "reports/CodigoAplicacao.h"
#include "reports/MolduraRelatorio.h"
#include "reports/RegistroAnexos.h"
#include "reports/RegrasBalancete.h"
#include "reports/ReportEngine.h"
#include "reports/ReportFormat.h"
#include "reports/ReportPreview.h"
#include "reports/UAnexos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <map>

namespace sicom {

// The statement's choices travel once, as bound values, in the parameter row P that every
// statement below starts with: the month's first and last day, the year's first day, the entity,
// the entity group, the application code and whether reserve commitments count.
#define BF_PARAMETROS                                                                                        \
    "WITH P AS (SELECT CAST(? AS DATE) AS INI, CAST(? AS DATE) AS FIM, CAST(? AS DATE) AS ABERTURA, "        \
    "CAST(? AS INTEGER) AS ENT, CAST(? AS INTEGER) AS GRP, CAST(? AS VARCHAR(20)) AS VG, "                   \
    "CAST(? AS VARCHAR(20)) AS VC, CAST(? AS INTEGER) AS RD FROM RDB$DATABASE) "

// The entity and the group's members, on the alias's EMPRESA.
#define BF_ENTIDADE(X)                                                                                       \
    " AND (P.ENT = 0 OR " X ".EMPRESA = P.ENT) AND (P.GRP = 0 OR " X ".EMPRESA IN "                          \
    "(SELECT R.EMPRESA FROM TABEMPREL R WHERE R.GRUPO = P.GRP))"

// The application code, on the given group and code expressions.
#define BF_VINCULO(G, C) " AND (P.VG = '' OR " G " = P.VG) AND (P.VC = '' OR " C " = P.VC)"

// The entity, the group's members and the application code, on the alias's own columns.
#define BF_FILTRO(X) BF_ENTIDADE(X) BF_VINCULO(X ".VINGRUPO", X ".VINCODIGO")

// A commitment's or a payment's (PROPRIO, the commitment's row, whose root the statement joins)
// application code, its budget line's (LINHA) entity.
#define BF_FILTRO_DE(PROPRIO, LINHA)                                                                         \
    BF_ENTIDADE(LINHA)                                                                                       \
    BF_VINCULO(SICOM_APLICACAO_GRUPO(PROPRIO, LINHA), SICOM_APLICACAO_CODIGO(PROPRIO, LINHA))

// Without reserve commitments: neither those of type RD nor the commitments that annul them.
#define BF_RESERVA(E)                                                                                        \
    " AND (P.RD = 1 OR (COALESCE(" E ".TPEM, '') <> 'RD' AND NOT EXISTS (SELECT 1 FROM DESPES RA "           \
    "WHERE RA.PKEMP = " E ".PKEMPA AND RA.TPEM = 'RD')))"

namespace {

// Budget revenue by level: category 1 current (codes 1 and 7), 2 capital (2 and 8), 3 deductions.
SICOM_SQL(SqlBalanceteReceita,
    BF_PARAMETROS
    "SELECT X.CATEGORIA, X.CODIGO, X.NOME, SUM(X.ANTERIOR) AS ANTERIOR, SUM(X.ATUAL) AS ATUAL FROM ("
    "SELECT CASE WHEN N.N1 LIKE '9%' THEN 3 WHEN N.N2 LIKE '1%' OR N.N2 LIKE '7%' THEN 1 "
    "WHEN N.N2 LIKE '2%' OR N.N2 LIKE '8%' THEN 2 ELSE 0 END AS CATEGORIA, "
    "CASE WHEN N.N1 LIKE '9%' THEN N.N1 ELSE N.N2 END AS CODIGO, "
    "CASE WHEN N.N1 LIKE '9%' THEN N.NOME1 ELSE N.NOME2 END AS NOME, "
    "CAST(N.ANTERIOR AS DOUBLE PRECISION) AS ANTERIOR, CAST(N.ATUAL AS DOUBLE PRECISION) AS ATUAL "
    "FROM P CROSS JOIN RECEITA_NIVEL(?, ?) N JOIN RECDIS F ON F.FICHA = N.FICHA WHERE 1 = 1" BF_FILTRO(
        "F") ") X WHERE X.CATEGORIA > 0 GROUP BY X.CATEGORIA, X.CODIGO, X.NOME ORDER BY X.CATEGORIA, "
             "X.CODIGO");

// The year's commitments (C) and payments (P) of budget lines, before the month and up to its end.
SICOM_SQL(SqlBalanceteAPagar,
    BF_PARAMETROS
    "SELECT CAST('C' AS CHAR(1)) AS TIPO, "
    "SUM(CASE WHEN E.DATAE < P.INI THEN CAST(E.VADEM AS DOUBLE PRECISION) END) AS ANTERIOR, "
    "SUM(CASE WHEN E.DATAE <= P.FIM THEN CAST(E.VADEM AS DOUBLE PRECISION) END) AS ATUAL "
    "FROM P CROSS JOIN DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA" SICOM_APLICACAO_RAIZ(
        "E") "WHERE F.EXTRA = 'N'" BF_FILTRO_DE("E", "F")
        BF_RESERVA("E") " UNION ALL SELECT CAST('P' AS CHAR(1)), "
                        "SUM(CASE WHEN V.DTPAG < P.INI THEN CAST(V.VAPAG AS DOUBLE PRECISION) END), "
                        "SUM(CASE WHEN V.DTPAG <= P.FIM THEN CAST(V.VAPAG AS DOUBLE PRECISION) END) "
                        "FROM P CROSS JOIN VIEWVAPAG V JOIN DESPES E ON E.PKEMP = V.PKEMP JOIN DESDIS F "
                        "ON F.FICHA = V.FICHA" SICOM_APLICACAO_RAIZ("E") "WHERE F.EXTRA = 'N'" BF_FILTRO_DE(
                            "E", "F") BF_RESERVA("E"));

// The same commitments and payments month by month (month 0: dated before the year): C the
// month's commitments, A annulments of an earlier month's commitment, S payments of the month's
// own commitments, Q payments of earlier months' commitments.
SICOM_SQL(SqlBalanceteEmpenhosPorMes,
    BF_PARAMETROS
    "SELECT X.MES, X.TIPO, SUM(X.VALOR) AS VALOR FROM ("
    "SELECT CASE WHEN E.DATAE < P.ABERTURA THEN 0 ELSE EXTRACT(MONTH FROM E.DATAE) END AS MES, "
    "CAST(CASE WHEN E.VADEM < 0 AND A.DATAE < E.DATAE - EXTRACT(DAY FROM E.DATAE) + 1 THEN 'A' ELSE 'C' END "
    "AS CHAR(1)) AS TIPO, CAST(E.VADEM AS DOUBLE PRECISION) AS VALOR "
    "FROM P CROSS JOIN DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA LEFT JOIN DESPES A ON A.PKEMP = "
    "E.PKEMPA " SICOM_APLICACAO_RAIZ("E") "WHERE F.EXTRA = 'N' AND E.DATAE <= P.FIM" BF_FILTRO_DE("E", "F")
        BF_RESERVA("E") " UNION ALL SELECT CASE WHEN V.DTPAG < P.ABERTURA THEN 0 ELSE EXTRACT(MONTH FROM "
                        "V.DTPAG) END, "
                        "CAST(CASE WHEN (CASE WHEN V.VAPAG < 0 AND A.DATAE IS NOT NULL THEN A.DATAE ELSE "
                        "E.DATAE END) "
                        "< V.DTPAG - EXTRACT(DAY FROM V.DTPAG) + 1 THEN 'Q' ELSE 'S' END AS CHAR(1)), "
                        "CAST(V.VAPAG AS DOUBLE PRECISION) "
                        "FROM P CROSS JOIN VIEWVAPAG V JOIN DESPES E ON E.PKEMP = V.PKEMP JOIN DESDIS F ON "
                        "F.FICHA = "
                        "V.FICHA "
                        "LEFT JOIN DESPES A ON A.PKEMP = E.PKEMPA " SICOM_APLICACAO_RAIZ(
                            "E") "WHERE F.EXTRA = 'N' AND V.DTPAG <= P.FIM" BF_FILTRO_DE("E", "F")
                            BF_RESERVA("E") ") X GROUP BY X.MES, X.TIPO");

// Commitments of budget lines by function.
SICOM_SQL(SqlBalanceteFuncoes,
    BF_PARAMETROS
    "SELECT X.FUNCAO, (SELECT FIRST 1 T.NOME FROM TABFUNCAO T WHERE T.FUNCAO = X.FUNCAO) AS NOME, "
    "X.ANTERIOR, X.ATUAL FROM (SELECT F.FUNCAO, "
    "SUM(CASE WHEN E.DATAE < P.INI THEN CAST(E.VADEM AS DOUBLE PRECISION) END) AS ANTERIOR, "
    "SUM(CASE WHEN E.DATAE <= P.FIM THEN CAST(E.VADEM AS DOUBLE PRECISION) END) AS ATUAL "
    "FROM P CROSS JOIN DESDIS F LEFT JOIN (DESPES E" SICOM_APLICACAO_RAIZ(
        "E") ") ON E.FICHA = F.FICHA" BF_RESERVA("E") BF_VINCULO(SICOM_APLICACAO_GRUPO("E", "F"),
        SICOM_APLICACAO_CODIGO(
            "E", "F")) " WHERE F.EXTRA = 'N'" BF_ENTIDADE("F") " GROUP BY F.FUNCAO) X ORDER BY X.FUNCAO");

// Extra-budget receipts by revenue line, with the title of the line's ledger group.
SICOM_SQL(SqlBalanceteDepositos,
    BF_PARAMETROS
    "SELECT F.FICHA, F.BALCO, COALESCE(T.NOMRE, (SELECT FIRST 1 X.DESCRICAO FROM EXTRA X WHERE X.EXTRA = "
    "F.FICHA_EXTRA)) AS NOME, "
    "(SELECT FIRST 1 C.TITCO FROM CONPLA C WHERE C.BALCO = SUBSTRING(F.BALCO FROM 1 FOR 4) || '00') AS "
    "TITULO, "
    "(SELECT SUM(CAST(R.VAREC AS DOUBLE PRECISION)) FROM RECEIT R WHERE R.FICHA = F.FICHA AND R.DTLAN < "
    "P.INI) "
    "AS ANTERIOR, "
    "(SELECT SUM(CAST(R.VAREC AS DOUBLE PRECISION)) FROM RECEIT R WHERE R.FICHA = F.FICHA AND R.DTLAN <= "
    "P.FIM) "
    "AS ATUAL "
    "FROM P CROSS JOIN RECDIS F LEFT JOIN RECTAB T ON T.CODRE = F.CODRE WHERE F.EXTRA = 'S'" BF_FILTRO(
        "F") " ORDER BY F.FICHA");

// Extra-budget payments by expense line, named by its unit, else by its extra-budget account, else by its
// ledger group.
SICOM_SQL(SqlBalancetePagamentosExtra,
    BF_PARAMETROS
    "SELECT F.FICHA, F.BALCO, COALESCE((SELECT FIRST 1 U.NOME FROM TABUNIDADE U WHERE U.CODLO = F.CODLO), "
    "(SELECT FIRST 1 X.DESCRICAO FROM EXTRA X WHERE X.EXTRA = F.FICHA_EXTRA), "
    "(SELECT FIRST 1 C.TITCO FROM CONPLA C WHERE C.BALCO = SUBSTRING(F.BALCO FROM 1 FOR 4) || '00')) AS "
    "NOME, "
    "(SELECT FIRST 1 C.TITCO FROM CONPLA C WHERE C.BALCO = SUBSTRING(F.BALCO FROM 1 FOR 4) || '00') AS "
    "TITULO, "
    "(SELECT SUM(CAST(V.VAPAG AS DOUBLE PRECISION)) FROM VIEWVAPAG V JOIN DESPES E ON E.PKEMP = "
    "V.PKEMP" SICOM_APLICACAO_RAIZ("E") "WHERE V.FICHA = F.FICHA AND V.DTPAG < P.INI" BF_VINCULO(
        SICOM_APLICACAO_GRUPO("E", "F"),
        SICOM_APLICACAO_CODIGO("E",
            "F")) ") AS ANTERIOR, "
                  "(SELECT SUM(CAST(V.VAPAG AS DOUBLE PRECISION)) FROM VIEWVAPAG V JOIN DESPES E ON E.PKEMP "
                  "= V.PKEMP" SICOM_APLICACAO_RAIZ(
                      "E") "WHERE V.FICHA = F.FICHA AND V.DTPAG <= "
                           "P.FIM" BF_VINCULO(SICOM_APLICACAO_GRUPO("E", "F"),
                               SICOM_APLICACAO_CODIGO("E", "F")) ") AS ATUAL "
                                                                 "FROM P CROSS JOIN DESDIS F WHERE "
                                                                 "F.EXTRA = 'S'" BF_ENTIDADE(
                                                                     "F") " ORDER BY F.FICHA");

// Cash and bank balances by class: at the year's opening (up to 1 January), before the month and at
// its end. Both the old chart (3111 to 312) and the court's chart of the accounts (1.1.1.1.1.01
// cash, 1.1.1.1.1.19 banks, 1.1.1.1.1.50 and 1.1.4.1 investments) are read.
SICOM_SQL(SqlBalanceteSaldos,
    BF_PARAMETROS
    "SELECT X.CLASSE, SUM(CASE WHEN X.DTLAN <= X.ABERTURA THEN X.VALOR END) AS ABERTURA, "
    "SUM(CASE WHEN X.DTLAN < X.INI THEN X.VALOR END) AS INICIO, SUM(X.VALOR) AS FIM FROM ("
    "SELECT " SICOM_CLASSE_DISPONIBILIDADE("C.BALCO") " AS CLASSE, "
                                                      "O.DTLAN, P.INI, P.ABERTURA, "
                                                      "CAST(COALESCE(O.CREDI, 0) AS DOUBLE PRECISION) - "
                                                      "CAST(COALESCE(O.DEBIT, 0) AS DOUBLE PRECISION) AS "
                                                      "VALOR "
                                                      "FROM P CROSS JOIN ORDCAI O JOIN DESCON C ON C.CONTA = "
                                                      "O.CONTA WHERE O.DTLAN <= P.FIM" BF_FILTRO(
                                                          "C") ") X WHERE X.CLASSE > 0 GROUP BY X.CLASSE");

// Column names that SomaColuna reads when MontarBalancete checks that both sides balance.
const QString kColunaAnterior = QStringLiteral("ANTERIOR");
const QString kColunaMes = QStringLiteral("MES");
const QString kColunaTotal = QStringLiteral("TOTAL");

// Printed names of the cash classes, indexed by class minus one: class 1 reads as CAIXA and class
// 6 as BANCO CONTA VINCULADA. The order must match the index LerSaldos computes.
const QString kNomesSaldos[6] = {
    QStringLiteral("CAIXA"),
    QStringLiteral("BANCO CONTA MOVIMENTO"),
    QStringLiteral("BANCO CONTA ESPECIAL"),
    QStringLiteral("APLICAÇÕES FINANCEIRAS"),
    QStringLiteral("OUTRAS DISPONIBILIDADES"),
    QStringLiteral("BANCO CONTA VINCULADA"),
};

// Rounds half away from zero at the given number of decimals by scaling, rounding and scaling
// back. For example, 1.23456 at 4 decimals becomes 12345.6, then 12346, then 1.2346.
double Arredonda(double valor, int decimais)
{
    const double escala = std::pow(10.0, decimais);
    return std::round(valor * escala) / escala;
}

// The order of the values must match the eight placeholders of BF_PARAMETROS: INI, FIM, ABERTURA
// (1 January of the scope's year), ENT, GRP, VG, VC and RD. An entity or group of 0 disables that
// filter, and RD is 1 only when reserve commitments are to count.
QVariantList Parametros(const EscopoBalancete& escopo)
{
    return { escopo.DataIni(), escopo.DataFim(), QDate(escopo.ano, 1, 1), escopo.entidade, escopo.grupo,
        escopo.vinGrupo, escopo.vinCodigo, escopo.empenhosReserva ? 1 : 0 };
}

// Opens its statement on construction and closes it on destruction, so each reader releases the
// dataset when it leaves scope, even if it returns early.
class Consulta
{
public:
    Consulta(const QString& sql, const QVariantList& valores)
        : m_dados(DM->Conexao, QStringLiteral("CdsBalancete"))
    {
        m_dados.Open(sql, valores);
    }
    ~Consulta() { m_dados.Close(); }
    // Both operators give the loops direct access to the wrapped dataset's cursor and fields.
    SqlDataSet& operator*() { return m_dados; }
    SqlDataSet* operator->() { return &m_dados; }

private:
    SqlDataSet m_dados;
};

// One statement line of an extra-budget account, as read.
struct LinhaExtra
{
    QString ficha;
    QString balco;
    QString nome;
    QString titulo;
    // The sums before the month and up to its end; the statement leaves a sum null when there is
    // no movement.
    double anterior = 0;
    double atual = 0;
};

// Runs one of the two extra-budget statements with the scope's parameters. It drops the lines for
// which both sums are null, because those accounts had no receipts or payments in the year up to
// the month's end. A line with only one null sum is kept. The statement returns the lines in FICHA
// order.
QList<LinhaExtra> LerLinhasExtra(
    const SqlRegistrado& sql, const EscopoBalancete& escopo, ModeloBalancete modelo)
{
    QList<LinhaExtra> linhas;
    Consulta consulta(sql, Parametros(escopo));
    for (consulta->First(); !consulta->Eof(); consulta->Next()) {
        const Field anterior = consulta->FieldByName(QStringLiteral("ANTERIOR"));
        const Field atual = consulta->FieldByName(QStringLiteral("ATUAL"));
        // The line is dropped only when both sums are null; if just one of them is null, the line
        // stays.
        if (anterior.IsNull() && atual.IsNull())
            continue;
        linhas << LinhaExtra { consulta->FieldByName(QStringLiteral("FICHA")).AsString(),
            consulta->FieldByName(QStringLiteral("BALCO")).AsString(),
            consulta->FieldByName(QStringLiteral("NOME")).AsString(),
            consulta->FieldByName(QStringLiteral("TITULO")).AsString(), anterior.AsFloat(), atual.AsFloat() };
    }
    // The financial window lists them by ledger account, under its title.
    if (modelo == ModeloBalancete::Financeiro)
        std::stable_sort(linhas.begin(), linhas.end(),
            [](const LinhaExtra& a, const LinhaExtra& b) { return a.balco < b.balco; });
    return linhas;
}

// Adds one receipt line per category and code of budget revenue. The category picks the
// third-level heading.
void IncluirReceita(LinhasBalancete& linhas, const EscopoBalancete& escopo)
{
    QVariantList valores = Parametros(escopo);
    // RECEITA_NIVEL(?, ?) comes after the eight parameter-row placeholders, so the month's two
    // dates are bound a second time at the end.
    valores << escopo.DataIni() << escopo.DataFim();
    Consulta consulta(SqlBalanceteReceita, valores);
    for (consulta->First(); !consulta->Eof(); consulta->Next()) {
        const Field anterior = consulta->FieldByName(QStringLiteral("ANTERIOR"));
        const Field atual = consulta->FieldByName(QStringLiteral("ATUAL"));
        if (anterior.IsNull() && atual.IsNull())
            continue;
        const int categoria = consulta->FieldByName(QStringLiteral("CATEGORIA")).AsInteger();
        // The statement keeps only categories above 0, so any category other than 1 or 2 is 3, the
        // deductions.
        const QString& grupo3 = categoria == 1 ? TextoBalancete::Correntes
            : categoria == 2                   ? TextoBalancete::Capital
                                               : TextoBalancete::Deducoes;
        // Incluir_Linha derives the month column from these two sums, so a line with 100 before
        // and 150 at the end shows 50 for the month.
        Incluir_Linha(linhas, TextoBalancete::Movimento, TextoBalancete::Orcamentaria, grupo3,
            consulta->FieldByName(QStringLiteral("CODIGO")).AsString(),
            consulta->FieldByName(QStringLiteral("NOME")).AsString(), anterior.AsFloat(), atual.AsFloat());
    }
}

// Month totals of one kind (C, A, S, Q) up to the statement's month: the month's own and all.
struct PorMes
{
    // Amounts keyed first by the type letter (C, A, S or Q) and then by month, where month 0 holds
    // the rows dated before the year.
    std::map<QChar, std::map<int, double>> valores;

    // Returns 0 when the type or the month has no rows.
    double Mes(QChar tipo, int mes) const
    {
        auto it = valores.find(tipo);
        if (it == valores.end())
            return 0;
        auto m = it->second.find(mes);
        return m == it->second.end() ? 0 : m->second;
    }
    // Sums every month from 0 up to and including the given one, so rows dated before the year are
    // included. For example, with C holding {0: 100, 3: 50, 5: 20}, Total(C, 4) is 150.
    double Total(QChar tipo, int ate) const
    {
        double total = 0;
        auto it = valores.find(tipo);
        if (it != valores.end())
            for (const auto& [mes, valor] : it->second)
                if (mes <= ate)
                    total += valor;
        return total;
    }
};

// Reads the statement that groups by month and type into PorMes. The += adds up the values if the
// same month and type arrive more than once.
PorMes LerEmpenhosPorMes(const EscopoBalancete& escopo)
{
    PorMes porMes;
    Consulta consulta(SqlBalanceteEmpenhosPorMes, Parametros(escopo));
    for (consulta->First(); !consulta->Eof(); consulta->Next()) {
        const QString tipo = consulta->FieldByName(QStringLiteral("TIPO")).AsString();
        // A row without a type letter has no key to file under, and at(0) needs one character, so
        // the row is skipped.
        if (tipo.isEmpty())
            continue;
        porMes.valores[tipo.at(0)][consulta->FieldByName(QStringLiteral("MES")).AsInteger()]
            += consulta->FieldByName(QStringLiteral("VALOR")).AsFloat();
    }
    return porMes;
}

// A line whose total is the months' sum and whose month part is the statement month's.
void IncluirLinhaMensal(LinhasBalancete& linhas, const QString& nome, double total, double mes)
{
    // Passes total minus the month as the earlier amount and the total as the current one, so
    // Incluir_Linha's month column gives the month back. For example, a total of 150 with 50 in
    // the month prints ANTERIOR 100, MES 50 and TOTAL 150.
    Incluir_Linha(linhas, TextoBalancete::Movimento, TextoBalancete::Extra, QString(), QString(), nome,
        total - mes, total);
}

void IncluirReceitaExtra(
    LinhasBalancete& linhas, const EscopoBalancete& escopo, ModeloBalancete modelo, const PorMes& porMes)
{
    if (modelo == ModeloBalancete::AnexoI) {
        double anterior = 0;
        double atual = 0;
        Consulta consulta(SqlBalanceteAPagar, Parametros(escopo));
        for (consulta->First(); !consulta->Eof(); consulta->Next()) {
            // The C row counts as positive and the P row as negative. For example, commitments of
            // 1000 before the month and payments of 600 give an earlier amount of 400.
            const double sinal = consulta->FieldByName(QStringLiteral("TIPO")).AsString() == u'C' ? 1 : -1;
            anterior += sinal * consulta->FieldByName(QStringLiteral("ANTERIOR")).AsFloat();
            atual += sinal * consulta->FieldByName(QStringLiteral("ATUAL")).AsFloat();
        }
        Incluir_Linha(linhas, TextoBalancete::Movimento, TextoBalancete::Extra, QString(), QString(),
            TextoBalancete::APagar, anterior, atual);
    } else {
        const int m = escopo.mes;
        // The amount to pay is the commitments less the payments of commitments made in the same
        // month (S). Payments of earlier months' commitments (Q) are printed separately on the
        // expense side.
        IncluirLinhaMensal(linhas, TextoBalancete::APagar, porMes.Total(u'C', m) - porMes.Total(u'S', m),
            porMes.Mes(u'C', m) - porMes.Mes(u'S', m));
        IncluirLinhaMensal(linhas, TextoBalancete::Anulacao, porMes.Total(u'A', m), porMes.Mes(u'A', m));
    }
    for (const LinhaExtra& linha : LerLinhasExtra(SqlBalanceteDepositos, escopo, modelo))
        Incluir_Linha(linhas, TextoBalancete::Movimento, TextoBalancete::Extra,
            modelo == ModeloBalancete::AnexoI ? TextoBalancete::Depositos : linha.titulo, linha.ficha,
            linha.nome, linha.anterior, linha.atual);
}

// Adds one expense line per function of the budget lines. The left join in the statement keeps
// functions that have no commitments, and their sums come back null.
void IncluirDespesa(LinhasBalancete& linhas, const EscopoBalancete& escopo)
{
    Consulta consulta(SqlBalanceteFuncoes, Parametros(escopo));
    for (consulta->First(); !consulta->Eof(); consulta->Next()) {
        const Field anterior = consulta->FieldByName(QStringLiteral("ANTERIOR"));
        const Field atual = consulta->FieldByName(QStringLiteral("ATUAL"));
        // Without an application code every function is listed; with one, those that moved.
        if (escopo.TemVinculo() && anterior.IsNull() && atual.IsNull())
            continue;
        Incluir_Linha(linhas, TextoBalancete::Movimento, TextoBalancete::Orcamentaria, QString(),
            consulta->FieldByName(QStringLiteral("FUNCAO")).AsString(),
            consulta->FieldByName(QStringLiteral("NOME")).AsString(), anterior.AsFloat(), atual.AsFloat());
    }
}

void IncluirDespesaExtra(
    LinhasBalancete& linhas, const EscopoBalancete& escopo, ModeloBalancete modelo, const PorMes& porMes)
{
    if (modelo == ModeloBalancete::Financeiro)
        IncluirLinhaMensal(
            linhas, TextoBalancete::Pagos, porMes.Total(u'Q', escopo.mes), porMes.Mes(u'Q', escopo.mes));
    for (const LinhaExtra& linha : LerLinhasExtra(SqlBalancetePagamentosExtra, escopo, modelo))
        Incluir_Linha(linhas, TextoBalancete::Movimento, TextoBalancete::Extra,
            modelo == ModeloBalancete::AnexoI ? QString() : linha.titulo, linha.ficha, linha.nome,
            linha.anterior, linha.atual);
}

// The cash balances per class, each array indexed by class minus one, at the year's opening, at
// the month's start and at the month's end.
struct Saldos
{
    double abertura[6] = {};
    double inicio[6] = {};
    double fim[6] = {};
};

// Reads one row per cash class. Each row overwrites its class's three values, and classes outside
// 1 to 6 are ignored, so their arrays keep 0.
Saldos LerSaldos(const EscopoBalancete& escopo)
{
    Saldos saldos;
    Consulta consulta(SqlBalanceteSaldos, Parametros(escopo));
    for (consulta->First(); !consulta->Eof(); consulta->Next()) {
        // The class is shifted to a 0-based index into the arrays.
        const int classe = consulta->FieldByName(QStringLiteral("CLASSE")).AsInteger() - 1;
        if (classe < 0 || classe > 5)
            continue;
        saldos.abertura[classe] = consulta->FieldByName(QStringLiteral("ABERTURA")).AsFloat();
        saldos.inicio[classe] = consulta->FieldByName(QStringLiteral("INICIO")).AsFloat();
        saldos.fim[classe] = consulta->FieldByName(QStringLiteral("FIM")).AsFloat();
    }
    // January starts from the opening entries of its first day.
    if (escopo.mes == 1)
        std::copy(std::begin(saldos.abertura), std::end(saldos.abertura), std::begin(saldos.inicio));
    return saldos;
}

// Adds one balance line per cash class. These lines bypass Incluir_Linha, so the middle column is
// taken as given instead of being derived. The receipt side passes opening, month start and
// opening; the expense side passes month start, month end and month end.
void IncluirSaldo(LinhasBalancete& linhas, const QString& secao, const double anterior[6],
    const double mes[6], const double total[6], ModeloBalancete modelo)
{
    for (int i = 0; i < 6; ++i) {
        const double a = Arredonda(anterior[i], 4);
        const double m = Arredonda(mes[i], 4);
        const double t = Arredonda(total[i], 4);
        // The financial window leaves out an account class without any balance.
        if (modelo == ModeloBalancete::Financeiro && Arredonda(a, 2) == 0 && Arredonda(m, 2) == 0
            && Arredonda(t, 2) == 0)
            continue;
        // The row's values follow the Colunas order; the balance lines carry no second-level
        // heading, no subgroup and no code.
        linhas.AddRow({ secao, QString(), QString(), QString(), kNomesSaldos[i], a, m, t });
    }
}

} // namespace

// The order of these columns is the order of the values that Incluir_Linha and IncluirSaldo pass
// to AddRow.
const QStringList LinhasBalancete::Colunas { QStringLiteral("GRUPO"), QStringLiteral("GRUPO2"),
    QStringLiteral("GRUPO3"), QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("ANTERIOR"),
    QStringLiteral("MES"), QStringLiteral("TOTAL") };

// Stores the earlier amount, the month (current minus earlier) and the current amount, each
// rounded to four decimals. For example, 100 and 150.123456 give 100, 50.1235 and 150.1235.
void Incluir_Linha(LinhasBalancete& linhas, const QString& grupo, const QString& grupo2,
    const QString& grupo3, const QString& codigo, const QString& nome, double anterior, double atual)
{
    linhas.AddRow({ grupo, grupo2, grupo3, codigo, nome, Arredonda(anterior, 4),
        Arredonda(atual - anterior, 4), Arredonda(atual, 4) });
}

// The month-by-month totals are read only for the financial model, since only that model's lines
// use them. The balances are read once and shared by both sides. The receipt side ends with the
// balances carried in, and the expense side ends with the balance carried forward. The progress
// callback is optional and receives values from 20 up to 100.
Balancete MontarBalancete(
    const EscopoBalancete& escopo, ModeloBalancete modelo, const std::function<void(int)>& progresso)
{
    // Lets each step report progress without checking for an empty callback every time.
    auto passo = [&progresso](int valor) {
        if (progresso)
            progresso(valor);
    };
    Balancete balancete;
    const PorMes porMes = modelo == ModeloBalancete::Financeiro ? LerEmpenhosPorMes(escopo) : PorMes {};
    const Saldos saldos = LerSaldos(escopo);

    IncluirReceita(*balancete.receita, escopo);
    passo(20);
    IncluirReceitaExtra(*balancete.receita, escopo, modelo, porMes);
    passo(40);
    IncluirSaldo(*balancete.receita,
        modelo == ModeloBalancete::AnexoI ? TextoBalancete::SaldoExercicioAnterior
                                          : TextoBalancete::SaldoAnterior,
        saldos.abertura, saldos.inicio, saldos.abertura, modelo);
    passo(50);
    IncluirDespesa(*balancete.despesa, escopo);
    passo(70);
    IncluirDespesaExtra(*balancete.despesa, escopo, modelo, porMes);
    passo(90);
    IncluirSaldo(
        *balancete.despesa, TextoBalancete::SaldoSeguinte, saldos.inicio, saldos.fim, saldos.fim, modelo);
    // Both sides must carry the same totals in every column the statement prints: a receipt booked
    // under another application code than its bank account's, or a payment under another than the
    // account it left, leaves the statement of one code open, and the page says so.
    balancete::Conferencia conferencia(QStringLiteral("da receita e da despesa"),
        QStringLiteral("na receita"), QStringLiteral("na despesa"),
        QStringLiteral("os códigos de aplicação das receitas, das despesas e das contas bancárias"));
    if (modelo == ModeloBalancete::AnexoI)
        conferencia.Par(QStringLiteral("acumulado anterior"), SomaColuna(*balancete.receita, kColunaAnterior),
            SomaColuna(*balancete.despesa, kColunaAnterior));
    conferencia.Par(
        modelo == ModeloBalancete::AnexoI ? QStringLiteral("movimento do mês") : QStringLiteral("período"),
        SomaColuna(*balancete.receita, kColunaMes), SomaColuna(*balancete.despesa, kColunaMes));
    conferencia.Par(QStringLiteral("total"), SomaColuna(*balancete.receita, kColunaTotal),
        SomaColuna(*balancete.despesa, kColunaTotal));
    // The warning built from any mismatched pair is printed by CriarDespesa under the expense
    // totals.
    balancete.aviso = conferencia.Aviso();
    passo(100);
    return balancete;
}

double SomaColuna(const LinhasBalancete& linhas, const QString& coluna)
{
    const int indice = linhas.ColumnIndex(coluna);
    double soma = 0;
    for (int i = 0; i < linhas.RowCount(); ++i)
        soma += linhas.Value(i, indice).toDouble();
    return soma;
}

// Keeps only the digits, removes leading zeros while more than three digits remain, and pads the
// result back to three. For example, "00045" becomes "045", "7" becomes "007", and "1234" stays as
// it is.
QString CodigoEntidadeCabecalho(const QString& texto)
{
    QString digitos = OnlyDigit(texto);
    while (digitos.size() > 3 && digitos.startsWith(u'0'))
        digitos.remove(0, 1);
    return digitos.rightJustified(3, u'0');
}

// Takes up to twenty characters of the month line starting at index 4, trims them and uppercases
// them, and places them between "MÊS/ANO: " and " DE " followed by the year.
QString PeriodoBalancete(const QString& linhaMes, int ano)
{
    return QStringLiteral("MÊS/ANO: ") + linhaMes.mid(4, 20).trimmed().toUpper() + QStringLiteral(" DE ")
        + QString::number(ano);
}

namespace {

// All the positions and sizes below use the same units as the page margins.
constexpr double kMargemAnexo = 10.0;
// The amount columns in the order they are printed: earlier, month and total.
const QString kColunasValor[3]
    = { QStringLiteral("ANTERIOR"), QStringLiteral("MES"), QStringLiteral("TOTAL") };

// Code, name and the three amounts across the body's width.
struct ColunasAnexo
{
    double largura;
    double Codigo() const { return 0; }
    double Nome() const { return 24; }
    // The three amount columns are 34 wide each and end at the right edge. With a width of 196,
    // they start at 94, 128 and 162, and each box is 33 wide so that a gap of 1 remains.
    double Valor(int i) const { return largura - (3 - i) * 34; }
};

// Places the three sums at the amount columns. A group level from 0 to 2 resets each sum at that
// group, and the summary passes -1 for the whole report's total.
void AdicionarSomas(ReportBand& band, double top, const ColunasAnexo& colunas, int nivel)
{
    for (int i = 0; i < 3; ++i) {
        ReportSum soma;
        soma.field = kColunasValor[i];
        soma.groupLevel = nivel;
        band.AddSum(QRectF(colunas.Valor(i), top, 33, 4.5), soma, kMascaraDinheiro)
            .Named(QStringLiteral("Soma") + kColunasValor[i])
            .BlankWhenZero()
            .Align(Qt::AlignRight | Qt::AlignVCenter)
            .Bold();
    }
}

// Builds one side of the statement. The page header holds the title, the entity, the period, the
// side's label and the column headings. The lines fall under three nested groups on GRUPO, GRUPO2
// and GRUPO3, each with a header and a footer total. A summary gives the grand total, and a
// spreadsheet list mirrors the printed columns.
std::unique_ptr<Report> CriarLado(std::shared_ptr<const LinhasBalancete> linhas,
    const TFrmMen_Anexo_I::Opcoes& opcoes, const QString& lado, const QString& rotuloTotal)
{
    auto report = std::make_unique<Report>();
    report->title = QString::fromUtf8(TFrmMen_Anexo_I::Titulo);
    report->page.size = QPageSize::Letter;
    report->page.orientation = QPageLayout::Portrait;
    report->page.margins = QMarginsF(kMargemAnexo, kMargemAnexo, kMargemAnexo, kMargemAnexo);
    // The report shares the rows; it does not copy them.
    report->rows = std::move(linhas);
    const double largura = report->page.BodyWidth();
    const ColunasAnexo colunas { largura };

    ReportBand& cabecalho = report->pageHeader;
    cabecalho.AddLabel(QRectF(0, 0, largura, 6), report->title)
        .Named(QStringLiteral("ppTitulo"))
        .Font(12, true)
        .Align(Qt::AlignCenter);
    cabecalho.AddLabel(QRectF(0, 6.5, largura, 5), opcoes.entidade)
        .Named(QStringLiteral("ppEntidade"))
        .Bold()
        .Align(Qt::AlignCenter);
    cabecalho.AddLabel(QRectF(0, 11.5, largura, 5), opcoes.periodo)
        .Named(QStringLiteral("Periodo"))
        .Align(Qt::AlignCenter);
    cabecalho.AddLabel(QRectF(0, 17, largura, 6), lado)
        .Named(QStringLiteral("ppLado"))
        .Font(11, true)
        .Align(Qt::AlignCenter);
    cabecalho.AddLine(QPointF(0, 24), QPointF(largura, 24), 0.3);
    cabecalho.AddLabel(QRectF(colunas.Codigo(), 24.5, 24, 5), QStringLiteral("Código")).Bold();
    cabecalho.AddLabel(QRectF(colunas.Nome(), 24.5, 60, 5), QStringLiteral("Especificação")).Bold();
    const QString titulos[3] = { QStringLiteral("Acumulado Anterior"), QStringLiteral("Movimento do Mes"),
        QStringLiteral("Total") };
    for (int i = 0; i < 3; ++i)
        cabecalho.AddLabel(QRectF(colunas.Valor(i), 24.5, 33, 5), titulos[i])
            .Font(8, true)
            .Align(Qt::AlignRight | Qt::AlignVCenter);
    cabecalho.AddLine(QPointF(0, 30), QPointF(largura, 30), 0.3);
    // The height covers the lower rule drawn at 30.
    cabecalho.height = 31;

    // GRUPO, GRUPO2, GRUPO3: a header with the value when it has one (the movement marker "->" is
    // not printed) and a footer "Total " + value with the group's sums.
    const QString campos[3] = { QStringLiteral("GRUPO"), QStringLiteral("GRUPO2"), QStringLiteral("GRUPO3") };
    // Each deeper level is indented by a further 4, and its text stops 1 short of the first amount
    // column.
    for (int nivel = 0; nivel < 3; ++nivel) {
        const QString campo = campos[nivel];
        ReportGroup& grupo = report->AddGroup(campo);
        grupo.header.height = 5.5;
        // A long heading (an extra-budget type's name) and its total's caption break into lines.
        grupo.header.AddField(QRectF(nivel * 4.0, 0.5, colunas.Valor(0) - 1 - nivel * 4.0, 4.5), campo)
            .Named(QStringLiteral("ppCabecalho") + campo)
            .Bold()
            .Memo();
        // A header is hidden when its value is empty or is the movement marker, so lines under the
        // marker show no heading.
        grupo.header.beforePrint = [campo](BandPrint& print) {
            const QString valor = print.context.Value(campo).toString();
            print.visible = !valor.isEmpty() && valor != TextoBalancete::Movimento;
        };
        // The balances carried in are no movement: their columns say which balance each holds.
        if (nivel == 0) {
            const QString legendas[3] = { QStringLiteral("Saldo de abertura"),
                QStringLiteral("Saldo no início do mês"), QStringLiteral("Saldo de abertura") };
            for (int i = 0; i < 3; ++i)
                grupo.header
                    .AddComputed(QRectF(colunas.Valor(i), 0.5, 33, 4.5),
                        [legenda = legendas[i]](const ReportContext& context) {
                            return context.Value(QStringLiteral("GRUPO")).toString()
                                    == TextoBalancete::SaldoExercicioAnterior
                                ? legenda
                                : QString();
                        })
                    .Named(QStringLiteral("ppLegenda") + kColunasValor[i])
                    .CaptionOf(kColunasValor[i])
                    .Font(7)
                    .Align(Qt::AlignRight | Qt::AlignVCenter);
        }
        grupo.footer.height = 5.5;
        grupo.footer
            .AddComputed(QRectF(nivel * 4.0, 0.5, colunas.Valor(0) - 1 - nivel * 4.0, 4.5),
                [campo](const ReportContext& context) {
                    return QStringLiteral("Total ") + context.Value(campo).toString();
                })
            .Named(QStringLiteral("ppRodape") + campo)
            .Bold()
            .Memo();
        // Each footer's sums reset at their own group level, so they total only the lines under
        // that heading.
        AdicionarSomas(grupo.footer, 0.5, colunas, nivel);
        // Uses the same rule as the header, so a total appears only under a heading that is shown.
        grupo.footer.beforePrint = [campo](BandPrint& print) {
            const QString valor = print.context.Value(campo).toString();
            print.visible = !valor.isEmpty() && valor != TextoBalancete::Movimento;
        };
    }

    ReportBand& detalhe = report->detail;
    detalhe.height = 4.5;
    // Codes as long as the chart's ("1000.00.00.00"); names break into lines rather than run into
    // the amounts.
    detalhe.AddField(QRectF(colunas.Codigo(), 0, colunas.Nome() - 1, 4.5), QStringLiteral("CODIGO"))
        .Named(QStringLiteral("DbCodigo"));
    detalhe
        .AddField(
            QRectF(colunas.Nome(), 0, colunas.Valor(0) - colunas.Nome() - 1, 4.5), QStringLiteral("NOME"))
        .Named(QStringLiteral("DbNome"))
        .Memo();
    for (int i = 0; i < 3; ++i)
        detalhe.AddField(QRectF(colunas.Valor(i), 0, 33, 4.5), kColunasValor[i], kMascaraDinheiro)
            .Named(QStringLiteral("Db") + kColunasValor[i])
            .BlankWhenZero()
            .Align(Qt::AlignRight | Qt::AlignVCenter);

    ReportBand& resumo = report->summary;
    resumo.AddLine(QPointF(0, 0.5), QPointF(largura, 0.5), 0.3);
    resumo.AddLabel(QRectF(0, 1, colunas.Valor(0), 5), rotuloTotal).Named(QStringLiteral("ppTotal")).Bold();
    // Level -1 gives sums over every line on this side.
    AdicionarSomas(resumo, 1, colunas, -1);
    resumo.height = 7;

    AdicionarRodapeAnexo(report->pageFooter, largura, opcoes.dataImpressao);

    // The sheet speaks as the page does: the headings it prints over its columns, and the group
    // headings a line stands under (the movement marker is no heading and stays out).
    report->list.sheetName = lado.simplified().remove(u' ');
    // Joins the first two group levels with " - " and skips empty ones and the movement marker.
    // For example, a budget line under the marker yields only the second level's text.
    report->list.AddColumn(QStringLiteral("Grupo"), QString()).value = [](const ReportContext& context) {
        QStringList titulos;
        for (const QString& campo : { QStringLiteral("GRUPO"), QStringLiteral("GRUPO2") }) {
            const QString valor = context.Value(campo).toString();
            if (!valor.isEmpty() && valor != TextoBalancete::Movimento)
                titulos << valor;
        }
        return QVariant(titulos.join(QStringLiteral(" - ")));
    };
    report->list.AddColumn(QStringLiteral("Subgrupo"), QStringLiteral("GRUPO3"));
    report->list.AddColumn(QStringLiteral("Código"), QStringLiteral("CODIGO"));
    report->list.AddColumn(QStringLiteral("Especificação"), QStringLiteral("NOME"));
    for (int i = 0; i < 3; ++i)
        report->list.AddColumn(titulos[i], kColunasValor[i], kMascaraDinheiro);
    return report;
}

} // namespace

std::unique_ptr<Report> TFrmMen_Anexo_I::CriarReceita(
    std::shared_ptr<const LinhasBalancete> linhas, const Opcoes& opcoes)
{
    // Both sides share the same layout and differ only in the label and the caption of the total.
    return CriarLado(
        std::move(linhas), opcoes, QStringLiteral("R E C E I T A"), QStringLiteral("TOTAL DA RECEITA"));
}

// The check warning is placed under the expense totals, then a gap of 4, then the signatures. Each
// helper returns the height it used, which is added to the summary's height.
std::unique_ptr<Report> TFrmMen_Anexo_I::CriarDespesa(
    std::shared_ptr<const LinhasBalancete> linhas, const Opcoes& opcoes, const QString& avisoConferencia)
{
    std::unique_ptr<Report> report = CriarLado(
        std::move(linhas), opcoes, QStringLiteral("D E S P E S A"), QStringLiteral("TOTAL DA DESPESA"));
    report->summary.height += AdicionarAvisoConferencia(
        report->summary, report->summary.height + 1, report->page.BodyWidth(), avisoConferencia);
    report->summary.height += 4
        + AdicionarBlocoAssinaturas(report->summary, report->summary.height + 4, report->page.BodyWidth(),
            opcoes.dataAssinatura, opcoes.assinaturas);
    return report;
}

// Only raw pointers go to Layout, so both reports must stay alive until it returns. The receipt
// side is passed first.
ReportDocument TFrmMen_Anexo_I::Montar(
    const Balancete& balancete, const Opcoes& opcoes, const QDateTime& printTime)
{
    const std::unique_ptr<Report> receita = CriarReceita(balancete.receita, opcoes);
    const std::unique_ptr<Report> despesa = CriarDespesa(balancete.despesa, opcoes, balancete.aviso);
    return ReportEngine::Layout({ receita.get(), despesa.get() }, QString::fromUtf8(Titulo), printTime);
}

// Gathers the year, the month, the entity, the optional group and the optional application code
// from the catalogue.
EscopoBalancete TFrmMen_Anexo_I::EscopoDoCatalogo(const PedidoAnexo& pedido)
{
    const TFrmAnexos& catalogo = pedido.catalogo;
    EscopoBalancete escopo;
    escopo.ano = AnoDosRelatorios();
    // A tag from 1 to 12 picks the month directly; any other tag uses the month combo. For
    // example, tag 0 with the combo at index 2 gives March.
    escopo.mes = pedido.tag >= 1 && pedido.tag <= 12 ? pedido.tag : catalogo.EdtMes->currentIndex() + 1;
    escopo.entidade = catalogo.CodEMP.toInt();
    // With a group chosen the statement covers its members only (the catalogue refuses an empty group).
    if (catalogo.EscopoEscolhido() == TFrmAnexos::Grupo)
        escopo.grupo = catalogo.EdtGrupo->text().trimmed().toInt();
    // A field that is only blanks leaves the scope's value unchanged; a filled field is copied as
    // typed.
    if (!catalogo.EdVingrupo->text().trimmed().isEmpty())
        escopo.vinGrupo = catalogo.EdVingrupo->text();
    if (!catalogo.EdVinCodigo->text().trimmed().isEmpty())
        escopo.vinCodigo = catalogo.EdVinCodigo->text();
    return escopo;
}

void TFrmMen_Anexo_I::Imprimir(const PedidoAnexo& pedido)
{
    const TFrmAnexos& catalogo = pedido.catalogo;
    const EscopoBalancete escopo = EscopoDoCatalogo(pedido);
    Opcoes opcoes;
    opcoes.entidade = Retorna_Entidade(catalogo.CodEMP.toInt()).nome;
    opcoes.periodo = TFrmAnexos::PeriodoMesAno(escopo.mes, escopo.ano);
    opcoes.dataImpressao = catalogo.CheckData->isChecked();
    opcoes.dataAssinatura = catalogo.vsDataAssinatura;
    opcoes.assinaturas = catalogo.AssinaturasDaImpressao();
    const Balancete balancete = MontarBalancete(escopo, ModeloBalancete::AnexoI);
    ReportDocument documento = Montar(balancete, opcoes);
    NomearPeloCatalogo(documento, catalogo);
    ReportPreview::Preview(documento, nullptr, kZoomRelatorios);
}

} // namespace sicom
