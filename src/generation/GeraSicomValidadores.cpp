/*
 * Checks the registration data the run reads and logs each problem against the current file and
 * sequence, naming the record and the screen where it is fixed. VerificaTipoContaCorrente first
 * normalises an account's bank, agency, number and digit into m_estado's Var fields, then tests
 * those values. ValidaBanco checks a bank code against a fixed list, and other checks consult the
 * reference XML files under the configured folders. Two registered queries run on the data
 * module's shared auxiliary datasets; each use closes the dataset and clears its filter first, and
 * fails with an exception when no data module exists.
 */
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "generation/GeraSicom.h"

#include <QRegularExpression>

#include <stdexcept>

namespace sicom {

namespace {

const QString ResolverBanco = QStringLiteral("campo Banco");
const QString ResolverAgencia = QStringLiteral("campo Agencia");
const QString ResolverConta = QStringLiteral("campo Conta");

// A bank account of an entity, the row its checks name.
OrigemCampos DaContaCorrente(const QString& conta, const QString& empresa)
{
    // An account without a number is still named, as "sem número", so the log entry is never
    // empty.
    const QString numero = conta.trimmed().isEmpty() ? QStringLiteral("sem número") : conta.trimmed();
    return { QStringLiteral("conta bancária ") + numero + QStringLiteral(" da ")
            + EntidadeOrigem(empresa.trimmed()),
        OndeContaCorrente };
}

QString entreAspas(const QString& texto)
{
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

// Raises a logic_error when the global data module has not been created, instead of dereferencing
// it.
TDM& dataModule()
{
    if (!DM)
        throw std::logic_error("Módulo de dados não criado.");
    return *DM;
}

} // namespace

const QStringList& TGeraSicom::CodigosBancos()
{
    // Built once on first use and split on commas into three-character codes, which ValidaBanco
    // compares with a zero-filled bank code.
    static const QStringList codigos = QStringLiteral(
        "001,003,004,011,012,013,014,015,019,021,024,025,029,033,036,037,040,041,044,045,047,060,062,063,064,"
        "065,066,069,070,072,074,075,076,077,078,079,080,081,082,083,084,085,086,087,088,089,090,091,092,093,"
        "094,095,096,097,098,099,100,101,102,103,104,105,107,108,111,112,113,114,117,118,119,122,184,204,208,"
        "212,213,214,217,218,222,224,225,229,230,233,237,241,243,246,248,249,250,254,263,265,266,300,318,320,"
        "341,366,370,376,389,394,399,409,412,422,453,456,464,473,477,479,487,488,492,494,495,505,600,604,610,"
        "611,612,613,623,626,630,633,634,637,638,641,643,652,653,654,655,707,719,735,739,740,741,743,745,746,"
        "747,748,749,751,752,753,755,756,757,901")
                                           .split(QLatin1Char(','));
    return codigos;
}

const QStringList& TGeraSicom::CodigosDetalhamentoFR()
{
    static const QStringList codigos = QStringLiteral(
        "002,003,004,005,006,007,008,009,010,011,012,013,014,015,016,017,019,020,021,023,024,025,027,028,029,"
        "031,032,036,037,049,050,051,052,053,056,057,061,071,072,073,074,501,502,503,504,505,000")
                                           .split(QLatin1Char(','));
    return codigos;
}

// Its two parameters are bound in order: the commitment number, then the entity code.
SICOM_SQL(SqlDotacaoAntiga,
    "SELECT D.NEMPG, D.PKEMP, D.FICHA, D.DATAE, D.CATEC_ANT, D.CATEC_ANT2 "
    "FROM DESPES D INNER JOIN DESDIS F ON F.FICHA = D.FICHA "
    "WHERE D.NEMPG = ? AND F.EMPRESA = ? "
    "AND EXTRACT(YEAR FROM D.DATAE) <= 2014 "
    "AND F.BALCO STARTING WITH '3211' "
    "AND CAST(D.VADEM AS NUMERIC(15,2)) > 0");
SICOM_SQL(SqlAgrupamentoItens, "SELECT COALESCE(AGRUPACAO, '1') as AGRUPACAO FROM PARAMCOPRAS WHERE ID = 1 ");

bool TGeraSicom::Valida_Campos_Arquivos(const QString& Valor, const QString& Tipo)
{
    const QString& pasta = m_estado.PastaTabelasTce;
    // "F" is accepted when the code is in either funding-source table, "FC" and "SF" use the
    // function and subfunction tables, "D" is always accepted, and any other type is rejected.
    if (Tipo == QLatin1String("F"))
        return m_referencias.ContemCodigo(pasta, QStringLiteral("MS_Fontes_Recursos_2012.xml"), Valor)
            || m_referencias.ContemCodigo(
                pasta, QStringLiteral("MS_fonte_recursos_indireta_fundos.xml"), Valor);
    if (Tipo == QLatin1String("FC"))
        return m_referencias.ContemCodigo(pasta, QStringLiteral("MS_Funcao.xml"), Valor);
    if (Tipo == QLatin1String("SF"))
        return m_referencias.ContemCodigo(pasta, QStringLiteral("MS_SubFuncao.xml"), Valor);
    return Tipo == QLatin1String("D");
}

QString TGeraSicom::BuscaOrgao(const QString& Entidade, const QString& CodAudesp, const QString& TipoOrgaoFDB)
{
    // The TCE type is looked up even when the organ code is empty, and the two emptiness checks
    // are independent, so one call can log both problems.
    const QString tipoDoArquivo
        = m_referencias.TipoOrgao(m_estado.PastaDados, NomeTipoOrgao, CodAudesp, m_estado.CodMunic);

    if (Empty(CodAudesp))
        Log(m_estado.Arq, QStringLiteral("Código do Órgão"),
            QStringLiteral("O código do órgão da Entidade ") + entreAspas(Entidade)
                + QStringLiteral(" não pode ser vazio"),
            DaEntidade(Entidade), QStringLiteral("campo Órgão"), m_estado.Seq);
    // The comparison with the TCE type runs only when the stored type is filled. The stored value
    // is returned unchanged even when it differs.
    if (Empty(TipoOrgaoFDB))
        Log(m_estado.Arq, QStringLiteral("Tipo da Unidade Orçamentária"),
            QStringLiteral("O Tipo da Unidade Orçamentária da entidade ") + entreAspas(Entidade)
                + QStringLiteral(" não pode ser vazio"),
            DaEntidade(Entidade), QStringLiteral("campo Órgão"), m_estado.Seq);
    else if (TipoOrgaoFDB != tipoDoArquivo)
        Log(m_estado.Arq, QStringLiteral("Tipo da Unidade Orçamentária"),
            QStringLiteral("O Tipo da Unidade Orçamentária da Entidade ") + entreAspas(Entidade)
                + QStringLiteral(" esta diferente dos relacionados pelo TCE (Informado: ")
                + entreAspas(TipoOrgaoFDB) + QStringLiteral(" - o Certo: ") + entreAspas(tipoDoArquivo)
                + QStringLiteral(")."),
            DaEntidade(Entidade), QStringLiteral("campo Órgão"), m_estado.Seq);
    return TipoOrgaoFDB;
}

QString TGeraSicom::PreparaSQL_ContaCorrente(const QString& Prefixo) const
{
    return PreparaSQL_ContaCorrente(Prefixo, m_estado.ContaTce);
}

QString TGeraSicom::PreparaSQL_ContaCorrente(const QString& Prefixo, bool ContaTce)
{
    // The alias is the caller's own table alias, never data; anything else is refused.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    // The alias is copied into SQL text, so only a plain identifier is allowed through; anything
    // else raises invalid_argument.
    if (!identificador.match(Prefixo).hasMatch())
        throw std::invalid_argument(
            QStringLiteral("Apelido de tabela inválido: %1").arg(Prefixo).toStdString());
    // With ContaTce the XML agency is used, and the account is the XML account concatenated with
    // its digit.
    const QString agencia = ContaTce ? QStringLiteral("P.Agencia_Xml") : QStringLiteral("P.AGENCIA");
    const QString conta
        = ContaTce ? QStringLiteral("P.Conta_XML || P.DV_Conta_xml") : QStringLiteral("P.CONTA");
    // Classes 3, 4 and 5 get filler codes made of 9, 8 and 7 for bank, agency and account. Other
    // classes use the stored values, zero strings when they are null.
    QString fragmento = QStringLiteral(
        " case when P.CLASSPI = '3' then '999' when P.CLASSPI = '4' then '888' when P.CLASSPI = '5' then "
        "'777'"
        " else coalesce(P.BANCO, '000') end as BANCO,"
        " case when P.CLASSPI = '3' then '9999' when P.CLASSPI = '4' then '8888' when P.CLASSPI = '5' then "
        "'7777'"
        " else coalesce(%1, '0000') end as AGENCIA,"
        " case when P.CLASSPI = '3' then '999999999999' when P.CLASSPI = '4' then '888888888888'"
        " when P.CLASSPI = '5' then '777777777777' else coalesce(%2, '000000000000') end as CONTACORRENTE,"
        " P.Classpi as TipoConta, ")
                            .arg(agencia, conta);
    // Every "P." is replaced, including those inside the inserted agency and account expressions.
    // For example, prefix "C" gives "C.BANCO" and "C.Conta_XML || C.DV_Conta_xml".
    return fragmento.replace(QStringLiteral("P."), Prefixo + QLatin1Char('.'));
}

void TGeraSicom::VerificaTipoContaCorrente(const QString& TipoConta, const QString& CodEmpresa,
    const QString& Banco, const QString& Agencia, const QString& Conta)
{
    // An empty type is logged and the method returns before the Var fields are assigned, so they
    // keep their previous values.
    if (Empty(TipoConta)) {
        Log(m_estado.Arq, QStringLiteral("Tipo de Conta Corrente"),
            QStringLiteral("O Tipo da Conta Corrente ") + entreAspas(Conta) + QStringLiteral(" da Empresa ")
                + entreAspas(CodEmpresa) + QStringLiteral(" não foi informado"),
            DaContaCorrente(Conta, CodEmpresa), QStringLiteral("campo Classificação das Contas Correntes"),
            m_estado.Seq);
        return;
    }
    m_estado.VarTipoConta = TipoConta;
    // The bank is the first three characters, zero-filled. The agency keeps only digits, its first
    // four, zero-filled to 4.
    m_estado.VarBanco = StrZero(Banco.left(3), 3);
    m_estado.VarAgencia = StrZero(OnlyDigit(Agencia).left(4), 4);
    // Classes 3, 4 and 5 keep the account as given and take 9, 8 or 7 as the check digit. For
    // other classes the last character is the digit: "123456" gives the account "12345" filled to
    // 12 places and the digit "6".
    if (TipoConta == QLatin1String("3") || TipoConta == QLatin1String("4")
        || TipoConta == QLatin1String("5")) {
        m_estado.VarContaCor = Conta;
        m_estado.VarDigVerif = TipoConta == QLatin1String("3") ? QStringLiteral("9")
            : TipoConta == QLatin1String("4")                  ? QStringLiteral("8")
                                                               : QStringLiteral("7");
    } else {
        // qMin keeps chopped from removing more characters than an empty account has.
        m_estado.VarContaCor = StrZero(AllTrim(Conta).chopped(qMin<qsizetype>(1, AllTrim(Conta).size())), 12);
        m_estado.VarDigVerif = Conta.right(1);
    }

    // Classes 1 and 2 are told the value must be valid, and other classes that it was not
    // informed. Only classes 1 and 2 with a bank other than "000" are checked against the bank
    // list.
    const bool classe1ou2 = TipoConta == QLatin1String("1") || TipoConta == QLatin1String("2");
    const QString daConta = entreAspas(Conta) + QStringLiteral(" da Empresa ") + entreAspas(CodEmpresa);
    const QString deveSerValido
        = QStringLiteral(" deve ser válido quando a classificação da conta for diferente de 3,4,5");
    if (m_estado.VarBanco == QLatin1String("000"))
        Log(m_estado.Arq, QStringLiteral("Codigo do Banco"),
            QStringLiteral("O Codigo do Banco da Conta Corrente ") + daConta
                + (classe1ou2 ? deveSerValido : QStringLiteral(" não foi informado")),
            DaContaCorrente(Conta, CodEmpresa), ResolverBanco, m_estado.Seq);
    else if (classe1ou2)
        ValidaBanco(Banco, m_estado.VarContaCor, CodEmpresa);
    // The agency and account checks run for every class, whatever the bank check found.
    if (m_estado.VarAgencia == QLatin1String("0000"))
        Log(m_estado.Arq, QStringLiteral("Codigo da Agencia"),
            QStringLiteral("O Codigo da Agencia da Conta Corrente ") + daConta
                + (classe1ou2 ? deveSerValido : QStringLiteral(" não foi informado")),
            DaContaCorrente(Conta, CodEmpresa), ResolverAgencia, m_estado.Seq);
    if (m_estado.VarContaCor == QLatin1String("000000000000"))
        Log(m_estado.Arq, QStringLiteral("Codigo da Conta Corrente"),
            QStringLiteral("Existe algum Codigo de Conta Corrente da Empresa ") + entreAspas(CodEmpresa)
                + (classe1ou2 ? deveSerValido : QStringLiteral(" que não foi informado")),
            DaContaCorrente(Conta, CodEmpresa), ResolverConta, m_estado.Seq);
}

void TGeraSicom::ValidaBanco(const QString& Banco, const QString& Conta, const QString& Empresa)
{
    // The code the file will carry (digits of the first three characters, zero-filled) must be
    // one of the institutions; a fragment of the list ("1", "10") is not a bank.
    if (CodigosBancos().contains(StrZero(Banco.left(3), 3)))
        return;
    Log(m_estado.Arq, QStringLiteral("Codigo do Banco"),
        QStringLiteral("O Codigo do Banco (") + Banco + QStringLiteral(") da Conta Corrente ")
            + entreAspas(Conta) + QStringLiteral(" da Empresa ") + entreAspas(Empresa)
            + QStringLiteral(
                " não consta na tabela de Códigos de Instituições Bancárias disponível no site do Tribunal"),
        DaContaCorrente(Conta, Empresa), ResolverBanco, m_estado.Seq);
}

// Looks up the commitment's old category for the current entity. When no row is found or
// CATEC_ANT2 is empty, the run is marked with a warning and the user is told to preserve the old
// appropriation.
void TGeraSicom::VerificaDotacao(const QString& NumEmpenho, const QString& EmpenhoDaLinha)
{
    TDM& dm = dataModule();
    SqlDataSet& consulta = dm.CdsAux4;
    consulta.Close();
    // The dataset is shared, so a filter left by another use could hide the row that First and Eof
    // read.
    consulta.SetFiltered(false);
    consulta.Open(SqlDotacaoAntiga, { NumEmpenho, m_estado.CodENTIDADE });
    consulta.First();
    const QString catecAnt2
        = consulta.Eof() ? QString() : consulta.FieldByName(QStringLiteral("CATEC_ANT2")).AsString();
    if (Empty(catecAnt2)) {
        // The log names the commitment from the line when one is given, and the queried number
        // otherwise.
        const QString empenho = EmpenhoDaLinha.isEmpty() ? NumEmpenho : EmpenhoDaLinha;
        m_estado.Advertencia = true;
        Log(m_estado.Arq, QStringLiteral("Dotação de 2012"),
            QStringLiteral(
                "Alguns Empenhos de 2012 podem ocorrer inconsistências devido a sua validade para este "
                "periodo e será necessário parametriza-lo conforme foi declarado em 2012. Marque a "
                "opção nesta tela ")
                + entreAspas(QStringLiteral("Preservar dotação antiga"))
                + QStringLiteral(" e altere o parametro. Empenho: ") + entreAspas(empenho),
            OrigemCampos { QStringLiteral("empenho ") + empenho.trimmed() + QStringLiteral(" da ")
                    + EntidadeOrigem(m_estado.CodENTIDADE.trimmed()),
                Onde(Tela::GerarTxt) },
            QStringLiteral("opção \"Preservar dotação antiga\" e as categorias em ")
                + Onde(Tela::CategEconRestos),
            m_estado.Seq);
    }
    consulta.Close();
}

void TGeraSicom::VerificaFonteRecurso(const QString& CodFonte, const QString& Conta)
{
    const QString campo = QStringLiteral("Códigos da Fonte de Recurso");
    const QString resolver = QStringLiteral("campo Fonte de Recurso");
    const OrigemCampos origem { QStringLiteral("conta bancária ") + Conta.trimmed() + QStringLiteral(" da ")
            + EntidadeOrigem(m_estado.CodENTIDADE.trimmed()),
        OndeContaCorrente };
    // An empty code and a short code get different messages. A trimmed code of five characters or
    // fewer is invalid, so "12345" is logged and "123456" passes.
    if (Empty(CodFonte))
        Log(m_estado.Arq, campo,
            QStringLiteral("O código da Fonte de Recurso não pode ser vazio. Conta: ") + entreAspas(Conta)
                + QLatin1Char(' '),
            origem, resolver, m_estado.Seq);
    else if (AllTrim(CodFonte).size() <= 5)
        Log(m_estado.Arq, campo,
            QStringLiteral("O código da Fonte de Recurso é inválido. Conta: ") + entreAspas(Conta)
                + QLatin1Char(' '),
            origem, resolver, m_estado.Seq);
}

bool TGeraSicom::ValidarDetalhamentoFR(const QString& Codigo)
{
    // The code is zero-filled to three places first, so "2" matches "002".
    return CodigosDetalhamentoFR().contains(StrZero(Codigo, 3));
}

bool TGeraSicom::FazAgrupamentoItens()
{
    SqlDataSet& consulta = dataModule().CdsAux;
    consulta.Close();
    consulta.SetFiltered(false);
    // The shared dataset is reset, with no filter and no index order, before it is reused.
    consulta.SetIndexFieldNames(QString());
    consulta.Open(SqlAgrupamentoItens);
    consulta.First();
    // The query turns a null AGRUPACAO into "1". Grouping is off only when no row exists or the
    // trimmed value is something else.
    return !consulta.Eof()
        && AllTrim(consulta.FieldByName(QStringLiteral("AGRUPACAO")).AsString()) == QLatin1String("1");
}

} // namespace sicom
