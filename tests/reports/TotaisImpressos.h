#pragma once

// The totals a laid-out report prints (its group footers and summary) and the lines of a sheet
// read back, so that a test can find each printed total in the sheet under its own caption.

#include "reports/ReportPage.h"
#include "reports/XlsxReader.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sicom::testing {

struct LinhaDeTotal
{
    QString legenda; // the texts printed with the amounts, joined by blanks
    std::vector<double> valores; // left to right, blanks printed for zero included
};

// One line per row of amounts in a group footer or the summary, its caption the texts beside and
// under it (a long caption breaks into lines), up to the next row of amounts.
inline std::vector<LinhaDeTotal> TotaisImpressos(const ReportDocument& documento)
{
    constexpr double kMesmaLinha = 1.0; // mm
    constexpr double kLegendaAbaixo = 8.0; // mm: a broken caption's lines, never the signatures
    std::vector<LinhaDeTotal> linhas;
    for (const ReportPage& pagina : documento.pages) {
        std::vector<const ReportPrimitive*> textos;
        for (const ReportPrimitive& p : pagina.primitives) {
            if (p.kind == ReportPrimitive::Kind::Text
                && (p.band == BandKind::GroupFooter || p.band == BandKind::Summary))
                textos.push_back(&p);
        }
        std::stable_sort(
            textos.begin(), textos.end(), [](const ReportPrimitive* a, const ReportPrimitive* b) {
                return std::abs(a->rect.top() - b->rect.top()) < kMesmaLinha ? a->rect.left() < b->rect.left()
                                                                             : a->rect.top() < b->rect.top();
            });
        std::vector<double> topos; // of each line of amounts on this page
        std::vector<BandKind> faixas; // the band of each
        std::vector<LinhaDeTotal> daPagina;
        for (const ReportPrimitive* p : textos) {
            if (!p->number.isValid())
                continue;
            if (topos.empty() || p->rect.top() - topos.back() >= kMesmaLinha) {
                topos.push_back(p->rect.top());
                faixas.push_back(p->band);
                daPagina.emplace_back();
            }
            daPagina.back().valores.push_back(p->number.toDouble());
        }
        for (const ReportPrimitive* p : textos) {
            if (p->number.isValid() || p->text.trimmed().isEmpty())
                continue;
            for (size_t i = topos.size(); i-- > 0;) {
                if (topos[i] <= p->rect.top() + kMesmaLinha) {
                    if (p->rect.top() - topos[i] < kLegendaAbaixo && faixas[i] == p->band)
                        daPagina[i].legenda = (daPagina[i].legenda + u' ' + p->text).simplified();
                    break;
                }
            }
        }
        linhas.insert(linhas.end(), daPagina.begin(), daPagina.end());
    }
    return linhas;
}

// Each row of a sheet as its texts (joined by blanks) and its numbers, left to right.
inline std::vector<LinhaDeTotal> LinhasDaPlanilha(const XlsxSheet& folha)
{
    std::vector<LinhaDeTotal> linhas;
    for (int linha = 1; linha <= folha.rowCount; ++linha) {
        LinhaDeTotal lida;
        for (int coluna = 0; coluna < 26; ++coluna) {
            const auto celula = folha.cells.constFind(QString(QChar(u'A' + coluna)) + QString::number(linha));
            if (celula == folha.cells.constEnd())
                continue;
            if (celula->type == u"n")
                lida.valores.push_back(celula->Number());
            else
                lida.legenda = (lida.legenda + u' ' + celula->value).simplified();
        }
        linhas.push_back(lida);
    }
    return linhas;
}

inline bool MesmosValores(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::abs(a[i] - b[i]) > 0.005)
            return false;
    }
    return true;
}

// The sheet rows (1-based) holding each printed total, in the page's order; 0 where one is missing.
inline std::vector<int> TotaisNaPlanilha(const std::vector<LinhaDeTotal>& impressos, const XlsxSheet& folha)
{
    const std::vector<LinhaDeTotal> linhas = LinhasDaPlanilha(folha);
    std::vector<int> achadas;
    size_t desde = 0;
    for (const LinhaDeTotal& total : impressos) {
        size_t i = desde;
        while (i < linhas.size()
            && !(linhas[i].legenda == total.legenda && MesmosValores(linhas[i].valores, total.valores)))
            ++i;
        if (i == linhas.size()) {
            achadas.push_back(0);
            continue;
        }
        achadas.push_back(static_cast<int>(i) + 1);
        desde = i + 1;
    }
    return achadas;
}

} // namespace sicom::testing
