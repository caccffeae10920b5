/*
 * Draws the service line list with two text rows per item, and builds the tab-separated texts
 * those rows show. paint lets the shared list drawing fill the row background. It then draws each
 * visible header section twice: the top cell from cellText and the bottom cell from the
 * kSecondRowRole text split at tabs. lineTopRow and lineBottomRow build those two strings. The
 * bottom row's first cell is empty, so its fields sit under the top row's second section onward.
 * sizeHint gives room for two text lines.
 */
#include "service/ui/LineRows.h"

#include "controls/ListDrawing.h"
#include "controls/ListPlaceholder.h"
#include "core/Regional.h"

#include <QAbstractItemView>
#include <QPainter>

namespace k9::serviceui {

void TwoRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *list = qobject_cast<const QAbstractItemView *>(option.widget);
    // A row counts as the placeholder only when it is the model's only row and its text equals
    // listrows::kPlaceholder; it is never drawn selected and gets no cells.
    const bool placeholder = index.row() == 0 && index.data(Qt::DisplayRole).toString() == listrows::kPlaceholder
                             && index.model()->rowCount(index.parent()) == 1;
    const bool selected = !placeholder && (option.state & QStyle::State_Selected);
    QRect row = option.rect;
    // The row is widened to the viewport's right edge, so the background also fills past the last
    // column.
    if (list)
        row.setRight(qMax(row.right(), list->viewport()->width() - 1));
    painter->save();
    DibujarFondoLista(painter, list, index.row(), row, striped(), lineColour(), Qt::black, header(), selected);
    if (!placeholder && header()) {
        painter->setFont(option.font);
        QRect top = row;
        top.setHeight(row.height() / 2);
        QRect bottom = row;
        // QRect::bottom() is top plus height minus 1, so with top 0 and height 40 the upper half
        // covers 0 to 19 and the lower half starts at 20, with no gap or overlap.
        bottom.setTop(top.bottom() + 1);
        const QStringList second = index.data(kSecondRowRole).toString().split(u'\t');
        // With no callback, or a callback giving nothing, the cells are drawn with the colour flag
        // false.
        const std::optional<QColor> colour = m_colour ? m_colour(index) : std::nullopt;
        for (int section = 0; section < header()->count(); ++section) {
            if (header()->isSectionHidden(section))
                continue;
            const bool right = rightAligned().contains(section);
            DibujarCelda(painter, header(), top, selected, colour.value_or(QColor()), colour.has_value(), right,
                         section, cellText(index, section));
            // The lower row is always left-aligned; a section past the last tab gets an empty
            // string from value().
            DibujarCelda(painter, header(), bottom, selected, colour.value_or(QColor()), colour.has_value(), false,
                         section, second.value(section));
        }
    }
    painter->restore();
}

QSize TwoRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = ListRowDelegate::sizeHint(option, index);
    // Two lines of the font's height plus 3 pixels each; a 13-pixel font gives 32.
    size.setHeight(2 * (option.fontMetrics.height() + 3));
    return size;
}

QString lineTopRow(const TPresupuesto &line, ServiceMode mode)
{
    // value(line.status) gives an empty status text when the status is outside the mode's list.
    return QStringList{QString::number(line.lineInGroup), line.service, line.technicianName,
                       formatAmountTrimmed(line.partPrice), line.outsideParty ? QStringLiteral("SI") : QStringLiteral("NO"),
                       lineStatusTexts(mode).value(line.status)}
        .join(u'\t');
}

QString lineBottomRow(const TPresupuesto &line)
{
    // The empty first cell puts the fault under the service column, next to the number.
    return QStringList{QString(), line.fault, line.partDescription, line.partSerial}.join(u'\t');
}

QString productText(const TProductos &product)
{
    // Example: code "A1", description "Disco" and serial "X9" give "A1-Disco S[X9]".
    return product.productCode + u'-' + product.description + QStringLiteral(" S[") + product.serial + u']';
}

} // namespace k9::serviceui
