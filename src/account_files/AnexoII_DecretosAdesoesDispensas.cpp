/*
 * Writes three of the month's procurement files from declarative layouts: DMR (one record 10 per
 * decree issued in the month), ARP (a record 10 per price survey of a price-registration
 * procurement, followed by record 11 for each of its winning quotations) and DSI (a record 10 per
 * waiver or non-requirement, followed by records 11 to 15). Each entry point opens an
 * ArquivoEmGeracao named by its prefix plus MesAno. It stops when Gerar fails or SemLicitacoes
 * holds, opens its queries with the month and entity, and passes Escrever a Linhas whose Campos
 * are built once. The Valor lambdas inside those Campos read the column bindings only as each
 * record is written, so they always see the current row. Detail queries are ConsultaPorChave
 * objects keyed by NUMORC or NUMLIC, and the Chave lambda picks out the rows that belong to the
 * main row being written.
 */
#include "account_files/AnexoII_DecretosAdesoesDispensas.h"

#include "account_files/AnexoII_LeiauteLicitacao.h"
#include "account_files/AnexoII_LicitacaoComum.h"
#include "account_files/AnexoII_OrigemLicitacao.h"
#include "account_files/OrigemContas.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/EscolhasGeracao.h"
#include "generation/EstadoGeracao.h"
#include "generation/GeraSicom.h"
#include "generation/LeituraCodigos.h"

namespace sicom {

using namespace licitacao;

namespace {

using enum TipoCampo;

// ------------------------------------------------------------------------- queries

// The entity's decrees issued in the run's month and year.
SICOM_SQL(SqlDecretos,
    "SELECT D.TIPO, D.NUMERO, D.DATAEMISSAO, D.DATAPUBLICACAO FROM CADDECRETOPREGAO D "
    "WHERE D.EMPRESA = ? AND EXTRACT(YEAR FROM D.DATAEMISSAO) = ? AND EXTRACT(MONTH FROM D.DATAEMISSAO) = ? "
    "ORDER BY D.TIPO, D.NUMERO");

// The price surveys of the price-registration procurements of the month, each with the validity
// of the procurement's last registration document.
SICOM_SQL(SqlAdesoes,
    "SELECT O.NUMORC, C.PROCLIC, L.DATAE, L.LICIT, L.NUMPRO, L.DISCR, L.DISCR7, "
    "R.DTPRAZO, " SICOM_LIC_PUBLICACAO(
        "CAST(B.DTPUB AS DATE)") " AS DTPUBL "
                                 "FROM CADORC O JOIN CADLIC L ON L.NUMLIC = O.NUMLIC JOIN CADLICITACAO C ON "
                                 "C.NUMLIC = L.NUMLIC "
                                 "JOIN REGPRECODOC R ON R.NUMLIC = L.NUMLIC AND R.ULTIMA = 'S' AND R.CODIGO "
                                 "= "
                                 "(SELECT MAX(R2.CODIGO) FROM REGPRECODOC R2 WHERE R2.NUMLIC = L.NUMLIC AND "
                                 "R2.ULTIMA = 'S') "
                                 "WHERE L.REGISTROPRECO = 'S' AND" SICOM_LIC_HOMOLOGADA "ORDER BY O.NUMORC");

// The winning quotations of the price surveys of the month, by survey, on the items awarded in
// the procurement's last session. The winner is not written: an item whose winner is gone from
// the supplier register is still quoted.
#define SICOM_ARP_COTACOES(item)                                                                             \
    "SELECT T.NUMORC, T.LOTE, T.ITEM, T.DTORC, T.DISC1, T.VLRGANHOU, T.UNIDADE, SUM(T.QTD) AS "              \
    "QUANTIDADE, " SICOM_LIC_CHAVES_PESQUISA " AS CHAVESBASE "                                               \
    "FROM (SELECT DISTINCT O.NUMORC, " SICOM_LIC_LOTE " AS LOTE, " item " AS ITEM, O.DTORC, E.DISC1, "       \
    "V.VLRGANHOU, "                                                                                          \
    "U.TCEMT_COD AS UNIDADE, IC.QTD, IC.ITEM AS ITEMORC, F.CODIF" SICOM_LIC_CADEIA_ITENS                     \
    "JOIN PROLICS S ON S.NUMLIC = F.NUMLIC AND S.SESSAO = F.ULT_SESSAO AND S.CODIF = F.CODIF "               \
    "JOIN CADORC O ON O.NUMLIC = F.NUMLIC "                                                                  \
    "JOIN ICADORC IC ON IC.NUMORC = O.NUMORC AND IC.ITEM = I.ITEMORC "                                       \
    "JOIN VCADORC V ON V.NUMORC = O.NUMORC AND V.ITEM = IC.ITEM AND V.GANHOU = V.CODIF "                     \
    "WHERE UPPER(TRIM(F.SUBEM)) = '1' "                                                                      \
    "AND F.ULT_SESSAO = (SELECT MAX(SS.SESSAO) FROM CADLIC_SESSAO SS WHERE SS.NUMLIC = "                     \
    "F.NUMLIC) "                                                                                             \
    "AND" SICOM_LIC_HOMOLOGADA ") T "                                                                        \
    "GROUP BY T.NUMORC, T.LOTE, T.ITEM, T.DTORC, T.DISC1, T.VLRGANHOU, T.UNIDADE "                           \
    "ORDER BY T.NUMORC, T.LOTE, T.ITEM, T.DTORC, T.DISC1, T.VLRGANHOU, T.UNIDADE"
// Chosen when the run groups items (FazAgrupamentoItens). The two selections differ only in the
// expression that numbers the item.
SICOM_SQL(SqlCotacoesAgrupadas, SICOM_ARP_COTACOES(SICOM_LIC_ITEM_AGRUPADO));
// The per-proposal numbering. The shared text sums the quantities of the rows that differ only in
// quantity, survey item or supplier.
SICOM_SQL(SqlCotacoes, SICOM_ARP_COTACOES(SICOM_LIC_ITEM_PROPOSTA));
#undef SICOM_ARP_COTACOES

// The kinds of procurement a waiver file carries.
#define SICOM_DSI_MODALIDADES " L.LICIT IN ('INEXIGIBILIDADE', 'DISPENSA', 'OBRA DISPENSA') "

// The waivers and non-requirements of the month, one row each; the reason is the first remark
// of a winning supplier. Only a waiver whose whole item chain exists (with a winner among its
// bidders) is sent: without it the file would carry record 10 and no items.
// clang-format off
SICOM_SQL(SqlDispensas,
    "SELECT L.NUMLIC, C.PROCLIC, L.NUMPRO, L.LICIT, L.DATAE, L.ESPECIETCE, L.DISCR, L.DETALHE, "
    "(SELECT FIRST 1 H.OBS FROM PROLIC H WHERE H.NUMLIC = L.NUMLIC AND H.OBS IS NOT NULL AND EXISTS "
    "(SELECT 1 FROM CADPRO_FINAL G WHERE G.NUMLIC = H.NUMLIC AND G.CODIF = H.CODIF AND UPPER(TRIM(G.SUBEM)) = '1') "
    "ORDER BY H.CODIF) AS OBS, "
    SICOM_LIC_PUBLICACAO("CAST(B.DTPUB AS DATE)") " AS DTPUBL, "
    SICOM_LIC_PUBLICACAO("B.TIPOPUBL") " AS TIPOPUBL "
    "FROM CADLIC L JOIN CADLICITACAO C ON C.NUMLIC = L.NUMLIC "
    "WHERE" SICOM_DSI_MODALIDADES "AND" SICOM_LIC_HOMOLOGADA
    "AND EXISTS (SELECT 1" SICOM_LIC_CADEIA_PRODUTOS
    "JOIN PROLIC H ON H.NUMLIC = F.NUMLIC AND H.CODIF = F.CODIF WHERE F.NUMLIC = L.NUMLIC AND UPPER(TRIM(F.SUBEM)) = '1') "
    "ORDER BY SUBSTRING(C.PROCLIC FROM 8 FOR 2), L.NUMPRO, L.NUMLIC");
// clang-format on

// The queries below read what each waiver of the month carries, by procurement: the waivers
// ratified in the month (and some the file leaves out, whose rows are never asked for).
#define SICOM_DSI_DO_MES SICOM_DSI_MODALIDADES "AND" SICOM_LIC_HOMOLOGADA

// The members of the procurements' commissions.
SICOM_SQL(SqlResponsaveisDispensa,
    "SELECT LC.NUMLIC, LC.COMISSAO, M.CPF, M.NOME FROM LICITCOMISS LC JOIN COMISSAO K ON K.CODIGO = "
    "LC.COMISSAO "
    "JOIN MEMBROS M ON M.COMISSAO = K.CODIGO JOIN CADLIC L ON L.NUMLIC = LC.NUMLIC "
    "WHERE" SICOM_DSI_DO_MES "ORDER BY LC.NUMLIC, K.CODIGO, M.CODIGO");

// The procurements' awarded items with their reference price, whether or not their supplier is
// still in the register (records 14 and 15 name a supplier that is not).
#define SICOM_DSI_ITENS(item)                                                                                \
    "SELECT DISTINCT F.NUMLIC, " SICOM_LIC_LOTE " AS LOTE, " item " AS ITEM, E.DISC1, "                      \
    "I.VAMED1" SICOM_LIC_CADEIA_ITENS "WHERE UPPER(TRIM(F.SUBEM)) = '1' AND" SICOM_DSI_DO_MES                \
    "ORDER BY 1, 2, 3, 4, 5"
// As with the quotations, the grouped and per-proposal item selections differ only in the ITEM
// expression. The one used is picked once, in the RotinaDsi constructor.
SICOM_SQL(SqlItensDispensaAgrupados, SICOM_DSI_ITENS(SICOM_LIC_ITEM_AGRUPADO));
SICOM_SQL(SqlItensDispensa, SICOM_DSI_ITENS(SICOM_LIC_ITEM_PROPOSTA));
#undef SICOM_DSI_ITENS

// The budget allocations of the procurements' awarded items (the unit price is the allocation's
// value over its quantity), each once; CHAVESBASE lists the survey rows (ICADORC_FIC) a record
// stands for.
#define SICOM_DSI_DOTACAO                                                                                    \
    "F.NUMLIC, DD.FUNCAO, DD.SUBFUNCAO, DD.PROGRAMA, DD.PROJATIV, DD.CATEGORIA, DD.GRUPO, DD.MODALIDADE, "   \
    "DD.ELEMENTO, DD.DESDOBRO, DD.FONGRUPO, DD.FONCODIGO, FI.FICHA, FI.VALOR, "                              \
    "CASE WHEN FI.QTD > 0 THEN FI.VALOR / FI.QTD ELSE 0 END"
// clang-format off
SICOM_SQL(SqlDotacoesDispensa,
    "SELECT " SICOM_DSI_DOTACAO " AS VALOR_UNITARIO, "
    SICOM_LIC_LISTA_CHAVES("FI.NUMORC || '.' || CAST(FI.ITEM AS VARCHAR(12)) || '.' || CAST(FI.FICHA AS VARCHAR(12))")
    " AS CHAVESBASE" SICOM_LIC_CADEIA_ITENS
    "JOIN CADORC O ON O.NUMLIC = F.NUMLIC JOIN ICADORC IC ON IC.NUMORC = O.NUMORC AND IC.ITEM = P.ITEMP "
    "JOIN ICADORC_FIC FI ON FI.NUMORC = O.NUMORC AND FI.ITEM = P.ITEMP JOIN DESDIS DD ON DD.FICHA = FI.FICHA "
    "WHERE UPPER(TRIM(F.SUBEM)) = '1' AND" SICOM_DSI_DO_MES "GROUP BY " SICOM_DSI_DOTACAO
    " ORDER BY F.NUMLIC, FI.FICHA, FI.VALOR");
// clang-format on
#undef SICOM_DSI_DOTACAO

// The procurements' suppliers per awarded item. The supplier is an outer join: an item whose
// supplier is gone from the register still goes out (CREDOR null), by the row's own code, and is
// named. CHAVESBASE lists the keys of the final-result rows a supplier's record adds up.
#define SICOM_DSI_CHAVES SICOM_LIC_LISTA_CHAVES("T.CHAVEBASE")
// The inner select yields one row per final-result row, keeping that row's key as CHAVEBASE. The
// outer GROUP BY then adds up QUAN1 for each procurement, item, supplier and price, and gathers
// the keys of the added rows into CHAVESBASE. The outer ORDER BY starts with NUMLIC, the key the
// detail lookup uses.
#define SICOM_DSI_FORNECEDORES(item)                                                                         \
    "SELECT T.NUMLIC, T.PROCLIC, T.LOTE, T.ITEM, T.CODTIP, T.INSMF, T.CODIF, T.CREDOR, T.NOME, T.INEST, "    \
    "T.UF, T.VATOF, T.CHAMADAPUB, SUM(T.QUAN1) AS QUANTIDADE, " SICOM_DSI_CHAVES " AS CHAVESBASE FROM ("     \
    "SELECT F.NUMLIC, C.PROCLIC, " SICOM_LIC_LOTE " AS LOTE, " item " AS ITEM, D.CODTIP, D.INSMF, F.CODIF, " \
    "D.CODIF AS CREDOR, D.NOME, D.INEST, D.UF, F.VATOF, L.CHAMADAPUB, I.QUAN1, " SICOM_LIC_CHAVE_FINAL       \
    "AS CHAVEBASE" SICOM_LIC_CADEIA_ITENS                                                                    \
    "LEFT JOIN DESFOR D ON D.CODIF = F.CODIF WHERE UPPER(TRIM(F.SUBEM)) = '1' AND" SICOM_DSI_DO_MES ") T "   \
    "GROUP BY T.NUMLIC, T.PROCLIC, T.LOTE, T.ITEM, T.CODTIP, T.INSMF, T.CODIF, T.CREDOR, "                   \
    "T.NOME, T.INEST, "                                                                                      \
    "T.UF, T.VATOF, T.CHAMADAPUB ORDER BY T.NUMLIC, T.LOTE, T.ITEM, T.CODIF, T.VATOF"
// The grouped and per-proposal supplier selections. RotinaDsi picks between them with the same
// flag it uses for the items, so records 12 and 14/15 number an item the same way.
SICOM_SQL(SqlFornecedoresDispensaAgrupados, SICOM_DSI_FORNECEDORES(SICOM_LIC_ITEM_AGRUPADO));
SICOM_SQL(SqlFornecedoresDispensa, SICOM_DSI_FORNECEDORES(SICOM_LIC_ITEM_PROPOSTA));
#undef SICOM_DSI_FORNECEDORES
#undef SICOM_DSI_CHAVES
#undef SICOM_DSI_DO_MES
#undef SICOM_DSI_MODALIDADES

// ------------------------------------------------------------------------- origins

// The fields after it are of the row linha names (read as the record is written), corrected in onde.
Campo origem(Valor linha, const QString& onde)
{
    // The Valor is moved into the Campo and called each time the Campo is applied. The origin
    // therefore names the row that is current when the record is written, not the row current when
    // the layout was built.
    return Campo([linha = std::move(linha), onde](Registro& registro) {
        registro.Origem({ linha(), onde });
    });
}

// The fields after it (organ and unit, the entity's address) are the run's entity's.
Campo daEntidade(const ContextoRotina& contexto)
{
    // Unlike the row origins, the entity's origin is computed once, when the Campo is built. It
    // depends only on the run's CodENTIDADE, so every record shares the same copy.
    return Campo([entidade = contas::DaEntidade(contexto.Estado().CodENTIDADE)](
                     Registro& registro) { registro.Origem(entidade); });
}

// "licitação 000012/17": the procurement by its process number.
Valor nomeLicitacao(Valor procLic)
{
    // Defers reading PROCLIC until the name is asked for. A name built once can then serve every
    // row of the procurement query.
    return [procLic = std::move(procLic)] { return QStringLiteral("licitação ") + procLic(); };
}

// "item 3 do lote 1 da <procurement or survey>".
Valor itemDe(const Colunas& colunas, Valor de)
{
    // Captures the ITEM and LOTE Valors of colunas, so the Colunas must belong to the query whose
    // rows are being written. For example, ITEM "3", LOTE "1" and de giving "licitação 000012/17"
    // yield "item 3 do lote 1 da licitação 000012/17".
    return [item = colunas["ITEM"], lote = colunas["LOTE"], de = std::move(de)] {
        return QStringLiteral("item ") + item() + QStringLiteral(" do lote ") + lote()
            + QStringLiteral(" da ") + de();
    };
}

} // namespace

// ------------------------------------------------------------------------- DMR

void ANEXO_II_DMR(ContextoRotina& contexto)
{
    // Taken as non-const because the decree selection is stored in the run's state below.
    EstadoGeracao& estado = contexto.Estado();
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("DMR") + estado.MesAno);
    // A file that Gerar refuses, or that SemLicitacoes rules out, leaves without running any
    // query.
    if (!arquivo.Gerar() || SemLicitacoes(arquivo))
        return;

    // The run's state keeps the text of the selection this file runs, assigned before the query
    // opens.
    estado.VsSelect = SqlDecretos;
    Consulta decretos(contexto, SqlDecretos);
    // The parameters follow the selection's placeholders: entity, then year, then month. Each is
    // converted with toInt, which gives 0 for text that is not a number.
    decretos.Abrir({ estado.CodENTIDADE.toInt(), estado.Exerc.toInt(), estado.Mes.toInt() });
    // Bound after Abrir. Its Valors read whichever decree row is current when Escrever applies a
    // field.
    const Colunas d(decretos);

    // A single record type and no details: Escrever writes one record 10 per decree row, in TIPO
    // and NUMERO order. The Base key joins TIPO and NUMERO.
    Escrever(arquivo,
        { .Principal = &decretos,
            .Etapa = QStringLiteral("10 – Dados do Decreto"),
            .Registros = { {
                .Tipo = QStringLiteral("10"),
                .Campos = {
                    daEntidade(contexto),
                    { N, 2, "CodOrgao", Fixo(contexto.Escolhas().Orgao) },
                    origem([numero = d["NUMERO"], tipo = d["TIPO"]] {
                        // A decree numbered 12 of type 1 is named "decreto 12 do tipo 1" in the
                        // log, and corrected in the decree register.
                        return QStringLiteral("decreto ") + numero() + QStringLiteral(" do tipo ") + tipo();
                    }, contas::OndeDecretoPregao),
                    { N, 1, "tipo", d["TIPO"] },
                    { N, 8, "nroDecretoMunicipal", d["NUMERO"] },
                    { DSBarra, 8, "dataDecretoMunicipal", d.Data("DATAEMISSAO") },
                    { DSBarra, 8, "dataPublicacaoDecretoMunicipal", d.Data("DATAPUBLICACAO") },
                },
                .Base = d.ChaveBase({ "TIPO", "NUMERO" }),
            } } });
}

// ------------------------------------------------------------------------- ARP

void ANEXO_II_ARP(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("ARP") + contexto.Estado().MesAno);
    // Same guard as DMR: nothing is read when the file is not generated or has no procurements to
    // send.
    if (!arquivo.Gerar() || SemLicitacoes(arquivo))
        return;

    // The organ and unit chosen for the run, shared by both records through the adesao Campo.
    const EscolhasGeracao& escolhas = contexto.Escolhas();
    // The entity's address is read once. It fills the managing organ's name and the address fields
    // of every record 10.
    const EnderecoEntidade endereco = LerEnderecoEntidade(contexto);
    // A single quotation query serves every survey of the month. Keyed by NUMORC, it yields for
    // each adhesion only the rows whose NUMORC equals that adhesion's (see the Chave lambda
    // below).
    ConsultaPorChave cotacoes(contexto,
        contexto.Gera().FazAgrupamentoItens() ? SqlCotacoesAgrupadas : SqlCotacoes,
        { QStringLiteral("NUMORC") });
    // Both queries take the same month-and-entity parameters, so the quotations cover the surveys
    // that the adhesion query lists.
    cotacoes.Abrir(MesEntidade(contexto));
    Consulta adesoes(contexto, SqlAdesoes);
    adesoes.Abrir(MesEntidade(contexto));
    // a binds the adhesion rows and c the quotation rows. Record 11 mixes both: its process fields
    // come from a, its item fields from c.
    const Colunas a(adesoes), c(cotacoes);
    // Read by the lambdas at write time. The adhesion's process number is NUMORC.mid(1, 4), the
    // four characters after the first: "012017" gives "1201".
    const Field numOrc = a.Coluna("NUMORC");
    const Field licit = a.Coluna("LICIT");
    const Field discr7 = a.Coluna("DISCR7");
    // One opening date fills both dataAberturaProc and dataAtaRegPreco in record 10.
    const Valor abertura = a.Data("DATAE");
    // "pesquisa de preços 012017 da licitação 000012/17": the survey the adhesion is.
    const Valor pesquisa = [numOrc, doProcesso = nomeLicitacao(a["PROCLIC"])] {
        // numOrc is a Field bound to the current row, so each call names the survey being written.
        return QStringLiteral("pesquisa de preços ") + numOrc.AsString() + QStringLiteral(" da ")
            + doProcesso();
    };
    // Applied again inside record 10, after the entity's and address fields, so that the fields
    // that follow are attributed to the survey once more.
    const Campo daAdesao = origem(pesquisa, contas::OndeLicitacoes);
    // Used inside adesao and again before the manager's name and the address, each time switching
    // the log origin back to the run's entity.
    const Campo entidade = daEntidade(contexto);
    // The adhesion's process begins both records.
    const Campo adesao = Juntos({
        entidade,
        OrgaoUnidade(escolhas),
        daAdesao,
        { N, 4, "nroProcessoAdesao", [numOrc] { return numOrc.AsString().mid(1, 4); } },
        { DSBarra, 8, "dataAberturaProc", abertura },
    });

    // For each adhesion, Escrever writes its record 10 and then a record 11 for each quotation of
    // the same NUMORC. The Base keys are CADORC by survey number and ICADORC by the listed survey
    // rows.
    Escrever(arquivo,
        { .Principal = &adesoes,
            .Registros = { {
                .Etapa = QStringLiteral("10 – Detalhamento da Adesão a Registro de Preços"),
                .Tipo = QStringLiteral("10"),
                .Campos = {
                    adesao,
                    entidade,
                    { S, 100, "nomeOrgaoGerenciador", Fixo(endereco.Nome) },
                    daAdesao,
                    ProcessoLicitatorio(a["PROCLIC"]),
                    { N, 1, "codModalidadeLicitacao",
                        [licit] { return EhPregao(licit.AsString()) ? QStringLiteral("2") : QStringLiteral("1"); } },
                    { N, 10, "nroModalidade", a["NUMPRO"] },
                    { DSBarra, 8, "dataAtaRegPreco", abertura },
                    { DSBarra, 8, "dataValidade", a.Data("DTPRAZO") },
                    { N, 1, "naturezaProcedimento", Fixo("1") },
                    { DSBarra, 8, "dtPublicacaoAvisoIntenc", a.Data("DTPUBL") },
                    { S, 250, "objetoAdesao", a["DISCR"] },
                    Zeros(11, "nroCpfResponsavel"),
                    Brancos(50),
                    entidade,
                    Endereco(endereco, { "logradouro", "setor", "cidade", "uf", "CEP", "telefone", "email" }),
                    daAdesao,
                    { N, 1, "descontoTabela",
                        [discr7] {
                            // QString::contains is case-sensitive here, so only DISCR7 texts
                            // holding "Desconto" exactly as written give 1; any other text, empty
                            // included, gives 2.
                            return discr7.AsString().contains(QLatin1String("Desconto")) ? QStringLiteral("1")
                                                                                         : QStringLiteral("2");
                        } },
                },
                .Base = DaTabela("CADORC", a["NUMORC"]),
            } },
            .Detalhes = { {
                .PorChave = &cotacoes,
                .Chave = [numOrc] { return QVariantList { numOrc.AsString() }; },
                .Etapa = QStringLiteral("11 - Detalhamento da Pesquisa de Preço do objeto da adesão"),
                .Registros = { {
                    .Tipo = QStringLiteral("11"),
                    .Campos = {
                        adesao,
                        origem(itemDe(c, pesquisa), contas::OndeLicitacoes),
                        ItemCotado(c, "vlCotPrecosUnitario", "VLRGANHOU"),
                        Brancos(360),
                    },
                    .Base = DaTabela("ICADORC", c["CHAVESBASE"]),
                } },
            } } });
}

// ------------------------------------------------------------------------- DSI

namespace {

// Part of a text: from position inicio (0-based), tamanho characters.
Valor trecho(Valor valor, int inicio, int tamanho)
{
    // mid clips at the end of the text: a start past the end gives an empty text, and a shorter
    // text gives what there is. The value is read again at each call.
    return [valor = std::move(valor), inicio, tamanho] { return valor().mid(inicio, tamanho); };
}

// The waiver file: the month's waivers and unenforceable biddings (record 10) and, read once and
// looked up by the procedure's key, their responsible people (11), price survey (12), budget
// lines (13) and suppliers (14, or 15 for a public call).
class RotinaDsi
{
public:
    // m_agrupado is read by the initializers of m_itens and m_fornecedores. It is declared before
    // them, and members are initialized in declaration order, so moving its declaration below
    // theirs would have them read it uninitialized.
    RotinaDsi(ContextoRotina& contexto, ArquivoEmGeracao& arquivo)
        : m_contexto(contexto)
        , m_arquivo(arquivo)
        , m_endereco(LerEnderecoEntidade(contexto))
        , m_agrupado(contexto.Gera().FazAgrupamentoItens())
        , m_certidoes(contexto)
        , m_responsaveis(contexto, SqlResponsaveisDispensa, PorProcedimento())
        , m_itens(contexto, m_agrupado ? SqlItensDispensaAgrupados : SqlItensDispensa, PorProcedimento())
        , m_dotacoes(contexto, SqlDotacoesDispensa, PorProcedimento())
        , m_fornecedores(contexto, m_agrupado ? SqlFornecedoresDispensaAgrupados : SqlFornecedoresDispensa,
              PorProcedimento())
        , m_dispensas(contexto, SqlDispensas)
    {
        // Every detail query is opened once, with the same month-and-entity parameters as the main
        // query, before any record is written. The keyed lookups then serve every waiver from
        // these single result sets.
        m_responsaveis.Abrir(MesEntidade(contexto));
        m_itens.Abrir(MesEntidade(contexto));
        m_dotacoes.Abrir(MesEntidade(contexto));
        m_fornecedores.Abrir(MesEntidade(contexto));
        // The main query opens last. Its rows drive Escrever, while the detail queries are only
        // looked up by key.
        m_dispensas.Abrir(MesEntidade(contexto));
    }

    void Executar()
    {
        // Built once and shared by records 10 to 15. Its Valors read the current row of
        // m_dispensas, so each record carries the process of the waiver being written.
        const Campo processo = Processo();
        // For each waiver row, Escrever writes record 10 and then the details in the order given:
        // responsible people (11), items (12), budget lines (13), suppliers (14 or 15).
        const Linhas linhas { .Principal = &m_dispensas,
            .Registros = { Dispensa(processo) },
            .Detalhes
            = { Responsaveis(processo), Itens(processo), Dotacoes(processo), Fornecedores(processo) } };
        // The records are eight positions short of the file's trailer: they are padded before the
        // sequence number so that every line of the file has the trailer's width.
        Escrever(m_arquivo, linhas, [](Registro& registro) { registro.Brancos(8); });
    }

private:
    // All four detail queries are keyed by NUMLIC, the column that DoProcedimento reads from the
    // main query.
    static QStringList PorProcedimento() { return { QStringLiteral("NUMLIC") }; }
    // The rows of a detail query that belong to the waiver being written.
    std::function<QVariantList()> DoProcedimento()
    {
        // The key is passed as an integer (AsInteger), taken from the NUMLIC of the waiver row
        // current at the time of the lookup.
        return
            [numLic = Colunas(m_dispensas).Coluna("NUMLIC")] { return QVariantList { numLic.AsInteger() }; };
    }
    // The waiver's process, which begins every record, and its name in the log.
    Campo Processo();
    // Each call builds a new name Valor bound to the PROCLIC of the current waiver, for use in the
    // detail records' origins.
    Valor Licitacao() { return nomeLicitacao(Colunas(m_dispensas)["PROCLIC"]); }

    Leiaute Dispensa(const Campo& processo); // 10
    Linhas Responsaveis(const Campo& processo); // 11
    Linhas Itens(const Campo& processo); // 12
    Linhas Dotacoes(const Campo& processo); // 13
    Linhas Fornecedores(const Campo& processo); // 14 and 15

    ContextoRotina& m_contexto;
    ArquivoEmGeracao& m_arquivo;
    const EnderecoEntidade m_endereco;
    const bool m_agrupado;
    // Read by Regularidade for each supplier record, on the supplier's code.
    Certidoes m_certidoes;
    ConsultaPorChave m_responsaveis, m_itens, m_dotacoes, m_fornecedores;
    // The main query, declared and so initialized after the detail queries; it is also the last
    // one opened.
    Consulta m_dispensas;
};

// The six leading fields of every DSI record: the entity's origin, organ and unit, then the
// procurement's origin, number, year and type. The year is derived from PROCLIC by
// ExercicioLicitacao, and the type from LICIT by Quando against "INEXIGIBILIDADE".
Campo RotinaDsi::Processo()
{
    const Colunas d(m_dispensas);
    // Juntos makes one Campo of the sequence, so every record type writes the same fields in the
    // same order.
    return Juntos({
        daEntidade(m_contexto),
        OrgaoUnidade(m_contexto.Escolhas()),
        origem(Licitacao(), contas::OndeLicitacoes),
        { N, 4, "nroProcesso", d["NUMPRO"] },
        { N, 4, "anoExercicioProcesso", [procLic = d["PROCLIC"]] { return ExercicioLicitacao(procLic()); } },
        { N, 1, "tipoProcesso", Quando(d["LICIT"], "INEXIGIBILIDADE", "2", "1") },
    });
}

Leiaute RotinaDsi::Dispensa(const Campo& processo)
{
    const Colunas d(m_dispensas);
    const Valor nroProcesso = d["NUMPRO"];
    // The same Valor feeds the check and the dtPublicacao field, so the check sees exactly the
    // date that is written.
    const Valor publicacao = d.Data("DTPUBL");
    // The check is logged against the DSI file's dtPublicacaoTermoRatificacao field, with the
    // publication register as the place to correct it.
    return { .Etapa = QStringLiteral("10 – Detalhamento da Dispensa ou da Inexigibilidade"),
        .Verificacoes
        = { { "DSI", "dtPublicacaoTermoRatificacao", [publicacao] { return publicacao().isEmpty(); },
            [nroProcesso] {
                // The message names the process by NUMPRO.
                return QStringLiteral("Modalidade: ") + nroProcesso()
                    + QStringLiteral(" - Data de Publicação do Termo de Ratificação da "
                                     "Dispensa/Inexigibilidade no D.O em branco");
            },
            [nroProcesso] { return QStringLiteral("Completar Modalidade: ") + nroProcesso(); },
            [numLic = d.Coluna("NUMLIC"), procLic = d["PROCLIC"]] {
                // The origin of the check, built from the procurement's key and its process
                // number.
                return ProcessoOrigem(numLic.AsString(), procLic());
            },
            licitacao::OndePublicacoes } },
        .Tipo = QStringLiteral("10"),
        .Campos = {
            processo,
            { DSBarra, 8, "dtAbertura", d.Data("DATAE") },
            { N, 1, "naturezaObjeto", d.OuSeNulo("ESPECIETCE", "2") },
            { S, 250, "objeto", trecho(d["DISCR"], 0, 250) },
            { S, 250, "Justificativa", trecho(d["DETALHE"], 0, 250) },
            { S, 250, "Razao", trecho(d["OBS"], 0, 250) },
            { DSBarra, 8, "dtPublicacao", publicacao },
            { S, 250, "veiculoPublicacao", d["TIPOPUBL"] },
        },
        .Base = DaTabela("CADLIC", d["NUMLIC"]) };
}

// One record 11 per commission member of the waiver. Members of the same commission share the
// LICITCOMISS key NUMLIC plus COMISSAO.
Linhas RotinaDsi::Responsaveis(const Campo& processo)
{
    const Colunas r(m_responsaveis);
    return { .PorChave = &m_responsaveis,
        .Chave = DoProcedimento(),
        .Etapa = QStringLiteral("11 - Detalhamento dos Responsáveis pela dispensa ou inexigibilidade"),
        .Registros = { {
            .Tipo = QStringLiteral("11"),
            .Campos = {
                processo,
                origem([nome = r["NOME"], daLicitacao = Licitacao()] {
                    // The member is named by NOME and by the procurement, for example "membro
                    // <NOME> da comissão da licitação 000012/17", and is corrected in the
                    // commissions register.
                    return QStringLiteral("membro ") + nome() + QStringLiteral(" da comissão da ") + daLicitacao();
                }, contas::OndeComissoes),
                { N, 1, "tipoResp", Fixo("1") },
                { N, 11, "nroCPFResponsavel", r.Digitos("CPF") },
                { S, 100, "nomeResp", r["NOME"] },
                daEntidade(m_contexto),
                Endereco(m_endereco, { "logradouro", "setor", "cidade", "uf", "cep", "telefone", "email" }),
                Brancos(715),
            },
            .Base = DaTabela("LICITCOMISS", r.ChaveBase({ "NUMLIC", "COMISSAO" })),
        } } };
}

// One record 12 per awarded item, priced at its reference value VAMED1. Unlike the other details,
// it sets no Base key.
Linhas RotinaDsi::Itens(const Campo& processo)
{
    const Colunas i(m_itens);
    return { .PorChave = &m_itens,
        .Chave = DoProcedimento(),
        .Etapa = QStringLiteral("12 - Detalhamento da Pesquisa de Preços / Orçamentos em planilha / Referência "
                                "de preços do credenciamento / chamada pública"),
        .Registros = { {
            .Tipo = QStringLiteral("12"),
            .Campos = {
                processo,
                origem(itemDe(i, Licitacao()), contas::OndeLicitacoes),
                LoteItem(i),
                { S, 250, "dscItem", i["DISC1"] },
                { V, 13, "vlCotPrecosUnitario", i["VAMED1"] },
                Brancos(746),
            },
        } } };
}

// One record 13 per grouped allocation row. No Etapa is set for it, so the stage shown is
// whichever one was set before.
Linhas RotinaDsi::Dotacoes(const Campo& processo)
{
    const Colunas o(m_dotacoes);
    // Shared by naturezaAcao (first character) and nroProjAtiv (the next three): "1003" gives "1"
    // and "003". codPrograma likewise skips the first character of PROGRAMA.
    const Valor projAtiv = o["PROJATIV"];
    return { .PorChave = &m_dotacoes,
        .Chave = DoProcedimento(),
        .Registros = { {
            .Tipo = QStringLiteral("13"),
            .Campos = {
                processo,
                origem([ficha = o["FICHA"], daLicitacao = Licitacao()] {
                    // The classification fields are attributed to the expense line (ficha) and
                    // corrected there.
                    return QStringLiteral("ficha ") + ficha() + QStringLiteral(" da ") + daLicitacao();
                }, contas::OndeFichaDespesa),
                { N, 2, "codFuncao", o["FUNCAO"] },
                { N, 3, "codSubfuncao", o["SUBFUNCAO"] },
                { N, 3, "codPrograma", trecho(o["PROGRAMA"], 1, 3) },
                { N, 1, "naturezaAcao", trecho(projAtiv, 0, 1) },
                { N, 3, "nroProjAtiv", trecho(projAtiv, 1, 3) },
                { S, 6, "elementoDespesa",
                    [categoria = o["CATEGORIA"], grupo = o["GRUPO"], modalidade = o["MODALIDADE"],
                        elemento = o["ELEMENTO"]] { return categoria() + grupo() + modalidade() + elemento(); } },
                { S, 2, "subElemento", o["DESDOBRO"] },
                { S, 6, "codFonteRecurso",
                    [grupo = o["FONGRUPO"], codigo = o["FONCODIGO"]] { return grupo() + codigo(); } },
                // The amount is the price survey's share of the line.
                origem([ficha = o["FICHA"], daLicitacao = Licitacao()] {
                    // A second origin for the same ficha switches the amount to the procurement,
                    // where its share of the line is kept.
                    return QStringLiteral("ficha ") + ficha() + QStringLiteral(" da pesquisa de preços da ")
                        + daLicitacao();
                }, contas::OndeLicitacoes),
                { V, 13, "valorRecurso", o["VALOR"] },
                Brancos(978),
            },
            .Base = DaTabela("ICADORC_FIC", o["CHAVESBASE"]),
        } } };
}

// Each supplier row writes exactly one record: 14 when its procurement is not a public call, 15
// when it is. Both records share the same checks and the same CADPRO_FINAL Base key.
Linhas RotinaDsi::Fornecedores(const Campo& processo)
{
    const Colunas f(m_fornecedores);
    // The final-result row's own supplier code. It is read even when the outer join found no
    // supplier, so the log and the document can still name it.
    const Field codif = f.Coluna("CODIF");
    // The supplier's document, name and certificates are the supplier register's; the item, its
    // quantity and price the procurement's.
    const Campo doFornecedor
        = origem([codif] { return QStringLiteral("credor ") + codif.AsString(); }, contas::OndeFornecedores);
    // The item's fields, quantity and price are attributed to the procurement.
    const Campo doItem = origem(itemDe(f, Licitacao()), contas::OndeLicitacoes);
    const Campo documento = Juntos({ doFornecedor, Documento(f.Coluna("CODTIP"), f.Coluna("INSMF"), codif) });
    // Record 14 applies doItem again after this group, so its quantity and price are attributed to
    // the item, not to the supplier.
    const Campo fornecedor = Juntos({
        doItem,
        LoteItem(f),
        doFornecedor,
        { S, 100, "nomeRazaoSocial", f["NOME"] },
        { S, 15, "nroInscricaoEstadual", f["INEST"] },
        { S, 2, "ufInscricaoEstadual", f["UF"] },
        Regularidade(m_certidoes, codif),
    });
    // Read for each row. The two Se conditions are each other's negation, so no row writes both
    // records and none writes neither.
    const auto chamadaPublica = [chamada = f.Coluna("CHAMADAPUB")] { return FlagLigada(chamada.AsString()); };
    // One check serves both records, so a supplier missing from the register is logged whichever
    // of the two it takes.
    const Verificacao semFornecedor = FornecedorAusente(
        "DSI", f, "fornecedor", "foi enviado sem o nome, com o código no lugar do documento");
    return { .PorChave = &m_fornecedores,
        .Chave = DoProcedimento(),
        .Registros = {
            {
                .Se = [chamadaPublica] { return !chamadaPublica(); },
                .Etapa = QStringLiteral("14 – Detalhamento do Fornecedor contratado por dispensa ou inexigibilidade"),
                .Verificacoes = { semFornecedor },
                .Tipo = QStringLiteral("14"),
                .Campos = {
                    processo,
                    documento,
                    fornecedor,
                    doItem,
                    { V, 13, "quantidade", f["QUANTIDADE"] },
                    { V, 13, "valorItem", f["VATOF"] },
                    Brancos(758),
                },
                .Base = DaTabela("CADPRO_FINAL", f["CHAVESBASE"]),
            },
            {
                .Se = chamadaPublica,
                .Etapa = QStringLiteral("15 – Detalhamento do Credenciado Preencher este detalhamento somente para "
                                        "processos de inexigibilidad e por credenciamento / chamada pública ou "
                                        "dispensa por chamada pública"),
                .Verificacoes = { semFornecedor },
                .Tipo = QStringLiteral("15"),
                .Campos = {
                    processo,
                    documento,
                    // The register keeps no accreditation date: the field keeps its positions, empty.
                    { DSBarra, 8, "dataCredenciamento", Vazio() },
                    fornecedor,
                    Brancos(776),
                },
                .Base = DaTabela("CADPRO_FINAL", f["CHAVESBASE"]),
            },
        } };
}

} // namespace

void ANEXO_II_DSI(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("DSI") + contexto.Estado().MesAno);
    if (!arquivo.Gerar() || SemLicitacoes(arquivo))
        return;
    // A temporary RotinaDsi: its constructor opens every query, and Executar writes the whole file
    // in one pass over the waivers.
    RotinaDsi(contexto, arquivo).Executar();
}

} // namespace sicom
