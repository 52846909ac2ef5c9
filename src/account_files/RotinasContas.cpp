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

// The journal lines of the month, each sent in its entry: the lines with a key or an event (one
// with only one of them, or of the asset family without asset code, is named by the file
// itself), and in January the opening lines, which have neither. Nothing when the run does not
// send the chart of accounts (the file then goes empty by the user's choice).
const BaseArquivo BaseLancamentos = BaseArquivo::Conferida(Tela::ContasDiario,
    {
        .tabela = "CONDIA_TCE B",
        .chave = "B.ID",
        .data = "B.DATAE",
        .valor = "COALESCE(B.DEBIT, 0) + COALESCE(B.CREDI, 0)",
        .entidade = "B.UG",
        .regra
        = "(SELECT FIRST 1 UPPER(TRIM(C.TCEMS_PLANOCONTA)) FROM CADCLI C) = '1' "
          "AND (B.CHAVE IS NOT NULL OR B.EVENTO IS NOT NULL OR COALESCE(EXTRACT(MONTH FROM B.DATAE), 1) = 1)",
        .consultas = { { { "B.BALCO", "CONPLA_TCE", "BALCO" } } },
    });

// The cash-book rows of the month that move an account's money, under the entity of their
// detail's account: a row whose detail or account is gone has no entity and is named in every
// run. A deduction ('DESCON') and a deduction's receipt ("Receita Desc.") move none (the check
// before the run names a deduction without its receipt). The 1st of January holds the year's
// opening entries, which the file counts in the opening balance.
const BaseArquivo BaseCaixa = BaseArquivo::Conferida(Tela::ContasBoletimCaixa,
    {
        .tabela = "ORDCAI B",
        .chave = "B.NLANC",
        .data = "B.DTLAN",
        .valor = "COALESCE(B.CREDI, 0) - COALESCE(B.DEBIT, 0)",
        .entidade = "D.EMPRESA",
        .juncaoEntidade
        = "LEFT JOIN DESCON_DETALHE L ON L.CONTAD = B.CONTAD LEFT JOIN DESCON D ON D.CONTA = L.CONTA",
        .regra = "(B.NOME IS NULL OR UPPER(TRIM(B.NOME)) NOT STARTING WITH 'RECEITA DESC.') "
                 "AND (B.CHEQN IS NULL OR UPPER(TRIM(B.CHEQN)) <> 'DESCON')",
        .periodo = "B.DTLAN >= ? AND B.DTLAN < ? "
                   "AND (EXTRACT(MONTH FROM B.DTLAN) <> 1 OR EXTRACT(DAY FROM B.DTLAN) <> 1)",
        .consultas = { { { "B.CONTAD", "DESCON_DETALHE", "CONTAD" } } },
    });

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
    { "LNC", ANEXO_II_LNC, BaseLancamentos },
    { "CTB", ANEXO_II_CTB, BaseCaixa },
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
