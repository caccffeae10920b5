// Cargar, Reimpresión and Anular RMA on the stored receptions of the demo company.
#include "ReceptionSaveFixture.h"

#include "core/BlobImages.h"
#include "data/Schema.h"
#include "reception/StoredReceptions.h"


using namespace k9;
using namespace k9::test;

namespace {

// The key is RMA_AUTOINC as decimal text and the code is RMA_CODIGO; an empty key means no
// document was found.
struct StoredDoc
{
    QString key;
    QString code;
};

// The first stored reception in a status (the demo has one of each kind used here).
StoredDoc storedIn(Database &db, int status)
{
    Query q(db);
    // Takes the lowest RMA_AUTOINC in the status, so repeated calls pick the same document.
    if (!q.run(QStringLiteral("SELECT RMA_AUTOINC, RMA_CODIGO FROM k9Recepcion WHERE RMA_STATUSDOC = :s ORDER BY RMA_AUTOINC LIMIT 1"),
               {{QStringLiteral(":s"), status}})
        || !q.next())
        return {};
    return {QString::number(q.integer(QStringLiteral("RMA_AUTOINC"))), q.text(QStringLiteral("RMA_CODIGO"))};
}

// filter.sql becomes the WHERE clause, and filter.values are bound positionally in their list
// order. Each row comes back as "code/status".
QStringList codesUnder(Database &db, const ReceptionFilter &filter)
{
    QSqlQuery q(db.handle());
    q.prepare(QStringLiteral("SELECT RMA_CODIGO, RMA_STATUSDOC FROM k9Recepcion WHERE ") + filter.sql);
    for (const QVariant &v : filter.values)
        q.addBindValue(v);
    QStringList out;
    if (!q.exec())
        return {QStringLiteral("error")};
    while (q.next())
        out << q.value(0).toString() + u'/' + q.value(1).toString();
    return out;
}

} // namespace

class TestStoredReceptions : public QObject
{
    Q_OBJECT

    StrictMessages m_messages;
    // Takes the address of m_messages, so it must stay declared below that field.
    MessageSinkGuard m_guard{&m_messages};
    DemoWorkspace m_workspace;

private slots:
    void init()
    {
        // Each test function starts from a fresh copy of the demo workspace.
        QVERIFY(m_workspace.create());
        m_messages.restart();
    }
    void cleanup() { K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages); }

    void filtersOfferTheRightDocuments()
    {
        auto rma = m_workspace.rma();
        // A processed header that kept the code "PENDIENTE" is never offered for reprint.
        QVERIFY(rma->exec(QStringLiteral("INSERT INTO k9Recepcion (RMA_CODIGO, RMA_STATUSDOC) VALUES ('PENDIENTE', 2)")));
        // Checked non-empty first, so the loop below cannot pass by seeing no rows.
        QVERIFY(!codesUnder(*rma, pendingReceptionsFilter()).isEmpty());
        for (const QString &row : codesUnder(*rma, pendingReceptionsFilter()))
            QVERIFY2(row.endsWith(QStringLiteral("/1")), qPrintable(row));
        const QStringList reprintable = codesUnder(*rma, reprintableReceptionsFilter());
        QVERIFY(!reprintable.isEmpty());
        for (const QString &row : reprintable)
            QVERIFY2(!row.endsWith(QStringLiteral("/1")) && !row.startsWith(QStringLiteral("PENDIENTE")), qPrintable(row));
        for (const QString &row : codesUnder(*rma, voidableReceptionsFilter()))
            QVERIFY2(QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}).contains(row.section(u'/', 1)),
                     qPrintable(row));
    }

    void cargarTakesThePendingDocument()
    {
        auto rma = m_workspace.rma();
        const StoredDoc pending = storedIn(*rma, DocStatus::Pendiente);
        QVERIFY(!pending.key.isEmpty());
        ReceptionDocument doc;
        // The next number is set before the load, and the compare below shows that the load leaves
        // it alone.
        doc.reset(QStringLiteral("00000099"));
        // The empty list means the load reads no user-defined fields.
        const auto loaded = StoredReceptions().load(pending.key, doc, {});
        QVERIFY(loaded);
        QVERIFY(!doc.isNew());
        QCOMPARE(doc.loadedKey(), pending.key);
        // A loaded pending document carries kPendingDocumentCode as its code, and its own number
        // is still to be assigned.
        QCOMPARE(doc.loadedCode(), QString(kPendingDocumentCode));
        QCOMPARE(doc.nextNumber(), QStringLiteral("00000099"));
        QCOMPARE(doc.customer().code, QStringLiteral("C0000007"));
        QCOMPARE(doc.contactName(), QStringLiteral("Lcda. Marisela Fuenmayor"));
        QCOMPARE(loaded->salesmanCode, QStringLiteral("V002"));
        QCOMPARE(doc.items().size(), 1);
        const TRMAReg &item = doc.items().first();
        QCOMPARE(item.productCode, QStringLiteral("IM-0003"));
        QCOMPARE(item.receivedAs, int(ReceivedAs::GyS));
        QVERIFY(!item.description.isEmpty());
        // The item key is the line's RMD_CODIGO, read back from the detail table.
        QCOMPARE(item.itemKey,
                 scalar(*rma, QStringLiteral("SELECT RMD_CODIGO FROM k9DetalleRecepcion WHERE RMD_AUTOINCRMA = :k"),
                        {{QStringLiteral(":k"), pending.key.toLongLong()}}).toString());
        QCOMPARE(item.lineNumber, 1);
        QVERIFY(m_messages.texts().isEmpty());
    }

    void cargarOfAMissingDocumentKeepsTheWindow()
    {
        ReceptionDocument doc;
        doc.reset(QStringLiteral("00000099"));
        // A key that matches no header makes load return false with one message, and the document
        // stays new.
        QVERIFY(!StoredReceptions().load(QStringLiteral("999999"), doc, {}));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Error al cargar documento RMA.")});
        QVERIFY(doc.isNew());
    }

    void reimpresionPrintsTheStoredValues()
    {
        auto rma = m_workspace.rma();
        const StoredDoc processed = storedIn(*rma, DocStatus::Recibido);
        // KeptPrints keeps the documents handed to it instead of printing them, together with a
        // reprint flag for each.
        KeptPrints prints;
        QVERIFY(StoredReceptions().reprint(processed.key, prints));
        QCOMPARE(prints.documents.size(), 1);
        QCOMPARE(prints.reprints, QList<bool>{true});
        const PrintDocument &doc = prints.documents.first();
        Query h(*rma);
        QVERIFY(h.run(QStringLiteral("SELECT * FROM k9Recepcion WHERE RMA_AUTOINC = :k"), {{QStringLiteral(":k"), processed.key.toLongLong()}}));
        QVERIFY(h.next());
        QCOMPARE(doc.header.value(0).text(), processed.code);
        QCOMPARE(doc.header.value(1).text(), h.text(QStringLiteral("RMA_CONTACTO")));
        QCOMPARE(doc.header.value(4).text(), h.text(QStringLiteral("RMA_TLFCONTACTO")));
        // Position 6 holds the gross revision amount and position 9 adds RMA_MONTOIVAREV to it.
        QCOMPARE(doc.header.value(6).amount(), h.money(QStringLiteral("RMA_MONTOBRUTOREV")));
        QCOMPARE(doc.header.value(9).amount(), h.money(QStringLiteral("RMA_MONTOBRUTOREV")) + h.money(QStringLiteral("RMA_MONTOIVAREV")));
        Money paid;
        for (const PaymentSlot &slot : decodePaymentSlots(h.blob(QStringLiteral("RMA_FORMAPAGO"))))
            paid += slot.amount;
        // The payments must be above zero, so the next compare cannot pass as zero equal to zero.
        QVERIFY(paid > Money());
        QCOMPARE(doc.header.value(10).amount(), paid);
        QVERIFY(!doc.header.value(5).text().isEmpty()); // the salesman's name
        // Ends the header query before the item query runs on the same database.
        h.finish();
        Query i(*rma);
        QVERIFY(i.run(QStringLiteral("SELECT SUM(RMD_TOTALREV) AS t, COUNT(*) AS n FROM k9DetalleRecepcion WHERE RMD_AUTOINCRMA = :k"),
                      {{QStringLiteral(":k"), processed.key.toLongLong()}}));
        QVERIFY(i.next());
        QCOMPARE(doc.items.size(), int(i.integer(QStringLiteral("n"))));
        Money revision;
        for (const auto &row : doc.items)
            revision += row.value(7).amount();
        QCOMPARE(revision, i.money(QStringLiteral("t")));
    }

    void anularMarksEveryItem_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("itemStatus");
        QTest::addColumn<QString>("extraQuestion");
        // Lines of a pending document become Anulado, while processed and budgeted ones become
        // Devuelto. Only the budgeted one asks a second question.
        QTest::newRow("pending") << int(DocStatus::Pendiente) << int(DocStatus::Anulado) << QString();
        QTest::newRow("processed") << int(DocStatus::Recibido) << int(DocStatus::Devuelto) << QString();
        QTest::newRow("budgeted") << int(DocStatus::Presupuestado) << int(DocStatus::Devuelto)
                                  << "\" esta Presupuestado. Desea anular el documento?";
    }
    void anularMarksEveryItem()
    {
        QFETCH(int, status);
        QFETCH(int, itemStatus);
        QFETCH(QString, extraQuestion);
        auto rma = m_workspace.rma();
        const StoredDoc doc = storedIn(*rma, status);
        QVERIFY(!doc.key.isEmpty());
        // Every document voided here gets a second item, so that "every item" is seen.
        QVERIFY(rma->exec(QStringLiteral("INSERT INTO k9DetalleRecepcion (RMD_AUTOINCRMA, RMD_CODIGORMA, RMD_CODPRODUCTO, RMD_SERIAL,"
                                         " RMD_FROMK9, RMD_STATUS) VALUES (?, ?, 'EQ-0009', 'X-9', 1, ?)"),
                          {doc.key.toLongLong(), doc.code, status}));

        // Two answers cover the budgeted case's second question.
        m_messages.queueAnswers({Answer::Yes, Answer::Yes});
        // voidDocument takes both the key and the code; the missing-document test below passes a
        // code that no header has.
        QVERIFY(StoredReceptions().voidDocument(doc.key, doc.code));
        QStringList expected{QStringLiteral("Desea anular el documento RMA \"") + doc.code + QStringLiteral("\"?")};
        if (!extraQuestion.isEmpty())
            expected << QStringLiteral("El Doc. RMA \"") + doc.code + extraQuestion;
        expected << QStringLiteral("El documento RMA fue anulado.");
        QCOMPARE(m_messages.texts(), expected);

        const QVariantMap key{{QStringLiteral(":k"), doc.key.toLongLong()}};
        // Every voided document, whatever its status before, ends with RMA_STATUSDOC 10.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT RMA_STATUSDOC FROM k9Recepcion WHERE RMA_AUTOINC = :k"), key).toInt(), 10);
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT RMA_CODIGO FROM k9Recepcion WHERE RMA_AUTOINC = :k"), key).toString(),
                 status == DocStatus::Pendiente ? QString(kAnnulledDocumentCode) : doc.code);
        // The void appends a line to the log, after a blank line.
        QVERIFY(scalar(*rma, QStringLiteral("SELECT RMA_LOG FROM k9Recepcion WHERE RMA_AUTOINC = :k"), key).toString().contains(
            QStringLiteral("\r\n\r\n- RMA ANULADO :Fecha ")));
        QVERIFY(!scalar(*rma, QStringLiteral("SELECT RMA_FECHATERMINO FROM k9Recepcion WHERE RMA_AUTOINC = :k"), key).isNull());
        // Counts lines still in another status, so 0 means every line, the added one included, was
        // marked.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT COUNT(*) FROM k9DetalleRecepcion WHERE RMD_AUTOINCRMA = :k AND RMD_STATUS <> :s"),
                        {{QStringLiteral(":k"), doc.key.toLongLong()}, {QStringLiteral(":s"), itemStatus}}).toInt(),
                 0);
        if (status == DocStatus::Presupuestado)
            QCOMPARE(scalar(*rma, QStringLiteral("SELECT FRI_STATUS FROM k9RMAOperaciones WHERE FRI_DOCRMA = :c AND FRI_TIPO = 3"),
                            {{QStringLiteral(":c"), doc.code}}).toInt(),
                     int(OperationStatus::Anulado));
    }

    void anularRefusedOrMissingChangesNothing_data()
    {
        QTest::addColumn<bool>("missing");
        QTest::newRow("answered No") << false;
        QTest::newRow("no longer found") << true;
    }
    void anularRefusedOrMissingChangesNothing()
    {
        QFETCH(bool, missing);
        auto rma = m_workspace.rma();
        const StoredDoc doc = storedIn(*rma, DocStatus::Recibido);
        // A snapshot of the tables the save writes, compared after the refused void.
        const QStringList before = dumpSaveTables();
        m_messages.queueAnswers({Answer::No});
        const QString code = missing ? QStringLiteral("NOEXISTE") : doc.code;
        // The missing case shows only the not-found text, so the code is looked up before the
        // question and the queued No goes unused.
        QVERIFY(!StoredReceptions().voidDocument(doc.key, code));
        QCOMPARE(m_messages.texts(),
                 QStringList{missing ? QStringLiteral("El Doc. RMA \"NOEXISTE\" no fue encontrado, verifique la tabla de recepción.")
                                     : QStringLiteral("Desea anular el documento RMA \"") + code + QStringLiteral("\"?")});
        QCOMPARE(dumpSaveTables(), before);
    }
    // Whatever a stored document holds is taken back: even the same product twice (stored
    // by an older version, or edited into it), which the save then asks to correct.
    void aDocumentHoldingTheSameProductTwiceLoads()
    {
        auto rma = m_workspace.rma();
        const StoredDoc pending = storedIn(*rma, DocStatus::Pendiente);
        // Copies the pending document's line with RMD_CANTIDAD 1, giving two lines for the same
        // product with separate RMD_CODIGO keys.
        QVERIFY(rma->exec(QStringLiteral("INSERT INTO k9DetalleRecepcion (RMD_AUTOINCRMA, RMD_CODIGORMA, RMD_CODPRODUCTO, RMD_SERIAL,"
                                         " RMD_FROMK9, RMD_STATUS, RMD_CANTIDAD)"
                                         " SELECT RMD_AUTOINCRMA, RMD_CODIGORMA, RMD_CODPRODUCTO, RMD_SERIAL, RMD_FROMK9, RMD_STATUS, 1"
                                         " FROM k9DetalleRecepcion WHERE RMD_AUTOINCRMA = ?"),
                          {pending.key.toLongLong()}));
        ReceptionDocument doc;
        doc.reset(QStringLiteral("00000099"));
        QVERIFY(StoredReceptions().load(pending.key, doc, {}));
        // The load itself gives no message; the duplicate is reported by repeatedItem below.
        QVERIFY(m_messages.texts().isEmpty());
        QCOMPARE(doc.items().size(), 2);
        QCOMPARE(doc.items().at(0).productCode, doc.items().at(1).productCode);
        QVERIFY(doc.items().at(0).itemKey != doc.items().at(1).itemKey);
        QCOMPARE(doc.items().at(1).lineNumber, 2);
        QCOMPARE(doc.repeatedItem(), 1);
    }

    // A check box of a user-defined field keeps its value through Cargar and Guardar; one
    // never set stays unchecked.
    void aCheckBoxKeepsItsValueThroughLoadAndSave_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("saved");
        // A NULL value is shown as "0" and saved back as 0, never left NULL.
        QTest::newRow("never set") << QVariant() << "0" << 0;
        QTest::newRow("unchecked") << QVariant(0) << "0" << 0;
        QTest::newRow("checked") << QVariant(1) << "1" << 1;
    }
    void aCheckBoxKeepsItsValueThroughLoadAndSave()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QFETCH(int, saved);
        auto rma = m_workspace.rma();
        // Adds a Boolean column to the detail table before the value is stored in it.
        QVERIFY(addColumn(*rma, QStringLiteral("k9DetalleRecepcion"), {QStringLiteral("RMD_ZCAMPO1"), FieldType::Boolean}));
        const StoredDoc pending = storedIn(*rma, DocStatus::Pendiente);
        QVERIFY(rma->exec(QStringLiteral("UPDATE k9DetalleRecepcion SET RMD_ZCAMPO1 = ? WHERE RMD_AUTOINCRMA = ?"),
                          {stored, pending.key.toLongLong()}));
        UserFieldDefinition field;
        field.field = QStringLiteral("RMD_ZCAMPO1");
        field.control = QStringLiteral("CheckBox1");
        // The field must be in use, or the load would not read it.
        field.inUse = true;
        field.type = QStringLiteral("Booleano");

        ReceptionDocument doc;
        doc.reset(QStringLiteral("00000099"));
        QVERIFY(StoredReceptions().load(pending.key, doc, {field}));
        QCOMPARE(doc.items().first().userFields.size(), 1);
        // The loaded value is the text "0" or "1" that the check box shows.
        QCOMPARE(doc.items().first().userFields.first().value, shown);

        ScriptedPayment payment;
        KeptPrints prints;
        // The single Yes answers the question the Guardar save asks.
        m_messages.queueAnswers({Answer::Yes});
        QVERIFY(ReceptionSave(payment, prints).run(SaveCommand::Guardar, doc, kSalesman).saved());
        const QVariant after = scalar(*rma, QStringLiteral("SELECT RMD_ZCAMPO1 FROM k9DetalleRecepcion WHERE RMD_AUTOINCRMA = :k"),
                                      {{QStringLiteral(":k"), pending.key.toLongLong()}});
        QVERIFY(!after.isNull());
        QCOMPARE(after.toInt(), saved);
    }

    // A reprint cancelled or that no format prints is no error; a failed one is.
    void onlyAFailedReprintIsReported_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("reported");
        QTest::newRow("printed") << int(PrintResult::Printed) << false;
        QTest::newRow("cancelled or no format") << int(PrintResult::NotPrinted) << false;
        QTest::newRow("failed") << int(PrintResult::Failed) << true;
    }
    void onlyAFailedReprintIsReported()
    {
        QFETCH(int, result);
        QFETCH(bool, reported);
        auto rma = m_workspace.rma();
        const StoredDoc processed = storedIn(*rma, DocStatus::Recibido);
        KeptPrints prints;
        prints.result = PrintResult(result);
        // Only Printed makes reprint return true; NotPrinted returns false with no message.
        QCOMPARE(StoredReceptions().reprint(processed.key, prints), PrintResult(result) == PrintResult::Printed);
        QCOMPARE(m_messages.texts(),
                 reported ? QStringList{QStringLiteral("Error al obtener datos para la reimpresión.")} : QStringList());
    }

    // Another workstation changes the document while the question is open: the voiding
    // reads it again under the write lock and refuses, changing nothing of its own.
    void anularRereadsTheDocumentUnderTheLock_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        // The wording for a document now in a status that cannot be voided; a change to status 3
        // gets the other wording, which asks for a retry.
        const QString gone = QStringLiteral("\" ya no se puede anular: fue anulado o procesado en otra estación.");
        const QString changed = QStringLiteral("\" fue modificado en otra estación. Vuelva a intentar la anulación.");
        QTest::newRow("voided elsewhere") << int(DocStatus::Recibido)
                                          << "UPDATE k9Recepcion SET RMA_STATUSDOC = 10 WHERE RMA_AUTOINC = ?" << gone;
        QTest::newRow("in service elsewhere") << int(DocStatus::Recibido)
                                              << "UPDATE k9Recepcion SET RMA_STATUSDOC = 4 WHERE RMA_AUTOINC = ?" << gone;
        // Processed elsewhere: the status moves to 2 and the document gets a number, so the stored
        // code no longer matches.
        QTest::newRow("processed elsewhere") << int(DocStatus::Pendiente)
                                             << "UPDATE k9Recepcion SET RMA_STATUSDOC = 2, RMA_CODIGO = '99999999' WHERE RMA_AUTOINC = ?"
                                             << gone;
        QTest::newRow("budgeted elsewhere") << int(DocStatus::Recibido)
                                            << "UPDATE k9Recepcion SET RMA_STATUSDOC = 3 WHERE RMA_AUTOINC = ?" << changed;
    }
    void anularRereadsTheDocumentUnderTheLock()
    {
        QFETCH(int, status);
        QFETCH(QString, change);
        QFETCH(QString, message);
        auto rma = m_workspace.rma();
        const StoredDoc doc = storedIn(*rma, status);
        QVERIFY(!doc.key.isEmpty());
        QStringList afterOther;
        m_messages.whileAsking = [&](const QString &) {
            // Guarded so that the change and the snapshot happen only at the first question, even
            // if another question is asked.
            if (!afterOther.isEmpty())
                return;
            QVERIFY(m_workspace.rma()->exec(change, {doc.key.toLongLong()}));
            // Taken right after the other station's change, so it is the state the refused void
            // must leave untouched.
            afterOther = dumpSaveTables();
        };
        m_messages.queueAnswers({Answer::Yes});
        QVERIFY(!StoredReceptions().voidDocument(doc.key, doc.code));
        QCOMPARE(m_messages.texts().last(), QStringLiteral("El Doc. RMA \"") + doc.code + message);
        // The tables equal the snapshot, so the void wrote nothing after the other station's
        // change.
        QCOMPARE(dumpSaveTables(), afterOther);
    }

    // The budget or service order voided with the document is its live one, never one
    // already annulled.
    void anularVoidsTheLiveOperation()
    {
        auto rma = m_workspace.rma();
        const StoredDoc doc = storedIn(*rma, DocStatus::Presupuestado);
        const QVariantMap code{{QStringLiteral(":c"), doc.code}};
        const qint64 first = scalar(*rma, QStringLiteral("SELECT MIN(FRI_AUTOINCREMENT) FROM k9RMAOperaciones"
                                                         " WHERE FRI_DOCRMA = :c AND FRI_TIPO = 3"), code).toLongLong();
        QVERIFY(first > 0);
        // The first budget was annulled; a second one is open.
        QVERIFY(rma->exec(QStringLiteral("UPDATE k9RMAOperaciones SET FRI_STATUS = 3 WHERE FRI_AUTOINCREMENT = ?"), {first}));
        QVERIFY(rma->exec(QStringLiteral("INSERT INTO k9RMAOperaciones (FRI_DOCRMA, FRI_TIPO, FRI_STATUS) VALUES (?, 3, 2)"),
                          {doc.code}));
        // The row just inserted has the highest FRI_AUTOINCREMENT of the table.
        const qint64 live = scalar(*rma, QStringLiteral("SELECT MAX(FRI_AUTOINCREMENT) FROM k9RMAOperaciones")).toLongLong();

        m_messages.queueAnswers({Answer::Yes, Answer::Yes});
        QVERIFY(StoredReceptions().voidDocument(doc.key, doc.code));
        // The second question is the budget one, asked because the document is still budgeted.
        QCOMPARE(m_messages.texts().at(1), QStringLiteral("El Doc. RMA \"") + doc.code
                                               + QStringLiteral("\" esta Presupuestado. Desea anular el documento?"));
        // The most recent operation is the one marked Anulado, not the earlier one with FRI_STATUS
        // 3.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT FRI_STATUS FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = :k"),
                        {{QStringLiteral(":k"), live}}).toInt(),
                 int(OperationStatus::Anulado));
    }
};

QTEST_MAIN(TestStoredReceptions)
#include "tst_storedreceptions.moc"
