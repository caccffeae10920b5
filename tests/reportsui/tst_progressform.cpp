// The progress window of the reports: its shape, a run of 250 rows, and the user stopping a
// run with Esc or a click (No goes on where it was, Yes stops).
#include "reports/ui/TVorelReportesProgressForm.h"
#include "support/FocusKeys.h"
#include "support/StrictMessages.h"

#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>

#include <functional>

using namespace k9;
using namespace k9::reports;

namespace {

// The three things the user can do to a running progress window.
enum class Trigger { Escape, LeftClick, RightClick };

// Drives a progress the way the report engine does: set up in count mode for `rows` rows,
// one step per row. `beforeStep(row)` runs before the step of row `row` (1..rows). Answers
// the rows done, or -1 when the progress stopped the run.
int drive(ReportProgress &progress, int rows, const std::function<void(int)> &beforeStep)
{
    // With the third argument false the caption shows done/total, as in "Leyendo... 0/250". An
    // empty question uses the form's own, which the tests expect to be "Cancelar la impresión ?".
    progress.setup(0, rows, false, QStringLiteral("Leyendo..."), QString(), 1);
    for (int row = 1; row <= rows; ++row) {
        if (beforeStep)
            beforeStep(row);
        // A false step means the run was stopped. finish is still called so the window is put
        // away.
        if (!progress.step(1)) {
            progress.finish();
            return -1;
        }
    }
    progress.finish();
    return rows;
}

// What the user does to the window while it works: the event waits in the queue as a real
// one would until the next step looks.
void queueUserAction(TVorelReportesProgressForm &form, Trigger trigger)
{
    if (trigger == Trigger::Escape) {
        QWidget *target = test::keyTarget(&form);
        // The key must land inside the progress window itself.
        QVERIFY(target && target->window() == &form);
        // Posting rather than sending keeps the events in the queue until the next step processes
        // them.
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
        return;
    }
    const Qt::MouseButton button = trigger == Trigger::LeftClick ? Qt::LeftButton : Qt::RightButton;
    const QPoint at(100, 10);
    // The click goes to the child under (100, 10), or to the form where there is none, in that
    // widget's own coordinates.
    QWidget *target = form.childAt(at) ? form.childAt(at) : &form;
    const QPointF local = target->mapFrom(&form, QPointF(at));
    const QPointF global = form.mapToGlobal(QPointF(at));
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, local, global, button, button,
                                                        Qt::NoModifier));
    // The release reports NoButton because no button is still held after it.
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, local, global, button,
                                                        Qt::NoButton, Qt::NoModifier));
}

QString labelOf(const TVorelReportesProgressForm &form)
{
    // The caption label carries the text with the count or percentage after it.
    return form.findChild<QLabel *>(QStringLiteral("LabelCaption"))->text();
}

} // namespace

Q_DECLARE_METATYPE(Trigger)

class ProgressFormTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_messages.restart();
        setMessageSink(&m_messages);
    }
    void cleanup()
    {
        setMessageSink(nullptr);
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    void itsShape_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<int>("height");
        // The window is 457 wide in both shapes; only the height depends on showing one bar or
        // two.
        QTest::newRow("single") << true << 47;
        QTest::newRow("both bars") << false << 100;
    }

    void itsShape()
    {
        QFETCH(bool, single);
        QFETCH(int, height);

        TVorelReportesProgressForm form;
        form.setSingle(single);
        QVERIFY(test::showActive(&form));
        form.setup(0, 9, false, QStringLiteral("Leyendo..."), QString(), 1);
        QCOMPARE(form.windowTitle(), QStringLiteral("Espere procesando ...."));
        QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(form.size(), QSize(457, height));
        for (const char *name : {"ProgressBar1", "LabelCaption"})
            QVERIFY2(form.findChild<QWidget *>(QLatin1String(name))->isVisible(), name);
        for (const char *name : {"ProgressBar2", "LabelCaption2"})
            QVERIFY2(form.findChild<QWidget *>(QLatin1String(name))->isVisible() == !single, name);

        // The caption is cut to 30; without one the label hides.
        form.setup(0, 9, false, QStringLiteral("Reporte de citas agrupadas por serial"), QString(), 1);
        // "Reporte de citas agrupadas por" is exactly the first 30 characters, and the count "
        // 0/9" is added after it.
        QCOMPARE(labelOf(form), QStringLiteral("Reporte de citas agrupadas por 0/9"));
        form.setup(0, 9, false, QString(), QString(), 1);
        QVERIFY(!form.findChild<QLabel *>(QStringLiteral("LabelCaption"))->isVisible());
    }

    void theUserCannotCloseIt()
    {
        TVorelReportesProgressForm form;
        form.setSingle(true);
        QVERIFY(test::showActive(&form));
        form.setup(0, 10, false, QStringLiteral("Leyendo..."), QString(), 1);
        // close() returns false: the window refuses to close.
        QVERIFY(!form.close());
        test::pressOnFocus(&form, Qt::Key_Escape);
        test::pressOnFocus(&form, Qt::Key_Return);
        QVERIFY(form.isVisible());
        QVERIFY(m_messages.entries().isEmpty()); // Esc between steps asks nothing either
        form.finish();
        QVERIFY(!form.isVisible());
    }

    void aRunOf250Rows()
    {
        TVorelReportesProgressForm form;
        form.setSingle(true);
        QVERIFY(test::showActive(&form));
        QStringList labels;
        auto *bar = form.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
        // Labels are read before a row's step, so row 1 shows 0 done and row 125 shows 124. After
        // all 250 steps it reads 250/250.
        const int done = drive(form, 250, [&](int row) {
            if (row == 1 || row == 125)
                labels << labelOf(form);
        });
        QCOMPARE(done, 250);
        labels << labelOf(form);
        QCOMPARE(labels, (QStringList{QStringLiteral("Leyendo... 0/250"), QStringLiteral("Leyendo... 124/250"),
                                      QStringLiteral("Leyendo... 250/250")}));
        QCOMPARE(bar->maximum(), 250);
        QCOMPARE(bar->value(), 250);
        QVERIFY(!form.isVisible()); // finished
        QVERIFY(m_messages.entries().isEmpty());
    }

    void theUserStopsARun_data()
    {
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<bool>("asks");
        QTest::newRow("Esc") << Trigger::Escape << true;
        QTest::newRow("left click") << Trigger::LeftClick << true;
        QTest::newRow("right click asks nothing") << Trigger::RightClick << false;
    }

    void theUserStopsARun()
    {
        QFETCH(Trigger, trigger);
        QFETCH(bool, asks);

        TVorelReportesProgressForm form;
        form.setSingle(true);
        QVERIFY(test::showActive(&form));
        // What the window looked like at the moment the question was asked.
        struct Asked
        {
            QString label;
            bool visible;
        };
        QList<Asked> asked;
        m_messages.whileAsking = [&](const QString &) { asked.append({labelOf(form), form.isVisible()}); };
        // The first question is answered No and the second Yes. A right click asks nothing, so it
        // queues no answers.
        if (asks)
            m_messages.queueAnswers({Answer::No, Answer::Yes});

        const int done = drive(form, 250, [&](int row) {
            // Before the step of row 101, 100 rows are done. Before row 201, 200 are done, which
            // is where Yes stops the run.
            if (row == 101 || row == 201) {
                if (row == 201)
                    QVERIFY(test::showActive(&form)); // shown again after the No
                queueUserAction(form, trigger);
            }
        });

        if (!asks) {
            // A right click never stops the run; all 250 rows complete.
            QCOMPARE(done, 250);
            QVERIFY(m_messages.entries().isEmpty());
            return;
        }
        QCOMPARE(done, -1);
        QVERIFY(form.state().cancelled());
        QCOMPARE(m_messages.texts(), (QStringList{QStringLiteral("Cancelar la impresión ?"),
                                                  QStringLiteral("Cancelar la impresión ?")}));
        QCOMPARE(m_messages.entries().first().kind, MessageKind::Confirmation);
        QCOMPARE(m_messages.entries().first().buttons, MessageButtons::YesNo);
        // Asked with the window hidden; No went on from the same position, Yes stopped there.
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].label, QStringLiteral("Leyendo... 100/250"));
        QCOMPARE(asked[1].label, QStringLiteral("Leyendo... 200/250"));
        QVERIFY(!asked[0].visible && !asked[1].visible);
        QCOMPARE(form.state().position(), 200);
    }

    void theCallersQuestion()
    {
        TVorelReportesProgressForm form;
        form.setSingle(true);
        QVERIFY(test::showActive(&form));
        // With the third argument true the caption shows a percentage, so 1 of 5 reads 20%. The
        // caller's own question replaces the default.
        form.setup(0, 5, true, QStringLiteral("Exportando..."), QStringLiteral("¿Detener la exportación?"), 1);
        QVERIFY(form.step(1));
        QCOMPARE(labelOf(form), QStringLiteral("Exportando... 20%"));
        m_messages.queueAnswers({Answer::Yes});
        queueUserAction(form, Trigger::Escape);
        // A Yes makes this step return false without counting it, so the label stays at 20%.
        QVERIFY(!form.step(1));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("¿Detener la exportación?")});
        QCOMPARE(labelOf(form), QStringLiteral("Exportando... 20%"));

        // The next run starts afresh.
        form.setup(0, 5, false, QStringLiteral("Leyendo..."), QString(), 1);
        // setup clears the cancelled state left by the stopped run.
        QVERIFY(!form.state().cancelled());
        QCOMPARE(labelOf(form), QStringLiteral("Leyendo... 0/5"));
    }

    void oneAtATime()
    {
        QCOMPARE(TVorelReportesProgressForm::current(), nullptr);
        // Held in a unique_ptr so the first form can be destroyed after the second.
        auto first = std::make_unique<TVorelReportesProgressForm>();
        QVERIFY(test::showActive(first.get()));
        QCOMPARE(TVorelReportesProgressForm::current(), first.get());
        {
            TVorelReportesProgressForm second;
            QCOMPARE(TVorelReportesProgressForm::current(), &second);
            // current() stays null after the second form goes, and destroying the hidden first
            // form does not change that.
            QVERIFY(!first->isVisible()); // the new one takes its place
        }
        QCOMPARE(TVorelReportesProgressForm::current(), nullptr);
        first.reset();
        QCOMPARE(TVorelReportesProgressForm::current(), nullptr);
    }

private:
    test::StrictMessages m_messages;
};

QTEST_MAIN(ProgressFormTest)
#include "tst_progressform.moc"
