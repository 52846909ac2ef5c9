/*
 * Reads the bimester's expense figures and lays them out as the LRF Simples expense sheet.
 * LerLrfDespesa first builds one row per function, subfunction and economic class from the
 * liquidated and paid amounts, keeping only the entities the filter includes. It then folds the
 * four movement sets into those rows. RelatorioLrfDespesa::Criar turns the rows into a table
 * grouped by function and subfunction, with per-group and overall totals.
 * ImprimirLrfSimplesDespesa hands both steps to the shared bimester print path as one callback.
 */
#include "reports/LRF_Simples_Despesa.h"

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

#include <tuple>

namespace sicom {

namespace {

// The four movement sets in one pass: cancellations (C), commitments (E), budget annulments (A)
// and supplements (S), per function, subfunction, class and entity.
SICOM_SQL(SqlLrfDespesaMovimentos,
    "SELECT 'C' AS K, D.FUNCAO, D.SUBFUNCAO, D.CATEC, D.EMPRESA, SUM(E.VADEM) AS VALOR FROM DESPES E "
    "INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE E.DATAE BETWEEN ? AND ? AND E.VADEM < 0 "
    "GROUP BY D.FUNCAO, D.SUBFUNCAO, D.CATEC, D.EMPRESA "
    "UNION ALL SELECT 'E', D.FUNCAO, D.SUBFUNCAO, D.CATEC, D.EMPRESA, SUM(E.VADEM) FROM DESPES E "
    "INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE E.DATAE BETWEEN ? AND ? AND E.VADEM > 0 "
    "GROUP BY D.FUNCAO, D.SUBFUNCAO, D.CATEC, D.EMPRESA "
    "UNION ALL SELECT 'A', D.FUNCAO, D.SUBFUNCAO, D.CATEC, D.EMPRESA, SUM(L.VALOR) FROM DESALD L "
    "INNER JOIN DESDIS D ON D.FICHA = L.FICHA WHERE L.DTLAN BETWEEN ? AND ? AND L.VALOR < 0 "
    "GROUP BY D.FUNCAO, D.SUBFUNCAO, D.CATEC, D.EMPRESA "
    "UNION ALL SELECT 'S', D.FUNCAO, D.SUBFUNCAO, D.CATEC, D.EMPRESA, SUM(L.VALOR) FROM DESALD L "
    "INNER JOIN DESDIS D ON D.FICHA = L.FICHA WHERE L.DTLAN BETWEEN ? AND ? AND L.VALOR > 0 "
    "GROUP BY D.FUNCAO, D.SUBFUNCAO, D.CATEC, D.EMPRESA");
// Liquidated and paid amounts per function, subfunction, class and entity from DESPESA_NIVEL over
// the period; its rows alone decide which keys the sheet has.
SICOM_SQL(SqlLrfDespesa,
    "SELECT D.FUNCAO, D.SUBFUNCAO, D.CATEC, D.EMPRESA, SUM(A.LIQMES) AS LIQUIDADO, SUM(A.PAGOMES) AS PAGO "
    "FROM DESPESA_NIVEL(?, ?) A INNER JOIN DESDIS D ON D.FICHA = A.FICHA "
    "GROUP BY D.FUNCAO, D.SUBFUNCAO, D.CATEC, D.EMPRESA");

// Two decimals with thousands grouping, shared by every value field, sum and spreadsheet column of
// this sheet.
const QString kMascara = QStringLiteral("#,0.00");

using Chave = std::tuple<QString, QString, QString>;

// Keeps an amount null until its first movement arrives: a null destination takes the value as is,
// otherwise the value is added, so -12.5 then -3 give -15.5, while a key with no movement of that
// kind stays null.
void SomarVariante(QVariant& destino, double valor)
{
    destino = destino.isNull() ? valor : destino.toDouble() + valor;
}

} // namespace

QList<LinhaLrfDespesa> LerLrfDespesa(const PeriodoLrf& periodo, const EntidadesLrf& entidades)
{
    SqlDataSet consulta(DM->Conexao, QStringLiteral("QrLrfDespesa"));
    // Builds the key of the current record; the entity is left out, so the rows of several
    // included entities merge into one line.
    const auto chave = [&consulta]() {
        return Chave { consulta.FieldByName(QStringLiteral("FUNCAO")).AsString(),
            consulta.FieldByName(QStringLiteral("SUBFUNCAO")).AsString(),
            consulta.FieldByName(QStringLiteral("CATEC")).AsString() };
    };
    // A QMap keyed by the tuple returns values() sorted by function, then subfunction, then class,
    // which is the order the two report groups read the rows in.
    QMap<Chave, LinhaLrfDespesa> linhas;
    consulta.Open(SqlLrfDespesa, { periodo.inicio, periodo.fim });
    for (consulta.First(); !consulta.Eof(); consulta.Next()) {
        if (!entidades.Inclui(consulta.FieldByName(QStringLiteral("EMPRESA")).AsInteger()))
            continue;
        const Chave k = chave();
        // operator[] creates a zeroed line on the first record of a key; the key fields are
        // rewritten on each later record with the same values.
        LinhaLrfDespesa& l = linhas[k];
        std::tie(l.funcao, l.subfuncao, l.catec) = k;
        l.liquidado += consulta.FieldByName(QStringLiteral("LIQUIDADO")).AsFloat();
        l.pago += consulta.FieldByName(QStringLiteral("PAGO")).AsFloat();
    }
    consulta.Close();

    // Each of the four UNION ALL parts has its own pair of date placeholders, so start and end are
    // repeated four times, in the part order C, E, A, S.
    QVariantList datas;
    for (int i = 0; i < 4; ++i)
        datas << periodo.inicio << periodo.fim;
    consulta.Open(SqlLrfDespesaMovimentos, datas);
    for (consulta.First(); !consulta.Eof(); consulta.Next()) {
        if (!entidades.Inclui(consulta.FieldByName(QStringLiteral("EMPRESA")).AsInteger()))
            continue;
        // Movements only land on keys the liquidation query produced; a class with movements but
        // no DESPESA_NIVEL row does not appear on the sheet.
        auto it = linhas.find(chave());
        if (it == linhas.end())
            continue;
        const double valor = consulta.FieldByName(QStringLiteral("VALOR")).AsFloat();
        const QString tipo = consulta.FieldByName(QStringLiteral("K")).AsString();
        // Any tag other than C, E or A is counted as a supplement.
        if (tipo == QLatin1String("C"))
            SomarVariante(it->cancelamento, valor);
        else if (tipo == QLatin1String("E"))
            SomarVariante(it->empenhado, valor);
        else if (tipo == QLatin1String("A"))
            SomarVariante(it->anulacao, valor);
        else
            SomarVariante(it->suplementacao, valor);
    }
    consulta.Close();
    return linhas.values();
}

std::unique_ptr<Report> RelatorioLrfDespesa::Criar(const QList<LinhaLrfDespesa>& linhas,
    const CabecalhoCliente& cabecalho, const QString& periodo, const QString& dataAssinatura,
    const Assinaturas& assinaturas, bool dataRodape)
{
    auto report = std::make_unique<Report>();
    report->title = QString::fromUtf8(Titulo);
    report->page.margins = QMarginsF(10, 10, 10, 10);
    const double largura = report->page.BodyWidth();
    // The value column names in print order; the table columns, detail fields, sums and
    // spreadsheet columns all index this list, so it must stay in step with the AddRow values
    // below and with titulos.
    const QStringList campos { QStringLiteral("SUPLEMENTACAO"), QStringLiteral("ANULACAO"),
        QStringLiteral("EMPENHADO"), QStringLiteral("LIQUIADO"), QStringLiteral("CANCELAMENTO") };
    auto tabela = std::make_shared<TableRowSource>(
        QStringList { QStringLiteral("FUNCAO"), QStringLiteral("SUBFUNCAO"), QStringLiteral("CATEC") }
        + campos);
    for (const LinhaLrfDespesa& l : linhas)
        tabela->AddRow({ l.funcao, l.subfuncao, l.catec, l.suplementacao, l.anulacao, l.empenhado,
            l.liquidado, l.cancelamento });
    report->rows = tabela;

    ReportBand& topo = report->pageHeader;
    MontarCabecalhoLrf(topo, largura, cabecalho, QString::fromUtf8(Titulo), periodo);
    constexpr double kCodigo = 40;
    // The class code takes 40 and the rest splits into five equal value columns; with a body 190
    // wide, each is 30, starting at 40, 70, 100, 130 and 160.
    const double kValor = (largura - kCodigo) / 5;
    // Shaded column-title strip from 27 to 33, just under the header lines MontarCabecalhoLrf
    // places down to 26.
    topo.AddRectangle(QRectF(0, 27, largura, 6), QColor(0xEE, 0xEE, 0xEE), 0.2);
    topo.AddLabel(QRectF(0, 27, kCodigo, 6), QStringLiteral("Elemento")).Align(Qt::AlignCenter).Bold();
    const QStringList titulos { QStringLiteral("Suplementação"), QStringLiteral("Anulação"),
        QStringLiteral("Empenhos"), QStringLiteral("Liquidação"), QStringLiteral("Cancelamento") };
    for (int c = 0; c < 5; ++c)
        topo.AddLabel(QRectF(kCodigo + c * kValor, 27, kValor, 6), titulos.at(c))
            .Align(Qt::AlignCenter)
            .Bold();
    topo.height = 34;

    // Fills a totals band with a bold label and five bold sums, each 0.5 narrower than its column
    // to leave a gap. nivel goes to every sum's groupLevel: 0 in the function footer, 1 in the
    // subfunction footer and -1 in the summary.
    const auto somas = [&](ReportBand& banda, int nivel, const QString& rotulo) {
        banda.height = 6;
        banda.AddLabel(QRectF(0, 0.5, kCodigo, 4.5), rotulo).Bold();
        for (int c = 0; c < 5; ++c) {
            ReportSum soma;
            soma.field = campos.at(c);
            soma.groupLevel = nivel;
            banda.AddSum(QRectF(kCodigo + c * kValor, 0.5, kValor - 0.5, 4.5), soma, kMascara)
                .Align(Qt::AlignRight | Qt::AlignVCenter)
                .Bold();
        }
    };
    // Groups are added outer first: function, then subfunction, matching the key order of the
    // rows.
    ReportGroup& funcao = report->AddGroup(QStringLiteral("FUNCAO"));
    funcao.header.height = 5;
    funcao.header.AddField(QRectF(0, 0, 80, 5), QStringLiteral("FUNCAO"))
        .Prefix(QStringLiteral("Função: "))
        .Bold();
    somas(funcao.footer, 0, QStringLiteral("Total da Função"));
    ReportGroup& subfuncao = report->AddGroup(QStringLiteral("SUBFUNCAO"));
    subfuncao.header.height = 5;
    subfuncao.header.AddField(QRectF(5, 0, 80, 5), QStringLiteral("SUBFUNCAO"))
        .Prefix(QStringLiteral("Subfunção: "))
        .Bold();
    somas(subfuncao.footer, 1, QStringLiteral("Total da Subfunção"));

    report->detail.height = 4.5;
    // The class code is indented 10, under the subfunction header at 5 and the function header at
    // 0.
    report->detail.AddField(QRectF(10, 0, kCodigo - 10, 4.5), QStringLiteral("CATEC"));
    for (int c = 0; c < 5; ++c)
        report->detail.AddField(QRectF(kCodigo + c * kValor, 0, kValor - 0.5, 4.5), campos.at(c), kMascara)
            .Align(Qt::AlignRight | Qt::AlignVCenter);

    somas(report->summary, -1, QStringLiteral("Total Geral"));
    report->summary.AddLine(QPointF(0, 0.2), QPointF(largura, 0.2), 0.3);
    AdicionarBlocoAssinaturas(report->summary, 10, largura, dataAssinatura, assinaturas);

    AdicionarRodapeAnexo(report->pageFooter, largura, dataRodape);

    // The spreadsheet export uses the same fields, titles and mask, with function and subfunction
    // as plain columns rather than group headers.
    report->list.sheetName = QStringLiteral("LRF Despesa");
    report->list.AddColumn(QStringLiteral("Função"), QStringLiteral("FUNCAO"));
    report->list.AddColumn(QStringLiteral("Subfunção"), QStringLiteral("SUBFUNCAO"));
    report->list.AddColumn(QStringLiteral("Elemento"), QStringLiteral("CATEC"));
    for (int c = 0; c < 5; ++c)
        report->list.AddColumn(titulos.at(c), campos.at(c), kMascara);
    return report;
}

void ImprimirLrfSimplesDespesa(const PedidoAnexo& pedido)
{
    // The callback reads the catalogue's signature date, signatures and footer-date checkbox when
    // it runs, which is inside ImprimirLrfSimples while the request it captures by reference is
    // still alive.
    ImprimirLrfSimples(pedido, QStringLiteral("a despesa"),
        [&pedido](const PeriodoLrf& periodo, const EntidadesLrf& entidades, const CabecalhoCliente& cabecalho,
            const QString& texto) {
            return RelatorioLrfDespesa::Criar(LerLrfDespesa(periodo, entidades), cabecalho, texto,
                pedido.catalogo.vsDataAssinatura, pedido.catalogo.AssinaturasDaImpressao(),
                pedido.catalogo.CheckData->isChecked());
        });
}

} // namespace sicom
