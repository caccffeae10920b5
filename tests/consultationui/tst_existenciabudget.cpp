// The budget window's "&Existencia" on a copy of the demo company: the stock window opens over
// it with the part being entered as both ends of the range, and nothing searched.
#include "controls/VorelList.h"
#include "data/Startup.h"
#include "queries/consultation/ui/TExistenciaInvk9Form.h"
#include "service/ui/Tk9PresupuestoRMAForm.h"
#include "support/DemoCopy.h"
#include "support/FocusKeys.h"
#include "support/FormChildren.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace k9;

namespace {

// A received RMA of the demo with no document yet, and a spare part of the price list.
const QString kReceivedRma = QStringLiteral("00000004");
const QString kPart = QStringLiteral("RP-0002");

// What the stock window showed when it opened.
struct Shown
{
    // The range fields and their description labels as the stock window opened; the names are
    // later compared with the budget's own part label.
    QString from, to, fromName, toName;
    QStringList rows;
    // Stays false when the timer finds no stock window, so the test fails plainly instead of
    // comparing empty strings.
    bool opened = false;
};

} // namespace

class TestExistenciaBudget : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ScratchDir> m_scratch;
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};

private slots:
    void init()
    {
        m_messages.restart();
        // Each test function gets its own fresh copy of the demo, so nothing entered in the budget
        // carries over.
        m_scratch = std::make_unique<test::ScratchDir>();
        QVERIFY(test::copyDemoWorkspace(m_scratch->path()));
        QCOMPARE(loadWorkspace(m_scratch->path()), StartupResult::Ready);
    }
    void cleanup()
    {
        m_scratch.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    void stockOfThePartBeingEntered()
    {
        Tk9PresupuestoRMAForm form(ServiceMode::Budget, QStringLiteral("Servicio Técnico"));
        auto *stockAction = test::namedChild<QAction>(&form, "TBExistencia");
        // The action needs a window to open: it is off until setStockHook gives it one.
        QVERIFY(!stockAction->isEnabled()); // waits for its window
        form.setStockHook(runStockWindow);
        QVERIFY(stockAction->isEnabled());
        QVERIFY(test::showActive(&form));
        // The RMA is entered before the part, each left with Tab as a user would.
        STEP(test::typeAndPress(&form, test::namedChild<QWidget>(&form, "ERMA"), kReceivedRma, Qt::Key_Tab));
        STEP(test::typeAndPress(&form, test::namedChild<QWidget>(&form, "EPieza"), kPart, Qt::Key_Tab));
        const QString partName = test::namedChild<QLabel>(&form, "LPieza")->text();
        QVERIFY(partName != QStringLiteral("..."));

        Shown shown;
        // Queued before the window opens, since the exit question is asked while trigger() is
        // still running.
        m_messages.queueAnswers({Answer::Yes}); // "&Salir"
        // The stock window is modal, so trigger() blocks in its event loop; this zero-delay timer
        // fires inside that loop, records what is shown, then presses "&Salir".
        QTimer::singleShot(0, this, [&] {
            auto *stock = qobject_cast<TExistenciaInvk9Form *>(QApplication::activeModalWidget());
            if (!stock)
                return;
            shown.opened = true;
            shown.from = test::namedChild<QLineEdit>(stock, "Producto1")->text();
            shown.to = test::namedChild<QLineEdit>(stock, "Producto2")->text();
            shown.fromName = test::namedChild<QLabel>(stock, "LDesProducto1")->text();
            shown.toName = test::namedChild<QLabel>(stock, "LDesProducto2")->text();
            auto *list = test::namedChild<TVorelList>(stock, "ListaExistencia");
            for (int i = 0; i < list->count(); ++i)
                shown.rows << list->item(i)->text();
            if (test::showActive(stock))
                test::pressMnemonic(stock, Qt::Key_S);
            // If "&Salir" left it open, close() ends the modal loop so trigger() can return.
            if (stock->isVisible())
                stock->close();
        });
        stockAction->trigger();

        QVERIFY(shown.opened);
        QCOMPARE(shown.from, kPart);
        QCOMPARE(shown.to, kPart);
        QCOMPARE(shown.fromName, partName);
        QCOMPARE(shown.toName, partName);
        // A single row on opening, consistent with nothing having been searched.
        QCOMPARE(shown.rows, QStringList{QStringLiteral("$")});
        // The only message is the exit question, answered by the queued Yes.
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Desea salir de Existencia de Productos?")});
    }
};

QTEST_MAIN(TestExistenciaBudget)
#include "tst_existenciabudget.moc"
