#pragma once

// What the tests of the list layouts share: a fixed context (company, time of printing), the
// bands a layout hands out, a label by name, a run on a silent progress, and the comparison of
// the report's text form with its expected file (written instead when K9_UPDATE_EXPECTED=1).
#include "core/Messages.h"
#include "reports/ReportExport.h"
#include "reports/ReportHeading.h"
#include "reports/ReportRun.h"

#include <QFile>
#include <QStringList>
#include <QtTest>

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

// The title band and every band after it, straight from the layout (no engine).
struct LayoutBands
{
    reports::ReportBand title;
    QList<reports::ReportBand> rows;
    QString error;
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

// The text of a label of a band; "<none>" when the band has no such label.
inline QString cellText(const reports::ReportBand &band, const QString &name)
{
    const reports::ReportLabel *l = findLabel(band, name);
    return l ? l->text : QStringLiteral("<none>");
}

inline QList<reports::ReportBand> bandsNamed(const QList<reports::ReportBand> &bands, const QString &name)
{
    QList<reports::ReportBand> out;
    for (const reports::ReportBand &b : bands)
        if (b.name == name)
            out << b;
    return out;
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

// Empty when the report's text equals tests/reports/expected/<name>.txt; else where it differs.
// With K9_UPDATE_EXPECTED=1 the file is written instead.
inline QString differenceFromExpected(const reports::ReportOutput &output, const QString &name)
{
    const QString path = QStringLiteral(K9_TESTS_DIR "/reports/expected/") + name + QStringLiteral(".txt");
    const QString text = reports::reportAsText(output);
    if (text.isEmpty())
        return QStringLiteral("the report has no text");
    if (qEnvironmentVariableIntValue("K9_UPDATE_EXPECTED") == 1) {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("cannot write ") + path;
        out.write(text.toUtf8());
        return {};
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("no expected file ") + path;
    const QStringList expected = QString::fromUtf8(in.readAll()).split(u'\n');
    const QStringList actual = text.split(u'\n');
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QString e = expected.value(i, QStringLiteral("<end>"));
        const QString a = actual.value(i, QStringLiteral("<end>"));
        if (e != a)
            return QStringLiteral("%1 line %2:\nexpected: %3\nactual:   %4").arg(name).arg(i + 1).arg(e, a);
    }
    return {};
}

#define K9_COMPARE_EXPECTED(output, name)                                         \
    do {                                                                          \
        const QString difference_ = k9::test::differenceFromExpected(output, name); \
        QVERIFY2(difference_.isEmpty(), qPrintable(difference_));                 \
    } while (false)

} // namespace k9::test
