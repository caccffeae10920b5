#pragma once

#include "core/Messages.h"
#include "pages/Page.h"
#include "reports/ReportBands.h"
#include "reports/ReportProgress.h"

#include <QList>
#include <QString>

namespace k9::reports {

// A report laid out: the pages every output draws, and the bands in printing order for the
// files that keep rows and cells (the title band once, no repeated page headers).
struct ReportOutput
{
    QString caption;
    ReportPaper paper;
    QList<LaidOutPage> pages;
    QList<ReportBand> bands;
};

enum class RunOutcome { Done, Cancelled, Failed };

// What a run keeps besides the pages.
struct ReportRunOptions
{
    // The bands, for the files that keep rows and cells (text, rich text, spreadsheet, HTML,
    // saved report). The preview, the printer and the PDF draw the pages only and need none.
    bool keepBands = true;
};

struct ReportResult
{
    RunOutcome outcome = RunOutcome::Failed;
    ReportOutput output; // empty unless Done
};

// Lays a report out on pages. The progress is set up for the layout's progressMaximum() in
// count mode with `progressCaption` and stepped by every band marked stepsProgress; when the
// user stops it, the result is Cancelled and holds nothing. A band the layout cannot fill
// shows its message (error) through `messages`, and the result is Failed and holds nothing.
// The progress is finished in every case. Without `options.keepBands` the output's bands are
// left empty.
ReportResult runReport(ReportLayout &layout, ReportProgress &progress, MessageSink &messages,
                       const QString &progressCaption = QStringLiteral("Leyendo..."),
                       const ReportRunOptions &options = {});

} // namespace k9::reports
