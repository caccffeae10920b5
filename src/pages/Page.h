#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

namespace k9 {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// One drawn thing of a laid-out page; millimetres from the paper's top left corner. Print
// formats and reports both lay their documents out as pages of these, and every output
// (screen, printer, PDF, files) is drawn or written from them.
struct PageItem
{
    enum class Kind {
        Text,  // the lines, in the box
        Bars,  // a bar code
        Frame, // the box's outline (a line when it has no width or no height)
        Line,  // a line from the box's top left to its bottom right corner
        Box,   // the box filled with `fill`, no outline
    };
    Kind kind = Kind::Text;
    QRectF box;
    // Text: the lines; a wrapped text is one paragraph per line, broken to the box's width;
    // otherwise each line is one printed line, cut at the box's edge.
    QStringList lines;
    bool wrap = false;
    QString fontFamily;
    double fontSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    QColor colour = Qt::black; // of a text, a frame or a line
    QColor fill = Qt::white;   // of a box
    double penMm = 0.2;        // width of a frame or a line
    // Bars: "1" a bar, "0" a space, and the digits printed under them (empty: none).
    QString modules;
    QString digits;

    bool operator==(const PageItem &) const = default;
};

struct LaidOutPage
{
    QSizeF size; // millimetres
    QList<PageItem> items;

    bool operator==(const LaidOutPage &) const = default;
};

// The distance between two printed lines of a font size, in millimetres.
double lineHeightMm(double fontSizePoints);

// The pages as plain text: each page's texts from top to bottom, left to right, the pages
// separated by a form feed. Used by the text exports.
QString pagesAsText(const QList<LaidOutPage> &pages);

} // namespace k9
