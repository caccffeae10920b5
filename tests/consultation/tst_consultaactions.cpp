// The consultation's pop-up commands without the window, on a copy of the demo company with a
// few receptions of their own: which operation each command opens, what its window is given,
// the write-backs (all or nothing) and the annulment.
#include "core/BlobImages.h"
#include "core/CodeLists.h"
#include "core/Globals.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "queries/consultation/ConsultaActions.h"
#include "service/ContactLog.h"
#include "support/DemoCopy.h"
#include "support/MoneyLiterals.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"

#include <QtTest>

using namespace k9;
using namespace k9::test;

namespace {

// Runs `sql` with the named values and returns the first column of the first row. A failed query
// and a query with no rows both give a null QVariant, so callers that read toString or toInt get
// an empty string or zero instead of an error.
QVariant scalar(Database &db, const QString &sql, const QVariantMap &values = {})
{
    Query q(db);
    if (!q.run(sql, values) || !q.next())
        return QVariant();
    return q.value(0);
}

// A reception of the fixture: its row as the consultation lists it.
struct Reception
{
    // The document as a consultation row holds it. insertRow fills its key with the new row's
    // RMA_AUTOINC, which every later lookup of the document goes by.
    TDoc doc;
    // The first item of the reception, used as the row's selected item.
    TProductos item;
};

} // namespace

// Each slot gets a fresh copy of the demo company in init and builds its receptions with the
// helpers below. It then drives ConsultaActions with m_messages answering in place of the dialogs,
// and checks both what the actions return and what ends up stored.
class TestConsultaActions : public QObject
{
    Q_OBJECT

    StrictMessages m_messages;
    // Declared after m_messages, so it is constructed after it and destroyed before it, since it
    // holds its address.
    MessageSinkGuard m_guard{&m_messages};
    // Rebuilt by init for each slot so no test sees another's writes or triggers. It is reset in
    // cleanup only after the database that lives in it.
    std::unique_ptr<ScratchDir> m_dir;
    // Shared with every ConsultaActions a test builds, and with the helpers that seed and read
    // rows.
    std::shared_ptr<Database> m_db;
    QString m_client;     // a client of the demo
    QString m_clientName;
    QString m_employee;   // an employee of the demo
    QString m_employeeName;
    // Bumped by each reception and not reset by init, so it keeps growing across slots. It numbers
    // generated codes, serials and operation documents; tests read it right after the reception
    // they made.
    int m_next = 0;

    // A stored reception in `status` with one item (serial "SER-<n>", reason "Reparación"),
    // the contact "Ana Pérez", and the client of the demo unless `client` says otherwise.
    Reception reception(int status, const QString &code = QString(), const QString &client = QString())
    {
        Reception r;
        ++m_next;
        // Without a code the number is "9" and the counter zero-padded to seven digits: the third
        // reception gets "90000003". A given code such as "ANULADO" is stored as is, even if
        // another row already has it.
        r.doc.receptionNumber = code.isEmpty() ? QStringLiteral("9%1").arg(m_next, 7, 10, QChar(u'0')) : code;
        r.doc.status = status;
        // Only a null string picks the demo client. An empty but non-null code would be stored as
        // given.
        r.doc.customerCode = client.isNull() ? m_client : client;
        r.doc.salespersonCode = m_employee;
        r.doc.contact = QStringLiteral("Ana Pérez");
        r.doc.contactPhone = QStringLiteral("0414-5550000");
        // The row starts with no operation; operation() sets the type when the row takes one.
        r.doc.operationType = OperationType::SinOperacion;
        // Revision 15.50 and advance 5 are what the history test expects back. The log starts as
        // "log <number>" so the approval test can compare the appended text exactly. insertRow
        // writes the new key into r.doc.key.
        const Status s = insertRow(*m_db, QStringLiteral("k9Recepcion"),
                                   {{QStringLiteral("RMA_CODIGO"), r.doc.receptionNumber},
                                    {QStringLiteral("RMA_STATUSDOC"), status},
                                    {QStringLiteral("RMA_CODCLIENTE"), r.doc.customerCode},
                                    {QStringLiteral("RMA_VENDEDOR"), m_employee},
                                    {QStringLiteral("RMA_CONTACTO"), r.doc.contact},
                                    {QStringLiteral("RMA_TLFCONTACTO"), r.doc.contactPhone},
                                    {QStringLiteral("RMA_MONTOTOTALREV"), QVariant::fromValue(m("15.50"))},
                                    {QStringLiteral("RMA_ADELANTO"), QVariant::fromValue(m("5"))},
                                    {QStringLiteral("RMA_LOG"), QStringLiteral("log ") + r.doc.receptionNumber}},
                                   &r.doc.key);
        // A failed insert only warns. The test goes on and fails on its later checks.
        if (!s)
            qWarning("%s", qPrintable(s.message()));
        // The item's serial carries the same counter as the code, e.g. "SER-3".
        r.item = addItem(r.doc, QStringLiteral("SER-%1").arg(m_next));
        return r;
    }
    // Stores one item of product EQ-0001 with reason Reparación under the document's key and code,
    // with the document's status as the item's status. It returns the item as a row would show it,
    // with the new key.
    TProductos addItem(const TDoc &doc, const QString &serial)
    {
        TProductos item;
        item.documentKey = doc.key;
        item.receptionNumber = doc.receptionNumber;
        item.productCode = QStringLiteral("EQ-0001");
        // An empty serial stays empty in RMD_SERIAL while the returned item shows "S/N", as a list
        // row does. The history test relies on this split to see that the window gets the stored
        // value.
        item.serial = serial.isEmpty() ? QStringLiteral("S/N") : serial;
        item.reasonCode = Reason::Reparacion;
        const Status s = insertRow(*m_db, QStringLiteral("k9DetalleRecepcion"),
                                   {{QStringLiteral("RMD_AUTOINCRMA"), doc.key},
                                    {QStringLiteral("RMD_CODIGORMA"), doc.receptionNumber},
                                    {QStringLiteral("RMD_CODPRODUCTO"), item.productCode},
                                    {QStringLiteral("RMD_SERIAL"), serial},
                                    {QStringLiteral("RMD_FROMK9"), true},
                                    {QStringLiteral("RMD_RAZON"), int(Reason::Reparacion)},
                                    {QStringLiteral("RMD_STATUS"), doc.status}},
                                   &item.itemKey);
        if (!s)
            qWarning("%s", qPrintable(s.message()));
        return item;
    }
    // An operation of `type` of the reception; the row takes it when its status names it.
    qint64 operation(Reception &r, int type, int payment = OperationStatus::PorTotalizar, bool takenByRow = true)
    {
        qint64 key = 0;
        // Each operation is stored unapproved and not contacted, with gross 100 and tax 16. The
        // service amount 116 checked in the history test matches 100 plus 16.
        const Status s = insertRow(*m_db, QStringLiteral("k9RMAOperaciones"),
                                   {{QStringLiteral("FRI_DOCRMA"), r.doc.receptionNumber},
                                    {QStringLiteral("FRI_TIPO"), type},
                                    {QStringLiteral("FRI_DOCUMENTO"), QStringLiteral("D%1-%2").arg(m_next).arg(type)},
                                    {QStringLiteral("FRI_STATUS"), payment},
                                    {QStringLiteral("FRI_APROBADO"), false},
                                    {QStringLiteral("FRI_STATUSCONTACTO"), false},
                                    {QStringLiteral("FRI_TOTALBRUTO"), QVariant::fromValue(m("100"))},
                                    {QStringLiteral("FRI_IMPUESTOMONTO"), QVariant::fromValue(m("16"))}},
                                   &key);
        if (!s)
            qWarning("%s", qPrintable(s.message()));
        // Only an operation the row takes sets the row's type, number and budget state. With
        // takenByRow false it sits in the table behind the row, like a budget behind a service
        // order.
        if (takenByRow) {
            r.doc.operationType = type;
            r.doc.operationNumber = QStringLiteral("D%1-%2").arg(m_next).arg(type);
            r.doc.budgetState = payment;
        }
        return key;
    }
    // Reads one column of an operation by its key. `field` is joined into the SQL text, so it must
    // be a plain column name.
    QVariant operationField(qint64 key, const QString &field)
    {
        return scalar(*m_db, QStringLiteral("SELECT ") + field + QStringLiteral(" FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = :k"),
                      {{QStringLiteral(":k"), key}});
    }
    // Looked up by key, not by code, so two documents that share the code "ANULADO" each read
    // their own log.
    QString logOf(const TDoc &doc)
    {
        return scalar(*m_db, QStringLiteral("SELECT RMA_LOG FROM k9Recepcion WHERE RMA_AUTOINC = :k"),
                      {{QStringLiteral(":k"), doc.key}}).toString();
    }
    // Any UPDATE on `table` now aborts with 'disco lleno', while inserts and reads still work. The
    // trigger lives in the scratch copy and goes with it; its fixed name allows one such table per
    // test.
    void failUpdatesOf(const QString &table)
    {
        QVERIFY(m_db->exec(QStringLiteral("CREATE TRIGGER fail_update BEFORE UPDATE ON ") + table
                           + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")));
    }

private slots:
    void init()
    {
        // Starts the message record over, so each slot's checks see only its own messages.
        m_messages.restart();
        m_dir = std::make_unique<ScratchDir>();
        // A fresh copy of the demo company per slot.
        QVERIFY(copyDemoWorkspace(m_dir->path()));
        // The workspace must load as Ready before paths() gives the module and data directories
        // used next.
        QCOMPARE(loadWorkspace(m_dir->path()), StartupResult::Ready);
        // One connection over both directories, so the k9 tables and company tables such as
        // SClientes and SVendedores are reached through m_db.
        m_db = Database::openModuleAndData(paths().DirRMA, paths().DirDatos);
        QVERIFY(m_db);
        Query q(*m_db);
        // The first client and the first employee by code are the ones every reception uses. Their
        // names are kept to compare with what the history window is given.
        QVERIFY(q.run(QStringLiteral("SELECT FC_CODIGO, FC_DESCRIPCION FROM SClientes ORDER BY FC_CODIGO")) && q.next());
        m_client = q.text(QStringLiteral("FC_CODIGO"));
        m_clientName = q.text(QStringLiteral("FC_DESCRIPCION"));
        QVERIFY(q.run(QStringLiteral("SELECT FV_CODIGO, FV_DESCRIPCION FROM SVendedores ORDER BY FV_CODIGO")) && q.next());
        m_employee = q.text(QStringLiteral("FV_CODIGO"));
        m_employeeName = q.text(QStringLiteral("FV_DESCRIPCION"));
        // Finishes the read before the tests use the same connection.
        q.finish();
    }
    void cleanup()
    {
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
        // The database is released before the directory holding its files.
        m_db.reset();
        m_dir.reset();
    }

    // ---- "&Ver" ---------------------------------------------------------------------------

    void viewWithoutItemAsksForOne()
    {
        // A null item makes itemChosen refuse, with the single prompt asking for an item.
        ConsultaActions actions(m_db, m_messages);
        QVERIFY(!actions.itemChosen(nullptr));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Seleccione un ítem a ver.")});
    }

    // Which operation "Presupuesto" and "Garantía y/o Servicio" open, by the document's status
    // and the operations it has (-1: none opens and the message says why).
    void viewOpensTheOperationTheStatusNames_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<int>>("kinds"); // created in this order; the first the row's kind
        QTest::addColumn<int>("opened");
        const int service = int(ConsultaView::Service);
        const int budget = int(ConsultaView::Budget);
        // The opened kind is the one the status names, not the row's own. Finished (7) with kinds
        // {4, 2} has row type 4, yet opens the warranty 2; delivered (8) with {4, 1} opens the
        // service order 1.
        QTest::newRow("in service") << service << 4 << QList<int>{1} << 1;
        QTest::newRow("in warranty") << service << 5 << QList<int>{2} << 2;
        QTest::newRow("in G&S") << service << 6 << QList<int>{4} << 4;
        QTest::newRow("finished, warranty and G&S") << service << 7 << QList<int>{4, 2} << 2;
        QTest::newRow("delivered, G&S and service") << service << 8 << QList<int>{4, 1} << 1;
        QTest::newRow("returned, G&S only") << service << 9 << QList<int>{4} << 4;
        // Nothing opens for status 4 without an operation, for statuses 2 and 3 even with a budget
        // stored, or for annulled (10) even with an order.
        QTest::newRow("in service without the order") << service << 4 << QList<int>{} << -1;
        QTest::newRow("received") << service << 2 << QList<int>{} << -1;
        QTest::newRow("budgeted") << service << 3 << QList<int>{3} << -1;
        QTest::newRow("annulled with an order") << service << 10 << QList<int>{1} << -1;
        // The budget view opens the budget 3 even when the row shows the service order 1 made
        // first, and finds none when only an order exists.
        QTest::newRow("budget of a finished one") << budget << 7 << QList<int>{1, 3} << 3;
        QTest::newRow("no budget") << budget << 4 << QList<int>{1} << -1;
    }
    void viewOpensTheOperationTheStatusNames()
    {
        QFETCH(int, view);
        QFETCH(int, status);
        QFETCH(QList<int>, kinds);
        QFETCH(int, opened);
        Reception r = reception(status);
        QHash<int, qint64> keys;
        // Maps each kind to its stored key. Only the first kind is taken by the row; the rest sit
        // behind it.
        for (int i = 0; i < kinds.size(); ++i)
            keys[kinds[i]] = operation(r, kinds[i], OperationStatus::PorTotalizar, i == 0);

        ConsultaActions actions(m_db, m_messages);
        const auto shown = actions.historyView(ConsultaView(view), r.doc, r.item);
        if (opened < 0) {
            QVERIFY(!shown);
            // The message depends only on the view asked for, not on why nothing opened.
            QCOMPARE(m_messages.texts(),
                     QStringList{view == int(ConsultaView::Budget)
                                     ? QStringLiteral("El documento no posee presupuesto.")
                                     : QStringLiteral("El producto seleccionado no posee Doc. de Garantía y/o Servicio.")});
            return;
        }
        QVERIFY(shown);
        QVERIFY(m_messages.texts().isEmpty());
        // Checked by key, which proves the right operation among the document's several, not just
        // one of the right type.
        QCOMPARE(shown->operation.key, keys.value(opened));
        QCOMPARE(shown->input.operationType, opened);
        // A budget (3) opens in BudgetItem mode; any other opened kind opens in ServiceItem mode.
        QCOMPARE(shown->input.mode, opened == 3 ? HistoryMode::BudgetItem : HistoryMode::ServiceItem);
    }

    // What the history window is given: the stored item (not the row's "S/N"), the heading,
    // the client (or the document's contact when the client is gone), the employee, the amounts
    // and the reason.
    void viewHandsTheDocumentToTheHistoryWindow_data()
    {
        QTest::addColumn<bool>("clientKnown");
        QTest::newRow("client of the company") << true;
        QTest::newRow("client missing") << false;
    }
    void viewHandsTheDocumentToTheHistoryWindow()
    {
        QFETCH(bool, clientKnown);
        // "NOEXISTE" is not in SClientes, so the document's contact must stand in for the client.
        Reception r = reception(DocStatus::EnServicio, QString(), clientKnown ? QString() : QStringLiteral("NOEXISTE"));
        // A second item without a serial: the row shows "S/N", but the window must get the stored
        // empty serial.
        const TProductos noSerial = addItem(r.doc, QString());
        // Made right after the reception, so its number is "D<m_next>-1", checked below.
        operation(r, OperationType::Servicio);

        ConsultaActions actions(m_db, m_messages);
        const auto shown = actions.historyView(ConsultaView::Service, r.doc, noSerial);
        QVERIFY(shown);
        const HistoryInput &in = shown->input;
        // Empty, although noSerial.serial is "S/N": the window reads the stored item.
        QCOMPARE(in.serial, QString());
        // itemCode carries the item's key, not its product code.
        QCOMPARE(in.itemCode, noSerial.itemKey);
        QCOMPARE(in.rma, r.doc.receptionNumber);
        QCOMPARE(in.productCode, QStringLiteral("EQ-0001"));
        QVERIFY(in.fromHost);
        // A ProductHistory given the same input builds the heading: a leading space, " Detalle
        // Garantía y/o Servicio - Doc. " and the reception number.
        ProductHistory history(m_db);
        history.input() = in;
        QCOMPARE(history.heading(), QStringLiteral(" Detalle Garantía y/o Servicio - Doc. ") + r.doc.receptionNumber);

        const HistoryParty &p = in.party;
        QCOMPARE(p.operationNumber, QStringLiteral("D%1-1").arg(m_next));
        if (clientKnown) {
            QCOMPARE(p.clientName, m_clientName);
            QCOMPARE(p.address, scalar(*m_db, QStringLiteral("SELECT FC_DIRECCION1 FROM SClientes WHERE FC_CODIGO = :c"),
                                       {{QStringLiteral(":c"), m_client}}).toString());
        } else {
            // With the client missing, the contact name and phone stand in and the address is
            // empty.
            QCOMPARE(p.clientName, QStringLiteral("Ana Pérez"));
            QCOMPARE(p.phone, QStringLiteral("0414-5550000"));
            QCOMPARE(p.address, QString());
        }
        QCOMPARE(p.employeeName, m_employeeName);
        QCOMPARE(p.revisionAmount, m("15.50"));
        // 116 is the operation's gross 100 plus tax 16. Revision 15.50 and advance 5 come from the
        // reception row.
        QCOMPARE(p.serviceAmount, m("116"));
        QCOMPARE(p.advance, m("5"));
        QCOMPARE(p.reasonText, reasonText(Reason::Reparacion));
        // A service view does not allow the status commands; among the cases below only an unpaid
        // budget of a live document does.
        QVERIFY(!shown->statusCommandsAllowed);
    }

    // The approval pop-up: a budget not paid yet, of a document not annulled.
    void approvalIsOfferedForAnUnpaidBudget_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("payment");
        QTest::addColumn<bool>("allowed");
        // Only budgeted (3) and unpaid allows the commands. A paid budget or an annulled (10)
        // document still opens the view, without them.
        QTest::newRow("budgeted, not paid") << 3 << int(OperationStatus::PorTotalizar) << true;
        QTest::newRow("budgeted, paid") << 3 << int(OperationStatus::Totalizado) << false;
        QTest::newRow("annulled document") << 10 << int(OperationStatus::PorTotalizar) << false;
    }
    void approvalIsOfferedForAnUnpaidBudget()
    {
        QFETCH(int, status);
        QFETCH(int, payment);
        QFETCH(bool, allowed);
        Reception r = reception(status);
        operation(r, OperationType::Presupuesto, payment);
        // `shown` is used after the temporary ConsultaActions is gone.
        const auto shown = ConsultaActions(m_db, m_messages).historyView(ConsultaView::Budget, r.doc, r.item);
        QVERIFY(shown);
        QCOMPARE(shown->statusCommandsAllowed, allowed);
    }

    // ---- The approval write-back ------------------------------------------------------------

    // The state written and logged is the one the counts make: FRI_APROBADO always agrees with
    // the log line.
    void approvalWritesTheBudgetAndTheLog_data()
    {
        QTest::addColumn<QString>("windowState");
        QTest::addColumn<int>("waiting");
        QTest::addColumn<int>("approved");
        QTest::addColumn<int>("notApproved");
        QTest::addColumn<QString>("state");
        // The state follows the counts, not the window's text. With none waiting and some
        // approved, "Aprobado" is written even though the window said "En Espera"; 0/0/3 gives "No
        // Aprobado"; two still waiting keep "En Espera".
        QTest::newRow("last line approved one by one") << "En Espera" << 0 << 2 << 1 << "Aprobado";
        QTest::newRow("all approved") << "Aprobado" << 0 << 3 << 0 << "Aprobado";
        QTest::newRow("none approved") << "No Aprobado" << 0 << 0 << 3 << "No Aprobado";
        QTest::newRow("lines still waiting") << "En Espera" << 2 << 1 << 0 << "En Espera";
    }
    void approvalWritesTheBudgetAndTheLog()
    {
        QFETCH(QString, windowState);
        QFETCH(int, waiting);
        QFETCH(int, approved);
        QFETCH(int, notApproved);
        QFETCH(QString, state);
        Reception r = reception(DocStatus::Presupuestado);
        const qint64 budget = operation(r, OperationType::Presupuesto);
        ConsultaActions actions(m_db, m_messages);
        const auto shown = actions.historyView(ConsultaView::Budget, r.doc, r.item);
        QVERIFY(shown);

        HistoryOutcome outcome;
        // A changed outcome is what makes applyApproval write. approvalIsAllOrNothing covers the
        // unchanged case.
        outcome.changed = true;
        outcome.documentState = windowState;
        outcome.waiting = waiting;
        outcome.approved = approved;
        outcome.notApproved = notApproved;
        // A fixed moment, so the date and hour in the log line can be compared exactly.
        const QDateTime at(QDate(2026, 12, 13), QTime(15, 7));
        QVERIFY(actions.applyApproval(r.doc, *shown, outcome, at));
        QVERIFY(m_messages.texts().isEmpty());

        const bool isApproved = state == QStringLiteral("Aprobado");
        // FRI_APROBADO is true only for "Aprobado"; the contact flag is set in every row of the
        // table.
        QCOMPARE(operationField(budget, QStringLiteral("FRI_APROBADO")).toBool(), isApproved);
        QCOMPARE(operationField(budget, QStringLiteral("FRI_STATUSCONTACTO")).toBool(), true);
        // applyApproval updates the row passed in as well as the stored budget.
        QCOMPARE(r.doc.approved, isApproved);
        QVERIFY(r.doc.contacted);
        // The old log, a blank line, then a heading with the state upper-cased, budget "D<n>-3",
        // the date as dd/MM/yyyy and the hour in the regional short format. Five detail lines
        // follow, each ending in a period and joined by CRLF; payment reads "Por Totalizar" as the
        // budget was made unpaid.
        const QString expected = QStringLiteral("log ") + r.doc.receptionNumber + QStringLiteral("\r\n\r\n- RMA PRESUPUESTO ")
                                 + state.toUpper() + QStringLiteral(" : Doc.D%1-3 / Fecha 13/12/2026 - Hora ").arg(m_next)
                                 + at.time().toString(regional().shortTimeFormat)
                                 + QStringLiteral("\r\n      * Estado Pago        : Por Totalizar.")
                                 + QStringLiteral("\r\n      * Estado Doc.        : ") + state + u'.'
                                 + QStringLiteral("\r\n      * Items En Espera    : %1.").arg(waiting)
                                 + QStringLiteral("\r\n      * Items Aprobado     : %1.").arg(approved)
                                 + QStringLiteral("\r\n      * Items No Aprobados : %1.").arg(notApproved);
        QCOMPARE(logOf(r.doc), expected);
    }

    // The log line cannot be written: the budget keeps its approval and contact flag, the row
    // its values; a window closed without a change writes nothing at all.
    void approvalIsAllOrNothing_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("logFails");
        QTest::newRow("log write fails") << true << true;
        QTest::newRow("nothing changed") << false << false;
    }
    void approvalIsAllOrNothing()
    {
        QFETCH(bool, changed);
        QFETCH(bool, logFails);
        Reception r = reception(DocStatus::Presupuestado);
        const qint64 budget = operation(r, OperationType::Presupuesto);
        ConsultaActions actions(m_db, m_messages);
        const auto shown = actions.historyView(ConsultaView::Budget, r.doc, r.item);
        QVERIFY(shown);
        // Only the reception's update is made to fail. The checks below show the budget's flags
        // are not left written either.
        if (logFails)
            failUpdatesOf(QStringLiteral("k9Recepcion"));
        // A copy of the row, to prove it is left exactly as it was; TDoc must support == for
        // QCOMPARE.
        const TDoc before = r.doc;

        HistoryOutcome outcome;
        outcome.changed = changed;
        outcome.documentState = QStringLiteral("Aprobado");
        outcome.approved = 1;
        // Both cases return false: a failed write, and a window closed without a change.
        QVERIFY(!actions.applyApproval(r.doc, *shown, outcome));
        QCOMPARE(operationField(budget, QStringLiteral("FRI_APROBADO")).toBool(), false);
        QCOMPARE(operationField(budget, QStringLiteral("FRI_STATUSCONTACTO")).toBool(), false);
        QCOMPARE(logOf(r.doc), QStringLiteral("log ") + r.doc.receptionNumber);
        QCOMPARE(r.doc, before);
        if (logFails) {
            // A failed write reports exactly one error; an unchanged window reports nothing.
            QCOMPARE(m_messages.entries().size(), 1);
            QCOMPARE(m_messages.entries().first().kind, MessageKind::Error);
        } else {
            QVERIFY(m_messages.texts().isEmpty());
        }
    }

    // A row that shows the service order keeps its flags when its budget is approved: they are
    // the service order's.
    void approvalOfABudgetBehindTheRowLeavesTheRow()
    {
        Reception r = reception(DocStatus::Finalizado);
        operation(r, OperationType::Servicio);
        // Stored but not taken by the row, which keeps the service order's type, number and budget
        // state.
        const qint64 budget = operation(r, OperationType::Presupuesto, OperationStatus::PorTotalizar, false);
        ConsultaActions actions(m_db, m_messages);
        const auto shown = actions.historyView(ConsultaView::Budget, r.doc, r.item);
        QVERIFY(shown);
        const TDoc before = r.doc;
        HistoryOutcome outcome;
        outcome.changed = true;
        outcome.documentState = QStringLiteral("Aprobado");
        outcome.approved = 1;
        QVERIFY(actions.applyApproval(r.doc, *shown, outcome));
        // The budget itself is approved; only the row, which names the service order, stays as it
        // was.
        QCOMPARE(operationField(budget, QStringLiteral("FRI_APROBADO")).toBool(), true);
        QCOMPARE(r.doc, before);
    }

    // ---- "C&ontacto" ----------------------------------------------------------------------

    void contactOpensTheBudgetOrTheRowsOperation_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<int>>("kinds"); // the first the row's kind
        QTest::addColumn<int>("opened");       // -1: the message
        QTest::addColumn<bool>("readOnly");
        const int budget = int(ConsultaChoice::Budget);
        const int service = int(ConsultaChoice::Service);
        // The budget choice opens the budget even behind a service order, but read-only there. The
        // service choice opens a warranty and refuses a row whose only operation is a budget.
        QTest::newRow("budget of a budgeted one") << budget << 3 << QList<int>{3} << 3 << false;
        QTest::newRow("budget of one in service") << budget << 4 << QList<int>{1, 3} << 3 << true;
        QTest::newRow("no budget") << budget << 2 << QList<int>{} << -1 << false;
        QTest::newRow("warranty of one in warranty") << service << 5 << QList<int>{2} << 2 << false;
        QTest::newRow("service of a budgeted one") << service << 3 << QList<int>{3} << -1 << false;
    }
    void contactOpensTheBudgetOrTheRowsOperation()
    {
        QFETCH(int, choice);
        QFETCH(int, status);
        QFETCH(QList<int>, kinds);
        QFETCH(int, opened);
        QFETCH(bool, readOnly);
        Reception r = reception(status);
        QHash<int, qint64> keys;
        for (int i = 0; i < kinds.size(); ++i)
            keys[kinds[i]] = operation(r, kinds[i], OperationStatus::PorTotalizar, i == 0);
        // contactView needs only the choice and the document, not an item.
        const auto shown = ConsultaActions(m_db, m_messages).contactView(ConsultaChoice(choice), r.doc);
        if (opened < 0) {
            QVERIFY(!shown);
            QCOMPARE(m_messages.texts(), QStringList{choice == int(ConsultaChoice::Budget)
                                                         ? QStringLiteral("RMA seleccionado no posee Presupuesto.")
                                                         : QStringLiteral("RMA seleccionado no posee Doc. de Garantia y/o Servicio.")});
            return;
        }
        QVERIFY(shown);
        QCOMPARE(shown->operation.key, keys.value(opened));
        QCOMPARE(shown->readOnly, readOnly);
        // The heading depends only on the choice and starts with a space. Name and phone come from
        // the reception's contact.
        QCOMPARE(shown->heading, choice == int(ConsultaChoice::Budget) ? QStringLiteral(" Llamadas - Presupuesto")
                                                    : QStringLiteral(" Llamadas - Garantia y/o Servicios"));
        QCOMPARE(shown->contactName, QStringLiteral("Ana Pérez"));
        QCOMPARE(shown->contactPhone, QStringLiteral("0414-5550000"));
    }

    // The calls and the flag are written to the operation and read back as the call log
    // window gets them; a box left alone and calls not accepted write nothing.
    void contactWriteBackStoresTheCallsAndTheFlag_data()
    {
        QTest::addColumn<bool>("contacted");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("written");
        // Ticking the box alone still writes and sets the flag but stores no calls. Calls are kept
        // only when accepted; with neither, nothing is written and the call returns false.
        QTest::newRow("calls accepted, box ticked") << true << true << true;
        QTest::newRow("box ticked only") << true << false << true;
        QTest::newRow("calls not accepted, box left") << false << false << false;
    }
    void contactWriteBackStoresTheCallsAndTheFlag()
    {
        QFETCH(bool, contacted);
        QFETCH(bool, accepted);
        QFETCH(bool, written);
        Reception r = reception(DocStatus::Presupuestado);
        const qint64 budget = operation(r, OperationType::Presupuesto);
        ConsultaActions actions(m_db, m_messages);
        const auto shown = actions.contactView(ConsultaChoice::Budget, r.doc);
        QVERIFY(shown);
        ConsultaContactResult result;
        result.contacted = contacted;
        result.accepted = accepted;
        // Two calls whose texts hold a semicolon and accented letters, which must read back
        // unchanged.
        result.calls = {{1, QStringLiteral("Llamó el señor; pide presupuesto"), QDateTime(QDate(2026, 12, 1), QTime(0, 0)), 0},
                        {2, QStringLiteral("Aprobará mañana"), QDateTime(QDate(2026, 12, 2), QTime(0, 0)), 0}};
        QCOMPARE(actions.applyContacts(r.doc, *shown, result), written);
        QVERIFY(m_messages.texts().isEmpty());
        // The stored flag and the row's flag are true only when something was written with the box
        // ticked.
        QCOMPARE(operationField(budget, QStringLiteral("FRI_STATUSCONTACTO")).toBool(), written && contacted);
        QCOMPARE(r.doc.contacted, written && contacted);
        // A second contactView reads the calls back from the database rather than from `result`.
        const auto reread = actions.contactView(ConsultaChoice::Budget, r.doc);
        QVERIFY(reread);
        // Compared as whole lists, so TContacto must support ==.
        QCOMPARE(reread->operation.calls, accepted ? result.calls : QList<TContacto>());
    }

    // The operation gone meanwhile, a call the stored calls cannot hold, a failed write: the
    // message, and nothing stored.
    void contactWriteBackFailuresStoreNothing_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        // A vanished operation and a refused character warn; a failed write is reported as an
        // error.
        QTest::newRow("operation gone") << "gone" << int(MessageKind::Warning)
                                        << "No se pudo cambiar los datos de contacto, intente de nuevo.";
        // The expected text names the refused character "€".
        QTest::newRow("character refused") << "character" << int(MessageKind::Warning)
                                            << contactCharacterMessage(QStringLiteral("€"));
        QTest::newRow("write fails") << "write" << int(MessageKind::Error)
                                     << "Error al tratar de cambiar el estatus del contacto, intente de nuevo.";
    }
    void contactWriteBackFailuresStoreNothing()
    {
        QFETCH(QString, trouble);
        QFETCH(int, kind);
        QFETCH(QString, message);
        Reception r = reception(DocStatus::EnGarantia);
        const qint64 key = operation(r, OperationType::Garantia);
        ConsultaActions actions(m_db, m_messages);
        const auto shown = actions.contactView(ConsultaChoice::Service, r.doc);
        QVERIFY(shown);
        // Moving the operation to another reception code makes it gone for this document while its
        // row remains, so the checks below can still read it.
        if (trouble == QStringLiteral("gone"))
            QVERIFY(m_db->exec(QStringLiteral("UPDATE k9RMAOperaciones SET FRI_DOCRMA = 'OTRO' WHERE FRI_AUTOINCREMENT = ?"), {key}));
        if (trouble == QStringLiteral("write"))
            failUpdatesOf(QStringLiteral("k9RMAOperaciones"));
        // The stored calls before the attempt, to prove they are unchanged after it.
        const QVariant before = operationField(key, QStringLiteral("FRI_CONTACTO"));

        ConsultaContactResult result;
        result.contacted = true;
        result.accepted = true;
        // Only the "character" case puts "€" in the text. In the others the failure comes from the
        // trouble set up above.
        result.calls = {{1, trouble == QStringLiteral("character") ? QStringLiteral("Cobrar 20 €") : QStringLiteral("Llamada"),
                         QDateTime(QDate(2026, 12, 1), QTime(0, 0)), 0}};
        // Each case returns false with exactly one message.
        QVERIFY(!actions.applyContacts(r.doc, *shown, result));
        QCOMPARE(m_messages.texts(), QStringList{message});
        QCOMPARE(int(m_messages.entries().first().kind), kind);
        QCOMPARE(operationField(key, QStringLiteral("FRI_STATUSCONTACTO")).toBool(), false);
        QCOMPARE(operationField(key, QStringLiteral("FRI_CONTACTO")), before);
        QVERIFY(!r.doc.contacted);
    }

    // ---- "&Log RMA" and "Seguimiento y Tareas" ----------------------------------------------

    // Two pending documents annulled: both are "ANULADO", each row opens its own log.
    void logOfAnAnnulledPendingDocumentIsItsOwn()
    {
        // Both documents share the code "ANULADO", so each lookup must go by key.
        Reception first = reception(DocStatus::Anulado, QStringLiteral("ANULADO"));
        Reception second = reception(DocStatus::Anulado, QStringLiteral("ANULADO"));
        ConsultaActions actions(m_db, m_messages);
        // The second is checked first, so a lookup that took the first match by code would give
        // one of them the wrong log.
        for (const Reception *r : {&second, &first}) {
            const auto shown = actions.logView(r->doc);
            QVERIFY(shown);
            // logView yields a log-only source, and a TrackingSession opened on it reads the
            // stored log.
            QVERIFY(shown->logOnly);
            TrackingSession session(m_db, shown->source);
            QVERIFY(session.open(m_messages));
            QCOMPARE(session.log(), logOf(r->doc));
            // The title quotes the shared code, the same for both.
            QCOMPARE(session.title(), QStringLiteral(" Doc. RMA \"ANULADO\""));
        }
        QVERIFY(m_messages.texts().isEmpty());
    }

    void trackingOpensTheOperationWithItsDate_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("kind");   // the row's operation; 0: none
        QTest::addColumn<bool>("dated"); // the operation has a last note
        QTest::addColumn<QString>("message");
        const int budget = int(ConsultaChoice::Budget);
        const int service = int(ConsultaChoice::Service);
        QTest::newRow("budget, dated") << budget << 3 << 3 << true << QString();
        QTest::newRow("budget, never noted") << budget << 3 << 3 << false << QString();
        QTest::newRow("G&S") << service << 6 << 4 << true << QString();
        QTest::newRow("no budget") << budget << 2 << 0 << false << "El RMA seleccionado no posee presupuesto.";
        QTest::newRow("service of a budgeted one") << service << 3 << 3 << false
                                                   << "El producto seleccionado no posee Doc. de Garantía y/o Servicio.";
    }
    void trackingOpensTheOperationWithItsDate()
    {
        QFETCH(int, choice);
        QFETCH(int, status);
        QFETCH(int, kind);
        QFETCH(bool, dated);
        QFETCH(QString, message);
        Reception r = reception(status);
        if (kind != 0) {
            const qint64 key = operation(r, kind);
            // Stores a note and, when dated, a last-note date of 30/11/2026; otherwise the date is
            // null.
            QVERIFY(m_db->exec(QStringLiteral("UPDATE k9RMAOperaciones SET FRI_SEGUIMIENTO = 'nota', FRI_FECHAULTSEGUI = ?"
                                              " WHERE FRI_AUTOINCREMENT = ?"),
                               {dated ? QVariant(QDateTime(QDate(2026, 11, 30), QTime(0, 0))) : QVariant(), key}));
        }
        const auto shown = ConsultaActions(m_db, m_messages).trackingView(ConsultaChoice(choice), r.doc);
        if (!message.isEmpty()) {
            QVERIFY(!shown);
            QCOMPARE(m_messages.texts(), QStringList{message});
            return;
        }
        QVERIFY(shown);
        QVERIFY(!shown->logOnly);
        TrackingSession session(m_db, shown->source);
        QVERIFY(session.open(m_messages));
        QCOMPARE(session.tracking(), QStringLiteral("nota"));
        const QString head = QStringLiteral(" Doc. RMA \"") + r.doc.receptionNumber + u'"';
        // The title gets the date suffix only when a last-note date is stored. The text has two
        // spaces after "detalle", matched exactly.
        QCOMPARE(session.title(), dated ? head + QStringLiteral(" - Ultimo detalle  ingresado en la fecha 30/11/2026") : head);
    }

    void aDocumentNotFoundOpensNoLog()
    {
        Reception r = reception(DocStatus::Recibido);
        // Same code, but a key no stored row has; both lookups go by key and fail.
        r.doc.key += 1000; // another internal number with the same code
        ConsultaActions actions(m_db, m_messages);
        QVERIFY(!actions.logView(r.doc));
        QVERIFY(!actions.trackingView(ConsultaChoice::Budget, r.doc));
        // One identical message for each of the two calls.
        QCOMPARE(m_messages.texts(), QStringList(2, QStringLiteral("RMA no encontrado, verifique la base de datos.")));
    }

    // ---- "&Anular RMA" --------------------------------------------------------------------

    // The consultation's texts; every item marked; a "PENDIENTE" renamed "ANULADO" while its
    // items keep the code; the operation annulled with it. A budgeted document with neither a
    // service order nor a budget is annulled all the same: there is nothing else to mark.
    void annulmentVoidsTheDocumentAndEveryItem_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("kind"); // 0: none
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("itemStatus");
        // A pending document's items end with status 10, those of other statuses with 9. Only the
        // pending one uses the code "PENDIENTE", which is renamed.
        QTest::newRow("pending") << 1 << "PENDIENTE" << 0 << QString() << 10;
        QTest::newRow("received") << 2 << QString() << 0 << QString() << 9;
        // A budgeted document with a budget or a started service order asks a second question
        // naming that state; with no operation it asks none and is still annulled.
        QTest::newRow("budgeted") << 3 << QString() << 3 << "\" esta presupuestado. Desea anular el documento?" << 9;
        QTest::newRow("budgeted, service order started") << 3 << QString() << 1
                                                         << "\" se encuentra en servicio. Desea anular el documento?" << 9;
        QTest::newRow("budgeted, no operation") << 3 << QString() << 0 << QString() << 9;
    }
    void annulmentVoidsTheDocumentAndEveryItem()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(int, kind);
        QFETCH(QString, question);
        QFETCH(int, itemStatus);
        Reception r = reception(status, code);
        // A second item, so that every item is checked, not just the first.
        addItem(r.doc, QStringLiteral("OTRO-1"));
        // Zero when there is no operation, which skips the final check.
        const qint64 op = kind != 0 ? operation(r, kind) : 0;
        const QString stored = r.doc.receptionNumber;

        // Answers for the confirmation and for the second question where one is asked.
        m_messages.queueAnswers({Answer::Yes, Answer::Yes});
        QVERIFY(ConsultaActions(m_db, m_messages).voidDocument(r.doc));
        QStringList expected{QStringLiteral("Desea anular el documento RMA?")};
        if (!question.isEmpty())
            expected << QStringLiteral("El Doc. RMA \"") + stored + question;
        expected << QStringLiteral("El documento RMA fue anulado.");
        QCOMPARE(m_messages.texts(), expected);

        // Only a pending document's code becomes "ANULADO"; the items keep the stored code, as
        // checked below.
        const QString now = status == DocStatus::Pendiente ? QStringLiteral("ANULADO") : stored;
        QCOMPARE(r.doc.receptionNumber, now);
        QCOMPARE(r.doc.status, int(DocStatus::Anulado));
        // The row's budget state is reset to Ninguno along with the Anulado status.
        QCOMPARE(r.doc.budgetState, int(BudgetState::Ninguno));
        const QVariantMap key{{QStringLiteral(":k"), r.doc.key}};
        QCOMPARE(scalar(*m_db, QStringLiteral("SELECT RMA_CODIGO FROM k9Recepcion WHERE RMA_AUTOINC = :k"), key).toString(), now);
        QCOMPARE(scalar(*m_db, QStringLiteral("SELECT RMA_STATUSDOC FROM k9Recepcion WHERE RMA_AUTOINC = :k"), key).toInt(), 10);
        Query items(*m_db);
        QVERIFY(items.run(QStringLiteral("SELECT RMD_STATUS, RMD_CODIGORMA FROM k9DetalleRecepcion WHERE RMD_AUTOINCRMA = :k"), key));
        int seen = 0;
        while (items.next()) {
            ++seen;
            QCOMPARE(int(items.integer(QStringLiteral("RMD_STATUS"))), itemStatus);
            QCOMPARE(items.text(QStringLiteral("RMD_CODIGORMA")), stored);
        }
        // Both items were found under the document's key.
        QCOMPARE(seen, 2);
        // The annulled document's operation takes the Anulado status.
        if (op != 0)
            QCOMPARE(operationField(op, QStringLiteral("FRI_STATUS")).toInt(), int(OperationStatus::Anulado));
    }

    // Delivered or annulled by another workstation while the question was open: refused, and the
    // row keeps what it showed.
    void annulmentRefusesADocumentChangedMeanwhile_data()
    {
        QTest::addColumn<int>("meanwhile");
        QTest::newRow("delivered") << int(DocStatus::Entregado);
        QTest::newRow("annulled") << int(DocStatus::Anulado);
    }
    void annulmentRefusesADocumentChangedMeanwhile()
    {
        QFETCH(int, meanwhile);
        Reception r = reception(DocStatus::Recibido);
        // A second connection to the module directory plays the other workstation.
        auto other = Database::open(paths().DirRMA, Database::OpenMode::Existing);
        QVERIFY(other);
        // Runs while the confirmation is asked, so the status changes between the user's answer
        // and the write.
        m_messages.whileAsking = [&](const QString &) {
            QVERIFY(other->exec(QStringLiteral("UPDATE k9Recepcion SET RMA_STATUSDOC = ? WHERE RMA_AUTOINC = ?"),
                                {meanwhile, r.doc.key}));
        };
        // One answer only, for the confirmation; no further question is expected.
        m_messages.queueAnswers({Answer::Yes});
        const TDoc before = r.doc;
        QVERIFY(!ConsultaActions(m_db, m_messages).voidDocument(r.doc));
        // The last message says the document can no longer be annulled.
        QCOMPARE(m_messages.texts().last(), QStringLiteral("El Doc. RMA \"") + before.receptionNumber
                                                + QStringLiteral("\" ya no se puede anular: fue anulado o procesado en otra estación."));
        QCOMPARE(r.doc, before);
        // The stored status is the other workstation's, not overwritten.
        QCOMPARE(scalar(*m_db, QStringLiteral("SELECT RMA_STATUSDOC FROM k9Recepcion WHERE RMA_AUTOINC = :k"),
                        {{QStringLiteral(":k"), r.doc.key}}).toInt(),
                 meanwhile);
    }

    void annulmentOfADocumentNotFound()
    {
        Reception r = reception(DocStatus::Recibido);
        // A key no stored row has, under the same code.
        r.doc.key += 1000;
        QVERIFY(!ConsultaActions(m_db, m_messages).voidDocument(r.doc));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("El Doc. RMA \"") + r.doc.receptionNumber
                                                 + QStringLiteral("\" no fue encontrado, verifique la tabla de recepción.")});
    }
};

// QTEST_MAIN builds the application object and runs each private slot, with init before it and
// cleanup after it.
QTEST_MAIN(TestConsultaActions)
#include "tst_consultaactions.moc"
