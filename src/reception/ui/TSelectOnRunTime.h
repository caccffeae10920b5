#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <array>
#include <functional>

class QFrame;
class QWidget;

namespace k9 {

// Selects, moves and resizes the controls of a running window. While active it sees every mouse
// event of the window first: a click on a control selects it (eight marker squares "Node0" to
// "Node7" around it), dragging a selected control moves it inside its parent, dragging a marker
// resizes it from that side or corner. Clicks that reach no control go on as usual.
class TSelectOnRunTime : public QObject
{
    Q_OBJECT

public:
    explicit TSelectOnRunTime(QWidget *form);
    ~TSelectOnRunTime() override;

    bool Active() const { return m_active; }
    void SetActive(bool active);
    QWidget *SelectControl() const { return m_selected; }
    void SetSelectControl(QWidget *control);
    bool Markers3D() const { return m_markers3D; }
    void SetMarkers3D(bool raised);

    int SelectTag = 9999;
    // Only controls whose "tag" property equals SelectTag can be selected.
    bool SelectTaggedOnly = false;

    // The control a clicked widget stands for (nullptr: none; the click goes on).
    std::function<QWidget *(QWidget *clicked)> controlOf;
    // Before a control is selected; false refuses it.
    std::function<bool(QWidget *control)> beforeSelect;
    // Before a move to `rect`; false refuses it. `leaveParent` lets it leave its parent's area.
    std::function<bool(QWidget *control, const QRect &rect, bool *leaveParent)> canMove;
    // Before a resize to `rect`; false refuses it.
    std::function<bool(QWidget *control, const QRect &rect)> canResize;

    QFrame *marker(int index) const { return m_markers[size_t(index)]; }

signals:
    // A control was clicked (selected or already selected).
    void clicked(QWidget *control);
    // A press in the window that reached no control, at `pos` of `widget`.
    void backgroundPressed(QWidget *widget, const QPoint &pos);
    // A selected control was moved or resized by the mouse.
    void changed(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeMarkers();
    bool select(QWidget *control);
    void dragTo(const QPoint &globalPos);

    QWidget *m_form;
    bool m_active = false;
    bool m_markers3D = false;
    QPointer<QWidget> m_selected;
    std::array<QFrame *, 8> m_markers{};
    // The drag under way: -1 none, 8 a move, 0..7 a resize from that marker.
    int m_drag = -1;
    QPoint m_dragStart;
    QRect m_startRect;
};

} // namespace k9
