// The serial search without its window: host serials of the current and history periods,
// serials received by the module, how a typed serial compares, and stopping the search.
#include "core/Messages.h"
#include "data/Catalog.h"
#include "data/Query.h"
#include "reception/SerialSearch.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"

#include <QtTest>

using namespace k9;
using namespace Qt::Literals::StringLiterals;

namespace {

// Asks to stop when checked for the (stopAt + 1)-th time; records the panel and the meter.
class Monitor : public PurchaseSearchMonitor
{
public:
    // Index of the check that asks to stop. With -1 no check made in these tests ever asks.
    int stopAt = -1;
    // Counts calls to stopRequested.
    int checks = 0;
    // Each showPanel argument, in call order, so tests can see the panel open, close and reopen.
    QList<bool> panel;
    // Each progress percentage reported.
    QList<int> meter;

    void showPanel(bool shown) override { panel << shown; }
    void progress(int percent) override { meter << percent; }
    // The post-increment compares the count before it grows. stopAt 0 stops at the first check and
    // stopAt 1 at the second.
    bool stopRequested() override { return checks++ == stopAt; }
};

// A row as "serial@document:product" and "k9" or "gs" for where the product comes from.
QStringList rowsOf(const SerialRows &rows)
{
    // Turns each result row into one comparable string, for example "ABC-001@F001:P1/k9". The
    // "/gs" suffix marks rows whose fromHost is false.
    QStringList out;
    for (qsizetype i = 0; i < rows.size(); ++i)
        out << rows.serial(i) + u'@' + rows.document(i) + u':' + rows.productCode(i)
                   + (rows.fromHost(i) ? QStringLiteral("/k9") : QStringLiteral("/gs"));
    return out;
}

// Expected when the Desde period is after Hasta. finds requires r.refused exactly for this
// message.
const QString kInvalidRange = QStringLiteral("Rango de periodo invalido.");
// Expected when a search with no serial text finds nothing in the chosen periods.
const QString kNoneAtAll = QStringLiteral("No se encontró ningún serial.");

} // namespace

// The scratch directories and databases are built once in initTestCase and shared by every test,
// which must not add rows to them.
class TestSerialSearch : public QObject
{
    Q_OBJECT

    test::ScratchDir m_scratch;
    // Data, RMA and history directories handed to every searchSerials call of the shared fixture.
    SerialSearchDirs m_dirs;
    // Collects each message text and answers questions from a queue. m_guard is declared after it,
    // so it is built from an already constructed m_messages and destroyed first.
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};

    // Creates each named table from its catalog definition. A QVERIFY failure here only returns
    // from this helper.
    static void create(Database &db, std::initializer_list<const char *> tables)
    {
        for (const char *t : tables)
            QVERIFY(createTables(db, {*findTableDef(QString::fromLatin1(t))}));
    }
    // Status converts to true on success. On failure its message is printed with the failed check.
    static void insert(Database &db, const QString &table, const FieldValues &values)
    {
        const Status s = insertRow(db, table, values);
        QVERIFY2(s, qPrintable(s.message()));
    }

    // A sales line of operation `op` in `table`.
    static void line(Database &db, const QString &table, qint64 op, const QString &document, const QString &customer,
                     const QString &product, const QDateTime &when)
    {
        // Every line gets operation type 11 and status 1. The serial of the same op and document
        // is what ties a sold serial to its customer, product and date.
        insert(db, table,
               {{QStringLiteral("FDI_TIPOOPERACION"), 11},
                {QStringLiteral("FDI_DOCUMENTO"), document},
                {QStringLiteral("FDI_CODIGO"), product},
                {QStringLiteral("FDI_CLIENTEPROVEEDOR"), customer},
                {QStringLiteral("FDI_STATUS"), 1},
                {QStringLiteral("FDI_FECHAOPERACION"), when},
                {QStringLiteral("FDI_OPERACION_AUTOINCREMENT"), op}});
    }
    // A serial record of the data directory (sold: kind 9, status 1).
    static void serial(Database &db, const QString &serialText, qint64 op, const QString &document,
                       const QString &product, int kind = 9)
    {
        // Kind 9 is a sold serial. initTestCase passes 2 for a serial still in stock, which the
        // search must not find.
        insert(db, QStringLiteral("Sseriales"),
               {{QStringLiteral("FS_SERIAL"), serialText},
                {QStringLiteral("FS_DOCUMENTO"), document},
                {QStringLiteral("FS_TIPO"), kind},
                {QStringLiteral("FS_STATUS"), 1},
                {QStringLiteral("FS_CODIGOP"), product},
                {QStringLiteral("FS_OPERACIONAUTOINCREMENT"), op}});
    }
    // Customer names for module rows come from the reception's contact. 00000003 is for C2, and
    // its row shows "Ana María", not the "Ana Pérez" of SClientes.
    static void reception(Database &db, const QString &code, int status, const QString &customer, const QString &contact)
    {
        insert(db, QStringLiteral("k9Recepcion"),
               {{QStringLiteral("RMA_CODIGO"), code},
                {QStringLiteral("RMA_STATUSDOC"), status},
                {QStringLiteral("RMA_CODCLIENTE"), customer},
                {QStringLiteral("RMA_CONTACTO"), contact}});
    }
    // fromHost becomes RMD_FROMK9, shown as "/k9" or "/gs" by rowsOf.
    static void item(Database &db, const QString &reception, const QString &product, bool fromHost,
                     const QString &serialText, const QDateTime &when)
    {
        insert(db, QStringLiteral("k9DetalleRecepcion"),
               {{QStringLiteral("RMD_CODIGORMA"), reception},
                {QStringLiteral("RMD_CODPRODUCTO"), product},
                {QStringLiteral("RMD_FROMK9"), fromHost},
                {QStringLiteral("RMD_SERIAL"), serialText},
                {QStringLiteral("RMD_FECHA"), when}});
    }

    SerialSearchResult search(const SerialCriteria &c, Monitor &monitor)
    {
        return searchSerials(c, monitor, m_dirs);
    }

private slots:
    // Layout: Data holds current sales and every serial record, Data/RMA holds received items, and
    // each Historia/PERIODO_n holds one period's sales lines.
    void initTestCase()
    {
        m_dirs.data = m_scratch.dir(QStringLiteral("Data"));
        m_dirs.rma = m_scratch.dir(QStringLiteral("Data/RMA"));
        m_dirs.history = m_scratch.dir(QStringLiteral("Historia"));
        auto data = m_scratch.database(QStringLiteral("Data"));
        create(*data, {"Sseriales", "SDetalleVenta", "SClientes", "SInventario"});
        insert(*data, QStringLiteral("SClientes"),
               {{QStringLiteral("FC_CODIGO"), QStringLiteral("C1")}, {QStringLiteral("FC_DESCRIPCION"), QStringLiteral("José Núñez")}});
        insert(*data, QStringLiteral("SClientes"),
               {{QStringLiteral("FC_CODIGO"), QStringLiteral("C2")}, {QStringLiteral("FC_DESCRIPCION"), QStringLiteral("Ana Pérez")}});
        insert(*data, QStringLiteral("SInventario"),
               {{QStringLiteral("FI_CODIGO"), QStringLiteral("P1")}, {QStringLiteral("FI_DESCRIPCION"), QStringLiteral("Laptop")}});
        insert(*data, QStringLiteral("SInventario"),
               {{QStringLiteral("FI_CODIGO"), QStringLiteral("P2")}, {QStringLiteral("FI_DESCRIPCION"), QStringLiteral("Monitor")}});

        const QString lines = QStringLiteral("SDetalleVenta");
        // 2026-03-04 10:30 is the date aRowCarriesItsCustomerProductAndDate expects for XYZ-9.
        const QDateTime day(QDate(2026, 3, 4), QTime(10, 30));
        // An invoice of two serialed products.
        line(*data, lines, 10, QStringLiteral("F001"), QStringLiteral("C1"), QStringLiteral("P1"), day);
        line(*data, lines, 10, QStringLiteral("F001"), QStringLiteral("C1"), QStringLiteral("P2"), day);
        serial(*data, QStringLiteral("ABC-001"), 10, QStringLiteral("F001"), QStringLiteral("P1"));
        serial(*data, QStringLiteral("XYZ-9"), 10, QStringLiteral("F001"), QStringLiteral("P2"));
        // Two lines of one serialed product.
        line(*data, lines, 11, QStringLiteral("F002"), QStringLiteral("C2"), QStringLiteral("P1"), day.addDays(1));
        line(*data, lines, 11, QStringLiteral("F002"), QStringLiteral("C2"), QStringLiteral("P1"), day.addDays(1));
        serial(*data, QStringLiteral("ABC-002"), 11, QStringLiteral("F002"), QStringLiteral("P1"));
        serial(*data, QStringLiteral("ABC-003"), 11, QStringLiteral("F002"), QStringLiteral("P1"));
        // Serials with LIKE's wildcards, "ñ" and accents.
        line(*data, lines, 12, QStringLiteral("F003"), QStringLiteral("C2"), QStringLiteral("P2"), day.addDays(2));
        // Each wildcard serial has a twin that differs only where % or _ would match under LIKE.
        // "50%*" must return 50%OFF but not 50XOFF, and "A_*" A_B but not AXB.
        for (const QString &s : {QStringLiteral("50%OFF"), QStringLiteral("50XOFF"), QStringLiteral("A_B"), QStringLiteral("AXB"),
                                 QStringLiteral("Ñandú-1"), QStringLiteral("NANDU-2"), QStringLiteral("ÉLAN")})
            serial(*data, s, 12, QStringLiteral("F003"), QStringLiteral("P2"));
        // Never found: a serial in stock, one naming no document, one without its sales line.
        serial(*data, QStringLiteral("ABC-STOCK"), 12, QStringLiteral("F003"), QStringLiteral("P2"), 2);
        serial(*data, QStringLiteral("ABC-NODOC"), 12, QString(), QStringLiteral("P2"));
        serial(*data, QStringLiteral("ABC-NOLINE"), 99, QStringLiteral("F099"), QStringLiteral("P2"));
        // Sold in PERIODO_1 (again ABC-001) and PERIODO_3; PERIODO_2 holds no sales.
        serial(*data, QStringLiteral("ABC-001"), 5, QStringLiteral("H001"), QStringLiteral("P1"));
        serial(*data, QStringLiteral("OLD-3"), 3, QStringLiteral("H003"), QStringLiteral("P2"));
        auto p1 = m_scratch.database(QStringLiteral("Historia/PERIODO_1"));
        create(*p1, {"HIST_SDetalleVenta"});
        // The operation's line of another document is not this serial's line.
        line(*p1, QStringLiteral("HIST_SDetalleVenta"), 5, QStringLiteral("H000"), QStringLiteral("C2"), QStringLiteral("P1"),
             day.addYears(-1));
        line(*p1, QStringLiteral("HIST_SDetalleVenta"), 5, QStringLiteral("H001"), QStringLiteral("C1"), QStringLiteral("P1"),
             day.addYears(-1));
        // PERIODO_2 is only a directory with no database. Searching it must give no rows and no
        // error.
        m_scratch.dir(QStringLiteral("Historia/PERIODO_2"));
        auto p3 = m_scratch.database(QStringLiteral("Historia/PERIODO_3"));
        create(*p3, {"HIST_SDetalleVenta"});
        line(*p3, QStringLiteral("HIST_SDetalleVenta"), 3, QStringLiteral("H003"), QStringLiteral("C2"), QStringLiteral("P2"),
             day.addYears(-3));

        auto rma = m_scratch.database(QStringLiteral("Data/RMA"));
        create(*rma, {"k9Recepcion", "k9DetalleRecepcion", "k9RMAInventario"});
        insert(*rma, QStringLiteral("k9RMAInventario"),
               {{QStringLiteral("FIR_CODIGO"), QStringLiteral("P1")}, {QStringLiteral("FIR_DESCRIPCION"), QStringLiteral("Equipo propio")}});
        // Statuses 2, 1 and 3. The PENDIENTE reception (status 1) is the one whose items the
        // module search never returns.
        reception(*rma, QStringLiteral("00000001"), 2, QStringLiteral("C1"), QStringLiteral("Pedro"));
        reception(*rma, QStringLiteral("PENDIENTE"), 1, QStringLiteral("C2"), QStringLiteral("Ana"));
        reception(*rma, QStringLiteral("00000003"), 3, QStringLiteral("C2"), QStringLiteral("Ana María"));
        const QDateTime jan(QDate(2026, 1, 5), QTime(9, 0));
        item(*rma, QStringLiteral("00000001"), QStringLiteral("P1"), true, QStringLiteral("ABC-001"), jan);
        item(*rma, QStringLiteral("00000001"), QStringLiteral("P2"), true, QStringLiteral("Ñandú-1"), jan);
        item(*rma, QStringLiteral("00000001"), QStringLiteral("P2"), true, QStringLiteral("TIE-1"), jan.addDays(1));
        item(*rma, QStringLiteral("PENDIENTE"), QStringLiteral("P2"), true, QStringLiteral("PEND-1"), jan.addDays(2));
        // ABC-001 comes back in 00000003 on 2026-02-04, after its 00000001 reception on
        // 2026-01-05. Only the later reception's items are expected, one from the host and one
        // own.
        item(*rma, QStringLiteral("00000003"), QStringLiteral("P1"), true, QStringLiteral("ABC-001"), jan.addDays(30));
        item(*rma, QStringLiteral("00000003"), QStringLiteral("P1"), false, QStringLiteral("ABC-001"), jan.addDays(30));
        // TIE-1 has the same date in both receptions. The expected row is this one, added after
        // the 00000001 item.
        item(*rma, QStringLiteral("00000003"), QStringLiteral("P2"), true, QStringLiteral("TIE-1"), jan.addDays(1));
    }
    // Restarts the message recorder so texts and answers are checked for this test row alone.
    void init() { m_messages.restart(); }
    // Fails the test if a question was asked that it did not queue an answer for.
    void cleanup() { K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages); }

    // source 0 searches host sales and 1 the module's received items. A trailing * means a prefix
    // search, and otherwise the serial must match whole, in any case. from and to of 0 leave that
    // side of the period range open.
    void finds_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("history");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("message");

        // All eleven sold serials of Data, in the order they were inserted. It excludes the three
        // records never found and the H001 ABC-001, whose line is only in history.
        const QStringList allCurrent = {
            u"ABC-001@F001:P1/k9"_s, u"XYZ-9@F001:P2/k9"_s, u"ABC-002@F002:P1/k9"_s, u"ABC-003@F002:P1/k9"_s, u"50%OFF@F003:P2/k9"_s,
            u"50XOFF@F003:P2/k9"_s,  u"A_B@F003:P2/k9"_s,   u"AXB@F003:P2/k9"_s,     u"Ñandú-1@F003:P2/k9"_s, u"NANDU-2@F003:P2/k9"_s,
            u"ÉLAN@F003:P2/k9"_s};
        QTest::newRow("ABC* contains") << 0 << u"ABC*"_s << true << false << 0 << 0
                                       << QStringList{u"ABC-001@F001:P1/k9"_s, u"ABC-002@F002:P1/k9"_s, u"ABC-003@F002:P1/k9"_s}
                                       << QString();
        QTest::newRow("exact, any case") << 0 << u"abc-002"_s << true << false << 0 << 0
                                         << QStringList{u"ABC-002@F002:P1/k9"_s} << QString();
        // "ABC" without * is exact and matches nothing. The message quotes what was typed.
        QTest::newRow("ABC alone is exact") << 0 << u"ABC"_s << true << false << 0 << 0 << QStringList()
                                            << u"Serial \"ABC\" no encontrado."_s;
        QTest::newRow("lone * lists all") << 0 << u"*"_s << true << false << 0 << 0 << allCurrent << QString();
        // An empty serial lists everything, the same as a lone *.
        QTest::newRow("empty lists all") << 0 << u""_s << true << false << 0 << 0 << allCurrent << QString();
        QTest::newRow("second product of an invoice") << 0 << u"XYZ-9"_s << true << false << 0 << 0
                                                      << QStringList{u"XYZ-9@F001:P2/k9"_s} << QString();
        QTest::newRow("% is literal") << 0 << u"50%*"_s << true << false << 0 << 0 << QStringList{u"50%OFF@F003:P2/k9"_s}
                                      << QString();
        QTest::newRow("_ is literal") << 0 << u"A_*"_s << true << false << 0 << 0 << QStringList{u"A_B@F003:P2/k9"_s}
                                      << QString();
        QTest::newRow("ñ partial, accents ignored") << 0 << u"ñandu*"_s << true << false << 0 << 0
                                                    << QStringList{u"Ñandú-1@F003:P2/k9"_s} << QString();
        // "NAND*" finds NANDU-2 but not Ñandú-1, because ñ is not folded to n.
        QTest::newRow("n is not ñ") << 0 << u"NAND*"_s << true << false << 0 << 0 << QStringList{u"NANDU-2@F003:P2/k9"_s}
                                    << QString();
        QTest::newRow("É exact") << 0 << u"elan"_s << true << false << 0 << 0 << QStringList{u"ÉLAN@F003:P2/k9"_s} << QString();
        QTest::newRow("É partial") << 0 << u"ÉL*"_s << true << false << 0 << 0 << QStringList{u"ÉLAN@F003:P2/k9"_s} << QString();
        QTest::newRow("history, its own document") << 0 << u"ABC-001"_s << false << true << 0 << 0
                                                   << QStringList{u"ABC-001@H001:P1/k9"_s} << QString();
        QTest::newRow("sold twice") << 0 << u"ABC-001"_s << true << true << 0 << 0
                                    << QStringList{u"ABC-001@F001:P1/k9"_s, u"ABC-001@H001:P1/k9"_s} << QString();
        // With no bounds, every period is read: PERIODO_1 gives ABC-001 and PERIODO_3 gives OLD-3,
        // and PERIODO_2 adds nothing.
        QTest::newRow("every period, one without sales") << 0 << u"*"_s << false << true << 0 << 0
                                                         << QStringList{u"ABC-001@H001:P1/k9"_s, u"OLD-3@H003:P2/k9"_s}
                                                         << QString();
        // from 2 with no upper bound covers PERIODO_2 and PERIODO_3, so only OLD-3 remains. to 1
        // with no lower bound leaves only PERIODO_1.
        QTest::newRow("Desde alone") << 0 << u"*"_s << false << true << 2 << 0 << QStringList{u"OLD-3@H003:P2/k9"_s}
                                     << QString();
        QTest::newRow("Hasta alone") << 0 << u"*"_s << false << true << 0 << 1 << QStringList{u"ABC-001@H001:P1/k9"_s}
                                     << QString();
        QTest::newRow("Desde after Hasta") << 0 << u"*"_s << true << true << 3 << 2 << QStringList() << kInvalidRange;
        // Periods 2 to 2 cover only the empty PERIODO_2, and an empty serial gets the "none at
        // all" message, not a quoted serial.
        QTest::newRow("nothing in an empty period") << 0 << u""_s << false << true << 2 << 2 << QStringList() << kNoneAtAll;
        // Both period flags are false, yet the module search still returns the received items.
        QTest::newRow("module: latest reception, host and own apart")
            << 1 << u"ABC-001"_s << false << false << 0 << 0
            << QStringList{u"ABC-001@00000003:P1/k9"_s, u"ABC-001@00000003:P1/gs"_s} << QString();
        // The quoted serial drops the trailing *.
        QTest::newRow("module: pending never found") << 1 << u"PEND*"_s << true << false << 0 << 0 << QStringList()
                                                     << u"Serial \"PEND\" no encontrado."_s;
        QTest::newRow("module: ñ and accents") << 1 << u"ÑANDU-1"_s << true << false << 0 << 0
                                               << QStringList{u"Ñandú-1@00000001:P2/k9"_s} << QString();
        QTest::newRow("module: ñ partial") << 1 << u"ñand*"_s << true << false << 0 << 0
                                           << QStringList{u"Ñandú-1@00000001:P2/k9"_s} << QString();
        QTest::newRow("module: equal dates, highest item") << 1 << u"TIE-1"_s << true << false << 0 << 0
                                                           << QStringList{u"TIE-1@00000003:P2/k9"_s} << QString();
        // Sorted by reception date: Ñandú-1 on Jan 5, TIE-1 on Jan 6, then both ABC-001 items on
        // Feb 4. The Jan 5 ABC-001 is dropped in favour of the later reception.
        QTest::newRow("module: all in date order")
            << 1 << u""_s << true << true << 0 << 0
            << QStringList{u"Ñandú-1@00000001:P2/k9"_s, u"TIE-1@00000003:P2/k9"_s, u"ABC-001@00000003:P1/k9"_s,
                           u"ABC-001@00000003:P1/gs"_s}
            << QString();
    }

    // Every row must end without failure or cancel. Unless the criteria were refused, the panel
    // opens first and closes last, and progress is reported at least once without passing 100.
    void finds()
    {
        QFETCH(int, source);
        QFETCH(QString, serial);
        QFETCH(bool, current);
        QFETCH(bool, history);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        SerialCriteria c;
        c.source = SerialCriteria::Source(source);
        c.serial = serial;
        c.current = current;
        c.history = history;
        c.fromPeriod = from;
        c.toPeriod = to;
        Monitor monitor;
        const SerialSearchResult r = search(c, monitor);
        QCOMPARE(rowsOf(r.rows), rows);
        QCOMPARE(m_messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY(!r.failed && !r.cancelled);
        QCOMPARE(r.refused, message == kInvalidRange);
        if (!r.refused) {
            QCOMPARE(monitor.panel.value(0), true);
            QCOMPARE(monitor.panel.last(), false);
            QVERIFY(!monitor.meter.isEmpty() && monitor.meter.last() <= 100);
        }
    }

    // Compares every field: document, serial, product code and description, customer code and
    // name, date, and fromHost.
    void aRowCarriesItsCustomerProductAndDate()
    {
        SerialCriteria c;
        c.serial = QStringLiteral("XYZ-9");
        Monitor monitor;
        SerialSearchResult r = search(c, monitor);
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(r.rows.at(0), (TSeriales{QStringLiteral("F001"), QStringLiteral("XYZ-9"), QStringLiteral("P2"),
                                         QStringLiteral("Monitor"), QStringLiteral("C1"), QStringLiteral("José Núñez"),
                                         QDateTime(QDate(2026, 3, 4), QTime(10, 30)), true}));

        // For the module, the own item (fromHost false) takes its description from k9RMAInventario
        // ("Equipo propio"). The host item takes it from SInventario ("Laptop"). The date is Jan 5
        // plus 30 days.
        c.source = SerialCriteria::Source::Module;
        c.serial = QStringLiteral("ABC-001");
        r = search(c, monitor);
        QCOMPARE(r.rows.size(), 2);
        QCOMPARE(r.rows.at(1), (TSeriales{QStringLiteral("00000003"), QStringLiteral("ABC-001"), QStringLiteral("P1"),
                                         QStringLiteral("Equipo propio"), QStringLiteral("C2"), QStringLiteral("Ana María"),
                                         QDateTime(QDate(2026, 2, 4), QTime(9, 0)), false}));
        QCOMPARE(r.rows.description(0), QStringLiteral("Laptop"));
    }

    // The answers queued for the "Desea cancelar la busqueda?" question.
    void stopping_data()
    {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("Yes keeps the rows so far") << QList<Answer>{Answer::Yes} << 2 << true;
        QTest::newRow("No goes on") << QList<Answer>{Answer::No} << 3 << false;
    }

    // ABC* finds three rows. The stop request on the second check asks the question. Yes keeps the
    // two rows read so far and marks the search cancelled, while No carries on to all three.
    void stopping()
    {
        QFETCH(QList<Answer>, answers);
        QFETCH(int, rows);
        QFETCH(bool, cancelled);
        m_messages.queueAnswers(answers);
        SerialCriteria c;
        c.serial = QStringLiteral("ABC*");
        Monitor monitor;
        monitor.stopAt = 1; // after the second row
        const SerialSearchResult r = search(c, monitor);
        QCOMPARE(r.rows.size(), rows);
        QCOMPARE(r.cancelled, cancelled);
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Desea cancelar la busqueda?")});
        // The panel goes while the question is open, and comes back only to go on.
        QCOMPARE(monitor.panel, cancelled ? (QList<bool>{true, false, false}) : (QList<bool>{true, false, true, false}));
    }

    // A partial serial that matches nothing reads the whole table without handing back a
    // row: Esc is heard during that scan too, and Yes ends it as a cancel, not as an error.
    void stoppingDuringALongScanWithoutRows()
    {
        // A separate scratch directory keeps these 20000 rows out of the shared fixture.
        test::ScratchDir scratch;
        SerialSearchDirs dirs{scratch.dir(QStringLiteral("Data")), scratch.dir(QStringLiteral("Data/RMA")),
                              scratch.dir(QStringLiteral("Historia"))};
        auto data = scratch.database(QStringLiteral("Data"));
        create(*data, {"Sseriales", "SDetalleVenta", "SClientes", "SInventario"});
        // One transaction around the inserts so that filling the table stays quick.
        QVERIFY(data->exec(QStringLiteral("BEGIN")));
        for (int i = 0; i < 20000; ++i)
            serial(*data, QStringLiteral("SN-%1").arg(i), 1, QStringLiteral("F001"), QStringLiteral("P1"));
        QVERIFY(data->exec(QStringLiteral("COMMIT")));
        m_messages.queueAnswers({Answer::Yes});
        SerialCriteria c;
        // No SN- serial starts with NADA, so no row is ever handed back. stopAt 0 asks at the very
        // first check, which must come during the scan.
        c.serial = QStringLiteral("NADA*");
        Monitor monitor;
        monitor.stopAt = 0;
        const SerialSearchResult r = searchSerials(c, monitor, dirs);
        QVERIFY(r.cancelled);
        QVERIFY(!r.failed);
        QVERIFY(r.rows.isEmpty());
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Desea cancelar la busqueda?")});
    }

    // The "Nada" directory has no database. The search must report failure with its own message
    // and still close the panel.
    void anUnreadableDirectoryIsAnError()
    {
        SerialSearchDirs dirs = m_dirs;
        dirs.data = m_scratch.dir(QStringLiteral("Nada"));
        Monitor monitor;
        const SerialSearchResult r = searchSerials(SerialCriteria(), monitor, dirs);
        QVERIFY(r.failed);
        QVERIFY(r.rows.isEmpty());
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Error en la busqueda de seriales.")});
        QCOMPARE(monitor.panel.last(), false);
    }

    // Builds the very SQL and bound values the search uses for an exact serial, for both
    // databases, so the plan checked is the plan actually run.
    void anExactSerialIsFoundThroughAnIndex_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantMap>("values");
        // Binds sold kind 9 and status 1. The same map goes with the SQL to the query, so it
        // carries whatever serialCondition binds as well.
        QVariantMap values{{u":kind"_s, 9}, {u":status"_s, 1}};
        const QString sold = hostSerialSql(u"SDetalleVenta"_s, serialCondition(u"abc-001"_s, u"S.FS_SERIAL"_s, values));
        QTest::newRow("sold serials, as searched") << u"Data"_s << sold << values;
        QVariantMap received;
        const QString condition = serialCondition(u"abc-001"_s, u"RMD_SERIAL"_s, received);
        QTest::newRow("received serials")
            << u"Data/RMA"_s << u"SELECT RMD_CODIGO FROM k9DetalleRecepcion WHERE (1 = 1)"_s + condition << received;
    }

    void anExactSerialIsFoundThroughAnIndex()
    {
        QFETCH(QString, dir);
        QFETCH(QString, sql);
        QFETCH(QVariantMap, values);
        auto db = m_scratch.database(dir);
        Query q(*db);
        // EXPLAIN QUERY PLAN returns how SQLite would run the query instead of its rows, and each
        // plan step is described in a detail column.
        QVERIFY2(q.run(u"EXPLAIN QUERY PLAN "_s + sql, values), qPrintable(q.lastStatus().message()));
        QStringList plan;
        while (q.next())
            plan << q.text(u"detail"_s);
        // The plan must use an index whose name contains _KEYSERIAL, rather than scanning the
        // whole serial table.
        QVERIFY2(plan.join(u' ').contains(u"_KEYSERIAL"_s), qPrintable(plan.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestSerialSearch)
#include "tst_serialsearch.moc"
