// The stock of the service deposit (kind 5) on the stock window's company (lots, decimal and
// whole stock, a product no longer in the inventory, stock in another deposit), and the
// service inventory listing (kind 10) on four products in two departments and one that is
// missing: the product ranges, the department, what the rows and the header carry, and the
// messages.
#include "KindTestKit.h"

#include "consultation/StockFixture.h"
#include "core/Globals.h"
#include "queries/consultation/StockSearch.h"
#include "support/MoneyLiterals.h"

#include <QtTest>

using namespace k9;
using namespace k9::catalogue;
using namespace k9::test;
using namespace Qt::Literals::StringLiterals;

class TestInventoryReports : public QObject
{
    Q_OBJECT

    StockFixture m_fixture;
    std::shared_ptr<Database> m_db;
    ScriptedMessages m_messages;
    // -1 until initTestCase saves the global service deposit option; cleanupTestCase puts it back
    // so other tests see it unchanged.
    qint64 m_savedDeposit = -1;

    // Builds a request with only the product code range and the department; the range's names stay
    // empty, so those header lines depend on what each test adds.
    static CatalogueRequest request(ReportKind kind, const QString &from, const QString &to,
                                    const QString &department = QString())
    {
        CatalogueRequest r;
        r.kind = kind;
        r.options.range = {from, QString(), to, QString()};
        r.options.departmentCode = department;
        return r;
    }

    // Writes one service-inventory row into the module database; subcategory, model and brand are
    // the code with a prefix and every price is 25.5, so a column can be traced back to its field.
    bool serviceProduct(const QString &code, const QString &department, const QString &description)
    {
        return writeRow(*m_db, u"k9RMAInventario"_s,
                        {{u"FIR_CODIGO"_s, code},
                         {u"FIR_CATEGORIA"_s, department},
                         {u"FIR_DESCRIPCION"_s, description},
                         {u"FIR_SUBCATEGORIA"_s, u"Sub "_s + code},
                         {u"FIR_MODELO"_s, u"Modelo "_s + code},
                         {u"FIR_MARCA"_s, u"Marca "_s + code},
                         {u"FIR_PRECIO"_s, QVariant::fromValue(m("25.5"))}});
    }
    // Writes into the stock fixture's database, which is where the listing finds department names.
    bool department(const QString &code, const QString &name)
    {
        return writeRow(*m_fixture.db, u"SCategoria"_s, {{u"FD_CODIGO"_s, code}, {u"FD_DESCRIPCION"_s, name}});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.build());
        // The module database carries the service inventory table and is given access to the
        // department table.
        m_db = moduleAndData(m_fixture.scratch, {u"k9RMAInventario"_s}, {u"SCategoria"_s});
        QVERIFY(m_db);
        QVERIFY(department(u"D1"_s, u"Reparaciones"_s));
        QVERIFY(department(u"D2"_s, u"Instalaciones"_s));
        // Written out of order: the listing is in code order.
        QVERIFY(serviceProduct(u"GS-003"_s, u"D1"_s, u"Ajuste de cabezal"_s));
        QVERIFY(serviceProduct(u"GS-001"_s, u"D1"_s, u"Limpieza"_s));
        // Department ZZ has no SCategoria row, so this product's department prints empty.
        QVERIFY(serviceProduct(u"GS-004"_s, u"ZZ"_s, u"Sin departamento"_s));
        QVERIFY(serviceProduct(u"GS-002"_s, u"D2"_s, u"Instalación de red"_s));
        // Saves the global option before any test changes it.
        m_savedDeposit = options().FC_DEPOSITOSERV;
    }

    void cleanupTestCase() { options().FC_DEPOSITOSERV = m_savedDeposit; }

    void init()
    {
        m_messages.clear();
        // Each test starts with the fixture's service deposit; stockOfTheRange then sets its own
        // value per row.
        options().FC_DEPOSITOSERV = StockFixture::kServiceDeposit;
    }

    void stockOfTheRange_data()
    {
        QTest::addColumn<qint64>("deposit");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("codes");
        const qint64 service = StockFixture::kServiceDeposit;
        const QString a = u"A-100"_s, b = u"B-200"_s, c = u"C-300"_s;
        // A-100 appears twice because it is stocked in two lots; stock held in another deposit is
        // not listed.
        QTest::newRow("no range") << service << QString() << QString() << QStringList{a, a, b, c};
        QTest::newRow("equal codes") << service << b << b << QStringList{b};
        // With only 'Desde', the range is open above: B-200 and everything after it.
        QTest::newRow("only 'Desde'") << service << b << QString() << QStringList{b, c};
        QTest::newRow("only 'Hasta'") << service << QString() << a << QStringList{a, a};
        QTest::newRow("from one to another") << service << a << b << QStringList{a, a, b};
        QTest::newRow("none in the range") << service << u"X-1"_s << u"X-9"_s << QStringList();
        // Code bounds carrying quotes must match nothing instead of widening the range.
        QTest::newRow("a code with quotes")
            << service << u"B-200' OR '1'='1"_s << u"B-200' OR '1'='1"_s << QStringList();
        QTest::newRow("a code with double quotes")
            << service << u"A-100\" OR \"\"=\""_s << u"A-100\" OR \"\"=\""_s << QStringList();
        // The option unset: no deposit, nothing listed.
        QTest::newRow("no service deposit") << qint64(-1) << QString() << QString() << QStringList();
    }

    void stockOfTheRange()
    {
        QFETCH(qint64, deposit);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, codes);
        options().FC_DEPOSITOSERV = deposit;
        const BuiltReport report = buildReport(request(ReportKind::Existencia, from, to), m_db, m_messages);
        QCOMPARE(report.texts(u"QRCodigo"_s), codes);
        // A layout exists exactly when some row was found.
        QCOMPARE(bool(report.layout), !codes.isEmpty());
        QCOMPARE(m_messages.texts(), codes.isEmpty() ? QStringList{reports::kNoRows} : QStringList());
    }

    // Lots named, a missing product named so, the figures of each row, the deposit in the
    // header, and no " Cantidad" column.
    void stockRows()
    {
        const BuiltReport report = buildReport(request(ReportKind::Existencia, {}, {}), m_db, m_messages);
        // Each lot is named after its product, and the product no longer in the inventory prints
        // kNotFoundDescription.
        QCOMPARE(report.texts(u"QRDescripcion"_s),
                 (QStringList{u"Pasta térmica - L1"_s, u"Pasta térmica - L2"_s, u"Cable de poder"_s,
                              kNotFoundDescription}));
        // Decimal stock as amounts, whole stock as numbers.
        QVariantList stock;
        for (const reports::ReportLabel &l : report.labels(u"QRExistencia"_s))
            stock << l.value;
        // The two lots hold decimal stock and come back as Money; the other two hold whole stock
        // and come back as qint64.
        QCOMPARE(stock, (QVariantList{QVariant::fromValue(m("1.5")), QVariant::fromValue(m("1234.25")),
                                      QVariant::fromValue(qint64(3)), QVariant::fromValue(qint64(4))}));
        QCOMPARE(report.titleText(u"LDeposito"_s), u"Deposito    : DEPOSITO DE SERVICIO"_s);
        // Starting true means a title without QRLabelT5 also fails, not only one where it is
        // shown.
        bool quantityShown = true;
        for (const reports::ReportLabel &l : report.title.labels)
            if (l.name == u"QRLabelT5")
                quantityShown = l.enabled;
        QVERIFY(!quantityShown);
        QCOMPARE(m_messages.texts(), QStringList());
    }

    void inventoryOfTheFilters_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QStringList>("codes");
        const QString p1 = u"GS-001"_s, p2 = u"GS-002"_s, p3 = u"GS-003"_s, p4 = u"GS-004"_s;
        // Rows were written in the order 003, 001, 004, 002, so this order comes from the listing
        // itself.
        QTest::newRow("everything, in code order") << QString() << QString() << QString() << QStringList{p1, p2, p3, p4};
        QTest::newRow("from one to another") << p2 << p3 << QString() << QStringList{p2, p3};
        QTest::newRow("equal codes") << p3 << p3 << QString() << QStringList{p3};
        QTest::newRow("only 'Desde'") << p3 << QString() << QString() << QStringList{p3, p4};
        QTest::newRow("only 'Hasta'") << QString() << p1 << QString() << QStringList{p1};
        QTest::newRow("a department") << QString() << QString() << u"D1"_s << QStringList{p1, p3};
        // From GS-002 keeps GS-003 (D1) only: GS-001 is below the range, GS-002 is in D2 and
        // GS-004 in ZZ.
        QTest::newRow("a department and a range") << p2 << QString() << u"D1"_s << QStringList{p3};
        QTest::newRow("a department with nothing") << QString() << QString() << u"D9"_s << QStringList();
        // A department code carrying quotes matches no product.
        QTest::newRow("a department with quotes")
            << QString() << QString() << u"D1\" OR \"1\"=\"1"_s << QStringList();
        QTest::newRow("a code with quotes") << u"GS-001' OR '1'='1"_s << u"GS-001' OR '1'='1"_s << QString()
                                            << QStringList();
    }

    void inventoryOfTheFilters()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, department);
        QFETCH(QStringList, codes);
        const BuiltReport report = buildReport(request(ReportKind::Inventario, from, to, department), m_db, m_messages);
        QCOMPARE(report.texts(u"QRCodigo"_s), codes);
        QCOMPARE(bool(report.layout), !codes.isEmpty());
        QCOMPARE(m_messages.texts(), codes.isEmpty() ? QStringList{reports::kNoRows} : QStringList());
    }

    // Every column from its field; the department named from SCategoria, empty when missing;
    // the header's names, the department's looked up when the window gave none.
    void inventoryRowsAndHeader()
    {
        // The range is open at both ends, but the window's names are set so the header lines can
        // be checked.
        CatalogueRequest r = request(ReportKind::Inventario, QString(), QString());
        r.options.range.fromName = u"Limpieza"_s;
        r.options.range.toName = u"..."_s;
        r.options.departmentCode = QString();
        const BuiltReport all = buildReport(r, m_db, m_messages);
        // One department name per row in code order; GS-004's ZZ has no name and prints empty.
        QCOMPARE(all.texts(u"QRDepartamento"_s),
                 (QStringList{u"Reparaciones"_s, u"Instalaciones"_s, u"Reparaciones"_s, QString()}));
        QCOMPARE(all.texts(u"QRDescripcion"_s).value(1), u"Instalación de red"_s);
        QCOMPARE(all.texts(u"QRCategoria"_s).value(1), u"Sub GS-002"_s);
        QCOMPARE(all.texts(u"QRModelo"_s).value(1), u"Modelo GS-002"_s);
        QCOMPARE(all.texts(u"QRMarca"_s).value(1), u"Marca GS-002"_s);
        QCOMPARE(all.labels(u"QRPrecio"_s).value(1).value.value<Money>(), m("25.5"));
        QCOMPARE(all.titleText(u"LDesde"_s), u"Producto Desde  :  Limpieza"_s);
        QCOMPARE(all.titleText(u"LHasta"_s), u"<none>"_s);
        QCOMPARE(all.titleText(u"LServicio"_s), u"<none>"_s);

        r.options.departmentCode = u"D2"_s;
        // Given only a department code, the header looks the name up in SCategoria: D2 gives
        // "Instalaciones".
        QCOMPARE(buildReport(r, m_db, m_messages).titleText(u"LServicio"_s), u"Servicio              :  Instalaciones"_s);
        r.options.departmentName = u"Redes"_s;
        // A name given by the window wins over the looked-up one.
        QCOMPARE(buildReport(r, m_db, m_messages).titleText(u"LServicio"_s), u"Servicio              :  Redes"_s);
        QCOMPARE(m_messages.texts(), QStringList());
    }

    // Nothing found: information for the stock, a warning for the listing; a table that
    // cannot be read: the stock window's error, or the listing's.
    void messages_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("broken");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");
        const int stock = int(ReportKind::Existencia);
        const int inventory = int(ReportKind::Inventario);
        // The same empty result is information for the stock but a warning for the listing.
        QTest::newRow("5 nothing found") << stock << false << int(MessageKind::Information) << reports::kNoRows;
        // For the stock, a failed reading shows the stock window's own search error text.
        QTest::newRow("5 no table") << stock << true << int(MessageKind::Error) << kStockSearchFailed;
        QTest::newRow("10 nothing found") << inventory << false << int(MessageKind::Warning) << reports::kNoRows;
        QTest::newRow("10 no table") << inventory << true << int(MessageKind::Error)
                                     << u"Error en apertura de archivos."_s;
    }

    void messages()
    {
        QFETCH(int, kind);
        QFETCH(bool, broken);
        QFETCH(int, icon);
        QFETCH(QString, text);
        ScratchDir empty;
        // The broken case uses a module database made with no tables, so opening them fails.
        const std::shared_ptr<Database> db = broken ? moduleAndData(empty, {}, {}) : m_db;
        QVERIFY(db);
        // The range Z-9 to Z-9 matches no code, so the intact database yields no rows.
        const BuiltReport report = buildReport(request(ReportKind(kind), u"Z-9"_s, u"Z-9"_s), db, m_messages);
        QVERIFY(!report.layout);
        // Exactly one message, checked by kind and text.
        QCOMPARE(m_messages.entries().size(), 1);
        QCOMPARE(int(m_messages.entries().first().kind), icon);
        QCOMPARE(m_messages.entries().first().text, text);
    }
};

QTEST_GUILESS_MAIN(TestInventoryReports)
#include "tst_inventoryreports.moc"
