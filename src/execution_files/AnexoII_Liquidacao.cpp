#include "execution_files/AnexoII_Liquidacao.h"

#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "execution_files/AnexoII_Cabecalho.h"
#include "execution_files/AnexoII_Comum.h"
#include "execution_files/PagamentoComum.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/ChaveLnc.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/GeraSicom.h"
#include "generation/LeituraCodigos.h"
#include "generation/RegrasCredor.h"
#include "generation/Ret.h"
#include "generation/VerificaClassificacao.h"

#include <functional>

namespace sicom {

namespace {

using enum TipoCampo;

const QString ResolverNumeroLongo = QStringLiteral(
    "O Sistema irá utilizar os ultimos 6 digitos deste numero, porem pode ocorrer duplicidade de "
    "registro. Evite Utilizar Numero de Lançamentos de Liquidação Maior que 100.");

// The liquidation an entry names by its commitment and date (varEmpData: ""12" com Data de
// liquidação: "10/03/2017""), in the screen that corrects what the entry says.
OrigemCampos LiquidacaoOrigem(const ArquivoEmGeracao& arquivo, const QString& varEmpData, const QString& onde)
{
    return { QStringLiteral("liquidação do empenho ") + varEmpData + QStringLiteral(" da ")
            + EntidadeOrigem(arquivo.Estado().CodENTIDADE),
        onde };
}

// The document kinds of the liquidation screen and what the court makes of each.
struct EspecieDocumento
{
    const char* doc; // VIEWLIQ.DOC
    int tipo; // the court's TipoDocFiscal
    bool numeroDaNota; // number from the fiscal note, series from the liquidation's key
    bool avisaSemNota; // a daily allowance without its note may be sent twice
};

const EspecieDocumento Especies[] = {
    { "FOLHA DE PAGAMEN", 5, false, false },
    { "CONTRATO", 4, false, false },
    { "DIÁRIA", 4, false, true },
    { "NOTA FISCAL", 1, true, false },
    { "RECIBO", 4, false, false },
    { "BILHETE PASSAGEM", 2, false, false },
    { "OUTROS", 4, false, false },
};

// The court's electronic invoice: no document text maps to it today, but a document of this
// kind must carry its access key.
constexpr int TipoNotaEletronica = 3;

const EspecieDocumento* especieDe(const QString& doc)
{
    for (const EspecieDocumento& especie : Especies)
        if (doc == QString::fromUtf8(especie.doc))
            return &especie;
    return nullptr;
}

QVariant inteiroOuNulo(const QString& texto)
{
    bool ok = false;
    const qint64 valor = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(valor) : QVariant();
}

bool valorZero(const Field& campo)
{
    return campo.IsNull() || campo.RawValue().toLongLong() == 0;
}

// "<commitment>" com Data de liquidação: "<date>", quoted in most messages of both files.
QString empenhoData(const QString& empenho, const QString& data)
{
    return QStringLiteral("\"%1\" com Data de liquidação: \"%2\"").arg(empenho, data);
}

// The month of the run, as a range of dates (first and last day) so that the index on the
// liquidation date serves it.
#define SICOM_LIQ_MES "a.DATAE BETWEEN ? AND ? "

SICOM_SQL(SqlAnoMovimento, "SELECT FIRST 1 MEXER FROM CADCLI");

// First and last day of the run's month in the database's year (nulls, so no row, when the
// year or month cannot be read).
struct Periodo
{
    QVariant inicio, fim;
};

Periodo periodoDoMes(ContextoRotina& contexto)
{
    Consulta ano(contexto, SqlAnoMovimento);
    ano.Abrir();
    const int exercicio = ano.Vazia() ? 0 : ano.Coluna(QStringLiteral("MEXER")).AsString().trimmed().toInt();
    const QDate inicio(exercicio, contexto.Estado().Mes.trimmed().toInt(), 1);
    if (!inicio.isValid())
        return {};
    return { inicio, inicio.addMonths(1).addDays(-1) };
}

// A restos a pagar line (ledger account "3211...") belongs to the restos part only: in the
// other part as well it would be written twice.
#define SICOM_LIQ_NAO_RESTOS "(c.BALCO IS NULL OR c.BALCO NOT LIKE '3211%') "

// The funding source of a restos a pagar liquidation and of its annulment, one rule for both
// files so that the court can net one against the other: the commitment's own source (FRG, FRC
// and its VINGRUPO), else its budget line's; null when neither holds one.
#define SICOM_LIQ_FONTE_RESTOS                                                                               \
    "COALESCE(CASE WHEN TRIM(b.FRG || b.FRC || b.VINGRUPO) <> '' THEN b.FRG || b.FRC || b.VINGRUPO END, "    \
    "CASE WHEN TRIM(c.FONGRUPO || c.FONCODIGO || c.VINGRUPO) <> '' "                                         \
    "THEN c.FONGRUPO || c.FONCODIGO || c.VINGRUPO END)"

// ------------------------------------------------------------------------- LQD

// The month's liquidations: those of the year's commitments, then those of restos a pagar,
// classified from the commitment's earlier-year columns. The funding source of record 11 comes
// with the row (one liquidation has one source: its budget line's, or for restos the
// commitment's own). Ordered by commitment and liquidation, as the documents are.
SICOM_SQL(SqlLiquidacoes,
    "SELECT c.PROGRAMA AS CODPROGRAMA, CAST(? AS VARCHAR(10)) AS CODUNIDADE, d.NOME AS NOMEUNIDADE, "
    "c.FUNCAO AS CODFUNCAO, c.SUBFUNCAO AS CODSUBFUNCAO, SUBSTRING(c.PROJATIV FROM 1 FOR 1) AS NATUREZAACAO, "
    "SUBSTRING(c.PROJATIV FROM 2 FOR 3) AS NROPROJATIV, "
    "c.CATEGORIA || c.GRUPO || c.MODALIDADE || c.ELEMENTO AS ELEMENTODESPESA, b.DESDOBRO AS SUBELEMENTO, "
    "b.NEMPG AS NROEMPENHO, b.DATAE AS DTEMPENHO, a.DATAE AS DTLIQUIDACAO, a.NUMSUB AS NRLIQUIDACAO, "
    "a.PKEMP, "
    "'1' AS TPLIQUIDACAO, t.NOME AS RESPLIQUIDACAO, t.CPF AS CPFRESPLIQUIDACAO, "
    "SUBSTRING(a.PRODU FROM 1 FOR 200) AS ESPECIFICACAOLIQUIDACAO, "
    "CAST(a.VADEM AS NUMERIC(15,2)) AS VLLIQUIDADO, c.FONGRUPO || c.FONCODIGO || c.VINGRUPO AS "
    "CODFONTRECURSOS, CAST(NULL AS VARCHAR(10)) AS CODUNI_MS "
    "FROM VIEWLIQ a JOIN DESPES b ON b.PKEMP = a.PKEMP JOIN DESDIS c ON c.FICHA = b.FICHA "
    "JOIN TABEMPRESA d ON d.EMPRESA = c.EMPRESA "
    "LEFT JOIN TABAUTORIZADOR t ON t.PODER = c.PODER AND t.ORGAO = c.ORGAO AND t.UNIDADE = c.UNIDADE "
    "WHERE c.EXTRA = 'N' AND " SICOM_LIQ_NAO_RESTOS "AND c.EMPRESA = ? "
    "AND CAST(a.VADEM AS NUMERIC(14,2)) > 0 AND b.VADEM <> 0 AND " SICOM_LIQ_MES "UNION ALL "
    "SELECT SUBSTRING(b.CFPRO_ANT FROM 8 FOR 4), COALESCE(b.CODUNI_MS, CAST(? AS VARCHAR(10))), d.NOME, "
    "SUBSTRING(b.CFPRO_ANT FROM 1 FOR 2), SUBSTRING(b.CFPRO_ANT FROM 4 FOR 3), "
    "SUBSTRING(b.CFPRO_ANT FROM 13 FOR 1), SUBSTRING(b.CFPRO_ANT FROM 14 FOR 3), "
    "SUBSTRING(b.CATEC_ANT FROM 1 FOR 9), '00', b.NEMPG, b.DATAE, a.DATAE, a.NUMSUB, a.PKEMP, '2', t.NOME, "
    "t.CPF, SUBSTRING(a.PRODU FROM 1 FOR 200), CAST(SUM(a.VADEM) AS NUMERIC(15,2)), " SICOM_LIQ_FONTE_RESTOS
    ", b.CODUNI_MS "
    "FROM VIEWLIQ a JOIN DESPES b ON b.PKEMP = a.PKEMP JOIN DESDIS c ON c.FICHA = b.FICHA "
    "JOIN TABEMPRESA d ON d.EMPRESA = c.EMPRESA "
    "LEFT JOIN TABAUTORIZADOR t ON t.PODER = SUBSTRING(b.CODLO_ANT FROM 1 FOR 2) "
    "AND t.ORGAO = SUBSTRING(b.CODLO_ANT FROM 3 FOR 2) AND t.UNIDADE = SUBSTRING(b.CODLO_ANT FROM 5 FOR 2) "
    "WHERE c.BALCO LIKE '3211%' AND c.EMPRESA = ? "
    "AND CAST(a.VADEM AS NUMERIC(14,2)) > 0 AND b.VADEM <> 0 AND " SICOM_LIQ_MES
    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21 "
    "ORDER BY 14, 13");

// The fiscal documents of the month's liquidations (one row per distinct note; one row for a
// liquidation without notes), in the order of the liquidations: read once for the file, not
// once per liquidation.
SICOM_SQL(SqlDocumentosLiquidacoes,
    "SELECT a.PKEMP, a.NUMSUB, e.INSMF AS CNPJCPFCREDOR, "
    "e.CODTIP, e.INEST AS NRINSCESTADUAL, "
    "e.NIM AS NRINSCMUNICIPAL, e.CEP AS CEPMUNICIPIO, e.UF AS UFCREDOR, e.NOME AS NOMECREDOR, "
    "CAST(a.PKEMP AS VARCHAR(12)) || CAST(a.NUMSUB AS VARCHAR(12)) AS PKEMPNUMSUB, "
    "COALESCE(n.NOTA, '0') AS NRODOCFISCAL, COALESCE(n.SERIE, 'U') AS SERIEDOCFISCAL, "
    "n.NFE_CHAVE_ACESSO AS CHAVEACESSO, a.DOC AS TIPODOCGORV, a.NUMERODOC, "
    "CAST(COALESCE(SUM(n.VALOR), SUM(a.VADEM)) AS NUMERIC(15,2)) AS VLDOCVALORTOTAL "
    "FROM VIEWLIQ a JOIN DESPES b ON b.PKEMP = a.PKEMP JOIN DESDIS c ON c.FICHA = b.FICHA "
    "JOIN TABEMPRESA d ON d.EMPRESA = c.EMPRESA LEFT JOIN DESFOR e ON e.CODIF = b.CODIF "
    "LEFT JOIN NOTA n ON n.PKEMP = b.PKEMP AND n.NUMSUB = a.NUMSUB "
    "WHERE c.EMPRESA = ? AND (c.EXTRA = 'N' OR c.BALCO LIKE '3211%') "
    "AND CAST(a.VADEM AS NUMERIC(14,2)) > 0 AND b.VADEM <> 0 AND " SICOM_LIQ_MES
    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 "
    "ORDER BY 1, 2, 11, 12, 13");

// Where the values of a liquidation's records come from: the classification, as the payment
// files name it (the budget line's, for restos a pagar the commitment's earlier-year columns; the
// unit the commitment's when it has its own), the funding source (the budget line's, for restos
// the commitment's), the commitment and the liquidation itself. Built once per liquidation from
// the row's own values.
struct OrigensLiquidacao
{
    OrigensLiquidacao(const QString& numeroEmpenho, const QString& numeroLiquidacao, bool restos,
        bool unidadeDoEmpenho, const OrigemCampos& daEntidade)
    {
        const QString doEmpenho = QStringLiteral("empenho ") + numeroEmpenho;
        empenho = { doEmpenho, OndeEmpenho };
        classificacao
            = pagamento::OrigensDaClassificacao(restos ? QStringLiteral("RE") : QStringLiteral("OR"),
                doEmpenho, OrigemCampos {}, daEntidade, unidadeDoEmpenho);
        fonte = restos
            ? OrigemCampos { doEmpenho + QStringLiteral(" (restos a pagar)"), OndeRestosPagar }
            : OrigemCampos { QStringLiteral("ficha da despesa do ") + doEmpenho, OndeFichaDespesa };
        liquidacao = { QStringLiteral("liquidação ") + numeroLiquidacao + QStringLiteral(" do ") + doEmpenho,
            OndeLiquidacao };
        credor = { QStringLiteral("credor do ") + doEmpenho, OndeFornecedores };
    }

    pagamento::OrigensClassificacao classificacao;
    OrigemCampos empenho, fonte, liquidacao, credor;
};

// Positions 2 to 15 of every LQD and ALQ record (the record type comes before them); the fields
// after them stay the liquidation's.
struct Identificacao
{
    QString programa, orgao, unidade, funcao, subFuncao, natureza, projAtiv, elemento, subElemento, empenho,
        dataEmpenho, liquidacao, dataLiquidacao;
    OrigensLiquidacao origens;

    void Escrever(Registro& registro) const
    {
        pagamento::Classificacao(registro, origens.classificacao, programa, orgao, unidade, funcao, subFuncao,
            natureza, projAtiv, elemento, subElemento);
        registro.Origem(origens.empenho)
            .Campo(N, QStringLiteral("0"), 21)
            .Campo(N, empenho, 6, QStringLiteral("Número do Empenho"))
            .Campo(DSBarra, dataEmpenho, 8, QStringLiteral("Data do Empenho"))
            .Origem(origens.liquidacao)
            .Campo(N, liquidacao, 6, QStringLiteral("Número da Liquidação"))
            .Campo(DSBarra, dataLiquidacao, 8, QStringLiteral("Data da Liquidação"));
    }
};

const QString ResolverFonteRestos = Onde(Tela::CategEconRestos);

// A restos commitment whose liquidation or annulment goes out without a funding source: the
// court cannot place it, so the run must not end as if it could.
void verificarFonteRestos(ArquivoEmGeracao& arquivo, const Field& fonte, const QString& varEmpData)
{
    if (Empty(fonte.AsString()))
        arquivo.Log(QStringLiteral("Código da Fonte de Recursos"),
            QStringLiteral("O Empenho de Restos a Pagar: ") + varEmpData
                + QStringLiteral(" não tem Fonte de Recursos: nem o empenho nem a sua ficha a informam."),
            LiquidacaoOrigem(arquivo, varEmpData, ResolverFonteRestos));
}

// The liquidation number rule with its warning (campo and texto name the number in the log).
QString numeroComAviso(ArquivoEmGeracao& arquivo, const QString& numero, const QString& campo,
    const QString& texto, const QString& varEmpData)
{
    if (numero.size() > 6)
        arquivo.Advertencia(campo, texto + varEmpData + QStringLiteral(" Excedeu o limite de 6 digitos."),
            LiquidacaoOrigem(arquivo, varEmpData, OndeLiquidacao), ResolverNumeroLongo);
    return NumeroLiquidacaoSicom(numero);
}

// The invoice number of record 12, logged when it holds no digit (it is then sent as 0).
QString numeroDaNota(ArquivoEmGeracao& arquivo, const QString& nota, const QString& varEmpData)
{
    const QString numero = NumeroNotaFiscal(nota);
    if (!numero.isEmpty())
        return numero;
    if (Empty(nota))
        return QStringLiteral("0"); // already logged as missing
    arquivo.Log(QStringLiteral("Numero do Documento Fiscal"),
        QStringLiteral("O Numero do Documento Fiscal do Empenho: ") + varEmpData
            + QStringLiteral(" não é um número (") + nota + QStringLiteral("). Será enviado como 0."),
        LiquidacaoOrigem(arquivo, varEmpData, OndeLiquidacao));
    return QStringLiteral("0");
}

// The creditor's columns of the document queries of both files, resolved once.
struct ColunasCredor
{
    explicit ColunasCredor(Consulta& c)
        : Documento(c.Coluna(QStringLiteral("CNPJCPFCREDOR")))
        , CodTip(c.Coluna(QStringLiteral("CODTIP")))
        , InscEstadual(c.Coluna(QStringLiteral("NRINSCESTADUAL")))
        , InscMunicipal(c.Coluna(QStringLiteral("NRINSCMUNICIPAL")))
        , Cep(c.Coluna(QStringLiteral("CEPMUNICIPIO")))
        , Uf(c.Coluna(QStringLiteral("UFCREDOR")))
        , Nome(c.Coluna(QStringLiteral("NOMECREDOR")))
    {
    }

    void Escrever(Registro& registro, const OrigemCampos& origem) const
    {
        registro.Origem(origem)
            .Campo(CPFSemPontos, Documento.AsString(), 14, QStringLiteral("CNPJ/CPF do Credor"))
            .Codigo(TipoCredor(CodTip.AsString()), 1, QLatin1String(kRotuloTipoCredor),
                QLatin1String(kColunaTipoCredor))
            .Campo(CPFSemPontos, InscEstadual.AsString(), 15, QStringLiteral("Inscrição Estadual do Credor"))
            .Campo(
                CPFSemPontos, InscMunicipal.AsString(), 15, QStringLiteral("Inscrição Municipal do Credor"))
            .Campo(N, OnlyDigit(Cep.AsString()).left(8), 8, QStringLiteral("CEP do Credor"))
            .Campo(S, Uf.AsString(), 2, QStringLiteral("UF do Credor"))
            .Campo(S, Nome.AsString().left(50), 50, QStringLiteral("Nome do Credor"));
    }

    Field Documento, CodTip, InscEstadual, InscMunicipal, Cep, Uf, Nome;
};

// One fiscal document of an LQD liquidation, as its checks see it.
struct DocumentoLqd
{
    const ColunasCredor& credor;
    QString nroDocFiscal, serieDocFiscal, doc, chaveAcesso, varEmpData;
    int tipo;
    bool valorZero;
};

// The checks of record 12 of LQD, in the order the log shows them; a warning row is logged as
// a warning. Each names its field, its message (around VarEmpData) and where to fix it.
struct VerificacaoDocumento
{
    const char* campo;
    const char* antes;
    const char* depois;
    bool advertencia;
    bool doCredor; // corrected in the supplier's record, not in the liquidation
    std::function<bool(const DocumentoLqd&)> falha;
};

bool cpfInvalido(const DocumentoLqd& d)
{
    const QString digitos = OnlyDigit(d.credor.Documento.AsString());
    return !Empty(d.credor.Documento.AsString()) && digitos.size() < 14 && !CpfValido(digitos);
}

bool cnpjInvalido(const DocumentoLqd& d)
{
    const QString digitos = OnlyDigit(d.credor.Documento.AsString());
    return !Empty(d.credor.Documento.AsString()) && digitos.size() >= 14 && !CnpjValido(digitos);
}

const VerificacaoDocumento VerificacoesLqd[] = {
    { "Numero do Documento Fiscal", "O Numero do Documento Fiscal do Empenho: ", " é Obrigatorio.", false,
        false, [](const DocumentoLqd& d) { return Empty(d.nroDocFiscal); } },
    { "Série do Documento Fiscal", "A Série do Documento Fiscal do Empenho: ", " é Obrigatorio.", false,
        false, [](const DocumentoLqd& d) { return Empty(d.serieDocFiscal); } },
    { "Tipo do Documento Fiscal", "O Tipo do Documento Fiscal do Empenho: ", " é Obrigatorio.", false, false,
        [](const DocumentoLqd& d) { return d.tipo == 0; } },
    { "Chave da NFE do Documento Fiscal",
        "A Chave da NFE do Documento Fiscal do Empenho: ", " é Obrigatorio.", false, false,
        [](const DocumentoLqd& d) { return d.tipo == TipoNotaEletronica && Empty(d.chaveAcesso); } },
    { "Valor do Documento Fiscal", "O Valor do Documento Fiscal do Empenho: ", " é Obrigatorio.", false,
        false, [](const DocumentoLqd& d) { return d.valorZero; } },
    { "CNPJ/CPF do Credor", "O CNPJ/CPF do credor precisa ser informado. Empenho: ", ".", false, true,
        [](const DocumentoLqd& d) { return Empty(d.credor.Documento.AsString()); } },
    { "CPF do Credor", "O CNPJ/CPF do credor precisa ser válido. Empenho: ", ".", false, true, cpfInvalido },
    { "CNPJ do Credor", "O CNPJ do credor precisa ser válido. Empenho: ", ".", false, true, cnpjInvalido },
};

void verificarDocumentoLqd(ArquivoEmGeracao& arquivo, const DocumentoLqd& documento)
{
    for (const VerificacaoDocumento& v : VerificacoesLqd) {
        if (!v.falha(documento))
            continue;
        const QString texto = QString::fromUtf8(v.antes) + documento.varEmpData + QString::fromUtf8(v.depois);
        const OrigemCampos origem = v.doCredor
            ? OrigemCampos { QStringLiteral("credor da ")
                      + LiquidacaoOrigem(arquivo, documento.varEmpData, QString()).linha,
                  OndeFornecedores }
            : LiquidacaoOrigem(arquivo, documento.varEmpData, OndeLiquidacao);
        if (v.advertencia)
            arquivo.Advertencia(QString::fromUtf8(v.campo), texto, origem);
        else
            arquivo.Log(QString::fromUtf8(v.campo), texto, origem);
    }
}

// The month's liquidations with their columns, resolved once.
struct Liquidacoes
{
    explicit Liquidacoes(ContextoRotina& contexto)
        : consulta(contexto, SqlLiquidacoes)
        , Programa(consulta.Coluna(QStringLiteral("CODPROGRAMA")))
        , Unidade(consulta.Coluna(QStringLiteral("CODUNIDADE")))
        , NomeUnidade(consulta.Coluna(QStringLiteral("NOMEUNIDADE")))
        , Funcao(consulta.Coluna(QStringLiteral("CODFUNCAO")))
        , SubFuncao(consulta.Coluna(QStringLiteral("CODSUBFUNCAO")))
        , Natureza(consulta.Coluna(QStringLiteral("NATUREZAACAO")))
        , ProjAtiv(consulta.Coluna(QStringLiteral("NROPROJATIV")))
        , Elemento(consulta.Coluna(QStringLiteral("ELEMENTODESPESA")))
        , SubElemento(consulta.Coluna(QStringLiteral("SUBELEMENTO")))
        , Empenho(consulta.Coluna(QStringLiteral("NROEMPENHO")))
        , DataEmpenho(consulta.Coluna(QStringLiteral("DTEMPENHO")))
        , DataLiquidacao(consulta.Coluna(QStringLiteral("DTLIQUIDACAO")))
        , Liquidacao(consulta.Coluna(QStringLiteral("NRLIQUIDACAO")))
        , PkEmp(consulta.Coluna(QStringLiteral("PKEMP")))
        , Tipo(consulta.Coluna(QStringLiteral("TPLIQUIDACAO")))
        , Responsavel(consulta.Coluna(QStringLiteral("RESPLIQUIDACAO")))
        , CpfResponsavel(consulta.Coluna(QStringLiteral("CPFRESPLIQUIDACAO")))
        , Especificacao(consulta.Coluna(QStringLiteral("ESPECIFICACAOLIQUIDACAO")))
        , Valor(consulta.Coluna(QStringLiteral("VLLIQUIDADO")))
        , Fonte(consulta.Coluna(QStringLiteral("CODFONTRECURSOS")))
        , UnidadeDoEmpenho(consulta.Coluna(QStringLiteral("CODUNI_MS")))
    {
    }

    Consulta consulta;
    Field Programa, Unidade, NomeUnidade, Funcao, SubFuncao, Natureza, ProjAtiv, Elemento, SubElemento,
        Empenho, DataEmpenho, DataLiquidacao, Liquidacao, PkEmp, Tipo, Responsavel, CpfResponsavel,
        Especificacao, Valor, Fonte;
    Field UnidadeDoEmpenho; // null unless a resto's unit is its commitment's own
};

struct DocumentosLqd
{
    explicit DocumentosLqd(ContextoRotina& contexto)
        : consulta(contexto, SqlDocumentosLiquidacoes)
        , credor(consulta)
        , PkEmp(consulta.Coluna(QStringLiteral("PKEMP")))
        , NumSub(consulta.Coluna(QStringLiteral("NUMSUB")))
        , ChaveInterna(consulta.Coluna(QStringLiteral("PKEMPNUMSUB")))
        , Nota(consulta.Coluna(QStringLiteral("NRODOCFISCAL")))
        , Serie(consulta.Coluna(QStringLiteral("SERIEDOCFISCAL")))
        , ChaveAcesso(consulta.Coluna(QStringLiteral("CHAVEACESSO")))
        , Doc(consulta.Coluna(QStringLiteral("TIPODOCGORV")))
        , NumeroDoc(consulta.Coluna(QStringLiteral("NUMERODOC")))
        , Valor(consulta.Coluna(QStringLiteral("VLDOCVALORTOTAL")))
    {
    }

    // Steps over the documents of liquidations before this one (none, as both queries read the
    // same liquidations in the same order) and says whether it stands on one of this one's.
    bool Da(qint64 pkEmp, qint64 numSub)
    {
        while (!consulta.Fim() && chave() < qMakePair(pkEmp, numSub))
            consulta.Proxima();
        return !consulta.Fim() && chave() == qMakePair(pkEmp, numSub);
    }

    Consulta consulta;
    ColunasCredor credor;
    Field PkEmp, NumSub, ChaveInterna, Nota, Serie, ChaveAcesso, Doc, NumeroDoc, Valor;

private:
    QPair<qint64, qint64> chave() const { return qMakePair(PkEmp.AsLargeInt(), NumSub.AsLargeInt()); }
};

void registrosDocumentosLqd(ArquivoEmGeracao& arquivo, DocumentosLqd& docs, const Identificacao& id,
    qint64 pkEmp, qint64 numSub, const QString& varEmpData, const QString& empenho)
{
    for (; docs.Da(pkEmp, numSub); docs.consulta.Proxima()) {
        const QString doc = docs.Doc.AsString();
        const EspecieDocumento* especie = especieDe(doc);
        const QString nota = docs.Nota.AsString();
        const DocumentoLqd documento { docs.credor, nota, docs.Serie.AsString(), doc,
            docs.ChaveAcesso.AsString(), varEmpData, especie ? especie->tipo : 0, valorZero(docs.Valor) };
        verificarDocumentoLqd(arquivo, documento);

        QString numero, serie;
        if (especie && especie->numeroDaNota) {
            numero = numeroDaNota(arquivo, nota, varEmpData);
            // The court has always received the liquidation's internal key here.
            serie = docs.ChaveInterna.AsString();
        } else {
            numero = docs.NumeroDoc.AsString();
            serie = documento.serieDocFiscal;
        }
        if (especie && especie->avisaSemNota && nota == QLatin1String("0"))
            arquivo.Advertencia(QStringLiteral("Diária"),
                QStringLiteral(
                    "Não foi informado Nota Fiscal correspondente à Diárias. Pode ocorrer duplicidade de "
                    "informação no empenho: ")
                    + empenho,
                LiquidacaoOrigem(arquivo, varEmpData, OndeLiquidacao),
                QStringLiteral("Complementar a Nota Fiscal"));

        Registro registro = arquivo.Novo(QStringLiteral("12"));
        id.Escrever(registro);
        registro.Campo(N, QString::number(documento.tipo), 2);
        // An invoice's number is required (its check names it); a document of another kind may
        // have none and goes with zeros.
        if (especie && especie->numeroDaNota)
            registro.Campo(N, numero, 10, QStringLiteral("Numero do Documento Fiscal"));
        else
            registro.NumeroOuZero(numero, 10, QStringLiteral("Numero do Documento Fiscal"));
        registro.Campo(S, serie.left(8), 8)
            .Campo(DSBarra, id.dataLiquidacao, 8)
            // Only an electronic invoice has its key (VerificacoesLqd names it when missing).
            .NumeroOuZero(
                documento.chaveAcesso.left(44), 44, QStringLiteral("Chave da NFE do Documento Fiscal"))
            .Campo(V, docs.Valor.AsString(), 13, QStringLiteral("Valor do Documento Fiscal"))
            .Campo(V, docs.Valor.AsString(), 13, QStringLiteral("Valor Associado do Documento Fiscal"));
        docs.credor.Escrever(registro, id.origens.credor);
        registro.Brancos(72);
        arquivo.Gravar(registro);
    }
}

// ------------------------------------------------------------------------- ALQ

// The keys of the annulment rows a record adds up (commitment.liquidation), as the file reports them.
#define ALQ_CHAVES                                                                                           \
    "CAST(LIST(CAST(a.PKEMP AS VARCHAR(12)) || '.' || CAST(a.NUMSUB AS VARCHAR(12)), ' ') AS VARCHAR(8000))"

// The month's annulments of liquidations: of ordinary commitments ("OR"), of commitments of the
// kind "DA" (against a liquidation of the commitment they refer to) and of restos a pagar
// ("RE"). A restos annulment is keyed on its own commitment, as an ordinary one, and names the
// liquidation by the number LQD sent it with, so the court can pair the two. Restos lines are
// taken by their ledger account alone, budget or extra-budget, as LQD takes them: every restos
// liquidation LQD sent has its annulment here, and the other two parts leave restos lines out.
// The liquidated value of "OR" and "RE" is the annulled liquidation's, one row: two annulments
// of it on one day are one group, and a sum would count the liquidation twice.
// A "DA" annulment row sits on the DA commitment, which refers (PKEMPA) to the commitment it
// annuls; its NUMSUBA names the liquidation of that commitment it annuls (1 when it names none,
// the number the record carries), so it is sent once, against that liquidation, with its value.
SICOM_SQL(SqlAnulacoes,
    "SELECT 'OR' AS TIPO, c.PROGRAMA AS CODPROGRAMA, CAST(? AS VARCHAR(10)) AS CODUNIDADE, c.FUNCAO AS "
    "CODFUNCAO, "
    "c.SUBFUNCAO AS CODSUBFUNCAO, SUBSTRING(c.PROJATIV FROM 1 FOR 1) AS NATUREZAACAO, "
    "SUBSTRING(c.PROJATIV FROM 2 FOR 3) AS NROPROJATIV, "
    "c.CATEGORIA || c.GRUPO || c.MODALIDADE || c.ELEMENTO AS ELEMENTODESPESA, b.DESDOBRO AS SUBELEMENTO, "
    "b.NEMPG AS NROEMPENHO, b.DATAE AS DTEMPENHO, CAST(a.NUMSUBA AS VARCHAR(24)) AS NRLIQUIDACAO, "
    "a.DATAE AS DTANULACAO, e.DATAE AS DTLIQUIDACAO, CAST(a.NUMSUBA AS VARCHAR(24)) AS NRLIQUIDACAOANL, "
    "a.PKEMP, e.NUMSUBA AS NUMSUBA, '1' AS TPLIQUIDACAO, "
    "CASE WHEN a.NUMSUBA IS NULL THEN 1 ELSE 0 END AS SEMVINCULO, "
    "CAST(SUM(a.VADEM) * -1 AS NUMERIC(15,2)) AS VLLIQUIDADOANULADO, "
    "CAST(MAX(e.VADEM) AS NUMERIC(15,2)) AS VLLIQUIDADO, CAST(NULL AS VARCHAR(10)) AS CODUNI_MS, " ALQ_CHAVES
    " AS CHAVES "
    "FROM VIEWLIQ a LEFT JOIN DESPES b ON b.PKEMP = a.PKEMP LEFT JOIN DESDIS c ON c.FICHA = b.FICHA "
    "LEFT JOIN TABEMPRESA d ON d.EMPRESA = c.EMPRESA "
    "LEFT JOIN VIEWLIQ e ON e.PKEMP = a.PKEMP AND e.NUMSUB = a.NUMSUBA "
    "WHERE c.EXTRA = 'N' AND " SICOM_LIQ_NAO_RESTOS
    "AND c.EMPRESA = ? AND CAST(a.VADEM AS NUMERIC(14,2)) < 0 "
    "AND b.VADEM <> 0 AND " SICOM_LIQ_MES "AND COALESCE(b.TPEM, '') <> 'DA' "
    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 22 "
    "UNION ALL "
    "SELECT 'DA', c.PROGRAMA, CAST(? AS VARCHAR(10)), c.FUNCAO, c.SUBFUNCAO, SUBSTRING(c.PROJATIV FROM 1 FOR "
    "1), "
    "SUBSTRING(c.PROJATIV FROM 2 FOR 3), c.CATEGORIA || c.GRUPO || c.MODALIDADE || c.ELEMENTO, bb.DESDOBRO, "
    "bb.NEMPG, bb.DATAE, COALESCE(CAST(a.NUMSUBA AS VARCHAR(24)), '1'), a.DATAE, vv.DATAE, "
    "COALESCE(CAST(a.NUMSUBA AS VARCHAR(24)), '1'), bb.PKEMP, vv.NUMSUBA, '1', "
    "CASE WHEN a.NUMSUBA IS NULL THEN 1 ELSE 0 END, "
    "CAST(SUM(a.VADEM) * -1 AS NUMERIC(15,2)), CAST(MAX(vv.VADEM) AS NUMERIC(15,2)), "
    "CAST(NULL AS VARCHAR(10)), " ALQ_CHAVES " "
    "FROM VIEWLIQ a LEFT JOIN DESPES b ON b.PKEMP = a.PKEMP LEFT JOIN DESDIS c ON c.FICHA = b.FICHA "
    "LEFT JOIN TABEMPRESA d ON d.EMPRESA = c.EMPRESA LEFT JOIN DESPES bb ON bb.PKEMP = b.PKEMPA "
    "LEFT JOIN VIEWLIQ vv ON vv.PKEMP = bb.PKEMP AND vv.NUMSUB = COALESCE(a.NUMSUBA, 1) "
    "WHERE c.EXTRA = 'N' AND " SICOM_LIQ_NAO_RESTOS
    "AND c.EMPRESA = ? AND CAST(a.VADEM AS NUMERIC(14,2)) < 0 "
    "AND b.VADEM <> 0 AND " SICOM_LIQ_MES "AND b.TPEM = 'DA' "
    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 22 "
    "UNION ALL "
    "SELECT 'RE', SUBSTRING(b.CFPRO_ANT FROM 8 FOR 4), COALESCE(b.CODUNI_MS, CAST(? AS VARCHAR(10))), "
    "SUBSTRING(b.CFPRO_ANT FROM 1 FOR 2), SUBSTRING(b.CFPRO_ANT FROM 4 FOR 3), "
    "SUBSTRING(b.CFPRO_ANT FROM 13 FOR 1), SUBSTRING(b.CFPRO_ANT FROM 14 FOR 3), "
    "SUBSTRING(b.CATEC_ANT FROM 1 FOR 9), '00', b.NEMPG, b.DATAE, "
    "CAST(a.NUMSUBA AS VARCHAR(24)), a.DATAE, e.DATAE, "
    "CAST(a.NUMSUBA AS VARCHAR(24)), a.PKEMP, e.NUMSUBA, '2', "
    "CASE WHEN a.NUMSUBA IS NULL THEN 1 ELSE 0 END, "
    "CAST(SUM(a.VADEM) * -1 AS NUMERIC(15,2)), CAST(MAX(e.VADEM) AS NUMERIC(15,2)), b.CODUNI_MS, " ALQ_CHAVES
    " "
    "FROM VIEWLIQ a LEFT JOIN DESPES b ON b.PKEMP = a.PKEMP LEFT JOIN DESDIS c ON c.FICHA = b.FICHA "
    "LEFT JOIN TABEMPRESA d ON d.EMPRESA = c.EMPRESA "
    "LEFT JOIN VIEWLIQ e ON e.PKEMP = a.PKEMP AND e.NUMSUB = a.NUMSUBA "
    "WHERE c.BALCO LIKE '3211%' AND c.EMPRESA = ? AND CAST(a.VADEM AS NUMERIC(14,2)) < 0 "
    "AND b.VADEM <> 0 AND " SICOM_LIQ_MES
    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 22 "
    "ORDER BY 1, 16, 15, 13");

// The source and document queries read the month's annulments of the entity once, grouped as
// each annulment row wants them: by annulled liquidation, day of the annulment, commitment
// number and key (of the annulled commitment, or of the one a "DA" annulment refers to). Those
// four columns come first, named K_*, and the rows are ordered by them first.
#define SICOM_ALQ_LIMITES                                                                                    \
    "WHERE c.EMPRESA = ? AND CAST(a.VADEM AS NUMERIC(14,2)) < 0 AND b.VADEM <> 0 AND " SICOM_LIQ_MES
// clang-format off
#define SICOM_ALQ_CHAVE(pkemp)                                                                               \
    "SELECT COALESCE(a.NUMSUBA, 1) AS K_NUMSUBA, a.DATAE AS K_DIA, b.NEMPG AS K_NEMPG, "                     \
    pkemp " AS K_PKEMP, "
// clang-format on
#define SICOM_ALQ_DE                                                                                         \
    "FROM VIEWLIQ a JOIN DESPES b ON b.PKEMP = a.PKEMP JOIN DESDIS c ON c.FICHA = b.FICHA "                  \
    "JOIN TABEMPRESA d ON d.EMPRESA = c.EMPRESA "

// clang-format off
// Of an ordinary or restos annulment: the liquidated amount is the annulled liquidation's.
SICOM_SQL(SqlFontesAnulacaoOR,
    SICOM_ALQ_CHAVE("b.PKEMP")
    "c.FONGRUPO || c.FONCODIGO || c.VINGRUPO AS CODFONTRECURSOS, "
    "CAST(SUM(a.VADEM) * -1 AS NUMERIC(15,2)) AS VLANULADOFR, "
    "CAST(COALESCE((SELECT SUM(l.VADEM) FROM VIEWLIQ l WHERE l.PKEMP = b.PKEMP AND l.NUMSUB = a.NUMSUBA), "
    "SUM(a.VADEM) * -1) AS NUMERIC(15,2)) AS VLLIQUIDADOFR " SICOM_ALQ_DE SICOM_ALQ_LIMITES
    "GROUP BY a.DATAE, b.NEMPG, c.FONGRUPO, c.FONCODIGO, c.VINGRUPO, a.PKEMP, b.PKEMP, a.NUMSUBA "
    "ORDER BY 4, 1, 2, 3, 5");

// Of a "DA" annulment: keyed on the commitment it refers to (its number and key, as the record
// carries them); the liquidated amount is the annulled liquidation's.
SICOM_SQL(SqlFontesAnulacaoDA,
    "SELECT COALESCE(a.NUMSUBA, 1) AS K_NUMSUBA, a.DATAE AS K_DIA, bb.NEMPG AS K_NEMPG, b.PKEMPA AS K_PKEMP, "
    "c.FONGRUPO || c.FONCODIGO || c.VINGRUPO AS CODFONTRECURSOS, "
    "CAST(SUM(a.VADEM) * -1 AS NUMERIC(15,2)) AS VLANULADOFR, "
    "CAST(COALESCE(MAX(l.VADEM), SUM(a.VADEM) * -1) AS NUMERIC(15,2)) AS VLLIQUIDADOFR "
    SICOM_ALQ_DE "JOIN DESPES bb ON bb.PKEMP = b.PKEMPA "
    "LEFT JOIN VIEWLIQ l ON l.PKEMP = bb.PKEMP AND l.NUMSUB = COALESCE(a.NUMSUBA, 1) " SICOM_ALQ_LIMITES
    "GROUP BY COALESCE(a.NUMSUBA, 1), a.DATAE, bb.NEMPG, c.FONGRUPO, c.FONCODIGO, c.VINGRUPO, b.PKEMPA "
    "ORDER BY 4, 1, 2, 3, 5");

// Of a restos annulment: as an ordinary one, with the source LQD sent the liquidation with.
SICOM_SQL(SqlFontesAnulacaoRE,
    SICOM_ALQ_CHAVE("b.PKEMP")
    SICOM_LIQ_FONTE_RESTOS " AS CODFONTRECURSOS, "
    "CAST(SUM(a.VADEM) * -1 AS NUMERIC(15,2)) AS VLANULADOFR, "
    "CAST(COALESCE((SELECT SUM(l.VADEM) FROM VIEWLIQ l WHERE l.PKEMP = b.PKEMP AND l.NUMSUB = a.NUMSUBA), "
    "SUM(a.VADEM) * -1) AS NUMERIC(15,2)) AS VLLIQUIDADOFR " SICOM_ALQ_DE SICOM_ALQ_LIMITES
    "GROUP BY a.DATAE, b.NEMPG, b.FRG, b.FRC, b.VINGRUPO, c.FONGRUPO, c.FONCODIGO, c.VINGRUPO, a.PKEMP, "
    "b.PKEMP, a.NUMSUBA "
    "ORDER BY 4, 1, 2, 3, 5");
// clang-format on

// Creditor and document columns of the three document queries (the annulled liquidation is g).
#define SICOM_ALQ_COLUNAS_DOCUMENTO                                                                          \
    "e.INSMF AS CNPJCPFCREDOR, e.CODTIP, "                                                                   \
    "e.INEST AS NRINSCESTADUAL, e.NIM AS NRINSCMUNICIPAL, e.CEP AS CEPMUNICIPIO, e.UF AS UFCREDOR, "         \
    "e.NOME AS NOMECREDOR, g.DOC AS TIPODOCGORV, COALESCE(n.NOTA, '0') AS NRODOCFISCAL, "                    \
    "COALESCE(n.SERIE, 'U') AS SERIEDOCFISCAL, a.NUMERODOC AS NUMERODOC1, a.SERIEDOC AS SERIEDOC1, "         \
    "g.NUMERODOC AS NUMERODOC2, g.SERIEDOC AS SERIEDOC2, n.NUMERODOC_TCE, n.SERIEDOC_TCE, "
#define SICOM_ALQ_DE_DOCUMENTO                                                                               \
    SICOM_ALQ_DE "LEFT JOIN DESFOR e ON e.CODIF = b.CODIF "                                                  \
                 "LEFT JOIN VIEWLIQ g ON g.PKEMP = a.PKEMP AND g.NUMSUB = COALESCE(a.NUMSUBA, 1) "
#define SICOM_ALQ_ORDEM_DOCUMENTO                                                                            \
    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21 "                    \
    "ORDER BY 4, 1, 2, 3, 21, 13, 14"

SICOM_SQL(SqlDocumentosAnulacaoOR,
    SICOM_ALQ_CHAVE("b.PKEMP") SICOM_ALQ_COLUNAS_DOCUMENTO
    "CAST(b.PKEMP AS VARCHAR(12)) || CAST(COALESCE(a.NUMSUBA, 1) AS VARCHAR(12)) AS PKEMPNUMSUB, "
    "CAST(SUM(CASE WHEN n.ID IS NULL THEN a.VADEM ELSE n.VALOR END) * -1 AS NUMERIC(15,2)) AS "
    "VLANULADO " SICOM_ALQ_DE_DOCUMENTO
    "LEFT JOIN NOTA n ON n.PKEMP = b.PKEMP AND n.NUMSUB = a.NUMSUB " SICOM_ALQ_LIMITES
        SICOM_ALQ_ORDEM_DOCUMENTO);

// Of a "DA" annulment: the document of the liquidation it annuls, and the annulment row's own
// notes, as an ordinary annulment's.
SICOM_SQL(SqlDocumentosAnulacaoDA,
    "SELECT COALESCE(a.NUMSUBA, 1) AS K_NUMSUBA, a.DATAE AS K_DIA, bb.NEMPG AS K_NEMPG, b.PKEMPA AS "
    "K_PKEMP, " SICOM_ALQ_COLUNAS_DOCUMENTO
    "CAST(bb.PKEMP AS VARCHAR(12)) || CAST(COALESCE(a.NUMSUBA, 1) AS VARCHAR(12)) AS PKEMPNUMSUB, "
    "CAST(SUM(CASE WHEN n.ID IS NULL THEN a.VADEM ELSE n.VALOR END) * -1 AS NUMERIC(15,2)) AS "
    "VLANULADO " SICOM_ALQ_DE "JOIN DESPES bb ON bb.PKEMP = b.PKEMPA LEFT JOIN DESFOR e ON e.CODIF = b.CODIF "
    "LEFT JOIN VIEWLIQ g ON g.PKEMP = bb.PKEMP AND g.NUMSUB = COALESCE(a.NUMSUBA, 1) "
    "LEFT JOIN NOTA n ON n.PKEMP = a.PKEMP AND n.NUMSUB = a.NUMSUB " SICOM_ALQ_LIMITES
        SICOM_ALQ_ORDEM_DOCUMENTO);

// A restos annulment's notes are those of the liquidation it annuls, on its own commitment.
SICOM_SQL(SqlDocumentosAnulacaoRE,
    SICOM_ALQ_CHAVE("b.PKEMP") SICOM_ALQ_COLUNAS_DOCUMENTO
    "CAST(b.PKEMP AS VARCHAR(12)) || CAST(COALESCE(a.NUMSUBA, 1) AS VARCHAR(12)) AS PKEMPNUMSUB, "
    "CAST(SUM(a.VADEM) * -1 AS NUMERIC(15,2)) AS VLANULADO " SICOM_ALQ_DE_DOCUMENTO
    "LEFT JOIN NOTA n ON n.PKEMP = b.PKEMP AND n.NUMSUB = a.NUMSUBA " SICOM_ALQ_LIMITES
        SICOM_ALQ_ORDEM_DOCUMENTO);

// The source and document queries of one kind of annulment, with their columns.
struct ConsultasAnulacao
{
    ConsultasAnulacao(ContextoRotina& contexto, const QString& sqlFontes, const QString& sqlDocumentos)
        : fontes(contexto, sqlFontes, Chave())
        , documentos(contexto, sqlDocumentos, Chave())
        , Fonte(fontes.Coluna(QStringLiteral("CODFONTRECURSOS")))
        , Liquidado(fontes.Coluna(QStringLiteral("VLLIQUIDADOFR")))
        , Anulado(fontes.Coluna(QStringLiteral("VLANULADOFR")))
        , credor(documentos.Resultado())
        , Doc(documentos.Coluna(QStringLiteral("TIPODOCGORV")))
        , Nota(documentos.Coluna(QStringLiteral("NRODOCFISCAL")))
        , Numero1(documentos.Coluna(QStringLiteral("NUMERODOC1")))
        , Serie1(documentos.Coluna(QStringLiteral("SERIEDOC1")))
        , Numero2(documentos.Coluna(QStringLiteral("NUMERODOC2")))
        , Serie2(documentos.Coluna(QStringLiteral("SERIEDOC2")))
        , NumeroTce(documentos.Coluna(QStringLiteral("NUMERODOC_TCE")))
        , SerieTce(documentos.Coluna(QStringLiteral("SERIEDOC_TCE")))
        , ChaveInterna(documentos.Coluna(QStringLiteral("PKEMPNUMSUB")))
        , ValorAnulado(documentos.Coluna(QStringLiteral("VLANULADO")))
    {
    }

    static QStringList Chave()
    {
        return { QStringLiteral("K_NUMSUBA"), QStringLiteral("K_DIA"), QStringLiteral("K_NEMPG"),
            QStringLiteral("K_PKEMP") };
    }

    // The month's rows of the entity, read once.
    void Abrir(const QVariantList& parametros)
    {
        fontes.Abrir(parametros);
        documentos.Abrir(parametros);
    }

    ConsultaPorChave fontes;
    ConsultaPorChave documentos;
    Field Fonte, Liquidado, Anulado;
    ColunasCredor credor;
    Field Doc, Nota, Numero1, Serie1, Numero2, Serie2, NumeroTce, SerieTce, ChaveInterna, ValorAnulado;
};

struct Anulacoes
{
    explicit Anulacoes(ContextoRotina& contexto)
        : consulta(contexto, SqlAnulacoes)
        , Tipo(consulta.Coluna(QStringLiteral("TIPO")))
        , Programa(consulta.Coluna(QStringLiteral("CODPROGRAMA")))
        , Unidade(consulta.Coluna(QStringLiteral("CODUNIDADE")))
        , Funcao(consulta.Coluna(QStringLiteral("CODFUNCAO")))
        , SubFuncao(consulta.Coluna(QStringLiteral("CODSUBFUNCAO")))
        , Natureza(consulta.Coluna(QStringLiteral("NATUREZAACAO")))
        , ProjAtiv(consulta.Coluna(QStringLiteral("NROPROJATIV")))
        , Elemento(consulta.Coluna(QStringLiteral("ELEMENTODESPESA")))
        , SubElemento(consulta.Coluna(QStringLiteral("SUBELEMENTO")))
        , Empenho(consulta.Coluna(QStringLiteral("NROEMPENHO")))
        , DataEmpenho(consulta.Coluna(QStringLiteral("DTEMPENHO")))
        , Liquidacao(consulta.Coluna(QStringLiteral("NRLIQUIDACAO")))
        , DataAnulacao(consulta.Coluna(QStringLiteral("DTANULACAO")))
        , DataLiquidacao(consulta.Coluna(QStringLiteral("DTLIQUIDACAO")))
        , LiquidacaoAnulada(consulta.Coluna(QStringLiteral("NRLIQUIDACAOANL")))
        , PkEmp(consulta.Coluna(QStringLiteral("PKEMP")))
        , TipoLiquidacao(consulta.Coluna(QStringLiteral("TPLIQUIDACAO")))
        , SemVinculo(consulta.Coluna(QStringLiteral("SEMVINCULO")))
        , Anulado(consulta.Coluna(QStringLiteral("VLLIQUIDADOANULADO")))
        , Liquidado(consulta.Coluna(QStringLiteral("VLLIQUIDADO")))
        , Chaves(consulta.Coluna(QStringLiteral("CHAVES")))
        , UnidadeDoEmpenho(consulta.Coluna(QStringLiteral("CODUNI_MS")))
        , ordinarias(contexto, SqlFontesAnulacaoOR, SqlDocumentosAnulacaoOR)
        , deAnulacao(contexto, SqlFontesAnulacaoDA, SqlDocumentosAnulacaoDA)
        , restos(contexto, SqlFontesAnulacaoRE, SqlDocumentosAnulacaoRE)
    {
    }

    ConsultasAnulacao& DoTipo(const QString& tipo)
    {
        if (tipo == QLatin1String("DA"))
            return deAnulacao;
        if (tipo == QLatin1String("RE"))
            return restos;
        return ordinarias;
    }

    Consulta consulta;
    Field Tipo, Programa, Unidade, Funcao, SubFuncao, Natureza, ProjAtiv, Elemento, SubElemento, Empenho,
        DataEmpenho, Liquidacao, DataAnulacao, DataLiquidacao, LiquidacaoAnulada, PkEmp, TipoLiquidacao,
        SemVinculo, Anulado, Liquidado, Chaves;
    Field UnidadeDoEmpenho; // null unless a resto's unit is its commitment's own
    ConsultasAnulacao ordinarias, deAnulacao, restos;
};

// Number and series of an ALQ document: the note's (invoice) or the liquidation's, the court's
// own numbers of an annulled note taking precedence.
QPair<QString, QString> numeroSerieAnulacao(ArquivoEmGeracao& arquivo, ConsultasAnulacao& q,
    const EspecieDocumento* especie, const QString& varEmpData)
{
    QString numero, serie;
    if (especie && especie->numeroDaNota) {
        numero = numeroDaNota(arquivo, q.Nota.AsString(), varEmpData);
        serie = q.ChaveInterna.AsString();
        if (!Empty(q.NumeroTce.AsString()))
            numero = q.NumeroTce.AsString();
        if (!Empty(q.SerieTce.AsString()))
            serie = q.SerieTce.AsString();
        return { numero, serie };
    }
    numero = q.Numero2.AsString();
    serie = q.Serie2.AsString();
    if (!q.Numero1.AsString().trimmed().isEmpty() || !q.Serie1.AsString().trimmed().isEmpty()) {
        numero = q.Numero1.AsString();
        serie = q.Serie1.AsString();
    }
    if (numero.trimmed().isEmpty())
        numero = QStringLiteral("0");
    if (serie.trimmed().isEmpty())
        serie = QStringLiteral("U");
    return { numero, serie };
}

void verificarDocumentoAlq(
    ArquivoEmGeracao& arquivo, ConsultasAnulacao& q, int tipo, const QString& varEmpData)
{
    // The entry names the commitment too: a creditor without document and name (deleted or never
    // registered) is otherwise named by nothing.
    const bool semCredor = Empty(q.credor.Documento.AsString()) && Empty(q.credor.Nome.AsString());
    const QString credor
        = (semCredor ? QStringLiteral(" Credor/Fornecedor sem CNPJ/CPF nem nome")
                     : QStringLiteral(" Credor/Fornecedor: \"") + q.credor.Documento.AsString()
                      + QStringLiteral(" - ") + q.credor.Nome.AsString() + QStringLiteral("\""))
        + QStringLiteral(" no Empenho: ") + varEmpData + QStringLiteral(".");
    if (tipo == 0)
        arquivo.Log(QStringLiteral("Tipo do Documento Fiscal"),
            QStringLiteral("O Tipo do Documento Fiscal do Empenho: ") + varEmpData
                + QStringLiteral(" é Obrigatorio."),
            LiquidacaoOrigem(arquivo, varEmpData, OndeLiquidacao));
    const OrigemCampos doCredor { QStringLiteral("credor da ")
            + LiquidacaoOrigem(arquivo, varEmpData, QString()).linha,
        OndeFornecedores };
    if (Empty(q.credor.Uf.AsString()))
        arquivo.Log(QStringLiteral("UF do Credor"),
            QStringLiteral("A UF do Credor precisa ser Informado.") + credor, doCredor);
    if (Empty(q.credor.Cep.AsString()))
        arquivo.Log(QStringLiteral("CEP do Credor"),
            QStringLiteral("O CEP do Credor precisa ser Informado.") + credor, doCredor);
    if (valorZero(q.ValorAnulado))
        arquivo.Log(QStringLiteral("Valor Anulado do Documento Fiscal"),
            QStringLiteral("O Valor Anulado do Documento Fiscal do Empenho: ") + varEmpData
                + QStringLiteral(" é Obrigatorio."),
            LiquidacaoOrigem(arquivo, varEmpData, OndeLiquidacao));
}

} // namespace

int TipoDocFiscal(const QString& doc)
{
    const EspecieDocumento* especie = especieDe(doc);
    return especie ? especie->tipo : 0;
}

QString NumeroLiquidacaoSicom(const QString& numero)
{
    return numero.size() > 6 ? Right(numero, 6) : numero;
}

QString NumeroNotaFiscal(const QString& nota)
{
    const QString digitos = OnlyDigit(nota);
    if (digitos.isEmpty())
        return QString();
    bool ok = false;
    const qint64 numero = StrZero(digitos, 10).toLongLong(&ok);
    return ok ? QString::number(numero) : QString();
}

namespace {
void escreverLiquidacoes(
    ArquivoEmGeracao& arquivo, ContextoRotina& contexto, const Periodo& mes, const QVariant& empresa);
void escreverAnulacoes(
    ArquivoEmGeracao& arquivo, ContextoRotina& contexto, const Periodo& mes, const QVariant& empresa);
} // namespace

void ANEXO_II_LQD(ContextoRotina& contexto)
{
    EstadoGeracao& estado = contexto.Estado();
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("LQD") + estado.MesAno);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 - Detalhamento da Liquidação da Despesa"));
    const QVariant empresa = inteiroOuNulo(estado.CodENTIDADE);
    const Periodo mes = periodoDoMes(contexto);
    ComValoresDoMes(arquivo, empresa, mes.fim.toDate(),
        { QStringLiteral("10"), QStringLiteral("Valor Liquidado") },
        [&] { escreverLiquidacoes(arquivo, contexto, mes, empresa); });
}

void ANEXO_II_ALQ(ContextoRotina& contexto)
{
    EstadoGeracao& estado = contexto.Estado();
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("ALQ") + estado.MesAno);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 - Detalhamento da Anulação da Liquidação da Despesa"));
    const QVariant empresa = inteiroOuNulo(estado.CodENTIDADE);
    const Periodo mes = periodoDoMes(contexto);
    ComValoresDoMes(arquivo, empresa, mes.fim.toDate(),
        { QStringLiteral("10"), QStringLiteral("Valor Anulado") },
        [&] { escreverAnulacoes(arquivo, contexto, mes, empresa); });
}

namespace {

void escreverLiquidacoes(
    ArquivoEmGeracao& arquivo, ContextoRotina& contexto, const Periodo& mes, const QVariant& empresa)
{
    EstadoGeracao& estado = contexto.Estado();
    const QString orgao = contexto.Escolhas().Orgao;
    const QString unidade = contexto.Escolhas().Unidade;
    const OrigemCampos daEntidade = DaEntidade(estado.CodENTIDADE);
    Liquidacoes l(contexto);
    const auto chaveBase = arquivo.ChaveBase(l.PkEmp, l.Liquidacao);
    DocumentosLqd docs(contexto);
    l.consulta.Abrir(
        { unidade, empresa, mes.inicio, mes.fim, StrZero(unidade, 2), empresa, mes.inicio, mes.fim });
    docs.consulta.Abrir({ empresa, mes.inicio, mes.fim });
    arquivo.DefinirTotal(l.consulta.Quantidade());

    for (; !l.consulta.Fim(); l.consulta.Proxima()) {
        const QString empenho = l.Empenho.AsString();
        const QString dataLiquidacao = l.DataLiquidacao.AsString();
        const QString varEmpData = empenhoData(empenho, dataLiquidacao);
        const QString nomeUnidade = l.NomeUnidade.AsString();
        const QString especificacao = TiraEnter(l.Especificacao.AsString());

        VerificarFuncaoESubfuncao(arquivo, l.Funcao.AsString(), l.SubFuncao.AsString(),
            { QStringLiteral("ficha da despesa do empenho ") + TrimControle(empenho) + QStringLiteral(" da ")
                    + EntidadeOrigem(arquivo.Estado().CodENTIDADE),
                OndeFichaDespesa });
        if (Empty(l.Responsavel.AsString()))
            arquivo.Log(QStringLiteral("Nome do Responsável pela Liquidação"),
                QStringLiteral("O Nome do Responsável pela Liquidação é Obrigatório. Unidade: ")
                    + nomeUnidade,
                OrigemCampos {
                    QStringLiteral("autorizador da unidade ") + TrimControle(nomeUnidade), OndeAutorizador });
        if (Empty(l.CpfResponsavel.AsString()))
            arquivo.Log(QStringLiteral("CPF do Responsável pela Liquidação"),
                QStringLiteral("O CPF do Responsável pela Liquidação é Obrigatório. Unidade: ") + nomeUnidade,
                OrigemCampos {
                    QStringLiteral("autorizador da unidade ") + TrimControle(nomeUnidade), OndeAutorizador });
        if (Empty(especificacao))
            arquivo.Log(QStringLiteral("Especificação da Liquidação"),
                QStringLiteral("A Especificação do Empenho: ") + varEmpData
                    + QStringLiteral(" é Obrigatorio informar."),
                LiquidacaoOrigem(arquivo, varEmpData, OndeLiquidacao));
        const QString liquidacao = l.Liquidacao.AsString();
        const bool restos = LerFlag(l.Tipo.AsString()) == QLatin1String("2");
        const Identificacao id { l.Programa.AsString(), orgao, l.Unidade.AsString(), l.Funcao.AsString(),
            l.SubFuncao.AsString(), l.Natureza.AsString(), l.ProjAtiv.AsString(),
            l.Elemento.AsString().remove(QLatin1Char('.')), l.SubElemento.AsString(), empenho,
            l.DataEmpenho.AsString(),
            numeroComAviso(arquivo, liquidacao, QStringLiteral("Numero da Liquidação"),
                QStringLiteral("O Numero da Liquidação do Empenho: "), varEmpData),
            dataLiquidacao,
            OrigensLiquidacao(empenho, liquidacao, restos, !l.UnidadeDoEmpenho.IsNull(), daEntidade) };

        Registro r10 = arquivo.Novo(QStringLiteral("10"));
        id.Escrever(r10);
        r10.Campo(N, l.Tipo.AsString(), 1)
            .Campo(V, l.Valor.AsString(), 13, QStringLiteral("Valor Liquidado"))
            .Base(l.PkEmp.AsString().trimmed() + u'.' + l.Liquidacao.AsString().trimmed(),
                ValorEscrito(l.Valor.AsString()))
            .Origem({ QStringLiteral("autorizador de despesa da unidade do ") + id.origens.empenho.linha,
                OndeAutorizador })
            .Campo(S, l.Responsavel.AsString().left(50), 50,
                QStringLiteral("Nome do Responsável pela Liquidação"))
            .Campo(CPFSemPontos, l.CpfResponsavel.AsString(), 11,
                QStringLiteral("CPF do Responsável pela Liquidação"))
            .Origem(id.origens.liquidacao)
            .Campo(S, especificacao.left(200), 200);
        arquivo.Gravar(r10);
        if (estado.vbCheckGerarPlanoConta)
            contexto.Gera().GravaLNC(CriterioLnc::Liquidacao(l.PkEmp.AsString(), liquidacao));

        if (restos)
            verificarFonteRestos(arquivo, l.Fonte, varEmpData);
        Registro r11 = arquivo.Novo(QStringLiteral("11"));
        id.Escrever(r11);
        r11.Origem(id.origens.fonte)
            .Campo(N, l.Fonte.AsString(), 6, QStringLiteral("Código da Fonte de Recursos"))
            .Origem(id.origens.liquidacao)
            .Campo(V, l.Valor.AsString(), 13, QStringLiteral("Valor da Fonte de Recursos"))
            .Brancos(256);
        arquivo.Gravar(r11);

        registrosDocumentosLqd(
            arquivo, docs, id, l.PkEmp.AsLargeInt(), l.Liquidacao.AsLargeInt(), varEmpData, empenho);
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

void escreverAnulacoes(
    ArquivoEmGeracao& arquivo, ContextoRotina& contexto, const Periodo& mes, const QVariant& empresa)
{
    EstadoGeracao& estado = contexto.Estado();
    const QString orgao = contexto.Escolhas().Orgao;
    const QString unidade = contexto.Escolhas().Unidade;
    const OrigemCampos daEntidade = DaEntidade(estado.CodENTIDADE);
    Anulacoes a(contexto);
    a.consulta.Abrir({ unidade, empresa, mes.inicio, mes.fim, unidade, empresa, mes.inicio, mes.fim,
        StrZero(unidade, 2), empresa, mes.inicio, mes.fim });
    arquivo.DefinirTotal(a.consulta.Quantidade());
    for (ConsultasAnulacao* q : { &a.ordinarias, &a.deAnulacao, &a.restos })
        q->Abrir({ empresa, mes.inicio, mes.fim });

    for (; !a.consulta.Fim(); a.consulta.Proxima()) {
        const QString tipo = a.Tipo.AsString();
        const QString empenho = a.Empenho.AsString();
        const QString dataLiquidacao = a.DataLiquidacao.AsString();
        const QString varEmpData = empenhoData(empenho, dataLiquidacao);

        VerificarFuncaoESubfuncao(arquivo, a.Funcao.AsString(), a.SubFuncao.AsString(),
            { QStringLiteral("ficha da despesa do empenho ") + TrimControle(empenho) + QStringLiteral(" da ")
                    + EntidadeOrigem(arquivo.Estado().CodENTIDADE),
                OndeFichaDespesa });
        const QString liquidacao = a.Liquidacao.AsString();
        const QString numeroLiquidacao
            = numeroComAviso(arquivo, liquidacao, QStringLiteral("Numero da Liquidação"),
                QStringLiteral("O Numero da Liquidação do Empenho: "), varEmpData);
        // A "DA" annulment that names no liquidation carries the number 1: it is warned about too.
        if (liquidacao.isEmpty() || a.SemVinculo.AsInteger() == 1)
            arquivo.Advertencia(QStringLiteral("Numero da Anulação da Liquidação"),
                QStringLiteral("O Numero da Anulação da Liquidação do Empenho: ") + varEmpData
                    + QStringLiteral(" esta vazio pois o lançamento foi feito manualmente."),
                LiquidacaoOrigem(arquivo, varEmpData, OndeLiquidacao),
                QStringLiteral(
                    "O SICOM não aceitará lançamentos de anulação feitos manualmente. Providencie a "
                    "anulação da Liquidação pelo botão de \"Anular\" da tela de liquidação."));
        const QString anulada = a.LiquidacaoAnulada.AsString();
        const QString numeroAnulada
            = numeroComAviso(arquivo, anulada, QStringLiteral("Numero da Anulação da Liquidação"),
                QStringLiteral("O Numero da Anulação da Liquidação do Empenho: "), varEmpData);
        const Identificacao id { a.Programa.AsString(), orgao, a.Unidade.AsString(), a.Funcao.AsString(),
            a.SubFuncao.AsString(), a.Natureza.AsString(), a.ProjAtiv.AsString(),
            a.Elemento.AsString().remove(QLatin1Char('.')), a.SubElemento.AsString(), empenho,
            a.DataEmpenho.AsString(), numeroLiquidacao, dataLiquidacao,
            OrigensLiquidacao(
                empenho, liquidacao, tipo == QLatin1String("RE"), !a.UnidadeDoEmpenho.IsNull(), daEntidade) };
        const QString dataAnulacao = a.DataAnulacao.AsString();
        const OrigemCampos daAnulacao { QStringLiteral("anulação de ") + dataAnulacao + QStringLiteral(" da ")
                + id.origens.liquidacao.linha,
            OndeLiquidacao };
        const auto inicio = [&](const char* tipoRegistro) {
            Registro registro = arquivo.Novo(QLatin1String(tipoRegistro));
            id.Escrever(registro);
            registro.Origem(daAnulacao)
                .Campo(N, numeroAnulada, 6, QStringLiteral("Número da Anulação da Liquidação"))
                .Campo(DSBarra, dataAnulacao, 8, QStringLiteral("Data da Anulação"));
            return registro;
        };

        Registro r10 = inicio("10");
        r10.Campo(N, a.TipoLiquidacao.AsString(), 1)
            .Campo(V, a.Liquidado.AsString(), 13, QStringLiteral("Valor Liquidado"))
            .Campo(V, a.Anulado.AsString(), 13, QStringLiteral("Valor Anulado"))
            .Base(a.Chaves.AsString().split(u' ', Qt::SkipEmptyParts), ValorEscrito(a.Anulado.AsString()))
            .Brancos(119);
        arquivo.Gravar(r10);
        // The journal names an annulment's lines after the liquidation it annuls; that liquidation
        // itself never has a NUMSUBA, so its number comes from the annulment (uncut).
        if (estado.vbCheckGerarPlanoConta)
            contexto.Gera().GravaLNC(CriterioLnc::AnulacaoLiquidacao(a.PkEmp.AsString(), anulada));

        ConsultasAnulacao& q = a.DoTipo(tipo);
        const QVariant numeroAnulacao = inteiroOuNulo(anulada);
        // The commitment number and key: of the annulled commitment itself ("OR", "RE") or of the
        // commitment a "DA" annulment refers to. Only this annulment's day: two annulments of one
        // liquidation on two days are two records 10, each with its own sources and documents.
        const QVariant dia = a.DataAnulacao.Value();
        const QVariantList chave { numeroAnulacao, dia, a.Empenho.Value(), a.PkEmp.Value() };
        for (q.fontes.Da(chave); !q.fontes.Fim(); q.fontes.Proxima()) {
            if (&q == &a.restos)
                verificarFonteRestos(arquivo, q.Fonte, varEmpData);
            Registro r11 = inicio("11");
            r11.Origem(id.origens.fonte)
                .Campo(N, q.Fonte.AsString(), 6, QStringLiteral("Código da Fonte de Recursos"))
                .Origem(daAnulacao)
                .Campo(V, q.Liquidado.AsString(), 13, QStringLiteral("Valor Liquidado da Fonte de Recursos"))
                .Campo(V, q.Anulado.AsString(), 13, QStringLiteral("Valor Anulado da Fonte de Recursos"))
                .Brancos(114);
            arquivo.Gravar(r11);
        }

        for (q.documentos.Da(chave); !q.documentos.Fim(); q.documentos.Proxima()) {
            const EspecieDocumento* especie = especieDe(q.Doc.AsString());
            const int tipoDocumento = especie ? especie->tipo : 0;
            verificarDocumentoAlq(arquivo, q, tipoDocumento, varEmpData);
            const auto [numero, serie] = numeroSerieAnulacao(arquivo, q, especie, varEmpData);
            Registro r12 = inicio("12");
            r12.Campo(N, QString::number(tipoDocumento), 2)
                .Campo(N, numero, 10, QStringLiteral("Numero do Documento Fiscal"))
                .Campo(S, serie.left(8), 8)
                .Campo(DSBarra, dataLiquidacao, 8)
                .Campo(V, q.ValorAnulado.AsString(), 13, QStringLiteral("Valor Anulado do Documento Fiscal"));
            q.credor.Escrever(r12, id.origens.credor);
            arquivo.Gravar(r12);
        }
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

} // namespace

} // namespace sicom
