#pragma once

// What the document layout tests share: the fixed company and time, the bands a layout hands
// out, a label by name, and the comparison with an expected text file.

#include "core/Messages.h"
#include "reports/ReportExport.h"
#include "reports/ReportHeading.h"
#include "reports/ReportRun.h"
#include "reports/TextEstimate.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QtTest>

namespace k9::test {

inline reports::ReportContext fixedContext(const QString &caption, const QString &title)
{
    reports::ReportContext c;
    c.company = {QStringLiteral("Servicios Técnicos Andinos, C.A."),
                 QStringLiteral("Av. Principal de Los Ruices, Edif. Tamanaco, Caracas"),
                 QStringLiteral("0212-555.12.34"), QStringLiteral("J-30123456-7"), QStringLiteral("0123456789")};
    c.printedAt = QDateTime(QDate(2026, 12, 11), QTime(14, 5));
    c.caption = caption;
    c.title = title;
    return c;
}

// The bands after the title, in order, as the engine would take them; `error` gets the
// message of a band that could not be filled.
struct Drained
{
    QList<reports::ReportBand> bands;
    QString error;

    QStringList names() const
    {
        QStringList out;
        for (const reports::ReportBand &b : bands)
            out << b.name;
        return out;
    }
    QList<reports::ReportBand> named(const QString &name) const
    {
        QList<reports::ReportBand> out;
        for (const reports::ReportBand &b : bands)
            if (b.name == name)
                out << b;
        return out;
    }
};

inline Drained drain(reports::ReportLayout &layout)
{
    Drained d;
    layout.begin();
    layout.titleBand();
    reports::ReportBand band;
    while (layout.nextBand(band, d.error))
        d.bands << band;
    return d;
}

// The label named `name` of a band; an empty label (and a failed check) when it has none.
inline reports::ReportLabel labelOf(const reports::ReportBand &band, const QString &name)
{
    for (const reports::ReportLabel &l : band.labels)
        if (l.name == name)
            return l;
    return {};
}

inline bool hasLabel(const reports::ReportBand &band, const QString &name)
{
    for (const reports::ReportLabel &l : band.labels)
        if (l.name == name)
            return true;
    return false;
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

// The report laid out by the engine, with nothing asked and a progress that never stops.
inline reports::ReportOutput laidOut(reports::ReportLayout &layout)
{
    reports::SilentProgress progress;
    ScriptedMessages messages;
    reports::ReportResult result = reports::runReport(layout, progress, messages);
    if (result.outcome != reports::RunOutcome::Done)
        qWarning("the report did not run to its end: %s", qPrintable(messages.texts().join(u'\n')));
    return result.output;
}

// Compares the report's text with tests/reports/expected/<name>.txt, or writes that file when
// K9_UPDATE_EXPECTED=1. The first differing line is named on failure.
inline bool matchesExpected(const reports::ReportOutput &output, const QString &name, QString &why)
{
    const QString actual = reports::reportAsText(output);
    const QString path = QStringLiteral(K9_TESTS_DIR "/reports/expected/") + name + QStringLiteral(".txt");
    if (qEnvironmentVariableIntValue("K9_UPDATE_EXPECTED") == 1) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            why = QStringLiteral("cannot write ") + path;
            return false;
        }
        out.write(actual.toUtf8());
        return true;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("no expected file ") + path;
        return false;
    }
    const QString expected = QString::fromUtf8(in.readAll());
    if (expected == actual)
        return true;
    const QStringList a = actual.split(u'\n');
    const QStringList e = expected.split(u'\n');
    for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i) {
        const QString al = a.value(i), el = e.value(i);
        if (al != el) {
            why = QStringLiteral("%1 line %2:\n expected: [%3]\n actual:   [%4]").arg(name).arg(i + 1).arg(el, al);
            return false;
        }
    }
    why = name + QStringLiteral(": differs");
    return false;
}

} // namespace k9::test

#define K9_COMPARE_EXPECTED(output, name)                                                   \
    do {                                                                                    \
        QString why_;                                                                       \
        QVERIFY2(::k9::test::matchesExpected((output), (name), why_), qPrintable(why_));   \
    } while (false)
