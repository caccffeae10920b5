/*
 * Decides where a print job goes and sends it there. When PrintTarget names a print directory,
 * each job becomes a PDF file in that directory; otherwise it goes to a QPrinter. Both outputs
 * take the laid-out pages, a copy count and a job name through printJob and answer a Status.
 */
#include "printformats/ui/PrintDestination.h"

#include "controls/PrintTarget.h"
#include "pages/PagePainter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace k9 {

bool printsToDirectory()
{
    return !PrintTarget::printDirectory().isEmpty();
}

std::unique_ptr<JobOutput> openJobOutput(const QString &printerName, int kind, const QString &number)
{
    const QString dir = PrintTarget::printDirectory();
    // A non-empty print directory wins, and the printer name goes unused; the file name starts
    // with the kind word, '_' and the number part.
    if (!dir.isEmpty())
        return std::make_unique<DirectoryPdfOutput>(dir, kindWord(kind) + u'_' + fileNamePart(number));
    return std::make_unique<PrinterOutput>(printerName);
}

DirectoryPdfOutput::DirectoryPdfOutput(const QString &dir, const QString &name) : m_dir(dir), m_name(name)
{
}

Status DirectoryPdfOutput::printJob(const QList<LaidOutPage> &pages, int copies, const QString &jobName)
{
    // Both checks must pass before anything is written into the directory.
    if (!QDir().mkpath(m_dir) || !QFileInfo(m_dir).isDir())
        return Status::failure(QStringLiteral("No es un directorio: ") + m_dir);
    QString path = QDir(m_dir).filePath(PrintTarget::pdfFileName(m_name, QDateTime::currentDateTime()));
    // Each retry appends _2, _3 and so on to the base name and takes a new time stamp, until the
    // path is unused.
    for (int n = 2; QFileInfo::exists(path); ++n) // several jobs within the same millisecond
        path = QDir(m_dir).filePath(
            PrintTarget::pdfFileName(m_name + QStringLiteral("_%1").arg(n), QDateTime::currentDateTime()));
    if (Status s = writePdf(path, pages, copies, jobName); !s)
        return s;
    // Only files that were written are recorded, after writePdf succeeds.
    m_files << path;
    return Status::ok();
}

Status PrinterOutput::printJob(const QList<LaidOutPage> &pages, int copies, const QString &jobName)
{
    QPrinter printer(QPrinter::HighResolution);
    // An empty name leaves the QPrinter on its default printer.
    if (!m_printerName.isEmpty())
        printer.setPrinterName(m_printerName);
    if (!printer.isValid())
        return Status::failure(QStringLiteral("La impresora no está disponible: ") + m_printerName);
    // Full-page mode puts the origin at the paper's corner, matching the layout's millimetres from
    // the top left of the paper.
    printer.setFullPage(true);
    printer.setDocName(jobName);
    int painted = copies;
    // When the driver makes the copies, one set is painted and the count goes to setCopyCount;
    // otherwise paintPages paints every copy itself.
    if (printer.supportsMultipleCopies()) {
        printer.setCopyCount(copies);
        painted = 1;
    }
    if (Status s = paintPages(printer, pages, painted); !s)
        return s;
    // Painting can succeed while the printer ends in an error or aborted state, so the state is
    // checked afterwards.
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        return Status::failure(QStringLiteral("La impresora no aceptó el trabajo."));
    return Status::ok();
}

} // namespace k9
