/*
 * Fills the name tables the budget reports print beside codes. Powers, organs and units come from
 * the distinct codes of the expense lines through INSERT ... SELECT, while categories, groups,
 * modalities and banks come from fixed lists. Economic classes and elements are built in one pass
 * over the distinct CATEC values of the lines, so only elements that some line uses get a row.
 * Every step runs in the caller's transaction and inserts without checking for rows already there.
 */
#include "db/tools/DemoNomesOrcamento.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"

#include <QHash>
#include <QVariantList>

namespace sicom {

namespace {

// Prepares the statement once and executes it for each row, in list order; an empty list prepares
// it but inserts nothing. Each row must hold one value per placeholder.
void Inserir(fb::Transaction& tx, const QString& sql, const QList<QVariantList>& linhas)
{
    fb::Statement comando(tx, sql);
    for (const QVariantList& linha : linhas) {
        comando.SetParams(linha);
        comando.Execute(tx);
    }
}

} // namespace

void FillNomesOrcamento(fb::Transaction& tx)
{
    // The powers and the organs of the lines, each organ named after the entity that owns it.
    fb::ExecuteSql(tx,
        QStringLiteral("INSERT INTO TABPODER (PODER, NOME) SELECT DISTINCT D.PODER, CASE D.PODER "
                       "WHEN 'E' THEN 'PODER EXECUTIVO' WHEN 'L' THEN 'PODER LEGISLATIVO' ELSE 'PODER ' || "
                       "D.PODER END FROM DESDIS D WHERE D.PODER IS NOT NULL"));
    // MIN picks one name when several entities share an organ. An organ with no matching entity is
    // called 'ÓRGÃO' plus its code, and the name is cut to 60 characters.
    fb::ExecuteSql(tx,
        QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) "
                       "SELECT D.PODER, D.ORGAO, SUBSTRING(MIN(COALESCE(E.NOME, 'ÓRGÃO ' || D.ORGAO)) FROM 1 "
                       "FOR 60) FROM DESDIS D LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                       "WHERE D.PODER IS NOT NULL AND D.ORGAO IS NOT NULL GROUP BY D.PODER, D.ORGAO"));
    // A unit per organ and unit of the lines, named after the entity that owns the organ.
    fb::ExecuteSql(tx,
        QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) "
                       "SELECT D.PODER, D.ORGAO, D.UNIDADE, D.ORGAO || D.UNIDADE, "
                       "SUBSTRING(MIN(COALESCE(E.NOME, 'UNIDADE ' || D.ORGAO || D.UNIDADE)) FROM 1 FOR 60) "
                       "FROM DESDIS D LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                       "WHERE D.PODER IS NOT NULL AND D.ORGAO IS NOT NULL AND D.UNIDADE IS NOT NULL "
                       "GROUP BY D.PODER, D.ORGAO, D.UNIDADE"));
    Inserir(tx, QStringLiteral("INSERT INTO TABCATEGORIA (CATEGORIA, NOME) VALUES (?, ?)"),
        { { "3", "DESPESAS CORRENTES" }, { "4", "DESPESAS DE CAPITAL" } });
    Inserir(tx, QStringLiteral("INSERT INTO TABGRUPO (GRUPO, NOME) VALUES (?, ?)"),
        { { "1", "PESSOAL E ENCARGOS SOCIAIS" }, { "2", "JUROS E ENCARGOS DA DÍVIDA" },
            { "3", "OUTRAS DESPESAS CORRENTES" }, { "4", "INVESTIMENTOS" }, { "5", "INVERSÕES FINANCEIRAS" },
            { "6", "AMORTIZAÇÃO DA DÍVIDA" } });
    Inserir(tx, QStringLiteral("INSERT INTO TABMODALIDADE (MODALIDADE, NOME) VALUES (?, ?)"),
        { { "50", "TRANSFERÊNCIAS A INSTITUIÇÕES PRIVADAS SEM FINS LUCRATIVOS" },
            { "71", "TRANSFERÊNCIAS A CONSÓRCIOS PÚBLICOS" }, { "90", "APLICAÇÕES DIRETAS" },
            { "91", "APLICAÇÃO DIRETA DECORRENTE DE OPERAÇÃO ENTRE ÓRGÃOS" } });
    // Keyed by the two-digit element code. An element not listed here is named 'ELEMENTO' plus its
    // code.
    const QHash<QString, QString> elementos { { "01", "APOSENTADORIAS E REFORMAS" },
        { "04", "CONTRATAÇÃO POR TEMPO DETERMINADO" },
        { "11", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL" }, { "13", "OBRIGAÇÕES PATRONAIS" },
        { "14", "DIÁRIAS - CIVIL" }, { "30", "MATERIAL DE CONSUMO" },
        { "32", "MATERIAL DE DISTRIBUIÇÃO GRATUITA" }, { "33", "PASSAGENS E DESPESAS COM LOCOMOÇÃO" },
        { "35", "SERVIÇOS DE CONSULTORIA" }, { "36", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA FÍSICA" },
        { "39", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA" }, { "41", "CONTRIBUIÇÕES" },
        { "43", "SUBVENÇÕES SOCIAIS" }, { "47", "OBRIGAÇÕES TRIBUTÁRIAS E CONTRIBUTIVAS" },
        { "51", "OBRAS E INSTALAÇÕES" }, { "52", "EQUIPAMENTOS E MATERIAL PERMANENTE" },
        { "92", "DESPESAS DE EXERCÍCIOS ANTERIORES" }, { "93", "INDENIZAÇÕES E RESTITUIÇÕES" } };
    QList<QVariantList> elementosUsados;
    QList<QVariantList> categorias;
    {
        fb::Statement catecs(tx, QStringLiteral("SELECT DISTINCT CATEC FROM DESDIS WHERE CATEC IS NOT NULL"));
        QHash<QString, bool> vistos;
        for (const ClientDataSet::Row& linha : catecs.FetchRows(tx)) {
            // Example: '3.3.90.39.00' becomes '33903900', so mid(4, 2) gives '39', named 'OUTROS
            // SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA'. The class row keeps the dotted CATEC as
            // the line writes it.
            const QString catec = linha.value(0).toString().remove(u'.');
            // A CATEC with four or fewer characters left after removing the dots gives an empty
            // element. Its class is still named, but no element row is added for it.
            const QString elemento = catec.mid(4, 2);
            const QString nome = elementos.value(elemento, QStringLiteral("ELEMENTO ") + elemento);
            categorias << QVariantList { linha.value(0).toString(), nome };
            // vistos keeps a single element row per code, since several classes can share one
            // element.
            if (!elemento.isEmpty() && !vistos.contains(elemento)) {
                vistos.insert(elemento, true);
                elementosUsados << QVariantList { elemento, nome };
            }
        }
    }
    Inserir(tx, QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME) VALUES (?, ?)"), categorias);
    Inserir(tx, QStringLiteral("INSERT INTO TABELEMENTO (ELEMENTO, NOME) VALUES (?, ?)"), elementosUsados);
    // A fixed list of four banks, inserted whatever banks the accounts use.
    Inserir(tx, QStringLiteral("INSERT INTO BANCOS (BANCO, NOME) VALUES (?, ?)"),
        { { "001", "BANCO DO BRASIL S.A." }, { "104", "CAIXA ECONÔMICA FEDERAL" },
            { "237", "BANCO BRADESCO S.A." }, { "756", "BANCO COOPERATIVO SICOOB" } });
}

} // namespace sicom
