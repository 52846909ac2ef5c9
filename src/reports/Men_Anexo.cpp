/*
 * Builds and prints the monthly annexes III to VIII and the cash-conference term from the
 * catalogue's request. Every public entry runs the same chain. LerPedido turns the request into a
 * month, an entity and application-code filter, and header data. A Linhas method runs one fixed
 * statement through Ler on the shared DM->CdsAux2 dataset, drops rows outside the filter and
 * derives the printed columns. A Criar method lays those rows out on the frame from Moldura with
 * Colunas, Listrar, groups and Assinar, and RBPrint prints the result. The layout helpers depend
 * on call order: Listrar reads the detail height Colunas sets, and RodapeTotalGeral adds its group
 * before any other.
 */
#include "reports/Men_Anexo.h"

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
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace sicom {

namespace {

// Each revenue line comes with its seven level codes and names and the amounts the reports read as
// ORCADA_ATUAL, ANTERIOR, MES and ATUAL. The join to RECDIS adds the entity and application
// columns that Ler filters on.
SICOM_SQL(SqlMensalReceita,
    "SELECT A.FICHA, A.N1, A.NOME1, A.N2, A.NOME2, A.N3, A.NOME3, A.N4, A.NOME4, A.N5, A.NOME5, A.N6, "
    "A.NOME6, A.N7, A.NOME7, A.ORCADA_ATUAL, A.ANTERIOR, A.MES, A.ATUAL, R.EMPRESA, R.VINGRUPO, R.VINCODIGO "
    "FROM RECEITA_NIVEL(:INICIO, :FIM) A JOIN RECDIS R ON R.FICHA = A.FICHA ORDER BY A.N7, A.FICHA");

// Only budget lines are read, with a null EXTRA counting as 'N'. Rows come in date and number
// order, which is the order Anexo V lists them in.
SICOM_SQL(SqlMensalEmpenhos,
    "SELECT E.DATAE, E.NEMPG, E.TPEM, F.CFPRO, F.CATEC, D.NOME AS CREDOR, E.VADEM, "
    "F.EMPRESA, " SICOM_APLICACAO_COLUNAS("E", "F") " FROM DESPES E JOIN DESDIS F ON F.FICHA = "
                                                    "E.FICHA " SICOM_APLICACAO_RAIZ(
                                                        "E") "LEFT JOIN DESFOR D ON D.CODIF = E.CODIF "
                                                             "WHERE COALESCE(F.EXTRA, 'N') = 'N' AND E.DATAE "
                                                             "BETWEEN "
                                                             ":INICIO AND :FIM ORDER BY E.DATAE, E.NEMPG");

// The names of a budget line's power (NPD), organ (NOG), unit (NU), project or activity (NP) and
// economic category (NC).
#define SICOM_NOMES_LINHA(F)                                                                                 \
    "LEFT JOIN TABPODER NPD ON NPD.PODER = " F ".PODER LEFT JOIN TABORGAO NOG ON NOG.PODER = " F             \
    ".PODER AND NOG.ORGAO = " F ".ORGAO "                                                                    \
    "LEFT JOIN TABUNIDADE NU ON NU.PODER = " F ".PODER AND NU.ORGAO = " F ".ORGAO AND NU.UNIDADE = " F       \
    ".UNIDADE LEFT JOIN TABPROJATIV NP ON NP.PROJATIV = " F                                                  \
    ".PROJATIV LEFT JOIN TABCATEC NC ON NC.CATEC = " F ".CATEC "

// Every budget line with what was committed on it before the month and up to its end (the
// commitments carried from earlier years among them, on their own lines) and its alterations up
// to the end of the month. The commitments count under their root commitment's application code
// (VG, VC; empty for every code); the budget stays under the line's.
#define SICOM_EMPENHO_NO_CODIGO                                                                              \
    " AND (CAST(:VG AS VARCHAR(3)) = '' OR " SICOM_APLICACAO_GRUPO(                                          \
        "E", "F") " = :VG)"                                                                                  \
                  " AND (CAST(:VC AS VARCHAR(3)) = '' OR " SICOM_APLICACAO_CODIGO("E", "F") " = :VC)"
// REALIZADAANT and REALIZADA have no lower date bound, so the month's commitments are their
// difference. The ORDER BY follows CriarAnexoIV's groups: PODER, ORGAO, CODLO, CFPRO.
SICOM_SQL(SqlMensalDespesa,
    "SELECT F.FICHA, F.PODER, F.ORGAO, F.CODLO, F.CFPRO, F.CATEC, COALESCE(F.DOTAC, 0) AS DOTAC, "
    "(SELECT COALESCE(SUM(E.VADEM), 0) FROM DESPES E" SICOM_APLICACAO_RAIZ(
        "E") "WHERE E.FICHA = F.FICHA "
             "AND E.DATAE < :INICIO" SICOM_EMPENHO_NO_CODIGO ") AS REALIZADAANT, "
             "(SELECT COALESCE(SUM(E.VADEM), 0) FROM DESPES E" SICOM_APLICACAO_RAIZ(
                 "E") "WHERE E.FICHA = F.FICHA "
                      "AND E.DATAE <= :FIM" SICOM_EMPENHO_NO_CODIGO ") AS REALIZADA, "
                      "(SELECT COALESCE(SUM(A.VALOR), 0) FROM DESALD A WHERE A.FICHA = F.FICHA AND A.DTLAN "
                      "<= :FIM) AS "
                      "ALTERACAO, "
                      "F.EMPRESA, F.VINGRUPO, F.VINCODIGO, NPD.NOME AS NOMEPODER, NOG.NOME AS NOMEORGAO, "
                      "NU.NOME AS "
                      "NOMEUNIDADE, NP.NOME AS NOMEPROJATIV, NC.NOME AS NOMECATEC "
                      "FROM DESDIS F " SICOM_NOMES_LINHA(
                          "F") " WHERE COALESCE(F.EXTRA, 'N') = 'N' "
                               "ORDER BY F.PODER, F.ORGAO, F.CODLO, F.CFPRO, F.CATEC, F.FICHA");

// Payments of the month: every payment of the payments view, a paid liquidation or a commitment
// paid whole. An extra-budget line without a unit is named by its extra-budget account.
SICOM_SQL(SqlMensalPagamentos,
    "SELECT V.DTPAG, V.NEMPG, V.TPEM, F.CFPRO, F.CATEC, F.CODLO, E.PROC, D.NOME AS CREDOR, V.VAPAG, F.PODER, "
    "COALESCE(F.EXTRA, 'N') AS EXTRA, COALESCE(NU.NOME, CASE WHEN F.EXTRA = 'S' THEN (SELECT FIRST 1 "
    "X.DESCRICAO FROM EXTRA X WHERE X.EXTRA = F.FICHA_EXTRA) END) AS NOMEUNIDADE, NPD.NOME AS NOMEPODER, "
    "F.FICHA_EXTRA, "
    "F.EMPRESA, " SICOM_APLICACAO_COLUNAS("E",
        "F") " FROM VIEWVAPAG V JOIN DESPES E ON E.PKEMP = V.PKEMP JOIN DESDIS F ON F.FICHA = "
             "V.FICHA " SICOM_APLICACAO_RAIZ("E") "LEFT JOIN DESFOR D ON D.CODIF = "
                                                  "V.CODIF " SICOM_NOMES_LINHA("F") "WHERE V.DTPAG BETWEEN "
                                                                                    ":INICIO AND :FIM ORDER "
                                                                                    "BY F.PODER, V.DTPAG, "
                                                                                    "V.NEMPG");

// What the database's own routine says is still to pay at the end of the day, per commitment of
// budget lines of whatever year, grouped by the year and month of the commitment (YYYYMM).
SICOM_SQL(SqlMensalAPagar,
    "SELECT EXTRACT(YEAR FROM E.DATAE) * 100 + EXTRACT(MONTH FROM E.DATAE) AS MES, E.DATAE, Z.NEMPG, "
    "E.TPEM, F.CFPRO, F.CATEC, F.CODLO, E.PROC, D.NOME AS CREDOR, Z.PROCESSADO, Z.NPROCESSADO, Z.APAGAR, "
    "F.EMPRESA, " SICOM_APLICACAO_COLUNAS("E",
        "F") " FROM CALCULA_APAGAR(:FIM) Z "
             "JOIN DESDIS F ON F.FICHA = Z.FICHA JOIN DESPES E ON E.PKEMP = Z.PKEMP " SICOM_APLICACAO_RAIZ(
                 "E") "LEFT JOIN DESFOR D ON D.CODIF = E.CODIF WHERE COALESCE(F.EXTRA, 'N') = 'N' "
                      "ORDER BY 1, E.DATAE, Z.NEMPG");

// Cancellations (kinds of resource below 5), supplementary credits (lines with an initial
// amount) and special credits (lines created by the alteration).
#define SICOM_ALTERACAO_SQL(id, valores, condicao)                                                           \
    "SELECT CAST(" id " AS INTEGER) AS ID, D.DECRETO, D.DTLAN, F.CODLO, F.CFPRO, F.CATEC, " valores ", "     \
    "NU.NOME AS NOMEUNIDADE, NC.NOME AS NOMECATEC, F.EMPRESA, F.VINGRUPO, F.VINCODIGO FROM DESALD D "        \
    "JOIN DESDIS F ON F.FICHA = D.FICHA " SICOM_NOMES_LINHA("F") "WHERE D.DTLAN BETWEEN :INICIO AND :FIM "   \
                                                                 "AND " condicao

// ID tells the three kinds apart (1 cancellation, 2 supplementary, 3 special) and the rows sort by
// ID, then by decree. A cancellation's negative VALOR is printed negated, so VALOR -300 gives
// CANCELAMENTO 300. Its IE is 0.
SICOM_SQL(SqlMensalAlteracoes,
    SICOM_ALTERACAO_SQL("1",
        "CAST(0 AS DOUBLE PRECISION) AS SUPLEMENTACAO, CAST(0 AS DOUBLE PRECISION) AS ESPECIAL, "
        "CAST(-D.VALOR AS DOUBLE PRECISION) AS CANCELAMENTO, CAST(0 AS INTEGER) AS IE",
        "D.VALOR < 0 AND D.IE < 5") " UNION ALL " SICOM_ALTERACAO_SQL("2",
        "CAST(D.VALOR AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION), "
        "CAST(D.IE AS INTEGER)",
        "D.VALOR > 0 AND F.DOTAC <> 0") " UNION ALL " SICOM_ALTERACAO_SQL("3",
        "CAST(0 AS DOUBLE PRECISION), CAST(D.VALOR AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION), "
        "CAST(D.IE AS INTEGER)",
        "D.VALOR > 0 AND F.DOTAC = 0") " ORDER BY 1, 2");

#undef SICOM_ALTERACAO_SQL

// The cash accounts, on either chart.
SICOM_SQL(SqlMensalCaixa,
    "SELECT D.EMPRESA, D.VINGRUPO, D.VINCODIGO, SUM(COALESCE(O.CREDI, 0)) AS CREDI, "
    "SUM(COALESCE(O.DEBIT, 0)) AS DEBIT FROM ORDCAI O JOIN DESCON D ON D.CONTA = O.CONTA "
    "WHERE " SICOM_CLASSE_DISPONIBILIDADE("D.BALCO") " = 1 AND O.DTLAN BETWEEN :INICIOANO AND :FIM "
                                                     "GROUP BY 1, 2, 3");

// Margin on every side. On A4 (210 by 297) it leaves a body of 284.3 in landscape and 197.3 in
// portrait, and the column widths of the annexes below add up to these.
constexpr double kMargem = 6.35;
// Fill of the odd detail rows in Listrar.
const QColor kVerdeDinheiro(192, 220, 192);

// The term's text; TextoTermo puts the account, month and year in place of <nome>, <mes> and
// <ano>.
const char* const kTermoModelo
    = "Nesta data, em cumprimento à exigências legais do Egrégio Tribunal de Contas do Estado de Mato Grosso "
      "do "
      "Sul, o abaixo assinado, que o presente subscreve designado <nome>, do período contábil de <mes> de "
      "<ano>, "
      "tendo encontrado em moeda corrente do País, a quantia equivalente ao valor de :";

// Runs one of the fixed statements with the period bound and gives the rows of the filter.
std::shared_ptr<TableRowSource> Ler(const SqlRegistrado& sql,
    const QList<QPair<QString, QVariant>>& parametros, const RelatorioMensal::Filtro& filtro,
    const QStringList& colunas, const std::function<bool(const QVariantList&)>& manter = {})
{
    // Every call reuses one shared dataset. It is closed before the statement is set and again
    // after the rows are read, so the next call finds it free; two reads must never overlap.
    SqlDataSet& dados = DM->CdsAux2;
    dados.Close();
    dados.CommandText = sql.Texto();
    for (const auto& [nome, valor] : parametros)
        dados.ParamByName(nome).SetValue(valor);
    dados.Open();
    auto fonte = std::make_shared<TableRowSource>(colunas);
    for (dados.First(); !dados.Eof(); dados.Next()) {
        // The statement must return EMPRESA, VINGRUPO and VINCODIGO whether or not they are in
        // colunas, because the filter reads them from every row.
        if (!filtro.Inclui(dados.FieldByName(QStringLiteral("EMPRESA")).Value(),
                dados.FieldByName(QStringLiteral("VINGRUPO")).Value(),
                dados.FieldByName(QStringLiteral("VINCODIGO")).Value()))
            continue;
        QVariantList linha;
        // Values go in the order of colunas, so the positions used in `manter` and in the callers'
        // Value(i, c) are positions in that list.
        for (const QString& coluna : colunas)
            linha << dados.FieldByName(coluna).Value();
        // An empty `manter` keeps every row the filter lets through.
        if (!manter || manter(linha))
            fonte->AddRow(linha);
    }
    dados.Close();
    return fonte;
}

// Page header (title, entity, period), footer (print date when asked, page count) and the page setup.
std::unique_ptr<Report> Moldura(
    const QString& titulo, const RelatorioMensal::Cabecalho& cabecalho, bool paisagem)
{
    // The title sits at 0 to 6, the entity at 6.5 to 11.5 and the period at 12 to 17, with a rule
    // at 18 inside the 19-high band.
    auto report = std::make_unique<Report>();
    report->title = titulo;
    report->page.size = QPageSize::A4;
    report->page.orientation = paisagem ? QPageLayout::Landscape : QPageLayout::Portrait;
    report->page.margins = QMarginsF(kMargem, kMargem, kMargem, kMargem);
    const double largura = report->page.BodyWidth();
    ReportBand& topo = report->pageHeader;
    topo.height = 19;
    topo.AddLabel(QRectF(0, 0, largura, 6), titulo)
        .Named(QStringLiteral("ppTitulo"))
        .Font(11, true)
        .Align(Qt::AlignCenter);
    topo.AddLabel(QRectF(0, 6.5, largura, 5), cabecalho.entidade)
        .Named(QStringLiteral("NOME_ENTIDADE"))
        .Bold()
        .Align(Qt::AlignCenter);
    topo.AddLabel(QRectF(0, 12, largura, 5), cabecalho.periodo).Named(QStringLiteral("Periodo")).Bold();
    topo.AddLine(QPointF(0, 18), QPointF(largura, 18), 0.3);

    // The footer takes the print-date flag; CriarTermo passes a header with that flag off.
    AdicionarRodapeAnexo(report->pageFooter, largura, cabecalho.dataRodape);
    return report;
}

// One printed column: its caption, the row field (null for a caption-only column) and its width. A
// gap of 1 is kept inside the width to separate neighbours.
struct Coluna
{
    const char* titulo;
    const char* campo;
    double largura;
    const char* mascara = nullptr; // amounts
    bool nome = false; // names: broken into lines, the row grows to hold them
};

// Column captions in the column header and the detail fields under them; returns the x of each column.
QList<double> Colunas(Report& report, const std::vector<Coluna>& colunas, double fonte = 7)
{
    // x runs from 0 and grows by each width. Example for Anexo V: Data at 0, No. Empenho at 17,
    // Tipo at 38, Funcional at 47, Cat. Econ. at 82, Credor at 104, Valor at 169.3.
    QList<double> posicoes;
    double x = 0;
    report.columnHeader.height = 6;
    report.detail.height = 4.2;
    for (const Coluna& coluna : colunas) {
        posicoes << x;
        // Any mask that is not null, even an empty one, right-aligns caption and field; Anexo
        // VIII's ExtraOrdinários caption relies on this.
        const Qt::Alignment alinhamento
            = coluna.mascara ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        report.columnHeader.AddLabel(QRectF(x, 0.5, coluna.largura - 1, 5), QString::fromUtf8(coluna.titulo))
            .Font(fonte, true)
            .Align(alinhamento);
        // A column without a field prints only its caption.
        if (coluna.campo) {
            ReportElement& campo
                = report.detail
                      .AddField(QRectF(x, 0, coluna.largura - 1, 4.2), QString::fromLatin1(coluna.campo),
                          coluna.mascara ? QString::fromLatin1(coluna.mascara) : QString())
                      .Named(QString::fromLatin1(coluna.campo))
                      .Font(fonte)
                      .Align(alinhamento);
            if (coluna.nome)
                campo.Memo();
        }
        x += coluna.largura;
    }
    // The rule under the captions spans the whole body, not only the listed columns.
    report.columnHeader.AddLine(QPointF(0, 5.8), QPointF(report.page.BodyWidth(), 5.8), 0.2);
    return posicoes;
}

// A column's caption centred over it.
void Centralizar(Report& report, const QString& titulo)
{
    // Matches the caption text exactly, so the text passed must be the caption as given to
    // Colunas.
    for (ReportElement& elemento : report.columnHeader.elements)
        if (elemento.kind == ElementKind::Label && elemento.text == titulo)
            elemento.alignment = Qt::AlignCenter;
}

// Detail rows on alternating white and money-green stripes, the first white.
void Listrar(Report& report)
{
    // The stripe is put first among the detail's elements, ahead of the fields. It takes the
    // detail height Colunas sets, so Listrar must come after Colunas.
    report.detail.elements.push_front(ReportElement {});
    ReportElement& quadro = report.detail.elements.front();
    quadro.kind = ElementKind::Rectangle;
    quadro.name = QStringLiteral("ppQuadro");
    quadro.rect = QRectF(0, 0, report.page.BodyWidth(), report.detail.height);
    quadro.fill = Qt::white;
    quadro.penWidth = 0;
    quadro.stretchToBand = true; // rows of names on two lines keep their stripe
    // An even context.row gets white and an odd one the green fill.
    report.detail.beforePrint = [](BandPrint& print) {
        print.SetFill(
            QStringLiteral("ppQuadro"), print.context.row % 2 == 0 ? QColor(Qt::white) : kVerdeDinheiro);
    };
}

// The footer of a group over every row, added before any other group: the grand total printed
// there follows the last rows onto their page when it fits, rather than going to a page of its own
// with the signatures of the summary. Adding a group moves the others: take the footer again after.
ReportBand& RodapeTotalGeral(Report& report, double largura)
{
    // The key is the same for every row, so the group never breaks and its footer prints once,
    // after the last row.
    ReportGroup& todos = report.AddGroup(QStringLiteral("TOTALGERAL"));
    todos.key = [](const ReportContext&) { return QVariant(1); };
    todos.footer.height = 7;
    todos.footer.AddLine(QPointF(0, 0.5), QPointF(largura, 0.5), 0.3);
    todos.footer.AddLabel(QRectF(0, 1, 80, 5), QStringLiteral("Total Geral")).Bold();
    return todos.footer;
}

// topo is the height the caller has already used in the summary. The signature block starts 8
// below it and 14 is left after it, so topo 7 with a 30-high block gives a summary 51 high.
void Assinar(Report& report, double topo, const RelatorioMensal::Cabecalho& cabecalho)
{
    // Nothing to sign, no date: no blank block that could take a page of its own.
    const bool assinado = std::any_of(cabecalho.assinaturas.begin(), cabecalho.assinaturas.end(),
        [](const Assinatura& a) { return a.visivel; });
    if (!assinado && cabecalho.dataAssinatura.trimmed().isEmpty()) {
        report.summary.height = topo;
        return;
    }
    report.summary.height = topo
        + AdicionarBlocoAssinaturas(report.summary, topo + 8, report.page.BodyWidth(),
            cabecalho.dataAssinatura, cabecalho.assinaturas)
        + 14;
}

// What every print takes from the catalogue.
struct Pedido
{
    RelatorioMensal::Filtro filtro;
    RelatorioMensal::Cabecalho cabecalho;
    QDate inicio, fim;
    QString mesTexto; // "MARÇO"
};

Pedido LerPedido(const PedidoAnexo& pedido)
{
    TFrmAnexos& catalogo = pedido.catalogo;
    Pedido lido;
    // DataIni is read as dd.MM.yyyy; an unreadable value gives an invalid date, whose month() is
    // 0.
    const QDate dataIni = QDate::fromString(catalogo.DataIni, QStringLiteral("dd.MM.yyyy"));
    const int ano = AnoDoPeriodo(dataIni);
    // A tag of 1 to 12 picks the month; otherwise the start date's month is used, raised to 1 when
    // it is 0. Example: tag 3 prints March of the period's year, whatever DataIni's month.
    const int mes = pedido.tag >= 1 && pedido.tag <= 12 ? pedido.tag : qMax(1, dataIni.month());
    lido.inicio = QDate(ano, mes, 1);
    // The last day of the month, e.g. 29 for February of a leap year.
    lido.fim = QDate(ano, mes, lido.inicio.daysInMonth());
    lido.filtro.entidade = catalogo.CodEMP.toInt();
    // A non-empty member list takes precedence over the single entity in Filtro::Inclui.
    lido.filtro.membros = catalogo.MembrosGrupo;
    lido.filtro.vinGrupo = catalogo.EdVingrupo->text().trimmed();
    lido.filtro.vinCodigo = catalogo.EdVinCodigo->text().trimmed();
    // value() gives an empty string for an index outside the list, so a month without a line gives
    // an empty name.
    lido.mesTexto = TFrmAnexos::LinhasMeses().value(mes - 1).mid(5, 20).toUpper();
    lido.cabecalho.entidade = Retorna_Entidade(catalogo.CodEMP.toInt()).nome;
    lido.cabecalho.periodo = TFrmAnexos::PeriodoMesAno(mes, ano);
    lido.cabecalho.dataAssinatura = catalogo.vsDataAssinatura;
    lido.cabecalho.dataRodape = catalogo.CheckData->isChecked();
    lido.cabecalho.assinaturas = catalogo.AssinaturasDaImpressao();
    return lido;
}

} // namespace

// The entity is checked first. With members, the row's company must be one of them; without
// members, entidade 0 takes any company. Then each non-empty application field must equal the
// row's trimmed value. Example: entidade 2, vinGrupo "1" and an empty vinCodigo keep company 2's
// rows of group 1, with any code.
bool RelatorioMensal::Filtro::Inclui(
    const QVariant& empresa, const QVariant& grupo, const QVariant& codigo) const
{
    const int ug = empresa.toInt();
    if (!membros.isEmpty() ? !membros.contains(ug) : entidade != 0 && entidade != ug)
        return false;
    if (!vinGrupo.isEmpty() && grupo.toString().trimmed() != vinGrupo)
        return false;
    return vinCodigo.isEmpty() || codigo.toString().trimmed() == vinCodigo;
}

// Tests only prefixes of the level-7 code; an empty n7 fits none of them.
bool RelatorioMensal::RendaLocal(const QString& n7)
{
    static const char* const prefixos[]
        = { "111", "112", "1911", "1931", "1932", "1220", "1390", "1990", "113004" };
    return std::any_of(std::begin(prefixos), std::end(prefixos),
        [&n7](const char* prefixo) { return n7.startsWith(QLatin1String(prefixo)); });
}

std::shared_ptr<TableRowSource> RelatorioMensal::LinhasReceita(
    const Filtro& filtro, const QDate& inicio, const QDate& fim, bool rendasLocais)
{
    const QStringList lidas { "FICHA", "N1", "NOME1", "N2", "NOME2", "N3", "NOME3", "N4", "NOME4", "N5",
        "NOME5", "N6", "NOME6", "N7", "NOME7", "ORCADA_ATUAL", "ANTERIOR", "MES", "ATUAL" };
    // Position 13 of the read columns is N7, the code RendaLocal tests; without rendasLocais every
    // row is kept.
    const std::shared_ptr<TableRowSource> brutas
        = Ler(SqlMensalReceita, { { QStringLiteral("INICIO"), inicio }, { QStringLiteral("FIM"), fim } },
            filtro, lidas, [rendasLocais](const QVariantList& linha) {
                return !rendasLocais || RendaLocal(linha.at(13).toString());
            });
    // The differences to the estimate, above or below it.
    QStringList colunas = lidas;
    colunas << QStringLiteral("DIF_MAIS") << QStringLiteral("DIF_MENOS");
    auto fonte = std::make_shared<TableRowSource>(colunas);
    for (int i = 0; i < brutas->RowCount(); ++i) {
        QVariantList linha;
        for (int c = 0; c < brutas->ColumnCount(); ++c)
            linha << brutas->Value(i, c);
        // Positions 15 to 18 are ORCADA_ATUAL, ANTERIOR, MES and ATUAL. Example: forecast 1000
        // with 1200 collected gives DIF_MAIS 200 and DIF_MENOS 0; forecast 1000 with 700 collected
        // gives 0 and 300.
        const double orcada = linha.at(15).toDouble();
        const double atual = linha.at(18).toDouble();
        const double maisValia = atual > orcada ? atual - orcada : 0.0;
        const double menos = orcada > atual ? orcada - atual : 0.0;
        // A line whose forecast and three amounts are all zero is left out, together with the zero
        // differences computed for it.
        if (orcada == 0 && linha.at(16).toDouble() == 0 && linha.at(17).toDouble() == 0 && atual == 0)
            continue;
        linha << maisValia << menos;
        fonte->AddRow(linha);
    }
    return fonte;
}

std::shared_ptr<TableRowSource> RelatorioMensal::LinhasEmpenhos(
    const Filtro& filtro, const QDate& inicio, const QDate& fim)
{
    // A plain read: Ler filters by entity and application code, and no columns are derived.
    return Ler(SqlMensalEmpenhos, { { QStringLiteral("INICIO"), inicio }, { QStringLiteral("FIM"), fim } },
        filtro, { "DATAE", "NEMPG", "TPEM", "CFPRO", "CATEC", "CREDOR", "VADEM" });
}

std::shared_ptr<TableRowSource> RelatorioMensal::LinhasAlteracoes(
    const Filtro& filtro, const QDate& inicio, const QDate& fim)
{
    const std::shared_ptr<TableRowSource> lidas = Ler(SqlMensalAlteracoes,
        { { QStringLiteral("INICIO"), inicio }, { QStringLiteral("FIM"), fim } }, filtro,
        { "ID", "DECRETO", "DTLAN", "CODLO", "CFPRO", "CATEC", "SUPLEMENTACAO", "ESPECIAL", "CANCELAMENTO",
            "IE", "NOMEUNIDADE", "NOMECATEC" });
    // The allocation as the accountant reads it: the unit's name with the functional code, and the
    // category's code with its name.
    auto fonte = std::make_shared<TableRowSource>(QStringList { "ID", "DECRETO", "DTLAN", "CODLO", "CFPRO",
        "CATEC", "SUPLEMENTACAO", "ESPECIAL", "CANCELAMENTO", "IE", "DOTACAO", "CATEGORIA" });
    // Joins two texts with " - ", leaving out either one when blank: "SAUDE" and "" give "SAUDE",
    // and two blanks give an empty text.
    const auto juntar = [](const QString& a, const QString& b) {
        return a.trimmed().isEmpty() ? b.trimmed()
            : b.trimmed().isEmpty()  ? a.trimmed()
                                     : a.trimmed() + QStringLiteral(" - ") + b.trimmed();
    };
    for (int i = 0; i < lidas->RowCount(); ++i) {
        QVariantList linha;
        // Positions 0 to 9 are copied as read. Positions 10 (NOMEUNIDADE) and 11 (NOMECATEC) are
        // replaced by the joined DOTACAO and CATEGORIA.
        for (int c = 0; c < 10; ++c)
            linha << lidas->Value(i, c);
        linha << juntar(lidas->Value(i, 10).toString(), lidas->Value(i, 4).toString())
              << juntar(lidas->Value(i, 5).toString(), lidas->Value(i, 11).toString());
        fonte->AddRow(linha);
    }
    return fonte;
}

std::shared_ptr<TableRowSource> RelatorioMensal::LinhasDespesa(
    const Filtro& filtro, const QDate& inicio, const QDate& fim)
{
    // The entity filters the lines; the application code the commitments (in the statement) and the
    // budget (the line's own code, below).
    RelatorioMensal::Filtro escopo = filtro;
    escopo.vinGrupo.clear();
    escopo.vinCodigo.clear();
    // VG and VC go to the statement as text; an empty one matches every code through the = '' test
    // in SICOM_EMPENHO_NO_CODIGO.
    const std::shared_ptr<TableRowSource> lidas = Ler(SqlMensalDespesa,
        { { QStringLiteral("INICIO"), inicio }, { QStringLiteral("FIM"), fim },
            { QStringLiteral("VG"), filtro.vinGrupo }, { QStringLiteral("VC"), filtro.vinCodigo } },
        escopo,
        { "FICHA", "PODER", "ORGAO", "CODLO", "CFPRO", "CATEC", "DOTAC", "REALIZADAANT", "REALIZADA",
            "ALTERACAO", "NOMEUNIDADE", "NOMEPROJATIV", "NOMECATEC", "EMPRESA", "VINGRUPO", "VINCODIGO",
            "NOMEPODER", "NOMEORGAO" });
    auto fonte = std::make_shared<TableRowSource>(QStringList { "FICHA", "PODER", "ORGAO", "CODLO", "CFPRO",
        "CATEC", "ORCAMENTARIO", "CRED_ESP", "TOTAL", "MES", "REALIZADA", "DIFERENCA", "NOMEUNIDADE",
        "NOMEPROJATIV", "NOMECATEC", "NOMEPODER", "NOMEORGAO" });
    for (int i = 0; i < lidas->RowCount(); ++i) {
        // The full filter, application code included, decides whether the line's own budget
        // counts; Ler has already kept only the chosen entities.
        const bool linhaNoCodigo
            = filtro.Inclui(lidas->Value(i, 13), lidas->Value(i, 14), lidas->Value(i, 15));
        const double dotacao = linhaNoCodigo ? lidas->Value(i, 6).toDouble() : 0.0;
        const double anterior = lidas->Value(i, 7).toDouble();
        const double realizada = lidas->Value(i, 8).toDouble();
        const double alteracao = linhaNoCodigo ? lidas->Value(i, 9).toDouble() : 0.0;
        // A line of another code shows only the commitments made under the chosen one.
        if (!linhaNoCodigo && std::abs(realizada) < 0.005)
            continue;
        // Alterations of a line with an initial amount supplement it; of one without, they are special
        // credits.
        const double orcamentario = dotacao + (dotacao != 0 ? alteracao : 0.0);
        // Example: dotation 1000 with alterations of 200 gives ORCAMENTARIO 1200 and CRED_ESP 0.
        // Dotation 0 with alterations of 500 gives 0 and 500. TOTAL is their sum either way.
        const double especial = dotacao == 0 ? alteracao : 0.0;
        const double total = orcamentario + especial;
        QVariantList linha;
        for (int c = 0; c < 6; ++c)
            linha << lidas->Value(i, c);
        // MES is the month's commitments, REALIZADA less REALIZADAANT, and DIFERENCA is what is
        // left of the authorisation. Example: TOTAL 1200, REALIZADAANT 300 and REALIZADA 500 give
        // MES 200 and DIFERENCA 700.
        linha << orcamentario << especial << total << realizada - anterior << realizada << total - realizada
              << lidas->Value(i, 10) << lidas->Value(i, 11) << lidas->Value(i, 12) << lidas->Value(i, 16)
              << lidas->Value(i, 17);
        fonte->AddRow(linha);
    }
    return fonte;
}

std::shared_ptr<TableRowSource> RelatorioMensal::LinhasPagamentos(
    const Filtro& filtro, const QDate& inicio, const QDate& fim, bool extra)
{
    const QStringList colunas { "DTPAG", "NEMPG", "TPEM", "CFPRO", "CATEC", "CODLO", "PROC", "CREDOR",
        "VAPAG", "PODER", "EXTRA", "NOMEUNIDADE", "FICHA_EXTRA", "NOMEPODER" };
    const std::shared_ptr<TableRowSource> lidas
        = Ler(SqlMensalPagamentos, { { QStringLiteral("INICIO"), inicio }, { QStringLiteral("FIM"), fim } },
            filtro, colunas, [extra](const QVariantList& linha) {
                // EXTRA is position 10 and is already 'N' when null, so each call keeps only the
                // budget payments or only the extra-budget ones.
                return (linha.at(10).toString() == QStringLiteral("S")) == extra;
            });
    // Budget payments keep the statement's order (power, date, number), which the PODER group of
    // CriarAnexoVI follows.
    if (!extra)
        return lidas;
    // The extra-budget payments go by unit (UNIDADE: the unit's code, or the extra-budget account of a
    // line without one, after the units), date and number.
    QList<QVariantList> linhas;
    for (int i = 0; i < lidas->RowCount(); ++i) {
        QVariantList linha;
        for (int c = 0; c < lidas->ColumnCount(); ++c)
            linha << lidas->Value(i, c);
        const QString unidade = linha.at(5).toString().trimmed();
        // A line without a unit gets "~" and its extra-budget account padded to nine digits, so
        // account 42 gives "~000000042". The padding makes text order match numeric order, and "~"
        // sorts after digits and letters, so these keys come after the unit codes.
        linha << (unidade.isEmpty() ? QStringLiteral("~%1").arg(linha.at(12).toInt(), 9, 10, QLatin1Char('0'))
                                    : unidade);
        linhas << linha;
    }
    // The new UNIDADE is position 14. The sort is stable, so rows with equal keys keep the
    // statement's order.
    std::stable_sort(linhas.begin(), linhas.end(), [](const QVariantList& a, const QVariantList& b) {
        const QString ua = a.at(14).toString(), ub = b.at(14).toString();
        if (ua != ub)
            return ua < ub;
        if (a.at(0).toDate() != b.at(0).toDate())
            return a.at(0).toDate() < b.at(0).toDate();
        return a.at(1).toInt() < b.at(1).toInt();
    });
    // The output columns are the read ones plus UNIDADE, in that order.
    auto fonte = std::make_shared<TableRowSource>(colunas + QStringList { QStringLiteral("UNIDADE") });
    for (const QVariantList& linha : std::as_const(linhas))
        fonte->AddRow(linha);
    return fonte;
}

std::shared_ptr<TableRowSource> RelatorioMensal::LinhasAPagar(const Filtro& filtro, const QDate& fim)
{
    // MES is year × 100 + month of the commitment, so commitments from earlier years sort before
    // the current year's months.
    const QStringList colunas { "MES", "DATAE", "NEMPG", "TPEM", "CFPRO", "CATEC", "CODLO", "PROC", "CREDOR",
        "PROCESSADO", "NPROCESSADO", "APAGAR" };
    const std::shared_ptr<TableRowSource> lidas
        = Ler(SqlMensalAPagar, { { QStringLiteral("FIM"), fim } }, filtro, colunas);
    // Amounts to the cent, as they print.
    auto fonte = std::make_shared<TableRowSource>(colunas);
    for (int i = 0; i < lidas->RowCount(); ++i) {
        QVariantList linha;
        for (int c = 0; c < 9; ++c)
            linha << lidas->Value(i, c);
        // Positions 9 to 11 are PROCESSADO, NPROCESSADO and APAGAR. For example 12.3456 becomes
        // 12.35, so the group sums add the amounts as printed.
        for (int c = 9; c < 12; ++c)
            linha << qRound64(lidas->Value(i, c).toDouble() * 100) / 100.0;
        fonte->AddRow(linha);
    }
    return fonte;
}

double RelatorioMensal::SaldoCaixa(const Filtro& filtro, const QDate& fim)
{
    // Reads from 1 January of fim's year up to fim. The statement groups by entity and application
    // code, so Ler can filter each group.
    const std::shared_ptr<TableRowSource> contas = Ler(SqlMensalCaixa,
        { { QStringLiteral("INICIOANO"), QDate(fim.year(), 1, 1) }, { QStringLiteral("FIM"), fim } }, filtro,
        { "CREDI", "DEBIT" });
    double saldo = 0;
    // Credits less debits over the kept groups: 5000 credited and 3200 debited give 1800.
    for (int i = 0; i < contas->RowCount(); ++i)
        saldo += contas->Value(i, 0).toDouble() - contas->Value(i, 1).toDouble();
    return saldo;
}

QString RelatorioMensal::TextoTermo(
    const QString& modelo, const QString& nome, const QString& mes, const QString& ano)
{
    // Scans the model once. Text outside <...> is copied; a name inside is replaced when it is
    // nome, mes or ano and dropped otherwise. A '<' that is never closed drops the rest, and a '<'
    // inside a name becomes part of it. Example: "de <mes>" with mes "MARÇO" gives "de MARÇO".
    QString texto;
    QString palavra;
    bool dentro = false;
    for (const QChar c : modelo) {
        if (!dentro && c == u'<') {
            dentro = true;
            palavra.clear();
        } else if (dentro && c == u'>') {
            dentro = false;
            if (palavra == QStringLiteral("nome"))
                texto += nome;
            else if (palavra == QStringLiteral("mes"))
                texto += mes;
            else if (palavra == QStringLiteral("ano"))
                texto += ano;
        } else if (dentro) {
            palavra += c;
        } else {
            texto += c;
        }
    }
    return texto;
}

QString RelatorioMensal::ExtensoTermo(double saldo)
{
    // The amount formatted with the R$ mask, followed by ValorExtenso's words in parentheses.
    return FormatarNumero(saldo, QStringLiteral("R$,0.00")) + QStringLiteral(" (") + ValorExtenso(saldo)
        + QStringLiteral(")");
}

std::unique_ptr<Report> RelatorioMensal::CriarAnexoIII(
    std::shared_ptr<const ReportRowSource> linhas, const Cabecalho& cabecalho, bool rendasLocais)
{
    // Landscape. The local-revenue table drops the Ficha column and gives its 14 to Especificação
    // (102.3 + 14 = 116.3), so both layouts fill 284.3.
    std::unique_ptr<Report> report = Moldura(rendasLocais
            ? QStringLiteral("TCE MS - QUADRO DE RENDAS LOCAIS")
            : QStringLiteral("TCE MS - ANEXO III - COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA"),
        cabecalho, true);
    report->rows = std::move(linhas);
    const double largura = report->page.BodyWidth();
    std::vector<Coluna> colunas { { "Código", "N7", 24 },
        { "Especificação", "NOME7", rendasLocais ? 116.3 : 102.3, nullptr, true } };
    if (!rendasLocais)
        colunas.push_back({ "Ficha", "FICHA", 14, "00000" });
    const char* const valores[][2]
        = { { "Orçada", "ORCADA_ATUAL" }, { "Anterior", "ANTERIOR" }, { "No Mês", "MES" },
              { "Acumulada", "ATUAL" }, { "Para Mais", "DIF_MAIS" }, { "Para Menos", "DIF_MENOS" } };
    for (const auto& valor : valores)
        colunas.push_back({ valor[0], valor[1], 24, "#,0.00;-#,0.00" });
    const QList<double> x = Colunas(*report, colunas);
    // xValores is where the six amount columns start: index 3 after Código, Especificação and
    // Ficha, or index 2 without Ficha. With Ficha it is 24 + 102.3 + 14 = 140.3.
    const double xValores = x.at(rendasLocais ? 2 : 3);
    if (!rendasLocais) {
        // The FICHA field exists only when the Ficha column was added, which is why this step is
        // skipped for the local table.
        report->detail.Find(QStringLiteral("FICHA"))->alignment = Qt::AlignCenter;
        Centralizar(*report, QStringLiteral("Ficha"));
    }

    // Groups by the revenue levels, each header with the group's sums; the table of local revenue
    // shows the third and fourth levels, the fourth only when its code differs from the third's.
    const QStringList niveis
        = rendasLocais ? QStringList { "N3", "N4" } : QStringList { "N1", "N2", "N3", "N4", "N5" };
    // Groups are added outermost first. nivel is both the group's position and the level SomaDe
    // gets for that header's sums.
    for (int nivel = 0; nivel < niveis.size(); ++nivel) {
        const QString campo = niveis.at(nivel);
        ReportGroup& grupo = report->AddGroup(campo);
        grupo.header.height = 4.5;
        grupo.header
            .AddComputed(QRectF(0, 0, xValores - 1, 4.5),
                [campo](const ReportContext& context) {
                    // The name field is NOME followed by the level's digits: N3 reads NOME3.
                    return context.Text(campo) + QStringLiteral(" - ")
                        + context.Text(QStringLiteral("NOME") + campo.mid(1));
                })
            .Font(7, true)
            .Memo();
        for (int v = 0; v < 6; ++v)
            grupo.header
                .AddSum(QRectF(xValores + v * 24, 0, 23, 4.5),
                    SomaDe(QString::fromLatin1(valores[v][1]), nivel), kMascaraDinheiro)
                .Font(7, true)
                .Align(Qt::AlignRight | Qt::AlignVCenter);
        if (rendasLocais && campo == QStringLiteral("N4"))
            grupo.header.beforePrint = [](BandPrint& print) {
                print.visible
                    = print.context.Text(QStringLiteral("N4")) != print.context.Text(QStringLiteral("N3"));
            };
    }
    report->summary.AddLine(QPointF(0, 0.5), QPointF(largura, 0.5), 0.3);
    report->summary.AddLabel(QRectF(0, 1, xValores - 1, 5), QStringLiteral("TOTAL GERAL")).Bold();
    // SomaDe without a level is used for the grand totals. Each total is named Total plus its
    // field, e.g. TotalATUAL.
    for (int v = 0; v < 6; ++v)
        report->summary
            .AddSum(QRectF(xValores + v * 24, 1, 23, 5), SomaDe(QString::fromLatin1(valores[v][1])),
                kMascaraDinheiro)
            .Named(QStringLiteral("Total") + QString::fromLatin1(valores[v][1]))
            .Font(7, true)
            .Align(Qt::AlignRight | Qt::AlignVCenter);
    // 7 covers the rule and the TOTAL GERAL line above the signatures.
    Assinar(*report, 7, cabecalho);

    // The list export has no groups: one row per line with code, name, Ficha when present and the
    // six amounts.
    report->list.sheetName = rendasLocais ? QStringLiteral("Rendas Locais") : QStringLiteral("Anexo III");
    report->list.AddColumn(QStringLiteral("Código"), QStringLiteral("N7"));
    report->list.AddColumn(QStringLiteral("Especificação"), QStringLiteral("NOME7"));
    if (!rendasLocais)
        report->list.AddColumn(QStringLiteral("Ficha"), QStringLiteral("FICHA"));
    for (const auto& valor : valores)
        report->list.AddColumn(QString::fromUtf8(valor[0]), QString::fromLatin1(valor[1]), kMascaraDinheiro);
    return report;
}

std::unique_ptr<Report> RelatorioMensal::CriarAnexoIV(
    std::shared_ptr<const ReportRowSource> linhas, const Cabecalho& cabecalho)
{
    std::unique_ptr<Report> report
        = Moldura(QStringLiteral("TCE MS - ANEXO IV - COMPARATIVO DA DESPESA AUTORIZADA COM A REALIZADA"),
            cabecalho, true);
    report->rows = std::move(linhas);
    const double largura = report->page.BodyWidth();
    const char* const valores[][2] = { { "Orçamentário e Suplementares", "ORCAMENTARIO" },
        { "Especiais e Extraorçamentário", "CRED_ESP" }, { "Total", "TOTAL" }, { "No Mês", "MES" },
        { "Realizada", "REALIZADA" }, { "Diferença", "DIFERENCA" } };
    // 24 + 12 + 56.3 + 6 × 32 = 284.3, the landscape body width.
    std::vector<Coluna> colunas { { "Cat. Econ.", "CATEC", 24 }, { "Ficha", "FICHA", 12 },
        { "Descrição", "NOMECATEC", 56.3, nullptr, true } };
    constexpr double kValor = 32;
    for (const auto& valor : valores)
        colunas.push_back({ valor[0], valor[1], kValor, "#,0.00;-#,0.00" });
    const QList<double> x = Colunas(*report, colunas, 6.5);
    // The amounts start at 92.3.
    const double xValores = x.at(3);
    // The long captions take two lines.
    report->columnHeader.height = 9;
    for (ReportElement& elemento : report->columnHeader.elements) {
        if (elemento.kind == ElementKind::Label) {
            elemento.rect.setHeight(8);
            elemento.Wrap();
        } else if (elemento.kind == ElementKind::Line) {
            elemento.rect = QRectF(QPointF(0, 8.8), QPointF(largura, 8.8));
        }
    }
    // Power, organ, unit and function/programme/action; the unit and the action close with their sums.
    // Each prints its name beside its code.
    const char* const grupos[][4] = { { "PODER", "Poder: ", "Total Orgão", "NOMEPODER" },
        { "ORGAO", "Órgão: ", nullptr, "NOMEORGAO" }, { "CODLO", "Unidade: ", "Total Local", "NOMEUNIDADE" },
        { "CFPRO", "Funcional: ", "Total Funcional (Projeto/Atividade)", "NOMEPROJATIV" } };
    // Each entry gives the group field, the header prefix, the footer caption (null for ORGAO,
    // which gets no footer) and the name field printed after the code.
    for (int nivel = 0; nivel < 4; ++nivel) {
        ReportGroup& grupo = report->AddGroup(QLatin1String(grupos[nivel][0]));
        grupo.header.height = 4.5;
        grupo.header
            .AddComputed(QRectF(0, 0, largura, 4.5),
                [campo = QString::fromLatin1(grupos[nivel][0]), prefixo = QString::fromUtf8(grupos[nivel][1]),
                    nome = QString::fromLatin1(grupos[nivel][3])](const ReportContext& context) {
                    // Prefix and code always print; a blank name leaves out the " - " and the
                    // name.
                    const QString descricao = nome.isEmpty() ? QString() : context.Text(nome).trimmed();
                    return prefixo + context.Text(campo)
                        + (descricao.isEmpty() ? QString() : QStringLiteral(" - ") + descricao);
                })
            .Named(QLatin1String(grupos[nivel][0]))
            .Font(7, true);
        // A line without the level's code has no header of it.
        grupo.header.beforePrint = [campo = QString::fromLatin1(grupos[nivel][0])](BandPrint& print) {
            print.visible = !print.context.Text(campo).trimmed().isEmpty();
        };
        if (!grupos[nivel][2])
            continue;
        grupo.footer.height = 5;
        grupo.footer.AddLabel(QRectF(0, 0.5, xValores - 1, 4.5), QString::fromUtf8(grupos[nivel][2]))
            .Font(7, true);
        // Footer sums at this group's level, under the same six columns as the summary.
        for (int v = 0; v < 6; ++v)
            grupo.footer
                .AddSum(QRectF(xValores + v * kValor, 0.5, kValor - 1, 4.5),
                    SomaDe(QLatin1String(valores[v][1]), nivel), kMascaraDinheiro)
                .Font(7, true)
                .Align(Qt::AlignRight | Qt::AlignVCenter);
    }
    Listrar(*report);
    report->summary.AddLine(QPointF(0, 0.5), QPointF(largura, 0.5), 0.3);
    report->summary.AddLabel(QRectF(0, 1, xValores - 1, 5), QStringLiteral("Total Orçamentário")).Bold();
    for (int v = 0; v < 6; ++v)
        report->summary
            .AddSum(QRectF(xValores + v * kValor, 1, kValor - 1, 5), SomaDe(QLatin1String(valores[v][1])),
                kMascaraDinheiro)
            .Named(QStringLiteral("Total") + QLatin1String(valores[v][1]))
            .Font(7, true)
            .Align(Qt::AlignRight | Qt::AlignVCenter);
    Assinar(*report, 7, cabecalho);

    report->list.sheetName = QStringLiteral("Anexo IV");
    const char* const lista[][2]
        = { { "Poder", "PODER" }, { "Órgão", "ORGAO" }, { "Unidade", "CODLO" }, { "Funcional", "CFPRO" },
              { "Cat. Econ.", "CATEC" }, { "Ficha", "FICHA" }, { "Descrição", "NOMECATEC" } };
    for (const auto& coluna : lista)
        report->list.AddColumn(QString::fromUtf8(coluna[0]), QString::fromLatin1(coluna[1]));
    for (const auto& valor : valores)
        report->list.AddColumn(QString::fromUtf8(valor[0]), QString::fromLatin1(valor[1]), kMascaraDinheiro);
    return report;
}

std::unique_ptr<Report> RelatorioMensal::CriarAnexoV(
    std::shared_ptr<const ReportRowSource> linhas, const Cabecalho& cabecalho)
{
    std::unique_ptr<Report> report
        = Moldura(QStringLiteral("TCE MS - ANEXO V - RELAÇÃO DOS EMPENHOS EMITIDOS"), cabecalho, false);
    report->rows = std::move(linhas);
    const double largura = report->page.BodyWidth();
    // Portrait: 17 + 21 + 9 + 35 + 22 + 65.3 + 28 = 197.3, the portrait body width.
    const QList<double> x = Colunas(*report,
        { { "Data", "DATAE", 17 }, { "No. Empenho", "NEMPG", 21 }, { "Tipo", "TPEM", 9 },
            { "Funcional", "CFPRO", 35 }, { "Cat. Econ.", "CATEC", 22 },
            { "Credor", "CREDOR", 65.3, nullptr, true }, { "Valor", "VADEM", 28, "#,0.00;-#,0.00" } });
    Listrar(*report);
    report->summary.AddLine(QPointF(0, 0.5), QPointF(largura, 0.5), 0.3);
    report->summary.AddLabel(QRectF(0, 1, 80, 5), QStringLiteral("Total de Empenhos Emitidos")).Bold();
    // x.last() is the start of the Valor column; a width of 27 keeps the gap of 1 inside its 28.
    report->summary.AddSum(QRectF(x.last(), 1, 27, 5), SomaDe(QStringLiteral("VADEM")), kMascaraDinheiro)
        .Named(QStringLiteral("TotalVADEM"))
        .Font(7, true)
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    Assinar(*report, 7, cabecalho);

    report->list.sheetName = QStringLiteral("Anexo V");
    const char* const lista[][2] = { { "Data", "DATAE" }, { "No. Empenho", "NEMPG" }, { "Tipo", "TPEM" },
        { "Funcional", "CFPRO" }, { "Cat. Econ.", "CATEC" }, { "Credor", "CREDOR" } };
    for (const auto& coluna : lista)
        report->list.AddColumn(QString::fromUtf8(coluna[0]), QString::fromLatin1(coluna[1]));
    report->list.AddColumn(QStringLiteral("Valor"), QStringLiteral("VADEM"), kMascaraDinheiro);
    return report;
}

std::unique_ptr<Report> RelatorioMensal::CriarAnexoVI(
    std::shared_ptr<const ReportRowSource> linhas, const Cabecalho& cabecalho, bool extra)
{
    std::unique_ptr<Report> report = Moldura(extra
            ? QStringLiteral("TCE MS - ANEXO VI - RELAÇÃO DOS EMPENHOS EXTRA ORÇAMENTÁRIOS PAGOS NO MÊS")
            : QStringLiteral("TCE MS - ANEXO VI - RELAÇÃO DOS EMPENHOS PAGOS POR SECRETARIA"),
        cabecalho, true);
    report->rows = std::move(linhas);
    const double largura = report->page.BodyWidth();
    // With extra, the Funcional column shows NOMEUNIDADE (unit or extra-budget account name) as a
    // wrapping name column. The widths again add up to 284.3.
    const QList<double> x = Colunas(*report,
        { { "Data", "DTPAG", 18 }, { "Empenho", "NEMPG", 16 }, { "Tipo", "TPEM", 10 },
            { extra ? "DISCR" : "Funcional", extra ? "NOMEUNIDADE" : "CFPRO", 48, nullptr, extra },
            { "Cat. Econ.", "CATEC", 24 }, { "Local", "CODLO", 20 }, { "Processo", "PROC", 26 },
            { "Credor", "CREDOR", 94.3, nullptr, true }, { "Valor", "VAPAG", 28, "#,0.00;-#,0.00" } });
    Listrar(*report);
    // Added before the other group, so it is the outermost: its sum is at level 0 and the inner
    // group's at level 1.
    ReportBand& totalGeral = RodapeTotalGeral(*report, largura);
    totalGeral.AddSum(QRectF(x.last(), 1, 27, 5), SomaDe(QStringLiteral("VAPAG"), 0), kMascaraDinheiro)
        .Named(QStringLiteral("TotalVAPAG"))
        .Font(7, true)
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    // By power, or by unit for the extra-budget payments.
    const QString campo = extra ? QStringLiteral("UNIDADE") : QStringLiteral("PODER");
    // UNIDADE exists only in the extra-budget rows, which LinhasPagamentos builds.
    ReportGroup& grupo = report->AddGroup(campo);
    grupo.header.height = 5;
    grupo.header
        .AddComputed(QRectF(0, 0.5, largura, 4.5),
            [extra, campo](const ReportContext& context) {
                const QString nome
                    = context.Text(extra ? QStringLiteral("NOMEUNIDADE") : QStringLiteral("NOMEPODER"))
                          .trimmed();
                const QString sufixo = nome.isEmpty() ? QString() : QStringLiteral(" - ") + nome;
                if (!extra)
                    return QStringLiteral("Poder: ") + context.Text(campo) + sufixo;
                // A line without a unit goes under its extra-budget account.
                if (context.Text(campo).startsWith(u'~'))
                    return QStringLiteral("Conta Extraorçamentária: ")
                        + context.Text(QStringLiteral("FICHA_EXTRA")) + sufixo;
                // Any other key is a unit code, printed from CODLO.
                return QStringLiteral("Unidade: ") + context.Text(QStringLiteral("CODLO")) + sufixo;
            })
        .Named(campo)
        .Font(7.5, true);
    grupo.footer.height = 5;
    // The footer caption sits at x.at(7), the Credor column.
    grupo.footer.AddLabel(QRectF(x.at(7), 0.5, 60, 4.5), QStringLiteral("Total ")).Font(7, true);
    grupo.footer.AddSum(QRectF(x.last(), 0.5, 27, 4.5), SomaDe(QStringLiteral("VAPAG"), 1), kMascaraDinheiro)
        .Font(7, true)
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    // 0 because the summary holds nothing else; the total is in the TOTALGERAL footer.
    Assinar(*report, 0, cabecalho);

    report->list.sheetName = extra ? QStringLiteral("Anexo VI Extra") : QStringLiteral("Anexo VI");
    const char* const lista[][2] = { { "Poder", "PODER" }, { "Data", "DTPAG" }, { "Empenho", "NEMPG" },
        { "Tipo", "TPEM" }, { extra ? "DISCR" : "Funcional", extra ? "NOMEUNIDADE" : "CFPRO" },
        { "Cat. Econ.", "CATEC" }, { "Local", "CODLO" }, { "Processo", "PROC" }, { "Credor", "CREDOR" } };
    for (const auto& coluna : lista)
        report->list.AddColumn(QString::fromUtf8(coluna[0]), QString::fromLatin1(coluna[1]));
    report->list.AddColumn(QStringLiteral("Valor"), QStringLiteral("VAPAG"), kMascaraDinheiro);
    return report;
}

std::unique_ptr<Report> RelatorioMensal::CriarAnexoVII(
    std::shared_ptr<const ReportRowSource> linhas, int ano, const Cabecalho& cabecalho)
{
    std::unique_ptr<Report> report
        = Moldura(QStringLiteral("RELAÇÃO DOS EMPENHOS A SEREM PAGOS NO ANO DE ") + QString::number(ano),
            cabecalho, true);
    report->rows = std::move(linhas);
    const double largura = report->page.BodyWidth();
    // 17 + 15 + 9 + 35 + 22 + 16 + 22 + 61.3 + 28 + 32 + 27 = 284.3; the three amount columns
    // start at x.at(8).
    const QList<double> x = Colunas(*report,
        { { "Data", "DATAE", 17 }, { "Empenho", "NEMPG", 15 }, { "Tipo", "TPEM", 9 },
            { "Funcional", "CFPRO", 35 }, { "Cat. Econ.", "CATEC", 22 }, { "Local", "CODLO", 16 },
            { "Processo", "PROC", 22 }, { "Credor", "CREDOR", 61.3, nullptr, true },
            { "PROCESSADO", "PROCESSADO", 28, "#,0.00;-#,0.00" },
            { "NÃO PROCESSADO", "NPROCESSADO", 32, "#,0.00;-#,0.00" },
            { "A PAGAR", "APAGAR", 27, "#,0.00;-#,0.00" } });
    Listrar(*report);
    // Read once here and captured by copy in the lambda.
    const QStringList meses = TFrmAnexos::LinhasMeses();
    // Commitments of earlier years go under their own months, with the year beside the month.
    const auto nomeMes = [meses, ano](const ReportContext& context) {
        // MES holds year × 100 + month. The month picks the name, and the year is added only when
        // it differs from ano. Example: ano × 100 + 3 prints the third line's name alone, while
        // (ano − 1) × 100 + 11 adds " DE " and the year before. A key below 100 has no year and
        // prints the name alone.
        const int chave = context.Value(QStringLiteral("MES")).toInt();
        const QString nome = meses.value(chave % 100 - 1).mid(5);
        return chave / 100 == ano || chave < 100
            ? nome
            : nome + QStringLiteral(" DE ") + QString::number(chave / 100);
    };
    // Must come before the MES group. Its footer is reached again below through groups.front(),
    // because adding MES can move it.
    RodapeTotalGeral(*report, largura);
    ReportGroup& grupo = report->AddGroup(QStringLiteral("MES"));
    grupo.header.height = 5;
    grupo.header.AddComputed(QRectF(0, 0.5, 80, 4.5), nomeMes).Font(7.5, true);
    grupo.footer.height = 5;
    grupo.footer
        .AddComputed(QRectF(0, 0.5, x.at(8) - 1, 4.5),
            [nomeMes](const ReportContext& context) {
                return QStringLiteral("TOTAL A SEREM PAGOS EM ") + nomeMes(context) + u':';
            })
        .Font(7, true)
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    const char* const valores[] = { "PROCESSADO", "NPROCESSADO", "APAGAR" };
    for (int v = 0; v < 3; ++v) {
        // Month sums at level 1 and grand totals at level 0, both under the amount columns from
        // x.at(8).
        grupo.footer
            .AddSum(QRectF(x.at(8 + v), 0.5, 26, 4.5), SomaDe(QLatin1String(valores[v]), 1), kMascaraDinheiro)
            .Font(7, true)
            .Align(Qt::AlignRight | Qt::AlignVCenter);
        report->groups.front()
            .footer
            .AddSum(QRectF(x.at(8 + v), 1, 26, 5), SomaDe(QLatin1String(valores[v]), 0), kMascaraDinheiro)
            .Named(QStringLiteral("Total") + QLatin1String(valores[v]))
            .Font(7, true)
            .Align(Qt::AlignRight | Qt::AlignVCenter);
    }
    Assinar(*report, 0, cabecalho);

    report->list.sheetName = QStringLiteral("Anexo VII");
    const char* const lista[][2] = { { "Data", "DATAE" }, { "Empenho", "NEMPG" }, { "Tipo", "TPEM" },
        { "Funcional", "CFPRO" }, { "Cat. Econ.", "CATEC" }, { "Local", "CODLO" }, { "Processo", "PROC" },
        { "Credor", "CREDOR" } };
    for (const auto& coluna : lista)
        report->list.AddColumn(QString::fromUtf8(coluna[0]), QString::fromLatin1(coluna[1]));
    report->list.AddColumn(QStringLiteral("Processado"), QStringLiteral("PROCESSADO"), kMascaraDinheiro);
    report->list.AddColumn(QStringLiteral("Não Processado"), QStringLiteral("NPROCESSADO"), kMascaraDinheiro);
    report->list.AddColumn(QStringLiteral("A Pagar"), QStringLiteral("APAGAR"), kMascaraDinheiro);
    return report;
}

std::unique_ptr<Report> RelatorioMensal::CriarAnexoVIII(
    std::shared_ptr<const ReportRowSource> linhas, const Cabecalho& cabecalho)
{
    std::unique_ptr<Report> report = Moldura(
        QStringLiteral("TCE MS - ANEXO VIII - RELAÇÃO DAS ALTERAÇÕES ORÇAMENTÁRIAS"), cabecalho, true);
    report->rows = std::move(linhas);
    const double largura = report->page.BodyWidth();
    // ExtraOrdinários has no field, only a caption; its empty mask right-aligns it. The widths add
    // up to 284.3.
    const QList<double> x = Colunas(*report,
        { { "Decreto Numero", "DECRETO", 22 }, { "Data", "DTLAN", 17 }, { "Unidade", "CODLO", 16 },
            { "Dotação Orçamentária", "DOTACAO", 70, nullptr, true },
            { "Cat. Econ.", "CATEGORIA", 50.3, nullptr, true },
            { "Suplementares", "SUPLEMENTACAO", 27, "#,0.00;-#,0.00" },
            { "Especiais", "ESPECIAL", 27, "#,0.00;-#,0.00" }, { "ExtraOrdinários", nullptr, 20, "" },
            { "Cancelamento", "CANCELAMENTO", 27, "#,0.00;-#,0.00" }, { "CO", "IE", 8 } });
    // IE prints centred under the CO caption.
    report->detail.Find(QStringLiteral("IE"))->alignment = Qt::AlignCenter;
    Centralizar(*report, QStringLiteral("CO"));
    Listrar(*report);
    report->summary.AddLine(QPointF(0, 0.5), QPointF(largura, 0.5), 0.3);
    report->summary.AddLabel(QRectF(0, 1, 80, 5), QStringLiteral("Total Geral")).Bold();
    // Entries line up with x.at(5 + i): 5 Suplementares, 6 Especiais, 7 ExtraOrdinários (no
    // total), 8 Cancelamento.
    const char* const totais[][2] = { { "SUPLEMENTACAO", nullptr }, { "ESPECIAL", nullptr },
        { nullptr, nullptr }, { "CANCELAMENTO", nullptr } };
    for (int i = 0; i < 4; ++i) {
        if (!totais[i][0])
            continue;
        report->summary
            .AddSum(
                QRectF(x.at(5 + i), 1, 26, 5), SomaDe(QString::fromLatin1(totais[i][0])), kMascaraDinheiro)
            .Named(QStringLiteral("Total") + QString::fromLatin1(totais[i][0]))
            .Font(7, true)
            .Align(Qt::AlignRight | Qt::AlignVCenter);
    }
    report->summary
        .AddLabel(QRectF(0, 7, largura, 5),
            QStringLiteral("Código Recursos: 1-Anulação  2-Excesso  3-Superavit Financeiro  4-Operações de "
                           "Crédito  5-Superavit de Previsão"))
        .Font(7);
    // 13 covers the total line and the resource-code legend at 7 to 12.
    Assinar(*report, 13, cabecalho);

    report->list.sheetName = QStringLiteral("Anexo VIII");
    const char* const lista[][2] = { { "Decreto", "DECRETO" }, { "Data", "DTLAN" }, { "Unidade", "CODLO" },
        { "Funcional", "CFPRO" }, { "Cat. Econ.", "CATEC" } };
    for (const auto& coluna : lista)
        report->list.AddColumn(QString::fromUtf8(coluna[0]), QString::fromLatin1(coluna[1]));
    report->list.AddColumn(
        QStringLiteral("Suplementares"), QStringLiteral("SUPLEMENTACAO"), kMascaraDinheiro);
    report->list.AddColumn(QStringLiteral("Especiais"), QStringLiteral("ESPECIAL"), kMascaraDinheiro);
    report->list.AddColumn(QStringLiteral("Cancelamento"), QStringLiteral("CANCELAMENTO"), kMascaraDinheiro);
    report->list.AddColumn(QStringLiteral("CO"), QStringLiteral("IE"));
    return report;
}

std::unique_ptr<Report> RelatorioMensal::CriarTermo(
    double saldo, const QString& mes, int ano, const Cabecalho& cabecalho)
{
    // Only the frame gets this copy without the print date; Assinar still takes the original
    // header, with its signature date.
    Cabecalho semData = cabecalho;
    semData.dataRodape = false; // the term carries no print date
    std::unique_ptr<Report> report
        = Moldura(QStringLiteral("TCE MS - TERMO DE CONFERÊNCIA DE CAIXA"), semData, false);
    const double largura = report->page.BodyWidth();
    // Printed on the period line, at its right end.
    report->pageHeader.AddLabel(QRectF(largura - 40, 12, 40, 5), QStringLiteral("Caixa"))
        .Named(QStringLiteral("CONTA"))
        .Bold()
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    // A single row, so the detail prints once, with the text, the amount in words and the number.
    auto linha = std::make_shared<TableRowSource>(QStringList { "TEXTO", "EXTENSO", "SALDO" });
    linha->AddRow(
        { TextoTermo(QString::fromUtf8(kTermoModelo), QStringLiteral("Caixa"), mes, QString::number(ano)),
            ExtensoTermo(saldo), saldo });
    report->rows = linha;
    // The text field spans 6 to 16 and the amount in words 20 to 28, inside a 30-high detail.
    report->detail.height = 30;
    report->detail.AddField(QRectF(0, 6, largura, 10), QStringLiteral("TEXTO"))
        .Named(QStringLiteral("ppMemo1"))
        .Memo()
        .Font(10)
        .Align(Qt::AlignJustify | Qt::AlignTop);
    report->detail.AddField(QRectF(0, 20, largura, 8), QStringLiteral("EXTENSO"))
        .Named(QStringLiteral("EXTENSO"))
        .Memo()
        .Font(10, true)
        .Align(Qt::AlignLeft | Qt::AlignTop);
    report->summary
        .AddLabel(QRectF(0, 4, largura, 6), QStringLiteral("Por ser verdade, firmamos o presente."))
        .Font(10);
    report->summary
        .AddLabel(QRectF(0, 12, largura, 12),
            QStringLiteral(
                "A importância acima foi contada por mim, na presença dos Senhores(as) abaixo "
                "discriminados, que também assinam o presente, conferindo com o livro caixa existente "
                "na tesouraria."))
        .Named(QStringLiteral("ppMemo2"))
        .Memo()
        .Font(10)
        .Align(Qt::AlignJustify | Qt::AlignTop);
    // 26 covers the two summary texts, the second ending at 24.
    Assinar(*report, 26, cabecalho);
    return report;
}

void RelatorioMensal::AnexoIII(const PedidoAnexo& pedido)
{
    const Pedido lido = LerPedido(pedido);
    // Each report stays alive until RBPrint returns; the rows move into it.
    const auto report
        = CriarAnexoIII(LinhasReceita(lido.filtro, lido.inicio, lido.fim, false), lido.cabecalho, false);
    RBPrint(*report, pedido.catalogo);
}

void RelatorioMensal::RendasLocais(const PedidoAnexo& pedido)
{
    const Pedido lido = LerPedido(pedido);
    const auto report
        = CriarAnexoIII(LinhasReceita(lido.filtro, lido.inicio, lido.fim, true), lido.cabecalho, true);
    RBPrint(*report, pedido.catalogo);
}

void RelatorioMensal::AnexoIV(const PedidoAnexo& pedido)
{
    const Pedido lido = LerPedido(pedido);
    const auto report = CriarAnexoIV(LinhasDespesa(lido.filtro, lido.inicio, lido.fim), lido.cabecalho);
    RBPrint(*report, pedido.catalogo);
}

void RelatorioMensal::AnexoV(const PedidoAnexo& pedido)
{
    const Pedido lido = LerPedido(pedido);
    const auto report = CriarAnexoV(LinhasEmpenhos(lido.filtro, lido.inicio, lido.fim), lido.cabecalho);
    RBPrint(*report, pedido.catalogo);
}

void RelatorioMensal::AnexoVI(const PedidoAnexo& pedido)
{
    const Pedido lido = LerPedido(pedido);
    const auto report
        = CriarAnexoVI(LinhasPagamentos(lido.filtro, lido.inicio, lido.fim, false), lido.cabecalho, false);
    RBPrint(*report, pedido.catalogo);
    // The budget annex always prints first. The extra-budget one prints only after a yes, reusing
    // the same request and filter.
    if (!dialogs().Question(
            QStringLiteral("Atenção"), QStringLiteral("Imprimir também os pagamentos extra?")))
        return;
    const auto extra
        = CriarAnexoVI(LinhasPagamentos(lido.filtro, lido.inicio, lido.fim, true), lido.cabecalho, true);
    RBPrint(*extra, pedido.catalogo);
}

void RelatorioMensal::AnexoVII(const PedidoAnexo& pedido)
{
    const Pedido lido = LerPedido(pedido);
    // Only the month's last day is used: what is still to pay as of that day, titled with the
    // request's year.
    const auto report
        = CriarAnexoVII(LinhasAPagar(lido.filtro, lido.fim), lido.inicio.year(), lido.cabecalho);
    RBPrint(*report, pedido.catalogo);
}

void RelatorioMensal::AnexoVIII(const PedidoAnexo& pedido)
{
    const Pedido lido = LerPedido(pedido);
    const auto report = CriarAnexoVIII(LinhasAlteracoes(lido.filtro, lido.inicio, lido.fim), lido.cabecalho);
    RBPrint(*report, pedido.catalogo);
}

void RelatorioMensal::Termo(const PedidoAnexo& pedido)
{
    const Pedido lido = LerPedido(pedido);
    // The cash balance from 1 January to the month's end becomes the term's amount, and mesTexto
    // names the month.
    const auto report
        = CriarTermo(SaldoCaixa(lido.filtro, lido.fim), lido.mesTexto, lido.inicio.year(), lido.cabecalho);
    RBPrint(*report, pedido.catalogo);
}

} // namespace sicom
