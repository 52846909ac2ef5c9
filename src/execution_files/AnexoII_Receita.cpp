#include "execution_files/AnexoII_Receita.h"

#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/ClientDataSet.h"
#include "execution_files/AnexoII_Comum.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/BaseArquivo.h"
#include "generation/ChaveLnc.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/GeraSicom.h"
#include "generation/LeituraCodigos.h"
#include "generation/Ret.h"
#include "generation/TabelaReceitasTce.h"
#include "generation/TabelaTrailers.h"
#include "generation/VerificaClassificacao.h"

#include <QDate>
#include <QHash>
#include <QVector>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace sicom {

namespace {

using enum TipoCampo;

const QString ResolverRubrica = QStringLiteral("Procure o Código de Receita e Altere para um válido.");

// A rubric's row in the court revenue codes of this program.
OrigemCampos RubricaOrigem(const QString& rubrica)
{
    return { QStringLiteral("rubrica ") + rubrica, OndeConfigReceitas };
}
constexpr int TamanhoRubrica = 9;
// Where the receipts whose sums the files write are kept.
const QString OndeLancamentosReceita = Onde(Tela::ContasLancamentosReceita);

// ------------------------------------------------------------------------- statements

// Receipts that count for a rubric: collections of an ordinary rubric, the (negative)
// deductions of a deduction rubric.
#define SICOM_SINAL_RECEITA                                                                                  \
    " AND ((COALESCE(D.COD_MS, '') STARTING WITH '9' AND R.VAREC < 0)"                                       \
    " OR (NOT (COALESCE(D.COD_MS, '') STARTING WITH '9') AND R.VAREC > 0))"

SICOM_SQL(SqlRecDeducaoSemFicha,
    "SELECT DISTINCT R.NLANC FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
    "INNER JOIN RECTAB T ON T.CODRE = D.CODRE WHERE D.EMPRESA = ? AND D.EXTRA = 'N' "
    "AND R.DTLAN BETWEEN ? AND ? AND D.CODRE STARTING WITH '95' AND T.TIPO = 'A' "
    "AND R.FICHADEDUZ IS NULL ORDER BY R.NLANC");

// Receipts that would count without an amount, or count for their rubric but not for its
// accounts because they have no history.
SICOM_SQL(SqlRecLancamentosIncompletos,
    "SELECT R.NLANC, R.VAREC, R.HISTO FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
    "WHERE D.EMPRESA = ? AND D.EXTRA = 'N' AND R.DTLAN BETWEEN ? AND ? "
    "AND (R.VAREC IS NULL OR (R.HISTO IS NULL" SICOM_SINAL_RECEITA ")) ORDER BY R.NLANC");

SICOM_SQL(SqlRecLancamentosDoMes,
    "SELECT R.NLANC, SUBSTRING(D.COD_MS FROM 1 FOR 8) AS COD_MS FROM RECEIT R "
    "INNER JOIN RECDIS D ON D.FICHA = R.FICHA WHERE D.EMPRESA = ? AND R.DTREC BETWEEN ? AND ? "
    "AND R.VAREC <> 0 ORDER BY R.NLANC");

// The forecast of each rubric, with the revenue lines it adds up (FICHAS).
SICOM_SQL(SqlRecPrevisao,
    "SELECT SUBSTRING(D.COD_MS FROM 1 FOR 10) AS RUBRICA, MAX(T.NOMRE) AS NOMRE, "
    "SUM(N.ORCADA_ATUAL) AS VALOR, LIST(CAST(D.FICHA AS VARCHAR(12)), ' ') AS FICHAS FROM RECEITA_NIVEL(?, "
    "?) N INNER JOIN RECDIS D ON D.FICHA = N.FICHA "
    "INNER JOIN RECTAB T ON T.CODRE = D.CODRE WHERE D.EMPRESA = ? AND D.EXTRA = 'N' AND T.TIPO = 'A' "
    "GROUP BY 1 ORDER BY 1");

// The month's and the year's collection of each rubric, whatever the rubric's kind in the suite
// (synthetic rubrics are pointed out by the court's table): the receipts are summed per revenue
// line first, so the year's receipts are read once and joined per line, not per receipt. The
// counts say whether any receipt counts, as a row of a query grouped by rubric would. The
// database holds one year, so everything up to the month's end is the year's collection.
SICOM_SQL(SqlRecArrecadado,
    "SELECT SUBSTRING(D.COD_MS FROM 1 FOR 10) AS RUBRICA, MAX(T.NOMRE) AS NOMRE, "
    "SUM(IIF(COALESCE(D.COD_MS, '') STARTING WITH '9', X.NEG_MES, X.POS_MES)) AS VALOR_MES, "
    "SUM(IIF(COALESCE(D.COD_MS, '') STARTING WITH '9', X.QTD_NEG_MES, X.QTD_POS_MES)) AS QTD_MES, "
    "SUM(IIF(COALESCE(D.COD_MS, '') STARTING WITH '9', X.NEG, X.POS)) AS VALOR_ACUMULADO, "
    "SUM(IIF(COALESCE(D.COD_MS, '') STARTING WITH '9', X.QTD_NEG, X.QTD_POS)) AS QTD_ACUMULADO "
    "FROM (SELECT R.FICHA, SUM(IIF(R.VAREC > 0, R.VAREC, 0)) AS POS, SUM(IIF(R.VAREC < 0, R.VAREC, 0)) AS "
    "NEG, "
    "SUM(IIF(R.VAREC > 0, 1, 0)) AS QTD_POS, SUM(IIF(R.VAREC < 0, 1, 0)) AS QTD_NEG, "
    "SUM(IIF(R.VAREC > 0 AND R.DTLAN >= :INICIO, R.VAREC, 0)) AS POS_MES, "
    "SUM(IIF(R.VAREC < 0 AND R.DTLAN >= :INICIO, R.VAREC, 0)) AS NEG_MES, "
    "SUM(IIF(R.VAREC > 0 AND R.DTLAN >= :INICIO, 1, 0)) AS QTD_POS_MES, "
    "SUM(IIF(R.VAREC < 0 AND R.DTLAN >= :INICIO, 1, 0)) AS QTD_NEG_MES "
    "FROM RECEIT R WHERE R.DTLAN <= :FIM GROUP BY R.FICHA) X "
    "INNER JOIN RECDIS D ON D.FICHA = X.FICHA LEFT JOIN RECTAB T ON T.CODRE = D.CODRE "
    "WHERE D.EMPRESA = :EMPRESA AND D.EXTRA = 'N' GROUP BY 1 ORDER BY 1");

// The month's receipts of every rubric by account and funding source, in one ordered query
// (rubric, account, source) instead of one query per rubric. The receipts are summed per
// revenue line and account first, so the account columns are worked out per account, not per
// receipt. A receipt without a history counts nothing here (one whose history begins with
// "Receita Desc." counts, its line being a budget line); whether it has one is decided in the
// union, so the long history text is not carried through the grouping's sort. The counts keep
// the rows that a query over the receipts themselves would give.
QString sqlRecContas(bool contaTce)
{
    return QStringLiteral("SELECT SUBSTRING(D.COD_MS FROM 1 FOR 10) AS RUBRICA,")
        + TGeraSicom::PreparaSQL_ContaCorrente(QStringLiteral("H"), contaTce)
        + QStringLiteral(
            " DD.FONGRUPO || DD.FONCODIGO || DD.VINGRUPO AS FONTE, "
            "SUM(IIF(COALESCE(D.COD_MS, '') STARTING WITH '9', X.NEG, X.POS)) AS VALOR, "
            "LIST(IIF(COALESCE(D.COD_MS, '') STARTING WITH '9', X.LNEG, X.LPOS), ' ') AS LANCAMENTOS "
            "FROM (SELECT Y.FICHA, Y.CONTA, Y.CONTAD, "
            "LIST(IIF(Y.VAREC > 0 AND Y.COM_HISTORICO = 1, CAST(Y.NLANC AS VARCHAR(12)), NULL), ' ') AS "
            "LPOS, "
            "LIST(IIF(Y.VAREC < 0 AND Y.COM_HISTORICO = 1, CAST(Y.NLANC AS VARCHAR(12)), NULL), ' ') AS "
            "LNEG, "
            "SUM(IIF(Y.VAREC > 0 AND Y.COM_HISTORICO = 1, Y.VAREC, 0)) AS POS, "
            "SUM(IIF(Y.VAREC < 0 AND Y.COM_HISTORICO = 1, Y.VAREC, 0)) AS NEG, "
            "SUM(IIF(Y.VAREC > 0, 1, 0)) AS QTD_POS, SUM(IIF(Y.VAREC < 0, 1, 0)) AS QTD_NEG "
            "FROM (SELECT R.FICHA, R.CONTA, R.CONTAD, R.VAREC, 1 AS COM_HISTORICO, R.NLANC FROM RECEIT R "
            "WHERE R.DTLAN BETWEEN :INICIO AND :FIM AND R.HISTO IS NOT NULL "
            "UNION ALL SELECT R.FICHA, R.CONTA, R.CONTAD, R.VAREC, 0, R.NLANC FROM RECEIT R "
            "WHERE R.DTLAN BETWEEN :INICIO AND :FIM AND R.HISTO IS NULL) Y "
            "GROUP BY Y.FICHA, Y.CONTA, Y.CONTAD) X "
            "INNER JOIN RECDIS D ON D.FICHA = X.FICHA INNER JOIN RECTAB T ON T.CODRE = D.CODRE "
            "INNER JOIN DESCON_DETALHE DD ON DD.CONTAD = X.CONTAD INNER JOIN DESCON H ON H.CONTA = X.CONTA "
            "WHERE D.EMPRESA = :EMPRESA AND D.EXTRA = 'N' AND T.TIPO = 'A' GROUP BY 1, 2, 3, 4, 5, 6 "
            "HAVING SUM(IIF(COALESCE(D.COD_MS, '') STARTING WITH '9', X.QTD_NEG, X.QTD_POS)) > 0 "
            "ORDER BY 1, 2, 3, 4, 5, 6");
}
const SqlRegistrado SqlRecContas(__FILE__, sqlRecContas(false));
const SqlRegistrado SqlRecContasTce(__FILE__, sqlRecContas(true));

SICOM_SQL(SqlAreRubricas,
    "SELECT SUBSTRING(D.COD_MS FROM 1 FOR 10) AS RUBRICA, D.COD_MS, SUM(R.VAREC) AS VALOR, "
    "LIST(CAST(R.NLANC AS VARCHAR(12)), ' ') AS LANCAMENTOS FROM RECEIT R INNER JOIN "
    "RECDIS D ON D.FICHA = R.FICHA INNER JOIN DESCON H ON H.CONTA = R.CONTA "
    "WHERE D.EMPRESA = ? AND D.EXTRA = 'N' AND R.DTLAN BETWEEN ? AND ? "
    "AND NOT (COALESCE(D.COD_MS, '') STARTING WITH '9') AND R.VAREC < 0 GROUP BY 1, 2 ORDER BY 1, 2");

// Every annulled rubric's accounts and sources in one ordered query.
QString sqlAreContas(bool contaTce)
{
    return QStringLiteral("SELECT SUBSTRING(D.COD_MS FROM 1 FOR 10) AS RUBRICA,")
        + TGeraSicom::PreparaSQL_ContaCorrente(QStringLiteral("H"), contaTce)
        + QStringLiteral(
            " DD.FONGRUPO || DD.FONCODIGO || DD.VINGRUPO AS FONTE, SUM(R.VAREC) AS VALOR "
            "FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
            "INNER JOIN DESCON_DETALHE DD ON DD.CONTAD = R.CONTAD INNER JOIN DESCON H ON H.CONTA = R.CONTA "
            "WHERE D.EMPRESA = ? AND D.EXTRA = 'N' AND R.DTLAN BETWEEN ? AND ? "
            "AND NOT (COALESCE(D.COD_MS, '') STARTING WITH '9') AND R.VAREC < 0 "
            "GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2, 3, 4, 5, 6");
}
const SqlRegistrado SqlAreContas(__FILE__, sqlAreContas(false));
const SqlRegistrado SqlAreContasTce(__FILE__, sqlAreContas(true));

#undef SICOM_SINAL_RECEITA

// ------------------------------------------------------------------------- helpers

QVariant inteiroOuNulo(const QString& texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? QVariant(valor) : QVariant();
}

QString entreAspas(const QString& texto)
{
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

bool rubricaDeDeducao(const QString& rubrica)
{
    return rubrica.startsWith(QLatin1Char('9'));
}

// Amounts are added up in ten-thousandths: each value taken to four decimal places, as the
// court's files expect the sums of the amounts they list.
qint64 dezMilesimos(const Field& campo)
{
    return campo.IsNull() ? 0 : std::llround(campo.AsFloat() * 10000.0);
}

QString textoValor(qint64 valor)
{
    const qint64 absoluto = valor < 0 ? -valor : valor;
    return (valor < 0 ? QStringLiteral("-") : QString()) + QString::number(absoluto / 10000)
        + QLatin1Char('.') + QStringLiteral("%1").arg(absoluto % 10000, 4, 10, QLatin1Char('0'));
}

// A court revenue code longer than the nine positions both files give it: it cannot widen the
// line, so the file writes nine positions and says which.
void verificarTamanhoRubrica(ArquivoEmGeracao& arquivo, const QString& rubrica, const QString& gravada)
{
    if (rubrica.size() <= TamanhoRubrica)
        return;
    arquivo.Log(QStringLiteral("Rubrica"),
        QStringLiteral(
            "O Código da Receita %1 tem %2 posições, mas o leiaute do TCE admite %3; no arquivo %4 foi "
            "gravado %5.")
            .arg(entreAspas(rubrica))
            .arg(rubrica.size())
            .arg(TamanhoRubrica)
            .arg(CodigoDoArquivo(arquivo.Estado().NomeARQ), entreAspas(gravada)),
        RubricaOrigem(rubrica), ResolverRubrica);
}

// The month's receipts by account and source (one row per rubric, account and source).
struct LinhaContaFonte
{
    QString Banco, Agencia, ContaCorrente, TipoConta, Fonte;
    qint64 Valor = 0;
    QStringList Lancamentos; // REC: the receipts the row adds up
};

class ContasPorRubrica
{
public:
    // comLancamentos: the query lists the receipts of each row (LANCAMENTOS).
    void Carregar(Consulta& consulta, bool comLancamentos = false)
    {
        const Field rubrica = consulta.Coluna(QStringLiteral("RUBRICA"));
        const Field banco = consulta.Coluna(QStringLiteral("BANCO"));
        const Field agencia = consulta.Coluna(QStringLiteral("AGENCIA"));
        const Field conta = consulta.Coluna(QStringLiteral("CONTACORRENTE"));
        const Field tipo = consulta.Coluna(QStringLiteral("TIPOCONTA"));
        const Field fonte = consulta.Coluna(QStringLiteral("FONTE"));
        const Field valor = consulta.Coluna(QStringLiteral("VALOR"));
        const std::optional<Field> lancamentos = comLancamentos
            ? std::optional<Field>(consulta.Coluna(QStringLiteral("LANCAMENTOS")))
            : std::nullopt;
        for (; !consulta.Fim(); consulta.Proxima())
            m_linhas[rubrica.AsString()].append({ banco.AsString(), agencia.AsString(), conta.AsString(),
                tipo.AsString(), fonte.AsString(), dezMilesimos(valor),
                lancamentos ? lancamentos->AsString().split(u' ', Qt::SkipEmptyParts) : QStringList() });
    }

    QVector<LinhaContaFonte> Da(const QString& rubrica) const { return m_linhas.value(rubrica); }

private:
    QHash<QString, QVector<LinhaContaFonte>> m_linhas;
};

// Normalises the row's account into the run's bank-account values. They are cleared first: an
// account without a class is logged and must not be written with the data of the account
// normalised before it.
void normalizarConta(ContextoRotina& contexto, const LinhaContaFonte& linha)
{
    EstadoGeracao& estado = contexto.Estado();
    estado.VarTipoConta.clear();
    estado.VarBanco.clear();
    estado.VarAgencia.clear();
    estado.VarContaCor.clear();
    estado.VarDigVerif.clear();
    contexto.Gera().VerificaTipoContaCorrente(
        linha.TipoConta, estado.CodENTIDADE, linha.Banco, linha.Agencia, linha.ContaCorrente);
}

// Where the fields of a rubric's records come from: the entity (organ and unit), the rubric's
// court code and the receipts its amounts add up.
struct OrigensRubrica
{
    OrigensRubrica(const QString& empresa, const QString& rubrica)
        : entidade { EntidadeOrigem(empresa), OndeEntidade }
        , rubrica { QStringLiteral("rubrica ") + rubrica, OndeConfigReceitas }
        , receitas { QStringLiteral("lançamentos da ") + this->rubrica.linha, OndeLancamentosReceita }
    {
    }

    // The fields of an account of the rubric, and the rubric's receipts in that account.
    std::pair<OrigemCampos, OrigemCampos> DaConta(
        const QString& banco, const QString& agencia, const QString& conta, const QString& digito) const
    {
        const QString daConta = ContaBancariaOrigem(banco, agencia, conta, digito);
        return { { daConta, OndeContaCorrente },
            { receitas.linha + QStringLiteral(" na ") + daConta, OndeLancamentosReceita } };
    }

    OrigemCampos entidade, rubrica, receitas;
};

// Organ, unit and rubric, the first fields of every record of both files; the fields after them
// stay the rubric's.
Registro inicioRubrica(ArquivoEmGeracao& arquivo, const char* tipo, const EscolhasGeracao& janela,
    const OrigensRubrica& origens, TipoCampo tipoRubrica, const QString& rubrica)
{
    Registro registro = arquivo.Novo(QLatin1String(tipo));
    registro.Origem(origens.entidade)
        .Campo(N, janela.Orgao, 2, QStringLiteral("Código do Órgão"))
        .Campo(N, janela.Unidade, 2, QStringLiteral("Código da Unidade"))
        .Origem(origens.rubrica)
        .Campo(tipoRubrica, rubrica, TamanhoRubrica, QStringLiteral("Rubrica"));
    return registro;
}

// The account fields of the records 11 and 12 (bank to account type), with the account's origin.
void camposConta(Registro& registro, const OrigemCampos& origem, const QString& banco, const QString& agencia,
    const QString& conta, const QString& digito, const QString& tipo)
{
    registro.Origem(origem);
    // An account without class is named by its own check and goes with no bank data.
    if (LerCodigo(tipo).isEmpty()) {
        registro.NumeroOuZero(banco, 3, QStringLiteral("Código do Banco"))
            .NumeroOuZero(agencia, 4, QStringLiteral("Código da Agência"))
            .NumeroOuZero(conta, 12, QStringLiteral("Número da Conta Corrente"))
            .Campo(S, digito, 1)
            .NumeroOuZero(tipo, 2, QStringLiteral("Tipo de Conta"));
        return;
    }
    registro.Campo(N, banco, 3, QStringLiteral("Código do Banco"))
        .Campo(N, agencia, 4, QStringLiteral("Código da Agência"))
        .Campo(N, conta, 12, QStringLiteral("Número da Conta Corrente"))
        .Campo(S, digito, 1)
        .Campo(N, tipo, 2, QStringLiteral("Tipo de Conta"));
}

// ------------------------------------------------------------------------- REC

// The rubrics of the month with their accounts and their sources, each level in the order in
// which its rows were first met (one counter numbers the rows of the three levels).
class AgregacaoREC
{
public:
    struct Fonte
    {
        QString Codigo;
        qint64 Valor = 0;
    };
    struct Conta
    {
        QString Banco, Agencia, ContaCor, DigVerif, TipoConta;
        qint64 Valor = 0;
        QVector<int> Fontes;
        QStringList Lancamentos; // the receipts its amount adds up
    };
    struct Rubrica
    {
        QString Codigo; // the nine positions the file gives it
        QString Nome;
        qint64 Previsto = 0, Mes = 0, Acumulado = 0;
        QVector<int> Contas;
        QStringList Fichas; // the revenue lines its forecast adds up, as the base reports them
    };

    AgregacaoREC(ArquivoEmGeracao& arquivo, const TabelaReceitasTce& tabela)
        : m_arquivo(arquivo)
        , m_tabela(tabela)
    {
    }

    // The rubric check of each pass; gives the name the rubric is written with.
    QString VerificarRubrica(const QString& rubrica, qint64 valor, const QString& nomeProprio)
    {
        verificarTamanhoRubrica(m_arquivo, rubrica, RubricaREC(rubrica));
        const TabelaReceitasTce::Rubrica* daTabela = m_tabela.Buscar(rubrica);
        if (!daTabela) {
            m_arquivo.Log(QStringLiteral("Rubrica não Encontrada"),
                QStringLiteral("O Código da Receita ") + entreAspas(rubrica)
                    + QStringLiteral(" não foi encontrada na tabela de Receitas do TCE"),
                RubricaOrigem(rubrica), ResolverRubrica);
            // Its own name in the suite, never the name of a rubric checked before it.
            return TrimControle(nomeProprio);
        }
        // Rounded to cents, halves away from zero: above zero from half a cent.
        if (daTabela->Sintetica && valor >= 50)
            m_arquivo.Log(QStringLiteral("Rubrica não pode aceitar Valor"),
                QStringLiteral("O Código da Receita ") + entreAspas(rubrica)
                    + QStringLiteral(" não  pode aceitar valores por ser uma conta ")
                    + entreAspas(QStringLiteral("Sintética")),
                RubricaOrigem(rubrica),
                QStringLiteral("Procure o Código de Receita e Altere para uma Conta Analitica."));
        return daTabela->Especificacao;
    }

    Rubrica& LinhaRubrica(const QString& rubrica)
    {
        const QString chave = rubrica.left(TamanhoRubrica);
        auto encontrada = m_indiceRubricas.constFind(chave);
        if (encontrada != m_indiceRubricas.constEnd())
            return m_rubricas[*encontrada];
        m_indiceRubricas.insert(chave, int(m_rubricas.size()));
        m_rubricas.append({ chave, QString(), 0, 0, 0, {}, {} });
        return m_rubricas.last();
    }

    // The account row (its index) of the run's last normalised account within the rubric.
    int LinhaConta(Rubrica& rubrica, const EstadoGeracao& estado)
    {
        const QStringList chave { rubrica.Codigo, estado.VarBanco, estado.VarAgencia, estado.VarContaCor,
            estado.VarDigVerif, estado.VarTipoConta };
        const QString texto = chave.join(QChar(0x1F));
        auto encontrada = m_indiceContas.constFind(texto);
        if (encontrada != m_indiceContas.constEnd())
            return *encontrada;
        const int indice = int(m_contas.size());
        m_indiceContas.insert(texto, indice);
        rubrica.Contas.append(indice);
        m_contas.append({ estado.VarBanco, estado.VarAgencia, estado.VarContaCor, estado.VarDigVerif,
            estado.VarTipoConta, 0, {}, {} });
        m_chavesContas.append(texto);
        return indice;
    }

    void SomarConta(int conta, qint64 valor, const QStringList& lancamentos)
    {
        m_contas[conta].Valor += valor;
        m_contas[conta].Lancamentos << lancamentos;
    }

    Fonte& LinhaFonte(int conta, const QString& fonte)
    {
        const QString texto = m_chavesContas.at(conta) + QChar(0x1F) + fonte;
        auto encontrada = m_indiceFontes.constFind(texto);
        if (encontrada != m_indiceFontes.constEnd())
            return m_fontes[*encontrada];
        m_indiceFontes.insert(texto, int(m_fontes.size()));
        m_contas[conta].Fontes.append(int(m_fontes.size()));
        m_fontes.append({ fonte, 0 });
        return m_fontes.last();
    }

    const QVector<Rubrica>& Rubricas() const { return m_rubricas; }
    const Conta& ContaDe(int i) const { return m_contas.at(i); }
    const Fonte& FonteDe(int i) const { return m_fontes.at(i); }

private:
    ArquivoEmGeracao& m_arquivo;
    const TabelaReceitasTce& m_tabela;
    QVector<Rubrica> m_rubricas;
    QVector<Conta> m_contas;
    QVector<Fonte> m_fontes;
    QStringList m_chavesContas;
    QHash<QString, int> m_indiceRubricas, m_indiceContas, m_indiceFontes;
};

// A receipt of the month by its number.
OrigemCampos LancamentoOrigem(const ArquivoEmGeracao& arquivo, const QString& numero)
{
    return { QStringLiteral("lançamento de receita ") + numero.trimmed() + QStringLiteral(" da ")
            + EntidadeOrigem(arquivo.Estado().CodENTIDADE),
        OndeLancamentosReceita };
}

void verificarDeducoes(ContextoRotina& contexto, ArquivoEmGeracao& arquivo, const QVariantList& periodo)
{
    Consulta deducoes(contexto, SqlRecDeducaoSemFicha);
    const Field nLanc = deducoes.Coluna(QStringLiteral("NLANC"));
    deducoes.Abrir(periodo);
    arquivo.DefinirTotal(deducoes.Quantidade());
    for (; !deducoes.Fim(); deducoes.Proxima(), arquivo.Progresso())
        arquivo.Advertencia(QStringLiteral("Codigo de Dedução"),
            QStringLiteral("O Nº Lançto de Receita: ") + entreAspas(nLanc.AsString())
                + QStringLiteral(" esta sem informar a Ficha de Dedução."),
            LancamentoOrigem(arquivo, nLanc.AsString()),
            QStringLiteral("campo ") + entreAspas(QStringLiteral("Retenção Referente a Ficha de Receita")));
}

void verificarLancamentosIncompletos(
    ContextoRotina& contexto, ArquivoEmGeracao& arquivo, const QVariantList& periodo)
{
    Consulta lancamentos(contexto, SqlRecLancamentosIncompletos);
    const Field nLanc = lancamentos.Coluna(QStringLiteral("NLANC"));
    const Field valor = lancamentos.Coluna(QStringLiteral("VAREC"));
    lancamentos.Abrir(periodo);
    arquivo.DefinirTotal(lancamentos.Quantidade());
    for (; !lancamentos.Fim(); lancamentos.Proxima(), arquivo.Progresso()) {
        if (valor.IsNull())
            arquivo.Log(QStringLiteral("Valor da Receita"),
                QStringLiteral("O Lançamento de Receita ") + entreAspas(nLanc.AsString())
                    + QStringLiteral(" está sem valor e foi considerado como zero."),
                LancamentoOrigem(arquivo, nLanc.AsString()), QStringLiteral("campo Valor"));
        else
            arquivo.Log(QStringLiteral("Histórico da Receita"),
                QStringLiteral("O Lançamento de Receita ") + entreAspas(nLanc.AsString())
                    + QStringLiteral(" está sem histórico e o seu valor não foi somado nas contas bancárias "
                                     "(registros 11 e 12) da rubrica."),
                LancamentoOrigem(arquivo, nLanc.AsString()), QStringLiteral("campo Histórico"));
    }
}

// The month's receipts by the first eight characters of their court code, for the key store.
QHash<QString, QStringList> lancamentosParaChaves(
    ContextoRotina& contexto, ArquivoEmGeracao& arquivo, const QVariantList& periodo)
{
    QHash<QString, QStringList> porCodigo;
    Consulta lancamentos(contexto, SqlRecLancamentosDoMes);
    const Field nLanc = lancamentos.Coluna(QStringLiteral("NLANC"));
    const Field codMs = lancamentos.Coluna(QStringLiteral("COD_MS"));
    lancamentos.Abrir(periodo);
    arquivo.DefinirTotal(lancamentos.Quantidade());
    for (; !lancamentos.Fim(); lancamentos.Proxima())
        porCodigo[codMs.AsString()].append(nLanc.AsString());
    return porCodigo;
}

void verificarFonte(ArquivoEmGeracao& arquivo, const QString& fonte, const QString& conta)
{
    if (Empty(fonte)) {
        arquivo.Log(QStringLiteral("Código do Grupo da Fonte Recursos"),
            QStringLiteral("Os códigos das Fontes de Recursos da Conta ") + entreAspas(conta)
                + QStringLiteral(" precisam ser todos informados."),
            OrigemCampos { QStringLiteral("conta bancária ") + conta.trimmed() + QStringLiteral(" da ")
                    + EntidadeOrigem(arquivo.Estado().CodENTIDADE),
                OndeContaCorrente },
            QStringLiteral("campo Fonte de Recurso"));
        return;
    }
    VerificarGrupoEEspecificacaoDaFonte(arquivo, fonte, QStringLiteral("Contas Bancárias"),
        { QStringLiteral("conta bancária ") + conta.trimmed() + QStringLiteral(" da ")
                + EntidadeOrigem(arquivo.Estado().CodENTIDADE),
            OndeContaCorrente });
}

// One pass over the rubrics of a query: the amount of each row that has receipts counting for
// the pass (negated for a deduction rubric) goes to the rubric's column that `coluna` picks.
template <typename Depois>
void passoRubricas(Consulta& consulta, ArquivoEmGeracao& arquivo, AgregacaoREC& agregacao,
    const QString& colunaValor, const QString& colunaQuantidade, qint64 AgregacaoREC::Rubrica::*coluna,
    Depois&& depois)
{
    const Field rubrica = consulta.Coluna(QStringLiteral("RUBRICA"));
    const Field nome = consulta.Coluna(QStringLiteral("NOMRE"));
    const Field valor = consulta.Coluna(colunaValor);
    const std::optional<Field> quantidade
        = colunaQuantidade.isEmpty() ? std::nullopt : std::optional<Field>(consulta.Coluna(colunaQuantidade));
    arquivo.DefinirTotal(consulta.Quantidade());
    for (consulta.Primeira(); !consulta.Fim(); consulta.Proxima()) {
        arquivo.Progresso();
        if (quantidade && quantidade->AsInteger() == 0)
            continue;
        const QString codigo = rubrica.AsString();
        const qint64 quantia = rubricaDeDeducao(codigo) ? -dezMilesimos(valor) : dezMilesimos(valor);
        const QString nomeRubrica = agregacao.VerificarRubrica(codigo, quantia, nome.AsString());
        AgregacaoREC::Rubrica& linha = agregacao.LinhaRubrica(codigo);
        linha.Nome = nomeRubrica;
        linha.*coluna += quantia;
        depois(codigo, linha);
    }
}

// The receipts of a record as the file's base of two tables reports them.
QStringList lancamentosDaBase(const QStringList& lancamentos)
{
    QStringList chaves;
    chaves.reserve(lancamentos.size());
    for (const QString& nLanc : lancamentos)
        chaves << BaseArquivo::ChaveDaTabela(QStringLiteral("RECEIT"), nLanc);
    return chaves;
}

void escreverREC(ContextoRotina& contexto, ArquivoEmGeracao& arquivo, const AgregacaoREC& agregacao,
    const QHash<QString, QStringList>& chaves)
{
    const EscolhasGeracao& janela = contexto.Escolhas();
    const bool registrarChaves = contexto.Estado().vbCheckGerarPlanoConta;
    arquivo.DefinirTotal(int(agregacao.Rubricas().size()));
    for (const AgregacaoREC::Rubrica& rubrica : agregacao.Rubricas()) {
        arquivo.Progresso();
        if (rubrica.Mes == 0)
            continue; // a rubric without collection in the month is not reported
        const OrigensRubrica origens(contexto.Estado().CodENTIDADE, rubrica.Codigo);
        const auto inicio = [&](const char* tipo) {
            return inicioRubrica(arquivo, tipo, janela, origens, CPFSemPontos, rubrica.Codigo);
        };
        Registro registro10 = inicio("10");
        registro10.Campo(S, rubrica.Nome, 100)
            .Origem(origens.receitas)
            .Campo(V, textoValor(rubrica.Previsto), 13, QStringLiteral("Valor Previsto Atualizado"))
            .Campo(V, textoValor(rubrica.Mes), 13, QStringLiteral("Valor Arrecadado no Mês"))
            .Campo(V, textoValor(rubrica.Acumulado), 13, QStringLiteral("Valor Arrecadado Acumulado"))
            // The forecast is its revenue lines'; the month's receipts go in the records 11.
            .Base(rubrica.Fichas, ValorEscrito(textoValor(rubrica.Previsto)));
        arquivo.Gravar(registro10);
        if (registrarChaves) {
            const QString codMs = Ret(QStringLiteral("CPFSemPontos"), rubrica.Codigo, 8).left(8);
            for (const QString& nLanc : chaves.value(codMs))
                contexto.Gera().GravaLNC(CriterioLnc::Receita(nLanc));
        }
        for (int i : rubrica.Contas) {
            const AgregacaoREC::Conta& conta = agregacao.ContaDe(i);
            const auto [daConta, naConta]
                = origens.DaConta(conta.Banco, conta.Agencia, conta.ContaCor, conta.DigVerif);
            Registro registro11 = inicio("11");
            camposConta(registro11, daConta, conta.Banco, conta.Agencia, conta.ContaCor, conta.DigVerif,
                conta.TipoConta);
            // The receipts reach the court through the accounts of their rubric.
            registro11.Origem(naConta)
                .Campo(V, textoValor(conta.Valor), 13, QStringLiteral("Valor por Conta"))
                .Brancos(104)
                .Base(lancamentosDaBase(conta.Lancamentos), ValorEscrito(textoValor(conta.Valor)));
            arquivo.Gravar(registro11);
            for (int j : conta.Fontes) {
                const AgregacaoREC::Fonte& fonte = agregacao.FonteDe(j);
                Registro registro12 = inicio("12");
                camposConta(registro12, daConta, conta.Banco, conta.Agencia, conta.ContaCor, conta.DigVerif,
                    conta.TipoConta);
                // A source left blank on the account is named by verificarFonte.
                if (Empty(fonte.Codigo))
                    registro12.NumeroOuZero(fonte.Codigo, 6, QStringLiteral("Código da Fonte de Recursos"));
                else
                    registro12.Campo(N, fonte.Codigo, 6, QStringLiteral("Código da Fonte de Recursos"));
                registro12.Origem(naConta)
                    .Campo(V, textoValor(fonte.Valor), 13, QStringLiteral("Valor por Fonte de Recursos"))
                    .Brancos(98);
                arquivo.Gravar(registro12);
            }
        }
    }
}

} // namespace

QString RubricaREC(const QString& rubrica)
{
    return Ret(QStringLiteral("CPFSemPontos"), rubrica.left(TamanhoRubrica), TamanhoRubrica);
}

QString RubricaARE(const QString& rubrica)
{
    return StrZero(rubrica, TamanhoRubrica);
}

void ANEXO_II_REC(ContextoRotina& contexto)
{
    EstadoGeracao& estado = contexto.Estado();
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("REC") + estado.MesAno);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 - Detalhamento das Receitas do Mês"));
    const TabelaReceitasTce tabela(estado.PastaTabelasTce);
    AgregacaoREC agregacao(arquivo, tabela);

    const QVariant empresa = inteiroOuNulo(estado.CodENTIDADE);
    const QDate inicio = LerData(estado.DataINI);
    const QDate fim = LerData(estado.DataFIM);
    const QVariantList periodo { empresa, inicio, fim };

    verificarDeducoes(contexto, arquivo, periodo);
    verificarLancamentosIncompletos(contexto, arquivo, periodo);
    QHash<QString, QStringList> chaves;
    if (estado.vbCheckGerarPlanoConta)
        chaves = lancamentosParaChaves(contexto, arquivo, periodo);

    const auto nada = [](const QString&, AgregacaoREC::Rubrica&) {};
    Consulta previsao(contexto, SqlRecPrevisao);
    previsao.Abrir({ inicio, fim, empresa });
    const Field fichas = previsao.Coluna(QStringLiteral("FICHAS"));
    passoRubricas(previsao, arquivo, agregacao, QStringLiteral("VALOR"), QString(),
        &AgregacaoREC::Rubrica::Previsto, [&fichas](const QString&, AgregacaoREC::Rubrica& rubrica) {
            for (const QString& ficha : fichas.AsString().split(u' ', Qt::SkipEmptyParts))
                rubrica.Fichas << BaseArquivo::ChaveDaTabela(QStringLiteral("RECDIS"), ficha);
        });

    Consulta arrecadado(contexto, SqlRecArrecadado);
    arrecadado.Abrir({ inicio, fim, empresa });
    passoRubricas(arrecadado, arquivo, agregacao, QStringLiteral("VALOR_MES"), QStringLiteral("QTD_MES"),
        &AgregacaoREC::Rubrica::Mes, nada);

    Consulta consultaContas(contexto, estado.ContaTce ? SqlRecContasTce : SqlRecContas);
    consultaContas.Abrir({ inicio, fim, empresa });
    arquivo.DefinirTotal(consultaContas.Quantidade());
    ContasPorRubrica contas;
    contas.Carregar(consultaContas, true);

    passoRubricas(arrecadado, arquivo, agregacao, QStringLiteral("VALOR_ACUMULADO"),
        QStringLiteral("QTD_ACUMULADO"), &AgregacaoREC::Rubrica::Acumulado,
        [&](const QString& codigo, AgregacaoREC::Rubrica& rubrica) {
            const bool deducao = rubricaDeDeducao(codigo);
            for (const LinhaContaFonte& linha : contas.Da(codigo)) {
                normalizarConta(contexto, linha);
                const qint64 valor = deducao ? -linha.Valor : linha.Valor;
                const int indiceConta = agregacao.LinhaConta(rubrica, estado);
                agregacao.SomarConta(indiceConta, valor, linha.Lancamentos);
                verificarFonte(arquivo, linha.Fonte, linha.ContaCorrente);
                contexto.Gera().GravarARQ_FR_Comparativo(estado.VarBanco, estado.VarAgencia,
                    estado.VarContaCor, estado.VarDigVerif, estado.VarTipoConta, linha.Fonte,
                    deducao ? QStringLiteral("SAI") : QStringLiteral("ENT"), QStringLiteral("REC"),
                    double(valor) / 10000.0);
                agregacao.LinhaFonte(indiceConta, linha.Fonte).Valor += valor;
            }
        });

    escreverREC(contexto, arquivo, agregacao, chaves);
    arquivo.Fechar();
}

// ------------------------------------------------------------------------- ARE

void ANEXO_II_ARE(ContextoRotina& contexto)
{
    EstadoGeracao& estado = contexto.Estado();
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("ARE") + estado.MesAno);
    if (!arquivo.Gerar())
        return;
    const TabelaReceitasTce tabela(estado.PastaTabelasTce);
    arquivo.Etapa(QStringLiteral("10 – Detalhamento das Anulações de Receitas"));
    const EscolhasGeracao& janela = contexto.Escolhas();
    const QVariantList periodo { inteiroOuNulo(estado.CodENTIDADE), LerData(estado.DataINI),
        LerData(estado.DataFIM) };

    Consulta consultaContas(contexto, estado.ContaTce ? SqlAreContasTce : SqlAreContas);
    consultaContas.Abrir(periodo);
    arquivo.DefinirTotal(consultaContas.Quantidade());
    ContasPorRubrica contas;
    contas.Carregar(consultaContas);

    Consulta rubricas(contexto, SqlAreRubricas);
    const Field rubrica = rubricas.Coluna(QStringLiteral("RUBRICA"));
    const Field valor = rubricas.Coluna(QStringLiteral("VALOR"));
    const Field lancamentos = rubricas.Coluna(QStringLiteral("LANCAMENTOS"));
    rubricas.Abrir(periodo);
    arquivo.DefinirTotal(rubricas.Quantidade());
    for (; !rubricas.Fim(); rubricas.Proxima()) {
        const QString codigo = rubrica.AsString();
        const QString gravada = RubricaARE(codigo);
        const TabelaReceitasTce::Rubrica* daTabela = tabela.Buscar(codigo);
        const QString nome = daTabela ? daTabela->Especificacao : QString();
        if (Empty(janela.Orgao))
            arquivo.Log(QStringLiteral("Código do Órgão"),
                QStringLiteral("O código do órgão não pode ser vazio"),
                DaEntidade(arquivo.Estado().CodENTIDADE), QStringLiteral("campo Órgão"));
        if (Empty(nome))
            arquivo.Log(QStringLiteral("Especificação"),
                QStringLiteral("A especificação da receita é de preenchimento obrigatório"),
                RubricaOrigem(codigo),
                QStringLiteral("Procure o Código de Receita e Altere para um válido."));
        verificarTamanhoRubrica(arquivo, codigo, gravada);

        const OrigensRubrica origens(estado.CodENTIDADE, codigo);
        const auto inicio
            = [&](const char* tipo) { return inicioRubrica(arquivo, tipo, janela, origens, S, gravada); };
        Registro registro10 = inicio("10");
        registro10.Origem(origens.receitas)
            .Campo(V, textoValor(std::abs(dezMilesimos(valor))), 13, QStringLiteral("Valor Anulado"))
            .Origem(origens.rubrica)
            .Campo(S, nome, 255)
            .Base(lancamentos.AsString().split(u' ', Qt::SkipEmptyParts), valor.AsFloat());
        arquivo.Gravar(registro10);

        // An account with several sources gets its record 11 again before each of its records 12.
        for (const LinhaContaFonte& linha : contas.Da(codigo)) {
            normalizarConta(contexto, linha);
            const qint64 anulado = std::abs(linha.Valor);
            const auto [daConta, naConta]
                = origens.DaConta(estado.VarBanco, estado.VarAgencia, estado.VarContaCor, estado.VarDigVerif);
            Registro registro11 = inicio("11");
            camposConta(registro11, daConta, estado.VarBanco, estado.VarAgencia, estado.VarContaCor,
                estado.VarDigVerif, estado.VarTipoConta);
            registro11.Origem(naConta)
                .Campo(V, textoValor(anulado), 13, QStringLiteral("Valor Anulado por Conta"))
                .Brancos(233);
            arquivo.Gravar(registro11);

            contexto.Gera().VerificaFonteRecurso(linha.Fonte, linha.ContaCorrente);
            contexto.Gera().GravarARQ_FR_Comparativo(estado.VarBanco, estado.VarAgencia, estado.VarContaCor,
                estado.VarDigVerif, estado.VarTipoConta, linha.Fonte, QStringLiteral("SAI"),
                QStringLiteral("ARE"), double(anulado) / 10000.0);
            Registro registro12 = inicio("12");
            camposConta(registro12, daConta, estado.VarBanco, estado.VarAgencia, estado.VarContaCor,
                estado.VarDigVerif, estado.VarTipoConta);
            // A source left blank on the account is named by verificarFonte.
            if (Empty(linha.Fonte))
                registro12.NumeroOuZero(linha.Fonte, 6, QStringLiteral("Código da Fonte de Recursos"));
            else
                registro12.Campo(N, linha.Fonte, 6, QStringLiteral("Código da Fonte de Recursos"));
            registro12.Origem(naConta)
                .Campo(V, textoValor(anulado), 13, QStringLiteral("Valor Anulado por Fonte de Recursos"))
                .Brancos(227);
            arquivo.Gravar(registro12);
        }
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

} // namespace sicom
