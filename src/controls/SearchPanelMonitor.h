#pragma once

#include "core/SearchMonitor.h"

#include <QElapsedTimer>
#include <QObject>

class QFrame;
class QProgressBar;
class QWidget;

namespace k9 {

// A window's answer to a long search: its "Buscando...." panel and meter shown while the
// search runs, and Escape or a left click on the panel taken as a request to stop. Events are
// looked at on the first request and then at most every few hundredths of a second, not after
// every row. Only while the panel shows: a question asked meanwhile keeps its own keys.
class SearchPanelMonitor : public QObject, public SearchMonitor
{
public:
    // `centreIn`: the panel is centred on it and raised each time it shows; nullptr leaves it
    // where the window placed it.
    SearchPanelMonitor(QFrame *panel, QProgressBar *meter, QWidget *centreIn = nullptr);
    ~SearchPanelMonitor() override;

    void showPanel(bool shown) override;
    void progress(int percent) override;
    bool stopRequested() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFrame *m_panel;
    QProgressBar *m_meter;
    QWidget *m_centreIn;
    QElapsedTimer m_clock;
    bool m_stopAsked = false;
};

} // namespace k9
