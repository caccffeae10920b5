// Every list kind over the demo company: it opens with all its columns, pages, and answers
// its index and word searches.
#include "data/TableHelpers.h"
#include "data/TextCollation.h"
#include "data/Workspace.h"
#include "queries/LookupBrowser.h"
#include "support/TestWorkspace.h"
#include "workspace/DemoCompany.h"
#include "workspace/WorkspaceBuilder.h"

#include <QtTest>

using namespace k9;

// Each test function opens real list kinds against the demo company built once in initTestCase, so
// every data row shares one workspace on disk.
class LookupKindsTest : public QObject
{
    Q_OBJECT

private:
    // Scratch directory that holds the demo workspace; as a member it lives for the whole test
    // run, across all data rows.
    test::ScratchDir m_scratch;
    // The global paths as they were before initTestCase pointed them at the scratch workspace;
    // cleanupTestCase writes them back so nothing after this class sees the demo directories.
    WorkspacePaths m_saved;

private slots:
    void initTestCase()
    {
        // Saved before DirDatos and DirRMA are overwritten below.
        m_saved = paths();
        QVERIFY(workspace::createWorkspace(m_scratch.path()));
        // Status converts to bool for the check, and its message is printed if filling the demo
        // company fails.
        const Status s = workspace::fillDemoCompany(m_scratch.path());
        QVERIFY2(s, qPrintable(s.message()));
        const workspace::Dirs dirs(m_scratch.path());
        // Database::shared in the tests picks one of these two directories, so both must be set
        // before any data row runs.
        paths().DirDatos = dirs.data;
        paths().DirRMA = dirs.rma;
    }
    void cleanupTestCase() { paths() = m_saved; }

    // Each row gives a kind number, its table, and whether that table lives in the RMA module
    // directory (true) or the host data directory (false); some kinds share a table (16 and 26, 17
    // and 25, 21 and 23) and are still tested one by one.
    void everyKindOpens_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("module");
        QTest::newRow("14 customers") << 14 << QStringLiteral("SClientes") << false;
        QTest::newRow("15 host inventory") << 15 << QStringLiteral("SInventario") << false;
        QTest::newRow("16 RMA documents") << 16 << QStringLiteral("k9Recepcion") << true;
        QTest::newRow("17 received items") << 17 << QStringLiteral("k9DetalleRecepcion") << true;
        QTest::newRow("18 service inventory") << 18 << QStringLiteral("k9RMAInventario") << true;
        QTest::newRow("20 suppliers") << 20 << QStringLiteral("SProveedor") << false;
        QTest::newRow("21 employees") << 21 << QStringLiteral("SVendedores") << false;
        QTest::newRow("22 budgets and services") << 22 << QStringLiteral("k9RMAOperaciones") << true;
        QTest::newRow("23 employees") << 23 << QStringLiteral("SVendedores") << false;
        QTest::newRow("24 appointments") << 24 << QStringLiteral("k9RMACitas") << true;
        QTest::newRow("25 received items") << 25 << QStringLiteral("k9DetalleRecepcion") << true;
        QTest::newRow("26 RMA documents") << 26 << QStringLiteral("k9Recepcion") << true;
        QTest::newRow("27 departments") << 27 << QStringLiteral("SCategoria") << false;
    }

    void everyKindOpens()
    {
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(bool, module);
        // The module flag chooses which of the two directories set in initTestCase the database is
        // opened from.
        auto db = Database::shared(module ? paths().DirRMA : paths().DirDatos);
        QVERIFY(db);
        LookupBrowser b(kind);
        QCOMPARE(b.open(db, table), LookupBrowser::Opened::Ready);
        // The browser must show exactly the columns defined for its kind by listKind.
        QCOMPARE(b.columns().size(), listKind(kind)->columns.size());
        // Four rows per page, so that lastPage and pageUp later move over short pages.
        b.setPageRows(4);
        b.refill();
        QVERIFY(b.recordCount() > 0);
        QVERIFY(!b.rows().isEmpty());
        for (const BrowserRow &row : b.rows())
            QCOMPARE(row.cells.size(), b.columns().size());
        // Choosing the first row of the page must yield a code.
        QVERIFY(!b.choose(0).code.isEmpty());

        // The index search finds the first row by the value of its index field.
        const int field = b.reader().fieldIndex(b.reader().index().fields.value(0));
        if (field >= 0) {
            const QString value = b.rows().first().raw.values.value(field).toString();
            // Only a non-empty value of a string index field is searched for; other types skip the
            // check.
            if (!value.isEmpty() && b.reader().fields()[field].type == FieldType::String) {
                QCOMPARE(b.search(value), LookupBrowser::Search::Index);
                QVERIFY(b.recordCount() > 0);
            }
        }
        // The word filter with a word of the first row's code.
        const QString word = b.rows().first().key.left(4);
        // The leading '*' makes search run the word filter instead of the index search.
        QCOMPARE(b.search(u'*' + word), LookupBrowser::Search::Words);
        QVERIFY(b.recordCount() > 0);
        // Paging to the end and back up must still leave rows on the page while the filter is on.
        b.lastPage();
        b.pageUp();
        QVERIFY(!b.rows().isEmpty());
    }

    // Every list of names offers its search by description, and lists in Spanish order there.
    void everyNameListSearchesByDescription_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("module");
        // Name of the description index that must appear among the kind's search entries.
        QTest::addColumn<QString>("index");
        QTest::newRow("14 customers") << 14 << QStringLiteral("SClientes") << false << QStringLiteral("FC_KEYDESCRIPCION");
        QTest::newRow("15 host inventory") << 15 << QStringLiteral("SInventario") << false << QStringLiteral("FI_KEYDESCRIPCION");
        QTest::newRow("18 service inventory") << 18 << QStringLiteral("k9RMAInventario") << true
                                              << QStringLiteral("FIR_KEYDESCRIPCION");
        QTest::newRow("20 suppliers") << 20 << QStringLiteral("SProveedor") << false << QStringLiteral("FP_KEYDESCRIPCION");
        QTest::newRow("21 employees") << 21 << QStringLiteral("SVendedores") << false << QStringLiteral("FV_KEYDESCRIPCION");
        // Kind 23 uses the same table and index as kind 21.
        QTest::newRow("23 employees") << 23 << QStringLiteral("SVendedores") << false << QStringLiteral("FV_KEYDESCRIPCION");
        QTest::newRow("27 departments") << 27 << QStringLiteral("SCategoria") << false << QStringLiteral("FD_KEYDESCRIPCION");
    }

    void everyNameListSearchesByDescription()
    {
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(bool, module);
        QFETCH(QString, index);
        auto db = Database::shared(module ? paths().DirRMA : paths().DirDatos);
        QVERIFY(db);
        LookupBrowser b(kind);
        QCOMPARE(b.open(db, table), LookupBrowser::Opened::Ready);
        // Stays -1 if no entry's index name matches case-insensitively; if several match, the last
        // one wins.
        int entry = -1;
        for (int i = 0; i < b.searchEntries().size(); ++i)
            if (b.searchEntries()[i].indexName.compare(index, Qt::CaseInsensitive) == 0)
                entry = i;
        QVERIFY2(entry >= 0, qPrintable(index));
        QCOMPARE(b.searchEntries()[entry].caption, QStringLiteral("Descripción"));
        // Twelve rows give eleven adjacent pairs for the ordering check below.
        b.setPageRows(12);
        b.chooseSearchEntry(entry);
        // Looked up after chooseSearchEntry, which switches the reader to the description index.
        const int field = b.reader().fieldIndex(b.reader().index().fields.value(0));
        QVERIFY(field >= 0);
        QVERIFY(b.rows().size() > 1);
        // compareText gives the Spanish order; equal neighbours are allowed, so the check is <= 0.
        for (qsizetype i = 1; i < b.rows().size(); ++i)
            QVERIFY(compareText(b.rows()[i - 1].raw.values[field].toString(), b.rows()[i].raw.values[field].toString()) <= 0);
    }
};

QTEST_GUILESS_MAIN(LookupKindsTest)
#include "tst_lookupkinds.moc"
