// The reception document without its window: totals, the item rules and their messages.
#include "core/CodeLists.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "reception/ReceptionDocument.h"
#include "support/StrictMessages.h"
#include "support/MoneyLiterals.h"

#include <QtTest>

using namespace k9;

namespace {

using test::m;

// Builds an item for the tests: the product code, serial and inventory flag that the duplicate
// rules compare, plus the revision amount, advance and quantity that the totals read. Amounts are
// given as decimal strings and turned into Money by m, so "33.33" stays exact.
TRMAReg item(const char *code, const char *serial, bool fromHost = true, const char *revision = "0",
             const char *advance = "0", int quantity = 1)
{
    TRMAReg i;
    i.productCode = QString::fromLatin1(code);
    i.serial = QString::fromLatin1(serial);
    i.fromHost = fromHost;
    i.revisionAmount = m(revision);
    i.advance = m(advance);
    i.quantity = quantity;
    return i;
}

} // namespace

// Drives ReceptionDocument directly, with no window. Each test starts from a document reset to
// number 00000124 and from default module options.
class TestReceptionDocument : public QObject
{
    Q_OBJECT

    test::StrictMessages m_messages;
    // The guard takes the address of m_messages, so m_messages must be declared above it and be
    // built first. Messages the document raises from then on reach the strict sink, where the
    // tests read their texts and kinds.
    MessageSinkGuard m_guard{&m_messages};
    ReceptionDocument m_doc;

    // Gives the document a customer. Most item commands and questions depend on having one, so
    // tests about cancelling, closing and deleting call this first.
    void withCustomer()
    {
        m_doc.setCustomer({QStringLiteral("C0000001"), QStringLiteral("Inversiones El Ávila, C.A."),
                           QStringLiteral("Caracas"), QStringLiteral("0212-5550101")},
                          true);
    }

private slots:
    // Clears the recorded messages and queued answers, empties the document and puts the options
    // back to their defaults. Without this, a test that sets FC_MTOREVISION would change the next
    // test's new items.
    void init()
    {
        m_messages.restart();
        m_doc.reset(QStringLiteral("00000124"));
        options() = ModuleOptions();
    }
    // Fails the test if the sink holds questions the test did not expect.
    void cleanup() { K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages); }

    // The number given may be the document's own.
    void resetKeepsItsOwnNumber()
    {
        withCustomer();
        m_doc.insertItem(item("A", "1"));
        // The number passed in is the one the document already holds, so the reset must keep it
        // while still dropping the items and the customer.
        m_doc.reset(m_doc.nextNumber());
        QCOMPARE(m_doc.nextNumber(), QStringLiteral("00000124"));
        QVERIFY(!m_doc.hasItems());
        QVERIFY(!m_doc.hasCustomer());
    }

    // Modificar may not turn an item into another one of the document; the item it was
    // stays. Stored items are taken back whatever they repeat, and the save then finds it.
    void anEditIsRefusedWhenItRepeatsAnotherItem_data()
    {
        // Each row edits the second item (A/9). Only the row that turns it into a copy of the
        // first item (A/1 from the host) is refused.
        QTest::addColumn<QString>("serial");
        QTest::addColumn<bool>("fromHost");
        QTest::addColumn<bool>("refused");
        QTest::newRow("same product, serial and inventory") << "1" << true << true;
        QTest::newRow("another serial") << "2" << true << false;
        QTest::newRow("the other inventory") << "1" << false << false;
    }
    void anEditIsRefusedWhenItRepeatsAnotherItem()
    {
        QFETCH(QString, serial);
        QFETCH(bool, fromHost);
        QFETCH(bool, refused);
        m_doc.insertItem(item("A", "1", true, "10"));
        m_doc.insertItem(item("A", "9", true, "20"));
        // -1 means no item repeats another one. A/1 and A/9 differ by serial.
        QCOMPARE(m_doc.repeatedItem(), -1);
        TRMAReg edited = m_doc.items().at(1);
        edited.serial = serial;
        edited.fromHost = fromHost;
        edited.revisionAmount = m("30");
        // When the edit is refused, the test checks that item 1 still has serial 9 and revision
        // 20. When it is accepted, both the serial and the new revision 30 are stored.
        const auto result = m_doc.replaceItem(1, edited);
        QCOMPARE(result == ReceptionDocument::InsertResult::Duplicate, refused);
        QCOMPARE(m_messages.texts(), refused ? QStringList{QStringLiteral("Producto ya introducido.")} : QStringList());
        QCOMPARE(m_doc.items().at(1).serial, refused ? QStringLiteral("9") : serial);
        QCOMPARE(m_doc.items().at(1).revisionAmount, refused ? m("20") : m("30"));
        // Editing an item without changing what it is stays allowed.
        QCOMPARE(m_doc.replaceItem(0, m_doc.items().at(0)), ReceptionDocument::InsertResult::Added);
    }

    void storedItemsAreTakenBackAsTheyAre()
    {
        // Marks the document as loaded under the pending code, as if a stored document had been
        // read back.
        m_doc.setLoaded(QStringLiteral("7"), QString(kPendingDocumentCode));
        TRMAReg stored = item("A", "1");
        stored.itemKey = QStringLiteral("41");
        stored.warrantyMonths = 6;
        // Stored items bypass the duplicate check. Two copies of A/1 are both kept, with no
        // message, and they are numbered 1 and 2 in the order they were added.
        m_doc.appendStoredItem(stored);
        stored.itemKey = QStringLiteral("42");
        m_doc.appendStoredItem(stored);
        QCOMPARE(m_doc.items().size(), 2);
        QCOMPARE(m_doc.items().at(1).lineNumber, 2);
        QCOMPARE(m_doc.items().at(1).itemKey, QStringLiteral("42"));
        // A stored item keeps its warranty of 6 months. insertItem clears this field.
        QCOMPARE(m_doc.items().at(0).warrantyMonths, 6);
        // repeatedItem returns the index of the later copy. Here that is 1, which is how a save
        // can still find the duplicate.
        QCOMPARE(m_doc.repeatedItem(), 1);
        QVERIFY(m_messages.texts().isEmpty());
    }

    // Each row gives the items, the tax rate in percent, and the expected tax, operation total and
    // product count.
    void totals_data()
    {
        QTest::addColumn<QList<TRMAReg>>("items");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("products");

        // Revision 100 × 9 % gives tax 9. Operation = revision 100 + tax 9 + advance 50 = 159.
        QTest::newRow("one item at 9 %") << QList<TRMAReg>{item("A", "1", true, "100", "50")} << "9" << "9"
                                         << "159" << 1;
        // Revisions are summed without multiplying by quantity: 10 + 20 = 30, so tax is 30 × 16 %
        // = 4.8 and operation is 30 + 4.8 + advance 5 = 39.8. Products are 3 + 1 = 4, because a
        // quantity of 0 counts as 1.
        QTest::newRow("quantities and a stored 0 counting as 1")
            << QList<TRMAReg>{item("A", "1", true, "10", "0", 3), item("B", "2", true, "20", "5", 0)} << "16"
            << "4.8" << "39.8" << 4;
        // 33.33 × 16.5 % = 5.49945: kept to 4 decimals, halves to even, once.
        QTest::newRow("tax rounded once to 4 decimals")
            << QList<TRMAReg>{item("A", "1", true, "33.33")} << "16.5" << "5.4994" << "38.8294" << 1;
        // With no items, every total is zero, whatever the rate.
        QTest::newRow("no items") << QList<TRMAReg>{} << "16" << "0" << "0" << 0;
    }
    void totals()
    {
        QFETCH(QList<TRMAReg>, items);
        QFETCH(QString, rate);
        // The totals come from the free function, so no document is involved. The test assumes
        // each rate string parses.
        const ReceptionTotals t = receptionTotals(items, Money::parse(rate).value());
        QFETCH(QString, tax);
        QFETCH(QString, operation);
        QFETCH(int, products);
        QCOMPARE(t.tax, Money::parse(tax).value());
        QCOMPARE(t.operation, Money::parse(operation).value());
        QCOMPARE(t.products, products);
    }

    // The first item is EQ-0001/SN-1 from the host. A second item is refused only when product,
    // serial and inventory flag all match.
    void theSameProductAndSerialFromTheSameInventoryIsRefused_data()
    {
        QTest::addColumn<TRMAReg>("second");
        QTest::addColumn<bool>("added");
        QTest::newRow("same product, serial and inventory") << item("EQ-0001", "SN-1") << false;
        QTest::newRow("another serial") << item("EQ-0001", "SN-2") << true;
        QTest::newRow("the service inventory's product of that code") << item("EQ-0001", "SN-1", false) << true;
        QTest::newRow("another product") << item("EQ-0002", "SN-1") << true;
    }
    void theSameProductAndSerialFromTheSameInventoryIsRefused()
    {
        QFETCH(TRMAReg, second);
        QFETCH(bool, added);
        withCustomer();
        QCOMPARE(m_doc.insertItem(item("EQ-0001", "SN-1", true, "10")), ReceptionDocument::InsertResult::Added);
        const auto result = m_doc.insertItem(second);
        QCOMPARE(result == ReceptionDocument::InsertResult::Added, added);
        QCOMPARE(m_doc.items().size(), added ? 2 : 1);
        // A refused insert shows one Information message and leaves the list at one item. An
        // accepted insert gets line number 2.
        QCOMPARE(m_messages.texts(), added ? QStringList() : QStringList{QStringLiteral("Producto ya introducido.")});
        if (!added)
            QCOMPARE(m_messages.entries().first().kind, MessageKind::Information);
        else
            QCOMPARE(m_doc.items().last().lineNumber, 2);
    }

    void itemsOfALoadedDocumentTakeItsCode()
    {
        // After setLoaded, insertItem stamps new items with the loaded document's code. It also
        // resets warrantyMonths to 0, unlike appendStoredItem.
        m_doc.setLoaded(QStringLiteral("7"), QString(kPendingDocumentCode));
        TRMAReg stored = item("A", "1");
        stored.warrantyMonths = 6;
        m_doc.insertItem(stored);
        QCOMPARE(m_doc.items().first().receptionNumber, QString(kPendingDocumentCode));
        QCOMPARE(m_doc.items().first().warrantyMonths, 0);
    }

    void removingAsksAndRenumbers()
    {
        withCustomer();
        for (const char *code : {"A", "B", "C"})
            m_doc.insertItem(item(code, "S/N", true, "10"));

        // An index of -1 is refused with a hint and no question is asked, so no answer is queued
        // for it.
        QVERIFY(!m_doc.deleteItem(-1));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Seleccione un ítem para borrar.")});

        m_messages.clear();
        // A No answer leaves all three items.
        m_messages.queueAnswers({Answer::No});
        QVERIFY(!m_doc.deleteItem(0));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Desea Eliminar el ítem seleccionado?")});
        QCOMPARE(m_messages.entries().first().buttons, MessageButtons::YesNo);
        QCOMPARE(m_doc.items().size(), 3);

        m_messages.queueAnswers({Answer::Yes});
        // A Yes answer removes A. The remaining items B and C are renumbered 1 and 2. Their
        // revision total is 10 + 10 = 20 at rate zero.
        QVERIFY(m_doc.deleteItem(0));
        QCOMPARE(m_doc.items().size(), 2);
        QCOMPARE(m_doc.items().at(0).productCode, QStringLiteral("B"));
        QCOMPARE(m_doc.items().at(0).lineNumber, 1);
        QCOMPARE(m_doc.items().at(1).lineNumber, 2);
        QCOMPARE(m_doc.totals(Money()).revision, m("20"));
        QVERIFY(m_doc.deletedKeys().isEmpty()); // a new document has nothing stored to delete
    }

    void removingTheLastItemLeavesNone()
    {
        withCustomer();
        // The item has quantity 2 and advance 5. After it is deleted, both the product count and
        // the operation total must be back to zero at a 16 % rate.
        m_doc.insertItem(item("A", "1", true, "10", "5", 2));
        m_messages.queueAnswers({Answer::Yes});
        QVERIFY(m_doc.deleteItem(0));
        QVERIFY(!m_doc.hasItems());
        const ReceptionTotals t = m_doc.totals(m("16"));
        QCOMPARE(t.products, 0);
        QCOMPARE(t.operation, Money());
    }

    void removedItemsOfALoadedDocumentAreRemembered()
    {
        m_doc.setLoaded(QStringLiteral("7"), QString(kPendingDocumentCode));
        TRMAReg stored = item("A", "1");
        stored.itemKey = QStringLiteral("41");
        // The item carries the key 41, as one read from storage would. Deleting it must therefore
        // be remembered for the save.
        m_doc.insertItem(stored);
        m_doc.insertItem(item("B", "1")); // added in this window: no key yet
        // One Yes is queued for each of the two deletions. B goes first, so index 0 is still A
        // when it is deleted.
        m_messages.queueAnswers({Answer::Yes, Answer::Yes});
        QVERIFY(m_doc.deleteItem(1));
        QVERIFY(m_doc.deleteItem(0));
        QCOMPARE(m_doc.deletedKeys(), QStringList{QStringLiteral("41")});
    }

    void editingKeepsThePlaceOfTheItem()
    {
        TRMAReg first = item("A", "1", true, "10", "0", 1);
        m_doc.insertItem(first);
        m_doc.insertItem(item("B", "2", true, "10"));
        TRMAReg edited = m_doc.items().at(1);
        edited.lineNumber = 9;
        edited.revisionAmount = m("25.50");
        edited.quantity = 3;
        edited.warrantyMonths = 12;
        m_doc.replaceItem(1, edited);
        QCOMPARE(m_doc.items().at(1).lineNumber, 2);
        QCOMPARE(m_doc.items().at(1).warrantyMonths, 0);
        // Revision is 10 + 25.50 = 35.50. Products are 1 + 3 = 4 after the quantity change.
        const ReceptionTotals t = m_doc.totals(Money());
        QCOMPARE(t.revision, m("35.50"));
        QCOMPARE(t.products, 4);
    }

    void itemCommandsNeedACustomerAProductAndASelection()
    {
        // With no customer the check fails with a Warning. It is the first message of the four
        // compared below.
        QVERIFY(!m_doc.requireCustomer());
        QCOMPARE(m_messages.entries().last().kind, MessageKind::Warning);
        withCustomer();
        QVERIFY(m_doc.requireCustomer());
        // No product has been set yet, so this fails even though there is a customer.
        QVERIFY(!m_doc.requireProduct());
        QVERIFY(!m_doc.requireSelection(-1, ItemCommand::Detalle));
        // The document has no items, so index 0 is not a valid selection either. The message names
        // the command, here modificar.
        QVERIFY(!m_doc.requireSelection(0, ItemCommand::Modificar));
        QCOMPARE(m_messages.texts(), (QStringList{QStringLiteral("Primero introduzca un cliente."),
                                                  QStringLiteral("Seleccione primero un producto."),
                                                  QStringLiteral("Seleccione un ítem para detallar."),
                                                  QStringLiteral("Seleccione un ítem para modificar.")}));
    }

    void aNewItemStartsFromTheProductAndTheOptions()
    {
        // The revision amount of a new item comes from this option.
        options().FC_MTOREVISION = m("50");
        withCustomer();
        m_doc.setProduct({QStringLiteral("EQ-0001"), QStringLiteral("Equipo"), QStringLiteral("EQ"),
                          QStringLiteral("Portátiles"), QStringLiteral("Marca"), QStringLiteral("M1"), true});
        m_doc.setInvoiceReference(QStringLiteral("00010001"));
        m_doc.setPreviousReception(QStringLiteral("00000007"));
        const QDate today(2026, 3, 14);
        // The item takes its product fields from setProduct, the invoice and previous reception
        // from the setters, the category, receiver and date from the arguments, and fixed defaults
        // for received-as, priority, reason and quantity.
        const TRMAReg i = m_doc.newItem(QStringLiteral("Equipos"), QStringLiteral("V002"),
                                        QStringLiteral("Carmen Villalobos"), today);
        QCOMPARE(i.productCode, QStringLiteral("EQ-0001"));
        QCOMPARE(i.serial, QStringLiteral("S/N")); // no serial chosen
        QCOMPARE(i.category, QStringLiteral("Equipos"));
        QCOMPARE(i.subcategory, QStringLiteral("Portátiles"));
        QCOMPARE(i.revisionAmount, m("50"));
        QCOMPARE(i.advance, Money());
        QCOMPARE(i.receivedAs, int(ReceivedAs::Servicio));
        QCOMPARE(i.priority, int(ItemPriority::Media));
        QCOMPARE(i.reason, int(Reason::Servicio));
        QCOMPARE(i.quantity, 1);
        QCOMPARE(i.invoice, QStringLiteral("00010001"));
        QCOMPARE(i.previousReception, QStringLiteral("00000007"));
        QCOMPARE(i.receptionDate.date(), today);
        QCOMPARE(i.receiverCode, QStringLiteral("V002"));
        QVERIFY(i.fromHost);

        m_doc.setSerial(QStringLiteral("SN-77"));
        // Once a serial is set it replaces S/N, even when the other arguments are empty.
        QCOMPARE(m_doc.newItem(QString(), QString(), QString(), today).serial, QStringLiteral("SN-77"));
    }

    void cancellingAndClosingAskOnlyWhenThereIsSomethingToLose()
    {
        // An empty document has nothing to lose, so neither cancelling nor closing asks.
        QVERIFY(m_doc.confirmCancel());
        QVERIFY(m_doc.confirmClose());
        QVERIFY(m_messages.entries().isEmpty());

        withCustomer();
        m_messages.queueAnswers({Answer::No});
        // With a customer, closing asks and a No keeps the window. Cancelling asks only once there
        // are items.
        QVERIFY(!m_doc.confirmClose());
        QVERIFY(m_doc.confirmCancel()); // no items yet
        m_doc.insertItem(item("A", "1"));
        m_messages.queueAnswers({Answer::No});
        QVERIFY(!m_doc.confirmCancel());
        QCOMPARE(m_messages.texts(), (QStringList{QStringLiteral("Desea cancelar y cerrar el modulo de recepción?"),
                                                  QStringLiteral("Desea cancelar la recepción?")}));
    }

    void aNewDocumentForgetsEverything()
    {
        withCustomer();
        m_doc.insertItem(item("A", "1", true, "10"));
        m_doc.setInvoiceReference(QStringLiteral("X"));
        // The reset also clears the invoice reference, the contact and the loaded state, and it
        // takes the new number.
        m_doc.reset(QStringLiteral("00000125"));
        QVERIFY(!m_doc.hasCustomer());
        QVERIFY(!m_doc.hasItems());
        QVERIFY(m_doc.isNew());
        QVERIFY(m_doc.invoiceReference().isEmpty());
        QVERIFY(m_doc.contactName().isEmpty());
        QCOMPARE(m_doc.nextNumber(), QStringLiteral("00000125"));
    }
};

// The document needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestReceptionDocument)
#include "tst_receptiondocument.moc"
