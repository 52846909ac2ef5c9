/*
 * Tests the validators of the generation object (gera) through GeracaoFixture: each check calls
 * one validator and reads back what it wrote to the log dataset and to the shared state estado.
 * NovoLog recreates the log and restarts the counters between cases, so each case sees only its
 * own rows. Some tests write small tables into the fixture folder with GravarTabela and point
 * estado at them, to check look-ups in the court's tables and in the organ-type file.
 */
#include "GeracaoFixture.h"

#include "core/data/ClientDataSet.h"

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::GeracaoFixture;

namespace {

class Validadores : public GeracaoFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first; the file name, file and sequence set after it are what log
        // rows carry, as shown by the expected TIPOARQUIVO "TRB0617.TXT" and REGISTRO "4".
        GeracaoFixture::SetUp();
        estado.NomeARQ = QStringLiteral("TRB0617");
        estado.Arq = QStringLiteral("TRB0617.TXT");
        estado.Seq = 4;
    }

    // Descriptions of the log, in order.
    QStringList Descricoes()
    {
        QStringList textos;
        ClientDataSet& log = gera->CdsLog();
        // Walks the log from its first record, so the list follows record order.
        for (log.First(); !log.Eof(); log.Next())
            textos << log.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        return textos;
    }

    QString Coluna(const char* nome, int linha = 0)
    {
        ClientDataSet& log = gera->CdsLog();
        // linha counts from zero while SetRecNo counts from one, so linha 0 reads record 1;
        // callers must first make sure that row exists.
        log.SetRecNo(linha + 1);
        return log.FieldByName(QLatin1String(nome)).AsString();
    }

    void NovoLog()
    {
        // Recreating the log drops earlier rows, and restarting the counters keeps one case's
        // counts from spilling into the next.
        gera->LogErros().Recriar();
        estado.IniciarContadores();
    }

    static void GravarTabela(
        const QString& caminho, const QStringList& campos, const QList<QStringList>& linhas)
    {
        // Every field is declared as a string of size 20, and each row's values are appended in
        // the order of campos.
        ClientDataSet tabela;
        for (const QString& campo : campos)
            tabela.AddField(campo, FieldType::String, 20);
        tabela.CreateDataSet();
        for (const QStringList& linha : linhas) {
            QVariantList valores;
            for (const QString& v : linha)
                valores << v;
            tabela.AppendRecord(valores);
        }
        tabela.SaveToFile(caminho);
    }
};

TEST_F(Validadores, ContaCorrenteNormalizadaEVerificada)
{
    struct Caso
    {
        const char* nome;
        QString tipo, banco, agencia, conta;
        QString varBanco, varAgencia, varConta, varDv;
        QStringList descricoes;
    };
    // Common ending of the messages for accounts whose class is not 3, 4 or 5.
    const QString d1
        = QStringLiteral(" deve ser válido quando a classificação da conta for diferente de 3,4,5");
    // Each case gives the inputs, the normalized values expected in estado, and the log
    // descriptions. For example, agency "1234-5" becomes "1234", and account "12.345-6" becomes
    // "000000012345" with check digit "6". Classes 3, 4 and 5 give no messages even with filler
    // values.
    const QList<Caso> casos {
        { "classe 1 completa", "1", "001", "1234-5", "12.345-6", "001", "1234", "000000012345", "6", {} },
        { "classe 2 sem banco", "2", "", "0001", "99-1", "000", "0001", "000000000099", "1",
            { "O Codigo do Banco da Conta Corrente \"99-1\" da Empresa \"7\"" + d1 } },
        { "classe 1 sem agencia nem conta", "1", "104", "", "", "104", "0000", "000000000000", "",
            { "O Codigo da Agencia da Conta Corrente \"\" da Empresa \"7\"" + d1,
                "Existe algum Codigo de Conta Corrente da Empresa \"7\"" + d1 } },
        { "classe 1 banco fora da tabela", "1", "002", "1", "12", "002", "0001", "000000000001", "2",
            { "O Codigo do Banco (002) da Conta Corrente \"000000000001\" da Empresa \"7\" não consta na "
              "tabela de "
              "Códigos de Instituições Bancárias disponível no site do Tribunal" } },
        { "classe 3 caixa", "3", "999", "9999", "999999999999", "999", "9999", "999999999999", "9", {} },
        { "classe 4", "4", "888", "8888", "888888888888", "888", "8888", "888888888888", "8", {} },
        { "classe 5", "5", "777", "7777", "777777777777", "777", "7777", "777777777777", "7", {} },
        { "classe 6 sem dados", "6", "", "", "", "000", "0000", "000000000000", "",
            { "O Codigo do Banco da Conta Corrente \"\" da Empresa \"7\" não foi informado",
                "O Codigo da Agencia da Conta Corrente \"\" da Empresa \"7\" não foi informado",
                "Existe algum Codigo de Conta Corrente da Empresa \"7\" que não foi informado" } },
        { "digito com branco", "1", "341", "0500", "123 45 ", "341", "0500", "000000001234", " ", {} },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Resets the log before each case, so Descricoes holds only that case's messages.
        NovoLog();
        gera->VerificaTipoContaCorrente(caso.tipo, QStringLiteral("7"), caso.banco, caso.agencia, caso.conta);
        EXPECT_EQ(estado.VarTipoConta, caso.tipo);
        EXPECT_EQ(estado.VarBanco, caso.varBanco);
        EXPECT_EQ(estado.VarAgencia, caso.varAgencia);
        EXPECT_EQ(estado.VarContaCor, caso.varConta);
        EXPECT_EQ(estado.VarDigVerif, caso.varDv);
        EXPECT_EQ(Descricoes(), caso.descricoes);
    }
}

TEST_F(Validadores, ContaSemClasseMantemANormalizacaoAnterior)
{
    gera->VerificaTipoContaCorrente(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("001"),
        QStringLiteral("1234"), QStringLiteral("12.345-6"));
    // NovoLog clears the log, but the last two checks show that the normalized bank and account
    // from the first call stay in estado when the class is blank.
    NovoLog();
    gera->VerificaTipoContaCorrente(QStringLiteral("  "), QStringLiteral("1"), QStringLiteral("237"),
        QStringLiteral("9"), QStringLiteral("555"));
    EXPECT_EQ(
        Descricoes(), QStringList { "O Tipo da Conta Corrente \"555\" da Empresa \"1\" não foi informado" });
    EXPECT_EQ(Coluna("ARQUIVO"), QStringLiteral("Tipo de Conta Corrente"));
    EXPECT_EQ(Coluna("RESOLVER"),
        QStringLiteral("Contas > Conta Corrente > Manutenção > Campo Classificação das Contas Correntes"));
    EXPECT_EQ(Coluna("TIPOARQUIVO"), QStringLiteral("TRB0617.TXT"));
    EXPECT_EQ(Coluna("REGISTRO"), QStringLiteral("4"));
    EXPECT_EQ(estado.VarBanco, QStringLiteral("001"));
    EXPECT_EQ(estado.VarContaCor, QStringLiteral("000000012345"));
}

TEST_F(Validadores, CodigoDoBanco)
{
    struct Caso
    {
        const char* banco;
        bool valido;
    };
    // Codes are judged as the file writes them (three digits), not as fragments of the list.
    const QList<Caso> casos { { "001", true }, { "1", true }, { "237", true }, { "901", true },
        { "10", false }, { "0", false }, { "", false }, { "002", false }, { "999", false }, { "'", false } };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.banco);
        NovoLog();
        gera->ValidaBanco(QString::fromLatin1(caso.banco), QStringLiteral("123"), QStringLiteral("2"));
        EXPECT_EQ(gera->CdsLog().RecordCount(), caso.valido ? 0 : 1);
    }
    // The bank list is expected to hold 160 codes.
    EXPECT_EQ(TGeraSicom::CodigosBancos().size(), 160);
    // Reads row 0 of the log from the last case, "'", which is invalid and so wrote exactly one
    // row.
    EXPECT_EQ(Coluna("RESOLVER"), QStringLiteral("Contas > Conta Corrente > Manutenção > Campo Banco"));
}

TEST_F(Validadores, FonteDeRecurso)
{
    struct Caso
    {
        QString fonte;
        QString descricao;
    };
    // Empty and blank codes give the "vazio" message, five digits or digits with spaces give
    // "inválido", and six or seven digits pass.
    const QList<Caso> casos {
        { QStringLiteral(""),
            QStringLiteral("O código da Fonte de Recurso não pode ser vazio. Conta: \"55\" ") },
        { QStringLiteral("   "),
            QStringLiteral("O código da Fonte de Recurso não pode ser vazio. Conta: \"55\" ") },
        { QStringLiteral("1 00 01"),
            QStringLiteral("O código da Fonte de Recurso é inválido. Conta: \"55\" ") },
        { QStringLiteral("10001"),
            QStringLiteral("O código da Fonte de Recurso é inválido. Conta: \"55\" ") },
        { QStringLiteral("100001"), QString() },
        { QStringLiteral("1000011"), QString() },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.fonte.toStdString());
        NovoLog();
        gera->VerificaFonteRecurso(caso.fonte, QStringLiteral("55"));
        EXPECT_EQ(Descricoes(), caso.descricao.isEmpty() ? QStringList() : QStringList { caso.descricao });
        // Columns are read only when a row was written, since Coluna on an empty log has no row to
        // read.
        if (!caso.descricao.isEmpty()) {
            EXPECT_EQ(Coluna("ARQUIVO"), QStringLiteral("Códigos da Fonte de Recurso"));
            EXPECT_EQ(Coluna("RESOLVER"),
                QStringLiteral("Contas > Conta Corrente > Manutenção > Fonte de Recurso "));
        }
    }
}

TEST_F(Validadores, DetalhamentoDaFonte)
{
    struct Caso
    {
        const char* codigo;
        bool valido;
    };
    // "A-74", "1505" and "" pass while "001", "018" and "506" fail, so length or digits alone do
    // not decide.
    const QList<Caso> casos { { "002", true }, { "2", true }, { "000", true }, { "", true }, { "505", true },
        { "1505", true }, { "001", false }, { "018", false }, { "506", false }, { "A-74", true } };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        EXPECT_EQ(TGeraSicom::ValidarDetalhamentoFR(QString::fromLatin1(caso.codigo)), caso.valido);
    }
    // The detail code list is expected to hold 47 codes.
    EXPECT_EQ(TGeraSicom::CodigosDetalhamentoFR().size(), 47);
}

TEST_F(Validadores, CodigosDasTabelasDoTribunalLidasUmaVez)
{
    const QString tabelas = pasta.filePath(QStringLiteral("tabelas"));
    QDir().mkpath(tabelas);
    // Points the validator at the folder holding the court's tables written below.
    estado.PastaTabelasTce = tabelas;
    // Names in another case than the program asks for; field name in upper case.
    GravarTabela(tabelas + QStringLiteral("/MS_FONTES_RECURSOS_2012.XML"), { "CODIGO" },
        { { "100000" }, { "101000" } });
    GravarTabela(
        tabelas + QStringLiteral("/ms_fonte_recursos_indireta_fundos.xml"), { "Codigo" }, { { "290000" } });
    GravarTabela(tabelas + QStringLiteral("/MS_Funcao.XML"), { "Codigo" }, { { "04" }, { "10" } });
    GravarTabela(tabelas + QStringLiteral("/MS_SubFuncao.xml"), { "Codigo" }, { { "122" } });

    struct Caso
    {
        const char* valor;
        const char* tipo;
        bool esperado;
    };
    // "F" looks in both fonte tables, "FC" in the function table, and "SF" in the subfunction
    // table. "D" accepts anything. An unknown type, or "f" in lower case, fails. "4" fails against
    // "04", so codes are compared as written.
    const QList<Caso> casos { { "100000", "F", true }, { "290000", "F", true }, { "100001", "F", false },
        { "10", "FC", true }, { "4", "FC", false }, { "122", "SF", true }, { "123", "SF", false },
        { "qualquer", "D", true }, { "", "D", true }, { "100000", "X", false }, { "100000", "f", false } };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.tipo) + " " + caso.valor);
        EXPECT_EQ(
            gera->Valida_Campos_Arquivos(QString::fromLatin1(caso.valor), QString::fromLatin1(caso.tipo)),
            caso.esperado);
    }
    // Read once per run: a file removed after the first look-up still answers until the next run.
    QFile::remove(tabelas + QStringLiteral("/MS_SubFuncao.xml"));
    // The file is gone, but the code read earlier still passes.
    EXPECT_TRUE(gera->Valida_Campos_Arquivos(QStringLiteral("122"), QStringLiteral("SF")));
    gera->IniciarEscrita();
    // IniciarEscrita starts a new run, so the tables are read again and the missing file now
    // raises DataSetError.
    EXPECT_THROW(gera->Valida_Campos_Arquivos(QStringLiteral("122"), QStringLiteral("SF")), DataSetError);
}

TEST_F(Validadores, OrgaoDaEntidade)
{
    estado.PastaDados = pasta.filePath(QStringLiteral("dados"));
    QDir().mkpath(estado.PastaDados);
    estado.CodMunic = QStringLiteral("9999");
    // Two organs belong to municipality 9999 and one to 8888, so a look-up must match both
    // municipality and organ code.
    GravarTabela(estado.PastaDados + QStringLiteral("/tipo_orgao.xml"),
        { "CodMunicipio", "Municipio", "CodOrgao", "Orgao", "CodTipoOrgao", "TipoOrgao" },
        { { "9999", "Cidade", "01", "Prefeitura", "02", "Executivo" },
            { "9999", "Cidade", "02", "Câmara", "01", "Legislativo" },
            { "8888", "Outra", "03", "Fundo", "05", "Fundo" } });
    const QString resolverOrgao = QStringLiteral("SICOM > Configurações > Entidade > Campo Órgão ");
    struct Caso
    {
        const char* nome;
        QString codAudesp, tipoFdb;
        QStringList descricoes;
    };
    // The look-up compares the type given with CodTipoOrgao of the row for CodMunic and the organ.
    // Organ "02" in 9999 has type "01", so "02" is reported with "o Certo: \"01\"". Organ "03"
    // belongs only to 8888, so the correct type is empty.
    const QList<Caso> casos {
        { "confere", "01", "02", {} },
        { "tipo diferente", "02", "02",
            { "O Tipo da Unidade Orçamentária da Entidade \"5\" esta diferente dos relacionados pelo TCE "
              "(Informado: \"02\" - o Certo: \"01\")." } },
        { "orgao de outro municipio", "03", "05",
            { "O Tipo da Unidade Orçamentária da Entidade \"5\" esta diferente dos relacionados pelo TCE "
              "(Informado: \"05\" - o Certo: \"\")." } },
        { "orgao vazio e tipo vazio", " ", "",
            { "O código do órgão da Entidade \"5\" não pode ser vazio",
                "O Tipo da Unidade Orçamentária da entidade \"5\" não pode ser vazio" } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        NovoLog();
        // BuscaOrgao returns the given type unchanged in every case, whether or not it matches.
        EXPECT_EQ(gera->BuscaOrgao(QStringLiteral("5"), caso.codAudesp, caso.tipoFdb), caso.tipoFdb);
        EXPECT_EQ(Descricoes(), caso.descricoes);
    }
    NovoLog();
    // A type mismatch fills ARQUIVO and RESOLVER differently from an empty organ, which is checked
    // next.
    gera->BuscaOrgao(QStringLiteral("5"), QStringLiteral("02"), QStringLiteral("09"));
    EXPECT_EQ(Coluna("ARQUIVO"), QStringLiteral("Tipo da Unidade Orçamentária"));
    EXPECT_EQ(Coluna("RESOLVER"), QStringLiteral("SICOM > Configurações > Entidade > Campo Código do Orgao"));
    NovoLog();
    gera->BuscaOrgao(QStringLiteral("5"), QString(), QStringLiteral("02"));
    EXPECT_EQ(Coluna("ARQUIVO"), QStringLiteral("Código do Órgão"));
    EXPECT_EQ(Coluna("RESOLVER"), resolverOrgao);
}

TEST_F(Validadores, OrgaoSemArquivoDeTiposLevantaErro)
{
    estado.PastaDados = pasta.filePath(QStringLiteral("vazia"));
    // Without the organ-type file in PastaDados the look-up raises DataSetError instead of
    // logging.
    EXPECT_THROW(
        gera->BuscaOrgao(QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("02")), DataSetError);
}

TEST_F(Validadores, FragmentoDeContaCorrentePelaChaveContaTce)
{
    estado.ContaTce = QStringLiteral("S");
    // With ContaTce "S" the fragment reads the XML columns through the given alias and fills
    // classes 3 to 5 with fixed codes. It ends with a comma so it can open a select list, and it
    // refers to no other alias.
    const QString comTce = gera->PreparaSQL_ContaCorrente(QStringLiteral("DC"));
    EXPECT_TRUE(comTce.contains(QStringLiteral("coalesce(DC.Agencia_Xml, '0000') end as AGENCIA")));
    EXPECT_TRUE(comTce.contains(QStringLiteral("coalesce(DC.Conta_XML || DC.DV_Conta_xml, '000000000000')")));
    EXPECT_TRUE(comTce.contains(QStringLiteral("when DC.CLASSPI = '4' then '888'")));
    EXPECT_TRUE(comTce.trimmed().endsWith(QLatin1Char(',')));
    EXPECT_FALSE(comTce.contains(QStringLiteral("P.")));

    estado.ContaTce = QStringLiteral("N");
    // With "N" the fragment reads the plain AGENCIA and CONTA columns and takes the class from
    // Classpi.
    const QString semTce = gera->PreparaSQL_ContaCorrente(QStringLiteral("DC"));
    EXPECT_TRUE(semTce.contains(QStringLiteral("coalesce(DC.AGENCIA, '0000')")));
    EXPECT_TRUE(semTce.contains(QStringLiteral("coalesce(DC.CONTA, '000000000000')")));
    EXPECT_TRUE(semTce.contains(QStringLiteral("DC.Classpi as TipoConta,")));

    // An alias that is not a plain name, or is empty, raises std::invalid_argument before any SQL
    // is built.
    EXPECT_THROW(gera->PreparaSQL_ContaCorrente(QStringLiteral("x; drop table y")), std::invalid_argument);
    EXPECT_THROW(gera->PreparaSQL_ContaCorrente(QString()), std::invalid_argument);
}

} // namespace

} // namespace SICOM_UNITY_ID
