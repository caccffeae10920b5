/*
 * Connects a laid-out report to the screen and the printer. runWithProgress lays the report out
 * under a progress window on the stack, and previewReport hands the output to the preview dialog.
 * printReport asks for a print target and passes it to printOnTarget, which clips the page range,
 * works out the copies and paints. Failures come back as a Status; printReport logs the reason and
 * shows the band error.
 */
#include "reports/ui/ReportOutputs.h"

#include "controls/PrintTarget.h"
#include "core/Messages.h"
#include "pages/PagePainter.h"
#include "reports/ui/TPreview_Form.h"
#include "reports/ui/TVorelReportesProgressForm.h"

#include <QPrinter>

#include <algorithm>

namespace k9::reports {

ReportResult runWithProgress(ReportLayout &layout, QWidget *parent, const ReportRunOptions &options)
{
    // The progress form lives on the stack only for the duration of runReport. It is shown, raised
    // and activated first so the user sees it, and can stop the run, while the report is being
    // laid out.
    TVorelReportesProgressForm form(parent);
    form.setSingle(true);
    form.show();
    form.raise();
    form.activateWindow();
    return runReport(layout, form, messages(), QStringLiteral("Leyendo..."), options);
}

void previewReport(const ReportOutput &output, QWidget *parent)
{
    Q_UNUSED(parent); // the preview has no owner: it stands on its own, maximised
    TPreview_Form form(output);
    form.exec();
}

Status printOnTarget(const ReportOutput &output, const PrintTarget &target)
{
    QPrinter *printer = target.printer();
    // A target that is not ready, or has no printer, reports its own error, or "No hay impresora."
    // when it gives none.
    if (!target.isReady() || !printer)
        return Status::failure(target.error().isEmpty() ? QStringLiteral("No hay impresora.") : target.error());
    const qsizetype count = output.pages.size();
    qsizetype from = 1;
    qsizetype to = count;
    // Pages are 1-based. For example, with 10 pages and a request for 3..20, `from` is 3 and `to`
    // is clipped to 10, so mid(2, 8) takes pages 3 to 10. A toPage of 0 means up to the last page.
    if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        from = std::max<qsizetype>(1, printer->fromPage());
        to = std::min<qsizetype>(count, printer->toPage() > 0 ? printer->toPage() : count);
    }
    // For example, asking for pages from 12 onward in a 10-page report gives from 12 > to 10, so
    // nothing is printed.
    if (from > to)
        return Status::failure(QStringLiteral("No hay páginas en el rango pedido."));
    const QList<LaidOutPage> pages = output.pages.mid(from - 1, to - from + 1);
    // A printer that makes the copies itself gets one; otherwise each copy is painted.
    const int copies = printer->supportsMultipleCopies() ? 1 : std::max(1, printer->copyCount());
    // Painting coordinates start at the paper's corner, not at the printable area.
    printer->setFullPage(true);
    if (Status s = paintPages(*printer, pages, copies); !s)
        return s;
    // The printer's state is checked after painting, because a rejected job can show up only once
    // the pages have been sent.
    if (printer->printerState() == QPrinter::Error || printer->printerState() == QPrinter::Aborted)
        return Status::failure(QStringLiteral("La impresora no aceptó el trabajo."));
    return Status::ok();
}

bool printReport(const ReportOutput &output, QWidget *parent)
{
    const PrintTarget target = PrintTarget::choosePages(parent, output.caption, static_cast<int>(output.pages.size()));
    if (target.outcome() == PrintTarget::Outcome::Cancelled)
        return false;
    if (Status s = printOnTarget(output, target); !s) {
        qWarning("%s: %s", qPrintable(output.caption), qPrintable(s.message()));
        messages().error(kBandError);
        return false;
    }
    return true;
}

} // namespace k9::reports
