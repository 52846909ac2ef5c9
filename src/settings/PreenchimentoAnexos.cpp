/*
 * Fills one annex row per entity and month from the month's liquidations. MontaDadosAnexos checks
 * the month and the configured year and collects the entity codes. Inside one transaction it then
 * calls PreencherContribuicoes (annexes VII and VIII) or PreencherDespesasFundo (annex XXXII) for
 * each entity. Both build a list of values rounded to cents and hand it to Gravar, which updates
 * the row found by entity, month and year, or inserts one, and counts each outcome in the shared
 * ResultadoPreenchimento. A single SqlDataSet runs every query, so each step closes it before and
 * after use.
 */
#include "settings/PreenchimentoAnexos.h"

#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "settings/UDigAnexos.h"

#include <QDate>

#include <array>
#include <cmath>

namespace sicom {

namespace {

// The liquidations of one entity, their commitment and budget line, dated within both periods.
#define LIQUIDACOES                                                                                          \
    " FROM VIEWLIQ L JOIN DESPES D ON D.PKEMP = L.PKEMP JOIN DESDIS DD ON DD.FICHA = D.FICHA"                \
    " WHERE DD.EMPRESA = :EMP AND L.DATAE BETWEEN :PI AND :MF"

// Employer part: the regime's economic category; servants part: the withholdings (extra lines).
#define PATRONAL "COALESCE(D.CATEC, D.CATEC_ANT) CONTAINING :CAT"
// Each of these conditions is pasted as text into PARTE or PATRONAL-based expressions, so each
// must be a complete SQL boolean expression. The TIPO tests compare upper-cased text; the EXTRA
// test is case-exact.
#define SERVIDORES "DD.EXTRA = 'S'"
#define EDUCACAO "(UPPER(DD.TIPO) CONTAINING 'EI' OR UPPER(DD.TIPO) CONTAINING 'EF')"
#define SAUDE "UPPER(DD.TIPO) CONTAINING 'SD'"
#define FUNDEB "UPPER(DD.TIPO) CONTAINING 'FM'"

// Per part: liquidated less paid in the previous month, liquidated and paid in the month.
#define PARTE(nome, condicao)                                                                                \
    "SUM(CASE WHEN " condicao " AND L.DATAE BETWEEN :PI AND :PF"                                             \
    " THEN COALESCE(L.VADEM, 0) - COALESCE(L.VAPAG, 0) ELSE 0 END) AS " nome "_ANT, "                        \
    "SUM(CASE WHEN " condicao                                                                                \
    " AND L.DATAE BETWEEN :MI AND :MF THEN COALESCE(L.VADEM, 0) ELSE 0 END) AS " nome "_LIQ, "               \
    "SUM(CASE WHEN " condicao                                                                                \
    " AND L.DATAE BETWEEN :MI AND :MF THEN COALESCE(L.VAPAG, 0) ELSE 0 END) AS " nome "_PAG"

// clang-format off
SICOM_SQL(SqlContribuicoes,
    "SELECT "
    PARTE("ED_P", PATRONAL " AND DD.FUNCAO CONTAINING '12' AND " EDUCACAO) ", "
    PARTE("ED_S", SERVIDORES " AND " EDUCACAO) ", "
    PARTE("SA_P", PATRONAL " AND DD.FUNCAO CONTAINING '10' AND " SAUDE) ", "
    PARTE("SA_S", SERVIDORES " AND " SAUDE) ", "
    PARTE("FU_P", PATRONAL " AND DD.FUNCAO CONTAINING '12' AND " FUNDEB) ", "
    PARTE("FU_S", SERVIDORES " AND " FUNDEB) ", "
    PARTE("DE_P", PATRONAL " AND NOT (COALESCE(DD.FUNCAO, '') CONTAINING '10')"
                           " AND NOT (COALESCE(DD.FUNCAO, '') CONTAINING '12')") ", "
    PARTE("DE_S", SERVIDORES " AND DD.BALCO_TCE = '218810102'")
    LIQUIDACOES);
// clang-format on

#undef PARTE
#undef LIQUIDACOES

// The 32 value columns, eight per group in the order ED, SA, FU, DE. This is the order
// PreencherContribuicoes appends its values: each group's _P side fills VALOR1..4 and its _S side
// fills VALOR5..8, as carried, liquidated, paid and balance.
#define COLUNAS_VII_VIII                                                                                     \
    "ED_VALOR1, ED_VALOR2, ED_VALOR3, ED_VALOR4, ED_VALOR5, ED_VALOR6, ED_VALOR7, ED_VALOR8, "               \
    "SA_VALOR1, SA_VALOR2, SA_VALOR3, SA_VALOR4, SA_VALOR5, SA_VALOR6, SA_VALOR7, SA_VALOR8, "               \
    "FU_VALOR1, FU_VALOR2, FU_VALOR3, FU_VALOR4, FU_VALOR5, FU_VALOR6, FU_VALOR7, FU_VALOR8, "               \
    "DE_VALOR1, DE_VALOR2, DE_VALOR3, DE_VALOR4, DE_VALOR5, DE_VALOR6, DE_VALOR7, DE_VALOR8"
// Same order as COLUNAS_VII_VIII, so the 32 values bind by position; Gravar appends the code as
// the 33rd parameter for the WHERE.
#define ATRIBUICOES_VII_VIII                                                                                 \
    "ED_VALOR1 = ?, ED_VALOR2 = ?, ED_VALOR3 = ?, ED_VALOR4 = ?, ED_VALOR5 = ?, ED_VALOR6 = ?, ED_VALOR7 = " \
    "?, "                                                                                                    \
    "ED_VALOR8 = ?, SA_VALOR1 = ?, SA_VALOR2 = ?, SA_VALOR3 = ?, SA_VALOR4 = ?, SA_VALOR5 = ?, SA_VALOR6 = " \
    "?, "                                                                                                    \
    "SA_VALOR7 = ?, SA_VALOR8 = ?, FU_VALOR1 = ?, FU_VALOR2 = ?, FU_VALOR3 = ?, FU_VALOR4 = ?, FU_VALOR5 = " \
    "?, "                                                                                                    \
    "FU_VALOR6 = ?, FU_VALOR7 = ?, FU_VALOR8 = ?, DE_VALOR1 = ?, DE_VALOR2 = ?, DE_VALOR3 = ?, DE_VALOR4 = " \
    "?, "                                                                                                    \
    "DE_VALOR5 = ?, DE_VALOR6 = ?, DE_VALOR7 = ?, DE_VALOR8 = ?"
// One placeholder per value column; the INSERTs follow them with a literal 0 for CODIGO and three
// placeholders for entity, month and year.
#define MARCADORES_32                                                                                        \
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"

// The previous month's VALOR1 and VALOR5 per group come out as ED_P, ED_S, SA_P, SA_S and so on.
// That is the same order as the part index of the fill loop, so Fields(i) lands in guardado[i] for
// the matching part.
SICOM_SQL(SqlAnteriorVII,
    "SELECT ED_VALOR1, ED_VALOR5, SA_VALOR1, SA_VALOR5, FU_VALOR1, FU_VALOR5, DE_VALOR1, "
    "DE_VALOR5 FROM TCEMT_ANX_VII WHERE ENTIDADE = ? AND MES = ? AND ANO = ?");
SICOM_SQL(SqlAnteriorVIII,
    "SELECT ED_VALOR1, ED_VALOR5, SA_VALOR1, SA_VALOR5, FU_VALOR1, FU_VALOR5, DE_VALOR1, "
    "DE_VALOR5 FROM TCEMT_ANX_VIII WHERE ENTIDADE = ? AND MES = ? AND ANO = ?");
// Gravar uses these code lookups to choose between the UPDATE and the INSERT of the same annex.
SICOM_SQL(SqlCodigoVII, "SELECT CODIGO FROM TCEMT_ANX_VII WHERE ENTIDADE = ? AND MES = ? AND ANO = ?");
SICOM_SQL(SqlCodigoVIII, "SELECT CODIGO FROM TCEMT_ANX_VIII WHERE ENTIDADE = ? AND MES = ? AND ANO = ?");
SICOM_SQL(SqlCodigoXXXII, "SELECT CODIGO FROM TCEMT_ANX_XXXII WHERE ENTIDADE = ? AND MES = ? AND ANO = ?");
SICOM_SQL(SqlAlterarVII, "UPDATE TCEMT_ANX_VII SET " ATRIBUICOES_VII_VIII " WHERE CODIGO = ?");
SICOM_SQL(SqlAlterarVIII, "UPDATE TCEMT_ANX_VIII SET " ATRIBUICOES_VII_VIII " WHERE CODIGO = ?");
SICOM_SQL(SqlIncluirVII,
    "INSERT INTO TCEMT_ANX_VII (" COLUNAS_VII_VIII ", CODIGO, ENTIDADE, MES, ANO) VALUES (" MARCADORES_32
    ", 0, ?, ?, ?)");
SICOM_SQL(SqlIncluirVIII,
    "INSERT INTO TCEMT_ANX_VIII (" COLUNAS_VII_VIII ", CODIGO, ENTIDADE, MES, ANO) VALUES (" MARCADORES_32
    ", 0, ?, ?, ?)");

// The pension fund's expenses of the month by the commitment's economic category.
SICOM_SQL(SqlDespesasXXXII,
    "SELECT "
    "SUM(CASE WHEN D.CATEC LIKE '%3.1.90.01%' OR D.CATEC LIKE '%3.1.90.03%' THEN COALESCE(L.VADEM, 0) ELSE 0 "
    "END) "
    "AS VL_PROV, "
    "SUM(CASE WHEN D.CATEC LIKE '%3.1.90.05%' THEN COALESCE(L.VADEM, 0) ELSE 0 END) AS VL_OUTR, "
    "SUM(CASE WHEN (D.CATEC STARTING WITH '3' OR D.CATEC STARTING WITH '4') AND NOT (D.CATEC LIKE "
    "'%3.1.90.01%' "
    "OR D.CATEC LIKE '%3.1.90.03%' OR D.CATEC LIKE '%3.1.90.05%') THEN COALESCE(L.VADEM, 0) ELSE 0 END) AS "
    "VL_DADM, "
    "SUM(CASE WHEN D.CATEC LIKE '%9.9.99.99%' THEN COALESCE(L.VADEM, 0) ELSE 0 END) AS VL_DAPL "
    "FROM VIEWLIQ L JOIN DESPES D ON D.PKEMP = L.PKEMP JOIN DESDIS DD ON DD.FICHA = D.FICHA "
    "WHERE DD.EMPRESA = ? AND L.DATAE BETWEEN ? AND ?");
// The four values bind in the order VL_PROV, VL_OUTR, VL_DADM, VL_DAPL, which is the column loop's
// order in PreencherDespesasFundo; the code goes last.
SICOM_SQL(SqlAlterarXXXII,
    "UPDATE TCEMT_ANX_XXXII SET VL_PROV = ?, VL_OUTR = ?, VL_DADM = ?, VL_DAPL = ? WHERE CODIGO = ?");
SICOM_SQL(SqlIncluirXXXII,
    "INSERT INTO TCEMT_ANX_XXXII (VL_PROV, VL_OUTR, VL_DADM, VL_DAPL, CODIGO, ENTIDADE, MES, "
    "ANO) VALUES (?, ?, ?, ?, 0, ?, ?, ?)");

// The year is read from the first row's MEXER and converted by MontaDadosAnexos; no row or
// non-numeric text ends as 0.
SICOM_SQL(SqlAnoConfigurado, "SELECT FIRST 1 MEXER FROM CADCLI");
// Used only as an existence test: Primeiro returns an invalid QVariant when no row matches.
SICOM_SQL(SqlUmaEntidade, "SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = ?");
SICOM_SQL(SqlTodasEntidades, "SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA");

// The order of these groups fixes the order of the 32 values and of guardado.
const char* const kGrupos[] = { "ED", "SA", "FU", "DE" };

// Rounds to two decimals, halves away from zero. For example, 10.006 becomes 1000.6, rounds to
// 1001, and gives 10.01.
double Centavos(double valor)
{
    return std::round(valor * 100.0) / 100.0;
}

// Closing first lets any earlier query's state be discarded. It returns the first column of the
// first row, or an invalid QVariant when there is no row, and closes again so the next caller
// finds the dataset closed.
QVariant Primeiro(SqlDataSet& dados, const QString& sql, const QVariantList& parametros)
{
    dados.Close();
    dados.Open(sql, parametros);
    const QVariant valor = dados.IsEmpty() ? QVariant() : dados.Fields(0).Value();
    dados.Close();
    return valor;
}

// A month of a year. inicio and fim are its first and last day (via daysInMonth), and Mes is two
// digits (month 3 gives "03"). Anterior wraps month 1 of year N to month 12 of year N-1.
struct Periodo
{
    int ano = 0;
    int mes = 0;
    QDate inicio() const { return QDate(ano, mes, 1); }
    QDate fim() const { return QDate(ano, mes, inicio().daysInMonth()); }
    QString Mes() const { return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')); }
    QString Ano() const { return QString::number(ano); }
    Periodo Anterior() const { return mes == 1 ? Periodo { ano - 1, 12 } : Periodo { ano, mes - 1 }; }
};

// Writes the row of the entity and month: rewritten when it exists, added otherwise.
void Gravar(SqlDataSet& dados, const QString& codigoSql, const QString& alterarSql, const QString& incluirSql,
    const QVariantList& valores, int entidade, const Periodo& periodo, ResultadoPreenchimento& resultado)
{
    // A missing row gives an invalid QVariant and a row with a null CODIGO gives a null one. Both
    // lead to an insert.
    const QVariant codigo = Primeiro(dados, codigoSql, { entidade, periodo.Mes(), periodo.Ano() });
    if (codigo.isValid() && !codigo.isNull()) {
        // The values are followed by the code, matching the UPDATE's trailing "WHERE CODIGO = ?".
        dados.Execute(alterarSql, valores + QVariantList { codigo });
        ++resultado.alterados;
    } else {
        // Entity, month text and year text follow the values, in the order of the INSERT's last
        // three placeholders.
        dados.Execute(incluirSql, valores + QVariantList { entidade, periodo.Mes(), periodo.Ano() });
        ++resultado.incluidos;
    }
}

void PreencherContribuicoes(
    SqlDataSet& dados, bool anexoVII, int entidade, const Periodo& periodo, ResultadoPreenchimento& resultado)
{
    const Periodo anterior = periodo.Anterior();
    // What the previous month's row carried over, for the parts whose previous month shows nothing.
    std::array<double, 8> guardado {};
    dados.Close();
    // Reads the previous month's stored carried amounts of this same annex. When that row is
    // missing, all eight stay 0.
    dados.Open(anexoVII ? SqlAnteriorVII : SqlAnteriorVIII, { entidade, anterior.Mes(), anterior.Ano() });
    if (!dados.IsEmpty())
        for (int i = 0; i < 8; ++i)
            guardado[i] = dados.Fields(i).AsFloat();
    dados.Close();

    // The LIQUIDACOES filter spans PI to MF, so one pass covers both months. Each PARTE then
    // splits rows by date into the previous month (PI..PF) and this month (MI..MF).
    dados.CommandText = SqlContribuicoes;
    dados.ParamByName(QStringLiteral("EMP")).SetValue(entidade);
    // The category tested by PATRONAL depends on the annex: one value for VII, another for VIII.
    dados.ParamByName(QStringLiteral("CAT"))
        .SetValue(anexoVII ? QStringLiteral("3.1.91.13") : QStringLiteral("3.1.90.13"));
    dados.ParamByName(QStringLiteral("PI")).SetValue(anterior.inicio());
    dados.ParamByName(QStringLiteral("PF")).SetValue(anterior.fim());
    dados.ParamByName(QStringLiteral("MI")).SetValue(periodo.inicio());
    dados.ParamByName(QStringLiteral("MF")).SetValue(periodo.fim());
    dados.Open();
    QVariantList valores;
    int parte = 0;
    for (const char* grupo : kGrupos)
        for (const char* lado : { "_P", "_S" }) {
            const QString nome = QLatin1String(grupo) + QLatin1String(lado);
            const double antes = Centavos(dados.FieldByName(nome + QStringLiteral("_ANT")).AsFloat());
            const double liquidado = Centavos(dados.FieldByName(nome + QStringLiteral("_LIQ")).AsFloat());
            const double pago = Centavos(dados.FieldByName(nome + QStringLiteral("_PAG")).AsFloat());
            // The previous month's open amount from liquidations wins. Only when it rounds to
            // exactly 0 does the stored carried amount take its place. For example, antes 0 with
            // guardado 150.00 carries 150.00.
            const double carregado = antes != 0.0 ? antes : guardado[parte];
            // The balance is liquidated minus paid plus carried, rounded again. For example,
            // 150.00 carried, 1000.00 liquidated and 800.00 paid give 350.00.
            valores << carregado << liquidado << pago << Centavos(liquidado - pago + carregado);
            ++parte;
        }
    // Closed before Gravar, whose Primeiro reopens the same dataset with another query.
    dados.Close();
    Gravar(dados, anexoVII ? SqlCodigoVII : SqlCodigoVIII, anexoVII ? SqlAlterarVII : SqlAlterarVIII,
        anexoVII ? SqlIncluirVII : SqlIncluirVIII, valores, entidade, periodo, resultado);
}

void PreencherDespesasFundo(
    SqlDataSet& dados, int entidade, const Periodo& periodo, ResultadoPreenchimento& resultado)
{
    dados.Close();
    // Only this month's liquidations of the entity are summed; these are positional parameters,
    // not named ones.
    dados.Open(SqlDespesasXXXII, { entidade, periodo.inicio(), periodo.fim() });
    QVariantList valores;
    for (const char* coluna : { "VL_PROV", "VL_OUTR", "VL_DADM", "VL_DAPL" })
        valores << Centavos(dados.FieldByName(QLatin1String(coluna)).AsFloat());
    dados.Close();
    Gravar(dados, SqlCodigoXXXII, SqlAlterarXXXII, SqlIncluirXXXII, valores, entidade, periodo, resultado);
}

} // namespace

// When there is an error it is returned alone. Otherwise entity and month appear exactly as the
// caller passed them, followed by the insert and update counts.
QString ResultadoPreenchimento::Mensagem(const QString& entidade, const QString& mes) const
{
    if (!Ok())
        return erro;
    return QStringLiteral("Preenchimento Automático da Entidade/Periodo: %1/%2 Efetuado com Sucesso!\n\n"
                          "Registros incluídos: %3. Registros atualizados: %4.")
        .arg(entidade, mes)
        .arg(incluidos)
        .arg(alterados);
}

ResultadoPreenchimento MontaDadosAnexos(PreenchimentoAnexo anexo, const QString& entidade, const QString& mes)
{
    ResultadoPreenchimento resultado;
    bool mesOk = false;
    // The text is trimmed before parsing, so " 3 " and "03" both give 3, while "3a" fails and gets
    // the error below.
    const int numeroMes = mes.trimmed().toInt(&mesOk);
    if (!mesOk || numeroMes < 1 || numeroMes > 12) {
        resultado.erro
            = QStringLiteral("Mês inválido: \"%1\". Informe um mês de 01 a 12.").arg(mes.trimmed());
        return resultado;
    }
    SqlDataSet dados(DM->Conexao, QStringLiteral("CdsPreenchimento"));
    // An empty CADCLI, a blank MEXER or non-numeric text all give 0 and stop here, before anything
    // is written.
    const int ano = Primeiro(dados, SqlAnoConfigurado, {}).toString().trimmed().toInt();
    if (ano <= 0) {
        resultado.erro = QStringLiteral("O exercício do cadastro do cliente (CADCLI) não está informado.");
        return resultado;
    }
    const Periodo periodo { ano, numeroMes };

    QList<int> entidades;
    // A given entity must parse as a number and exist in TABEMPRESA. A blank one means every
    // entity, in code order.
    if (!entidade.trimmed().isEmpty()) {
        bool ok = false;
        const int codigo = entidade.trimmed().toInt(&ok);
        if (!ok || !Primeiro(dados, SqlUmaEntidade, { codigo }).isValid()) {
            resultado.erro
                = QStringLiteral("A entidade \"%1\" não está cadastrada. Informe uma entidade existente.")
                      .arg(entidade.trimmed());
            return resultado;
        }
        entidades << codigo;
    } else {
        dados.Open(SqlTodasEntidades);
        for (dados.First(); !dados.Eof(); dados.Next())
            entidades << dados.Fields(0).AsInteger();
        dados.Close();
    }

    // Every write for every entity happens inside one GuardaTransacao. Commit is reached only
    // after the last entity, so an exception from any entity skips it.
    try {
        GuardaTransacao guarda(DM->Conexao, TD, GuardaTransacao::Inicio::AdotarAtiva);
        for (const int codigo : std::as_const(entidades)) {
            // Any annex other than XXXII and VII is filled as VIII.
            if (anexo == PreenchimentoAnexo::XXXII)
                PreencherDespesasFundo(dados, codigo, periodo, resultado);
            else
                PreencherContribuicoes(dados, anexo == PreenchimentoAnexo::VII, codigo, periodo, resultado);
        }
        guarda.Commit();
    } catch (const std::exception& falha) {
        // The counts gathered before the failure are dropped, so the message reports only the
        // error, with the exception's text appended.
        dados.Close();
        resultado = ResultadoPreenchimento {};
        resultado.erro = QStringLiteral("Erro no Preenchimento Automático: nada foi gravado.\n\n%1")
                             .arg(QString::fromUtf8(falha.what()));
    }
    return resultado;
}

} // namespace sicom
