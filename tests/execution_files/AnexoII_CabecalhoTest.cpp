/*
 * Tests the Annex II header file generators (IDE, ORGAO, ISI and UOC) against a municipality
 * database seeded by the fixture, checking both the fixed-width bytes written and the log entries
 * raised. Each fixture test may alter the seeded rows with SQL, then call one or more generators
 * with a Contexto built from the window's organ and unit codes. It then reads the file back as raw
 * bytes or as lines, and compares the log's file, field, description, correction hint and record
 * number. Table-driven tests reseed with PreencherMunicipio and clear the log with NovoLog on each
 * pass, so one case's changes and entries do not leak into the next. Two plain tests cover the CPF
 * check and the appointment-code mapping on their own.
 */
#include "common/ArquivoGerado.h"
#include "generation/MunicipioTeste.h"

#include "execution_files/AnexoII_Cabecalho.h"

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::EntradaLog;
using sicom::test::Golden;
using sicom::test::MesmosBytes;

namespace {

// Fixture shared by every TEST_F here: a seeded municipality prepared for Annex II, plus the organ
// and unit codes the window would pass to the ORGAO and UOC generators.
class AnexoIICabecalho : public test::MunicipioFixture
{
protected:
    // Runs before each test, so every test starts from the Annex II preparation and not from
    // another test's leftovers.
    void SetUp() override { Preparar(Anexo::II); }

    // Codes the window holds for the city hall.
    OrgaoUnidadeJanela janela { QStringLiteral("1"), QStringLiteral("1") };

    // Splits a generated file into records. Lines come back without their CRLF ending, which is
    // why line comparisons below omit it while whole-content comparisons include it.
    QList<QByteArray> Linhas(const QString& nome) { return test::LinhasDoArquivo(Conteudo(nome)); }
};

// Expected correction hint for the manager's fields. It uses the same wording that CorrigirPessoa
// builds further down, here for GESTOR code 1.
const QString ResolverGestor = QStringLiteral(
    "Corrigir em Configurações > Responsáveis (GESTOR código 1 da entidade 1): Procure por Gestor.");

// Happy path for the city hall: all four files must match their golden copies byte for byte, with
// an empty log and no lines outside the layout.
TEST_F(AnexoIICabecalho, ArquivosDaPrefeitura)
{
    // IDE and ISI are called with a bare Contexto, while ORGAO and UOC also receive the window's
    // organ and unit codes.
    ANEXO_II_IDE(Contexto());
    ANEXO_II_ORGAO(Contexto(janela.Orgao, janela.Unidade));
    ANEXO_II_ISI(Contexto());
    ANEXO_II_UOC(Contexto(janela.Orgao, janela.Unidade));
    EXPECT_TRUE(MesmosBytes(Golden(QStringLiteral("II_IDE.TXT")), Conteudo(QStringLiteral("IDE.TXT"))));
    EXPECT_TRUE(MesmosBytes(Golden(QStringLiteral("II_ORGAO.TXT")), Conteudo(QStringLiteral("ORGAO.TXT"))));
    EXPECT_TRUE(
        MesmosBytes(Golden(QStringLiteral("II_ISI0217.TXT")), Conteudo(QStringLiteral("ISI0217.TXT"))));
    EXPECT_TRUE(
        MesmosBytes(Golden(QStringLiteral("II_UOC0217.TXT")), Conteudo(QStringLiteral("UOC0217.TXT"))));
    // An empty log is the point of this test. Any entry means the seeded data tripped a check.
    EXPECT_EQ(Log(), QList<EntradaLog>());
    EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
    // One generated-file entry per generator called above. The fourth reports seven lines, which
    // agrees with the seven UOC lines counted in CamposDosResponsaveis.
    ASSERT_EQ(gera->LstArqs().size(), 4);
    EXPECT_EQ(gera->LstArqs().at(3).Linhas, QStringLiteral("7"));
    EXPECT_EQ(gera->LstArqs().at(3).Estado, EstadoArquivo::ComSucesso);
}

// Entity 9 is not in the seed. IDE writes nothing, while ORGAO and UOC still write their trailer,
// and each of the latter two logs one entry.
TEST_F(AnexoIICabecalho, EntidadeInexistente)
{
    estado.CodENTIDADE = QStringLiteral("9");
    ANEXO_II_IDE(Contexto());
    ANEXO_II_ORGAO(Contexto(janela.Orgao, janela.Unidade));
    ANEXO_II_UOC(Contexto(janela.Orgao, janela.Unidade));
    EXPECT_EQ(Conteudo(QStringLiteral("IDE.TXT")), QByteArray());
    // A trailer alone is "99", then 405 blanks, then sequence 000001. That is 2 + 405 + 6 = 413
    // bytes, the same width as a full ORGAO record checked in GestorDoOrgao.
    EXPECT_EQ(Conteudo(QStringLiteral("ORGAO.TXT")), "99" + QByteArray(405, ' ') + "000001\r\n");
    // The UOC trailer is 2 + 382 + 6 = 390 bytes, matching the width every UOC line is held to in
    // FalhasDosResponsaveis.
    EXPECT_EQ(Conteudo(QStringLiteral("UOC0217.TXT")), "99" + QByteArray(382, ' ') + "000001\r\n");
    // Record number 1 in both entries is the trailer, since it is the only record written. IDE
    // adds no entry even though its file is empty.
    const QList<EntradaLog> esperado {
        { "ORGAO.TXT", QStringLiteral("Orgão da Entidade"),
            QStringLiteral("Não existe cadastro de Orgão da entidade 9 Origem: entidade 9."),
            QStringLiteral("Corrigir em Configurações > Entidades (entidade 9): campo Órgão"), 1 },
        { "UOC0217.TXT", QStringLiteral("Unidades Orçamentárias"),
            QStringLiteral(
                "Nenhuma Unidade orçamentária foi Encontrada com cadastro de PPA/LDO.  Origem: entidade 9."),
            "Corrigir em Módulo PPA/LDO > Programas PPA (entidade 9).", 1 },
    };
    EXPECT_EQ(Log(), esperado);
    EXPECT_EQ(gera->LstArqs().at(0).Linhas, QStringLiteral("1"));
}

// An empty municipality code still yields the single 28-byte IDE line with its fixed opening. The
// problem shows up only as a log entry against record 1.
TEST_F(AnexoIICabecalho, IdeSemCodigoDoMunicipio)
{
    estado.CodMunic.clear();
    ANEXO_II_IDE(Contexto());
    const QList<QByteArray> linhas = Linhas(QStringLiteral("IDE.TXT"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas[0].startsWith("1000000120170"));
    EXPECT_EQ(linhas[0].size(), 28);
    const QList<EntradaLog> esperado { { "IDE.TXT", QStringLiteral("Código do Municipio"),
        QStringLiteral("O código do municipio não pode ser vazio Origem: município."),
        QStringLiteral("Corrigir em Configurações > Municipio/Orgão (município): campo Municipio"), 1 } };
    EXPECT_EQ(Log(), esperado);
}

// Checks the manager's record in ORGAO: the mandate period it writes and the entries raised for
// each missing or empty field.
TEST_F(AnexoIICabecalho, GestorDoOrgao)
{
    struct Caso
    {
        const char* nome;
        const char* alteracao;
        QString exercicio;
        QStringList descricoes;
        QByteArray periodo; // positions 16 to 31 of the record
    };
    const QString sufixo = QStringLiteral("Empresa/Orgão: 1/1 Origem: GESTOR código 1 da entidade 1.");
    const QList<Caso> casos {
        { "datas preenchidas", nullptr, "2017", {}, "0102201728022017" },
        { "fevereiro bissexto", nullptr, "2016", {}, "0102201629022016" },
        { "sem fim de mandato", "UPDATE RESPONSAVEIS SET DATA_FIM = NULL WHERE CODIGO = 1", "2017",
            { "A Data Fim de Mandato do GESTOR esta sem preenchimento. " + sufixo }, "0102201700000000" },
        { "sem inicio de mandato", "UPDATE RESPONSAVEIS SET DATA_INICIO = NULL WHERE CODIGO = 1", "2017",
            { "A Data Inicio de Mandato do GESTOR esta sem preenchimento. " + sufixo }, "0000000028022017" },
        { "endereco incompleto",
            "UPDATE RESPONSAVEIS SET ENDERECO = NULL, BAIRRO = ' ', CEP = NULL, MUNICIPIO = NULL, ESTADO = "
            "NULL, "
            "CPF = NULL, CARGO = '' WHERE CODIGO = 1",
            "2017",
            { QStringLiteral("O Logradouro Residêncial do GESTOR esta sem preenchimento. ") + sufixo,
                QStringLiteral("O Bairro Residêncial do GESTOR esta sem preenchimento. ") + sufixo,
                QStringLiteral("O CEP Residêncial do GESTOR esta sem preenchimento. ") + sufixo,
                QStringLiteral("A Cidade Residêncial do GESTOR esta sem preenchimento. ") + sufixo,
                QStringLiteral("O Estado Residêncial do GESTOR esta sem preenchimento. ") + sufixo,
                QStringLiteral("O CPF do GESTOR esta sem preenchimento. ") + sufixo,
                QStringLiteral("O Cargo do GESTOR esta sem preenchimento. ") + sufixo },
            "0102201728022017" },
        { "entidade sem CNPJ", "UPDATE TABEMPRESA SET CGC = NULL WHERE EMPRESA = 1", "2017",
            { QStringLiteral(
                "O número do CNPJ da entidade PREFEITURA MUNICIPAL DE SÃO JOÃO não pode ser vazio Origem: "
                "entidade 1.") },
            "0102201728022017" },
    };
    // The database is reseeded on every pass, so a previous case's UPDATE (for example the nulled
    // CGC) cannot affect later cases.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        test::PreencherMunicipio(*banco);
        // A null alteration means the seeded rows are used unchanged.
        if (caso.alteracao)
            banco->Execute(QString::fromLatin1(caso.alteracao));
        // The exercise is set before generating because the period's last day depends on it, as
        // the 2016 case shows.
        estado.Exerc = caso.exercicio;
        // Clears the log so Descricoes holds only this case's entries.
        NovoLog();
        ANEXO_II_ORGAO(Contexto(janela.Orgao, janela.Unidade));
        // Descriptions must match in count and order. For the incomplete address, the seven fields
        // are reported street, neighbourhood, CEP, city, state, CPF and then role.
        EXPECT_EQ(Descricoes(), caso.descricoes);
        const QList<QByteArray> linhas = Linhas(QStringLiteral("ORGAO.TXT"));
        ASSERT_EQ(linhas.size(), 2);
        // mid is zero-based, so mid(15, 16) takes the 16 bytes at positions 16 to 31. A missing
        // date fills its own half with zeros and leaves the other half intact.
        EXPECT_EQ(linhas[0].mid(15, 16), caso.periodo);
        EXPECT_EQ(linhas[0].size(), 413);
        // The trailer's sequence is 000002 because the manager's record comes first.
        EXPECT_EQ(linhas[1], "99" + QByteArray(405, ' ') + "000002");
    }
    // Only the last case's entry is still in the log after the loop, because NovoLog ran before
    // it.
    ASSERT_EQ(Log().size(), 1); // the last case: the entity's CNPJ
    EXPECT_EQ(Log().at(0).resolver,
        QStringLiteral("Corrigir em Configurações > Entidades (entidade 1): aba Dados Entidade, campo CNPJ"));
    EXPECT_EQ(Log().at(0).campo, QStringLiteral("CNPJ da Entidade"));
}

// A value that fails its field check names whose value it is and the register where it is
// corrected, whichever register of this program it comes from.
TEST_F(AnexoIICabecalho, ChecagemDeCampoNomeiaALinhaEAJanela)
{
    // Each case alters one value so that it holds a non-digit character, then lists every file and
    // field pair expected to report it.
    struct Caso
    {
        const char* nome;
        const char* alteracao;
        QList<std::pair<QString, QString>> arquivosECampos; // one entry each
        QString valor;
        QString origem;
        QString janela;
    };
    const QString responsaveis = QStringLiteral("Configurações > Responsáveis");
    // The manager's CEP reaches both files, in the order the generators run, under a different
    // field name in each. The accountant's CEP reaches only UOC, and the entity's CNPJ only ORGAO.
    const QList<Caso> casos {
        // The manager goes to ORGAO and, as a person of the unit, to UOC.
        { "CEP do gestor", "UPDATE RESPONSAVEIS SET CEP = '7999O000' WHERE CODIGO = 1",
            { { "ORGAO.TXT", QStringLiteral("CEP Residêncial") }, { "UOC0217.TXT", "CEP" } }, "7999O000",
            QStringLiteral("GESTOR código 1 da entidade 1"), responsaveis },
        { "CEP do contador", "UPDATE RESPONSAVEIS SET CEP = '7999O000' WHERE CODIGO = 3",
            { { "UOC0217.TXT", "CEP" } }, "7999O000", QStringLiteral("CONTADOR código 3 da entidade 1"),
            responsaveis },
        { "CNPJ da entidade", "UPDATE TABEMPRESA SET CGC = '11.222.333/0001-8I' WHERE EMPRESA = 1",
            { { "ORGAO.TXT", "CNPJ da Entidade" } }, "11.222.333/0001-8I", QStringLiteral("entidade 1"),
            QStringLiteral("Configurações > Entidades") },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        test::PreencherMunicipio(*banco);
        banco->Execute(QString::fromLatin1(caso.alteracao));
        // ORGAO and UOC both run for each case, so the entry count must equal the pairs listed. An
        // extra or missing report in either file fails.
        NovoLog();
        ANEXO_II_ORGAO(Contexto(janela.Orgao, janela.Unidade));
        ANEXO_II_UOC(Contexto(janela.Orgao, janela.Unidade));
        const QList<EntradaLog> log = Log();
        ASSERT_EQ(log.size(), caso.arquivosECampos.size());
        for (int i = 0; i < log.size(); ++i) {
            const EntradaLog& entrada = log.at(i);
            EXPECT_EQ(entrada.arquivo, caso.arquivosECampos.at(i).first);
            EXPECT_EQ(entrada.campo, caso.arquivosECampos.at(i).second);
            // The description opens with the offending value in quotes and ends with its origin.
            // For example, the manager case ends with " Origem: GESTOR código 1 da entidade 1.".
            EXPECT_TRUE(entrada.descricao.startsWith(QStringLiteral("O valor \"%1\"").arg(caso.valor)))
                << entrada;
            EXPECT_TRUE(entrada.descricao.endsWith(QStringLiteral(" Origem: ") + caso.origem + u'.'))
                << entrada;
            // The hint names the window and the origin. For the CNPJ case it reads "Corrigir em
            // Configurações > Entidades (entidade 1): o leiaute do TCE admite somente números
            // neste campo.".
            EXPECT_EQ(entrada.resolver,
                QStringLiteral("Corrigir em %1 (%2): o leiaute do TCE admite somente números neste campo.")
                    .arg(caso.janela, caso.origem));
        }
    }
}

// Null neighbourhood, address number and area code must not stop the manager's record from being
// written.
TEST_F(AnexoIICabecalho, GestorComCamposVaziosAindaEscreveALinha)
{
    banco->Execute(QStringLiteral("UPDATE RESPONSAVEIS SET BAIRRO = NULL, NUMERO = NULL, DDDFONE = NULL "
                                  "WHERE CODIGO = 1"));
    ANEXO_II_ORGAO(Contexto(janela.Orgao, janela.Unidade));
    const QList<QByteArray> linhas = Linhas(QStringLiteral("ORGAO.TXT"));
    ASSERT_EQ(linhas.size(), 2);
    // The 50-byte street field keeps the comma even with no number after it, padded with 35
    // blanks.
    EXPECT_EQ(linhas[0].mid(197, 50), "RUA DAS FLORES," + QByteArray(35, ' '));
    // The null neighbourhood becomes 20 blanks.
    EXPECT_EQ(linhas[0].mid(247, 20), QByteArray(20, ' '));
    EXPECT_EQ(linhas[0].mid(297, 10), "0034211001"); // area code missing: zero-filled
    // Of the three nulled fields, only the neighbourhood is reported. The missing number and area
    // code raise no entry.
    ASSERT_EQ(Log().size(), 1);
    EXPECT_EQ(Log().at(0).campo, QStringLiteral("Bairro Residêncial"));
    EXPECT_EQ(Log().at(0).resolver, ResolverGestor);
    // Record 1 is the manager's line, the first in the file.
    EXPECT_EQ(Log().at(0).registro, 1);
}

// With no GESTOR row, ORGAO writes only its trailer. The single entry points to the register as a
// whole rather than to a person.
TEST_F(AnexoIICabecalho, SemGestorSoTrailer)
{
    banco->Execute(QStringLiteral("DELETE FROM RESPONSAVEIS WHERE TIPO_RELAT = 'GESTOR'"));
    ANEXO_II_ORGAO(Contexto(janela.Orgao, janela.Unidade));
    EXPECT_EQ(Conteudo(QStringLiteral("ORGAO.TXT")), "99" + QByteArray(405, ' ') + "000001\r\n");
    const QList<EntradaLog> esperado { { "ORGAO.TXT", "Responsaveis",
        QStringLiteral("Nenhum Responsavel Gestor foi cadastrado. Empresa/Orgão: 1/1 Origem: entidade 1."),
        QStringLiteral("Corrigir em Configurações > Responsáveis (entidade 1)."), 1 } };
    EXPECT_EQ(Log(), esperado);
}

// An entity type that disagrees with the type file raises one entry, and the record still carries
// the entity's own type, zero-padded to two digits.
TEST_F(AnexoIICabecalho, OrgaoComTipoDiferenteDoArquivoDeTipos)
{
    banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE = '3' WHERE EMPRESA = 1"));
    ANEXO_II_ORGAO(Contexto(janela.Orgao, janela.Unidade));
    ASSERT_EQ(Log().size(), 1);
    EXPECT_EQ(Log().at(0).campo, QStringLiteral("Tipo da Unidade Orçamentária"));
    // The type stored for the entity is written, not the file's.
    EXPECT_EQ(Linhas(QStringLiteral("ORGAO.TXT")).at(0).mid(81, 2), "03");
}

// ------------------------------------------------------------------------- UOC

const QString Procure = QStringLiteral("Procure por ");

// An entry on a person of the responsible register: its row and the window, then the hint.
QString DaPessoa(const QString& tipo, int codigo)
{
    // Origin suffix for a person, with the entity fixed at 1. For example, DaPessoa("ORDENADOR",
    // 2) gives " Origem: ORDENADOR código 2 da entidade 1.".
    return QStringLiteral(" Origem: %1 código %2 da entidade 1.").arg(tipo).arg(codigo);
}

// Correction hint for a person. For example, CorrigirPessoa("CONTADOR", 3, Procure + "CONTADOR >
// UF do CRC.") gives "Corrigir em Configurações > Responsáveis (CONTADOR código 3 da entidade 1):
// Procure por CONTADOR > UF do CRC.".
QString CorrigirPessoa(const QString& tipo, int codigo, const QString& dica)
{
    return QStringLiteral("Corrigir em Configurações > Responsáveis (%1 código %2 da entidade 1): %3")
        .arg(tipo)
        .arg(codigo)
        .arg(dica);
}

// An entry on the entity's responsible people as a whole.
const QString kDaEntidade1 = QStringLiteral(" Origem: entidade 1.");
// Used when a whole role or the whole register is missing, so there is no person's code to name.
const QString kResponsaveisDaEntidade1
    = QStringLiteral("Corrigir em Configurações > Responsáveis (entidade 1).");

// Runs UOC over faulty responsible-person data and checks the exact log together with the sequence
// of record types written.
TEST_F(AnexoIICabecalho, FalhasDosResponsaveis)
{
    struct Caso
    {
        const char* nome;
        QStringList alteracoes;
        QList<EntradaLog> log;
        QByteArray tipos; // record types written, in order
    };
    const QString arq = QStringLiteral("UOC0217.TXT");
    // In the seed, types appear as 10, then 11 for the manager and for the spender, then 12, 13
    // and 14, then the trailer. So "1011111213149" means seven lines, and a record number in the
    // log is the line's position: the spender is 3, internal control is 5 and the legal department
    // is 6.
    const QList<Caso> casos {
        { "cpf invalido", { "UPDATE RESPONSAVEIS SET CPF = '200.300.400-95' WHERE CODIGO = 2" },
            { { arq, "CPF",
                QStringLiteral("CPF do ORDENADOR esta inválido. Código da Empresa/Responsável: 1/2")
                    + DaPessoa("ORDENADOR", 2),
                CorrigirPessoa("ORDENADOR", 2, Procure + "ORDENADOR > CPF."), 3 } },
            "1011111213149" },
        { "cpf vazio e campos vazios",
            { "UPDATE RESPONSAVEIS SET CPF = NULL, EMAIL = NULL, NUMERO = '', ESTADO = NULL WHERE CODIGO = "
              "4" },
            { { arq, "CPF",
                  QStringLiteral(
                      "CPF do CONTROLE INTERNO esta sem preenchimento. Código da Empresa/Responsável: 1/4")
                      + DaPessoa("CONTROLE INTERNO", 4),
                  CorrigirPessoa("CONTROLE INTERNO", 4, Procure + "CONTROLE INTERNO > CPF."), 5 },
                { arq, "E-Mail",
                    QStringLiteral("E-Mail do CONTROLE INTERNO esta sem preenchimento. Código da "
                                   "Empresa/Responsável: 1/4")
                        + DaPessoa("CONTROLE INTERNO", 4),
                    CorrigirPessoa("CONTROLE INTERNO", 4, Procure + "CONTROLE INTERNO > E-Mail."), 5 },
                { arq, QStringLiteral("Nº do Endereço"),
                    QStringLiteral("Nº do Endereço do CONTROLE INTERNO esta sem preenchimento. Código da "
                                   "Empresa/Responsável: 1/4")
                        + DaPessoa("CONTROLE INTERNO", 4),
                    CorrigirPessoa("CONTROLE INTERNO", 4,
                        Procure + QStringLiteral("CONTROLE INTERNO > Numero do Endereço.")),
                    5 },
                { arq, "Estado",
                    QStringLiteral("Estado do CONTROLE INTERNO esta sem preenchimento. Código da "
                                   "Empresa/Responsável: 1/4")
                        + DaPessoa("CONTROLE INTERNO", 4),
                    CorrigirPessoa(
                        "CONTROLE INTERNO", 4, Procure + "CONTROLE INTERNO > Estado do Municipio."),
                    5 } },
            "1011111213149" },
        { "dois ordenadores na mesma data",
            { "INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, TIPO_RELAT, PROVIMENTO, CPF, "
              "ENDERECO, "
              "NUMERO, BAIRRO, MUNICIPIO, ESTADO, CEP, DDDFONE, FONE, EMAIL, DATA_INICIO, DATA_FIM) SELECT "
              "EMPRESA, 6, 'OUTRO ORDENADOR', CARGO, TIPO_RELAT, PROVIMENTO, '600.700.800-20', ENDERECO, "
              "NUMERO, "
              "BAIRRO, MUNICIPIO, ESTADO, CEP, DDDFONE, FONE, EMAIL, DATA_INICIO, DATA_FIM FROM RESPONSAVEIS "
              "WHERE CODIGO = 2" },
            { { arq, "Registro Duplicado",
                QStringLiteral("Existe mais de 1 ORDENADOR cadastrado. Empresa: 1")
                    + DaPessoa("ORDENADOR", 6),
                CorrigirPessoa("ORDENADOR", 6, Procure + "ORDENADOR."), 4 } },
            "101111111213149" },
        { "contador terceirizado sem CNPJ",
            { "UPDATE RESPONSAVEIS SET CNPJ_EMPRESA_TERC = NULL, CRC = NULL, UF_CRC = NULL WHERE CODIGO = "
              "3" },
            { { arq, "Numero do CRC",
                  QStringLiteral(
                      "Numero do CRC do CONTADOR esta sem preenchimento. Código da Empresa/Responsável: "
                      "1/3")
                      + DaPessoa("CONTADOR", 3),
                  CorrigirPessoa("CONTADOR", 3, Procure + "CONTADOR > Numero do CRC."), 4 },
                { arq, "UF do CRC",
                    QStringLiteral(
                        "UF do CRC do CONTADOR esta sem preenchimento. Código da Empresa/Responsável: 1/3")
                        + DaPessoa("CONTADOR", 3),
                    CorrigirPessoa("CONTADOR", 3, Procure + "CONTADOR > UF do CRC."), 4 },
                { arq, "CNPJ da Empresa Terceirizada",
                    QStringLiteral(
                        "CNPJ da empresa terceirizada do contador com preenchimento obrigatório. Código "
                        "da Empresa/Responsável: 1/3")
                        + DaPessoa("CONTADOR", 3),
                    CorrigirPessoa("CONTADOR", 3, Procure + "Contador > Campo CNPJ da Empresa Terceirizada."),
                    4 } },
            "1011111213149" },
        { "contador efetivo sem CNPJ",
            { "UPDATE RESPONSAVEIS SET CNPJ_EMPRESA_TERC = NULL, PROVIMENTO = 'CARGO EFETIVO' WHERE CODIGO = "
              "3" },
            {}, "1011111213149" },
        { "juridico com letras e sem provimento",
            { "UPDATE RESPONSAVEIS SET CRC = 'OAB12345', PROVIMENTO = 'OUTRO', DATA_FIM = NULL WHERE CODIGO "
              "= 5" },
            { { arq, "Data Inicio/Fim de Mandato",
                  QStringLiteral(
                      "A Data Inicio ou Fim de Mandato do Setor Juridico esta sem preenchimento. Código "
                      "da Empresa/Responsável: 1/5")
                      + DaPessoa("SETOR JURIDICO", 5),
                  CorrigirPessoa(
                      "SETOR JURIDICO", 5, Procure + "Setor Juridico > Campo Data Inicio ou Fim de Mandato."),
                  6 },
                { arq, "Numero do CRC",
                    QStringLiteral(
                        "Numero do CRC do SETOR JURIDICO com caracteres inválidos (Necessário somente "
                        "Numeros). Código da Empresa/Responsável: 1/5")
                        + DaPessoa("SETOR JURIDICO", 5),
                    CorrigirPessoa("SETOR JURIDICO", 5, Procure + "SETOR JURIDICO > Numero do CRC."), 6 },
                { arq, QStringLiteral("Situação do Cargo"),
                    QStringLiteral("Situação do Cargo do SETOR JURIDICO esta sem preenchimento. Código da "
                                   "Empresa/Responsável: 1/5")
                        + DaPessoa("SETOR JURIDICO", 5),
                    CorrigirPessoa(
                        "SETOR JURIDICO", 5, Procure + QStringLiteral("SETOR JURIDICO > Situação do Cargo.")),
                    6 },
                // The letters reach the numeric OAB field; the court would refuse the line.
                { arq, "Numero da OAB",
                    QStringLiteral(
                        "O valor \"OAB12345\" do campo numérico \"Numero da OAB\" tem caracteres que "
                        "não são dígitos e foi gravado como \"OAB12345\". Origem: SETOR JURIDICO código 5 da "
                        "entidade 1."),
                    QStringLiteral("Corrigir em Configurações > Responsáveis (SETOR JURIDICO código 5 da "
                                   "entidade 1): o leiaute do TCE admite somente números neste campo."),
                    6 } },
            "1011111213149" },
        { "so o gestor",
            { "DELETE FROM RESPONSAVEIS WHERE CODIGO > 1",
                "UPDATE RESPONSAVEIS SET DATA_INICIO = NULL WHERE CODIGO = 1" },
            { { arq, "Data Inicio/Fim de Mandato",
                  QStringLiteral("A Data Inicio ou Fim de Mandato do GESTOR ou ORDENADOR de Despesa esta sem "
                                 "preenchimento. Código da Empresa/Responsável: 1/1")
                      + DaPessoa("GESTOR", 1),
                  CorrigirPessoa(
                      "GESTOR", 1, Procure + "Gestor ou Ordenador > Campo Data Inicio ou Fim de Mandato."),
                  2 },
                { arq, "Contador",
                    QStringLiteral("Responsavel Contador não foi cadastrado.Empresa: 1") + kDaEntidade1,
                    kResponsaveisDaEntidade1, 3 },
                { arq, "Controle Interno",
                    QStringLiteral("Responsavel Controle Interno não foi cadastrado.Empresa: 1")
                        + kDaEntidade1,
                    kResponsaveisDaEntidade1, 3 },
                { arq, "Setor Juridico",
                    QStringLiteral("Responsavel Setor Juridico não foi cadastrado.Empresa: 1") + kDaEntidade1,
                    kResponsaveisDaEntidade1, 3 } },
            "10119" },
        { "nenhum responsavel", { "DELETE FROM RESPONSAVEIS" },
            { { arq, "Responsaveis",
                QStringLiteral("Nenhum Responsavel foi cadastrado. Empresa: 1") + kDaEntidade1,
                kResponsaveisDaEntidade1, 2 } },
            "109" },
        { "sem ordenador nem gestor", { "DELETE FROM RESPONSAVEIS WHERE CODIGO IN (1, 2)" },
            { { arq, "Ordenador/Gestor",
                QStringLiteral("Responsavel Ordenador/Gestor não foi cadastrado. Empresa: 1") + kDaEntidade1,
                kResponsaveisDaEntidade1, 5 } },
            "10121314"
            "9" },
    };
    // Alterations run in the listed order. "so o gestor" relies on deleting the others before
    // nulling the manager's start date.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        test::PreencherMunicipio(*banco);
        for (const QString& alteracao : caso.alteracoes)
            banco->Execute(alteracao);
        NovoLog();
        ANEXO_II_UOC(Contexto(janela.Orgao, janela.Unidade));
        EXPECT_EQ(Log(), caso.log);
        QByteArray tipos;
        const QList<QByteArray> linhas = Linhas(QStringLiteral("UOC0217.TXT"));
        for (int i = 0; i < linhas.size(); ++i) {
            // Every UOC line is 390 bytes wide.
            EXPECT_EQ(linhas[i].size(), 390) << "linha " << i + 1;
            // The last six bytes number the lines from 1. For example, the third line ends in
            // "000003".
            EXPECT_EQ(linhas[i].right(6), QByteArray::number(i + 1).rightJustified(6, '0'));
            // The trailer's "99" is shortened to "9", so each case's expected type sequence fits
            // in one string.
            tipos += linhas[i].left(2) == "99" ? QByteArray("9") : linhas[i].left(2);
        }
        EXPECT_EQ(tipos, caso.tipos);
    }
}

// Checks the accountant's and legal department's fields in UOC, including truncation and
// appointment codes.
TEST_F(AnexoIICabecalho, CamposDosResponsaveis)
{
    banco->Execute(QStringLiteral("UPDATE RESPONSAVEIS SET CNPJ_EMPRESA_TERC = NULL, PROVIMENTO = 'CARGO "
                                  "EFETIVO', CRC = 'MS-0123456789' WHERE CODIGO = 3"));
    banco->Execute(
        QStringLiteral("UPDATE RESPONSAVEIS SET PROVIMENTO = 'TERC. PESSOA FISICA' WHERE CODIGO = 5"));
    // This accountant belongs to entity 2, so it must not appear. Entity 1's file stays at seven
    // lines: header, five people and trailer.
    banco->Execute(QStringLiteral("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT, CPF) "
                                  "VALUES (2, 9, 'DE OUTRA ENTIDADE', 'CONTADOR', '600.700.800-20')"));
    ANEXO_II_UOC(Contexto(janela.Orgao, janela.Unidade));
    const QList<QByteArray> linhas = Linhas(QStringLiteral("UOC0217.TXT"));
    ASSERT_EQ(linhas.size(), 7);
    // Accountant: the CRC is cut to eleven, appointment "01", the firm's CNPJ zero-filled.
    EXPECT_EQ(linhas[3].mid(83, 11), "MS-01234567");
    EXPECT_EQ(linhas[3].mid(96, 2), "01");
    EXPECT_EQ(linhas[3].mid(98, 14), "00000000000000");
    // Legal department: appointment "03".
    EXPECT_EQ(linhas[5].mid(93, 2), "03");
    // The mandate written is the month's, whatever the person's own dates.
    EXPECT_EQ(linhas[1].mid(17, 17), "01022017228022017");
    EXPECT_TRUE(Log().isEmpty()); // a text longer than its field is simply cut
}

// Varies the window's organ and unit codes and checks both the entries raised and how the codes
// open the first two records.
TEST_F(AnexoIICabecalho, UnidadeDaJanela)
{
    struct Caso
    {
        const char* nome;
        OrgaoUnidadeJanela janela;
        QStringList descricoes;
        QByteArray inicio;
    };
    const QString prefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO");
    // Each line opens with the record type and then the organ and unit as two digits each. Codes
    // 12 and 34 give "101234", and an empty or zero unit with organ 1 gives "100100".
    const QList<Caso> casos {
        { "unidade zero", { "1", "0" },
            { QStringLiteral("O código da unidade não pode ser igual a zero.  Origem: entidade 1.") },
            "100100" },
        { "unidade vazia", { "1", "" },
            { QStringLiteral("O código da unidade ") + prefeitura
                    + QStringLiteral(" não pode ser vazio Origem: entidade 1."),
                QStringLiteral("O código da unidade não pode ser igual a zero.  Origem: entidade 1.") },
            "100100" },
        { "orgao vazio", { "", "1" },
            { QStringLiteral("O código do órgão da unidade ") + prefeitura
                + QStringLiteral(" não pode ser vazio Origem: entidade 1.") },
            "100001" },
        { "codigos de dois digitos", { "12", "34" }, {}, "101234" },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        NovoLog();
        // This test does not reseed. Leaving only the manager keeps the file short, and the DELETE
        // is harmless when repeated.
        banco->Execute(QStringLiteral("DELETE FROM RESPONSAVEIS WHERE CODIGO > 1"));
        ANEXO_II_UOC(Contexto(caso.janela.Orgao, caso.janela.Unidade));
        QStringList descricoes = Descricoes();
        // Entries about the deleted roles all start with "Responsavel ", so they are dropped to
        // compare only the unit checks.
        descricoes.removeIf([](const QString& d) { return d.startsWith(QStringLiteral("Responsavel ")); });
        EXPECT_EQ(descricoes, caso.descricoes);
        const QList<QByteArray> linhas = Linhas(QStringLiteral("UOC0217.TXT"));
        ASSERT_GE(linhas.size(), 2);
        EXPECT_TRUE(linhas[0].startsWith(caso.inicio));
        // The second line is type 11 and repeats the same organ and unit digits.
        EXPECT_TRUE(linhas[1].startsWith("11" + caso.inicio.mid(2)));
    }
}

// With organ " " and unit "00", the first entry concerns the organ and the second the unit. Both
// point to the entity's register.
TEST_F(AnexoIICabecalho, OndeCorrigirOsCodigosDaUnidade)
{
    banco->Execute(QStringLiteral("DELETE FROM RESPONSAVEIS WHERE CODIGO > 1"));
    ANEXO_II_UOC(Contexto(QStringLiteral(" "), QStringLiteral("00")));
    const QList<EntradaLog> log = Log();
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log.at(0).campo, QStringLiteral("Código do Órgão"));
    EXPECT_EQ(log.at(0).resolver,
        QStringLiteral("Corrigir em Configurações > Entidades (entidade 1): campo Órgão"));
    EXPECT_EQ(log.at(1).campo, QStringLiteral("Código da Unidade"));
    // The unit hint echoes the organ as given, so the single blank appears after "Orgão: ".
    EXPECT_EQ(log.at(1).resolver,
        QStringLiteral("Corrigir em Configurações > Entidades (entidade 1): campo Unidade. Orgão:  "));
    EXPECT_EQ(log.at(1).registro, 1);
}

// Unit selection depends on the start date of the law that included the plan action. A later start
// leaves entity 2 with only a trailer.
TEST_F(AnexoIICabecalho, EntidadeSemAcoesDoPlano)
{
    // The chamber's only action was included by a law in force after 1 January.
    estado.CodENTIDADE = QStringLiteral("2");
    ANEXO_II_UOC(Contexto(QStringLiteral("2"), QStringLiteral("2")));
    EXPECT_EQ(Conteudo(QStringLiteral("UOC0217.TXT")), "99" + QByteArray(382, ' ') + "000001\r\n");
    EXPECT_EQ(Descricoes(),
        QStringList { QStringLiteral(
            "Nenhuma Unidade orçamentária foi Encontrada com cadastro de PPA/LDO.  Origem: entidade 2.") });
    // Once the law is in force on 1 January, the chamber has its unit, with its consolidation number.
    banco->Execute(QStringLiteral("UPDATE PPA_CADASTRO SET DTINIALT = '2017-01-01' WHERE CODLEI = 3"));
    // The second run rewrites the file, so it now holds two lines, the first carrying "03" at
    // positions 57 and 58.
    ANEXO_II_UOC(Contexto(QStringLiteral("2"), QStringLiteral("2")));
    const QList<QByteArray> linhas = Linhas(QStringLiteral("UOC0217.TXT"));
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].mid(56, 2), "03");
}

// A generator whose file is unchecked creates no file and logs nothing.
TEST_F(AnexoIICabecalho, ArquivoDesmarcadoNaoCriaNada)
{
    Marcar(QStringLiteral("UOC"), false);
    Marcar(QStringLiteral("ORGAO"), false);
    ANEXO_II_ORGAO(Contexto(janela.Orgao, janela.Unidade));
    ANEXO_II_UOC(Contexto(janela.Orgao, janela.Unidade));
    EXPECT_FALSE(Existe(QStringLiteral("ORGAO.TXT")));
    EXPECT_FALSE(Existe(QStringLiteral("UOC0217.TXT")));
    EXPECT_TRUE(Log().isEmpty());
}

// The accepted cases show CPFs taken with or without punctuation. The rejected cases break each
// check digit separately, use repeated digits, have too few digits, or are empty or non-numeric.
TEST(CpfValido, RegraPublicada)
{
    struct Caso
    {
        const char* cpf;
        bool valido;
    };
    const Caso casos[] = {
        { "529.982.247-25", true },
        { "52998224725", true },
        { "111.444.777-35", true },
        { "529.982.247-26", false }, // second digit
        { "529.982.247-15", false }, // first digit
        { "111.111.111-11", false }, // equal digits
        { "00000000000", false },
        { "5299822472", false }, // ten digits
        { "", false },
        { "ABC", false },
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(CpfValido(QLatin1String(caso.cpf)), caso.valido) << caso.cpf;
}

TEST(CodigoProvimento, Correspondencia)
{
    EXPECT_EQ(CodigoProvimento(QStringLiteral("CARGO EFETIVO")), QStringLiteral("01"));
    EXPECT_EQ(CodigoProvimento(QStringLiteral("CARGO COMISSÃO")), QStringLiteral("02"));
    EXPECT_EQ(CodigoProvimento(QStringLiteral("TERC. PESSOA FISICA")), QStringLiteral("03"));
    EXPECT_EQ(CodigoProvimento(QStringLiteral("TERC.PESSOA JURIDICA")), QStringLiteral("04"));
    EXPECT_EQ(CodigoProvimento(QStringLiteral("CARGO COMISSAO")), QString());
    EXPECT_EQ(CodigoProvimento(QString()), QString());
}

} // namespace

namespace {

// A person registered without a role cannot be sent (the court needs the role), but the user
// must hear of it instead of finding the person silently missing.
TEST_F(AnexoIICabecalho, ResponsavelSemTipoERegistrado)
{
    // Runs once with a null role and once with a blank one. Both must be treated as missing.
    for (const QVariant& tipo : { QVariant(), QVariant(QStringLiteral("  ")) }) {
        SCOPED_TRACE(tipo.isNull() ? "nulo" : "em branco");
        NovoLog();
        // The database is not reseeded between passes. Deleting code 9 first keeps the second
        // insert from adding a second row for that code.
        banco->Execute(QStringLiteral("DELETE FROM RESPONSAVEIS WHERE CODIGO = 9"));
        test::InserirPessoa(*banco, 1, 9, QStringLiteral("GESTOR"), QStringLiteral("MARIA SEM PAPEL"),
            QStringLiteral("52998224725"), QStringLiteral("CARGO EFETIVO"));
        banco->Execute(QStringLiteral("UPDATE RESPONSAVEIS SET TIPO_RELAT = ? WHERE CODIGO = 9"), { tipo });
        const QByteArray antes = Conteudo(QStringLiteral("UOC0217.TXT"));
        ANEXO_II_UOC(Contexto(janela.Orgao, janela.Unidade));
        // One entry per pass, naming the person's code and the Tipo field to fix.
        const test::EntradaLog esperado { QStringLiteral("UOC0217.TXT"),
            QStringLiteral("Tipo do Responsável"),
            QStringLiteral(
                "O responsável MARIA SEM PAPEL não tem tipo (Gestor, Ordenador, Contador, Controle "
                "Interno ou Setor Juridico) e não foi enviado. Código da Empresa/Responsável: 1/9 Origem: "
                "responsável código 9 da entidade 1."),
            QStringLiteral(
                "Corrigir em Configurações > Responsáveis (responsável código 9 da entidade 1): campo Tipo."),
            2 };
        EXPECT_EQ(Log(), QList<test::EntradaLog> { esperado });
        // The person is left out of the file, not written with an empty role.
        EXPECT_FALSE(Conteudo(QStringLiteral("UOC0217.TXT")).contains("MARIA SEM PAPEL"));
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
