// The demo's user-defined item fields: definitions, columns and values, as the tool's --demo
// leaves them.
#include "data/Database.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "reception/LayoutFile.h"
#include "reception/UserFields.h"
#include "support/DemoCopy.h"
#include "support/TestWorkspace.h"
#include "workspace/DemoCompany.h"
#include "workspace/WorkspaceBuilder.h"

#include <QtTest>

using namespace k9;
using namespace k9::workspace;

// Each slot makes its own scratch copy of the demo workspace and runs addDemoUserFields on it, so
// neither test depends on the other's results.
class DemoUserFieldsTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldsWithColumnsAndValues()
    {
        test::ScratchDir dir;
        QVERIFY(test::copyDemoWorkspace(dir.path()));
        // The fields are added to the copied demo, not to a fresh workspace, so the demo's
        // existing item rows are the ones that receive values.
        QVERIFY(addDemoUserFields(dir.path()));
        const Dirs dirs(dir.path());
        const QList<UserFieldDefinition> fields = loadUserFieldDefinitions(dirs.rma);
        // Exactly two definitions come back, and in this order; the second check relies on the
        // same order.
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields[0].title + u'/' + fields[0].type + u'/' + fields[0].field, QStringLiteral("GarantiaExt/Booleano/RMD_ZCAMPO0"));
        QCOMPARE(fields[1].title + u'/' + fields[1].type + u'/' + fields[1].field, QStringLiteral("Accesorios/Alfanumérico/RMD_ZCAMPO1"));

        auto db = Database::open(dirs.rma, Database::OpenMode::Existing);
        QVERIFY(db);
        // mid(size - 2) keeps only the last two column names, so the new columns must be appended
        // at the end of the table. With 30 columns, mid(28) yields columns 28 and 29.
        QCOMPARE(columnNames(*db, QStringLiteral("k9DetalleRecepcion")).mid(columnNames(*db, QStringLiteral("k9DetalleRecepcion")).size() - 2),
                 QStringLiteral("RMD_ZCAMPO0 RMD_ZCAMPO1").split(u' '));
        Query q(*db);
        // The first four items by RMD_CODIGO carry the demo's values; each row is joined as
        // "boolean|text".
        QVERIFY(q.run(QStringLiteral("SELECT RMD_ZCAMPO0, RMD_ZCAMPO1 FROM k9DetalleRecepcion ORDER BY RMD_CODIGO LIMIT 4")));
        QStringList values;
        while (q.next())
            values << q.value(0).toString() + u'|' + q.value(1).toString();
        // A null value reads as an empty string, so the fourth item, which has neither field set,
        // shows as "|". The third has only the boolean set.
        QCOMPARE(values, QStringList({QStringLiteral("1|Cargador y funda"), QStringLiteral("0|Control remoto"),
                                      QStringLiteral("1|"), QStringLiteral("|")}));
    }

    // Both fields are placed on the item window: the layout and its backup name their controls,
    // and the definitions say which control shows each.
    void fieldsArePlacedOnTheItemWindow()
    {
        test::ScratchDir dir;
        QVERIFY(test::copyDemoWorkspace(dir.path()));
        QVERIFY(addDemoUserFields(dir.path()));
        const Dirs dirs(dir.path());
        QStringList shown;
        for (const UserFieldDefinition &d : loadUserFieldDefinitions(dirs.rma))
            shown << d.field + u'=' + d.control + (d.inUse ? QStringLiteral("/1") : QStringLiteral("/0"));
        QCOMPARE(shown, QStringList({QStringLiteral("RMD_ZCAMPO0=GarantiaExt/1"), QStringLiteral("RMD_ZCAMPO1=Accesorios/1")}));

        LayoutFile layout;
        QVERIFY(LayoutFile::read(itemLayoutPath(dirs.forms), layout));
        // The three controls are the two field controls and the label attached to Accesorios. Each
        // must exist with its class and sit inside ScrollBox1.
        for (const auto &[name, className] : {std::pair{"GarantiaExt", "TCheckBox"}, std::pair{"Accesorios", "TVorelEdit"},
                                              std::pair{"AccesoriosLabel1", "TOvcAttachedLabel"}}) {
            const LayoutSection *s = layout.section(QString::fromLatin1(name));
            // Passing the name makes a missing section report which control was not found.
            QVERIFY2(s, name);
            QCOMPARE(s->value(QStringLiteral("ClassName")), QString::fromLatin1(className));
            QCOMPARE(s->value(QStringLiteral("Parent")), QStringLiteral("ScrollBox1"));
        }
        QFile backup(itemLayoutBackupPath(dirs.forms));
        QVERIFY(backup.open(QIODevice::ReadOnly));
        // The backup must match the layout byte for byte, not just hold the same sections.
        QCOMPARE(backup.readAll(), layout.text());
    }
};

QTEST_GUILESS_MAIN(DemoUserFieldsTest)
#include "tst_demouserfields.moc"
