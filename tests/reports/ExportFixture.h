/*
 * Builds one in-memory report output for the export file tests, and small helpers to list, read
 * and write what an export leaves on disk. exportFixture assembles a title band, two detail bands
 * and a summary band, plus one laid-out page repeating some of their texts. Every label comes from
 * exportLabel, which fixes each vertical box so callers only shift it. The texts carry accents and
 * characters such as &, <, >, quotes, braces and a backslash. The file helpers return an empty
 * result or false when the file system fails.
 */
#pragma once

// A small report for the file tests: a title band with the company, title and column titles,
// two detail rows (a code with leading zeros, a date, a date and time, amounts, a number), a
// summary row and a disabled label; one page holding the same texts.
#include "reports/ReportExport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

namespace k9::test {

// Builds a label 14 high at top 1, named from its left edge alone: left 0 gives "L0" and left 100
// gives "L100", so labels sharing a left edge share a name.
inline reports::ReportLabel exportLabel(const QString &text, double left, double width, reports::CellKind kind,
                                        const QVariant &value, HAlign align = HAlign::Left, bool bold = false)
{
    reports::ReportLabel l;
    l.name = QStringLiteral("L%1").arg(left);
    l.box = QRectF(left, 1, width, 14);
    l.text = text;
    l.kind = kind;
    l.value = value;
    l.align = align;
    l.bold = bold;
    return l;
}

inline reports::ReportOutput exportFixture()
{
    using namespace k9::reports;
    ReportOutput out;
    out.caption = QStringLiteral("Documentos & Año <2024>");

    ReportBand title;
    title.kind = BandKind::Title;
    title.name = QStringLiteral("QRTitulo");
    title.height = 60;
    ReportLabel company = exportLabel(QStringLiteral("Compañía {Norte} \\ Sur"), 0, 300, CellKind::Text, {},
                                      HAlign::Left, true);
    // The company goes to the top of the 60-high title band and the heading to 20; the column
    // titles follow at 41 and end at 55, just above the rule.
    company.box.moveTop(0);
    ReportLabel heading = exportLabel(QStringLiteral("Listado <de> documentos & \"otros\""), 0, 300, CellKind::Text, {});
    heading.box.moveTop(20);
    title.labels << company << heading;
    const QList<ReportLabel> titles{
        exportLabel(QStringLiteral(" Código"), 0, 80, CellKind::Text, {}),
        exportLabel(QStringLiteral("Fecha"), 100, 80, CellKind::Text, {}),
        exportLabel(QStringLiteral("Monto"), 200, 80, CellKind::Text, {}, HAlign::Right),
        exportLabel(QStringLiteral("Cantidad"), 300, 60, CellKind::Text, {}, HAlign::Right),
    };
    // Iterates by value, so each copy is moved and marked as a heading while the const list stays
    // as built.
    for (ReportLabel t : titles) {
        t.box.moveTop(41);
        t.heading = true;
        title.labels << t;
    }
    // A zero-height rule at 56 from 0 to 360, the right edge of the last column title (300 + 60).
    title.rules << ReportRule{QRectF(0, 56, 360, 0)};

    ReportBand first;
    first.kind = BandKind::Detail;
    first.name = QStringLiteral("QRDetalle");
    first.height = 16;
    first.stepsProgress = true;
    first.labels = {
        exportLabel(QStringLiteral("00000020"), 0, 80, CellKind::Code, QStringLiteral("00000020")),
        exportLabel(QStringLiteral("05/03/2024"), 100, 80, CellKind::Date, QDate(2024, 3, 5)),
        // Drawn out of order: the files go by position.
        exportLabel(QStringLiteral("7"), 300, 60, CellKind::Number, qint64(7), HAlign::Right),
        exportLabel(QStringLiteral("1.234,50"), 200, 80, CellKind::Amount,
                    QVariant::fromValue(Money::fromRaw(12'345'000)), HAlign::Right),
        exportLabel(QStringLiteral("oculto"), 400, 60, CellKind::Text, QStringLiteral("oculto")),
    };
    // The disabled label is the last one, at left 400; the second detail band replaces all labels,
    // so only the first row carries it.
    first.labels.last().enabled = false;

    // The copy keeps kind, name, height and stepsProgress; its three labels put a date and time
    // where the first row has a date, and drop the number cell.
    ReportBand second = first;
    second.labels = {
        exportLabel(QStringLiteral("00000021"), 0, 80, CellKind::Code, QStringLiteral("00000021")),
        exportLabel(QStringLiteral("05/03/2024 02:30 PM"), 100, 80, CellKind::DateTime,
                    QDateTime(QDate(2024, 3, 5), QTime(14, 30))),
        exportLabel(QStringLiteral("-7,25"), 200, 80, CellKind::Amount, QVariant::fromValue(Money::fromRaw(-72'500)),
                    HAlign::Right),
    };

    ReportBand summary;
    summary.kind = BandKind::Summary;
    summary.name = QStringLiteral("QRResumen");
    summary.height = 16;
    // The summary amount is the sum of the two detail amounts: 1.234,50 + -7,25 = 1.227,25, and
    // the raw values agree, 12 345 000 − 72 500 = 12 272 500.
    summary.labels = {
        exportLabel(QStringLiteral("TOTAL :"), 100, 80, CellKind::Text, {}),
        exportLabel(QStringLiteral("1.227,25"), 200, 80, CellKind::Amount,
                    QVariant::fromValue(Money::fromRaw(12'272'500)), HAlign::Right, true),
    };
    out.bands = {title, first, second, summary};

    LaidOutPage page;
    page.size = QSizeF(215.9, 279.4);
    // Each call appends a 60 × 5 one-line item to the captured page; the page is copied into
    // out.pages only after all four calls.
    auto text = [&page](const QString &t, double left, double top, HAlign align = HAlign::Left) {
        PageItem item;
        item.box = QRectF(left, top, 60, 5);
        item.lines = {t};
        item.align = align;
        page.items << item;
    };
    text(QStringLiteral("Compañía {Norte} \\ Sur"), 10, 10);
    text(QStringLiteral("00000020"), 10, 30);
    text(QStringLiteral("1.234,50"), 80, 30, HAlign::Right);
    text(QStringLiteral("TOTAL :"), 40, 40);
    out.pages = {page};
    return out;
}

// Every file and directory under `root`, relative to it, in order.
inline QStringList entriesUnder(const QString &root)
{
    QStringList out;
    // Hidden and system entries are included and . and .. left out; sorting makes the result
    // independent of the iterator's order.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // An unreadable file and an empty file both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // WriteOnly truncates an existing file; the result is true only when it opens and every byte
    // is written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace k9::test
