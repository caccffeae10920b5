// The lookup browser and its operations over a small workspace, with a scripted display.
#include "LookupFixture.h"

#include "core/Messages.h"
#include "data/TableHelpers.h"
#include "support/StrictMessages.h"

#include <QFile>

using namespace k9;
using namespace k9::test;

namespace {

// Pads n with zeros to three digits after a C, so code(7) is "C007" and code(12) is "C012". Keys
// therefore sort in number order up to 999, which the tests that compare ordered key lists depend
// on.
QString code(int n)
{
    return QStringLiteral("C%1").arg(n, 3, 10, QChar(u'0'));
}

} // namespace

// Each test builds its own LookupFixture with a few tables, then drives LookupBrowser directly or
// through BuscarEnLista, BuscarCodigo and BuscarItemRMA. A ScriptedRunner stands in for the
// display: its script inspects the browser and returns the row to choose, and its run count shows
// whether a browser was shown at all.
class LookupBrowserTest : public QObject
{
    Q_OBJECT

private:
    // Collects every message raised during a test, so a test can compare the exact texts and
    // kinds. A test that raises none expects the list to stay empty.
    test::StrictMessages m_messages;
    // Routes messages into m_messages only while it exists. init creates it and cleanup destroys
    // it, so no message escapes to the real sink between tests.
    std::unique_ptr<MessageSinkGuard> m_guard;

    // Customers (code, name, detail, status); the catalogue gives them their name index.
    void addCustomers(LookupFixture &f, const QList<QStringList> &rows)
    {
        // Creates the table before the transaction starts. All inserts then go in one transaction,
        // and its commit is checked. A failed QVERIFY here marks the test failed but only returns
        // from this helper.
        f.create(*f.data, QStringLiteral("SClientes"));
        // Rows with fewer than four entries still insert. value(1) and value(2) give empty
        // strings, and the status falls back to "1", so {code(1), "Ana"} becomes an active
        // customer with an empty detail.
        Transaction transaction(*f.data);
        for (const QStringList &r : rows)
            f.insert(*f.data, QStringLiteral("SClientes"),
                     {{QStringLiteral("FC_CODIGO"), r.value(0)},
                      {QStringLiteral("FC_DESCRIPCION"), r.value(1)},
                      {QStringLiteral("FC_DESCRIPCIONDETALLADA"), r.value(2)},
                      {QStringLiteral("FC_STATUS"), r.value(3, QStringLiteral("1")).toInt()}});
        QVERIFY(transaction.commit());
    }

    // Inserts five receptions, 00000001 to 00000005, each dated on day n. Their status and payment
    // pairs are, in order, 1/2, 4/1, 10/0, 2/2 and 3/1. The status tests below rely on this exact
    // order, for example only 00000004 having status 2 and only 00000005 having status 3.
    void addReceptions(LookupFixture &f)
    {
        f.create(*f.rma, QStringLiteral("k9Recepcion"));
        const QList<std::pair<int, int>> docs{{1, 2}, {4, 1}, {10, 0}, {2, 2}, {3, 1}};
        int n = 0;
        for (const auto &[status, payment] : docs) {
            ++n;
            f.insert(*f.rma, QStringLiteral("k9Recepcion"),
                     {{QStringLiteral("RMA_CODIGO"), QStringLiteral("0000000%1").arg(n)},
                      {QStringLiteral("RMA_CONTACTO"), QStringLiteral("Contacto %1").arg(n)},
                      {QStringLiteral("RMA_FECHA"), QDateTime(QDate(2026, 3, n), QTime(10, 30))},
                      {QStringLiteral("RMA_STATUSDOC"), status},
                      {QStringLiteral("RMA_STATUSDOCOP"), payment}});
        }
    }

    // Hands back the Table even when it cannot be opened, after a warning. The caller's later
    // checks then fail, rather than the helper stopping the test.
    Table open(const std::shared_ptr<Database> &db, const QString &name)
    {
        Table t;
        if (!AbrirTabla(t, name, db))
            qWarning("no table %s", qPrintable(name));
        return t;
    }

private slots:
    // Resets the remembered search column, which is shared by every browser. Otherwise the 1 or 0
    // that aDescriptionRangeStartsAtTheTypedText sets would decide the starting index of browsers
    // in later tests.
    void init()
    {
        m_messages.clear();
        m_guard = std::make_unique<MessageSinkGuard>(&m_messages);
        LookupBrowser::setRememberedSearchEntry(-1);
    }
    // Drops the guard before the next init installs a new one, so two guards never point at
    // m_messages at the same time.
    void cleanup() { m_guard.reset(); }

    // Kind 16 shows receptions. Statuses 1, 4 and 10 of the first three documents read as
    // Pendiente, En Servicio and Anulado. Choosing row 1 gives document 00000002 with its extras:
    // status 4, autoinc 2, and a description joining code, date and contact.
    void receptionsShowTheirStatusTexts()
    {
        LookupFixture f;
        addReceptions(f);
        Table table = open(f.rma, QStringLiteral("k9Recepcion"));
        ScriptedRunner runner;
        QStringList captions, states, payments;
        // Runs once when the browser is shown. Its return value 1 picks the second listed row, so
        // the chosen document is 00000002, not the first one.
        runner.script = [&](LookupBrowser &b) {
            for (const BrowserColumn &c : b.columns())
                captions << c.caption();
            states = columnOf(b, 3);
            return 1;
        };
        QString chosen;
        // The caption passed in becomes the heading of the first column, as the captions list
        // shows.
        LookupResult r = BuscarEnLista(runner, table, QStringLiteral("Documentos RMA"), chosen, 16);
        // Field order of the table, not definition order.
        QCOMPARE(captions, (QStringList{QStringLiteral("Documentos RMA"), QStringLiteral("Fecha Emisión"),
                                        QStringLiteral("Contacto"), QStringLiteral("Estado")}));
        QCOMPARE(states.mid(0, 3),
                 (QStringList{QStringLiteral("Pendiente"), QStringLiteral("En Servicio"), QStringLiteral("Anulado")}));
        QCOMPARE(chosen, QStringLiteral("00000002"));
        QCOMPARE(r.extras.autoInc, QStringLiteral("2"));
        QCOMPARE(r.extras.status, 4);
        QCOMPARE(r.description, QStringLiteral("00000002, 02/03/2026, Contacto 2"));

        // Kind 26 adds the payment state.
        runner.script = [&](LookupBrowser &b) {
            payments = columnOf(b, 4);
            return -1;
        };
        // With kind 26 the payment values 2, 1 and 0 of the first three documents read as Por
        // Totalizar, Totalizado and an empty cell. The script returns -1, so nothing is chosen and
        // the chosen code is cleared.
        r = BuscarEnLista(runner, table, QString(), chosen, 26);
        QCOMPARE(payments.mid(0, 3), (QStringList{QStringLiteral("Por Totalizar"), QStringLiteral("Totalizado"), QString()}));
        QVERIFY(!r.chosen);
        QVERIFY(chosen.isEmpty());
    }

    // The menu's first part lists the statuses that can be toggled, and its second part is the
    // status checked at open. Only enabled statuses change the rows, and unchecking the checked
    // one removes the status limit.
    void theStatusMenuLimitsTheDocuments()
    {
        LookupFixture f;
        addReceptions(f);
        Table table = open(f.rma, QStringLiteral("k9Recepcion"));
        LookupBrowser b(16);
        LookupOptions options;
        // The browser opens with status 2 checked. Of the five receptions only 00000004 has status
        // 2, hence the single key after refill.
        options.statusMenu = {{2, 3}, 2};
        QCOMPARE(b.open(std::shared_ptr<Database>(f.rma), QStringLiteral("k9Recepcion"), options),
                 LookupBrowser::Opened::Ready);
        b.refill();
        QCOMPARE(keysOf(b), QStringList{QStringLiteral("00000004")});
        b.toggleStatus(10); // not enabled: nothing changes
        QCOMPARE(b.recordCount(), 1);
        b.toggleStatus(3);
        QCOMPARE(keysOf(b), QStringList{QStringLiteral("00000005")});
        b.toggleStatus(3); // unchecked: every document again
        QCOMPARE(b.checkedStatus(), 0);
        QCOMPARE(b.recordCount(), 5);
    }

    // Eight names make the description range visible. Typing "mar" on the description index lists
    // MAR, MARIA, MARTA and N, four records. LUIS and MANUEL sort before the start and are left
    // out, and lower-case input still matches the capitals.
    void aDescriptionRangeStartsAtTheTypedText()
    {
        LookupFixture f;
        addCustomers(f, {{code(1), QStringLiteral("OSCAR")},
                         {code(2), QStringLiteral("MARTA")},
                         {code(3), QStringLiteral("MANUEL")},
                         {code(4), QStringLiteral("N")},
                         {code(5), QStringLiteral("NANCY")},
                         {code(6), QStringLiteral("MARIA")},
                         {code(7), QStringLiteral("LUIS")},
                         {code(8), QStringLiteral("MAR")}});
        LookupBrowser b(14);
        QCOMPARE(b.open(f.data, QStringLiteral("SClientes")), LookupBrowser::Opened::Ready);
        // One entry for the code and one for the description index, so entry 1 is the description
        // index FC_KEYDESCRIPCION.
        QCOMPARE(b.searchEntries().size(), 2);
        QCOMPARE(b.searchEntries()[1].caption, QStringLiteral("Descripción"));
        b.chooseSearchEntry(1);
        QCOMPARE(b.search(QStringLiteral("mar")), LookupBrowser::Search::Index);
        QCOMPARE(keysOf(b), (QStringList{code(8), code(6), code(2), code(4)}));
        QCOMPARE(b.recordCount(), 4);
        // An empty text cancels the range; on the code index a code range.
        b.search(QString());
        QCOMPARE(b.recordCount(), 8);
        b.chooseSearchEntry(0);
        // All eight codes start with C00, so a code range from "c00" keeps every record. The code
        // entry reports an empty index name.
        b.search(QStringLiteral("c00"));
        QCOMPARE(b.recordCount(), 8);
        QCOMPARE(b.indexName(), QString());
        // The search column chosen last is where the next browser starts.
        LookupBrowser next(14);
        QCOMPARE(next.open(f.data, QStringLiteral("SClientes")), LookupBrowser::Opened::Ready);
        // Starts at 0 because 0 was the last entry chosen on the previous browser.
        QCOMPARE(next.currentSearchEntry(), 0);
        LookupBrowser::setRememberedSearchEntry(1);
        LookupBrowser third(14);
        third.open(f.data, QStringLiteral("SClientes"));
        QCOMPARE(third.indexName(), QStringLiteral("FC_KEYDESCRIPCION"));
        // The caller's index wins.
        LookupBrowser::setRememberedSearchEntry(0);
        LookupBrowser fourth(14);
        // Remembered entry 0 is overridden by the index given in the options. The browser both
        // uses FC_KEYDESCRIPCION and reports the matching search entry 1.
        fourth.open(f.data, QStringLiteral("SClientes"), {{}, QStringLiteral("FC_KEYDESCRIPCION"), {}});
        QCOMPARE(fourth.indexName(), QStringLiteral("FC_KEYDESCRIPCION"));
        QCOMPARE(fourth.currentSearchEntry(), 1);
    }

    // A leading star asks for a word search over the name and detail. "*cable,negro" matches C001,
    // C002 and C004 on cable and C003 on the negro in its detail. With ",," both words must be in
    // one field, which only C001 meets. C004 has them split across two fields.
    void theWordFilter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("any word in any field") << QStringLiteral("*cable,negro")
                                               << QStringList{code(1), code(2), code(3), code(4)};
        QTest::newRow("all words in one field") << QStringLiteral("*cable,,negro") << QStringList{code(1)};
        QTest::newRow("one word") << QStringLiteral("funda*") << QStringList{code(3)};
    }

    void theWordFilter()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        LookupFixture f;
        addCustomers(f, {{code(1), QStringLiteral("Cable negro 2m"), QString()},
                         {code(2), QStringLiteral("Cable rojo"), QString()},
                         {code(3), QStringLiteral("Funda"), QStringLiteral("color negro")},
                         {code(4), QStringLiteral("Cable azul"), QStringLiteral("forro negro")},
                         {code(5), QStringLiteral("Pila"), QStringLiteral("alcalina")}});
        LookupBrowser b(14);
        QCOMPARE(b.open(f.data, QStringLiteral("SClientes")), LookupBrowser::Opened::Ready);
        // Ten rows a page hold all five customers, so keysOf sees every match without paging.
        b.setPageRows(10);
        QCOMPARE(b.search(text), LookupBrowser::Search::Words);
        QCOMPARE(keysOf(b), codes);
        QCOMPARE(b.recordCount(), codes.size());
        // An index search switches it off.
        b.search(QString());
        QCOMPARE(b.recordCount(), 5);
        QVERIFY(!b.wordFilterActive());
    }

    void aStoppedWordFilterKeepsWhatItFound()
    {
        // Stops the search once 120 rows have been counted, and records the first count reported
        // and how often begin and end are called. The test expects one begin and one end even
        // though the search is stopped partway.
        struct StopAt : SearchProgress
        {
            int begun = 0;
            int ended = 0;
            qint64 first = -1;
            void begin() override { ++begun; }
            bool step(qint64 count) override
            {
                if (first < 0)
                    first = count;
                return count < 120;
            }
            void end() override { ++ended; }
        } progress;
        LookupFixture f;
        QList<QStringList> rows;
        // Codes C0000 to C0199, all named Cable, so every row matches "*cable" and only the stop
        // limits the result.
        for (int i = 0; i < 200; ++i)
            rows << QStringList{QStringLiteral("C%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("Cable")};
        addCustomers(f, rows);
        LookupBrowser b(14);
        b.open(f.data, QStringLiteral("SClientes"));
        b.setProgress(&progress);
        QCOMPARE(b.search(QStringLiteral("*cable")), LookupBrowser::Search::Words);
        QCOMPARE(progress.first, 51); // quiet over the first fifty rows
        QCOMPARE(progress.begun, 1);
        QCOMPARE(progress.ended, 1);
        // Rows found before the stop stay listed: the count is the 120 reached when step first
        // returned false.
        QCOMPARE(b.recordCount(), 120);
    }

    // A filter from the caller keeps status-1 rows, C001 and C003, and the browser then does no
    // filtering of its own. A starred text becomes an index search, and the code range it gives
    // holds no record.
    void aCallerFilterIsHonouredAndLeavesNoWordFilter()
    {
        LookupFixture f;
        addCustomers(f, {{code(1), QStringLiteral("Cable"), QString(), QStringLiteral("1")},
                         {code(2), QStringLiteral("Cable"), QString(), QStringLiteral("0")},
                         {code(3), QStringLiteral("Cable"), QString(), QStringLiteral("1")}});
        LookupBrowser b(14);
        LookupOptions options;
        options.filter = {QStringLiteral("FC_STATUS = ?"), {1}};
        QCOMPARE(b.open(f.data, QStringLiteral("SClientes"), options), LookupBrowser::Opened::Ready);
        QVERIFY(!b.managesFiltering());
        b.refill();
        QCOMPARE(keysOf(b), (QStringList{code(1), code(3)}));
        QCOMPARE(b.search(QStringLiteral("*cable")), LookupBrowser::Search::Index);
        QVERIFY(!b.wordFilterActive());
        QCOMPARE(b.recordCount(), 0); // "*CABLE" taken as a code range

        // A filter that leaves nothing: the table counts as empty.
        Table table = open(f.data, QStringLiteral("SClientes"));
        ScriptedRunner runner;
        QString chosen = QStringLiteral("x");
        options.filter = {QStringLiteral("FC_STATUS = ?"), {7}};
        // Status 7 matches no row, so the browser is never shown. The chosen value "x" is cleared,
        // and the single warning is the empty-file message.
        BuscarEnLista(runner, table, QString(), chosen, 14, options);
        QCOMPARE(runner.runs, 0);
        QVERIFY(chosen.isEmpty());
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Archivo sin información.")});
    }

    // A filter already set on the Table also limits the browser: C002, with status 0, is not
    // listed. The browser again has no word filter of its own, and choosing row 1 gives C003.
    void aFilterSetOnTheTableLimitsTheRows()
    {
        LookupFixture f;
        addCustomers(f, {{code(1), QStringLiteral("Cable"), QString(), QStringLiteral("1")},
                         {code(2), QStringLiteral("Cable"), QString(), QStringLiteral("0")},
                         {code(3), QStringLiteral("Cable"), QString(), QStringLiteral("1")},
                         {code(4), QStringLiteral("Funda"), QString(), QStringLiteral("1")}});
        Table table = open(f.data, QStringLiteral("SClientes"));
        table.setFilter(QStringLiteral("FC_STATUS = ?"), {1});
        ScriptedRunner runner;
        bool managed = true;
        QStringList listed;
        LookupBrowser::Search starSearch = LookupBrowser::Search::Failed;
        runner.script = [&](LookupBrowser &b) {
            managed = b.managesFiltering();
            listed = keysOf(b);
            // Run inside the script, while the browser is shown. The empty search afterwards
            // returns to the full index before the row is chosen.
            starSearch = b.search(QStringLiteral("*cable"));
            b.search(QString());
            return 1;
        };
        QString chosen;
        BuscarEnLista(runner, table, QString(), chosen, 14);
        QCOMPARE(listed, (QStringList{code(1), code(3), code(4)}));
        QVERIFY(!managed);
        QCOMPARE(starSearch, LookupBrowser::Search::Index); // no word filter of the window's own
        QCOMPARE(chosen, code(3));
        QCOMPARE(table.filter(), QStringLiteral("FC_STATUS = ?")); // the caller's filter stays

        // With a filter in the options as well, a row passes both.
        LookupOptions options;
        options.filter = {QStringLiteral("FC_DESCRIPCION = ?"), {QStringLiteral("Cable")}};
        runner.script = [&](LookupBrowser &b) {
            listed = keysOf(b);
            return -1;
        };
        BuscarEnLista(runner, table, QString(), chosen, 14, options);
        // C004 passes the table's status filter but fails the options' description filter, so only
        // C001 and C003 remain.
        QCOMPARE(listed, (QStringList{code(1), code(3)}));

        // A table filter that leaves nothing counts as an empty table.
        table.setFilter(QStringLiteral("FC_STATUS = ?"), {7});
        const int runs = runner.runs;
        BuscarEnLista(runner, table, QString(), chosen, 14);
        // The run count is unchanged, so the browser was not shown for a filter that leaves
        // nothing. Only one message was collected in the whole test, from this last call.
        QCOMPARE(runner.runs, runs);
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Archivo sin información.")});
    }

    // Writing Data/SClientes.SQL, which lists fields, makes a starred search a query instead of a
    // word filter. It lists in List mode and stops at 999 rows, although 1005 customers match
    // "cable".
    void theQuerySearchListsAtMost999Rows()
    {
        LookupFixture f;
        QList<QStringList> rows;
        for (int i = 0; i < 1005; ++i)
            rows << QStringList{QStringLiteral("C%1").arg(i, 5, 10, QChar(u'0')),
                                QStringLiteral("Cable %1").arg(1004 - i), QStringLiteral("Peña")};
        rows << QStringList{QStringLiteral("Z1"), QStringLiteral("Funda"), QStringLiteral("negra")};
        addCustomers(f, rows);
        QFile definition(f.scratch.dir(QStringLiteral("Data")) + QStringLiteral("/SClientes.SQL"));
        QVERIFY(definition.open(QIODevice::WriteOnly));
        // The unknown NO_EXISTE line between two real fields does not stop the searches below,
        // which all return Query.
        definition.write("FC_DESCRIPCION\nNO_EXISTE\nFC_DESCRIPCIONDETALLADA\n");
        definition.close();

        LookupBrowser b(14);
        QCOMPARE(b.open(f.data, QStringLiteral("SClientes")), LookupBrowser::Opened::Ready);
        b.refill();
        QCOMPARE(b.search(QStringLiteral("*cable")), LookupBrowser::Search::Query);
        QCOMPARE(b.mode(), LookupBrowser::Mode::List);
        QCOMPARE(b.rows().size(), 999);
        QCOMPARE(b.recordCount(), 999);
        // "Cable 0" belongs to C01004, the last customer inserted, so the order is by name, not by
        // code.
        QCOMPARE(b.rows().first().cells.value(1), QStringLiteral("Cable 0")); // ordered by the first field
        // Accents compare in capitals; AND needs both words in the joined fields.
        QCOMPARE(b.search(QStringLiteral("*funda,,NEGRA")), LookupBrowser::Search::Query);
        QCOMPARE(keysOf(b), QStringList{QStringLiteral("Z1")});
        // Only C00000 is named Cable 1004, and its detail Peña matches the lower-case "peña".
        QCOMPARE(b.search(QStringLiteral("*cable 1004,,peña")), LookupBrowser::Search::Query);
        QCOMPARE(b.rows().size(), 1);
        QCOMPARE(b.search(QStringLiteral("*nada")), LookupBrowser::Search::Query);
        QVERIFY(b.rows().isEmpty());
        // An index search goes back to pages.
        QCOMPARE(b.search(QString()), LookupBrowser::Search::Index);
        QCOMPARE(b.mode(), LookupBrowser::Mode::Page);
        // 1005 cable customers plus Z1, now counted over the whole table again.
        QCOMPARE(b.recordCount(), 1006);

        // A definition without a field of the table cannot run.
        QVERIFY(definition.open(QIODevice::WriteOnly | QIODevice::Truncate));
        definition.write("NO_EXISTE\n");
        definition.close();
        QCOMPARE(b.search(QStringLiteral("*cable")), LookupBrowser::Search::Failed);
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("No es posible ejecutar la búsqueda")});
        QCOMPARE(b.mode(), LookupBrowser::Mode::Page);
    }

    // An empty table never shows the browser, clears the chosen value and raises exactly one
    // warning.
    void anEmptyTableChoosesNothing()
    {
        LookupFixture f;
        f.create(*f.data, QStringLiteral("SClientes"));
        f.create(*f.data, QStringLiteral("SVendedores"));
        f.insert(*f.data, QStringLiteral("SVendedores"), {{QStringLiteral("FV_CODIGO"), QStringLiteral("V1")}});
        ScriptedRunner runner;
        QString chosen = QStringLiteral("antes");
        Table clients = open(f.data, QStringLiteral("SClientes"));
        const LookupResult r = BuscarEnLista(runner, clients, QString(), chosen, 14);
        QVERIFY(!r.chosen);
        QVERIFY(chosen.isEmpty());
        QCOMPARE(runner.runs, 0);
        QCOMPARE(m_messages.entries().size(), 1);
        QCOMPARE(m_messages.entries().first().kind, MessageKind::Warning);
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Archivo sin información.")});

        // A kind whose fields the table does not have.
        m_messages.clear();
        // SVendedores has one row but lacks the fields kind 14 lists. The message differs from the
        // empty-file one, and the browser is still not shown.
        Table employees = open(f.data, QStringLiteral("SVendedores"));
        BuscarEnLista(runner, employees, QString(), chosen, 14);
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("No existen campos configurados para este usuario.")});
        QCOMPARE(runner.runs, 0);
    }

    // With the code field as sender, a code is looked up without showing the browser, and the
    // label gets its FC_DESCRIPCION. An unknown code clears both value and label to "..." and
    // warns with the code in brackets. A blank code clears them silently.
    void theCodeFieldLooksTheCodeUp()
    {
        LookupFixture f;
        addCustomers(f, {{code(1), QStringLiteral("Ana")}, {code(2), QStringLiteral("Beto")}});
        Table table = open(f.data, QStringLiteral("SClientes"));
        ScriptedRunner runner;
        QString label = QStringLiteral("antes");
        QString chosen;

        BuscarCodigo(runner, label, CodeSender::CodeField, QStringLiteral("C999"), chosen, 14, QString(),
                     QStringLiteral("FC_DESCRIPCION"), QString(), table);
        QVERIFY(chosen.isEmpty());
        QCOMPARE(label, QStringLiteral("..."));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Código  [C999]  no encontrado")});
        QCOMPARE(m_messages.entries().first().kind, MessageKind::Warning);

        m_messages.clear();
        BuscarCodigo(runner, label, CodeSender::CodeField, code(2), chosen, 14, QString(), QStringLiteral("FC_DESCRIPCION"),
                     QString(), table);
        QCOMPARE(chosen, code(2));
        QCOMPARE(label, QStringLiteral("Beto"));
        BuscarCodigo(runner, label, CodeSender::CodeField, QStringLiteral("  "), chosen, 14, QString(),
                     QStringLiteral("FC_DESCRIPCION"), QString(), table);
        QVERIFY(chosen.isEmpty());
        QCOMPARE(label, QStringLiteral("..."));
        QVERIFY(m_messages.entries().isEmpty());
        // None of the three code-field calls showed the browser.
        QCOMPARE(runner.runs, 0);

        // The search button: the browser with the kind's caption.
        QString caption;
        runner.script = [&](LookupBrowser &b) {
            caption = b.caption();
            return 0;
        };
        // The search button shows the browser with the kind's own caption. Returning row 0 picks
        // C001, whose name fills the label, and the table's index name is empty afterwards.
        BuscarCodigo(runner, label, CodeSender::SearchButton, QString(), chosen, 14, QString(),
                     QStringLiteral("FC_DESCRIPCION"), QString(), table);
        QCOMPARE(caption, QStringLiteral("Listado de Clientes"));
        QCOMPARE(chosen, code(1));
        QCOMPARE(label, QStringLiteral("Ana"));
        QCOMPARE(table.indexName(), QString());
    }

    // The category column shows code and description from SCategoria. An unknown code shows alone,
    // and an empty code stays empty.
    void lookupColumnsReadEachKeyOnce()
    {
        LookupFixture f;
        f.create(*f.data, QStringLiteral("SInventario"));
        f.create(*f.data, QStringLiteral("SCategoria"));
        f.insert(*f.data, QStringLiteral("SCategoria"),
                 {{QStringLiteral("FD_CODIGO"), QStringLiteral("CAT1")}, {QStringLiteral("FD_DESCRIPCION"), QStringLiteral("Cables")}});
        f.insert(*f.data, QStringLiteral("SCategoria"),
                 {{QStringLiteral("FD_CODIGO"), QStringLiteral("CAT2")}, {QStringLiteral("FD_DESCRIPCION"), QStringLiteral("Pilas")}});
        const QStringList categories{QStringLiteral("CAT1"), QStringLiteral("CAT2"), QStringLiteral("CATX"),
                                     QStringLiteral("CAT1"), QStringLiteral("CAT2"), QString()};
        for (qsizetype i = 0; i < categories.size(); ++i)
            f.insert(*f.data, QStringLiteral("SInventario"),
                     {{QStringLiteral("FI_CODIGO"), QStringLiteral("P%1").arg(i)},
                      {QStringLiteral("FI_CATEGORIA"), categories[i]}});
        LookupBrowser b(15);
        QCOMPARE(b.open(f.data, QStringLiteral("SInventario")), LookupBrowser::Opened::Ready);
        b.setPageRows(10);
        b.refill();
        QCOMPARE(columnOf(b, 3), (QStringList{QStringLiteral("CAT1-Cables"), QStringLiteral("CAT2-Pilas"),
                                              QStringLiteral("CATX"), QStringLiteral("CAT1-Cables"),
                                              QStringLiteral("CAT2-Pilas"), QString()}));
        // Six rows, but only three reads, one each for CAT1, CAT2 and CATX; the empty key is not
        // read. The second refill reads nothing more, so found and missing keys are both kept
        // across refills.
        QCOMPARE(b.lookupReads(), 3);
        b.refill();
        QCOMPARE(b.lookupReads(), 3);
    }

    // Kind 22 shows operations: type 3 reads Presupuesto, and the reception code is joined to that
    // reception's contact. The chosen value is the first field, while the document, the reception
    // and the amount paid come back in the extras.
    void operationsHandBackTheirDocument()
    {
        LookupFixture f;
        addReceptions(f);
        f.create(*f.rma, QStringLiteral("k9RMAOperaciones"));
        f.insert(*f.rma, QStringLiteral("k9RMAOperaciones"),
                 {{QStringLiteral("FRI_DOCUMENTO"), QStringLiteral("00000007")},
                  {QStringLiteral("FRI_DOCRMA"), QStringLiteral("00000003")},
                  {QStringLiteral("FRI_TIPO"), 3},
                  {QStringLiteral("FRI_STATUS"), 2},
                  {QStringLiteral("FRI_MONTOPAGADO"), QVariant::fromValue(Money::fromRaw(1234500))}});
        Table table = open(f.rma, QStringLiteral("k9RMAOperaciones"));
        ScriptedRunner runner;
        QStringList cells;
        runner.script = [&](LookupBrowser &b) {
            cells = b.rows().first().cells;
            return 0;
        };
        QString chosen;
        const LookupResult r = BuscarEnLista(runner, table, QStringLiteral("Presupuestos"), chosen, 22);
        QCOMPARE(cells, (QStringList{QStringLiteral("00000007"), QStringLiteral("Presupuesto"),
                                     QStringLiteral("00000003-Contacto 3"), QStringLiteral("Por Totalizar"), QString()}));
        QCOMPARE(chosen, QStringLiteral("1")); // the table's first field, FRI_AUTOINCREMENT
        QCOMPARE(r.extras.document, QStringLiteral("00000007"));
        QCOMPARE(r.extras.documentRma, QStringLiteral("00000003"));
        QCOMPARE(r.extras.amountPaid, Money::fromRaw(1234500));
    }

    // Kind 17 shows received items. The product code is joined to its inventory description, the
    // date is shown day first, and reason 3, priority 0 and received 2 become texts. The large
    // binary components value is not among the cells.
    void receivedItemsHandBackTheProduct()
    {
        LookupFixture f;
        f.create(*f.rma, QStringLiteral("k9DetalleRecepcion"));
        f.create(*f.data, QStringLiteral("SInventario"));
        f.insert(*f.data, QStringLiteral("SInventario"),
                 {{QStringLiteral("FI_CODIGO"), QStringLiteral("P1")}, {QStringLiteral("FI_DESCRIPCION"), QStringLiteral("Radio")}});
        f.insert(*f.rma, QStringLiteral("k9DetalleRecepcion"),
                 {{QStringLiteral("RMD_CODIGORMA"), QStringLiteral("00000001")},
                  {QStringLiteral("RMD_CODPRODUCTO"), QStringLiteral("P1")},
                  {QStringLiteral("RMD_SERIAL"), QStringLiteral("SN-9")},
                  {QStringLiteral("RMD_FROMK9"), true},
                  {QStringLiteral("RMD_FECHA"), QDate(2026, 1, 2)},
                  {QStringLiteral("RMD_RAZON"), 3},
                  {QStringLiteral("RMD_PRIORIDAD"), 0},
                  {QStringLiteral("RMD_RECIBIDO"), 2},
                  {QStringLiteral("RMD_COMPONENTES"), QByteArray(119220, '\1')}});
        Table table = open(f.rma, QStringLiteral("k9DetalleRecepcion"));
        ScriptedRunner runner;
        QStringList cells;
        runner.script = [&](LookupBrowser &b) {
            cells = b.rows().first().cells;
            return 0;
        };
        QString chosen;
        const LookupResult r = BuscarItemRMA(runner, table, QStringLiteral("Items"), chosen, 17);
        QCOMPARE(cells, (QStringList{QStringLiteral("00000001"), QStringLiteral("P1-Radio"), QStringLiteral("SN-9"),
                                     QStringLiteral("02/01/2026"), QStringLiteral("Reparación"),
                                     QStringLiteral("Maxima"), QStringLiteral("Garant&Serv")}));
        // The chosen value is the product code, while the RMA code, serial and source flag come
        // back in the extras.
        QCOMPARE(chosen, QStringLiteral("P1"));
        QCOMPARE(r.extras.rmaCode, QStringLiteral("00000001"));
        QCOMPARE(r.extras.serial, QStringLiteral("SN-9"));
        QVERIFY(r.extras.fromK9);
    }

    // Names run N22 down to N0, opposite to the codes. Keys following C000 to C022 therefore show
    // the pages follow the code index, not the names.
    void pagesFollowTheIndex()
    {
        LookupFixture f;
        QList<QStringList> rows;
        for (int i = 0; i < 23; ++i)
            rows << QStringList{code(i), QStringLiteral("N%1").arg(22 - i)};
        addCustomers(f, rows);
        LookupBrowser b(14);
        QCOMPARE(b.open(f.data, QStringLiteral("SClientes")), LookupBrowser::Opened::Ready);
        b.setPageRows(5);
        b.refill();
        QCOMPARE(b.rows().size(), 10); // the page and five more
        QStringList seen = keysOf(b, 5);
        // Four page-downs move to 5, 10, 15 and then 18, because a full page from 20 would run
        // past the 23 records.
        for (int page = 0; page < 4; ++page) {
            b.pageDown();
            seen += keysOf(b, 5);
        }
        QCOMPARE(b.position(), 18); // the last page starts at count - rows
        QCOMPARE(keysOf(b), (QStringList{code(18), code(19), code(20), code(21), code(22)}));
        b.pageUp();
        // One page up from 18 lands on 13, not on 15, so it counts back from the current position.
        QCOMPARE(b.position(), 13);
        QCOMPARE(keysOf(b, 1), QStringList{code(13)});
        b.lineUp();
        QCOMPARE(keysOf(b, 1), QStringList{code(12)});
        b.moveTo(16);
        QCOMPARE(keysOf(b, 2), (QStringList{code(16), code(17)}));
        b.moveTo(3);
        QCOMPARE(keysOf(b, 2), (QStringList{code(3), code(4)}));
        b.lastPage();
        QCOMPARE(keysOf(b).last(), code(22));
        b.firstPage();
        QCOMPARE(keysOf(b, 1), QStringList{code(0)});
        QStringList expected;
        for (int i = 0; i < 20; ++i)
            expected << code(i);
        // Only the first 20 keys are compared: the last page starts at 18, so C018 and C019 appear
        // twice in seen.
        QCOMPARE(seen.mid(0, 20), expected);
    }
};

// Runs with a core application only, since the display is scripted and no widget is shown.
QTEST_GUILESS_MAIN(LookupBrowserTest)
#include "tst_lookupbrowser.moc"
