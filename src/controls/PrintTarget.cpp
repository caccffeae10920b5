/*
 * Builds PrintTarget values, each holding either a configured QPrinter or the reason there is
 * none. When K9RMA_PRINT_DIR is set, choose, choosePages and direct all go to toPdfIn, so no
 * dialog appears and no printer is used. Every target starts as Failed and becomes Ready only on a
 * path that leaves it a printer. printPixmap then paints one picture on a printer.
 */
#include "controls/PrintTarget.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace k9 {

// These are defined here, where QPrinter is complete, because the destructor of the unique_ptr
// needs the complete type.
PrintTarget::PrintTarget() = default;
PrintTarget::PrintTarget(PrintTarget &&) noexcept = default;
PrintTarget &PrintTarget::operator=(PrintTarget &&) noexcept = default;
PrintTarget::~PrintTarget() = default;

QString PrintTarget::printDirectory()
{
    return qEnvironmentVariable("K9RMA_PRINT_DIR").trimmed();
}

QString PrintTarget::pdfFileName(const QString &name, const QDateTime &when)
{
    QString safe;
    for (QChar c : name)
        safe += (c.isLetterOrNumber() || c == u'_' || c == u'-') ? c : QChar(u'_');
    if (safe.isEmpty())
        safe = QStringLiteral("Impresion");
    return safe + u'_' + when.toString(QStringLiteral("yyyyMMdd_hhmmss_zzz")) + QStringLiteral(".pdf");
}

PrintTarget PrintTarget::toPdfIn(const QString &dir, const QString &name)
{
    PrintTarget target;
    // mkpath creates missing directories; isDir catches a path that already exists as a file. The
    // target stays Failed, with a null printer and the error set.
    if (!QDir().mkpath(dir) || !QFileInfo(dir).isDir()) {
        target.m_error = QStringLiteral("No es un directorio: ") + dir;
        return target;
    }
    QString path = QDir(dir).filePath(pdfFileName(name, QDateTime::currentDateTime()));
    // Suffixes _2, _3 and so on are added, and the time is read again, until the path is free.
    for (int n = 2; QFileInfo::exists(path); ++n) // two prints within the same millisecond
        path = QDir(dir).filePath(pdfFileName(name + QStringLiteral("_%1").arg(n), QDateTime::currentDateTime()));
    target.m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    target.m_printer->setOutputFormat(QPrinter::PdfFormat);
    target.m_printer->setOutputFileName(path);
    target.m_printer->setDocName(name);
    target.m_pdfPath = path;
    target.m_outcome = Outcome::Ready;
    return target;
}

PrintTarget PrintTarget::withDialog(QWidget *parent, const QString &name,
                                    QAbstractPrintDialog::PrintDialogOptions options, int pageCount)
{
    const QString dir = printDirectory();
    if (!dir.isEmpty())
        return toPdfIn(dir, name);

    PrintTarget target;
    target.m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    target.m_printer->setDocName(name);
    QPrintDialog dialog(target.m_printer.get(), parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setOptions(options);
    // The page range is offered only for a positive count; choose passes 0.
    if (pageCount > 0)
        dialog.setMinMax(1, pageCount);
    // Cancelling drops the printer, so printer() answers null.
    if (dialog.exec() != QDialog::Accepted) {
        target.m_printer.reset();
        target.m_outcome = Outcome::Cancelled;
        return target;
    }
    target.m_outcome = Outcome::Ready;
    return target;
}

PrintTarget PrintTarget::choose(QWidget *parent, const QString &name, QAbstractPrintDialog::PrintDialogOptions options)
{
    return withDialog(parent, name, options, 0);
}

PrintTarget PrintTarget::choosePages(QWidget *parent, const QString &name, int pageCount)
{
    return withDialog(parent, name,
                      QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                          | QAbstractPrintDialog::PrintCollateCopies,
                      pageCount);
}

PrintTarget PrintTarget::direct(const QString &name)
{
    const QString dir = printDirectory();
    if (!dir.isEmpty())
        return toPdfIn(dir, name);

    PrintTarget target;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        target.m_error = QStringLiteral("No hay una impresora predeterminada.");
        return target;
    }
    target.m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    target.m_printer->setDocName(name);
    target.m_outcome = Outcome::Ready;
    return target;
}

} // namespace k9

#include <QPainter>
#include <QPixmap>

namespace k9 {

bool printPixmap(QPrinter *printer, const QPixmap &picture, int sourceDpi)
{
    if (!printer || picture.isNull())
        return false;
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    // The area is moved to the origin because the painter's coordinates on a printer start at the
    // corner of the printable area.
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    const QRect area(0, 0, page.width(), page.height());
    // The size is in logical pixels, scaled by printer dpi over source dpi: 800 pixels at 96 dpi
    // become 10000 on a 1200 dpi printer. qMax keeps a sourceDpi of 0 from dividing by zero.
    const QSizeF natural = QSizeF(picture.size() / picture.devicePixelRatio())
                           * (double(printer->resolution()) / qMax(1, sourceDpi));
    QSizeF size = natural;
    // The picture is only ever shrunk, with its aspect kept, and never enlarged to fill the page.
    if (size.width() > area.width() || size.height() > area.height())
        size.scale(area.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(QPointF(0, 0), size), picture, QRectF(picture.rect()));
    return painter.end();
}

} // namespace k9
