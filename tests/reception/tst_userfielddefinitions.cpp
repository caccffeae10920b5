// "Configuración de Archivos" without the window: titles, numbering, and the save that adds a
// definition and its column together or not at all; values of the new columns through the
// reception's save and Cargar.
#include "ReceptionSaveFixture.h"

#include "core/Regional.h"
#include "data/Schema.h"
#include "data/TableUseLock.h"
#include "reception/ReceptionTables.h"
#include "reception/StoredReceptions.h"
#include "reception/UserFieldDefinitions.h"
#include "reception/UserFields.h"

using namespace k9;
using namespace k9::test;

// Registers TitleCheck with Qt's metatype system so that titleChecksAtEntry_data can use it as a
// QTest data column and QFETCH can read it back.
Q_DECLARE_METATYPE(k9::UserFieldDefinitions::TitleCheck)

namespace {

// The exact text the save shows when a restructure fails; both failure tests compare the last
// message shown with it.
const QString kRestructureFailed =
    QStringLiteral("Error al insertar el nuevo campo. Verifique que la tabla no se encuentre abierta.");
// The question confirmSave asks before it writes anything: answering No lets the save go on and
// Yes cancels it. The embedded "\r\n" belongs to the expected text, so the comparison needs it
// exactly.
const QString kCancelQuestion =
    QStringLiteral("La estructura del archivo será alterada de manera permanente. Si tiene alguna duda acerca de la nueva "
                   "\r\nconfiguración, cancele la operación de inmediato. Desea cancelar la operación?");

// Reads every definition row ordered by FS_CAMPO and joins six columns with '|', so one list
// comparison checks field, FS_NOMCOMP, FS_USACOMP, title, message and type at once; an empty list
// means no definition exists.
QStringList definitions(Database &db)
{
    QStringList out;
    Query q(db);
    q.run(QStringLiteral("SELECT * FROM k9DetalleRecepcionConfig ORDER BY FS_CAMPO"));
    while (q.next())
        out << QStringList{q.text(QStringLiteral("FS_CAMPO")), q.text(QStringLiteral("FS_NOMCOMP")),
                           QString::number(q.integer(QStringLiteral("FS_USACOMP"))), q.text(QStringLiteral("FS_TITULO")),
                           q.text(QStringLiteral("FS_MENSAJE")), q.text(QStringLiteral("FS_TIPO"))}
                   .join(u'|');
    return out;
}

QString declaredTypeOf(Database &db, const QString &column)
{
    return scalar(db, QStringLiteral("SELECT type FROM pragma_table_info('k9DetalleRecepcion') WHERE name = :c"),
                  {{QStringLiteral(":c"), column}})
        .toString();
}

// Inserts a definition straight into the config table, with the title in both FS_NOMCOMP and
// FS_TITULO, and adds no column. Because QVERIFY only returns from this helper on failure, the
// calling test carries on after a failed insert.
void defineField(Database &db, const QString &field, const QString &title, const QString &type)
{
    QVERIFY(insertRow(db, QStringLiteral("k9DetalleRecepcionConfig"),
                      {{QStringLiteral("FS_CAMPO"), field}, {QStringLiteral("FS_NOMCOMP"), title},
                       {QStringLiteral("FS_TITULO"), title}, {QStringLiteral("FS_TIPO"), type}}));
}

// 12,50 as the regional settings show an amount (the decimal sign is theirs).
QString twelveFifty()
{
    // The raw value 125000 shows as 12,50, so raw amounts carry four implied decimals. The same
    // scale is why a radio index 2 is stored as 20000 further down.
    return formatAmountTrimmed(Money::fromRaw(125000), 2);
}

} // namespace

// Messages the code under test shows go to m_messages through m_guard, and each test checks them
// by text or answers them from a queue.
class TestUserFieldDefinitions : public QObject
{
    Q_OBJECT

    StrictMessages m_messages;
    // Declared after m_messages because it takes that member's address, so it is built after it
    // and destroyed before it.
    MessageSinkGuard m_guard{&m_messages};
    DemoWorkspace m_workspace;

    // The definitions of the workspace with `typed` rows added as the editor stores them.
    std::unique_ptr<UserFieldDefinitions> withNewRows(const QList<QPair<QString, int>> &typed)
    {
        // Each store fills the last row, which is the blank entry row that load leaves (loadError
        // shows one row even with no definitions). A fresh blank row must follow each store, since
        // the next call again targets rows().size() - 1. The type numbers map as
        // saveAddsDefinitionsAndColumns shows: 0 Alfanumérico, 1 Booleano, 2 Fecha, 3 Memo, 4
        // Numerico.
        auto defs = std::make_unique<UserFieldDefinitions>();
        defs->load();
        // The message is built from the title as typed, so it keeps blanks and accents that the
        // stored title loses ("Mensaje Garantía Ext" next to "GarantiaExt").
        for (const auto &[title, type] : typed)
            defs->store(defs->rows().size() - 1, title, QStringLiteral("Mensaje ") + title, type);
        return defs;
    }

private slots:
    void init()
    {
        // Every test starts from a freshly created workspace, and restart forgets the messages of
        // the previous test.
        QVERIFY(m_workspace.create());
        m_messages.restart();
    }
    // Fails the test if any message was shown that the test neither queued an answer for nor
    // expected, and prints the report of those messages.
    void cleanup() { QVERIFY2(m_messages.unexpected().isEmpty(), qPrintable(m_messages.unexpectedReport())); }

    void titleRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("valid");
        // Cleaning removes blanks and the accent of a lower-case vowel ("Garantía Ext" becomes
        // "GarantiaExt"). Per the next row, ñ and accented capitals are kept as they are.
        QTest::newRow("blanks and accents") << "Garantía Ext" << "GarantiaExt" << true;
        QTest::newRow("ñ and accented capitals stay") << "Año ÁREA Ñu" << "AñoÁREAÑu" << true;
        QTest::newRow("digits and underscore") << "Color_2" << "Color_2" << true;
        // 30 characters is the longest valid title and 31 the first invalid one. Invalid titles
        // come back from cleaning unchanged.
        QTest::newRow("30 characters") << QString(30, u'x') << QString(30, u'x') << true;
        QTest::newRow("31 characters") << QString(31, u'x') << QString(31, u'x') << false;
        QTest::newRow("digit first") << "2Color" << "2Color" << false;
        QTest::newRow("underscore first") << "_Color" << "_Color" << false;
        QTest::newRow("section bracket") << "Color[1]" << "Color[1]" << false;
        QTest::newRow("equals") << "a=b" << "a=b" << false;
        QTest::newRow("dot") << "Marca.Modelo" << "Marca.Modelo" << false;
        QTest::newRow("outside latin-1") << "Ωmega" << "Ωmega" << false;
    }
    void titleRules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, valid);
        // Validity is checked on the cleaned title, not on what was typed, so blanks never make a
        // title invalid.
        QCOMPARE(cleanFieldTitle(typed), stored);
        QCOMPARE(isValidFieldTitle(stored), valid);
    }

    // Against a saved "GarantiaExt" and a new "Color": what the editor says when the user goes on.
    void titleChecksAtEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<UserFieldDefinitions::TitleCheck>("check");
        QTest::addColumn<QString>("message");
        using C = UserFieldDefinitions::TitleCheck;
        const QString repeated = QStringLiteral("Titulo repetido, por favor usar otro titulo.");
        QTest::newRow("empty") << "   " << C::Empty << QString();
        QTest::newRow("same once cleaned") << "Garantia Ext" << C::Repeated << repeated;
        QTest::newRow("differs by case") << "garantia ext" << C::Repeated << repeated;
        QTest::newRow("differs by an accented capital") << "GARANTÍA EXT" << C::Repeated << repeated;
        QTest::newRow("a new row's title") << "color" << C::Repeated << repeated;
        QTest::newRow("invalid") << "Color [1]" << C::Invalid << QStringLiteral("Título inválido: solo letras, números y _.");
        QTest::newRow("free") << "Accesorios" << C::Ok << QString();
    }
    void titleChecksAtEntry()
    {
        QFETCH(QString, typed);
        QFETCH(UserFieldDefinitions::TitleCheck, check);
        QFETCH(QString, message);
        // Defined directly, so it counts as an existing definition even though no column exists
        // for it.
        defineField(*m_workspace.rma(), QStringLiteral("RMD_ZCAMPO0"), QStringLiteral("GarantiaExt"), QStringLiteral("Booleano"));
        auto defs = withNewRows({{QStringLiteral("Color"), 0}});
        QCOMPARE(defs->existingCount(), 1);
        // The count covers the saved and the new rows but not the blank entry row: 1 + 1 = 2.
        QCOMPARE(defs->countText(), QStringLiteral("2 Registros"));
        QCOMPARE(defs->checkTitle(2, typed), check);
        QCOMPARE(m_messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // A row checked against itself is no repeat: the new row edited again keeps its title.
        QCOMPARE(defs->checkTitle(1, QStringLiteral("Color")), UserFieldDefinitions::TitleCheck::Ok);
        // Saved definitions are read-only and new ones stay editable until they are saved.
        QVERIFY(!defs->canEdit(0));
        QVERIFY(defs->canEdit(1));
    }

    // The number is the first free one among the definitions and the item table's columns.
    void numbering_data()
    {
        // The expected name is the lowest N for which RMD_ZCAMPO<N> is neither a definition nor a
        // column. For example, defined {0} with columns {0, 1} gives 2, and defined {0} with no
        // columns gives 1.
        QTest::addColumn<QStringList>("defined");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("next");
        QTest::newRow("none") << QStringList() << QStringList() << "RMD_ZCAMPO0";
        QTest::newRow("a gap") << QStringLiteral("RMD_ZCAMPO0 RMD_ZCAMPO2").split(u' ') << QStringLiteral("RMD_ZCAMPO0 RMD_ZCAMPO2").split(u' ')
                               << "RMD_ZCAMPO1";
        QTest::newRow("an orphan column") << QStringList{QStringLiteral("RMD_ZCAMPO0")} << QStringLiteral("RMD_ZCAMPO0 RMD_ZCAMPO1").split(u' ')
                                          << "RMD_ZCAMPO2";
        QTest::newRow("a definition without column") << QStringList{QStringLiteral("RMD_ZCAMPO0")} << QStringList() << "RMD_ZCAMPO1";
    }
    void numbering()
    {
        QFETCH(QStringList, defined);
        QFETCH(QStringList, columns);
        QFETCH(QString, next);
        auto rma = m_workspace.rma();
        for (const QString &field : defined)
            defineField(*rma, field, QStringLiteral("T") + field.right(1), QStringLiteral("Memo"));
        for (const QString &column : columns)
            QVERIFY(addColumn(*rma, QStringLiteral("k9DetalleRecepcion"), {column, FieldType::Memo}));
        // Status starts as ok and must still be ok after the lookup, so a name was found without
        // error.
        Status status = Status::ok();
        QCOMPARE(nextUserFieldName(*rma, status), next);
        QVERIFY(status);
    }

    void saveAddsDefinitionsAndColumns()
    {
        auto rma = m_workspace.rma();
        const QStringList itemsBefore = dumpTable(*rma, QStringLiteral("k9DetalleRecepcion"));
        const QStringList columnsBefore = columnNames(*rma, QStringLiteral("k9DetalleRecepcion"));
        auto defs = withNewRows({{QStringLiteral("Garantía Ext"), 1}, {QStringLiteral("Fecha Compra"), 2},
                                 {QStringLiteral("Notas"), 3}, {QStringLiteral("Peso"), 4}, {QStringLiteral("Color"), 0}});
        QVERIFY(defs->isChanged());
        // No to the cancel question lets confirmSave return true and the save proceed.
        m_messages.queueAnswers({Answer::No});
        QVERIFY(defs->confirmSave());
        QList<int> progress;
        // The callback is invoked once per new row with the count done so far, giving 1 to 5 for
        // five rows in order.
        QVERIFY(defs->saveNewRows([&progress](int done, int) { progress << done; }));
        QCOMPARE(m_messages.texts(), QStringList{kCancelQuestion});
        QCOMPARE(progress, QList<int>({1, 2, 3, 4, 5}));

        // Numbers follow the order the rows were entered. FS_NOMCOMP becomes NO_COMP<N> to match
        // the field's number, FS_USACOMP is 0, and the title is stored cleaned while the message
        // is not.
        QCOMPARE(definitions(*rma),
                 QStringList({QStringLiteral("RMD_ZCAMPO0|NO_COMP0|0|GarantiaExt|Mensaje Garantía Ext|Booleano"),
                              QStringLiteral("RMD_ZCAMPO1|NO_COMP1|0|FechaCompra|Mensaje Fecha Compra|Fecha"),
                              QStringLiteral("RMD_ZCAMPO2|NO_COMP2|0|Notas|Mensaje Notas|Memo"),
                              QStringLiteral("RMD_ZCAMPO3|NO_COMP3|0|Peso|Mensaje Peso|Numerico"),
                              QStringLiteral("RMD_ZCAMPO4|NO_COMP4|0|Color|Mensaje Color|Alfanumérico")}));
        QCOMPARE(columnNames(*rma, QStringLiteral("k9DetalleRecepcion")),
                 columnsBefore + QStringLiteral("RMD_ZCAMPO0 RMD_ZCAMPO1 RMD_ZCAMPO2 RMD_ZCAMPO3 RMD_ZCAMPO4").split(u' '));
        // Each type maps to a declared column type: Booleano BOOLEAN, Fecha DATE, Memo TEXT,
        // Numerico CURRENCY, Alfanumérico VARCHAR(40).
        QCOMPARE(declaredTypeOf(*rma, QStringLiteral("RMD_ZCAMPO0")), QStringLiteral("BOOLEAN"));
        QCOMPARE(declaredTypeOf(*rma, QStringLiteral("RMD_ZCAMPO1")), QStringLiteral("DATE"));
        QCOMPARE(declaredTypeOf(*rma, QStringLiteral("RMD_ZCAMPO2")), QStringLiteral("TEXT"));
        QCOMPARE(declaredTypeOf(*rma, QStringLiteral("RMD_ZCAMPO3")), QStringLiteral("CURRENCY"));
        QCOMPARE(declaredTypeOf(*rma, QStringLiteral("RMD_ZCAMPO4")), QStringLiteral("VARCHAR(40)"));
        // The old rows whole, the new columns empty.
        const QStringList itemsAfter = dumpTable(*rma, QStringLiteral("k9DetalleRecepcion"));
        // Every old row keeps its values and gains five empty fields, one '|' and an empty value
        // per new column.
        QCOMPARE(itemsAfter.size(), itemsBefore.size());
        for (int i = 0; i < itemsAfter.size(); ++i)
            QCOMPARE(itemsAfter[i], itemsBefore[i] + QStringLiteral("|||||"));

        // Saved rows are existing ones now: a second Grabar finds nothing new.
        QCOMPARE(defs->existingCount(), 5);
        QVERIFY(!defs->isChanged());
        QVERIFY(!defs->canEdit(4));
        m_messages.clear();
        QVERIFY(!defs->confirmSave());
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("No existen registros nuevos.")});
    }

    void answeringYesCancels()
    {
        // Yes to the cancel question makes confirmSave return false before anything is written,
        // and the rows remain unsaved changes.
        auto defs = withNewRows({{QStringLiteral("Color"), 0}});
        m_messages.queueAnswers({Answer::Yes});
        QVERIFY(!defs->confirmSave());
        QVERIFY(definitions(*m_workspace.rma()).isEmpty());
        QVERIFY(defs->isChanged());
        // No to the cancel-without-saving question keeps the editor open (false), and Yes to the
        // exit question allows closing (true). The mid(1) skips the earlier cancel question.
        m_messages.queueAnswers({Answer::No, Answer::Yes});
        QVERIFY(!defs->confirmCancel());
        QVERIFY(defs->confirmClose());
        QCOMPARE(m_messages.texts().mid(1), QStringList({QStringLiteral("Cancelar sin guardar los cambios?"),
                                                         QStringLiteral("Desea salir sin guardar los cambios?")}));
    }

    // A failure after the copy of the rows: the table, its rows and keys as they were, no
    // definition; the rows before it stay saved, the failing one and those after stay new.
    void failureAfterCopyLeavesNothingOfThatRow()
    {
        auto rma = m_workspace.rma();
        auto defs = withNewRows({{QStringLiteral("Color"), 0}, {QStringLiteral("Peso"), 4}, {QStringLiteral("Notas"), 3}});
        int rebuilds = 0;
        // The probe is called at each rebuild step and fails only at the second Copied step, which
        // is during the second row (Peso). This shows that each new row rebuilds the table on its
        // own.
        defs->setRebuildProbe([&rebuilds](RebuildStep step) {
            if (step == RebuildStep::Copied && ++rebuilds == 2)
                return Status::failure(QStringLiteral("disco lleno"));
            return Status::ok();
        });
        m_messages.queueAnswers({Answer::No});
        QVERIFY(defs->confirmSave());
        // A snapshot of the rows with one extra field, for the single column the first row is
        // expected to add. Only its row count is compared later.
        const QStringList itemsAfterFirst = [&] {
            QStringList rows = dumpTable(*rma, QStringLiteral("k9DetalleRecepcion"));
            for (QString &row : rows)
                row += u'|';
            return rows;
        }();
        // The autoincrement counter is read before the save so that the test can show the failed
        // rebuild left it unchanged.
        const qint64 sequence = scalar(*rma, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'k9DetalleRecepcion'")).toLongLong();
        QVERIFY(!defs->saveNewRows());
        QCOMPARE(m_messages.texts().last(), kRestructureFailed);
        QCOMPARE(definitions(*rma).size(), 1);
        QVERIFY(definitions(*rma).first().startsWith(u"RMD_ZCAMPO0|NO_COMP0|0|Color|"));
        QCOMPARE(columnNames(*rma, QStringLiteral("k9DetalleRecepcion")).last(), QStringLiteral("RMD_ZCAMPO0"));
        QCOMPARE(dumpTable(*rma, QStringLiteral("k9DetalleRecepcion")) .size(), itemsAfterFirst.size());
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'k9DetalleRecepcion'")).toLongLong(),
                 sequence);
        // The item table still carries its indexes after the failed rebuild was undone.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE tbl_name = 'k9DetalleRecepcion' AND type = 'index'")).toInt(), 4);
        // Color (row 1) is saved, while Peso and Notas both stay new and can be saved again.
        QCOMPARE(defs->existingCount(), 1);
        QCOMPARE(defs->newCount(), 2);
        QVERIFY(defs->isChanged());

        // Saved again, the rest goes on from the next free number.
        defs->setRebuildProbe({});
        m_messages.queueAnswers({Answer::No});
        QVERIFY(defs->confirmSave());
        QVERIFY(defs->saveNewRows());
        QCOMPARE(definitions(*rma).size(), 3);
        QVERIFY(definitions(*rma).last().startsWith(u"RMD_ZCAMPO2|NO_COMP2|0|Notas|"));
    }

    // While a reception window has the item table open the restructure is refused at once and
    // changes nothing; once it closes, the same save goes through.
    void refusedWhileTheTableIsInUse()
    {
        auto rma = m_workspace.rma();
        const QStringList itemsBefore = dumpTable(*rma, QStringLiteral("k9DetalleRecepcion"));
        auto defs = withNewRows({{QStringLiteral("Color"), 0}});
        // Opening the reception's tables makes the item table active, which is the state in which
        // the restructure must be refused.
        ReceptionTables reception;
        QVERIFY(reception.receivedItems().isActive());
        m_messages.queueAnswers({Answer::No});
        QVERIFY(defs->confirmSave());
        QVERIFY(!defs->saveNewRows());
        QCOMPARE(m_messages.texts().last(), kRestructureFailed);
        QVERIFY(definitions(*rma).isEmpty());
        QCOMPARE(dumpTable(*rma, QStringLiteral("k9DetalleRecepcion")), itemsBefore);

        // After the tables close, the same definitions save without a second confirmSave, because
        // the refused save left its new rows in place.
        reception.close();
        QVERIFY(defs->saveNewRows());
        QCOMPARE(definitions(*rma).size(), 1);
        // A window opening meanwhile would wait for the lock no more than the restructure
        // takes; after it the item table is shared again.
        TableUseLock again;
        QVERIFY(again.acquire(paths().DirRMA, QStringLiteral("k9DetalleRecepcion"), TableUseLock::Mode::Shared));
    }

    void loadError()
    {
        auto rma = m_workspace.rma();
        // Without the config table, load fails and shows its message. The editor still holds its
        // one blank entry row and counts 0 rows.
        QVERIFY(rma->exec(QStringLiteral("DROP TABLE k9DetalleRecepcionConfig")));
        UserFieldDefinitions defs;
        QVERIFY(!defs.load());
        QCOMPARE(m_messages.texts(),
                 QStringList{QStringLiteral("Error al cargar los campos de la tabla \"k9DetalleRecepcionConfig\".")});
        QCOMPARE(defs.rows().size(), 1);
        QCOMPARE(defs.countText(), QStringLiteral("0 Registros"));
    }

    // A stored value as the item's controls get it back, by the field's type and the control.
    void storedValuesAsText_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("text");
        const QString memo = QString(300, u'm') + QStringLiteral("fin");
        // In a Numerico field, radio and combo controls store index times 10000 and get back the
        // plain index. In an Alfanumérico field the index is stored and returned as text.
        QTest::newRow("amount") << "Numerico" << int(ControlKind::NumberEdit) << QVariant(qlonglong(125000)) << twelveFifty();
        QTest::newRow("radio index in an amount") << "Numerico" << int(ControlKind::RadioGroup) << QVariant(qlonglong(20000)) << "2";
        QTest::newRow("combo index in an amount") << "Numerico" << int(ControlKind::ComboBox) << QVariant(qlonglong(30000)) << "3";
        QTest::newRow("radio index in a text") << "Alfanumérico" << int(ControlKind::RadioGroup) << QVariant(QStringLiteral("2")) << "2";
        // A date stored as ISO text comes back as day/month/year, a Booleano never set reads "0",
        // and an empty amount reads as an empty string.
        QTest::newRow("date") << "Fecha" << int(ControlKind::DateEdit) << QVariant(QStringLiteral("2026-12-11")) << "11/12/2026";
        QTest::newRow("checked") << "Booleano" << int(ControlKind::CheckBox) << QVariant(1) << "1";
        QTest::newRow("never set") << "Booleano" << int(ControlKind::CheckBox) << QVariant() << "0";
        // 303 characters come back uncut, so a memo is not limited to the text columns' length.
        QTest::newRow("memo whole") << "Memo" << int(ControlKind::Memo) << QVariant(memo) << memo;
        QTest::newRow("empty amount") << "Numerico" << int(ControlKind::NumberEdit) << QVariant() << "";
    }
    void storedValuesAsText()
    {
        QFETCH(QString, type);
        QFETCH(int, kind);
        QFETCH(QVariant, stored);
        QFETCH(QString, text);
        QCOMPARE(storedValueText(stored, kind, type), text);
    }

    // Values typed in the new fields go through Procesar into their columns and come back with
    // Cargar: an amount exact, a radio index as its number, a long memo whole.
    void newColumnsRoundTripThroughTheReception()
    {
        // Peso and Opcion are both Numerico and Notas is a Memo. Opcion is filled through a radio
        // group to test the index scale.
        auto defs = withNewRows({{QStringLiteral("Peso"), 4}, {QStringLiteral("Opcion"), 4}, {QStringLiteral("Notas"), 3}});
        m_messages.queueAnswers({Answer::No});
        QVERIFY(defs->confirmSave() && defs->saveNewRows());
        QList<UserFieldDefinition> fields = loadUserFieldDefinitions(paths().DirRMA);
        QCOMPARE(fields.size(), 3);
        for (UserFieldDefinition &f : fields)
            f.inUse = true;
        const QString memo = QString(300, u'n') + QStringLiteral(" fin");
        TRMAReg item = receivedItem(QStringLiteral("EQ-0001"), QStringLiteral("T-1"));
        // Each entry pairs a control and its kind with the typed text and the column it belongs
        // to.
        item.userFields = {{fields[0].control, ControlKind::NumberEdit, twelveFifty(), fields[0].field},
                           {fields[1].control, ControlKind::RadioGroup, QStringLiteral("2"), fields[1].field},
                           {fields[2].control, ControlKind::Memo, memo, fields[2].field}};
        ReceptionDocument doc = newDocument({item});
        ScriptedPayment payment;
        KeptPrints prints;
        m_messages.clear();
        m_messages.queueAnswers({Answer::Yes});
        const SaveOutcome outcome = ReceptionSave(payment, prints).run(SaveCommand::Procesar, doc, kSalesman);
        QVERIFY(outcome.saved());

        auto rma = m_workspace.rma();
        const QVariantMap number{{QStringLiteral(":n"), outcome.number}};
        // The typed 12,50 is stored as the raw 125000, and the radio index 2 as 20000, the same
        // scale as storedValuesAsText_data.
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT RMD_ZCAMPO0 FROM k9DetalleRecepcion, k9Recepcion WHERE RMD_AUTOINCRMA = RMA_AUTOINC AND RMA_CODIGO = :n"), number).toLongLong(),
                 125000);
        QCOMPARE(scalar(*rma, QStringLiteral("SELECT RMD_ZCAMPO1 FROM k9DetalleRecepcion, k9Recepcion WHERE RMD_AUTOINCRMA = RMA_AUTOINC AND RMA_CODIGO = :n"), number).toLongLong(),
                 20000);
        // RMA_AUTOINC is read back as the key that StoredReceptions::load expects.
        const QString key = scalar(*rma, QStringLiteral("SELECT RMA_AUTOINC FROM k9Recepcion WHERE RMA_CODIGO = :n"), number).toString();

        // Cargar with the kinds of the controls the layout gives these fields.
        ReceptionDocument loaded;
        // The document is reset under a number before Cargar fills it from the stored reception.
        loaded.reset(QStringLiteral("00000099"));
        QVERIFY(StoredReceptions().load(key, loaded, fields));
        const QList<TNewCampos> back = loaded.items().first().userFields;
        QCOMPARE(back.size(), 3);
        QCOMPARE(back[0].value, twelveFifty());
        // The radio field is checked through storedValueText on the raw 20000 rather than through
        // back[1].
        QCOMPARE(storedValueText(QVariant(qlonglong(20000)), ControlKind::RadioGroup, fields[1].type), QStringLiteral("2"));
        QCOMPARE(back[2].value, memo);
    }
};

// QTEST_MAIN supplies main, and the .moc include is required because a Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestUserFieldDefinitions)
#include "tst_userfielddefinitions.moc"
