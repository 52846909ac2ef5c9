/*
 * Builds three contract annexes (XVI, XVII and XVIII), each as a rows step, a layout step and a
 * print entry that chains them. EscolhaContratos::DoPedido reads the catalogue form and its
 * selection screen into an entity scope, group, month, year and contract or procurement ranges.
 * Abrir binds those to each statement's named parameters, and Copiar turns the open dataset into
 * an in-memory TableRowSource. Rows are shaped in C++ before layout: XVI adds first-line flags and
 * withholdings, XVIII turns dates and pairs into finished texts, and XVII loads per-process lists
 * that its detail band looks up while printing. NovoRelatorio, Cabecalho and Rodape give every
 * annex the same header, signature summary and print-time footer.
 */
#include "reports/Prest_Anexo_Contratos.h"

#include "core/base/Dialogs.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "core/ui/USelecaoContrato.h"
#include "core/ui/USelecaoLicitacao.h"
#include "reports/MolduraRelatorio.h"
#include "reports/RegistroAnexos.h"
#include "reports/ReportFormat.h"
#include "reports/UAnexos.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

namespace sicom {

namespace {

constexpr double kLargura = 277.0; // A4 landscape less 10 mm margins
// Two decimals with thousands grouping; used for the contract value and for the ISS and IR columns
// of annex XVI.
const QString kMascaraContrato = QStringLiteral("###,###,##0.00");
const QColor kVerdeDinheiro(0xC0, 0xDC, 0xC0); // the commitment's first line

// The entity condition on a column: every entity, one, or the members of a group.
#define CONDICAO_ENTIDADE(coluna)                                                                            \
    "(CAST(:ESCOPO AS INTEGER) = 0 OR (CAST(:ESCOPO AS INTEGER) = 1 AND " coluna " = :ENTIDADE) OR "         \
    "(CAST(:ESCOPO AS INTEGER) = 2 AND " coluna                                                              \
    " IN (SELECT R.EMPRESA FROM TABEMPREL R WHERE R.GRUPO = :GRUPO)))"

// Commitments of the contracts paid by orders of the month, each invoice on its own line. A
// blank edge of the contract range leaves that side open.
SICOM_SQL(SqlXVI,
    "SELECT DISTINCT DD.EMPRESA, C.CODIGO, COALESCE(C.MODALI, C.FLEGAL) AS MODALIDADE, F.CODIF, F.NOME, "
    "C.NPROLI, "
    "CAST(C.VALCON AS NUMERIC(18, 2)) AS VALCON, C.VIGENI, C.VIGENF, C.OBJETO, D.PKEMP, D.NEMPG AS CODEMP, "
    "D.DATAE AS DATEMP, CAST(D.VADEM AS NUMERIC(18, 2)) AS VALEMP, O.ORDPGSEQ AS CODORD, O.DATAE AS DATORD, "
    "CAST(O.VALOR AS NUMERIC(18, 2)) AS VALORD, N.NOTA AS CODNOT, N.DTLAN AS DATNOT, "
    "CAST(N.VALOR AS NUMERIC(18, 2)) AS VALNOT "
    "FROM DESPES D JOIN CONTRATOS C ON C.CODIGO = D.CONTRATO JOIN DESDIS DD ON DD.FICHA = D.FICHA "
    "LEFT JOIN CONTRATOSADITAMENTO A ON A.CONTRATO = C.CODIGO LEFT JOIN NOTA N ON N.PKEMP = D.PKEMP "
    "JOIN SUBORD S ON S.PKEMP = D.PKEMP AND S.NUMSUB = N.NUMSUB JOIN ORDPAG O ON O.ORDPG = S.ORDPG "
    "JOIN DESFOR F ON F.CODIF = C.CODIF "
    "WHERE " CONDICAO_ENTIDADE(
        "O.EMPRESA") " "
                     "AND (CAST(:DE AS VARCHAR(7)) = '' OR D.CONTRATO >= CAST(:DE AS VARCHAR(7))) "
                     "AND (CAST(:ATE AS VARCHAR(7)) = '' OR D.CONTRATO <= CAST(:ATE AS VARCHAR(7))) "
                     "AND (CAST(:VIGENCIA AS INTEGER) = 0 OR EXTRACT(YEAR FROM C.VIGENF) > CAST(:ANO AS "
                     "INTEGER) "
                     "OR EXTRACT(YEAR FROM A.DATAENCERRAMENTO) > CAST(:ANO AS INTEGER)) "
                     "AND O.DATAE BETWEEN CAST(:INICIO AS DATE) AND CAST(:FIM AS DATE) "
                     "ORDER BY 2, 1, 12, 15, 18");

// The ISS and IR withheld from each commitment of a contract.
SICOM_SQL(SqlRetencoesXVI,
    "SELECT DS.PKEMP, "
    "SUM(CASE WHEN SUBSTRING(R.CODRE FROM 1 FOR 7) = '1113.05' THEN DS.VALOR ELSE 0 END) AS ISS, "
    "SUM(CASE WHEN SUBSTRING(R.CODRE FROM 1 FOR 7) = '1112.04' THEN DS.VALOR ELSE 0 END) AS IR "
    "FROM DESCSUB DS JOIN RECDIS R ON R.FICHA = DS.FICHA JOIN DESPES D ON D.PKEMP = DS.PKEMP "
    "WHERE R.EXTRA = 'N' AND D.CONTRATO IS NOT NULL GROUP BY DS.PKEMP");

// Contracts of a range, or signed in the month when no range is given; always of the entity chosen.
SICOM_SQL(SqlXVII,
    "SELECT C.CODIGO, C.EMPRESA, C.PROCLIC AS NUMLIC, T.NOME AS ORGAOLICITANTE, C.NPROLI AS PROCESSOADM, "
    "C.DTPUBL AS PUBLICACAOAVISO, COALESCE(C.MODALI, C.FLEGAL) AS MODALIDADE, C.OBJETO, "
    "CAST(C.VALCON AS NUMERIC(18, 2)) AS VALORLICITACAO "
    "FROM CONTRATOS C LEFT JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA "
    "WHERE " CONDICAO_ENTIDADE(
        "C.EMPRESA") " "
                     "AND (CAST(:COMCONTRATO AS INTEGER) = 0 OR C.CODIGO BETWEEN CAST(:CDE AS VARCHAR(7)) "
                     "AND CAST(:CATE AS VARCHAR(7))) "
                     "AND (CAST(:COMLICITACAO AS INTEGER) = 0 "
                     "OR C.PROCLIC BETWEEN CAST(:LDE AS VARCHAR(9)) AND CAST(:LATE AS VARCHAR(9))) "
                     "AND (CAST(:COMCONTRATO AS INTEGER) = 1 OR CAST(:COMLICITACAO AS INTEGER) = 1 "
                     "OR C.DTASSI BETWEEN CAST(:INICIO AS DATE) AND CAST(:FIM AS DATE)) "
                     "ORDER BY C.PROCLIC, C.CODIGO");

// The lists of each procurement that a contract comes from, by its process number.
SICOM_SQL(SqlHabilitadosXVII,
    "SELECT DISTINCT CL.PROCLIC, P.NOME FROM PROLIC P JOIN CADLICITACAO CL ON CL.NUMLIC = P.NUMLIC "
    "WHERE P.STATUS = 'A' AND CL.PROCLIC IN (SELECT C.PROCLIC FROM CONTRATOS C) ORDER BY 1, 2");
// Per process number, the names of bidders that have item rows with a positive SUBEM and status
// 'C'; DISTINCT plus the ordering gives each name once, alphabetically.
SICOM_SQL(SqlClassificadosXVII,
    "SELECT DISTINCT CL.PROCLIC, P.NOME FROM PROLIC P JOIN CADLICITACAO CL ON CL.NUMLIC = P.NUMLIC "
    "JOIN CADPRO CP ON CP.CODIF = P.CODIF AND CP.NUMLIC = P.NUMLIC "
    "WHERE CP.SUBEM > 0 AND CP.STATUS = 'C' AND CL.PROCLIC IN (SELECT C.PROCLIC FROM CONTRATOS C) ORDER BY "
    "1, 2");
// Each bidder once per process with its lowest SUBEM among rows whose status is not 'N' and whose
// VATO1 is positive; ordered by process, then SUBEM, then name, and Listas keeps that order.
SICOM_SQL(SqlPropostasXVII,
    "SELECT CL.PROCLIC, F.NOME AS PROPOSTA, MIN(CP.SUBEM) AS SUBEM FROM CADPRO CP "
    "JOIN CADLICITACAO CL ON CL.NUMLIC = CP.NUMLIC JOIN DESFOR F ON F.CODIF = CP.CODIF "
    "WHERE CP.STATUS <> 'N' AND CP.VATO1 > 0 AND CL.PROCLIC IN (SELECT C.PROCLIC FROM CONTRATOS C) "
    "GROUP BY CL.PROCLIC, F.NOME ORDER BY 1, 3, 2");
// Contracts whose supplier holds SUBEM = 1 with status 'C'; RelatorioXVII reads column 2 (the
// contract code) and column 1 (the supplier text) by position, so the column order must not
// change.
SICOM_SQL(SqlResultadoXVII,
    "SELECT DISTINCT C.PROCLIC, COALESCE(F.NOME, '') || ' - ' || COALESCE(F.NOM_FANT, '') || ' - ' || "
    "COALESCE(F.INSMF, '') AS CONCORRENTE, C.CODIGO AS CODCONTRATO "
    "FROM CONTRATOS C JOIN DESFOR F ON F.CODIF = C.CODIF "
    "JOIN CADPRO CP ON CP.CODIF = C.CODIF AND CP.NUMLIC = C.NUMLIC "
    "WHERE CP.SUBEM = 1 AND CP.STATUS = 'C' AND C.PROCLIC IS NOT NULL ORDER BY 1, 3");
// Per process, contract and supplier name, the VATO1 summed over rows with SUBEM = 1. The
// contratantes lambda in RelatorioXVII reads columns 1 to 7 by position, so reordering the SELECT
// changes what each line prints.
SICOM_SQL(SqlContratantesXVII,
    "SELECT CL.PROCLIC, C.CODIGO, P.NOME, CAST(SUM(CP.VATO1) AS NUMERIC(18, 2)) AS VALORCONTRATO, C.VIGENI, "
    "C.VIGENF, C.VEICPUB, C.DTPUBL "
    "FROM PROLIC P JOIN CADLICITACAO CL ON CL.NUMLIC = P.NUMLIC "
    "LEFT JOIN CONTRATOS C ON C.NUMLIC = P.NUMLIC AND C.CODIF = P.CODIF "
    "JOIN CADPRO CP ON CP.CODIF = P.CODIF AND CP.NUMLIC = P.NUMLIC "
    "WHERE CP.SUBEM = 1 AND CL.PROCLIC IN (SELECT C2.PROCLIC FROM CONTRATOS C2) "
    "GROUP BY CL.PROCLIC, C.CODIGO, P.NOME, C.VIGENI, C.VIGENF, C.VEICPUB, C.DTPUBL ORDER BY 1, 2, 3");
// Ordered by ID inside each contract and signature kind, so the first row of each pair is the one
// RelatorioXVII keeps.
SICOM_SQL(SqlSignatariosXVII,
    "SELECT CONTRATO, TIPOASSINATURA, CPF, NOME FROM CPFCONTRATOS ORDER BY CONTRATO, TIPOASSINATURA, ID");

// Contracts signed in the month and, as rows of their own, the amendments registered in it.
SICOM_SQL(SqlXVIII,
    "SELECT B.EMPRESA, B.CODIGO AS CODCONTRATO, B.DTASSI AS DATCONTRATO, "
    "COALESCE(F.NOME, '') || ' - ' || COALESCE(F.NOM_FANT, '') || ' - ' || COALESCE(F.INSMF, '') AS "
    "CONCORRENTE, "
    "CAST(B.VALCON AS NUMERIC(18, 2)) AS VALCONTRATO, B.VIGENI, B.VIGENF, B.VEICPUB, B.DTPUBL, "
    "COALESCE(B.RESPON, '') || ' - ' || COALESCE(B.RESPON_DOC, '') AS REPRESLEGAL, "
    "CAST('' AS VARCHAR(10)) AS TERMOADIT, CAST('' AS VARCHAR(255)) AS ALTEROBJETO, "
    "CAST(NULL AS DATE) AS ALTERPRAZO, CAST(0 AS NUMERIC(18, 2)) AS ALTERVALOR, "
    "CAST('' AS VARCHAR(50)) AS VEICTERMO, CAST(NULL AS DATE) AS DTPUBLTERMO "
    "FROM CONTRATOS B JOIN DESFOR F ON F.CODIF = B.CODIF "
    "WHERE B.DTASSI BETWEEN CAST(:INICIO AS DATE) AND CAST(:FIM AS DATE) AND " CONDICAO_ENTIDADE(
        "B.EMPRESA") " "
                     "UNION "
                     "SELECT B.EMPRESA, B.CODIGO, B.DTASSI, "
                     "COALESCE(F.NOME, '') || ' - ' || COALESCE(F.NOM_FANT, '') || ' - ' || "
                     "COALESCE(F.INSMF, ''), "
                     "CAST(B.VALCON AS NUMERIC(18, 2)), B.VIGENI, B.VIGENF, B.VEICPUB, B.DTPUBL, "
                     "COALESCE(B.RESPON, '') || ' - ' || COALESCE(B.RESPON_DOC, ''), "
                     "COALESCE(A.TERMO, ''), COALESCE(A.DESCRICAO, ''), A.DATAENCERRAMENTO, "
                     "CAST(COALESCE(A.VALOR, 0) AS NUMERIC(18, 2)), COALESCE(A.VEIC_PUBLICACAO, ''), "
                     "A.DTPUBLICACAO "
                     "FROM CONTRATOS B JOIN DESFOR F ON F.CODIF = B.CODIF JOIN CONTRATOSADITAMENTO A ON "
                     "A.CONTRATO = B.CODIGO "
                     "WHERE A.DTLAN BETWEEN CAST(:INICIO AS DATE) AND CAST(:FIM AS DATE) "
                     "AND " CONDICAO_ENTIDADE("B.EMPRESA") " "
                                                           "ORDER BY 1, 2, 3");

#undef CONDICAO_ENTIDADE

// A date as every annex writes it: two-digit day and month, four-digit year.
QString DataCurta(const QVariant& valor)
{
    // A null or unparsable value yields an invalid QDate, and so an empty string rather than a
    // placeholder date.
    const QDate data = valor.toDate();
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Nothing is trimmed or skipped: two empty sides still give " - ", which is what the annexes print
// when a publication or signatory is missing.
QString Juntar(const QString& a, const QString& b)
{
    return a + QStringLiteral(" - ") + b;
}

// Runs a statement with the choice's entity and period bound to its named parameters.
void Abrir(SqlDataSet& dados, const QString& sql, const EscolhaContratos& e)
{
    // Closing first lets one dataset be reused for several statements; Abrir never opens it, so
    // callers still set any extra parameters and call Open themselves.
    dados.Close();
    dados.CommandText = sql;
    // A month out of range is clamped, not rejected: mes 0 is read as January and mes 13 as
    // December, so QDate always gets a valid day 1.
    const QDate inicio(e.ano, std::clamp(e.mes, 1, 12), 1);
    for (SqlParam& p : dados.Params()) {
        // Parameters are matched by upper-cased name, and any name not listed here is left for the
        // caller; a statement without one of these names simply skips it.
        const QString nome = p.Name().toUpper();
        if (nome == u"ESCOPO")
            p.SetValue(e.escopo);
        else if (nome == u"ENTIDADE")
            p.SetValue(e.entidade);
        else if (nome == u"GRUPO")
            p.SetValue(e.grupo);
        else if (nome == u"INICIO")
            p.SetValue(inicio);
        else if (nome == u"FIM")
            p.SetValue(QDate(e.ano, inicio.month(), inicio.daysInMonth()));
        else if (nome == u"ANO")
            p.SetValue(e.ano);
    }
}

// Every row of the open dataset, its columns by name, plus the extra columns.
std::shared_ptr<TableRowSource> Copiar(SqlDataSet& dados, const QStringList& extras,
    const std::function<QVariantList(SqlDataSet&)>& valoresExtras = {})
{
    // Column names come from the dataset itself, so the row source carries the SQL aliases
    // (CODEMP, VALNOT, ...) that the layouts and beforePrint code refer to.
    QStringList colunas;
    for (int i = 0; i < dados.FieldCount(); ++i)
        colunas << dados.Fields(i).FieldName();
    // The extra names go after the dataset's columns, so valoresExtras must return exactly as many
    // values, in the same order, for each row.
    auto linhas = std::make_shared<TableRowSource>(colunas + extras);
    for (dados.First(); !dados.Eof(); dados.Next()) {
        QVariantList valores;
        for (int i = 0; i < dados.FieldCount(); ++i)
            valores << dados.Fields(i).Value();
        if (valoresExtras)
            valores << valoresExtras(dados);
        linhas->AddRow(valores);
    }
    // The dataset is closed once copied; the rows live on in the shared TableRowSource while the
    // report is laid out and printed.
    dados.Close();
    return linhas;
}

// Lines of text per procurement process number.
QHash<QString, QStringList> Listas(
    SqlDataSet& dados, const QString& sql, const std::function<QString(SqlDataSet&)>& texto)
{
    // The lists are keyed by the trimmed first column, which must hold the process number, and
    // nothing is bound: Open(sql) runs statements that take no parameters.
    QHash<QString, QStringList> listas;
    dados.Close();
    dados.Open(sql);
    for (dados.First(); !dados.Eof(); dados.Next()) {
        // operator[] creates the key's list on first sight, so every process that appears gets an
        // entry.
        QStringList& lista = listas[dados.Fields(0).AsString().trimmed()];
        const QString linha = texto(dados);
        // A repeated text under the same process is dropped, while first-seen order is kept; with
        // ORDER BY 1, 2 this gives each process a sorted list without repeats.
        if (!lista.contains(linha))
            lista << linha;
    }
    dados.Close();
    return listas;
}

QString Contrato(const QString& texto)
{
    // The masked edit's blanks ("    /  ") count as nothing typed.
    QString limpo = texto;
    limpo.remove(u' ');
    // Spaces are removed first, so "    /  " becomes "/" and reads as no edge. Anything else is
    // cut to 7 characters to match the VARCHAR(7) the statements cast the edges to.
    return limpo == u"/" ? QString() : limpo.left(7);
}

// The page header of the contract annexes: the entity, the title, the period and the group.
void Cabecalho(ReportBand& band, const CabecalhoCliente& cabecalho, const QString& titulo,
    const EscolhaContratos& e, double largura)
{
    // The name and address stop 40 units short of the right edge so they never overlap the page
    // number placed there.
    band.AddLabel(QRectF(0, 0, largura - 40, 5.5), cabecalho.nome)
        .Named(QStringLiteral("NOME_ENTIDADE"))
        .Font(10, true);
    band.AddLabel(QRectF(0, 5.5, largura - 40, 4.5),
            cabecalho.endereco
                + (cabecalho.cnpj.isEmpty() ? QString() : QStringLiteral("   CNPJ: ") + cabecalho.cnpj))
        .Named(QStringLiteral("LabEndereco"));
    band.AddPageText(QRectF(largura - 40, 0, 40, 5),
            [](const ReportContext& c) { return QStringLiteral("Página: %1").arg(c.page); })
        .Named(QStringLiteral("LabPagina"))
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    // On the narrower portrait page (width under 200) the title drops to 8.5 points so the long
    // annex titles fit on one line.
    band.AddLabel(QRectF(0, 11, largura, 6), titulo)
        .Named(QStringLiteral("ppTitulo1"))
        .Font(largura < 200 ? 8.5 : 10, true)
        .Align(Qt::AlignCenter);
    band.AddLabel(QRectF(0, 17.5, largura / 2, 5), e.Periodo()).Named(QStringLiteral("Periodo")).Bold();
    // The group name is printed only when the scope is a group; for every entity or a single
    // entity this corner stays blank.
    band.AddLabel(QRectF(largura / 2, 17.5, largura / 2, 5),
            e.escopo == TFrmAnexos::Grupo ? e.nomeGrupo : QString())
        .Named(QStringLiteral("TipoRelatorio"))
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    band.AddLine(QPointF(0, 23.5), QPointF(largura, 23.5), 0.4);
    // Set after the elements so the band ends just under the rule drawn at 23.5.
    band.height = 25;
}

void Rodape(Report& report, const EscolhaContratos& e, double largura)
{
    // The summary starts 4 high so the signature block is placed below a 4-unit gap; the returned
    // height is then added to that gap.
    report.summary.height = 4;
    const double altura
        = AdicionarBlocoAssinaturas(report.summary, 4, largura, e.dataAssinatura, e.assinaturas);
    report.summary.height = 4 + altura;
    report.pageFooter.height = 6;
    report.pageFooter.AddLine(QPointF(0, 0.5), QPointF(largura, 0.5), 0.2);
    // The print time is read from the report context when the page is drawn, not when the report
    // is built.
    auto& data = report.pageFooter.AddComputed(QRectF(0, 1, largura, 4.5), [](const ReportContext& c) {
        return QStringLiteral("Impresso em: ") + FormatarDataHora(c.printTime);
    });
    data.Named(QStringLiteral("ppSystemVariable1")).Align(Qt::AlignRight | Qt::AlignVCenter);
    // The footer text always exists but is hidden when the print-date box was not ticked.
    data.visible = e.imprimirData;
}

std::unique_ptr<Report> NovoRelatorio(const QString& titulo, std::shared_ptr<const ReportRowSource> linhas,
    const CabecalhoCliente& cabecalho, const EscolhaContratos& e)
{
    // Every annex starts landscape on the 277-wide layout; RelatorioXVII replaces the header and
    // footer afterwards for its portrait page.
    auto report = std::make_unique<Report>();
    report->title = titulo;
    report->page.orientation = QPageLayout::Landscape;
    report->rows = std::move(linhas);
    Cabecalho(report->pageHeader, cabecalho, titulo, e, kLargura);
    Rodape(*report, e, kLargura);
    return report;
}

bool Mostra(const ReportContext& c, const char* coluna)
{
    // Reads a flag column added by LinhasXVI; a missing or null value converts to false, which
    // hides the matching fields.
    return c.Value(QLatin1String(coluna)).toBool();
}

} // namespace

EscolhaContratos EscolhaContratos::DoPedido(const PedidoAnexo& pedido)
{
    const TFrmAnexos& cat = pedido.catalogo;
    EscolhaContratos e;
    // The scope value feeds the :ESCOPO parameter of every statement, so it must keep the 0 all /
    // 1 one entity / 2 group meaning used by the SQL.
    e.escopo = cat.EscopoEscolhido();
    e.entidade = cat.CodEMP.toInt();
    // A blank or non-numeric group field gives 0.
    e.grupo = cat.EdtGrupo->text().trimmed().toInt();
    e.nomeGrupo = cat.NomeGrupo->text();
    e.ano = AnoDosRelatorios();
    // A missing or non-positive month falls back to January; values above 12 pass here and are
    // clamped by Abrir and Periodo.
    e.mes = cat.MesATU.toInt() > 0 ? cat.MesATU.toInt() : 1;
    e.imprimirData = cat.CheckData->isChecked();
    e.dataAssinatura = cat.vsDataAssinatura;
    e.assinaturas = cat.AssinaturasDaImpressao();
    // Only the contract and procurement selection screens supply ranges; with any other screen all
    // ranges stay empty and vigencia keeps its default.
    if (auto* contrato = qobject_cast<TFSelecaoContrato*>(pedido.selecao)) {
        e.contratoDe = contrato->EdContratoDe->text();
        e.contratoAte = contrato->EdContratoAte->text();
        // Only the contract screen offers the validity filter, so a procurement selection always
        // prints annex XVI without it.
        e.vigencia = contrato->RdVigencia->isChecked();
    } else if (auto* licitacao = qobject_cast<TFSelecaoLicitacao*>(pedido.selecao)) {
        e.contratoDe = licitacao->EdContratoDe->text();
        e.contratoAte = licitacao->EdContratoAte->text();
        e.licitacaoDe = licitacao->EdLicitacaoDe->text();
        e.licitacaoAte = licitacao->EdLicitacaoAte->text();
    }
    return e;
}

QString EscolhaContratos::Periodo() const
{
    // Clamped as in Abrir, so the header names the same month the data was read for.
    return TFrmAnexos::PeriodoMesAno(std::clamp(mes, 1, 12), ano);
}

QString PrestAnexoContratos::TituloXVI(bool vigencia)
{
    // The vigencia flag picks the title and, in LinhasXVI, the :VIGENCIA filter, so both always
    // agree.
    return vigencia
        ? QStringLiteral("TCE MS - SUBANEXO XVI - DEMONSTRATIVO/PLANILHA DOS CONTRATOS COM VIGÊNCIA "
                         "ULTRAPASSANDO O EXERCÍCIO FINANCEIRO")
        : QStringLiteral("TCE MS - SUBANEXO XVI - DEMONSTRATIVO/PLANILHA DOS CONTRATOS - NORMATIVA 35/2011");
}

// ------------------------------------------------------------------ SUBANEXO XVI

std::shared_ptr<TableRowSource> PrestAnexoContratos::LinhasXVI(const EscolhaContratos& e)
{
    // Withholdings are read first and held in memory, keyed by commitment PKEMP, so the main query
    // can reuse the same dataset afterwards.
    SqlDataSet dados(DM->Conexao, QStringLiteral("CdsRelatorio"));
    QHash<int, QPair<double, double>> retencoes;
    dados.Open(SqlRetencoesXVI);
    for (dados.First(); !dados.Eof(); dados.Next())
        retencoes.insert(dados.Fields(0).AsInteger(),
            { dados.FieldByName(QStringLiteral("ISS")).AsFloat(),
                dados.FieldByName(QStringLiteral("IR")).AsFloat() });
    dados.Close();

    Abrir(dados, SqlXVI, e);
    // Blank edges reach the SQL as empty strings, which the statement reads as an open side; one
    // edge alone still filters.
    dados.ParamByName(QStringLiteral("DE")).SetValue(Contrato(e.contratoDe));
    dados.ParamByName(QStringLiteral("ATE")).SetValue(Contrato(e.contratoAte));
    dados.ParamByName(QStringLiteral("VIGENCIA")).SetValue(e.vigencia ? 1 : 0);
    // Abrir only binds and does not open; Open runs here after the extra parameters are set.
    dados.Open();
    // A commitment and an order show their figures on the first of their lines only.
    QString empenho;
    QString ordem;
    // Copiar calls the lambda once per row in query order, so the captured empenho and ordem still
    // exist and hold the previous row's codes.
    return Copiar(dados,
        { QStringLiteral("MOSTRA_EMP"), QStringLiteral("MOSTRA_ORD"), QStringLiteral("ISS"),
            QStringLiteral("IR") },
        [&](SqlDataSet& d) {
            const QString codEmp = d.FieldByName(QStringLiteral("CODEMP")).AsString();
            const QString codOrd = d.FieldByName(QStringLiteral("CODORD")).AsString();
            // Rows come ordered by contract, entity, commitment, order and invoice, so equal codes
            // sit next to each other. For rows (E1,O1), (E1,O1), (E1,O2) the flags are MOSTRA_EMP
            // true, false, false and MOSTRA_ORD true, false, true.
            const bool novoEmpenho = codEmp != empenho;
            const bool novaOrdem = codOrd != ordem;
            empenho = codEmp;
            ordem = codOrd;
            // A commitment with no withholding row gets a default pair, so ISS and IR read 0
            // rather than null.
            const QPair<double, double> r
                = retencoes.value(d.FieldByName(QStringLiteral("PKEMP")).AsInteger());
            return QVariantList { novoEmpenho, novaOrdem, r.first, r.second };
        });
}

std::unique_ptr<Report> PrestAnexoContratos::RelatorioXVI(std::shared_ptr<const ReportRowSource> linhas,
    const EscolhaContratos& e, const CabecalhoCliente& cabecalho)
{
    auto report = NovoRelatorio(TituloXVI(e.vigencia), std::move(linhas), cabecalho, e);

    // One group per contract code; its header repeats the contract data above that contract's
    // lines.
    ReportGroup& contrato = report->AddGroup(QStringLiteral("CODIGO"));
    ReportBand& h = contrato.header;
    h.AddLabel(QRectF(0, 1, 18, 5), QStringLiteral("Contrato:")).Bold();
    h.AddField(QRectF(18, 1, 22, 5), QStringLiteral("CODIGO")).Bold();
    h.AddLabel(QRectF(42, 1, 14, 5), QStringLiteral("Fornec:")).Bold();
    h.AddField(QRectF(56, 1, 14, 5), QStringLiteral("CODIF"));
    h.AddField(QRectF(70, 1, 110, 5), QStringLiteral("NOME"));
    h.AddLabel(QRectF(182, 1, 22, 5), QStringLiteral("Modalidade:")).Bold();
    h.AddField(QRectF(204, 1, 73, 5), QStringLiteral("MODALIDADE"));
    h.AddLabel(QRectF(0, 6, 22, 5), QStringLiteral("Vigência de: ")).Bold();
    h.AddField(QRectF(22, 6, 22, 5), QStringLiteral("VIGENI"));
    h.AddLabel(QRectF(46, 6, 10, 5), QStringLiteral("Até:")).Bold();
    h.AddField(QRectF(56, 6, 22, 5), QStringLiteral("VIGENF"));
    h.AddLabel(QRectF(90, 6, 34, 5), QStringLiteral("Valor do Contrato: ")).Bold();
    h.AddField(QRectF(124, 6, 30, 5), QStringLiteral("VALCON"), kMascaraContrato)
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    h.AddLabel(QRectF(0, 11, 16, 5), QStringLiteral("Objeto: ")).Bold();
    h.AddField(QRectF(16, 11, kLargura - 16, 5), QStringLiteral("OBJETO")).Memo();
    // Column heads: the four documents, each with its number, date and value.
    struct Coluna
    {
        const char* titulo;
        double x, largura;
    };
    // Each block's x and width are mirrored by the subtitle cells below and by the detail fields,
    // so moving a column means changing all three.
    const Coluna blocos[] = { { "ENT", 0, 12 }, { "NOTA DE EMPENHO", 12, 66 },
        { "ORDEM DE PAGAMENTO", 80, 66 }, { "NOTA FISCAL", 148, 78 }, { "RETENÇÕES", 228, 49 } };
    for (const Coluna& b : blocos) {
        h.AddRectangle(QRectF(b.x, 17, b.largura, 10), QColor(), 0.2);
        h.AddLabel(QRectF(b.x, 17, b.largura, 5), QString::fromUtf8(b.titulo)).Bold().Align(Qt::AlignCenter);
    }
    const Coluna subtitulos[] = { { "N°", 12, 18 }, { "DATA", 30, 20 }, { "VALOR", 50, 28 }, { "N°", 80, 18 },
        { "DATA", 98, 20 }, { "VALOR", 118, 28 }, { "N°", 148, 30 }, { "DATA", 178, 20 },
        { "VALOR", 198, 28 }, { "ISS", 228, 24 }, { "IR", 252, 25 } };
    for (const Coluna& s : subtitulos)
        h.AddLabel(QRectF(s.x, 22, s.largura, 5), QString::fromUtf8(s.titulo)).Bold().Align(Qt::AlignCenter);
    // The height reaches just past the boxes drawn from 17 to 27.
    h.height = 28;

    ReportBand& d = report->detail;
    d.height = 5;
    // The named frame lets beforePrint colour the whole line; it is drawn first, so the fields
    // print over its fill.
    d.AddRectangle(QRectF(0, 0, kLargura, 5), Qt::white, 0.1).Named(QStringLiteral("ppQuadro"));
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    d.AddField(QRectF(0, 0, 12, 5), QStringLiteral("EMPRESA")).Align(Qt::AlignCenter);
    // Names are given to the fields that beforePrint hides and shows, and must match the names in
    // its lists.
    d.AddField(QRectF(12, 0, 17, 5), QStringLiteral("CODEMP")).Named(QStringLiteral("CODEMP")).Align(direita);
    d.AddField(QRectF(30, 0, 20, 5), QStringLiteral("DATEMP"))
        .Named(QStringLiteral("DATEMP"))
        .Align(Qt::AlignCenter);
    d.AddField(QRectF(50, 0, 27, 5), QStringLiteral("VALEMP"), kMascaraDinheiro)
        .Named(QStringLiteral("VALEMP"))
        .Align(direita);
    d.AddField(QRectF(80, 0, 17, 5), QStringLiteral("CODORD")).Named(QStringLiteral("CODORD")).Align(direita);
    d.AddField(QRectF(98, 0, 20, 5), QStringLiteral("DATORD"))
        .Named(QStringLiteral("DATORD"))
        .Align(Qt::AlignCenter);
    d.AddField(QRectF(118, 0, 27, 5), QStringLiteral("VALORD"), kMascaraDinheiro)
        .Named(QStringLiteral("VALORD"))
        .Align(direita);
    d.AddField(QRectF(148, 0, 29, 5), QStringLiteral("CODNOT")).Align(direita);
    d.AddField(QRectF(178, 0, 20, 5), QStringLiteral("DATNOT")).Align(Qt::AlignCenter);
    d.AddField(QRectF(198, 0, 27, 5), QStringLiteral("VALNOT"), kMascaraDinheiro).Align(direita);
    d.AddField(QRectF(228, 0, 23.8, 5), QStringLiteral("ISS"), kMascaraContrato)
        .Named(QStringLiteral("ppLabIss"))
        .Align(direita);
    d.AddField(QRectF(252, 0, 23.8, 5), QStringLiteral("IR"), kMascaraContrato)
        .Named(QStringLiteral("ppLabIRF"))
        .Align(direita);
    // Runs per detail line: commitment number, date, value and withholdings show only on a
    // commitment's first line, which is shaded green. Order fields follow MOSTRA_ORD on their own,
    // so the invoices of one order show only its first line's order data.
    d.beforePrint = [](BandPrint& p) {
        const bool empenho = Mostra(p.context, "MOSTRA_EMP");
        for (const char* nome : { "CODEMP", "DATEMP", "VALEMP", "ppLabIss", "ppLabIRF" })
            empenho ? p.Show(QLatin1String(nome)) : p.Hide(QLatin1String(nome));
        p.SetFill(QStringLiteral("ppQuadro"), empenho ? kVerdeDinheiro : QColor(Qt::white));
        const bool ordem = Mostra(p.context, "MOSTRA_ORD");
        for (const char* nome : { "CODORD", "DATORD", "VALORD" })
            ordem ? p.Show(QLatin1String(nome)) : p.Hide(QLatin1String(nome));
    };

    ReportBand& f = contrato.footer;
    f.height = 7;
    f.AddLine(QPointF(0, 0.5), QPointF(kLargura, 0.5), 0.2);
    // The lambda adds to f right away, so capturing by reference is enough. With a flag column,
    // only the flagged lines are summed, so each commitment or order is counted once per contract.
    auto total = [&](const char* campo, const char* mostra, double x, const char* nome) {
        ReportSum soma;
        soma.field = QLatin1String(campo);
        soma.groupLevel = 0;
        if (mostra)
            soma.include = [mostra](const ReportContext& c) { return Mostra(c, mostra); };
        f.AddLabel(QRectF(x - 14, 1, 14, 5), QStringLiteral("TOTAL:  ")).Bold();
        f.AddSum(QRectF(x, 1, 27, 5), soma, kMascaraDinheiro)
            .Named(QLatin1String(nome))
            .Align(direita)
            .Bold();
    };
    total("VALEMP", "MOSTRA_EMP", 50, "ppTotValEmp");
    total("VALORD", "MOSTRA_ORD", 118, "ppTotValOrd");
    // Invoices are summed on every line, since each invoice has its own line; ISS and IR have no
    // total.
    total("VALNOT", nullptr, 198, "ppTotValNot");

    // The columns below give the tabular listing of the same rows, one column per field in this
    // order.
    report->list.sheetName = QStringLiteral("Subanexo XVI");
    for (const auto& [titulo, campo] :
        std::initializer_list<std::pair<const char*, const char*>> { { "Contrato", "CODIGO" },
            { "Entidade", "EMPRESA" }, { "Modalidade", "MODALIDADE" }, { "Fornecedor", "CODIF" },
            { "Nome", "NOME" }, { "Valor do Contrato", "VALCON" }, { "Vigência de", "VIGENI" },
            { "Vigência até", "VIGENF" }, { "Objeto", "OBJETO" }, { "Empenho", "CODEMP" },
            { "Data do Empenho", "DATEMP" }, { "Valor do Empenho", "VALEMP" }, { "Ordem", "CODORD" },
            { "Data da Ordem", "DATORD" }, { "Valor da Ordem", "VALORD" }, { "Nota Fiscal", "CODNOT" },
            { "Data da Nota", "DATNOT" }, { "Valor da Nota", "VALNOT" }, { "ISS", "ISS" }, { "IR", "IR" } })
        report->list.AddColumn(QString::fromUtf8(titulo), QLatin1String(campo));
    return report;
}

// ------------------------------------------------------------------ SUBANEXO XVII

std::shared_ptr<TableRowSource> PrestAnexoContratos::LinhasXVII(const EscolhaContratos& e)
{
    SqlDataSet dados(DM->Conexao, QStringLiteral("CdsRelatorio"));
    Abrir(dados, SqlXVII, e);
    const QString cde = Contrato(e.contratoDe);
    const QString cate = Contrato(e.contratoAte);
    const QString lde = e.licitacaoDe.trimmed().left(9);
    const QString late = e.licitacaoAte.trimmed().left(9);
    // A range is used only when both of its edges are filled; one edge alone is ignored, and with
    // no range at all the SQL falls back to contracts signed in the month.
    const bool comContrato = !cde.isEmpty() && !cate.isEmpty();
    const bool comLicitacao = !lde.isEmpty() && !late.isEmpty();
    dados.ParamByName(QStringLiteral("COMCONTRATO")).SetValue(comContrato ? 1 : 0);
    dados.ParamByName(QStringLiteral("CDE")).SetValue(cde);
    dados.ParamByName(QStringLiteral("CATE")).SetValue(cate);
    dados.ParamByName(QStringLiteral("COMLICITACAO")).SetValue(comLicitacao ? 1 : 0);
    dados.ParamByName(QStringLiteral("LDE")).SetValue(lde);
    dados.ParamByName(QStringLiteral("LATE")).SetValue(late);
    dados.Open();
    // No extra columns: the layout reads the dataset's own aliases.
    return Copiar(dados, {});
}

std::unique_ptr<Report> PrestAnexoContratos::RelatorioXVII(std::shared_ptr<const ReportRowSource> linhas,
    const EscolhaContratos& e, const CabecalhoCliente& cabecalho)
{
    // The five lists of every procurement, read once.
    SqlDataSet dados(DM->Conexao, QStringLiteral("CdsProLic"));
    // The lists are built before the report because the detail band only looks them up by process
    // number while printing.
    auto nome = [](SqlDataSet& d) { return d.Fields(1).AsString().trimmed(); };
    // Each list is held by a shared_ptr that the printing lambdas copy, so it outlives this
    // function for as long as the report exists.
    const auto habilitados
        = std::make_shared<QHash<QString, QStringList>>(Listas(dados, SqlHabilitadosXVII, nome));
    const auto classificados
        = std::make_shared<QHash<QString, QStringList>>(Listas(dados, SqlClassificadosXVII, nome));
    const auto propostas
        = std::make_shared<QHash<QString, QStringList>>(Listas(dados, SqlPropostasXVII, nome));
    const auto resultado
        = std::make_shared<QHash<QString, QStringList>>(Listas(dados, SqlResultadoXVII, [](SqlDataSet& d) {
              return d.Fields(2).AsString().trimmed() + QStringLiteral("   ") + d.Fields(1).AsString();
          }));
    // Keyed as contract code, '|' and signature kind; only the first row of each key is kept, with
    // CPF cut to 18 and name to 200 characters.
    QHash<QString, QPair<QString, QString>> signatarios; // contract + kind: CPF, name (the first)
    dados.Open(SqlSignatariosXVII);
    for (dados.First(); !dados.Eof(); dados.Next()) {
        const QString chave
            = dados.Fields(0).AsString().trimmed() + u'|' + dados.Fields(1).AsString().trimmed();
        if (!signatarios.contains(chave))
            signatarios.insert(
                chave, { dados.Fields(2).AsString().left(18), dados.Fields(3).AsString().left(200) });
    }
    dados.Close();
    const QString contratante = cabecalho.nome;
    // Each contract becomes one text of seven lines joined with '\n'. Signatories of kind E fill
    // the contracting side and kind F the contracted side; a missing one prints as " - ". The
    // lambda runs inside Listas, so the captured signatarios and contratante are still alive.
    const auto contratantes = std::make_shared<QHash<QString, QStringList>>(
        Listas(dados, SqlContratantesXVII, [&](SqlDataSet& d) {
            const QString codigo = d.Fields(1).AsString().trimmed();
            const auto e1 = signatarios.value(codigo + QStringLiteral("|E"));
            const auto f1 = signatarios.value(codigo + QStringLiteral("|F"));
            return QStringList { QStringLiteral("Contratante: ") + contratante,
                QStringLiteral("Representante Legal Contratante: ") + Juntar(e1.second, e1.first)
                    + QStringLiteral("  (Nome - CPF)"),
                QStringLiteral("Contratado: ") + d.Fields(2).AsString().trimmed()
                    + QStringLiteral("  (Razão Social - Nome - CPF ou CNPJ)"),
                QStringLiteral("Representante Legal Contratado: ") + Juntar(f1.second, f1.first)
                    + QStringLiteral("  (Nome - CPF)"),
                QStringLiteral("Valor Contratado: ")
                    + FormatarNumero(d.Fields(3).AsFloat(), kMascaraDinheiro),
                QStringLiteral("Prazo de Vigência: ") + DataCurta(d.Fields(4).Value())
                    + QStringLiteral(" até ") + DataCurta(d.Fields(5).Value())
                    + QStringLiteral("  (Termo Inicial e Final do Contrato)"),
                QStringLiteral("Publicação Extrato do Contrato: ")
                    + Juntar(d.Fields(6).AsString().trimmed(), DataCurta(d.Fields(7).Value()))
                    + QStringLiteral("  (Nome Jornal - Data)") }
                .join(u'\n');
        }));

    // NovoRelatorio lays everything out landscape at 277 wide; the lines below replace header,
    // summary and footer for a portrait page 190 wide.
    auto report = NovoRelatorio(QString::fromUtf8(TituloXVII), std::move(linhas), cabecalho, e);
    report->page.orientation = QPageLayout::Portrait;
    // Clearing first keeps the landscape header elements from printing under the portrait ones.
    report->pageHeader.elements.clear();
    constexpr double w = 190.0;
    Cabecalho(report->pageHeader, cabecalho, QString::fromUtf8(TituloXVII), e, w);
    // The summary and footer are reset before Rodape, which otherwise would add a second signature
    // block and a second print line.
    report->summary = ReportBand();
    report->pageFooter = ReportBand();
    Rodape(*report, e, w);

    // NUMLIC here is the contract's PROCLIC alias, the same key the lists are stored under, so
    // lookups match.
    ReportGroup& processo = report->AddGroup(QStringLiteral("NUMLIC"));
    processo.header.height = 1;
    ReportBand& d = report->detail;
    // y grows as lines are added, so each label and field sits under the previous one and the
    // final y sets the band height.
    double y = 1;
    auto linha = [&](const char* rotulo, const char* campo, const QString& mascara = QString()) {
        d.AddLabel(QRectF(0, y, 86, 5), QString::fromUtf8(rotulo)).Bold();
        d.AddField(QRectF(88, y, w - 88, 5), QLatin1String(campo), mascara).Memo();
        y += 5.5;
    };
    linha("Órgão Licitante:", "ORGAOLICITANTE");
    linha("Processo Administrativo:", "NUMLIC");
    d.AddLabel(QRectF(0, y, 86, 5), QStringLiteral("Publicação Aviso Licitação:")).Bold();
    // A computed cell, so the date prints as dd/MM/yyyy and a missing date prints nothing.
    d.AddComputed(QRectF(88, y, 60, 5),
        [](const ReportContext& c) { return DataCurta(c.Value(QStringLiteral("PUBLICACAOAVISO"))); });
    y += 5.5;
    linha("Modalidade da Licitação/Dispensa/Inexigibilidade:", "MODALIDADE");
    linha("Objeto:", "OBJETO");
    linha("Valor da Licitação:", "VALORLICITACAO", kMascaraDinheiro);
    auto lista = [&](const char* titulo, std::shared_ptr<QHash<QString, QStringList>> itens) {
        y += 1;
        d.AddLabel(QRectF(0, y, w, 5), QString::fromUtf8(titulo)).Bold().Fill(QColor(0xE8, 0xE8, 0xE8));
        y += 5.5;
        // The process number is trimmed as the list keys were, so padded values still match; a
        // process with no entries prints an empty box.
        d.AddComputed(QRectF(4, y, w - 4, 5), [itens](const ReportContext& c) {
             return itens->value(c.Text(QStringLiteral("NUMLIC")).trimmed()).join(u'\n');
         }).Memo();
        y += 5.5;
    };
    lista("Concorrentes Habilitados", habilitados);
    lista("Concorrentes Classificados", classificados);
    lista("Propostas / Lances", propostas);
    lista("Resultado da Licitação", resultado);
    lista("Contratantes", contratantes);
    d.AddLine(QPointF(0, y + 1), QPointF(w, y + 1), 0.3);
    // Leaves room under the closing rule drawn at y + 1.
    d.height = y + 2;
    return report;
}

// ------------------------------------------------------------------ SUBANEXO XVIII

std::shared_ptr<TableRowSource> PrestAnexoContratos::LinhasXVIII(const EscolhaContratos& e)
{
    SqlDataSet dados(DM->Conexao, QStringLiteral("CdsRelatorio"));
    // Only the scope and period parameters are used, so this annex ignores the contract and
    // procurement ranges.
    Abrir(dados, SqlXVIII, e);
    dados.Open();
    // The raw rows are copied first and then rebuilt below as finished texts, so the layout needs
    // no date or join logic.
    auto copia = Copiar(dados, {});
    // The texts the report prints, as the annex writes them.
    auto linhas = std::make_shared<TableRowSource>(QStringList { QStringLiteral("EMPRESA"),
        QStringLiteral("CODCONTRATO"), QStringLiteral("DATCONTRATO"), QStringLiteral("CONCORRENTE"),
        QStringLiteral("VALCONTRATO"), QStringLiteral("PRAZOVIGENCIA"), QStringLiteral("PUBLICCONTRATO"),
        QStringLiteral("TERMOADIT"), QStringLiteral("REPRESLEGAL"), QStringLiteral("ALTEROBJETO"),
        QStringLiteral("ALTERPRAZO"), QStringLiteral("ALTERVALOR"), QStringLiteral("PUBLICTERMO") });
    // Columns are found by their SQL alias on each call, so renaming an alias without changing it
    // here breaks the rebuild.
    auto v = [&](int linha, const char* coluna) {
        return copia->Value(linha, copia->ColumnIndex(QLatin1String(coluna)));
    };
    // Dates become dd/MM/yyyy text and validity becomes "start até end". The term's publication is
    // left empty when TERMOADIT is blank, which is how signing rows come out of the first half of
    // the UNION.
    for (int i = 0; i < copia->RowCount(); ++i)
        linhas->AddRow({ v(i, "EMPRESA"), v(i, "CODCONTRATO"), DataCurta(v(i, "DATCONTRATO")),
            v(i, "CONCORRENTE"), v(i, "VALCONTRATO"),
            DataCurta(v(i, "VIGENI")) + QStringLiteral(" até ") + DataCurta(v(i, "VIGENF")),
            Juntar(v(i, "VEICPUB").toString().trimmed(), DataCurta(v(i, "DTPUBL"))), v(i, "TERMOADIT"),
            v(i, "REPRESLEGAL"), v(i, "ALTEROBJETO"), DataCurta(v(i, "ALTERPRAZO")), v(i, "ALTERVALOR"),
            v(i, "TERMOADIT").toString().trimmed().isEmpty()
                ? QString()
                : Juntar(v(i, "VEICTERMO").toString().trimmed(), DataCurta(v(i, "DTPUBLTERMO"))) });
    // The column list above and the values per row must stay in the same order, since AddRow takes
    // them by position.
    return linhas;
}

std::unique_ptr<Report> PrestAnexoContratos::RelatorioXVIII(std::shared_ptr<const ReportRowSource> linhas,
    const EscolhaContratos& e, const CabecalhoCliente& cabecalho)
{
    auto report = NovoRelatorio(QString::fromUtf8(TituloXVIII), std::move(linhas), cabecalho, e);
    // An entity group with a zero-height header splits the listing by entity without printing
    // anything for it.
    ReportGroup& entidade = report->AddGroup(QStringLiteral("EMPRESA"));
    entidade.header.height = 0;
    // The contract header prints once per contract; the signing row and each amendment of the
    // month then print as detail lines under it.
    ReportGroup& contrato = report->AddGroup(QStringLiteral("CODCONTRATO"));
    ReportBand& h = contrato.header;
    h.AddLabel(QRectF(0, 1, 26, 5), QStringLiteral("Contrato Nº:")).Bold();
    h.AddField(QRectF(26, 1, 30, 5), QStringLiteral("CODCONTRATO")).Bold();
    h.AddLabel(QRectF(60, 1, 14, 5), QStringLiteral("Data:  ")).Bold();
    h.AddField(QRectF(74, 1, 30, 5), QStringLiteral("DATCONTRATO"));
    h.AddLabel(QRectF(0, 6.5, 60, 5), QStringLiteral("Contratantes:")).Bold();
    h.AddLabel(QRectF(60, 6.5, kLargura - 60, 5), cabecalho.nome);
    h.AddLabel(QRectF(0, 12, 60, 5), QStringLiteral("Concorrente:")).Bold();
    h.AddLabel(QRectF(60, 12, 90, 5), QStringLiteral("(Nome - Razão Social - CNPJ ou CPF)"));
    h.AddLabel(QRectF(0, 17.5, 60, 5), QStringLiteral("Contratado:")).Bold();
    h.AddField(QRectF(60, 17.5, kLargura - 60, 5), QStringLiteral("CONCORRENTE"));
    h.AddLabel(QRectF(0, 23, 60, 5), QStringLiteral("Valor Contratado:")).Bold();
    h.AddField(QRectF(60, 23, 40, 5), QStringLiteral("VALCONTRATO"), kMascaraDinheiro);
    h.AddLabel(QRectF(0, 28.5, 60, 5), QStringLiteral("Prazo de Vigência:")).Bold();
    h.AddField(QRectF(60, 28.5, 60, 5), QStringLiteral("PRAZOVIGENCIA"));
    h.AddLabel(QRectF(120, 28.5, 60, 5), QStringLiteral(" (Termo Inicial e Final)"));
    h.AddLabel(QRectF(0, 34, 60, 5), QStringLiteral("Publicação Extrato do Contrato:")).Bold();
    h.AddField(QRectF(60, 34, 90, 5), QStringLiteral("PUBLICCONTRATO"));
    h.AddLabel(QRectF(150, 34, 60, 5), QStringLiteral("(Nome do Jornal - Data)"));
    h.AddLabel(QRectF(0, 39.5, 60, 5), QStringLiteral("Representante Legal Contratante:")).Bold();
    h.AddLabel(QRectF(60, 39.5, 60, 5), QStringLiteral("(Nome - CPF)"));
    h.AddLabel(QRectF(0, 45, 60, 5), QStringLiteral("Representante Legal Contratada:")).Bold();
    h.AddField(QRectF(60, 45, kLargura - 60, 5), QStringLiteral("REPRESLEGAL"));
    // Set past the last line at 45 plus its 5-unit height.
    h.height = 51;

    // Each row: the amendment registered in the month, blank for the signing itself.
    ReportBand& d = report->detail;
    // Each detail line shows one row's amendment data; for the signing row the fields hold empty
    // texts, a null date and a zero value.
    double y = 0.5;
    auto linha = [&](const char* rotulo, const char* campo, const QString& mascara = QString()) {
        d.AddLabel(QRectF(0, y, 60, 5), QString::fromUtf8(rotulo)).Bold();
        if (campo)
            d.AddField(QRectF(60, y, kLargura - 60, 5), QLatin1String(campo), mascara).Memo();
        y += 5.5;
    };
    linha("Termo Aditivo:", "TERMOADIT");
    linha("Alteração do Objeto:", "ALTEROBJETO");
    linha("Alteração do Prazo:", "ALTERPRAZO");
    linha("Alteração do Valor:", "ALTERVALOR", kMascaraDinheiro);
    // A label with no field; no column of the rows feeds it.
    linha("Outras Alterações:", nullptr);
    d.AddLabel(QRectF(0, y, 60, 5), QStringLiteral("Publicação Extrato do Termo Aditivo:")).Bold();
    d.AddLabel(QRectF(60, y, 50, 5), QStringLiteral("(Nome do Jornal - Data)"));
    d.AddField(QRectF(110, y, kLargura - 110, 5), QStringLiteral("PUBLICTERMO"));
    y += 5.5;
    d.AddLine(QPointF(0, y + 0.5), QPointF(kLargura, y + 0.5), 0.3);
    // The band ends one unit under its closing rule.
    d.height = y + 1.5;

    report->list.sheetName = QStringLiteral("Subanexo XVIII");
    for (const auto& [titulo, campo] : std::initializer_list<std::pair<const char*, const char*>> {
             { "Entidade", "EMPRESA" }, { "Contrato", "CODCONTRATO" }, { "Data", "DATCONTRATO" },
             { "Contratado", "CONCORRENTE" }, { "Valor Contratado", "VALCONTRATO" },
             { "Prazo de Vigência", "PRAZOVIGENCIA" }, { "Publicação do Contrato", "PUBLICCONTRATO" },
             { "Termo Aditivo", "TERMOADIT" }, { "Representante Legal", "REPRESLEGAL" },
             { "Alteração do Objeto", "ALTEROBJETO" }, { "Alteração do Prazo", "ALTERPRAZO" },
             { "Alteração do Valor", "ALTERVALOR" }, { "Publicação do Termo", "PUBLICTERMO" } })
        report->list.AddColumn(QString::fromUtf8(titulo), QLatin1String(campo));
    return report;
}

// ------------------------------------------------------------------ the catalogue's entries

void PrestAnexoContratos::ImprimirXVI(const PedidoAnexo& pedido)
{
    // The header entity comes from the chosen entity code, even when the scope covers every entity
    // or a group.
    const EscolhaContratos e = EscolhaContratos::DoPedido(pedido);
    const CabecalhoCliente cabecalho = Retorna_Entidade(e.entidade);
    // The rows are read before the report is built, and the report is printed even when no row was
    // found.
    RBPrint(*RelatorioXVI(LinhasXVI(e), e, cabecalho), pedido.catalogo);
}

void PrestAnexoContratos::ImprimirXVII(const PedidoAnexo& pedido)
{
    const EscolhaContratos e = EscolhaContratos::DoPedido(pedido);
    const auto linhas = LinhasXVII(e);
    // Only annex XVII checks for empty data: with no contract it shows a message and stops, so no
    // empty report and no list queries are run.
    if (linhas->RowCount() == 0) {
        dialogs().Message(QStringLiteral("Sem Registros"), QStringLiteral("Relatório sem Informação!"),
            MessageIcon::Information);
        return;
    }
    const CabecalhoCliente cabecalho = Retorna_Entidade(e.entidade);
    RBPrint(*RelatorioXVII(linhas, e, cabecalho), pedido.catalogo);
}

void PrestAnexoContratos::ImprimirXVIII(const PedidoAnexo& pedido)
{
    const EscolhaContratos e = EscolhaContratos::DoPedido(pedido);
    const CabecalhoCliente cabecalho = Retorna_Entidade(e.entidade);
    // Same chain as annex XVI: rows, layout and print, with no check for empty data.
    RBPrint(*RelatorioXVIII(LinhasXVIII(e), e, cabecalho), pedido.catalogo);
}

} // namespace sicom
