/*
 * Builds and prints the monthly-account annexes from their definitions. ImprimirAnexo reads the
 * catalogue's choices into ParametrosAnexo. MontarAnexo checks the scope and calls the
 * definition's row reader. CriarRelatorioAnexo then lays the rows out: page header, column
 * captions under their headings, shaded detail rows, optional groups, totals, the journal-lock
 * warning, signatures, page footer and the columns of the list export. Every band takes its x
 * positions from the same running sum of column widths, so captions, fields and sums line up. All
 * definitions are built once, on the first lookup, into a table keyed by class name, and
 * ImpressaoPrestAnexo resolves its class against that table at each print.
 */
#include "reports/Prest_Anexo.h"

#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "reports/MolduraRelatorio.h"
#include "reports/RegistroAnexos.h"
#include "reports/ReportFormat.h"
#include "reports/UAnexos.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace sicom {

const QString kSemInformacaoDigitacao = QStringLiteral(
    "Relatório sem Informação!\r\rObs.: Para cadastrar registros clique no botão \"Digitação\", mais acima.");
const QString kSemInformacaoDiarias = QStringLiteral(
    "Relatório sem Informação!\r\rObs.: Para ter informações neste anexo é necessário ter Despesas com "
    "categoria \"3.3.90.14\", ter feito liquidação do empenho e ter informado os dados de diaria no MODULO "
    "CONTAS >> Grupo Despesa \r>> Opção Liquidação >> Botão \"Diárias\".");

namespace {

constexpr double kLargura = 277.0; // A4 landscape less 10 mm margins
// One text row in mm. The detail band, each heading level and each totals line are this tall.
constexpr double kLinha = 5.0;

// Used as the dialog title when a definition's semDados message replaces the report.
const QString kSemRegistros = QStringLiteral("Sem Registros");

// The earliest journal lock among the scope's entities that have one.
SICOM_SQL(SqlTravaDoEscopo,
    "SELECT MIN(E.TRAVA) AS TRAVA FROM TABEMPRESA E WHERE E.TRAVA IS NOT NULL AND" SICOM_ESCOPO_ANEXO(
        "E.EMPRESA"));

// A month past the journal's lock has no closed books yet: an empty or partial page must say why
// before anyone signs it.
QString AvisoTrava(const ParametrosAnexo& parametros)
{
    SqlDataSet consulta(DM->Conexao, QStringLiteral("CdsTravaAnexo"));
    consulta.Open(SqlTravaDoEscopo, parametros.ValoresEscopo());
    const QDate trava = consulta.FieldByName(QStringLiteral("TRAVA")).AsDate();
    // An invalid date (no lock found), or a lock on or after the month's first day, gives no
    // warning. With a lock on 31/03, a March print compares 31/03 >= 01/03 and stays silent, while
    // an April print has 31/03 < 01/04 and warns.
    if (!trava.isValid() || trava >= parametros.Inicio())
        return QString();
    return QStringLiteral("Mês posterior à trava do diário (%1): os lançamentos deste mês ainda não estão "
                          "fechados e o anexo pode estar vazio ou incompleto.")
        .arg(trava.toString(QStringLiteral("dd/MM/yyyy")));
}

// Stacks the header lines downward, moving topo by each label's height plus a gap, and the band
// takes the final offset as its height: 0+7+9+1+6 = 23 mm without a second title, and 28 mm with
// one.
void MontarCabecalho(ReportBand& band, const DefinicaoAnexo& definicao, const ParametrosAnexo& parametros,
    const CabecalhoCliente& entidade)
{
    double topo = 0;
    band.AddLabel(QRectF(0, topo, kLargura, 6), entidade.nome)
        .Named(QStringLiteral("NOME_ENTIDADE"))
        .Font(11, true)
        .Align(Qt::AlignCenter);
    topo += 7;
    band.AddLabel(QRectF(0, topo, kLargura, 9), definicao.titulo)
        .Named(QStringLiteral("ppTitulo1"))
        .Font(9, true)
        .Align(Qt::AlignCenter)
        .Wrap();
    topo += 9;
    if (!definicao.titulo2.isEmpty()) {
        band.AddLabel(QRectF(0, topo, kLargura, 5), definicao.titulo2)
            .Named(QStringLiteral("ppTitulo3"))
            .Font(9, true)
            .Align(Qt::AlignCenter);
        topo += 5;
    }
    topo += 1;
    band.AddLabel(QRectF(0, topo, kLargura / 2, 5), parametros.Periodo())
        .Named(QStringLiteral("Periodo"))
        .Bold();
    // The right half names the group only in group scope; the other scopes leave an empty label
    // there.
    band.AddLabel(QRectF(kLargura / 2, topo, kLargura / 2, 5),
            parametros.escopo == TFrmAnexos::Grupo ? parametros.nomeGrupo : QString())
        .Named(QStringLiteral("TipoRelatorio"))
        .Bold()
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    topo += 6;
    band.height = topo;
}

// Returns each column's left edge plus one final entry for the right edge, so n columns give n+1
// positions. Widths 22, 60 and 30 give 0, 22, 82 and 112. A span over columns a..b runs from x[a]
// to x[b+1].
std::vector<double> Posicoes(const DefinicaoAnexo& definicao)
{
    std::vector<double> posicoes;
    double x = 0;
    for (const ColunaAnexo& coluna : definicao.colunas) {
        posicoes.push_back(x);
        x += coluna.largura;
    }
    posicoes.push_back(x);
    return posicoes;
}

void MontarTitulosColunas(ReportBand& band, const DefinicaoAnexo& definicao)
{
    const std::vector<double> x = Posicoes(definicao);
    // The forms of label and value have no column captions.
    const bool semTitulos = std::all_of(definicao.colunas.begin(), definicao.colunas.end(),
        [](const ColunaAnexo& coluna) { return coluna.titulo.isEmpty(); });
    // Leaves the band empty, so label-and-value forms with no captions and no headings print no
    // caption row.
    if (semTitulos && definicao.faixas.empty())
        return;
    // Heading rows needed: one more than the deepest level used, or 0 without headings.
    int niveis = 0;
    for (const FaixaAnexo& faixa : definicao.faixas) {
        // primeira and ultima are column indexes; std::vector::at throws if ultima+1 is past the
        // last position.
        const QRectF caixa(x.at(faixa.primeira), faixa.nivel * kLinha,
            x.at(faixa.ultima + 1) - x.at(faixa.primeira), kLinha);
        band.AddRectangle(caixa, QColor(230, 230, 230), 0.2);
        band.AddLabel(caixa, faixa.titulo).Bold().Align(Qt::AlignCenter);
        niveis = std::max(niveis, faixa.nivel + 1);
    }
    constexpr double kAltura = 10;
    // Heading rows plus 10 mm for the captions. Two heading levels give 2*5+10 = 20 mm.
    const double altura = niveis * kLinha + kAltura;
    for (size_t i = 0; i < definicao.colunas.size(); ++i) {
        const ColunaAnexo& coluna = definicao.colunas.at(i);
        // A caption starts under the lowest heading over its column, or at the top.
        int abaixoDe = 0;
        for (const FaixaAnexo& faixa : definicao.faixas)
            if (faixa.primeira <= int(i) && int(i) <= faixa.ultima)
                abaixoDe = std::max(abaixoDe, faixa.nivel + 1);
        // With one level-0 heading over columns 1..2, columns 1 and 2 start at 5 mm and stay 15 mm
        // tall, while the other columns span the full 10 mm from the top.
        const double topo = abaixoDe * kLinha;
        const QRectF caixa(x.at(i), topo, coluna.largura, altura - topo);
        band.AddRectangle(caixa, QColor(230, 230, 230), 0.2);
        // Inset half a millimetre each side, so wrapped caption text keeps off the box edges.
        band.AddLabel(caixa.adjusted(0.5, 0, -0.5, 0), coluna.titulo)
            .Named(QStringLiteral("Titulo") + coluna.campo)
            .Font(7, true)
            .Align(Qt::AlignCenter)
            .Wrap();
    }
    band.height = altura;
}

void MontarDetalhe(ReportBand& band, const DefinicaoAnexo& definicao)
{
    const std::vector<double> x = Posicoes(definicao);
    // The detail row is one text line tall; memo fields may make a row grow.
    band.height = kLinha;
    if (definicao.sombra != DefinicaoAnexo::Sombra::Nenhuma) {
        // A full-width rectangle named ppQuadro, so the print hook below can refill it for each
        // row.
        band.AddRectangle(QRectF(0, 0, x.back(), kLinha), Qt::white, 0)
            .Named(QStringLiteral("ppQuadro"))
            .ToBandBottom();
        // The shade alternates from row to row across the whole report.
        const bool verdePrimeiro = definicao.sombra == DefinicaoAnexo::Sombra::VerdePrimeiro;
        band.beforePrint = [verdePrimeiro](BandPrint& print) {
            // par == verdePrimeiro picks green. With VerdePrimeiro, even rows are green and odd
            // rows white; with BrancoPrimeiro, odd rows are green.
            const bool par = print.context.row % 2 == 0;
            print.SetFill(
                QStringLiteral("ppQuadro"), par == verdePrimeiro ? kVerdeDinheiro : QColor(Qt::white));
        };
    }
    for (size_t i = 0; i < definicao.colunas.size(); ++i) {
        const ColunaAnexo& coluna = definicao.colunas.at(i);
        // Inset 0.5 mm from each column edge (width minus 1). Only the column's horizontal
        // alignment is kept, always combined with top alignment.
        ReportElement& campo = band.AddField(QRectF(x.at(i) + 0.5, 0, coluna.largura - 1, kLinha),
                                       coluna.campo, coluna.mascara)
                                   .Named(coluna.campo)
                                   .Font(7)
                                   .Align((coluna.alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
        if (coluna.memo)
            campo.Memo();
    }
}

// The caption in the column before the first total, the sums under their columns.
void MontarTotais(
    ReportBand& band, const DefinicaoAnexo& definicao, const QString& rotulo, int nivel, double topo)
{
    const std::vector<double> x = Posicoes(definicao);
    // Starts past the end, as the marker for 'no summed column'.
    size_t primeira = definicao.colunas.size();
    for (size_t i = 0; i < definicao.colunas.size(); ++i) {
        if (definicao.colunas.at(i).total) {
            primeira = i;
            break;
        }
    }
    // Without any summed column there is no rule, no caption and no sum, and the band height stays
    // as it was.
    if (primeira == definicao.colunas.size())
        return;
    band.AddLine(QPointF(0, topo), QPointF(x.back(), topo), 0.3);
    // The caption runs from the left edge to 1 mm before the first summed column. Where that
    // column starts at 82 mm, it fills 0 to 81 mm.
    band.AddLabel(QRectF(0, topo + 0.5, x.at(primeira) - 1, kLinha), rotulo)
        .Named(nivel < 0 ? QStringLiteral("LabTotal") : QStringLiteral("LabTotalGrupo"))
        .Bold()
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    for (size_t i = primeira; i < definicao.colunas.size(); ++i) {
        const ColunaAnexo& coluna = definicao.colunas.at(i);
        if (!coluna.total)
            continue;
        ReportSum soma;
        soma.field = coluna.campo;
        // The calls pass -1 for the report's summary and 0 for a group footer; the element names
        // follow the same split.
        soma.groupLevel = nivel;
        // A summed column without its own mask is printed with the money mask.
        band.AddSum(QRectF(x.at(i) + 0.5, topo + 0.5, coluna.largura - 1, kLinha), soma,
                coluna.mascara.isEmpty() ? kMascaraDinheiro : coluna.mascara)
            .Named((nivel < 0 ? QStringLiteral("Total") : QStringLiteral("TotalGrupo")) + coluna.campo)
            .Font(7, true)
            .Align(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The band only grows, to one line plus 1 mm below the rule.
    band.height = std::max(band.height, topo + kLinha + 1);
}

} // namespace

int ParametrosAnexo::Entidade() const
{
    return escopo == TFrmAnexos::Entidade ? NormalizarCodigoEntidade(empresa) : 0;
}

int ParametrosAnexo::Grupo() const
{
    // Empty or non-numeric text gives 0, from QString::toInt.
    return grupo.trimmed().toInt();
}

QVariantList ParametrosAnexo::ValoresEscopo() const
{
    return sicom::ValoresEscopo(escopo, Entidade(), Grupo());
}

QString ParametrosAnexo::Periodo() const
{
    return TFrmAnexos::PeriodoMesAno(mes, ano);
}

ParametrosAnexo ParametrosDoCatalogo(const TFrmAnexos& catalogo)
{
    ParametrosAnexo parametros;
    parametros.escopo = catalogo.EscopoEscolhido();
    parametros.empresa = catalogo.EdtEmpresa->text().trimmed();
    parametros.grupo = catalogo.EdtGrupo->text().trimmed();
    parametros.nomeGrupo = catalogo.NomeGrupo->text();
    // A month of zero, a negative month or a non-number falls back to January.
    parametros.mes = catalogo.MesATU.toInt() > 0 ? catalogo.MesATU.toInt() : 1;
    // The year comes from the period's end date, read as dd.MM.yyyy; text in another format gives
    // an invalid QDate for AnoDoPeriodo.
    const QDate fim = QDate::fromString(catalogo.DataFim, QStringLiteral("dd.MM.yyyy"));
    parametros.ano = AnoDoPeriodo(fim);
    parametros.dataAssinatura = catalogo.vsDataAssinatura;
    parametros.assinaturas = catalogo.AssinaturasDaImpressao();
    parametros.dataRodape = catalogo.CheckData->isChecked();
    return parametros;
}

// Copies every row of the statement into an in-memory table, so the dataset is closed before the
// report reads anything. Column names come from the field definitions, in the statement's order.
std::shared_ptr<TableRowSource> LerLinhas(const QString& sql, const QVariantList& valores)
{
    SqlDataSet dados(DM->Conexao, QStringLiteral("CdsRelatorio"));
    dados.Open(sql, valores);
    QStringList colunas;
    for (const FieldDef& campo : dados.FieldDefs())
        colunas << campo.name;
    auto linhas = std::make_shared<TableRowSource>(colunas);
    const DataSetRowSource origem(dados);
    for (int linha = 0; linha < origem.RowCount(); ++linha) {
        QVariantList valoresLinha;
        valoresLinha.reserve(colunas.size());
        for (int coluna = 0; coluna < colunas.size(); ++coluna)
            valoresLinha << origem.Value(linha, coluna);
        linhas->AddRow(valoresLinha);
    }
    dados.Close();
    return linhas;
}

std::unique_ptr<Report> CriarRelatorioAnexo(const DefinicaoAnexo& definicao,
    const ParametrosAnexo& parametros, std::shared_ptr<const ReportRowSource> linhas)
{
    auto report = std::make_unique<Report>();
    report->title = definicao.titulo;
    report->page.size = QPageSize::A4;
    report->page.orientation = QPageLayout::Landscape;
    report->page.margins = QMarginsF(10, 10, 10, 10);
    report->rows = std::move(linhas);

    // In scopes other than entity, Entidade() is 0, so the header's entity is whatever
    // Retorna_Entidade gives for 0.
    MontarCabecalho(report->pageHeader, definicao, parametros, Retorna_Entidade(parametros.Entidade()));
    MontarTitulosColunas(report->columnHeader, definicao);
    MontarDetalhe(report->detail, definicao);

    // A grouped annex gets a header line only when cabecalhoGrupo is set. It gets a totals footer
    // only when rotuloTotalGrupo is set; otherwise the footer is a 2 mm gap.
    if (!definicao.campoGrupo.isEmpty()) {
        ReportGroup& grupo = report->AddGroup(definicao.campoGrupo);
        if (definicao.cabecalhoGrupo) {
            grupo.header.height = kLinha + 1;
            grupo.header.AddComputed(QRectF(0, 0.5, kLargura, kLinha), definicao.cabecalhoGrupo)
                .Named(QStringLiteral("CabecalhoGrupo"))
                .Bold();
        }
        grupo.footer.height = 2;
        if (!definicao.rotuloTotalGrupo.isEmpty())
            MontarTotais(grupo.footer, definicao, definicao.rotuloTotalGrupo, 0, 0.5);
        // keepTogether is set only for groups without a totals caption.
        grupo.keepTogether = definicao.rotuloTotalGrupo.isEmpty();
    }

    // The summary stacks from 1 mm: the totals, a 4 mm gap, the lock warning, 6 mm, then the
    // signatures. Each Adicionar call's result is added to topo.
    double topo = 1;
    report->summary.height = topo;
    if (!definicao.rotuloTotal.isEmpty()) {
        MontarTotais(report->summary, definicao, definicao.rotuloTotal, -1, topo);
        topo = report->summary.height + 4;
    }
    topo += AdicionarAvisoConferencia(report->summary, topo, kLargura, AvisoTrava(parametros));
    topo += 6;
    topo += AdicionarBlocoAssinaturas(
        report->summary, topo, kLargura, parametros.dataAssinatura, parametros.assinaturas);
    // The summary band takes whichever is taller, the totals or the stacked blocks.
    report->summary.height = std::max(report->summary.height, topo);
    AdicionarRodapeAnexo(report->pageFooter, kLargura, parametros.dataRodape);

    // Drops the class prefix and turns underscores into spaces: TFrmPrest_Anexo_IV becomes "Anexo
    // IV".
    report->list.sheetName = definicao.classe.mid(QStringLiteral("TFrmPrest_").size()).replace(u'_', u' ');
    for (const ColunaAnexo& coluna : definicao.colunas) {
        ReportListColumn& lista = report->list.AddColumn(coluna.titulo, coluna.campo, coluna.mascara);
        // Memo columns get a fixed width of 60 in the list export.
        if (coluna.memo)
            lista.width = 60;
    }
    for (const FaixaAnexo& faixa : definicao.faixas)
        report->list.headings.push_back({ faixa.titulo, faixa.nivel, faixa.primeira, faixa.ultima });
    return report;
}

ResultadoAnexo MontarAnexo(const DefinicaoAnexo& definicao, const ParametrosAnexo& parametros)
{
    ResultadoAnexo resultado;
    // Entity scope with no code typed stops before any statement runs.
    if (parametros.escopo == TFrmAnexos::Entidade && parametros.empresa.isEmpty()) {
        resultado.aviso = QStringLiteral("Empresa deve ser informada!");
        resultado.tituloAviso = QStringLiteral("Atenção");
        resultado.icone = MessageIcon::Warning;
        return resultado;
    }
    // A group without members prints nothing: never the consolidated data under its name.
    if (parametros.escopo == TFrmAnexos::Grupo && MembrosGrupo(parametros.grupo).isEmpty()) {
        resultado.aviso = QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo!");
        resultado.tituloAviso = QStringLiteral("Atenção");
        resultado.icone = MessageIcon::Information;
        return resultado;
    }
    std::shared_ptr<TableRowSource> linhas = definicao.linhas(parametros);
    // A definition with a vazio test decides emptiness itself; any other is empty when it has no
    // rows.
    const bool vazio = definicao.vazio ? definicao.vazio(*linhas) : linhas->RowCount() == 0;
    if (vazio && !definicao.semDados.isEmpty()) {
        resultado.aviso = definicao.semDados;
        resultado.tituloAviso = kSemRegistros;
        resultado.icone = MessageIcon::Information;
        return resultado;
    }
    // A form judged empty but with no semDados message prints without rows, instead of printing
    // its placeholder row.
    if (vazio && definicao.vazio)
        linhas = std::make_shared<TableRowSource>(QStringList {});
    resultado.relatorio = CriarRelatorioAnexo(definicao, parametros, linhas);
    return resultado;
}

void ImprimirAnexo(const DefinicaoAnexo& definicao, TFrmAnexos& catalogo)
{
    const ResultadoAnexo resultado = MontarAnexo(definicao, ParametrosDoCatalogo(catalogo));
    // No report means MontarAnexo stopped with a message. Warnings go through Warning; other icons
    // go through Message.
    if (!resultado.relatorio) {
        if (resultado.icone == MessageIcon::Warning)
            dialogs().Warning(resultado.aviso, resultado.tituloAviso);
        else
            dialogs().Message(resultado.tituloAviso, resultado.aviso, resultado.icone);
        return;
    }
    RBPrint(*resultado.relatorio, catalogo);
}

namespace {

// Built once, on the first call, as a function-local static. A later family's definition with a
// class name already present replaces the earlier one, because QHash::insert overwrites.
const QHash<QString, DefinicaoAnexo>& Definicoes()
{
    static const QHash<QString, DefinicaoAnexo> definicoes = [] {
        QHash<QString, DefinicaoAnexo> todas;
        for (std::vector<DefinicaoAnexo> familia :
            { AnexosDigitados(), AnexosContabeis(), AnexosPatrimonio() }) {
            for (DefinicaoAnexo& definicao : familia)
                todas.insert(definicao.classe, std::move(definicao));
        }
        return todas;
    }();
    return definicoes;
}

} // namespace

const DefinicaoAnexo* DefinicaoPrestAnexo(const QString& classe)
{
    auto it = Definicoes().constFind(classe);
    // The pointer refers into the static table, which is never changed after it is built, so it
    // stays valid.
    return it == Definicoes().constEnd() ? nullptr : &it.value();
}

QStringList ClassesPrestAnexos()
{
    // Sorted, because QHash::keys returns no defined order.
    QStringList classes = Definicoes().keys();
    classes.sort();
    return classes;
}

std::function<void(const PedidoAnexo&)> ImpressaoPrestAnexo(const char* numeral)
{
    // The lookup runs at each print; an unknown numeral prints nothing and shows no message.
    const QString classe = QStringLiteral("TFrmPrest_Anexo_") + QLatin1String(numeral);
    return [classe](const PedidoAnexo& pedido) {
        const DefinicaoAnexo* definicao = DefinicaoPrestAnexo(classe);
        if (definicao)
            ImprimirAnexo(*definicao, pedido.catalogo);
    };
}

} // namespace sicom
