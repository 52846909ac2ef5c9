/*
 * Writes the identification files of the monthly submission: IDE (the municipality and entity
 * type), ORGAO (the organ with the manager who holds the electronic key), ISI (the software
 * supplier's record) and UOC (each budget unit followed by its responsible persons as records 11
 * to 14). Each routine opens an ArquivoEmGeracao, returns at once when Gerar() is false, runs its
 * queries, logs every missing or invalid field with its origin and a hint, and still writes the
 * record before Fechar(). ColunasPessoa resolves a person's columns once per query. Responsaveis
 * is built once per UOC run, its two queries are reopened for each unit, and Pessoa reads the
 * current row of the role query.
 */
#include "execution_files/AnexoII_Cabecalho.h"

#include "core/base/Funcoes.h"
#include "core/base/Relogio.h"
#include "core/base/SqlRegistrado.h"
#include "execution_files/AnexoII_Comum.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/BaseArquivo.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/FornecedorSoftware.h"
#include "generation/GeraSicom.h"
#include "generation/Ret.h"

#include <QDate>

namespace sicom {

namespace {

using enum TipoCampo;

// Where a field check of these files sends the user.
const QString OndeResponsaveis = Onde(Tela::Responsaveis);
// Opening of the hints, for example ProcurePor + "CONTADOR" + " > CPF." gives "Procure por
// CONTADOR > CPF.".
const QString ProcurePor = QStringLiteral("Procure por ");

// Origin label of a person, for example tipo "CONTADOR" and codigo "17" give "CONTADOR código 17
// da " followed by the entity's line from DaEntidade.
QString PessoaOrigem(const QString& tipo, const QString& codigo, const QString& empresa)
{
    return tipo + QStringLiteral(" código ") + codigo + QStringLiteral(" da ") + DaEntidade(empresa).linha;
}
// Callers append this after a message, and Pessoa::LogSemPreenchimento then adds "empresa/codigo",
// so the text ends like "...: 3/17".
const QString CodigoEmpresaResponsavel = QStringLiteral(" Código da Empresa/Responsável: ");

// Parses the trimmed text as an integer: " 7 " gives 7, while "" or "7a" give a null QVariant.
// With that null parameter the EMPRESA = ? filters match no row, so the routines fall into their
// empty-query logs.
QVariant inteiroOuNulo(const QString& texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? QVariant(valor) : QVariant();
}

// Today's date as dd/MM/yyyy, which the IDE record writes into its 8-wide DSBarra field.
QString hoje()
{
    return Hoje().toString(QStringLiteral("dd/MM/yyyy"));
}

// The window's organ and unit codes.
OrgaoUnidadeJanela janelaDe(const ContextoRotina& contexto)
{
    return { contexto.Escolhas().Orgao, contexto.Escolhas().Unidade };
}

// The columns of a person (a manager or a responsible person), resolved once per query.
struct ColunasPessoa
{
    // Only resolves the columns by name. Callers may build this before Abrir (ORGAO does), and the
    // values are read through AsString after the query is opened.
    explicit ColunasPessoa(Consulta& consulta)
        : Codigo(consulta.Coluna(QStringLiteral("CODIGO")))
        , Nome(consulta.Coluna(QStringLiteral("NOME")))
        , Cpf(consulta.Coluna(QStringLiteral("CPF")))
        , Cargo(consulta.Coluna(QStringLiteral("CARGO")))
        , DataInicio(consulta.Coluna(QStringLiteral("DATA_INICIO")))
        , DataFim(consulta.Coluna(QStringLiteral("DATA_FIM")))
        , Endereco(consulta.Coluna(QStringLiteral("ENDERECO")))
        , Numero(consulta.Coluna(QStringLiteral("NUMERO")))
        , Bairro(consulta.Coluna(QStringLiteral("BAIRRO")))
        , Municipio(consulta.Coluna(QStringLiteral("MUNICIPIO")))
        , Estado(consulta.Coluna(QStringLiteral("ESTADO")))
        , Cep(consulta.Coluna(QStringLiteral("CEP")))
        , DddFone(consulta.Coluna(QStringLiteral("DDDFONE")))
        , Fone(consulta.Coluna(QStringLiteral("FONE")))
        , Email(consulta.Coluna(QStringLiteral("EMAIL")))
    {
    }

    // Area code and number, digits only, zero-filled to ten and cut to the rightmost ten.
    QString Telefone() const { return StrZero(DddFone.AsString() + Fone.AsString(), 10); }
    // Street and number joined by a comma, for example "Rua A" and "10" give "Rua A,10". An empty
    // number still leaves the trailing comma.
    QString Logradouro() const { return Endereco.AsString() + QLatin1Char(',') + Numero.AsString(); }

    // Codigo is not written as a field. It builds the origin labels and the RESPONSAVEIS base key.
    Field Codigo, Nome, Cpf, Cargo, DataInicio, DataFim, Endereco, Numero, Bairro, Municipio, Estado, Cep,
        DddFone, Fone, Email;
};

// ------------------------------------------------------------------------- ORGAO

SICOM_SQL(SqlIdeEntidade, "SELECT E.TIPO_TCE FROM TABEMPRESA E WHERE E.EMPRESA = ?");

// The aliases TIPOORGAO, DESCORGAO and CNPJ are the names ANEXO_II_ORGAO reads back.
SICOM_SQL(SqlEntidade,
    "SELECT E.EMPRESA, E.TIPO_TCE AS TIPOORGAO, E.NOME AS DESCORGAO, E.CGC AS CNPJ FROM TABEMPRESA E "
    "WHERE E.EMPRESA = ?");

// The first manager by register code: one manager per organ holds the electronic key.
SICOM_SQL(SqlGestor,
    "SELECT FIRST 1 R.CODIGO, R.NOME, R.CPF, R.CARGO, R.DATA_INICIO, R.DATA_FIM, R.ENDERECO, R.NUMERO, "
    "R.BAIRRO, R.MUNICIPIO, R.ESTADO, R.CEP, R.DDDFONE, R.FONE, R.EMAIL FROM RESPONSAVEIS R "
    "WHERE R.EMPRESA = ? AND R.TIPO_RELAT IN (?) ORDER BY R.CODIGO");

// Pairs a ColunasPessoa column, through a pointer to member, with the label and message that
// verificarGestor logs when that column is empty.
struct ColunaGestor
{
    Field ColunasPessoa::*coluna;
    const char* rotulo;
    const char* mensagem;
};

// The nine manager columns that must be filled, logged in this order. Number, telephone and e-mail
// are written but not checked here.
const ColunaGestor ColunasGestor[] = {
    { &ColunasPessoa::Endereco, "Logradouro Residêncial",
        "O Logradouro Residêncial do GESTOR esta sem preenchimento. Empresa/Orgão: " },
    { &ColunasPessoa::Bairro, "Bairro Residêncial",
        "O Bairro Residêncial do GESTOR esta sem preenchimento. Empresa/Orgão: " },
    { &ColunasPessoa::Cep, "CEP Residêncial",
        "O CEP Residêncial do GESTOR esta sem preenchimento. Empresa/Orgão: " },
    { &ColunasPessoa::Municipio, "Cidade Residêncial",
        "A Cidade Residêncial do GESTOR esta sem preenchimento. Empresa/Orgão: " },
    { &ColunasPessoa::Estado, "UF Residêncial",
        "O Estado Residêncial do GESTOR esta sem preenchimento. Empresa/Orgão: " },
    { &ColunasPessoa::Cpf, "CPF do Gestor", "O CPF do GESTOR esta sem preenchimento. Empresa/Orgão: " },
    { &ColunasPessoa::Cargo, "Cargo do Gestor", "O Cargo do GESTOR esta sem preenchimento. Empresa/Orgão: " },
    { &ColunasPessoa::DataInicio, "Data Inicio de Mandato",
        "A Data Inicio de Mandato do GESTOR esta sem preenchimento. Empresa/Orgão: " },
    { &ColunasPessoa::DataFim, "Data Fim de Mandato",
        "A Data Fim de Mandato do GESTOR esta sem preenchimento. Empresa/Orgão: " },
};

// Logs one entry per empty column, ending with "empresa/orgao". It only logs: ANEXO_II_ORGAO
// writes the record whatever is missing.
void verificarGestor(ArquivoEmGeracao& arquivo, const ColunasPessoa& gestor, const QString& empresaOrgao)
{
    // gestor.*coluna.coluna applies the stored member pointer to this manager's columns.
    for (const ColunaGestor& coluna : ColunasGestor)
        if (Empty((gestor.*coluna.coluna).AsString()))
            arquivo.Log(QString::fromUtf8(coluna.rotulo), QString::fromUtf8(coluna.mensagem) + empresaOrgao,
                OrigemCampos { PessoaOrigem(QStringLiteral("GESTOR"), gestor.Codigo.AsString(),
                                   arquivo.Estado().CodENTIDADE),
                    OndeResponsaveis },
                QStringLiteral("Procure por Gestor."));
}

// ------------------------------------------------------------------------- UOC

SICOM_SQL(SqlUnidade,
    "SELECT E.EMPRESA, E.TIPO_TCE, SUBSTRING(E.NOME FROM 1 FOR 50) AS DESCUNID, "
    "COALESCE(E.COD_TCE, '00') AS NUMCONSOLIDACAO FROM TABEMPRESA E WHERE E.EMPRESA = ? "
    "AND EXISTS (SELECT 1 FROM PPA_ACOES A LEFT JOIN PPA_CADASTRO L ON L.CODLEI = A.CODLEI "
    "WHERE A.EMPRESA = E.EMPRESA AND (A.TIPO_LANC = ? OR (A.TIPO_LANC = ? "
    "AND L.DTINIALT <= CAST((SELECT FIRST 1 C.MEXER FROM CADCLI C) || '-01-01' AS DATE))))");

// Every person of a role is written, whatever the mandate dates or the ATIVO flag say.
SICOM_SQL(SqlResponsaveis,
    "SELECT R.*, CASE WHEN R.TIPO_RELAT IN (?, ?) THEN '11' WHEN R.TIPO_RELAT = ? THEN '12' "
    "WHEN R.TIPO_RELAT = ? THEN '13' ELSE '14' END AS ORDEMREG FROM RESPONSAVEIS R "
    "WHERE R.EMPRESA = ? AND R.TIPO_RELAT IN (?, ?, ?, ?, ?) "
    "ORDER BY ORDEMREG, R.TIPO_RELAT, R.DATA_INICIO, R.CODIGO");

// Persons registered without a role: the court cannot be told who they are.
SICOM_SQL(SqlResponsaveisSemPapel,
    "SELECT R.EMPRESA, R.CODIGO, R.NOME FROM RESPONSAVEIS R WHERE R.EMPRESA = ? "
    "AND (R.TIPO_RELAT IS NULL OR TRIM(R.TIPO_RELAT) = '') ORDER BY R.CODIGO");

// Like ColunaGestor, but the message and hint are built around the person's role. For E-Mail and
// role CONTADOR the message is "E-Mail do CONTADOR esta sem preenchimento." and the hint is
// "Procure por CONTADOR > E-Mail.".
struct ColunaVerificada
{
    Field ColunasPessoa::*coluna;
    const char* rotulo;
    const char* prefixo;
    const char* sufixoResolver;
};

// Six columns checked for every role. The CPF is checked apart in verificarPessoa because it is
// also validated.
const ColunaVerificada ColunasVerificadas[] = {
    { &ColunasPessoa::Email, "E-Mail", "E-Mail do ", " > E-Mail." },
    { &ColunasPessoa::Endereco, "Endereço", "Endereço do ", " > Endereço." },
    { &ColunasPessoa::Numero, "Nº do Endereço", "Nº do Endereço do ", " > Numero do Endereço." },
    { &ColunasPessoa::Bairro, "Bairro", "Bairro do ", " > Bairro." },
    { &ColunasPessoa::Municipio, "Municipio", "Municipio do ", " > Municipio." },
    { &ColunasPessoa::Estado, "Estado", "Estado do ", " > Estado do Municipio." },
};

// The responsible persons' query with its columns, resolved once.
struct Responsaveis
{
    // Members are initialised in declaration order, so consulta must stay declared before pessoa,
    // which takes its columns. No query is opened here; escreverResponsaveis opens both for each
    // unit.
    explicit Responsaveis(ContextoRotina& contexto)
        : consulta(contexto, SqlResponsaveis)
        , semPapel(contexto, SqlResponsaveisSemPapel)
        , pessoa(consulta)
        , Tipo(consulta.Coluna(QStringLiteral("TIPO_RELAT")))
        , Crc(consulta.Coluna(QStringLiteral("CRC")))
        , UfCrc(consulta.Coluna(QStringLiteral("UF_CRC")))
        , Provimento(consulta.Coluna(QStringLiteral("PROVIMENTO")))
        , CnpjTerceirizada(consulta.Coluna(QStringLiteral("CNPJ_EMPRESA_TERC")))
        , RazaoTerceirizada(consulta.Coluna(QStringLiteral("RAZAO_EMPRESA_TERC")))
    {
    }

    // The role query, whose parameters and CASE ordering are bound in escreverResponsaveis.
    Consulta consulta;
    // Persons with a null or blank TIPO_RELAT. They are only logged as lines not sent.
    Consulta semPapel;
    ColunasPessoa pessoa;
    Field Tipo, Crc, UfCrc, Provimento, CnpjTerceirizada, RazaoTerceirizada;
};

// One person of the unit (the current row of the responsible persons' query).
struct Pessoa
{
    // The record factory and log that every check and record of this person goes to.
    ArquivoEmGeracao& arquivo;
    // Shared query. The Pessoa is only valid for the row that is current when it is built in the
    // loop.
    Responsaveis& r;
    // Entity code, appended to messages and origins.
    const QString empresa;

    // The role text (GESTOR, ORDENADOR, CONTADOR, CONTROLE INTERNO or SETOR JURIDICO), which
    // selects the record in escreverPessoa.
    QString Tipo() const { return r.Tipo.AsString(); }
    const ColunasPessoa& Colunas() const { return r.pessoa; }

    // The message ends with entity + "/" + the person's code.
    void LogSemPreenchimento(const QString& rotulo, const QString& mensagem, const QString& resolver)
    {
        // For a CONTADOR with code 17 of entity 3 the logged text is the message followed by
        // "3/17". The origin names the person and points to the responsible-persons screen.
        arquivo.Log(rotulo, mensagem + empresa + QLatin1Char('/') + r.pessoa.Codigo.AsString(),
            OrigemCampos { PessoaOrigem(Tipo(), r.pessoa.Codigo.AsString(), empresa), OndeResponsaveis },
            resolver);
    }

    // True when either mandate date is empty. These dates are only checked, never written: records
    // 12 to 14 take the period through Mandato.
    bool SemDatas() const
    {
        return Empty(r.pessoa.DataInicio.AsString()) || Empty(r.pessoa.DataFim.AsString());
    }

    // Fields 1 to 4, shared by the records 11 to 14.
    Registro Inicio(const char* tipoRegistro, const OrgaoUnidadeJanela& janela) const
    {
        // Base key is the RESPONSAVEIS row as "EMPRESA.CODIGO" with both parts trimmed, for
        // example "3.17". Organ and unit are attributed to the entity, and the CPF to the person.
        Registro registro = arquivo.Novo(QLatin1String(tipoRegistro));
        // Each of the person's records sends its row (entity and code).
        registro
            .Base(BaseArquivo::ChaveDaTabela(QStringLiteral("RESPONSAVEIS"),
                r.consulta.Coluna(QStringLiteral("EMPRESA")).AsString().trimmed() + u'.'
                    + r.pessoa.Codigo.AsString().trimmed()))
            .Origem(DaEntidade(empresa))
            .Campo(N, janela.Orgao, 2, QStringLiteral("Código do Órgão"))
            .Campo(N, janela.Unidade, 2, QStringLiteral("Código da Unidade"))
            .Origem({ PessoaOrigem(Tipo(), r.pessoa.Codigo.AsString(), empresa), OndeResponsaveis })
            .Campo(CPFSemPontos, r.pessoa.Cpf.AsString(), 11, QStringLiteral("CPF"));
        // Returned unwritten: the registroNN functions append their own fields before Gravar.
        return registro;
    }

    // Street to telephone, shared by the records 11 to 14.
    void Endereco(Registro& registro) const
    {
        // Writes six fields in a fixed order and width: street 50, district 20, city 20, state 2,
        // CEP 8 and telephone 10. Records 11 to 14 all rely on this order.
        const ColunasPessoa& p = r.pessoa;
        registro.Campo(S, p.Logradouro(), 50)
            .Campo(S, p.Bairro.AsString(), 20)
            .Campo(S, p.Municipio.AsString(), 20)
            .Campo(S, p.Estado.AsString(), 2)
            .Campo(N, p.Cep.AsString(), 8, QStringLiteral("CEP"))
            .Campo(S, p.Telefone(), 10);
    }

    // Start and end of the period come from the generation state (DataINI/DataFIM), not from the
    // person's mandate columns.
    void Mandato(Registro& registro) const
    {
        const EstadoGeracao& estado = arquivo.Estado();
        registro.Campo(DSBarra, estado.DataINI, 8).Campo(DSBarra, estado.DataFIM, 8);
    }
};

// At most one CPF entry: an empty CPF is reported as missing, and only a filled one is validated
// with CpfValido. After that, each empty column of ColunasVerificadas gets its own entry.
void verificarPessoa(Pessoa& p)
{
    const QString tipo = p.Tipo();
    const QString resolverCpf = ProcurePor + tipo + QStringLiteral(" > CPF.");
    const QString cpf = p.Colunas().Cpf.AsString();
    if (Empty(cpf))
        p.LogSemPreenchimento(QStringLiteral("CPF"),
            QStringLiteral("CPF do ") + tipo + QStringLiteral(" esta sem preenchimento.")
                + CodigoEmpresaResponsavel,
            resolverCpf);
    else if (!CpfValido(cpf))
        p.LogSemPreenchimento(QStringLiteral("CPF"),
            QStringLiteral("CPF do ") + tipo + QStringLiteral(" esta inválido.") + CodigoEmpresaResponsavel,
            resolverCpf);
    for (const ColunaVerificada& coluna : ColunasVerificadas)
        if (Empty((p.Colunas().*coluna.coluna).AsString()))
            p.LogSemPreenchimento(QString::fromUtf8(coluna.rotulo),
                QString::fromUtf8(coluna.prefixo) + tipo + QStringLiteral(" esta sem preenchimento.")
                    + CodigoEmpresaResponsavel,
                ProcurePor + tipo + QString::fromUtf8(coluna.sufixoResolver));
}

// quem names the role in the message; procurePor names it in the hint.
void verificarDatas(Pessoa& p, const QString& quem, const QString& procurePor)
{
    if (p.SemDatas())
        p.LogSemPreenchimento(QStringLiteral("Data Inicio/Fim de Mandato"),
            QStringLiteral("A Data Inicio ou Fim de Mandato do ") + quem
                + QStringLiteral(" esta sem preenchimento.") + CodigoEmpresaResponsavel,
            ProcurePor + procurePor + QStringLiteral(" > Campo Data Inicio ou Fim de Mandato."));
}

// The registration, appointment and outsourcing tests of the accountant and the legal
// department (quem: "CONTADOR" or "SETOR JURIDICO"; nomeTerceirizada: "contador" or
// "Setor Juridico"; procurePor: how the hint names the role on the outsourcing field).
void verificarProvimento(Pessoa& p, const QString& codProv, const QString& quem,
    const QString& nomeTerceirizada, const QString& procurePor)
{
    // The accountant's and the legal department's UF both come from UF_CRC. registro14 also writes
    // that column as the UF.
    if (Empty(p.r.UfCrc.AsString()))
        p.LogSemPreenchimento(QStringLiteral("UF do CRC"),
            QStringLiteral("UF do CRC do ") + quem + QStringLiteral(" esta sem preenchimento.")
                + CodigoEmpresaResponsavel,
            ProcurePor + quem + QStringLiteral(" > UF do CRC."));
    // Empty when CodigoProvimento matched none of its four texts, including a blank PROVIMENTO.
    if (Empty(codProv))
        p.LogSemPreenchimento(QStringLiteral("Situação do Cargo"),
            QStringLiteral("Situação do Cargo do ") + quem + QStringLiteral(" esta sem preenchimento.")
                + CodigoEmpresaResponsavel,
            ProcurePor + quem + QStringLiteral(" > Situação do Cargo."));
    // "04" is the code CodigoProvimento gives to "TERC.PESSOA JURIDICA". Only then is the
    // outsourced firm's CNPJ required.
    if (codProv == QLatin1String("04") && Empty(p.r.CnpjTerceirizada.AsString()))
        p.LogSemPreenchimento(QStringLiteral("CNPJ da Empresa Terceirizada"),
            QStringLiteral("CNPJ da empresa terceirizada do ") + nomeTerceirizada
                + QStringLiteral(" com preenchimento obrigatório.") + CodigoEmpresaResponsavel,
            ProcurePor + procurePor + QStringLiteral(" > Campo CNPJ da Empresa Terceirizada."));
}

// Only GESTOR and ORDENADOR rows reach this, so codOrd is "2" for a manager and "3" for an expense
// authoriser. After fields 1 to 4 come period start, codOrd, period end, name 50 and position 50,
// then the address block, e-mail 80, the fixed "06" and 58 blanks.
Registro registro11(Pessoa& p, const OrgaoUnidadeJanela& janela)
{
    const QString codOrd = p.Tipo() == QLatin1String("GESTOR") ? QStringLiteral("2") : QStringLiteral("3");
    const EstadoGeracao& estado = p.arquivo.Estado();
    Registro registro = p.Inicio("11", janela);
    registro.Campo(DSBarra, estado.DataINI, 8)
        .Campo(N, codOrd, 1)
        .Campo(DSBarra, estado.DataFIM, 8)
        .Campo(S, p.Colunas().Nome.AsString(), 50)
        .Campo(S, p.Colunas().Cargo.AsString(), 50);
    p.Endereco(registro);
    registro.Campo(S, p.Colunas().Email.AsString(), 80).Campo(N, QStringLiteral("06"), 2).Brancos(58);
    return registro;
}

// After the period: name 50, CRC 11, UF 2, the provimento code, CNPJ 14 and firm name 80, then the
// address block, e-mail 80 and "06". No trailing blanks.
Registro registro12(Pessoa& p, const OrgaoUnidadeJanela& janela, const QString& codProv)
{
    Registro registro = p.Inicio("12", janela);
    p.Mandato(registro);
    registro.Campo(S, p.Colunas().Nome.AsString(), 50)
        .Campo(S, p.r.Crc.AsString(), 11)
        .Campo(S, p.r.UfCrc.AsString(), 2)
        .Campo(S, codProv, 2)
        .Campo(
            CPFSemPontos, p.r.CnpjTerceirizada.AsString(), 14, QStringLiteral("CNPJ da Empresa Terceirizada"))
        .Campo(S, p.r.RazaoTerceirizada.AsString(), 80);
    p.Endereco(registro);
    registro.Campo(S, p.Colunas().Email.AsString(), 80).Campo(N, QStringLiteral("06"), 2);
    return registro;
}

// The shortest layout: period, name, address block, e-mail and "06", padded with 109 blanks.
Registro registro13(Pessoa& p, const OrgaoUnidadeJanela& janela)
{
    Registro registro = p.Inicio("13", janela);
    p.Mandato(registro);
    registro.Campo(S, p.Colunas().Nome.AsString(), 50);
    p.Endereco(registro);
    registro.Campo(S, p.Colunas().Email.AsString(), 80).Campo(N, QStringLiteral("06"), 2).Brancos(109);
    return registro;
}

// numOab is the CRC column cut to 8 characters. The record ends with e-mail and 5 blanks, without
// the "06" the other three carry.
Registro registro14(
    Pessoa& p, const OrgaoUnidadeJanela& janela, const QString& numOab, const QString& codProv)
{
    Registro registro = p.Inicio("14", janela);
    p.Mandato(registro);
    registro.Campo(S, p.Colunas().Nome.AsString(), 50)
        .Campo(N, numOab, 8, QStringLiteral("Numero da OAB"))
        .Campo(S, p.r.UfCrc.AsString(), 2)
        .Campo(S, codProv, 2)
        .Campo(
            CPFSemPontos, p.r.CnpjTerceirizada.AsString(), 14, QStringLiteral("CNPJ da Empresa Terceirizada"))
        .Campo(S, p.r.RazaoTerceirizada.AsString(), 80);
    p.Endereco(registro);
    registro.Campo(S, p.Colunas().Email.AsString(), 80).Brancos(5);
    return registro;
}

// The roles found among the unit's persons; each missing role is logged after the last one.
struct Papeis
{
    // Set by escreverPessoa when a row of that role is written. Any flag still false after the
    // loop yields one "não foi cadastrado" log.
    bool TipoOrd = false;
    bool TipoCont = false;
    bool TipoInt = false;
    bool TipoJur = false;
};

// Each role has its own if. For every role, the date check and role-specific checks log first, and
// the record is written anyway.
void escreverPessoa(Pessoa& p, const OrgaoUnidadeJanela& janela, Papeis& papeis)
{
    ArquivoEmGeracao& arquivo = p.arquivo;
    const QString tipo = p.Tipo();
    // Computed for every row, but only the accountant's and the legal department's records use it.
    const QString codProv = CodigoProvimento(p.r.Provimento.AsString());

    // contains is a substring test on the list. The isEmpty guard is needed because an empty
    // string is contained in any string. Of the five roles the query returns, only GESTOR and
    // ORDENADOR are substrings of the list.
    if (!tipo.isEmpty() && QStringLiteral("GESTOR,ORDENADOR").contains(tipo)) {
        verificarDatas(
            p, QStringLiteral("GESTOR ou ORDENADOR de Despesa"), QStringLiteral("Gestor ou Ordenador"));
        arquivo.Gravar(registro11(p, janela));
        papeis.TipoOrd = true;
    }
    if (tipo == QLatin1String("CONTADOR")) {
        verificarDatas(p, QStringLiteral("Contador"), QStringLiteral("Contador"));
        // The accountant alone gets a "missing CRC" check here; SETOR JURIDICO checks its
        // truncated CRC below.
        if (Empty(p.r.Crc.AsString()))
            p.LogSemPreenchimento(QStringLiteral("Numero do CRC"),
                QStringLiteral("Numero do CRC do CONTADOR esta sem preenchimento.")
                    + CodigoEmpresaResponsavel,
                ProcurePor + QStringLiteral("CONTADOR > Numero do CRC."));
        verificarProvimento(
            p, codProv, QStringLiteral("CONTADOR"), QStringLiteral("contador"), QStringLiteral("Contador"));
        arquivo.Gravar(registro12(p, janela, codProv));
        papeis.TipoCont = true;
    }
    if (tipo == QLatin1String("CONTROLE INTERNO")) {
        verificarDatas(p, QStringLiteral("Controle Interno"), QStringLiteral("Controle Interno"));
        arquivo.Gravar(registro13(p, janela));
        papeis.TipoInt = true;
    }
    if (tipo == QLatin1String("SETOR JURIDICO")) {
        verificarDatas(p, QStringLiteral("Setor Juridico"), QStringLiteral("Setor Juridico"));
        // "12345678901" becomes "12345678", so only the first eight characters are checked and
        // written.
        const QString numOab = p.r.Crc.AsString().left(8);
        const QString resolverOab = ProcurePor + QStringLiteral("SETOR JURIDICO > Numero do CRC.");
        // The else if gives at most one CRC entry: empty first, then non-numeric.
        if (Empty(numOab))
            p.LogSemPreenchimento(QStringLiteral("Numero do CRC"),
                QStringLiteral("Numero do CRC do SETOR JURIDICO esta sem preenchimento.")
                    + CodigoEmpresaResponsavel,
                resolverOab);
        else if (SeTemCaracter(numOab))
            p.LogSemPreenchimento(QStringLiteral("Numero do CRC"),
                QStringLiteral("Numero do CRC do SETOR JURIDICO com caracteres inválidos (Necessário somente "
                               "Numeros).")
                    + CodigoEmpresaResponsavel,
                resolverOab);
        verificarProvimento(p, codProv, QStringLiteral("SETOR JURIDICO"), QStringLiteral("Setor Juridico"),
            QStringLiteral("Setor Juridico"));
        arquivo.Gravar(registro14(p, janela, numOab, codProv));
        papeis.TipoJur = true;
    }
}

// Runs once per unit row. It first lists role-less persons as lines not sent, then opens the role
// query, writes each person with duplicate and field checks, and finally logs each role with no
// row at all.
void escreverResponsaveis(ArquivoEmGeracao& arquivo, Responsaveis& r, const OrgaoUnidadeJanela& janela)
{
    const QString empresa = arquivo.Estado().CodENTIDADE;
    // Reopened for each unit, with the same entity parameter each time.
    r.semPapel.Abrir({ inteiroOuNulo(empresa) });
    // Resolved after Abrir, unlike the role query's columns, which Responsaveis resolves before
    // opening.
    const Field codigoSemPapel = r.semPapel.Coluna(QStringLiteral("CODIGO"));
    const Field nomeSemPapel = r.semPapel.Coluna(QStringLiteral("NOME"));
    const Field empresaSemPapel = r.semPapel.Coluna(QStringLiteral("EMPRESA"));
    // Named by its row's key, as the records report it: the reconciliation does not name it again.
    for (; !r.semPapel.Fim(); r.semPapel.Proxima())
        arquivo.Gera().LogLinhaNaoEnviada(
            BaseArquivo::ChaveDaTabela(QStringLiteral("RESPONSAVEIS"),
                empresaSemPapel.AsString().trimmed() + u'.' + codigoSemPapel.AsString().trimmed()),
            arquivo.Estado().Arq, QStringLiteral("Tipo do Responsável"),
            QStringLiteral("O responsável ") + TrimControle(nomeSemPapel.AsString())
                + QStringLiteral(
                    " não tem tipo (Gestor, Ordenador, Contador, Controle Interno ou Setor Juridico) e "
                    "não foi enviado.")
                + CodigoEmpresaResponsavel + empresa + QLatin1Char('/') + codigoSemPapel.AsString(),
            OrigemCampos { QStringLiteral("responsável código ") + codigoSemPapel.AsString()
                    + QStringLiteral(" da ") + EntidadeOrigem(empresa),
                OndeResponsaveis },
            QStringLiteral("campo Tipo."), arquivo.Linha());

    // Order follows the placeholders. The first four feed the CASE (GESTOR and ORDENADOR give
    // '11', CONTADOR '12', CONTROLE INTERNO '13', anything else '14'), then the entity, then the
    // five roles of IN. Sorting on ORDEMREG writes records 11, 12, 13 and 14 in that order.
    r.consulta.Abrir({ "GESTOR", "ORDENADOR", "CONTADOR", "CONTROLE INTERNO", inteiroOuNulo(empresa),
        "CONTADOR", "GESTOR", "ORDENADOR", "CONTROLE INTERNO", "SETOR JURIDICO" });
    // Only this one entry is made: the missing-role logs below are skipped.
    if (r.consulta.Vazia()) {
        arquivo.Log(QStringLiteral("Responsaveis"),
            QStringLiteral("Nenhum Responsavel foi cadastrado. Empresa: ") + empresa,
            OrigemCampos { EntidadeOrigem(empresa), OndeResponsaveis });
        return;
    }

    Papeis papeis;
    // Key of the last row that was not a duplicate.
    QString regDuplic;
    for (; !r.consulta.Fim(); r.consulta.Proxima()) {
        Pessoa p { arquivo, r, empresa };
        // Rows are sorted by role and then start date, so equal keys are adjacent. Two CONTADOR
        // rows with the same start date log "Registro Duplicado" on the second, but both are still
        // checked and written. Different start dates pass silently.
        const QString chave = p.Tipo() + p.Colunas().DataInicio.AsString();
        if (chave == regDuplic)
            arquivo.Log(QStringLiteral("Registro Duplicado"),
                QStringLiteral("Existe mais de 1 ") + p.Tipo() + QStringLiteral(" cadastrado. Empresa: ")
                    + empresa,
                OrigemCampos {
                    PessoaOrigem(p.Tipo(), p.Colunas().Codigo.AsString(), empresa), OndeResponsaveis },
                ProcurePor + p.Tipo() + QLatin1Char('.'));
        else
            regDuplic = chave;
        verificarPessoa(p);
        escreverPessoa(p, janela, papeis);
    }

    // Every missing-role message ends with the entity code.
    const auto ausente = [&](const QString& rotulo, const QString& mensagem) {
        arquivo.Log(rotulo, mensagem + empresa, OrigemCampos { EntidadeOrigem(empresa), OndeResponsaveis });
    };
    if (!papeis.TipoOrd)
        ausente(QStringLiteral("Ordenador/Gestor"),
            QStringLiteral("Responsavel Ordenador/Gestor não foi cadastrado. Empresa: "));
    if (!papeis.TipoCont)
        ausente(
            QStringLiteral("Contador"), QStringLiteral("Responsavel Contador não foi cadastrado.Empresa: "));
    if (!papeis.TipoInt)
        ausente(QStringLiteral("Controle Interno"),
            QStringLiteral("Responsavel Controle Interno não foi cadastrado.Empresa: "));
    if (!papeis.TipoJur)
        ausente(QStringLiteral("Setor Juridico"),
            QStringLiteral("Responsavel Setor Juridico não foi cadastrado.Empresa: "));
}

// Logs only, never stops the record. The organ and unit come from the window, so the same codes
// are checked for every unit row. A unit of "0" or "00" pads to "00" and logs as zero.
void verificarUnidade(ArquivoEmGeracao& arquivo, const OrgaoUnidadeJanela& janela, const QString& descUnid)
{
    if (Empty(janela.Orgao))
        arquivo.Log(QStringLiteral("Código do Órgão"),
            QStringLiteral("O código do órgão da unidade ") + descUnid
                + QStringLiteral(" não pode ser vazio"),
            DaEntidade(arquivo.Estado().CodENTIDADE), QStringLiteral("campo Órgão"));
    if (Empty(janela.Unidade))
        arquivo.Log(QStringLiteral("Código da Unidade"),
            QStringLiteral("O código da unidade ") + descUnid + QStringLiteral(" não pode ser vazio"),
            DaEntidade(arquivo.Estado().CodENTIDADE), QStringLiteral("campo Unidade"));
    if (StrZero(janela.Unidade, 2) == QLatin1String("00"))
        arquivo.Log(QStringLiteral("Código da Unidade"),
            QStringLiteral("O código da unidade não pode ser igual a zero. "),
            DaEntidade(arquivo.Estado().CodENTIDADE),
            QStringLiteral("campo Unidade. Orgão: ") + janela.Orgao);
    if (Empty(descUnid))
        arquivo.Log(QStringLiteral("Nome da Unidade"),
            QStringLiteral("O nome da unidade ") + janela.Unidade + QStringLiteral(" não pode ser vazio"),
            DaEntidade(arquivo.Estado().CodENTIDADE), QStringLiteral("campo Unidade"));
}

} // namespace

// Exact text match. "TERC. PESSOA FISICA" has a space after the dot and "TERC.PESSOA JURIDICA"
// does not, so "TERC. PESSOA JURIDICA" returns the empty string, which verificarProvimento logs as
// a missing position status.
QString CodigoProvimento(const QString& provimento)
{
    if (provimento == QLatin1String("CARGO EFETIVO"))
        return QStringLiteral("01");
    if (provimento == QStringLiteral("CARGO COMISSÃO"))
        return QStringLiteral("02");
    if (provimento == QLatin1String("TERC. PESSOA FISICA"))
        return QStringLiteral("03");
    if (provimento == QLatin1String("TERC.PESSOA JURIDICA"))
        return QStringLiteral("04");
    return QString();
}

// Writes at most one record 10. The total is the entity query's row count, so Progresso runs once
// or not at all. An empty municipality code is logged, and the record is still written with it.
void ANEXO_II_IDE(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("IDE"));
    // Returning here skips Fechar, unlike the empty-query paths below.
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 – Identificação do Município"));
    const EstadoGeracao& estado = contexto.Estado();
    if (Empty(estado.CodMunic))
        arquivo.Log(QStringLiteral("Código do Municipio"),
            QStringLiteral("O código do municipio não pode ser vazio"),
            OrigemCampos { QStringLiteral("município"), OndeMunicipio }, QStringLiteral("campo Municipio"));

    Consulta entidade(contexto, SqlIdeEntidade);
    entidade.Abrir({ inteiroOuNulo(estado.CodENTIDADE) });
    arquivo.DefinirTotal(entidade.Quantidade());
    if (!entidade.Vazia()) {
        // Municipality code 4, entity type 2, year 4, month 2 and today's date 8. Each group is
        // attributed to its origin.
        arquivo.Gravar(arquivo.Novo(QStringLiteral("10"))
                           .Origem({ QStringLiteral("município"), OndeMunicipio })
                           .Campo(N, estado.CodMunic, 4, QStringLiteral("Código do Municipio"))
                           .Origem({ EntidadeOrigem(estado.CodENTIDADE), OndeEntidade })
                           .Campo(N, entidade.Coluna(QStringLiteral("TIPO_TCE")).AsString(), 2,
                               QStringLiteral("Tipo da Entidade"))
                           .Campo(N, estado.Exerc, 4, QStringLiteral("Exercício"))
                           .Campo(N, estado.Mes, 2)
                           .Campo(DSBarra, hoje(), 8));
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

// Writes the organ with its key-holding manager as one record 10. A missing entity ends the file
// with no record; a missing manager logs and writes no record.
void ANEXO_II_ORGAO(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("ORGAO"));
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 – Órgão e Gestor Responsável pela Chave Eletrônica"));
    const EstadoGeracao& estado = contexto.Estado();
    const OrgaoUnidadeJanela janela = janelaDe(contexto);
    const QString empresa = estado.CodENTIDADE;
    // For example entity "3" and window organ "02" give "3/02", used in the manager messages.
    const QString empresaOrgao = empresa + QLatin1Char('/') + janela.Orgao;

    Consulta entidade(contexto, SqlEntidade);
    entidade.Abrir({ inteiroOuNulo(empresa) });
    arquivo.DefinirTotal(entidade.Quantidade());
    if (entidade.Vazia()) {
        arquivo.Log(QStringLiteral("Orgão da Entidade"),
            QStringLiteral("Não existe cadastro de Orgão da entidade ") + empresa, DaEntidade(empresa),
            QStringLiteral("campo Órgão"));
        // Fechar is still needed on this early path, after the log.
        arquivo.Fechar();
        return;
    }

    // The organ type is asked of Gera() with the entity, the window's organ and the entity's
    // TIPOORGAO column.
    const QString tipoOrgao = contexto.Gera().BuscaOrgao(
        empresa, janela.Orgao, entidade.Coluna(QStringLiteral("TIPOORGAO")).AsString());
    const QString cnpj = entidade.Coluna(QStringLiteral("CNPJ")).AsString();
    const QString descOrgao = entidade.Coluna(QStringLiteral("DESCORGAO")).AsString();
    if (Empty(cnpj))
        arquivo.Log(QStringLiteral("CNPJ da Entidade"),
            QStringLiteral("O número do CNPJ da entidade ") + descOrgao
                + QStringLiteral(" não pode ser vazio"),
            DaEntidade(empresa), QStringLiteral("aba Dados Entidade, campo CNPJ"));

    Consulta gestores(contexto, SqlGestor);
    // Built on the query before it is opened; its Fields are read only in the non-empty branch.
    const ColunasPessoa gestor(gestores);
    // "GESTOR" fills the IN (?). FIRST 1 with ORDER BY CODIGO keeps the lowest-coded manager when
    // there are several.
    gestores.Abrir({ inteiroOuNulo(empresa), "GESTOR" });
    if (gestores.Vazia()) {
        arquivo.Log(QStringLiteral("Responsaveis"),
            QStringLiteral("Nenhum Responsavel Gestor foi cadastrado. Empresa/Orgão: ") + empresaOrgao,
            OrigemCampos { EntidadeOrigem(empresa), OndeResponsaveis });
    } else {
        verificarGestor(arquivo, gestor, empresaOrgao);
        // The period fields carry the month being generated whenever the mandate dates are filled.
        const QString inicio = Empty(gestor.DataInicio.AsString())
            ? QStringLiteral("00000000")
            : QStringLiteral("01") + estado.Mes + estado.Exerc;
        const QString fim = Empty(gestor.DataFim.AsString())
            ? QStringLiteral("00000000")
            : PegaDia(estado.Mes, estado.Exerc) + estado.Mes + estado.Exerc;
        const OrigemCampos doGestor {
            PessoaOrigem(QStringLiteral("GESTOR"), gestor.Codigo.AsString(), empresa), OndeResponsaveis
        };
        const OrigemCampos daEntidade = DaEntidade(empresa);
        // The base key here is the bare EMPRESA column, not a ChaveDaTabela key. CEP is cut to 8
        // characters before formatting, and the e-mail is 100 wide here against 80 in the UOC
        // records.
        arquivo.Gravar(arquivo.Novo(QStringLiteral("10"))
                           .Base(entidade.Coluna(QStringLiteral("EMPRESA")).AsString())
                           .Origem(daEntidade)
                           .Campo(N, janela.Orgao, 2, QStringLiteral("Código do Órgão"))
                           .Origem(doGestor)
                           .Campo(CPFSemPontos, gestor.Cpf.AsString(), 11, QStringLiteral("CPF do Gestor"))
                           .Campo(S, inicio, 8)
                           .Campo(S, fim, 8)
                           .Origem(daEntidade)
                           .Campo(S, descOrgao, 50)
                           .Campo(N, tipoOrgao, 2, QStringLiteral("Tipo da Unidade Orçamentária"))
                           .Campo(CPFSemPontos, cnpj, 14, QStringLiteral("CNPJ da Entidade"))
                           .Origem(doGestor)
                           .Campo(S, gestor.Nome.AsString(), 50)
                           .Campo(S, gestor.Cargo.AsString(), 50)
                           .Campo(S, gestor.Logradouro(), 50)
                           .Campo(S, gestor.Bairro.AsString(), 20)
                           .Campo(S, gestor.Municipio.AsString(), 20)
                           .Campo(S, gestor.Estado.AsString(), 2)
                           .Campo(N, gestor.Cep.AsString().left(8), 8, QStringLiteral("CEP Residêncial"))
                           .Campo(S, gestor.Telefone(), 10)
                           .Campo(S, gestor.Email.AsString(), 100));
    }
    // Reached whether or not a manager was found, so progress always completes its single step.
    arquivo.Progresso();
    arquivo.Fechar();
}

// Reads no table: one record 10 from the generation's software supplier, then fixed values ("0",
// 100 blanks and three "1"). The file name carries MesAno.
void ANEXO_II_ISI(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("ISI") + contexto.Estado().MesAno);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 – Arquivo das Informações do Sistema de Informática"));
    Registro registro = arquivo.Novo(QStringLiteral("10"));
    CamposFornecedorISI(registro, FornecedorSoftware::DaGeracao(contexto.Estado()));
    registro.Campo(S, QStringLiteral("0"), 1)
        .Brancos(100)
        .Campo(S, QStringLiteral("1"), 1)
        .Campo(S, QStringLiteral("1"), 1)
        .Campo(S, QStringLiteral("1"), 1);
    arquivo.Gravar(registro);
    arquivo.Fechar();
}

void ANEXO_II_UOC(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("UOC") + contexto.Estado().MesAno);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 – Arquivo das Unidades Orçamentárias"));
    const OrgaoUnidadeJanela janela = janelaDe(contexto);

    Consulta unidade(contexto, SqlUnidade);
    // Resolved before Abrir. The Responsaveis object is built once here and reused for every unit.
    const Field nomeUnidade = unidade.Coluna(QStringLiteral("DESCUNID"));
    const Field consolidacao = unidade.Coluna(QStringLiteral("NUMCONSOLIDACAO"));
    Responsaveis responsaveis(contexto);
    // "NV" and "IN" fill the two TIPO_LANC placeholders. A unit is listed only with a PPA action
    // of the first type, or of the second whose law's DTINIALT falls on or before January 1 of the
    // year read from CADCLI.MEXER.
    unidade.Abrir({ inteiroOuNulo(contexto.Estado().CodENTIDADE), "NV", "IN" });
    arquivo.DefinirTotal(unidade.Quantidade());
    // No qualifying unit: one log and an empty file, with no responsible persons.
    if (unidade.Vazia()) {
        arquivo.Log(QStringLiteral("Unidades Orçamentárias"),
            QStringLiteral("Nenhuma Unidade orçamentária foi Encontrada com cadastro de PPA/LDO. "),
            OrigemCampos { EntidadeOrigem(contexto.Estado().CodENTIDADE), Onde(Tela::PpaProgramas) });
        arquivo.Fechar();
        return;
    }

    // Each unit writes its record 10 and then its records 11 to 14 right under it. Only name and
    // consolidation vary per row; organ and unit are the window's.
    for (; !unidade.Fim(); unidade.Proxima()) {
        const QString descUnid = TrimControle(nomeUnidade.AsString());
        verificarUnidade(arquivo, janela, descUnid);
        // Field 4 pads NUMCONSOLIDACAO to two digits, and the SQL already gives '00' when COD_TCE
        // is null.
        arquivo.Gravar(arquivo.Novo(QStringLiteral("10"))
                           .Base(BaseArquivo::ChaveDaTabela(QStringLiteral("TABEMPRESA"),
                               unidade.Coluna(QStringLiteral("EMPRESA")).AsString()))
                           .Origem(DaEntidade(contexto.Estado().CodENTIDADE))
                           .Campo(N, janela.Orgao, 2, QStringLiteral("Código do Órgão"))
                           .Campo(N, janela.Unidade, 2, QStringLiteral("Código da Unidade"))
                           .Campo(S, descUnid, 50)
                           .Campo(S, StrZero(consolidacao.AsString(), 2), 2)
                           .Brancos(326));
        // Called once per unit, so a second unit row writes the same persons again and repeats
        // their logs.
        escreverResponsaveis(arquivo, responsaveis, janela);
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

} // namespace sicom
