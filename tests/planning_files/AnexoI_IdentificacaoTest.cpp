#include "common/ArquivoGerado.h"
#include "generation/MunicipioTeste.h"

#include "core/base/IniFile.h"
#include "planning_files/AnexoI_Identificacao.h"

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::EntradaLog;
using sicom::test::Golden;
using sicom::test::MesmosBytes;

namespace {

class AnexoIIdentificacao : public test::MunicipioFixture
{
protected:
    // Every test starts from the municipality data for Anexo I; the tests below only add changes
    // on top of it.
    void SetUp() override { Preparar(Anexo::I); }

    // The four routines in this order fill the file list in the same order, so LstArqs indexes 0
    // to 3 stand for IDE, ORGAO, ISI and UOC.
    void GerarTodos()
    {
        ANEXO_I_IDE(Contexto());
        ANEXO_I_ORGAO(Contexto());
        ANEXO_I_ISI(Contexto());
        ANEXO_I_UOC(Contexto());
    }
};

TEST_F(AnexoIIdentificacao, ArquivosDoMunicipio)
{
    GerarTodos();
    EXPECT_TRUE(MesmosBytes(Golden(QStringLiteral("I_IDE.TXT")), Conteudo(QStringLiteral("IDE.TXT"))));
    EXPECT_TRUE(MesmosBytes(Golden(QStringLiteral("I_ORGAO.TXT")), Conteudo(QStringLiteral("ORGAO.TXT"))));
    EXPECT_TRUE(
        MesmosBytes(Golden(QStringLiteral("I_ISI2017.TXT")), Conteudo(QStringLiteral("ISI2017.TXT"))));
    EXPECT_TRUE(
        MesmosBytes(Golden(QStringLiteral("I_UOC2017.TXT")), Conteudo(QStringLiteral("UOC2017.TXT"))));
    // Every line of the four files must match its layout width; one line off the layout here means
    // a field was padded or cut wrongly.
    EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);

    // The chamber has no authority's CPF: logged on its line, written with zeros.
    const QList<EntradaLog> esperado { { "ORGAO.TXT", "CPF do Gestor",
        QStringLiteral("O número do CPF do gestor da entidade CÂMARA MUNICIPAL DE SÃO JOÃO não pode ser "
                       "vazio Origem: entidade "
                       "2."),
        "Corrigir em Configurações > Entidades (entidade 2): aba Autoridade, campo CPF", 2 } };
    // The chamber's missing CPF is the only entry: one line, registro 2, the chamber's line in
    // ORGAO.TXT.
    EXPECT_EQ(Log(), esperado);

    ASSERT_EQ(gera->LstArqs().size(), 4);
    EXPECT_EQ(gera->LstArqs().at(0).Linhas, QStringLiteral("1"));
    // Index 1 is ORGAO.TXT; its one error is the chamber's CPF logged above.
    EXPECT_EQ(gera->LstArqs().at(1).Status, QStringLiteral("1 REGISTROS COM ERROS!"));
    // Index 3 is UOC2017.TXT, which counts 4 lines.
    EXPECT_EQ(gera->LstArqs().at(3).Linhas, QStringLiteral("4"));
}

TEST_F(AnexoIIdentificacao, OrgaoDuplicadoRegistradoUmaVezPorArquivo)
{
    // Moving entity 2 to organ 1 gives it the same organ code as the city hall, with a CPF of its
    // own so only the duplicate and type checks fire.
    banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 1, CPF_AUTORID = '20030040094' "
                                  "WHERE EMPRESA = 2"));
    ANEXO_I_ORGAO(Contexto());
    ANEXO_I_UOC(Contexto());

    const QString duplicado = QStringLiteral("Existe código de órgão Duplicado entre as Entidades. Origem: "
                                             "entidades com o mesmo código de órgão.");
    const QString resolver = QStringLiteral(
        "Corrigir em Configurações > Entidades (entidades com o mesmo código de órgão): campo Órgão");
    // The chamber under organ 1 also disagrees with the organ-type file (organ 1 is type 1).
    const QString tipoDiferente = QStringLiteral(
        "O Tipo da Unidade Orçamentária da Entidade \"2\" esta diferente "
        "dos relacionados pelo TCE (Informado: \"2\" - o Certo: \"1\"). Origem: entidade 2.");
    // The duplicate is logged once in each file, against registro 1, not once per entity that
    // shares the code.
    const QList<EntradaLog> esperado {
        { "ORGAO.TXT", "Código do Órgão", duplicado, resolver, 1 },
        { "ORGAO.TXT", "Tipo da Unidade Orçamentária", tipoDiferente,
            "Corrigir em Configurações > Entidades (entidade 2): campo Órgão", 2 },
        { "UOC2017.TXT", "Código do Órgão", duplicado, resolver, 1 },
    };
    EXPECT_EQ(Log(), esperado);
    // Three records in organ-code order, the chamber beside the city hall.
    const QList<QByteArray> linhas = Conteudo(QStringLiteral("ORGAO.TXT")).split('\n');
    // Split on LF, the trailing CR LF leaves an empty last element, so three records and the
    // trailer give 5 elements.
    ASSERT_EQ(linhas.size(), 5); // three records, the trailer and the empty text after the last CR LF
    // Lines begin with "10" and the two-digit organ code: the city hall and the chamber both under
    // "01", then organ "04", so the order follows the organ code.
    EXPECT_TRUE(linhas[0].startsWith("100152998224725"));
    // The chamber's line carries the CPF set above right after "1001", so "100120030040094" proves
    // it is listed beside the city hall.
    EXPECT_TRUE(linhas[1].startsWith("100120030040094"));
    EXPECT_TRUE(linhas[2].startsWith("1004"));
}

TEST_F(AnexoIIdentificacao, FalhasDaUnidade)
{
    // A case is one change to entity 1, the log it must give and the start of UOC2017.TXT's first
    // line.
    struct Caso
    {
        const char* nome;
        const char* alteracao;
        QList<EntradaLog> log;
        QByteArray inicioLinha1;
    };
    // "unidade vazia" gives two entries: a NULL unit is logged as empty and then again as zero,
    // since it is written as 00.
    const QList<Caso> casos {
        { "unidade zero", "UPDATE TABEMPRESA SET COD_UNID = 0 WHERE EMPRESA = 1",
            { { "UOC2017.TXT", "Código da Unidade",
                "O código da unidade não pode ser igual a zero.  Origem: entidade 1.",
                QStringLiteral(
                    "Corrigir em Configurações > Entidades (entidade 1): campo Unidade. Orgão: 1, Unidade: "
                    "PREFEITURA MUNICIPAL DE SÃO JOÃO"),
                1 } },
            "100100" },
        { "unidade vazia", "UPDATE TABEMPRESA SET COD_UNID = NULL WHERE EMPRESA = 1",
            { { "UOC2017.TXT", "Código da Unidade",
                  QStringLiteral("O código da unidade PREFEITURA MUNICIPAL DE SÃO JOÃO não pode ser vazio "
                                 "Origem: entidade 1."),
                  QStringLiteral("Corrigir em Configurações > Entidades (entidade 1): campo Unidade"), 1 },
                { "UOC2017.TXT", "Código da Unidade",
                    "O código da unidade não pode ser igual a zero.  Origem: entidade 1.",
                    QStringLiteral(
                        "Corrigir em Configurações > Entidades (entidade 1): campo Unidade. Orgão: 1, "
                        "Unidade: PREFEITURA MUNICIPAL DE SÃO JOÃO"),
                    1 } },
            "100100" },
        { "nome vazio", "UPDATE TABEMPRESA SET NOME = '   ' WHERE EMPRESA = 1",
            { { "UOC2017.TXT", "Nome da Unidade",
                "O nome da unidade 1 não pode ser vazio Origem: entidade 1.",
                "Corrigir em Configurações > Entidades (entidade 1): campo Unidade", 1 } },
            "100101" + QByteArray(50, ' ') + "01000001" },
        { "orgao vazio", "UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 1",
            { { "UOC2017.TXT", QStringLiteral("Código do Órgão"),
                  QStringLiteral(
                      "O código do órgão da Entidade \"1\" não pode ser vazio Origem: entidade 1."),
                  QStringLiteral("Corrigir em Configurações > Entidades (entidade 1): campo Órgão"), 1 },
                { "UOC2017.TXT", QStringLiteral("Tipo da Unidade Orçamentária"),
                    QStringLiteral(
                        "O Tipo da Unidade Orçamentária da Entidade \"1\" esta diferente dos "
                        "relacionados pelo TCE (Informado: \"1\" - o Certo: \"\"). Origem: entidade 1."),
                    QStringLiteral("Corrigir em Configurações > Entidades (entidade 1): campo Órgão"), 1 } },
            "100001PREFEITURA" },
        { "orgao sem tipo", "UPDATE TABEMPRESA SET TIPO_TCE = NULL WHERE EMPRESA = 1",
            { { "UOC2017.TXT", "Tipo da Unidade Orçamentária",
                QStringLiteral("O Tipo da Unidade Orçamentária da entidade \"1\" não pode ser vazio Origem: "
                               "entidade 1."),
                QStringLiteral("Corrigir em Configurações > Entidades (entidade 1): campo Órgão"), 1 } },
            "100101PREFEITURA" },
    };
    // Each case refills the municipality and starts a new log, so the previous case's change and
    // entries are gone before the routine runs.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        test::PreencherMunicipio(*banco);
        banco->Execute(QString::fromLatin1(caso.alteracao));
        NovoLog();
        ANEXO_I_UOC(Contexto());
        EXPECT_EQ(Log(), caso.log);
        const QByteArray conteudo = Conteudo(QStringLiteral("UOC2017.TXT"));
        // Only the first 80 bytes go to the failure message, enough to show the line's start.
        EXPECT_TRUE(conteudo.startsWith(caso.inicioLinha1)) << conteudo.left(80).toStdString();
        // The empty element after the last LF is skipped; every other line keeps its 64-character
        // width plus the CR whatever field failed, e.g. a blank name still takes 50 spaces,
        // columns 7 to 56.
        for (const QByteArray& linha : conteudo.split('\n')) {
            if (!linha.isEmpty()) {
                EXPECT_EQ(linha.size(), 65); // 64 characters and the CR
            }
        }
    }
}

TEST_F(AnexoIIdentificacao, ExtintaNoExercicioContinuaNosOrgaos)
{
    // Extinct before the budget year it is left out (the municipality's files above); extinct
    // during the budget year it is still listed.
    banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET DATA_EXT = '2017-05-31' WHERE EMPRESA = 4"));
    ANEXO_I_ORGAO(Contexto());
    const QList<QByteArray> linhas = Conteudo(QStringLiteral("ORGAO.TXT")).split('\n');
    // With entity 4 still listed, the four records, the trailer and the empty element after the
    // last CR LF make 6.
    ASSERT_EQ(linhas.size(), 6);
    // The third record, organ "1003", is written in full, so the extinct entity keeps its whole
    // line, not only its code.
    EXPECT_EQ(linhas[2], "10031234567890905000003\r");
}

TEST_F(AnexoIIdentificacao, SemAcoesDoPlanoUocSoComTrailer)
{
    // With no plan actions there are no budget units to list.
    banco->Execute(QStringLiteral("DELETE FROM PPA_ACOES"));
    ANEXO_I_UOC(Contexto());
    // The trailer alone keeps the 64-character width: "99", 56 spaces and the count "000001" make
    // 64, then CR LF.
    EXPECT_EQ(Conteudo(QStringLiteral("UOC2017.TXT")), "99" + QByteArray(56, ' ') + "000001\r\n");
    EXPECT_TRUE(Log().isEmpty());
    // An empty file is reported as holding no information, not as an error, and nothing is logged.
    EXPECT_EQ(gera->LstArqs().at(0).Estado, EstadoArquivo::NenhumaInformacao);
}

TEST_F(AnexoIIdentificacao, IdeSemClienteFicaVazioComErros)
{
    // Without the client row both the municipality code and the budget year are missing.
    banco->Execute(QStringLiteral("DELETE FROM CADCLI"));
    ANEXO_I_IDE(Contexto());
    // With those two fields missing the file is created but left with no bytes, not a line of
    // blanks.
    EXPECT_EQ(Conteudo(QStringLiteral("IDE.TXT")), QByteArray());
    EXPECT_EQ(Descricoes(),
        QStringList({ QStringLiteral("O código do municipio não pode ser vazio Origem: município."),
            QStringLiteral("O ano de referência LOA não pode ser vazio Origem: ano do orçamento.") }));
    // Entry 1 is the budget year's, and it points to the budget module's parameters, not to the
    // settings window.
    EXPECT_EQ(Log().at(1).resolver,
        QStringLiteral("Corrigir em Módulo Orçamento > Parâmetros > Orçamentário (ano do orçamento)."));
}

TEST_F(AnexoIIdentificacao, IdeSemCodigoDoMunicipioEscreveZeros)
{
    banco->Execute(QStringLiteral("UPDATE CADCLI SET COD_MUNIC = NULL"));
    // Removing law 1 takes away the plan's first law, which is where the plan years are read from.
    banco->Execute(QStringLiteral("DELETE FROM PPA_CADASTRO WHERE CODLEI = 1"));
    ANEXO_I_IDE(Contexto());
    // Without the plan's first law, the plan years are named and come out blank (they went as
    // zeros, a plan of year 0000); the date is the day the file is written (the fixture's clock).
    EXPECT_TRUE(MesmosBytes("4000002017        03042017000001\r\n", Conteudo(QStringLiteral("IDE.TXT"))));
    EXPECT_EQ(Descricoes(),
        (QStringList { QStringLiteral("O código do municipio não pode ser vazio Origem: município."),
            QStringLiteral(
                "O campo \"Ano Inicial do PPA\" é obrigatório no leiaute, mas o valor de origem está "
                "sem valor; o campo foi gravado em branco na linha 1. Origem: lei do PPA."),
            QStringLiteral(
                "O campo \"Ano Final do PPA\" é obrigatório no leiaute, mas o valor de origem está "
                "sem valor; o campo foi gravado em branco na linha 1. Origem: lei do PPA.") }));
}

TEST_F(AnexoIIdentificacao, ArquivoDesmarcadoOuParadaNaoCriaNada)
{
    // A deselected file is skipped on its own, while the other routines still run.
    Marcar(QStringLiteral("ISI"), false);
    ANEXO_I_ISI(Contexto());
    EXPECT_FALSE(Existe(QStringLiteral("ISI2017.TXT")));
    // With Fechar set, each routine stops before creating its file, and none of the four enters
    // the generator's file list.
    estado.Fechar = true;
    ANEXO_I_IDE(Contexto());
    ANEXO_I_ORGAO(Contexto());
    ANEXO_I_UOC(Contexto());
    EXPECT_FALSE(Existe(QStringLiteral("IDE.TXT")));
    EXPECT_FALSE(Existe(QStringLiteral("ORGAO.TXT")));
    EXPECT_FALSE(Existe(QStringLiteral("UOC2017.TXT")));
    EXPECT_TRUE(gera->LstArqs().isEmpty());
}

TEST_F(AnexoIIdentificacao, FornecedorDasConfiguracoes)
{
    IniFile ini(QDir(estado.PastaDados).filePath(QStringLiteral("TCEMSPARAM.INI")));
    // The CNPJ is typed with dots, slash and dash; the field keeps only the digits.
    ini.WriteString(
        QStringLiteral("FORNECEDOR"), QStringLiteral("CNPJ"), QStringLiteral("44.555.666/0001-81"));
    // The CEP "79.990-000" becomes "79990000", its 8 digits at offset 209.
    ini.WriteString(QStringLiteral("FORNECEDOR"), QStringLiteral("CEP"), QStringLiteral("79.990-000"));
    // A key of only spaces counts as blank.
    ini.WriteString(QStringLiteral("FORNECEDOR"), QStringLiteral("NOMESISTEMA"), QStringLiteral("  "));
    ANEXO_I_ISI(Contexto());
    const QByteArray linha = Conteudo(QStringLiteral("ISI2017.TXT")).left(534);
    EXPECT_EQ(linha.mid(2, 15), "445556660001812");
    EXPECT_EQ(linha.mid(209, 8), "79990000");
    // A blank key keeps the default.
    EXPECT_EQ(linha.mid(468, 14), "TCE/MS - SICOM");
    EXPECT_TRUE(Log().isEmpty());
}

// A settings file saved as UTF-8 (with a byte-order mark, or without one but with accents)
// gives the vendor's name as typed, and a write keeps the file in UTF-8.
TEST_F(AnexoIIdentificacao, FornecedorDeArquivoUtf8)
{
    const QString caminho = QDir(estado.PastaDados).filePath(QStringLiteral("TCEMSPARAM.INI"));
    // The same UTF-8 text is written once without and once with the byte-order mark, and both must
    // read alike.
    for (const QByteArray& bom : { QByteArray(), QByteArray("\xEF\xBB\xBF") }) {
        SCOPED_TRACE(bom.isEmpty() ? "sem BOM" : "com BOM");
        {
            QFile arquivo(caminho);
            ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
            arquivo.write(
                bom + QStringLiteral("[FORNECEDOR]\r\nRAZAOSOCIAL=Informática São João Ltda\r\n").toUtf8());
        }
        ANEXO_I_ISI(Contexto());
        const QByteArray linha = Conteudo(QStringLiteral("ISI2017.TXT")).left(534);
        // The 100-character name field holds the 25-character name with its accented letters
        // re-encoded one byte each, then 75 spaces.
        EXPECT_EQ(linha.mid(17, 100), QByteArray("Inform\xe1tica S\xe3o Jo\xe3o Ltda") + QByteArray(75, ' '));

        // Writing an unrelated key rewrites the whole file, which is what puts its encoding to the
        // test.
        IniFile(caminho).WriteString(
            QStringLiteral("TCEMS"), QStringLiteral("CAMINHO"), QStringLiteral("/saída/"));
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        const QByteArray gravado = arquivo.readAll();
        // The rewritten file keeps the mark when it had one and the accented letters as UTF-8
        // two-byte sequences, both in the name read back and in the new value.
        EXPECT_TRUE(
            gravado.startsWith(bom + "[FORNECEDOR]\r\nRAZAOSOCIAL=Inform\xc3\xa1tica S\xc3\xa3o Jo\xc3\xa3o"))
            << gravado.toStdString();
        EXPECT_TRUE(gravado.contains("CAMINHO=/sa\xc3\xad"
                                     "da/\r\n"))
            << gravado.toStdString();
    }
}

// A field check names the row its value comes from and the window where it is corrected: the
// municipality's code, an entity's authority and name, the system supplier's identity.
TEST_F(AnexoIIdentificacao, ChecagemDeCampoNomeiaALinhaEAJanela)
{
    // A case names the routine to run, the SQL change (empty for none), and the file, field and
    // message that record 1 must log.
    struct Caso
    {
        const char* nome;
        // The routines take the context by reference, so any of the four fits this pointer.
        void (*rotina)(ContextoRotina&);
        const char* alteracao;
        QString arquivo, campo;
        test::ChecagemComOrigem esperada;
    };
    const QString entidade = QStringLiteral("Configurações > Entidades");
    const QList<Caso> casos {
        { "codigo do municipio", ANEXO_I_IDE, "UPDATE CADCLI SET COD_MUNIC = 12345",
            QStringLiteral("IDE.TXT"), QStringLiteral("Código do Municipio"),
            { QStringLiteral(
                  "O valor \"12345\" do campo \"Código do Municipio\" excede a largura do campo (4 "
                  "posições) e o campo foi gravado vazio na linha 1. Origem: município."),
                QStringLiteral("Corrigir em Configurações > Municipio/Orgão (município): o leiaute do TCE "
                               "admite no máximo 4 posições neste campo.") } },
        { "cpf da autoridade", ANEXO_I_ORGAO,
            "UPDATE TABEMPRESA SET CPF_AUTORID = '200.300.400-9X' WHERE EMPRESA = 1",
            QStringLiteral("ORGAO.TXT"), QStringLiteral("CPF do Gestor"),
            test::NaoNumerico(QStringLiteral("CPF do Gestor"), QStringLiteral("200.300.400-9X"),
                QStringLiteral("2003004009X"), QStringLiteral("entidade 1"), entidade) },
        { "nome da unidade", ANEXO_I_UOC,
            "UPDATE TABEMPRESA SET NOME = 'PREFEITURA DE SÃƒO JOÃƒO' WHERE EMPRESA = 1",
            QStringLiteral("UOC2017.TXT"), QStringLiteral("Campo das colunas 7 a 56 do registro 10"),
            { QStringLiteral(
                  "O texto \"PREFEITURA DE SÃƒO JOÃƒO\" do campo \"Campo das colunas 7 a 56 do "
                  "registro 10\" está gravado na base de dados em UTF-8 (\"PREFEITURA DE SÃO JOÃO\") e o "
                  "TCE o lerá como está, na linha 1. Origem: entidade 1."),
                QStringLiteral("Corrigir em ") + entidade
                    + QStringLiteral(" (entidade 1): regravar o texto com a acentuação correta.") } },
        { "fornecedor do sistema", ANEXO_I_ISI, "", QStringLiteral("ISI2017.TXT"),
            QStringLiteral("Campo das colunas 18 a 117 do registro 10"),
            { QStringLiteral(
                  "O texto \"Sicom ?\" do campo \"Campo das colunas 18 a 117 do registro 10\" tem "
                  "caracteres que não existem em Windows-1252 e foram gravados como \"?\" na linha 1. "
                  "Origem: fornecedor do sistema."),
                QStringLiteral(
                    "Corrigir em TCEMSPARAM.INI da pasta de dados, seção [FORNECEDOR] (fornecedor do "
                    "sistema): o TCE lê o arquivo em Windows-1252.") } },
    };
    {
        // One supplier file serves every case; only the ISI case reads it, and its name holds a
        // character outside Windows-1252 that becomes "?".
        QFile ini(QDir(estado.PastaDados).filePath(QStringLiteral("TCEMSPARAM.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QStringLiteral("[FORNECEDOR]\r\nRAZAOSOCIAL=Sicom \u2603\r\n").toUtf8());
    }
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        test::PreencherMunicipio(*banco);
        // The supplier case has no SQL change, so its empty text skips the execute.
        if (*caso.alteracao)
            banco->Execute(QString::fromUtf8(caso.alteracao));
        NovoLog();
        caso.rotina(Contexto());
        QList<EntradaLog> doCampo = Log();
        // The first line's: the organs file has the other entities' lines too.
        doCampo.removeIf([&](const EntradaLog& e) { return e.campo != caso.campo || e.registro != 1; });
        EXPECT_EQ(doCampo,
            (QList<EntradaLog> {
                { caso.arquivo, caso.campo, caso.esperada.descricao, caso.esperada.resolver, 1 } }));
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
