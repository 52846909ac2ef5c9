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

// The court's chart of accounts due in the month, when the chart-of-accounts switch is on: every
// account with a court code and a nature (its own, else that of the next analytic account that
// has one) whose month of inclusion (a two-digit text; 'N' keeps it out) is the run's in January
// and up to the run's afterwards. One with no month is named every run; one the file leaves out
// as a repeated code when the month takes it.
const BaseArquivo BasePlanoContas = BaseArquivo::Conferida(Tela::Pcasp,
    {
        .tabela = "CONPLA_TCE B",
        .chave = "B.BALCO",
        .data = "B.ENVIADO_TCE",
        .regra = "B.CODIGO_TCE IS NOT NULL AND TRIM(B.CODIGO_TCE) <> '' "
                 "AND COALESCE(UPPER(TRIM(B.ENVIADO_TCE)), '') <> 'N' "
                 "AND (SELECT FIRST 1 UPPER(TRIM(K.TCEMS_PLANOCONTA)) FROM CADCLI K) = '1' "
                 "AND COALESCE(TRIM(CASE WHEN B.D_C IN ('D', 'C') THEN B.D_C ELSE (SELECT FIRST 1 A.D_C "
                 "FROM CONPLA_TCE A WHERE A.TIPO = 'A' AND A.BALCO > B.BALCO AND A.D_C IS NOT NULL "
                 "ORDER BY A.BALCO) END), '') <> ''",
        // The run's month as text, read once; the period's end is not needed.
        .periodo = "EXISTS (SELECT 1 FROM (SELECT LPAD(EXTRACT(MONTH FROM CAST(? AS DATE)), 2, '0') AS MES, "
                   "CAST(? AS DATE) AS FIM FROM RDB$DATABASE) P WHERE B.ENVIADO_TCE = P.MES "
                   "OR (P.MES > '01' AND B.ENVIADO_TCE < P.MES))",
    });

// The transfers of the month from an account of the entity (the origin detail's), named by
// their own key, that the file's kind of transfer (regra) takes. A transfer whose origin detail
// is gone has no entity and is named every run.
BaseArquivo::Colunas BaseTransferencias(const char* regra)
{
    return {
        .tabela = "TRANSFERENCIA B",
        .chave = "B.NTRANSF",
        .data = "B.DTLAN",
        .valor = "B.VALOR",
        .entidade = "O.EMPRESA",
        .juncaoEntidade = "LEFT JOIN DESCON_DETALHE OL ON OL.CONTAD = B.CONTADORIGEM LEFT JOIN DESCON O ON "
                          "O.CONTA = OL.CONTA",
        .regra = regra,
        .consultas = { { { "B.CONTADORIGEM", "DESCON_DETALHE", "CONTAD" },
            { "B.CONTADDESTINO", "DESCON_DETALHE", "CONTAD" } } },
    };
}

// Between accounts: every transfer but one whose two sides are known to be the same court account
// (the same court number and class, both cash, or the same investment's ledger code).
const BaseArquivo BaseTransferenciasBancarias = BaseArquivo::Conferida(Tela::ContasContaCorrente,
    BaseTransferencias(
        "NOT EXISTS (SELECT 1 FROM DESCON_DETALHE X INNER JOIN DESCON XC ON XC.CONTA = X.CONTA, "
        "DESCON_DETALHE Y INNER JOIN DESCON YC ON YC.CONTA = Y.CONTA WHERE X.CONTAD = B.CONTADORIGEM "
        "AND Y.CONTAD = B.CONTADDESTINO AND TRIM(XC.CLASSPI) = TRIM(YC.CLASSPI) "
        "AND (XC.CONTA_XML = YC.CONTA_XML OR TRIM(XC.CLASSPI) = '3' "
        "OR (TRIM(XC.CLASSPI) IN ('4', '5') AND XC.BALCO_TCE = YC.BALCO_TCE)))"));

// Between sources: every transfer but one whose two details are known to have the same source.
const BaseArquivo BaseTransferenciasFontes = BaseArquivo::Conferida(Tela::ContasContaCorrente,
    BaseTransferencias("NOT EXISTS (SELECT 1 FROM DESCON_DETALHE X, DESCON_DETALHE Y WHERE X.CONTAD = "
                       "B.CONTADORIGEM AND Y.CONTAD = B.CONTADDESTINO AND X.FONGRUPO || X.FONCODIGO || "
                       "X.VINGRUPO = Y.FONGRUPO || Y.FONCODIGO || Y.VINGRUPO)"));

// One row per file of this library; the order of the run is the engine's own.
const RotinaDaTabela Rotinas[] = {
    { "CON", ANEXO_II_CON, BaseContratos },
    { "CVC", ANEXO_II_CVC, BaseArquivo::SemTabela("o arquivo leva só o seu registro de encerramento") },
    { "ECL", ANEXO_II_ECL, BaseArquivo::SemTabela("o arquivo leva só o seu registro de encerramento") },
    { "DFR", ANEXO_II_DFR, BaseArquivo::SemTabela("o arquivo leva só o seu registro de encerramento") },
    { "DIC", ANEXO_II_DIC, BaseArquivo::SemTabela("o arquivo leva só o seu registro de encerramento") },
    { "DCL", ANEXO_II_DCL, BaseArquivo::SemTabela("o arquivo leva só o seu registro de encerramento") },
    { "PAR", ANEXO_II_PAR, BaseArquivo::SemTabela("o arquivo leva só o seu registro de encerramento") },
    { "PCT", ANEXO_II_PCT, BasePlanoContas },
    { "AAL", ANEXO_II_AAL, BaseAlteracoesOrgao },
    { "TRB", ANEXO_II_TRB, BaseTransferenciasBancarias },
    { "TFR", ANEXO_II_TFR, BaseTransferenciasFontes },
    { "LNC", ANEXO_II_LNC, BaseArquivo::NaoConferida("CONDIA_TCE") },
    { "CTB", ANEXO_II_CTB, BaseArquivo::NaoConferida("ORDCAI") },
    { "ABL", ANEXO_II_ABL, BaseArquivo::NaoConferida("CADLIC") },
    { "ARP", ANEXO_II_ARP, BaseArquivo::NaoConferida("REGPRECODOC") },
    { "DMR", ANEXO_II_DMR, BaseArquivo::NaoConferida("CADDECRETOPREGAO") },
    { "DSI", ANEXO_II_DSI, BaseArquivo::NaoConferida("CADLIC") },
    { "HBL", ANEXO_II_HBL, BaseArquivo::NaoConferida("CADLIC") },
    { "HML", ANEXO_II_HML, BaseArquivo::NaoConferida("CADLIC") },
    { "JGL", ANEXO_II_JGL, BaseArquivo::NaoConferida("CADLIC") },
    { "PRL", ANEXO_II_PRL, BaseArquivo::NaoConferida("CADLIC") },
    { "RPL", ANEXO_II_RPL, BaseArquivo::NaoConferida("CADLIC") },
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
