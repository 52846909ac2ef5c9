/*
 * Builds the application reports picked from the annex catalogue: the health, education and FUNDEB
 * statements, the analytic balance with annual averages, the expense by element, and the
 * availability by application code. Every print follows the same path.
 * ParametrosAplicacao::DoCatalogo reads the catalogue form, a Linhas function runs fixed SQL into
 * a TableRowSource, a Relatorio function lays bands, groups and sums over those rows, and Mostrar
 * hands the report to ImpressoraAnexos if set, else to RBPrint. All statements share one filter,
 * so the order of values from ValoresEscopo must match the order of their placeholders.
 * NovoRelatorio and MontarRodapeAnexo give each report the same header and footer.
 */
#include "reports/RelatoriosAplicacao.h"

#include "core/base/Dialogs.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "reports/ClasseDisponibilidade.h"
#include "reports/CodigoAplicacao.h"
#include "reports/MolduraRelatorio.h"
#include "reports/RegistroAnexos.h"
#include "reports/ReportFormat.h"
#include "reports/UAnexos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <map>

namespace sicom {

namespace {

// The scope (the annexes' shared condition) and the application-code filter of a statement, one
// fixed text for every choice: an empty code turns its condition off. E is the alias that carries
// EMPRESA, G and C the expressions of the application group and code.
#define FILTRO_ESCOPO_DE(E, G, C)                                                                            \
    " AND" SICOM_ESCOPO_ANEXO(E ".EMPRESA") " AND (CAST(? AS VARCHAR(3)) = '' OR " G " = ?)"                 \
                                            " AND (CAST(? AS VARCHAR(3)) = '' OR " C " = ?)"
// V is the alias that carries VINGRUPO and VINCODIGO.
#define FILTRO_ESCOPO(E, V) FILTRO_ESCOPO_DE(E, V ".VINGRUPO", V ".VINCODIGO")
// A commitment's or payment's (PROPRIO, the commitment's row) root application code, else its budget
// line's (LINHA), whose entity counts; the statement joins the root (SICOM_APLICACAO_RAIZ).
#define FILTRO_APLICACAO(PROPRIO, LINHA)                                                                     \
    FILTRO_ESCOPO_DE(LINHA, SICOM_APLICACAO_GRUPO(PROPRIO, LINHA), SICOM_APLICACAO_CODIGO(PROPRIO, LINHA))

// PROC gets the period's start and end, then the scope values. Amounts are summed per group and
// code and ordered so that each group's rows come together for the GRUPO group.
#define SQL_DEMONSTRACAO(PROC)                                                                               \
    "SELECT P.GRUPO, P.NGRUPO, P.DADOS, P.CODIGO, P.NOME, SUM(P.ATUAL) AS ATUAL FROM " PROC "(?, ?) P "      \
    "WHERE 1 = 1" FILTRO_ESCOPO("P", "P") " GROUP BY P.GRUPO, P.NGRUPO, P.DADOS, P.CODIGO, P.NOME "          \
                                          "ORDER BY P.GRUPO, P.CODIGO"

SICOM_SQL(SqlSaude, SQL_DEMONSTRACAO("SAUDE_MS"));
SICOM_SQL(SqlEnsino, SQL_DEMONSTRACAO("ENSINO_MS"));
SICOM_SQL(SqlFundeb, SQL_DEMONSTRACAO("FUNDEF_MS"));

// The two dates are 1 January of the final year and the final date. A line with a blank CODLO
// takes its budget unit's CODLO instead.
SICOM_SQL(SqlMediaDespesa,
    "SELECT B.FICHA, B.CFPRO, B.CATEC, COALESCE(NULLIF(TRIM(B.CODLO), ''), U.CODLO) AS CODLO, B.EMPRESA, "
    "C.NOME, SUM(A.VADEM) AS TOTAL FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA "
    "LEFT JOIN TABCATEC C ON C.CATEC = B.CATEC "
    "LEFT JOIN TABUNIDADE U ON U.PODER = B.PODER AND U.ORGAO = B.ORGAO AND U.UNIDADE = B.UNIDADE "
    "WHERE COALESCE(B.EXTRA, 'N') = 'N' AND A.DATAE BETWEEN ? AND ?" FILTRO_ESCOPO(
        "B", "B") " GROUP BY B.FICHA, B.CFPRO, B.CATEC, COALESCE(NULLIF(TRIM(B.CODLO), ''), U.CODLO), "
                  "B.EMPRESA, C.NOME "
                  "ORDER BY B.FICHA, B.CFPRO");
// Revenue is summed per line and revenue code between the same two dates; EXTRA lines are left out
// as for expenses.
SICOM_SQL(SqlMediaReceita,
    "SELECT B.FICHA, B.CODRE, T.NOMRE, B.EMPRESA, SUM(A.VAREC) AS TOTAL FROM RECEIT A "
    "JOIN RECDIS B ON B.FICHA = A.FICHA LEFT JOIN RECTAB T ON T.CODRE = B.CODRE "
    "WHERE COALESCE(B.EXTRA, 'N') = 'N' AND A.DTLAN BETWEEN ? AND ?" FILTRO_ESCOPO(
        "B", "B") " GROUP BY B.FICHA, B.CODRE, T.NOMRE, B.EMPRESA ORDER BY B.FICHA, B.CODRE");

// CALCULA_SITUACAO takes the final date. Its rows are tied to the line (F) and the commitment (E),
// so that the application filter can read either one's code.
SICOM_SQL(SqlSituacaoElemento,
    "SELECT X.CATEGORIA, X.GRUPO, X.MODALIDADE, X.ELEMENTO, F.CATEC AS CODCATEC, CA.NOME AS NOMECATEGORIA, "
    "GR.NOME AS NOMEGRUPO, MO.NOME AS NOMEMODALIDADE, EL.NOME AS NOMEELEMENTO, TC.NOME AS NOMECATEC, "
    "SUM(X.VADEM) AS VEMP, SUM(X.VALIQ) AS VLIQ, SUM(X.VAPAG) AS VAPG "
    "FROM CALCULA_SITUACAO(?) X JOIN DESDIS F ON F.FICHA = X.FICHA JOIN DESPES E ON E.PKEMP = "
    "X.PKEMP " SICOM_APLICACAO_RAIZ(
        "E") "LEFT JOIN TABCATEGORIA CA ON CA.CATEGORIA = X.CATEGORIA LEFT JOIN TABGRUPO GR ON GR.GRUPO = "
             "X.GRUPO "
             "LEFT JOIN TABMODALIDADE MO ON MO.MODALIDADE = X.MODALIDADE "
             "LEFT JOIN TABELEMENTO EL ON EL.ELEMENTO = X.ELEMENTO LEFT JOIN TABCATEC TC ON TC.CATEC = "
             "F.CATEC "
             "WHERE 1 = 1" FILTRO_APLICACAO(
                 "E", "F") " GROUP BY X.CATEGORIA, X.GRUPO, X.MODALIDADE, X.ELEMENTO, "
                           "F.CATEC, CA.NOME, GR.NOME, MO.NOME, EL.NOME, "
                           "TC.NOME ORDER BY X.CATEGORIA, X.GRUPO, X.MODALIDADE, F.CATEC");
// Returns one row per CATEC with processed and unprocessed amounts still to pay, joined onto the
// element rows by that code.
SICOM_SQL(SqlAPagarElemento,
    "SELECT F.CATEC, SUM(Z.PROCESSADO) AS LIQAPAGAR, SUM(Z.NPROCESSADO) AS NLIQAPAGAR "
    "FROM CALCULA_APAGAR(?) Z JOIN DESDIS F ON F.FICHA = Z.FICHA JOIN DESPES E ON E.PKEMP = "
    "Z.PKEMP" SICOM_APLICACAO_RAIZ("E") "WHERE 1 = 1" FILTRO_APLICACAO("E", "F") " GROUP BY F.CATEC");

// Each amount under the application code of its commitment: what was committed, liquidated and paid.
SICOM_SQL(SqlDispEmpenhado,
    "SELECT " SICOM_APLICACAO_COLUNAS("E", "F") ", SUM(E.VADEM) AS VALOR FROM DESPES E "
                                                "JOIN DESDIS F ON F.FICHA = E.FICHA" SICOM_APLICACAO_RAIZ(
                                                    "E") "WHERE COALESCE(F.EXTRA, "
                                                         "'N') = 'N' AND E.DATAE <= ?" FILTRO_APLICACAO(
                                                             "E", "F") " GROUP BY 1, 2");
// Liquidations, and the commitments paid whole without one (liquidated as they are paid).
SICOM_SQL(SqlDispLiquidado,
    "SELECT " SICOM_APLICACAO_COLUNAS("E",
        "F") ", SUM(L.VADEM) AS VALOR FROM VIEWLIQ L "
             "JOIN DESPES E ON E.PKEMP = L.PKEMP JOIN DESDIS F ON F.FICHA = E.FICHA" SICOM_APLICACAO_RAIZ(
                 "E") "WHERE COALESCE(F.EXTRA, 'N') = 'N' AND L.DATAE <= ?" FILTRO_APLICACAO("E",
                 "F") " GROUP BY 1, 2 "
                      "UNION ALL SELECT " SICOM_APLICACAO_COLUNAS(
                          "E", "F") ", SUM(E.VAPAG) FROM DESPES E "
                                    "JOIN DESDIS F ON F.FICHA = E.FICHA" SICOM_APLICACAO_RAIZ(
                                        "E") "WHERE COALESCE(F.EXTRA, "
                                             "'N') = 'N' AND E.SUBEM = '0' "
                                             "AND E.DTPAG <= ? AND E.VADEM <> 0" FILTRO_APLICACAO(
                                                 "E", "F") " GROUP BY 1, 2");
// Paid amounts come from VIEWVAPAG up to the final date, under the commitment's application code.
SICOM_SQL(SqlDispPago,
    "SELECT " SICOM_APLICACAO_COLUNAS("E", "F") ", SUM(V.VAPAG) AS VALOR FROM VIEWVAPAG V "
                                                "JOIN DESPES E ON E.PKEMP = V.PKEMP "
                                                "JOIN DESDIS F ON F.FICHA = V.FICHA" SICOM_APLICACAO_RAIZ(
                                                    "E") "WHERE COALESCE(F.EXTRA, "
                                                         "'N') = 'N' AND V.DTPAG <= ?" FILTRO_APLICACAO(
                                                             "E", "F") " GROUP BY 1, 2");
// Cash balance per account code up to the final date, credits less debits; COALESCE keeps an
// account with only credits or only debits from becoming NULL.
SICOM_SQL(SqlDispSaldo,
    "SELECT C.VINGRUPO, C.VINCODIGO, COALESCE(SUM(O.CREDI), 0) - COALESCE(SUM(O.DEBIT), 0) AS VALOR "
    "FROM ORDCAI O JOIN DESCON C ON C.CONTA = O.CONTA WHERE O.DTLAN <= ?" FILTRO_ESCOPO(
        "C", "C") " GROUP BY C.VINGRUPO, C.VINCODIGO");
// Takes its own four values, group twice and code twice, because it has no entity scope; an empty
// group or code lists every one.
SICOM_SQL(SqlDispCodigos,
    "SELECT DISTINCT C.VINGRUPO, C.VINCODIGO, C.VINCODIGONOME, G.VINGRUPONOME FROM VINCODIGO C "
    "JOIN VINGRUPO G ON G.VINGRUPO = C.VINGRUPO WHERE (CAST(? AS VARCHAR(3)) = '' OR C.VINGRUPO = ?) "
    "AND (CAST(? AS VARCHAR(3)) = '' OR C.VINCODIGO = ?) ORDER BY C.VINGRUPO, C.VINCODIGO");
// The bank and cash accounts by the balance-sheet masks of the availability.
SICOM_SQL(SqlDispContas,
    "SELECT C.VINGRUPO, C.VINCODIGO, " SICOM_CLASSE_DISPONIBILIDADE(
        "C.BALCO") " AS CLASSE, B.NOME AS BANCO, "
                   "C.CONTA, "
                   "TRIM(COALESCE(C.FONGRUPO, '') || '.' || COALESCE(C.FONCODIGO, '')) AS RECUR, "
                   "COALESCE(SUM(O.CREDI), 0) - COALESCE(SUM(O.DEBIT), 0) AS SALDO FROM DESCON C "
                   "LEFT JOIN BANCOS B ON B.BANCO = C.BANCO LEFT JOIN ORDCAI O ON O.CONTA = C.CONTA AND "
                   "O.DTLAN <= ? "
                   "WHERE " SICOM_CLASSE_DISPONIBILIDADE("C.BALCO") " > 0" FILTRO_ESCOPO(
                       "C", "C") " GROUP BY 1, 2, 3, B.NOME, C.CONTA, C.FONGRUPO, C.FONCODIGO ORDER BY 1, 2, "
                                 "3, 5");

// Looks a group's description up by its number, for a scope whose name the form left blank.
SICOM_SQL(SqlNomeGrupo, "SELECT DESCRICAO FROM TABEMPGRUPO WHERE GRUPO = ?");

// Appends resto to a copy of inicio, so a statement's own leading values come before the scope
// values. Example: {fim} with six scope values gives seven values in that order.
QVariantList Com(QVariantList inicio, const QVariantList& resto)
{
    inicio << resto;
    return inicio;
}

// Runs a fixed statement into a new dataset.
std::unique_ptr<SqlDataSet> Consultar(const QString& nome, const QString& sql, const QVariantList& valores)
{
    // The dataset is owned by the returned pointer and lives only as long as the caller keeps it.
    auto consulta = std::make_unique<SqlDataSet>(DM->Conexao, nome);
    consulta->Open(sql, valores);
    return consulta;
}

// Both parts are trimmed, so "01 " and " 002" give "01|002". The same key then matches rows whose
// codes differ only by padding.
QString Chave(const QString& grupo, const QString& codigo)
{
    return grupo.trimmed() + u'|' + codigo.trimmed();
}

// Amounts of a grouped statement by application code.
QHash<QString, double> SomasPorVinculo(const QString& sql, const QVariantList& valores)
{
    // The amounts are added up, not overwritten. The two UNION ALL halves of the liquidated
    // statement, and pairs that only trim to the same key, end up in one total.
    QHash<QString, double> somas;
    const auto consulta = Consultar(QStringLiteral("CdsSomaVinculo"), sql, valores);
    for (consulta->First(); !consulta->Eof(); consulta->Next()) {
        somas[Chave(consulta->FieldByName(QStringLiteral("VINGRUPO")).AsString(),
            consulta->FieldByName(QStringLiteral("VINCODIGO")).AsString())]
            += consulta->FieldByName(QStringLiteral("VALOR")).AsFloat();
    }
    return somas;
}

CabecalhoCliente CabecalhoDoEscopo(const ParametrosAplicacao& parametros, QString* nomeEntidade)
{
    // Only the Entidade scope asks for a specific entity's header; group and consolidated scopes
    // pass 0.
    const CabecalhoCliente cliente
        = Retorna_Entidade(parametros.escopo == ParametrosAplicacao::Entidade ? parametros.entidade : 0);
    // The entity's name is filled only for the Entidade scope; for the others nomeEntidade stays
    // empty and DescricaoEscopo does not use it.
    if (nomeEntidade && parametros.escopo == ParametrosAplicacao::Entidade)
        EntidadeExiste(parametros.entidade, nomeEntidade);
    return cliente;
}

// A report of this family on its paper (10 mm margins) over its rows, with the page header: the
// scope's client, titulo, the scope line (followed by the application code when one is chosen and
// vinculoNoEscopo) and periodo.
std::unique_ptr<Report> NovoRelatorio(const QString& nome, QPageSize::PageSizeId papel,
    std::shared_ptr<const ReportRowSource> linhas, const ParametrosAplicacao& parametros,
    const QString& titulo, const QString& periodo, bool vinculoNoEscopo = true)
{
    auto report = std::make_unique<Report>();
    report->title = nome;
    report->page.size = papel;
    report->page.margins = QMarginsF(10, 10, 10, 10);
    report->rows = std::move(linhas);
    QString nomeEntidade;
    const CabecalhoCliente cliente = CabecalhoDoEscopo(parametros, &nomeEntidade);
    // Example: entity 3 named "CAMARA" gives "Entidade: 3 - CAMARA", followed by "  -  GRUPO :
    // ..." when a group is chosen and vinculoNoEscopo is true.
    QString escopo = parametros.DescricaoEscopo(nomeEntidade);
    if (vinculoNoEscopo && !parametros.vinGrupo.isEmpty())
        escopo += QStringLiteral("  -  ") + parametros.LinhaVinculo();
    // The header is drawn across the page's body width, so Letter and A4 reports each fill their
    // own paper.
    MontarCabecalhoAnexo(report->pageHeader, report->page.BodyWidth(), cliente, titulo, escopo, periodo);
    return report;
}

QString Periodo(const ParametrosAplicacao& parametros)
{
    // The month is clamped to 1–12 and paired with the final date's year. A month of 0 prints as
    // January and 13 prints as December.
    return TFrmAnexos::PeriodoMesAno(std::clamp(parametros.mes, 1, 12), parametros.fim.year());
}

void Mostrar(const Report& report, const PedidoAnexo& pedido)
{
    // When the hook is set it receives the finished report in place of RBPrint, and the catalogue
    // is not used.
    if (ImpressoraAnexos)
        ImpressoraAnexos(report);
    else
        RBPrint(report, pedido.catalogo);
}

} // namespace

// Empty by default, so reports go to RBPrint unless something assigns this.
std::function<void(const Report&)> ImpressoraAnexos;

// ---- parameters, header and footer

ParametrosAplicacao ParametrosAplicacao::DoCatalogo(const PedidoAnexo& pedido)
{
    const TFrmAnexos& catalogo = pedido.catalogo;
    ParametrosAplicacao p;
    // The entity code is read only for the Entidade scope and the group only for Grupo; the other
    // fields stay at their defaults.
    p.escopo = catalogo.EscopoEscolhido();
    if (p.escopo == Entidade)
        p.entidade = catalogo.CodEMP.toInt();
    if (p.escopo == Grupo) {
        p.grupo = catalogo.EdtGrupo->text().trimmed().toInt();
        p.nomeGrupo = catalogo.NomeGrupo->text();
    }
    p.vinGrupo = catalogo.EdVingrupo->text().trimmed();
    p.vinGrupoNome = catalogo.LGRUPO->text();
    // A code counts only under a chosen group: with the group blank, the code and both names are
    // cleared even if the form still shows them.
    p.vinCodigo = p.vinGrupo.isEmpty() ? QString() : catalogo.EdVinCodigo->text().trimmed();
    p.vinCodigoNome = p.vinCodigo.isEmpty() ? QString() : catalogo.LCODIGO->text();
    // The catalogue dates are "dd.MM.yyyy" text; a string that does not fit that form gives an
    // invalid QDate.
    p.inicio = QDate::fromString(catalogo.DataIni, QStringLiteral("dd.MM.yyyy"));
    p.fim = QDate::fromString(catalogo.DataFim, QStringLiteral("dd.MM.yyyy"));
    // MesATU wins when it is a positive number; otherwise the month combo's index is used, 0
    // meaning January.
    p.mes = catalogo.MesATU.toInt() > 0 ? catalogo.MesATU.toInt() : catalogo.EdtMes->currentIndex() + 1;
    p.dataImpressao = catalogo.CheckData->isChecked();
    p.dataAssinatura = catalogo.vsDataAssinatura;
    p.assinaturas = catalogo.AssinaturasDaImpressao();
    return p;
}

QVariantList ParametrosAplicacao::ValoresEscopo() const
{
    // The last four values fill the two "CAST(? AS VARCHAR(3)) = '' OR ... = ?" pairs of
    // FILTRO_ESCOPO_DE in order. An empty group makes its first test true and turns that condition
    // off.
    return sicom::ValoresEscopo(escopo, entidade, grupo)
        + QVariantList { vinGrupo, vinGrupo, vinCodigo, vinCodigo };
}

QString ParametrosAplicacao::DescricaoEscopo(const QString& nomeEntidade) const
{
    switch (escopo) {
    case Entidade:
        return QStringLiteral("Entidade: %1 - %2").arg(entidade).arg(nomeEntidade);
    case Grupo: {
        QString nome = nomeGrupo;
        if (nome.isEmpty() || nome == QStringLiteral("???")) {
            const auto consulta = Consultar(QStringLiteral("CdsNomeGrupo"), SqlNomeGrupo, { grupo });
            nome = consulta->IsEmpty() ? QString()
                                       : consulta->FieldByName(QStringLiteral("DESCRICAO")).AsString();
        }
        return QStringLiteral("Grupo: %1 - %2").arg(grupo).arg(nome);
    }
    default:
        return QStringLiteral("Consolidado");
    }
}

QString ParametrosAplicacao::LinhaVinculo() const
{
    if (vinGrupo.isEmpty())
        return QString();
    // Example: group "01" named "SAUDE" with code "002" named "ATENCAO" gives "GRUPO : 01 - SAUDE
    // CODIGO : 002 - ATENCAO".
    QString linha = QStringLiteral("GRUPO : ") + vinGrupo + QStringLiteral(" - ") + vinGrupoNome;
    if (!vinCodigo.isEmpty())
        linha += QStringLiteral("    CODIGO : ") + vinCodigo + QStringLiteral(" - ") + vinCodigoNome;
    return linha;
}

double MontarCabecalhoAnexo(ReportBand& band, double largura, const CabecalhoCliente& cliente,
    const QString& titulo, const QString& escopo, const QString& periodo)
{
    double left = 0;
    // The client's name, address and CNPJ move 25 mm right when a logo is drawn, and keep 45 mm
    // clear on the right for the page number.
    if (!cliente.logo.isNull()) {
        band.AddImage(QRectF(0, 0, 22, 16), cliente.logo).Named(QStringLiteral("ppLogo"));
        left = 25;
    }
    band.AddLabel(QRectF(left, 0, largura - 45 - left, 6), cliente.nome)
        .Named(QStringLiteral("Dados_Cabecalho"))
        .Font(11, true);
    band.AddLabel(QRectF(left, 6, largura - 45 - left, 4.5), cliente.endereco)
        .Named(QStringLiteral("LabEndereco"));
    band.AddLabel(QRectF(left, 10.5, largura - 45 - left, 4.5), QStringLiteral("CNPJ: ") + cliente.cnpj)
        .Named(QStringLiteral("LabCnpj"));
    // The page number is a page text, filled per page from the layout context.
    band.AddPageText(QRectF(largura - 40, 0, 40, 5),
            [](const ReportContext& context) { return QStringLiteral("Página: %1").arg(context.page); })
        .Named(QStringLiteral("LabPagina"))
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    // The long titles of the analytic balance still fit one line.
    const double corpo = titulo.size() > 80 ? 8.0 : titulo.size() > 60 ? 9.5 : 11.0;
    band.AddLabel(QRectF(0, 17, largura, 6), titulo)
        .Named(QStringLiteral("LabTitulo"))
        .Font(corpo, true)
        .Align(Qt::AlignCenter);
    band.AddLabel(QRectF(0, 23, largura, 5), escopo)
        .Named(QStringLiteral("LabEscopo"))
        .Bold()
        .Align(Qt::AlignCenter);
    band.AddLabel(QRectF(0, 28, largura, 5), periodo).Named(QStringLiteral("Periodo")).Align(Qt::AlignCenter);
    // The rule at 33.5 mm closes the header; callers that add lines below it must raise the band
    // height past 35 mm.
    band.AddLine(QPointF(0, 33.5), QPointF(largura, 33.5), 0.4);
    band.height = 35;
    return band.height;
}

void MontarRodapeAnexo(ReportBand& band, double largura, const ParametrosAplicacao& parametros)
{
    // The signature block starts 1 mm down and returns the height it takes, and the print date
    // goes below it.
    double altura
        = AdicionarBlocoAssinaturas(band, 1, largura, parametros.dataAssinatura, parametros.assinaturas);
    if (parametros.dataImpressao) {
        band.AddComputed(QRectF(0, altura + 1.5, largura, 4.5),
                [](const ReportContext& context) { return FormatarDataHora(context.printTime); })
            .Named(QStringLiteral("ppDataRodape"))
            .Prefix(QStringLiteral("Impresso em: "))
            .Font(7);
        // The date line takes 6 mm: 1.5 mm gap plus 4.5 mm text.
        altura += 6;
    }
    // The height never shrinks, so a footer already taller than the signatures keeps its height; 2
    // mm is left at the bottom.
    band.height = std::max(band.height, altura + 2);
}

// ---- the demonstrations

QString TituloDemonstracao(Demonstracao tipo, int ano)
{
    switch (tipo) {
    case Demonstracao::Saude:
        return QStringLiteral("TCE MS - APLICAÇÃO NA SAÚDE - E.C. 29");
    case Demonstracao::Ensino:
        return QStringLiteral("TCE MS - APLICAÇÃO NO ENSINO - Art. 212 C.F.");
    case Demonstracao::Fundeb:
        break;
    }
    // Years up to 2006 get the FUNDEF title and later years FUNDEB: 2006 gives FUNDEF, 2007 gives
    // FUNDEB.
    return ano > 2006 ? QStringLiteral("TCE MS - DEMONSTRATIVO DA APLICAÇÃO DO FUNDEB - Lei 11.494/07")
                      : QStringLiteral("TCE MS - DEMONSTRATIVO DA APLICAÇÃO DO FUNDEF - Lei 9424/96");
}

std::shared_ptr<TableRowSource> LinhasDemonstracao(Demonstracao tipo, const ParametrosAplicacao& parametros)
{
    // Saude and Ensino have their own statements; every other value falls to the FUNDEB one.
    const QString& sql = tipo == Demonstracao::Saude ? SqlSaude
        : tipo == Demonstracao::Ensino               ? SqlEnsino
                                                     : SqlFundeb;
    const auto consulta = Consultar(QStringLiteral("CdsRelatorio"), sql,
        Com({ parametros.inicio, parametros.fim }, parametros.ValoresEscopo()));
    // The column order here is the order of the values in AddRow below; a column added to one must
    // be added to the other at the same place.
    auto linhas = std::make_shared<TableRowSource>(
        QStringList { "GRUPO", "NGRUPO", "DADOS", "CODIGO", "NOME", "ATUAL" });
    for (consulta->First(); !consulta->Eof(); consulta->Next()) {
        linhas->AddRow({ consulta->FieldByName(QStringLiteral("GRUPO")).AsInteger(),
            consulta->FieldByName(QStringLiteral("NGRUPO")).AsString(),
            consulta->FieldByName(QStringLiteral("DADOS")).AsString(),
            consulta->FieldByName(QStringLiteral("CODIGO")).AsString(),
            consulta->FieldByName(QStringLiteral("NOME")).AsString(),
            consulta->FieldByName(QStringLiteral("ATUAL")).AsFloat() });
    }
    return linhas;
}

std::unique_ptr<Report> RelatorioDemonstracao(
    Demonstracao tipo, const ParametrosAplicacao& parametros, std::shared_ptr<const ReportRowSource> linhas)
{
    const QString titulo = TituloDemonstracao(tipo, AnoDoPeriodo(parametros.fim));
    static const char* const kLegendas[]
        = { "", "Aplicação na Saúde", "Aplicação no Ensino", "Ensino - FUNDEF/FUNDEB" };
    // The report name comes from kLegendas indexed by the enum's integer value, and sheets and
    // lists are named after it.
    auto report = NovoRelatorio(QString::fromUtf8(kLegendas[static_cast<int>(tipo)]), QPageSize::Letter,
        std::move(linhas), parametros, titulo, Periodo(parametros));
    const double w = report->page.BodyWidth();

    ReportGroup& grupo = report->AddGroup(QStringLiteral("GRUPO"));
    grupo.header.height = 12;
    grupo.header.AddField(QRectF(0, 1, w, 5), QStringLiteral("NGRUPO"))
        .Named(QStringLiteral("DbNGrupo"))
        .Bold();
    // DADOS stops 40 mm short of the right edge, leaving room for the value caption.
    grupo.header.AddField(QRectF(0, 6, w - 40, 5), QStringLiteral("DADOS")).Named(QStringLiteral("DbDados"));
    const bool fundeb = tipo == Demonstracao::Fundeb;
    grupo.header
        .AddLabel(QRectF(w - 40, 6, 32, 5),
            fundeb ? QStringLiteral("VALOR R$ Liquidada") : QStringLiteral("VALOR R$"))
        .Bold()
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    grupo.header.AddLine(QPointF(0, 11.5), QPointF(w, 11.5));
    grupo.footer.height = 7;
    // The section total sits in the same 32 mm column as the detail amounts, ending 8 mm before
    // the right edge.
    grupo.footer.AddLine(QPointF(w - 40, 0.5), QPointF(w - 8, 0.5));
    grupo.footer.AddLabel(QRectF(0, 1, w - 42, 5), QStringLiteral("Total da seção"))
        .Bold()
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    // The sum goes in the group footer, so each section prints its own total of ATUAL under its
    // rows.
    grupo.footer.AddSum(QRectF(w - 40, 1, 32, 5), SomaDe(QStringLiteral("ATUAL"), 0), kMascaraDinheiro)
        .Named(QStringLiteral("SomaSecao"))
        .Bold()
        .Align(Qt::AlignRight | Qt::AlignVCenter);

    report->detail.height = 5;
    report->detail.AddField(QRectF(0, 0, 30, 5), QStringLiteral("CODIGO")).Named(QStringLiteral("DbCodigo"));
    report->detail.AddField(QRectF(30, 0, w - 72, 5), QStringLiteral("NOME")).Named(QStringLiteral("DbNome"));
    report->detail.AddField(QRectF(w - 40, 0, 32, 5), QStringLiteral("ATUAL"), kMascaraDinheiro)
        .Named(QStringLiteral("DbAtual"))
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    // Only FUNDEB rows get the hidden "%" in the last 7 mm, to the right of the amount.
    if (fundeb) {
        report->detail.AddLabel(QRectF(w - 7, 0, 7, 5), QStringLiteral("%"))
            .Named(QStringLiteral("LabPercentual"))
            .Hidden();
        // Runs before each detail line; only lines whose NOME starts with three spaces and "5"
        // show the percent sign.
        report->detail.beforePrint = [](BandPrint& banda) {
            if (banda.context.Text(QStringLiteral("NOME")).startsWith(QStringLiteral("   5")))
                banda.Show(QStringLiteral("LabPercentual"));
        };
    }
    MontarRodapeAnexo(report->pageFooter, w, parametros);
    // The sheet is named after the report's name, not its longer printed title.
    report->list.sheetName = report->title;
    report->list.AddColumn(QStringLiteral("Seção"), QStringLiteral("NGRUPO"));
    report->list.AddColumn(QStringLiteral("Código"), QStringLiteral("CODIGO"));
    report->list.AddColumn(QStringLiteral("Descrição"), QStringLiteral("NOME"));
    report->list.AddColumn(QStringLiteral("Valor"), QStringLiteral("ATUAL"), kMascaraDinheiro);
    return report;
}

// ---- the analytic balance

bool EscolherTipoFicha(TipoFicha* tipo)
{
    // A negative choice means the dialog was dismissed; 0 is Despesa and any other choice Receita.
    const int escolha = dialogs().Choose(QStringLiteral("Escolha um Tipo"),
        QStringLiteral("Escolha que tipo de Ficha deseja Emitir Abaixo."), MessageIcon::Question,
        { QStringLiteral("&Despesa"), QStringLiteral("&Receita") }, 1);
    if (escolha < 0)
        return false;
    *tipo = escolha == 0 ? TipoFicha::Despesa : TipoFicha::Receita;
    return true;
}

std::shared_ptr<TableRowSource> LinhasMediaFicha(TipoFicha tipo, const ParametrosAplicacao& parametros)
{
    // The month is clamped to 1–12, so the divisor below is never zero.
    const int mes = std::clamp(parametros.mes, 1, 12);
    // The total always starts on 1 January of the final date's year, whatever start date the
    // catalogue holds.
    const QDate inicio(parametros.fim.year(), 1, 1);
    const QVariantList valores = Com({ inicio, parametros.fim }, parametros.ValoresEscopo());
    const bool despesa = tipo == TipoFicha::Despesa;
    const auto consulta
        = Consultar(QStringLiteral("CdsRelatorio"), despesa ? SqlMediaDespesa : SqlMediaReceita, valores);
    // Expense rows carry eight columns and revenue rows six; the two AddRow calls below follow
    // these lists in order.
    auto linhas = std::make_shared<TableRowSource>(despesa
            ? QStringList { "FICHA", "CFPRO", "CODLO", "CATEC", "NOME", "EMPRESA", "TOTAL", "VALOR" }
            : QStringList { "FICHA", "CODRE", "NOMRE", "EMPRESA", "TOTAL", "VALOR" });
    for (consulta->First(); !consulta->Eof(); consulta->Next()) {
        const double total = consulta->FieldByName(QStringLiteral("TOTAL")).AsFloat();
        // The months so far stand for the whole year.
        const double valor = total / mes * 12;
        if (despesa) {
            linhas->AddRow({ consulta->FieldByName(QStringLiteral("FICHA")).AsInteger(),
                consulta->FieldByName(QStringLiteral("CFPRO")).AsString(),
                consulta->FieldByName(QStringLiteral("CODLO")).AsString(),
                consulta->FieldByName(QStringLiteral("CATEC")).AsString(),
                consulta->FieldByName(QStringLiteral("NOME")).AsString(),
                consulta->FieldByName(QStringLiteral("EMPRESA")).AsInteger(), total, valor });
        } else {
            linhas->AddRow({ consulta->FieldByName(QStringLiteral("FICHA")).AsInteger(),
                consulta->FieldByName(QStringLiteral("CODRE")).AsString(),
                consulta->FieldByName(QStringLiteral("NOMRE")).AsString(),
                consulta->FieldByName(QStringLiteral("EMPRESA")).AsInteger(), total, valor });
        }
    }
    return linhas;
}

std::unique_ptr<Report> RelatorioMediaFicha(
    TipoFicha tipo, const ParametrosAplicacao& parametros, std::shared_ptr<const ReportRowSource> linhas)
{
    const bool despesa = tipo == TipoFicha::Despesa;
    const QString titulo = despesa
        ? QStringLiteral(
            "TCE MS - BALANCETE ANALÍTICO DA DESPESA - Média Anual dos Valores Empenhados até o Mês")
        : QStringLiteral(
            "TCE MS - BALANCETE ANALÍTICO DA RECEITA - Média Anual dos Valores Arrecadados até o Mês");
    // The period line spells out the formula so the printed value can be checked against the
    // total.
    auto report
        = NovoRelatorio(QStringLiteral("Balancete Analítico"), QPageSize::A4, std::move(linhas), parametros,
            titulo, Periodo(parametros) + QStringLiteral("  (total de janeiro até o mês ÷ meses × 12)"));
    const double w = report->page.BodyWidth();

    ReportBand& cab = report->columnHeader;
    cab.height = 6;
    struct Coluna
    {
        const char* titulo;
        const char* campo;
        double x, largura;
        bool valor;
    };
    // Columns run on fixed millimetres across the 190 mm A4 body; Valor fills 163 to 190.
    const std::vector<Coluna> colunas = despesa
        ? std::vector<Coluna> { { "Ficha", "FICHA", 0, 12, false }, { "Funcional", "CFPRO", 13, 38, false },
              { "Unid.Orç.", "CODLO", 52, 16, false }, { "Categ. Econ.", "CATEC", 69, 20, false },
              { "Descrição", "NOME", 90, 64, false }, { "Ent.", "EMPRESA", 155, 8, false },
              { "Valor", "VALOR", 163, 27, true } }
        : std::vector<Coluna> { { "Ficha", "FICHA", 0, 12, false }, { "Receita", "CODRE", 13, 24, false },
              { "Descrição", "NOMRE", 38, 116, false }, { "Ent.", "EMPRESA", 155, 8, false },
              { "Valor", "VALOR", 163, 27, true } };
    report->detail.height = 4.5;
    for (const Coluna& c : colunas) {
        const Qt::Alignment alinhamento
            = c.valor ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        cab.AddLabel(QRectF(c.x, 0.5, c.largura, 5), QString::fromUtf8(c.titulo)).Bold().Align(alinhamento);
        // One loop builds each column's caption and its detail field at the same x, so caption and
        // figure always line up.
        ReportElement& campo = report->detail
                                   .AddField(QRectF(c.x, 0, c.largura, 4.5), QString::fromLatin1(c.campo),
                                       c.valor ? kMascaraDinheiro : QString())
                                   .Named(QStringLiteral("Db") + QString::fromLatin1(c.campo))
                                   .Font(7.5)
                                   .Align(alinhamento);
        // Names break into lines rather than run into the next column.
        if (QLatin1String(c.campo).startsWith(QLatin1String("NOM")))
            campo.Memo();
    }
    cab.AddLine(QPointF(0, 5.8), QPointF(w, 5.8));
    report->summary.height = 7;
    report->summary.AddLine(QPointF(0, 0.5), QPointF(w, 0.5));
    report->summary.AddLabel(QRectF(120, 1, 40, 5), QStringLiteral("Total:"))
        .Bold()
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    // Only VALOR is summed in the total, not the year's raw TOTAL.
    report->summary.AddSum(QRectF(163, 1, 27, 5), SomaDe(QStringLiteral("VALOR")), kMascaraDinheiro)
        .Named(QStringLiteral("SomaTotal"))
        .Bold()
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    MontarRodapeAnexo(report->pageFooter, w, parametros);
    report->list.sheetName = report->title;
    // The spreadsheet takes the same columns and captions as the printout.
    for (const Coluna& c : colunas)
        report->list.AddColumn(QString::fromUtf8(c.titulo), QString::fromLatin1(c.campo),
            c.valor ? kMascaraDinheiro : QString());
    return report;
}

// ---- the expense by element

std::shared_ptr<TableRowSource> LinhasDespesaElemento(const ParametrosAplicacao& parametros)
{
    // Both statements take the final date followed by the scope values, so one list serves the two
    // queries.
    const QVariantList valores = Com({ parametros.fim }, parametros.ValoresEscopo());
    QHash<QString, std::pair<double, double>> aPagar;
    {
        const auto consulta = Consultar(QStringLiteral("CdsAPagar"), SqlAPagarElemento, valores);
        // Keyed by CATEC; a repeated code keeps the last row's pair.
        for (consulta->First(); !consulta->Eof(); consulta->Next())
            aPagar.insert(consulta->FieldByName(QStringLiteral("CATEC")).AsString(),
                { consulta->FieldByName(QStringLiteral("LIQAPAGAR")).AsFloat(),
                    consulta->FieldByName(QStringLiteral("NLIQAPAGAR")).AsFloat() });
    }
    const auto consulta = Consultar(QStringLiteral("CdsRelatorio"), SqlSituacaoElemento, valores);
    auto linhas = std::make_shared<TableRowSource>(
        QStringList { "CODCATEGORIA", "CODGRUPO", "CODMODALIDADE", "CODCATEC", "NOMECATEGORIA", "NOMEGRUPO",
            "NOMEMODALIDADE", "NOMECATEC", "VEMP", "VLIQ", "VAPG", "LIQAPAGAR", "NLIQAPAGAR" });
    for (consulta->First(); !consulta->Eof(); consulta->Next()) {
        auto texto
            = [&](const char* campo) { return consulta->FieldByName(QLatin1String(campo)).AsString(); };
        const QString categoria = texto("CATEGORIA");
        // Codes build on their parents: category "3", group "1" and modality "90" give "3", "3.1"
        // and "3.1.90". The same group number under two categories therefore opens two groups.
        const QString grupo = categoria + u'.' + texto("GRUPO");
        const QString modalidade = grupo + u'.' + texto("MODALIDADE");
        const QString catec = texto("CODCATEC");
        // An element with nothing to pay finds no entry, and value() gives a pair of zeros.
        const auto apagar = aPagar.value(catec);
        // The CATEC's name is used when it has one; otherwise the element's name.
        const QString nomeCatec = texto("NOMECATEC").isEmpty() ? texto("NOMEELEMENTO") : texto("NOMECATEC");
        linhas->AddRow({ categoria, grupo, modalidade, catec, texto("NOMECATEGORIA"), texto("NOMEGRUPO"),
            texto("NOMEMODALIDADE"), nomeCatec, consulta->FieldByName(QStringLiteral("VEMP")).AsFloat(),
            consulta->FieldByName(QStringLiteral("VLIQ")).AsFloat(),
            consulta->FieldByName(QStringLiteral("VAPG")).AsFloat(), apagar.first, apagar.second });
    }
    return linhas;
}

QString TituloDespesaElemento(const ParametrosAplicacao& parametros)
{
    // "Consolidated" only over every entity's figures; the scope line names the others.
    return parametros.escopo == ParametrosAplicacao::Consolidado
        ? QStringLiteral("TCE MS - DESPESA POR ELEMENTO CONSOLIDADO")
        : QStringLiteral("TCE MS - DESPESA POR ELEMENTO");
}

std::unique_ptr<Report> RelatorioDespesaElemento(
    const ParametrosAplicacao& parametros, std::shared_ptr<const ReportRowSource> linhas)
{
    // The application code takes lines of its own under the header.
    auto report = NovoRelatorio(QStringLiteral("Despesa por Elemento"), QPageSize::A4, std::move(linhas),
        parametros, TituloDespesaElemento(parametros), Periodo(parametros), false);
    const double w = report->page.BodyWidth();
    if (!parametros.vinGrupo.isEmpty()) {
        // These lines sit under the rule at 33.5 mm, so the header grows to 44 mm whenever a group
        // is chosen, even with no code.
        report->pageHeader
            .AddLabel(QRectF(0, 34.5, w, 4.5),
                QStringLiteral("GRUPO : ") + parametros.vinGrupo + QStringLiteral(" - ")
                    + parametros.vinGrupoNome)
            .Named(QStringLiteral("LabGrupoVinculo"));
        if (!parametros.vinCodigo.isEmpty())
            report->pageHeader
                .AddLabel(QRectF(0, 39, w, 4.5),
                    QStringLiteral("CODIGO : ") + parametros.vinCodigo + QStringLiteral(" - ")
                        + parametros.vinCodigoNome)
                .Named(QStringLiteral("LabCodigoVinculo"));
        report->pageHeader.height = 44;
    }

    static const char* const kCampos[] = { "VEMP", "VLIQ", "LIQAPAGAR", "NLIQAPAGAR", "VAPG" };
    static const char* const kTitulos[]
        = { "Empenhada", "Liquidada", "Liq. à Pagar", "Não Liq. à Pagar", "Paga" };
    // Five 21 mm columns from 85 mm reach 190 mm, the A4 body width.
    constexpr double kValores = 85.0; // the five amounts start here
    constexpr double kColuna = 21.0;
    ReportBand& cab = report->columnHeader;
    cab.height = 9;
    cab.AddLabel(QRectF(0, 0.5, 60, 8), QStringLiteral("Código / Especificação")).Bold();
    // Each head ends over its figures and breaks into lines before it reaches its neighbour.
    for (int i = 0; i < 5; ++i)
        cab.AddLabel(
               QRectF(kValores + i * kColuna + 2, 0.5, kColuna - 2.2, 8), QString::fromUtf8(kTitulos[i]))
            .Font(7.5, true)
            .Wrap()
            .Align(Qt::AlignRight | Qt::AlignVCenter);
    cab.AddLine(QPointF(0, 8.8), QPointF(w, 8.8));

    struct Nivel
    {
        const char* campo;
        const char* nome;
        double recuo;
        bool negrito;
    };
    const Nivel niveis[]
        = { { "CODCATEGORIA", "NOMECATEGORIA", 0, true }, { "CODGRUPO", "NOMEGRUPO", 2, true },
              { "CODMODALIDADE", "NOMEMODALIDADE", 4, false }, { "CODCATEC", "NOMECATEC", 6, false } };
    for (int nivel = 0; nivel < 4; ++nivel) {
        const Nivel& n = niveis[nivel];
        ReportGroup& grupo = report->AddGroup(QString::fromLatin1(n.campo));
        grupo.header.height = 4.8;
        // The full category code of the database may take twelve digits.
        const double codigo = nivel == 3 ? 20.0 : 14.0;
        grupo.header.AddField(QRectF(n.recuo, 0, codigo, 4.8), QString::fromLatin1(n.campo))
            .Font(7, n.negrito);
        grupo.header
            .AddField(QRectF(n.recuo + codigo, 0, kValores - n.recuo - codigo - 1, 4.8),
                QString::fromLatin1(n.nome))
            .Font(7, n.negrito)
            .Memo();
        // Each level's header shows the five amounts summed for that level, so every level prints
        // its totals on its own line.
        for (int i = 0; i < 5; ++i)
            grupo.header
                .AddSum(QRectF(kValores + i * kColuna, 0, kColuna - 0.2, 4.8),
                    SomaDe(QString::fromLatin1(kCampos[i]), nivel), kMascaraDinheiro)
                .Named(QStringLiteral("Soma%1_%2").arg(nivel).arg(QLatin1String(kCampos[i])))
                .Font(7, n.negrito)
                .Align(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Rows print only through the four group headers; the detail band takes no space.
    report->detail.visible = false;
    report->summary.height = 7;
    report->summary.AddLine(QPointF(0, 0.5), QPointF(w, 0.5));
    report->summary.AddLabel(QRectF(0, 1, 60, 5), QStringLiteral("TOTAL: ")).Bold();
    // The summary sums all rows: the grand total of each of the five amounts.
    for (int i = 0; i < 5; ++i)
        report->summary
            .AddSum(QRectF(kValores + i * kColuna, 1, kColuna - 0.2, 5),
                SomaDe(QString::fromLatin1(kCampos[i])), kMascaraDinheiro)
            .Named(QStringLiteral("Total_%1").arg(QLatin1String(kCampos[i])))
            .Font(7, true)
            .Align(Qt::AlignRight | Qt::AlignVCenter);
    MontarRodapeAnexo(report->pageFooter, w, parametros);
    report->list.sheetName = report->title;
    // The spreadsheet gives one line per row at the finest code, with none of the group lines.
    report->list.AddColumn(QStringLiteral("Código"), QStringLiteral("CODCATEC"));
    report->list.AddColumn(QStringLiteral("Especificação"), QStringLiteral("NOMECATEC"));
    for (int i = 0; i < 5; ++i)
        report->list.AddColumn(
            QString::fromUtf8(kTitulos[i]), QString::fromLatin1(kCampos[i]), kMascaraDinheiro);
    return report;
}

// ---- the availability by application code

DadosDisponivel LinhasDisponivel(const ParametrosAplicacao& parametros)
{
    const QVariantList valores = Com({ parametros.fim }, parametros.ValoresEscopo());
    // Every amount query takes the final date and scope values. Liquidated takes them twice,
    // because each half of its UNION ALL has its own date and filter.
    const QHash<QString, double> empenhado = SomasPorVinculo(SqlDispEmpenhado, valores);
    const QHash<QString, double> liquidado = SomasPorVinculo(SqlDispLiquidado, Com(valores, valores));
    const QHash<QString, double> pago = SomasPorVinculo(SqlDispPago, valores);
    const QHash<QString, double> saldo = SomasPorVinculo(SqlDispSaldo, valores);

    DadosDisponivel dados;
    dados.codigos = std::make_shared<TableRowSource>(QStringList { "VINGRUPO", "VINGRUPONOME", "VINCODIGO",
        "VINCODIGONOME", "EMP", "VALIQ", "VAPAG", "SALDO", "APAGAR", "APAGARLIQ" });
    struct Nomes
    {
        QString grupo, codigo, nomeGrupo, nomeCodigo;
    };
    // Ordered by group and code so that each group's rows stay together.
    std::map<std::pair<QString, QString>, Nomes> pares;
    QHash<QString, QString> nomesGrupo;
    const auto codigos = Consultar(QStringLiteral("CdsCodigos"), SqlDispCodigos,
        { parametros.vinGrupo, parametros.vinGrupo, parametros.vinCodigo, parametros.vinCodigo });
    for (codigos->First(); !codigos->Eof(); codigos->Next()) {
        Nomes n { codigos->FieldByName(QStringLiteral("VINGRUPO")).AsString(),
            codigos->FieldByName(QStringLiteral("VINCODIGO")).AsString(),
            codigos->FieldByName(QStringLiteral("VINGRUPONOME")).AsString(),
            codigos->FieldByName(QStringLiteral("VINCODIGONOME")).AsString() };
        // Keys are trimmed to match Chave's keys, while Nomes keeps the codes as read.
        nomesGrupo.insert(n.grupo.trimmed(), n.nomeGrupo);
        pares[{ n.grupo.trimmed(), n.codigo.trimmed() }] = n;
    }
    // An amount whose pair is not registered (a commitment with a group and no code, a code since
    // removed) still counts: it takes a row of its own that says so.
    for (const QHash<QString, double>* somas : { &empenhado, &liquidado, &pago, &saldo }) {
        for (auto i = somas->cbegin(); i != somas->cend(); ++i) {
            const QString grupo = i.key().section(u'|', 0, 0);
            const QString codigo = i.key().section(u'|', 1);
            if (pares.count({ grupo, codigo }))
                continue;
            pares[{ grupo, codigo }]
                = Nomes { grupo, codigo, nomesGrupo.value(grupo, QStringLiteral("GRUPO NÃO CADASTRADO")),
                      QStringLiteral("CÓDIGO NÃO CADASTRADO") };
        }
    }
    for (const auto& [par, n] : pares) {
        const QString chave = Chave(n.grupo, n.codigo);
        const double emp = empenhado.value(chave);
        const double disponivel = saldo.value(chave);
        const double liq = liquidado.value(chave);
        const double pag = pago.value(chave);
        // A code with nothing committed, liquidated, paid nor money has nothing to show.
        if (std::abs(emp) < 0.005 && std::abs(disponivel) < 0.005 && std::abs(liq) < 0.005
            && std::abs(pag) < 0.005)
            continue;
        // Example: committed 1,000, liquidated 800 and paid 500 give APAGAR 1,000 − 500 = 500 and
        // APAGARLIQ 800 − 500 = 300.
        dados.codigos->AddRow({ n.grupo, n.nomeGrupo, n.codigo, n.nomeCodigo, emp, liq, pag, disponivel,
            emp - pag, liq - pag });
    }
    // Each class of account under the old chart's code and title, on either chart.
    static const char* const kClasses[][2]
        = { { "3111", "TESOURARIA" }, { "3112", "BANCOS, CONTA MOVIMENTO" },
              { "3113", "BANCOS, CONTA ESPECIAL" }, { "3114", "APLICAÇÕES FINANCEIRAS" },
              { "3115", "OUTRAS DISPONIBILIDADES" }, { "3121", "BANCOS, CONTA VINCULADA" } };
    dados.contas = std::make_shared<TableRowSource>(
        QStringList { "VINGRUPO", "VINCODIGO", "COD", "TIT", "BANCO", "CONTA", "RECUR", "SALDO" });
    const auto contas = Consultar(QStringLiteral("CdsContas"), SqlDispContas, valores);
    for (contas->First(); !contas->Eof(); contas->Next()) {
        // The class is clamped to 1–6 and made zero-based: class 2 picks index 1, "3112". Any
        // class above 6 falls into the last entry.
        const int classe = std::clamp(contas->FieldByName(QStringLiteral("CLASSE")).AsInteger(), 1, 6) - 1;
        dados.contas->AddRow({ contas->FieldByName(QStringLiteral("VINGRUPO")).AsString(),
            contas->FieldByName(QStringLiteral("VINCODIGO")).AsString(), QLatin1String(kClasses[classe][0]),
            QString::fromUtf8(kClasses[classe][1]), contas->FieldByName(QStringLiteral("BANCO")).AsString(),
            contas->FieldByName(QStringLiteral("CONTA")).AsString(),
            contas->FieldByName(QStringLiteral("RECUR")).AsString(),
            contas->FieldByName(QStringLiteral("SALDO")).AsFloat() });
    }
    return dados;
}

namespace {

// The accounts of one code, for the sub-report under it.
std::shared_ptr<const ReportRowSource> ContasDoCodigo(
    const TableRowSource& contas, const QString& grupo, const QString& codigo)
{
    // The copy keeps the source's columns, so the sub-report reads the same field names.
    QStringList colunas;
    for (int c = 0; c < contas.ColumnCount(); ++c)
        colunas << contas.ColumnName(c);
    auto linhas = std::make_shared<TableRowSource>(colunas);
    for (int r = 0; r < contas.RowCount(); ++r) {
        // Matches on the first two columns, group and code, by exact text; every row is scanned
        // for each code printed.
        if (contas.Value(r, 0).toString() != grupo || contas.Value(r, 1).toString() != codigo)
            continue;
        QVariantList linha;
        for (int c = 0; c < contas.ColumnCount(); ++c)
            linha << contas.Value(r, c);
        linhas->AddRow(linha);
    }
    return linhas;
}

std::shared_ptr<Report> SubRelatorioContas(double largura)
{
    auto sub = std::make_shared<Report>();
    ReportGroup& cod = sub->AddGroup(QStringLiteral("COD"));
    cod.header.height = 5;
    cod.header.AddField(QRectF(10, 0, 14, 5), QStringLiteral("COD"))
        .Named(QStringLiteral("DbCod"))
        .Font(7.5, true);
    cod.header.AddField(QRectF(25, 0, 80, 5), QStringLiteral("TIT"))
        .Named(QStringLiteral("DbTit"))
        .Font(7.5, true)
        .Memo();
    // Each class's header shows the sum of its accounts' balances, right-aligned with the balances
    // below it.
    cod.header.AddSum(QRectF(largura - 30, 0, 30, 5), SomaDe(QStringLiteral("SALDO"), 0), kMascaraDinheiro)
        .Font(7.5, true)
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    sub->detail.height = 4.5;
    sub->detail.AddField(QRectF(25, 0, 60, 4.5), QStringLiteral("BANCO")).Font(7.5).Memo();
    sub->detail.AddField(QRectF(86, 0, 30, 4.5), QStringLiteral("CONTA")).Font(7.5);
    sub->detail.AddField(QRectF(117, 0, 30, 4.5), QStringLiteral("RECUR")).Font(7.5);
    sub->detail.AddField(QRectF(largura - 30, 0, 30, 4.5), QStringLiteral("SALDO"), kMascaraDinheiro)
        .Named(QStringLiteral("DbSaldoConta"))
        .Font(7.5)
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    return sub;
}

} // namespace

std::unique_ptr<Report> RelatorioDisponivel(
    const ParametrosAplicacao& parametros, const DadosDisponivel& dados)
{
    auto report = NovoRelatorio(QStringLiteral("Disponibilidade por Código de Aplicação"), QPageSize::Letter,
        dados.codigos, parametros, QStringLiteral("TCE MS - DISPONIBILIDADES POR CÓDIGO DE APLICAÇÃO"),
        Periodo(parametros));
    const double w = report->page.BodyWidth();

    static const char* const kCampos[] = { "EMP", "VALIQ", "VAPAG", "APAGARLIQ", "APAGAR", "SALDO" };
    static const char* const kTitulos[] = { "Empenhado", "Liquidado", "Pago", "A Pagar Liquidado",
        "A Pagar Total", "Disponibilidade Financeira" };
    const double coluna = 23.0;
    // The six amount columns fill the right of the body; "Código de Aplicação" and the names take
    // what is left.
    const double inicio = w - 6 * coluna;
    ReportBand& cab = report->columnHeader;
    cab.height = 9;
    cab.AddLabel(QRectF(0, 0.5, inicio, 5), QStringLiteral("Código de Aplicação")).Bold();
    // Each head ends over its figures and breaks into lines before it reaches its neighbour.
    for (int i = 0; i < 6; ++i)
        cab.AddLabel(QRectF(inicio + i * coluna + 2, 0.5, coluna - 2, 8), QString::fromUtf8(kTitulos[i]))
            .Font(7, true)
            .Wrap()
            .Align(Qt::AlignRight | Qt::AlignVCenter);
    cab.AddLine(QPointF(0, 8.8), QPointF(w, 8.8));

    for (int nivel = 0; nivel < 2; ++nivel) {
        const QString campo = nivel == 0 ? QStringLiteral("VINGRUPO") : QStringLiteral("VINCODIGO");
        ReportGroup& grupo = report->AddGroup(campo);
        if (nivel == 1)
            grupo.key = [](const ReportContext& c) {
                return QVariant(
                    c.Text(QStringLiteral("VINGRUPO")) + u'|' + c.Text(QStringLiteral("VINCODIGO")));
            };
        grupo.header.height = 5;
        // Codes are indented 4 mm under their group; group lines are bold.
        const double recuo = nivel * 4;
        grupo.header.AddField(QRectF(recuo, 0, 10, 5), campo).Font(7.5, true);
        grupo.header.AddField(QRectF(recuo + 10, 0, inicio - recuo - 11, 5), campo + QStringLiteral("NOME"))
            .Font(7.5, nivel == 0)
            .Memo();
        for (int i = 0; i < 6; ++i)
            grupo.header
                .AddSum(QRectF(inicio + i * coluna, 0, coluna, 5),
                    SomaDe(QString::fromLatin1(kCampos[i]), nivel), kMascaraDinheiro)
                .Named(QStringLiteral("Soma%1_%2").arg(nivel).arg(QLatin1String(kCampos[i])))
                .Font(7, nivel == 0)
                .Align(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The accounts of the code under it.
    auto sub = std::make_shared<SubReport>();
    sub->report = SubRelatorioContas(w);
    const std::shared_ptr<TableRowSource> contas = dados.contas;
    // The account table is captured by the lambda, and each detail row gets the accounts of its
    // own group and code.
    sub->rowsFor = [contas](const ReportContext& mestre) {
        return ContasDoCodigo(
            *contas, mestre.Text(QStringLiteral("VINGRUPO")), mestre.Text(QStringLiteral("VINCODIGO")));
    };
    // The detail is only a 0.5 mm anchor for the sub-report, which prints the accounts under each
    // code.
    report->detail.height = 0.5;
    report->detail.AddSubReport(QRectF(0, 0, w, 0.5), sub).Named(QStringLiteral("SubContas"));

    report->summary.height = 7;
    report->summary.AddLine(QPointF(0, 0.5), QPointF(w, 0.5));
    report->summary.AddLabel(QRectF(0, 1, 40, 5), QStringLiteral("TOTAL")).Bold();
    for (int i = 0; i < 6; ++i) {
        // The total line leaves the Pago column blank; the other five amounts are summed.
        if (QLatin1String(kCampos[i]) == QLatin1String("VAPAG"))
            continue;
        report->summary
            .AddSum(QRectF(inicio + i * coluna, 1, coluna, 5), SomaDe(QString::fromLatin1(kCampos[i])),
                kMascaraDinheiro)
            .Named(QStringLiteral("Total_%1").arg(QLatin1String(kCampos[i])))
            .Font(7, true)
            .Align(Qt::AlignRight | Qt::AlignVCenter);
    }
    MontarRodapeAnexo(report->pageFooter, w, parametros);
    // The note is placed below whatever height the signatures and print date took, and the footer
    // grows by 4.5 mm to hold it.
    const double base = report->pageFooter.height;
    report->pageFooter.AddLabel(QRectF(0, base, w, 4), QStringLiteral("--> Insuficiência financeira"))
        .Font(7);
    report->pageFooter.height = base + 4.5;
    report->list.sheetName = QStringLiteral("Disponibilidade");
    report->list.AddColumn(QStringLiteral("Grupo"), QStringLiteral("VINGRUPO"));
    report->list.AddColumn(QStringLiteral("Código"), QStringLiteral("VINCODIGO"));
    report->list.AddColumn(QStringLiteral("Nome"), QStringLiteral("VINCODIGONOME"));
    for (int i = 0; i < 6; ++i)
        report->list.AddColumn(
            QString::fromUtf8(kTitulos[i]), QString::fromLatin1(kCampos[i]), kMascaraDinheiro);
    return report;
}

// ---- printing from the catalogue

ImpressaoAnexo ImpressaoDemonstracao(Demonstracao tipo)
{
    // Captures the statement type so that the catalogue can call each statement through one
    // signature.
    return [tipo](const PedidoAnexo& pedido) {
        const ParametrosAplicacao p = ParametrosAplicacao::DoCatalogo(pedido);
        Mostrar(*RelatorioDemonstracao(tipo, p, LinhasDemonstracao(tipo, p)), pedido);
    };
}

void ImprimirMediaFicha(const PedidoAnexo& pedido)
{
    // Receita is only the initial value; the dialog sets the type, and a dismissed dialog ends
    // here with nothing read.
    TipoFicha tipo = TipoFicha::Receita;
    if (!EscolherTipoFicha(&tipo))
        return;
    const ParametrosAplicacao p = ParametrosAplicacao::DoCatalogo(pedido);
    Mostrar(*RelatorioMediaFicha(tipo, p, LinhasMediaFicha(tipo, p)), pedido);
}

void ImprimirDespesaElemento(const PedidoAnexo& pedido)
{
    const ParametrosAplicacao p = ParametrosAplicacao::DoCatalogo(pedido);
    Mostrar(*RelatorioDespesaElemento(p, LinhasDespesaElemento(p)), pedido);
}

void ImprimirDisponivel(const PedidoAnexo& pedido)
{
    const ParametrosAplicacao p = ParametrosAplicacao::DoCatalogo(pedido);
    // The figures are queried before the report is built, and the accounts are read once for all
    // codes.
    Mostrar(*RelatorioDisponivel(p, LinhasDisponivel(p)), pedido);
}

} // namespace sicom
