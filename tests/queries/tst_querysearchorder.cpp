// The query search of the lookup browser lists its rows in Spanish order of the first
// field of its definition, as the name index does.
#include "LookupFixture.h"

#include "queries/LookupBrowser.h"

#include <QFile>

using namespace k9;
using namespace k9::test;

class QuerySearchOrderTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsComeInSpanishOrder()
    {
        LookupFixture f;
        // This is the company data database that the browser opens below.
        f.create(*f.data, QStringLiteral("SClientes"));
        const QStringList names{QStringLiteral("ZORRO"), QStringLiteral("Ñandú"), QStringLiteral("mario"),
                                QStringLiteral("Álvaro"), QStringLiteral("nora"), QStringLiteral("MARTA")};
        // Every row shares "cliente" in the detailed description, so the "*cliente" search matches
        // all six and only their order is tested.
        for (qsizetype i = 0; i < names.size(); ++i)
            f.insert(*f.data, QStringLiteral("SClientes"),
                     {{QStringLiteral("FC_CODIGO"), QStringLiteral("C%1").arg(i)},
                      {QStringLiteral("FC_DESCRIPCION"), names[i]},
                      {QStringLiteral("FC_DESCRIPCIONDETALLADA"), QStringLiteral("cliente")},
                      {QStringLiteral("FC_STATUS"), 1}});
        // The definition file lists the fields the query search uses. Its first field,
        // FC_DESCRIPCION, sets the order of the rows.
        QFile definition(f.scratch.dir(QStringLiteral("Data")) + QStringLiteral("/SClientes.SQL"));
        QVERIFY(definition.open(QIODevice::WriteOnly));
        definition.write("FC_DESCRIPCION\nFC_DESCRIPCIONDETALLADA\n");
        definition.close();

        LookupBrowser b(14);
        QCOMPARE(b.open(f.data, QStringLiteral("SClientes")), LookupBrowser::Opened::Ready);
        QCOMPARE(b.search(QStringLiteral("*cliente")), LookupBrowser::Search::Query);
        QStringList listed;
        // Column 1 of each row is compared with the descriptions; value gives an empty string when
        // a row has fewer cells.
        for (const BrowserRow &row : b.rows())
            listed << row.cells.value(1);
        // Ordering ignores accents and case, and Ñ follows n, as the name index does.
        QCOMPARE(listed, (QStringList{QStringLiteral("Álvaro"), QStringLiteral("mario"), QStringLiteral("MARTA"),
                                      QStringLiteral("nora"), QStringLiteral("Ñandú"), QStringLiteral("ZORRO")}));
    }
};

QTEST_GUILESS_MAIN(QuerySearchOrderTest)
#include "tst_querysearchorder.moc"
