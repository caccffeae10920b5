/*
 * Places pop-ups and panels relative to another widget. Each function calls adjustSize first, so
 * the width and height it places by match the content.
 */
#include "controls/PopupPlacement.h"

#include <QScreen>
#include <QWidget>

namespace k9 {

void showBelow(QWidget *popup, QWidget *anchor)
{
    popup->adjustSize();
    QPoint at = anchor->mapToGlobal(QPoint(0, anchor->height()));
    if (const QScreen *screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        // Keeps the right edge on screen; qMax keeps the left edge when the pop-up is wider than
        // the screen.
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - popup->width())));
        if (at.y() + popup->height() > area.bottom())
            at.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - popup->height());
    }
    popup->move(at);
    popup->show();
}

void centreOver(QWidget *panel, QWidget *over)
{
    panel->adjustSize();
    panel->move((over->width() - panel->width()) / 2, (over->height() - panel->height()) / 2);
    panel->raise();
}

} // namespace k9
