#include "account_files/AnexoII_ContasBancarias.h"

#include "account_files/OrigemContas.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/BaseArquivo.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/GeraSicom.h"
#include "generation/Ret.h"

#include <QDate>
#include <QHash>
#include <QVector>

#include <cmath>

namespace sicom {

namespace {

using enum TipoCampo;

// ------------------------------------------------------------------------- queries
// The statements are laid out by clause, not by the formatter.
// clang-format off

// Every pass gives the account's register columns, its funding source and its amounts; amounts
// are cast to two decimals before they are summed, as the court's balances are.
#define SICOM_CTB_CONTA(d, l)                                                                                \
    d ".CONTA, " d ".AGENCIA, " d ".BANCO, " d ".AGENCIA_XML, " d ".CONTA_XML, " d ".DV_CONTA_XML, " d       \
      ".CLASSPI, " l ".FONGRUPO || " l ".FONCODIGO || " l ".VINGRUPO"
#define SICOM_CTB_AGRUPA(d, l) " GROUP BY " SICOM_CTB_CONTA(d, l)

// The rows that move an account's money: a deduction's receipt ("Receita Desc.") and the rows of
// discounts ('DESCON': the retained part of a payment, or an order settled without money leaving the
// bank) are the revenue and payment files' business, and the compensated retentions below count
// them in and out. Both are read as flags, in any case. A discount without its receipt (an order
// settled only through deductions) leaves the cash book, but no money leaves the bank and no file
// pays it: CTB leaves it out too, as the funding-source comparison with the payment files needs.
// The opening balance and the month's movements read the same rows, so that one
// month's closing balance is the next month's opening.
#define SICOM_CTB_MOVIMENTA                                                                                  \
    "(NOME IS NULL OR UPPER(TRIM(NOME)) NOT STARTING WITH 'RECEITA DESC.') "                                 \
    "AND (CHEQN IS NULL OR UPPER(TRIM(CHEQN)) <> 'DESCON') "

// The cash book is summed per detail account before it meets the accounts: two look-ups and a
// wide sort key per movement would cost more than the movements' own reading. DESCON_DETALHE and
// DESCON are keyed by CONTAD and CONTA, so every movement still counts once, in the same group.
#define SICOM_CTB_POR_DETALHE(colunas, somas, filtro)                                                        \
    "(SELECT " colunas ", " somas " FROM ORDCAI WHERE " filtro " GROUP BY " colunas ") O "
#define SICOM_CTB_SALDO(filtro)                                                                              \
    "SUM(O.CREDITOS) - SUM(O.DEBITOS) AS VALOR, CAST(0 AS NUMERIC(14, 2)) AS SAIDAS FROM "                   \
    SICOM_CTB_POR_DETALHE("CONTAD",                                                                          \
        "SUM(CAST(COALESCE(CREDI, 0) AS NUMERIC(14, 2))) AS CREDITOS, "                                      \
        "SUM(CAST(COALESCE(DEBIT, 0) AS NUMERIC(14, 2))) AS DEBITOS",                                        \
        filtro) "JOIN DESCON_DETALHE L ON L.CONTAD = O.CONTAD JOIN DESCON D ON D.CONTA = L.CONTA "

// Pass 1, the previous year's balance: every movement up to and including 1 January (the year's
// opening entries), closed accounts too. The sources of an account follow in code order, so that
// the order of the lines does not depend on how the database breaks ties.
SICOM_SQL(SqlSaldoExercicioAnterior,
    "SELECT " SICOM_CTB_CONTA("D", "L") " AS FONTE, " SICOM_CTB_SALDO(SICOM_CTB_MOVIMENTA "AND DTLAN <= ?")
    "WHERE D.EMPRESA = ?" SICOM_CTB_AGRUPA("D", "L") " ORDER BY D.DV_CONTA_XML, D.CLASSPI, D.CONTA, 8");

// Pass 2, the opening balance: every movement before the period of the accounts open at its start.
SICOM_SQL(SqlSaldoInicial,
    "SELECT " SICOM_CTB_CONTA("D", "L") " AS FONTE, " SICOM_CTB_SALDO(SICOM_CTB_MOVIMENTA "AND DTLAN < ?")
    "WHERE D.EMPRESA = ? AND (D.DATA_ENCERRA IS NULL OR D.DATA_ENCERRA >= ?)" SICOM_CTB_AGRUPA("D", "L")
    " ORDER BY D.DV_CONTA_XML, D.CLASSPI, D.CONTA, 8");

// Pass 3, the period's movements: a positive credit or a negative debit enters, a negative
// credit or a positive debit leaves. Each column counts on its own, so that a row with a credit
// and a debit moves the balance by both, as the opening balance counts it; and each counts under
// its detail's account, as the opening does, not under the account the row itself names. CHAVES
// lists the cash-book rows counted, which the file reconciles with the month's cash book.
SICOM_SQL(SqlMovimentos,
    "SELECT " SICOM_CTB_CONTA("D", "L") " AS FONTE, SUM(O.ENTRADAS) AS VALOR, SUM(O.SAIDAS) AS SAIDAS, "
    "LIST(O.CHAVES, ' ') AS CHAVES FROM "
    SICOM_CTB_POR_DETALHE("CONTAD",
        "SUM(CASE WHEN CREDI > 0 THEN CAST(CREDI AS NUMERIC(14, 2)) ELSE CAST(0 AS NUMERIC(14, 2)) END "
        "+ CASE WHEN DEBIT < 0 THEN CAST(DEBIT * -1 AS NUMERIC(14, 2)) ELSE CAST(0 AS NUMERIC(14, 2)) END) AS ENTRADAS, "
        "SUM(CASE WHEN CREDI < 0 THEN CAST(CREDI * -1 AS NUMERIC(14, 2)) ELSE CAST(0 AS NUMERIC(14, 2)) END "
        "+ CASE WHEN DEBIT > 0 THEN CAST(DEBIT AS NUMERIC(14, 2)) ELSE CAST(0 AS NUMERIC(14, 2)) END) AS SAIDAS, "
        "LIST(NLANC, ' ') AS CHAVES",
        SICOM_CTB_MOVIMENTA "AND DTLAN BETWEEN ? AND ?")
    "JOIN DESCON_DETALHE L ON L.CONTAD = O.CONTAD JOIN DESCON D ON D.CONTA = L.CONTA "
    "WHERE D.EMPRESA = ? AND (D.DATA_ENCERRA IS NULL OR D.DATA_ENCERRA >= ?)" SICOM_CTB_AGRUPA("D", "L"));

#define SICOM_CTB_TRANSFERENCIAS                                                                             \
    " FROM TRANSFERENCIA T LEFT JOIN DESCON_DETALHE OL ON OL.CONTAD = T.CONTADORIGEM "                       \
    "LEFT JOIN DESCON O ON O.CONTA = OL.CONTA LEFT JOIN DESCON_DETALHE DL ON DL.CONTAD = T.CONTADDESTINO "   \
    "LEFT JOIN DESCON D ON D.CONTA = DL.CONTA "                                                              \
    "WHERE O.EMPRESA = ? AND D.EMPRESA = ? AND T.DTLAN BETWEEN ? AND ? "

// Pass 4, transfers within one account and one source: their two movements cancel out.
SICOM_SQL(SqlTransferenciasMesmaConta,
    "SELECT " SICOM_CTB_CONTA("O",
        "DL") " AS FONTE, SUM(CAST(T.VALOR AS NUMERIC(14, 2))) AS VALOR, "
              "SUM(CAST(T.VALOR AS NUMERIC(14, 2))) AS SAIDAS" SICOM_CTB_TRANSFERENCIAS
              "AND OL.FONGRUPO || OL.FONCODIGO || OL.VINGRUPO = DL.FONGRUPO || DL.FONCODIGO || DL.VINGRUPO "
              "AND O.CONTA_XML = D.CONTA_XML AND O.CLASSPI = D.CLASSPI" SICOM_CTB_AGRUPA(
                  "O", "DL") " ORDER BY O.CONTA");

// Pass 5, retentions compensated in the month's payments: they enter and leave the account of
// their detail.
SICOM_SQL(SqlRetencoesCompensadas,
    "SELECT " SICOM_CTB_CONTA(
        "C", "L") " AS FONTE, "
                  "CAST(COALESCE(SUM(CAST(A.VALOR AS NUMERIC(14, 2))), 0) AS DECIMAL(18, 2)) AS VALOR, "
                  "CAST(COALESCE(SUM(CAST(A.VALOR AS NUMERIC(14, 2))), 0) AS DECIMAL(18, 2)) AS SAIDAS "
                  "FROM DESCSUB A JOIN SUBORD S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB "
                  "JOIN DESPES P ON P.PKEMP = A.PKEMP JOIN RECDIS E ON E.FICHA = A.FICHA JOIN ORDPAG I ON "
                  "I.ORDPG = S.ORDPG "
                  "JOIN DESCON_DETALHE L ON L.CONTAD = A.CONTAD JOIN DESCON C ON C.CONTA = L.CONTA "
                  "WHERE I.DTPAG BETWEEN ? AND ? AND E.EMPRESA = ? AND A.VALOR > 0 AND UPPER(TRIM(A.COMP)) = 'S' "
                  "AND E.EXTRA = 'N'" SICOM_CTB_AGRUPA("C", "L"));

// Pass 6, transfers between different accounts and different sources: booked on the origin
// account under the destination's source, entering and leaving.
SICOM_SQL(SqlTransferenciasEntreFontes,
    "SELECT " SICOM_CTB_CONTA(
        "O", "DL") " AS FONTE, SUM(CAST(T.VALOR AS NUMERIC(14, 2))) AS VALOR, "
                   "SUM(CAST(T.VALOR AS NUMERIC(14, 2))) AS SAIDAS" SICOM_CTB_TRANSFERENCIAS
                   "AND O.CONTA_XML IS NOT NULL AND D.CONTA_XML IS NOT NULL AND O.CONTA_XML <> D.CONTA_XML "
                   "AND OL.FONGRUPO || OL.FONCODIGO || OL.VINGRUPO <> DL.FONGRUPO || DL.FONCODIGO || "
                   "DL.VINGRUPO" SICOM_CTB_AGRUPA("O", "DL") " ORDER BY O.CONTA");
// clang-format on

#undef SICOM_CTB_CONTA
#undef SICOM_CTB_AGRUPA
#undef SICOM_CTB_TRANSFERENCIAS
#undef SICOM_CTB_POR_DETALHE
#undef SICOM_CTB_SALDO
#undef SICOM_CTB_MOVIMENTA

// ------------------------------------------------------------------------- amounts

// Amounts in cents: every value the passes read has two decimals, so sums stay exact.
qint64 centavos(const Field& campo)
{
    if (campo.IsNull())
        return 0;
    const FieldDef& def = campo.Def();
    if (def.type != FieldType::Numeric)
        return CentavosDe(campo.AsFloat());
    qint64 valor = campo.RawValue().toLongLong();
    for (int escala = def.scale; escala < 2; ++escala)
        valor *= 10;
    for (int escala = def.scale; escala > 2; --escala) {
        const qint64 resto = valor % 10;
        valor = valor / 10 + (resto >= 5 ? 1 : resto <= -5 ? -1 : 0);
    }
    return valor;
}

// A fixed-width column of the scratch tables keeps the first characters of a longer value.
QString fixo(const QString& valor, int largura)
{
    return valor.left(largura);
}

// ------------------------------------------------------------------------- scratch tables

struct Saldos
{
    qint64 SaldoInicial = 0;
    qint64 Entradas = 0;
    qint64 Saidas = 0;
    qint64 SaldoFinal = 0;

    void Recalcular() { SaldoFinal = SaldoInicial + Entradas - Saidas; }
};

struct LinhaConta
{
    IdentificacaoConta Conta;
    QString Fonte; // empty in the table of accounts
    Saldos Valores;
    QStringList Chaves; // the cash-book rows of the month it counts (table of accounts only)
    QStringList Contas; // the registered accounts (DESCON) it counts (table of accounts only)
};

// One row per key. A new row goes in front of the rows already held, so the table is read
// from the row created last.
class TabelaContas
{
public:
    LinhaConta& Localizar(const IdentificacaoConta& conta, const QString& fonte)
    {
        const QString chave = conta.Banco + QChar(1) + conta.Agencia + QChar(1) + conta.ContaCorrente
            + QChar(1) + conta.DigVerif + QChar(1) + conta.TipoConta + QChar(1) + fonte;
        const auto achada = m_indice.constFind(chave);
        if (achada != m_indice.constEnd())
            return m_linhas[*achada];
        m_indice.insert(chave, int(m_linhas.size()));
        m_linhas.append({ conta, fonte, {}, {}, {} });
        return m_linhas.last();
    }

    // Read order: the row created last first.
    template <typename F> void ParaCada(F&& f) const
    {
        for (auto linha = m_linhas.crbegin(); linha != m_linhas.crend(); ++linha)
            f(*linha);
    }

    bool Vazia() const { return m_linhas.isEmpty(); }

private:
    QVector<LinhaConta> m_linhas;
    QHash<QString, int> m_indice;
};

// The six totals of records 90 and 91.
struct Totais
{
    qint64 AnteriorCaixa = 0, AnteriorBanco = 0, AnteriorVinculado = 0;
    qint64 SeguinteCaixa = 0, SeguinteBanco = 0, SeguinteVinculado = 0;
};

// The column of an account class: bank "01", linked "02", "04", "05", cash "03"; none else.
qint64* coluna(Totais& totais, const QString& tipoConta, bool anterior)
{
    if (tipoConta == QLatin1String("01"))
        return anterior ? &totais.AnteriorBanco : &totais.SeguinteBanco;
    if (tipoConta == QLatin1String("02") || tipoConta == QLatin1String("04")
        || tipoConta == QLatin1String("05"))
        return anterior ? &totais.AnteriorVinculado : &totais.SeguinteVinculado;
    if (tipoConta == QLatin1String("03"))
        return anterior ? &totais.AnteriorCaixa : &totais.SeguinteCaixa;
    return nullptr;
}

// Totals per organ and unit (records 90) and per organ, unit and source (records 91); the organ
// and unit are the window's for the whole run, so the keys reduce to the source.
class TabelaTotais
{
public:
    explicit TabelaTotais(bool porFonte)
        : m_porFonte(porFonte)
    {
    }

    void Somar(const QString& fonte, const QString& tipoConta, qint64 valor, bool anterior)
    {
        const QString chave = m_porFonte ? fixo(fonte, 6) : QString();
        auto achada = m_indice.constFind(chave);
        if (achada == m_indice.constEnd()) {
            achada = m_indice.insert(chave, int(m_linhas.size()));
            m_linhas.append({ chave, {} });
        }
        if (qint64* destino = coluna(m_linhas[*achada].second, tipoConta, anterior))
            *destino += valor;
    }

    template <typename F> void ParaCada(F&& f) const
    {
        for (auto linha = m_linhas.crbegin(); linha != m_linhas.crend(); ++linha)
            f(linha->first, linha->second);
    }

private:
    bool m_porFonte;
    QVector<QPair<QString, Totais>> m_linhas;
    QHash<QString, int> m_indice;
};

// ------------------------------------------------------------------------- passes

// The columns every pass gives, resolved once per query.
struct Passo
{
    Passo(ContextoRotina& contexto, const QString& sql)
        : consulta(contexto, sql)
        , Conta(consulta.Coluna(QStringLiteral("CONTA")))
        , Agencia(consulta.Coluna(QStringLiteral("AGENCIA")))
        , Banco(consulta.Coluna(QStringLiteral("BANCO")))
        , AgenciaXml(consulta.Coluna(QStringLiteral("AGENCIA_XML")))
        , ContaXml(consulta.Coluna(QStringLiteral("CONTA_XML")))
        , DvContaXml(consulta.Coluna(QStringLiteral("DV_CONTA_XML")))
        , ClassPi(consulta.Coluna(QStringLiteral("CLASSPI")))
        , Fonte(consulta.Coluna(QStringLiteral("FONTE")))
        , Valor(consulta.Coluna(QStringLiteral("VALOR")))
        , Saidas(consulta.Coluna(QStringLiteral("SAIDAS")))
    {
    }

    IdentificacaoConta ContaDaLinha(bool contaTce) const
    {
        const IdentificacaoConta id = IdentificarConta(
            { Conta.AsString(), Agencia.AsString(), Banco.AsString(), AgenciaXml.AsString(),
                ContaXml.AsString(), DvContaXml.AsString(), ClassPi.AsString() },
            contaTce);
        return { fixo(id.Banco, 3), fixo(id.Agencia, 4), fixo(id.ContaCorrente, 12), fixo(id.DigVerif, 1),
            fixo(id.TipoConta, 2) };
    }

    QString FonteDaLinha() const { return fixo(Fonte.AsString(), 6); }

    // Runs the pass and hands every row to f, one progress step each.
    template <typename F> void Executar(ArquivoEmGeracao& arquivo, const QVariantList& parametros, F&& f)
    {
        consulta.Abrir(parametros);
        arquivo.DefinirTotal(consulta.Quantidade());
        for (; !consulta.Fim(); consulta.Proxima()) {
            f();
            arquivo.Progresso();
        }
    }

    Consulta consulta;
    Field Conta, Agencia, Banco, AgenciaXml, ContaXml, DvContaXml, ClassPi, Fonte, Valor, Saidas;
};

struct Escrita
{
    ArquivoEmGeracao& arquivo;
    QString orgao;
    QString unidade;
    OrigemCampos entidade; // of the organ and unit

    // The organ and unit, then the fields of the row origem names.
    Registro Inicio(const char* tipo, const OrigemCampos& origem) const
    {
        Registro registro = arquivo.Novo(QLatin1String(tipo));
        registro.Origem(entidade)
            .Campo(N, orgao, 2, QStringLiteral("Código do Órgão"))
            .Campo(N, unidade, 2, QStringLiteral("Código da Unidade"))
            .Origem(origem);
        return registro;
    }

    static QString NomeConta(const IdentificacaoConta& conta)
    {
        return ContaBancariaOrigem(
            conta.Banco, conta.Agencia, conta.ContaCorrente, conta.DigVerif, conta.TipoConta);
    }

    static void Conta(Registro& registro, const IdentificacaoConta& conta)
    {
        registro.Campo(N, conta.Banco, 3, QStringLiteral("Código do Banco"))
            .Campo(N, conta.Agencia, 4, QStringLiteral("Código da Agência"))
            .Campo(N, conta.ContaCorrente, 12, QStringLiteral("Conta Corrente"))
            .Campo(S, conta.DigVerif, 1)
            .Campo(N, conta.TipoConta, 2, QStringLiteral("Tipo da Conta"));
    }

    static void Saldos90(Registro& registro, const Totais& t)
    {
        for (qint64 valor : { t.AnteriorCaixa, t.AnteriorBanco, t.AnteriorVinculado, t.SeguinteCaixa,
                 t.SeguinteBanco, t.SeguinteVinculado })
            registro.Campo(V, TextoCentavos(valor), 13);
    }
};

} // namespace

IdentificacaoConta IdentificarConta(const DadosContaBancaria& conta, bool contaTce)
{
    IdentificacaoConta id;
    id.TipoConta = StrZero(conta.ClassPi, 2);
    const QString classe = AllTrim(conta.ClassPi);
    const struct
    {
        const char* classe;
        QChar digito;
    } preenchidas[] = { { "3", u'9' }, { "4", u'8' }, { "5", u'7' } };
    for (const auto& p : preenchidas)
        if (classe == QLatin1String(p.classe)) {
            id.Banco = QString(3, p.digito);
            id.Agencia = QString(4, p.digito);
            id.ContaCorrente = QString(12, p.digito);
            id.DigVerif = QString(p.digito);
            return id;
        }
    id.Banco = StrZero(conta.Banco.left(3), 3);
    if (contaTce) {
        id.Agencia = StrZero(OnlyDigit(conta.AgenciaXml).left(4), 4);
        id.ContaCorrente = StrZero(conta.ContaXml, 12);
        id.DigVerif = OnlyDigit_Carac(conta.DvContaXml);
    } else {
        id.Agencia = StrZero(OnlyDigit(conta.Agencia).left(4), 4);
        const QString numero = OnlyDigit_Carac(conta.Conta);
        id.DigVerif = Right(numero, 1);
        const QString semBrancos = AllTrim(numero);
        id.ContaCorrente = StrZero(semBrancos.left(qMax<qsizetype>(0, semBrancos.size() - 1)), 12);
    }
    return id;
}

namespace {

// The bank and cash file: six passes over the month's statements fill the tables of accounts
// and of accounts by source, from which records 10 and 11 are written, and the totals of records
// 90 and 91 (the previous year's balances and the balances carried to the next month).
class RotinaCtb
{
public:
    // In January the period starts on the 2nd: the 1st holds the year's opening entries, which
    // belong to the opening balance.
    RotinaCtb(ContextoRotina& contexto, ArquivoEmGeracao& arquivo)
        : m_contexto(contexto)
        , m_arquivo(arquivo)
        , m_escrita { arquivo, contexto.Escolhas().Orgao, contexto.Escolhas().Unidade,
            contas::DaEntidade(contexto.Estado().CodENTIDADE) }
        , m_primeiroDia(contexto.Estado().Exerc.toInt(), contexto.Estado().Mes.toInt(), 1)
        , m_inicio(m_primeiroDia.month() == 1 ? m_primeiroDia.addDays(1) : m_primeiroDia)
        , m_fim(m_primeiroDia.addMonths(1).addDays(-1))
        , m_aberturaDoAno(m_primeiroDia.year(), 1, 1)
        , m_empresa(contexto.Estado().CodENTIDADE.trimmed().toInt())
        , m_contaTce(contexto.Estado().ContaTce)
    {
    }

    void Executar()
    {
        VerificarOrgao();
        SaldoExercicioAnterior();
        SaldoInicial();
        Movimentos();
        TransferenciasMesmaConta();
        RetencoesCompensadas();
        TransferenciasEntreFontes();
        m_contas.ParaCada([this](const LinhaConta& conta) {
            EscreverConta(conta);
            m_fontes.ParaCada([this, &conta](const LinhaConta& fonte) {
                if (MesmaConta(fonte.Conta, conta.Conta))
                    EscreverFonte(fonte);
            });
        });
        SomarSaldosSeguintes();
        m_totais.ParaCada([this](const QString&, const Totais& t) {
            EscreverTotal(t);
            m_totaisPorFonte.ParaCada([this](const QString& fonte, const Totais& porFonte) {
                EscreverTotalDaFonte(fonte, porFonte);
            });
        });
    }

private:
    static bool MesmaConta(const IdentificacaoConta& a, const IdentificacaoConta& b)
    {
        return a.Banco == b.Banco && a.Agencia == b.Agencia && a.ContaCorrente == b.ContaCorrente
            && a.DigVerif == b.DigVerif && a.TipoConta == b.TipoConta;
    }

    void VerificarOrgao();
    // Pass 1: only the totals of records 90 and 91.
    void SaldoExercicioAnterior();
    // Passes 2 to 6 go into both tables the same way.
    void SaldoInicial();
    void Movimentos();
    void TransferenciasMesmaConta();
    void RetencoesCompensadas();
    void TransferenciasEntreFontes();
    // Runs a pass whose rows move each value's entries and exits alike (sinal: +1 adds, -1 takes).
    void EntradasESaidas(const QString& sql, const QVariantList& parametros, int sinal);
    template <typename F> void Ambas(const Passo& passo, F&& alterar)
    {
        const IdentificacaoConta conta = passo.ContaDaLinha(m_contaTce);
        alterar(m_contas.Localizar(conta, QString()).Valores);
        alterar(m_fontes.Localizar(conta, passo.FonteDaLinha()).Valores);
    }
    // The registered account of the pass's row, which the record 10 of its court account
    // reports (several registered accounts may share one).
    void AnotarConta(const Passo& passo)
    {
        QStringList& contas = m_contas.Localizar(passo.ContaDaLinha(m_contaTce), QString()).Contas;
        const QString chave = BaseArquivo::ChaveDaTabela(QStringLiteral("DESCON"), passo.Conta.AsString());
        if (!contas.contains(chave))
            contas << chave;
    }
    // Balances carried to the next month, per class and per source.
    void SomarSaldosSeguintes();

    void EscreverConta(const LinhaConta& conta); // 10
    // Record 11, and what it moved for the funding-source comparison.
    void EscreverFonte(const LinhaConta& fonte);
    // Records 90 and 91: the organ and unit are the window's, so there is at most one record 90.
    void EscreverTotal(const Totais& t);
    void EscreverTotalDaFonte(const QString& fonte, const Totais& t);

    ContextoRotina& m_contexto;
    ArquivoEmGeracao& m_arquivo;
    const Escrita m_escrita;
    const QDate m_primeiroDia, m_inicio, m_fim, m_aberturaDoAno;
    const QVariant m_empresa;
    const bool m_contaTce;

    TabelaContas m_contas; // CdsTempCtb1
    TabelaContas m_fontes; // CdsTempCtb2
    TabelaTotais m_totais { false }; // CdsTempCtb3
    TabelaTotais m_totaisPorFonte { true }; // CdsTempCtb4
};

void RotinaCtb::VerificarOrgao()
{
    if (Empty(m_escrita.orgao))
        m_contexto.Gera().Log(m_contexto.Estado().Arq, QStringLiteral("Código do Órgão"),
            QStringLiteral("O código do órgão não pode ser vazio"),
            DaEntidade(m_contexto.Estado().CodENTIDADE), QStringLiteral("campo Órgão"), 0);
}

void RotinaCtb::SaldoExercicioAnterior()
{
    Passo passo(m_contexto, SqlSaldoExercicioAnterior);
    passo.Executar(m_arquivo, { m_aberturaDoAno, m_empresa }, [&] {
        const QString tipo = passo.ContaDaLinha(m_contaTce).TipoConta;
        const qint64 valor = centavos(passo.Valor);
        m_totais.Somar(QString(), tipo, valor, true);
        m_totaisPorFonte.Somar(passo.FonteDaLinha(), tipo, valor, true);
    });
}

void RotinaCtb::SaldoInicial()
{
    Passo passo(m_contexto, SqlSaldoInicial);
    passo.Executar(m_arquivo, { m_inicio, m_empresa, m_inicio }, [&] {
        const qint64 valor = centavos(passo.Valor);
        Ambas(passo, [valor](Saldos& s) {
            s.SaldoInicial += valor;
            s.SaldoFinal += valor;
            s.Entradas = 0;
            s.Saidas = 0;
        });
        AnotarConta(passo);
    });
}

void RotinaCtb::Movimentos()
{
    Passo passo(m_contexto, SqlMovimentos);
    const Field chaves = passo.consulta.Coluna(QStringLiteral("CHAVES"));
    passo.Executar(m_arquivo, { m_inicio, m_fim, m_empresa, m_inicio }, [&] {
        const qint64 entradas = centavos(passo.Valor);
        const qint64 saidas = centavos(passo.Saidas);
        Ambas(passo, [=](Saldos& s) {
            s.Entradas += entradas;
            s.Saidas += saidas;
            s.Recalcular();
        });
        QStringList& lancamentos = m_contas.Localizar(passo.ContaDaLinha(m_contaTce), QString()).Chaves;
        for (const QString& nLanc : chaves.AsString().split(u' ', Qt::SkipEmptyParts))
            lancamentos << BaseArquivo::ChaveDaTabela(QStringLiteral("ORDCAI"), nLanc);
        AnotarConta(passo);
    });
}

void RotinaCtb::EntradasESaidas(const QString& sql, const QVariantList& parametros, int sinal)
{
    Passo passo(m_contexto, sql);
    passo.Executar(m_arquivo, parametros, [&] {
        const qint64 valor = sinal * centavos(passo.Valor);
        Ambas(passo, [valor](Saldos& s) {
            s.Entradas += valor;
            s.Saidas += valor;
            s.Recalcular();
        });
    });
}

void RotinaCtb::TransferenciasMesmaConta()
{
    EntradasESaidas(SqlTransferenciasMesmaConta, { m_empresa, m_empresa, m_inicio, m_fim }, -1);
}

void RotinaCtb::RetencoesCompensadas()
{
    EntradasESaidas(SqlRetencoesCompensadas, { m_primeiroDia, m_fim, m_empresa }, 1);
}

void RotinaCtb::TransferenciasEntreFontes()
{
    EntradasESaidas(SqlTransferenciasEntreFontes, { m_empresa, m_empresa, m_inicio, m_fim }, 1);
}

void RotinaCtb::SomarSaldosSeguintes()
{
    m_fontes.ParaCada([this](const LinhaConta& fonte) {
        m_totais.Somar(QString(), fonte.Conta.TipoConta, fonte.Valores.SaldoFinal, false);
        m_totaisPorFonte.Somar(fonte.Fonte, fonte.Conta.TipoConta, fonte.Valores.SaldoFinal, false);
    });
}

void RotinaCtb::EscreverConta(const LinhaConta& conta)
{
    Registro registro10
        = m_escrita.Inicio("10", { Escrita::NomeConta(conta.Conta), contas::OndeContaCorrente });
    Escrita::Conta(registro10, conta.Conta);
    registro10.Campo(V, TextoCentavos(conta.Valores.SaldoInicial), 13)
        .Campo(V, TextoCentavos(conta.Valores.Entradas), 13)
        .Campo(V, TextoCentavos(conta.Valores.Saidas), 13)
        .Campo(V, TextoCentavos(conta.Valores.SaldoFinal), 13)
        .Brancos(10)
        // The month's cash-book rows move the account by what came in less what went out (the
        // transfers within it and the compensated retentions add to both).
        .Base(conta.Chaves,
            ValorEscrito(TextoCentavos(conta.Valores.Entradas))
                - ValorEscrito(TextoCentavos(conta.Valores.Saidas)))
        // The registered accounts whose balance or movements it counts.
        .BaseSemValor(conta.Contas);
    m_arquivo.Gravar(registro10);
}

void RotinaCtb::EscreverFonte(const LinhaConta& fonte)
{
    const IdentificacaoConta& id = fonte.Conta;
    Registro registro11 = m_escrita.Inicio("11",
        { QStringLiteral("fonte ") + fonte.Fonte + QStringLiteral(" da ") + Escrita::NomeConta(id),
            contas::OndeContaCorrente });
    Escrita::Conta(registro11, id);
    registro11.Campo(N, fonte.Fonte, 6, QStringLiteral("Fonte de Recurso"))
        .Campo(V, TextoCentavos(fonte.Valores.SaldoInicial), 13)
        .Campo(V, TextoCentavos(fonte.Valores.Entradas), 13)
        .Campo(V, TextoCentavos(fonte.Valores.Saidas), 13)
        .Campo(V, TextoCentavos(fonte.Valores.SaldoFinal), 17);
    m_arquivo.Gravar(registro11);
    const auto comparar = [&](const QString& tipo, qint64 valor) {
        m_contexto.Gera().GravarARQ_FR_Comparativo(StrZero(id.Banco, 3), StrZero(id.Agencia, 4),
            StrZero(id.ContaCorrente, 12), id.DigVerif, StrZero(id.TipoConta, 1), StrZero(fonte.Fonte, 6),
            tipo, QStringLiteral("CTB"), double(valor) / 100.0);
    };
    comparar(QStringLiteral("ENT"), fonte.Valores.Entradas);
    comparar(QStringLiteral("SAI"), fonte.Valores.Saidas);
}

void RotinaCtb::EscreverTotal(const Totais& t)
{
    // The totals are the sums of the entity's accounts.
    Registro registro90 = m_escrita.Inicio("90",
        { QStringLiteral("contas bancárias da ") + m_escrita.entidade.linha, contas::OndeContaCorrente });
    Escrita::Saldos90(registro90, t);
    registro90.Brancos(6);
    m_arquivo.Gravar(registro90);
}

void RotinaCtb::EscreverTotalDaFonte(const QString& fonte, const Totais& t)
{
    Registro registro91 = m_escrita.Inicio("91",
        { QStringLiteral("fonte ") + fonte + QStringLiteral(" das contas bancárias da ")
                + m_escrita.entidade.linha,
            contas::OndeContaCorrente });
    registro91.Campo(N, fonte, 6, QStringLiteral("Fonte de Recurso"));
    Escrita::Saldos90(registro91, t);
    m_arquivo.Gravar(registro91);
}

} // namespace

void ANEXO_II_CTB(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("CTB") + contexto.Estado().MesAno);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 – Contas Bancárias/Caixa"));
    RotinaCtb(contexto, arquivo).Executar();
    arquivo.Fechar();
}

} // namespace sicom
