// The lines of a budget or service order: the insert/modify/remove checks and their messages,
// the line built, removal and renumbering, lines taken from a budget, line statuses, the
// bulk status commands and the outside suppliers in use.
#include "ServiceFixture.h"

#include "core/CodeLists.h"
#include "support/StrictMessages.h"

#include <QtTest>

using namespace k9;
using test::m;

// Registering these types lets the data-driven tests below carry a LineEntry, a ServiceMode or a
// StatusColour through QTest::addColumn and read it back with QFETCH.
Q_DECLARE_METATYPE(k9::LineEntry)
Q_DECLARE_METATYPE(k9::ServiceMode)
Q_DECLARE_METATYPE(k9::StatusColour)

class TestServiceLines : public QObject
{
    Q_OBJECT

private:
    // Holds every message the code under test raises and hands out queued answers. The tests read
    // it through texts() and entries().
    test::StrictMessages sink;
    // Kept optional so that init can install it and cleanup can release it, tying each
    // installation to exactly one test function.
    std::optional<MessageSinkGuard> guard;

    // Each call builds a fresh document with three products. The m("12") shows up on every
    // inserted line as taxPercent. Product 0 carries item code 11 (MON-1, serial S1), product 1
    // carries item code 12, and product 2 carries item code 13 with serial S3, as the tests below
    // rely on.
    ServiceLines document(ServiceMode mode = ServiceMode::Budget)
    {
        ServiceLines lines(mode, m("12"));
        lines.setProducts(test::threeItems());
        return lines;
    }

    // Inserts on a product; the test fails on any message.
    static void insertOn(ServiceLines &lines, int product, const LineEntry &entry)
    {
        // A failing QVERIFY here returns from this helper only. The failure is still recorded for
        // the running test.
        lines.selectProduct(product);
        QVERIFY(lines.insert(entry));
    }

    // By default the line goes to status EnTercero with the outside-party flag set. The name is
    // "Taller " plus the code, so a test can check that the name reaches the supplier entry, as
    // with "Taller PA".
    static StatusChoice supplier(const QString &code, int status = ServiceLineStatus::EnTercero)
    {
        StatusChoice c;
        c.status = status;
        c.outsideParty = true;
        c.supplierCode = code;
        c.supplierName = QStringLiteral("Taller ") + code;
        return c;
    }

    // Only the status is set. The outside-party fields keep their defaults, so applying this
    // choice takes a line away from any supplier it had.
    static StatusChoice noSupplier(int status)
    {
        StatusChoice c;
        c.status = status;
        return c;
    }

    // Does a linear search by supplier code. It returns nullptr when no entry has the code, which
    // lets a test assert that a supplier entry is gone.
    static const TDetalleTer *entryOf(const ServiceLines &lines, const QString &code)
    {
        for (const TDetalleTer &e : lines.suppliers()) {
            if (e.outsidePartyCode == code)
                return &e;
        }
        return nullptr;
    }

private slots:
    // Each test function starts with an emptied sink installed, so messages from one test never
    // reach the next.
    void init()
    {
        sink.restart();
        guard.emplace(&sink);
    }
    // The sink's check runs before the guard is released, while the sink still holds everything
    // the test raised.
    void cleanup()
    {
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(sink);
        guard.reset();
    }

    // Each command's checks, in order: the first failing one speaks and nothing changes.
    void commandChecks_data()
    {
        // Product -1 means no product is selected, and row -1 means no line is selected. The kind
        // column holds the MessageKind as an int.
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("product");
        QTest::addColumn<LineEntry>("entry");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");

        const int info = int(MessageKind::Information);
        const int confirm = int(MessageKind::Confirmation);
        // With product -1 this entry shows that the missing-product check fires before the
        // empty-service check, because both would fail.
        LineEntry noService = test::plainPart("10", QString());
        QTest::newRow("insert: no product, before the empty service")
            << QStringLiteral("insert") << -1 << noService << -1 << info << QStringLiteral("Seleccione un producto a insertar.");
        QTest::newRow("insert: empty service")
            << QStringLiteral("insert") << 0 << noService << -1 << confirm << QStringLiteral("Introduzca una descripción del servicio.");
        QTest::newRow("insert: blank service")
            << QStringLiteral("insert") << 0 << test::plainPart("10", QStringLiteral("   ")) << -1 << confirm
            << QStringLiteral("Introduzca una descripción del servicio.");
        // This entry has no lot and no service. The expected message is the service one, so the
        // service check comes before the lot check.
        LineEntry noServiceNoLot = test::lotPart("5", QString(), 0);
        noServiceNoLot.service.clear();
        QTest::newRow("insert: empty service, before the lot")
            << QStringLiteral("insert") << 0 << noServiceNoLot << -1 << confirm << QStringLiteral("Introduzca una descripción del servicio.");
        // A lot part with an empty lot and lot key 0 counts as no lot chosen.
        QTest::newRow("insert: no lot chosen")
            << QStringLiteral("insert") << 0 << test::lotPart("5", QString(), 0) << -1 << confirm << QStringLiteral("Seleccione Lote.");
        QTest::newRow("insert: no size/colour chosen")
            << QStringLiteral("insert") << 0 << test::sizeColourPart("5", QString()) << -1 << confirm
            << QStringLiteral("Seleccione Tallas&Colores.");
        QTest::newRow("remove: no line selected")
            << QStringLiteral("remove") << 0 << LineEntry() << -1 << info << QStringLiteral("Seleccione un ítem para borrar.");
        // Product 0 holds two lines, at rows 0 and 1, so row 2 lies past them. It gets the same
        // message as no selection at all.
        QTest::newRow("remove: row past the product's lines")
            << QStringLiteral("remove") << 0 << LineEntry() << 2 << info << QStringLiteral("Seleccione un ítem para borrar.");
        QTest::newRow("modify: no line selected")
            << QStringLiteral("modify") << 0 << LineEntry() << -1 << info << QStringLiteral("Seleccione un ítem a modificar.");
        // A valid row with no product selected still fails, with the "no line" message.
        QTest::newRow("modify: no product selected")
            << QStringLiteral("modify") << -1 << LineEntry() << 0 << info << QStringLiteral("Seleccione un ítem a modificar.");
    }
    void commandChecks()
    {
        QFETCH(QString, command);
        QFETCH(int, product);
        QFETCH(LineEntry, entry);
        QFETCH(int, row);
        QFETCH(int, kind);
        QFETCH(QString, message);

        // The two lines give product 0 rows 0 and 1. The snapshot taken next lets the last
        // QCOMPARE prove that a refused command changed nothing.
        ServiceLines lines = document();
        insertOn(lines, 0, test::plainPart("100"));
        insertOn(lines, 0, test::plainPart("50"));
        const QList<TPresupuesto> before = lines.lines();
        // Drops anything raised while setting up, so only the command's own message is counted.
        sink.clear();
        // Reselects the row's product, and -1 clears the selection. insert works on whichever
        // product is selected.
        lines.selectProduct(product);

        // Starts at true so that, if no branch ran, the QVERIFY below fails.
        bool done = true;
        if (command == u"insert")
            done = lines.insert(entry);
        else if (command == u"remove")
            done = lines.remove(row);
        else
            done = lines.beginModify(row).has_value();

        QVERIFY(!done);
        // Exactly one message is expected. It has the listed kind and only an Ok button, so none
        // of the checks asks a question.
        QCOMPARE(sink.texts(), QStringList{message});
        QCOMPARE(int(sink.entries().first().kind), kind);
        QCOMPARE(sink.entries().first().buttons, MessageButtons::Ok);
        QCOMPARE(lines.lines(), before);
    }

    // The line takes the product's data and the entry's; numbers count within the product
    // and over the document.
    void insertBuildsTheLine()
    {
        // The insertions go to products 0, 1, 0 and 2 in that order. lines() keeps that order, so
        // at(2) is the second line of product 0.
        ServiceLines lines = document();
        insertOn(lines, 0, test::plainPart("100"));
        LineEntry lot = test::lotPart("7.5", QStringLiteral("L-002"), 802);
        // The "..." technician name does not reach the line, whose technician name stays empty.
        // The "..." part description on the labour line behaves the same way.
        lot.technicianName = QStringLiteral("...");
        insertOn(lines, 1, lot);
        LineEntry labour = test::plainPart("30", QStringLiteral("Limpieza"));
        // A labour line has no part code but carries a part serial with key 77. That key sets
        // hasSerial on the line.
        labour.partCode.clear();
        labour.partDescription = QStringLiteral("...");
        labour.partSerial = QStringLiteral("X9");
        labour.partSerialKey = 77;
        labour.serviceItem = true;
        insertOn(lines, 0, labour);
        insertOn(lines, 2, test::sizeColourPart("12", QStringLiteral("ROJO-M")));

        const QList<TPresupuesto> all = lines.lines();
        QCOMPARE(all.size(), 4);
        const TPresupuesto &plain = all.at(0);
        QCOMPARE(plain.productCode, QStringLiteral("MON-1"));
        QCOMPARE(plain.itemSerial, QStringLiteral("S1"));
        QCOMPARE(plain.itemCode, qint64(11));
        QCOMPARE(plain.productDescription, QStringLiteral("Equipo MON-1"));
        QCOMPARE(plain.receptionNumber, QStringLiteral("00000042"));
        QVERIFY(plain.fromHost);
        QCOMPARE(plain.technicianName, QStringLiteral("Ana Núñez"));
        // The part description is joined to the lot with a space. "Pasta térmica" plus "L-002"
        // gives "Pasta térmica L-002", and with no lot a trailing space remains. detailOfLine
        // splits the lot back out of this form.
        QCOMPARE(plain.partDescription, QStringLiteral("Fuente 500W "));
        QCOMPARE(plain.partPrice, m("100"));
        QCOMPARE(plain.cost, m("40"));
        QCOMPARE(plain.taxPercent, m("12"));
        QCOMPARE(plain.status, 0);
        QVERIFY(!plain.outsideParty);
        QVERIFY(!plain.byLot);
        QCOMPARE(plain.lotKey, qint64(0));
        QCOMPARE(plain.partSerialKey, qint64(-1));
        QVERIFY(!plain.hasSerial);

        const TPresupuesto &lotLine = all.at(1);
        QCOMPARE(lotLine.technicianName, QString());
        QCOMPARE(lotLine.productIndex, 1);
        QCOMPARE(lotLine.itemCode, qint64(12));
        QCOMPARE(lotLine.lot, QStringLiteral("L-002"));
        QCOMPARE(lotLine.partDescription, QStringLiteral("Pasta térmica L-002"));
        QVERIFY(lotLine.byLot);
        QCOMPARE(lotLine.lotKey, qint64(802));
        QCOMPARE(lotLine.cost, Money());

        const TPresupuesto &labourLine = all.at(2);
        QCOMPARE(labourLine.partDescription, QString());
        QVERIFY(labourLine.hasSerial);
        QCOMPARE(labourLine.partSerialKey, qint64(77));
        QVERIFY(labourLine.serviceItem);

        const TPresupuesto &sized = all.at(3);
        // A size/colour choice is stored in the lot field, but byLot stays false and lotKey stays
        // 0, unlike a real lot.
        QCOMPARE(sized.lot, QStringLiteral("ROJO-M"));
        QVERIFY(!sized.byLot);
        QCOMPARE(sized.lotKey, qint64(0));

        // Line numbers count 1 to 4 over the whole document, in insertion order.
        QCOMPARE((QList<int>{all[0].lineNumber, all[1].lineNumber, all[2].lineNumber, all[3].lineNumber}),
                 (QList<int>{1, 2, 3, 4}));
        // The in-group numbers count within each product. Product 0 gets 1 and then 2, while
        // products 1 and 2 each get 1.
        QCOMPARE((QList<int>{all[0].lineInGroup, all[1].lineInGroup, all[2].lineInGroup, all[3].lineInGroup}),
                 (QList<int>{1, 1, 2, 1}));
        // shownLines returns only the selected product's lines, in insertion order.
        lines.selectProduct(0);
        QCOMPARE(lines.shownLines().size(), 2);
        QCOMPARE(lines.shownLines().at(1).service, QStringLiteral("Limpieza"));
    }

    // Removing the only line of a product leaves it empty ("$") and keeps the other lines;
    // document numbers close the gap so the next line gets a fresh number.
    void removeOnlyLineOfProduct()
    {
        ServiceLines lines = document();
        lines.loadLines({test::storedLine(11, 1, "100", 0, 501), test::storedLine(12, 2, "60", 1, 502),
                         test::storedLine(11, 3, "25", 0, 503)},
                        false);
        // Marks the document as stored, so that removing a line records its key.
        lines.setStored(true);
        lines.selectProduct(1);
        // The Yes answers the removal confirmation. Without a queued answer the question would go
        // unanswered.
        sink.queueAnswers({Answer::Yes});
        QVERIFY(lines.remove(0));
        QCOMPARE(sink.texts(), QStringList{QStringLiteral("Desea eliminar el ítem seleccionado?")});
        QVERIFY(lines.listIsEmpty());
        QCOMPARE(lines.productSubtotal(1), Money());
        QCOMPARE(lines.removedLineKeys(), QList<qint64>{502});
        QCOMPARE(lines.linesOf(0).size(), 2);
        QCOMPARE(lines.linesOf(0).at(1).lineNumber, 2);
        QCOMPARE(lines.linesOf(0).at(1).lineInGroup, 2);

        // Two lines remain, so the new line on the now-empty product 1 gets number 3 and in-group
        // number 1.
        insertOn(lines, 1, test::plainPart("9"));
        QCOMPARE(lines.shownLines().at(0).lineNumber, 3);
        QCOMPARE(lines.shownLines().at(0).lineInGroup, 1);
    }

    // "&Borrar" removes exactly the chosen line, after Yes only; a new document records no key.
    void removeRenumbers()
    {
        ServiceLines lines = document();
        // The order of insertion gives "uno" #1, "otro" #2 on product 1, "dos" #3 and "tres" #4.
        // Product 0 stays selected for the removals.
        insertOn(lines, 0, test::plainPart("1", QStringLiteral("uno")));
        insertOn(lines, 1, test::plainPart("2", QStringLiteral("otro")));
        insertOn(lines, 0, test::plainPart("3", QStringLiteral("dos")));
        insertOn(lines, 0, test::plainPart("4", QStringLiteral("tres")));

        // Answering No makes remove return false and leaves all four lines.
        sink.queueAnswers({Answer::No});
        QVERIFY(!lines.remove(1));
        QCOMPARE(lines.lines().size(), 4);

        sink.queueAnswers({Answer::Yes});
        // Row 1 of product 0 is "dos". After it goes, "tres" moves to number 3 and to in-group
        // number 2.
        QVERIFY(lines.remove(1));
        const QList<TPresupuesto> shown = lines.shownLines();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).service, QStringLiteral("uno"));
        QCOMPARE(shown.at(1).service, QStringLiteral("tres"));
        QCOMPARE(shown.at(1).lineInGroup, 2);
        QCOMPARE(shown.at(1).lineNumber, 3);
        QCOMPARE(lines.linesOf(1).at(0).lineNumber, 2);
        // The document was never stored, so no removed key is recorded.
        QVERIFY(lines.removedLineKeys().isEmpty());
        // The gross is 1 + 2 + 4 = 7, once the removed 3 is taken out.
        QCOMPARE(lines.documentGross(), m("7"));
    }

    // A modification takes the new part, lot, serial and marks; status, supplier and tax stay.
    void modifyTakesTheNewPart()
    {
        ServiceLines lines = document(ServiceMode::Service);
        LineEntry first = test::lotPart("5", QStringLiteral("L-001"), 801);
        first.partSerial = QStringLiteral("PS-1");
        first.partSerialKey = 31;
        first.partWithDecimals = true;
        insertOn(lines, 0, first);
        // Sends the line to supplier P1 before the modification. The checks afterwards show that
        // the status and the supplier survive acceptModify.
        QVERIFY(lines.applyStatus(0, supplier(QStringLiteral("P1"))));

        // beginModify returns a copy of the line for the form, and lotKey 801 shows it is the
        // stored line.
        const std::optional<TPresupuesto> shown = lines.beginModify(0);
        QVERIFY(shown);
        QCOMPARE(shown->lotKey, 801);

        LineEntry next = test::lotPart("6.25", QStringLiteral("L-003"), 803);
        next.technicianCode = QStringLiteral("T02");
        next.cost = m("2");
        QVERIFY(lines.acceptModify(0, next));
        const TPresupuesto line = lines.lines().at(0);
        QCOMPARE(line.lot, QStringLiteral("L-003"));
        QCOMPARE(line.lotKey, qint64(803));
        QCOMPARE(line.partDescription, QStringLiteral("Pasta térmica L-003"));
        // The serial key, hasSerial and partWithDecimals come from the new entry. The new entry
        // sets none of them, so the first part's serial and decimals are dropped.
        QCOMPARE(line.partSerialKey, qint64(-1));
        QVERIFY(!line.hasSerial);
        QVERIFY(!line.partWithDecimals);
        QCOMPARE(line.technicianCode, QStringLiteral("T02"));
        QCOMPARE(line.status, int(ServiceLineStatus::EnTercero));
        QVERIFY(line.outsideParty);
        QCOMPARE(line.outsidePartyCode, QStringLiteral("P1"));
        QCOMPARE(line.lineNumber, 1);
        // Gross and cost are recomputed from the new price 6.25 and cost 2, which replace 5 and
        // the old cost.
        QCOMPARE(lines.documentGross(), m("6.25"));
        QCOMPARE(lines.documentCost(), m("2"));
    }

    // Lines taken from a budget join their item by its code, even past an item with no lines,
    // and are numbered 1..n so a new line never repeats a number.
    void linesFromBudgetJoinAndRenumber()
    {
        ServiceLines lines = document(ServiceMode::Service);
        // Item code 99 matches none of the three products, so this line is dropped on load.
        TPresupuesto orphan = test::storedLine(99, 9, "1000", 1);
        // The final true selects the budget load path that these checks exercise.
        lines.loadLines({test::storedLine(11, 2, "10", 1), orphan, test::storedLine(13, 5, "30", 1),
                         test::storedLine(13, 7, "40", 1)},
                        true);
        // Three lines remain because the orphan is dropped. Numbers 2, 5 and 7 are renumbered to
        // 1, 2 and 3.
        QCOMPARE(lines.lines().size(), 3);
        QVERIFY(lines.linesOf(1).isEmpty());
        QCOMPARE(lines.linesOf(2).size(), 2);
        QCOMPARE(lines.linesOf(2).at(1).lineInGroup, 2);
        QCOMPARE(lines.lines().at(2).lineNumber, 3);
        // The gross is 10 + 30 + 40 = 80, and the orphan's 1000 is not counted.
        QCOMPARE(lines.documentGross(), m("80"));

        // The next number after the renumbered 1..3 is 4, so no number repeats.
        insertOn(lines, 1, test::plainPart("5"));
        QCOMPARE(lines.shownLines().at(0).lineNumber, 4);

        // Without an item code the product code and serial find the item.
        TPresupuesto byCode = test::storedLine(0, 1, "3", 0);
        byCode.productCode = QStringLiteral("MON-1");
        byCode.itemSerial = QStringLiteral("S3");
        // Each call to loadLines replaces the earlier lines. Product 2 therefore ends with only
        // this one line, matched through MON-1 and serial S3 to item code 13.
        lines.loadLines({byCode}, false);
        QCOMPARE(lines.linesOf(2).size(), 1);
        QCOMPARE(lines.lines().at(0).itemCode, 13);
    }

    // "Aprobar todos" and its two siblings touch the shown product's lines only.
    void bulkStatusOnOneProduct()
    {
        ServiceLines lines = document();
        // Product 0 holds 100 and 20, neither of them approved. Product 1 holds 7, already
        // approved, and product 2 holds 1000, waiting.
        lines.loadLines({test::storedLine(11, 1, "100", BudgetLineStatus::NoAprobado),
                         test::storedLine(11, 2, "20", BudgetLineStatus::EnEspera),
                         test::storedLine(12, 3, "7", BudgetLineStatus::Aprobado),
                         test::storedLine(13, 4, "1000", BudgetLineStatus::EnEspera)},
                        false);
        lines.selectProduct(0);
        // At the start only product 1's 7 is approved.
        QCOMPARE(lines.approvedGross(), m("7"));
        QVERIFY(lines.setShownStatus(BudgetLineStatus::Aprobado));
        // Approving product 0's lines adds 100 + 20, giving 127. Product 2's line stays waiting.
        QCOMPARE(lines.approvedGross(), m("127"));
        QCOMPARE(lines.productApprovedSubtotal(0), m("120"));
        QCOMPARE(lines.linesOf(2).at(0).status, int(BudgetLineStatus::EnEspera));

        lines.selectProduct(1);
        QVERIFY(lines.setShownStatus(BudgetLineStatus::NoAprobado));
        // Rejecting product 1's only line takes its 7 off, leaving 120.
        QCOMPARE(lines.approvedGross(), m("120"));
        QCOMPARE(lines.linesOf(1).at(0).status, int(BudgetLineStatus::NoAprobado));

        ServiceLines service = document(ServiceMode::Service);
        service.loadLines({test::storedLine(11, 1, "100", 0)}, false);
        // In service mode the bulk command returns false and leaves the status unchanged.
        QVERIFY(!service.setShownStatus(1));
        QCOMPARE(service.lines().at(0).status, 0);
    }

    // The status panel: a budget line approved counts, taken back it does not; a read-only
    // document changes nothing.
    void statusPanelApproval()
    {
        ServiceLines lines = document();
        insertOn(lines, 0, test::plainPart("100"));
        insertOn(lines, 0, test::plainPart("40"));
        // Approving row 1, the 40 line, makes the approved gross 40 while the 100 line stays out.
        QVERIFY(lines.applyStatus(1, noSupplier(BudgetLineStatus::Aprobado)));
        QCOMPARE(lines.approvedGross(), m("40"));
        QCOMPARE(lines.productApprovedSubtotal(0), m("40"));
        QVERIFY(lines.applyStatus(1, noSupplier(BudgetLineStatus::NoAprobado)));
        QCOMPARE(lines.approvedGross(), Money());

        // Once the document is not editable, every command below returns false, and none of them
        // raises a message.
        lines.setEditable(false);
        QVERIFY(!lines.applyStatus(0, noSupplier(BudgetLineStatus::Aprobado)));
        QVERIFY(!lines.setShownStatus(BudgetLineStatus::Aprobado));
        QVERIFY(!lines.insert(test::plainPart("1")));
        QVERIFY(!lines.remove(0));
        QVERIFY(!lines.beginModify(0));
        QVERIFY(!lines.lineCommandsEnabled());
        QCOMPARE(lines.approvedGross(), Money());
        QVERIFY(sink.texts().isEmpty());
    }

    // "NO" on a supplier's last line drops the supplier; a stored document remembers its code.
    void supplierYesToNoOnItsLastLine()
    {
        ServiceLines lines = document(ServiceMode::Service);
        lines.setStored(true);
        insertOn(lines, 0, test::plainPart("10"));
        insertOn(lines, 0, test::plainPart("20"));
        // Both lines go to PA, so a single supplier entry counts 2 items.
        QVERIFY(lines.applyStatus(0, supplier(QStringLiteral("PA"))));
        QVERIFY(lines.applyStatus(1, supplier(QStringLiteral("PA"))));
        QCOMPARE(lines.suppliers().size(), 1);
        QCOMPARE(lines.suppliers().at(0).itemCount, 2);
        QCOMPARE(lines.suppliers().at(0).outsidePartyName, QStringLiteral("Taller PA"));
        QVERIFY(lines.anyShownOutsideParty());

        // Applying the same supplier again counts nothing twice.
        QVERIFY(lines.applyStatus(0, supplier(QStringLiteral("PA"), ServiceLineStatus::Iniciado)));
        QCOMPARE(lines.suppliers().at(0).itemCount, 2);

        // Sending a line back from a supplier turns EnTercero into EnEspera, while any other
        // status, such as Parado, is kept.
        QCOMPARE(lines.statusAfterNoSupplier(ServiceLineStatus::EnTercero), int(ServiceLineStatus::EnEspera));
        QCOMPARE(lines.statusAfterNoSupplier(ServiceLineStatus::Parado), int(ServiceLineStatus::Parado));
        QVERIFY(lines.applyStatus(0, noSupplier(lines.statusAfterNoSupplier(ServiceLineStatus::EnTercero))));
        // PA still has row 1, so its entry stays with one item and no code is queued for deletion.
        QCOMPARE(lines.suppliers().at(0).itemCount, 1);
        QVERIFY(lines.removedSupplierCodes().isEmpty());
        QCOMPARE(lines.lines().at(0).status, int(ServiceLineStatus::EnEspera));
        QVERIFY(!lines.lines().at(0).outsideParty);
        // Taking the line back clears both the outside-party flag and the supplier code.
        QCOMPARE(lines.lines().at(0).outsidePartyCode, QString());

        QVERIFY(lines.applyStatus(1, noSupplier(ServiceLineStatus::Iniciado)));
        QVERIFY(lines.suppliers().isEmpty());
        // PA has lost its last line and the document is stored, so its code is queued for
        // deletion.
        QCOMPARE(lines.removedSupplierCodes(), QStringList{QStringLiteral("PA")});
        QVERIFY(!lines.anyShownOutsideParty());

        // Taken again before the re-save: kept, not deleted.
        QVERIFY(lines.applyStatus(1, supplier(QStringLiteral("PA"))));
        // Taking PA again before saving removes its code from the deletion list.
        QVERIFY(lines.removedSupplierCodes().isEmpty());
    }

    // A line moved from supplier A to B leaves A's entry for B's.
    void supplierAToB()
    {
        ServiceLines lines = document(ServiceMode::Service);
        insertOn(lines, 0, test::plainPart("10"));
        insertOn(lines, 0, test::plainPart("20"));
        QVERIFY(lines.applyStatus(0, supplier(QStringLiteral("PA"))));
        QVERIFY(lines.applyStatus(1, supplier(QStringLiteral("PA"))));

        // Moving row 0 from PA to PB takes one item off PA and creates a PB entry with one item.
        // The new entry is named from the choice.
        QVERIFY(lines.applyStatus(0, supplier(QStringLiteral("PB"))));
        QCOMPARE(entryOf(lines, QStringLiteral("PA"))->itemCount, 1);
        QVERIFY(entryOf(lines, QStringLiteral("PB")));
        QCOMPARE(entryOf(lines, QStringLiteral("PB"))->itemCount, 1);
        QCOMPARE(entryOf(lines, QStringLiteral("PB"))->outsidePartyName, QStringLiteral("Taller PB"));
        QCOMPARE(lines.lines().at(0).outsidePartyCode, QStringLiteral("PB"));

        QVERIFY(lines.applyStatus(1, supplier(QStringLiteral("PB"))));
        // PA has lost its last line, so its entry goes.
        QVERIFY(!entryOf(lines, QStringLiteral("PA")));
        QCOMPARE(entryOf(lines, QStringLiteral("PB"))->itemCount, 2);
        // A new document has nothing stored to delete.
        QVERIFY(lines.removedSupplierCodes().isEmpty());
    }

    // Removing a supplier's only line removes the supplier too.
    void removingASuppliersLine()
    {
        ServiceLines lines = document(ServiceMode::Service);
        // Key 700 is the supplier line. The second line, with key 701, has no supplier.
        TPresupuesto stored = test::storedLine(11, 1, "10", ServiceLineStatus::EnTercero, 700);
        stored.outsideParty = true;
        stored.outsidePartyCode = QStringLiteral("PC");
        lines.loadLines({stored, test::storedLine(11, 2, "5", 0, 701)}, false);
        TDetalleTer entry;
        entry.outsidePartyCode = QStringLiteral("PC");
        entry.itemCount = 1;
        // The supplier list is set directly here, with PC counting the one line.
        lines.setSuppliers({entry});
        // Marks the document stored after loading, so that both the line key and the supplier code
        // are recorded on removal.
        lines.setStored(true);

        lines.selectProduct(0);
        sink.queueAnswers({Answer::Yes});
        QVERIFY(lines.remove(0));
        QVERIFY(lines.suppliers().isEmpty());
        // Removing PC's only line drops the entry and queues PC's code for deletion, alongside
        // line key 700.
        QCOMPARE(lines.removedSupplierCodes(), QStringList{QStringLiteral("PC")});
        QCOMPARE(lines.removedLineKeys(), QList<qint64>{700});
        QVERIFY(!lines.anyShownOutsideParty());
    }

    // acceptSupplierCode is static, so it runs without a document.
    void supplierPanelNeedsACode()
    {
        // An empty code fails with an Information message. A non-empty code passes without any
        // message.
        QVERIFY(!ServiceLines::acceptSupplierCode(QString()));
        QCOMPARE(sink.texts(), QStringList{QStringLiteral("Seleccione un Proveedor.")});
        QCOMPARE(sink.entries().first().kind, MessageKind::Information);
        sink.clear();
        QVERIFY(ServiceLines::acceptSupplierCode(QStringLiteral("PA")));
        QVERIFY(sink.texts().isEmpty());
    }

    // A status number is an index into these lists. In budget mode 2 is "No Aprobado", and in
    // service mode 4 is "En Tercero".
    void statusTextsPerMode()
    {
        QCOMPARE(lineStatusTexts(ServiceMode::Budget),
                 (QStringList{QStringLiteral("En Espera"), QStringLiteral("Aprobado"), QStringLiteral("No Aprobado")}));
        QCOMPARE(lineStatusTexts(ServiceMode::Service),
                 (QStringList{QStringLiteral("En Espera"), QStringLiteral("Iniciado"), QStringLiteral("Parado"),
                              QStringLiteral("Terminado"), QStringLiteral("En Tercero")}));
    }

    // The same status number can map to different colours. Status 1 is green in budget mode but
    // black in service mode, and status 2 is red in both.
    void statusColours_data()
    {
        QTest::addColumn<ServiceMode>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<StatusColour>("colour");
        QTest::newRow("En Espera (budget)") << ServiceMode::Budget << 0 << StatusColour::Black;
        QTest::newRow("Aprobado") << ServiceMode::Budget << 1 << StatusColour::Green;
        QTest::newRow("No Aprobado") << ServiceMode::Budget << 2 << StatusColour::Red;
        QTest::newRow("En Espera (service)") << ServiceMode::Service << 0 << StatusColour::Black;
        QTest::newRow("Iniciado") << ServiceMode::Service << 1 << StatusColour::Black;
        QTest::newRow("Parado") << ServiceMode::Service << 2 << StatusColour::Red;
        QTest::newRow("Terminado") << ServiceMode::Service << 3 << StatusColour::Green;
        QTest::newRow("En Tercero") << ServiceMode::Service << 4 << StatusColour::Black;
    }
    void statusColours()
    {
        QFETCH(ServiceMode, mode);
        QFETCH(int, status);
        QFETCH(StatusColour, colour);
        QCOMPARE(statusColour(mode, status), colour);
    }

    // The lot or size/colour option a modification stands on, read back from the line.
    void detailOfLine_data()
    {
        // linePart is the line's stored part text. partDescription is the description of the
        // currently chosen part, and detail is what should come back.
        QTest::addColumn<QString>("linePart");
        QTest::addColumn<QString>("partDescription");
        QTest::addColumn<QString>("detail");
        // "Pasta térmica L-003" minus "Pasta térmica" and the space leaves "L-003".
        QTest::newRow("lot") << QStringLiteral("Pasta térmica L-003") << QStringLiteral("Pasta térmica")
                             << QStringLiteral("L-003");
        // A plain part stored with a trailing space leaves nothing after its description, so the
        // detail is empty.
        QTest::newRow("plain part") << QStringLiteral("Fuente 500W ") << QStringLiteral("Fuente 500W") << QString();
        // When the chosen part's description does not begin the line's text, the detail is empty.
        QTest::newRow("another part") << QStringLiteral("Pasta térmica L-003") << QStringLiteral("Carcasa")
                                      << QString();
        QTest::newRow("no part") << QString() << QStringLiteral("Carcasa") << QString();
    }
    void detailOfLine()
    {
        QFETCH(QString, linePart);
        QFETCH(QString, partDescription);
        QFETCH(QString, detail);
        TPresupuesto line;
        line.partDescription = linePart;
        QCOMPARE(ServiceLines::detailOfLine(line, partDescription), detail);
    }

    // After an insertion the technician stays and the fault is the product's again; after a
    // modification the technician goes too.
    void entryClearedAfterACommand()
    {
        ServiceLines lines = document();
        // The insertion goes to product 1, whose own fault is "No enciende". The entry's "otra
        // falla" is expected to be replaced by it.
        lines.selectProduct(1);
        LineEntry entry = test::lotPart("5", QStringLiteral("L-1"), 3);
        entry.fault = QStringLiteral("otra falla");
        entry.partSerialKey = 8;
        QVERIFY(lines.insert(entry));

        // After an insertion, the technician code T01 is kept. The part, price and service are
        // cleared, and the serial key goes back to -1.
        const LineEntry afterInsert = lines.clearedEntry(entry, true);
        QCOMPARE(afterInsert.technicianCode, QStringLiteral("T01"));
        QCOMPARE(afterInsert.fault, QStringLiteral("No enciende"));
        QCOMPARE(afterInsert.price, Money());
        QCOMPARE(afterInsert.partCode, QString());
        QCOMPARE(afterInsert.partDescription, QStringLiteral("..."));
        QCOMPARE(afterInsert.detailCaption, QStringLiteral("..."));
        QCOMPARE(afterInsert.service, QString());
        QCOMPARE(afterInsert.partSerialKey, qint64(-1));
        QVERIFY(!afterInsert.detailShown);

        // After a modification the technician is cleared too, and its name returns to "...".
        const LineEntry afterModify = lines.clearedEntry(entry, false);
        QCOMPARE(afterModify.technicianCode, QString());
        QCOMPARE(afterModify.technicianName, QStringLiteral("..."));
        QVERIFY(lines.hasLines());
    }
};

// Runs every private slot in declaration order, each one wrapped by init and cleanup, with no GUI
// application.
QTEST_GUILESS_MAIN(TestServiceLines)
#include "tst_servicelines.moc"
