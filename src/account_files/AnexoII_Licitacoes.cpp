/*
 * Writes six monthly procurement files: ABL (tender notices and price surveys), RPL (commission
 * members), HBL (bidders), JGL (price map and judgement dates), HML (winners and ratification
 * dates) and PRL (legal opinions). Each routine names its file by code plus the run's month and
 * year, and stops when the file is not generated or the procurement option is off. It then opens
 * its statements, bound to the month and entity by MesEntidade, and passes Escrever a layout of
 * records whose fields read the current row through `Colunas` accessors. JGL and HML merge the
 * rows of one supplier before writing. ABL and HML read keyed detail rows for each main row.
 */
#include "account_files/AnexoII_Licitacoes.h"

#include "account_files/AnexoII_LeiauteLicitacao.h"
#include "account_files/AnexoII_LicitacaoComum.h"
#include "account_files/AnexoII_OrigemLicitacao.h"
#include "core/base/ComAndamento.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/base/TabelaCodigos.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/EscolhasGeracao.h"
#include "generation/EstadoGeracao.h"
#include "generation/GeraSicom.h"
#include "generation/RegrasCredor.h"

#include <algorithm>

namespace sicom {

using namespace licitacao;

namespace {

using enum TipoCampo;

// ------------------------------------------------------------------------- queries

// The procurements of the month, one row each, with what their tender notice says.
SICOM_SQL(SqlLicitacoes,
    "SELECT L.NUMLIC, C.PROCLIC, L.LICIT, L.NUMPRO, L.REGISTROPRECO, L.DATAE, L.DTREAL, L.ESPECIETCE, "
    "L.DISCR, L.PRAZOEX, L.PRAZOEXTP, L.DISCR9, " SICOM_LIC_PUBLICACAO(
        "CAST(B.DTPUB AS DATE)") " AS DTPUBL, "
                                 "(SELECT COUNT(DISTINCT R.CODIF) FROM CADPRO_PROPOSTA R WHERE R.NUMLIC = "
                                 "L.NUMLIC) AS CONVIDADOS "
                                 "FROM CADLIC L JOIN CADLICITACAO C ON C.NUMLIC = L.NUMLIC "
                                 "WHERE" SICOM_LIC_HOMOLOGADA "AND" SICOM_LIC_ADJUDICADA
                                 "ORDER BY C.PROCLIC, L.NUMLIC");

// The price surveys of the procurements of the month, by procurement: their winning quotations
// per lot and item.
#define SICOM_ABL_PESQUISA(item)                                                                             \
    "SELECT T.NUMLIC, T.LOTE, T.ITEM, T.DTORC, T.DISC1, T.VAMED1, T.UNIDADE, SUM(T.QTD) AS "                 \
    "QUANTIDADE, " SICOM_LIC_CHAVES_PESQUISA " AS CHAVESBASE "                                               \
    "FROM (SELECT F.NUMLIC, " SICOM_LIC_LOTE " AS LOTE, " item " AS ITEM, O.DTORC, E.DISC1, I.VAMED1, "      \
    "U.TCEMT_COD AS UNIDADE, IC.QTD, O.NUMORC, IC.ITEM AS ITEMORC" SICOM_LIC_CADEIA_ITENS                    \
    "JOIN CADORC O ON O.NUMLIC = F.NUMLIC JOIN ICADORC IC ON IC.NUMORC = O.NUMORC AND IC.ITEM = I.ITEMORC "  \
    "JOIN VCADORC V ON V.NUMORC = O.NUMORC AND V.ITEM = IC.ITEM AND V.GANHOU = V.CODIF "                     \
    "WHERE UPPER(TRIM(F.SUBEM)) = '1' AND" SICOM_LIC_HOMOLOGADA ") T "                                       \
    "GROUP BY T.NUMLIC, T.LOTE, T.ITEM, T.DTORC, T.DISC1, T.VAMED1, T.UNIDADE "                              \
    "ORDER BY T.NUMLIC, T.LOTE, T.ITEM, T.DTORC, T.DISC1, T.VAMED1, T.UNIDADE"
// Both variants share one text and differ only in how the item is numbered: I.ITEM_AG or F.ITEMP.
// ANEXO_II_ABL picks one by FazAgrupamentoItens. The statement binds the ratified-set filter once,
// so the month and entity from MesEntidade fill its two parameters.
SICOM_SQL(SqlPesquisaPrecosAgrupada, SICOM_ABL_PESQUISA(SICOM_LIC_ITEM_AGRUPADO));
SICOM_SQL(SqlPesquisaPrecos, SICOM_ABL_PESQUISA(SICOM_LIC_ITEM_PROPOSTA));
#undef SICOM_ABL_PESQUISA

// Each member of each commission of the procurements of the month.
SICOM_SQL(SqlComissoes,
    "SELECT L.NUMLIC, C.PROCLIC, K.CODIGO AS COMISSAO, K.TIPO, K.PORTARIA, K.DATA, M.CODIGO AS MEMBRO, "
    "M.CARGO, M.CPF, M.NOME "
    "FROM CADLIC L JOIN CADLICITACAO C ON C.NUMLIC = L.NUMLIC JOIN LICITCOMISS LC ON LC.NUMLIC = L.NUMLIC "
    "JOIN COMISSAO K ON K.CODIGO = LC.COMISSAO JOIN MEMBROS M ON M.COMISSAO = K.CODIGO "
    "WHERE" SICOM_LIC_HOMOLOGADA "AND" SICOM_LIC_ADJUDICADA
    "ORDER BY C.PROCLIC, L.NUMLIC, K.CODIGO, M.CODIGO");

// Each bidder of the procurements of the month. The creditor is an outer join: a bidder whose
// creditor is gone from the register still goes out (CREDOR null), by its code, and is named.
SICOM_SQL(SqlHabilitados,
    "SELECT L.NUMLIC, C.PROCLIC, H.CODIF, D.CODIF AS CREDOR, D.CODTIP, D.INSMF, D.NOME, D.INEST, D.UF "
    "FROM CADLIC L JOIN CADLICITACAO C ON C.NUMLIC = L.NUMLIC JOIN PROLIC H ON H.NUMLIC = L.NUMLIC "
    "LEFT JOIN DESFOR D ON D.CODIF = H.CODIF "
    "WHERE" SICOM_LIC_HOMOLOGADA "AND" SICOM_LIC_ADJUDICADA "ORDER BY C.PROCLIC, L.NUMLIC, H.CODIF");

// The price map: every priced item per bidder's creditor record, with the procurement's
// judgement date and the procurement item whose quantity it carries. The rows of one supplier
// are merged afterwards (FundirPorFornecedor): suppliers are told apart by the document written.
// The creditor is an outer join: a price whose supplier is gone from the register still goes out
// (CREDOR null), by the row's own code, and is named.
#define SICOM_JGL_MAPA(item)                                                                                 \
    "SELECT T.* FROM (SELECT L.NUMLIC, C.PROCLIC, L.DTREAL, " SICOM_LIC_LOTE " AS LOTE, " item " AS ITEM, "  \
    "E.DISC1, F.VAUNF, U.TCEMT_COD AS UNIDADE, D.CODTIP, D.INSMF, F.CODIF, D.CODIF AS CREDOR, D.NOME, "      \
    "I.ITEM AS ITEMLIC, I.QUAN1 AS QUANTIDADE, " SICOM_LIC_CHAVE_FINAL                                       \
    "AS CHAVESBASE" SICOM_LIC_CADEIA_ITENS                                                                   \
    "LEFT JOIN DESFOR D ON D.CODIF = F.CODIF WHERE F.VAUNF > 0 AND" SICOM_LIC_HOMOLOGADA ") T "              \
    "ORDER BY SUBSTRING(T.PROCLIC FROM 8 FOR 2), SUBSTRING(T.PROCLIC FROM 1 FOR 6), T.NUMLIC, T.LOTE, "      \
    "T.ITEM, T.CODIF, T.VAUNF, T.ITEMLIC"
// The outer SELECT T.* lets the ORDER BY sort on parts of PROCLIC: characters 8-9 and then 1-6, so
// "000012/17" sorts by "17" and then "000012". Rows merged by FundirPorFornecedor agree on NUMLIC,
// PROCLIC, LOTE and ITEM, so the next sort key, CODIF, puts the row of the lowest creditor code
// first among them; that first row is the one kept.
SICOM_SQL(SqlMapaPrecosAgrupado, SICOM_JGL_MAPA(SICOM_LIC_ITEM_AGRUPADO));
SICOM_SQL(SqlMapaPrecos, SICOM_JGL_MAPA(SICOM_LIC_ITEM_PROPOSTA));
#undef SICOM_JGL_MAPA

// The winners: every awarded item per creditor record with its total, merged per supplier as
// the price map is; with the ratification date, as the ratifications are taken from these rows.
// The creditor is an outer join, as in the price map.
#define SICOM_HML_VENCEDORES(item)                                                                           \
    "SELECT T.* FROM (SELECT L.NUMLIC, C.PROCLIC, " SICOM_LIC_LOTE " AS LOTE, " item " AS ITEM, E.DISC1, "   \
    "D.CODTIP, D.INSMF, F.CODIF, D.CODIF AS CREDOR, D.NOME, U.TCEMT_COD AS UNIDADE, F.VATOF, "               \
    "I.ITEM AS ITEMLIC, I.QUAN1 AS QUANTIDADE, L.DTHOM, " SICOM_LIC_CHAVE_FINAL                              \
    "AS CHAVESBASE" SICOM_LIC_CADEIA_ITENS                                                                   \
    "LEFT JOIN DESFOR D ON D.CODIF = F.CODIF WHERE UPPER(TRIM(F.SUBEM)) = '1' AND" SICOM_LIC_HOMOLOGADA      \
    ") T "                                                                                                   \
    "ORDER BY SUBSTRING(T.PROCLIC FROM 8 FOR 2), SUBSTRING(T.PROCLIC FROM 1 FOR 6), "                        \
    "T.NUMLIC, T.LOTE, "                                                                                     \
    "T.ITEM, T.CODIF, T.VATOF, T.ITEMLIC"
// Chosen by the same flag as the ratification statements below. The ITEM these rows carry must be
// numbered the same way as the ITEM of the ratification rows, because HML looks up the
// ratifications by NUMLIC and ITEM.
SICOM_SQL(SqlVencedoresAgrupado, SICOM_HML_VENCEDORES(SICOM_LIC_ITEM_AGRUPADO));
SICOM_SQL(SqlVencedores, SICOM_HML_VENCEDORES(SICOM_LIC_ITEM_PROPOSTA));
#undef SICOM_HML_VENCEDORES

// The winners of each item of each procurement of the month, with the ratification date, per
// creditor record (merged per supplier before they are written). Its rows are the winners' rows
// above, once each (HomologacoesDosVencedores): the routine takes them from there, the statement
// gives their columns.
#define SICOM_HML_HOMOLOGACAO(item)                                                                          \
    "SELECT DISTINCT F.NUMLIC, " item                                                                        \
    " AS ITEM, D.CODTIP, D.INSMF, F.CODIF, D.NOME, L.DTHOM" SICOM_LIC_CADEIA_ITENS                           \
    "LEFT JOIN DESFOR D ON D.CODIF = F.CODIF WHERE UPPER(TRIM(F.SUBEM)) = '1' AND" SICOM_LIC_HOMOLOGADA      \
    "ORDER BY 1, 2, 5"
// These statements are handed to ConsultaPorChave for their column layout.
// HomologacoesDosVencedores builds its rows in the same seven-column order, so the column order
// here and the order of names in that function must stay the same.
SICOM_SQL(SqlHomologacaoAgrupada, SICOM_HML_HOMOLOGACAO(SICOM_LIC_ITEM_AGRUPADO));
SICOM_SQL(SqlHomologacao, SICOM_HML_HOMOLOGACAO(SICOM_LIC_ITEM_PROPOSTA));
#undef SICOM_HML_HOMOLOGACAO

// The legal opinions of the procurements of the month, signed by a person (CPF).
SICOM_SQL(SqlPareceres,
    "SELECT L.NUMLIC, C.PROCLIC, R.CODIGO, R.PARECERDT, R.PARECER, R.PARECERRESPDOC, R.PARECERRESP "
    "FROM CADLIC L JOIN CADLICITACAO C ON C.NUMLIC = L.NUMLIC JOIN PARECERLIC R ON R.NUMLIC = L.NUMLIC "
    "WHERE UPPER(TRIM(R.PARECERRESPTPDOC)) = 'C' AND" SICOM_LIC_HOMOLOGADA "AND" SICOM_LIC_ADJUDICADA
    "ORDER BY C.PROCLIC, L.NUMLIC, R.CODIGO");

// The rows of the ratifications' statement taken from the winners' rows, which come from the
// same join under the same filter: DISTINCT NUMLIC, ITEM, CODTIP, INSMF, CODIF, NOME, DTHOM
// ordered by NUMLIC, ITEM (a null first, as the database orders it) and CODIF. Rows of one
// procurement, item and creditor record are the same row: the creditor record gives the
// supplier's columns, the procurement its date.
// A month of winners is tens of thousands of rows: the copy and the sort call back as they go.
QList<ClientDataSet::Row> HomologacoesDosVencedores(TGeraSicom& gera, ClientDataSet& vencedores)
{
    // The copy and the sort below share this one callback, so a long month reports progress to the
    // window in both steps.
    const auto andamento = [&gera] { gera.LeituraEmAndamento(); };
    // The indices are taken in the statement's column order, so position k of each copied row is
    // column k of SqlHomologacao. Positions 0, 1 and 4 (NUMLIC, ITEM, CODIF) are the keys used
    // further down.
    QVector<int> colunas;
    for (const char* nome : { "NUMLIC", "ITEM", "CODTIP", "INSMF", "CODIF", "NOME", "DTHOM" })
        colunas << vencedores.FieldByName(QLatin1String(nome)).Index();
    // The copy reads rows by visible index, so it takes the rows the winners' dataset shows, in
    // their current order.
    const int total = vencedores.RecordCount();
    QList<ClientDataSet::Row> linhas;
    linhas.reserve(total);
    for (int i = 0; i < total; ++i) {
        // Progress is reported once every 256 rows, at i = 255, 511, 767 and so on. The mask test
        // is cheaper than a modulo in the loop over tens of thousands of rows.
        if ((i & 0xFF) == 0xFF)
            andamento();
        const ClientDataSet::Row& vencedor = vencedores.VisibleRow(i);
        ClientDataSet::Row linha;
        linha.reserve(colunas.size());
        for (int coluna : colunas)
            linha << vencedor[coluna];
        linhas << std::move(linha);
    }
    // A null sorts before every value, and two nulls are not less than each other. Other values
    // compare as 64-bit integers, so the text "9" sorts before 10. For example, (null, 5) gives
    // true, while (5, null) and (null, null) give false.
    const auto menor = [](const QVariant& a, const QVariant& b) {
        return a.isNull() || b.isNull() ? a.isNull() && !b.isNull() : a.toLongLong() < b.toLongLong();
    };
    // A null equals only a null. Other values are equal when their integer values match.
    const auto mesmo = [](const QVariant& a, const QVariant& b) {
        return a.isNull() || b.isNull() ? a.isNull() && b.isNull() : a.toLongLong() == b.toLongLong();
    };
    constexpr int kNumLic = 0, kItem = 1, kCodif = 4;
    // The sort is stable, so rows that tie on NUMLIC, ITEM and CODIF keep the winners' order.
    // std::unique then keeps the first of each run of ties, which is that creditor record's first
    // winning row.
    OrdenarEstavelComAndamento(
        linhas.begin(), linhas.end(),
        [&](const auto& a, const auto& b) {
            // Keys are compared in order, and the first key that differs decides. NUMLIC 15 sorts
            // before 16 whatever the item; within NUMLIC 15, item 3 sorts before item 4.
            for (int k : { kNumLic, kItem, kCodif })
                if (!mesmo(a[k], b[k]))
                    return menor(a[k], b[k]);
            // Rows equal on all three keys are not less than each other, as a strict ordering
            // requires.
            return false;
        },
        andamento);
    // After the sort, rows with the same procurement, item and creditor record sit next to each
    // other. Erasing the adjacent repeats leaves each such triple once. For example, creditor 1042
    // winning item 3 of procurement 15 in two lots gives one ratification row, not two.
    const auto repetida = [&](const auto& a, const auto& b) {
        return mesmo(a[kNumLic], b[kNumLic]) && mesmo(a[kItem], b[kItem]) && mesmo(a[kCodif], b[kCodif]);
    };
    linhas.erase(std::unique(linhas.begin(), linhas.end(), repetida), linhas.end());
    return linhas;
}

} // namespace

// ------------------------------------------------------------------------- ABL

void ANEXO_II_ABL(ContextoRotina& contexto)
{
    // The file name is the code followed by the run's month and year from the generation state.
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("ABL") + contexto.Estado().MesAno);
    // SemLicitacoes returns true when it has already closed the file with only its trailer. The
    // routine then writes nothing more.
    if (!arquivo.Gerar() || SemLicitacoes(arquivo))
        return;

    // Keyed by NUMLIC: for each procurement row, the detail block fetches the survey rows whose
    // NUMLIC matches the procurement's number.
    ConsultaPorChave pesquisa(contexto,
        contexto.Gera().FazAgrupamentoItens() ? SqlPesquisaPrecosAgrupada : SqlPesquisaPrecos,
        { QStringLiteral("NUMLIC") });
    Consulta licitacoes(contexto, SqlLicitacoes);
    // Each statement binds the ratified-set filter once, so each takes its own month and entity
    // list from MesEntidade.
    pesquisa.Abrir(MesEntidade(contexto));
    licitacoes.Abrir(MesEntidade(contexto));
    const Colunas l(licitacoes), p(pesquisa);
    const Valor procLic = l["PROCLIC"];
    const Valor licitacao = l.Licitacao();
    // Process number for the log lines: the first six characters of the current process text.
    const Valor processo = [procLic] { return NroProcessoLicitatorio(procLic()); };
    const Valor publicacao = l.Data("DTPUBL");
    const Field numLic = l.Coluna("NUMLIC");
    const Field licit = l.Coluna("LICIT");
    const Field convidados = l.Coluna("CONVIDADOS");
    const Valor item = ItemDaLicitacao(p, licitacao);
    const Valor cotacao = CotacaoDoItem(p, item);

    Escrever(arquivo,
        { .Principal = &licitacoes,
            .Registros = { {
                .Etapa = QStringLiteral("10 – Detalhamento dos Convites / Editais de Licitação"),
                .Verificacoes = { { "ABL", "dtPublicacaoEditalDO", [publicacao] { return publicacao().isEmpty(); },
                    [processo] {
                        // Log text for a procurement whose first publication has no date. DTPUBL
                        // comes from the lowest-coded publication only.
                        return QStringLiteral("Licitação: ") + processo()
                            + QStringLiteral(" - Data de publicação do edital no Diário Oficial em branco");
                    },
                    [processo] { return QStringLiteral("Incluir dado da Licitacao: ") + processo(); },
                    [numLic, procLic] { return ProcessoOrigem(numLic.AsString(), procLic()); }, OndePublicacoes } },
                .Tipo = QStringLiteral("10"),
                .Campos = {
                    Processo(contexto, procLic, licitacao),
                    { N, 1, "codModalidadeLicitacao", [licit] { return CodModalidadeLicitacao(licit.AsString()); } },
                    { N, 10, "nroModalidade", l["NUMPRO"] },
                    { N, 1, "naturezaProcedimento", Quando(l["REGISTROPRECO"], "N", "2", "1") },
                    { DSBarra, 8, "dtAbertura", l.Data("DATAE") },
                    { DSBarra, 8, "dtEditalConvite", l.Data("DATAE") },
                    Origem([licitacao] { return QStringLiteral("primeira publicação da ") + licitacao(); },
                        OndePublicacoes),
                    { DSBarra, 8, "dtPublicacaoEditalDO", publicacao },
                    Origem(licitacao, OndeLicitacao),
                    { DSBarra, 8, "dtRecebimentoDoc", l.Data("DTREAL") },
                    Zeros(1, "tipoLicitacao"),
                    { N, 1, "naturezaObjeto", l.OuSeNulo("ESPECIETCE", "2") },
                    { S, 500, "Objeto", l["DISCR"] },
                    Zeros(1, "regimeExecucaoObras"),
                    { N, 3, "nroConvidado",
                        [licit, convidados] {
                            // Only invitation modalities report the number of distinct creditors
                            // with a proposal for the procurement. For example, three suppliers
                            // that proposed give "3". Every other modality writes 0.
                            return EhConvite(licit.AsString()) ? convidados.AsString() : QStringLiteral("0");
                        } },
                    Brancos(250),
                    { N, 1, "unidadeMedidaPrazoExecucao", Quando(l["PRAZOEXTP"], "M", "2", "1") },
                    { N, 4, "prazoExecucao", l["PRAZOEX"] },
                    { S, 100, "formaPagamento", l["DISCR9"] },
                    Brancos(100),
                    { N, 1, "descontoTabela", Fixo("2") },
                },
                .Base = DaTabela("CADLIC", l["NUMLIC"]),
            } },
            .Detalhes = { {
                .PorChave = &pesquisa,
                .Chave = [numLic] { return QVariantList { numLic.AsInteger() }; },
                .Registros = {
                    {
                        .Etapa = QStringLiteral(
                            "11 - Detalhamento da Pesquisa de Preços ou Orçamentos em Planilha"),
                        .Tipo = QStringLiteral("11"),
                        .Campos = {
                            Processo(contexto, procLic, licitacao),
                            ItemCotado(p, licitacao, "vlItem", "VAMED1"),
                            Origem(cotacao, OndeOrcamentos),
                            { V, 13, nullptr, Fixo("0") },
                            Brancos(699),
                        },
                        .Base = DaTabela("ICADORC", p["CHAVESBASE"]),
                    },
                    {
                        .Tipo = QStringLiteral("12"),
                        .Campos = {
                            Processo(contexto, procLic, licitacao),
                            LoteItem(p, item),
                            Produto("dscItem", p, item),
                            Origem(cotacao, OndeOrcamentos),
                            { V, 13, "vlItem", p["VAMED1"] },
                            Brancos(735),
                        },
                        .Base = DaTabela("ICADORC", p["CHAVESBASE"]),
                    },
                },
            } } });
}

// ------------------------------------------------------------------------- RPL

namespace {

// Maps a commission member's role text to the file's attribution code. A role that is not in the
// table falls back to "2", the code of an ordinary member.
QString codAtribuicao(const QString& cargo)
{
    // The table is built once, on the first call.
    static const CodigoDoTexto cargos[] = {
        { "Leiloeiro", "1" },
        { "Membro", "2" },
        { "Presidente", "3" },
        { "Secretario", "4" },
        { "Servidor Designado", "5" },
        { "Pregoeiro", "6" },
    };
    // A null result means no entry matched the role.
    const char* codigo = ProcurarCodigo(cargos, cargo);
    return codigo ? QLatin1String(codigo) : QStringLiteral("2");
}

} // namespace

// Writes one record 20 for each member of each commission of the ratified procurements. The
// entity's own address is used for every member.
void ANEXO_II_RPL(ContextoRotina& contexto)
{
    // Same opening as the other files: nothing is written when the file is not generated or the
    // option is off.
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("RPL") + contexto.Estado().MesAno);
    if (!arquivo.Gerar() || SemLicitacoes(arquivo))
        return;

    // The entity's address is read once, before any row, and repeated in each member's address
    // fields.
    const EnderecoEntidade endereco = LerEnderecoEntidade(contexto);
    Consulta membros(contexto, SqlComissoes);
    // One row per member of each commission linked to each procurement. A member of two
    // commissions, or of one commission serving two procurements, appears once for each pairing.
    membros.Abrir(MesEntidade(contexto));
    const Colunas m(membros);
    const Valor cargo = m["CARGO"];
    // The log names the register entry, as in "membro 7 da comissão 3".
    const Valor membro = [codigo = m.Coluna("MEMBRO"), comissao = m.Coluna("COMISSAO")] {
        return QStringLiteral("membro ") + codigo.AsString() + QStringLiteral(" da comissão ")
            + comissao.AsString();
    };

    Escrever(arquivo,
        { .Principal = &membros,
            .Etapa = QStringLiteral(
                "20 – Detalhamento da composição da comissão de licitação / Pregoeiro - Equipe de Apoio"),
            .Registros = { {
                .Tipo = QStringLiteral("20"),
                .Campos = {
                    Processo(contexto, m["PROCLIC"], m.Licitacao()),
                    // The commission's act and its member's role and name: one register.
                    Origem(membro, OndeComissoes),
                    { N, 1, "tipoComissao", Quando(m["TIPO"], "E", "1", "2") },
                    { N, 1, "codAtribuicao", [cargo] { return codAtribuicao(cargo()); } },
                    { N, 14, "cpfMembroComissao", m.Digitos("CPF") },
                    { N, 1, "tipoAtoNomeacao", Fixo("1") },
                    // Five positions: the act numbers in use are longer than one digit, and the
                    // line must keep the width of the file's trailer.
                    { N, 5, "nroAtoNomeacao", m["PORTARIA"] },
                    { DSBarra, 8, "dataAtoNomeacao", m.Data("DATA") },
                    { DSBarra, 8, "inicioVigencia", Vazio() },
                    { DSBarra, 8, "finalVigencia", Vazio() },
                    { S, 80, "nomMembroComLic", m["NOME"] },
                    Brancos(50),
                    Zeros(1, "naturezaCargo"),
                    Endereco(contexto, endereco,
                        { "lograResMembro", "setorLograMembro", "cidadeLograMembro", "ufCidadeLograMembro",
                            "cepLograMembro", "foneMembro", "email", N }),
                    Brancos(2),
                },
                .Base = m.ChaveBase({ "NUMLIC", "COMISSAO" }),
            } } });
}

// ------------------------------------------------------------------------- HBL

void ANEXO_II_HBL(ContextoRotina& contexto)
{
    // Writes one record 10 for each bidder of each ratified procurement, with the supplier's
    // registrations and tax-regularity certificates.
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("HBL") + contexto.Estado().MesAno);
    if (!arquivo.Gerar() || SemLicitacoes(arquivo))
        return;

    // The cache lives for the whole file, so a supplier bidding in several procurements has its
    // certificates read once.
    Certidoes certidoes(contexto);
    Consulta licitantes(contexto, SqlHabilitados);
    licitantes.Abrir(MesEntidade(contexto));
    const Colunas h(licitantes);
    // CODIF comes from PROLIC and is always there. CREDOR comes from the outer join and is null
    // when the register has no such creditor. The check below tests CREDOR, while the fields use
    // CODIF.
    const Field codif = h.Coluna("CODIF");
    const Field credor = h.Coluna("CREDOR");
    // The bidder's code is never blank (PROLIC.CODIF): the entry names the code the register lacks.
    const auto entrada = [codif, processo = h["PROCLIC"]] {
        // Builds both the description and the resolution of the log entry. The check's lambdas
        // call it once for each text they need.
        return DescreverCredorAusente(codif,
            QStringLiteral("O licitante da Licitação \"") + processo() + QLatin1Char('"'),
            QStringLiteral("foi enviado sem o nome, com o código no lugar do documento"), OndeFornecedores);
    };
    const Valor licitacao = h.Licitacao();
    // The origin line is shared by the certificate fields and the regularity group, which both
    // come from the supplier's certificates.
    const Valor certidoesDoFornecedor
        = [codif] { return QStringLiteral("certidões do fornecedor ") + codif.AsString(); };

    Escrever(arquivo,
        { .Principal = &licitantes,
            .Etapa = QStringLiteral("10 – Detalhamento dos participantes habilitados para a Licitação"),
            .Registros = { {
                .Verificacoes = { { "HBL", "Licitante", [credor] { return credor.IsNull(); },
                    [entrada] { return entrada().Descricao; }, [entrada] { return entrada().Resolver; } } },
                .Tipo = QStringLiteral("10"),
                .Campos = {
                    Processo(contexto, h["PROCLIC"], licitacao),
                    DocumentoDoFornecedor(h.Coluna("CODTIP"), h.Coluna("INSMF"), codif),
                    { S, 100, "nomeRazaoSocial", h["NOME"] },
                    Brancos(500),
                    Origem(certidoesDoFornecedor, OndeFornecedores),
                    { S, 100, "orgaoRespRegistro", Fixo("0") },
                    { DSBarra, 8, "dataRegistro", DaCertidao(certidoes, codif, "05", &Certidao::Emissao) },
                    // A registration the supplier has not shown goes as zeros, as a certificate not shown.
                    NumeroOuZero(15, "nroRegistro", DaCertidao(certidoes, codif, "05", &Certidao::Numero)),
                    { DSBarra, 8, "dataRegistroCVM", DaCertidao(certidoes, codif, "04", &Certidao::Emissao) },
                    NumeroOuZero(15, "nroRegistroCVM", DaCertidao(certidoes, codif, "04", &Certidao::Numero)),
                    Origem([codif] { return LinhaFornecedor(codif); }, OndeFornecedores),
                    { N, 15, "nroInscricaoEstadual", h["INEST"] },
                    { S, 2, "ufInscricaoEstadual", h["UF"] },
                    Origem(certidoesDoFornecedor, OndeFornecedores),
                    Regularidade(certidoes, codif),
                    // The bidder's qualification in the procurement.
                    Origem(
                        [codif, licitacao] {
                            // Names the bidder within its procurement, as in "licitante 1042 da
                            // licitação …".
                            return QStringLiteral("licitante ") + codif.AsString() + QStringLiteral(" da ")
                                + licitacao();
                        },
                        OndeLicitacao),
                    { DSBarra, 8, "dtHabilitacao", Vazio() },
                    { N, 1, "AtaPresencaLicitantes", Fixo("2") },
                    { N, 1, "renunciaRecurso", Fixo("2") },
                },
                .Base = h.ChaveBase({ "NUMLIC", "CODIF" }),
            } } });
}

// ------------------------------------------------------------------------- JGL

void ANEXO_II_JGL(ContextoRotina& contexto)
{
    // Writes one record 10 for each priced item of each merged supplier, and one record 30 with
    // the judgement date after each procurement's group of rows.
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("JGL") + contexto.Estado().MesAno);
    if (!arquivo.Gerar() || SemLicitacoes(arquivo))
        return;

    // Only rows with a unit price above zero are read, whatever their award status.
    Consulta mapa(contexto, contexto.Gera().FazAgrupamentoItens() ? SqlMapaPrecosAgrupado : SqlMapaPrecos);
    mapa.Abrir(MesEntidade(contexto));
    // The merge runs before the accessors are built, so every field sees the merged rows. Rows
    // merge only when they also agree on VAUNF and DTREAL, so two records of one supplier with
    // different prices stay as two lines. QUANTIDADE adds each ITEMLIC once, and CHAVESBASE
    // gathers the keys of every merged row.
    FundirPorFornecedor(contexto.Gera(), mapa.Dados(),
        { QStringLiteral("NUMLIC"), QStringLiteral("PROCLIC"), QStringLiteral("DTREAL"),
            QStringLiteral("LOTE"), QStringLiteral("ITEM"), QStringLiteral("DISC1"), QStringLiteral("VAUNF"),
            QStringLiteral("UNIDADE") },
        QStringLiteral("ITEMLIC"), QStringLiteral("QUANTIDADE"), QStringLiteral("CHAVESBASE"));
    // The accessors read the current row of the merged dataset.
    const Colunas m(mapa);
    const Field procLic = m.Coluna("PROCLIC");
    const Field dtReal = m.Coluna("DTREAL");
    const Field numLic = m.Coluna("NUMLIC");
    // The item description serves the origin lines of the item, quantity and unit fields.
    const Valor item = ItemDaLicitacao(m, m.Licitacao());

    // The judgement date closes each procurement, once its last priced item is written.
    QString numLicJulgado, procLicJulgado, dtJulgamento;
    Escrever(arquivo,
        { .Principal = &mapa,
            .PorGrupo = Quebra {
                .Grupo = m["NUMLIC"],
                .Guardar =
                    [&] {
                        // Guardar copies the procurement's process, number and judgement date into
                        // the locals captured by reference. The closing record 30 reads these
                        // copies, not the columns, so its values are those this code last stored.
                        procLicJulgado = procLic.AsString();
                        numLicJulgado = numLic.AsString();
                        // Data gives dd/MM/yyyy, or empty when DTREAL is null, so a procurement
                        // without a judgement date writes a blank date.
                        dtJulgamento = Data(dtReal);
                    },
                .Fecho = {
                    .Etapa = QStringLiteral("30 – Detalhamento da data do julgamento"),
                    .Tipo = QStringLiteral("30"),
                    .Campos = {
                        Processo(contexto, [&] { return procLicJulgado; },
                            [&] { return LinhaLicitacao(numLicJulgado, procLicJulgado); }),
                        { DSBarra, 8, "dtJulgamento", [&] { return dtJulgamento; } },
                        { S, 1, nullptr, Fixo("2") },
                        { S, 1, nullptr, Fixo("2") },
                        Brancos(291),
                    },
                },
            },
            .Registros = { {
                .Etapa = QStringLiteral("10 – Detalhamento do Mapa de Preços"),
                .Verificacoes = { FornecedorAusente(
                    nullptr, m, "preço", "foi enviado com o código no lugar do documento") },
                .Tipo = QStringLiteral("10"),
                .Campos = {
                    Processo(contexto, m["PROCLIC"], m.Licitacao()),
                    DocumentoDoFornecedor(m.Coluna("CODTIP"), m.Coluna("INSMF"), m.Coluna("CODIF")),
                    Origem(item, OndeLicitacao),
                    NumeroOuZero(4, "nroLote", m.Digitos("LOTE")), // an item without lot
                    { N, 4, "nroItem", m.Digitos("ITEM") },
                    Produto("dscProdutoServico", m, item),
                    Origem(PropostaDoItem(m, item), OndeLicitacao),
                    { V, 13, "vlUnitario", m["VAUNF"] },
                    Origem(item, OndeLicitacao),
                    { V, 13, "quantidade", m["QUANTIDADE"] },
                    UnidadeMedida(m, item),
                },
                .Base = m["CHAVESBASE"],
            } } });
}

// ------------------------------------------------------------------------- HML

void ANEXO_II_HML(ContextoRotina& contexto)
{
    // Writes one record 10 for each awarded item of each merged supplier. Under each, it writes
    // the record 30 rows of the same procurement and item, with the ratification date.
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("HML") + contexto.Estado().MesAno);
    if (!arquivo.Gerar() || SemLicitacoes(arquivo))
        return;

    // One flag chooses both statements, so the winners' ITEM and the ratifications' ITEM are
    // numbered alike and the lookup by NUMLIC and ITEM finds them.
    const bool agrupado = contexto.Gera().FazAgrupamentoItens();
    Consulta vencedores(contexto, agrupado ? SqlVencedoresAgrupado : SqlVencedores);
    // Keyed by procurement and item. Each winner row fetches every ratification row of its item,
    // so an item with two winning suppliers lists both suppliers' records 30 under each winner.
    ConsultaPorChave homologacao(contexto, agrupado ? SqlHomologacaoAgrupada : SqlHomologacao,
        { QStringLiteral("NUMLIC"), QStringLiteral("ITEM") });
    // The winners must be open before the ratifications, because the ratification rows are copied
    // from the winners' dataset.
    vencedores.Abrir(MesEntidade(contexto));
    // The ratifications are the winners' rows, not a second reading of the join. One record 30
    // per winner written: the creditor records of one supplier are one winner.
    homologacao.AbrirCom(
        HomologacoesDosVencedores(contexto.Gera(), vencedores.Dados()), [&contexto](ClientDataSet& dados) {
            // Merges ratification rows that agree on procurement, item and date and write the same
            // supplier document. Several creditor records of one supplier then give one record 30.
            FundirPorFornecedor(contexto.Gera(), dados,
                { QStringLiteral("NUMLIC"), QStringLiteral("ITEM"), QStringLiteral("DTHOM") });
        });
    // Runs after the copy, so the ratification rows come from every unmerged creditor record and
    // are merged on their own columns. Winners merge only when they also agree on VATOF, DISC1 and
    // UNIDADE. QUANTIDADE adds each ITEMLIC once.
    FundirPorFornecedor(contexto.Gera(), vencedores.Dados(),
        { QStringLiteral("NUMLIC"), QStringLiteral("PROCLIC"), QStringLiteral("LOTE"), QStringLiteral("ITEM"),
            QStringLiteral("DISC1"), QStringLiteral("UNIDADE"), QStringLiteral("VATOF") },
        QStringLiteral("ITEMLIC"), QStringLiteral("QUANTIDADE"), QStringLiteral("CHAVESBASE"));
    // Here v reads the current merged winner and h the current ratification row of its key.
    const Colunas v(vencedores), h(homologacao);
    const Valor procLic = v["PROCLIC"];
    const Valor licitacao = v.Licitacao();
    const Valor itemVencido = ItemDaLicitacao(v, licitacao);
    // NUMLIC and ITEM of the current winner form the key that selects its ratification rows.
    const Field numLic = v.Coluna("NUMLIC");
    const Field item = v.Coluna("ITEM");

    Escrever(arquivo,
        { .Principal = &vencedores,
            .Registros = { {
                .Etapa = QStringLiteral("10 – Detalhamento do Vencedor da Licitação"),
                .Verificacoes = { FornecedorAusente(
                    nullptr, v, "vencedor", "foi enviado com o código no lugar do documento") },
                .Tipo = QStringLiteral("10"),
                .Campos = {
                    Processo(contexto, procLic, licitacao),
                    DocumentoDoFornecedor(v.Coluna("CODTIP"), v.Coluna("INSMF"), v.Coluna("CODIF")),
                    LoteItem(v, itemVencido),
                    Produto("dscItem", v, itemVencido),
                    Origem(itemVencido, OndeLicitacao),
                    { V, 13, "quantidade", v["QUANTIDADE"] },
                    UnidadeMedida(v, itemVencido),
                    Origem(PropostaDoItem(v, itemVencido), OndeLicitacao),
                    { V, 13, "vlHomologacao", v["VATOF"] },
                },
                .Base = v["CHAVESBASE"],
            } },
            .Detalhes = { {
                .PorChave = &homologacao,
                .Chave = [numLic, item] { return QVariantList { numLic.AsInteger(), item.AsInteger() }; },
                .Etapa = QStringLiteral("30 – Detalhamento da data de homologação"),
                .Registros = { {
                    .Tipo = QStringLiteral("30"),
                    .Campos = {
                        Processo(contexto, procLic, licitacao),
                        DocumentoDoFornecedor(h.Coluna("CODTIP"), h.Coluna("INSMF"), h.Coluna("CODIF")),
                        Origem(licitacao, OndeLicitacao),
                        { DSBarra, 8, "dtHomologacao", h.Data("DTHOM") },
                        { DSBarra, 8, "dtAdjudicacao", Vazio() },
                        Brancos(270),
                    },
                } },
            } } });
}

// ------------------------------------------------------------------------- PRL

void ANEXO_II_PRL(ContextoRotina& contexto)
{
    // Writes one record 10 for each legal opinion of each ratified procurement whose signer is
    // identified by a CPF. The entity's address is used as the signer's address.
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("PRL") + contexto.Estado().MesAno);
    if (!arquivo.Gerar() || SemLicitacoes(arquivo))
        return;

    // Read once for the file and repeated in every opinion's address fields.
    const EnderecoEntidade endereco = LerEnderecoEntidade(contexto);
    Consulta pareceres(contexto, SqlPareceres);
    pareceres.Abrir(MesEntidade(contexto));
    const Colunas p(pareceres);
    // The opinion kind is read through the accessor, and TipoParecer maps it below.
    const Valor parecer = p["PARECER"];
    const Valor licitacao = p.Licitacao();

    Escrever(arquivo,
        { .Principal = &pareceres,
            .Etapa = QStringLiteral("10 – Detalhamento do(s) Parecer(es) da Licitação"),
            .Registros = { {
                .Tipo = QStringLiteral("10"),
                .Campos = {
                    Processo(contexto, p["PROCLIC"], licitacao),
                    Origem(
                        [codigo = p.Coluna("CODIGO"), licitacao] {
                            // The log names the opinion within its procurement, as in "parecer 4
                            // da licitação …".
                            return QStringLiteral("parecer ") + codigo.AsString() + QStringLiteral(" da ")
                                + licitacao();
                        },
                        OndePareceres),
                    { DSBarra, 8, "dataParecer", p.Data("PARECERDT") },
                    { N, 1, "TipoParecer",
                        [parecer] {
                            // Exact comparisons: "T" gives 1, "E" gives 2 and "J" gives 3.
                            // Anything else gives 4, including lower-case or padded text unless
                            // the accessor trims it.
                            const QString tipo = parecer();
                            return tipo == QLatin1String("T") ? QStringLiteral("1")
                                : tipo == QLatin1String("E")  ? QStringLiteral("2")
                                : tipo == QLatin1String("J")  ? QStringLiteral("3")
                                                              : QStringLiteral("4");
                        } },
                    { N, 11, "nroCpf", p.Digitos("PARECERRESPDOC") },
                    { S, 100, "nomeRespParecer", p["PARECERRESP"] },
                    Endereco(contexto, endereco,
                        { "lograRes", "setorLogra", "cidadeLogra", "ufCidadeLogra", "cepLogra", "fone", "email" }),
                },
                .Base = p.ChaveBase({ "NUMLIC", "CODIGO" }),
            } } });
}

} // namespace sicom
