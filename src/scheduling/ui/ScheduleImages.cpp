/*
 * Draws the scheduling icons with QPainter rather than loading image files. Each public function
 * starts from a transparent square made by blank() and turns on antialiasing. It then scales the
 * painter so the shapes are laid out in a fixed grid of design units: 32 for the appointment and
 * task pictures, 16 for the status icons. The same drawing therefore serves any requested pixel
 * size.
 */
#include "scheduling/ui/ScheduleImages.h"

#include <QPainter>
#include <QPainterPath>

namespace k9 {

namespace {

// The size is used for both width and height. The transparent fill lets whatever lies beneath show
// through outside the drawn shapes.
QPixmap blank(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap appointmentImage(int size)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // One design unit equals size/32 pixels. For example, size 16 gives 0.5, so the 26-unit sheet
    // ends up 13 pixels wide.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3, 5, 26, 24), 2, 2);
    // The red band covers the top 6 units of the white sheet and keeps the same grey outline.
    p.setBrush(QColor(0xC0, 0x30, 0x30));
    p.drawRect(QRectF(3, 5, 26, 6));
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    p.drawLine(QPointF(9, 2.5), QPointF(9, 8));
    p.drawLine(QPointF(23, 2.5), QPointF(23, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x60, 0x60, 0x60));
    // Three rows of four day cells, at x 6.5, 12, 17.5 and 23 and at y 14, 18.5 and 23.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(6.5 + col * 5.5, 14 + row * 4.5, 3, 2.5));
    return pixmap;
}

QPixmap taskImage(int size)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(0x60, 0x40, 0x20), 1.2));
    p.setBrush(QColor(0xD8, 0xB0, 0x70));
    p.drawRoundedRect(QRectF(5, 4, 22, 26), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 8, 16, 19));
    p.setBrush(QColor(0x90, 0x90, 0x90));
    p.drawRoundedRect(QRectF(11, 2, 10, 5), 1.5, 1.5);
    // Three checklist rows at y 12, 17 and 22. The pen is set inside the loop because the green
    // tick and the grey line use different pens.
    for (int row = 0; row < 3; ++row) {
        const double y = 12 + row * 5;
        p.setPen(QPen(QColor(0x20, 0x90, 0x20), 1.6));
        p.drawPolyline(QPolygonF({QPointF(9.5, y), QPointF(11, y + 1.5), QPointF(13.5, y - 1.5)}));
        p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
        p.drawLine(QPointF(15, y), QPointF(22, y));
    }
    return pixmap;
}

QPixmap taskStatusImage(int status, int size)
{
    // A status outside 0..2 gets a null pixmap rather than a blank one, so a caller can tell it
    // apart with isNull().
    if (status < 0 || status > 2)
        return QPixmap();
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Here one unit is size/16 pixels, so the default size 16 draws at 1:1.
    p.scale(size / 16.0, size / 16.0);
    switch (status) {
    case 0: // a clock
        p.setPen(QPen(QColor(0x30, 0x30, 0x90), 1.2));
        p.setBrush(QColor(0xF0, 0xF0, 0xFF));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.drawLine(QPointF(8, 8), QPointF(8, 4));
        p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
        break;
    case 1: { // an arrow
        QPainterPath arrow;
        arrow.moveTo(2, 6);
        arrow.lineTo(9, 6);
        arrow.lineTo(9, 2.5);
        arrow.lineTo(14.5, 8);
        arrow.lineTo(9, 13.5);
        arrow.lineTo(9, 10);
        arrow.lineTo(2, 10);
        arrow.closeSubpath();
        p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1));
        p.setBrush(QColor(0xF0, 0xC0, 0x30));
        p.drawPath(arrow);
        break;
    }
    // Only status 2 can reach this branch, because of the range check above.
    default: // a tick
        p.setPen(QPen(QColor(0x10, 0x80, 0x10), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
        break;
    }
    return pixmap;
}

} // namespace k9
