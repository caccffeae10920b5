// The spreadsheet (".xlsx"): one worksheet, a row per row of labels of every band and a cell
// per label in the report's columns (see ColumnGrid). Amounts and numbers are number cells,
// dates date cells, codes and texts string cells (a code "00000020" keeps its zeros).
#include "reports/ExportWriters.h"

#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <optional>

namespace k9::reports::detail {

namespace {

// A worksheet's name: at most 31 characters, none of : \ / ? * [ ].
QByteArray sheetName(const QString &caption)
{
    // Builds the name by dropping the characters a worksheet name cannot hold, the apostrophe and
    // every control character below U+0020, then trims it and cuts it to 31 UTF-16 units.
    QString name;
    for (const QChar c : caption) {
        if (!QStringLiteral(":\\/?*[]'").contains(c) && c.unicode() >= 0x20)
            name += c;
    }
    name = name.trimmed().left(31);
    // A caption with nothing left, such as "[*]", names the sheet "Reporte", so
    // workbook_add_worksheet never gets an empty name.
    return name.isEmpty() ? QByteArrayLiteral("Reporte") : name.toUtf8();
}

// The cell formats of one workbook, made once in writeWorkbook and shared by every cell; a null
// format writes the default style.
struct Formats
{
    lxw_format *amount = nullptr;
    lxw_format *amountBold = nullptr;
    lxw_format *date = nullptr;
    lxw_format *dateTime = nullptr;
    lxw_format *bold = nullptr;
};

// Money and the integer and double types give a number; any other type, strings included, gives
// nothing, and writeCell then writes the label's text.
std::optional<double> numberOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>().toDouble();
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

// A QDate becomes midnight of that day; any other type leaves `at` invalid, and a year outside
// 1900..9999 also gives nothing, so the cell falls back to text.
std::optional<QDateTime> dateOf(const QVariant &value)
{
    QDateTime at;
    if (value.metaType() == QMetaType::fromType<QDate>())
        at = value.toDate().startOfDay();
    else if (value.metaType() == QMetaType::fromType<QDateTime>())
        at = value.toDateTime();
    // The workbook's dates begin in 1900.
    if (!at.isValid() || at.date().year() < 1900 || at.date().year() > 9999)
        return std::nullopt;
    return at;
}

lxw_error writeCell(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column, const ReportLabel &label,
                    const Formats &formats)
{
    // Amount, Number and date labels write a typed cell only when their value converts; otherwise
    // they break out to the string write below.
    switch (label.kind) {
    case CellKind::Amount:
        if (const auto number = numberOf(label.value))
            return worksheet_write_number(sheet, row, column, *number,
                                          label.bold ? formats.amountBold : formats.amount);
        break;
    case CellKind::Number:
        if (const auto number = numberOf(label.value))
            return worksheet_write_number(sheet, row, column, *number, label.bold ? formats.bold : nullptr);
        break;
    case CellKind::Date:
    case CellKind::DateTime:
        if (const auto at = dateOf(label.value)) {
            // A Date cell is always written at midnight; seconds go as whole seconds.
            const QTime time = label.kind == CellKind::Date ? QTime(0, 0) : at->time();
            lxw_datetime when{at->date().year(), at->date().month(), at->date().day(), time.hour(), time.minute(),
                              static_cast<double>(time.second())};
            return worksheet_write_datetime(sheet, row, column, &when,
                                            label.kind == CellKind::Date ? formats.date : formats.dateTime);
        }
        break;
    // Codes are always strings, so "00000020" is not turned into the number 20.
    case CellKind::Code:
    case CellKind::Text:
        break;
    }
    const QByteArray text = label.text.toUtf8();
    return worksheet_write_string(sheet, row, column, text.constData(), label.bold ? formats.bold : nullptr);
}

Status failure(lxw_error error)
{
    return Status::failure(QStringLiteral("No se pudo escribir la hoja de cálculo: %1")
                               .arg(QString::fromUtf8(lxw_strerror(error))));
}

// Creates the workbook at `path`, writes each label row of each band as one sheet row, sets column
// widths and closes it, returning the first error met.
Status writeWorkbook(const ReportOutput &output, const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *book = workbook_new(file.constData());
    if (book == nullptr)
        return Status::failure(QStringLiteral("No se pudo crear la hoja de cálculo %1.").arg(path));
    QByteArray title = output.caption.toUtf8();
    lxw_doc_properties properties{};
    properties.title = title.data();
    workbook_set_properties(book, &properties);

    const QByteArray name = sheetName(output.caption);
    lxw_worksheet *sheet = workbook_add_worksheet(book, name.constData());
    Formats formats;
    formats.amount = workbook_add_format(book);
    format_set_num_format(formats.amount, "#,##0.00");
    formats.amountBold = workbook_add_format(book);
    format_set_num_format(formats.amountBold, "#,##0.00");
    format_set_bold(formats.amountBold);
    formats.date = workbook_add_format(book);
    format_set_num_format(formats.date, "dd/mm/yyyy");
    formats.dateTime = workbook_add_format(book);
    format_set_num_format(formats.dateTime, "dd/mm/yyyy hh:mm");
    formats.bold = workbook_add_format(book);
    format_set_bold(formats.bold);

    // All bands share one grid, so a sheet column holds one left edge throughout.
    const ColumnGrid grid(output.bands);
    QList<double> widths; // in characters, from the labels' widths (about 7 units a character)
    lxw_error error = LXW_NO_ERROR;
    lxw_row_t row = 0;
    for (const ReportBand &band : output.bands) {
        for (const LabelRow &labels : labelRows(band)) {
            int next = 0;
            for (const ReportLabel *label : labels.labels) {
                // `next` keeps two labels of one row out of one cell: if the grid puts both in
                // column 2, the second goes to column 3.
                const int column = std::max(grid.columnOf(*label), next);
                next = column + 1;
                // An empty label writes no cell and widens no column, yet still takes its column
                // from `next`.
                if (label->text.isEmpty())
                    continue;
                // After the first failed write no more cells are written; that error is kept for
                // the result.
                if (error == LXW_NO_ERROR)
                    error = writeCell(sheet, row, static_cast<lxw_col_t>(column), *label, formats);
                while (widths.size() <= column)
                    widths.append(0);
                // Text labels of the title band set no width, so a long title does not widen its
                // column; a label 140 units wide asks for 20 characters.
                if (label->kind != CellKind::Text || band.kind != BandKind::Title)
                    widths[column] = std::max(widths[column], label->box.width() / 7);
            }
            ++row;
        }
    }
    // Columns no label widened keep the default width; others are clamped to 4..60 characters, so
    // 3.2 becomes 4 and 90 becomes 60.
    for (qsizetype c = 0; c < widths.size() && error == LXW_NO_ERROR; ++c) {
        if (widths[c] > 0)
            error = worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                         std::clamp(widths[c], 4.0, 60.0), nullptr);
    }
    // The workbook is written (and freed) when closed, even after an error.
    const lxw_error closed = workbook_close(book);
    if (error != LXW_NO_ERROR)
        return failure(error);
    if (closed != LXW_NO_ERROR)
        return failure(closed);
    return Status::ok();
}

} // namespace

// The temporary directory and the workbook in it are removed when `dir` is destroyed, on every
// return path.
Status writeSpreadsheet(const ReportOutput &output, QIODevice &out)
{
    // The library writes to a file name: the workbook is made in a private directory and its
    // bytes copied to `out`.
    QTemporaryDir dir;
    if (!dir.isValid())
        return Status::failure(QStringLiteral("No se pudo crear un directorio temporal: %1").arg(dir.errorString()));
    const QString path = dir.filePath(QStringLiteral("reporte.xlsx"));
    if (Status s = writeWorkbook(output, path); !s)
        return s;
    QFile book(path);
    if (!book.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("No se pudo leer la hoja de cálculo: %1").arg(book.errorString()));
    const QByteArray bytes = book.readAll();
    // A short write, such as on a full disk, fails with the device's own error text.
    if (out.write(bytes) != bytes.size())
        return Status::failure(out.errorString());
    return Status::ok();
}

} // namespace k9::reports::detail
