/*
 * Estimates text sizes from a fixed width per character instead of font metrics, and builds line
 * breaking and eliding on top of those widths. charWidthEm puts a character in a width class.
 * textWidthUnits sums those widths and scales them by font size, points to units and bold.
 * breakLines and elideText use the same scaling, so they agree with textWidthUnits about what
 * fits.
 */
#include "reports/TextEstimate.h"

#include "pages/Page.h"
#include "reports/ReportBands.h"

namespace k9::reports {

namespace {

// These are layout units per point, so one em of a 9-point font is 9 × 96/72 = 12 units.
constexpr double kUnitsPerPoint = 96.0 / 72.0;
constexpr double kBoldFactor = 1.1;

} // namespace

double charWidthEm(QChar c)
{
    static const QString narrow = QStringLiteral("il.,:;'|!`");
    static const QString slim = QStringLiteral("fjtrI()[]{}-/\\\"");
    static const QString wide = QStringLiteral("mwMW@%");
    if (c == u' ')
        return 0.34;
    if (narrow.contains(c))
        return 0.32;
    if (slim.contains(c))
        return 0.42;
    if (wide.contains(c))
        return 1.0;
    // The named sets are tested before the case classes, so 'I' gets the slim 0.42 and never the
    // upper-case 0.78. Any character in no set and no class gets 0.8.
    if (c.isDigit())
        return 0.66;
    if (c.isUpper())
        return 0.78;
    if (c.isLower())
        return 0.64;
    return 0.8;
}

double textWidthUnits(const QString &text, double fontSize, bool bold)
{
    double em = 0;
    for (QChar c : text)
        em += charWidthEm(c);
    // Example: "Hi" at 9 points regular is (0.78 + 0.32) em × 9 × 96/72 = 13.2 units, and bold
    // adds 10% to give 14.52.
    return em * fontSize * kUnitsPerPoint * (bold ? kBoldFactor : 1.0);
}

double lineHeightUnits(double fontSize)
{
    return lineHeightMm(fontSize) / kMmPerUnit;
}

QStringList breakLines(const QString &text, double width, double fontSize, bool bold)
{
    const double perEm = fontSize * kUnitsPerPoint * (bold ? kBoldFactor : 1.0);
    QStringList out;
    QString all = text;
    // "\r\n" is replaced before a lone '\r', so a CRLF pair becomes one break and not two.
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList paragraphs = all.split(u'\n');
    for (const QString &para : paragraphs) {
        if (para.isEmpty()) {
            out << QString();
            continue;
        }
        qsizetype start = 0;
        while (start < para.size()) {
            double used = 0;
            qsizetype end = start;
            qsizetype lastSpace = -1;
            while (end < para.size()) {
                const double w = charWidthEm(para[end]) * perEm;
                // The end > start test puts at least one character on every line, even one wider
                // than width by itself, so the outer loop always moves forward.
                if (used + w > width && end > start)
                    break;
                used += w;
                if (para[end] == u' ')
                    lastSpace = end;
                ++end;
            }
            if (end == para.size()) {
                out << para.mid(start);
                break;
            }
            qsizetype cut = end;
            // Inside a word, the cut moves back to the last space seen. A space at the very start
            // of the line does not count, which keeps a line from coming out empty.
            if (para[end] != u' ' && lastSpace > start)
                cut = lastSpace;
            QString line = para.mid(start, cut - start);
            while (line.endsWith(u' '))
                line.chop(1);
            out << line;
            start = cut;
            while (start < para.size() && para[start] == u' ')
                ++start;
        }
    }
    return out;
}

QString elideText(const QString &text, double width, double fontSize, bool bold)
{
    if (textWidthUnits(text, fontSize, bold) <= width + 1e-6)
        return text;
    const QChar ellipsis(0x2026);
    QString cut = text;
    while (!cut.isEmpty() && textWidthUnits(cut + ellipsis, fontSize, bold) > width + 1e-6)
        cut.chop(1);
    // Spaces left at either end are trimmed. If no visible text remains, the result is empty
    // rather than a lone ellipsis.
    return cut.trimmed().isEmpty() ? QString() : cut.trimmed() + ellipsis;
}

} // namespace k9::reports
