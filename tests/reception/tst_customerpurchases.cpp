// The customer's purchases: the current period, the history periods the options name, the
// serials sold, and stopping the search.
#include "core/Messages.h"
#include "support/StrictMessages.h"
#include "data/Catalog.h"
#include "data/Query.h"
#include "reception/CustomerPurchases.h"
#include "support/TestWorkspace.h"

#include <QtTest>

using namespace k9;

namespace {

// A monitor that asks to stop before row `stopAt` (counted over the whole search) and
// records what the window would show.
class Monitor : public PurchaseSearchMonitor
{
public:
    // With -1, no call of stopRequested matches, since checks starts at 0 and counts up.
    int stopAt = -1;
    int checks = 0;
    QList<bool> panel;
    QList<int> meter;
    int rowsShown = -1;

    void showPanel(bool shown) override { panel << shown; }
    void progress(int percent) override { meter << percent; }
    // Returns true only on the call whose zero-based number equals stopAt; the calls are counted
    // over the current and history rows alike.
    bool stopRequested() override { return checks++ == stopAt; }
    // Only the number of rows shown is kept.
    void showRows(const QList<TProdCompReg> &rows) override { rowsShown = int(rows.size()); }
};

QStringList documentsOf(const PurchaseSearchResult &r)
{
    QStringList docs;
    for (const TProdCompReg &row : r.rows)
        docs << row.salesDocument;
    return docs;
}

} // namespace

class TestCustomerPurchases : public QObject
{
    Q_OBJECT

    test::ScratchDir m_scratch;
    QString m_data;
    QString m_history;
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    // Each sale pre-increments this, so the first sale gets operation 101, and its serial row is
    // linked to it by FS_OPERACIONAUTOINCREMENT.
    qint64 m_operation = 100;

    // findTableDef is dereferenced, so the name must be a known table.
    void create(Database &db, const QString &name) { QVERIFY(createTables(db, {*findTableDef(name)})); }

    // One sales line of `customer` (of operation type 11, processed unless `status` says
    // otherwise) in `db`'s table `table`, with an optional serial in the data directory.
    void sale(Database &db, const QString &table, const QString &document, const QString &customer,
              const QString &product, const QString &serial = QString(), int type = 11, int status = 1)
    {
        const qint64 operation = ++m_operation;
        const Status s = insertRow(db, table,
                                   {{QStringLiteral("FDI_TIPOOPERACION"), type},
                                    {QStringLiteral("FDI_DOCUMENTO"), document},
                                    {QStringLiteral("FDI_CODIGO"), product},
                                    {QStringLiteral("FDI_CLIENTEPROVEEDOR"), customer},
                                    {QStringLiteral("FDI_CANTIDAD"), QVariant::fromValue(Money::fromUnits(2))},
                                    {QStringLiteral("FDI_STATUS"), status},
                                    {QStringLiteral("FDI_FECHAOPERACION"), QDateTime(QDate(2025, 5, 6), QTime(10, 30))},
                                    {QStringLiteral("FDI_OPERACION_AUTOINCREMENT"), operation}});
        QVERIFY2(s, qPrintable(s.message()));
        // A line with no serial gets no Sseriales row, and the search shows it as "S/N".
        if (serial.isEmpty())
            return;
        // Serials always go into the data directory's Sseriales, history sales included.
        auto data = Database::open(m_data, Database::OpenMode::Existing);
        const Status t = insertRow(*data, QStringLiteral("Sseriales"),
                                   {{QStringLiteral("FS_SERIAL"), serial},
                                    {QStringLiteral("FS_DOCUMENTO"), document},
                                    {QStringLiteral("FS_CODIGOP"), product},
                                    {QStringLiteral("FS_OPERACIONAUTOINCREMENT"), operation}});
        QVERIFY2(t, qPrintable(t.message()));
    }

    // A history period directory with its sales table holding one sale ("H" + n) of C1.
    void period(int n, bool withTable = true)
    {
        const QString dir = QStringLiteral("Historia/PERIODO_%1").arg(n);
        // Makes only the directory, so that period has no sales table.
        if (!withTable) {
            m_scratch.dir(dir);
            return;
        }
        auto db = m_scratch.database(dir);
        create(*db, QStringLiteral("HIST_SDetalleVenta"));
        sale(*db, QStringLiteral("HIST_SDetalleVenta"), QStringLiteral("H%1").arg(n), QStringLiteral("C1"),
             QStringLiteral("P1"), QStringLiteral("SH-%1").arg(n));
    }

    ModuleOptions history(const QString &first, int periods, bool confirm = false)
    {
        ModuleOptions o;
        o.FC_BUSQHISTORIAL = true;
        o.FC_CONFIRBUSQHIST = confirm;
        o.FC_PERIODOHISTO = first;
        o.FC_NROPERIODOSBUSQ = periods;
        return o;
    }

    PurchaseSearchResult search(Monitor &monitor, const ModuleOptions &opts, const QString &customer = QStringLiteral("C1"))
    {
        return searchCustomerPurchases(customer, monitor, opts, m_data, m_history);
    }

private slots:
    void initTestCase()
    {
        m_data = m_scratch.dir(QStringLiteral("Data"));
        m_history = m_scratch.dir(QStringLiteral("Historia"));
        auto data = m_scratch.database(QStringLiteral("Data"));
        for (const char *t : {"SDetalleVenta", "SInventario", "Sseriales"})
            create(*data, QString::fromLatin1(t));
        // Only P1 and P2 are in the inventory, so the P9 line has no product.
        for (const char *p : {"P1", "P2"}) {
            const Status s = insertRow(*data, QStringLiteral("SInventario"),
                                       {{QStringLiteral("FI_CODIGO"), QString::fromLatin1(p)},
                                        {QStringLiteral("FI_DESCRIPCION"), QStringLiteral("Producto ") + QLatin1String(p)},
                                        {QStringLiteral("FI_MARCA"), QStringLiteral("Marca")}});
            QVERIFY(s);
        }
        const QString lines = QStringLiteral("SDetalleVenta");
        // Of these, only F1 and F2 are expected for C1: F3 belongs to C2, F4 has type 12, F5 has
        // status 2, and F6 names P9.
        sale(*data, lines, QStringLiteral("F1"), QStringLiteral("C1"), QStringLiteral("P1"), QStringLiteral("SN-1"));
        sale(*data, lines, QStringLiteral("F2"), QStringLiteral("C1"), QStringLiteral("P2"));
        sale(*data, lines, QStringLiteral("F3"), QStringLiteral("C2"), QStringLiteral("P1"), QStringLiteral("SN-3"));
        sale(*data, lines, QStringLiteral("F4"), QStringLiteral("C1"), QStringLiteral("P1"), QString(), 12);
        sale(*data, lines, QStringLiteral("F5"), QStringLiteral("C1"), QStringLiteral("P1"), QString(), 11, 2);
        sale(*data, lines, QStringLiteral("F6"), QStringLiteral("C1"), QStringLiteral("P9")); // no such product
        // Periods 1 to 4 and 6 each hold one sale H<n> of C1; 5 has no table, and there is no 7.
        for (int n : {1, 2, 3, 4})
            period(n);
        period(5, false); // a period directory without its sales table
        period(6);
    }
    void init() { m_messages.restart(); }
    void cleanup() { K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages); }

    void theCurrentPeriodGivesTheInvoiceLinesWithTheirSerials()
    {
        Monitor monitor;
        // Default options leave the history off.
        const PurchaseSearchResult r = search(monitor, ModuleOptions());
        QCOMPARE(documentsOf(r), (QStringList{QStringLiteral("F1"), QStringLiteral("F2")}));
        const TProdCompReg &first = r.rows.first();
        QCOMPARE(first.productCode, QStringLiteral("P1"));
        QCOMPARE(first.serial, QStringLiteral("SN-1"));
        QCOMPARE(first.description, QStringLiteral("Producto P1"));
        QCOMPARE(first.brand, QStringLiteral("Marca"));
        QCOMPARE(first.quantity, Money::fromUnits(2));
        QCOMPARE(first.saleDate, QDateTime(QDate(2025, 5, 6), QTime(10, 30)));
        QCOMPARE(r.rows.at(1).serial, QStringLiteral("S/N"));
        QVERIFY(!r.cancelled && !r.failed);
        QVERIFY(m_messages.entries().isEmpty());
        // The panel is shown first and hidden last, and the meter ends at 100.
        QCOMPARE(monitor.panel.first(), true);
        QCOMPARE(monitor.panel.last(), false);
        QCOMPARE(monitor.meter.last(), 100);
    }

    void historyPeriods_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("periods");
        QTest::addColumn<QStringList>("history");
        QTest::newRow("from the option's period") << "PERIODO_3" << 2 << QStringList{QStringLiteral("H3"), QStringLiteral("H4")};
        QTest::newRow("an empty option starts at 1") << "" << 2 << QStringList{QStringLiteral("H1"), QStringLiteral("H2")};
        QTest::newRow("a name without a number starts at 1") << "PERIODO_" << 1 << QStringList{QStringLiteral("H1")};
        // Period 5 has no sales table and does not count; 7 has no directory: the end.
        QTest::newRow("up to the first missing directory") << "4" << 10 << QStringList{QStringLiteral("H4"), QStringLiteral("H6")};
        QTest::newRow("no periods asked for") << "1" << 0 << QStringList{};
    }
    void historyPeriods()
    {
        QFETCH(QString, first);
        QFETCH(int, periods);
        QFETCH(QStringList, history);
        Monitor monitor;
        const PurchaseSearchResult r = search(monitor, this->history(first, periods));
        // Current rows always come first, followed by the history rows in period order.
        QCOMPARE(documentsOf(r), QStringList({QStringLiteral("F1"), QStringLiteral("F2")}) + history);
        if (!history.isEmpty())
            QCOMPARE(r.rows.at(2).serial, QStringLiteral("SH-") + history.first().mid(1));
        QVERIFY(m_messages.entries().isEmpty());
    }

    void firstHistoryPeriod_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("period");
        // The trailing digits give the period, so "PERIODO_12" gives 12; an empty option, or one
        // that does not end in a digit, gives 1.
        QTest::newRow("PERIODO_3") << "PERIODO_3" << 3;
        QTest::newRow("two digits") << "PERIODO_12" << 12;
        QTest::newRow("a bare number") << "2" << 2;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("no digit at the end") << "PERIODO_3A" << 1;
    }
    void firstHistoryPeriod()
    {
        QFETCH(QString, option);
        QFETCH(int, period);
        QCOMPARE(k9::firstHistoryPeriod(option), period);
    }

    void theHistoryCanBeDeclined()
    {
        Monitor monitor;
        // Declining keeps only the current rows; accepting gives F1, F2, H1 and H2, which is 4
        // rows.
        m_messages.queueAnswers({Answer::No});
        const PurchaseSearchResult r = search(monitor, history(QStringLiteral("1"), 2, true));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Desea realizar la búsqueda en el historial?")});
        QCOMPARE(documentsOf(r), (QStringList{QStringLiteral("F1"), QStringLiteral("F2")}));
        QCOMPARE(monitor.rowsShown, 2); // the rows so far were shown before the question

        m_messages.clear();
        m_messages.queueAnswers({Answer::Yes});
        QCOMPARE(search(monitor, history(QStringLiteral("1"), 2, true)).rows.size(), 4);
    }

    void stoppingKeepsTheRowsRead_data()
    {
        QTest::addColumn<int>("stopAt");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<bool>("cancelled");
        // Trace with stopAt 1: check 0 lets F1 through and check 1 stops before F2. With stopAt 2
        // the stop comes before H1. Answering No lets all three rows through and the search is not
        // cancelled.
        QTest::newRow("before the second row, stopped") << 1 << Answer::Yes << QStringList{QStringLiteral("F1")} << true;
        QTest::newRow("before the first row, stopped") << 0 << Answer::Yes << QStringList{} << true;
        QTest::newRow("in the history, stopped") << 2 << Answer::Yes << QStringList{QStringLiteral("F1"), QStringLiteral("F2")} << true;
        QTest::newRow("going on") << 1 << Answer::No << QStringList{QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("H1")} << false;
    }
    void stoppingKeepsTheRowsRead()
    {
        QFETCH(int, stopAt);
        QFETCH(Answer, answer);
        QFETCH(QStringList, documents);
        QFETCH(bool, cancelled);
        Monitor monitor;
        monitor.stopAt = stopAt;
        m_messages.queueAnswers({answer});
        const PurchaseSearchResult r = search(monitor, history(QStringLiteral("1"), 1));
        QCOMPARE(documentsOf(r), documents);
        QCOMPARE(r.cancelled, cancelled);
        // The question is asked once, whatever the answer.
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Desea cancelar la busqueda?")});
        // The panel is hidden for the question and shown again when the search goes on.
        const int asked = int(monitor.panel.indexOf(false));
        QVERIFY(asked > 0);
        QCOMPARE(monitor.panel.value(asked + 1, false), !cancelled);
    }

    // Of several serials recorded for an operation, the line's is the first of those with
    // its document and product.
    void theSerialIsTheFirstOfTheLinesOwn()
    {
        auto data = Database::open(m_data, Database::OpenMode::Existing);
        sale(*data, QStringLiteral("SDetalleVenta"), QStringLiteral("F7"), QStringLiteral("C3"), QStringLiteral("P1"),
             QStringLiteral("SN-7"));
        sale(*data, QStringLiteral("SDetalleVenta"), QStringLiteral("F8"), QStringLiteral("C3"), QStringLiteral("P2"));
        // F8 was the last sale, so the operation before it is F7's.
        const qint64 operation = m_operation - 1; // F7's
        // Only SN-5 and SN-6 here share F7's document and product, alongside SN-7 from the sale
        // itself. SN-5 is expected although SN-7 was inserted earlier, so "first" here does not
        // mean insertion order.
        const QList<QStringList> others{{QStringLiteral("SN-5"), QStringLiteral("F7"), QStringLiteral("P1")},
                                        {QStringLiteral("SN-0"), QStringLiteral("F9"), QStringLiteral("P1")},
                                        {QStringLiteral("SN-1"), QStringLiteral("F7"), QStringLiteral("P2")},
                                        {QStringLiteral("SN-6"), QStringLiteral("F7"), QStringLiteral("P1")}};
        for (const QStringList &o : others)
            QVERIFY(insertRow(*data, QStringLiteral("Sseriales"),
                              {{QStringLiteral("FS_SERIAL"), o[0]},
                               {QStringLiteral("FS_DOCUMENTO"), o[1]},
                               {QStringLiteral("FS_CODIGOP"), o[2]},
                               {QStringLiteral("FS_OPERACIONAUTOINCREMENT"), operation}}));
        Monitor monitor;
        const PurchaseSearchResult r = search(monitor, ModuleOptions(), QStringLiteral("C3"));
        QCOMPARE(documentsOf(r), (QStringList{QStringLiteral("F7"), QStringLiteral("F8")}));
        QCOMPARE(r.rows[0].serial, QStringLiteral("SN-5"));
        QCOMPARE(r.rows[1].serial, QStringLiteral("S/N"));
        QVERIFY(m_messages.entries().isEmpty());
    }

    // Without the serials table each line's look-up fails by itself: the line is kept
    // with "S/N" and the product is named.
    void aSerialThatCannotBeLookedUpIsReportedPerLine()
    {
        auto data = Database::open(m_data, Database::OpenMode::Existing);
        // The table is renamed back straight after the search, before any check that could end the
        // test early, so later tests still find Sseriales.
        QVERIFY(data->exec(QStringLiteral("ALTER TABLE Sseriales RENAME TO SserialesAparte")));
        Monitor monitor;
        const PurchaseSearchResult r = search(monitor, ModuleOptions());
        QVERIFY(data->exec(QStringLiteral("ALTER TABLE SserialesAparte RENAME TO Sseriales")));
        QCOMPARE(documentsOf(r), (QStringList{QStringLiteral("F1"), QStringLiteral("F2")}));
        QCOMPARE(r.rows[0].serial, QStringLiteral("S/N"));
        // One message per line; the lines are kept, and the search as a whole is not marked
        // failed.
        QCOMPARE(m_messages.texts(), (QStringList{QStringLiteral("Error al buscar serial del producto \"P1\"."),
                                                  QStringLiteral("Error al buscar serial del producto \"P2\".")}));
        QVERIFY(!r.failed);
    }

    void aMissingDataDirectoryIsAnError()
    {
        Monitor monitor;
        // A data directory that does not exist fails the search, with no rows and one error-kind
        // message.
        const PurchaseSearchResult r =
            searchCustomerPurchases(QStringLiteral("C1"), monitor, ModuleOptions(), m_scratch.path() + QStringLiteral("/Nada"),
                                    m_history);
        QVERIFY(r.failed);
        QVERIFY(r.rows.isEmpty());
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Error al introducir los datos del cliente.")});
        QCOMPARE(m_messages.entries().first().kind, MessageKind::Error);
    }
};

// The search needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestCustomerPurchases)
#include "tst_customerpurchases.moc"
