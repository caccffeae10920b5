#pragma once

#include "controls/ListRowDelegate.h"
#include "core/Records.h"
#include "service/ServiceLines.h"

#include <QString>

namespace k9::serviceui {

// The role of a line list row that holds its second text row (cells split at tabs).
inline constexpr int kSecondRowRole = Qt::UserRole + 1;

// Draws each row of the line list as two text rows under one header: the item's text on top,
// its second row (kSecondRowRole) below, both aligned to the header's sections.
class TwoRowDelegate : public ListRowDelegate
{
    Q_OBJECT

public:
    using ListRowDelegate::ListRowDelegate;

    // The text colour of a row (nothing: black).
    void setStatusColour(RowColour colour) { m_colour = std::move(colour); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    RowColour m_colour;
};

// The two rows of a line: number, service description, technician, part price, outside
// supplier ("SI"/"NO") and status on top; the fault, part description and part serial below.
QString lineTopRow(const TPresupuesto &line, ServiceMode mode);
QString lineBottomRow(const TPresupuesto &line);

// ComboItems: product code, "-", description, " S[", serial, "]".
QString productText(const TProductos &product);

} // namespace k9::serviceui
