#pragma once

// What a built report would print, read from its bands without laying out a page: the filter
// lines of its title band, and one label of every band of a kind, in printing order.
#include "core/Messages.h"
#include "reports/ReportBands.h"

#include <QMap>
#include <QtTest>
#include <QStringList>

namespace k9::test {

struct PrintedReport
{
    QMap<QString, QString> title;     // label name -> text, of the title band
    QList<reports::ReportBand> bands; // every band after the title, summary included
    QString error;                    // what a band that could not be filled said
};

inline PrintedReport printed(reports::ReportLayout &layout)
{
    PrintedReport out;
    layout.begin();
    for (const reports::ReportLabel &l : layout.titleBand().labels)
        out.title.insert(l.name, l.text);
    reports::ReportBand band;
    while (layout.nextBand(band, out.error))
        out.bands << band;
    return out;
}

// The text of label `label` in each band named `band`.
inline QStringList column(const PrintedReport &report, const QString &band, const QString &label)
{
    QStringList texts;
    for (const reports::ReportBand &b : report.bands) {
        if (b.name != band)
            continue;
        for (const reports::ReportLabel &l : b.labels)
            if (l.name == label)
                texts << l.text;
    }
    return texts;
}

// The one message said: its icon and text.
inline void compareSaid(const ScriptedMessages &messages, MessageKind kind, const QString &text)
{
    QCOMPARE(messages.texts(), QStringList{text});
    QCOMPARE(messages.entries().first().kind, kind);
}

// The texts of label `label` in the bands named `band` of the report built, or, when none are
// expected, no report and "Archivo sin información." said.
inline void comparePrinted(reports::ReportLayout *layout, const ScriptedMessages &messages, const QString &band,
                           const QString &label, const QStringList &expected)
{
    if (expected.isEmpty()) {
        QVERIFY(!layout);
        compareSaid(messages, MessageKind::Information, reports::kNoRows);
        return;
    }
    QVERIFY(layout);
    QVERIFY(messages.entries().isEmpty());
    const PrintedReport report = printed(*layout);
    QCOMPARE(report.error, QString());
    QCOMPARE(column(report, band, label), expected);
}

} // namespace k9::test
