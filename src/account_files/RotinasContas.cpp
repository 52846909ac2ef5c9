#include "account_files/RotinasContas.h"

#include "account_files/AnexoII_ArquivosSimples.h"
#include "account_files/AnexoII_ContasBancarias.h"
#include "account_files/AnexoII_Contratos.h"
#include "account_files/AnexoII_DecretosAdesoesDispensas.h"
#include "account_files/AnexoII_Lancamentos.h"
#include "account_files/AnexoII_Licitacoes.h"
#include "account_files/AnexoII_PlanoContas.h"
#include "account_files/AnexoII_Transferencias.h"
#include "generation/RotinasArquivos.h"

namespace sicom {

namespace {

// The contracts that a commitment of the month names (its own amount, not an annulment).
const BaseArquivo BaseContratos = BaseArquivo::Conferida(Tela::ContasContratos,
    {
        .tabela = "CONTRATOS B",
        .chave = "B.CODIGO",
        .valor = "B.VALCON",
        .entidade = "B.EMPRESA",
        .periodo = "EXISTS (SELECT 1 FROM DESPES E WHERE E.CONTRATO = B.CODIGO AND COALESCE(E.VADEM, 0) >= 0 "
                   "AND E.DATAE >= ? AND E.DATAE < ?)",
        .consultas = { { { "B.CODIF", "DESFOR", "CODIF" } } },
    });

// The organ and unit changes that begin in the month; one typed with its end before its start
// is a cancelled entry, never sent.
const BaseArquivo BaseAlteracoesOrgao = BaseArquivo::Conferida(Tela::AlterarOrgaoUnidade,
    {
        .tabela = "TCEMS_ALT_ORGAO B",
        .chave = "B.ID",
        .data = "B.DATA_INICIO",
        .entidade = "B.EMPRESA",
        .regra = "B.DATA_FIM IS NULL OR B.DATA_INICIO IS NULL OR B.DATA_FIM >= B.DATA_INICIO",
    });

// ------------------------------------------------------------------ the procurement files

// A row of a procurement of the month: of the entity, ratified in the month (the procurement
// read through its key, a LEFT JOIN that keeps the row when it is gone), closed (a situation
// left blank or of no known code reads as closed; annulled, deserted, failed and revoked
// procurements are not sent), and the procurement files switched on. The files read the
// situation as '3' and want an awarded row: a procurement they leave out on that is named.
#define BASE_LICITACAO_JUNCAO "LEFT JOIN CADLIC L ON L.NUMLIC = "
#define BASE_LICITACAO_PERIODO "L.DTHOM >= ? AND L.DTHOM < ?"
#define BASE_LICITACAO_REGRA                                                                                 \
    "(L.COMP IS NULL OR UPPER(TRIM(L.COMP)) NOT IN ('0', '1', '2', '4', '5', '6', '7')) AND EXISTS (SELECT " \
    "1 FROM CADCLI X WHERE UPPER(TRIM(X.TCEMS_LICITACAO)) = '1')"
// A final-result row that won its item: the files read SUBEM as '1'; one left blank or of
// another value is named, a lost bid ('0') is not a winner.
#define BASE_LICITACAO_VENCEDOR "(B.SUBEM IS NULL OR UPPER(TRIM(B.SUBEM)) <> '0')"
// The item of a final-result row and its product, each by its key: the unit of measure the
// files join is asked for by the reconciliation, so an item whose unit is not in the register
// is named with that reason.
#define BASE_LICITACAO_ITEM                                                                                  \
    BASE_LICITACAO_JUNCAO "B.NUMLIC LEFT JOIN CADPRO_PROPOSTA P ON P.NUMLIC = B.NUMLIC AND P.SESSAO = "      \
                          "B.ULT_SESSAO AND P.CODIF = B.CODIF AND P.ITEMP = B.ITEMP LEFT JOIN CADPROLIC I "  \
                          "ON I.NUMLIC = P.NUMLIC AND I.ITEM = P.ITEM LEFT JOIN CADEST E ON E.CADPRO = "     \
                          "I.CADPRO"
// The decrees issued in the month.
const BaseArquivo BaseDecretos = BaseArquivo::Conferida(Tela::DecretoPregao,
    {
        .tabela = "CADDECRETOPREGAO B",
        .chave = "B.TIPO || '.' || B.NUMERO",
        .data = "B.DATAEMISSAO",
        .entidade = "B.EMPRESA",
        .regra = "EXISTS (SELECT 1 FROM CADCLI X WHERE UPPER(TRIM(X.TCEMS_LICITACAO)) = '1')",
    });

// Each commission of each procurement of the month (its members are the records).
const BaseArquivo BaseComissoesLicitacao = BaseArquivo::Conferida(Tela::ContasComissoes,
    {
        .tabela = "LICITCOMISS B",
        .chave = "B.NUMLIC || '.' || B.COMISSAO",
        .entidade = "L.EMPRESA",
        .juncaoEntidade = BASE_LICITACAO_JUNCAO "B.NUMLIC",
        .regra = BASE_LICITACAO_REGRA,
        .periodo = BASE_LICITACAO_PERIODO,
        .consultas = { { { "B.COMISSAO", "COMISSAO", "CODIGO" }, { "B.NUMLIC", "CADLICITACAO", "NUMLIC" } } },
    });

// Each legal opinion of the procurements of the month signed by a person (the record carries a
// CPF); one whose signer's kind is blank is named.
const BaseArquivo BasePareceres = BaseArquivo::Conferida(Tela::ContasPareceres,
    {
        .tabela = "PARECERLIC B",
        .chave = "B.NUMLIC || '.' || B.CODIGO",
        .entidade = "L.EMPRESA",
        .juncaoEntidade = BASE_LICITACAO_JUNCAO "B.NUMLIC",
        .regra
        = BASE_LICITACAO_REGRA " AND (B.PARECERRESPTPDOC IS NULL OR UPPER(TRIM(B.PARECERRESPTPDOC)) = 'C')",
        .periodo = BASE_LICITACAO_PERIODO,
        .consultas = { { { "B.NUMLIC", "CADLICITACAO", "NUMLIC" } } },
    });

// Each bidder of the procurements of the month.
const BaseArquivo BaseLicitantes = BaseArquivo::Conferida(Tela::ContasLicitacoes,
    {
        .tabela = "PROLIC B",
        .chave = "B.NUMLIC || '.' || B.CODIF",
        .entidade = "L.EMPRESA",
        .juncaoEntidade = BASE_LICITACAO_JUNCAO "B.NUMLIC",
        .regra = BASE_LICITACAO_REGRA,
        .periodo = BASE_LICITACAO_PERIODO,
        .consultas = { { { "B.NUMLIC", "CADLICITACAO", "NUMLIC" } } },
    });

// Each priced final-result row of the procurements of the month (a price left blank is named).
const BaseArquivo BaseMapaPrecos = BaseArquivo::Conferida(Tela::ContasLicitacoes,
    {
        .tabela = "CADPRO_FINAL B",
        .chave = "B.NUMLIC || '.' || B.CODIF || '.' || B.ITEMP",
        .entidade = "L.EMPRESA",
        .juncaoEntidade = BASE_LICITACAO_ITEM,
        .regra = BASE_LICITACAO_REGRA " AND (B.VAUNF IS NULL OR B.VAUNF > 0)",
        .periodo = BASE_LICITACAO_PERIODO,
        .consultas = { { { "B.NUMLIC", "CADLICITACAO", "NUMLIC" }, { "I.CADPRO", "CADEST", "CADPRO" },
            { "E.UNID1", "CADUNIMEDIDA", "SIGLA" } } },
    });

// Each winning final-result row of the procurements of the month.
const BaseArquivo BaseVencedores = BaseArquivo::Conferida(Tela::ContasLicitacoes,
    {
        .tabela = "CADPRO_FINAL B",
        .chave = "B.NUMLIC || '.' || B.CODIF || '.' || B.ITEMP",
        .entidade = "L.EMPRESA",
        .juncaoEntidade = BASE_LICITACAO_ITEM,
        .regra = BASE_LICITACAO_REGRA " AND " BASE_LICITACAO_VENCEDOR,
        .periodo = BASE_LICITACAO_PERIODO,
        .consultas = { { { "B.NUMLIC", "CADLICITACAO", "NUMLIC" }, { "I.CADPRO", "CADEST", "CADPRO" },
            { "E.UNID1", "CADUNIMEDIDA", "SIGLA" } } },
    });

// Each winning final-result row of the waivers and non-requirements of the month.
const BaseArquivo BaseVencedoresDispensas = BaseArquivo::Conferida(Tela::ContasLicitacoes,
    {
        .tabela = "CADPRO_FINAL B",
        .chave = "B.NUMLIC || '.' || B.CODIF || '.' || B.ITEMP",
        .entidade = "L.EMPRESA",
        .juncaoEntidade = BASE_LICITACAO_ITEM,
        .regra = BASE_LICITACAO_REGRA " AND " BASE_LICITACAO_VENCEDOR
                                      " AND L.LICIT IN ('INEXIGIBILIDADE', 'DISPENSA', 'OBRA DISPENSA')",
        .periodo = BASE_LICITACAO_PERIODO,
        .consultas = { { { "B.NUMLIC", "CADLICITACAO", "NUMLIC" }, { "I.CADPRO", "CADEST", "CADPRO" },
            { "E.UNID1", "CADUNIMEDIDA", "SIGLA" } } },
    });

// Each item of each price survey of the procurements of the month; for the adhesions, of the
// price-registration procurements (a kind left blank reads as one, as ABL writes it).
#define BASE_LICITACAO_PESQUISA "LEFT JOIN CADORC O ON O.NUMORC = B.NUMORC " BASE_LICITACAO_JUNCAO "O.NUMLIC"
const BaseArquivo BasePesquisasPrecos = BaseArquivo::Conferida(Tela::ContasOrcamentosLicitacao,
    {
        .tabela = "ICADORC B",
        .chave = "B.NUMORC || '.' || B.ITEM",
        .entidade = "L.EMPRESA",
        .juncaoEntidade = BASE_LICITACAO_PESQUISA,
        .regra = BASE_LICITACAO_REGRA,
        .periodo = BASE_LICITACAO_PERIODO,
        .consultas = { { { "O.NUMLIC", "CADLICITACAO", "NUMLIC" } } },
    });
const BaseArquivo BaseAdesoes = BaseArquivo::Conferida(Tela::ContasOrcamentosLicitacao,
    {
        .tabela = "ICADORC B",
        .chave = "B.NUMORC || '.' || B.ITEM",
        .entidade = "L.EMPRESA",
        .juncaoEntidade = BASE_LICITACAO_PESQUISA,
        .regra = BASE_LICITACAO_REGRA " AND (L.REGISTROPRECO IS NULL OR UPPER(TRIM(L.REGISTROPRECO)) <> 'N')",
        .periodo = BASE_LICITACAO_PERIODO,
        .consultas = { { { "O.NUMLIC", "CADLICITACAO", "NUMLIC" } } },
    });

#undef BASE_LICITACAO_PESQUISA
#undef BASE_LICITACAO_ITEM
#undef BASE_LICITACAO_VENCEDOR
#undef BASE_LICITACAO_REGRA
#undef BASE_LICITACAO_PERIODO
#undef BASE_LICITACAO_JUNCAO

// One row per file of this library; the order of the run is the engine's own.
const RotinaDaTabela Rotinas[] = {
    { "CON", ANEXO_II_CON, BaseContratos },
    { "CVC", ANEXO_II_CVC, BaseArquivo::SemTabela("o arquivo leva só o seu registro de encerramento") },
    { "ECL", ANEXO_II_ECL, BaseArquivo::SemTabela("o arquivo leva só o seu registro de encerramento") },
    { "DFR", ANEXO_II_DFR, BaseArquivo::SemTabela("o arquivo leva só o seu registro de encerramento") },
    { "DIC", ANEXO_II_DIC, BaseArquivo::SemTabela("o arquivo leva só o seu registro de encerramento") },
    { "DCL", ANEXO_II_DCL, BaseArquivo::SemTabela("o arquivo leva só o seu registro de encerramento") },
    { "PAR", ANEXO_II_PAR, BaseArquivo::SemTabela("o arquivo leva só o seu registro de encerramento") },
    { "PCT", ANEXO_II_PCT, BaseArquivo::NaoConferida("CONPLA_TCE") },
    { "AAL", ANEXO_II_AAL, BaseAlteracoesOrgao },
    { "TRB", ANEXO_II_TRB, BaseArquivo::NaoConferida("ORDCAI") },
    { "TFR", ANEXO_II_TFR, BaseArquivo::NaoConferida("ORDCAI") },
    { "LNC", ANEXO_II_LNC, BaseArquivo::NaoConferida("CONDIA_TCE") },
    { "CTB", ANEXO_II_CTB, BaseArquivo::NaoConferida("ORDCAI") },
    { "ABL", ANEXO_II_ABL, BasePesquisasPrecos },
    { "ARP", ANEXO_II_ARP, BaseAdesoes },
    { "DMR", ANEXO_II_DMR, BaseDecretos },
    { "DSI", ANEXO_II_DSI, BaseVencedoresDispensas },
    { "HBL", ANEXO_II_HBL, BaseLicitantes },
    { "HML", ANEXO_II_HML, BaseVencedores },
    { "JGL", ANEXO_II_JGL, BaseMapaPrecos },
    { "PRL", ANEXO_II_PRL, BasePareceres },
    { "RPL", ANEXO_II_RPL, BaseComissoesLicitacao },
};

} // namespace

void RegistrarRotinasContas()
{
    RegistrarRotinas(Anexo::II, Rotinas);
    for (const char* codigo : { "TRB", "TFR" })
        RegistrarArquivosLaterais(Anexo::II, QLatin1String(codigo),
            [](const EstadoGeracao&) { return ArquivosTemporariosTransferencias(); });
}

} // namespace sicom
