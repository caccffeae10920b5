#include "reports/ReportRun.h"

namespace k9::reports {

ReportResult runReport(ReportLayout &layout, ReportProgress &progress, MessageSink &messages,
                       const QString &progressCaption)
{
    Q_UNUSED(layout);
    Q_UNUSED(messages);
    Q_UNUSED(progressCaption);
    progress.finish();
    return {};
}

} // namespace k9::reports
