// What the progress window shows: the label in count and percentage mode, the caption's limit
// and the question asked when the user stops a run.
#include "reports/ReportProgress.h"

#include <QTest>

using namespace k9::reports;

class ProgressStateTest : public QObject
{
    Q_OBJECT

private slots:
    void label_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("advanced");
        QTest::addColumn<QString>("label");

        const QString reading = QStringLiteral("Leyendo...");
        // In count mode the label is the caption, a space, then position/maximum.
        QTest::newRow("count at the start") << 250 << false << reading << 0 << QStringLiteral("Leyendo... 0/250");
        QTest::newRow("count part way") << 250 << false << reading << 12 << QStringLiteral("Leyendo... 12/250");
        QTest::newRow("count at the end") << 250 << false << reading << 250 << QStringLiteral("Leyendo... 250/250");
        // The percentage is of the maximum, not the position itself.
        QTest::newRow("percent of 250") << 250 << true << reading << 10 << QStringLiteral("Leyendo... 4%");
        QTest::newRow("percent rounds down") << 3 << true << reading << 2 << QStringLiteral("Leyendo... 66%");
        QTest::newRow("percent at the end") << 250 << true << reading << 250 << QStringLiteral("Leyendo... 100%");
        QTest::newRow("percent of nothing") << 0 << true << reading << 0 << QStringLiteral("Leyendo... 0%");
        // The caption is cut to its first 30 characters, "Reporte de citas agrupadas por", before
        // the count is added.
        QTest::newRow("a long caption is cut to 30")
            << 20 << false << QStringLiteral("Reporte de citas agrupadas por serial y producto") << 3
            << QStringLiteral("Reporte de citas agrupadas por 3/20");
        // Without a caption, the label is only the count, with no leading space.
        QTest::newRow("no caption") << 20 << false << QString() << 3 << QStringLiteral("3/20");
    }

    void label()
    {
        QFETCH(int, maximum);
        QFETCH(bool, percent);
        QFETCH(QString, caption);
        QFETCH(int, advanced);
        QFETCH(QString, label);

        ProgressState state;
        // Arguments are minimum, maximum, percent mode, caption, question and step size; an empty
        // question keeps the default one.
        state.setup(0, maximum, percent, caption, QString(), 1);
        // Advanced one at a time, so the position must equal the number of calls.
        for (int i = 0; i < advanced; ++i)
            state.advance(1);
        QCOMPARE(state.labelText(), label);
        QCOMPARE(state.position(), advanced);
        QVERIFY(state.caption().size() <= ProgressState::kCaptionLimit);
    }

    void setupStartsAFreshRun()
    {
        ProgressState state;
        // Before any setup, the question is the default print one.
        QCOMPARE(state.question(), QStringLiteral("Cancelar la impresión ?"));
        state.setup(0, 10, false, QStringLiteral("Leyendo..."), QStringLiteral("¿Detener la exportación?"), 2);
        QCOMPARE(state.question(), QStringLiteral("¿Detener la exportación?"));
        QCOMPARE(state.stepSize(), 2);
        // Leaves a position and a cancelled flag behind, which the next setup must clear.
        state.advance(7);
        state.setCancelled(true);

        // The next run: position 0, not cancelled, and an empty question keeps the default.
        state.setup(5, 40, true, QStringLiteral("Exportando..."), QString(), 1);
        // The position restarts at 0 even though the new minimum is 5, so the percentage label
        // reads 0%.
        QCOMPARE(state.position(), 0);
        QVERIFY(!state.cancelled());
        QCOMPARE(state.question(), QStringLiteral("Cancelar la impresión ?"));
        QCOMPARE(state.minimum(), 5);
        QCOMPARE(state.maximum(), 40);
        QVERIFY(state.percentMode());
        QCOMPARE(state.labelText(), QStringLiteral("Exportando... 0%"));
    }

    void advanceMovesByTheGivenCount()
    {
        ProgressState state;
        state.setup(0, 100, false, QStringLiteral("Leyendo..."), QString(), 1);
        // advance adds the count it is given, not the step size, so 3 then 10 gives 13.
        state.advance(3);
        state.advance(10);
        QCOMPARE(state.labelText(), QStringLiteral("Leyendo... 13/100"));
    }
};

QTEST_GUILESS_MAIN(ProgressStateTest)
#include "tst_progress.moc"
