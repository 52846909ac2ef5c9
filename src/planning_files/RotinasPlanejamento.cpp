#include "planning_files/RotinasPlanejamento.h"

#include "generation/RotinasArquivos.h"
#include "planning_files/AcoesPlano.h"
#include "planning_files/AnexoI_Identificacao.h"
#include "planning_files/AnexoI_Orcamento.h"
#include "planning_files/AnexoI_PlanoLeis.h"

#include <QDir>

namespace sicom {

namespace {

// Every entity that has a part in the year: not extinct before it, or holding budget lines or
// plan actions of it. A NULL extinction date keeps the entity.
const BaseArquivo BaseOrgaos = BaseArquivo::Conferida(Tela::Entidades,
    {
        .tabela = "TABEMPRESA B",
        .chave = "B.EMPRESA",
        .regra
        = "B.DATA_EXT IS NULL "
          "OR EXTRACT(YEAR FROM B.DATA_EXT) >= (SELECT FIRST 1 CAST(C.MEXER AS INTEGER) FROM CADCLI C) "
          "OR EXISTS (SELECT 1 FROM DESORC D WHERE D.EMPRESA = B.EMPRESA) "
          "OR EXISTS (SELECT 1 FROM PPA_ACOES A WHERE A.EMPRESA = B.EMPRESA)",
    });

// Every budget line of the expense budget, whatever its entity's register says; its amount the
// file adds up by classification.
const BaseArquivo BaseOrcamentoDespesa = BaseArquivo::Conferida(Tela::OrcamentoFichasDespesa,
    {
        .tabela = "DESORC B",
        .chave = "B.ID",
        .valor = "B.DOTAC",
        .consultas = { { { "B.EMPRESA", "TABEMPRESA", "EMPRESA" } } },
    });

// Every line of the revenue budget of an amount, whatever its revenue code, budget line or
// entity registers say; the file adds them up by court revenue code and leaves out a sum of
// zero. A deduction's (negative) forecast is sent as a positive amount; any other is sent as it
// is, so a negative one is named.
const BaseArquivo BaseOrcamentoReceita = BaseArquivo::Conferida(Tela::OrcamentoFichasReceita,
    {
        .tabela = "RECORC B",
        .chave = "B.ID",
        .valor = "B.TOTOR * CASE WHEN COALESCE(F.COD_MS, '') STARTING WITH '9' THEN -1 ELSE 1 END",
        // The revenue line by its key, for its court code alone: never drops or repeats a row.
        .juncaoEntidade = "LEFT JOIN RECDIS F ON F.FICHA = B.FICHA",
        .regra = "COALESCE(B.TOTOR, 1) <> 0",
        .consultas = { { { "B.FICHA", "RECDIS", "FICHA" }, { "B.CODRE", "RECTAB", "CODRE" },
            { "B.EMPRESA", "TABEMPRESA", "EMPRESA" } } },
    });

// The plan's actions AMP and PRO read through the plan's listing: those of the new plan, or
// included by a law in force on 1 January, whatever their law, project or entity registers say.
// Keyed as the files send them (program/entity/function/sub-function/action): the listing
// gives no row key.
const BaseArquivo BaseAcoesPlano = BaseArquivo::Conferida(Tela::PpaAcoes,
    {
        .tabela = "PPA_ACOES B",
        .chave
        = "COALESCE(TRIM(B.PROGRAMA), '') || '/' || COALESCE(CAST(B.EMPRESA AS VARCHAR(12)), '') || '/' "
          "|| COALESCE(TRIM(B.FUNCAO), '') || '/' || COALESCE(TRIM(B.SUBFUNCAO), '') || '/' "
          "|| COALESCE(TRIM(B.PROJATIV), '')",
        .regra = "UPPER(TRIM(B.TIPO_LANC)) IN ('NV', 'IN') AND NOT EXISTS (SELECT 1 FROM PPA_CADASTRO L "
                 "WHERE L.CODLEI = B.CODLEI "
                 "AND L.DTINIALT > CAST((SELECT FIRST 1 C.MEXER FROM CADCLI C) || '-01-01' AS DATE))",
        .consultas = { { { "B.CODLEI", "PPA_CADASTRO", "CODLEI" },
            { "B.PROJATIV", "TABPROJATIV", "PROJATIV" }, { "B.EMPRESA", "TABEMPRESA", "EMPRESA" } } },
    });

// The plan's law (LPP) and the budget guidelines' law (LDO): the new law of the module,
// its kind and module read as flags.
const BaseArquivo BaseLeiPpa = BaseArquivo::Conferida(Tela::PpaLeiPpa,
    {
        .tabela = "PPA_CADASTRO B",
        .chave = "B.CODLEI",
        .regra = "UPPER(TRIM(B.TIPO_LANC)) = 'NV' AND UPPER(TRIM(B.MODULO)) = 'PPA'",
    });
const BaseArquivo BaseLeiLdo = BaseArquivo::Conferida(Tela::PpaLeiLdo,
    {
        .tabela = "PPA_CADASTRO B",
        .chave = "B.CODLEI",
        .regra = "UPPER(TRIM(B.TIPO_LANC)) = 'NV' AND UPPER(TRIM(B.MODULO)) = 'LDO'",
    });

// The budget law's parameters: the file sends the table's one row (a second one is named).
const BaseArquivo BaseLeiOrcamento = BaseArquivo::Conferida(Tela::OrcamentoParametros,
    {
        .tabela = "PARAMORC B",
        .chave = "COALESCE(TRIM(B.LEI), '')",
    });

// The budget units of the year: every entity with an action of the new plan or included by a
// law in force on 1 January (whatever that law's register says), or with budget lines.
const BaseArquivo BaseUnidades = BaseArquivo::Conferida(Tela::Entidades,
    {
        .tabela = "TABEMPRESA B",
        .chave = "B.EMPRESA",
        .regra = "EXISTS (SELECT 1 FROM PPA_ACOES A WHERE A.EMPRESA = B.EMPRESA "
                 "AND (UPPER(TRIM(A.TIPO_LANC)) = 'NV' OR (UPPER(TRIM(A.TIPO_LANC)) = 'IN' "
                 "AND NOT EXISTS (SELECT 1 FROM PPA_CADASTRO L WHERE L.CODLEI = A.CODLEI "
                 "AND L.DTINIALT > CAST((SELECT FIRST 1 C.MEXER FROM CADCLI C) || '-01-01' AS DATE))))) "
                 "OR EXISTS (SELECT 1 FROM DESORC D WHERE D.EMPRESA = B.EMPRESA)",
    });

// One row per file of this library; the order of the run is the engine's own.
const RotinaDaTabela Rotinas[] = {
    { "IDE", ANEXO_I_IDE,
        BaseArquivo::SemTabela("identificação da remessa: um registro do município e do plano") },
    { "ORGAO", ANEXO_I_ORGAO, BaseOrgaos },
    { "ISI", ANEXO_I_ISI,
        BaseArquivo::SemTabela(
            "fornecedor do sistema: um registro dos parâmetros do programa (TCEMSPARAM.INI)") },
    { "UOC", ANEXO_I_UOC, BaseUnidades },
    { "LPP", ANEXO_I_LPP, BaseLeiPpa },
    { "PRO", ANEXO_I_PRO, BaseAcoesPlano },
    { "AMP", ANEXO_I_AMP, BaseAcoesPlano },
    { "LDO", ANEXO_I_LDO, BaseLeiLdo },
    { "LOC", ANEXO_I_LOC, BaseLeiOrcamento },
    { "REC", ANEXO_I_REC, BaseOrcamentoReceita },
    { "DSP", ANEXO_I_DSP, BaseOrcamentoDespesa },
};

} // namespace

void RegistrarRotinasPlanejamento()
{
    RegistrarRotinas(Anexo::I, Rotinas);
    RegistrarArquivosLaterais(Anexo::I, QStringLiteral("AMP"), [](const EstadoGeracao& estado) {
        return QStringList { QDir(estado.PastaDados).filePath(AcoesPlano::NomeArquivo) };
    });
}

} // namespace sicom
