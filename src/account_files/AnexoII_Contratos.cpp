#include "account_files/AnexoII_Contratos.h"

#include "account_files/OrigemContas.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/BaseArquivo.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/GeraSicom.h"
#include "generation/RegrasCredor.h"
#include "generation/Ret.h"

#include <QDate>
#include <QHash>
#include <QVector>

namespace sicom {

namespace {

using enum TipoCampo;

// The contracts committed on ordinary budget lines of the run's entity (its bound value comes
// last), under the selection's own conditions on E. Read once as a derived table and joined by
// the contract's key: a correlated EXISTS per contract or addendum scans the year's commitments
// again for each one, since the suite's databases keep no index on DESPES.CONTRATO.
#define SICOM_CON_EMPENHADOS(CONDICAO)                                                                       \
    "(SELECT DISTINCT E.CONTRATO FROM DESPES E JOIN DESDIS B ON B.FICHA = E.FICHA "                          \
    "WHERE E.CONTRATO IS NOT NULL AND B.EXTRA = 'N' AND " CONDICAO " AND B.EMPRESA = ?) K "

// The contracts of the entity with a positive commitment of the month (on any entity's line),
// in code order. The creditor is an outer join: a contract whose creditor is gone from the
// register still goes out, named by the routine (CREDOR null).
SICOM_SQL(SqlConContratos,
    "SELECT A.CODIGO, A.ANO, A.PROCLIC, A.TIPOCO, A.OBJETO, A.DTASSI, A.DTPUBL, A.VIGENI, A.VIGENF, "
    "A.VALCON, "
    "A.NPROLI, A.MODALIDADE_LIC, A.FUNDAMENTACAOLEGAL, A.JUSTIFICATIVA, A.RAZAOESCOLHA, A.NUM_INSTRCONTRATO, "
    "D.NOME, D.CODTIP, D.INSMF, D.TIPO_EMPRESA, A.CODIF, D.CODIF AS CREDOR, "
    "CASE WHEN EXISTS (SELECT 1 FROM CONTRATOSADITAMENTO T WHERE T.CONTRATO = A.CODIGO) THEN '2' ELSE '1' "
    "END "
    "AS TIPOCONTRATO "
    "FROM (SELECT DISTINCT E.CONTRATO FROM DESPES E JOIN DESDIS B ON B.FICHA = E.FICHA "
    "WHERE E.CONTRATO IS NOT NULL AND B.EXTRA = 'N' AND E.VADEM > 0 AND E.DATAE BETWEEN ? AND ?) K "
    "JOIN CONTRATOS A ON A.CODIGO = K.CONTRATO LEFT JOIN DESFOR D ON D.CODIF = A.CODIF "
    "WHERE A.EMPRESA = ? ORDER BY A.CODIGO");

// The works of the contracts committed in the month (any amount).
SICOM_SQL(SqlConObras,
    "SELECT DISTINCT A.CODIGO, A.TIPOCOOBRA, A.NUMOBRA, F.ANO, A.OBJETO FROM " SICOM_CON_EMPENHADOS(
        "E.DATAE BETWEEN ? AND ?") "JOIN CONTRATOS A ON A.CODIGO = K.CONTRATO "
                                   "JOIN CADOBRA F ON F.SEQUENCIAL = A.NUMOBRA "
                                   "WHERE A.EMPRESA = ? ORDER BY 1, 2, 3, 4");

// The month's addenda of works contracts with a commitment not annulled.
SICOM_SQL(SqlConProrrogacoes,
    "SELECT T.ID, T.CONTRATO, T.TERMO, T.DTLAN, F.PRAZO FROM " SICOM_CON_EMPENHADOS(
        "COALESCE(E.ANULA, 0) = 0") "JOIN CONTRATOSADITAMENTO T ON T.CONTRATO = K.CONTRATO "
                                    "JOIN CONTRATOS A ON A.CODIGO = T.CONTRATO "
                                    "JOIN CADOBRA F ON F.SEQUENCIAL = A.NUMOBRA "
                                    "WHERE A.EMPRESA = ? AND T.DTLAN BETWEEN ? AND ? "
                                    "ORDER BY T.CONTRATO, T.DTLAN, T.ID");

// The month's addenda that change the value, increases and decreases alike.
SICOM_SQL(SqlConValores,
    "SELECT T.ID, T.CONTRATO, T.TERMO, T.DTLAN, T.VALOR FROM " SICOM_CON_EMPENHADOS(
        "E.VADEM > 0") "JOIN CONTRATOSADITAMENTO T ON T.CONTRATO = K.CONTRATO "
                       "JOIN CONTRATOS A ON A.CODIGO = T.CONTRATO "
                       "WHERE A.EMPRESA = ? AND T.DTLAN BETWEEN ? AND ? AND T.VALOR <> 0 "
                       "ORDER BY T.CONTRATO, T.DTLAN, T.ID");

// Every addendum of the contracts rescinded in the month.
SICOM_SQL(SqlConRescisoes,
    "SELECT T.ID, T.CONTRATO, T.TERMO, T.VALOR, A.DTANULA FROM " SICOM_CON_EMPENHADOS(
        "E.VADEM > 0") "JOIN CONTRATOSADITAMENTO T ON T.CONTRATO = K.CONTRATO "
                       "JOIN CONTRATOS A ON A.CODIGO = T.CONTRATO "
                       "WHERE A.EMPRESA = ? AND A.DTANULA BETWEEN ? AND ? "
                       "ORDER BY T.CONTRATO, T.DTLAN, T.ID");

#undef SICOM_CON_EMPENHADOS

const QString ResolverContratos = QStringLiteral("campo ");
const QString ResolverContratosAuxiliares = ResolverContratos;

// The contract a check names (noContrato: "Contrato: "091/17""), where it is kept.
OrigemCampos DoContrato(const QString& noContrato)
{
    QString codigo = noContrato;
    codigo.remove(QStringLiteral("Contrato: "));
    codigo.remove(u'"');
    return { QStringLiteral("contrato ") + codigo.trimmed(), contas::OndeContratos };
}

// An addendum as the record of the given type reports it: each record type is a table of its own
// in the file's base, so that one addendum sent in one record and left out of another is named.
QString ChaveDoAditivo(const QString& id, const char* tipoRegistro)
{
    return BaseArquivo::ChaveDaTabela(QStringLiteral("CONTRATOSADITAMENTO"),
        id.trimmed() + QStringLiteral(" (registro ") + QLatin1String(tipoRegistro) + u')');
}

Montante montante(const Field& campo)
{
    return campo.IsNull() ? Montante() : Montante::De(campo.AsFloat());
}

QString entreAspas(const QString& texto)
{
    return QLatin1Char('"') + texto + QStringLiteral("\" ");
}

struct Obra
{
    QString subAssunto, codigo, ano, objeto;
};

// Each addendum keeps its own row's key (CONTRATOSADITAMENTO.ID), which its record reports.
struct Prorrogacao
{
    QString id, termo, data, prazo;
};

struct Aditivo
{
    QString id, termo, data;
    Montante valor;
};

// Rows of one selection by contract code, in the order the selection gives them.
template <typename Linha> using PorContrato = QHash<QString, QVector<Linha>>;

// The six fields that open every record of a contract: the entity's organ and unit, the
// contract's number and year. The fields that follow are those of the row origem names.
struct Identificacao
{
    const OrigemCampos& entidade;
    QString orgao, unidade, numero, ano;
    OrigemCampos contrato; // "contrato 0012/17"

    Registro Novo(ArquivoEmGeracao& arquivo, const char* tipo, const OrigemCampos& origem) const
    {
        Registro registro = arquivo.Novo(QLatin1String(tipo));
        registro.Origem(entidade)
            .Campo(N, orgao, 2, QStringLiteral("Código do Órgão"))
            .Campo(N, unidade, 2, QStringLiteral("Código da Unidade"))
            .Origem(contrato)
            .Campo(N, numero, 20, QStringLiteral("Número do Contrato"))
            .Campo(N, ano, 4, QStringLiteral("Ano do Contrato"))
            .Campo(N, QStringLiteral("1"), 1)
            .Origem(origem);
        return registro;
    }

    // "termo aditivo 00001/17 do contrato 0012/17".
    OrigemCampos Termo(const QString& termo) const
    {
        return { QStringLiteral("termo aditivo ") + termo + QStringLiteral(" do ") + contrato.linha,
            contas::OndeContratos };
    }
};

// A date the register holds as a placeholder (01/01/0001, 31/12/9999) is a valid date the court
// would take at its word: sent as it stands, and named.
void verificarDataDoContrato(
    ArquivoEmGeracao& arquivo, const QString& campo, const Field& data, const QString& noContrato)
{
    if (data.IsNull())
        return;
    const QDate dia = data.AsDate();
    if (!dia.isValid() || (dia.year() >= 1900 && dia.year() <= 2100))
        return;
    arquivo.Log(campo,
        QStringLiteral("A %1 \"%2\" não é uma data real (fora dos anos de 1900 a 2100). ")
                .arg(campo, dia.toString(QStringLiteral("dd/MM/yyyy")))
            + noContrato,
        DoContrato(noContrato), ResolverContratos + campo + QLatin1Char(' '));
}

} // namespace

QString NumeroTermoAditivo(const QString& termo)
{
    const qsizetype barra = termo.indexOf(QLatin1Char('/'));
    QString numero = Peganumero(barra < 0 ? termo : termo.left(barra));
    while (numero.startsWith(QLatin1Char('0')))
        numero.remove(0, 1);
    return numero;
}

namespace {

// The columns of the contracts' query, looked up once.
struct ColunasContrato
{
    explicit ColunasContrato(Consulta& c)
        : codigo(c.Coluna(QStringLiteral("CODIGO")))
        , ano(c.Coluna(QStringLiteral("ANO")))
        , procLic(c.Coluna(QStringLiteral("PROCLIC")))
        , tipoCo(c.Coluna(QStringLiteral("TIPOCO")))
        , objeto(c.Coluna(QStringLiteral("OBJETO")))
        , assinatura(c.Coluna(QStringLiteral("DTASSI")))
        , publicacao(c.Coluna(QStringLiteral("DTPUBL")))
        , vigenciaInicio(c.Coluna(QStringLiteral("VIGENI")))
        , vigenciaFim(c.Coluna(QStringLiteral("VIGENF")))
        , valorContrato(c.Coluna(QStringLiteral("VALCON")))
        , processoAdm(c.Coluna(QStringLiteral("NPROLI")))
        , modalidade(c.Coluna(QStringLiteral("MODALIDADE_LIC")))
        , fundamento(c.Coluna(QStringLiteral("FUNDAMENTACAOLEGAL")))
        , justificativa(c.Coluna(QStringLiteral("JUSTIFICATIVA")))
        , razao(c.Coluna(QStringLiteral("RAZAOESCOLHA")))
        , instrumento(c.Coluna(QStringLiteral("NUM_INSTRCONTRATO")))
        , credor(c.Coluna(QStringLiteral("NOME")))
        , codTip(c.Coluna(QStringLiteral("CODTIP")))
        , insmf(c.Coluna(QStringLiteral("INSMF")))
        , tipoEmpresa(c.Coluna(QStringLiteral("TIPO_EMPRESA")))
        , tipoContrato(c.Coluna(QStringLiteral("TIPOCONTRATO")))
        , codif(c.Coluna(QStringLiteral("CODIF")))
        , codigoCredor(c.Coluna(QStringLiteral("CREDOR")))
    {
    }

    Field codigo, ano, procLic, tipoCo, objeto, assinatura, publicacao, vigenciaInicio, vigenciaFim,
        valorContrato, processoAdm, modalidade, fundamento, justificativa, razao, instrumento, credor, codTip,
        insmf, tipoEmpresa, tipoContrato, codif, codigoCredor;
};

// The contract file: the month's contracts (record 10) and, read once before them and kept by
// contract code, their works (11), term extensions (21), value changes (22) and rescissions (23).
class RotinaCon
{
public:
    RotinaCon(ContextoRotina& contexto, ArquivoEmGeracao& arquivo)
        : m_contexto(contexto)
        , m_arquivo(arquivo)
        , m_inicio(contexto.Estado().Exerc.toInt(), contexto.Estado().Mes.toInt(), 1)
        , m_fim(m_inicio.addMonths(1).addDays(-1))
        , m_empresa(contexto.Estado().CodENTIDADE.trimmed().toInt())
        , m_orgao(contexto.Escolhas().Orgao)
        , m_unidade(contexto.Escolhas().Unidade)
        , m_entidade(contas::DaEntidade(contexto.Estado().CodENTIDADE))
    {
    }

    void Executar()
    {
        LerObras();
        LerProrrogacoes();
        LerValores();
        LerRescisoes();
        EscreverContratos();
    }

private:
    // The works' selection names the month first; the addenda's the entity twice, then the month.
    QVariantList Periodo() const { return { m_inicio, m_fim, m_empresa, m_empresa }; }
    QVariantList Aditivos() const { return { m_empresa, m_empresa, m_inicio, m_fim }; }

    void LerObras();
    void LerProrrogacoes();
    void LerValores();
    void LerRescisoes();
    static void LerAditivos(
        Consulta& c, const QVariantList& parametros, const char* data, PorContrato<Aditivo>& destino);

    void EscreverContratos();
    // Record 10 of the contract the query stands on; its initial value.
    Montante EscreverContrato(const ColunasContrato& c, const Identificacao& id, const QString& noContrato);
    void EscreverObras(const QString& codigo, const Identificacao& id, const QString& noContrato);
    void EscreverProrrogacoes(const QString& codigo, const Identificacao& id);
    void EscreverValores(const QString& codigo, const Identificacao& id, const Montante& valorInicial);
    void EscreverRescisoes(const QString& codigo, const Identificacao& id, const Montante& valorInicial);

    ContextoRotina& m_contexto;
    ArquivoEmGeracao& m_arquivo;
    const QDate m_inicio, m_fim;
    const QVariant m_empresa;
    const QString m_orgao, m_unidade;
    const OrigemCampos m_entidade;

    PorContrato<Obra> m_obras;
    PorContrato<Prorrogacao> m_prorrogacoes;
    PorContrato<Aditivo> m_valores;
    PorContrato<Aditivo> m_rescisoes;
};

void RotinaCon::LerObras()
{
    Consulta c(m_contexto, SqlConObras);
    const Field codigo = c.Coluna(QStringLiteral("CODIGO")), sub = c.Coluna(QStringLiteral("TIPOCOOBRA")),
                numero = c.Coluna(QStringLiteral("NUMOBRA")), anoObra = c.Coluna(QStringLiteral("ANO")),
                objeto = c.Coluna(QStringLiteral("OBJETO"));
    for (c.Abrir(Periodo()); !c.Fim(); c.Proxima())
        m_obras[codigo.AsString()].append(
            { TrimControle(sub.AsString()), numero.AsString(), anoObra.AsString(), objeto.AsString() });
}

void RotinaCon::LerProrrogacoes()
{
    Consulta c(m_contexto, SqlConProrrogacoes);
    const Field id = c.Coluna(QStringLiteral("ID")), contrato = c.Coluna(QStringLiteral("CONTRATO")),
                termo = c.Coluna(QStringLiteral("TERMO")), data = c.Coluna(QStringLiteral("DTLAN")),
                prazo = c.Coluna(QStringLiteral("PRAZO"));
    for (c.Abrir(Aditivos()); !c.Fim(); c.Proxima())
        m_prorrogacoes[contrato.AsString()].append(
            { id.AsString(), termo.AsString(), data.AsString(), prazo.AsString() });
}

void RotinaCon::LerAditivos(
    Consulta& c, const QVariantList& parametros, const char* data, PorContrato<Aditivo>& destino)
{
    const Field id = c.Coluna(QStringLiteral("ID")), contrato = c.Coluna(QStringLiteral("CONTRATO")),
                termo = c.Coluna(QStringLiteral("TERMO")), dia = c.Coluna(QLatin1String(data)),
                valor = c.Coluna(QStringLiteral("VALOR"));
    for (c.Abrir(parametros); !c.Fim(); c.Proxima())
        destino[contrato.AsString()].append(
            { id.AsString(), termo.AsString(), dia.AsString(), montante(valor) });
}

void RotinaCon::LerValores()
{
    Consulta c(m_contexto, SqlConValores);
    LerAditivos(c, Aditivos(), "DTLAN", m_valores);
}

void RotinaCon::LerRescisoes()
{
    Consulta c(m_contexto, SqlConRescisoes);
    LerAditivos(c, Aditivos(), "DTANULA", m_rescisoes);
}

void RotinaCon::EscreverContratos()
{
    Consulta contratos(m_contexto, SqlConContratos);
    const ColunasContrato c(contratos);
    contratos.Abrir({ m_inicio, m_fim, m_empresa });
    m_arquivo.DefinirTotal(contratos.Quantidade());
    for (; !contratos.Fim(); contratos.Proxima()) {
        const QString codigoContrato = c.codigo.AsString();
        const QString noContrato = QStringLiteral("Contrato: ") + entreAspas(codigoContrato);
        const Identificacao id { m_entidade, m_orgao, m_unidade, Peganumero(codigoContrato.left(4)),
            c.ano.AsString(),
            { QStringLiteral("contrato ") + TrimControle(codigoContrato), contas::OndeContratos } };
        const Montante valorInicial = EscreverContrato(c, id, noContrato);
        EscreverObras(codigoContrato, id, noContrato);
        EscreverProrrogacoes(codigoContrato, id);
        EscreverValores(codigoContrato, id, valorInicial);
        EscreverRescisoes(codigoContrato, id, valorInicial);
        m_arquivo.Progresso();
    }
}

Montante RotinaCon::EscreverContrato(
    const ColunasContrato& c, const Identificacao& id, const QString& noContrato)
{
    ArquivoEmGeracao& arquivo = m_arquivo;
    const QString codigoContrato = c.codigo.AsString();

    arquivo.Etapa(QStringLiteral("10 - Detalhamento dos Contratos"));
    if (Empty(m_orgao))
        arquivo.Log(QStringLiteral("Código do Órgão"), QStringLiteral("O código do órgão não pode ser vazio"),
            DaEntidade(arquivo.Estado().CodENTIDADE), QStringLiteral("campo Órgão"));
    CredorAusente(arquivo, QStringLiteral("Credor do Contrato"), c.codif, c.codigoCredor,
        QStringLiteral("O Contrato ") + entreAspas(codigoContrato).trimmed(),
        QStringLiteral("foi enviado sem o credor"), contas::OndeContratos);
    const QString m = TrimControle(c.modalidade.AsString());
    if (Empty(m))
        arquivo.Log(QStringLiteral("Modalidade da Licitação"),
            QStringLiteral("A Modalidade da Licitação é Obrigatório"), DoContrato(noContrato),
            ResolverContratos + QStringLiteral("Modalidade da Licitação "));
    // Only a dispensation (10) or an unenforceable bidding (11) carries its legal basis and
    // reasons; a dispensation by value (basis 01 or 02) needs no reasons.
    const bool dispensa = CodigoEntre(m, { QStringLiteral("10") });
    const bool inexigibilidade = CodigoEntre(m, { QStringLiteral("11") });
    QString base, porque, escolha;
    if (dispensa || inexigibilidade) {
        base = TrimControle(c.fundamento.AsString());
        porque = c.justificativa.AsString();
        escolha = c.razao.AsString();
        if (Empty(base))
            arquivo.Log(QStringLiteral("Fundamento Legal"),
                QStringLiteral("O Fundamento Legal é Obrigatório. ") + noContrato, DoContrato(noContrato),
                ResolverContratos + QStringLiteral("Fundam. Legal "));
        if (inexigibilidade || !CodigoEntre(base, { QStringLiteral("01"), QStringLiteral("02") })) {
            if (Empty(porque))
                arquivo.Log(QStringLiteral("Justificativa para Contratação"),
                    QStringLiteral("A Justificativa para Contratação é Obrigatório. ") + noContrato,
                    DoContrato(noContrato),
                    ResolverContratos + QStringLiteral("Justificativa para Contratação "));
            if (Empty(escolha))
                arquivo.Log(QStringLiteral("Razão da Escolha do Fornecedor"),
                    QStringLiteral("A Razão da Escolha do Fornecedor é Obrigatório. ") + noContrato,
                    DoContrato(noContrato),
                    ResolverContratos + QStringLiteral("Razão da Escolha do Fornecedor "));
        }
    }
    const QString processo = TrimControle(c.procLic.AsString());
    const QString nroProcesso = TrimControle(processo.left(6));
    const QString anoProcesso = Empty(processo) ? QString() : QStringLiteral("20") + Right(processo, 2);
    if (CodigoEntre(m, { QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("99") })
        && (Empty(nroProcesso) || Empty(anoProcesso)))
        arquivo.Log(QStringLiteral("Numero/Ano da Licitação do Contrato"),
            QStringLiteral(
                "Numero/Ano da Licitação do Contrato é Obrigatório quando a modalidade da licitação "
                "for 10,11 ou 99. ")
                + noContrato,
            DoContrato(noContrato), ResolverContratosAuxiliares + QStringLiteral("Nº Proc. Licit."));
    if (TrimControle(id.ano).size() < 4)
        arquivo.Log(QStringLiteral("Ano do Contrato"),
            QStringLiteral("O Ano do Contrato está Incorreto. ") + noContrato, DoContrato(noContrato),
            ResolverContratosAuxiliares + QStringLiteral("Ano."));

    verificarDataDoContrato(
        arquivo, QStringLiteral("Data da Firmatura do Contrato"), c.assinatura, noContrato);
    verificarDataDoContrato(arquivo, QStringLiteral("Data da Publicação"), c.publicacao, noContrato);
    verificarDataDoContrato(
        arquivo, QStringLiteral("Data de Início da Vigência"), c.vigenciaInicio, noContrato);
    verificarDataDoContrato(arquivo, QStringLiteral("Data Final da Vigência"), c.vigenciaFim, noContrato);

    const Montante valorInicial = montante(c.valorContrato);
    const QString tipoCredor = TipoCredor(c.codTip.AsString());
    const QString numeroInstrumento
        = Empty(c.instrumento.AsString()) ? QString() : StrZero(c.instrumento.AsString(), 3);
    // The creditor's fields are the supplier register's.
    const OrigemCampos credor { QStringLiteral("credor ") + TrimControle(c.codif.AsString()),
        contas::OndeFornecedores };
    arquivo.Gravar(
        id.Novo(arquivo, "10", credor)
            .Campo(CPFSemPontos, c.insmf.IsNull() ? QStringLiteral("0") : c.insmf.AsString(), 14,
                QStringLiteral("CPF/CNPJ do Credor"))
            .Origem(id.contrato)
            .Campo(DSBarra, c.assinatura.AsString(), 8, QStringLiteral("Data da Firmatura do Contrato"))
            .Campo(DSBarra, c.publicacao.AsString(), 8, QStringLiteral("Data da Publicação"))
            .Campo(DSBarra, c.vigenciaInicio.AsString(), 8, QStringLiteral("Data de Início da Vigência"))
            .Campo(DSBarra, c.vigenciaFim.AsString(), 8, QStringLiteral("Data Final da Vigência"))
            .Campo(N, c.tipoContrato.AsString(), 1)
            .Campo(S, c.objeto.AsString(), 255)
            .Campo(V, valorInicial.Texto(), 13, QStringLiteral("Valor do Contrato"))
            .Base(BaseArquivo::ChaveDaTabela(QStringLiteral("CONTRATOS"), codigoContrato),
                ValorEscrito(valorInicial.Texto()))
            .Origem(credor)
            .Campo(S, c.credor.AsString(), 50, QStringLiteral("Nome do Credor"))
            .Codigo(tipoCredor, 1, QLatin1String(kRotuloTipoCredor), QLatin1String(kColunaTipoCredor))
            .Origem(id.contrato)
            .Campo(N, m, 2, QStringLiteral("Modalidade da Licitação"))
            // Only a dispensation or an unenforceable bidding has its basis (named above when
            // missing); any other modality sends zeros.
            .NumeroOuZero(base, 2, QStringLiteral("Fundamento Legal"))
            .Campo(S, porque, 249)
            .Campo(S, escolha, 245)
            // A contract without bidding has no process (one its modality requires is named
            // above when missing): zeros, as in EMP.
            .NumeroOuZero(nroProcesso, 8, QStringLiteral("Número do Processo Licitatório"))
            .NumeroOuZero(anoProcesso, 4, QStringLiteral("Ano do Processo Licitatório"))
            .NumeroOuZero(
                Peganumero(c.processoAdm.AsString()), 20, QStringLiteral("Número do Processo Administrativo"))
            // A contract made without an instrument has no number: zeros.
            .NumeroOuZero(numeroInstrumento, 3, QStringLiteral("Número do Instrumento do Contrato"))
            .Campo(N, c.tipoCo.AsString(), 2, QStringLiteral("Assunto"))
            .Origem(credor)
            .Campo(S, PorteEmpresa(tipoCredor, c.tipoEmpresa.AsString()), 1));
    return valorInicial;
}

void RotinaCon::EscreverObras(const QString& codigo, const Identificacao& id, const QString& noContrato)
{
    m_arquivo.Etapa(QStringLiteral(
        "11- Detalhamento das Obras e Serviços de Engenharia/Aquisição de Materiais (Engenharia)"));
    for (const Obra& obra : m_obras.value(codigo)) {
        if (Empty(obra.subAssunto))
            m_arquivo.Log(QStringLiteral("Sub Assunto do Contrato"),
                QStringLiteral("O código do Sub Assunto do contrato não pode ficar em branco. ") + noContrato,
                DoContrato(noContrato), QStringLiteral("campo Tipo Contrato Obra"));
        const bool descrito = obra.subAssunto == QLatin1String("99");
        // The sub-subject, the work and the object are the contract's; the work's year the work's.
        m_arquivo.Gravar(
            id.Novo(m_arquivo, "11", id.contrato)
                .Campo(N, obra.subAssunto, 2, QStringLiteral("Sub Assunto do Contrato"))
                .Campo(N, obra.codigo, 4, QStringLiteral("Código da Obra"))
                .Origem({ QStringLiteral("obra ") + TrimControle(obra.codigo), contas::OndeObras })
                .Campo(N, obra.ano, 4, QStringLiteral("Ano da Obra"))
                .Origem(id.contrato)
                .Campo(S, descrito ? obra.objeto : QString(), 200)
                .Brancos(692));
    }
}

void RotinaCon::EscreverProrrogacoes(const QString& codigo, const Identificacao& id)
{
    m_arquivo.Etapa(QStringLiteral("21 - Detalhamento dos Termos Aditivos de PRORROGAÇÃO DE PRAZO"));
    for (const Prorrogacao& p : m_prorrogacoes.value(codigo))
        m_arquivo.Gravar(
            id.Novo(m_arquivo, "21", id.Termo(p.termo))
                .Campo(N, NumeroTermoAditivo(p.termo), 4, QStringLiteral("Número do Termo Aditivo"))
                .Campo(DSBarra, p.data, 8, QStringLiteral("Data da Firmatura do Termo Aditivo"))
                .Origem({ QStringLiteral("obra do ") + id.contrato.linha, contas::OndeObras })
                .Campo(N, p.prazo, 4, QStringLiteral("Prazo da Obra"))
                .Brancos(886)
                .Base(ChaveDoAditivo(p.id, "21")));
}

// Each change moves the running value, a decrease down by its size; both go to the court as
// positive amounts in their own fields.
void RotinaCon::EscreverValores(const QString& codigo, const Identificacao& id, const Montante& valorInicial)
{
    m_arquivo.Etapa(
        QStringLiteral("22 - Detalhamento dos Termos Aditivos de ACRÉSCIMO E/OU DECRÉSCIMO DE VALORES"));
    Montante valorCorrente = valorInicial;
    for (const Aditivo& a : m_valores.value(codigo)) {
        const Montante acrescimo = a.valor.Sinal() > 0 ? a.valor : Montante();
        const Montante decrescimo = a.valor.Sinal() < 0 ? -a.valor : Montante();
        valorCorrente += a.valor;
        m_arquivo.Gravar(
            id.Novo(m_arquivo, "22", id.Termo(a.termo))
                .Campo(N, NumeroTermoAditivo(a.termo), 4, QStringLiteral("Número do Termo Aditivo"))
                .Campo(DSBarra, a.data, 8, QStringLiteral("Data do Lançamento do Termo Aditivo"))
                .Campo(V, acrescimo.Texto(), 13, QStringLiteral("Valor do Acréscimo"))
                .Campo(V, decrescimo.Texto(), 13, QStringLiteral("Valor do Decréscimo"))
                .Campo(V, valorCorrente.Texto(), 13, QStringLiteral("Novo Valor Contratual"))
                .Brancos(851)
                // The addendum's own amount, of either sign.
                .Base(ChaveDoAditivo(a.id, "22"),
                    ValorEscrito(acrescimo.Texto()) - ValorEscrito(decrescimo.Texto())));
    }
}

void RotinaCon::EscreverRescisoes(
    const QString& codigo, const Identificacao& id, const Montante& valorInicial)
{
    m_arquivo.Etapa(QStringLiteral("23 - Detalhamento dos Termos Aditivos de TERMO DE RESCISÃO CONTRATUAL"));
    for (const Aditivo& r : m_rescisoes.value(codigo)) {
        Montante contratual = valorInicial;
        contratual += r.valor;
        // The rescission's date is the contract's; the amount cancelled the addendum's.
        const OrigemCampos termo = id.Termo(r.termo);
        m_arquivo.Gravar(
            id.Novo(m_arquivo, "23", termo)
                .Campo(N, NumeroTermoAditivo(r.termo), 4, QStringLiteral("Número do Termo Aditivo"))
                .Origem(id.contrato)
                .Campo(DSBarra, r.data, 8, QStringLiteral("Data da Rescisão"))
                .Campo(DSBarra, r.data, 8, QStringLiteral("Data da Rescisão"))
                .Campo(V, contratual.Texto(), 13, QStringLiteral("Valor Contratual"))
                .Origem(termo)
                .Campo(V, (-r.valor).Texto(), 13, QStringLiteral("Valor Cancelado"))
                .Brancos(856)
                .Base(ChaveDoAditivo(r.id, "23"), ValorEscrito((-r.valor).Texto())));
    }
}

} // namespace

void ANEXO_II_CON(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("CON") + contexto.Estado().MesAno);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 - Detalhamento dos Contratos"));
    RotinaCon(contexto, arquivo).Executar();
    arquivo.Fechar();
}

} // namespace sicom
