#pragma once

// What a built report would print, read from its bands without laying out a page: the filter
// lines of its title band, and one label of every band of a kind, in printing order.
#include "core/Messages.h"
#include "reports/ReportBands.h"

#include <QMap>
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

// Each message as "i: text", "w: text", "e: text" (information, warning, error).
inline QStringList said(const ScriptedMessages &messages)
{
    QStringList out;
    for (const auto &e : messages.entries()) {
        const char *kind = e.kind == MessageKind::Information ? "i"
                           : e.kind == MessageKind::Warning   ? "w"
                           : e.kind == MessageKind::Error     ? "e"
                                                              : "q";
        out << QString::fromLatin1(kind) + QStringLiteral(": ") + e.text;
    }
    return out;
}

} // namespace k9::test
