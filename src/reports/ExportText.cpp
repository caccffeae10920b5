// The report as text: the ".Txt" file and the form the layouts' expected files are kept in.
//
// Each page is read as a grid of characters 1.5 mm wide:
// - every line of a Text item is a piece of text; line k of an item sits at the item's top
//   plus k times the line height of its font size (lineHeightMm). The digits of a bar code are
//   a piece centred on the code's box, at the top of the space they are printed in. Lines,
//   frames and boxes print nothing, and an empty line is no piece;
// - the pieces are sorted top to bottom; pieces whose tops are within 1 mm of the first piece
//   of a line share that text line, where they are sorted by their left edge;
// - a left-aligned piece starts at column round(left / 1.5); a right-aligned one ends at
//   column round(right / 1.5) (its last character is in the column before); a centred one is
//   centred on round(middle / 1.5). Columns count from 0 at the paper's left edge;
// - a piece never starts before the end of the one before it plus one space (nor before
//   column 0), so no text is ever overwritten;
// - trailing spaces are trimmed; every text line ends with "\n", and every page but the last
//   is followed by a line holding only a form feed ("\f").
#include "reports/ReportExport.h"

#include <QtMath>

#include <algorithm>

namespace k9::reports {

namespace {

constexpr double kColumnMm = 1.5;
constexpr double kSameLineMm = 1.0;

struct Piece
{
    double top = 0;
    double left = 0;
    double right = 0;
    HAlign align = HAlign::Left;
    QString text;
};

QList<Piece> piecesOf(const LaidOutPage &page)
{
    QList<Piece> pieces;
    for (const PageItem &item : page.items) {
        const double step = lineHeightMm(item.fontSize);
        if (item.kind == PageItem::Kind::Text) {
            for (qsizetype k = 0; k < item.lines.size(); ++k) {
                if (item.lines[k].isEmpty())
                    continue;
                pieces.append({item.box.top() + static_cast<double>(k) * step, item.box.left(), item.box.right(),
                               item.align, item.lines[k]});
            }
        } else if (item.kind == PageItem::Kind::Bars && !item.digits.isEmpty()) {
            const double top = item.box.bottom() - std::min(step, item.box.height() / 2);
            pieces.append({top, item.box.left(), item.box.right(), HAlign::Center, item.digits});
        }
    }
    return pieces;
}

qsizetype startColumn(const Piece &piece)
{
    const qsizetype length = piece.text.size();
    switch (piece.align) {
    case HAlign::Left:
        break;
    case HAlign::Right:
        return qRound(piece.right / kColumnMm) - length;
    case HAlign::Center:
        return qRound((piece.left + piece.right) / 2 / kColumnMm) - length / 2;
    }
    return qRound(piece.left / kColumnMm);
}

QString textLine(QList<Piece> row)
{
    std::stable_sort(row.begin(), row.end(), [](const Piece &a, const Piece &b) { return a.left < b.left; });
    QString line;
    for (const Piece &piece : std::as_const(row)) {
        const qsizetype earliest = line.isEmpty() ? 0 : line.size() + 1;
        const qsizetype start = std::max(earliest, startColumn(piece));
        line += QString(start - line.size(), u' ');
        line += piece.text;
    }
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    return line;
}

QString pageText(const LaidOutPage &page)
{
    QList<Piece> pieces = piecesOf(page);
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) { return a.top < b.top; });
    QString text;
    for (qsizetype i = 0; i < pieces.size();) {
        qsizetype j = i + 1;
        while (j < pieces.size() && pieces[j].top - pieces[i].top <= kSameLineMm)
            ++j;
        text += textLine(pieces.mid(i, j - i));
        text += u'\n';
        i = j;
    }
    return text;
}

} // namespace

QString reportAsText(const ReportOutput &output)
{
    QString text;
    for (qsizetype p = 0; p < output.pages.size(); ++p) {
        if (p > 0)
            text += QStringLiteral("\f\n");
        text += pageText(output.pages[p]);
    }
    return text;
}

} // namespace k9::reports
