#pragma once

// What the layout tests share: a fixed context (company, time of printing), the bands a layout
// hands out, a label by name, a run on a silent progress, and the comparison of the report
// with its expected text file (written instead when K9_UPDATE_EXPECTED=1) through every file
// the report can be written to.
#include "core/Messages.h"
#include "core/Money.h"
#include "printformats/PdfTools.h"
#include "reports/ReportExport.h"
#include "reports/ReportHeading.h"
#include "reports/ReportRun.h"
#include "reports/TextEstimate.h"
#include "reports/WorkbookReader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace k9::test {

inline reports::ReportContext fixedContext(const QString &caption, const QString &title)
{
    reports::ReportContext c;
    c.company.NombreEmpresa = QStringLiteral("Servicios Técnicos Ávila, C.A.");
    c.company.DireccionEmpresa = QStringLiteral("Av. Francisco de Miranda, Torre Ávila, piso 3, Caracas");
    c.company.TelefonoEmpresa = QStringLiteral("0212-5551234");
    c.company.RifEmpresa = QStringLiteral("J-30123456-7");
    c.company.NitEmpresa = QStringLiteral("0123456789");
    c.printedAt = QDateTime(QDate(2026, 12, 11), QTime(14, 5));
    c.boldHeadings = false;
    c.caption = caption;
    c.title = title;
    return c;
}

inline QList<reports::ReportBand> bandsNamed(const QList<reports::ReportBand> &bands, const QString &name)
{
    QList<reports::ReportBand> out;
    for (const reports::ReportBand &b : bands)
        if (b.name == name)
            out << b;
    return out;
}

// The title band and every band after it, straight from the layout (no engine), in the order
// the engine takes them; `error` gets the message of a band that could not be filled.
struct LayoutBands
{
    reports::ReportBand title;
    QList<reports::ReportBand> rows;
    QString error;

    QStringList names() const
    {
        QStringList out;
        for (const reports::ReportBand &b : rows)
            out << b.name;
        return out;
    }
    QList<reports::ReportBand> named(const QString &name) const { return bandsNamed(rows, name); }
};

inline LayoutBands bandsOf(reports::ReportLayout &layout)
{
    LayoutBands out;
    layout.begin();
    out.title = layout.titleBand();
    reports::ReportBand band;
    while (layout.nextBand(band, out.error))
        out.rows << band;
    return out;
}

inline const reports::ReportLabel *findLabel(const reports::ReportBand &band, const QString &name)
{
    for (const reports::ReportLabel &l : band.labels)
        if (l.name == name)
            return &l;
    return nullptr;
}

inline bool hasLabel(const reports::ReportBand &band, const QString &name)
{
    return findLabel(band, name) != nullptr;
}

// The label named `name` of a band; an empty label when it has none.
inline reports::ReportLabel labelOf(const reports::ReportBand &band, const QString &name)
{
    const reports::ReportLabel *l = findLabel(band, name);
    return l ? *l : reports::ReportLabel{};
}

// The text of a label of a band; "<none>" when the band has no such label.
inline QString cellText(const reports::ReportBand &band, const QString &name)
{
    const reports::ReportLabel *l = findLabel(band, name);
    return l ? l->text : QStringLiteral("<none>");
}

// The filter lines the title band prints (enabled labels among `names`), in band order.
inline QStringList shownFilterLines(const reports::ReportBand &title, const QStringList &names)
{
    QStringList out;
    for (const reports::ReportLabel &l : title.labels)
        if (l.enabled && names.contains(l.name))
            out << l.name;
    return out;
}

// The texts of `bands` wider than their boxes (as the engine measures them), but for the
// free texts ("band/label") that may be cut and the amounts, which the engine widens.
inline QStringList cutTexts(const QList<reports::ReportBand> &bands, const QStringList &freeTexts)
{
    QStringList out;
    for (const reports::ReportBand &b : bands) {
        for (const reports::ReportLabel &l : b.labels) {
            if (!l.enabled || l.grow || l.kind == reports::CellKind::Amount || freeTexts.contains(b.name + u'/' + l.name))
                continue;
            const double width = reports::textWidthUnits(l.text, l.fontSize, l.bold);
            if (width > l.box.width())
                out << QStringLiteral("%1/%2 \"%3\": %4 > %5").arg(b.name, l.name, l.text).arg(width).arg(l.box.width());
        }
    }
    out.removeDuplicates();
    return out;
}

// Runs the layout to the end with nobody watching; false (with a warning naming the messages)
// unless it was laid out without a message.
inline bool runSilently(reports::ReportLayout &layout, reports::ReportOutput &output)
{
    reports::SilentProgress progress;
    ScriptedMessages messages;
    reports::ReportResult result = reports::runReport(layout, progress, messages);
    if (result.outcome != reports::RunOutcome::Done || !messages.entries().isEmpty()) {
        qWarning() << "the report was not laid out:" << messages.texts();
        return false;
    }
    output = result.output;
    return true;
}

// The report laid out by runSilently; an empty report when it was not.
inline reports::ReportOutput laidOut(reports::ReportLayout &layout)
{
    reports::ReportOutput output;
    runSilently(layout, output);
    return output;
}

// The texts of every label the report prints (enabled, not empty), in band order.
inline QList<const reports::ReportLabel *> printedLabels(const reports::ReportOutput &output)
{
    QList<const reports::ReportLabel *> out;
    for (const reports::ReportBand &b : output.bands)
        for (const reports::ReportLabel &l : b.labels)
            if (l.enabled && !l.text.isEmpty())
                out << &l;
    return out;
}

// The text without its spacing: a PDF reader puts its own spaces between the texts of a line
// (none where two of them touch), so only the letters and their order are compared.
inline QString withoutSpacing(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

// The plain text of a rich text file: Unicode escapes (a signed UTF-16 unit each, then "?"),
// escaped braces and backslashes, tabs and line breaks decoded; other control words dropped.
inline QString richTextLetters(const QByteArray &rtf)
{
    QString out;
    static const QRegularExpression word(QStringLiteral("^\\\\([a-z]+)(-?\\d+)? ?"));
    const QString s = QString::fromLatin1(rtf);
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        if (c == u'{' || c == u'}' || c == u'\r' || c == u'\n') {
            ++i;
        } else if (c != u'\\') {
            out += c;
            ++i;
        } else if (i + 1 < s.size() && QStringLiteral("\\{}").contains(s[i + 1])) {
            out += s[i + 1];
            i += 2;
        } else {
            const QRegularExpressionMatch m = word.match(QStringView(s).mid(i));
            if (!m.hasMatch()) {
                ++i;
                continue;
            }
            i += m.capturedLength();
            if (m.captured(1) == u"u") {
                out += QChar(static_cast<char16_t>(static_cast<qint16>(m.captured(2).toInt())));
                if (i < s.size() && s[i] == u'?')
                    ++i;
            } else if (m.captured(1) == u"tab") {
                out += u'\t';
            } else if (m.captured(1) == u"line" || m.captured(1) == u"par") {
                out += u'\n';
            }
        }
    }
    return out;
}

inline QString htmlLetters(const QString &html)
{
    QString out = html;
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return out;
}

// The labels of `output` whose text `holds` says is missing from a file, one line each.
template<typename Holds>
QStringList missingLabels(const reports::ReportOutput &output, Holds holds)
{
    QStringList out;
    for (const reports::ReportLabel *l : printedLabels(output))
        if (!holds(*l))
            out << QStringLiteral("%1 \"%2\"").arg(l->name, l->text);
    out.removeDuplicates();
    return out;
}

// Whether the workbook has the label: a number cell holding its value for amounts, numbers,
// dates and times with a value; else a text cell holding its text.
inline bool workbookHolds(const Workbook &book, const reports::ReportLabel &l)
{
    using reports::CellKind;
    std::optional<double> number;
    if ((l.kind == CellKind::Amount || l.kind == CellKind::Number) && l.value.isValid()) {
        bool ok = false;
        const double v = l.value.metaType() == QMetaType::fromType<Money>() ? l.value.value<Money>().toDouble()
                                                                            : l.value.toDouble(&ok);
        if (ok || l.value.metaType() == QMetaType::fromType<Money>())
            number = v;
    } else if (l.kind == CellKind::Date || l.kind == CellKind::DateTime) {
        QDateTime at = l.value.metaType() == QMetaType::fromType<QDate>() ? l.value.toDate().startOfDay()
                                                                           : l.value.toDateTime();
        if (at.isValid()) {
            const QDateTime origin(QDate(1899, 12, 30), QTime(0, 0));
            const QTime time = l.kind == CellKind::Date ? QTime(0, 0) : at.time();
            number = origin.date().daysTo(at.date()) + time.msecsSinceStartOfDay() / 86400000.0;
        }
    }
    for (const Cell &cell : book.cells) {
        if (number) {
            if (cell.type.isEmpty() && std::abs(cell.value.toDouble() - *number) < 1e-6)
                return true;
        } else if (cell.type == u"s" && cell.value == l.text) {
            return true;
        }
    }
    return false;
}

// Writes the report to every kind of file and checks each against the expected text: the
// text file byte for byte, the saved report read back, the PDF's letters line by line in order,
// and the label texts in the rich text, HTML and spreadsheet files. Empty when all hold.
inline QString differenceInFiles(const reports::ReportOutput &output, const QByteArray &expected)
{
    using reports::ExportKind;
    QTemporaryDir dir;
    const auto pathOf = [&](ExportKind kind) { return dir.filePath(QStringLiteral("informe") + reports::exportExtension(kind)); };
    for (ExportKind kind : {ExportKind::Text, ExportKind::RichText, ExportKind::Spreadsheet, ExportKind::Html,
                            ExportKind::SavedReport, ExportKind::Pdf}) {
        const Status written = reports::writeReport(output, kind, pathOf(kind));
        if (!written.isOk())
            return reports::exportExtension(kind) + QStringLiteral(" not written: ") + written.message();
    }
    const auto bytesOf = [&](ExportKind kind) {
        QFile f(pathOf(kind));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QStringList faults;
    if (bytesOf(ExportKind::Text) != expected)
        faults << QStringLiteral(".Txt differs from the expected file");

    reports::ReportOutput saved;
    const Status read = reports::readSavedReport(pathOf(ExportKind::SavedReport), saved);
    if (!read.isOk())
        faults << QStringLiteral(".MTF not read back: ") + read.message();
    else if (reports::reportAsText(saved).toUtf8() != expected)
        faults << QStringLiteral(".MTF read back prints another text");

    if (havePdfTools()) {
        const QString pdf = withoutSpacing(pdfText(pathOf(ExportKind::Pdf)));
        qsizetype from = 0;
        for (const QString &line : QString::fromUtf8(expected).split(u'\n')) {
            const QString words = withoutSpacing(line);
            if (words.isEmpty())
                continue;
            const qsizetype at = pdf.indexOf(words, from);
            if (at < 0) {
                faults << QStringLiteral(".pdf lacks (after what came before) [%1]").arg(line.simplified());
                break;
            }
            from = at + words.size();
        }
    } else {
        qInfo("pdftotext (poppler-utils) is missing: the PDF file is not read back");
    }

    const QString html = htmlLetters(QString::fromUtf8(bytesOf(ExportKind::Html)));
    const QString rtf = richTextLetters(bytesOf(ExportKind::RichText));
    const Workbook book(pathOf(ExportKind::Spreadsheet));
    const QStringList notInHtml = missingLabels(output, [&](const reports::ReportLabel &l) { return html.contains(l.text); });
    const QStringList notInRtf = missingLabels(output, [&](const reports::ReportLabel &l) { return rtf.contains(l.text); });
    const QStringList notInBook = missingLabels(output, [&](const reports::ReportLabel &l) { return workbookHolds(book, l); });
    if (!notInHtml.isEmpty())
        faults << QStringLiteral(".Html lacks ") + notInHtml.join(QStringLiteral(", "));
    if (!notInRtf.isEmpty())
        faults << QStringLiteral(".Doc lacks ") + notInRtf.join(QStringLiteral(", "));
    if (!notInBook.isEmpty())
        faults << QStringLiteral(".xlsx lacks ") + notInBook.join(QStringLiteral(", "));
    return faults.join(u'\n');
}

// Empty when the report's text equals tests/reports/expected/<name>.txt and every file it is
// written to agrees; else where it differs. With K9_UPDATE_EXPECTED=1 the file is written instead.
inline QString differenceFromExpected(const reports::ReportOutput &output, const QString &name)
{
    const QString path = QStringLiteral(K9_TESTS_DIR "/reports/expected/") + name + QStringLiteral(".txt");
    const QString text = reports::reportAsText(output);
    if (text.isEmpty())
        return QStringLiteral("the report has no text");
    if (qEnvironmentVariableIntValue("K9_UPDATE_EXPECTED") == 1) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("cannot write ") + path;
        out.write(text.toUtf8());
        return {};
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("no expected file ") + path;
    const QByteArray bytes = in.readAll();
    const QStringList expected = QString::fromUtf8(bytes).split(u'\n');
    const QStringList actual = text.split(u'\n');
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QString e = expected.value(i, QStringLiteral("<end>"));
        const QString a = actual.value(i, QStringLiteral("<end>"));
        if (e != a)
            return QStringLiteral("%1 line %2:\nexpected: %3\nactual:   %4").arg(name).arg(i + 1).arg(e, a);
    }
    const QString files = differenceInFiles(output, bytes);
    return files.isEmpty() ? QString() : name + QStringLiteral(":\n") + files;
}

#define K9_COMPARE_EXPECTED(output, name)                                           \
    do {                                                                            \
        const QString difference_ = k9::test::differenceFromExpected(output, name); \
        QVERIFY2(difference_.isEmpty(), qPrintable(difference_));                  \
    } while (false)

} // namespace k9::test
