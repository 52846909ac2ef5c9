#pragma once

#include "reports/ReportDefinition.h"
#include "reports/ReportPage.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace sicom::testing {

// Rows "ENTIDADE, CONTA, VALOR" for group and sum tests.
inline std::shared_ptr<TableRowSource> MovementRows(const QList<QVariantList>& rows)
{
    auto source = std::make_shared<TableRowSource>(QStringList { "ENTIDADE", "CONTA", "VALOR" });
    for (const QVariantList& row : rows)
        source->AddRow(row);
    return source;
}

// Every text primitive of a page, in paint order.
inline QStringList Texts(const ReportPage& page)
{
    QStringList texts;
    for (const ReportPrimitive& primitive : page.primitives) {
        if (primitive.kind == ReportPrimitive::Kind::Text && !primitive.text.isEmpty())
            texts << primitive.text;
    }
    return texts;
}

inline QStringList AllTexts(const ReportDocument& document)
{
    QStringList texts;
    for (const ReportPage& page : document.pages)
        texts << Texts(page);
    return texts;
}

inline const ReportPrimitive* FindText(const ReportPage& page, const QString& text)
{
    for (const ReportPrimitive& primitive : page.primitives) {
        if (primitive.kind == ReportPrimitive::Kind::Text && primitive.text == text)
            return &primitive;
    }
    return nullptr;
}

// Text of a PDF through poppler's pdftotext (reading order, no layout).
inline QString PdfText(const QString& path, const QStringList& extra = {})
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), extra + QStringList { path, QStringLiteral("-") });
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString PdfInfo(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), { path });
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace sicom::testing
