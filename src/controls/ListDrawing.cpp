/*
 * Draws the rows and cells of owner-drawn lists so that they line up with a header's sections.
 * DibujarFondoLista runs first for a row: it fills the row (or the highlight when selected),
 * paints the empty rows below the last row and the column lines, then leaves the text colour in
 * the painter's pen. DibujarCelda then draws each cell's text inside its section, using that pen
 * unless the row is selected or a colour is given. wholeCellWidth measures the width a section
 * needs to show a cell whole.
 */
#include "controls/ListDrawing.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>

namespace k9 {

QColor rowBackground(int row, bool striped)
{
    return striped && row % 2 == 0 ? listcolours::kStripe : listcolours::kBackground;
}

QRect cellRect(const QHeaderView *header, const QRect &rowRect, int section)
{
    // Without a header, or for a section outside it, the text gets the whole row.
    if (!header || section < 0 || section >= header->count())
        return rowRect;
    // Each cell starts one pixel right of the previous cell's right edge: at the section's
    // own position.
    const int left = rowRect.left() + header->sectionPosition(section);
    // The cell spans the section less its last pixel column, where columnLines draws the line: a
    // section at 0 of size 80 gives a cell 79 wide and a line at x 79. qMax keeps a zero-sized
    // section from giving a negative width.
    return QRect(left, rowRect.top(), qMax(0, header->sectionSize(section) - 1), rowRect.height());
}

QRect cellTextRect(const QRect &cell, bool rightAligned)
{
    // Right-aligned text ends 4 pixels before the cell's right edge, so a 79-wide cell gives an
    // area 75 wide. Left-aligned text starts 2 pixels in and still ends at the cell's right edge.
    if (rightAligned)
        return QRect(cell.left(), cell.top() + 1, qMax(0, cell.width() - 4), qMax(0, cell.height() - 1));
    return QRect(cell.left() + 2, cell.top() + 1, qMax(0, cell.width() - 2), qMax(0, cell.height() - 1));
}

QString shownCellText(const QFontMetrics &metrics, const QString &text, int width, bool rightAligned)
{
    // A right-aligned number is never elided; text wider than its area spills to the left and
    // DibujarCelda's clip cuts it at the cell's edge.
    return rightAligned ? text : metrics.elidedText(text, Qt::ElideRight, width);
}

int wholeCellWidth(const QFontMetrics &metrics, const QString &text, bool rightAligned)
{
    // 2 pixels of left inset plus the one pixel the cell is narrower than its section.
    if (!rightAligned)
        return metrics.horizontalAdvance(text) + 3;
    // Zeros followed by another digit only pad the number (after its sign, if any).
    const qsizetype sign = text.startsWith(u'-') ? 1 : 0;
    qsizetype start = sign;
    // Example "-0042": start moves from 1 to 3, giving "-42". "0.5" stays whole because the '.'
    // after the zero is not a digit, and "000" keeps its last zero.
    while (start + 1 < text.size() && text[start] == u'0' && text[start + 1].isDigit())
        ++start;
    const QString whole = text.left(sign) + text.mid(start);
    // The cell is a pixel narrower than its section, the text ends 4 pixels from its right.
    return metrics.horizontalAdvance(whole) + 5 + 2;
}

QList<int> columnLines(const QHeaderView *header, int left)
{
    QList<int> lines;
    if (!header)
        return lines;
    // The sections that are shown, in visual order, so that moved or hidden sections still get the
    // right lines.
    QList<int> visible;
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (!header->isSectionHidden(logical))
            visible << logical;
    }
    // One line for each shown section but the last. With sections of 80, 60 and 50 starting at
    // left 0, the lines fall at 78 (the first one shifted) and 139.
    for (qsizetype i = 0; i + 1 < visible.size(); ++i) {
        const int logical = visible[i];
        int x = left + header->sectionPosition(logical) + header->sectionSize(logical) - 1;
        if (i == 0)
            x -= 1;
        lines << x;
    }
    return lines;
}

void paintEmptyRows(QPainter *painter, const QAbstractItemView *list, int firstRow, int top, int rowHeight,
                    bool striped)
{
    if (!list || rowHeight <= 0)
        return;
    const QWidget *viewport = list->viewport();
    const int bottom = viewport->height();
    const int width = viewport->width();
    // Row numbers keep counting past the model, so the stripes keep alternating. The rowHeight
    // guard above keeps this loop from running forever.
    for (int row = firstRow, y = top; y < bottom; ++row, y += rowHeight)
        painter->fillRect(QRect(0, y, width, rowHeight), rowBackground(row, striped));
}

void paintColumnLines(QPainter *painter, const QAbstractItemView *list, const QHeaderView *header, int left, int top,
                      const QColor &colour)
{
    // Without a list the lines run from top to top and have no length.
    const int bottom = list ? list->viewport()->height() : top;
    painter->save();
    // A pen width of 0 draws one-pixel lines at any scale.
    painter->setPen(QPen(colour, 0));
    for (int x : columnLines(header, left))
        painter->drawLine(x, top, x, bottom);
    painter->restore();
}

QColor DibujarFondoLista(QPainter *painter, const QAbstractItemView *list, int row, const QRect &rect, bool striped,
                         const QColor &lineColour, const QColor &textColour, const QHeaderView *header,
                         bool selected)
{
    // Only the last row fills the space below itself, starting at row number `rows` so that the
    // stripe parity continues.
    const int rows = list && list->model() ? list->model()->rowCount(list->rootIndex()) : 0;
    if (row == rows - 1)
        paintEmptyRows(painter, list, rows, rect.bottom() + 1, rect.height(), striped);

    QColor text = textColour;
    if (selected) {
        const QPalette palette = list ? list->palette() : QPalette();
        painter->fillRect(rect, palette.color(QPalette::Active, QPalette::Highlight));
        text = Qt::white;
    } else {
        painter->fillRect(rect, rowBackground(row, striped));
    }
    // Striped lists always use the darker striped line; lineColour applies only to plain lists.
    paintColumnLines(painter, list, header, rect.left(), rect.top(), striped ? listcolours::kStripedLine : lineColour);
    // DibujarCelda relies on this pen for the text of unselected rows that have no colour of their
    // own.
    painter->setPen(text);
    return text;
}

void DibujarCelda(QPainter *painter, const QHeaderView *header, const QRect &rect, bool selected,
                  const QColor &colour, bool useColour, bool rightAligned, int section, const QString &text)
{
    const QRect cell = cellRect(header, rect, section);
    // save/restore keeps each cell's pen and clip from leaking into the next cell.
    painter->save();
    if (selected)
        painter->setPen(Qt::white);
    else if (useColour)
        painter->setPen(colour);
    const QRect area = cellTextRect(cell, rightAligned);
    const QString shown = shownCellText(painter->fontMetrics(), text, area.width(), rightAligned);
    // The clip is the cell, not the text area, so an overflowing number is cut at the cell's left
    // edge and never covers the neighbouring cell.
    painter->setClipRect(cell);
    painter->drawText(area, (rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine, shown);
    painter->restore();
}

} // namespace k9
