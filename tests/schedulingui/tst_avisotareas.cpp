// The reminder window after the log-in, offscreen: the lists behind the tabs, what a tab
// change swaps, the flags its creation clears, and "&Imprimir" to the printer.
#include "controls/ListDrawing.h"
#include "controls/VorelList.h"
#include "core/CodeLists.h"
#include "core/Globals.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "printformats/PdfTools.h"
#include "scheduling/SchedulingData.h"
#include "scheduling/ui/Tk9AvisoTareasForm.h"
#include "support/FocusKeys.h"
#include "support/FormChildren.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"
#include "workspace/WorkspaceBuilder.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

using namespace k9;
using namespace k9::scheduling;
using test::namedChild;

namespace {

// A Wednesday, which the form shows as "Día Miercoles".
const QDate kToday(2026, 12, 16); // a Wednesday

// A date-time dayOffset days from kToday, at 10:00 unless an hour is given.
QDateTime on(int dayOffset, int hour = 10)
{
    return QDateTime(kToday.addDays(dayOffset), QTime(hour, 0));
}

QStringList headerTexts(const QHeaderView *header)
{
    QStringList texts;
    for (int i = 0; i < header->count(); ++i)
        texts << header->model()->headerData(i, Qt::Horizontal).toString();
    return texts;
}

QList<int> headerWidths(const QHeaderView *header)
{
    QList<int> widths;
    for (int i = 0; i < header->count(); ++i)
        widths << header->sectionSize(i);
    return widths;
}

// Each item's text holds its columns joined by tabs.
QStringList rowsOf(const QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

} // namespace

class TestAvisoTareas : public QObject
{
    Q_OBJECT

    test::StrictMessages m_messages;
    // Declared after m_messages, which members build in declaration order, so the sink exists
    // first.
    MessageSinkGuard m_guard{&m_messages};
    // Snapshot of the global options, taken when the test object is built. Tests and the form
    // change FC_AVISOCITAS and FC_AVISOTAREA, and cleanup puts them back.
    ModuleOptions m_saved = options();
    // Each test gets a new scratch workspace, so the rows inserted in one test never reach
    // another.
    std::unique_ptr<test::ScratchDir> m_scratch;
    std::shared_ptr<Database> m_db;

    qint64 insert(const QString &table, const FieldValues &values)
    {
        qint64 id = 0;
        const Status s = insertRow(*m_db, table, values, &id);
        // The helper returns an id and can't use QVERIFY, so a fixture row that fails to insert
        // aborts the whole run.
        if (!s)
            qFatal("%s", qPrintable(s.message()));
        return id;
    }

    void appointment(const QString &rma, const QDateTime &when, const QString &contact)
    {
        // The serial is "SN-" plus the last two characters of the document, e.g. "00000031" gives
        // "SN-31". Product IMP-1 shows as "SN-31/Impresora" once fillDue stocks it.
        insert(QStringLiteral("k9RMACitas"), {{QStringLiteral("RMC_FECHAPROG"), when},
                                               {QStringLiteral("RMC_CODPRO"), QStringLiteral("IMP-1")},
                                               {QStringLiteral("RMC_SERIAL"), QStringLiteral("SN-") + rma.right(2)},
                                               {QStringLiteral("RMC_FROMK9"), false},
                                               {QStringLiteral("RMC_RMA"), rma},
                                               {QStringLiteral("RMC_CONTACTO"), contact},
                                               {QStringLiteral("RMC_STATUS"), int(AppointmentStatus::Pendiente)}});
    }

    void task(const QString &description, const QDateTime &start, int group, const QString &rma)
    {
        // Every task is EnProceso and Alta, created 30 days back. Its history text "Seguimiento
        // inicial" is what the printed detail must show.
        insert(QStringLiteral("k9RMATareas"), {{QStringLiteral("FT_FECHACREACION"), on(-30)},
                                                {QStringLiteral("FT_FECHAINICIO"), start},
                                                {QStringLiteral("FT_GRUPO"), group},
                                                {QStringLiteral("FT_PRIORIDAD"), int(TaskPriority::Alta)},
                                                {QStringLiteral("FT_STATUS"), int(TaskStatus::EnProceso)},
                                                {QStringLiteral("FT_DESCRIPCION"), description},
                                                {QStringLiteral("FT_RMA"), rma},
                                                {QStringLiteral("FT_TAREA"), QStringLiteral("Seguimiento inicial")},
                                                {QStringLiteral("FT_USER"), QStringLiteral("DEMO")}});
    }

    // Two appointments and three tasks due.
    void fillDue()
    {
        // The inventory row supplies "Impresora", the description of IMP-1 in the appointment
        // rows.
        insert(QStringLiteral("k9RMAInventario"), {{QStringLiteral("FIR_CODIGO"), QStringLiteral("IMP-1")},
                                                   {QStringLiteral("FIR_DESCRIPCION"), QStringLiteral("Impresora")}});
        // The appointments fall on today at 10:00 and two days back. The tasks start three days
        // back, yesterday and today at 08:00, all on or before kToday.
        appointment(QStringLiteral("00000031"), on(0, 10), QStringLiteral("Ana Pérez"));
        appointment(QStringLiteral("00000032"), on(-2), QStringLiteral("Luis Díaz"));
        task(QStringLiteral("Cambiar fusor"), on(-3), 2, QStringLiteral("00000041"));
        task(QStringLiteral("Llamar al cliente"), on(-1), 0, QStringLiteral("00000042"));
        task(QStringLiteral("Pedir repuesto"), on(0, 8), 1, QStringLiteral("00000043"));
    }

private slots:
    void init()
    {
        m_messages.restart();
        m_scratch = std::make_unique<test::ScratchDir>();
        // A freshly created workspace must load as Ready before the scheduling database is opened.
        QVERIFY(workspace::createWorkspace(m_scratch->path()));
        QCOMPARE(loadWorkspace(m_scratch->path()), StartupResult::Ready);
        m_db = openScheduling();
        QVERIFY(m_db);
        // Both reminders are switched on. Which flags the form clears is what the later tests
        // check.
        options().FC_AVISOCITAS = options().FC_AVISOTAREA = true;
    }

    void cleanup()
    {
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
        m_db.reset();
        m_scratch.reset();
        // Restores the options the form may have cleared, since they are global and would carry
        // into the next test.
        options() = m_saved;
    }

    void aTabChangeSwapsTheLists()
    {
        fillDue();
        // The form runs its searches in the constructor. The pending flags are set before it is
        // shown.
        Tk9AvisoTareasForm form(nullptr, kToday);
        QVERIFY(form.pendingAppointments());
        QVERIFY(form.pendingTasks());
        QCOMPARE(form.windowTitle(), QStringLiteral("Citas y Tareas Pendientes"));
        QCOMPARE(form.size(), QSize(694, 588));
        QVERIFY(test::showActive(&form));

        auto *title = namedChild<QLabel>(&form, "LabelTitulo");
        auto *count = namedChild<QLabel>(&form, "LCantidad");
        auto *image1 = namedChild<QLabel>(&form, "Imagen1");
        auto *image2 = namedChild<QLabel>(&form, "Imagen2");
        auto *detail = namedChild<QCheckBox>(&form, "CBIncluirDetalle");
        auto *header = namedChild<QHeaderView>(&form, "HeaderCitasConsulta");
        auto *list = namedChild<TVorelList>(&form, "ListaCitaConsulta");
        auto *tabs = namedChild<QTabBar>(&form, "TabSet");
        QVERIFY(title && count && image1 && image2 && detail && header && list && tabs);

        QCOMPARE(namedChild<QLabel>(&form, "LFecha")->text(), QStringLiteral("Fecha :16/12/2026"));
        QCOMPARE(namedChild<QLabel>(&form, "LDia")->text(), QStringLiteral("Día Miercoles"));
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QStringLiteral("          Citas          "));
        QCOMPARE(tabs->tabText(1), QStringLiteral("          Tareas         "));

        // Appointments first.
        QCOMPARE(title->text(), QStringLiteral("Citas Pendientes "));
        QCOMPARE(count->text(), QStringLiteral("Nro. Citas : 2"));
        QVERIFY(image1->isVisible());
        QVERIFY(!image2->isVisible());
        QVERIFY(!detail->isVisible());
        QCOMPARE(headerTexts(header), (QStringList{QStringLiteral("RMA"), QStringLiteral("Cita"),
                                                   QStringLiteral("Serial/Producto"), QStringLiteral("Contacto"),
                                                   QStringLiteral("Teléfono")}));
        // The date shows whole: what the "Cita" column needs beyond its 70 pixels comes from
        // "Serial/Producto".
        const QList<int> widths = headerWidths(header);
        // The "Cita" column grows past 70 pixels only by taking from "Serial/Producto", so the two
        // always add up to 311.
        QCOMPARE(widths[0], 70);
        QVERIFY(widths[1] >= 70);
        QCOMPARE(widths[1] + widths[2], 70 + 241);
        QCOMPARE(widths.mid(3), (QList<int>{170, 120}));
        // The date fits in the Cita cell minus its 3-pixel margin, without being cut.
        QCOMPARE(shownCellText(list->fontMetrics(), QStringLiteral("16/12/2026"), widths[1] - 3, false),
                 QStringLiteral("16/12/2026"));
        // Oldest appointment first (14/12 before 16/12). No phone was stored, so each row ends
        // with an empty column after a tab.
        QCOMPARE(rowsOf(list), (QStringList{QStringLiteral("00000032\t14/12/2026\tSN-32/Impresora\tLuis Díaz\t"),
                                            QStringLiteral("00000031\t16/12/2026\tSN-31/Impresora\tAna Pérez\t")}));
        QVERIFY(list->isEnabled());
        // Rows of 18 pixels, and only whole ones in view.
        QCOMPARE(list->visualItemRect(list->item(0)).height(), 18);
        // The viewport height is a multiple of the 18-pixel row, so no row shows cut in half.
        QCOMPARE(list->viewport()->height() % 18, 0);

        // The tab set with the focus, as the user's keys reach it.
        QVERIFY(test::focusOn(tabs));
        // The arrow key on the focused tab set switches to the Tareas tab and swaps title, count,
        // header and rows.
        test::pressOnFocus(&form, Qt::Key_Right);
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(title->text(), QStringLiteral("Tareas Pendientes "));
        QCOMPARE(count->text(), QStringLiteral("Nro. Tareas : 3"));
        QVERIFY(!image1->isVisible());
        QVERIFY(image2->isVisible());
        QVERIFY(detail->isVisible());
        QCOMPARE(headerTexts(header), (QStringList{QStringLiteral("Fecha Inicio"), QStringLiteral("Fecha Termino"),
                                                   QStringLiteral("RMA"), QStringLiteral("Prioridad"),
                                                   QStringLiteral("Descripción")}));
        QCOMPARE(headerWidths(header), (QList<int>{100, 100, 90, 90, 292}));
        // The tasks go by start: 13/12, 15/12, 16/12. The end column is empty since none has an
        // end date.
        QCOMPARE(rowsOf(list), (QStringList{QStringLiteral("13/12/2026\t\t00000041\tAlta\tCambiar fusor"),
                                            QStringLiteral("15/12/2026\t\t00000042\tAlta\tLlamar al cliente"),
                                            QStringLiteral("16/12/2026\t\t00000043\tAlta\tPedir repuesto")}));

        // Going back restores the appointment view and hides the detail box again.
        test::pressOnFocus(&form, Qt::Key_Left);
        QCOMPARE(title->text(), QStringLiteral("Citas Pendientes "));
        QCOMPARE(count->text(), QStringLiteral("Nro. Citas : 2"));
        QVERIFY(!detail->isVisible());
        QCOMPARE(list->count(), 2);

        // "&Salir" closes it.
        test::pressMnemonic(&form, Qt::Key_S);
        // QTRY_VERIFY waits, because the window may close after the key event returns.
        QTRY_VERIFY(!form.isVisible());
        QVERIFY(m_messages.entries().isEmpty());
    }

    // With both options on and only tasks due, the appointment flag is cleared: the caption the
    // main window gives it is then "Tareas Pendientes", and only the task tab is there.
    void onlyTasksDueLeavesOnlyTheTaskTab()
    {
        // The only appointment is tomorrow and the only task started yesterday, so only the task
        // is due.
        task(QStringLiteral("Cambiar fusor"), on(-1), 0, QStringLiteral("00000041"));
        appointment(QStringLiteral("00000031"), on(1), QStringLiteral("Ana Pérez")); // tomorrow
        Tk9AvisoTareasForm form(nullptr, kToday);
        // Building the form clears the global appointment flag, because nothing was due. The task
        // flag stays on.
        QVERIFY(!options().FC_AVISOCITAS);
        QVERIFY(options().FC_AVISOTAREA);
        QVERIFY(!form.pendingAppointments());
        QVERIFY(form.pendingTasks());
        QVERIFY(test::showActive(&form));
        auto *tabs = namedChild<QTabBar>(&form, "TabSet");
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QStringLiteral("          Tareas         "));
        QCOMPARE(namedChild<QLabel>(&form, "LabelTitulo")->text(), QStringLiteral("Tareas Pendientes "));
        QCOMPARE(namedChild<QLabel>(&form, "LCantidad")->text(), QStringLiteral("Nro. Tareas : 1"));
        QVERIFY(namedChild<QCheckBox>(&form, "CBIncluirDetalle")->isVisible());
        QVERIFY(namedChild<QLabel>(&form, "Imagen2")->isVisible());
    }

    // A search that failed keeps its flag: its tab shows the "$" row, the count 0, and printing
    // it says there is nothing to print.
    void aFailedAppointmentSearchShowsAnEmptyTab()
    {
        fillDue();
        // Dropping the table makes the appointment search fail inside the constructor, which
        // reports kAppointmentsSearchError.
        QVERIFY(m_db->exec(QStringLiteral("DROP TABLE k9RMACitas")));
        Tk9AvisoTareasForm form(nullptr, kToday);
        QCOMPARE(m_messages.texts(), QStringList{kAppointmentsSearchError});
        // A failed search keeps the flag on, unlike an empty one, so the Citas tab is still shown.
        QVERIFY(options().FC_AVISOCITAS);
        QVERIFY(!form.pendingAppointments());
        QVERIFY(form.pendingTasks());
        QVERIFY(test::showActive(&form));
        auto *list = namedChild<TVorelList>(&form, "ListaCitaConsulta");
        QCOMPARE(namedChild<QTabBar>(&form, "TabSet")->count(), 2);
        // The failed list holds the single "$" row and is disabled.
        QCOMPARE(rowsOf(list), QStringList{QStringLiteral("$")});
        QVERIFY(!list->isEnabled());
        QCOMPARE(namedChild<QLabel>(&form, "LCantidad")->text(), QStringLiteral("Nro. Citas : 0"));

        m_messages.clear();
        // The print button must hold the focus for its mnemonic to reach it from here.
        QVERIFY(test::focusOn(namedChild<QPushButton>(&form, "BImprimir004")));
        test::pressMnemonic(&form, Qt::Key_I);
        // Printing an empty tab gives this Information message instead of a file.
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Archivo sin información.")});
        QCOMPARE(m_messages.entries().first().kind, MessageKind::Information);
    }

    void printingTheTaskListWritesItsRows()
    {
        if (!test::havePdfTools())
            QSKIP("pdftotext (poppler-utils) is needed");
        QTemporaryDir printDir;
        // K9RMA_PRINT_DIR points printing at the temporary directory. The scope guard unsets it
        // again even on an early return.
        qputenv("K9RMA_PRINT_DIR", printDir.path().toUtf8());
        auto unset = qScopeGuard([] { qunsetenv("K9RMA_PRINT_DIR"); });

        fillDue();
        Tk9AvisoTareasForm form(nullptr, kToday);
        QVERIFY(test::showActive(&form));
        QVERIFY(test::focusOn(namedChild<QTabBar>(&form, "TabSet")));
        test::pressOnFocus(&form, Qt::Key_Right);
        auto *detail = namedChild<QCheckBox>(&form, "CBIncluirDetalle");
        QVERIFY(test::focusOn(detail));
        // Space ticks "include detail", so each task's history text such as "Seguimiento inicial"
        // goes into the printout.
        test::pressOnFocus(&form, Qt::Key_Space);
        QVERIFY(detail->isChecked());
        test::pressMnemonic(&form, Qt::Key_I);
        QVERIFY2(m_messages.entries().isEmpty(), qPrintable(m_messages.texts().join(u'\n')));

        const QStringList files = QDir(printDir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        // A single print must write exactly one PDF.
        QCOMPARE(files.size(), 1);
        const QString text = test::pdfText(printDir.filePath(files.first()));
        for (const char *expected : {"TAREAS PENDIENTES", "Pendientes", "Fecha Hasta", "16/12/2026", "Cambiar fusor",
                                     "Llamar al cliente", "Pedir repuesto", "00000041", "00000043", "Taller",
                                     "Recepción", "Servicio Técnico", "Seguimiento inicial"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + u'\n' + text));
        // Oldest start first.
        QVERIFY(text.indexOf(QStringLiteral("Cambiar fusor")) < text.indexOf(QStringLiteral("Pedir repuesto")));
    }
};

// A full application is needed, because the form and its widgets are created and shown.
QTEST_MAIN(TestAvisoTareas)
#include "tst_avisotareas.moc"
