#include "planning_files/AnexoI_Identificacao.h"

#include "core/base/Funcoes.h"
#include "core/base/Relogio.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/FuncoesBanco.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/FornecedorSoftware.h"
#include "generation/GeraSicom.h"
#include "generation/Ret.h"
#include "planning_files/OndePlanejamento.h"

#include <QDate>

namespace sicom {

namespace {

using enum TipoCampo;

// Gives the IDE record's 8-wide DSBarra date field in day/month/year form.
QString hoje()
{
    return Hoje().toString(QStringLiteral("dd/MM/yyyy"));
}

// Two entities under one court organ code would be merged by the court.
void verificarOrgaoDuplicado(ArquivoEmGeracao& arquivo)
{
    // Runs once per file, before any row, so one duplicate is logged once even when many rows
    // follow.
    if (VerificaOrgaoDuplicado())
        arquivo.Log(QStringLiteral("Código do Órgão"),
            QStringLiteral("Existe código de órgão Duplicado entre as Entidades."), OrigemDoOrgaoDuplicado(),
            QStringLiteral("campo Órgão"));
}

// The plan's first law ('PPA', 'NV') gives the plan years; the first row by law code, so that
// both years come from the same law.
SICOM_SQL(SqlIde,
    "SELECT C.COD_MUNIC AS CODMUNICIPIO, C.MEXER AS ANOREFERENCIALOA, "
    "(SELECT FIRST 1 P.ANOINI FROM PPA_CADASTRO P WHERE P.MODULO = ? AND P.TIPO_LANC = ? "
    "ORDER BY P.CODLEI) AS ANOINICIALPPA, "
    "(SELECT FIRST 1 P.ANOFIM FROM PPA_CADASTRO P WHERE P.MODULO = ? AND P.TIPO_LANC = ? "
    "ORDER BY P.CODLEI) AS ANOFINALPPA "
    "FROM CADCLI C");

// Entities not extinct before the budget year.
SICOM_SQL(SqlOrgao,
    "SELECT E.EMPRESA, E.NOME, E.CODAUDESP, E.CPF_AUTORID, E.TIPO_TCE FROM TABEMPRESA E "
    "WHERE E.DATA_EXT IS NULL "
    "OR EXTRACT(YEAR FROM E.DATA_EXT) >= (SELECT FIRST 1 CAST(C.MEXER AS INTEGER) FROM CADCLI C) "
    "ORDER BY E.CODAUDESP, E.EMPRESA");

// Entities with a plan action that is new, or included by a law in force on 1 January of the
// budget year.
SICOM_SQL(SqlUoc,
    "SELECT E.EMPRESA, E.CODAUDESP AS CODORGAO, E.COD_UNID AS CODUNID, E.TIPO_TCE, "
    "SUBSTRING(E.NOME FROM 1 FOR 50) AS DESCUNID FROM TABEMPRESA E "
    "WHERE EXISTS (SELECT 1 FROM PPA_ACOES A LEFT JOIN PPA_CADASTRO L ON L.CODLEI = A.CODLEI "
    "WHERE A.EMPRESA = E.EMPRESA AND (A.TIPO_LANC = ? OR (A.TIPO_LANC = ? "
    "AND L.DTINIALT <= CAST((SELECT FIRST 1 C.MEXER FROM CADCLI C) || '-01-01' AS DATE)))) "
    "ORDER BY E.CODAUDESP, E.COD_UNID, E.EMPRESA");

} // namespace

void ANEXO_I_IDE(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("IDE"));
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("40 – Identificação do Município"));
    Consulta municipio(contexto, SqlIde);
    // One value per placeholder in order: module and launch type for the initial year, then the
    // same pair again for the final year.
    municipio.Abrir({ "PPA", "NV", "PPA", "NV" });
    arquivo.DefinirTotal(municipio.Quantidade());

    const QString codMunicipio = municipio.Coluna(QStringLiteral("CODMUNICIPIO")).AsString();
    const QString anoLoa = municipio.Coluna(QStringLiteral("ANOREFERENCIALOA")).AsString();
    // These checks only log; when the query has a row, the record below is still written with the
    // empty value.
    if (Empty(codMunicipio))
        arquivo.Log(QStringLiteral("Código do Municipio"),
            QStringLiteral("O código do municipio não pode ser vazio"),
            OrigemCampos { QStringLiteral("município"), OndeMunicipio }, QStringLiteral("campo Municipio"));
    if (Empty(anoLoa))
        arquivo.Log(QStringLiteral("Ano Referência LOA"),
            QStringLiteral("O ano de referência LOA não pode ser vazio"),
            OrigemCampos { QStringLiteral("ano do orçamento"), OndeParametrosOrcamento });

    // When CADCLI has no row, the total is 0, no record is written and the file is closed without
    // a record 10.
    if (!municipio.Vazia()) {
        arquivo.Gravar(arquivo.Novo(QStringLiteral("40"))
                           .Origem({ QStringLiteral("município"), OndeMunicipio })
                           .Campo(N, codMunicipio, 4, QStringLiteral("Código do Municipio"))
                           .Origem({ QStringLiteral("ano do orçamento"), OndeParametrosOrcamento })
                           .Campo(N, anoLoa, 4, QStringLiteral("Ano Referência LOA"))
                           .Origem({ QStringLiteral("lei do PPA"), OndeLeiPpa })
                           .Campo(N, municipio.Coluna(QStringLiteral("ANOINICIALPPA")).AsString(), 4,
                               QStringLiteral("Ano Inicial do PPA"))
                           .Campo(N, municipio.Coluna(QStringLiteral("ANOFINALPPA")).AsString(), 4,
                               QStringLiteral("Ano Final do PPA"))
                           .Campo(DSBarra, hoje(), 8));
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

void ANEXO_I_ORGAO(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("ORGAO"));
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 – Órgãos"));
    verificarOrgaoDuplicado(arquivo);

    Consulta entidades(contexto, SqlOrgao);
    // The column handles are taken before the query is opened and read on each row as it advances.
    const Field empresa = entidades.Coluna(QStringLiteral("EMPRESA"));
    const Field nome = entidades.Coluna(QStringLiteral("NOME"));
    const Field codAudesp = entidades.Coluna(QStringLiteral("CODAUDESP"));
    const Field cpfAutoridade = entidades.Coluna(QStringLiteral("CPF_AUTORID"));
    const Field tipoTce = entidades.Coluna(QStringLiteral("TIPO_TCE"));
    const auto chaveBase = arquivo.ChaveBase(empresa);
    entidades.Abrir();
    arquivo.DefinirTotal(entidades.Quantidade());
    for (; !entidades.Fim(); entidades.Proxima()) {
        const QString orgao = codAudesp.AsString();
        const QString cpf = cpfAutoridade.AsString();
        // The result is written as the two-digit type of budget unit of the record.
        const QString tipoOrgao = contexto.Gera().BuscaOrgao(empresa.AsString(), orgao, tipoTce.AsString());
        // OnlyDigit makes a CPF made only of punctuation, such as "...-", count as empty; the log
        // does not stop the record.
        if (OnlyDigit(cpf).isEmpty())
            arquivo.Log(QStringLiteral("CPF do Gestor"),
                QStringLiteral("O número do CPF do gestor da entidade ") + nome.AsString()
                    + QStringLiteral(" não pode ser vazio"),
                DaEntidade(empresa.AsString()), QStringLiteral("aba Autoridade, campo CPF"));
        arquivo.Gravar(arquivo.Novo(QStringLiteral("10"))
                           .Origem({ EntidadeOrigem(empresa.AsString()), OndeEntidade })
                           .Campo(N, orgao, 2, QStringLiteral("Código do Órgão"))
                           .Campo(CPFSemPontos, cpf, 11, QStringLiteral("CPF do Gestor"))
                           .Campo(N, tipoOrgao, 2, QStringLiteral("Tipo da Unidade Orçamentária")));
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

void ANEXO_I_ISI(ContextoRotina& contexto)
{
    // The exercise text is appended to the name, so Exerc "2017" names the file ISI2017.
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("ISI") + contexto.Estado().Exerc);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 – Arquivo das Informações do Sistema de Informática"));
    // A single record 10 with no query behind it, so neither DefinirTotal nor Progresso is called.
    Registro registro = arquivo.Novo(QStringLiteral("10"));
    CamposFornecedorISI(registro, FornecedorSoftware::DaGeracao(contexto.Estado()));
    arquivo.Gravar(registro);
    arquivo.Fechar();
}

void ANEXO_I_UOC(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("UOC") + contexto.Estado().Exerc);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 – Identificação do Arquivo das Unidades Orçamentárias"));
    verificarOrgaoDuplicado(arquivo);

    Consulta unidades(contexto, SqlUoc);
    const Field empresa = unidades.Coluna(QStringLiteral("EMPRESA"));
    const Field codOrgao = unidades.Coluna(QStringLiteral("CODORGAO"));
    const Field codUnid = unidades.Coluna(QStringLiteral("CODUNID"));
    const Field tipoTce = unidades.Coluna(QStringLiteral("TIPO_TCE"));
    const Field nomeUnid = unidades.Coluna(QStringLiteral("DESCUNID"));
    const auto chaveBase = arquivo.ChaveBase(empresa);
    // Fills the two launch-type placeholders of SqlUoc in order: new actions first, then
    // inclusions by a law in force on 1 January.
    unidades.Abrir({ "NV", "IN" });
    arquivo.DefinirTotal(unidades.Quantidade());
    for (; !unidades.Fim(); unidades.Proxima()) {
        const QString orgao = codOrgao.AsString();
        const QString unidade = codUnid.AsString();
        // Control characters are trimmed before the checks, so the emptiness test and the 50-wide
        // field see the same text.
        const QString descUnid = TrimControle(nomeUnid.AsString());
        if (Empty(unidade))
            arquivo.Log(QStringLiteral("Código da Unidade"),
                QStringLiteral("O código da unidade ") + descUnid + QStringLiteral(" não pode ser vazio"),
                DaEntidade(empresa.AsString()), QStringLiteral("campo Unidade"));
        // StrZero pads to two digits, so both "0" and "00" are logged as a zero unit code.
        if (StrZero(unidade, 2) == QLatin1String("00"))
            arquivo.Log(QStringLiteral("Código da Unidade"),
                QStringLiteral("O código da unidade não pode ser igual a zero. "),
                DaEntidade(empresa.AsString()),
                QStringLiteral("campo Unidade. Orgão: ") + orgao + QStringLiteral(", Unidade: ") + descUnid);
        if (Empty(descUnid))
            arquivo.Log(QStringLiteral("Nome da Unidade"),
                QStringLiteral("O nome da unidade ") + unidade + QStringLiteral(" não pode ser vazio"),
                DaEntidade(empresa.AsString()), QStringLiteral("campo Unidade"));
        // Called per row, since entity, organ and TIPO_TCE change with each unit.
        const QString tipoOrgao = contexto.Gera().BuscaOrgao(empresa.AsString(), orgao, tipoTce.AsString());
        arquivo.Gravar(arquivo.Novo(QStringLiteral("10"))
                           .Origem({ EntidadeOrigem(empresa.AsString()), OndeEntidade })
                           .Campo(N, orgao, 2, QStringLiteral("Código do Órgão"))
                           .Campo(N, unidade, 2, QStringLiteral("Código da Unidade"))
                           .Campo(S, descUnid, 50)
                           .Campo(N, tipoOrgao, 2, QStringLiteral("Tipo da Unidade Orçamentária")));
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

} // namespace sicom
