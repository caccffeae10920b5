// The appointment rules without the window: the checks and the insert of a new appointment,
// the load of an RMA item, the previous appointments of a product and serial, the "Consultar"
// search and its texts, and the inline editor's writes (which keep a closed appointment closed).
#include "core/CodeLists.h"
#include "data/Catalog.h"
#include "data/Query.h"
#include "scheduling/Appointments.h"
#include "scheduling/SchedulingData.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"

#include <QRegularExpression>
#include <QtTest>

using namespace k9;
using namespace k9::scheduling;
using namespace Qt::Literals::StringLiterals;

namespace {

// Fixed day passed to create() as today and used to build every fixture date, so stored texts such
// as "2026-12-13 00:00:00" and the message date "20/12/2026" do not depend on the clock.
const QDate kToday(2026, 12, 13);

// Local date and time on the hour; at(kToday, 10) is read back from the database as "2026-12-13
// 10:00:00", the form the apply tests compare.
QDateTime at(const QDate &day, int hour)
{
    return QDateTime(day, QTime(hour, 0));
}

// Each message as "kind: text" (i information, w warning, e error, q question).
QStringList said(const ScriptedMessages &messages)
{
    // Turns the whole message log into one list, so a test can compare every message in one
    // QCOMPARE or filter it, for example on "w: " or on kStatusQuestion.
    QStringList out;
    for (const auto &e : messages.entries()) {
        // Any kind other than information, warning or error ends in "q", so questions are also in
        // the list that the apply tests filter.
        const char *kind = e.kind == MessageKind::Information ? "i"
                           : e.kind == MessageKind::Warning   ? "w"
                           : e.kind == MessageKind::Error     ? "e"
                                                              : "q";
        out << QString::fromLatin1(kind) + QStringLiteral(": ") + e.text;
    }
    return out;
}

// Exact text of the confirmation asked before a status change; apply() and
// closedMeanwhileStaysClosed() count its occurrences against the answers they queued.
const QString kStatusQuestion =
    QStringLiteral("No podrá modificar el estatus una vez cambiada. Desea cambiar el estatus a la cita?");

} // namespace

// Each test gets a new scratch folder with an RMA and a DATA database built in init(), and an
// AppointmentBook opened on them; m_messages supplies the scripted answers and collects every
// message the book gives.
class TestAppointments : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ScratchDir> m_scratch;
    // Direct handle on the RMA database, used to insert fixture rows and read them back without
    // going through the book.
    std::shared_ptr<Database> m_rmaDb;
    std::shared_ptr<Database> m_dataDb;
    std::unique_ptr<AppointmentBook> m_book;
    test::StrictMessages m_messages;

    // Fails the running test with the status message when insertRow refuses the row; when id is
    // given it receives the key of the new row.
    static void insert(Database &db, const QString &table, const FieldValues &values, qint64 *id = nullptr)
    {
        const Status s = insertRow(db, table, values, id);
        QVERIFY2(s, qPrintable(s.message()));
    }

    // Stores an appointment straight into k9RMACitas, skipping the book's checks. The row is
    // issued ten days before kToday at 9:00, has RMC_AUTOINCRMA -1, and texts built from the
    // client and serial. searchFilters() tells rows apart by the description "Cita " + serial.
    // Returns the new RMC_CODE.
    qint64 appointment(const QString &product, const QString &serial, bool fromHost, const QDateTime &date,
                       const QString &client = QStringLiteral("C001"), int status = AppointmentStatus::Pendiente,
                       int reason = Reason::Servicio, const QString &rma = QString())
    {
        qint64 id = 0;
        insert(*m_rmaDb, QStringLiteral("k9RMACitas"),
               {{QStringLiteral("RMC_FECHAEMI"), at(kToday.addDays(-10), 9)},
                {QStringLiteral("RMC_FECHAPROG"), date},
                {QStringLiteral("RMC_CODPRO"), product},
                {QStringLiteral("RMC_SERIAL"), serial},
                {QStringLiteral("RMC_FROMK9"), fromHost},
                {QStringLiteral("RMC_RMA"), rma},
                {QStringLiteral("RMC_AUTOINCRMA"), -1},
                {QStringLiteral("RMC_CODCONTAC"), client},
                {QStringLiteral("RMC_CONTACTO"), QStringLiteral("Contacto ") + client},
                {QStringLiteral("RMC_DESCRIPCION"), QStringLiteral("Cita ") + serial},
                {QStringLiteral("RMC_DETALLE"), QStringLiteral("Detalle ") + serial},
                {QStringLiteral("RMC_RAZON"), reason},
                {QStringLiteral("RMC_STATUS"), status}},
               &id);
        return id;
    }

    // The stored fields of one appointment, as texts.
    QVariantMap stored(qint64 key)
    {
        // The key is bound as a parameter. A failed query or a missing row gives an empty map, so
        // any later value comparison fails instead of reading garbage.
        Query q(*m_rmaDb);
        const Status s = q.run(QStringLiteral("SELECT * FROM k9RMACitas WHERE RMC_CODE = :code"), {{u":code"_s, key}});
        if (!s || !q.next())
            return {};
        QVariantMap out;
        for (const char *f : {"RMC_FECHAEMI", "RMC_FECHAPROG", "RMC_CODPRO", "RMC_DESPRO", "RMC_SERIAL", "RMC_FROMK9",
                              "RMC_RMA", "RMC_AUTOINCRMA", "RMC_CODCONTAC", "RMC_CONTACTO", "RMC_DESCRIPCION",
                              "RMC_DETALLE", "RMC_RAZON", "RMC_STATUS"})
            out.insert(QString::fromLatin1(f), q.value(QString::fromLatin1(f)));
        return out;
    }

    // Highest RMC_CODE in the table, or 0 when the query or its first row fails; checksInOrder
    // compares it with 0 to show that a refused appointment left no row behind.
    qint64 lastKey()
    {
        Query q(*m_rmaDb);
        if (!q.run(QStringLiteral("SELECT MAX(RMC_CODE) AS K FROM k9RMACitas")) || !q.next())
            return 0;
        return q.integer(QStringLiteral("K"));
    }

    // Updates made to k9RMACitas since the fixture was built (an update that writes the same
    // values counts too).
    qint64 updates()
    {
        // Reads the counter kept by the trigger created in init(); -1 when the read fails, a value
        // no test expects.
        Query q(*m_rmaDb);
        if (!q.run(QStringLiteral("SELECT n FROM test_updates")) || !q.next())
            return -1;
        return q.integer(QStringLiteral("n"));
    }

    // Reads the row through the book's own unfiltered search, so apply() gets a TRegCitas shaped
    // as the search builds it. The search's "found" message is then cleared so it does not show up
    // in the test's said(). Gives a default row when the key is not listed.
    TRegCitas rowOf(qint64 key)
    {
        const auto rows = m_book->search({}, m_messages);
        m_messages.clear();
        if (rows)
            for (const TRegCitas &r : *rows)
                if (r.key == key)
                    return r;
        return {};
    }

    // An absent result gives an empty list, so a comparison with the expected keys fails instead
    // of dereferencing nothing.
    QList<qint64> keysOf(const std::optional<QList<TRegCitas>> &rows)
    {
        QList<qint64> keys;
        if (rows)
            for (const TRegCitas &r : *rows)
                keys << r.key;
        return keys;
    }

private slots:
    void init()
    {
        // Messages are restarted before anything else, so a failure in the rest of init() is
        // reported against a clean log.
        m_messages.restart();
        m_scratch = std::make_unique<test::ScratchDir>();
        m_rmaDb = m_scratch->database(QStringLiteral("RMA"));
        m_dataDb = m_scratch->database(QStringLiteral("DATA"));
        QVERIFY(m_rmaDb && m_dataDb);
        // Tables are created from the catalog definitions that the program uses, so the fixture
        // has the same columns as the real files.
        for (const char *t : {"k9RMACitas", "k9Recepcion", "k9RMAInventario"})
            QVERIFY(createTables(*m_rmaDb, {*findTableDef(QString::fromLatin1(t))}));
        for (const char *t : {"SClientes", "SInventario"})
            QVERIFY(createTables(*m_dataDb, {*findTableDef(QString::fromLatin1(t))}));
        // The trigger adds one to test_updates.n for every UPDATE on k9RMACitas, so updates()
        // shows whether apply() wrote nothing or wrote once.
        QVERIFY(m_rmaDb->exec(QStringLiteral("CREATE TABLE test_updates (n INTEGER)")));
        QVERIFY(m_rmaDb->exec(QStringLiteral("INSERT INTO test_updates (n) VALUES (0)")));
        QVERIFY(m_rmaDb->exec(QStringLiteral("CREATE TRIGGER test_count_updates AFTER UPDATE ON k9RMACitas "
                                             "BEGIN UPDATE test_updates SET n = n + 1; END")));

        // Clients C001 and C002 have phones; C404 is never stored, and both reception R-200 and
        // searchReadsProductAndTelephone use it as a missing client.
        insert(*m_dataDb, QStringLiteral("SClientes"),
               {{u"FC_CODIGO"_s, u"C001"_s}, {u"FC_DESCRIPCION"_s, u"Ana Peña"_s}, {u"FC_TELEFONO"_s, u"0212-5550101"_s}});
        insert(*m_dataDb, QStringLiteral("SClientes"),
               {{u"FC_CODIGO"_s, u"C002"_s}, {u"FC_DESCRIPCION"_s, u"Bruno Díaz"_s}, {u"FC_TELEFONO"_s, u"0414-5550202"_s}});
        // P1 exists in both inventories with different descriptions, which lets the tests see
        // which inventory fromHost selects; S9 exists only in the service inventory.
        insert(*m_dataDb, QStringLiteral("SInventario"), {{u"FI_CODIGO"_s, u"P1"_s}, {u"FI_DESCRIPCION"_s, u"Impresora láser"_s}});
        insert(*m_rmaDb, QStringLiteral("k9RMAInventario"),
               {{u"FIR_CODIGO"_s, u"P1"_s}, {u"FIR_DESCRIPCION"_s, u"Impresora de servicio"_s}});
        insert(*m_rmaDb, QStringLiteral("k9RMAInventario"), {{u"FIR_CODIGO"_s, u"S9"_s}, {u"FIR_DESCRIPCION"_s, u"Fuente"_s}});
        // R-100 belongs to C002 and gets reception key 1, R-200 belongs to the unknown C404 and
        // gets key 2; loadRmaItem_data expects these keys.
        insert(*m_rmaDb, QStringLiteral("k9Recepcion"), {{u"RMA_CODIGO"_s, u"R-100"_s}, {u"RMA_CODCLIENTE"_s, u"C002"_s}});
        insert(*m_rmaDb, QStringLiteral("k9Recepcion"), {{u"RMA_CODIGO"_s, u"R-200"_s}, {u"RMA_CODCLIENTE"_s, u"C404"_s}});

        Status status = Status::ok();
        // The book opens its own connection from the two folders after all fixture data is
        // written; on failure status carries the reason shown by QVERIFY2.
        auto db = openScheduling(&status, m_scratch->dir(QStringLiteral("RMA")), m_scratch->dir(QStringLiteral("DATA")));
        QVERIFY2(db, qPrintable(status.message()));
        m_book = std::make_unique<AppointmentBook>(db);
    }

    void cleanup()
    {
        // Fails the test if the book asked a question that no row scripted; objects are then
        // released in reverse order of creation, scratch folder last.
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
        m_book.reset();
        m_rmaDb.reset();
        m_dataDb.reset();
        m_scratch.reset();
    }

    // Each row lists the fields left blank, and the expected message is the first check that
    // fails, in the order contact, product, serial, date. With everything blank only "Seleccione
    // un Contacto." is reported. A client code of spaces counts as blank. The serial message keeps
    // its two trailing spaces.
    void checksInOrder_data()
    {
        QTest::addColumn<QStringList>("blank");
        QTest::addColumn<QString>("problem");
        QTest::newRow("complete") << QStringList() << QString();
        QTest::newRow("everything blank")
            << QStringList{u"client"_s, u"product"_s, u"serial"_s, u"date"_s} << QStringLiteral("Seleccione un Contacto.");
        QTest::newRow("client only blank") << QStringList{u"client"_s} << QStringLiteral("Seleccione un Contacto.");
        QTest::newRow("client of blanks") << QStringList{u"client spaces"_s} << QStringLiteral("Seleccione un Contacto.");
        QTest::newRow("product, serial, date")
            << QStringList{u"product"_s, u"serial"_s, u"date"_s} << QStringLiteral("Seleccione un Producto.");
        QTest::newRow("serial and date") << QStringList{u"serial"_s, u"date"_s} << QStringLiteral("Introduzca un Serial.  ");
        QTest::newRow("date only") << QStringList{u"date"_s} << QStringLiteral("Introduzca fecha de proxima cita.");
    }
    void checksInOrder()
    {
        QFETCH(QStringList, blank);
        QFETCH(QString, problem);
        NewAppointment a;
        // "client" leaves the code empty, "client spaces" gives three spaces, and otherwise the
        // stored client C001 is used.
        a.clientCode = blank.contains(u"client"_s) ? QString() : blank.contains(u"client spaces"_s) ? u"   "_s : u"C001"_s;
        a.productCode = blank.contains(u"product"_s) ? QString() : QStringLiteral("P1");
        a.serial = blank.contains(u"serial"_s) ? QString() : QStringLiteral("SN1");
        a.date = blank.contains(u"date"_s) ? QDate() : kToday.addDays(2);
        QCOMPARE(newAppointmentProblem(a), problem);

        // A refused appointment is told once and stores nothing.
        const bool stored = m_book->create(a, kToday, m_messages);
        QCOMPARE(stored, problem.isEmpty());
        if (!problem.isEmpty()) {
            QCOMPARE(said(m_messages), QStringList{u"i: "_s + problem});
            QCOMPARE(lastKey(), 0);
        }
    }

    void createStores_data()
    {
        // Inputs are rma, receptionKey, clientName and reason; the stored* columns are what
        // RMC_AUTOINCRMA, RMC_CONTACTO and RMC_RAZON must hold. With an empty rma the given key 7
        // is dropped and -1 stored. A client label "..." is stored as an empty contact.
        QTest::addColumn<QString>("rma");
        QTest::addColumn<qint64>("receptionKey");
        QTest::addColumn<QString>("clientName");
        QTest::addColumn<int>("reason");
        QTest::addColumn<qint64>("storedKey");
        QTest::addColumn<QString>("storedContact");
        QTest::addColumn<int>("storedReason");
        QTest::newRow("with its document") << u"R-100"_s << qint64(7) << u"Bruno Díaz"_s << 3 << qint64(7) << u"Bruno Díaz"_s << 3;
        QTest::newRow("without a document") << u""_s << qint64(7) << u"Bruno Díaz"_s << 0 << qint64(-1) << u"Bruno Díaz"_s << 0;
        QTest::newRow("document not found") << u"R-999"_s << qint64(-1) << u"Bruno Díaz"_s << 5 << qint64(-1) << u"Bruno Díaz"_s << 5;
        QTest::newRow("client label \"...\"") << u""_s << qint64(-1) << u"..."_s << -1 << qint64(-1) << u""_s << -1;
    }
    void createStores()
    {
        QFETCH(QString, rma);
        QFETCH(qint64, receptionKey);
        QFETCH(QString, clientName);
        QFETCH(int, reason);
        QFETCH(qint64, storedKey);
        QFETCH(QString, storedContact);
        QFETCH(int, storedReason);

        // The serial carries a quote and the detail a CR LF pair, so the insert must pass both
        // unchanged; both come back from stored() exactly as given.
        NewAppointment a;
        a.rma = rma;
        a.receptionKey = receptionKey;
        a.productCode = QStringLiteral("P1");
        a.productDescription = QStringLiteral("Impresora láser");
        a.fromHost = true;
        a.serial = QStringLiteral("SN'1");
        a.clientCode = QStringLiteral("C002");
        a.clientName = clientName;
        a.date = QDate(2026, 12, 20);
        a.reason = reason;
        a.description = QStringLiteral("Entrega");
        a.detail = QStringLiteral("Línea 1\r\nLínea 2");
        // The one confirmation gives the scheduled date as dd/MM/yyyy; the emission date is kToday
        // at midnight, as the comparison with RMC_FECHAEMI shows.
        QVERIFY(m_book->create(a, kToday, m_messages));
        QCOMPARE(said(m_messages), QStringList{u"i: Cita guardada y programada para la fecha 20/12/2026."_s});

        const QVariantMap row = stored(lastKey());
        QCOMPARE(row.value(u"RMC_AUTOINCRMA"_s).toLongLong(), storedKey);
        QCOMPARE(row.value(u"RMC_CONTACTO"_s).toString(), storedContact);
        QCOMPARE(row.value(u"RMC_RAZON"_s).toInt(), storedReason);
        QCOMPARE(row.value(u"RMC_RMA"_s).toString(), rma);
        QCOMPARE(row.value(u"RMC_FECHAEMI"_s).toString(), QStringLiteral("2026-12-13 00:00:00"));
        QCOMPARE(row.value(u"RMC_FECHAPROG"_s).toString(), QStringLiteral("2026-12-20 00:00:00"));
        QCOMPARE(row.value(u"RMC_CODPRO"_s).toString(), QStringLiteral("P1"));
        QCOMPARE(row.value(u"RMC_DESPRO"_s).toString(), QStringLiteral("Impresora láser"));
        QCOMPARE(row.value(u"RMC_SERIAL"_s).toString(), QStringLiteral("SN'1"));
        QCOMPARE(row.value(u"RMC_FROMK9"_s).toInt(), 1);
        QCOMPARE(row.value(u"RMC_CODCONTAC"_s).toString(), QStringLiteral("C002"));
        QCOMPARE(row.value(u"RMC_DESCRIPCION"_s).toString(), QStringLiteral("Entrega"));
        QCOMPARE(row.value(u"RMC_DETALLE"_s).toString(), QStringLiteral("Línea 1\r\nLínea 2"));
        // A new appointment always starts with status 0, whatever was asked.
        QCOMPARE(row.value(u"RMC_STATUS"_s).toInt(), 0);
    }

    void loadRmaItem_data()
    {
        // Inputs are rma, product, fromHost (which inventory: SInventario for the host,
        // k9RMAInventario for service) and asGiven. The other columns are the expected load and
        // the messages it gives.
        QTest::addColumn<QString>("rma");
        QTest::addColumn<QString>("product");
        QTest::addColumn<bool>("fromHost");
        QTest::addColumn<bool>("asGiven");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("description");
        QTest::addColumn<qint64>("receptionKey");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("clientName");
        QTest::addColumn<QStringList>("messages");

        QTest::newRow("host item") << u"R-100"_s << u"P1"_s << true << false << true << u"Impresora láser"_s << qint64(1)
                                   << u"C002"_s << u"Bruno Díaz"_s << QStringList();
        // The same code in the other inventory is another product.
        QTest::newRow("service item") << u"R-100"_s << u"P1"_s << false << false << true << u"Impresora de servicio"_s
                                      << qint64(1) << u"C002"_s << u"Bruno Díaz"_s << QStringList();
        // S9 is not in the host inventory: a warning, and nothing is loaded, not even the
        // reception's client. With asGiven the load goes on and keeps "..." as the description.
        QTest::newRow("product missing") << u"R-100"_s << u"S9"_s << true << false << false << u"..."_s << qint64(-1) << u""_s
                                         << u"..."_s << QStringList{u"w: Código del producto no encontrado."_s};
        QTest::newRow("product missing, given by the budget")
            << u"R-100"_s << u"S9"_s << true << true << true << u"..."_s << qint64(1) << u"C002"_s << u"Bruno Díaz"_s << QStringList();
        // An unreceived document still loads the product. It keeps receptionKey -1 and warns about
        // the client. A received document whose client C404 is not stored only informs and leaves
        // the code empty.
        QTest::newRow("document not received")
            << u"R-999"_s << u"S9"_s << false << false << true << u"Fuente"_s << qint64(-1) << u""_s << u"..."_s
            << QStringList{u"w: Código del cliente no encontrado."_s};
        QTest::newRow("client missing") << u"R-200"_s << u"S9"_s << false << false << true << u"Fuente"_s << qint64(2) << u""_s
                                        << u"..."_s << QStringList{u"i: Cliente no encontrado."_s};
        QTest::newRow("no document chosen")
            << u""_s << u"P1"_s << true << false << false << u"..."_s << qint64(-1) << u""_s << u"..."_s << QStringList();
    }
    void loadRmaItem()
    {
        QFETCH(QString, rma);
        QFETCH(QString, product);
        QFETCH(bool, fromHost);
        QFETCH(bool, asGiven);
        // Each QTEST compares against the data column of the same name in the current row.
        const RmaItemLoad load = m_book->loadRmaItem(rma, product, fromHost, asGiven, m_messages);
        QTEST(said(m_messages), "messages");
        QTEST(load.loaded, "loaded");
        QTEST(load.productDescription, "description");
        QTEST(load.receptionKey, "receptionKey");
        QTEST(load.clientCode, "client");
        QTEST(load.clientName, "clientName");
    }

    // Of the five appointments only two match product P1, serial SN1 and the host inventory. The
    // cancelled one is still listed, so status does not filter. P10 does not match, so the code is
    // compared whole and not as a prefix.
    void previousOfProductAndSerial()
    {
        const qint64 first = appointment(u"P1"_s, u"SN1"_s, true, at(kToday, 10));
        appointment(u"P1"_s, u"SN1"_s, false, at(kToday, 11));  // the service product of the same code
        appointment(u"P1"_s, u"SN2"_s, true, at(kToday, 12));   // another serial
        appointment(u"P10"_s, u"SN1"_s, true, at(kToday, 12));  // another product
        const qint64 second = appointment(u"P1"_s, u"SN1"_s, true, at(kToday.addDays(-5), 9), u"C002"_s,
                                          AppointmentStatus::Cancelada);

        const auto rows = m_book->previous(u"P1"_s, u"SN1"_s, true);
        QVERIFY(rows);
        QCOMPARE(keysOf(rows), (QList<qint64>{first, second}));
        QCOMPARE(rows->at(0).productDescription, QStringLiteral("Impresora láser"));
        QCOMPARE(rows->at(1).status, int(AppointmentStatus::Cancelada));
        QCOMPARE(rows->at(1).scheduledDate, at(kToday.addDays(-5), 9));

        // The same code and serial on the service inventory gives only its own appointment,
        // described from k9RMAInventario.
        const auto service = m_book->previous(u"P1"_s, u"SN1"_s, false);
        QVERIFY(service);
        QCOMPARE(service->size(), 1);
        QCOMPARE(service->at(0).productDescription, QStringLiteral("Impresora de servicio"));
        // An unknown serial gives an empty list and not a failed result, since the result is
        // dereferenced directly.
        QVERIFY(m_book->previous(u"P1"_s, u"SN9"_s, true)->isEmpty());
        QVERIFY(m_messages.entries().isEmpty());
    }

    void searchFilters_data()
    {
        // Expected results are given as descriptions ("Cita " + serial). Every list follows the
        // order A..F in which the rows are inserted, not the scheduled-date order, which would
        // start with F and D.
        QTest::addColumn<AppointmentSearch>("search");
        QTest::addColumn<QStringList>("found"); // descriptions ("Cita " + serial)

        // The fixture of searchFilters(): A..F.
        const QStringList all{u"Cita A"_s, u"Cita B'1"_s, u"Cita C"_s, u"Cita D"_s, u"Cita E"_s, u"Cita F"_s};
        AppointmentSearch s;
        QTest::newRow("no filter") << s << all;
        s = {};
        s.rma = u"R-100"_s;
        QTest::newRow("rma") << s << QStringList{u"Cita C"_s};
        s = {};
        s.clientCode = u"C002"_s;
        QTest::newRow("client") << s << QStringList{u"Cita B'1"_s, u"Cita D"_s};
        s = {};
        s.status = AppointmentStatus::Citado;
        // A is pending today 00:00 and B'1 pending today 23:00 for C002. C is pending tomorrow
        // 00:00 with R-100, on P2. D is Citado yesterday 23:00 for C002. E is pending on service
        // P1 in 30 days. F is cancelled on service S9 30 days ago.
        QTest::newRow("status Citado") << s << QStringList{u"Cita D"_s};
        s = {};
        s.status = AppointmentStatus::Pendiente;
        QTest::newRow("status Pendiente") << s << QStringList{u"Cita A"_s, u"Cita B'1"_s, u"Cita C"_s, u"Cita E"_s};
        s = {};
        s.reason = Reason::Reparacion;
        QTest::newRow("reason Reparación") << s << QStringList{u"Cita B'1"_s, u"Cita F"_s};
        s = {};
        s.serial = u"B'1"_s;
        // A serial with a quote must be matched, not break the query, and the match ignores case
        // ("b'1" finds B'1).
        QTest::newRow("serial with a quote") << s << QStringList{u"Cita B'1"_s};
        s.serial = u"b'1"_s;
        QTest::newRow("serial in other case") << s << QStringList{u"Cita B'1"_s};
        s = {};
        s.productCode = u"P1"_s;
        s.fromHost = true;
        // The product filter uses fromHost as well: P1 on the host gives A, B'1 and D, while P1 on
        // service gives only E.
        QTest::newRow("host product") << s << QStringList{u"Cita A"_s, u"Cita B'1"_s, u"Cita D"_s};
        s.fromHost = false;
        QTest::newRow("service product") << s << QStringList{u"Cita E"_s};
        s = {};
        s.from = kToday;
        s.to = kToday;
        // Date limits cover whole days: "today" takes both 00:00 and 23:00, "from tomorrow" takes
        // C at 00:00, and "up to yesterday" still takes D at 23:00.
        QTest::newRow("today, whole day") << s << QStringList{u"Cita A"_s, u"Cita B'1"_s};
        s = {};
        s.from = kToday.addDays(1);
        QTest::newRow("from tomorrow") << s << QStringList{u"Cita C"_s, u"Cita E"_s};
        s = {};
        s.to = kToday.addDays(-1);
        QTest::newRow("up to yesterday") << s << QStringList{u"Cita D"_s, u"Cita F"_s};
        s = {};
        s.clientCode = u"C002"_s;
        s.status = AppointmentStatus::Pendiente;
        s.from = kToday;
        QTest::newRow("client, status and date") << s << QStringList{u"Cita B'1"_s};
        s = {};
        // A document code written like SQL must match nothing; the search still succeeds and
        // reports zero found.
        s.rma = u"R-1' OR '1'='1"_s;
        QTest::newRow("rma that reads like SQL") << s << QStringList();
    }
    void searchFilters()
    {
        QFETCH(AppointmentSearch, search);
        QFETCH(QStringList, found);
        appointment(u"P1"_s, u"A"_s, true, at(kToday, 0));
        appointment(u"P1"_s, u"B'1"_s, true, at(kToday, 23), u"C002"_s, AppointmentStatus::Pendiente, Reason::Reparacion);
        appointment(u"P2"_s, u"C"_s, true, at(kToday.addDays(1), 0), u"C001"_s, AppointmentStatus::Pendiente, Reason::Servicio,
                    u"R-100"_s);
        appointment(u"P1"_s, u"D"_s, true, at(kToday.addDays(-1), 23), u"C002"_s, AppointmentStatus::Citado);
        appointment(u"P1"_s, u"E"_s, false, at(kToday.addDays(30), 9));
        appointment(u"S9"_s, u"F"_s, false, at(kToday.addDays(-30), 9), u"C001"_s, AppointmentStatus::Cancelada,
                    Reason::Reparacion);

        const auto rows = m_book->search(search, m_messages);
        QVERIFY(rows);
        QStringList descriptions;
        for (const TRegCitas &r : *rows)
            descriptions << r.description;
        QCOMPARE(descriptions, found);
        // Each search gives one information message with the count, also when the count is zero.
        QCOMPARE(said(m_messages), QStringList{u"i: "_s + appointmentsFoundText(found.size())});
    }

    void searchReadsProductAndTelephone()
    {
        // Three cases are joined in one search: a client and a host product that are both stored,
        // a client missing from SClientes (C404), and a product code found in neither inventory
        // (X1).
        const qint64 host = appointment(u"P1"_s, u"SN1"_s, true, at(kToday, 10), u"C001"_s, AppointmentStatus::Pendiente,
                                        Reason::Reparacion, u"R-100"_s);
        const qint64 service = appointment(u"P1"_s, u"SN2"_s, false, at(kToday, 11), u"C404"_s);
        const qint64 unknown = appointment(u"X1"_s, u"SN3"_s, false, at(kToday, 12), u"C002"_s);
        const auto rows = m_book->search({}, m_messages);
        QVERIFY(rows);
        QCOMPARE(keysOf(rows), (QList<qint64>{host, service, unknown}));

        TRegCitas expected;
        expected.key = host;
        // RMC_RMA becomes receptionNumber, the product description comes from the inventory that
        // fromHost selects, and the phone comes from SClientes.
        expected.receptionNumber = u"R-100"_s;
        expected.productCode = u"P1"_s;
        expected.description = u"Cita SN1"_s;
        expected.detail = u"Detalle SN1"_s;
        expected.contact = u"Contacto C001"_s;
        expected.customerPhone = u"0212-5550101"_s;
        expected.productDescription = u"Impresora láser"_s;
        expected.serial = u"SN1"_s;
        expected.fromHost = true;
        expected.scheduledDate = at(kToday, 10);
        expected.reason = Reason::Reparacion;
        expected.status = AppointmentStatus::Pendiente;
        QCOMPARE(rows->at(0), expected);
        QCOMPARE(rows->at(1).productDescription, QStringLiteral("Impresora de servicio"));
        QCOMPARE(rows->at(1).customerPhone, QString()); // a client that is not stored
        QCOMPARE(rows->at(2).productDescription, QString());
        QCOMPARE(rows->at(2).customerPhone, QStringLiteral("0414-5550202"));
        // Columns of a list row: document, date as dd/MM/yyyy, serial/product description, reason
        // name, contact, phone, status name.
        QCOMPARE(appointmentRowTexts(rows->at(0)),
                 (QStringList{u"R-100"_s, u"13/12/2026"_s, u"SN1/Impresora láser"_s, u"Reparación"_s, u"Contacto C001"_s,
                              u"0212-5550101"_s, u"Pendiente"_s}));
    }

    void texts_data()
    {
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<QString>("text");
        // Only a count of exactly 1 takes the singular; 0 uses the plural like every other count.
        QTest::newRow("none") << qsizetype(0) << u"0 Citas encontradas."_s;
        QTest::newRow("one") << qsizetype(1) << u"1 Cita encontrada."_s;
        QTest::newRow("two") << qsizetype(2) << u"2 Citas encontradas."_s;
        QTest::newRow("many") << qsizetype(1250) << u"1250 Citas encontradas."_s;
    }
    void texts()
    {
        QFETCH(qsizetype, count);
        QFETCH(QString, text);
        QCOMPARE(appointmentsFoundText(count), text);
    }

    void memoAndReasonTexts()
    {
        // With no row the labels appear with empty values and the text ends after "*Detalle Cita
        // ". With a row the detail follows after a blank line.
        QCOMPARE(appointmentMemoText(nullptr), QStringLiteral("*Descripción Cita : \r\n\r\n*Detalle Cita "));
        TRegCitas row;
        row.description = u"Entrega"_s;
        row.detail = u"Traer cargador"_s;
        QCOMPARE(appointmentMemoText(&row),
                 QStringLiteral("*Descripción Cita : Entrega\r\n\r\n*Detalle Cita \r\n\r\nTraer cargador"));

        // A reason outside the list shows empty; the status and the date as texts.
        for (int reason : {-1, 6}) {
            row.reason = reason;
            QCOMPARE(appointmentRowTexts(row).at(3), QString());
        }
        row.reason = Reason::Otro;
        row.status = AppointmentStatus::Cancelada;
        QCOMPARE(appointmentRowTexts(row).at(3), QStringLiteral("Otro"));
        QCOMPARE(appointmentRowTexts(row).at(6), QStringLiteral("Cancelada"));
        // A default row has no scheduled date, and its date column is empty.
        QCOMPARE(appointmentRowTexts(row).at(1), QString()); // no date
    }

    void apply_data()
    {
        // Inputs are the new date and the chosen status (-1 none, 0 pending, 1 Citado, 2
        // Cancelada), plus the answers queued for the question. Expected are the result, the
        // stored date and status, and how many UPDATEs the trigger counted.
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("storedDate");
        QTest::addColumn<int>("storedStatus");
        QTest::addColumn<int>("writes");

        const QDate later = kToday.addDays(4);
        const QList<Answer> none;
        // With the same date and a pending or unchosen status, no UPDATE is run at all, not even
        // one that writes the same values.
        QTest::newRow("same date, pending") << kToday << 0 << none << int(AppointmentWrite::Unchanged)
                                            << u"2026-12-13 10:00:00"_s << 0 << 0;
        QTest::newRow("no status chosen, same date") << kToday << -1 << none << int(AppointmentWrite::Unchanged)
                                                     << u"2026-12-13 10:00:00"_s << 0 << 0;
        // Only the day changes: 2026-12-13 10:00 moved four days is stored as 2026-12-17 10:00.
        QTest::newRow("rescheduled, keeps its hour") << later << 0 << none << int(AppointmentWrite::Written)
                                                     << u"2026-12-17 10:00:00"_s << 0 << 1;
        // Answering No drops the whole edit: the date change to four days later is not stored
        // either.
        QTest::newRow("Citado, answered No") << later << 1 << QList<Answer>{Answer::No}
                                             << int(AppointmentWrite::Unchanged) << u"2026-12-13 10:00:00"_s << 0 << 0;
        QTest::newRow("Citado, answered Yes") << kToday << 1 << QList<Answer>{Answer::Yes}
                                              << int(AppointmentWrite::Written) << u"2026-12-13 10:00:00"_s << 1 << 1;
        // A new status and a new date go together in a single UPDATE.
        QTest::newRow("Cancelada on another day") << later << 2 << QList<Answer>{Answer::Yes}
                                                  << int(AppointmentWrite::Written) << u"2026-12-17 10:00:00"_s << 2 << 1;
        // An emptied date is refused before any question, whatever status was chosen.
        QTest::newRow("emptied date") << QDate() << 0 << none << int(AppointmentWrite::BadDate)
                                      << u"2026-12-13 10:00:00"_s << 0 << 0;
        QTest::newRow("emptied date, Citado") << QDate() << 1 << none << int(AppointmentWrite::BadDate)
                                              << u"2026-12-13 10:00:00"_s << 0 << 0;
    }
    void apply()
    {
        QFETCH(QDate, date);
        QFETCH(int, status);
        QFETCH(QList<Answer>, answers);
        QFETCH(int, result);
        QFETCH(QString, storedDate);
        QFETCH(int, storedStatus);
        QFETCH(int, writes);

        const qint64 key = appointment(u"P1"_s, u"SN1"_s, true, at(kToday, 10));
        // The row comes from the search, as it would in the window; before is a copy used to show
        // that a refused edit leaves the row untouched.
        TRegCitas row = rowOf(key);
        const TRegCitas before = row;
        m_messages.queueAnswers(answers);
        QCOMPARE(int(m_book->apply(row, date, status, m_messages)), result);

        const QVariantMap after = stored(key);
        QCOMPARE(after.value(u"RMC_FECHAPROG"_s).toString(), storedDate);
        QCOMPARE(after.value(u"RMC_STATUS"_s).toInt(), storedStatus);
        QCOMPARE(updates(), writes);
        if (result == int(AppointmentWrite::Written)) {
            // After a write the caller's row holds the stored status and date, so it can be shown
            // without reloading; the stored text is parsed back to compare.
            QCOMPARE(row.status, storedStatus);
            QCOMPARE(row.scheduledDate, QDateTime::fromString(storedDate, u"yyyy-MM-dd HH:mm:ss"_s));
        } else {
            QCOMPARE(row, before);
        }
        // Only a closing status asks; an emptied date is refused in one warning.
        QCOMPARE(said(m_messages).filter(kStatusQuestion).size(), answers.size());
        // A refused date gives exactly one message, a warning, so no status question came before
        // it.
        if (result == int(AppointmentWrite::BadDate)) {
            QCOMPARE(m_messages.entries().size(), 1);
            QCOMPARE(m_messages.entries().at(0).kind, MessageKind::Warning);
        }
    }

    // A reception (or another workstation) closes the appointment while this one still shows
    // it pending: nothing is written over it and the row takes the stored state.
    void closedMeanwhileStaysClosed_data()
    {
        // Inputs are the chosen status, the new date, and whether the other write happens while
        // the question is shown or before apply() starts. Even a plain reschedule (status 0) of an
        // appointment that is already Citado is refused.
        QTest::addColumn<int>("status");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("whileAsking");
        QTest::newRow("Cancelada, marked Citado while asking") << 2 << kToday << true;
        QTest::newRow("Cancelada over a Citado") << 2 << kToday.addDays(3) << false;
        QTest::newRow("reschedule of a Citado") << 0 << kToday.addDays(3) << false;
    }
    void closedMeanwhileStaysClosed()
    {
        QFETCH(int, status);
        QFETCH(QDate, date);
        QFETCH(bool, whileAsking);

        const qint64 key = appointment(u"P1"_s, u"SN1"_s, true, at(kToday, 10));
        TRegCitas row = rowOf(key);
        // The change goes through a second connection from the scratch folder, outside the book.
        // The trigger counts it as one UPDATE, so updates() == 1 shows the book wrote nothing.
        auto markCitado = [&] {
            auto other = m_scratch->database(QStringLiteral("RMA"));
            QVERIFY(other->exec(QStringLiteral("UPDATE k9RMACitas SET RMC_STATUS = 1 WHERE RMC_CODE = ?"), {key}));
        };
        // With whileAsking the Citado status is stored between the question and the answer, so the
        // book must read the stored status again after the answer to see it.
        if (whileAsking)
            m_messages.whileAsking = [&](const QString &) { markCitado(); };
        else
            markCitado();
        // Only a status change asks the question, so an answer is queued only then.
        if (status != 0)
            m_messages.queueAnswers({Answer::Yes});

        QCOMPARE(m_book->apply(row, date, status, m_messages), AppointmentWrite::Final);
        QCOMPARE(updates(), 1); // the other workstation's only
        const QVariantMap after = stored(key);
        QCOMPARE(after.value(u"RMC_STATUS"_s).toInt(), 1);
        QCOMPARE(after.value(u"RMC_FECHAPROG"_s).toString(), QStringLiteral("2026-12-13 10:00:00"));
        // The caller's row takes the stored state, status 1 and the original 10:00 date, and one
        // warning names the status it found.
        QCOMPARE(row.status, 1);
        QCOMPARE(row.scheduledDate, at(kToday, 10));
        const QStringList warnings = said(m_messages).filter(QRegularExpression(u"^w: "_s));
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.at(0).contains(u"\"Citado\""_s), qPrintable(warnings.at(0)));
    }

    void applyToARemovedAppointment()
    {
        const qint64 key = appointment(u"P1"_s, u"SN1"_s, true, at(kToday, 10));
        TRegCitas row = rowOf(key);
        // The row is deleted after it was read, so apply() finds nothing to update: it returns
        // Missing, leaves the row as it was and gives one message.
        QVERIFY(m_rmaDb->exec(QStringLiteral("DELETE FROM k9RMACitas WHERE RMC_CODE = ?"), {key}));
        const TRegCitas before = row;
        QCOMPARE(m_book->apply(row, kToday.addDays(1), 0, m_messages), AppointmentWrite::Missing);
        QCOMPARE(row, before);
        QCOMPARE(said(m_messages).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestAppointments)
#include "tst_appointments.moc"
