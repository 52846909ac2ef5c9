#include "execution_files/AnexoII_Cabecalho.h"

#include "core/data/BaseDados.h"
#include "core/base/Funcoes.h"
#include "generation/ExecucaoGeracao.h"
#include "generation/FornecedorSoftware.h"
#include "generation/GeraSicom.h"
#include "generation/Ret.h"

#include <QDate>

#include <stdexcept>

namespace sicom {

namespace {

const QString S = QStringLiteral("S");
const QString N = QStringLiteral("N");
const QString DSBarra = QStringLiteral("DSBarra");
const QString CPFSemPontos = QStringLiteral("CPFSemPontos");

const QString ResolverResponsaveis = QStringLiteral("SICOM > Cadastro > Responsáveis");
const QString ProcurePor = QStringLiteral("SICOM > Cadastro > Responsáveis > Procure por ");
const QString CodigoEmpresaResponsavel = QStringLiteral(" Código da Empresa/Responsável: ");

TDM& dataModule()
{
    if (!DM)
        throw std::logic_error("Módulo de dados não criado.");
    return *DM;
}

QString campo(ClientDataSet& dados, const char* nome)
{
    return dados.FieldByName(QLatin1String(nome)).AsString();
}

QVariant inteiroOuNulo(const QString& texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? QVariant(valor) : QVariant();
}

QString sequencia(TGeraSicom& gera)
{
    return gera.Ret(N, QString::number(gera.Estado().Seq), 6, QStringLiteral("Sequencial"));
}

QString hoje()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Area code and number, digits only, zero-filled to ten and cut to the rightmost ten.
QString telefone(ClientDataSet& pessoa)
{
    return StrZero(campo(pessoa, "DDDFONE") + campo(pessoa, "FONE"), 10);
}

QString logradouro(ClientDataSet& pessoa)
{
    return campo(pessoa, "ENDERECO") + QLatin1Char(',') + campo(pessoa, "NUMERO");
}

// ------------------------------------------------------------------------- ORGAO

const QString SqlEntidade = QStringLiteral("SELECT E.TIPO_TCE AS TIPOORGAO, E.NOME AS DESCORGAO, E.CGC AS "
                                           "CNPJ FROM TABEMPRESA E WHERE E.EMPRESA = ?");

// The first manager by register code: one manager per organ holds the electronic key.
const QString SqlGestor = QStringLiteral(
    "SELECT FIRST 1 R.CODIGO, R.NOME, R.CPF, R.CARGO, R.DATA_INICIO, R.DATA_FIM, R.ENDERECO, R.NUMERO, "
    "R.BAIRRO, R.MUNICIPIO, R.ESTADO, R.CEP, R.DDDFONE, R.FONE, R.EMAIL FROM RESPONSAVEIS R "
    "WHERE R.EMPRESA = ? AND R.TIPO_RELAT IN (?) ORDER BY R.CODIGO");

struct ColunaGestor
{
    const char* coluna;
    const char* rotulo;
    const char* mensagem;
};

const ColunaGestor ColunasGestor[] = {
    { "ENDERECO", "Logradouro Residêncial",
        "O Logradouro Residêncial do GESTOR esta sem preenchimento. Empresa/Orgão: " },
    { "BAIRRO", "Bairro Residêncial",
        "O Bairro Residêncial do GESTOR esta sem preenchimento. Empresa/Orgão: " },
    { "CEP", "CEP Residêncial", "O CEP Residêncial do GESTOR esta sem preenchimento. Empresa/Orgão: " },
    { "MUNICIPIO", "Cidade Residêncial",
        "A Cidade Residêncial do GESTOR esta sem preenchimento. Empresa/Orgão: " },
    { "ESTADO", "UF Residêncial", "O Estado Residêncial do GESTOR esta sem preenchimento. Empresa/Orgão: " },
    { "CPF", "CPF do Gestor", "O CPF do GESTOR esta sem preenchimento. Empresa/Orgão: " },
    { "CARGO", "Cargo do Gestor", "O Cargo do GESTOR esta sem preenchimento. Empresa/Orgão: " },
    { "DATA_INICIO", "Data Inicio de Mandato",
        "A Data Inicio de Mandato do GESTOR esta sem preenchimento. Empresa/Orgão: " },
    { "DATA_FIM", "Data Fim de Mandato",
        "A Data Fim de Mandato do GESTOR esta sem preenchimento. Empresa/Orgão: " },
};

void verificarGestor(TGeraSicom& gera, ClientDataSet& gestor, const QString& empresaOrgao)
{
    EstadoGeracao& estado = gera.Estado();
    for (const ColunaGestor& coluna : ColunasGestor)
        if (Empty(campo(gestor, coluna.coluna)))
            gera.Log(estado.Arq, QString::fromUtf8(coluna.rotulo),
                QString::fromUtf8(coluna.mensagem) + empresaOrgao,
                QStringLiteral("SICOM > Configurações > Responsáveis > Procure por Gestor."), estado.Seq);
}

// The period fields carry the month being generated whenever the mandate dates are filled.
QString registroOrgao(TGeraSicom& gera, ClientDataSet& entidade, ClientDataSet& gestor, const QString& orgao,
    const QString& tipoOrgao)
{
    const EstadoGeracao& estado = gera.Estado();
    const QString inicio = Empty(campo(gestor, "DATA_INICIO"))
        ? QStringLiteral("00000000")
        : QStringLiteral("01") + estado.Mes + estado.Exerc;
    const QString fim = Empty(campo(gestor, "DATA_FIM"))
        ? QStringLiteral("00000000")
        : PegaDia(estado.Mes, estado.Exerc) + estado.Mes + estado.Exerc;
    return QStringLiteral("10") + gera.Ret(N, orgao, 2, QStringLiteral("Código do Órgão"))
        + gera.Ret(CPFSemPontos, campo(gestor, "CPF"), 11, QStringLiteral("CPF do Gestor")) + inicio + fim
        + gera.Ret(S, campo(entidade, "DESCORGAO"), 50)
        + gera.Ret(N, tipoOrgao, 2, QStringLiteral("Tipo do Órgão"))
        + gera.Ret(CPFSemPontos, campo(entidade, "CNPJ"), 14, QStringLiteral("CNPJ da Entidade"))
        + gera.Ret(S, campo(gestor, "NOME"), 50) + gera.Ret(S, campo(gestor, "CARGO"), 50)
        + gera.Ret(S, logradouro(gestor), 50) + gera.Ret(S, campo(gestor, "BAIRRO"), 20)
        + gera.Ret(S, campo(gestor, "MUNICIPIO"), 20) + gera.Ret(S, campo(gestor, "ESTADO"), 2)
        + gera.Ret(N, campo(gestor, "CEP").left(8), 8, QStringLiteral("CEP Residêncial")) + telefone(gestor)
        + gera.Ret(S, campo(gestor, "EMAIL"), 100) + sequencia(gera);
}

// ------------------------------------------------------------------------- UOC

const QString SqlUnidade
    = QStringLiteral("SELECT E.TIPO_TCE, SUBSTRING(E.NOME FROM 1 FOR 50) AS DESCUNID, "
                     "COALESCE(E.COD_TCE, '00') AS NUMCONSOLIDACAO FROM TABEMPRESA E WHERE E.EMPRESA = ? "
                     "AND EXISTS (SELECT 1 FROM PPA_ACOES A LEFT JOIN PPA_CADASTRO L ON L.CODLEI = A.CODLEI "
                     "WHERE A.EMPRESA = E.EMPRESA AND (A.TIPO_LANC = ? OR (A.TIPO_LANC = ? "
                     "AND L.DTINIALT <= CAST((SELECT FIRST 1 C.MEXER FROM CADCLI C) || '-01-01' AS DATE))))");

// Every person of a role is written, whatever the mandate dates or the ATIVO flag say.
const QString SqlResponsaveis
    = QStringLiteral("SELECT R.*, CASE WHEN R.TIPO_RELAT IN (?, ?) THEN '11' WHEN R.TIPO_RELAT = ? THEN '12' "
                     "WHEN R.TIPO_RELAT = ? THEN '13' ELSE '14' END AS ORDEMREG FROM RESPONSAVEIS R "
                     "WHERE R.EMPRESA = ? AND R.TIPO_RELAT IN (?, ?, ?, ?, ?) "
                     "ORDER BY ORDEMREG, R.TIPO_RELAT, R.DATA_INICIO, R.CODIGO");

struct ColunaPessoa
{
    const char* coluna;
    const char* rotulo;
    const char* prefixo;
    const char* sufixoResolver;
};

const ColunaPessoa ColunasPessoa[] = {
    { "EMAIL", "E-Mail", "E-Mail do ", " > E-Mail." },
    { "ENDERECO", "Endereço", "Endereço do ", " > Endereço." },
    { "NUMERO", "Nº do Endereço", "Nº do Endereço do ", " > Numero do Endereço." },
    { "BAIRRO", "Bairro", "Bairro do ", " > Bairro." },
    { "MUNICIPIO", "Municipio", "Municipio do ", " > Municipio." },
    { "ESTADO", "Estado", "Estado do ", " > Estado do Municipio." },
};

// One person of the unit (the current row of its dataset), for its checks and its record.
struct Pessoa
{
    TGeraSicom& gera;
    ClientDataSet& dados;
    const QString empresa;

    QString Tipo() const { return campo(dados, "TIPO_RELAT"); }
    QString Valor(const char* nome) const { return campo(dados, nome); }
    void Log(const QString& rotulo, const QString& descricao, const QString& resolver)
    {
        gera.Log(gera.Estado().Arq, rotulo, descricao, resolver, gera.Estado().Seq);
    }

    // The message ends with entity + "/" + the person's code.
    void LogSemPreenchimento(const QString& rotulo, const QString& mensagem, const QString& resolver)
    {
        Log(rotulo, mensagem + empresa + QLatin1Char('/') + Valor("CODIGO"), resolver);
    }

    bool SemDatas() const { return Empty(Valor("DATA_INICIO")) || Empty(Valor("DATA_FIM")); }

    // Fields 1 to 4, shared by the records 11 to 14.
    QString Inicio(const char* tipoRegistro, const OrgaoUnidadeJanela& janela)
    {
        return QLatin1String(tipoRegistro) + gera.Ret(N, janela.Orgao, 2, QStringLiteral("Código do Órgão"))
            + gera.Ret(N, janela.Unidade, 2, QStringLiteral("Código da Unidade"))
            + gera.Ret(CPFSemPontos, Valor("CPF"), 11, QStringLiteral("CPF"));
    }

    // Street to telephone, shared by the records 11 to 14.
    QString Endereco()
    {
        return gera.Ret(S, logradouro(dados), 50) + gera.Ret(S, Valor("BAIRRO"), 20)
            + gera.Ret(S, Valor("MUNICIPIO"), 20) + gera.Ret(S, Valor("ESTADO"), 2)
            + gera.Ret(N, Valor("CEP"), 8, QStringLiteral("CEP")) + telefone(dados);
    }

    QString Mandato()
    {
        const EstadoGeracao& estado = gera.Estado();
        return gera.Ret(DSBarra, estado.DataINI, 8) + gera.Ret(DSBarra, estado.DataFIM, 8);
    }
};

void verificarPessoa(Pessoa& p)
{
    const QString tipo = p.Tipo();
    const QString resolverCpf = ProcurePor + tipo + QStringLiteral(" > CPF.");
    const QString cpf = p.Valor("CPF");
    if (Empty(cpf))
        p.LogSemPreenchimento(QStringLiteral("CPF"),
            QStringLiteral("CPF do ") + tipo + QStringLiteral(" esta sem preenchimento.")
                + CodigoEmpresaResponsavel,
            resolverCpf);
    else if (!CpfValido(cpf))
        p.LogSemPreenchimento(QStringLiteral("CPF"),
            QStringLiteral("CPF do ") + tipo + QStringLiteral(" esta inválido.") + CodigoEmpresaResponsavel,
            resolverCpf);
    for (const ColunaPessoa& coluna : ColunasPessoa)
        if (Empty(p.Valor(coluna.coluna)))
            p.LogSemPreenchimento(QString::fromUtf8(coluna.rotulo),
                QString::fromUtf8(coluna.prefixo) + tipo + QStringLiteral(" esta sem preenchimento.")
                    + CodigoEmpresaResponsavel,
                ProcurePor + tipo + QString::fromUtf8(coluna.sufixoResolver));
}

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
    if (Empty(p.Valor("UF_CRC")))
        p.LogSemPreenchimento(QStringLiteral("UF do CRC"),
            QStringLiteral("UF do CRC do ") + quem + QStringLiteral(" esta sem preenchimento.")
                + CodigoEmpresaResponsavel,
            ProcurePor + quem + QStringLiteral(" > UF do CRC."));
    if (Empty(codProv))
        p.LogSemPreenchimento(QStringLiteral("Situação do Cargo"),
            QStringLiteral("Situação do Cargo do ") + quem + QStringLiteral(" esta sem preenchimento.")
                + CodigoEmpresaResponsavel,
            ProcurePor + quem + QStringLiteral(" > Situação do Cargo."));
    if (codProv == QLatin1String("04") && Empty(p.Valor("CNPJ_EMPRESA_TERC")))
        p.LogSemPreenchimento(QStringLiteral("CNPJ da Empresa Terceirizada"),
            QStringLiteral("CNPJ da empresa terceirizada do ") + nomeTerceirizada
                + QStringLiteral(" com preenchimento obrigatório.") + CodigoEmpresaResponsavel,
            ProcurePor + procurePor + QStringLiteral(" > Campo CNPJ da Empresa Terceirizada."));
}

QString registro11(Pessoa& p, const OrgaoUnidadeJanela& janela)
{
    TGeraSicom& gera = p.gera;
    const QString codOrd = p.Tipo() == QLatin1String("GESTOR") ? QStringLiteral("2") : QStringLiteral("3");
    const EstadoGeracao& estado = gera.Estado();
    return p.Inicio("11", janela) + gera.Ret(DSBarra, estado.DataINI, 8) + gera.Ret(N, codOrd, 1)
        + gera.Ret(DSBarra, estado.DataFIM, 8) + gera.Ret(S, p.Valor("NOME"), 50)
        + gera.Ret(S, p.Valor("CARGO"), 50) + p.Endereco() + gera.Ret(S, p.Valor("EMAIL"), 80)
        + gera.Ret(N, QStringLiteral("06"), 2) + gera.Ret(S, QString(), 58) + sequencia(gera);
}

QString registro12(Pessoa& p, const OrgaoUnidadeJanela& janela, const QString& codProv)
{
    TGeraSicom& gera = p.gera;
    return p.Inicio("12", janela) + p.Mandato() + gera.Ret(S, p.Valor("NOME"), 50)
        + gera.Ret(S, p.Valor("CRC"), 11) + gera.Ret(S, p.Valor("UF_CRC"), 2) + gera.Ret(S, codProv, 2)
        + gera.Ret(
            CPFSemPontos, p.Valor("CNPJ_EMPRESA_TERC"), 14, QStringLiteral("CNPJ da Empresa Terceirizada"))
        + gera.Ret(S, p.Valor("RAZAO_EMPRESA_TERC"), 80) + p.Endereco() + gera.Ret(S, p.Valor("EMAIL"), 80)
        + gera.Ret(N, QStringLiteral("06"), 2) + sequencia(gera);
}

QString registro13(Pessoa& p, const OrgaoUnidadeJanela& janela)
{
    TGeraSicom& gera = p.gera;
    return p.Inicio("13", janela) + p.Mandato() + gera.Ret(S, p.Valor("NOME"), 50) + p.Endereco()
        + gera.Ret(S, p.Valor("EMAIL"), 80) + gera.Ret(N, QStringLiteral("06"), 2)
        + gera.Ret(S, QString(), 109) + sequencia(gera);
}

QString registro14(Pessoa& p, const OrgaoUnidadeJanela& janela, const QString& numOab, const QString& codProv)
{
    TGeraSicom& gera = p.gera;
    return p.Inicio("14", janela) + p.Mandato() + gera.Ret(S, p.Valor("NOME"), 50)
        + gera.Ret(N, numOab, 8, QStringLiteral("Numero da OAB")) + gera.Ret(S, p.Valor("UF_CRC"), 2)
        + gera.Ret(S, codProv, 2)
        + gera.Ret(
            CPFSemPontos, p.Valor("CNPJ_EMPRESA_TERC"), 14, QStringLiteral("CNPJ da Empresa Terceirizada"))
        + gera.Ret(S, p.Valor("RAZAO_EMPRESA_TERC"), 80) + p.Endereco() + gera.Ret(S, p.Valor("EMAIL"), 80)
        + gera.Ret(S, QString(), 5) + sequencia(gera);
}

// The roles found among the unit's persons; each missing role is logged after the last one.
struct Papeis
{
    bool TipoOrd = false;
    bool TipoCont = false;
    bool TipoInt = false;
    bool TipoJur = false;
};

void escreverPessoa(TGeraSicom& gera, Pessoa& p, const OrgaoUnidadeJanela& janela, Papeis& papeis)
{
    const QString tipo = p.Tipo();
    const QString codProv = CodigoProvimento(p.Valor("PROVIMENTO"));

    if (!tipo.isEmpty() && QStringLiteral("GESTOR,ORDENADOR").contains(tipo)) {
        verificarDatas(
            p, QStringLiteral("GESTOR ou ORDENADOR de Despesa"), QStringLiteral("Gestor ou Ordenador"));
        gera.GravaLinha(registro11(p, janela));
        papeis.TipoOrd = true;
    }
    if (tipo == QLatin1String("CONTADOR")) {
        verificarDatas(p, QStringLiteral("Contador"), QStringLiteral("Contador"));
        if (Empty(p.Valor("CRC")))
            p.LogSemPreenchimento(QStringLiteral("Numero do CRC"),
                QStringLiteral("Numero do CRC do CONTADOR esta sem preenchimento.")
                    + CodigoEmpresaResponsavel,
                ProcurePor + QStringLiteral("CONTADOR > Numero do CRC."));
        verificarProvimento(
            p, codProv, QStringLiteral("CONTADOR"), QStringLiteral("contador"), QStringLiteral("Contador"));
        gera.GravaLinha(registro12(p, janela, codProv));
        papeis.TipoCont = true;
    }
    if (tipo == QLatin1String("CONTROLE INTERNO")) {
        verificarDatas(p, QStringLiteral("Controle Interno"), QStringLiteral("Controle Interno"));
        gera.GravaLinha(registro13(p, janela));
        papeis.TipoInt = true;
    }
    if (tipo == QLatin1String("SETOR JURIDICO")) {
        verificarDatas(p, QStringLiteral("Setor Juridico"), QStringLiteral("Setor Juridico"));
        const QString numOab = p.Valor("CRC").left(8);
        const QString resolverOab = ProcurePor + QStringLiteral("SETOR JURIDICO > Numero do CRC.");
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
        gera.GravaLinha(registro14(p, janela, numOab, codProv));
        papeis.TipoJur = true;
    }
}

void logPapelAusente(TGeraSicom& gera, const QString& rotulo, const QString& mensagem, const QString& empresa)
{
    gera.Log(gera.Estado().Arq, rotulo, mensagem + empresa, ResolverResponsaveis, gera.Estado().Seq);
}

void escreverResponsaveis(TGeraSicom& gera, const OrgaoUnidadeJanela& janela)
{
    EstadoGeracao& estado = gera.Estado();
    const QString empresa = estado.CodENTIDADE;
    SqlDataSet& pessoas = dataModule().CdsAux2;
    gera.ExecutaSQL(SqlResponsaveis, pessoas,
        { "GESTOR", "ORDENADOR", "CONTADOR", "CONTROLE INTERNO", inteiroOuNulo(empresa), "CONTADOR", "GESTOR",
            "ORDENADOR", "CONTROLE INTERNO", "SETOR JURIDICO" });
    if (pessoas.IsEmpty()) {
        gera.Log(estado.Arq, QStringLiteral("Responsaveis"),
            QStringLiteral("Nenhum Responsavel foi cadastrado. Empresa: ") + empresa, ResolverResponsaveis,
            estado.Seq);
        return;
    }

    Papeis papeis;
    QString regDuplic;
    for (pessoas.First(); !pessoas.Eof(); pessoas.Next()) {
        Pessoa p { gera, pessoas, empresa };
        const QString chave = p.Tipo() + p.Valor("DATA_INICIO");
        if (chave == regDuplic)
            p.Log(QStringLiteral("Registro Duplicado"),
                QStringLiteral("Existe mais de 1 ") + p.Tipo() + QStringLiteral(" cadastrado. Empresa: ")
                    + empresa,
                ProcurePor + p.Tipo() + QLatin1Char('.'));
        else
            regDuplic = chave;
        verificarPessoa(p);
        escreverPessoa(gera, p, janela, papeis);
    }

    if (!papeis.TipoOrd)
        logPapelAusente(gera, QStringLiteral("Ordenador/Gestor"),
            QStringLiteral("Responsavel Ordenador/Gestor não foi cadastrado. Empresa: "), empresa);
    if (!papeis.TipoCont)
        logPapelAusente(gera, QStringLiteral("Contador"),
            QStringLiteral("Responsavel Contador não foi cadastrado.Empresa: "), empresa);
    if (!papeis.TipoInt)
        logPapelAusente(gera, QStringLiteral("Controle Interno"),
            QStringLiteral("Responsavel Controle Interno não foi cadastrado.Empresa: "), empresa);
    if (!papeis.TipoJur)
        logPapelAusente(gera, QStringLiteral("Setor Juridico"),
            QStringLiteral("Responsavel Setor Juridico não foi cadastrado.Empresa: "), empresa);
}

void verificarUnidade(TGeraSicom& gera, const OrgaoUnidadeJanela& janela, const QString& descUnid)
{
    EstadoGeracao& estado = gera.Estado();
    if (Empty(janela.Orgao))
        gera.Log(estado.Arq, QStringLiteral("Código do Órgão"),
            QStringLiteral("O código do órgão da unidade ") + descUnid
                + QStringLiteral(" não pode ser vazio"),
            QStringLiteral("SICOM > Configurações > Entidade > Campo Órgão "), estado.Seq);
    if (Empty(janela.Unidade))
        gera.Log(estado.Arq, QStringLiteral("Código da Unidade"),
            QStringLiteral("O código da unidade ") + descUnid + QStringLiteral(" não pode ser vazio"),
            QString(), estado.Seq);
    if (StrZero(janela.Unidade, 2) == QLatin1String("00"))
        gera.Log(estado.Arq, QStringLiteral("Código da Unidade"),
            QStringLiteral("O código da unidade não pode ser igual a zero. "),
            QStringLiteral("Corrigir em Configurações > Unidade Orçamentária. Orgão: ") + janela.Orgao,
            estado.Seq);
    if (Empty(descUnid))
        gera.Log(estado.Arq, QStringLiteral("Nome da Unidade"),
            QStringLiteral("O nome da unidade ") + janela.Unidade + QStringLiteral(" não pode ser vazio"),
            QString(), estado.Seq);
}

} // namespace

bool CpfValido(const QString& cpf)
{
    const QString digitos = OnlyDigit(cpf);
    if (digitos.size() != 11)
        return false;
    // Eleven equal digits pass the arithmetic but are not issued.
    if (digitos.count(digitos.at(0)) == 11)
        return false;
    for (int posicao : { 9, 10 }) {
        int soma = 0;
        for (int i = 0; i < posicao; ++i)
            soma += digitos.at(i).digitValue() * (posicao + 1 - i);
        const int resto = soma % 11;
        const int digito = resto < 2 ? 0 : 11 - resto;
        if (digitos.at(posicao).digitValue() != digito)
            return false;
    }
    return true;
}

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

void ANEXO_II_IDE(TGeraSicom& gera)
{
    EstadoGeracao& estado = gera.Estado();
    estado.NomeARQ = QStringLiteral("IDE");
    if (!gera.Criar_Arquivo())
        return;
    estado.DescrREG = QStringLiteral("10 – Identificação do Município");
    if (Empty(estado.CodMunic))
        gera.Log(estado.Arq, QStringLiteral("Código do Municipio"),
            QStringLiteral("O código do municipio não pode ser vazio"),
            QStringLiteral("SICOM > Configurações > Municipio > Campo Municipio"), 1);

    SqlDataSet& aux = dataModule().CdsAux;
    gera.ExecutaSQL(QStringLiteral("SELECT E.TIPO_TCE FROM TABEMPRESA E WHERE E.EMPRESA = ?"), aux,
        { inteiroOuNulo(estado.CodENTIDADE) });
    gera.DefinirTotalParcial(aux.RecordCount());
    if (!aux.IsEmpty()) {
        gera.GravaLinha(QStringLiteral("10")
            + gera.Ret(N, estado.CodMunic, 4, QStringLiteral("Código do Municipio"))
            + gera.Ret(N, campo(aux, "TIPO_TCE"), 2, QStringLiteral("Tipo da Entidade"))
            + gera.Ret(N, estado.Exerc, 4, QStringLiteral("Exercício")) + gera.Ret(N, estado.Mes, 2)
            + gera.Ret(DSBarra, hoje(), 8) + sequencia(gera));
        gera.Incrementa();
    }
    gera.Fechar_Arquivo(0);
}

void ANEXO_II_ORGAO(TGeraSicom& gera, const OrgaoUnidadeJanela& janela)
{
    EstadoGeracao& estado = gera.Estado();
    estado.NomeARQ = QStringLiteral("ORGAO");
    if (!gera.Criar_Arquivo())
        return;
    estado.DescrREG = QStringLiteral("10 – Órgão e Gestor Responsável pela Chave Eletrônica");
    const QString empresa = estado.CodENTIDADE;
    const QString empresaOrgao = empresa + QLatin1Char('/') + janela.Orgao;

    SqlDataSet& entidade = dataModule().CdsAux;
    gera.ExecutaSQL(SqlEntidade, entidade, { inteiroOuNulo(empresa) });
    gera.DefinirTotalParcial(entidade.RecordCount());
    if (entidade.IsEmpty()) {
        gera.Log(estado.Arq, QStringLiteral("Orgão da Entidade"),
            QStringLiteral("Não existe cadastro de Orgão da entidade ") + empresa,
            QStringLiteral("SICOM > Configurações > Entidade "), estado.Seq);
        gera.Fechar_Arquivo();
        return;
    }

    const QString tipoOrgao = gera.BuscaOrgao(empresa, janela.Orgao, campo(entidade, "TIPOORGAO"));
    if (Empty(campo(entidade, "CNPJ")))
        gera.Log(estado.Arq, QStringLiteral("CNPJ da Entidade"),
            QStringLiteral("O número do CNPJ da entidade ") + campo(entidade, "DESCORGAO")
                + QStringLiteral(" não pode ser vazio"),
            QStringLiteral("SICOM > Configurações > Entidade > Aba Dados Entidade > Campo CNPJ "),
            estado.Seq);

    SqlDataSet& gestor = dataModule().CdsAux2;
    gera.ExecutaSQL(SqlGestor, gestor, { inteiroOuNulo(empresa), "GESTOR" });
    if (gestor.IsEmpty()) {
        gera.Log(estado.Arq, QStringLiteral("Responsaveis"),
            QStringLiteral("Nenhum Responsavel Gestor foi cadastrado. Empresa/Orgão: ") + empresaOrgao,
            QStringLiteral("SICOM > Configurações > Responsáveis"), estado.Seq);
    } else {
        verificarGestor(gera, gestor, empresaOrgao);
        gera.GravaLinha(registroOrgao(gera, entidade, gestor, janela.Orgao, tipoOrgao));
    }
    gera.Incrementa();
    gera.Fechar_Arquivo();
}

void ANEXO_II_ISI(TGeraSicom& gera)
{
    EstadoGeracao& estado = gera.Estado();
    estado.NomeARQ = QStringLiteral("ISI") + estado.MesAno;
    if (!gera.Criar_Arquivo())
        return;
    estado.DescrREG = QStringLiteral("10 – Arquivo das Informações do Sistema de Informática");
    gera.GravaLinha(QStringLiteral("10") + CamposFornecedorISI(gera, FornecedorSoftware::DaGeracao(estado))
        + gera.Ret(S, QStringLiteral("0"), 1) + gera.Ret(S, QString(), 100)
        + gera.Ret(S, QStringLiteral("1"), 1) + gera.Ret(S, QStringLiteral("1"), 1)
        + gera.Ret(S, QStringLiteral("1"), 1) + sequencia(gera));
    gera.Fechar_Arquivo();
}

void ANEXO_II_UOC(TGeraSicom& gera, const OrgaoUnidadeJanela& janela)
{
    EstadoGeracao& estado = gera.Estado();
    estado.NomeARQ = QStringLiteral("UOC") + estado.MesAno;
    if (!gera.Criar_Arquivo())
        return;
    estado.DescrREG = QStringLiteral("10 – Arquivo das Unidades Orçamentárias");

    SqlDataSet& unidade = dataModule().CdsAux;
    gera.ExecutaSQL(SqlUnidade, unidade, { inteiroOuNulo(estado.CodENTIDADE), "NV", "IN" });
    gera.DefinirTotalParcial(unidade.RecordCount());
    if (unidade.IsEmpty()) {
        gera.Log(estado.Arq, QStringLiteral("Unidades Orçamentárias"),
            QStringLiteral("Nenhuma Unidade orçamentária foi Encontrada com cadastro de PPA/LDO. "),
            QStringLiteral("PPA/LDO > Programas PPA e LDO"), estado.Seq);
        gera.Fechar_Arquivo();
        return;
    }

    while (!unidade.Eof()) {
        const QString descUnid = TrimControle(campo(unidade, "DESCUNID"));
        verificarUnidade(gera, janela, descUnid);
        gera.GravaLinha(QStringLiteral("10") + gera.Ret(N, janela.Orgao, 2, QStringLiteral("Código do Órgão"))
            + gera.Ret(N, janela.Unidade, 2, QStringLiteral("Código da Unidade")) + gera.Ret(S, descUnid, 50)
            + gera.Ret(S, StrZero(campo(unidade, "NUMCONSOLIDACAO"), 2), 2) + gera.Ret(S, QString(), 326)
            + sequencia(gera));
        escreverResponsaveis(gera, janela);
        gera.Incrementa();
    }
    gera.Fechar_Arquivo();
}

namespace {

OrgaoUnidadeJanela janelaDa(const TExecucaoGeracao& execucao)
{
    return { execucao.Escolhas().Orgao, execucao.Escolhas().Unidade };
}

} // namespace

void ANEXO_II_IDE(TExecucaoGeracao& execucao)
{
    ANEXO_II_IDE(execucao.Gera());
}

void ANEXO_II_ORGAO(TExecucaoGeracao& execucao)
{
    ANEXO_II_ORGAO(execucao.Gera(), janelaDa(execucao));
}

void ANEXO_II_ISI(TExecucaoGeracao& execucao)
{
    ANEXO_II_ISI(execucao.Gera());
}

void ANEXO_II_UOC(TExecucaoGeracao& execucao)
{
    ANEXO_II_UOC(execucao.Gera(), janelaDa(execucao));
}

} // namespace sicom
