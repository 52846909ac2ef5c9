/*
 * Builds the fixed texts of the generation window's lists (months, each annex's files, the entity
 * item and the organ or unit code), and tells which file lines are vetoed. Each function builds
 * its result anew on every call, with no state kept between calls.
 */
#include "generation/TextosGeracao.h"

#include "core/base/Funcoes.h"

namespace sicom {

// Line i holds month i + 1, always prefixed by its two-digit number and " - ".
QStringList LinhasMesesGeracao()
{
    return { QStringLiteral("01 - JANEIRO"), QStringLiteral("02 - FEVEREIRO"), QStringLiteral("03 - MARÇO"),
        QStringLiteral("04 - ABRIL"), QStringLiteral("05 - MAIO"), QStringLiteral("06 - JUNHO"),
        QStringLiteral("07 - JULHO"), QStringLiteral("08 - AGOSTO"), QStringLiteral("09 - SETEMBRO"),
        QStringLiteral("10 - OUTUBRO"), QStringLiteral("11 - NOVEMBRO"), QStringLiteral("12 - DEZEMBRO") };
}

QStringList LinhasArquivosGeracao(Anexo anexo)
{
    if (anexo == Anexo::I)
        return { QStringLiteral("AMP   - ARQUIVO DAS AÇÕES E METAS DO PPA"),
            QStringLiteral("DSP   - ARQUIVO DAS DESPESAS DO ORÇAMENTO"),
            QStringLiteral("IDE   - ARQUIVO DE IDENTIFICAÇÃO"),
            QStringLiteral("ISI   - ARQUIVO DE INFORMAÇÕES DO SISTEMA DE INFORMÁTICA"),
            QStringLiteral("LDO   - ARQUIVO DAS LEIS DE DIRETRIZES ORÇAMENTÁRIAS E METAS FISCAIS"),
            QStringLiteral("LOC   - ARQUIVO DAS LEIS DO ORÇAMENTO E PERCENTUAIS"),
            QStringLiteral("LPP   - ARQUIVO DAS LEIS DO PPA – PLANO PLURIANUAL"),
            QStringLiteral("ORGAO - ARQUIVO DOS ÓRGÃOS"),
            QStringLiteral("PRO   - ARQUIVO DOS PROGRAMAS DO PPA"),
            QStringLiteral("REC   - ARQUIVO DAS RECEITAS DO ORÇAMENTO"),
            QStringLiteral("UOC   - ARQUIVO DAS UNIDADES ORÇAMENTÁRIAS") };
    // The lines here are what ArquivoVetado tests: only the BLC line ends in "(vetado)". The
    // "(Novo 2014)" lines are not vetoed, because their last eight characters are "vo 2014)".
    return { QStringLiteral("AAL   – ARQUIVO DE ALTERAÇÃO DE ÓRGÃO / UNIDADE"),
        QStringLiteral("ABL   - ABERTURA DA LICITAÇÃO (Novo 2014)"),
        QStringLiteral("AEX   - ARQUIVO DE ANULAÇÃO DAS EXTRAORÇAMENTÁRIAS"),
        QStringLiteral("ALQ   - ARQUIVO DE ANULAÇÃO DA LIQUIDAÇÃO DE DESPESA"),
        QStringLiteral("ANL   - ARQUIVO DE ANULAÇÃO DE EMPENHOS"),
        QStringLiteral("AOC   - ARQUIVO DAS ALTERAÇÕES ORÇAMENTÁRIAS"),
        QStringLiteral("AOP   - ARQUIVO DAS ANULAÇÕES DAS ORDENS DE PAGAMENTO"),
        QStringLiteral("ARE   - ARQUIVO DE ANULAÇÃO DE RECEITAS"),
        QStringLiteral("ARP   - ADESÃO A REGISTRO DE PREÇOS (Novo 2014)"),
        QStringLiteral("BLC   - ARQUIVO DO BALANCETE CONTÁBIL (vetado)"),
        QStringLiteral("COB   - ARQUIVO DO CADASTRO DE OBRAS EM ANDAMENTO"),
        QStringLiteral("CON   - ARQUIVO DOS CONTRATOS"),
        QStringLiteral("CTB   - ARQUIVO DAS CONTAS BANCÁRIAS E CAIXA"),
        QStringLiteral("CVC   - ARQUIVO DO CADASTRO DE VEÍCULOS EM SITUAÇÃO DE CONSUMO / COMBUSTÍVEL"),
        QStringLiteral("DCL   - ARQUIVO DE DADOS COMPLEMENTARES À LRF"),
        QStringLiteral("DFR   - ARQUIVO DE DETALHAMENTO DA FONTE DE RECURSO"),
        QStringLiteral("DIC   - ARQUIVO DA DÍVIDA CONSOLIDADA"),
        QStringLiteral("DMR   – DECRETO MUNICIPAL REGULAMENTADOR DO PREGÃO / REGISTRO DE PREÇOS (Novo 2014)"),
        QStringLiteral("DSI   - DISPENSA OU INEXIGIBILIDADE (Novo 2014)"),
        QStringLiteral("ECL   - ARQUIVO DE ESTOQUE DE COMBUSTÍVEL / LUBRIFICANTE"),
        QStringLiteral("EMP   - ARQUIVO DOS EMPENHOS DO MÊS"),
        QStringLiteral("EOC   - VÍNCULO DE EMPENHO EXISTENTE COM OBRA E/OU CONTRATO"),
        QStringLiteral("EXT   - ARQUIVO DAS EXTRAORÇAMENTÁRIAS"),
        QStringLiteral("HBL   - HABILITAÇÃO DA LICITAÇÃO (Novo 2014)"),
        QStringLiteral("HML   - HOMOLOGAÇÃO DA LICITAÇÃO (Novo 2014)"),
        QStringLiteral("IDE   - IDENTIFICAÇÃO DO MUNICÍPIO"),
        QStringLiteral("ISI   - ARQUIVO DE INFORMAÇÕES DO SISTEMA DE INFORMÁTICA"),
        QStringLiteral("JGL   - JULGAMENTO DA LICITAÇÃO (Novo 2014)"),
        QStringLiteral("LNC   – ARQUIVO DE LANÇAMENTOS CONTÁBEIS"),
        QStringLiteral("LQD   - ARQUIVO DA LIQUIDAÇÃO DE DESPESA"),
        QStringLiteral("OPS   - ARQUIVO DAS ORDENS DE PAGAMENTO"), QStringLiteral("ORGAO - ARQUIVO DO ÓRGÃO"),
        QStringLiteral("PAR   - ARQUIVO DE PROJEÇÃO ATUARIAL DO RPPS"),
        QStringLiteral("PCT   – ARQUIVO DO PLANO DE CONTAS"),
        QStringLiteral("PRL   - PARECER DA LICITAÇÃO (Novo 2014)"),
        QStringLiteral("REC   - ARQUIVO DAS RECEITAS"),
        QStringLiteral("RPL   – RESPONSÁVEIS PELA LICITAÇÃO (Novo 2014)"),
        QStringLiteral("RSP   - ARQUIVO DOS MOVIMENTOS DE RESTOS A PAGAR"),
        QStringLiteral("TFR   - TRANSFERÊNCIA DE FONTES DE RECURSOS NAS CONTAS BANCÁRIAS"),
        QStringLiteral("TRB   - ARQUIVO DAS TRANSFERÊNCIAS BANCÁRIAS"),
        QStringLiteral("UOC   - ARQUIVO DAS UNIDADES ORÇAMENTÁRIAS") };
}

// Compares the line's last eight characters, in any case, with "(VETADO)". For "BLC   - ARQUIVO DO
// BALANCETE CONTÁBIL (vetado)" that gives "(vetado)", upper-cased to a match. A trailing blank
// after the parenthesis makes it false.
bool ArquivoVetado(const QString& linhaArquivo)
{
    return linhaArquivo.right(8).toUpper() == QLatin1String("(VETADO)");
}

// The whole item is upper-cased, the entity's name included, so a name stored in mixed case lists
// the same as one stored in capitals.
QString TextoEntidadeGeracao(int empresa, const QString& nome)
{
    return (IntZero(empresa, 4) + QStringLiteral(" - ") + nome).toUpper();
}

// Trimming happens before StrZero, so padding blanks never count toward the two-digit width.
QString CodigoOrgaoUnidadeGeracao(const QString& codigo)
{
    return StrZero(AllTrim(codigo), 2);
}

} // namespace sicom
