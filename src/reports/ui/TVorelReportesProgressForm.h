#pragma once

#include "controls/EForm.h"
#include "reports/ReportProgress.h"

namespace k9::reports {

// "Espere procesando ....": the progress window every report shows while it reads and lays
// out its rows. Esc or a click on it asks whether to stop; the user cannot close it.
class TVorelReportesProgressForm : public TEForm, public ReportProgress
{
    Q_OBJECT
public:
    explicit TVorelReportesProgressForm(QWidget *parent = nullptr);

    // Height 47 with only the first bar, or 100 with both.
    void setSingle(bool single);

    void setup(int minimum, int maximum, bool percentMode, const QString &caption, const QString &question,
               int step) override;
    bool step(int n) override;
    void finish() override;

    const ProgressState &state() const { return m_state; }

private:
    ProgressState m_state;
};

} // namespace k9::reports
