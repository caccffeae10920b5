// The HTML file (".Html"): a UTF-8 page titled with the report's caption, one table row per
// row of labels, a cell per column of the report (see ColumnGrid).
#include "reports/ExportWriters.h"

#include <QIODevice>

#include <algorithm>

namespace k9::reports::detail {

namespace {

// & < > and both quotes escaped: safe in text and in attribute values.
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Each UTF-16 unit is checked on its own; anything other than the five characters is copied
    // unchanged.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        case u'\'':
            out += QStringLiteral("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString cell(const ReportLabel &label)
{
    // Left alignment adds no class. Example: a bold right-aligned "1.234" becomes <td
    // class="r"><b>1.234</b></td>.
    QString attributes;
    if (label.align == HAlign::Right)
        attributes = QStringLiteral(" class=\"r\"");
    else if (label.align == HAlign::Center)
        attributes = QStringLiteral(" class=\"c\"");
    QString text = escaped(label.text);
    if (label.bold)
        text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
    return QStringLiteral("<td%1>%2</td>").arg(attributes, text);
}

QString tableRow(const LabelRow &row, const ColumnGrid &grid)
{
    QString out = QStringLiteral("<tr>");
    int next = 0; // the first column not filled yet
    for (const ReportLabel *label : row.labels) {
        // A label never lands before the next free column, so a second label in the same column
        // moves to the one after. The gaps are filled with empty cells: labels at columns 0 and 3
        // give a cell, two empty cells and a cell.
        const int column = std::max(grid.columnOf(*label), next);
        for (; next < column; ++next)
            out += QStringLiteral("<td></td>");
        out += cell(*label);
        next = column + 1;
    }
    out += QStringLiteral("</tr>\n");
    return out;
}

} // namespace

Status writeHtml(const ReportOutput &output, QIODevice &out)
{
    // One grid built from every band, so the same left edge is the same column in every table row.
    const ColumnGrid grid(output.bands);
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n<title>")
                   + escaped(output.caption)
                   + QStringLiteral("</title>\n<style>\n"
                                    "table { border-collapse: collapse; font-family: sans-serif; font-size: 10pt; }\n"
                                    "td { padding: 1px 6px; white-space: pre-wrap; vertical-align: top; }\n"
                                    "td.r { text-align: right; }\n"
                                    "td.c { text-align: center; }\n"
                                    "</style>\n</head>\n<body>\n<table>\n");
    for (const ReportBand &band : output.bands) {
        for (const LabelRow &row : labelRows(band))
            html += tableRow(row, grid);
    }
    html += QStringLiteral("</table>\n</body>\n</html>\n");
    const QByteArray bytes = html.toUtf8();
    // A short write returns a failure with the device's error text.
    if (out.write(bytes) != bytes.size())
        return Status::failure(out.errorString());
    return Status::ok();
}

} // namespace k9::reports::detail
