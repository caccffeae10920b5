/*
 * Turns a finished report into a file of the chosen kind: writeKind sends the output to the text
 * and PDF writers here or to the detail writers, writeReport wraps that in a save file so a
 * failure leaves any older file untouched, and exportReport builds the file name and tells the
 * user the result. readSavedReport loads a saved report back from its file.
 */
#include "reports/ReportExport.h"

#include "pages/PagePainter.h"
#include "reports/ExportWriters.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QSaveFile>
#include <QtDebug>

namespace k9::reports {

namespace {

Status writeText(const ReportOutput &output, QIODevice &out)
{
    // The whole text is encoded as UTF-8 before writing; a short write fails with the device's
    // error.
    const QByteArray bytes = reportAsText(output).toUtf8();
    if (out.write(bytes) != bytes.size())
        return Status::failure(out.errorString());
    return Status::ok();
}

Status writePdf(const ReportOutput &output, QIODevice &out)
{
    QPdfWriter writer(&out);
    // Pages are painted at 600 dots per inch into the PDF.
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("k9RMA"));
    writer.setTitle(output.caption);
    return paintPages(writer, output.pages, 1);
}

Status writeKind(const ReportOutput &output, ExportKind kind, QIODevice &out)
{
    switch (kind) {
    case ExportKind::Text:
        return writeText(output, out);
    case ExportKind::RichText:
        return detail::writeRichText(output, out);
    case ExportKind::Spreadsheet:
        return detail::writeSpreadsheet(output, out);
    case ExportKind::Html:
        return detail::writeHtml(output, out);
    case ExportKind::SavedReport:
        return detail::writeSavedReport(output, out);
    case ExportKind::Pdf:
        return writePdf(output, out);
    }
    // Reached only for a value outside the enumeration.
    return Status::failure(QStringLiteral("Tipo de archivo desconocido."));
}

} // namespace

QString exportExtension(ExportKind kind)
{
    switch (kind) {
    case ExportKind::Text:
        return QStringLiteral(".Txt");
    case ExportKind::RichText:
        return QStringLiteral(".Doc");
    case ExportKind::Spreadsheet:
        return QStringLiteral(".xlsx");
    case ExportKind::Html:
        return QStringLiteral(".Html");
    case ExportKind::SavedReport:
        return QStringLiteral(".MTF");
    case ExportKind::Pdf:
        return QStringLiteral(".pdf");
    }
    return {};
}

Status writeReport(const ReportOutput &output, ExportKind kind, const QString &path)
{
    // A run that was stopped or failed lays nothing out: there is nothing to write, and an
    // older file of that name stays.
    if (output.pages.isEmpty() && output.bands.isEmpty())
        return Status::failure(QStringLiteral("No se pudo escribir el archivo %1: el informe no tiene páginas.").arg(path));
    // The file is written beside the old one under another name and takes its place only when
    // complete; a failure removes what was written and leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(QStringLiteral("No se pudo crear el archivo %1: %2").arg(path, file.errorString()));
    // The writer's message is kept after the file name, so the caller can log why it failed.
    if (Status s = writeKind(output, kind, file); !s) {
        file.cancelWriting();
        return Status::failure(QStringLiteral("No se pudo escribir el archivo %1: %2").arg(path, s.message()));
    }
    // Even a complete write can fail here, when the temporary file cannot take the place of the
    // one at `path`.
    if (!file.commit())
        return Status::failure(QStringLiteral("No se pudo guardar el archivo %1: %2").arg(path, file.errorString()));
    return Status::ok();
}

Status readSavedReport(const QString &path, ReportOutput &output)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("No se pudo abrir el archivo %1: %2").arg(path, file.errorString()));
    // The whole file is read into memory and the detail reader parses the bytes into `output`.
    return detail::readSavedReport(file.readAll(), output);
}

bool exportReport(const ReportOutput &output, ExportKind kind, const QString &directory, const QString &baseName,
                  MessageSink &messages)
{
    // The path joins the directory, the base name and the kind's extension: directory "reportes",
    // base name "Ventas" and Spreadsheet give "reportes/Ventas.xlsx".
    const QString path = QDir(directory).filePath(baseName + exportExtension(kind));
    if (Status s = writeReport(output, kind, path); !s) {
        // The full reason goes only to the log; the user sees a short warning.
        qWarning().noquote() << s.message();
        messages.warn(QStringLiteral("El archivo no puede ser grabado."));
        return false;
    }
    messages.inform(QStringLiteral("El archivo ha sido creado en el directorio ") + path);
    return true;
}

} // namespace k9::reports
