// The demo's user-defined item fields: definitions, columns and values, as the tool's --demo
// leaves them.
#include "data/Database.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "reception/UserFields.h"
#include "support/DemoCopy.h"
#include "support/TestWorkspace.h"
#include "workspace/DemoCompany.h"
#include "workspace/WorkspaceBuilder.h"

#include <QtTest>

using namespace k9;
using namespace k9::workspace;

class DemoUserFieldsTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldsWithColumnsAndValues()
    {
        test::ScratchDir dir;
        QVERIFY(test::copyDemoWorkspace(dir.path()));
        QVERIFY(addDemoUserFields(dir.path()));
        const Dirs dirs(dir.path());
        const QList<UserFieldDefinition> fields = loadUserFieldDefinitions(dirs.rma);
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields[0].title + u'/' + fields[0].type + u'/' + fields[0].field, QStringLiteral("GarantiaExt/Booleano/RMD_ZCAMPO0"));
        QCOMPARE(fields[1].title + u'/' + fields[1].type + u'/' + fields[1].field, QStringLiteral("Accesorios/Alfanumérico/RMD_ZCAMPO1"));

        auto db = Database::open(dirs.rma, Database::OpenMode::Existing);
        QVERIFY(db);
        QCOMPARE(columnNames(*db, QStringLiteral("k9DetalleRecepcion")).mid(columnNames(*db, QStringLiteral("k9DetalleRecepcion")).size() - 2),
                 QStringLiteral("RMD_ZCAMPO0 RMD_ZCAMPO1").split(u' '));
        Query q(*db);
        QVERIFY(q.run(QStringLiteral("SELECT RMD_ZCAMPO0, RMD_ZCAMPO1 FROM k9DetalleRecepcion ORDER BY RMD_CODIGO LIMIT 4")));
        QStringList values;
        while (q.next())
            values << q.value(0).toString() + u'|' + q.value(1).toString();
        QCOMPARE(values, QStringList({QStringLiteral("1|Cargador y funda"), QStringLiteral("0|Control remoto"),
                                      QStringLiteral("1|"), QStringLiteral("|")}));
    }
};

QTEST_GUILESS_MAIN(DemoUserFieldsTest)
#include "tst_demouserfields.moc"
