// The budget/service document on the demo company: the totalized budget still free is offered
// and becomes a service order of its approved lines, each under its own product; the annulled
// RMA opens read-only in both modes.
#include "core/CodeLists.h"
#include "core/Globals.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "service/ServiceDocument.h"
#include "support/DemoCopy.h"
#include "support/StrictMessages.h"
#include "workspace/WorkspaceBuilder.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace k9;

// Runs ServiceDocument against a copy of the demo workspace, made once in initTestCase and shared
// by both tests.
class ServiceDemoTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Directory layout of the copied workspace; rma and data are the database paths each document
    // opens.
    std::unique_ptr<workspace::Dirs> m_dirs;
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};

    // Returns nullptr when open() fails, so callers check the result with QVERIFY before using it.
    std::unique_ptr<ServiceDocument> openDocument(ServiceMode mode)
    {
        auto doc = std::make_unique<ServiceDocument>(mode, options(), m_dirs->rma, m_dirs->data);
        if (!doc->open())
            return nullptr;
        return doc;
    }

    // One row of k9RMAOperaciones: key, RMA and number of the rows `where` picks.
    QList<QStringList> operations(const QString &where, const QVariantList &values)
    {
        // Opens its own handle on the RMA database for this query only; it is released when the
        // function returns.
        auto db = Database::open(m_dirs->rma, Database::OpenMode::Existing);
        QList<QStringList> rows;
        Query q(*db);
        QVariantMap bound;
        QString sql = QStringLiteral("SELECT FRI_AUTOINCREMENT, FRI_DOCRMA, FRI_DOCUMENTO FROM k9RMAOperaciones WHERE ")
                      + where;
        // The browser's condition binds in order; Query binds by name.
        for (int i = 0; i < values.size(); ++i) {
            // indexOf finds the first '?' still left, so the placeholders become :v0, :v1, ... in
            // the order of values.
            const QString name = QStringLiteral(":v%1").arg(i);
            sql.replace(sql.indexOf(u'?'), 1, name);
            bound.insert(name, values[i]);
        }
        // A failed query yields one marker row, so the callers' size checks fail and show the
        // marker.
        if (!q.run(sql, bound))
            return {{QStringLiteral("<query failed>")}};
        while (q.next())
            rows << QStringList{q.text(QStringLiteral("FRI_AUTOINCREMENT")), q.text(QStringLiteral("FRI_DOCRMA")),
                                q.text(QStringLiteral("FRI_DOCUMENTO"))};
        return rows;
    }

private slots:
    // The copy and the load happen once: both tests read the same demo data, and load must report
    // Ready.
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        const Status s = test::copyDemoWorkspace(m_root.path());
        QVERIFY2(s, qPrintable(s.message()));
        m_dirs = std::make_unique<workspace::Dirs>(m_root.path());
        QCOMPARE(loadWorkspace(m_root.path()), StartupResult::Ready);
        m_messages.restart();
    }

    // Restarts the recorded messages so the next test's checks see only its own.
    void cleanup()
    {
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
        m_messages.restart();
    }

    void theFreeBudgetBecomesAServiceOrder_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("chosen in Presupuestos") << true;
        QTest::newRow("its RMA typed") << false;
    }

    // The filter must offer exactly one budget. Its key, RMA and number are read so the same
    // budget can be attached, either by key or by RMA, and checked.
    void theFreeBudgetBecomesAServiceOrder()
    {
        QFETCH(bool, chosen);
        const BrowserFilter filter = ServiceDocument::sourceBudgetFilter();
        const QList<QStringList> offered = operations(filter.sql, filter.values);
        QCOMPARE(offered.size(), 1);
        const qint64 key = offered[0][0].toLongLong();
        const QString rma = offered[0][1];

        auto doc = openDocument(ServiceMode::Service);
        QVERIFY(doc);
        // A totalized budget is taken at once: nothing is asked.
        QCOMPARE(chosen ? doc->attachSourceBudget(key) : doc->attachTyped(rma), ServiceDocument::Attach::Opened);
        QVERIFY(doc->isNew());
        QVERIFY(doc->isEditable());
        QCOMPARE(doc->header().rma, rma);
        QCOMPARE(doc->header().sourceBudgetKey, key);
        QCOMPARE(doc->header().sourceBudgetNumber, offered[0][2]);

        // The approved lines, waiting, each under the product it was budgeted for; the tablet
        // between the printer and the laptop had only a line turned down.
        const QList<TProductos> &products = doc->lines().products();
        QCOMPARE(products.size(), 3);
        QList<int> perProduct(products.size(), 0);
        for (const TPresupuesto &line : doc->lines().lines()) {
            QCOMPARE(line.status, int(ServiceLineStatus::EnEspera));
            QVERIFY(line.productIndex >= 0 && line.productIndex < products.size());
            QCOMPARE(line.itemCode, products[line.productIndex].itemKey);
            QCOMPARE(line.productCode, products[line.productIndex].productCode);
            ++perProduct[line.productIndex];
        }
        QCOMPARE(perProduct, (QList<int>{2, 0, 2}));
        QVERIFY(m_messages.texts().isEmpty());
    }

    void theAnnulledRmaOpensReadOnly_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("storedBudget");
        QTest::newRow("budget: its annulled budget") << int(ServiceMode::Budget) << true;
        QTest::newRow("service: a new order") << int(ServiceMode::Service) << false;
    }

    // Looks up the one budget whose RMA is annulled. In Budget mode that stored budget loads with
    // its two lines; in Service mode a new order starts with key 0 and no lines. Either way the
    // annulled message is shown and the document is read-only.
    void theAnnulledRmaOpensReadOnly()
    {
        QFETCH(int, mode);
        QFETCH(bool, storedBudget);
        const QList<QStringList> annulled = operations(
            QStringLiteral("FRI_TIPO = ? AND FRI_DOCRMA IN (SELECT RMA_CODIGO FROM k9Recepcion WHERE RMA_STATUSDOC = ?)"),
            {int(OperationType::Presupuesto), int(DocStatus::Anulado)});
        QCOMPARE(annulled.size(), 1);
        const QString rma = annulled[0][1];

        auto doc = openDocument(ServiceMode(mode));
        QVERIFY(doc);
        QCOMPARE(doc->attachTyped(rma), ServiceDocument::Attach::Opened);
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("El documento RMA \"") + rma
                                                 + QStringLiteral("\" fue ANULADO.")});
        QVERIFY(doc->rmaAnnulled());
        QVERIFY(!doc->isEditable());
        QCOMPARE(doc->header().storedKey, storedBudget ? annulled[0][0].toLongLong() : 0);
        QCOMPARE(doc->lines().lines().size(), storedBudget ? 2 : 0);
    }
};

QTEST_GUILESS_MAIN(ServiceDemoTest)
#include "tst_servicedemo.moc"
