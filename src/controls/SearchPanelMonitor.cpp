/*
 * Shows a panel and progress meter during a long search and turns Escape, or a left click on the
 * panel, into a stop request. The constructor installs an application-wide event filter and the
 * destructor removes it. While the panel is visible, the filter swallows those events and sets a
 * flag. The search loop polls stopRequested, which pumps pending events so the filter can run,
 * then hands back the flag and clears it.
 */
#include "controls/SearchPanelMonitor.h"

#include "controls/PopupPlacement.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressBar>

namespace k9 {

namespace {
constexpr int kLookEveryMs = 40;
}

SearchPanelMonitor::SearchPanelMonitor(QFrame *panel, QProgressBar *meter, QWidget *centreIn)
    : m_panel(panel), m_meter(meter), m_centreIn(centreIn)
{
    qApp->installEventFilter(this);
}

SearchPanelMonitor::~SearchPanelMonitor()
{
    qApp->removeEventFilter(this);
}

void SearchPanelMonitor::showPanel(bool shown)
{
    if (shown && m_centreIn)
        centreOver(m_panel, m_centreIn);
    m_panel->setVisible(shown);
    m_meter->setVisible(shown);
}

void SearchPanelMonitor::progress(int percent)
{
    m_meter->setValue(percent);
}

bool SearchPanelMonitor::stopRequested()
{
    // The first call, before the clock has started, always looks at events. Later calls within 40
    // ms answer false without looking, so a per-row check stays cheap.
    if (m_clock.isValid() && m_clock.elapsed() < kLookEveryMs)
        return false;
    m_clock.start();
    QCoreApplication::processEvents();
    const bool stop = m_stopAsked;
    // Clearing the flag means one Escape or click is answered once: the next search starts
    // unstopped.
    m_stopAsked = false;
    return stop;
}

bool SearchPanelMonitor::eventFilter(QObject *watched, QEvent *event)
{
    // While the panel is hidden, every event passes through untouched.
    if (!m_panel->isVisible())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        m_stopAsked = true;
        // Returning true consumes the key, so the widget with focus never sees it.
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && (w == m_panel || m_panel->isAncestorOf(w))) {
            m_stopAsked = true;
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace k9
