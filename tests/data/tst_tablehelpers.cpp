// Opening tables by directory, blob fields, the integer option, the work groups.
#include "core/Messages.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "data/TableHelpers.h"
#include "data/Workspace.h"
#include "support/TestWorkspace.h"
#include "support/StrictMessages.h"

#include <QFile>
#include <QtTest>

using namespace k9;

namespace {

// The table for the blob and option tests: an integer, a money and a blob field, with both
// trailing lists empty.
const TableDef kConfig{QStringLiteral("k9RMAConfig"),
                       {{QStringLiteral("FC_RMA"), FieldType::Integer},
                        {QStringLiteral("FC_PORCENTPAGO"), FieldType::Money},
                        {QStringLiteral("FC_IMAGEN"), FieldType::Blob}},
                       {},
                       {}};

// Code is auto-incremented, so the two users inserted later get codes 1 and 2.
const TableDef kUsers{QStringLiteral("Susuarios"),
                      {{QStringLiteral("Code"), FieldType::AutoInc},
                       {QStringLiteral("Nombre"), FieldType::String, 40, true}},
                      {},
                      {}};

// Writes the text as Latin-1, one byte per character; a failed open records the failure and
// returns from this helper only.
void writeLatin1(const QString &path, const QString &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.toLatin1());
}

} // namespace

class TableHelpersTest : public QObject
{
    Q_OBJECT

private:
    // Collects the messages the code under test emits; tests compare its entries and texts.
    test::StrictMessages m_messages;
    // Installed in init and reset in cleanup, so messages go to m_messages only while a test runs.
    std::unique_ptr<MessageSinkGuard> m_guard;
    // Tests overwrite the global paths(), so init saves them and cleanup puts them back for the
    // next test.
    WorkspacePaths m_savedPaths;

private slots:
    void init()
    {
        m_messages.clear();
        m_guard = std::make_unique<MessageSinkGuard>(&m_messages);
        m_savedPaths = paths();
    }

    void cleanup()
    {
        m_guard.reset();
        paths() = m_savedPaths;
    }

    void aMissingTableIsSkippedSilently()
    {
        test::ScratchDir scratch;
        Table t;
        // A directory with no database: opening fails and no database file is created there.
        QVERIFY(!AbrirTabla(t, QStringLiteral("k9RMAConfig"), scratch.dir(QStringLiteral("sinbase"))));
        QVERIFY(!QFile::exists(Database::fileIn(scratch.dir(QStringLiteral("sinbase")))));
        QVERIFY(createTable(*scratch.database(), kUsers));
        // A database that lacks the table also fails, and neither miss writes a message.
        QVERIFY(!AbrirTabla(t, QStringLiteral("k9RMAConfig"), scratch.path()));
        QVERIFY(!t.isActive());
        QVERIFY(m_messages.entries().isEmpty());

        // With false the table is bound and the call succeeds, but it is left closed.
        QVERIFY(AbrirTabla(t, QStringLiteral("Susuarios"), scratch.path(), false));
        QVERIFY(!t.isActive()); // bound, not opened
        QVERIFY(AbrirTabla(t, QStringLiteral("Susuarios"), scratch.path()));
        QVERIFY(t.isActive());
        // CrearTabla still returns a table object for an unknown name; it is just not active.
        QVERIFY(!CrearTabla(scratch.path(), QStringLiteral("NoEsta"))->isActive());
    }

    void blobsAreWrittenAndReadAtTheirSize()
    {
        test::ScratchDir scratch;
        QVERIFY(createTable(*scratch.database(), kConfig));
        Table t;
        QVERIFY(AbrirTabla(t, QStringLiteral("k9RMAConfig"), scratch.path()));

        // An empty blob reads as zeros, without a message.
        t.insert();
        QVERIFY(t.post());
        QByteArray read("garbage");
        // The field was never set, so read is replaced by 1680 zero bytes instead of keeping its
        // old content.
        QVERIFY(LeerBlob(QStringLiteral("FC_IMAGEN"), 1680, read, QStringLiteral("la forma de pago"), t));
        QCOMPARE(read, QByteArray(1680, '\0'));

        // A short source is padded, a long one cut: exactly `size` bytes are stored.
        QVERIFY(t.edit());
        // Ten bytes go in and are padded with zeros to 1680.
        QVERIFY(GuardarBlob(QStringLiteral("FC_IMAGEN"), 1680, QByteArray(10, 'x'), QStringLiteral("la forma de pago"), t));
        QVERIFY(t.post());
        QCOMPARE(t.blob(QStringLiteral("FC_IMAGEN")).size(), 1680);
        // Reading only 20 bytes shows the ten written bytes followed by ten bytes of padding.
        QVERIFY(LeerBlob(QStringLiteral("FC_IMAGEN"), 20, read, QStringLiteral("x"), t));
        QCOMPARE(read, QByteArray(10, 'x') + QByteArray(10, '\0'));
        QVERIFY(t.edit());
        // Ten bytes into a size of 4 keep only the first four.
        QVERIFY(GuardarBlob(QStringLiteral("FC_IMAGEN"), 4, QByteArray(10, 'y'), QStringLiteral("x"), t));
        QVERIFY(t.post());
        QCOMPARE(t.blob(QStringLiteral("FC_IMAGEN")), QByteArray(4, 'y'));
        QVERIFY(m_messages.entries().isEmpty());

        // Failures carry the caller's tail.
        QVERIFY(t.edit());
        // The failed write leaves the table in Edit, so the caller can still post or cancel.
        QVERIFY(!GuardarBlob(QStringLiteral("NO_EXISTE"), 4, {}, QStringLiteral("los componentes"), t));
        QCOMPARE(t.state(), Table::State::Edit);
        Table closed;
        // A closed table fails the read but still leaves read zero-filled to the requested size.
        QVERIFY(!LeerBlob(QStringLiteral("FC_IMAGEN"), 4, read, QStringLiteral("los contactos"), closed));
        QCOMPARE(read, QByteArray(4, '\0'));
        // Each failure adds one message, a fixed lead-in followed by the caller's tail, in call
        // order.
        QCOMPARE(m_messages.texts(), (QStringList{QStringLiteral("No se pudo guardar los componentes"),
                                                  QStringLiteral("Problemas durante la lectura de los contactos")}));
        QCOMPARE(m_messages.entries().first().kind, MessageKind::Error);
    }

    // A read that cannot be made is reported, never read as zeros: a field the query does
    // not have, and a field that holds something other than bytes.
    void aBlobThatCannotBeReadIsReported()
    {
        test::ScratchDir scratch;
        auto db = scratch.database();
        QVERIFY(createTable(*db, kConfig));
        // Text is stored in the blob column, so the read must tell a text value from bytes.
        QVERIFY(db->exec(QStringLiteral("INSERT INTO k9RMAConfig (FC_RMA, FC_IMAGEN) VALUES (1, 'texto')")));
        Query q(*db);
        QVERIFY(q.run(QStringLiteral("SELECT FC_RMA, FC_IMAGEN FROM k9RMAConfig")));
        QVERIFY(q.next());
        QByteArray read("garbage");
        // A field the query lacks fails and zero-fills read to 8 bytes.
        QVERIFY(!LeerBlob(QStringLiteral("FC_CONTACTO"), 8, read, QStringLiteral("los contactos"), q));
        QCOMPARE(read, QByteArray(8, '\0'));
        QVERIFY(!LeerBlob(QStringLiteral("FC_IMAGEN"), 8, read, QStringLiteral("la imagen"), q));
        Table t;
        // This AbrirTabla takes the database itself rather than a directory.
        QVERIFY(AbrirTabla(t, QStringLiteral("k9RMAConfig"), db));
        QVERIFY(!LeerBlob(QStringLiteral("FC_IMAGEN"), 8, read, QStringLiteral("la forma de pago"), t));
        QVERIFY(!LeerBlob(QStringLiteral("FC_RMA"), 8, read, QStringLiteral("el número"), t));
        QCOMPARE(m_messages.texts(), (QStringList{QStringLiteral("Problemas durante la lectura de los contactos"),
                                                  QStringLiteral("Problemas durante la lectura de la imagen"),
                                                  QStringLiteral("Problemas durante la lectura de la forma de pago"),
                                                  QStringLiteral("Problemas durante la lectura de el número")}));
        // An empty blob is still all zeros without a message.
        QVERIFY(db->exec(QStringLiteral("UPDATE k9RMAConfig SET FC_IMAGEN = NULL")));
        // Clears the four messages above, so the check below sees only the NULL read.
        m_messages.clear();
        QVERIFY(q.run(QStringLiteral("SELECT FC_RMA, FC_IMAGEN FROM k9RMAConfig")));
        QVERIFY(q.next());
        QVERIFY(LeerBlob(QStringLiteral("FC_IMAGEN"), 8, read, QStringLiteral("la imagen"), q));
        QVERIFY(m_messages.entries().isEmpty());
    }

    void integerOptionComesFromTheModuleDirectory()
    {
        test::ScratchDir scratch;
        // LeerOpcionEntera reads from the directory in DirRMA, which has no database yet, so it
        // gives 0.
        paths().DirRMA = withSlash(scratch.dir(QStringLiteral("Data/RMA")));
        QCOMPARE(LeerOpcionEntera(QStringLiteral("FC_RMA")), 0); // no table yet
        auto db = scratch.database(QStringLiteral("Data/RMA"));
        QVERIFY(createTable(*db, kConfig));
        QVERIFY(db->exec(QStringLiteral("INSERT INTO k9RMAConfig (FC_RMA, FC_PORCENTPAGO) VALUES (?, ?)"),
                         {41, QVariant::fromValue(Money::fromUnits(50))}));
        QCOMPARE(LeerOpcionEntera(QStringLiteral("FC_RMA")), 41);
        // A whole number kept as money reads back as that number.
        QCOMPARE(LeerOpcionEntera(QStringLiteral("FC_PORCENTPAGO")), 50);
    }

    void workGroupsAreReadFromTheFormConfiguration()
    {
        // Groups are the lines between the line containing HElementos and the closing ")",
        // trimmed; lines before and after are ignored.
        const QStringList lines = {
            QStringLiteral("object Forma"),
            QStringLiteral("  FV_CODIGO"),
            QStringLiteral("  FV_GRUPO"),
            QStringLiteral("  Otro = 1"),
            QStringLiteral("  0123456789ABCDEF9LabelInfo HElementos.Strings = ("),
            QStringLiteral("    Ventas"),
            QStringLiteral("    Servicio Técnico  "),
            QStringLiteral("    Almacén"),
            QStringLiteral("  )"),
            QStringLiteral("  Despues"),
        };
        QCOMPARE(parseWorkGroups(lines), (QStringList{QStringLiteral("Ventas"), QStringLiteral("Servicio Técnico"),
                                                      QStringLiteral("Almacén")}));
        // Without the HElementos marker there are no groups.
        QVERIFY(parseWorkGroups({QStringLiteral("nada")}).isEmpty());

        test::ScratchDir scratch;
        // Both directories point into the scratch area, so only the files written below can be
        // found.
        paths().DirDatos = withSlash(scratch.dir(QStringLiteral("Data")));
        paths().DirFormas = withSlash(scratch.dir(QStringLiteral("Formas")));
        auto db = scratch.database(QStringLiteral("Data"));
        QVERIFY(createTable(*db, kUsers));
        // Code is auto-incremented, so DEMO gets 1 and master gets 2.
        QVERIFY(db->exec(QStringLiteral("INSERT INTO Susuarios (Nombre) VALUES ('DEMO'), ('master')")));

        QStringList groups;
        CargarGrupos(groups);
        QVERIFY(groups.isEmpty()); // neither file exists

        // The default file, written with CRLF line endings, gives a single group.
        writeLatin1(paths().DirFormas + QStringLiteral("FMASTER08.SYS"),
                    QStringLiteral("FV_GRUPO\r\nHElementos\r\nGeneral\r\n)\r\n"));
        CargarGrupos(groups);
        QCOMPARE(groups, QStringList{QStringLiteral("General")});

        // The MASTER user's own file (code 2) wins over the default one.
        writeLatin1(paths().DirFormas + QStringLiteral("SCUSER082.SYS"),
                    QStringLiteral("FV_GRUPO\r\nHElementos\r\nTaller\r\nRecepción\r\n)\r\n"));
        // The list is cleared first, so the comparison sees only this load.
        groups.clear();
        CargarGrupos(groups);
        QCOMPARE(groups, (QStringList{QStringLiteral("Taller"), QStringLiteral("Recepción")}));
    }
};

QTEST_GUILESS_MAIN(TableHelpersTest)
#include "tst_tablehelpers.moc"
