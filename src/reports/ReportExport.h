#pragma once

#include "core/Messages.h"
#include "data/Status.h"
#include "reports/ReportRun.h"

#include <QString>

namespace k9::reports {

// The files a report is written to. The spreadsheet is an .xlsx workbook (amounts as
// numbers, dates as dates, codes as text); the saved report keeps the laid-out pages and
// reads back into the preview.
enum class ExportKind { Text, RichText, Spreadsheet, Html, SavedReport, Pdf };

// ".Txt", ".Doc", ".xlsx", ".Html", ".MTF", ".pdf".
QString exportExtension(ExportKind kind);

// The report as text, line by line and page by page (the text file and the tests' expected
// files), on a grid of characters 1.5 mm wide:
// - line k of a Text item is at its top + k * lineHeightMm(fontSize); bar code digits print
//   like a centred text; lines, frames and boxes print nothing;
// - texts are sorted top to bottom; those within 1 mm of a line's first text share the line,
//   sorted there by their left edge;
// - a left-aligned text starts at column round(left / 1.5), a right-aligned one ends at column
//   round(right / 1.5), a centred one is centred on its box; a text never starts before the
//   end of the one before it plus one space;
// - trailing spaces are trimmed, every line ends with "\n", and every page but the last is
//   followed by a line "\f" (form feed).
QString reportAsText(const ReportOutput &output);

// Writes the report to `path` through a temporary file that replaces the old one only when
// the whole file was written: a failed write leaves an older file of that name as it was and
// no temporary file behind.
// - Text: reportAsText in UTF-8.
// - RichText: a paragraph per row of labels (tops within 2 units), the labels on tab stops at
//   their places, on the report's paper; braces and backslashes escaped,
//   every letter beyond ASCII as a Unicode escape.
// - Spreadsheet, Html: a row per row of labels and a column per distinct left edge of the
//   labels; the spreadsheet keeps amounts and numbers as numbers, dates as dates, codes and
//   texts as text.
// - SavedReport: see readSavedReport.
// - Pdf: the pages, titled with the caption.
Status writeReport(const ReportOutput &output, ExportKind kind, const QString &path);

// Reads a saved report (".MTF", described in docs/saved-report.md) back, equal to the report
// written. Any other file, a later version of the form or a damaged one is refused with a
// message saying why, and `output` is left as it was.
Status readSavedReport(const QString &path, ReportOutput &output);

// Writes `directory`/`baseName` + extension and tells the user: "El archivo ha sido creado en
// el directorio " + path (information), or "El archivo no puede ser grabado." (warning).
bool exportReport(const ReportOutput &output, ExportKind kind, const QString &directory, const QString &baseName,
                  MessageSink &messages);

} // namespace k9::reports
