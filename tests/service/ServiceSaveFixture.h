/*
 * Sets up a throwaway company for the save tests and drives documents through it. create() must
 * run first: it makes a workspace named by the current millisecond under a temporary directory,
 * opens the rma and data stores separately, sets the global tax defaults and the module options,
 * resets the payment, print, random and message scripts, and inserts the master rows and the RMA.
 * open(), addLine()/addEntry(), answers() and run() then build a document and save it through
 * ServiceSave, which uses the fixture's own payment, prints and random. dump(), value(), count()
 * and money() read the stores back, so a test can compare them before and after a save.
 */
#pragma once

// A small company for the budget/service save tests: an empty workspace with petty-cash box 1
// (correlative 5), a customer, a technician, a supplier and the RMA 00000031 ("Recibido",
// advance 0, revision charge 10 + tax) with two received items; documents are opened on it
// and given lines as a clerk would. Payment, print and random numbers are scripted.
#include "core/BlobImages.h"
#include "core/Globals.h"
#include "data/Catalog.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "service/ServiceDocument.h"
#include "service/ServiceSave.h"
#include "support/MoneyLiterals.h"
#include "support/ReceptionStandIns.h"
#include "support/StrictMessages.h"
#include "workspace/WorkspaceBuilder.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace k9::test {

// The deposit number that create() places in opts.FC_DEPOSITOSERV.
constexpr int kServiceDeposit = 2;
// The default RMA for reception(), open() and setAdvance(); its item keys become 311 and 312.
const QString kRma = QStringLiteral("00000031");

// Random numbers in the order the test gives them (then 1, 2, 3, ...).
class ScriptedRandom : public RandomSource
{
public:
    // Records each bound it is asked for, in order, and returns the queued numbers first, then 1,
    // 2, 3 and so on. The bound is only recorded, never applied to the value returned.
    qint64 below(qint64 bound) override
    {
        bounds << bound;
        return numbers.isEmpty() ? ++m_next : numbers.takeFirst();
    }
    QList<qint64> numbers;
    QList<qint64> bounds;

private:
    // Counts only the numbers not taken from the queue: with numbers = {7}, three calls return 7,
    // 1 and 2.
    qint64 m_next = 0;
};

class SaveFixture
{
public:
    // QTemporaryDir removes its directory when the fixture is destroyed, taking the workspace with
    // it.
    QTemporaryDir root;
    std::unique_ptr<workspace::Dirs> dirs;
    std::shared_ptr<Database> rma;
    std::shared_ptr<Database> data;
    ModuleOptions opts;
    StrictMessages messages;
    ScriptedPayment payment;
    KeptPrints prints;
    ScriptedRandom random;

    void create()
    {
        // A QVERIFY here returns from create() alone, so callers check QTest::currentTestFailed()
        // before going on.
        QVERIFY(root.isValid());
        const QString path = root.path() + QStringLiteral("/ws") + QString::number(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(workspace::createWorkspace(path));
        dirs = std::make_unique<workspace::Dirs>(path);
        rma = Database::open(dirs->rma, Database::OpenMode::Existing);
        data = Database::open(dirs->data, Database::OpenMode::Existing);
        QVERIFY(rma && data);
        // The petty-cash table for box 1 matches FC_CODECAJACHICA = 1 and the SCajaMaestro row
        // with code 1.
        QVERIFY(createTable(*data, pettyCashTable(1)));
        // taxDefaults() is process-wide state, so each create() sets a 16% rate and the "Bs."
        // symbol again.
        taxDefaults().TasaImpuesto1 = m("16");
        taxDefaults().SimboloMoneda = QStringLiteral("Bs.");
        opts = ModuleOptions();
        opts.FC_DEPOSITOSERV = kServiceDeposit;
        opts.FC_PRECIOPIEZASERV = 1;
        opts.FC_FECHATERMINO = 5;
        opts.FC_CODECAJACHICA = 1;
        opts.FC_ITEMREVISION = QStringLiteral("REV");
        // Assigning fresh objects clears any script or record left over, so create() can run again
        // on the same fixture.
        payment = ScriptedPayment();
        prints = KeptPrints();
        random = ScriptedRandom();
        messages.restart();

        // Box 1 starts at correlative 5.
        insert(*data, QStringLiteral("SCajaMaestro"), {{QStringLiteral("FMC_CODE"), 1}, {QStringLiteral("FMC_CORRELATIVO"), 5}});
        insert(*data, QStringLiteral("SClientes"), {{QStringLiteral("FC_CODIGO"), QStringLiteral("C001")},
                                                    {QStringLiteral("FC_DESCRIPCION"), QStringLiteral("Taller Norte")},
                                                    {QStringLiteral("FC_DIRECCION1"), QStringLiteral("Av. Sur 3")},
                                                    {QStringLiteral("FC_RIF"), QStringLiteral("J-1")},
                                                    {QStringLiteral("FC_TELEFONO"), QStringLiteral("555-0100")}});
        insert(*data, QStringLiteral("SVendedores"), {{QStringLiteral("FV_CODIGO"), QStringLiteral("T01")},
                                                      {QStringLiteral("FV_DESCRIPCION"), QStringLiteral("Ana Núñez")}});
        insert(*data, QStringLiteral("SVendedores"), {{QStringLiteral("FV_CODIGO"), QStringLiteral("V07")},
                                                      {QStringLiteral("FV_DESCRIPCION"), QStringLiteral("Luis Pérez")}});
        insert(*data, QStringLiteral("SProveedor"), {{QStringLiteral("FP_CODIGO"), QStringLiteral("P01")},
                                                     {QStringLiteral("FP_DESCRIPCION"), QStringLiteral("Reparadora Sur")}});
        reception(kRma);
    }

    void insert(Database &db, const QString &table, const FieldValues &values, qint64 *id = nullptr)
    {
        // A failed QVERIFY2 returns only from this helper, and the caller carries on. `id`
        // optionally receives the new row id.
        const Status s = insertRow(db, table, values, id);
        QVERIFY2(s, qPrintable(table + QStringLiteral(": ") + s.message()));
    }
    void exec(Database &db, const QString &sql)
    {
        const Status s = db.exec(sql);
        QVERIFY2(s, qPrintable(sql + QStringLiteral(": ") + s.message()));
    }
    // A received RMA with items <rma>1 and <rma>2 (keys 311, 312 for 00000031).
    void reception(const QString &code, int status = DocStatus::Recibido)
    {
        // Item keys come from the code: "00000031" gives base 310, so the items are 311 and 312,
        // with products EQ-1 and EQ-2 and serials S1 and S2. The header's 11.6 total is the 10
        // revision charge plus 16% tax, and `status` is written to the header and to both items.
        const qint64 base = code.toLongLong() * 10;
        insert(*rma, QStringLiteral("k9Recepcion"),
               {{QStringLiteral("RMA_CODIGO"), code},
                {QStringLiteral("RMA_STATUSDOC"), status},
                {QStringLiteral("RMA_CODCLIENTE"), QStringLiteral("C001")},
                {QStringLiteral("RMA_VENDEDOR"), QStringLiteral("V07")},
                {QStringLiteral("RMA_CONTACTO"), QStringLiteral("Marta Ríos")},
                {QStringLiteral("RMA_TLFCONTACTO"), QStringLiteral("555-0101")},
                {QStringLiteral("RMA_ADELANTO"), QVariant::fromValue(Money())},
                {QStringLiteral("RMA_MONTOBRUTOREV"), QVariant::fromValue(m("10"))},
                {QStringLiteral("RMA_MONTOTOTALREV"), QVariant::fromValue(m("11.6"))},
                {QStringLiteral("RMA_NROPRODUCTOS"), 2},
                {QStringLiteral("RMA_LOG"), QStringLiteral("inicio")}});
        for (int i = 1; i <= 2; ++i)
            insert(*rma, QStringLiteral("k9DetalleRecepcion"),
                   {{QStringLiteral("RMD_CODIGO"), base + i},
                    {QStringLiteral("RMD_CODIGORMA"), code},
                    {QStringLiteral("RMD_CODPRODUCTO"), QStringLiteral("EQ-%1").arg(i)},
                    {QStringLiteral("RMD_FROMK9"), true},
                    {QStringLiteral("RMD_SERIAL"), QStringLiteral("S%1").arg(i)},
                    {QStringLiteral("RMD_CANTIDAD"), 1},
                    {QStringLiteral("RMD_STATUS"), status},
                    {QStringLiteral("RMD_DETALLE2"), QStringLiteral("No enciende")}});
    }
    void setAdvance(const char *advance, const QString &code = kRma)
    {
        // The advance is bound as Money's raw integer; money() reads it back with Money::fromRaw.
        QVERIFY(rma->exec(QStringLiteral("UPDATE k9Recepcion SET RMA_ADELANTO = ? WHERE RMA_CODIGO = ?"),
                          {QVariant::fromValue<qlonglong>(m(advance).raw()), code}));
    }

    // A document of `mode` attached to `code` (a new one unless the RMA has one).
    std::unique_ptr<ServiceDocument> open(ServiceMode mode, const QString &code = kRma)
    {
        // The document is given paths rather than the fixture's handles and opens them itself.
        auto doc = std::make_unique<ServiceDocument>(mode, opts, dirs->rma, dirs->data);
        // QVERIFY and QCOMPARE expand to a bare return, which needs a void function. The lambda
        // lets open() still return the document after a failed check.
        [&] {
            QVERIFY(doc->open());
            QCOMPARE(doc->attachTyped(code), ServiceDocument::Attach::Opened);
        }();
        return doc;
    }
    // A line on product `product` with a part `code` at `price` (cost 40), then its status.
    static void addLine(ServiceDocument &doc, int product, const char *price, int status,
                        const QString &code = QStringLiteral("FUE-10"), const QString &service = QStringLiteral("Cambio"))
    {
        LineEntry e;
        e.technicianCode = QStringLiteral("T01");
        e.technicianName = QStringLiteral("Ana Núñez");
        e.partCode = code;
        e.partDescription = QStringLiteral("Fuente");
        e.service = service;
        e.fault = QStringLiteral("No enciende");
        e.price = m(price);
        e.cost = m("40");
        // Always technician T01, cost 40 and description "Fuente"; only the part code, service,
        // price and status vary.
        addEntry(doc, product, e, status);
    }
    static void addEntry(ServiceDocument &doc, int product, const LineEntry &e, int status, const QString &supplier = QString())
    {
        doc.lines().selectProduct(product);
        QVERIFY(doc.lines().insert(e));
        // The status goes on the last shown row, so this expects insert() to have appended the new
        // line at the end.
        const int row = int(doc.lines().shownLines().size()) - 1;
        StatusChoice choice;
        choice.status = status;
        // A non-empty supplier makes the line an outside party; the supplier name is always
        // "Reparadora Sur", the name of P01.
        choice.outsideParty = !supplier.isEmpty();
        choice.supplierCode = supplier;
        choice.supplierName = QStringLiteral("Reparadora Sur");
        QVERIFY(doc.lines().applyStatus(row, choice));
    }

    ServiceSaveOutcome run(ServiceDocument &doc, ServiceCommand command)
    {
        // A new ServiceSave for each run, sharing the fixture's payment, prints and random, so
        // their scripts carry over between runs.
        ServiceSave save(doc, payment, prints, random);
        return save.run(command);
    }
    // Questions answered in order.
    void answers(const QList<bool> &yes)
    {
        // true becomes Answer::Yes and false becomes Answer::No, queued in the order the questions
        // will be asked.
        QList<Answer> a;
        for (const bool y : yes)
            a << (y ? Answer::Yes : Answer::No);
        messages.queueAnswers(a);
    }

    QVariant value(Database &db, const QString &sql, const QVariantMap &values = {})
    {
        Query q(db);
        const Status s = q.run(sql, values);
        // Gives an invalid QVariant on a failed query or no rows, which count() turns into 0 and
        // money() into a zero amount.
        if (!s || !q.next())
            return QVariant();
        return q.value(0);
    }
    qint64 count(Database &db, const QString &table)
    {
        return value(db, QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }
    // Every row of the tables a save writes, as text: equal dumps mean nothing was written.
    QStringList dump()
    {
        QStringList rows;
        const auto all = [&](Database &db, const QString &table) {
            Query q(db);
            if (!q.run(QStringLiteral("SELECT * FROM ") + table))
                return;
            while (q.next()) {
                QStringList cells;
                // Columns 0 to 99 are read from every table whatever its width. A table whose
                // SELECT fails adds no rows.
                for (int c = 0; c < 100; ++c)
                    cells << q.value(c).toString();
                rows << table + u':' + cells.join(u'|');
            }
        };
        // The tables a save writes in the rma store, followed by those in the data store.
        for (const char *t : {"k9Recepcion", "k9DetalleRecepcion", "k9RMAOperaciones", "k9DetalleOperaciones",
                              "k9RMADetalleTerceros", "k9RMAConfig"})
            all(*rma, QString::fromLatin1(t));
        for (const char *t : {"SCajaMayor1", "SCajaMaestro", "SOperacionInv", "SDetalleVenta", "Sseriales"})
            all(*data, QString::fromLatin1(t));
        return rows;
    }
    Money money(Database &db, const QString &sql, const QVariantMap &values = {})
    {
        return Money::fromRaw(value(db, sql, values).toLongLong());
    }
};

} // namespace k9::test
