/*
 * Holds the bimester handling that the LRF Simples sheets share, along with the revenue sheet
 * itself. PeriodoLrf::DoBimestre turns a bimester into the current and previous two-month ranges.
 * LerLrfReceita reads revenue per level-6 rubric for the current range, then adds the previous
 * range's realized amount onto the rubrics already found. RelatorioLrfReceita::Criar lays those
 * rows out in three value columns with a total. ImprimirLrfSimples resolves year, bimester,
 * entities and period text from the catalogue, runs the caller's callback, and either reports a
 * read failure or prints.
 */
#include "reports/LRF_Simples_Receita.h"

#include "core/base/Dialogs.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "reports/MolduraRelatorio.h"
#include "reports/RegistroAnexos.h"
#include "reports/ReportFormat.h"
#include "reports/UAnexos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMap>

namespace sicom {

namespace {

// Per level-6 rubric and entity; the entities are chosen in memory so that both periods take the same.
SICOM_SQL(SqlLrfReceita,
    "SELECT A.N6, A.NOME6, B.EMPRESA, SUM(A.ORCADA_ATUAL) AS ORCADA_ATUAL, SUM(A.MES) AS MES "
    "FROM RECEITA_NIVEL(?, ?) A INNER JOIN RECDIS B ON B.FICHA = A.FICHA GROUP BY A.N6, A.NOME6, B.EMPRESA");

const QString kMascara = QStringLiteral("#,0.00");

} // namespace

// Out-of-range bimesters are clamped to 1..6. Bimester 3 gives 1 May to 30 June, with the previous
// range 1 March to 30 April. Bimester 1 gives January and February, with the previous range 1
// November to 31 December of the year before, since addMonths and addDays cross the year.
PeriodoLrf PeriodoLrf::DoBimestre(int ano, int bimestre)
{
    PeriodoLrf p;
    p.bimestre = std::clamp(bimestre, 1, 6);
    p.inicio = QDate(ano, 2 * p.bimestre - 1, 1);
    // The end day comes from the month's own length, so February ends on the 28th or 29th.
    p.fim = QDate(ano, 2 * p.bimestre, QDate(ano, 2 * p.bimestre, 1).daysInMonth());
    p.inicioAnterior = p.inicio.addMonths(-2);
    p.fimAnterior = p.inicio.addDays(-1);
    return p;
}

QList<LinhaLrfReceita> LerLrfReceita(const PeriodoLrf& periodo, const EntidadesLrf& entidades)
{
    SqlDataSet consulta(DM->Conexao, QStringLiteral("QrLrfReceita"));
    // Keyed by N6, so values() returns the rubrics in code order and the entities of one rubric
    // merge into one line.
    QMap<QString, LinhaLrfReceita> linhas;
    consulta.Open(SqlLrfReceita, { periodo.inicio, periodo.fim });
    for (consulta.First(); !consulta.Eof(); consulta.Next()) {
        if (!entidades.Inclui(consulta.FieldByName(QStringLiteral("EMPRESA")).AsInteger()))
            continue;
        const QString n6 = consulta.FieldByName(QStringLiteral("N6")).AsString();
        // The first record of a rubric creates a zeroed line; the code and name are rewritten on
        // each later record.
        LinhaLrfReceita& l = linhas[n6];
        l.n6 = n6;
        l.nome6 = consulta.FieldByName(QStringLiteral("NOME6")).AsString();
        l.orcadaAtual += consulta.FieldByName(QStringLiteral("ORCADA_ATUAL")).AsFloat();
        l.mesAtual += consulta.FieldByName(QStringLiteral("MES")).AsFloat();
    }
    consulta.Close();
    // The previous bimester reuses the same query and the same entity filter. Only its MES amount
    // is taken, and only for rubrics present in the current bimester; any other rubric is dropped.
    consulta.Open(SqlLrfReceita, { periodo.inicioAnterior, periodo.fimAnterior });
    for (consulta.First(); !consulta.Eof(); consulta.Next()) {
        if (!entidades.Inclui(consulta.FieldByName(QStringLiteral("EMPRESA")).AsInteger()))
            continue;
        auto it = linhas.find(consulta.FieldByName(QStringLiteral("N6")).AsString());
        if (it != linhas.end())
            it->mesAnterior += consulta.FieldByName(QStringLiteral("MES")).AsFloat();
    }
    consulta.Close();
    return linhas.values();
}

std::unique_ptr<Report> RelatorioLrfReceita::Criar(const QList<LinhaLrfReceita>& linhas,
    const CabecalhoCliente& cabecalho, const QString& periodo, const QString& dataAssinatura,
    const Assinaturas& assinaturas, bool dataRodape)
{
    auto report = std::make_unique<Report>();
    report->title = QString::fromUtf8(Titulo);
    report->page.margins = QMarginsF(10, 10, 10, 10);
    const double largura = report->page.BodyWidth();
    auto tabela
        = std::make_shared<TableRowSource>(QStringList { QStringLiteral("N6"), QStringLiteral("NOME6"),
            QStringLiteral("ORCADA_ATUAL"), QStringLiteral("MES_ANTERIOR"), QStringLiteral("MES_ATUAL") });
    for (const LinhaLrfReceita& l : linhas)
        tabela->AddRow({ l.n6, l.nome6, l.orcadaAtual, l.mesAnterior, l.mesAtual });
    report->rows = tabela;

    ReportBand& topo = report->pageHeader;
    MontarCabecalhoLrf(topo, largura, cabecalho, QString::fromUtf8(Titulo), periodo);
    // The title strip runs from 27 to 36, nine high so the wrapped column titles fit; the band
    // height of 37 leaves 1 below it.
    topo.AddRectangle(QRectF(0, 27, largura, 9), QColor(0xEE, 0xEE, 0xEE), 0.2);
    // Code 22 plus name 88 puts the value columns at 110, 136.6 and 163.2, ending at 189.8.
    constexpr double kCodigo = 22, kNome = 88, kValor = 26.6;
    const double x0 = kCodigo + kNome;
    topo.AddLabel(QRectF(0, 27, x0, 9), QStringLiteral("Rubrica")).Align(Qt::AlignCenter).Bold();
    const QStringList titulos { QStringLiteral("Previsão Atualizada"),
        QStringLiteral("Realizado no Bim Anterior"), QStringLiteral("Realizado no Bim Atual") };
    for (int c = 0; c < 3; ++c)
        topo.AddLabel(QRectF(x0 + c * kValor, 27, kValor, 9), titulos.at(c))
            .Align(Qt::AlignCenter)
            .Bold()
            .Wrap();
    topo.height = 37;

    const QStringList campos { QStringLiteral("ORCADA_ATUAL"), QStringLiteral("MES_ANTERIOR"),
        QStringLiteral("MES_ATUAL") };
    report->detail.height = 4.5;
    report->detail.AddField(QRectF(0, 0, kCodigo, 4.5), QStringLiteral("N6"));
    // A long rubric name breaks into lines and the row grows.
    report->detail.AddField(QRectF(kCodigo, 0, kNome - 1, 4.5), QStringLiteral("NOME6")).Memo();
    for (int c = 0; c < 3; ++c)
        report->detail.AddField(QRectF(x0 + c * kValor, 0, kValor - 0.5, 4.5), campos.at(c), kMascara)
            .Align(Qt::AlignRight | Qt::AlignVCenter);

    // The grand total sits under a rule across the full body width, with the label in the name
    // column and one sum per value column.
    report->summary.height = 8;
    report->summary.AddLine(QPointF(0, 0.5), QPointF(largura, 0.5), 0.3);
    report->summary.AddLabel(QRectF(kCodigo, 1, kNome, 4.5), QStringLiteral("Total")).Bold();
    for (int c = 0; c < 3; ++c) {
        ReportSum soma;
        soma.field = campos.at(c);
        report->summary.AddSum(QRectF(x0 + c * kValor, 1, kValor - 0.5, 4.5), soma, kMascara)
            .Align(Qt::AlignRight | Qt::AlignVCenter)
            .Bold();
    }
    AdicionarBlocoAssinaturas(report->summary, 12, largura, dataAssinatura, assinaturas);

    AdicionarRodapeAnexo(report->pageFooter, largura, dataRodape);

    report->list.sheetName = QStringLiteral("LRF Receita");
    report->list.AddColumn(QStringLiteral("Rubrica"), QStringLiteral("N6"));
    report->list.AddColumn(QStringLiteral("Nome"), QStringLiteral("NOME6"));
    for (int c = 0; c < 3; ++c)
        report->list.AddColumn(titulos.at(c), campos.at(c), kMascara);
    return report;
}

// Stacks the client lines on the left, 150 wide, at 0, 5.5 and 10. The title follows at 16 and the
// period at 21.5, both centred over the full width and ending at 26; the sheets start their column
// titles at 27.
void MontarCabecalhoLrf(ReportBand& topo, double largura, const CabecalhoCliente& cabecalho,
    const QString& titulo, const QString& periodo)
{
    topo.AddLabel(QRectF(0, 0, 150, 5.5), cabecalho.nome)
        .Named(QStringLiteral("NomeEntidade"))
        .Font(10, true);
    topo.AddLabel(QRectF(0, 5.5, 150, 4.5), cabecalho.endereco);
    topo.AddLabel(QRectF(0, 10, 150, 4.5), QStringLiteral("CNPJ: ") + cabecalho.cnpj);
    topo.AddLabel(QRectF(0, 16, largura, 5.5), titulo).Font(10, true).Align(Qt::AlignCenter);
    topo.AddLabel(QRectF(0, 21.5, largura, 4.5), periodo)
        .Named(QStringLiteral("Periodo"))
        .Align(Qt::AlignCenter);
}

void ImprimirLrfSimples(const PedidoAnexo& pedido, const QString& parte, const MontarLrfSimples& montar)
{
    TFrmAnexos& catalogo = pedido.catalogo;
    const int ano = AnoDosRelatorios();
    // The catalogue request's tag is the bimester; DoBimestre clamps it into 1..6.
    const PeriodoLrf periodo = PeriodoLrf::DoBimestre(ano, pedido.tag);
    // The entity code and group members come from the catalogue; the readers filter records
    // through Inclui.
    const EntidadesLrf entidades { catalogo.CodEMP.toInt(), catalogo.MembrosGrupo };
    // Builds the period text from the catalogue's month combo in capitals, then " DE " and the
    // year.
    const QString texto = QStringLiteral("Bimestre/ANO: ") + catalogo.EdtMes->currentText().toUpper()
        + QStringLiteral(" DE ") + QString::number(ano);
    std::unique_ptr<Report> report;
    // Both the read and the layout run inside the try. Any std::exception they throw shows a
    // message naming the part, and nothing is printed.
    try {
        report = montar(periodo, entidades, Retorna_Entidade(entidades.entidade), texto);
    } catch (const std::exception& erro) {
        dialogs().Error(QStringLiteral("Não foi possível ler %1 do bimestre; nada foi impresso. "
                                       "Verifique a conexão com o banco e tente de novo.\n\n")
                            .arg(parte)
            + QString::fromUtf8(erro.what()));
        return;
    }
    RBPrint(*report, catalogo);
}

void ImprimirLrfSimplesReceita(const PedidoAnexo& pedido)
{
    // Same flow as the expense sheet, with the revenue reader and layout in the callback.
    ImprimirLrfSimples(pedido, QStringLiteral("a receita"),
        [&pedido](const PeriodoLrf& periodo, const EntidadesLrf& entidades, const CabecalhoCliente& cabecalho,
            const QString& texto) {
            return RelatorioLrfReceita::Criar(LerLrfReceita(periodo, entidades), cabecalho, texto,
                pedido.catalogo.vsDataAssinatura, pedido.catalogo.AssinaturasDaImpressao(),
                pedido.catalogo.CheckData->isChecked());
        });
}

} // namespace sicom
