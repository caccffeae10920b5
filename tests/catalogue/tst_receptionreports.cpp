// The reports by payments (kind 0) and by dates (kind 1) on a small company of eight
// receptions: pending and received ones with no operation, a budgeted one with a budget and a
// stray service order, one in service with its order and a budget, a delivered one, a voided
// one with two operations, one in service with no service order, and one issued today at
// 17:00. The pairing of receptions with operations under every filter, the whole "Hasta" day,
// the order, the amounts and dates read into the rows, the header, and the messages.
#include "KindTestKit.h"

#include "core/CodeLists.h"
#include "reports/catalogue/CatalogueKinds.h"
#include "support/MoneyLiterals.h"

#include <QtTest>

using namespace k9;
using namespace k9::catalogue;
using namespace k9::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Code of reception 1. Being letters rather than digits, it sorts after every "0000000n" code, so
// ordering by document (order=2) puts it last.
const QString kPending = QStringLiteral("PENDIENTE");
QString doc(int n)
{
    // Builds the eight-character document code of reception n: doc(3) gives "00000003". It is only
    // used with single-digit n.
    return QStringLiteral("0000000%1").arg(n);
}

// Settings written as "name=value", applied in order: rma, client, box (0-7, CB1-CB8),
// from/to (days from today; empty: not given), order.
void apply(CatalogueRequest &r, const QDate &today, const QStringList &settings)
{
    // Settings are applied left to right, so a later setting overrides an earlier one. For example
    // "from=" after the defaults clears the lower bound.
    for (const QString &setting : settings) {
        const QString name = setting.section(u'=', 0, 0);
        const QString value = setting.section(u'=', 1);
        // The day is worked out for every setting but only read by from/to. An empty value gives a
        // null QDate, meaning no bound; "to=-1" gives yesterday.
        const QDate day = value.isEmpty() ? QDate() : today.addDays(value.toInt());
        // "box" ticks statuses[value], so "box=2" plus "box=7" selects budgeted and voided
        // receptions. Any other name marks the test failed through QFAIL.
        if (name == u"rma") r.filters.rma = value;
        else if (name == u"client") r.filters.clientCode = value;
        else if (name == u"box") r.options.statuses[value.toInt()] = true;
        else if (name == u"from") r.options.from = day;
        else if (name == u"to") r.options.to = day;
        else if (name == u"order") r.options.orderBy = value.toInt();
        else QFAIL(qPrintable(QStringLiteral("unknown setting ") + setting));
    }
}

} // namespace

// Fixture sharing one module database, filled once in initTestCase and read by every test
// function. Only the scripted messages are reset between functions.
class TestReceptionReports : public QObject
{
    Q_OBJECT

    ScratchDir m_scratch;
    // Module database holding k9Recepcion and k9RMAOperaciones, opened alongside a data database
    // that carries SClientes.
    std::shared_ptr<Database> m_db;
    // Collects what buildReport says; init() empties it before each test function, so every check
    // sees only that function's messages.
    ScriptedMessages m_messages;
    // Every stored date and the default request window are relative to this day, so the expected
    // rows do not depend on the calendar.
    const QDate m_today = QDate::currentDate();

    // From 30 days ago to today.
    CatalogueRequest request(ReportKind kind, const QStringList &settings = {}) const
    {
        // The window starts 30 days back and ends today; apply() may then replace either bound, or
        // clear it with an empty value.
        CatalogueRequest r;
        r.kind = kind;
        r.options.from = m_today.addDays(-30);
        r.options.to = m_today;
        apply(r, m_today, settings);
        return r;
    }

    // Writes one reception dated today+day at hour:00. Contact and telephone come from the key
    // (key 3 gives "Contacto 3" and "555-0003"). Every reception carries review total 116, gross
    // 100 and advance 20, so the amount test varies only through operations.
    bool reception(qint64 key, const QString &code, int status, const QString &client, int day, int hour)
    {
        return writeRow(*m_db, QStringLiteral("k9Recepcion"),
                        {{QStringLiteral("RMA_AUTOINC"), key},
                         {QStringLiteral("RMA_CODIGO"), code},
                         {QStringLiteral("RMA_STATUSDOC"), status},
                         {QStringLiteral("RMA_CODCLIENTE"), client},
                         {QStringLiteral("RMA_CONTACTO"), QStringLiteral("Contacto %1").arg(key)},
                         {QStringLiteral("RMA_TLFCONTACTO"), QStringLiteral("555-000%1").arg(key)},
                         {QStringLiteral("RMA_FECHA"), QDateTime(m_today.addDays(day), QTime(hour, 0))},
                         {QStringLiteral("RMA_MONTOBRUTOREV"), QVariant::fromValue(m("100"))},
                         {QStringLiteral("RMA_MONTOTOTALREV"), QVariant::fromValue(m("116"))},
                         {QStringLiteral("RMA_ADELANTO"), QVariant::fromValue(m("20"))}});
    }
    // Writes one operation named "OP<key>". It is tied to its reception through FRI_DOCRMA equal
    // to the reception's code, and its type is budget or service.
    bool operation(qint64 key, const QString &code, int type, const char *netTotal)
    {
        return writeRow(*m_db, QStringLiteral("k9RMAOperaciones"),
                        {{QStringLiteral("FRI_AUTOINCREMENT"), key},
                         {QStringLiteral("FRI_DOCUMENTO"), QStringLiteral("OP%1").arg(key)},
                         {QStringLiteral("FRI_TIPO"), type},
                         {QStringLiteral("FRI_DOCRMA"), code},
                         {QStringLiteral("FRI_TOTALNETO"), QVariant::fromValue(m(netTotal))}});
    }
    // Sets the end and estimated delivery dates (10:00 and 12:00) of the reception with that code.
    // Only doc(5) uses it: end -1, estimated -3.
    bool dates(const QString &code, int ended, int estimated)
    {
        return bool(m_db->exec(QStringLiteral("UPDATE k9Recepcion SET RMA_FECHATERMINO = ?, RMA_FECHADEENTREGA = ?"
                                              " WHERE RMA_CODIGO = ?"),
                               {QDateTime(m_today.addDays(ended), QTime(10, 0)),
                                QDateTime(m_today.addDays(estimated), QTime(12, 0)), code}));
    }

private slots:
    // The eight receptions fall from five days ago up to today. Their operations decide how many
    // rows each gives in the payments report.
    void initTestCase()
    {
        m_db = moduleAndData(m_scratch, {QStringLiteral("k9Recepcion"), QStringLiteral("k9RMAOperaciones")},
                             {QStringLiteral("SClientes")});
        QVERIFY(m_db);
        using namespace DocStatus;
        using namespace OperationType;
        // Only C1 gets a name in the data database; the header test reads it when the dialog
        // supplies none.
        QVERIFY(writeRow(*m_scratch.database(QStringLiteral("Data")), QStringLiteral("SClientes"),
                         {{QStringLiteral("FC_CODIGO"), QStringLiteral("C1")},
                          {QStringLiteral("FC_DESCRIPCION"), QStringLiteral("Ana Núñez")}}));
        // Pending reception without operations; it still prints once in kind 0, with services 0.
        QVERIFY(reception(1, kPending, Pendiente, QStringLiteral("C1"), -5, 9));
        QVERIFY(reception(2, doc(2), Recibido, QStringLiteral("C2"), -4, 9));
        // Budgeted reception with a budget of 1160 and a service order of 999. Kind 0 prints it
        // once, and its services amount is 1160.
        QVERIFY(reception(3, doc(3), Presupuestado, QStringLiteral("C1"), -3, 9));
        QVERIFY(operation(30, doc(3), Presupuesto, "1160"));
        QVERIFY(operation(31, doc(3), Servicio, "999"));
        // In service with a budget of 800 and a service order of 58. Kind 0 prints it once, paired
        // with the 58.
        QVERIFY(reception(4, doc(4), EnServicio, QStringLiteral("C2"), -2, 9));
        QVERIFY(operation(40, doc(4), Presupuesto, "800"));
        QVERIFY(operation(41, doc(4), Servicio, "58"));
        // Delivered with one service order of 300. Its dates make it two days late in the dates
        // report.
        QVERIFY(reception(5, doc(5), Entregado, QStringLiteral("C1"), -1, 9));
        QVERIFY(operation(50, doc(5), Servicio, "300"));
        QVERIFY(dates(doc(5), -1, -3));
        // Voided with two operations; kind 0 prints it once for each, so doc(6) appears twice.
        QVERIFY(reception(6, doc(6), Anulado, QStringLiteral("C2"), 0, 8));
        QVERIFY(operation(60, doc(6), Servicio, "10"));
        QVERIFY(operation(61, doc(6), Presupuesto, "20"));
        // In service with only a budget. Kind 0 leaves it out; kind 1 lists it.
        QVERIFY(reception(7, doc(7), EnServicio, QStringLiteral("C1"), 0, 9));
        QVERIFY(operation(70, doc(7), Presupuesto, "40"));
        // Issued today at 17:00, so a "Hasta" of today must cover the whole day to include it.
        QVERIFY(reception(8, doc(8), Recibido, QStringLiteral("C2"), 0, 17));
    }

    void init() { m_messages.clear(); }

    // Each row gives a report kind, the settings, and the QRRma codes expected in print order. An
    // empty list means no report and the no-rows warning.
    void rowsOfTheFilters_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("codes");
        const int pagos = int(ReportKind::Pagos);
        const int fechas = int(ReportKind::Fechas);
        const QString d2 = doc(2), d3 = doc(3), d4 = doc(4), d5 = doc(5), d6 = doc(6), d7 = doc(7), d8 = doc(8);

        // Kind 0: statuses 4-8 only with their service order, 3 only with its budget, the
        // others with each operation or alone.
        QTest::newRow("0 every reception paired")
            << pagos << QStringList() << QStringList{kPending, d2, d3, d4, d5, d6, d6, d8};
        // C1 owns kPending, doc(3), doc(5) and doc(7). doc(7) drops out because in kind 0 it has
        // no service order.
        QTest::newRow("0 a client keeps only that client, whichever the pairing")
            << pagos << QStringList{u"client=C1"_s} << QStringList{kPending, d3, d5};
        QTest::newRow("0 a document") << pagos << QStringList{u"rma="_s + d4} << QStringList{d4};
        // doc(6) comes twice, once per operation, even with a status filter.
        QTest::newRow("0 statuses: budgeted and voided")
            << pagos << QStringList{u"box=2"_s, u"box=7"_s} << QStringList{d3, d6, d6};
        QTest::newRow("0 a client and a status") << pagos << QStringList{u"client=C2"_s, u"box=1"_s} << QStringList{d2, d8};
        // Today holds doc(6) at 08:00, doc(7) (absent from kind 0) and doc(8) at 17:00.
        QTest::newRow("0 'Hasta' today takes in today at 17:00")
            << pagos << QStringList{u"from=0"_s, u"to=0"_s} << QStringList{d6, d6, d8};
        // The default lower bound of -30 still applies. Only today's three receptions fall away.
        QTest::newRow("0 'Hasta' yesterday leaves today out")
            << pagos << QStringList{u"to=-1"_s} << QStringList{kPending, d2, d3, d4, d5};
        // "to=" leaves no upper bound, and "from=-1" keeps yesterday's doc(5) onwards.
        QTest::newRow("0 only 'Desde'") << pagos << QStringList{u"from=-1"_s, u"to="_s} << QStringList{d5, d6, d6, d8};
        QTest::newRow("0 only 'Hasta'") << pagos << QStringList{u"from="_s, u"to=-3"_s} << QStringList{kPending, d2, d3};
        // The C1 rows (kPending, doc(3), doc(5)) come before the C2 rows.
        QTest::newRow("0 ordered by client")
            << pagos << QStringList{u"order=1"_s} << QStringList{kPending, d3, d5, d2, d4, d6, d6, d8};
        // The digit codes sort before "PENDIENTE".
        QTest::newRow("0 ordered by document")
            << pagos << QStringList{u"order=2"_s} << QStringList{d2, d3, d4, d5, d6, d6, d8, kPending};
        // No code equals the quoted text, so nothing prints.
        QTest::newRow("0 a document with quotes") << pagos << QStringList{u"rma=0'3\""_s} << QStringList();
        // The whole text is compared as one client code. The OR inside it does not widen the
        // match, so the report is empty.
        QTest::newRow("0 a client with quotes")
            << pagos << QStringList{u"client=C1' OR '1'='1"_s} << QStringList();

        // Kind 1: every reception once.
        QTest::newRow("1 every reception") << fechas << QStringList() << QStringList{kPending, d2, d3, d4, d5, d6, d7, d8};
        // Unlike kind 0, C1's doc(7) prints, since kind 1 needs no operation.
        QTest::newRow("1 a client") << fechas << QStringList{u"client=C1"_s} << QStringList{kPending, d3, d5, d7};
        // Box 3 is in service: doc(4) and doc(7).
        QTest::newRow("1 in service") << fechas << QStringList{u"box=3"_s} << QStringList{d4, d7};
        QTest::newRow("1 'Hasta' today takes in today at 17:00")
            << fechas << QStringList{u"from=0"_s, u"to=0"_s} << QStringList{d6, d7, d8};
        // "from=-2" starts at doc(4). Order by document then lists the codes in ascending order.
        QTest::newRow("1 ordered by document")
            << fechas << QStringList{u"order=2"_s, u"from=-2"_s} << QStringList{d4, d5, d6, d7, d8};
        QTest::newRow("1 a client with quotes")
            << fechas << QStringList{u"client=C2\" OR \"1\"=\"1"_s} << QStringList();
    }

    // Runs one data row. A layout exists exactly when rows are expected, the band error stays
    // empty, and the only possible message is kNoRows.
    void rowsOfTheFilters()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, settings);
        QFETCH(QStringList, codes);
        const BuiltReport report = buildReport(request(ReportKind(kind), settings), m_db, m_messages);
        QCOMPARE(report.texts(QStringLiteral("QRRma")), codes);
        QCOMPARE(bool(report.layout), !codes.isEmpty());
        QCOMPARE(report.bandError, QString());
        QCOMPARE(m_messages.texts(), codes.isEmpty() ? QStringList{reports::kNoRows} : QStringList());
    }

    // The review is the total with tax, as the operation's net total is; the advance adds to it.
    void paymentAmounts()
    {
        // Order by document with "Hasta" yesterday leaves five rows: doc(2) to doc(5), then
        // kPending.
        const BuiltReport report = buildReport(request(ReportKind::Pagos, {u"order=2"_s, u"to=-1"_s}), m_db, m_messages);
        QCOMPARE(report.texts(QStringLiteral("QRRma")), (QStringList{doc(2), doc(3), doc(4), doc(5), kPending}));
        auto amounts = [&](const char *label) {
            QList<Money> out;
            for (const reports::ReportLabel &l : report.labels(QString::fromLatin1(label)))
                out << l.value.value<Money>();
            return out;
        };
        // The review amount is RMA_MONTOTOTALREV, 116 on every row, rather than the gross 100.
        QCOMPARE(amounts("QRRevision"), (QList<Money>{m("116"), m("116"), m("116"), m("116"), m("116")}));
        // Services come from the operation paired with the row: 0 when there is none, 1160 for
        // doc(3)'s budget, 58 and 300 for the service orders.
        QCOMPARE(amounts("QRServicios"), (QList<Money>{m("0"), m("1160"), m("58"), m("300"), m("0")}));
        // The advanced amount is 116 + 20 = 136 on every row.
        QCOMPARE(amounts("QRAdelantado"), (QList<Money>{m("136"), m("136"), m("136"), m("136"), m("136")}));
        // The amount due is services minus advance: 0-20 = -20, 1160-20 = 1140, 58-20 = 38, 300-20
        // = 280.
        QCOMPARE(amounts("QRPorPagar"), (QList<Money>{m("-20"), m("1140"), m("38"), m("280"), m("-20")}));
        // The total is review plus services: 116+1160 = 1276, 116+58 = 174, 116+300 = 416.
        QCOMPARE(amounts("QRTotal"), (QList<Money>{m("116"), m("1276"), m("174"), m("416"), m("116")}));
        // Row 1 is doc(3), whose key 3 gives its contact and telephone.
        QCOMPARE(report.texts(QStringLiteral("QRContacto")).value(1), QStringLiteral("Contacto 3"));
        QCOMPARE(report.texts(QStringLiteral("QRTelefono")).value(1), QStringLiteral("555-0003"));
    }

    void receptionDates()
    {
        // Kind 1 for doc(5) alone, the only reception with end and estimated dates.
        const BuiltReport report = buildReport(request(ReportKind::Fechas, {u"rma="_s + doc(5)}), m_db, m_messages);
        QCOMPARE(report.texts(QStringLiteral("QRRma")), QStringList{doc(5)});
        auto value = [&](const char *label) { return report.labels(QString::fromLatin1(label)).value(0).value; };
        // Issue date from reception(): day -1 at 09:00. The end and estimated dates come from
        // dates().
        QCOMPARE(value("QRFechaEmision").toDateTime(), QDateTime(m_today.addDays(-1), QTime(9, 0)));
        QCOMPARE(value("QRFechaTermino").toDateTime(), QDateTime(m_today.addDays(-1), QTime(10, 0)));
        QCOMPARE(value("QRFechaEstimada").toDateTime(), QDateTime(m_today.addDays(-3), QTime(12, 0)));
        QCOMPARE(report.texts(QStringLiteral("QREstatus")), QStringList{docStatusText(DocStatus::Entregado)});
        // Days late equal the end date minus the estimated date: -1 - (-3) = 2.
        QCOMPARE(report.texts(QStringLiteral("QRDiasRetraso")), QStringList{QStringLiteral("2")});
    }

    // The client's name is the dialog's, or the company's when the dialog gave none.
    void header_data()
    {
        // An empty given name means the header must look the client's name up in SClientes.
        QTest::addColumn<QString>("givenName");
        QTest::addColumn<QString>("clientLine");
        QTest::newRow("looked up") << QString() << QStringLiteral("Cliente           : Ana Núñez");
        QTest::newRow("given") << QStringLiteral("Ana N.") << QStringLiteral("Cliente           : Ana N.");
    }

    void header()
    {
        QFETCH(QString, givenName);
        QFETCH(QString, clientLine);
        // Both kinds must print the same header for the same request.
        for (ReportKind kind : {ReportKind::Pagos, ReportKind::Fechas}) {
            CatalogueRequest r = request(kind, {u"client=C1"_s, u"box=0"_s, u"box=3"_s, u"order=1"_s});
            r.filters.clientName = givenName;
            const BuiltReport report = buildReport(r, m_db, m_messages);
            QVERIFY(report.layout);
            QCOMPARE(report.titleText(QStringLiteral("LCliente")), clientLine);
            QCOMPARE(report.titleText(QStringLiteral("LEstatus")), QStringLiteral("Estatus RMA  : Pendientes / Servicio"));
            QCOMPARE(report.titleText(QStringLiteral("LOrden")), QStringLiteral("Ordenado Por : Cliente"));
            QCOMPARE(report.titleText(QStringLiteral("LRMA")), QStringLiteral("<none>"));
            QCOMPARE(report.layout->caption(), QStringLiteral("Informe"));
        }
        // Neither build says anything, because C1 has rows in both kinds.
        QCOMPARE(m_messages.texts(), QStringList());
        // The last status ticked keeps its whole name.
        QCOMPARE(statusLine({true, false, true, false, false, false, false, false}),
                 QStringLiteral("Pendientes / Presupuestados"));
    }

    // Nothing found warns; a table that cannot be read is an error. Neither gives a report.
    void messages_data()
    {
        // Two rows per kind: an empty result and an unreadable table.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("broken");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");
        const QString failed = QStringLiteral("Error en apertura de archivos.");
        for (ReportKind kind : {ReportKind::Pagos, ReportKind::Fechas}) {
            // Row names are prefixed with the kind's number, "0" or "1".
            const QByteArray name = QByteArray::number(int(kind));
            QTest::newRow(name + " nothing found") << int(kind) << false << int(MessageKind::Warning) << reports::kNoRows;
            // The broken database lacks the tables, so the read itself fails and gives the
            // file-opening error.
            QTest::newRow(name + " no table") << int(kind) << true << int(MessageKind::Error) << failed;
        }
    }

    void messages()
    {
        QFETCH(int, kind);
        QFETCH(bool, broken);
        QFETCH(int, icon);
        QFETCH(QString, text);
        ScratchDir empty;
        // A module and data database made with no tables at all stands in for the unreadable one.
        const std::shared_ptr<Database> db = broken ? moduleAndData(empty, {}, {}) : m_db;
        QVERIFY(db);
        // No reception has code 00000099, so the working database finds nothing.
        const BuiltReport report = buildReport(request(ReportKind(kind), {u"rma=00000099"_s}), db, m_messages);
        QVERIFY(!report.layout);
        // Exactly one message is expected, with the given kind and text.
        QCOMPARE(m_messages.entries().size(), 1);
        QCOMPARE(int(m_messages.entries().first().kind), icon);
        QCOMPARE(m_messages.entries().first().text, text);
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestReceptionReports)
#include "tst_receptionreports.moc"
