// The item form's layout file without a window: reading files written by hand or by the older
// program, the save's order and skip rules, and a save that fails part-way.
#include "support/TestWorkspace.h"

#include "reception/LayoutFile.h"

#include <QFile>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace k9;
using namespace k9::test;

namespace {

// A file as a user might leave it after editing it by hand: LF and CRLF lines mixed, a header
// without its bracket, numbers out of range or not numbers, an "=" inside a value, Latin-1 text.
const QByteArray kHandEdited =
    "[EMonto1]\r\n"
    "Left=120\r\n"
    "Top=-99\r\n"
    "Width=99999999999\n"
    "Height=abc\n"
    "Color=8421504\r\n"
    "Alignment=7\r\n"
    "Caption=a=b\r\n"
    "Hint=Descripci\xf3n\r\n"
    "ClassName=TVorelNumberEdit\r\n"
    "Parent=ScrollBox1\r\n"
    "[Broken\r\n"
    "Left=5\r\n"
    "[GarantiaExt]\r\n"
    "Left=  40 \r\n"
    "Visible=2\r\n"
    "Enabled=0\r\n"
    "Color=-16777201\r\n"
    "ClassName=TwwDBComboBox\r\n"
    "[GarantiaExt@#$Items]\r\n"
    "Items@#$0=A\r\n"
    "Items@#$1=B\r\n"
    "Items@#$3=after a gap\r\n"
    "[k9DetalleRecepcionForm]\r\n"
    "Width=640\r\n"
    "Height=480\r\n";

// Builds a SavedComponent from name, class name, parent and properties in that field order. The
// properties keep the order given, but the save does not follow it: in saveOrderAndSkips, Left is
// written before Color although it is listed last.
SavedComponent component(const QString &name, const QString &className, const QString &parent,
                         const QList<QPair<QString, QVariant>> &properties)
{
    return {name, className, parent, properties};
}

// A file that cannot be opened yields the marker "<missing>" rather than an empty array, so a
// missing layout or backup never compares equal to a layout's text.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// Checks LayoutFile reading and writing, the free skip-rule and class-name functions, and the save
// to disk, all without any window. Each slot builds its own input, so the slots do not depend on
// one another's order.
class TestLayoutFile : public QObject
{
    Q_OBJECT

private slots:
    void handEditedNumbers_data();
    void handEditedNumbers();
    void handEditedTextsAndLists();
    void writtenTextReadsBack_data();
    void writtenTextReadsBack();
    void saveOrderAndSkips();
    void savedFileReadsBack();
    void listsAmongManyComponentsKeepLaterProperties();
    void skipRulesAndClassNames();
    void saveKeepsBackupOfSavedCopy();
    void failedSaveKeepsOldLayout();
};

void TestLayoutFile::handEditedNumbers_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("property");
    // Rows compare against number() with value_or(LayoutFile::kNotRead), which is -99. An absent
    // key and a refused value therefore both give -99, and so does a stored -99 (the next row):
    // the test cannot tell these cases apart.
    QTest::addColumn<int>("expected"); // -99: not read

    QTest::newRow("plain") << "EMonto1" << "Left" << 120;
    QTest::newRow("-99 means unset") << "EMonto1" << "Top" << -99;
    // 99999999999 does not fit in an int, so no value is read rather than a truncated one.
    QTest::newRow("beyond int") << "EMonto1" << "Width" << -99;
    QTest::newRow("not a number") << "EMonto1" << "Height" << -99;
    QTest::newRow("colour gray") << "EMonto1" << "Color" << 8421504;
    // Alignment is range-checked on reading: 7 is refused, while any in-range value would be
    // returned as is.
    QTest::newRow("enumeration past its last") << "EMonto1" << "Alignment" << -99;
    QTest::newRow("blanks around") << "GarantiaExt" << "Left" << 40;
    // For booleans 2 is refused and 0 is read (next row), so only the stored flags come back.
    QTest::newRow("boolean 2") << "GarantiaExt" << "Visible" << -99;
    QTest::newRow("boolean 0") << "GarantiaExt" << "Enabled" << 0;
    // The negative colour on GarantiaExt is refused, while the plain 8421504 on EMonto1 is read.
    QTest::newRow("system colour") << "GarantiaExt" << "Color" << -99;
    QTest::newRow("missing key") << "GarantiaExt" << "Top" << -99;
    // "[Broken" has no closing bracket, so neither the section nor its Left=5 is read. EMonto1's
    // Left also stays 120, so the stray key is not added to the section before it.
    QTest::newRow("section without bracket") << "Broken" << "Left" << -99;
    QTest::newRow("form width") << "k9DetalleRecepcionForm" << "Width" << 640;
}

void TestLayoutFile::handEditedNumbers()
{
    QFETCH(QString, component);
    QFETCH(QString, property);
    QFETCH(int, expected);
    const LayoutFile file = LayoutFile::parse(kHandEdited);
    QCOMPARE(file.number(component, property).value_or(LayoutFile::kNotRead), expected);
}

void TestLayoutFile::handEditedTextsAndLists()
{
    const LayoutFile file = LayoutFile::parse(kHandEdited);
    // The bad header drops its section and its keys: they do not land in EMonto1.
    QCOMPARE(file.section(QStringLiteral("Broken")), nullptr);
    QCOMPARE(file.section(QStringLiteral("EMonto1"))->value(QStringLiteral("Parent")), QStringLiteral("ScrollBox1"));
    // Only the first "=" splits key from value, so "Caption=a=b" keeps "a=b" as the caption.
    QCOMPARE(file.string(QStringLiteral("EMonto1"), QStringLiteral("Caption")).value(), QStringLiteral("a=b"));
    // The Hint bytes are taken as single-byte Latin-1 and come back equal to the accented UTF-8
    // literal.
    QCOMPARE(file.string(QStringLiteral("EMonto1"), QStringLiteral("Hint")).value(), QStringLiteral("Descripción"));
    QVERIFY(!file.string(QStringLiteral("EMonto1"), QStringLiteral("Text")).has_value());
    // A list ends at its first missing index.
    QCOMPARE(file.list(QStringLiteral("GarantiaExt"), QStringLiteral("Items")),
             (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // The form's size comes from the k9DetalleRecepcionForm section, which gives 480 here.
    QCOMPARE(file.formHeight().value_or(0), 480);
}

void TestLayoutFile::writtenTextReadsBack_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("written");

    // Keys made only of blanks are dropped on reading. Every written section ends with an empty
    // CRLF line.
    QTest::newRow("keys of blanks only") << QByteArray("[A]\r\n =x\r\n\t=y\r\nLeft=1\r\n")
                                         << QByteArray("[A]\r\nLeft=1\r\n\r\n");
    // Section and key names match regardless of case. "[a]" merges into "[A]" under the first
    // spelling, and "left=3" leaves the earlier Left=1 in place, so the first value read wins.
    QTest::newRow("section again in other case")
        << QByteArray("[A]\nLeft=1\n[a]\nTop=2\nleft=3\n") << QByteArray("[A]\r\nLeft=1\r\nTop=2\r\n\r\n");
    // Only CRLF or LF ends a line. Lone carriage returns, even one directly before the CRLF, stay
    // part of the value.
    QTest::newRow("carriage returns inside a value")
        << QByteArray("[A]\r\nCaption=x\ry\r\r\n") << QByteArray("[A]\r\nCaption=x\ry\r\r\n\r\n");
    // The ";" comment, the bracketless "[B" and its key are skipped. Blanks around "[ C ]" are
    // trimmed, and the final line is read even without a line end.
    QTest::newRow("comment, broken header, blanks around a name")
        << QByteArray("; c\r\n[B\r\nLeft=1\r\n  [ C ] \r\nTop=2") << QByteArray("[C]\r\nTop=2\r\n\r\n");
}

// What is written of a file read reads back to the same sections and values.
void TestLayoutFile::writtenTextReadsBack()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    QCOMPARE(LayoutFile::parse(input).text(), written);
    // Parsing the written text and writing it again gives the same bytes, so one pass already
    // reaches a fixed point.
    QCOMPARE(LayoutFile::parse(written).text(), written);
}

void TestLayoutFile::saveOrderAndSkips()
{
    // Only GarantiaExt and Vacia appear in the expected text. BAceptar001, the unnamed label and
    // the parentless F5 action are left out.
    const QList<SavedComponent> components{
        component(QStringLiteral("GarantiaExt"), QStringLiteral("TwwDBComboBox"), QStringLiteral("ScrollBox1"),
                  {{QStringLiteral("ItemIndex"), 1},
                   {QStringLiteral("Items"), QStringList{QStringLiteral("A"), QStringLiteral("B")}},
                   {QStringLiteral("Color"), 255},
                   {QStringLiteral("Hint"), QStringLiteral("Línea 1\nLínea 2")},
                   {QStringLiteral("Left"), 10}}),
        component(QStringLiteral("BAceptar001"), QStringLiteral("TBitBtn"), QStringLiteral("Panel1"),
                  {{QStringLiteral("Left"), 1}}),
        component(QString(), QStringLiteral("TLabel"), QStringLiteral("ScrollBox1"), {{QStringLiteral("Left"), 1}}),
        component(QStringLiteral("F5"), QStringLiteral("TAction"), QString(), {}),
        component(QStringLiteral("Vacia"), QStringLiteral("TMemo"), QStringLiteral("GroupBox1"),
                  {{QStringLiteral("Items"), QStringList{}}, {QStringLiteral("Top"), 7}}),
    };
    // Properties come out in the writer's own order (Left, Color, Hint, ItemIndex), then ClassName
    // and Parent. A list is written to its own "name@#$Items" section right after, indexed from 0.
    // An empty list writes no section at all. Hint's newline becomes a space, and its non-ASCII
    // text uses the same single-byte encoding the reader accepts.
    const QByteArray expected = "[GarantiaExt]\r\n"
                                "Left=10\r\n"
                                "Color=255\r\n"
                                "Hint=L\xednea 1 L\xednea 2\r\n"
                                "ItemIndex=1\r\n"
                                "ClassName=TwwDBComboBox\r\n"
                                "Parent=ScrollBox1\r\n"
                                "\r\n"
                                "[GarantiaExt@#$Items]\r\n"
                                "Items@#$0=A\r\n"
                                "Items@#$1=B\r\n"
                                "\r\n"
                                "[Vacia]\r\n"
                                "Top=7\r\n"
                                "ClassName=TMemo\r\n"
                                "Parent=GroupBox1\r\n"
                                "\r\n"
                                "[k9DetalleRecepcionForm]\r\n"
                                "Width=700\r\n"
                                "Height=500\r\n"
                                "\r\n";
    // The QSize becomes the closing form section's Width and Height, after all the components.
    QCOMPARE(LayoutFile::fromComponents(components, QSize(700, 500)).text(), expected);
}

void TestLayoutFile::savedFileReadsBack()
{
    const LayoutFile saved = LayoutFile::fromComponents(
        {component(QStringLiteral("Accesorios"), QStringLiteral("TVorelEdit"), QStringLiteral("ScrollBox2"),
                   {{QStringLiteral("Left"), -4}, {QStringLiteral("Caption"), QStringLiteral("Año")},
                    {QStringLiteral("Enabled"), 1}})},
        QSize(640, 480));
    // The reader round-trip must keep a negative Left, the non-ASCII caption and the form width
    // intact.
    const LayoutFile read = LayoutFile::parse(saved.text());
    QCOMPARE(read.text(), saved.text());
    QCOMPARE(read.number(QStringLiteral("Accesorios"), QStringLiteral("Left")).value_or(0), -4);
    QCOMPARE(read.string(QStringLiteral("Accesorios"), QStringLiteral("Caption")).value(), QStringLiteral("Año"));
    QCOMPARE(read.formWidth().value_or(0), 640);
}

// Each list adds a section while its component's later properties (ItemIndex, ShowHint) are
// still to be written: they must land in the component's section however many came before.
void TestLayoutFile::listsAmongManyComponentsKeepLaterProperties()
{
    QList<SavedComponent> combos;
    // There are 24 components, each with a list written before its ItemIndex and ShowHint. Any
    // slip in which section receives later keys would therefore show up repeatedly.
    for (int i = 0; i < 24; ++i)
        combos << component(QStringLiteral("Combo%1").arg(i), QStringLiteral("TwwDBComboBox"), QStringLiteral("ScrollBox1"),
                            {{QStringLiteral("Items"), QStringList{QStringLiteral("A"), QStringLiteral("B%1").arg(i)}},
                             {QStringLiteral("ItemIndex"), i % 2},
                             {QStringLiteral("ShowHint"), 1}});
    const LayoutFile read = LayoutFile::parse(LayoutFile::fromComponents(combos, QSize(640, 480)).text());
    for (int i = 0; i < 24; ++i) {
        const QString name = QStringLiteral("Combo%1").arg(i);
        // ItemIndex alternates 0 and 1 (i % 2), so a key landing in a neighbour's section shows up
        // as a wrong value or as kNotRead.
        QCOMPARE(read.number(name, QStringLiteral("ItemIndex")).value_or(LayoutFile::kNotRead), i % 2);
        QCOMPARE(read.number(name, QStringLiteral("ShowHint")).value_or(LayoutFile::kNotRead), 1);
        QCOMPARE(read.list(name, QStringLiteral("Items")), (QStringList{QStringLiteral("A"), QStringLiteral("B%1").arg(i)}));
        QCOMPARE(read.section(name)->value(QStringLiteral("ClassName")), QStringLiteral("TwwDBComboBox"));
    }
}

void TestLayoutFile::skipRulesAndClassNames()
{
    // F2 and F12 are never saved, while F1, F13 and F02 are (next loop), so the rule is not a
    // plain "F" prefix. The empty name is also never saved.
    for (const char *name : {"F2", "F12", "PanelMensaje", "LStatus", "SaveComps1", ""})
        QVERIFY2(isNeverSaved(QString::fromLatin1(name)), name);
    for (const char *name : {"F1", "F13", "F02", "Label1", "GarantiaExt"})
        QVERIFY2(!isNeverSaved(QString::fromLatin1(name)), name);

    // Sections are named regardless of case.
    for (const char *name : {"k9DetalleRecepcionForm", "OC2", "ComboBRazon@#$Items", "ActionTeclas",
                             "K9DETALLERECEPCIONFORM", "comboBRazon@#$ITEMS"})
        QVERIFY2(isSkippedOnCreate(QString::fromLatin1(name)), name);
    for (const char *name : {"Label1", "ComboBRazon", "Panel1"})
        QVERIFY2(!isSkippedOnCreate(QString::fromLatin1(name)), name);

    // Class names map to kind numbers, and an unknown class gives -1. controlClassName maps back
    // and gives an empty string for 16.
    QCOMPARE(controlKindOfClass(QStringLiteral("TVorelEdit")), 0);
    QCOMPARE(controlKindOfClass(QStringLiteral("TCheckBox")), 5);
    QCOMPARE(controlKindOfClass(QStringLiteral("TTabSheet")), 15);
    QCOMPARE(controlKindOfClass(QStringLiteral("TButton")), -1);
    QCOMPARE(controlClassName(9), QStringLiteral("TOvcAttachedLabel"));
    QCOMPARE(controlClassName(16), QString());
}

void TestLayoutFile::saveKeepsBackupOfSavedCopy()
{
    ScratchDir dir;
    const QString config = dir.dir(QStringLiteral("Formas"));
    const QString backup = dir.dir(QStringLiteral("Backup"));
    const LayoutFile layout = LayoutFile::fromComponents({}, QSize(300, 200));
    // A successful save writes the same bytes to the layout path and to the backup path.
    QVERIFY(saveItemLayout(layout, config, backup));
    QCOMPARE(readAll(itemLayoutPath(config)), layout.text());
    QCOMPARE(readAll(itemLayoutBackupPath(backup)), layout.text());

    // A backup directory that is not there: the error is reported.
    QString error;
    // If the backup directory does not exist, the save fails and fills in the error text.
    QVERIFY(!saveItemLayout(layout, config, dir.path() + QStringLiteral("/none/here"), &error));
    QVERIFY(!error.isEmpty());
}

// The disk fills up in the middle of the save: the layout and backup saved before stay whole.
void TestLayoutFile::failedSaveKeepsOldLayout()
{
    ScratchDir dir;
    const QString config = dir.dir(QStringLiteral("Formas"));
    const QString backup = dir.dir(QStringLiteral("Backup"));
    const LayoutFile old = LayoutFile::fromComponents(
        {component(QStringLiteral("GarantiaExt"), QStringLiteral("TCheckBox"), QStringLiteral("ScrollBox1"),
                   {{QStringLiteral("Left"), 8}})},
        QSize(300, 200));
    QVERIFY(saveItemLayout(old, config, backup));

    QList<SavedComponent> many;
    for (int i = 0; i < 400; ++i)
        many << component(QStringLiteral("Label%1").arg(i), QStringLiteral("TLabel"), QStringLiteral("ScrollBox1"),
                          {{QStringLiteral("Left"), i}, {QStringLiteral("Caption"), QStringLiteral("Etiqueta")}});
    const LayoutFile big = LayoutFile::fromComponents(many, QSize(300, 200));
    // The text must exceed 8192 bytes so that the 4096-byte limit set below cuts the write off
    // part-way, not before it starts.
    QVERIFY(big.text().size() > 8192);

    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    // SIGXFSZ is ignored so that going over the file-size limit makes the write fail with an error
    // instead of ending the test process.
    auto *previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool saved = saveItemLayout(big, config, backup, &error);
    // The old limit and signal handler are restored before any check can return early, so later
    // slots do not run under the 4096-byte limit.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);

    QVERIFY(!saved);
    QVERIFY(!error.isEmpty());
    QCOMPARE(readAll(itemLayoutPath(config)), old.text());
    QCOMPARE(readAll(itemLayoutBackupPath(backup)), old.text());
    // FDetalle.SYS is the only file left in the config directory, so the failed save leaves no
    // partial or temporary file behind.
    QCOMPARE(QDir(config).entryList(QDir::Files), QStringList{QStringLiteral("FDetalle.SYS")});
}

// No widgets are created in these slots, so a GUI-less main is enough.
QTEST_GUILESS_MAIN(TestLayoutFile)
#include "tst_layoutfile.moc"
