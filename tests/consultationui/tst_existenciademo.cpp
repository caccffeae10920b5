// The stock window on a copy of the demo company, opened from the menu (the workspace's data
// directory and service deposit) and from the budget window's "&Existencia", which presets the
// part being entered as both ends of the range and searches nothing.
#include "controls/VorelList.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/Workspace.h"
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
    QString from, to, fromName, toName;
    QStringList rows;
    bool opened = false;
};

} // namespace

class TestExistenciaDemo : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ScratchDir> m_scratch;
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};

private slots:
    void init()
    {
        m_messages.restart();
        m_scratch = std::make_unique<test::ScratchDir>();
        QVERIFY(test::copyDemoWorkspace(m_scratch->path()));
        QCOMPARE(loadWorkspace(m_scratch->path()), StartupResult::Ready);
        applySeparators(u'.', u',');
    }
    void cleanup()
    {
        m_scratch.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    // "&Buscar" with no range lists every stock row of the service deposit, lots named, decimal
    // stock with two decimals and whole stock without, a product the inventory lacks as
    // "NO ENCONTRADA".
    void wholeDeposit()
    {
        auto data = m_scratch->database(paths().DirDatos);
        Query q(*data);
        QVERIFY(q.run(QStringLiteral("SELECT COUNT(*) AS N FROM SInvDep WHERE FT_CODIGODEPOSITO = :d"),
                      {{QStringLiteral(":d"), options().FC_DEPOSITOSERV}}));
        QVERIFY(q.next());
        const qint64 stored = q.integer(QStringLiteral("N"));
        q.finish();
        QVERIFY(stored > 0);

        TExistenciaInvk9Form form;
        QVERIFY(test::showActive(&form));
        QVERIFY(!test::namedChild<QLineEdit>(&form, "EDep1")->text().isEmpty());
        test::pressMnemonic(&form, Qt::Key_B);
        auto *list = test::namedChild<TVorelList>(&form, "ListaExistencia");
        QCOMPARE(list->count(), int(stored));
        QCOMPARE(test::namedChild<QLabel>(&form, "LNroReg")->text(), QString::number(stored));
        bool lotNamed = false, decimal = false, whole = false, missing = false;
        for (int i = 0; i < list->count(); ++i) {
            const QStringList cells = list->item(i)->text().split(u'\t');
            QCOMPARE(cells.size(), 4);
            lotNamed = lotNamed || cells[1].contains(QStringLiteral(" - "));
            const bool twoDecimals = cells[2].size() > 3 && cells[2][cells[2].size() - 3] == u'.';
            decimal = decimal || twoDecimals;
            whole = whole || !cells[2].contains(u'.');
            missing = missing || cells[1] == u"NO ENCONTRADA";
        }
        QVERIFY(lotNamed);
        QVERIFY(decimal);
        QVERIFY(whole);
        QVERIFY(missing);
        QCOMPARE(m_messages.texts(), QStringList());
    }

    void stockOfThePartBeingEntered()
    {
        Tk9PresupuestoRMAForm form(ServiceMode::Budget, QStringLiteral("Servicio Técnico"));
        auto *stockAction = test::namedChild<QAction>(&form, "TBExistencia");
        QVERIFY(!stockAction->isEnabled()); // waits for its window
        form.setStockHook(runStockWindow);
        QVERIFY(stockAction->isEnabled());
        QVERIFY(test::showActive(&form));
        STEP(test::typeAndPress(&form, test::namedChild<QWidget>(&form, "ERMA"), kReceivedRma, Qt::Key_Tab));
        STEP(test::typeAndPress(&form, test::namedChild<QWidget>(&form, "EPieza"), kPart, Qt::Key_Tab));
        const QString partName = test::namedChild<QLabel>(&form, "LPieza")->text();
        QVERIFY(partName != QStringLiteral("..."));

        Shown shown;
        m_messages.queueAnswers({Answer::Yes}); // "&Salir"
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
            if (stock->isVisible())
                stock->close();
        });
        stockAction->trigger();

        QVERIFY(shown.opened);
        QCOMPARE(shown.from, kPart);
        QCOMPARE(shown.to, kPart);
        QCOMPARE(shown.fromName, partName);
        QCOMPARE(shown.toName, partName);
        QCOMPARE(shown.rows, QStringList{QStringLiteral("$")});
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Desea salir de Existencia de Productos?")});
    }
};

QTEST_MAIN(TestExistenciaDemo)
#include "tst_existenciademo.moc"
