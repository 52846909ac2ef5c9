#include "generation/AnexoI_Identificacao.h"

#include "core/data/BaseDados.h"
#include "core/base/Funcoes.h"
#include "core/data/FuncoesBanco.h"
#include "generation/ExecucaoGeracao.h"
#include "generation/FornecedorSoftware.h"
#include "generation/GeraSicom.h"
#include "generation/Ret.h"

#include <QDate>

#include <stdexcept>

namespace sicom {

namespace {

// Field kinds passed as Ret's first argument; N is used for codes, years and types, S for the unit
// name.
const QString S = QStringLiteral("S");
const QString N = QStringLiteral("N");
// Where the user fixes a duplicated organ code, shown in the log of ORGAO and UOC.
const QString ResolverOrgao = QStringLiteral("SICOM > Configurações > Entidade > Campo Órgão ");

// Throws logic_error when the data module DM does not exist yet; otherwise every writer here
// queries the same scratch dataset CdsAux.
SqlDataSet& cdsAux()
{
    if (!DM)
        throw std::logic_error("Módulo de dados não criado.");
    return DM->CdsAux;
}

QString campo(ClientDataSet& dados, const char* nome)
{
    return dados.FieldByName(QLatin1String(nome)).AsString();
}

// The sequential field is the state's current Seq in six positions; it closes every line, and
// Incrementa after each GravaLinha moves it on.
QString sequencia(TGeraSicom& gera)
{
    return gera.Ret(N, QString::number(gera.Estado().Seq), 6, QStringLiteral("Sequencial"));
}

QString hoje()
{
    // IDE passes this to Ret with the DSBarra kind in eight positions.
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Two entities under one court organ code would be merged by the court.
void verificarOrgaoDuplicado(TGeraSicom& gera)
{
    EstadoGeracao& estado = gera.Estado();
    // Only logs; the file is still written.
    if (VerificaOrgaoDuplicado())
        gera.Log(estado.Arq, QStringLiteral("Código do Órgão"),
            QStringLiteral("Existe código de órgão Duplicado entre as Entidades."), ResolverOrgao,
            estado.Seq);
}

// The plan's first law ('PPA', 'NV') gives the plan years; the first row by law code, so that
// both years come from the same law.
const QString SqlIde
    = QStringLiteral("SELECT C.COD_MUNIC AS CODMUNICIPIO, C.MEXER AS ANOREFERENCIALOA, "
                     "(SELECT FIRST 1 P.ANOINI FROM PPA_CADASTRO P WHERE P.MODULO = ? AND P.TIPO_LANC = ? "
                     "ORDER BY P.CODLEI) AS ANOINICIALPPA, "
                     "(SELECT FIRST 1 P.ANOFIM FROM PPA_CADASTRO P WHERE P.MODULO = ? AND P.TIPO_LANC = ? "
                     "ORDER BY P.CODLEI) AS ANOFINALPPA "
                     "FROM CADCLI C");

// Entities not extinct before the budget year.
const QString SqlOrgao = QStringLiteral(
    "SELECT E.EMPRESA, E.NOME, E.CODAUDESP, E.CPF_AUTORID, E.TIPO_TCE FROM TABEMPRESA E "
    "WHERE E.DATA_EXT IS NULL "
    "OR EXTRACT(YEAR FROM E.DATA_EXT) >= (SELECT FIRST 1 CAST(C.MEXER AS INTEGER) FROM CADCLI C) "
    "ORDER BY E.CODAUDESP, E.EMPRESA");

// Entities with a plan action that is new, or included by a law in force on 1 January of the
// budget year.
const QString SqlUoc = QStringLiteral(
    "SELECT E.EMPRESA, E.CODAUDESP AS CODORGAO, E.COD_UNID AS CODUNID, E.TIPO_TCE, "
    "SUBSTRING(E.NOME FROM 1 FOR 50) AS DESCUNID FROM TABEMPRESA E "
    "WHERE EXISTS (SELECT 1 FROM PPA_ACOES A LEFT JOIN PPA_CADASTRO L ON L.CODLEI = A.CODLEI "
    "WHERE A.EMPRESA = E.EMPRESA AND (A.TIPO_LANC = ? OR (A.TIPO_LANC = ? "
    "AND L.DTINIALT <= CAST((SELECT FIRST 1 C.MEXER FROM CADCLI C) || '-01-01' AS DATE)))) "
    "ORDER BY E.CODAUDESP, E.COD_UNID, E.EMPRESA");

} // namespace

void ANEXO_I_IDE(TGeraSicom& gera)
{
    EstadoGeracao& estado = gera.Estado();
    estado.NomeARQ = QStringLiteral("IDE");
    // If the file cannot be created, nothing is queried or logged.
    if (!gera.Criar_Arquivo())
        return;
    estado.DescrREG = QStringLiteral("40 – Identificação do Município");
    SqlDataSet& aux = cdsAux();
    // Four parameters because each of the two plan-year subqueries takes its own MODULO and
    // TIPO_LANC.
    gera.ExecutaSQL(SqlIde, aux, { "PPA", "NV", "PPA", "NV" });
    gera.DefinirTotalParcial(aux.RecordCount());

    const QString codMunicipio = campo(aux, "CODMUNICIPIO");
    const QString anoLoa = campo(aux, "ANOREFERENCIALOA");
    // Missing values are logged but do not stop the line from being written.
    if (Empty(codMunicipio))
        gera.Log(estado.Arq, QStringLiteral("Código do Municipio"),
            QStringLiteral("O código do municipio não pode ser vazio"),
            QStringLiteral("SICOM > Configurações > Municipio > Campo Municipio"), estado.Seq);
    if (Empty(anoLoa))
        gera.Log(estado.Arq, QStringLiteral("Ano Referência LOA"),
            QStringLiteral("O ano de referência LOA não pode ser vazio"),
            QStringLiteral("Módulo Orçamento > Parâmetros > Orçamentário"), estado.Seq);

    // The fields were read before this check, so when CADCLI has no row they come back empty, are
    // logged above, and no line is written.
    if (!aux.IsEmpty()) {
        gera.GravaLinha(QStringLiteral("40")
            + gera.Ret(N, codMunicipio, 4, QStringLiteral("Código do Municipio"))
            + gera.Ret(N, anoLoa, 4, QStringLiteral("Ano Referência LOA"))
            + gera.Ret(N, campo(aux, "ANOINICIALPPA"), 4, QStringLiteral("Ano Inicial do PPA"))
            + gera.Ret(N, campo(aux, "ANOFINALPPA"), 4, QStringLiteral("Ano Final do PPA"))
            + gera.Ret(QStringLiteral("DSBarra"), hoje(), 8) + sequencia(gera));
        gera.Incrementa();
    }
    gera.Fechar_Arquivo(0);
}

void ANEXO_I_ORGAO(TGeraSicom& gera)
{
    EstadoGeracao& estado = gera.Estado();
    estado.NomeARQ = QStringLiteral("ORGAO");
    if (!gera.Criar_Arquivo())
        return;
    estado.DescrREG = QStringLiteral("10 – Órgãos");
    // Runs before the rows are read, so the duplicate warning carries the sequential at the file's
    // start.
    verificarOrgaoDuplicado(gera);

    SqlDataSet& aux = cdsAux();
    gera.ExecutaSQL(SqlOrgao, aux);
    gera.DefinirTotalParcial(aux.RecordCount());
    while (!aux.Eof()) {
        const QString empresa = campo(aux, "EMPRESA");
        const QString orgao = campo(aux, "CODAUDESP");
        const QString cpf = campo(aux, "CPF_AUTORID");
        // The organ type comes from BuscaOrgao, given the entity, its organ code and its TIPO_TCE.
        const QString tipoOrgao = gera.BuscaOrgao(empresa, orgao, campo(aux, "TIPO_TCE"));
        // OnlyDigit makes a CPF of punctuation only count as empty; the line is still written with
        // it.
        if (OnlyDigit(cpf).isEmpty())
            gera.Log(estado.Arq, QStringLiteral("CPF do Gestor"),
                QStringLiteral("O número do CPF do gestor da entidade ") + campo(aux, "NOME")
                    + QStringLiteral(" não pode ser vazio"),
                QStringLiteral("SICOM > Configurações > Entidade > Aba Autoridade > Campo CPF "), estado.Seq);
        gera.GravaLinha(QStringLiteral("10") + gera.Ret(N, orgao, 2, QStringLiteral("Código do Órgão"))
            + gera.Ret(QStringLiteral("CPFSemPontos"), cpf, 11, QStringLiteral("CPF do Gestor"))
            + gera.Ret(N, tipoOrgao, 2, QStringLiteral("Tipo do Órgão")) + sequencia(gera));
        gera.Incrementa();
    }
    gera.Fechar_Arquivo();
}

void ANEXO_I_ISI(TGeraSicom& gera)
{
    EstadoGeracao& estado = gera.Estado();
    // The year is appended to the name, unlike IDE and ORGAO.
    estado.NomeARQ = QStringLiteral("ISI") + estado.Exerc;
    if (!gera.Criar_Arquivo())
        return;
    estado.DescrREG = QStringLiteral("10 – Arquivo das Informações do Sistema de Informática");
    // A single line with no query: the supplier's fields come from FornecedorSoftware for this
    // run's state.
    gera.GravaLinha(QStringLiteral("10") + CamposFornecedorISI(gera, FornecedorSoftware::DaGeracao(estado))
        + sequencia(gera));
    gera.Fechar_Arquivo();
}

void ANEXO_I_UOC(TGeraSicom& gera)
{
    EstadoGeracao& estado = gera.Estado();
    estado.NomeARQ = QStringLiteral("UOC") + estado.Exerc;
    if (!gera.Criar_Arquivo())
        return;
    estado.DescrREG = QStringLiteral("10 – Identificação do Arquivo das Unidades Orçamentárias");
    verificarOrgaoDuplicado(gera);

    SqlDataSet& aux = cdsAux();
    // NV selects new plan actions, IN those included by a law whose DTINIALT is on or before 1
    // January of the budget year.
    gera.ExecutaSQL(SqlUoc, aux, { "NV", "IN" });
    gera.DefinirTotalParcial(aux.RecordCount());
    while (!aux.Eof()) {
        const QString empresa = campo(aux, "EMPRESA");
        const QString orgao = campo(aux, "CODORGAO");
        const QString unidade = campo(aux, "CODUNID");
        // TrimControle is applied before the emptiness check, so a name of only trimmed characters
        // is logged as empty.
        const QString descUnid = TrimControle(campo(aux, "DESCUNID"));
        if (Empty(unidade))
            gera.Log(estado.Arq, QStringLiteral("Código da Unidade"),
                QStringLiteral("O código da unidade ") + descUnid + QStringLiteral(" não pode ser vazio"),
                QString(), estado.Seq);
        // StrZero pads to two digits, so a unit code of "0" becomes "00" and is logged as zero.
        if (StrZero(unidade, 2) == QLatin1String("00"))
            gera.Log(estado.Arq, QStringLiteral("Código da Unidade"),
                QStringLiteral("O código da unidade não pode ser igual a zero. "),
                QStringLiteral("Corrigir em Configurações > Unidade Orçamentária. Orgão: ") + orgao
                    + QStringLiteral(", Unidade: ") + descUnid,
                estado.Seq);
        if (Empty(descUnid))
            gera.Log(estado.Arq, QStringLiteral("Nome da Unidade"),
                QStringLiteral("O nome da unidade ") + unidade + QStringLiteral(" não pode ser vazio"),
                QString(), estado.Seq);
        const QString tipoOrgao = gera.BuscaOrgao(empresa, orgao, campo(aux, "TIPO_TCE"));
        // The name is written as an S field of 50 positions, the same length the query cuts it to.
        gera.GravaLinha(QStringLiteral("10") + gera.Ret(N, orgao, 2, QStringLiteral("Código do Órgão"))
            + gera.Ret(N, unidade, 2, QStringLiteral("Código da Unidade")) + gera.Ret(S, descUnid, 50)
            + gera.Ret(N, tipoOrgao, 2, QStringLiteral("Tipo do Órgão")) + sequencia(gera));
        gera.Incrementa();
    }
    gera.Fechar_Arquivo();
}

// Entry points for a run: each passes the run's generator to the writer above.
void ANEXO_I_IDE(TExecucaoGeracao& execucao)
{
    ANEXO_I_IDE(execucao.Gera());
}

void ANEXO_I_ORGAO(TExecucaoGeracao& execucao)
{
    ANEXO_I_ORGAO(execucao.Gera());
}

void ANEXO_I_ISI(TExecucaoGeracao& execucao)
{
    ANEXO_I_ISI(execucao.Gera());
}

void ANEXO_I_UOC(TExecucaoGeracao& execucao)
{
    ANEXO_I_UOC(execucao.Gera());
}

} // namespace sicom
