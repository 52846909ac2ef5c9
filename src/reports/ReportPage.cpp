/*
 * Turns laid-out report pages into plain text and file names. A page's texts are regrouped into
 * rows by their vertical centres and read from left to right. A page's primitives can also be
 * listed with their boxes in a fixed textual form. A document's proposed save name is built from
 * its title, entity and period, and ReportDocument::Text joins every page's Text in page order.
 */
#include "reports/ReportPage.h"

#include "core/ui/FontesRelatorio.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace sicom {

QFont ReportFont::ToQFont() const
{
    // The font starts from FonteRelatorio(family); size and styles are then set from this
    // ReportFont.
    QFont font = FonteRelatorio(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStyleStrategy(QFont::PreferOutline);
    // Hinting snaps glyph advances to the pixel grid as the machine's font configuration says:
    // without it a text measures the same everywhere, and the pages lay out the same.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString ReportPage::Text() const
{
    // Only texts with content take part: lines, rects, images and empty texts give no output.
    QList<const ReportPrimitive*> texts;
    for (const ReportPrimitive& primitive : primitives) {
        if (primitive.kind == ReportPrimitive::Kind::Text && !primitive.text.isEmpty())
            texts << &primitive;
    }
    // Texts whose vertical centres are this close share a row: boxes of different heights
    // are centred on one line.
    constexpr double rowTolerance = 1.0;
    // Sorting by vertical centre lets rows be formed in one pass; stable_sort keeps the primitive
    // order for equal centres.
    std::stable_sort(texts.begin(), texts.end(), [](const ReportPrimitive* a, const ReportPrimitive* b) {
        return a->rect.center().y() < b->rect.center().y();
    });
    QList<QList<const ReportPrimitive*>> rows;
    // Far above the paper, so the first text opens a row.
    double rowCentre = -1000;
    for (const ReportPrimitive* text : texts) {
        // A row's centre is its first text's centre, not a running mean: with the 1 mm tolerance,
        // centres 10.0, 10.8 and 11.5 give two rows, since 11.5 is 1.5 from 10.0.
        if (text->rect.center().y() - rowCentre > rowTolerance) {
            rows.append(QList<const ReportPrimitive*>());
            rowCentre = text->rect.center().y();
        }
        rows.last() << text;
    }
    QStringList lines;
    for (QList<const ReportPrimitive*>& row : rows) {
        std::stable_sort(row.begin(), row.end(), [](const ReportPrimitive* a, const ReportPrimitive* b) {
            return a->rect.left() < b->rect.left();
        });
        QStringList current;
        for (const ReportPrimitive* text : row)
            current << text->text;
        lines << current.join(QStringLiteral(" | "));
    }
    // No trailing newline; a page without texts gives the empty text.
    return lines.join(u'\n');
}

QString ReportPage::Dump() const
{
    // Indexed by Kind's order (Text, Line, Rect, Image), so a new Kind needs an entry here.
    static const char* const kinds[] = { "T", "L", "R", "I" };
    QStringList lines;
    for (const ReportPrimitive& primitive : primitives) {
        const QRectF& r = primitive.rect;
        // Boxes are rounded to whole tenths of a millimetre: a left edge of 12.34 mm prints 123,
        // so tiny floating noise does not change the dump.
        lines << QStringLiteral("%1 %2,%3 %4x%5 %6")
                     .arg(QString::fromLatin1(kinds[static_cast<int>(primitive.kind)]))
                     .arg(qRound(r.left() * 10))
                     .arg(qRound(r.top() * 10))
                     .arg(qRound(r.width() * 10))
                     .arg(qRound(r.height() * 10))
                     .arg(primitive.text);
    }
    return lines.join(u'\n');
}

QString ReportDocument::FileName(const QString& extension) const
{
    // A blank title falls back to "Relatorio"; entity and period are added only when not blank:
    // title "Anexo 1", entity "ENTIDADE 0003" and period "2017-03" give "Anexo 1 - ENTIDADE 0003 -
    // 2017-03" plus the extension.
    QStringList parts { title.trimmed().isEmpty() ? QStringLiteral("Relatorio") : title.trimmed() };
    for (const QString& part : { entity.trimmed(), period.trimmed() })
        if (!part.isEmpty())
            parts << part;
    QString name = parts.join(QStringLiteral(" - "));
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    return name + extension;
}

QString ReportDocument::EntityPart(int entity, int group)
{
    // Entity takes precedence over group; numbers are padded to four digits (3 gives "0003") but
    // never cut (12345 stays whole).
    if (entity > 0)
        return QStringLiteral("ENTIDADE %1").arg(entity, 4, 10, QLatin1Char('0'));
    if (group > 0)
        return QStringLiteral("GRUPO %1").arg(group, 4, 10, QLatin1Char('0'));
    return QStringLiteral("CONSOLIDADO");
}

QString ReportDocument::PeriodPart(int year, int month)
{
    // Only the month is padded: (2017, 3) gives "2017-03".
    return QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

QString ReportDocument::Text() const
{
    QStringList texts;
    for (const ReportPage& page : pages)
        texts << page.Text();
    return texts.join(QStringLiteral("\n\f\n"));
}

} // namespace sicom
