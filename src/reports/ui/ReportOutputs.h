#pragma once

#include "data/Status.h"
#include "reports/ReportRun.h"

class QPrinter;
class QWidget;

namespace k9 {
class PrintTarget;
}

namespace k9::reports {

// Lays a report out under the progress window ("Leyendo...", one bar); the user may stop it.
// A report only previewed or printed needs no bands (ReportRunOptions::keepBands false).
ReportResult runWithProgress(ReportLayout &layout, QWidget *parent, const ReportRunOptions &options = {});

// Shows the laid-out report in the preview window; returns when the user closes it.
void previewReport(const ReportOutput &output, QWidget *parent);

// "&Impresora": the printer dialog (copies, pages 1..N), then the laid-out pages. False when
// the dialog was cancelled (nothing printed) or printing failed (the user is told).
// Under K9RMA_PRINT_DIR every page goes to a PDF file there, named by the caption.
bool printReport(const ReportOutput &output, QWidget *parent);

// Paints the laid-out pages on a ready target: the range and copies its printer holds (all
// pages and one copy unless the dialog asked for others).
Status printOnTarget(const ReportOutput &output, const PrintTarget &target);

} // namespace k9::reports
