// The rules of the service inventory window without the window, on a copy of the demo
// company: the code's padding and checks, storing, the record shown and its neighbours, the
// product combo, and deleting (refused while documents name the product).
#include "ReceptionSaveFixture.h"

#include "reception/ServiceInventory.h"

#include <QRegularExpression>

using namespace k9;
using test::m;

// Tests ServiceInventory on a fresh copy of the demo company for every test function, with a
// strict message sink that records each message's text and kind and answers questions from a
// queue. Each test builds its own ServiceInventory and drives it through startInsert, startEdit or
// cancel, then show, next and previous, store and remove. It checks the returned values and the
// recorded messages, and it counts rows of k9RMAInventario directly with SQL. Some tests create
// SQLite triggers that make the engine refuse the write, then drop them and repeat the call. The
// metatype declarations let the enum results travel through QTest data columns.
Q_DECLARE_METATYPE(ServiceInventory::Mode)
Q_DECLARE_METATYPE(ServiceInventory::StoreResult)
Q_DECLARE_METATYPE(ServiceInventory::DeleteResult)

namespace {

// The common tail of the "code already included" warning. Tests put the head in front of it
// because that head differs: codeLeft writes no blank after the colon, and store writes one.
const QString kTaken = QStringLiteral(", ya se encuentra incluido. Modifique su selección.");

// Sets only the code and the description; every other field stays default-constructed, so tests
// that need a department, detail or price set those fields afterwards.
ServiceProduct product(const QString &code, const QString &description)
{
    ServiceProduct p;
    p.code = code;
    p.description = description;
    return p;
}

} // namespace

class TestServiceInventory : public QObject
{
    Q_OBJECT

    test::DemoWorkspace m_workspace;
    // Collects the texts and kinds of every message and answers questions from queueAnswers;
    // whileAsking, when set, runs while a question is open.
    test::StrictMessages m_messages;
    // Takes the address of m_messages; members are built in declaration order, so this field must
    // stay below m_messages.
    MessageSinkGuard m_guard{&m_messages};

    // Expects one row with a column named N. A failed query or an empty result gives -1, so a
    // broken query can never pass a comparison with 0 or 1.
    static qint64 count(Database &db, const QString &sql, const QVariantMap &values = {})
    {
        Query q(db);
        if (!q.run(sql, values) || !q.next())
            return -1;
        return q.integer(QStringLiteral("N"));
    }
    // Matches FIR_CODIGO exactly with no padding, so rowsWithCode("123") checks that the unpadded
    // form was never written.
    qint64 rowsWithCode(const QString &code)
    {
        return count(*m_workspace.rma(), QStringLiteral("SELECT COUNT(*) AS N FROM k9RMAInventario WHERE FIR_CODIGO = :c"),
                     {{QStringLiteral(":c"), code}});
    }

private slots:
    void init()
    {
        // Runs before every test function, so a record stored, edited or deleted in one test is
        // back to the demo state in the next.
        QVERIFY(m_workspace.create());
        m_messages.restart();
    }
    // QTest calls cleanup after each test function even when a check failed, so the sink is
    // checked for every test.
    void cleanup() { K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages); }

    void leavingTheCode_data()
    {
        QTest::addColumn<ServiceInventory::Mode>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("said");
        using Mode = ServiceInventory::Mode;
        // "123" has 3 characters, so 5 zeros are put in front to reach 8: "00000123".
        QTest::newRow("padded to 8") << Mode::Insert << "123" << "00000123" << QStringList();
        // A code that already has 8 characters is kept exactly as typed, letters included.
        QTest::newRow("8 characters as typed") << Mode::Insert << "ABCD1234" << "ABCD1234" << QStringList();
        // The warning has no blank after the colon; the field is emptied.
        QTest::newRow("padded code taken") << Mode::Insert << "7" << QString()
                                           << QStringList{QStringLiteral("El registro código:00000007") + kTaken};
        // A fresh inventory with no mode still pads and checks: "11" becomes "00000011", which the
        // demo already holds, so the warning is given and the field is emptied.
        QTest::newRow("with no mode too") << Mode::None << "11" << QString()
                                          << QStringList{QStringLiteral("El registro código:00000011") + kTaken};
        // In edit mode "7" is returned unchanged, even though "00000007" exists.
        QTest::newRow("edit mode neither pads nor checks") << Mode::Edit << "7" << "7" << QStringList();
        // Empty input stays empty and is not padded to eight zeros.
        QTest::newRow("empty") << Mode::Insert << QString() << QString() << QStringList();
    }
    void leavingTheCode()
    {
        QFETCH(ServiceInventory::Mode, mode);
        QFETCH(QString, typed);
        ServiceInventory inv;
        // A Mode::None row calls neither start method, so the inventory keeps the mode it was
        // built with.
        if (mode == ServiceInventory::Mode::Insert)
            inv.startInsert();
        else if (mode == ServiceInventory::Mode::Edit)
            inv.startEdit();
        QTEST(inv.codeLeft(typed), "shown");
        QTEST(m_messages.texts(), "said");
        // codeLeft never changes the mode, not even when it refuses the code and empties the
        // field.
        QCOMPARE(inv.mode(), mode);
    }

    void storingChecksInOrder_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<ServiceInventory::StoreResult>("result");
        QTest::addColumn<QString>("said");
        using R = ServiceInventory::StoreResult;
        // Both fields are empty but only the code message appears, so store stops at the first
        // check that fails.
        QTest::newRow("no code before no description") << QString() << QString() << R::Refused
                                                       << QStringLiteral("Introduzca un código valido.");
        // With a code present, the missing description is the next check reported.
        QTest::newRow("no description") << "55" << QString() << R::Refused
                                        << QStringLiteral("Introduzca una descripción valida.");
        // A tool-bar click does not leave the field: the code typed short is padded here too,
        // so "7" cannot be stored beside "00000007". This message has its blank.
        QTest::newRow("taken once padded") << "7" << "Otra" << R::CodeRefused
                                           << QStringLiteral("El registro código: 00000007") + kTaken;
    }
    void storingChecksInOrder()
    {
        QFETCH(QString, code);
        QFETCH(QString, description);
        ServiceInventory inv;
        // Read before startInsert, so the compare below shows that a refused store writes no
        // record.
        const qint64 before = inv.recordCount();
        inv.startInsert();
        QTEST(inv.store(product(code, description)), "result");
        // Joined with '|', so a second message would make the string differ and fail the single
        // expected text.
        QTEST(m_messages.texts().join(u'|'), "said");
        // Nothing written; the insert goes on with what was typed.
        QCOMPARE(inv.recordCount(), before);
        QCOMPARE(inv.mode(), ServiceInventory::Mode::Insert);
        // Counts the unpadded code. For "7" the demo row "00000007" exists, but no row "7" may
        // have been written.
        QCOMPARE(rowsWithCode(code), 0);
    }

    void aNewRecordIsStoredPaddedWithEveryField()
    {
        ServiceInventory inv;
        // The count is right-aligned in six characters before " Registros.": the demo's 11 records
        // give four blanks and "11".
        QCOMPARE(inv.countText(), QStringLiteral("    11 Registros."));
        inv.startInsert();
        QCOMPARE(inv.modeText(), QStringLiteral("INSERTAR"));
        ServiceProduct p = product(QStringLiteral("123"), QStringLiteral("Limpieza de teclado"));
        p.department = QStringLiteral("SERVIC");
        p.subcategory = QStringLiteral("Mantenimiento");
        // A newline in the detail checks that multi-line text survives the round trip.
        p.detail = QStringLiteral("Desarme y limpieza\nTeclas nuevas aparte");
        p.model = QStringLiteral("Todos");
        // A non-ASCII brand checks that accented characters are stored unchanged.
        p.brand = QStringLiteral("Ñandú");
        // Thirteen integer digits and two decimals check that a large price is read back without
        // loss.
        p.price = m("1234567890123.45");
        QCOMPARE(inv.store(p), ServiceInventory::StoreResult::Stored);
        QVERIFY(m_messages.texts().isEmpty());
        // A successful store ends the insert: the mode returns to None and the mode text becomes
        // empty.
        QCOMPARE(inv.mode(), ServiceInventory::Mode::None);
        QCOMPARE(inv.modeText(), QString());
        QCOMPARE(inv.countText(), QStringLiteral("    12 Registros."));

        inv.startEdit();
        // The record is found under its padded code "00000123".
        const std::optional<ServiceProduct> back = inv.show(QStringLiteral("00000123"));
        QVERIFY(back);
        QCOMPARE(back->department, p.department);
        QCOMPARE(back->subcategory, p.subcategory);
        QCOMPARE(back->detail, p.detail);
        QCOMPARE(back->model, p.model);
        QCOMPARE(back->brand, p.brand);
        QCOMPARE(back->price, p.price);
        // Nothing was stored under "123" as it was typed.
        QCOMPARE(rowsWithCode(QStringLiteral("123")), 0);
    }

    // After a store the fields stay open with no mode: storing again adds a record under the
    // insert checks and never overwrites the one shown last.
    void storingWithNoModeAddsUnderTheInsertChecks()
    {
        ServiceInventory inv;
        inv.startEdit();
        // Shows 00000002 in edit mode so that the next store has a record it could overwrite.
        QVERIFY(inv.show(QStringLiteral("00000002")));
        QCOMPARE(inv.store(product(QString(), QStringLiteral("Recuperación de datos"))),
                 ServiceInventory::StoreResult::Refused); // the shown record is not stored without its code
        // Discards the refusal so that it does not count against the checks that follow.
        m_messages.clear();
        inv.cancel();
        // After cancel the mode is None, so "2" is padded to "00000002" and refused as taken
        // instead of overwriting the record shown.
        QCOMPARE(inv.store(product(QStringLiteral("2"), QStringLiteral("Pisa el 2"))),
                 ServiceInventory::StoreResult::CodeRefused);
        // With no mode a new code is added as a new record, under the insert checks.
        QCOMPARE(inv.store(product(QStringLiteral("900"), QStringLiteral("Nuevo"))), ServiceInventory::StoreResult::Stored);
        QCOMPARE(rowsWithCode(QStringLiteral("00000900")), 1);
        // Record 00000002 still has its demo description, so the earlier stores did not change it.
        QCOMPARE(inv.show(QStringLiteral("00000002"))->description, QStringLiteral("Recuperación de datos"));
    }

    // In edit mode the code is not the user's to change: the record shown is replaced.
    void editingReplacesTheRecordShown()
    {
        ServiceInventory inv;
        const qint64 before = inv.recordCount();
        inv.startEdit();
        QCOMPARE(inv.modeText(), QStringLiteral("EDITAR"));
        QVERIFY(inv.show(QStringLiteral("00000002")));
        // The store writes to whatever record is shown when it is called, here the record reached
        // by navigation, not the one passed to show.
        QVERIFY(inv.next()); // Siguiente: now 00000003 is the record shown
        // The code in the product is ignored in edit mode; only the description and price are
        // written to the record shown.
        ServiceProduct p = product(QStringLiteral("77777777"), QStringLiteral("Tableta del cliente"));
        p.price = m("10.50");
        QCOMPARE(inv.store(p), ServiceInventory::StoreResult::Stored);
        QCOMPARE(inv.recordCount(), before);
        // No row was created under the typed code 77777777.
        QCOMPARE(rowsWithCode(QStringLiteral("77777777")), 0);
        QCOMPARE(inv.show(QStringLiteral("00000003"))->description, QStringLiteral("Tableta del cliente"));
        QCOMPARE(inv.show(QStringLiteral("00000002"))->description, QStringLiteral("Recuperación de datos"));
    }

    // The engine refusing the row: its message is shown, the mode and the values stay.
    void aFailedPostKeepsTheMode()
    {
        // SQLite's RAISE(ABORT, ...) in a BEFORE INSERT trigger makes every insert into the table
        // fail with that text.
        QVERIFY(m_workspace.rma()->exec(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON k9RMAInventario BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")));
        ServiceInventory inv;
        inv.startInsert();
        QCOMPARE(inv.store(product(QStringLiteral("500"), QStringLiteral("Algo"))), ServiceInventory::StoreResult::Failed);
        QCOMPARE(m_messages.entries().size(), 1);
        QCOMPARE(m_messages.entries().front().kind, MessageKind::Error);
        // The engine's own text reaches the user inside the single error message.
        QVERIFY2(m_messages.texts().front().contains(QStringLiteral("disco lleno")), qPrintable(m_messages.texts().front()));
        QCOMPARE(inv.mode(), ServiceInventory::Mode::Insert);
        QVERIFY(m_workspace.rma()->exec(QStringLiteral("DROP TRIGGER refuse")));
        m_messages.clear();
        // The same product stores once the trigger is gone. Had the failed attempt left a row
        // under 00000500, this would give CodeRefused instead.
        QCOMPARE(inv.store(product(QStringLiteral("500"), QStringLiteral("Algo"))), ServiceInventory::StoreResult::Stored);
    }

    void neighboursInCodeOrder()
    {
        ServiceInventory inv;
        inv.startEdit();
        // 00000001 is the first code, so there is no previous record, and previous() leaves the
        // shown code as it was.
        QVERIFY(inv.show(QStringLiteral("00000001")));
        QVERIFY(!inv.hasPrevious());
        QVERIFY(!inv.previous());
        QCOMPARE(inv.shownCode(), QStringLiteral("00000001"));
        QVERIFY(inv.show(QStringLiteral("00000010")));
        // 00000011 follows 00000010 and is the last code; a failed next() keeps it shown.
        QCOMPARE(inv.next()->code, QStringLiteral("00000011"));
        QVERIFY(!inv.hasNext());
        QVERIFY(!inv.next());
        QCOMPARE(inv.shownCode(), QStringLiteral("00000011"));
        QCOMPARE(inv.previous()->code, QStringLiteral("00000010"));
        QVERIFY(inv.hasNext());
        // A show of an unknown code returns nothing and leaves the previously shown record in
        // place.
        QVERIFY(!inv.show(QStringLiteral("NOEXISTE")));
        QCOMPARE(inv.shownCode(), QStringLiteral("00000010"));
    }

    // One entry per record shown in edit mode; a department SCategoria does not have shows
    // its code.
    void theProductComboListsEachRecordOnce()
    {
        ServiceInventory inv;
        inv.startInsert();
        // A record shown in insert mode adds no entry to the combo.
        QVERIFY(inv.show(QStringLiteral("00000004")));
        QVERIFY(inv.comboEntries().isEmpty());
        inv.startEdit();
        QVERIFY(inv.show(QStringLiteral("00000001")));
        QVERIFY(inv.show(QStringLiteral("00000011")));
        // Navigation counts as showing: previous() from 00000011 puts 00000010 in the combo.
        QVERIFY(inv.previous());
        QVERIFY(inv.show(QStringLiteral("00000001")));
        // Entries keep the order in which records were first shown. Showing 00000001 again neither
        // duplicates it nor moves it, and each entry is "code, description, department-name".
        QCOMPARE(inv.comboEntries(),
                 (QStringList{QStringLiteral("00000001, Diagnóstico de equipo, SERVIC-Servicios técnicos"),
                              QStringLiteral("00000011, Instalación de cámaras, SEGURIDAD-SEGURIDAD"),
                              QStringLiteral("00000010, Eliminación de virus, SERVIC-Servicios técnicos")}));
        // Reads the code back from the front of an entry.
        QCOMPARE(ServiceInventory::codeOfEntry(inv.comboEntries().at(1)), QStringLiteral("00000011"));
        // A department that SCategoria lacks is shown by its own code, hence "SEGURIDAD-SEGURIDAD"
        // above.
        QCOMPARE(inv.departmentShown(QStringLiteral("SEGURIDAD")), QStringLiteral("SEGURIDAD"));
        QCOMPARE(inv.departmentShown(QStringLiteral("IMPRES")), QStringLiteral("Impresoras y multifuncionales"));
    }

    void deletingAProduct_data()
    {
        QTest::addColumn<QString>("code");
        // Runs before the delete, so that a document names the product at the moment remove checks
        // for use.
        QTest::addColumn<QString>("namedBy"); // an SQL insert naming the product, or empty
        QTest::addColumn<ServiceInventory::DeleteResult>("result");
        using R = ServiceInventory::DeleteResult;
        // The demo's own receptions already name 00000003.
        QTest::newRow("received in the demo") << "00000003" << QString() << R::InUse;
        QTest::newRow("named by a budget line")
            << "00000009"
            << "INSERT INTO k9DetalleOperaciones (FDI_CODIGO, FDI_FROMK9) VALUES ('00000009', 0)" << R::InUse;
        QTest::newRow("named by an appointment")
            << "00000009" << "INSERT INTO k9RMACitas (RMC_CODPRO, RMC_FROMK9) VALUES ('00000009', 0)" << R::InUse;
        // The same code in the host inventory is another product.
        QTest::newRow("a host product with its code")
            << "00000009" << "INSERT INTO k9RMACitas (RMC_CODPRO, RMC_FROMK9) VALUES ('00000009', 1)" << R::Deleted;
        QTest::newRow("named by nothing") << "00000011" << QString() << R::Deleted;
    }
    void deletingAProduct()
    {
        QFETCH(QString, code);
        QFETCH(QString, namedBy);
        QFETCH(ServiceInventory::DeleteResult, result);
        if (!namedBy.isEmpty())
            QVERIFY(m_workspace.rma()->exec(namedBy));
        ServiceInventory inv;
        inv.startEdit();
        const bool deleted = result == ServiceInventory::DeleteResult::Deleted;
        // Only the deleting rows queue an answer. A product in use is refused before the
        // confirmation question is asked, as the expected texts show.
        if (deleted)
            m_messages.queueAnswers({Answer::Yes});
        QCOMPARE(inv.remove(code), result);
        QCOMPARE(m_messages.texts(), deleted ? QStringList{QStringLiteral("Eliminar registro. Confirme su selección?")}
                                             : QStringList{QStringLiteral("El producto está en uso; no se puede eliminar.")});
        QCOMPARE(rowsWithCode(code), deleted ? 0 : 1);
        // remove leaves the edit mode as it found it, both when it deletes and when it refuses.
        QCOMPARE(inv.mode(), ServiceInventory::Mode::Edit);
    }

    void aDeleteAnsweredNoKeepsTheRecord()
    {
        ServiceInventory inv;
        // No mode is started: remove still asks its question and honours the No.
        m_messages.queueAnswers({Answer::No});
        QCOMPARE(inv.remove(QStringLiteral("00000011")), ServiceInventory::DeleteResult::Declined);
        QCOMPARE(rowsWithCode(QStringLiteral("00000011")), 1);
        // An unknown code returns NotFound before any question, since the only queued answer was
        // already used.
        QCOMPARE(inv.remove(QStringLiteral("NOEXISTE")), ServiceInventory::DeleteResult::NotFound);
    }

    void aFailedDeleteSaysSo()
    {
        QVERIFY(m_workspace.rma()->exec(QStringLiteral(
            "CREATE TRIGGER keep BEFORE DELETE ON k9RMAInventario BEGIN SELECT RAISE(ABORT, 'bloqueado'); END")));
        ServiceInventory inv;
        inv.startEdit();
        QVERIFY(inv.show(QStringLiteral("00000011")));
        QCOMPARE(inv.comboEntries().size(), 1);
        m_messages.queueAnswers({Answer::Yes});
        // The engine's text goes to a Qt warning, while the user sees only the fixed text checked
        // below.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("bloqueado")));
        QCOMPARE(inv.remove(QStringLiteral("00000011")), ServiceInventory::DeleteResult::Failed);
        QCOMPARE(m_messages.texts().last(), QStringLiteral("Error al eliminar registro."));
        QCOMPARE(m_messages.entries().last().kind, MessageKind::Error);
        QCOMPARE(rowsWithCode(QStringLiteral("00000011")), 1);
        // A failed delete keeps the record's entry in the combo.
        QCOMPARE(inv.comboEntries().size(), 1);
        QVERIFY(m_workspace.rma()->exec(QStringLiteral("DROP TRIGGER keep")));
        m_messages.queueAnswers({Answer::Yes});
        QCOMPARE(inv.remove(QStringLiteral("00000011")), ServiceInventory::DeleteResult::Deleted);
        QVERIFY(inv.comboEntries().isEmpty()); // a deleted record leaves the product combo
    }

    // Another workstation receives the product while the question is open: checked again
    // under the write lock, the delete is refused.
    void aProductReceivedWhileAskingIsKept()
    {
        ServiceInventory inv;
        m_messages.queueAnswers({Answer::Yes});
        m_messages.whileAsking = [this](const QString &) {
            // A second connection to the same database file stands in for another workstation. Its
            // insert succeeds while the question is open, so remove holds no write lock during the
            // question.
            auto other = Database::open(paths().DirRMA, Database::OpenMode::Existing);
            QVERIFY(other->exec(QStringLiteral("INSERT INTO k9DetalleRecepcion (RMD_CODPRODUCTO, RMD_FROMK9) "
                                               "VALUES ('00000011', 0)")));
        };
        // Although the answer was Yes, the use check made again after the question finds the new
        // reception line and refuses.
        QCOMPARE(inv.remove(QStringLiteral("00000011")), ServiceInventory::DeleteResult::InUse);
        QCOMPARE(m_messages.texts().last(), QStringLiteral("El producto está en uso; no se puede eliminar."));
        QCOMPARE(rowsWithCode(QStringLiteral("00000011")), 1);
    }
};

// The inventory is tested without widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestServiceInventory)
#include "tst_serviceinventory.moc"
