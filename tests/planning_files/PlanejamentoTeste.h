/*
 * Test fixture for the planning files, built on the municipality fixture prepared for annex I.
 * SetUp checks the seven planning files in the file list, writes the TCE code tables as XML
 * datasets into a "tabelas" folder, then empties and refills every planning table. Linha and
 * Brancos build expected file lines. Entradas reads the whole log. ConferirOrigem refills the
 * tables, spoils them with one SQL statement, runs a routine on a fresh log and expects exactly
 * one non-numeric error for the case's field.
 */
#pragma once

// A small plan, guidelines law and budget for the planning files, over the test municipality
// (court code 77, year 2017): entities 1 (organ 1, unit 1), 2 (organ 2, unit 2) and 3
// (organ 4, unit 3). Every value is chosen so that the clean fixture logs nothing.

#include "common/ArquivoGerado.h"
#include "generation/MunicipioTeste.h"

#include <QDate>
#include <QDir>

namespace sicom::test {

inline QByteArray Brancos(int n)
{
    return QByteArray(n, ' ');
}

// A line as the files end it: the sequence number and CR LF.
inline QByteArray Linha(const QByteArray& registro, int sequencia)
{
    // Example: Linha("ABC", 7) gives "ABC000007\r\n". rightJustified does not truncate here, so a
    // sequence of 1234567 keeps all seven digits and makes the line one byte longer.
    return registro + QByteArray::number(sequencia).rightJustified(6, '0') + "\r\n";
}

class PlanejamentoFixture : public MunicipioFixture
{
protected:
    void SetUp() override
    {
        Preparar(Anexo::I);
        // If Preparar stopped on an ASSERT, the database or folder may not exist, so nothing below
        // should run against them.
        if (HasFatalFailure())
            return;
        // Each of the seven planning files is appended to CheckTXT with both flags set, so every
        // planning routine is selected.
        for (const char* item : { "LPP   - LEIS DO PPA", "PRO   - PROGRAMAS", "AMP   - AÇÕES E METAS",
                 "LDO   - LDO", "LOC   - LOA", "REC   - RECEITAS", "DSP   - DESPESAS" })
            estado.CheckTXT.append({ QString::fromUtf8(item), true, true });
        // This must be set before GravarTabelasTce, which writes into this folder.
        estado.PastaTabelasTce = pasta.filePath(QStringLiteral("tabelas"));
        QDir().mkpath(estado.PastaTabelasTce);
        GravarTabelasTce();
        PreencherPlanejamento();
    }

    static void GravarTabela(
        const QString& caminho, const QStringList& campos, const QList<QStringList>& linhas)
    {
        // Every field is a string of width 100. Each row becomes one record, with its values taken
        // in the order of the field list.
        ClientDataSet tabela;
        for (const QString& campo : campos)
            tabela.AddField(campo, FieldType::String, 100);
        tabela.CreateDataSet();
        for (const QStringList& linha : linhas) {
            QVariantList valores;
            for (const QString& v : linha)
                valores << v;
            tabela.AppendRecord(valores);
        }
        tabela.SaveToFile(caminho);
    }

    // These codes match those used below. Functions 04/01/10 and subfunctions 122/031/301 appear
    // in PPA_ACOES and DESORC. Sources 00 and 14 are the FONCODIGO values of RECORC and DESORC, 19
    // is the indirect-fund source of RECORC row 3, and revenues 11120200 and 17213311 are the
    // COD_MS values of RECDIS.
    void GravarTabelasTce()
    {
        const QDir tabelas(estado.PastaTabelasTce);
        GravarTabela(tabelas.filePath(QStringLiteral("MS_Funcao.xml")), { "Codigo" },
            { { "01" }, { "04" }, { "10" } });
        GravarTabela(tabelas.filePath(QStringLiteral("MS_SubFuncao.xml")), { "Codigo" },
            { { "031" }, { "122" }, { "301" } });
        GravarTabela(tabelas.filePath(QStringLiteral("MS_Fontes_Recursos_2012.xml")), { "Codigo" },
            { { "00" }, { "14" } });
        GravarTabela(tabelas.filePath(QStringLiteral("MS_fonte_recursos_indireta_fundos.xml")), { "Codigo" },
            { { "19" } });
        GravarTabela(tabelas.filePath(QStringLiteral("MS_Receitas_2017.XML")),
            { "CODIGO", "ESPECIFICACAO", "TIPO" },
            { { "11", QStringLiteral("IMPOSTOS"), QStringLiteral("Sintética") },
                { "11120200", QStringLiteral(" IPTU "), QStringLiteral("Analítica") },
                { "17213311", QStringLiteral("SUS - PAB FIXO"), QStringLiteral("Analítica") } });
    }

    void PreencherPlanejamento()
    {
        // Clearing first lets the method run again (ConferirOrigem calls it after SetUp has), each
        // time leaving the same rows.
        for (const char* tabela : { "PPA_ACOES", "PPA_CADASTRO", "TABPROGRAMA", "TABPROJATIV", "CADUNIMEDIDA",
                 "LDO_META", "LDO_METASBIM", "PARAMORC", "DESORC", "RECORC", "RECDIS", "RECTAB" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));

        // One statement serves all five laws. Law 1, the PPA, covers 2014 to 2017, so 2017 is its
        // fourth year. Law 2, the LDO, covers only 2017.
        const QString lei = QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTLEI, "
                                           "DTPUBL, VEICPUBL, ANOINI, ANOFIM, "
                                           "DTINIALT, VIGINI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QDate inicio(2017, 1, 1);
        banco->Execute(lei,
            { 1, "PPA", "NV", "0012345678", QDate(2013, 11, 28), QDate(2013, 12, 2),
                QStringLiteral("DIÁRIO OFICIAL"), 2014, 2017, QDate(2014, 1, 1), QDate(2014, 1, 1) });
        banco->Execute(lei,
            { 2, "LDO", "NV", "001456", QDate(2016, 7, 14), QDate(2016, 7, 18),
                QStringLiteral("JORNAL DO MUNICÍPIO"), 2017, 2017, inicio, inicio });
        // Alterations in force on 1 January: the highest number is written; one of 2016 is not.
        banco->Execute(lei,
            { 3, "ALT", "AL", "000900", QDate(2016, 5, 2), QDate(2016, 5, 3), "A", 2014, 2017, inicio,
                inicio });
        // Law 4 has a null publication date.
        banco->Execute(
            lei, { 4, "ALT", "AL", "001100", QDate(2016, 10, 3), nulo(), "B", 2014, 2017, inicio, inicio });
        // Laws 3 and 4 are both in force on 2017-01-01, and 001100 is higher than 000900. Law 5's
        // number 009999 is higher still, but it is in force from 2016-01-01.
        banco->Execute(lei,
            { 5, "ALT", "AL", "009999", QDate(2015, 10, 3), QDate(2015, 10, 4), "C", 2014, 2017,
                QDate(2016, 1, 1), QDate(2016, 1, 1) });

        // The program name and objective hold CR LF, the pair Linha ends every line with, and the
        // objective also has leading and trailing spaces. Program 0002's objective is null.
        banco->Execute(QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES (?, ?, ?)"),
            { "0001", QStringLiteral("GESTÃO\r\nADMINISTRATIVA"),
                QStringLiteral("  Manter\r\nos serviços. ") });
        banco->Execute(QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES (?, ?, ?)"),
            { "0002", QStringLiteral("SAÚDE"), nulo() });
        // TCEMT_COD is keyed by SIGLA: UN gives 01 and KM gives 153. The projects below refer to
        // these by SIGLA (2001 to UN, 1002 to KM).
        banco->Execute(
            QStringLiteral("INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO, TCEMT_COD) VALUES (?, ?, ?)"),
            { "UN", "UNIDADE", "01" });
        banco->Execute(
            QStringLiteral("INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO, TCEMT_COD) VALUES (?, ?, ?)"),
            { "KM", "QUILOMETRO", "153" });
        const QString projeto = QStringLiteral(
            "INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES (?, ?, ?, ?)");
        banco->Execute(projeto,
            { "2001", QStringLiteral("MANUTENÇÃO DA ADMINISTRAÇÃO"),
                QStringLiteral("SERVIÇOS MANTIDOS E PAGOS EM DIA NO ANO"), "UN" });
        banco->Execute(
            projeto, { "1002", QStringLiteral("CONSTRUÇÃO DE POSTO"), QStringLiteral("POSTOS"), "KM" });

        // One action per entity, all under law 1 (the PPA). META1..4 and ANO1..4 are the four plan
        // years.
        const QString acao = QStringLiteral(
            "INSERT INTO PPA_ACOES (ID, EMPRESA, CODLEI, TIPO_LANC, PROGRAMA, PROJATIV, FUNCAO, SUBFUNCAO, "
            "META1, META2, "
            "META3, META4, ANO1, ANO2, ANO3, ANO4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        banco->Execute(
            acao, { 1, 1, 1, "NV", "0001", "2001", "04", "122", 10, 10, 10, 12, 100, 200, 300, 420 });
        banco->Execute(acao, { 2, 2, 1, "NV", "0001", "2001", "01", "031", 1, 1, 1, 1, 10, 20, 30, 40 });
        banco->Execute(acao, { 3, 3, 1, "NV", "0002", "1002", "10", "301", 1, 2, 3, 4, 50, 60, 70, 80.5 });

        const QString meta = QStringLiteral("INSERT INTO LDO_META (ID, ESP, VCRRA) VALUES (?, ?, ?)");
        // The goals agree with each other: 600 − 590.25 = 9.75, the primary result. The nominal
        // result is null.
        banco->Execute(meta, { 1, "Receita Total", 600 });
        banco->Execute(meta, { 2, "Despesa Total", 590.25 });
        banco->Execute(meta, { 3, QStringLiteral("Resultado Primário ( I - II )"), 9.75 });
        banco->Execute(meta, { 4, "Resultado Nominal", nulo() });
        banco->Execute(meta, { 5, QStringLiteral("Outra meta"), 1 });
        // Six bimesters of 100 add up to 600, the "Receita Total" goal above.
        banco->Execute(
            QStringLiteral(
                "INSERT INTO LDO_METASBIM (ANO, BIM01, BIM02, BIM03, BIM04, BIM05, BIM06) VALUES (?, ?, ?, "
                "?, ?, ?, ?)"),
            { 2017, 100, 100, 100, 100, 100, 100 });
        // The budget law row has a null publication date and a publication place with leading
        // spaces.
        banco->Execute(
            QStringLiteral("INSERT INTO PARAMORC (LEI, DTLEI, DTPUBLICACAO, LOCAL_PUBLICACAO, PERCE) "
                           "VALUES (?, ?, ?, ?, ?)"),
            { "001502", QDate(2016, 12, 15), nulo(), QStringLiteral("  DIÁRIO OFICIAL"), 10 });

        banco->Execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO) VALUES (?, ?, ?, ?)"),
            { "1112020000", "IPTU", 10, "A" });
        const QString linha
            = QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, COD_MS) VALUES (?, ?, ?, ?)");
        banco->Execute(linha, { 1, "1112020000", 1, "11120200" });
        banco->Execute(linha, { 2, "1112020000", 3, "17213311" });
        const QString orcada = QStringLiteral("INSERT INTO RECORC (ID, FICHA, CODRE, EMPRESA, TOTOR, "
                                              "FONGRUPO, FONCODIGO) VALUES (?, ?, ?, ?, ?, ?, ?)");
        banco->Execute(orcada, { 1, 1, "1112020000", 1, 700, "1", "00" });
        banco->Execute(orcada, { 2, 1, "1112020000", 1, 300.5, "1", "14" });
        banco->Execute(orcada, { 3, 2, "1112020000", 3, 80, "2", "19" });

        // The city hall's action 2001: 300 + 100 + 20 = 420, its plan's fourth year (2017).
        InserirDespesa(1, 1, "0001", "2001", "04", "122", "319011", 300, "100");
        InserirDespesa(2, 1, "0001", "2001", "04", "122", "339039", 100, "100");
        InserirDespesa(3, 1, "0001", "2001", "04", "122", "339039", 20, "114");
        // Entity 2 has one line of 40 and entity 3 one line of 80.5, each equal to its action's
        // ANO4.
        InserirDespesa(4, 2, "0001", "2001", "01", "031", "319011", 40, "100");
        InserirDespesa(5, 3, "0002", "1002", "10", "301", "449051", 80.5, "114");
    }

    // The id is used as both ID and FICHA. The six-character element is split by position, so
    // "319011" gives categoria "3", grupo "1", modalidade "90" and elemento "11". The fonte splits
    // after its first character, so "114" gives group "1" and code "14". A shorter element leaves
    // the later parts empty.
    void InserirDespesa(int id, int empresa, const char* programa, const char* projativ, const char* funcao,
        const char* subfuncao, const QString& elemento, double dotacao, const QString& fonte)
    {
        banco->Execute(
            QStringLiteral("INSERT INTO DESORC (ID, FICHA, EMPRESA, PROGRAMA, PROJATIV, FUNCAO, SUBFUNCAO, "
                           "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC, FONGRUPO, FONCODIGO) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { id, id, empresa, programa, projativ, funcao, subfuncao, elemento.mid(0, 1), elemento.mid(1, 1),
                elemento.mid(2, 2), elemento.mid(4, 2), dotacao, fonte.left(1), fonte.mid(1) });
    }

    // Splits the named generated file's content into its lines.
    QList<QByteArray> Linhas(const QString& nome) const { return LinhasDoArquivo(Conteudo(nome)); }

    // Every entry of the log (errors and warnings) as "STATUS | field | text | where | line".
    QStringList Entradas()
    {
        QStringList entradas;
        ClientDataSet& log = gera->CdsLog();
        // This moves the log's cursor. The entries come in log order and include every file and
        // routine.
        for (log.First(); !log.Eof(); log.Next())
            entradas << QStringList { log.FieldByName(QStringLiteral("STATUS")).AsString(),
                log.FieldByName(QStringLiteral("ARQUIVO")).AsString(),
                log.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                log.FieldByName(QStringLiteral("RESOLVER")).AsString(),
                log.FieldByName(QStringLiteral("REGISTRO")).AsString() }
                            .join(QStringLiteral(" | "));
        return entradas;
    }

    // A value of a planning file spoiled by one statement, and where its field check must say it
    // comes from: the row (origem) and the screen (janela).
    struct CasoDeOrigem
    {
        // The label shown by SCOPED_TRACE.
        const char* nome;
        // The routine run on the spoiled data, and the only one run per case.
        void (*rotina)(ContextoRotina&);
        // SQL run after the refill. It is read as Latin-1.
        const char* alteracao;
        // campo is matched against the log's ARQUIVO column. valor, gravado, origem and janela go
        // to NaoNumerico to build the expected description and resolution.
        QString campo, valor, gravado, origem, janela;
    };

    // Runs the case's routine over the fixture spoiled by its statement: the numeric field holding
    // other characters has one error (the same value on several records is one), naming its row
    // and screen.
    void ConferirOrigem(const CasoDeOrigem& caso)
    {
        SCOPED_TRACE(caso.nome);
        // Refilling undoes any earlier case's statement, so each case starts from the clean
        // fixture.
        PreencherPlanejamento();
        banco->Execute(QString::fromLatin1(caso.alteracao));
        // A fresh log, so only entries from this routine are counted.
        NovoLog();
        caso.rotina(Contexto());
        QStringList entradas;
        ClientDataSet& log = gera->CdsLog();
        // Entries for other fields are ignored, so only the spoiled field is judged.
        for (log.First(); !log.Eof(); log.Next())
            if (log.FieldByName(QStringLiteral("ARQUIVO")).AsString() == caso.campo)
                entradas << QStringList { log.FieldByName(QStringLiteral("STATUS")).AsString(), caso.campo,
                    log.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                    log.FieldByName(QStringLiteral("RESOLVER")).AsString() }
                                .join(QStringLiteral(" | "));
        const ChecagemComOrigem checagem
            = NaoNumerico(caso.campo, caso.valor, caso.gravado, caso.origem, caso.janela);
        const QString esperada
            = QStringList { QStringLiteral("ERRO"), caso.campo, checagem.descricao, checagem.resolver }.join(
                QStringLiteral(" | "));
        // The comparison is with a list of exactly one entry, so a missing error or a repeat for
        // the same value both fail.
        EXPECT_EQ(entradas, QStringList { esperada });
    }
};

} // namespace sicom::test
