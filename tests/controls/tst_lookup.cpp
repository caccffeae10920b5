// Lookup combos over a table, and the heading style of the reports.
#include "controls/HeadingStyle.h"
#include "controls/LookupCombo.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "data/Table.h"
#include "data/TableHelpers.h"
#include "support/TestWorkspace.h"
#include "support/StrictMessages.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

using namespace k9;

namespace {

// Schema of the lookup table that init creates and fills in each test: an integer code and two
// text fields. The tests open it by kDepartments.name, and the failure test names it in the
// expected message "Error al cargar la tabla Sdepartamentos."
const TableDef kDepartments{QStringLiteral("Sdepartamentos"),
                            {{QStringLiteral("FD_CODIGO"), FieldType::Integer},
                             {QStringLiteral("FD_DESCRIPCION"), FieldType::String, 40},
                             {QStringLiteral("FD_ABREVIATURA"), FieldType::String, 5}},
                            {},
                            {}};

} // namespace

// Every test function runs against a freshly created scratch database holding the same three
// department rows. Every message raised while it runs is caught in m_messages, so a test can
// assert on the exact errors reported, or on their absence.
class LookupTest : public QObject
{
    Q_OBJECT

private:
    // Collects the messages that are routed to it while m_guard is alive. It is cleared in init,
    // so the counts checked in a test cover only that test.
    test::StrictMessages m_messages;
    // While held, routes messages to m_messages. It is created in init and released first in
    // cleanup.
    std::unique_ptr<MessageSinkGuard> m_guard;
    // Scratch location with the test database. It is replaced before each test, so rows or tables
    // made by one test never reach the next.
    std::unique_ptr<test::ScratchDir> m_scratch;

private slots:
    void init()
    {
        // Clear before installing the guard, so entries left over from the previous test cannot be
        // counted in this one.
        m_messages.clear();
        m_guard = std::make_unique<MessageSinkGuard>(&m_messages);
        m_scratch = std::make_unique<test::ScratchDir>();
        auto db = m_scratch->database();
        // The table must exist before the rows are inserted. Failing here stops the test before
        // its body runs.
        QVERIFY(createTable(*db, kDepartments));
        // The loop gives codes 1 to 3 in this order, and abbreviations from the first three
        // letters upper-cased: Taller becomes "TAL", Garantías becomes "GAR" and Ventas becomes
        // "VEN". theComboShowsTheRowOfTheCurrentRecord relies on code 2 being "Garantías" and on
        // row 0 having "TAL".
        const QStringList names{QStringLiteral("Taller"), QStringLiteral("Garantías"), QStringLiteral("Ventas")};
        for (int i = 0; i < names.size(); ++i) {
            QVERIFY(insertRow(*db, kDepartments.name,
                              {{QStringLiteral("FD_CODIGO"), i + 1},
                               {QStringLiteral("FD_DESCRIPCION"), names[i]},
                               {QStringLiteral("FD_ABREVIATURA"), names[i].left(3).toUpper()}}));
        }
    }
    void cleanup()
    {
        // Stop routing messages to m_messages first, then drop the scratch database.
        m_guard.reset();
        m_scratch.reset();
    }

    // Each spec is tab-separated: field, width, caption, then a fourth part that these rows never
    // check. The expected values show that a missing or unreadable width falls back to 10, and
    // that a missing caption gives an empty one.
    void columnSpecifications_data()
    {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("caption");
        QTest::newRow("full") << "FD_DESCRIPCION\t20\tDescripción\tT" << "FD_DESCRIPCION" << 20 << "Descripción";
        QTest::newRow("no caption") << "FM_DESCRIPCION\t10\t\tT" << "FM_DESCRIPCION" << 10 << "";
        QTest::newRow("field only") << "FD_CODIGO" << "FD_CODIGO" << 10 << "";
        // "x" is not a number, so the width takes the same 10 as when it is absent.
        QTest::newRow("bad width") << "FD_CODIGO\tx" << "FD_CODIGO" << 10 << "";
    }
    void columnSpecifications()
    {
        QFETCH(QString, spec);
        QFETCH(QString, field);
        QFETCH(int, width);
        QFETCH(QString, caption);
        const LookupColumn c = LookupColumn::parse(spec);
        QCOMPARE(c.field, field);
        QCOMPARE(c.width, width);
        QCOMPARE(c.caption, caption);
    }

    void theComboShowsTheRowOfTheCurrentRecord()
    {
        Table table;
        QVERIFY(AbrirTabla(table, kDepartments.name, m_scratch->path()));
        // Rows were inserted with codes 1 to 3 in order, so this lands on code 2. The next line
        // confirms that before the combo is prepared.
        QVERIFY(table.gotoRowId(2));
        QCOMPARE(table.integer(QStringLiteral("FD_CODIGO")), 2);

        LookupCombo combo;
        // The two column specs use the same tab-separated form that LookupColumn::parse reads in
        // columnSpecifications.
        QVERIFY(PrepararLookup(&combo, table, QStringLiteral("FD_CODIGO"),
                               QStringLiteral("FD_DESCRIPCION\t20\tDescripción\tT"),
                               QStringLiteral("FD_ABREVIATURA\t5\tAbrev.\t"), QStringLiteral("FD_CODIGO")));
        // A successful preparation reports nothing at all.
        QVERIFY(m_messages.entries().isEmpty());
        QCOMPARE(combo.lookupTable(), kDepartments.name);
        QCOMPARE(combo.lookupField(), QStringLiteral("FD_CODIGO"));
        QCOMPARE(combo.count(), 3);
        // The current entry follows the table's current record: code 2 shows its description from
        // the first column.
        QCOMPARE(combo.currentText(), QStringLiteral("Garantías"));
        QCOMPARE(combo.value().toInt(), 2);
        QCOMPARE(combo.columns().size(), 2);
        // The second column holds the abbreviations. Row 0 is code 1, so it shows "TAL".
        QCOMPARE(combo.model()->index(0, 1).data().toString(), QStringLiteral("TAL"));
        QCOMPARE(table.integer(QStringLiteral("FD_CODIGO")), 2); // left where it was

        // setValue accepts the code as text and selects the matching row. An unknown code such as
        // 99 leaves nothing selected and an invalid value.
        combo.setValue(QStringLiteral("3"));
        QCOMPARE(combo.currentText(), QStringLiteral("Ventas"));
        combo.setValue(99);
        QCOMPARE(combo.currentIndex(), -1);
        QVERIFY(!combo.value().isValid());
    }

    void aMissingFieldOrTableIsReported()
    {
        Table table;
        QVERIFY(AbrirTabla(table, kDepartments.name, m_scratch->path()));
        LookupCombo combo;
        // FD_NOMBRE is not a field of the table. PrepararLookup returns false and reports exactly
        // one error that names the table.
        QVERIFY(!PrepararLookup(&combo, table, QStringLiteral("FD_CODIGO"), QStringLiteral("FD_NOMBRE\t20"),
                                QStringLiteral("FD_ABREVIATURA\t5"), QStringLiteral("FD_CODIGO")));
        QCOMPARE(m_messages.entries().size(), 1);
        QCOMPARE(m_messages.entries()[0].kind, MessageKind::Error);
        QCOMPARE(m_messages.entries()[0].text, QStringLiteral("Error al cargar la tabla Sdepartamentos."));

        // This table was never created in the scratch database. The list already holds the earlier
        // error, so only the last text is checked.
        Table missing(QStringLiteral("Salmacenes"));
        missing.setDatabase(m_scratch->database());
        QVERIFY(!PrepararLookup(&combo, missing, QStringLiteral("FA_CODIGO"), QStringLiteral("FA_NOMBRE\t20"),
                                QStringLiteral("FA_CODIGO\t5"), QStringLiteral("FA_CODIGO")));
        QCOMPARE(m_messages.texts().last(), QStringLiteral("Error al cargar la tabla Salmacenes."));
    }

    // Columns: the global bold setting, the top argument passed in, and the expected opaque flag,
    // top line, bottom line and text colour.
    void headingStyles_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("top");
        QTest::addColumn<bool>("opaque");
        QTest::addColumn<bool>("topLine");
        QTest::addColumn<bool>("bottomLine");
        QTest::addColumn<QColor>("colour");
        // The label starts with both lines.
        QTest::newRow("plain, top") << false << true << false << true << false << QColor(Qt::black);
        QTest::newRow("plain, bottom") << false << false << false << false << true << QColor(Qt::black);
        // With bold set, the top line survives even though top is false. The frame becomes opaque
        // and takes the colour 0x000080.
        QTest::newRow("bold keeps the top line") << true << false << true << true << false << QColor(0, 0, 0x80);
    }
    void headingStyles()
    {
        QFETCH(bool, bold);
        QFETCH(bool, top);
        QFETCH(bool, opaque);
        QFETCH(bool, topLine);
        QFETCH(bool, bottomLine);
        QFETCH(QColor, colour);
        session().BoldEncabezados = bold;
        // The frame starts with red text and opaque set opposite to the expected value. That way
        // each comparison proves EstiloEncabezado wrote the field rather than leaving it as it
        // was.
        HeadingFrame frame{true, true, true, Qt::red};
        frame.opaque = !opaque;
        EstiloEncabezado(frame, top);
        // BoldEncabezados is session-wide, so it is reset before the comparisons. A failing
        // QCOMPARE then cannot leave bold on for later rows or tests.
        session().BoldEncabezados = false;
        QCOMPARE(frame.opaque, opaque);
        QCOMPARE(frame.topLine, topLine);
        QCOMPARE(frame.bottomLine, bottomLine);
        QCOMPARE(frame.textColour, colour);
    }

    void headingStyleOnALabel()
    {
        QLabel label;
        // Label overload: it writes a style sheet instead of frame fields. Non-bold with top gives
        // a top border and no bottom border.
        EstiloEncabezado(&label, true);
        QVERIFY(label.styleSheet().contains(QStringLiteral("border-top")));
        QVERIFY(!label.styleSheet().contains(QStringLiteral("border-bottom")));
        session().BoldEncabezados = true;
        EstiloEncabezado(&label, false);
        // Reset before the checks, for the same reason as in headingStyles.
        session().BoldEncabezados = false;
        QVERIFY(label.styleSheet().contains(QStringLiteral("#000080")));
        QVERIFY(label.styleSheet().contains(QStringLiteral("border-top"))); // kept from before
        QVERIFY(label.autoFillBackground());
    }
};

// QTEST_MAIN with QApplication included creates a full QApplication, which the QLabel and the
// combo need.
QTEST_MAIN(LookupTest)
#include "tst_lookup.moc"
