/*
 * Lets the mouse select, move and resize the controls of a running window. The constructor creates
 * eight hidden marker frames on the form. SetActive installs an application-wide event filter;
 * eventFilter then catches mouse events aimed at the form or its children. It maps the clicked
 * widget to a control through controlOf, selects it and starts a drag. dragTo applies each move or
 * resize against the geometry and cursor position saved at the press. placeMarkers repositions the
 * markers after each change, and optional callbacks may refuse a selection, move or resize.
 */
#include "reception/ui/TSelectOnRunTime.h"

#include "reception/ui/ItemFormLayout.h"

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>

#include <algorithm>

namespace k9 {

namespace {

constexpr int kMarker = 5;
// m_drag takes this value for a move, beyond the resize values 0 to 7.
constexpr int kMove = 8;
// The smallest side a resize may leave, in pixels, counted from edge to edge.
constexpr int kMinimumSide = 4;

// Where each marker sits on the control's outline (0..2: left, centre, right; top, middle,
// bottom), clockwise from the top left corner.
constexpr int kColumn[8] = {0, 1, 2, 2, 2, 1, 0, 0};
constexpr int kRow[8] = {0, 0, 0, 1, 2, 2, 2, 1};

Qt::CursorShape cursorOf(int marker)
{
    // Opposite markers share a cursor. Marker 0 (top left) and marker 4 (bottom right) both get
    // the back-slash diagonal, and marker 3 (right) and marker 7 (left) both get the horizontal
    // arrow.
    switch (marker % 4) {
    case 0: return Qt::SizeFDiagCursor;
    case 1: return Qt::SizeVerCursor;
    case 2: return Qt::SizeBDiagCursor;
    default: return Qt::SizeHorCursor;
    }
}

} // namespace

TSelectOnRunTime::TSelectOnRunTime(QWidget *form)
    : QObject(form)
    , m_form(form)
{
    setObjectName(QStringLiteral("SelectOnRunTime1"));
    for (int i = 0; i < 8; ++i) {
        auto *node = new QFrame(form);
        node->setObjectName(QStringLiteral("Node%1").arg(i));
        itemlayout::markHelper(node);
        node->setFixedSize(kMarker, kMarker);
        node->setAutoFillBackground(true);
        QPalette p = node->palette();
        p.setColor(QPalette::Window, Qt::black);
        node->setPalette(p);
        node->setCursor(cursorOf(i));
        node->hide();
        m_markers[size_t(i)] = node;
    }
}

TSelectOnRunTime::~TSelectOnRunTime()
{
    // The filter is installed on the application, so it must be removed here or it would outlive
    // this object.
    if (m_active)
        qApp->removeEventFilter(this);
}

void TSelectOnRunTime::SetActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        // Switching off in the middle of a drag drops it, so a later move does not resume it.
        m_drag = -1;
    }
    placeMarkers();
}

void TSelectOnRunTime::SetSelectControl(QWidget *control)
{
    m_selected = control;
    placeMarkers();
}

void TSelectOnRunTime::SetMarkers3D(bool raised)
{
    m_markers3D = raised;
    for (QFrame *node : m_markers) {
        node->setFrameStyle(raised ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
        node->setLineWidth(raised ? 1 : 0);
    }
}

void TSelectOnRunTime::placeMarkers()
{
    QWidget *selected = m_selected.data();
    const bool shown = m_active && selected && selected->parentWidget();
    for (int i = 0; i < 8; ++i) {
        QFrame *node = m_markers[size_t(i)];
        if (!shown) {
            node->hide();
            continue;
        }
        // Example: a control at (10,20), 30 by 10, gives x values 5, 22 and 40 and y values 15, 22
        // and 30. The markers sit just outside each edge and centred on the middle.
        const QRect r(selected->mapTo(m_form, QPoint(0, 0)), selected->size());
        const int xs[3] = {r.left() - kMarker, r.center().x() - kMarker / 2, r.right() + 1};
        const int ys[3] = {r.top() - kMarker, r.center().y() - kMarker / 2, r.bottom() + 1};
        node->move(xs[kColumn[i]], ys[kRow[i]]);
        node->raise();
        node->show();
    }
}

bool TSelectOnRunTime::select(QWidget *control)
{
    if (SelectTaggedOnly && control->property("tag").toInt() != SelectTag)
        return false;
    // beforeSelect is asked only when the selection changes; clicking the selected control again
    // skips it.
    if (control != m_selected && beforeSelect && !beforeSelect(control))
        return false;
    SetSelectControl(control);
    return true;
}

void TSelectOnRunTime::dragTo(const QPoint &globalPos)
{
    QWidget *selected = m_selected.data();
    if (!selected)
        return;
    const QPoint delta = globalPos - m_dragStart;
    QRect r = m_startRect;
    if (m_drag == kMove) {
        r.translate(delta);
        bool leave = false;
        if (canMove && !canMove(selected, r, &leave))
            return;
        if (QWidget *parent = selected->parentWidget(); parent && !leave) {
            // Example: a parent 100 wide and a control 30 wide keep the left edge within 0 to 70.
            // When canMove sets leave, the clamp is skipped.
            r.moveLeft(std::clamp(r.left(), 0, std::max(0, parent->width() - r.width())));
            r.moveTop(std::clamp(r.top(), 0, std::max(0, parent->height() - r.height())));
        }
    } else {
        const int column = kColumn[m_drag];
        const int row = kRow[m_drag];
        if (column == 0)
            r.setLeft(std::min(r.left() + delta.x(), r.right() - kMinimumSide));
        if (column == 2)
            r.setRight(std::max(r.right() + delta.x(), r.left() + kMinimumSide));
        if (row == 0)
            r.setTop(std::min(r.top() + delta.y(), r.bottom() - kMinimumSide));
        if (row == 2)
            r.setBottom(std::max(r.bottom() + delta.y(), r.top() + kMinimumSide));
        if (canResize && !canResize(selected, r))
            return;
    }
    // An unchanged geometry leaves the markers where they are and emits no changed signal.
    if (r == selected->geometry())
        return;
    selected->setGeometry(r);
    placeMarkers();
    emit changed(selected);
}

bool TSelectOnRunTime::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Only mouse events aimed at the form or one of its children are handled; all others pass
    // through.
    if (!widget || !widget->isWidgetType() || (widget != m_form && !m_form->isAncestorOf(widget)))
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // An index of 8 means the widget is not a marker.
    const int marker = int(std::find(m_markers.begin(), m_markers.end(), widget) - m_markers.begin());
    QWidget *control = marker < 8 ? nullptr : (controlOf ? controlOf(widget) : nullptr);

    switch (type) {
    case QEvent::MouseButtonPress:
        // Other buttons on a marker or a control are swallowed but start nothing.
        if (mouse->button() != Qt::LeftButton)
            return marker < 8 || control;
        if (marker < 8 && m_selected) {
            m_drag = marker;
        } else if (control) {
            // A refused selection still eats the click, so the control does not react to it.
            if (!select(control))
                return true;
            m_drag = kMove;
            emit clicked(control);
        } else {
            emit backgroundPressed(widget, mouse->position().toPoint());
            return false;
        }
        // The start point and geometry are taken at the press; each later move is measured from
        // them, not from the previous move.
        m_dragStart = mouse->globalPosition().toPoint();
        if (QWidget *selected = m_selected.data())
            m_startRect = selected->geometry();
        return true;
    case QEvent::MouseMove:
        // A move without a drag under way, or with the left button up, passes through.
        if (m_drag < 0 || !(mouse->buttons() & Qt::LeftButton))
            return false;
        dragTo(mouse->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        if (m_drag >= 0) {
            m_drag = -1;
            return true;
        }
        return marker < 8 || control;
    default: // a double click
        return marker < 8 || control;
    }
}

} // namespace k9
