// Printing documents through their formats: the installed formats, copies, the retry question,
// malformed layouts, exports and the print window.
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "printformats/FormatCatalog.h"
#include "printformats/FormatPrinting.h"
#include "printformats/PdfTools.h"
#include "printformats/ui/ImprimirFormatos.h"
#include "printformats/ui/TVorelPrintFormatosForm.h"
#include "workspace/DefaultFormats.h"
#include "workspace/WorkspaceBuilder.h"
#include "support/StrictMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace k9;

namespace {

Money amount(const char *text)
{
    // A text that does not parse gives a default Money rather than failing the test.
    return Money::parse(QString::fromLatin1(text)).value_or(Money());
}

PrintValue txt(const char *utf8)
{
    return PrintValue::ofText(QString::fromUtf8(utf8));
}

// A processed reception, with the values the reception window hands to its formats.
PrintDocument reception()
{
    PrintDocument d;
    d.kind = KindRecepcion;
    d.number = QStringLiteral("00000042");
    d.header = {{0, txt("00000042")},
                {1, txt("Juan Pérez")},
                {2, txt("Av. Bolívar 12, Valencia")},
                {3, txt("V-12345678-9")},
                {4, txt("0241-5551234")},
                {5, txt("María Gómez")},
                {6, PrintValue::ofAmount(amount("250"))},
                {7, PrintValue::ofAmount(amount("40"))},
                {8, PrintValue::ofAmount(amount("50"))},
                {9, PrintValue::ofAmount(amount("290"))},
                {10, PrintValue::ofAmount(amount("340"))}};
    // This item's field 6 is an empty Money, so the format must print a zero amount next to a real
    // one.
    d.items.append({{0, txt("IMP-100")}, {1, txt("SN-A1")}, {2, txt("Impresora láser")},
                    {3, PrintValue::ofAmount(amount("1"))}, {4, txt("Garantía")}, {5, txt("Reparación")},
                    {6, PrintValue::ofAmount(amount("50"))}, {7, PrintValue::ofAmount(amount("100"))},
                    {8, txt("Buen estado")}, {9, txt("No enciende")}});
    d.items.append({{0, txt("MON-7")}, {1, txt("SN-B2")}, {2, txt("Monitor 24")},
                    {3, PrintValue::ofAmount(amount("1"))}, {4, txt("Servicio")}, {5, txt("Evaluación")},
                    {6, PrintValue::ofAmount(Money())}, {7, PrintValue::ofAmount(amount("150"))},
                    {8, txt("Rayado")}, {9, txt("Sin imagen")}});
    return d;
}

// A service order: the products, then the lines.
PrintDocument serviceOrder()
{
    PrintDocument d;
    d.kind = KindServicio;
    d.number = QStringLiteral("00000007");
    // The header sets only fields 0, 1, 6, 7, 9 and 10; 9 and 10 are both 1160, which the service
    // test expects as "1.160,00" and spelled out in words.
    d.header = {{0, txt("00000007")}, {1, txt("Juan Pérez")}, {6, PrintValue::ofAmount(amount("1000"))},
                {7, PrintValue::ofAmount(amount("160"))}, {9, PrintValue::ofAmount(amount("1160"))},
                {10, PrintValue::ofAmount(amount("1160"))}};
    d.items.append({{0, txt("00000042")}, {1, txt("IMP-100")}, {2, txt("SN-A1")}, {3, txt("Impresora láser")},
                    {4, PrintValue::ofAmount(amount("1"))}, {7, PrintValue::ofAmount(amount("1160"))}});
    // The second row uses field numbers from 20 up for the order's work lines, while the first row
    // holds the product fields from 0.
    d.items.append({{20, PrintValue::ofAmount(amount("1"))}, {21, txt("Cambio de fusor")},
                    {22, txt("Fusor 220V")}, {23, PrintValue::ofAmount(amount("1160"))}, {24, txt("Terminado")},
                    {26, txt("Pedro Ruiz")}});
    return d;
}

SystemValues sampleCompany()
{
    SystemValues s;
    s.companyName = QStringLiteral("Servicios Técnicos Vorel, C.A.");
    s.address1 = QStringLiteral("Calle Real 5");
    s.rif = QStringLiteral("J-30000000-1");
    s.phones = QStringLiteral("0241-5550000");
    s.userName = QStringLiteral("Ana Ruiz");
    // A fixed today keeps the printed date the same on every run.
    s.today = QDate(2026, 12, 11);
    return s;
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void installedFormatsAreListed();
    void receptionThroughInstalledFormat();
    void serviceOrderThroughInstalledFormat();
    void installKeepsExistingFiles();
    void copies_data();
    void copies();
    void skipAndCondition();
    void failedPrintAsksToRetry();
    void malformedLayoutSaysWhy_data();
    void malformedLayoutSaysWhy();
    void exportToReports_data();
    void exportToReports();
    void exportFailure();
    void printWindowConfigPage();
    void printWindowCancel();

private:
    QList<FormatEntry> formats(int kind);
    QStringList printed() const;
    QString printedText() const;
    void writeFormat(const QString &dir, const QString &base, const FormatParams &params, const QByteArray &layout,
                     const QByteArray &condition = QByteArray());
    PrintFormatsOptions options() const;

    // m_root holds the workspace and its formats for the whole run; m_printDir receives the print
    // jobs as PDF files through K9RMA_PRINT_DIR.
    QTemporaryDir m_root;
    QTemporaryDir m_printDir;
    QString m_formats;
    // Every message the code shows goes to m_messages through m_guard, so tests can read the texts
    // and queue the answers to questions.
    test::StrictMessages m_messages;
    std::unique_ptr<MessageSinkGuard> m_guard;
    // The paths and regional settings taken after startup, put back before each test so one test's
    // changes do not reach the next.
    WorkspacePaths m_savedPaths;
    RegionalSettings m_savedRegional;
};

void TestPrinting::initTestCase()
{
    // The guard is installed first so that any message raised while the workspace is created or
    // loaded is caught, not shown.
    m_guard = std::make_unique<MessageSinkGuard>(&m_messages);
    QVERIFY(workspace::createWorkspace(m_root.path()));
    QCOMPARE(loadWorkspace(m_root.path()), StartupResult::Ready);
    m_formats = workspace::Dirs(m_root.path()).formats;
    // The default formats are installed before paths are saved, so every later init starts from
    // the installed formats.
    QVERIFY(workspace::installDefaultFormats(m_formats));
    m_savedPaths = paths();
    m_savedRegional = regional();
}

void TestPrinting::init()
{
    paths() = m_savedPaths;
    paths().DirFormatos = m_formats;
    paths().DirReportes = m_root.filePath(QStringLiteral("Reportes")) + u'/';
    regional() = m_savedRegional;
    // The expected texts such as "1.160,00" and "340,00" rely on a comma for decimals, a point for
    // thousands and two amount decimals.
    applySeparators(u',', u'.');
    regional().amountDecimals = 2;
    // Both output directories are emptied so printed() and the report checks count only what this
    // test produced.
    QDir(m_printDir.path()).removeRecursively();
    QDir(paths().DirReportes).removeRecursively();
    qputenv("K9RMA_PRINT_DIR", m_printDir.path().toUtf8());
    m_messages.clear();
}

void TestPrinting::cleanup()
{
    // Files starting with T that tests wrote into SERVICIO are removed, so the next test's
    // CargarFormatos does not list them.
    qunsetenv("K9RMA_PRINT_DIR");
    for (const QString &name : QDir(m_formats + QStringLiteral("SERVICIO")).entryList({QStringLiteral("T*")}))
        QFile::remove(m_formats + QStringLiteral("SERVICIO/") + name);
}

QList<FormatEntry> TestPrinting::formats(int kind)
{
    QList<FormatEntry> list;
    CargarFormatos(kind, list);
    return list;
}

QStringList TestPrinting::printed() const
{
    QStringList files;
    // Files are sorted by name; copies relies on that order to compare the captions file by file.
    for (const QString &f : QDir(m_printDir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
        files << QDir(m_printDir.path()).filePath(f);
    return files;
}

QString TestPrinting::printedText() const
{
    QString all;
    for (const QString &f : printed())
        all += test::pdfText(f);
    return all;
}

// The .PFG is always written, the .SPR only for a non-null layout and the .CON only for a non-null
// condition; a null QByteArray leaves no file, so the missing-layout row gets no .SPR at all. A
// failed QVERIFY here returns only from this helper.
void TestPrinting::writeFormat(const QString &dir, const QString &base, const FormatParams &params,
                               const QByteArray &layout, const QByteArray &condition)
{
    const QString path = m_formats + dir + u'/' + base;
    QFile pfg(path + QStringLiteral(".PFG"));
    QVERIFY(pfg.open(QIODevice::WriteOnly));
    pfg.write(params.toBytes());
    if (!layout.isNull()) {
        QFile spr(path + QStringLiteral(".SPR"));
        QVERIFY(spr.open(QIODevice::WriteOnly));
        spr.write(layout);
    }
    if (!condition.isNull()) {
        QFile con(path + QStringLiteral(".CON"));
        QVERIFY(con.open(QIODevice::WriteOnly));
        con.write(condition);
    }
}

PrintFormatsOptions TestPrinting::options() const
{
    PrintFormatsOptions o;
    o.system = sampleCompany();
    return o;
}

namespace {

FormatParams params(const QString &title, int order = 0)
{
    FormatParams p;
    p.title = title;
    p.copies = 1;
    p.active = true;
    p.order = order;
    return p;
}

// A format of three labels: the given text, code 0_12 and code 1_00; the text export below shows
// them as "exportado", "Original" and "00000007", so 0_12 prints the copy caption and 1_00 the
// document's header field 0.
QByteArray sayLayout(const char *what)
{
    return QByteArray("K9SPR 1\nPAGE width=100 height=50\nLABEL x=5 y=5 w=90 h=6 text=\"") + what
           + "\"\nLABEL x=5 y=15 w=90 h=6 code=0_12\nLABEL x=5 y=25 w=90 h=6 code=1_00\n";
}

} // namespace

void TestPrinting::installedFormatsAreListed()
{
    const QList<std::pair<int, QString>> expected = {{KindRecepcion, QStringLiteral("Recepción de equipos")},
                                                     {KindPresupuesto, QStringLiteral("Presupuesto")},
                                                     {KindServicio, QStringLiteral("Orden de servicio")}};
    for (const auto &[kind, title] : expected) {
        QList<FormatEntry> list;
        // The third argument is true here, unlike the formats() helper.
        CargarFormatos(kind, list, true);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().params.title, title);
        QVERIFY(list.first().params.asksBeforePrinting());
        // layoutPath is relative to the formats directory.
        const LayoutResult layout = loadLayout(m_formats + list.first().layoutPath);
        QVERIFY2(layout.layout, qPrintable(layout.error));
    }
}

void TestPrinting::receptionThroughInstalledFormat()
{
    if (!test::havePdfTools())
        QSKIP("pdftotext (poppler-utils) is needed");
    QList<FormatEntry> list = formats(KindRecepcion);
    QVERIFY(ImprimirFormatos(nullptr, reception(), list, options()));
    // A successful print must show no message at all.
    QVERIFY2(m_messages.texts().isEmpty(), qPrintable(m_messages.texts().join(u'\n')));
    const QStringList files = printed();
    QCOMPARE(files.size(), 1);
    // The PDF name starts with RMA_ and the document number.
    QVERIFY2(QFileInfo(files.first()).fileName().startsWith(QStringLiteral("RMA_00000042_")), qPrintable(files.first()));

    const QString text = test::pdfText(files.first());
    for (const char *expected :
         {"Servicios Técnicos Vorel, C.A.", "Calle Real 5", "RIF: J-30000000-1", "RECEPCIÓN DE EQUIPOS",
          "N° 00000042", "Fecha: 11/12/2026", "Original", "Juan Pérez", "Av. Bolívar 12, Valencia", "V-12345678-9",
          "0241-5551234", "María Gómez", "IMP-100", "SN-A1", "Impresora láser", "Garantía", "Reparación",
          "No enciende", "MON-7", "SN-B2", "Monitor 24", "Servicio", "Evaluación", "Sin imagen", "100,00", "150,00",
          "250,00", "40,00", "290,00", "340,00", "Son: DOSCIENTOS NOVENTA CON 00/100", "Atendido por: Ana Ruiz",
          "00000420"}) {
        QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + u'\n' + text));
    }
    // Total operation (290 + 50) and what is left to pay (340 - 340) come from formulas.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Total operación:\\s+340,00"))));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Pendiente:\\s+0,00"))));
    // The items are listed one a line, their columns side by side.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("IMP-100\\s+SN-A1\\s+Impresora láser\\s+1\\s+Garantía"))));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("MON-7\\s+SN-B2\\s+Monitor 24\\s+1\\s+Servicio"))));
}

void TestPrinting::serviceOrderThroughInstalledFormat()
{
    if (!test::havePdfTools())
        QSKIP("pdftotext (poppler-utils) is needed");
    QList<FormatEntry> list = formats(KindServicio);
    QVERIFY(ImprimirFormatos(nullptr, serviceOrder(), list, options()));
    const QString text = printedText();
    for (const char *expected : {"ORDEN DE SERVICIO", "N° 00000007", "Impresora láser", "Cambio de fusor",
                                 "Fusor 220V", "Terminado", "Pedro Ruiz", "1.160,00",
                                 "Son: UN MIL CIENTO SESENTA CON 00/100"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + u'\n' + text));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Saldo:\\s+0,00"))));
}

// The installed budget layout is overwritten, then installDefaultFormats runs again and must leave
// the user's text in place; the original bytes are written back at the end so later tests see the
// installed layout.
void TestPrinting::installKeepsExistingFiles()
{
    const QString spr = m_formats + QStringLiteral("PRESUPUESTO/Presupuesto.SPR");
    QFile f(spr);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    f.close();
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("K9SPR 1\n# cambiado por el usuario\n");
    f.close();
    QVERIFY(workspace::installDefaultFormats(m_formats));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("K9SPR 1\n# cambiado por el usuario\n"));
    f.close();
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(original);
}

// Each row lists, per PDF produced, the captions found in it in order: separate jobs give one file
// per copy, one job gives a single file with all three captions, a reprint replaces every caption
// with Reimpresión, and a single format in one job prints one copy.
void TestPrinting::copies_data()
{
    QTest::addColumn<bool>("oneJob");
    QTest::addColumn<bool>("reprint");
    QTest::addColumn<bool>("single");
    QTest::addColumn<QStringList>("files"); // the captions printed in each file

    const QString o = QStringLiteral("Original");
    const QString c = QStringLiteral("Copia");
    const QString r = QStringLiteral("Reimpresión");
    QTest::newRow("one job per copy") << false << false << false << QStringList{o, c, c};
    QTest::newRow("one job per copy, reprint") << false << true << false << QStringList{r, r, r};
    QTest::newRow("copies in one job") << true << false << false << QStringList{o + o + o};
    QTest::newRow("one job, reprint") << true << true << false << QStringList{r + r + r};
    QTest::newRow("one job, single format") << true << false << true << QStringList{o};
}

void TestPrinting::copies()
{
    if (!test::havePdfTools())
        QSKIP("pdftotext (poppler-utils) is needed");
    QFETCH(bool, oneJob);
    QFETCH(bool, reprint);
    QFETCH(bool, single);
    QFETCH(QStringList, files);
    FormatParams p = params(QStringLiteral("Tres copias"));
    p.copies = 3;
    p.copiesAsOneJob = oneJob;
    // T1 asks for three copies, and oneJob decides whether they share a file.
    writeFormat(QStringLiteral("SERVICIO"), QStringLiteral("T1"), p, sayLayout("copias"));
    QList<FormatEntry> list = formats(KindServicio);
    // Only T1 is kept, so the installed service format does not add files.
    list.removeIf([](const FormatEntry &e) { return e.baseName != u"T1"; });
    QCOMPARE(list.size(), 1);
    PrintFormatsOptions o = options();
    o.reprint = reprint;
    o.singleFormat = single;
    QVERIFY(ImprimirFormatos(nullptr, serviceOrder(), list, o));

    const QStringList pdfs = printed();
    QCOMPARE(pdfs.size(), files.size());
    static const QRegularExpression caption(QStringLiteral("Original|Copia|Reimpresión"));
    for (qsizetype i = 0; i < pdfs.size(); ++i) {
        QString captions;
        // The captions of a file are joined in the order they appear, so
        // "OriginalOriginalOriginal" means three pages in one file.
        for (auto it = caption.globalMatch(test::pdfText(pdfs[i])); it.hasNext();)
            captions += it.next().captured();
        QCOMPARE(captions, files[i]);
    }
}

void TestPrinting::skipAndCondition()
{
    if (!test::havePdfTools())
        QSKIP("pdftotext (poppler-utils) is needed");
    // T1 is marked to be skipped, T2 prints only under its condition and T3 always; their order
    // values 1 to 3 set the list order.
    FormatParams skipped = params(QStringLiteral("Saltado"), 1);
    skipped.skip = true;
    writeFormat(QStringLiteral("SERVICIO"), QStringLiteral("T1"), skipped, sayLayout("formato saltado"));
    // Printed only when the total (1_09) is above 5 000: it is 1 160.
    writeFormat(QStringLiteral("SERVICIO"), QStringLiteral("T2"), params(QStringLiteral("Condicionado"), 2),
                sayLayout("formato grande"), "1_09\r\n0\r\n5000\r\n");
    // The condition lines are a field code, an operator number and a value; with operator 0 and
    // 5000 the total of 1160 fails, with operator 2 it passes.
    writeFormat(QStringLiteral("SERVICIO"), QStringLiteral("T3"), params(QStringLiteral("Siempre"), 3),
                sayLayout("formato siempre"), "1_09\r\n2\r\n5000\r\n");
    QList<FormatEntry> list = formats(KindServicio);
    list.removeIf([](const FormatEntry &e) { return !e.baseName.startsWith(u'T'); });
    QCOMPARE(list.size(), 3);
    QVERIFY(ImprimirFormatos(nullptr, serviceOrder(), list, options()));
    QString text = printedText();
    QVERIFY(text.contains(QStringLiteral("formato siempre")));
    QVERIFY(!text.contains(QStringLiteral("formato grande")));
    QVERIFY(!text.contains(QStringLiteral("formato saltado")));

    // A format chosen by the user prints even when marked to be skipped.
    QDir(m_printDir.path()).removeRecursively();
    // The first entry, order 1, is the skipped T1, as the check below shows.
    list = {list.first()};
    PrintFormatsOptions single = options();
    single.singleFormat = true;
    QVERIFY(ImprimirFormatos(nullptr, serviceOrder(), list, single));
    QVERIFY(printedText().contains(QStringLiteral("formato saltado")));
}

void TestPrinting::failedPrintAsksToRetry()
{
    // The print directory is a file: every job fails.
    const QString blocker = m_root.filePath(QStringLiteral("no-es-directorio"));
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    qputenv("K9RMA_PRINT_DIR", blocker.toUtf8());
    QList<FormatEntry> list = formats(KindRecepcion);
    // Each failed job asks whether to retry: the first Yes retries, the second answer No stops, so
    // two "ERROR #43" questions are shown and the call returns false.
    m_messages.queueAnswers({Answer::Yes, Answer::No});
    QVERIFY(!ImprimirFormatos(nullptr, reception(), list, options()));
    QCOMPARE(m_messages.texts(), (QStringList{QStringLiteral("ERROR #43"), QStringLiteral("ERROR #43")}));
    QCOMPARE(m_messages.entries().first().buttons, MessageButtons::YesNo);

    // Printing again after the failure succeeds once the directory can be written.
    m_messages.clear();
    // The print now succeeds at once, so no question is asked and the queued answer is never read.
    m_messages.queueAnswers({Answer::Yes});
    QVERIFY(QFile::remove(blocker));
    // The blocking file is replaced by a directory of the same name, where the retried print puts
    // its PDF.
    QVERIFY(QDir().mkpath(blocker));
    QVERIFY(ImprimirFormatos(nullptr, reception(), list, options()));
    QVERIFY(m_messages.texts().isEmpty());
    QCOMPARE(QDir(blocker).entryList({QStringLiteral("*.pdf")}).size(), 1);
    QDir(blocker).removeRecursively();
}

void TestPrinting::malformedLayoutSaysWhy_data()
{
    // Each row gives the layout for the broken T1 and the text its error must contain.
    QTest::addColumn<QByteArray>("layout"); // null: no layout file
    QTest::addColumn<QString>("why");

    QTest::newRow("missing layout") << QByteArray() << "no existe el archivo";
    QTest::newRow("bad code") << QByteArray("K9SPR 1\nPAGE width=100 height=50\nLABEL x=1 y=1 w=9 h=5 code=9_99\n")
                              << "línea 3: código no válido «9_99»";
    QTest::newRow("not a layout") << QByteArray("\x00\x01\x02garbage\xff", 12)
                                  << "línea 1: la primera línea debe ser «K9SPR 1»";
}

void TestPrinting::malformedLayoutSaysWhy()
{
    QFETCH(QByteArray, layout);
    QFETCH(QString, why);
    writeFormat(QStringLiteral("SERVICIO"), QStringLiteral("T1"), params(QStringLiteral("Roto"), 1), layout);
    writeFormat(QStringLiteral("SERVICIO"), QStringLiteral("T2"), params(QStringLiteral("Bueno"), 2),
                sayLayout("formato bueno"));
    QList<FormatEntry> list = formats(KindServicio);
    list.removeIf([](const FormatEntry &e) { return !e.baseName.startsWith(u'T'); });
    // The call returns true because the good T2 still printed after the broken T1 was reported.
    QVERIFY(ImprimirFormatos(nullptr, serviceOrder(), list, options())); // the last one printed
    // Exactly one error message, prefixed by the broken format's title and ending in the layout's
    // reason.
    QCOMPARE(m_messages.entries().size(), 1);
    QCOMPARE(m_messages.entries().first().kind, MessageKind::Error);
    const QString text = m_messages.texts().first();
    QVERIFY2(text.startsWith(QStringLiteral("El formato \"Roto\" no se puede imprimir: ")) && text.contains(why),
             qPrintable(text));
    QCOMPARE(printed().size(), 1); // only the good format
}

void TestPrinting::exportToReports_data()
{
    // The export line is put before the PAGE line; an empty one keeps the default PDF export.
    QTest::addColumn<QByteArray>("exportLine");
    QTest::addColumn<QString>("file");
    QTest::newRow("pdf") << QByteArray() << "Servicio00000007.pdf";
    QTest::newRow("text") << QByteArray("EXPORT type=txt\n") << "Servicio00000007.Txt";
}

void TestPrinting::exportToReports()
{
    QFETCH(QByteArray, exportLine);
    QFETCH(QString, file);
    FormatParams p = params(QStringLiteral("Exportado"));
    p.exportToFile = true;
    // Two copies are asked for, yet the text export holds one "Original" caption.
    p.copies = 2;
    writeFormat(QStringLiteral("SERVICIO"), QStringLiteral("T1"), p,
                sayLayout("exportado").replace("PAGE", exportLine + "PAGE"));
    QList<FormatEntry> list = formats(KindServicio);
    list.removeIf([](const FormatEntry &e) { return e.baseName != u"T1"; });
    QVERIFY(ImprimirFormatos(nullptr, serviceOrder(), list, options()));
    // An exported format writes into DirReportes and sends nothing to the print directory.
    QVERIFY(printed().isEmpty()); // exported instead of printed
    const QString path = paths().DirReportes + file;
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    if (file.endsWith(u".Txt")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("exportado\nOriginal\n00000007"));
    } else if (test::havePdfTools()) {
        QVERIFY(test::pdfText(path).contains(QStringLiteral("exportado")));
    }
}

void TestPrinting::exportFailure()
{
    FormatParams p = params(QStringLiteral("Exportado"));
    p.exportToFile = true;
    writeFormat(QStringLiteral("SERVICIO"), QStringLiteral("T1"), p, sayLayout("exportado"));
    QList<FormatEntry> list = formats(KindServicio);
    list.removeIf([](const FormatEntry &e) { return e.baseName != u"T1"; });
    // The reports directory cannot be made: a file stands in its place.
    QFile blocker(m_root.filePath(QStringLiteral("bloqueo")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A directory under a plain file cannot be made, so saving the export fails.
    paths().DirReportes = blocker.fileName() + QStringLiteral("/Reportes/");
    QVERIFY(!ImprimirFormatos(nullptr, serviceOrder(), list, options()));
    // The failure shows exactly one warning and the call returns false.
    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("El archivo no puede ser grabado.")});
    QCOMPARE(m_messages.entries().first().kind, MessageKind::Warning);
}

void TestPrinting::printWindowConfigPage()
{
    qunsetenv("K9RMA_PRINT_DIR"); // a printer page is only shown when printing to a printer
    FormatParams p = params(QStringLiteral("Un título de formato bastante largo para la caja"));
    p.askBeforePrinting = true;
    p.copies = 4;
    p.fixedPrinter = true;
    p.nationalCurrency = true;
    // The entry names T1's base name, its layout path relative to the formats directory, and the
    // params written below.
    FormatEntry entry{QStringLiteral("T1"), QStringLiteral("SERVICIO/T1.SPR"), {}, p};
    writeFormat(QStringLiteral("SERVICIO"), QStringLiteral("T1"), p, sayLayout("ventana"));
    const PrintDocument doc = serviceOrder();
    // With FlagMonedas off the currency box is hidden, though still checked from nationalCurrency.
    session().FlagMonedas = false;
    // The last argument is the neverAsk option; here it is false, so the page is shown.
    TVorelPrintFormatosForm window(nullptr, entry, doc, sampleCompany(), false, false, false);
    QVERIFY(window.asksBeforePrinting());
    QCOMPARE(window.windowTitle(), p.title);
    auto *copies = window.findChild<QSpinBox *>(QStringLiteral("Edit_Copias"));
    auto *title = window.findChild<QLineEdit *>(QStringLiteral("Edit_Titulo"));
    auto *printer = window.findChild<QComboBox *>(QStringLiteral("ComboPrinter"));
    auto *currency = window.findChild<QCheckBox *>(QStringLiteral("CheckMonedas"));
    QVERIFY(copies && title && printer && currency);
    QCOMPARE(copies->value(), 4);
    QCOMPARE(copies->minimum(), 1);
    QCOMPARE(copies->maximum(), 999);
    // The title box holds the first 30 characters of the title and cannot be edited.
    QCOMPARE(title->text(), p.title.left(30));
    QVERIFY(!title->isEnabled());
    QVERIFY(!printer->isEnabled()); // a fixed printer
    QVERIFY(currency->isChecked());
    QVERIFY(currency->isHidden());

    // The neverAsk option, or printing to the print directory, prints without the page.
    QVERIFY(!TVorelPrintFormatosForm(nullptr, entry, doc, sampleCompany(), false, false, true).asksBeforePrinting());

    // "Aceptar" keeps the copies chosen in the entry and prints them.
    qputenv("K9RMA_PRINT_DIR", m_printDir.path().toUtf8());
    // With the print directory set again a new window does not ask; the existing window keeps its
    // page and spin box.
    QVERIFY(!TVorelPrintFormatosForm(nullptr, entry, doc, sampleCompany(), false, false, false).asksBeforePrinting());
    copies->setValue(2);
    // After aceptar, entry.params.copies is 2, so the window writes the chosen copies back into
    // the entry it was given, and the two copies land as two PDFs.
    window.aceptar();
    QCOMPARE(window.outcome(), TVorelPrintFormatosForm::Outcome::Printed);
    QCOMPARE(entry.params.copies, 2);
    QCOMPARE(printed().size(), 2);
}

void TestPrinting::printWindowCancel()
{
    FormatEntry entry{QStringLiteral("T1"), QStringLiteral("SERVICIO/T1.SPR"), {}, params(QStringLiteral("x"))};
    writeFormat(QStringLiteral("SERVICIO"), QStringLiteral("T1"), entry.params, sayLayout("cancelado"));
    const PrintDocument doc = serviceOrder();
    TVorelPrintFormatosForm window(nullptr, entry, doc, sampleCompany(), false, false, false);
    // Cancelling sets the Cancelled outcome and prints nothing.
    window.cancelar();
    QCOMPARE(window.outcome(), TVorelPrintFormatosForm::Outcome::Cancelled);
    QVERIFY(printed().isEmpty());
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
