// Guardar and Procesar without the window: the checks, the payment, the stored values, the
// numbering under the write lock and the rollbacks that keep the document as typed.
#include "ReceptionSaveFixture.h"

#include "core/BlobImages.h"
#include "reception/PaymentLines.h"
#include "reception/StoredReceptions.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

using namespace k9;
using namespace k9::test;

namespace {

// Expected prefix when inserting the item rows fails; the failure tests compare with startsWith
// because the engine's own text may follow it.
const QString kItemsError = QStringLiteral("Error al introducir los datos en la tabla k9RecepcionDetalle. Transacción cancelada.");
// Expected prefix for a failure in the header step, and also when the write lock is held elsewhere
// or the counter cannot be updated.
const QString kHeaderError = QStringLiteral("Error al introducir los datos en la tabla k9Recepcion. Transacción cancelada.");

// Builds one cash payment line in "BS" with factor 1 and the amount parsed by m(), e.g.
// cash("120") pays 120,00; the scripted payment hands these lines back as what the user entered.
TFormaPago cash(const char *amount)
{
    TFormaPago line;
    line.type = PaymentKind::Efectivo;
    line.code = QStringLiteral("BS");
    line.amount = m(amount);
    line.factor = m("1");
    return line;
}

// Builds count component records C0, C1, ... numbered from 1, so components(5) gives C0 to C4
// numbered 1 to 5; a second call gives the same list, which lets the stored blob be compared with
// a fresh call.
QList<TCompReg> components(int count)
{
    QList<TCompReg> list;
    for (int k = 0; k < count; ++k)
        list << TCompReg{QStringLiteral("C%1").arg(k), k + 1, QStringLiteral("Componente %1").arg(k), QString(), {}};
    return list;
}

} // namespace

// Runs ReceptionSave with no window: questions are answered from a queue, the payment window and
// the printer are replaced by objects that record what they were asked, and every test starts from
// a newly created demo workspace.
class TestReceptionSave : public QObject
{
    Q_OBJECT

    StrictMessages m_messages;
    // Declared after m_messages, so it is built after the sink it installs and destroyed before
    // it.
    MessageSinkGuard m_guard{&m_messages};
    // Holds the demo data; rma() and data() give connections to the two directories the checks
    // read and the failure tests alter.
    DemoWorkspace m_workspace;
    // Returns whatever result the test sets and keeps every request in requests, so a test can
    // check what was due and whether payment was asked at all.
    ScriptedPayment m_payment;
    // Keeps each printed document in documents and answers each print with result.
    KeptPrints m_prints;

    // Runs the command; unless told otherwise the user answers Yes to "Desea guardar
    // (procesar) el documento?" after the questions the test queued before.
    SaveOutcome run(SaveCommand command, ReceptionDocument &doc, bool confirm = true)
    {
        // The Yes is queued behind the answers the test queued earlier, so it reaches the final
        // confirmation; pass confirm=false when the test queues that answer itself in a different
        // position.
        if (confirm)
            m_messages.queueAnswers({Answer::Yes});
        // A new save per run over the shared payment and print objects, so two runs in one test
        // add to the same request and print records.
        ReceptionSave save(m_payment, m_prints);
        // kSalesman is what ends up in RMA_VENDEDOR, which the payment test expects to be "V002".
        return save.run(command, doc, kSalesman);
    }
    // The last document number handed out: Procesar moves it to the number it stores, Guardar
    // leaves it alone.
    qint64 counter() { return LeerOpcionEntera(QStringLiteral("FC_RMA")); }

private slots:
    void init()
    {
        // The tests add triggers, drop or rename tables and change options without undoing them,
        // so each one depends on the workspace being created again here.
        QVERIFY(m_workspace.create());
        // Drops queued answers and recorded texts left by the previous test.
        m_messages.restart();
        m_payment = ScriptedPayment();
        m_prints = KeptPrints();
    }
    void cleanup() { K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages); }

    // missing selects what is left out: 0 the customer, 1 the contact's phone (a name with an
    // empty phone), 2 every item; a missing contact gives NeedsContact, the other two Stopped.
    void checksStopBeforeAnything_data()
    {
        QTest::addColumn<int>("missing");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("result");
        QTest::newRow("customer") << 0 << "Primero introduzca un cliente." << int(SaveOutcome::Result::Stopped);
        QTest::newRow("contact phone") << 1 << "Faltan datos del contacto por ingresar."
                                       << int(SaveOutcome::Result::NeedsContact);
        QTest::newRow("items") << 2 << "Para poder guardar o procesar el documento introduzca un ítem como mínimo."
                               << int(SaveOutcome::Result::Stopped);
    }
    void checksStopBeforeAnything()
    {
        QFETCH(int, missing);
        // Only row 2 is built without items; the other rows need an item so their own check is the
        // one that stops the save.
        ReceptionDocument doc = newDocument(missing == 2 ? QList<TRMAReg>{}
                                                         : QList<TRMAReg>{receivedItem(QStringLiteral("EQ-0001"), QStringLiteral("T-1"))});
        if (missing == 0)
            doc.clearCustomer();
        if (missing == 1)
            doc.setContact(QStringLiteral("Ramón"), QString());
        // A dump of the save tables taken before the run; an equal dump afterwards shows the
        // checks stopped before anything was written.
        const QStringList before = dumpSaveTables();
        const SaveOutcome outcome = run(SaveCommand::Procesar, doc);
        QFETCH(int, result);
        QCOMPARE(int(outcome.result), result);
        QFETCH(QString, message);
        // Exactly one message: the check's, so the confirmation question never appears because the
        // checks come before it.
        QCOMPARE(m_messages.texts(), QStringList{message});
        QCOMPARE(dumpSaveTables(), before);
    }

    // An item with no revision amount leaves nothing to pay: no payment request, no petty-cash
    // row, yet the document is stored, printed once and numbered.
    void processWithNothingToPay()
    {
        ReceptionDocument doc = newDocument({receivedItem(QStringLiteral("EQ-0001"), QStringLiteral("T-1"))});
        // The number the document shows before saving; with no other writer the save keeps it.
        const QString shown = doc.nextNumber();
        auto data = m_workspace.data();
        // Dumped before and after to prove nothing is posted to petty cash when nothing is due.
        const QStringList cashBefore = dumpTable(*data, QStringLiteral("SCajaMayor1"));

        const SaveOutcome outcome = run(SaveCommand::Procesar, doc);
        QVERIFY(outcome.saved());
        QCOMPARE(outcome.number, shown);
        QVERIFY(m_payment.requests.isEmpty());
        QCOMPARE(dumpTable(*data, QStringLiteral("SCajaMayor1")), cashBefore);
        QCOMPARE(m_prints.documents.size(), 1);
        // The first header value of the print carries the stored number as text.
        QCOMPARE(m_prints.documents.first().header.value(0).text(), shown);
        // Only the confirmation question is shown: no print error and no renumbering notice.
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Desea procesar el documento?")});
        // The counter ends equal to the number just used, so the next document gets
        // nextDocumentNumber of it.
        QCOMPARE(counter(), shown.toLongLong());
        // Reset for the next document.
        QVERIFY(!doc.hasItems());
        QVERIFY(!doc.hasCustomer());
        QCOMPARE(doc.nextNumber(), nextDocumentNumber(shown.toLongLong()));
    }

    // 100,00 of revision at 9 %, paid with 120,00 in cash.
    void processWithPaymentStoresEveryAmount()
    {
        // Revision 100 with no advance; the trailing 0 is what the RMD_CANTIDAD check below calls
        // typed 0, stored as 1.
        TRMAReg item = receivedItem(QStringLiteral("EQ-0001"), QStringLiteral("T-1"), "100", "0", 0);
        // Five components make the blob carry data; its size must still equal the fixed
        // kComponentImageSize.
        item.components = components(5);
        item.warrantyExpiry = QDateTime(QDate(2027, 3, 1), QTime(0, 0));
        ReceptionDocument doc = newDocument({item});
        const QString shown = doc.nextNumber();
        // Not cancelled, 120,00 tendered in cash against 109,00 due, so the change is 120 - 109 =
        // 11.
        m_payment.result = {false, {cash("120")}, m("11")};
        auto rma = m_workspace.rma();
        auto data = m_workspace.data();
        // The petty-cash box 1 correlative before the save: the new cash row carries it padded to
        // eight digits (42 would read "00000042") and the box moves on to correlative + 1.
        const qint64 correlative = scalar(*data, QStringLiteral("SELECT FMC_CORRELATIVO FROM SCajaMaestro WHERE FMC_CODE = 1")).toLongLong();

        const SaveOutcome outcome = run(SaveCommand::Procesar, doc);
        QVERIFY(outcome.saved());
        QCOMPARE(m_payment.requests.size(), 1);
        // 100,00 of revision plus 9 % tax (9,00) gives 109,00 due.
        QCOMPARE(m_payment.requests.first().due, m("109"));
        QCOMPARE(m_payment.requests.first().caption, QStringLiteral("Total Factura : Bs. "));
        QCOMPARE(outcome.payment.change, m("11"));
        QVERIFY(outcome.changeDue());
        QCOMPARE(outcome.operationTotal, m("109"));

        // The header is found by the number shown, since the save kept it.
        Query h(*rma);
        QVERIFY(h.run(QStringLiteral("SELECT * FROM k9Recepcion WHERE RMA_CODIGO = :c"), {{QStringLiteral(":c"), shown}}));
        QVERIFY(h.next());
        QCOMPARE(h.money(QStringLiteral("RMA_MONTOBRUTOREV")), m("100"));
        QCOMPARE(h.money(QStringLiteral("RMA_MONTOIVAREV")), m("9"));
        QCOMPARE(h.money(QStringLiteral("RMA_MONTOTOTALREV")), m("109"));
        QCOMPARE(h.integer(QStringLiteral("RMA_STATUSDOC")), qint64(DocStatus::Recibido));
        QCOMPARE(h.integer(QStringLiteral("RMA_NROPRODUCTOS")), qint64(1));
        QCOMPARE(h.text(QStringLiteral("RMA_VENDEDOR")), QStringLiteral("V002"));
        // The log opens with its creation line and, after a blank line, the received entry with
        // its date.
        QVERIFY(h.text(QStringLiteral("RMA_LOG")).startsWith(QStringLiteral("***** Fecha creación del LOG : ")));
        QVERIFY(h.text(QStringLiteral("RMA_LOG")).contains(QStringLiteral(" *****\r\n\r\n- RMA RECIBIDO : Fecha ")));
        // The stored payment holds one slot of 109, what was due, not the 120 tendered.
        const QList<PaymentSlot> stored = decodePaymentSlots(h.blob(QStringLiteral("RMA_FORMAPAGO")));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().amount, m("109"));
        // The header key links the item rows through RMD_AUTOINCRMA.
        const qint64 headerKey = h.integer(QStringLiteral("RMA_AUTOINC"));

        Query i(*rma);
        QVERIFY(i.run(QStringLiteral("SELECT * FROM k9DetalleRecepcion WHERE RMD_AUTOINCRMA = :k"), {{QStringLiteral(":k"), headerKey}}));
        QVERIFY(i.next());
        QCOMPARE(i.text(QStringLiteral("RMD_CODIGORMA")), shown);
        QCOMPARE(i.integer(QStringLiteral("RMD_STATUS")), qint64(DocStatus::Recibido));
        QCOMPARE(i.integer(QStringLiteral("RMD_CANTIDAD")), qint64(1)); // typed 0
        // The item's total includes the tax: 100 + 9 = 109.
        QCOMPARE(i.money(QStringLiteral("RMD_TOTALREV")), m("109"));
        QCOMPARE(i.date(QStringLiteral("RMD_FECHAVEN")), QDate(2027, 3, 1));
        QCOMPARE(i.blob(QStringLiteral("RMD_COMPONENTES")).size(), kComponentImageSize);
        // The components survive the blob round trip unchanged.
        QCOMPARE(decodeComponents(i.blob(QStringLiteral("RMD_COMPONENTES"))), components(5));
        // The single typed item gives exactly one item row.
        QVERIFY(!i.next());

        Query c(*data);
        // The newest petty-cash row, by its autoincrement, is the one this save posted.
        QVERIFY(c.run(QStringLiteral("SELECT * FROM SCajaMayor1 ORDER BY FC_AUTOINCREMENT DESC LIMIT 1")));
        QVERIFY(c.next());
        // Cash is posted at 109, the amount due; the 11 of change is not counted.
        QCOMPARE(c.money(QStringLiteral("FC_MONTOEFECTIVO")), m("109"));
        QCOMPARE(c.money(QStringLiteral("FC_MONTOTOTAL")), m("109"));
        QCOMPARE(c.text(QStringLiteral("FC_DOCUMENTO")), QStringLiteral("%1").arg(correlative, 8, 10, QLatin1Char('0')));
        QCOMPARE(c.text(QStringLiteral("FC_MEMO")),
                 QStringLiteral("Nro. RMA ") + shown + QStringLiteral(" A Nombre de : Inversiones El Ávila, C.A."));
        QCOMPARE(scalar(*data, QStringLiteral("SELECT FMC_CORRELATIVO FROM SCajaMaestro WHERE FMC_CODE = 1")).toLongLong(),
                 correlative + 1);

        // The print must agree with what was stored: header values 6, 9 and 10 and item value 7
        // carry the 100 and 109 amounts, header value 3 the demo customer's tax id.
        const PrintDocument &printed = m_prints.documents.first();
        QCOMPARE(printed.kind, int(KindRecepcion));
        QCOMPARE(printed.header.value(6).amount(), m("100"));
        QCOMPARE(printed.header.value(9).amount(), m("109"));
        QCOMPARE(printed.header.value(10).amount(), m("109"));
        QCOMPARE(printed.header.value(3).text(), QStringLiteral("J-30123456-7"));
        QCOMPARE(printed.items.first().value(7).amount(), m("100"));
        QCOMPARE(printed.items.first().value(3).amount(), m("1"));
        QCOMPARE(printed.items.first().value(4).text(), QStringLiteral("Servicio"));
        QCOMPARE(printed.items.first().value(5).text(), QStringLiteral("Reparación"));
        QVERIFY(!printed.items.first().value(2).text().isEmpty()); // FI_DESCRIPCION of EQ-0001
    }

    // Cancelling the payment window stops the save with nothing written and the items left as
    // typed.
    void cancelledPaymentKeepsEverything()
    {
        // A revision of 10 makes something due, so the payment window is actually asked.
        ReceptionDocument doc = newDocument({receivedItem(QStringLiteral("EQ-0001"), QStringLiteral("T-1"), "10")});
        const QList<TRMAReg> items = doc.items();
        const QStringList before = dumpSaveTables();
        m_payment.result.cancelled = true;
        QCOMPARE(run(SaveCommand::Procesar, doc).result, SaveOutcome::Result::Cancelled);
        QCOMPARE(dumpSaveTables(), before);
        QCOMPARE(doc.items(), items);
    }

    // Answering Yes to the duplicate-serial question saves; No stops with the tables untouched.
    void duplicateSerialIsAsked_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("continue") << true;
        QTest::newRow("stop") << false;
    }
    void duplicateSerialIsAsked()
    {
        QFETCH(bool, goOn);
        auto rma = m_workspace.rma();
        // An open item of a stored document (the demo's first reception).
        Query open(*rma);
        // Takes the demo's first open item (status 2, RMD_FROMK9 1, lowest RMD_CODIGO); typing the
        // same product and serial again triggers the question.
        QVERIFY(open.run(QStringLiteral("SELECT RMD_CODPRODUCTO, RMD_SERIAL, RMD_CODIGORMA FROM k9DetalleRecepcion"
                                        " WHERE RMD_STATUS = 2 AND RMD_FROMK9 = 1 ORDER BY RMD_CODIGO LIMIT 1")));
        QVERIFY(open.next());
        const QString serial = open.text(QStringLiteral("RMD_SERIAL"));
        const QString product = open.text(QStringLiteral("RMD_CODPRODUCTO"));
        const QString otherDocument = open.text(QStringLiteral("RMD_CODIGORMA"));
        open.finish();
        ReceptionDocument doc = newDocument({receivedItem(product, serial)});
        // The description as the document filled it in, which the question quotes.
        const QString description = doc.items().first().description;
        const QStringList before = dumpSaveTables();
        // Consumed by the duplicate question, which comes before the Yes that run queues for the
        // confirmation.
        m_messages.queueAnswers({goOn ? Answer::Yes : Answer::No});

        const SaveOutcome outcome = run(SaveCommand::Guardar, doc);
        // The duplicate question is the first message, with the line break after "ya" and the
        // other document's number in brackets.
        QCOMPARE(m_messages.texts().first(),
                 QStringLiteral("El producto \"") + description + QStringLiteral("\" con el serial [") + serial
                     + QStringLiteral("] ya \r\nse encuentra en el sistema, Doc. [")
                     + otherDocument + QStringLiteral("]. Desea continuar?"));
        QCOMPARE(outcome.saved(), goOn);
        if (!goOn)
            QCOMPARE(dumpSaveTables(), before);
    }

    // Guardar stores the document under the pending code without a number; loading it, removing
    // one item, adding another and then Procesar numbers the same header row in place.
    void guardarThenCargarThenProcesar()
    {
        // Only the kept item has a revision (10), so Procesar has something to charge.
        TRMAReg kept = receivedItem(QStringLiteral("EQ-0001"), QStringLiteral("T-1"), "10");
        TRMAReg removed = receivedItem(QStringLiteral("EQ-0002"), QStringLiteral("T-2"));
        ReceptionDocument doc = newDocument({kept, removed});
        const qint64 counterBefore = counter();
        QVERIFY(run(SaveCommand::Guardar, doc).saved());
        // Guardar neither moves the counter nor prints.
        QCOMPARE(counter(), counterBefore);
        QVERIFY(m_prints.documents.isEmpty());
        auto rma = m_workspace.rma();
        // The header just saved has the highest key.
        const qint64 key = scalar(*rma, QStringLiteral("SELECT MAX(RMA_AUTOINC) FROM k9Recepcion")).toLongLong();
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT RMA_CODIGO FROM k9Recepcion WHERE RMA_AUTOINC = :k"), {{QStringLiteral(":k"), key}}).toString(),
                 QString(kPendingDocumentCode));
        // Both items are stored with status 1 and the pending code.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9DetalleRecepcion WHERE RMD_AUTOINCRMA = :k AND RMD_STATUS = 1"
                                             " AND RMD_CODIGORMA = 'PENDIENTE'"),
                        {{QStringLiteral(":k"), key}}).toInt(),
                 2);

        StoredReceptions stored;
        ReceptionDocument loaded;
        // The document gets a next number before loading, as a fresh one would.
        loaded.reset(nextDocumentNumber(counter()));
        QVERIFY(stored.load(QString::number(key), loaded, {}));
        QCOMPARE(loaded.items().size(), 2);
        // The kept item's key; later it must still be the lowest key under the header, so its row
        // was kept, not written anew.
        const QString keptKey = loaded.items().at(0).itemKey;
        // Answers the question deleteItem asks before removing the item.
        m_messages.queueAnswers({Answer::Yes});
        QVERIFY(loaded.deleteItem(1));
        QCOMPARE(loaded.insertItem(receivedItem(QStringLiteral("EQ-0003"), QStringLiteral("T-3"))),
                 ReceptionDocument::InsertResult::Added);
        // 10,00 of revision plus 9 % gives 10,90, paid exactly, so no change.
        m_payment.result = {false, {cash("10.9")}, Money()};

        const SaveOutcome outcome = run(SaveCommand::Procesar, loaded);
        QVERIFY(outcome.saved());
        // Guardar took no number, so Procesar gets the one after the counter read before it.
        QCOMPARE(outcome.number, nextDocumentNumber(counterBefore));
        // The same header row now carries the number instead of the pending code.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT RMA_CODIGO FROM k9Recepcion WHERE RMA_AUTOINC = :k"), {{QStringLiteral(":k"), key}}).toString(),
                 outcome.number);
        // Equal counts mean no header key appears twice, so no second header was inserted.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9Recepcion")).toInt(),
                 scalar(*rma, QStringLiteral("SELECT COUNT(DISTINCT RMA_AUTOINC) FROM k9Recepcion")).toInt());
        Query items(*rma);
        QVERIFY(items.run(QStringLiteral("SELECT RMD_CODIGO, RMD_CODPRODUCTO, RMD_CODIGORMA, RMD_STATUS FROM k9DetalleRecepcion"
                                         " WHERE RMD_AUTOINCRMA = :k ORDER BY RMD_CODIGO"),
                          {{QStringLiteral(":k"), key}}));
        QStringList rows;
        while (items.next())
            rows << items.text(QStringLiteral("RMD_CODPRODUCTO")) + u'|' + items.text(QStringLiteral("RMD_CODIGORMA")) + u'|'
                        + items.text(QStringLiteral("RMD_STATUS"));
        // The removed EQ-0002 is gone; the kept and the added item now carry the number and status
        // 2.
        QCOMPARE(rows, (QStringList{QStringLiteral("EQ-0001|") + outcome.number + QStringLiteral("|2"),
                                    QStringLiteral("EQ-0003|") + outcome.number + QStringLiteral("|2")}));
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT MIN(RMD_CODIGO) FROM k9DetalleRecepcion WHERE RMD_AUTOINCRMA = :k"),
                        {{QStringLiteral(":k"), key}}).toString(),
                 keptKey);
        const QString log = scalar(*rma, QStringLiteral("SELECT RMA_LOG FROM k9Recepcion WHERE RMA_AUTOINC = :k"), {{QStringLiteral(":k"), key}}).toString();
        // The log keeps the Guardar entry and adds the received entry after it.
        QVERIFY(log.indexOf(QStringLiteral("- RMA GUARDADO")) < log.indexOf(QStringLiteral("- RMA RECIBIDO")));
    }

    // A failure in the middle rolls back both directories and leaves the document as typed.
    void failureRollsBackEverything_data()
    {
        // Each row names a trigger that aborts one step, whether the test holds the write lock
        // itself, and the message prefix expected last.
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<bool>("lockHeld");
        QTest::addColumn<QString>("message");
        QTest::newRow("items step") << "CREATE TRIGGER fail_items BEFORE INSERT ON k9DetalleRecepcion BEGIN SELECT RAISE(ABORT, 'falla'); END"
                                    << false << kItemsError;
        QTest::newRow("header step") << "CREATE TRIGGER fail_header BEFORE INSERT ON k9Recepcion BEGIN SELECT RAISE(ABORT, 'falla'); END"
                                     << false << kHeaderError;
        // No trigger: the test's own connection holds the lock, and the save reports it as a
        // header failure.
        QTest::newRow("write lock held elsewhere") << QString() << true << kHeaderError;
        // A counter left behind would give the number out again.
        QTest::newRow("counter step") << "CREATE TRIGGER fail_counter BEFORE UPDATE ON k9RMAConfig BEGIN SELECT RAISE(ABORT, 'falla'); END"
                                      << false << kHeaderError;
    }
    void failureRollsBackEverything()
    {
        QFETCH(QString, trigger);
        QFETCH(bool, lockHeld);
        auto rma = m_workspace.rma();
        // The trigger stays for the rest of the test; the next init builds the workspace again.
        if (!trigger.isEmpty())
            QVERIFY(rma->exec(trigger));
        ReceptionDocument doc = newDocument({receivedItem(QStringLiteral("EQ-0001"), QStringLiteral("T-1"), "100")});
        const QList<TRMAReg> items = doc.items();
        const QString shown = doc.nextNumber();
        const QStringList before = dumpSaveTables();
        // An exact payment of 109 lets the run get past the payment to the step that fails.
        m_payment.result = {false, {cash("109")}, Money()};
        if (lockHeld)
            QVERIFY(rma->exec(QStringLiteral("BEGIN IMMEDIATE")));

        const SaveOutcome outcome = run(SaveCommand::Procesar, doc);
        // Released only after the save has returned.
        if (lockHeld)
            QVERIFY(rma->exec(QStringLiteral("ROLLBACK")));
        QCOMPARE(outcome.result, SaveOutcome::Result::Failed);
        QFETCH(QString, message);
        // The full text is shown if the prefix does not match.
        QVERIFY2(m_messages.texts().last().startsWith(message), qPrintable(m_messages.texts().last()));
        // Nothing in either directory changed, the items and customer are as typed, the shown
        // number did not move and nothing was printed.
        QCOMPARE(dumpSaveTables(), before);
        QCOMPARE(doc.items(), items);
        QCOMPARE(doc.customer().code, QStringLiteral("C0000001"));
        QCOMPARE(doc.nextNumber(), shown);
        QVERIFY(m_prints.documents.isEmpty());
    }

    // An error posting to petty cash: No rolls back everything; Yes undoes only the
    // petty-cash part and stores the document.
    void pettyCashErrorAsks_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("continue without petty cash") << true;
        QTest::newRow("cancel") << false;
    }
    // An abort on every petty-cash insert; the first Yes answers the confirmation, the second
    // answers the petty-cash question with goOn.
    void pettyCashErrorAsks()
    {
        QFETCH(bool, goOn);
        auto data = m_workspace.data();
        QVERIFY(data->exec(QStringLiteral("CREATE TRIGGER fail_cash BEFORE INSERT ON SCajaMayor1 BEGIN SELECT RAISE(ABORT, 'falla'); END")));
        ReceptionDocument doc = newDocument({receivedItem(QStringLiteral("EQ-0001"), QStringLiteral("T-1"), "100")});
        const qint64 counterBefore = counter();
        const QStringList before = dumpSaveTables();
        const QStringList cashBefore = dumpTable(*data, QStringLiteral("SCajaMayor1")) + dumpTable(*data, QStringLiteral("SCajaMaestro"));
        m_payment.result = {false, {cash("109")}, Money()};
        m_messages.queueAnswers({Answer::Yes, goOn ? Answer::Yes : Answer::No});

        // confirm=false, because the confirmation answer is already queued ahead of the petty-cash
        // answer.
        const SaveOutcome outcome = run(SaveCommand::Procesar, doc, false);
        QVERIFY(m_messages.texts().contains(QStringLiteral("Error al incluir el pago a Caja Chica, verifique la configuración de la caja "
                                                           "chica. Desea continuar sin cancelar la transacción?")));
        QCOMPARE(outcome.saved(), goOn);
        // In both rows the cash tables end as they began, including the box correlative.
        QCOMPARE(dumpTable(*data, QStringLiteral("SCajaMayor1")) + dumpTable(*data, QStringLiteral("SCajaMaestro")), cashBefore);
        if (goOn) {
            // Continuing stores the document: the counter moves once and exactly one header
            // carries the number.
            QCOMPARE(counter(), counterBefore + 1);
            QCOMPARE(scalar(*m_workspace.rma(), QStringLiteral("SELECT COUNT(*) FROM k9Recepcion WHERE RMA_CODIGO = :c"),
                            {{QStringLiteral(":c"), outcome.number}}).toInt(),
                     1);
        } else {
            // Cancelling restores every save table and leaves the items in the document.
            QCOMPARE(dumpSaveTables(), before);
            QVERIFY(doc.hasItems());
        }
    }

    void pettyCashConfigurationStopsBeforePayment_data()
    {
        QTest::addColumn<qint64>("box");
        QTest::addColumn<QString>("message");
        // 99 names no box; box 2 exists but its SCajaMayor2 table is dropped, and that message
        // names the data directory path with a trailing slash at %1.
        QTest::newRow("no such box") << qint64(99)
                                     << "No se encontró una caja chica asociada al módulo, verifique en la configuración la caja chica asignada.";
        QTest::newRow("box without its table") << qint64(2) << "La Tabla \"SCajaMayor2\" no se encontró en la ruta, verifique la ruta \"%1\" de la tabla.";
    }
    void pettyCashConfigurationStopsBeforePayment()
    {
        QFETCH(qint64, box);
        QFETCH(QString, message);
        auto data = m_workspace.data();
        // Dropped only if present, so the row does not fail on a workspace without it.
        if (data->hasTable(QStringLiteral("SCajaMayor2")))
            QVERIFY(data->exec(QStringLiteral("DROP TABLE SCajaMayor2")));
        // The box the save will look up for petty cash.
        options().FC_CODECAJACHICA = box;
        ReceptionDocument doc = newDocument({receivedItem(QStringLiteral("EQ-0001"), QStringLiteral("T-1"), "100")});
        const QStringList before = dumpSaveTables();
        const SaveOutcome outcome = run(SaveCommand::Procesar, doc);
        QVERIFY(!outcome.saved());
        // The configuration is checked before the payment window is ever asked.
        QVERIFY(m_payment.requests.isEmpty());
        // Only the message with %1 gets the data path filled in.
        QCOMPARE(m_messages.texts().last(), message.contains(u'%') ? message.arg(withSlash(paths().DirDatos)) : message);
        QCOMPARE(dumpSaveTables(), before);
        QVERIFY(doc.hasItems());
    }

    // The box list that cannot be read (here: gone from the data directory) is an error
    // with the engine's message, not a box the configuration lacks.
    void anUnreadableBoxListIsAnError()
    {
        auto data = m_workspace.data();
        // With the box list renamed away, the lookup fails: the test wants an Error that names
        // SCajaMaestro, not the missing-box message.
        QVERIFY(data->exec(QStringLiteral("ALTER TABLE SCajaMaestro RENAME TO OtraTabla")));
        ReceptionDocument doc = newDocument({receivedItem(QStringLiteral("EQ-0001"), QStringLiteral("T-1"), "100")});
        const QStringList before = dumpSaveTables();
        const SaveOutcome outcome = run(SaveCommand::Procesar, doc);
        QVERIFY(!outcome.saved());
        QVERIFY(m_payment.requests.isEmpty());
        const ScriptedMessages::Entry &last = m_messages.entries().last();
        QCOMPARE(last.kind, MessageKind::Error);
        QVERIFY2(last.text.contains(QStringLiteral("SCajaMaestro")), qPrintable(last.text));
        QCOMPARE(dumpSaveTables(), before);
    }

    // Two workstations showing the same number: the second to save gets the next free one
    // and is told which.
    void racingSaversGetDifferentNumbers()
    {
        // Two documents in one workspace behave like two workstations: both show the same number
        // before either saves.
        ReceptionDocument first = newDocument({receivedItem(QStringLiteral("EQ-0001"), QStringLiteral("T-1"))});
        ReceptionDocument second = newDocument({receivedItem(QStringLiteral("EQ-0002"), QStringLiteral("T-2"))});
        const QString shown = first.nextNumber();
        QCOMPARE(second.nextNumber(), shown);

        const SaveOutcome a = run(SaveCommand::Procesar, first);
        // The first run's messages are dropped so only the second run's are searched.
        m_messages.clear();
        const SaveOutcome b = run(SaveCommand::Procesar, second);
        QVERIFY(a.saved() && b.saved());
        QCOMPARE(a.number, shown);
        // The second save finds its shown number taken and stores the next one, with renumbered
        // set and the user told both numbers.
        QCOMPARE(b.number, nextDocumentNumber(shown.toLongLong()));
        QVERIFY(b.renumbered);
        QVERIFY(m_messages.texts().contains(QStringLiteral("El Nro. de documento [") + shown
                                            + QStringLiteral("] fue utilizado por otra estación. El documento se guardó con el Nro. [")
                                            + b.number + QStringLiteral("].")));
        QCOMPARE(counter(), b.number.toLongLong());
        // The second document's next number follows the number it was actually stored with.
        QCOMPARE(second.nextNumber(), nextDocumentNumber(b.number.toLongLong()));
    }
    // Only a print that failed is an error: one cancelled by the user or that no format
    // prints leaves the document stored without a word.
    void onlyAFailedPrintIsReported_data()
    {
        // The print result the kept prints return and whether the print error must appear.
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("reported");
        QTest::newRow("printed") << int(PrintResult::Printed) << false;
        QTest::newRow("cancelled or no format") << int(PrintResult::NotPrinted) << false;
        QTest::newRow("failed") << int(PrintResult::Failed) << true;
    }
    void onlyAFailedPrintIsReported()
    {
        QFETCH(int, result);
        QFETCH(bool, reported);
        // Every print in this run answers with the chosen result.
        m_prints.result = PrintResult(result);
        ReceptionDocument doc = newDocument({receivedItem(QStringLiteral("EQ-0001"), QStringLiteral("T-1"))});
        const SaveOutcome outcome = run(SaveCommand::Procesar, doc);
        QVERIFY(outcome.saved());
        // printed is true only for Printed; a cancelled or unprinted document still counts as
        // saved.
        QCOMPARE(outcome.printed, PrintResult(result) == PrintResult::Printed);
        QCOMPARE(m_messages.texts().contains(QStringLiteral("Error al imprimir el documento.")), reported);
        // The confirmation plus, only on failure, the print error: 2 messages or 1.
        QCOMPARE(m_messages.texts().size(), reported ? 2 : 1);
    }

    // What is due is charged in cents, as the payment lines take it: paying it exactly is
    // accepted with no change, and the header, the petty cash and the print say the same.
    void theAmountDueIsChargedInCents_data()
    {
        // Each row: revision, advance, tax rate and the amount due rounded to cents, e.g. 10,01 at
        // 16 % is 11,6116, charged 11,61; 10,05 gives 11,658, charged 11,66; an advance of 5 adds
        // to the total, 16,6116 charged 16,61.
        QTest::addColumn<QString>("revision");
        QTest::addColumn<QString>("advance");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("due");
        QTest::newRow("10,01 at 16 % (11,6116)") << "10.01" << "0" << "16" << "11.61";
        QTest::newRow("10,05 at 16 % (11,658)") << "10.05" << "0" << "16" << "11.66";
        QTest::newRow("33,33 at 9 % (36,3297)") << "33.33" << "0" << "9" << "36.33";
        QTest::newRow("with an advance (16,6116)") << "10.01" << "5" << "16" << "16.61";
        QTest::newRow("exact") << "100" << "0" << "9" << "109";
    }
    void theAmountDueIsChargedInCents()
    {
        QFETCH(QString, revision);
        QFETCH(QString, advance);
        QFETCH(QString, rate);
        QFETCH(QString, due);
        const Money charged = m(qPrintable(due));
        const Money gross = m(qPrintable(revision));
        const Money advanced = m(qPrintable(advance));
        // The row's tax rate must be set before the document computes its amounts.
        taxDefaults().TasaImpuesto1 = m(qPrintable(rate));
        ReceptionDocument doc = newDocument(
            {receivedItem(QStringLiteral("EQ-0001"), QStringLiteral("T-1"), qPrintable(revision), qPrintable(advance))});
        const QString shown = doc.nextNumber();

        // The payment window's own rule: the amount due paid in cash, exactly.
        PaymentLines lines;
        // The payment lines are checked first: paying exactly the rounded due in cash is accepted
        // with zero change, and that zero goes into the scripted result.
        lines.setAmountDue(charged);
        PaymentLines::Entry entry;
        entry.type = PaymentKind::Efectivo;
        entry.amount = charged;
        QCOMPARE(lines.commit(lines.entryRow(), entry), PaymentLines::CommitResult::Committed);
        QCOMPARE(lines.accept(), PaymentLines::AcceptResult::Accepted);
        QCOMPARE(lines.change(), Money());
        m_payment.result = {false, {cash(qPrintable(due))}, lines.change()};

        const SaveOutcome outcome = run(SaveCommand::Procesar, doc);
        QVERIFY(outcome.saved());
        // The save asks the payment window for the rounded amount, not the full-precision one.
        QCOMPARE(m_payment.requests.first().due, charged);
        QCOMPARE(outcome.operationTotal, charged);
        QVERIFY(!outcome.changeDue());

        auto rma = m_workspace.rma();
        Query h(*rma);
        QVERIFY(h.run(QStringLiteral("SELECT * FROM k9Recepcion WHERE RMA_CODIGO = :c"), {{QStringLiteral(":c"), shown}}));
        QVERIFY(h.next());
        QCOMPARE(h.money(QStringLiteral("RMA_MONTOBRUTOREV")), gross);
        // The stored tax is what remains of the charge: 11,61 - 10,01 - 0 = 1,60, and with the
        // advance 16,61 - 10,01 - 5 = 1,60.
        QCOMPARE(h.money(QStringLiteral("RMA_MONTOIVAREV")), charged - gross - advanced);
        // Total plus advance adds back up to the charge.
        QCOMPARE(h.money(QStringLiteral("RMA_MONTOTOTALREV")) + h.money(QStringLiteral("RMA_ADELANTO")), charged);
        auto data = m_workspace.data();
        // Petty cash stores the raw Money value, so it is compared with charged.raw().
        QCOMPARE(scalar(*data, QStringLiteral("SELECT FC_MONTOTOTAL FROM SCajaMayor1 ORDER BY FC_AUTOINCREMENT DESC LIMIT 1")).toLongLong(),
                 charged.raw());
        const PrintDocument &printed = m_prints.documents.first();
        // On the print, header values 9 and 8 add up to the charge and value 10 equals it.
        QCOMPARE(printed.header.value(9).amount() + printed.header.value(8).amount(), charged);
        QCOMPARE(printed.header.value(10).amount(), charged);
    }

    // A document that holds the same product twice (a stored one may) is not saved until
    // one of them is changed or removed.
    void theSameProductTwiceIsNotSaved()
    {
        // appendStoredItem adds the same item twice, as a loaded document may hold it; Guardar
        // then stops with "Producto ya introducido." before any confirmation, so none is queued.
        ReceptionDocument doc = newDocument({});
        const TRMAReg item = receivedItem(QStringLiteral("EQ-0001"), QStringLiteral("T-1"));
        doc.appendStoredItem(item);
        doc.appendStoredItem(item);
        const QStringList before = dumpSaveTables();
        const SaveOutcome outcome = run(SaveCommand::Guardar, doc, false);
        QCOMPARE(outcome.result, SaveOutcome::Result::Stopped);
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Producto ya introducido.")});
        QCOMPARE(dumpSaveTables(), before);
        QCOMPARE(doc.items().size(), 2);
    }

    // The stored numbers are unique whoever writes them: a writer that skips the free-number
    // rule is refused by the table, and one that stored the number shown without moving the
    // counter makes the save take the next one.
    void aStoredNumberIsNeverTakenTwice()
    {
        // A second connection writes headers directly, ignoring the save's numbering.
        ReceptionDocument doc = newDocument({receivedItem(QStringLiteral("EQ-0001"), QStringLiteral("T-1"))});
        const QString shown = doc.nextNumber();
        auto other = m_workspace.rma();
        const QString insert = QStringLiteral("INSERT INTO k9Recepcion (RMA_CODIGO, RMA_STATUSDOC) VALUES (?, 2)");
        QVERIFY(other->exec(insert, {shown}));
        // The table refuses the same number twice.
        QVERIFY(!other->exec(insert, {shown}));
        // The pending and voided headers share their codes.
        for (const char *code : {"PENDIENTE", "ANULADO"}) {
            QVERIFY(other->exec(insert, {QString::fromLatin1(code)}));
            QVERIFY(other->exec(insert, {QString::fromLatin1(code)}));
        }

        // The shown number is already stored, so the save moves to the next, sets renumbered and
        // tells the user.
        const SaveOutcome outcome = run(SaveCommand::Procesar, doc);
        QVERIFY(outcome.saved());
        QVERIFY(outcome.renumbered);
        QCOMPARE(outcome.number, nextDocumentNumber(shown.toLongLong()));
        QCOMPARE(scalar(*other, QStringLiteral("SELECT COUNT(*) FROM k9Recepcion WHERE RMA_CODIGO = :c"),
                        {{QStringLiteral(":c"), shown}}).toInt(),
                 1);
        QVERIFY(m_messages.texts().contains(QStringLiteral("El Nro. de documento [") + shown
                                            + QStringLiteral("] fue utilizado por otra estación. El documento se guardó con el Nro. [")
                                            + outcome.number + QStringLiteral("].")));
    }

    // Another workstation holds the write lock and processes the number shown here while
    // this save waits for the lock: once it commits, the save takes the next number.
    void aSaveWaitingForTheLockTakesTheNextNumber()
    {
        ReceptionDocument doc = newDocument({receivedItem(QStringLiteral("EQ-0001"), QStringLiteral("T-1"))});
        const QString shown = doc.nextNumber();
        // The other workstation opens the RMA database file with its own connection.
        const QString file = QDir(paths().DirRMA).filePath(QStringLiteral("tablas.db"));
        QSemaphore locked;
        QString otherError;
        // The connection is added, used and closed inside the thread, because a Qt SQL connection
        // may only be used by the thread that created it.
        std::unique_ptr<QThread> other(QThread::create([&] {
            const QString name = QStringLiteral("otra-estacion");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(file);
                QSqlQuery q(db);
                // Keeps only the first failure in otherError, so the main thread can report what
                // went wrong.
                const auto run = [&](const QString &sql, const QVariantList &values = {}) {
                    q.prepare(sql);
                    for (const QVariant &v : values)
                        q.addBindValue(v);
                    if (!q.exec() && otherError.isEmpty())
                        otherError = sql + QStringLiteral(": ") + q.lastError().text();
                };
                if (!db.open())
                    otherError = db.lastError().text();
                // Takes the write lock, stores the shown number and moves the counter to it, then
                // holds the lock uncommitted.
                run(QStringLiteral("BEGIN IMMEDIATE"));
                run(QStringLiteral("INSERT INTO k9Recepcion (RMA_CODIGO, RMA_STATUSDOC) VALUES (?, 2)"), {shown});
                run(QStringLiteral("UPDATE k9RMAConfig SET FC_RMA = ?"), {shown.toLongLong()});
                // The main thread starts saving only after the lock is held and the rows are
                // written.
                locked.release();
                // While the lock is held the save blocks; the 700 ms hold must show up in its
                // elapsed time.
                QThread::msleep(700); // the save is waiting for the lock meanwhile
                run(QStringLiteral("COMMIT"));
                db.close();
            }
            // Called after the block closes, so no QSqlDatabase handle for the connection is still
            // alive.
            QSqlDatabase::removeDatabase(name);
        }));
        other->start();
        // Waits up to ten seconds for the other thread to hold the lock.
        QVERIFY(locked.tryAcquire(1, 10000));

        QElapsedTimer waited;
        waited.start();
        const SaveOutcome outcome = run(SaveCommand::Procesar, doc);
        const qint64 elapsed = waited.elapsed();
        QVERIFY(other->wait(10000));
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        QVERIFY2(outcome.saved(), qPrintable(m_messages.texts().join(u'\n')));
        // At least 300 ms means the save waited for the lock instead of failing at once.
        QVERIFY2(elapsed >= 300, "the save did not wait for the other workstation");
        // After the other commit the shown number is taken, so the save stores the next one and
        // the counter follows it.
        QCOMPARE(outcome.number, nextDocumentNumber(shown.toLongLong()));
        QVERIFY(outcome.renumbered);
        QCOMPARE(counter(), outcome.number.toLongLong());
        QVERIFY(m_messages.texts().contains(QStringLiteral("El Nro. de documento [") + shown
                                            + QStringLiteral("] fue utilizado por otra estación. El documento se guardó con el Nro. [")
                                            + outcome.number + QStringLiteral("].")));
    }
};

QTEST_MAIN(TestReceptionSave)
#include "tst_receptionsave.moc"
