#include "execution_files/AnexoII_OrdemPagamento.h"

#include "execution_files/AnexoII_Comum.h"

#include "core/base/Caminhos.h"
#include "core/base/ComAndamento.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/base/TextoData.h"
#include "execution_files/AnexoII_Cabecalho.h"
#include "execution_files/PagamentoComum.h"
#include "execution_files/SqlExecucaoComum.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/ChaveLnc.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/GeraSicom.h"
#include "generation/LeituraCodigos.h"
#include "generation/RegrasCredor.h"
#include "generation/Ret.h"
#include "generation/VerificaClassificacao.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace sicom {

namespace {

using enum TipoCampo;
using namespace pagamento;
// Declared here, so that this file's centavos(double) does not hide the shared one.
using pagamento::centavos;

// ------------------------------------------------------------------------- statements
// The statements are laid out by clause, not by the formatter.
// clang-format off
//
// Every statement reads the month once and hands its rows over as they come: no GROUP BY or
// ORDER BY of the month, whose sort would hold the first row back until the whole month had
// been read (the window frozen meanwhile). The routine groups, adds up and orders the rows.

// The payment-split rows of the month whose budget line belongs to the entity; every value bound.
#define OPS_MES_ENTIDADE " WHERE R.DTLAN BETWEEN ? AND ? AND D.EMPRESA = ? "
// The kinds of order (SICOM_LINHA_OR, _RE, _EX) worked out per row (null for a line of none), so
// one pass reads all three.
#define OPS_TIPO                                                                                                  \
    "CASE WHEN D.EXTRA = 'N' AND COALESCE(D.BALCO, '') NOT LIKE '3211%' THEN 'OR' "                               \
    "WHEN D.BALCO LIKE '3211%' THEN 'RE' WHEN D.BALCO NOT LIKE '3211%' AND D.EXTRA = 'S' THEN 'EX' END"
#define OPS_COM_TIPO " AND " OPS_TIPO " IS NOT NULL "
#define OPS_POR_TIPO(OR, RE, EX) "CASE " OPS_TIPO " WHEN 'OR' THEN " OR " WHEN 'RE' THEN " RE " ELSE " EX " END"
// The restos classification: the commitment's former program code and economic category; with
// the old-classification switch on, commitments up to 2016 keep their second former category.
#define OPS_CATEGORIA_RESTOS SICOM_CATEGORIA_RESTOS("2016")

// Records 10, one row per payment-split row; the routine sums VALOR over the rows of one order,
// commitment, payment date, creditor and classification (every other column but the
// register's creditor key and the order's own payment date, one per commitment and order).
SICOM_SQL(SqlOpsOrdens,
    "SELECT " OPS_TIPO " AS TIPO, "
    OPS_POR_TIPO("CAST(NULL AS VARCHAR(10))", "CAST(C.CODUNI_MS AS VARCHAR(10))", "CAST(NULL AS VARCHAR(10))")
    " AS CODUNI_MS, "
    OPS_POR_TIPO("CAST(D.PROGRAMA AS VARCHAR(20))", "CAST(SUBSTRING(C.CFPRO_ANT FROM 8 FOR 4) AS VARCHAR(20))",
        "CAST('0000' AS VARCHAR(20))") " AS CODPROGRAMA, "
    OPS_POR_TIPO("CAST(D.FUNCAO AS VARCHAR(20))", "CAST(SUBSTRING(C.CFPRO_ANT FROM 1 FOR 2) AS VARCHAR(20))",
        "CAST('00' AS VARCHAR(20))") " AS CODFUNCAO, "
    OPS_POR_TIPO("CAST(D.SUBFUNCAO AS VARCHAR(20))", "CAST(SUBSTRING(C.CFPRO_ANT FROM 4 FOR 3) AS VARCHAR(20))",
        "CAST('000' AS VARCHAR(20))") " AS CODSUBFUNCAO, "
    OPS_POR_TIPO("CAST(SUBSTRING(D.PROJATIV FROM 1 FOR 1) AS VARCHAR(20))",
        "CAST(SUBSTRING(C.CFPRO_ANT FROM 13 FOR 1) AS VARCHAR(20))", "CAST('0' AS VARCHAR(20))") " AS NATUREZAACAO, "
    OPS_POR_TIPO("CAST(SUBSTRING(D.PROJATIV FROM 2 FOR 3) AS VARCHAR(20))",
        "CAST(SUBSTRING(C.CFPRO_ANT FROM 14 FOR 3) AS VARCHAR(20))", "CAST('000' AS VARCHAR(20))") " AS NROPROJATIV, "
    OPS_POR_TIPO("CAST(D.CATEGORIA || D.GRUPO || D.MODALIDADE || D.ELEMENTO AS VARCHAR(40))",
        "CAST(SUBSTRING(" OPS_CATEGORIA_RESTOS " FROM 1 FOR 6) AS VARCHAR(40))", "CAST('000000' AS VARCHAR(40))")
    " AS ELEMENTODESPESA, "
    OPS_POR_TIPO("CAST(C.DESDOBRO AS VARCHAR(20))", "CAST(SUBSTRING(" OPS_CATEGORIA_RESTOS " FROM 7 FOR 2) AS VARCHAR(20))",
        "CAST('00' AS VARCHAR(20))") " AS SUBELEMENTO, "
    "C.NEMPG AS NROEMPENHO, R.ORDPG AS NROOP, R.ORDPGSEQ AS NROOPSEQ, "
    SICOM_TIPO_ORDEM_PAGAMENTO " AS TIPOOP, "
    OPS_POR_TIPO("C.DATAE", "C.DATAE", "R.DTLAN") " AS DTINSCRICAO, R.DTLAN AS DTEMISSAO, "
    "CAST(SUBSTRING(F.NOME FROM 1 FOR 50) AS VARCHAR(50)) AS NOMECREDOR, C.CODIF, F.CODTIP, F.INSMF AS CPFCNPJ, "
    "F.CODIF AS CREDOR, O.DTPAG AS DTPAGORDEM, "
    "CAST(SUBSTRING(O.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS ESPECIFICACAOOP, T.NOME_TESOU AS NOMERESPOP, "
    "T.CPF_TESOU AS CPFRESPOP, " OPS_POR_TIPO("CAST(0 AS INTEGER)", "CAST(0 AS INTEGER)", "R.ORDPG")
    " AS NREXTRAORCAMENTARIA, R.VALOR AS VALOROP, R.ID "
    SICOM_JUNCAO_ORDEM_PAGAMENTO OPS_MES_ENTIDADE SICOM_PAGAMENTO_POSITIVO OPS_COM_TIPO);

// Records 11 of the whole month, one row per payment-split row of a budget or restos order: the
// liquidations each order pays. A restos liquidation of an earlier year is numbered with its
// former commitment key in front; restos count only with a positive value.
SICOM_SQL(SqlOpsLiquidacoes,
    "SELECT " OPS_TIPO " AS TIPO, R.NEMPG, R.ORDPG, R.PKEMP, L.NUMSUB, "
    OPS_POR_TIPO("CAST(L.NUMSUB AS VARCHAR(30))",
        "CAST(CASE WHEN EXTRACT(YEAR FROM L.DATAE) = ? THEN CAST(L.NUMSUB AS VARCHAR(12)) "
        "ELSE COALESCE(CAST(C.PKEMPR AS VARCHAR(12)), '') || CAST(L.NUMSUB AS VARCHAR(12)) END AS VARCHAR(30))",
        "CAST(NULL AS VARCHAR(30))") " AS NUMLIQ, L.DATAE AS DATALIQUIDA, L.VADEM, R.VALOR "
    SICOM_JUNCAO_LIQUIDACAO_PAGA OPS_MES_ENTIDADE "AND " OPS_TIPO " IN ('OR', 'RE') "
    "AND (" OPS_TIPO " = 'OR' OR CAST(R.VALOR AS NUMERIC(14,2)) > 0)");

// Records 12 of the whole month, one row per payment-split row (deductions flagged, for orders
// paid by deductions only); the account columns are the engine's (PreparaSQL_ContaCorrente("H")).
// Budget orders take every row, restos and extra-budget ones the positive rows only. The three
// kinds in one pass over the month (one read of the split rows, not three); the routine orders
// the rows by kind, order, commitment, deduction flag and the split row's key.
#define OPS_MOVIMENTOS(CONTA)                                                                                     \
    "SELECT " OPS_TIPO " AS TIPO, R.NEMPG, R.ORDPG, T.EMPRESA, " CONTA SICOM_COLUNAS_DOCUMENTO_PAGAMENTO         \
    "CASE WHEN UPPER(TRIM(R.CHEQN)) = 'DESCONTO' THEN 1 ELSE 0 END AS DESCONTO"                                                \
    SICOM_JUNCAO_DOCUMENTO_PAGAMENTO("R.EMPRESA") OPS_MES_ENTIDADE OPS_COM_TIPO                                   \
    "AND (" OPS_TIPO " = 'OR' OR CAST(R.VALOR AS NUMERIC(14,2)) > 0) "

SICOM_SQL(SqlOpsMovimentos, OPS_MOVIMENTOS(SICOM_CONTA_CORRENTE_H_BANCO));
SICOM_SQL(SqlOpsMovimentosContaTce, OPS_MOVIMENTOS(SICOM_CONTA_CORRENTE_H_TCE));

// The month's payment-split rows that are not deductions, for the documents' values: what each
// order paid by commitment (the value of a transfer), what each cheque paid over every order it
// pays (COM_CONTA: its account exists) and the cash payments (CAIXA: a positive row of the cash
// account whose order, liquidation and entity exist).
SICOM_SQL(SqlOpsTotais,
    "SELECT R.ORDPG, R.NEMPG, R.CHEQN, R.VALOR, "
    "CASE WHEN CAST(R.VALOR AS NUMERIC(14,2)) > 0 THEN 1 ELSE 0 END AS POSITIVO, "
    "CASE WHEN B.CONTA IS NULL THEN 0 ELSE 1 END AS COM_CONTA, "
    "CASE WHEN B.CLASSPI = '3' AND O.ORDPG IS NOT NULL AND S.PKEMP IS NOT NULL AND T.EMPRESA IS NOT NULL "
    "THEN 1 ELSE 0 END AS CAIXA "
    "FROM RATEIO_PAGAMENTO R INNER JOIN DESPES C ON C.PKEMP = R.PKEMP INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
    "LEFT JOIN DESCON B ON B.CONTA = R.CONTA LEFT JOIN ORDPAG O ON O.ORDPG = R.ORDPG "
    "LEFT JOIN DESSUB S ON S.PKEMP = R.PKEMP AND S.NUMSUB = R.NUMSUB LEFT JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA "
    OPS_MES_ENTIDADE SICOM_PAGAMENTO_SEM_DESCONTO);

// The retentions of the orders paid in the month, read from the month's orders (index on the
// payment date) through their liquidations (index on DESCSUB's liquidation). "+ 0" keeps the
// order's key from being looked up order by order, which would read every SUBORD row first.
#define OPS_JUNCAO_RETENCAO                                                                                       \
    " FROM ORDPAG O INNER JOIN SUBORD SO ON SO.ORDPG = O.ORDPG + 0" SICOM_RETENCAO_DA_ORDEM                      \
    "INNER JOIN DESPES C ON C.PKEMP = A.PKEMP INNER JOIN RECDIS E ON E.FICHA = A.FICHA "

// Records 14 of the whole month, one row per retention; the routine sums VALOR by kind,
// commitment, order and revenue line kind.
SICOM_SQL(SqlOpsRetencoes,
    "SELECT " OPS_TIPO " AS TIPO, " OPS_POR_TIPO("C.NEMPG", "C.NEMPG", "CAST(NULL AS INTEGER)")
    " AS NEMPG, SO.ORDPG," SICOM_COLUNAS_TIPO_RETENCAO "A.VALOR " OPS_JUNCAO_RETENCAO
    "INNER JOIN DESDIS D ON D.FICHA = C.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA"
    SICOM_JUNCAO_TIPO_RETENCAO "WHERE O.DTPAG BETWEEN ? AND ? AND T.EMPRESA = ?" SICOM_RETIDO OPS_COM_TIPO);

// Retentions booked to budget revenue lines, one row each (summed by commitment and order):
// they enter the order's first bank movement instead of a record 14.
SICOM_SQL(SqlOpsDeducoes,
    "SELECT C.NEMPG, SO.ORDPG, A.VALOR " OPS_JUNCAO_RETENCAO
    "WHERE O.DTPAG BETWEEN ? AND ? AND E.EMPRESA = ?" SICOM_RETIDO "AND E.EXTRA = 'N'");

// Cheques whose number the database's own routine does not accept.
SICOM_SQL(SqlOpsChequesInvalidos,
    "SELECT DISTINCT R.ORDPGSEQ, R.CHEQN FROM RATEIO_PAGAMENTO R INNER JOIN DESPES C ON C.PKEMP = R.PKEMP "
    "INNER JOIN DESDIS D ON D.FICHA = C.FICHA " OPS_MES_ENTIDADE SICOM_PAGAMENTO_POSITIVO
    SICOM_PAGAMENTO_SEM_DESCONTO
    "AND UPPER(TRIM(R.TIPODOCFINAN)) = '2' AND COALESCE((SELECT P.NUMERO FROM PEGA_NUMERO(R.CHEQN) P), '') = '' "
    "ORDER BY 1, 2");
// clang-format on

// ------------------------------------------------------------------------- tables

struct TipoDocumento
{
    const char* tipoDocFinan;
    const char* tipo;
};

// The financial document kinds of a payment and the court's document types.
const TipoDocumento TiposDocumento[] = {
    { "1", "99" },
    { "2", "01" }, // cheque
    { "3", "99" },
    { "4", "99" },
    { "5", "03" }, // electronic transfer
    { "6", "02" },
};

const QString ClasseCaixa = QStringLiteral("3");
const QString DocumentoCaixa = QStringLiteral("999999999999999");

struct RegraRetencao
{
    int codTipo; // TIPO_EXTRA.CODTIPO, 0 when the rule looks at the revenue code
    int codSubtipo;
    const char* codigoMs; // RECDIS.COD_MS, when the rule looks at it
    const char* tipo;
};

// First match wins; anything else is "99".
const RegraRetencao RegrasRetencao[] = {
    { 1, 1, nullptr, "01" },
    { 1, 2, nullptr, "04" },
    { 1, 3, nullptr, "02" },
    { 1, 4, nullptr, "03" },
    { 0, 0, "11130501", "03" },
    { 0, 0, "11120431", "02" },
    { 0, 0, "11120434", "02" },
};

const QString TipoRetencaoOutras = QStringLiteral("99");

// ------------------------------------------------------------------------- helpers

// A number typed with trailing blanks is the same number (as the database compares texts).
QString semBrancosAFinal(QString texto)
{
    while (texto.endsWith(QLatin1Char(' ')))
        texto.chop(1);
    return texto;
}

QString chave(const QString& tipo, const QString& empenho, const QString& ordem)
{
    return tipo + QLatin1Char('|') + empenho + QLatin1Char('|') + ordem;
}

// Cents of a sum of amounts, rounded as the database casts it to NUMERIC(18,2).
qint64 centavos(double valor)
{
    return CentavosDe(valor);
}

// The values that group rows, as the database's GROUP BY compares them: null apart from every
// value, a text equal to itself with trailing blanks.
template <typename Iterador> QString chaveDeGrupo(Iterador inicio, Iterador fim)
{
    QString chaveGrupo;
    for (Iterador campo = inicio; campo != fim; ++campo) {
        if ((*campo)->IsNull())
            chaveGrupo += QChar(0x1E);
        else
            chaveGrupo += semBrancosAFinal((*campo)->AsString());
        chaveGrupo += QChar(0x1F);
    }
    return chaveGrupo;
}

QString chaveDeGrupo(std::initializer_list<const Field*> campos)
{
    return chaveDeGrupo(campos.begin(), campos.end());
}

// ORDER BY of one column: null first, numbers and dates by value, texts without trailing blanks.
int compararValores(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate)
        return a.toDate() < b.toDate() ? -1 : (b.toDate() < a.toDate() ? 1 : 0);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return semBrancosAFinal(a.toString()).compare(semBrancosAFinal(b.toString()));
    const qint64 x = a.toLongLong(), y = b.toLongLong();
    return x < y ? -1 : (y < x ? 1 : 0);
}

// The values of one main row that records 11 to 14 repeat. The classification (positions 2 to
// 11 of record 10) is formatted once, so a problem in it is logged once per order.
struct Ordem
{
    QString tipo; // OR, RE, EX
    QString classificacao; // positions 2 to 11, already formatted
    QString nroEmpenho; // as read
    QString nroOp; // ORDPG
    QString nroOpSeq; // ORDPGSEQ
    QString tipoOp;
    QString numEmp; // written commitment number
    QString numExt; // written extra-budget number
    // Whose the fields are: the commitment's, the order's (its number, documents and values).
    OrigemCampos doEmpenho, daOrdem;
};

struct Liquidacao
{
    QString numero;
    QDate data;
    qint64 valor = 0;
    qint64 vinculado = 0;
};

struct Movimento
{
    QString empresa, banco, agencia, conta, tipoConta, fonte, tipoDocFinan, cheque, id;
    QDate emissao;
    qint64 valor = 0;
    bool desconto = false;
};

// One record 12: the movements of an order grouped by account, source, document and date.
struct Documento
{
    QString empresa, banco, agencia, conta, tipoConta, fonte, tipoDocumento, numeroPrefixado;
    QDate emissao;
    qint64 associado = 0;
};

struct Retencao
{
    QString tipo;
    QString extra;
    qint64 valor = 0;
};

struct Totais
{
    qint64 total = 0;
    qint64 positivo = 0;
};

// Everything the records 11 to 14 read, loaded once for the month and kept by order.
struct DadosDoMes
{
    QHash<QString, QVector<Liquidacao>> liquidacoes; // kind|commitment|order
    QHash<QString, LiquidacaoRegistrada> liqRestos; // ChaveLiquidacaoRegistrada
    QHash<QString, QVector<Movimento>> movimentos; // kind|commitment|order
    QHash<QString, QVector<Movimento>> movimentosExtraPorOrdem; // EX||order
    QHash<QString, Totais> totalOrdem; // order
    QHash<QString, Totais> totalOrdemEmpenho; // order|commitment
    QHash<QString, Totais> cheques; // typed number
    QHash<QString, QVector<Retencao>> retencoes; // kind|commitment|order (EX: kind||order)
    QHash<QString, qint64> deducoes; // commitment|order
    qint64 totalCaixa = 0;
};

class RotinaOps
{
public:
    RotinaOps(ContextoRotina& contexto, ArquivoEmGeracao& arquivo)
        : m_contexto(contexto)
        , m_arquivo(arquivo)
        , m_gera(contexto.Gera())
        , m_estado(contexto.Estado())
        , m_periodo(m_estado)
        , m_unidade(StrZero(contexto.Escolhas().Unidade, 2))
        , m_daEntidade(DaEntidade(m_estado.CodENTIDADE))
        , m_doTesoureiro { QStringLiteral("tesoureiro da ") + m_daEntidade.linha, OndeCargosEntidade }
    {
    }

    void Executar()
    {
        CarregarMes();
        AvisarChequesInvalidos();
        Consulta ordens(m_contexto, SqlOpsOrdens);
        const Colunas c(ordens);
        const QVariant dotacao = m_estado.vbCheckDotacao ? 1 : 0;
        ordens.Abrir(QVariantList { dotacao, dotacao } + MesEntidade());
        QVector<GrupoOrdem> grupos = AgruparOrdens(ordens, c);
        m_arquivo.DefinirTotal(int(grupos.size()));
        for (const GrupoOrdem& grupo : std::as_const(grupos)) {
            ordens.Dados().SetRecNo(grupo.linha);
            EscreverOrdem(c, centavos(grupo.valor), grupo.chaves);
            m_arquivo.Progresso();
        }
        // The month's rows are many: freed a part at a time before the file is closed.
        ordens.Liberar();
        EsvaziarComAndamento(grupos, Andamento());
        LiberarMes();
    }

private:
    struct Colunas
    {
        explicit Colunas(Consulta& q)
            : Tipo(q.Coluna(QStringLiteral("TIPO")))
            , CodUniMs(q.Coluna(QStringLiteral("CODUNI_MS")))
            , Programa(q.Coluna(QStringLiteral("CODPROGRAMA")))
            , Funcao(q.Coluna(QStringLiteral("CODFUNCAO")))
            , Subfuncao(q.Coluna(QStringLiteral("CODSUBFUNCAO")))
            , Natureza(q.Coluna(QStringLiteral("NATUREZAACAO")))
            , ProjAtiv(q.Coluna(QStringLiteral("NROPROJATIV")))
            , Elemento(q.Coluna(QStringLiteral("ELEMENTODESPESA")))
            , Subelemento(q.Coluna(QStringLiteral("SUBELEMENTO")))
            , Empenho(q.Coluna(QStringLiteral("NROEMPENHO")))
            , Op(q.Coluna(QStringLiteral("NROOP")))
            , OpSeq(q.Coluna(QStringLiteral("NROOPSEQ")))
            , TipoOp(q.Coluna(QStringLiteral("TIPOOP")))
            , Inscricao(q.Coluna(QStringLiteral("DTINSCRICAO")))
            , Emissao(q.Coluna(QStringLiteral("DTEMISSAO")))
            , Credor(q.Coluna(QStringLiteral("NOMECREDOR")))
            , CodIf(q.Coluna(QStringLiteral("CODIF")))
            , CodTip(q.Coluna(QStringLiteral("CODTIP")))
            , CpfCnpj(q.Coluna(QStringLiteral("CPFCNPJ")))
            , Especificacao(q.Coluna(QStringLiteral("ESPECIFICACAOOP")))
            , NomeResp(q.Coluna(QStringLiteral("NOMERESPOP")))
            , CpfResp(q.Coluna(QStringLiteral("CPFRESPOP")))
            , NrExtra(q.Coluna(QStringLiteral("NREXTRAORCAMENTARIA")))
            , ValorOp(q.Coluna(QStringLiteral("VALOROP")))
            , CodigoCredor(q.Coluna(QStringLiteral("CREDOR")))
            , PagamentoOrdem(q.Coluna(QStringLiteral("DTPAGORDEM")))
            , Id(q.Coluna(QStringLiteral("ID")))
        {
        }
        // What makes one record 10: every column but the value.
        std::array<const Field*, 23> Agrupamento() const
        {
            return { &Tipo, &CodUniMs, &Programa, &Funcao, &Subfuncao, &Natureza, &ProjAtiv, &Elemento,
                &Subelemento, &Empenho, &Op, &OpSeq, &TipoOp, &Inscricao, &Emissao, &Credor, &CodIf, &CodTip,
                &CpfCnpj, &Especificacao, &NomeResp, &CpfResp, &NrExtra };
        }
        Field Tipo, CodUniMs, Programa, Funcao, Subfuncao, Natureza, ProjAtiv, Elemento, Subelemento, Empenho,
            Op, OpSeq, TipoOp, Inscricao, Emissao, Credor, CodIf, CodTip, CpfCnpj, Especificacao, NomeResp,
            CpfResp, NrExtra, ValorOp, CodigoCredor, PagamentoOrdem, Id;
    };

    // One record 10: the row that shows it and the sum of its rows' values.
    struct GrupoOrdem
    {
        int linha = 0; // RecNo of its first row
        double valor = 0;
        // The record's order: commitment, order sequence, order, payment date, kind, creditor.
        QVariant empenho, opSeq, op;
        QDate emissao;
        QString tipo;
        QVariant codIf;
        // The payment-split rows it adds up (their keys, as the file reports them).
        QStringList chaves;
    };

    QVariantList MesEntidade() const { return m_periodo.Parametros(); }

    // A look at the window, between parts of work that reads no rows (a long sort, the freeing
    // of many rows).
    std::function<void()> Andamento()
    {
        return [this] { m_gera.LeituraEmAndamento(); };
    }
    void LiberarMes();

    // Rows go by between two looks at the window while the routine works through a result.
    void LinhaPercorrida(int linha)
    {
        if (linha % 1024 == 0)
            m_gera.LeituraEmAndamento();
    }

    QVector<GrupoOrdem> AgruparOrdens(Consulta& ordens, const Colunas& c);
    void CarregarMes();
    void CarregarLiquidacoes();
    void CarregarMovimentos();
    void CarregarTotais();
    void CarregarRetencoes();
    void AvisarChequesInvalidos();
    void EscreverOrdem(const Colunas& c, qint64 valorOp, const QStringList& chavesBase);
    void VerificarOrdem(
        const Colunas& c, const QString& funcao, const QString& subfuncao, const QString& elemento);
    void VerificarCredor(const QString& cpfCnpj, const QString& nroOpSeq);
    void VerificarCadastroDaOrdem(const Colunas& c, const Ordem& ordem, const QString& especificacao);
    void EscreverLiquidacoes(const Ordem& ordem);
    void EscreverMovimentos(const Ordem& ordem);
    void EscreverRetencoes(const Ordem& ordem);
    // A record 11 to 14 of the order: its classification, commitment and order number.
    Registro NovoDaOrdem(const QString& tipoRegistro, const Ordem& ordem) const;

    ContextoRotina& m_contexto;
    ArquivoEmGeracao& m_arquivo;
    TGeraSicom& m_gera;
    EstadoGeracao& m_estado;
    const MesDaEntidade m_periodo;
    const QString m_unidade;
    const OrigemCampos m_daEntidade, m_doTesoureiro;
    DadosDoMes m_mes;
};

QVector<RotinaOps::GrupoOrdem> RotinaOps::AgruparOrdens(Consulta& ordens, const Colunas& c)
{
    QVector<GrupoOrdem> grupos;
    QHash<QString, int> porChave;
    int linha = 0;
    for (ordens.Primeira(); !ordens.Fim(); ordens.Proxima()) {
        LinhaPercorrida(++linha);
        const auto campos = c.Agrupamento();
        const QString chaveGrupo = chaveDeGrupo(campos.begin(), campos.end());
        const auto achado = porChave.constFind(chaveGrupo);
        if (achado != porChave.constEnd()) {
            grupos[*achado].valor += c.ValorOp.AsFloat();
            grupos[*achado].chaves << c.Id.AsString();
            continue;
        }
        porChave.insert(chaveGrupo, int(grupos.size()));
        grupos.append({ ordens.Dados().RecNo(), c.ValorOp.AsFloat(), c.Empenho.RawValue(), c.OpSeq.RawValue(),
            c.Op.RawValue(), c.Emissao.AsDate(), c.Tipo.AsString(), c.CodIf.RawValue(),
            { c.Id.AsString() } });
    }
    EsvaziarHashComAndamento(porChave, Andamento());
    // Equal keys keep the order the rows came in.
    const auto antes = [](const GrupoOrdem& a, const GrupoOrdem& b) {
        if (const int r = compararValores(a.empenho, b.empenho))
            return r < 0;
        if (const int r = compararValores(a.opSeq, b.opSeq))
            return r < 0;
        if (const int r = compararValores(a.op, b.op))
            return r < 0;
        if (a.emissao != b.emissao)
            return a.emissao < b.emissao;
        if (a.tipo != b.tipo)
            return a.tipo < b.tipo;
        return compararValores(a.codIf, b.codIf) < 0;
    };
    OrdenarEstavelComAndamento(grupos.begin(), grupos.end(), antes, Andamento());
    return grupos;
}

void RotinaOps::CarregarMes()
{
    CarregarLiquidacoes();
    m_mes.liqRestos = LerLiquidacoesRegistradas(m_contexto);
    CarregarMovimentos();
    CarregarTotais();
    CarregarRetencoes();
}

void RotinaOps::LiberarMes()
{
    EsvaziarHashComAndamento(m_mes.liquidacoes, Andamento());
    EsvaziarHashComAndamento(m_mes.liqRestos, Andamento());
    EsvaziarHashComAndamento(m_mes.movimentos, Andamento());
    EsvaziarHashComAndamento(m_mes.movimentosExtraPorOrdem, Andamento());
    EsvaziarHashComAndamento(m_mes.totalOrdem, Andamento());
    EsvaziarHashComAndamento(m_mes.totalOrdemEmpenho, Andamento());
    EsvaziarHashComAndamento(m_mes.cheques, Andamento());
    EsvaziarHashComAndamento(m_mes.retencoes, Andamento());
    EsvaziarHashComAndamento(m_mes.deducoes, Andamento());
}

void RotinaOps::CarregarLiquidacoes()
{
    Consulta q(m_contexto, SqlOpsLiquidacoes);
    const Field tipo = q.Coluna(QStringLiteral("TIPO")), empenho = q.Coluna(QStringLiteral("NEMPG")),
                ordem = q.Coluna(QStringLiteral("ORDPG")), pkemp = q.Coluna(QStringLiteral("PKEMP")),
                numsub = q.Coluna(QStringLiteral("NUMSUB")), numero = q.Coluna(QStringLiteral("NUMLIQ")),
                data = q.Coluna(QStringLiteral("DATALIQUIDA")), vadem = q.Coluna(QStringLiteral("VADEM")),
                valor = q.Coluna(QStringLiteral("VALOR"));
    q.Abrir(QVariantList { m_estado.Exerc.toInt() } + MesEntidade());

    // A budget liquidation is grouped by commitment key and liquidation, a restos one by its
    // written number, date and value. The tied value sums the split rows that pay it; the
    // liquidation's value is its value, however many split rows (deductions among them) pay it.
    struct Grupo
    {
        QString ordem; // kind|commitment|order
        QString numero;
        QDate data;
        double liquidado = 0, vinculado = 0;
    };
    QVector<Grupo> grupos;
    QHash<QString, int> porChave;
    int linha = 0;
    for (; !q.Fim(); q.Proxima()) {
        LinhaPercorrida(++linha);
        const bool orcamento = LerFlag(tipo.AsString()) == QLatin1String("OR");
        const QString chaveGrupo = orcamento
            ? chaveDeGrupo({ &tipo, &empenho, &ordem, &pkemp, &numsub, &data })
            : chaveDeGrupo({ &tipo, &empenho, &ordem, &numero, &data, &vadem });
        const auto achado = porChave.constFind(chaveGrupo);
        if (achado != porChave.constEnd()) {
            grupos[*achado].vinculado += valor.AsFloat();
            continue;
        }
        porChave.insert(chaveGrupo, int(grupos.size()));
        grupos.append({ chave(tipo.AsString(), empenho.AsString(), ordem.AsString()), numero.AsString(),
            data.AsDate(), vadem.AsFloat(), valor.AsFloat() });
    }
    q.Liberar();
    EsvaziarHashComAndamento(porChave, Andamento());
    // Each order's liquidations by date and number (as text); equal keys keep the order the rows came in.
    const auto antes = [](const Grupo& a, const Grupo& b) {
        return a.data != b.data ? a.data < b.data : a.numero < b.numero;
    };
    OrdenarEstavelComAndamento(grupos.begin(), grupos.end(), antes, Andamento());
    linha = 0;
    for (const Grupo& g : std::as_const(grupos)) {
        LinhaPercorrida(++linha);
        m_mes.liquidacoes[g.ordem].append({ g.numero, g.data, centavos(g.liquidado), centavos(g.vinculado) });
    }
    EsvaziarComAndamento(grupos, Andamento());
}

void RotinaOps::CarregarMovimentos()
{
    Consulta q(m_contexto, m_estado.ContaTce ? SqlOpsMovimentosContaTce : SqlOpsMovimentos);
    const Field tipo
        = q.Coluna(QStringLiteral("TIPO")),
        empenho = q.Coluna(QStringLiteral("NEMPG")), ordem = q.Coluna(QStringLiteral("ORDPG")),
        empresa = q.Coluna(QStringLiteral("EMPRESA")), banco = q.Coluna(QStringLiteral("BANCO")),
        agencia = q.Coluna(QStringLiteral("AGENCIA")), conta = q.Coluna(QStringLiteral("CONTACORRENTE")),
        tipoConta = q.Coluna(QStringLiteral("TIPOCONTA")), fonte = q.Coluna(QStringLiteral("FONTERECURSO")),
        tipoDoc = q.Coluna(QStringLiteral("TIPODOCFINAN")), cheque = q.Coluna(QStringLiteral("CHEQN")),
        id = q.Coluna(QStringLiteral("ID")), emissao = q.Coluna(QStringLiteral("DTLAN")),
        valor = q.Coluna(QStringLiteral("VALOR")), desconto = q.Coluna(QStringLiteral("DESCONTO"));
    q.Abrir(MesEntidade());

    struct Lido
    {
        QString tipo;
        QVariant ordem, empenho;
        int desconto = 0;
        QVariant id;
        Movimento movimento;
    };
    QVector<Lido> lidos;
    lidos.reserve(q.Quantidade());
    int linha = 0;
    for (; !q.Fim(); q.Proxima()) {
        LinhaPercorrida(++linha);
        lidos.append(
            { tipo.AsString(), ordem.RawValue(), empenho.RawValue(), desconto.AsInteger(), id.RawValue(),
                { empresa.AsString(), banco.AsString(), agencia.AsString(), conta.AsString(),
                    tipoConta.AsString(), fonte.AsString(), tipoDoc.AsString(), cheque.AsString(),
                    id.AsString(), emissao.AsDate(), centavos(valor), desconto.AsInteger() == 1 } });
    }
    q.Liberar();
    // By kind, order, commitment and deduction flag; then by the split row's key.
    const auto antes = [](const Lido& a, const Lido& b) {
        if (a.tipo != b.tipo)
            return a.tipo < b.tipo;
        if (const int r = compararValores(a.ordem, b.ordem))
            return r < 0;
        if (const int r = compararValores(a.empenho, b.empenho))
            return r < 0;
        if (a.desconto != b.desconto)
            return a.desconto < b.desconto;
        return compararValores(a.id, b.id) < 0;
    };
    OrdenarComAndamento(lidos.begin(), lidos.end(), antes, Andamento());
    linha = 0;
    for (const Lido& l : std::as_const(lidos)) {
        LinhaPercorrida(++linha);
        const QString ordemTexto = l.ordem.isNull() ? QString() : l.ordem.toString();
        const QString empenhoTexto = l.empenho.isNull() ? QString() : l.empenho.toString();
        m_mes.movimentos[chave(l.tipo, empenhoTexto, ordemTexto)].append(l.movimento);
        if (l.tipo == QLatin1String("EX"))
            m_mes.movimentosExtraPorOrdem[chave(l.tipo, QString(), ordemTexto)].append(l.movimento);
    }
    EsvaziarComAndamento(lidos, Andamento());
}

void RotinaOps::CarregarTotais()
{
    Consulta q(m_contexto, SqlOpsTotais);
    const Field ordem = q.Coluna(QStringLiteral("ORDPG")), empenho = q.Coluna(QStringLiteral("NEMPG")),
                cheque = q.Coluna(QStringLiteral("CHEQN")), valor = q.Coluna(QStringLiteral("VALOR")),
                positivo = q.Coluna(QStringLiteral("POSITIVO")),
                comConta = q.Coluna(QStringLiteral("COM_CONTA")), caixa = q.Coluna(QStringLiteral("CAIXA"));
    q.Abrir(MesEntidade());

    // Sums kept as read and rounded to cents once per order and commitment, and per cheque.
    struct Soma
    {
        double total = 0, positivo = 0;
        void Somar(double valor, bool ehPositivo)
        {
            total += valor;
            if (ehPositivo)
                positivo += valor;
        }
    };
    QHash<QString, Soma> porOrdemEmpenho; // order|commitment
    QHash<QString, Soma> porCheque;
    double totalCaixa = 0;
    int linha = 0;
    for (; !q.Fim(); q.Proxima()) {
        LinhaPercorrida(++linha);
        const double v = valor.AsFloat();
        const bool ehPositivo = positivo.AsInteger() == 1;
        porOrdemEmpenho[ordem.AsString() + QLatin1Char('|') + empenho.AsString()].Somar(v, ehPositivo);
        if (comConta.AsInteger() == 1 && !cheque.IsNull())
            porCheque[semBrancosAFinal(cheque.AsString())].Somar(v, ehPositivo);
        if (caixa.AsInteger() == 1 && ehPositivo)
            totalCaixa += v;
    }
    q.Liberar();
    linha = 0;
    for (auto it = porOrdemEmpenho.constBegin(); it != porOrdemEmpenho.constEnd(); ++it) {
        LinhaPercorrida(++linha);
        const qint64 total = centavos(it->total), positivoOrdem = centavos(it->positivo);
        Totais& daOrdem = m_mes.totalOrdem[it.key().section(QLatin1Char('|'), 0, 0)];
        daOrdem.total += total;
        daOrdem.positivo += positivoOrdem;
        Totais& doEmpenho = m_mes.totalOrdemEmpenho[it.key()];
        doEmpenho.total += total;
        doEmpenho.positivo += positivoOrdem;
    }
    for (auto it = porCheque.constBegin(); it != porCheque.constEnd(); ++it) {
        LinhaPercorrida(++linha);
        m_mes.cheques.insert(it.key(), { centavos(it->total), centavos(it->positivo) });
    }
    EsvaziarHashComAndamento(porOrdemEmpenho, Andamento());
    EsvaziarHashComAndamento(porCheque, Andamento());
    m_mes.totalCaixa = centavos(totalCaixa);
}

void RotinaOps::CarregarRetencoes()
{
    {
        Consulta q(m_contexto, SqlOpsRetencoes);
        const Field tipo = q.Coluna(QStringLiteral("TIPO")), empenho = q.Coluna(QStringLiteral("NEMPG")),
                    ordem = q.Coluna(QStringLiteral("ORDPG")), codTipo = q.Coluna(QStringLiteral("CODTIPO")),
                    codSubtipo = q.Coluna(QStringLiteral("CODSUBTIPO")),
                    codMs = q.Coluna(QStringLiteral("COD_MS")), extra = q.Coluna(QStringLiteral("EXTRA")),
                    valor = q.Coluna(QStringLiteral("VALOR"));
        q.Abrir(MesEntidade());
        // Summed by kind, commitment, order and revenue line; each sum rounded to cents.
        struct Grupo
        {
            QString ordem; // kind|commitment|order
            QString tipoRetencao, daLinha;
            double valor = 0;
        };
        QVector<Grupo> grupos;
        QHash<QString, int> porChave;
        int linha = 0;
        for (; !q.Fim(); q.Proxima()) {
            LinhaPercorrida(++linha);
            const QString chaveGrupo
                = chaveDeGrupo({ &tipo, &empenho, &ordem, &codTipo, &codSubtipo, &codMs, &extra });
            const auto achado = porChave.constFind(chaveGrupo);
            if (achado != porChave.constEnd()) {
                grupos[*achado].valor += valor.AsFloat();
                continue;
            }
            porChave.insert(chaveGrupo, int(grupos.size()));
            grupos.append({ chave(tipo.AsString(), empenho.AsString(), ordem.AsString()),
                TipoRetencao(codTipo.AsString(), codSubtipo.AsString(), codMs.AsString()),
                TrimControle(extra.AsString()), valor.AsFloat() });
        }
        q.Liberar();
        EsvaziarHashComAndamento(porChave, Andamento());
        linha = 0;
        for (const Grupo& g : std::as_const(grupos)) {
            LinhaPercorrida(++linha);
            QVector<Retencao>& lista = m_mes.retencoes[g.ordem];
            auto mesmo = std::find_if(lista.begin(), lista.end(),
                [&](const Retencao& r) { return r.tipo == g.tipoRetencao && r.extra == g.daLinha; });
            if (mesmo == lista.end())
                lista.append({ g.tipoRetencao, g.daLinha, centavos(g.valor) });
            else
                mesmo->valor += centavos(g.valor);
        }
        EsvaziarComAndamento(grupos, Andamento());
        for (QVector<Retencao>& lista : m_mes.retencoes) {
            LinhaPercorrida(++linha);
            std::stable_sort(lista.begin(), lista.end(), [](const Retencao& a, const Retencao& b) {
                return a.tipo != b.tipo ? a.tipo < b.tipo : a.extra < b.extra;
            });
        }
    }
    {
        Consulta q(m_contexto, SqlOpsDeducoes);
        const Field empenho = q.Coluna(QStringLiteral("NEMPG")), ordem = q.Coluna(QStringLiteral("ORDPG")),
                    valor = q.Coluna(QStringLiteral("VALOR"));
        q.Abrir(MesEntidade());
        QHash<QString, double> porOrdem; // commitment|order
        int linha = 0;
        for (; !q.Fim(); q.Proxima()) {
            LinhaPercorrida(++linha);
            porOrdem[empenho.AsString() + QLatin1Char('|') + ordem.AsString()] += valor.AsFloat();
        }
        q.Liberar();
        linha = 0;
        for (auto it = porOrdem.constBegin(); it != porOrdem.constEnd(); ++it) {
            LinhaPercorrida(++linha);
            m_mes.deducoes[it.key()] += centavos(it.value());
        }
        EsvaziarHashComAndamento(porOrdem, Andamento());
    }
}

void RotinaOps::AvisarChequesInvalidos()
{
    // A marker file beside the program turns on the document-number warnings.
    if (!QFileInfo::exists(QDir(PastaExecutavel()).filePath(QStringLiteral("teste.crc"))))
        return;
    Consulta q(m_contexto, SqlOpsChequesInvalidos);
    const Field sequencia = q.Coluna(QStringLiteral("ORDPGSEQ")), cheque = q.Coluna(QStringLiteral("CHEQN"));
    q.Abrir(MesEntidade());
    for (; !q.Fim(); q.Proxima())
        m_arquivo.Advertencia(QStringLiteral("Numero de Documento do Pagamento"),
            QStringLiteral("A Ordem de Pagamento ") + entreAspas(sequencia.AsString())
                + QStringLiteral(" esta com o Numero do Documento inválido (") + entreAspas(cheque.AsString())
                + QStringLiteral(") para Tipo de Documento ") + entreAspas(QStringLiteral("CHEQUE"))
                + QStringLiteral(
                    ". (Só pode conter numeros). O arquivo poderá ser validado, porem se der erros de "
                    "ordem de pagamento, reveja estes pagamentos."),
            OrigemCampos { QStringLiteral("ordem de pagamento ") + TrimControle(sequencia.AsString())
                    + QStringLiteral(" da ") + m_daEntidade.linha,
                OndeOrdemPagamento },
            QStringLiteral("campo Numero do Documento"));
}

void RotinaOps::VerificarOrdem(
    const Colunas& c, const QString& funcao, const QString& subfuncao, const QString& elemento)
{
    if (Empty(m_contexto.Escolhas().Orgao))
        m_arquivo.Log(QStringLiteral("Código do Órgão"),
            QStringLiteral("O código do órgão não pode ser vazio"),
            DaEntidade(m_arquivo.Estado().CodENTIDADE), QStringLiteral("campo Órgão"));
    const QString resolverTesoureiro = QStringLiteral("campo Tesoureiro");
    if (Empty(c.CpfResp.AsString()))
        m_arquivo.Log(QStringLiteral("CPF do Responsavel (Tesoureiro)"),
            QStringLiteral("O CPF do Tesoureiro não foi informado."), m_doTesoureiro, resolverTesoureiro);
    if (Empty(c.NomeResp.AsString()))
        m_arquivo.Log(QStringLiteral("Nome do Responsavel (Tesoureiro)"),
            QStringLiteral("O Nome do Tesoureiro não foi informado."), m_doTesoureiro, resolverTesoureiro);
    if (elemento != QLatin1String("000000") && !m_gera.Valida_Campos_Arquivos(elemento, QStringLiteral("D")))
        m_arquivo.Log(QStringLiteral("Elemento Despesa"),
            QStringLiteral("O código ") + elemento
                + QStringLiteral(" do Elemento De Despesa não existe na tabela oficial do TCE"),
            OrigemCampos { QStringLiteral("ficha da despesa do empenho ") + TrimControle(c.Empenho.AsString())
                    + QStringLiteral(" da ") + m_daEntidade.linha,
                OndeFichaDespesa });
    // Rows without a budget line carry the zero codes.
    VerificarFuncaoESubfuncao(m_arquivo, funcao, subfuncao,
        { QStringLiteral("ficha da despesa do empenho ") + TrimControle(c.Empenho.AsString())
                + QStringLiteral(" da ") + m_daEntidade.linha,
            OndeFichaDespesa },
        SemFuncao::Zeros);
}

void RotinaOps::VerificarCredor(const QString& cpfCnpj, const QString& nroOpSeq)
{
    const QString daOrdem = QStringLiteral("Nº da Ordem Pagto: ") + entreAspas(nroOpSeq) + QLatin1Char('.');
    const OrigemCampos resolver { QStringLiteral("credor da ordem de pagamento ") + TrimControle(nroOpSeq)
            + QStringLiteral(" da ") + m_daEntidade.linha,
        OndeFornecedores };
    if (Empty(cpfCnpj)) {
        m_arquivo.Log(QStringLiteral("CNPJ/CPF do Credor"),
            QStringLiteral("O CNPJ/CPF do credor precisa ser informado. ") + daOrdem, resolver);
        return;
    }
    if (OnlyDigit(cpfCnpj).size() >= 14) {
        if (!CnpjValido(cpfCnpj))
            m_arquivo.Log(QStringLiteral("CNPJ do Credor"),
                QStringLiteral("O CNPJ do credor precisa ser válido. ") + daOrdem, resolver);
    } else if (!CpfValido(cpfCnpj)) {
        m_arquivo.Log(QStringLiteral("CPF do Credor"),
            QStringLiteral("O CNPJ/CPF do credor precisa ser válido. ") + daOrdem, resolver);
    }
}

// The order's own row: its history goes to the court, and its payment date is the month by which
// its retentions and deductions are read (an order paid over several months sends them once, in
// that one). Without them the order would go out blank, or short of its retentions, unnamed.
void RotinaOps::VerificarCadastroDaOrdem(const Colunas& c, const Ordem& ordem, const QString& especificacao)
{
    const QString daOrdem = QStringLiteral("A Ordem de Pagamento ") + entreAspas(ordem.nroOpSeq);
    const OrigemCampos resolver { QStringLiteral("ordem de pagamento ") + TrimControle(ordem.nroOpSeq)
            + QStringLiteral(" da ") + m_daEntidade.linha,
        OndeOrdemPagamento };
    if (Empty(especificacao))
        m_arquivo.Log(QStringLiteral("Histórico da Ordem de Pagamento"),
            daOrdem + QStringLiteral(" está com o campo Histórico vazio."), resolver);
    if (c.PagamentoOrdem.IsNull())
        m_arquivo.Log(QStringLiteral("Data de Pagamento da Ordem"),
            daOrdem
                + QStringLiteral(" não tem a data de pagamento informada; suas retenções e deduções não "
                                 "foram enviadas."),
            resolver);
}

void RotinaOps::EscreverOrdem(const Colunas& c, qint64 valorOp, const QStringList& chavesBase)
{
    m_arquivo.Etapa(QStringLiteral("10 - Detalhamento das Ordens de Pagamento"));
    Ordem ordem;
    ordem.tipo = c.Tipo.AsString();
    ordem.nroEmpenho = c.Empenho.AsString();
    ordem.nroOp = c.Op.AsString();
    ordem.nroOpSeq = c.OpSeq.AsString();
    ordem.tipoOp = c.TipoOp.AsString();
    const bool extra = ordem.tipo == QLatin1String("EX");
    const QString unidade = !c.CodUniMs.IsNull() ? c.CodUniMs.AsString() : m_unidade;
    const QString funcao = c.Funcao.AsString();
    const QString subfuncao = c.Subfuncao.AsString();
    const QString elemento = c.Elemento.AsString();

    VerificarOrdem(c, funcao, subfuncao, elemento);
    const QDate inscricao = c.Inscricao.AsDate();
    const QString dtInscricao
        = extra ? QStringLiteral("00000000") : TextoData(inscricao, false).leftJustified(8, u' ', true);
    const QString especificacao = TrimControle(TiraEnter(c.Especificacao.AsString())).left(200);
    const bool semEmpenho = ordem.tipoOp == QLatin1String("9");
    ordem.numEmp = semEmpenho ? QStringLiteral("0") : ordem.nroEmpenho;
    ordem.numExt = semEmpenho ? c.NrExtra.AsString() : QStringLiteral("0");
    const QString cpfCnpj = c.CpfCnpj.AsString();
    VerificarCadastroDaOrdem(c, ordem, especificacao);
    if (!CredorAusente(m_arquivo, QStringLiteral("Credor do Empenho"), c.CodIf, c.CodigoCredor,
            QStringLiteral("A Ordem de Pagamento ") + entreAspas(ordem.nroOpSeq)
                + QStringLiteral(" do Empenho ") + entreAspas(ordem.nroEmpenho),
            QStringLiteral("foi enviada sem o credor"), OndeEmpenho))
        VerificarCredor(cpfCnpj, ordem.nroOpSeq);
    if (inscricao.isValid() && inscricao.year() < 2013)
        m_gera.VerificaDotacao(ordem.nroEmpenho);

    // Whose the values are, named once per order; a resto's commitment is of an earlier year.
    const QString empenho = QStringLiteral("empenho ") + ordem.nroEmpenho
        + (ordem.tipo == QLatin1String("RE") && inscricao.isValid() ? u'/' + QString::number(inscricao.year())
                                                                    : QString());
    ordem.doEmpenho = { empenho, OndeEmpenho };
    ordem.daOrdem = { QStringLiteral("ordem de pagamento ") + ordem.nroOpSeq, OndeOrdemPagamento };
    Registro classificacao = m_arquivo.Novo(QStringLiteral("10"));
    Classificacao(classificacao,
        OrigensDaClassificacao(ordem.tipo, empenho, ordem.daOrdem, m_daEntidade, !c.CodUniMs.IsNull()),
        c.Programa.AsString(), m_contexto.Escolhas().Orgao, unidade, funcao, subfuncao, c.Natureza.AsString(),
        c.ProjAtiv.AsString(), elemento, c.Subelemento.AsString());
    classificacao.Origem(ordem.daOrdem).Campo(N, QStringLiteral("0"), 21);
    ordem.classificacao = classificacao.Linha().mid(2);
    const QString tipoCredor = TipoCredor(c.CodTip.AsString());

    m_arquivo.Gravar(
        NovoDaOrdem(QStringLiteral("10"), ordem)
            .Base(chavesBase, double(valorOp) / 100.0)
            .Campo(N, ordem.tipoOp, 1, QStringLiteral("Tipo da Ordem de Pagamento"))
            .Origem(ordem.doEmpenho)
            .Campo(S, dtInscricao, 8)
            .Origem(ordem.daOrdem)
            .Campo(DSBarra, textoData(c.Emissao.AsDate()), 8, QStringLiteral("Data de Emissão"))
            .Campo(V, textoValor(valorOp), 13, QStringLiteral("Valor da Ordem de Pagamento"))
            .Origem({ QStringLiteral("credor ") + TrimControle(c.CodIf.AsString()) + QStringLiteral(" do ")
                    + empenho,
                OndeFornecedores })
            .Campo(S, TrimControle(c.Credor.AsString()).left(50), 50, QStringLiteral("Nome do Credor"))
            .Codigo(tipoCredor, 1, QLatin1String(kRotuloTipoCredor), QLatin1String(kColunaTipoCredor))
            .Campo(CPFSemPontos, cpfCnpj, 14, QStringLiteral("CNPJ/CPF do Credor"))
            .Origem(ordem.daOrdem)
            .Campo(S, especificacao, 200, QStringLiteral("Especificação da Ordem de Pagamento"))
            .Origem(m_doTesoureiro)
            .Campo(CPFSemPontos, c.CpfResp.AsString(), 11, QStringLiteral("CPF do Responsavel (Tesoureiro)"))
            .Campo(S, TrimControle(c.NomeResp.AsString()).left(50), 50,
                QStringLiteral("Nome do Responsavel (Tesoureiro)"))
            .Origem(ordem.daOrdem)
            .Campo(N, ordem.numExt, 6, QStringLiteral("Número Extra-Orçamentário")));

    if (m_estado.vbCheckGerarPlanoConta) {
        m_gera.GravaLNC(CriterioLnc::OrdemPagamento(ordem.nroOp));
        m_estado.VsLinha.clear();
    }
    if (!semEmpenho)
        EscreverLiquidacoes(ordem);
    EscreverMovimentos(ordem);
    EscreverRetencoes(ordem);
}

Registro RotinaOps::NovoDaOrdem(const QString& tipoRegistro, const Ordem& ordem) const
{
    Registro registro = m_arquivo.Novo(tipoRegistro + ordem.classificacao);
    registro.Origem(ordem.doEmpenho)
        .Campo(N, ordem.numEmp, 6, QStringLiteral("Número do Empenho"))
        .Origem(ordem.daOrdem)
        .Campo(N, ordem.nroOpSeq, 6, QStringLiteral("Número da Ordem de Pagamento"));
    return registro;
}

void RotinaOps::EscreverLiquidacoes(const Ordem& ordem)
{
    const auto liquidacoes = m_mes.liquidacoes.constFind(chave(ordem.tipo, ordem.nroEmpenho, ordem.nroOp));
    if (liquidacoes == m_mes.liquidacoes.constEnd())
        return;
    m_arquivo.Etapa(QStringLiteral("11 - Detalhamento das Liquidações de Despesas"));
    for (const Liquidacao& lido : *liquidacoes) {
        Liquidacao liquidacao = lido;
        liquidacao.numero = NumeroLiquidacao(m_arquivo, liquidacao.numero, ordem.nroOp);
        OrigemCampos daLiquidacao { QStringLiteral("liquidação ") + liquidacao.numero + QStringLiteral(" do ")
                + ordem.doEmpenho.linha,
            OndeLiquidacao };
        if (ordem.tipo == QLatin1String("RE")) {
            const auto registro
                = m_mes.liqRestos.constFind(ChaveLiquidacaoRegistrada(ordem.numEmp, ordem.nroOp));
            if (registro != m_mes.liqRestos.constEnd()) {
                // The register's number replaces the one read; it obeys the same six-digit rule, so
                // a long register number never widens the line.
                liquidacao.numero = NumeroLiquidacao(m_arquivo, registro->numero, ordem.nroOp);
                liquidacao.data = registro->data;
                // The register's row, as its window lists it: commitment and order.
                daLiquidacao = { QStringLiteral("liquidação de restos do empenho ") + ordem.numEmp
                        + QStringLiteral(", ordem ") + ordem.nroOp,
                    OndeLiqRestos };
                if (registro->valor)
                    liquidacao.valor = *registro->valor;
                else
                    AvisarLiquidacaoSemValor(m_arquivo, ordem.numEmp, ordem.nroOp);
            }
        }
        m_arquivo.Gravar(
            NovoDaOrdem(QStringLiteral("11"), ordem)
                .Origem(daLiquidacao)
                .Campo(N, liquidacao.numero, 6, QStringLiteral("Numero da Liquidação"))
                .Campo(DSBarra, textoData(liquidacao.data), 8, QStringLiteral("Data da Liquidação"))
                .Campo(V, textoValor(liquidacao.valor), 13, QStringLiteral("Valor da Liquidação"))
                .Campo(
                    V, textoValor(liquidacao.vinculado), 13, QStringLiteral("Valor Vinculado à Liquidação"))
                .Brancos(322));
    }
}

void RotinaOps::EscreverMovimentos(const Ordem& ordem)
{
    const bool extra = ordem.tipo == QLatin1String("EX");
    bool semValores = false;
    QVector<Movimento> movimentos;
    for (const Movimento& m : m_mes.movimentos.value(chave(ordem.tipo, ordem.nroEmpenho, ordem.nroOp)))
        if (!m.desconto)
            movimentos.append(m);
    if (movimentos.isEmpty()) {
        // An order paid only through deductions still tells its accounts, with no values.
        semValores = true;
        movimentos = extra ? m_mes.movimentosExtraPorOrdem.value(chave(ordem.tipo, QString(), ordem.nroOp))
                           : m_mes.movimentos.value(chave(ordem.tipo, ordem.nroEmpenho, ordem.nroOp));
    }

    QVector<Documento> documentos;
    for (const Movimento& m : std::as_const(movimentos)) {
        Documento d { m.empresa, m.banco, m.agencia, m.conta, m.tipoConta, m.fonte,
            TipoDocumentoPagamento(m.tipoConta, m.tipoDocFinan),
            NumeroDocumentoPagamento(m.tipoConta, m.cheque, m.id), m.emissao, semValores ? 0 : m.valor };
        auto igual = std::find_if(documentos.begin(), documentos.end(), [&](const Documento& o) {
            return o.empresa == d.empresa && o.banco == d.banco && o.agencia == d.agencia
                && o.conta == d.conta && o.tipoConta == d.tipoConta && o.fonte == d.fonte
                && o.tipoDocumento == d.tipoDocumento && o.numeroPrefixado == d.numeroPrefixado
                && o.emissao == d.emissao;
        });
        if (igual == documentos.end())
            documentos.append(d);
        else
            igual->associado += d.associado;
    }

    qint64 valorDocumentoOrdem = 0;
    if (!semValores) {
        if (ordem.tipo == QLatin1String("OR"))
            valorDocumentoOrdem = m_mes.totalOrdem.value(ordem.nroOp).total;
        else if (ordem.tipo == QLatin1String("RE"))
            valorDocumentoOrdem = m_mes.totalOrdem.value(ordem.nroOp).positivo;
        else
            valorDocumentoOrdem
                = m_mes.totalOrdemEmpenho.value(ordem.nroOp + QLatin1Char('|') + ordem.nroEmpenho).positivo;
    }
    const qint64 deducoes = m_mes.deducoes.value(ordem.nroEmpenho + QLatin1Char('|') + ordem.nroOp);
    bool deducoesSomadas = false;

    for (const Documento& d : std::as_const(documentos)) {
        m_arquivo.Etapa(QStringLiteral("12 – Movimentação Financeira das Ordens de Pagamento"));
        DefinirConta(m_gera, m_estado, d.tipoConta, d.empresa, d.banco, d.agencia, d.conta);
        static const QRegularExpression separadores(QStringLiteral("[; ]"));
        const QStringList itens = d.numeroPrefixado.split(separadores, Qt::SkipEmptyParts);
        const QString prefixo = itens.value(0);
        const QString numero = itens.value(1);
        qint64 valorDocumento = valorDocumentoOrdem;
        if (m_estado.VarTipoConta == ClasseCaixa) {
            valorDocumento = m_mes.totalCaixa;
        } else if (prefixo == QLatin1String("C")) {
            const Totais cheque = m_mes.cheques.value(semBrancosAFinal(numero));
            valorDocumento = ordem.tipo == QLatin1String("OR") ? cheque.total : cheque.positivo;
        }
        qint64 associado = d.associado;
        if (deducoes > 0 && !deducoesSomadas) {
            associado += deducoes;
            deducoesSomadas = true;
        }
        const OrigemCampos daConta { ContaBancariaOrigem(d.banco, d.agencia, d.conta), OndeContaCorrente };
        // The unit and the account, formatted (and checked) once for records 12 and 13.
        Registro conta = m_arquivo.Novo(QStringLiteral("12"));
        conta.Origem(m_daEntidade)
            .Campo(N, m_contexto.Escolhas().Unidade, 2, QStringLiteral("Código da Unidade"))
            .Origem(daConta)
            .Campo(N, m_estado.VarBanco, 3, QStringLiteral("Codigo do Banco"))
            .Campo(N, m_estado.VarAgencia, 4, QStringLiteral("Codigo da Agencia"))
            .Campo(N, m_estado.VarContaCor, 12, QStringLiteral("Codigo da Conta Corrente"))
            .Campo(S, m_estado.VarDigVerif, 1)
            .Campo(N, m_estado.VarTipoConta, 2, QStringLiteral("Tipo de Conta Corrente"));
        const QString unidadeEConta = conta.Linha().mid(2);
        // Records 12 and 13 open alike: the order, the account and the document's number.
        const auto novoDoDocumento = [&](const QString& tipoRegistro) {
            Registro registro = NovoDaOrdem(tipoRegistro, ordem);
            registro.Origem(daConta)
                .Campo(S, unidadeEConta, 24)
                .Origem(ordem.daOrdem)
                .Campo(N, StrZero(numero, 15), 15, QStringLiteral("Número do Documento"));
            return registro;
        };
        m_arquivo.Gravar(novoDoDocumento(QStringLiteral("12"))
                             .Campo(N, d.tipoDocumento, 2, QStringLiteral("Tipo do Documento"))
                             .Campo(V, textoValor(valorDocumento), 13, QStringLiteral("Valor do Documento"))
                             .Campo(DSBarra, textoData(d.emissao), 8, QStringLiteral("Data de Emissão"))
                             .Campo(V, textoValor(associado), 13, QStringLiteral("Valor Associado"))
                             .Brancos(287));

        m_gera.VerificaFonteRecurso(d.fonte, d.conta);
        if (ordem.tipoOp != QLatin1String("9"))
            m_gera.GravarARQ_FR_Comparativo(m_estado.VarBanco, m_estado.VarAgencia, m_estado.VarContaCor,
                m_estado.VarDigVerif, m_estado.VarTipoConta, d.fonte, QStringLiteral("SAI"),
                QStringLiteral("OPS"), double(associado) / 100.0);

        m_arquivo.Etapa(QStringLiteral("13 – Detalhamento da Fonte de Recursos das Ordens de Pagamento"));
        m_arquivo.Gravar(novoDoDocumento(QStringLiteral("13"))
                             .Origem(daConta)
                             .Campo(N, d.fonte, 6, QStringLiteral("Códigos da Fonte de Recurso"))
                             .Origem(ordem.daOrdem)
                             .Campo(V, textoValor(associado), 13, QStringLiteral("Valor Associado"))
                             .Brancos(304));
    }
}

void RotinaOps::EscreverRetencoes(const Ordem& ordem)
{
    const bool extra = ordem.tipo == QLatin1String("EX");
    const auto retencoes
        = m_mes.retencoes.constFind(chave(ordem.tipo, extra ? QString() : ordem.nroEmpenho, ordem.nroOp));
    if (retencoes == m_mes.retencoes.constEnd())
        return;
    m_arquivo.Etapa(QStringLiteral("14 - Detalhamento das Retenções das Ordens de Pagamento"));
    // The retentions are the discounts of the liquidations the order pays.
    const OrigemCampos dasRetencoes { QStringLiteral("retenções da ") + ordem.daOrdem.linha, OndeLiquidacao };
    for (const Retencao& retencao : *retencoes) {
        // Retentions booked to budget revenue lines went into the order's first bank movement.
        if (!retencao.extra.isEmpty() && retencao.extra != QLatin1String("S"))
            continue;
        m_arquivo.Gravar(
            NovoDaOrdem(QStringLiteral("14"), ordem)
                .Origem(dasRetencoes)
                .Campo(N, retencao.tipo, 2, QStringLiteral("Tipo de Retenção"))
                .Origem(ordem.daOrdem)
                .Campo(N, ordem.numExt, 6, QStringLiteral("Número Extra-Orçamentário"))
                .Origem(dasRetencoes)
                .Campo(
                    S, retencao.tipo == TipoRetencaoOutras ? QStringLiteral("DESCONTO EXTRA") : QString(), 50)
                .Campo(V, textoValor(retencao.valor), 13, QStringLiteral("Valor da Retenção"))
                .Brancos(291));
    }
}

} // namespace

QString TipoDocumentoPagamento(const QString& classeConta, const QString& tipoDocFinan)
{
    if (TrimControle(classeConta) == ClasseCaixa)
        return QStringLiteral("05");
    const QString tipo = TrimControle(tipoDocFinan);
    for (const TipoDocumento& linha : TiposDocumento)
        if (tipo == QLatin1String(linha.tipoDocFinan))
            return QLatin1String(linha.tipo);
    return QStringLiteral("99");
}

QString NumeroDocumentoPagamento(
    const QString& classeConta, const QString& numeroDigitado, const QString& idRateio)
{
    if (TrimControle(classeConta) == ClasseCaixa)
        return QStringLiteral("A;") + DocumentoCaixa;
    const QString semChave = QStringLiteral("B;") + idRateio;
    // Compared as the database compares texts, trailing blanks not counting: a number of blanks
    // only, or "0" followed by blanks, is no number.
    const QString digitado = semBrancosAFinal(numeroDigitado);
    if (digitado.isEmpty() || digitado == QLatin1String("0"))
        return semChave;
    const QChar primeira = Upper(numeroDigitado.left(1)).at(0);
    if (primeira >= QLatin1Char('A') && primeira <= QLatin1Char('Z'))
        return semChave;
    return QStringLiteral("C;") + numeroDigitado;
}

QString TipoRetencao(
    const QString& codTipoExtra, const QString& codSubtipoExtra, const QString& codigoReceitaMs)
{
    bool tipoOk = false, subtipoOk = false;
    const int codTipo = codTipoExtra.trimmed().toInt(&tipoOk);
    const int codSubtipo = codSubtipoExtra.trimmed().toInt(&subtipoOk);
    const QString codigoMs = TrimControle(codigoReceitaMs);
    for (const RegraRetencao& regra : RegrasRetencao) {
        if (regra.codigoMs
                ? codigoMs == QLatin1String(regra.codigoMs)
                : tipoOk && subtipoOk && codTipo == regra.codTipo && codSubtipo == regra.codSubtipo)
            return QLatin1String(regra.tipo);
    }
    return TipoRetencaoOutras;
}

void ANEXO_II_OPS(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("OPS") + contexto.Estado().MesAno);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 - Detalhamento das Ordens de Pagamento"));
    ValoresDoArquivo campos;
    campos.pagamento = { QStringLiteral("10"), QStringLiteral("Valor da Ordem de Pagamento") };
    campos.liquidacao = { QStringLiteral("11"), QStringLiteral("Valor da Liquidação") };
    campos.retencao = { QStringLiteral("14"), QStringLiteral("Valor da Retenção") };
    const MesDaEntidade mes(contexto.Estado());
    ComValoresDoMes(arquivo, mes.entidade, mes.fim, campos, [&] { RotinaOps(contexto, arquivo).Executar(); });
    arquivo.Fechar();
}

} // namespace sicom
