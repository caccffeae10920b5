#pragma once

#include "controls/EForm.h"
#include "reports/ReportProgress.h"

class QLabel;
class QProgressBar;

namespace k9::reports {

// "Espere procesando ....": the progress window every report shows while it reads and lays
// out its rows. Esc or a click on it asks whether to stop; the user cannot close it.
// One is current at a time: creating another takes the place of the one before, which is
// hidden (its owner still destroys it).
class TVorelReportesProgressForm : public TEForm, public ReportProgress
{
    Q_OBJECT
public:
    static constexpr int kWidth = 457;
    static constexpr int kSingleHeight = 47;
    static constexpr int kDoubleHeight = 100;

    explicit TVorelReportesProgressForm(QWidget *parent = nullptr);
    ~TVorelReportesProgressForm() override;

    // The progress window now in use, or null.
    static TVorelReportesProgressForm *current();

    // Height 47 with only the first bar, or 100 with both.
    void setSingle(bool single);
    bool isSingle() const { return m_single; }

    void setup(int minimum, int maximum, bool percentMode, const QString &caption, const QString &question,
               int step) override;
    bool step(int n) override;
    void finish() override;

    const ProgressState &state() const { return m_state; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    class StopWatch;

    // Runs the events waiting now, without waiting for more; true when among them was an
    // Escape key or a left button pressed on this window (they are taken out of the way).
    bool stopRequested();
    void showState();

    ProgressState m_state;
    bool m_single = false;
    QLabel *m_caption1;
    QProgressBar *m_bar1;
    QLabel *m_caption2;
    QProgressBar *m_bar2;
};

} // namespace k9::reports
