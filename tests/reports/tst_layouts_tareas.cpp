// The scheduled task report: its columns, the dates that stand for "none", the group names and
// the history printed whole under each task.
#include "LayoutCases.h"

#include "core/CodeLists.h"
#include "core/Regional.h"
#include "reports/Tk9RTareasPen_Rep.h"

#include <QtTest>

using namespace k9;
using namespace k9::reports;
using namespace k9::test;

using namespace k9::test::tasks;
using k9::test::at;
namespace {

// Task group names picked by index; a task whose index falls outside this list prints an empty
// group.
const QStringList kGroups = {QStringLiteral("Taller"), QStringLiteral("Soporte en sitio")};

// Pending tasks up to 11/12/2026, used by the full run and by the band-by-band run.
TaskFilters pendingUntilToday()
{
    TaskFilters f;
    f.status = QStringLiteral("Pendientes");
    f.to = QDate(2026, 12, 11);
    return f;
}

} // namespace

class TestLayoutsTareas : public QObject
{
    Q_OBJECT

private slots:
    void taskList();
    void unsetDates_data();
    void unsetDates();
    void detailOnlyWhenAsked();
    void aLongHistoryIsNeverCut();
};

void TestLayoutsTareas::taskList()
{
    ListCursor<TRegTareas> rows(demoTasks());
    Tk9RTareasPen_Rep layout(fixedContext(QStringLiteral("Tareas Programadas"), QStringLiteral("Tareas Programadas")),
                             pendingUntilToday(), kGroups, true, rows);
    ReportOutput out;
    QVERIFY(runSilently(layout, out));
    K9_COMPARE_EXPECTED(out, QStringLiteral("Tk9RTareasPen_Rep"));

    ListCursor<TRegTareas> again(demoTasks());
    Tk9RTareasPen_Rep direct(fixedContext(QString(), QString()), pendingUntilToday(), kGroups, true, again);
    const LayoutBands b = bandsOf(direct);
    // Only the task bands are kept here, since with the detail switched on a detail band follows
    // each of them.
    const QList<ReportBand> tasks = bandsNamed(b.rows, QStringLiteral("QRTareas"));
    QCOMPARE(tasks.size(), 3);
    QCOMPARE(cellText(tasks[0], QStringLiteral("QRFechaInicio")), QStringLiteral("06/12/2026"));
    QCOMPARE(cellText(tasks[0], QStringLiteral("QRFechaTermino")), QStringLiteral("13/12/2026"));
    QCOMPARE(cellText(tasks[0], QStringLiteral("QRPrioridad")), QStringLiteral("Alta"));
    QCOMPARE(cellText(tasks[0], QStringLiteral("QREstatus")), QStringLiteral("En Proceso"));
    QCOMPARE(cellText(tasks[0], QStringLiteral("QRGrupo")), QStringLiteral("Taller"));
    QCOMPARE(cellText(tasks[1], QStringLiteral("QRGrupo")), QStringLiteral("Soporte en sitio"));
    QCOMPARE(cellText(tasks[1], QStringLiteral("QRPrioridad")), QStringLiteral("Media"));
    QCOMPARE(cellText(tasks[1], QStringLiteral("QREstatus")), QStringLiteral("Pendiente"));
    // A group index outside the list names no group.
    QCOMPARE(cellText(tasks[2], QStringLiteral("QRGrupo")), QString());
    QCOMPARE(cellText(tasks[2], QStringLiteral("QRPrioridad")), QStringLiteral("Baja"));
    QCOMPARE(cellText(tasks[2], QStringLiteral("QREstatus")), QStringLiteral("Finalizada"));
    // The progress maximum counts tasks, and only task bands advance it; detail bands do not step
    // progress.
    QCOMPARE(direct.progressMaximum(), 3);
    for (const ReportBand &band : b.rows)
        QCOMPARE(band.stepsProgress, band.name == QLatin1String("QRTareas"));
}

void TestLayoutsTareas::unsetDates_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("printed");
    // Null, day 0 and the exact serial 39899 all print as empty. The same calendar day at 10:00
    // and the next serial, 39900, print as dates, and so does day 1 (31/12/1899).
    QTest::newRow("null") << QDateTime() << QString();
    QTest::newRow("day 0") << fromDaySerial(0) << QString();
    QTest::newRow("day 39899") << fromDaySerial(39899) << QString();
    QTest::newRow("27/03/2009 at 10:00") << at(2009, 3, 27, 10) << QStringLiteral("27/03/2009");
    QTest::newRow("the day after 39899") << fromDaySerial(39900) << QStringLiteral("28/03/2009");
    QTest::newRow("the day after 0") << fromDaySerial(1) << QStringLiteral("31/12/1899");
    // A time late in the day still prints as its own date, with no rollover to the next.
    QTest::newRow("late in the day") << at(2026, 12, 11, 23, 59) << QStringLiteral("11/12/2026");
}

void TestLayoutsTareas::unsetDates()
{
    QFETCH(QDateTime, date);
    QFETCH(QString, printed);
    // Both dates of one demo task are replaced, so the start and end cells must print the same
    // text.
    TRegTareas t = demoTasks().first();
    t.startDate = date;
    t.endDate = date;
    ListCursor<TRegTareas> rows({t});
    // Empty filters and the detail switched off give exactly one band for the single task.
    Tk9RTareasPen_Rep layout(fixedContext(QString(), QString()), {}, kGroups, false, rows);
    const LayoutBands b = bandsOf(layout);
    QCOMPARE(b.rows.size(), 1);
    QCOMPARE(cellText(b.rows[0], QStringLiteral("QRFechaInicio")), printed);
    QCOMPARE(cellText(b.rows[0], QStringLiteral("QRFechaTermino")), printed);
}

void TestLayoutsTareas::detailOnlyWhenAsked()
{
    for (const bool include : {false, true}) {
        ListCursor<TRegTareas> rows(demoTasks());
        // Runs once without and once with the detail. An empty group list is passed, since this
        // case reads no group cell.
        Tk9RTareasPen_Rep layout(fixedContext(QString(), QString()), {}, {}, include, rows);
        const LayoutBands b = bandsOf(layout);
        QStringList names;
        for (const ReportBand &band : b.rows)
            names << band.name;
        const QString t = QStringLiteral("QRTareas");
        const QString d = QStringLiteral("QRBandDetalle");
        // With the detail, each of the three tasks is followed by its detail band; without it,
        // only task bands appear.
        QCOMPARE(names, include ? QStringList({t, d, t, d, t, d}) : QStringList({t, t, t}));
        if (!include)
            continue;
        const ReportLabel *memo = findLabel(b.rows[1], QStringLiteral("QRDetalle"));
        QVERIFY(memo);
        // The history memo must grow to fit its text. The text opens with a header of date, user
        // and description, then a blank line, then the log.
        QVERIFY(memo->grow);
        QCOMPARE(memo->text, QStringLiteral(" #Fecha :06/12/2026 Usuario : ADMIN Descripción: Seguir el teclado "
                                            "enviado a Servitec\n\nLlamar a Servitec el jueves si no hay respuesta."));
        // The heading label keeps its leading space.
        QCOMPARE(cellText(b.rows[1], QStringLiteral("QRLabelDetalle")), QStringLiteral(" Detalle"));
    }
}

void TestLayoutsTareas::aLongHistoryIsNeverCut()
{
    // A history longer than a page, and a line too long for the box.
    QStringList lines;
    for (int i = 1; i <= 90; ++i)
        lines << QStringLiteral("Llamada %1: el cliente pregunta por su equipo.").arg(i);
    // The last line holds three 40-character words, longer than the box can fit on a line.
    lines << QStringLiteral("Fin: ") + QString(40, u'x') + u' ' + QString(40, u'y') + u' ' + QString(40, u'z')
                 + QStringLiteral(" último");
    TRegTareas t = demoTasks().first();
    // Joined with CRLF, so the history reaches the layout with Windows line ends.
    t.log = lines.join(QStringLiteral("\r\n"));
    // A second task follows the long one, so the check can confirm that printing resumes after the
    // history ends.
    QList<TRegTareas> list = {t, demoTasks()[1]};
    ListCursor<TRegTareas> rows(list);
    Tk9RTareasPen_Rep layout(fixedContext(QStringLiteral("Tareas"), QStringLiteral("Tareas")), {}, {}, true, rows);
    ReportOutput out;
    QVERIFY(runSilently(layout, out));
    QVERIFY(out.pages.size() >= 2);
    const QString text = reportAsText(out);
    // Each of the 90 lines must appear somewhere in the output, whichever page it lands on.
    for (int i = 1; i <= 90; ++i)
        QVERIFY2(text.contains(QStringLiteral("Llamada %1: el cliente pregunta por su equipo.").arg(i)),
                 qPrintable(QString::number(i)));
    // Each long word must be found whole in the text, so wrapping neither splits nor drops its
    // characters.
    for (const QString &word : {QString(40, u'x'), QString(40, u'y'), QString(40, u'z'), QStringLiteral("último")})
        QVERIFY2(text.contains(word), qPrintable(word));
    // The task after it still prints, after the whole history.
    const qsizetype last = text.indexOf(QStringLiteral("último"));
    // The second task's description must come after the last word of the first task's history.
    QVERIFY(text.indexOf(QStringLiteral("Llamar a la cliente para aprobar el presupuesto")) > last);
}

QTEST_MAIN(TestLayoutsTareas)
#include "tst_layouts_tareas.moc"
