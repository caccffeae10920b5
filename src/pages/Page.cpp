/*
 * Turns laid-out pages into plain text by reading each page's printed lines in order from top to
 * bottom and left to right. lineHeightMm gives the line spacing that pagesAsText uses to place
 * each line of a text item.
 */
#include "pages/Page.h"

#include <algorithm>

namespace k9 {

double lineHeightMm(double fontSizePoints)
{
    // The spacing is 1.25 times the font size, turned from points into millimetres (25.4 mm per 72
    // points). For example, 10 pt gives 12.5 pt, which is about 4.41 mm.
    return fontSizePoints * 1.25 * 25.4 / 72.0;
}

QString pagesAsText(const QList<LaidOutPage> &pages)
{
    struct Entry
    {
        double top;
        double left;
        QString text;
    };
    QStringList out;
    for (const LaidOutPage &page : pages) {
        // Every printed line at its place; lines whose tops are within 1 mm share a text line.
        QList<Entry> entries;
        for (const PageItem &item : page.items) {
            // Bar code digits print under the bars, so they sit at the box's bottom and not at its
            // top.
            if (item.kind == PageItem::Kind::Bars && !item.digits.isEmpty())
                entries.append({item.box.bottom(), item.box.left(), item.digits});
            if (item.kind != PageItem::Kind::Text)
                continue;
            const double step = lineHeightMm(item.fontSize);
            // Line k of a text starts k line spacings below the box's top, matching how unwrapped
            // texts are painted.
            for (qsizetype k = 0; k < item.lines.size(); ++k)
                entries.append({item.box.top() + static_cast<double>(k) * step, item.box.left(), item.lines[k]});
        }
        // A stable sort keeps items with equal tops in their page order.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.top < b.top; });
        QStringList lines;
        for (qsizetype i = 0; i < entries.size();) {
            qsizetype j = i + 1;
            // Rows are measured from the row's first entry and not chained. Tops of 0, 0.8 and 1.6
            // make two rows: {0, 0.8} and {1.6}.
            while (j < entries.size() && entries[j].top - entries[i].top <= 1.0)
                ++j;
            QList<Entry> row = entries.mid(i, j - i);
            std::stable_sort(row.begin(), row.end(), [](const Entry &a, const Entry &b) { return a.left < b.left; });
            QStringList texts;
            for (const Entry &e : std::as_const(row))
                texts << e.text;
            lines << texts.join(QStringLiteral("  "));
            i = j;
        }
        out << lines.join(u'\n');
    }
    // Pages are joined by a newline and a form feed, with nothing after the last page.
    return out.join(QStringLiteral("\n\f"));
}

} // namespace k9
