// The report files: text, rich text, HTML and PDF, how a failed write leaves the disk, and
// what the user is told.
#include "reports/ExportFixture.h"
#include "printformats/PdfTools.h"
#include "support/StrictMessages.h"

#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace k9;
using namespace k9::reports;

// Registering ExportKind as a metatype lets the data-driven tests pass it through QTest::addColumn
// and QFETCH.
Q_DECLARE_METATYPE(k9::reports::ExportKind)

namespace {

// Writes the output as `reporte` plus the kind's extension inside `dir` and returns the file's
// bytes; on failure it logs the status message and returns an empty array, so the caller's
// comparison fails with the reason in the log.
QByteArray written(const ReportOutput &output, ExportKind kind, const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("reporte") + exportExtension(kind));
    const Status s = writeReport(output, kind, path);
    if (!s)
        qWarning().noquote() << s.message();
    return s ? test::fileBytes(path) : QByteArray();
}

// Sets or clears a directory's immutable attribute (chattr); false where that is not possible.
bool immutable(const QString &dir, bool on)
{
    // Without chattr on the path nothing is attempted, and the caller treats false as "cannot make
    // the directory immutable".
    if (QStandardPaths::findExecutable(QStringLiteral("chattr")).isEmpty())
        return false;
    QProcess p;
    p.start(QStringLiteral("chattr"), {on ? QStringLiteral("+i") : QStringLiteral("-i"), dir});
    // Success needs all three: the process ends within ten seconds, it is not killed or crashed,
    // and chattr exits with 0, which an unprivileged user usually does not get for +i.
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// One band holding a single label from 0 to 100, whose text and value are both `text`; the
// rich-text escape rows use it so each escape appears alone in one `{\fs16 ...}\par` group.
ReportOutput oneLabel(const QString &text, bool bold = false)
{
    ReportOutput out;
    ReportBand band;
    band.labels << test::exportLabel(text, 0, 100, CellKind::Text, text, HAlign::Left, bold);
    out.bands << band;
    return out;
}

} // namespace

class ExportFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void textFileIsTheReportAsUtf8Text();
    void htmlDeclaresItsCharsetAndEscapes();
    void richTextEscapes_data();
    void richTextEscapes();
    void richTextKeepsPaperRowsAndTabStops();
    void pdfHoldsTheTexts();
    void failedWriteLeavesTheDiskAsItWas_data();
    void failedWriteLeavesTheDiskAsItWas();
    void exportTellsWhereTheFileIs_data();
    void exportTellsWhereTheFileIs();
    void exportWarnsWhenTheFileCannotBeWritten();
};

void ExportFilesTest::textFileIsTheReportAsUtf8Text()
{
    QTemporaryDir dir;
    const ReportOutput output = test::exportFixture();
    const QByteArray bytes = written(output, ExportKind::Text, dir);
    QCOMPARE(bytes, reportAsText(output).toUtf8());
    // The heading text must reach the file unchanged: braces and the backslash are not escaped in
    // plain text.
    QVERIFY(bytes.contains("Compa\xc3\xb1\xc3\xad" "a {Norte} \\ Sur"));
    // UTF-8 text without a byte-order mark.
    QVERIFY(!bytes.startsWith("\xef\xbb\xbf"));
}

void ExportFilesTest::htmlDeclaresItsCharsetAndEscapes()
{
    QTemporaryDir dir;
    const QByteArray bytes = written(test::exportFixture(), ExportKind::Html, dir);
    const QString html = QString::fromUtf8(bytes);
    // On failure, the first 40 characters show what the file starts with instead.
    QVERIFY2(html.startsWith(QStringLiteral("<!DOCTYPE html>")), qPrintable(html.left(40)));
    const QStringList expected{
        QStringLiteral("<meta charset=\"utf-8\">"),
        QStringLiteral("<title>Documentos &amp; Año &lt;2024&gt;</title>"),
        QStringLiteral("<tr><td><b>Compañía {Norte} \\ Sur</b></td></tr>"),
        QStringLiteral("<tr><td>Listado &lt;de&gt; documentos &amp; &quot;otros&quot;</td></tr>"),
        QStringLiteral("<tr><td> Código</td><td>Fecha</td><td class=\"r\">Monto</td><td class=\"r\">Cantidad</td></tr>"),
        QStringLiteral("<tr><td>00000020</td><td>05/03/2024</td><td class=\"r\">1.234,50</td><td class=\"r\">7</td></tr>"),
        // A row without a first column keeps the others in their place.
        QStringLiteral("<tr><td></td><td>TOTAL :</td><td class=\"r\"><b>1.227,25</b></td></tr>"),
    };
    for (const QString &e : expected)
        QVERIFY2(html.contains(e), qPrintable(e + QStringLiteral("\n---\n") + html));
    // The fixture's `<de>` must appear only in escaped form.
    QVERIFY(!html.contains(QStringLiteral("<de>")));
    QVERIFY(!html.contains(QStringLiteral("oculto")));
    QVERIFY(bytes.contains("Compa\xc3\xb1\xc3\xad" "a"));
}

void ExportFilesTest::richTextEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("braces") << QStringLiteral("a{b}c") << QByteArray("a\\{b\\}c");
    QTest::newRow("backslash") << QStringLiteral("C:\\k9") << QByteArray("C:\\\\k9");
    QTest::newRow("ñ") << QStringLiteral("Año") << QByteArray("A\\u241?o");
    QTest::newRow("capital accents") << QStringLiteral("ÑÁ") << QByteArray("\\u209?\\u193?");
    QTest::newRow("euro") << QStringLiteral("€") << QByteArray("\\u8364?");
    // Codes above 32767 are written as the signed 16-bit value: U+FF21 is 65313, and 65313 − 65536
    // gives −223.
    QTest::newRow("beyond 32767 is negative") << QStringLiteral("Ａ") << QByteArray("\\u-223?");
    // A character outside the basic plane is two UTF-16 units, each above 32767, so each becomes
    // its own negative escape.
    QTest::newRow("a surrogate pair is two escapes") << QString::fromUtf8("\xf0\x9f\x98\x80")
                                                     << QByteArray("\\u-10179?\\u-8704?");
    QTest::newRow("tab and line break") << QStringLiteral("a\tb\nc") << QByteArray("a\\tab b\\line c");
}

void ExportFilesTest::richTextEscapes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    const QByteArray rtf = written(oneLabel(text), ExportKind::RichText, dir);
    // Each label is written as a 16-half-point font group followed by a paragraph end.
    QVERIFY2(rtf.contains("{\\fs16 " + expected + "}\\par"), rtf.constData());
    for (const char c : rtf)
        QVERIFY2(static_cast<unsigned char>(c) < 0x80, rtf.constData());
}

void ExportFilesTest::richTextKeepsPaperRowsAndTabStops()
{
    QTemporaryDir dir;
    ReportOutput output = test::exportFixture();
    const QByteArray rtf = written(output, ExportKind::RichText, dir);
    QVERIFY(rtf.startsWith("{\\rtf1"));
    QVERIFY(rtf.trimmed().endsWith('}'));
    // Counting only unescaped braces, the groups open as often as they close; `\{` and `\}` from
    // the text are subtracted on both sides.
    QCOMPARE(rtf.count('{') - rtf.count("\\{"), rtf.count('}') - rtf.count("\\}"));
    // 12240 by 15840 twips is letter paper in portrait; each margin of 570 twips is 38 units at 15
    // twips a unit.
    const QList<QByteArray> expected{
        "\\paperw12240\\paperh15840\\margl570\\margr570\\margt570\\margb570",
        "\\pard {\\fs16\\b Compa\\u241?\\u237?a \\{Norte\\} \\\\ Sur}\\par",
        // Left edges and right edges of right-aligned labels are the stops (15 twips a unit).
        "\\pard\\tx1500\\tqr\\tx4200\\tqr\\tx5400 {\\fs16  C\\u243?digo}\\tab{\\fs16 Fecha}\\tab{\\fs16 Monto}"
        "\\tab{\\fs16 Cantidad}\\par",
        "\\pard\\tx1500\\tqr\\tx4200\\tqr\\tx5400 {\\fs16 00000020}\\tab{\\fs16 05/03/2024}\\tab{\\fs16 1.234,50}"
        "\\tab{\\fs16 7}\\par",
        "\\pard\\tx1500\\tqr\\tx4200 \\tab{\\fs16 TOTAL :}\\tab{\\fs16\\b 1.227,25}\\par",
    };
    for (const QByteArray &e : expected)
        QVERIFY2(rtf.contains(e), (e + "\n---\n" + rtf).constData());
    QVERIFY(!rtf.contains("oculto"));
    QVERIFY(!rtf.contains("\\landscape"));

    // Landscape swaps the paper width and height and adds `\landscape`; a left margin of 20 units
    // gives 20 × 15 = 300 twips, while the other margins stay at 570.
    output.paper.landscape = true;
    output.paper.leftMargin = 20;
    const QByteArray landscape = written(output, ExportKind::RichText, dir);
    QVERIFY2(landscape.contains("\\paperw15840\\paperh12240\\margl300\\margr570\\margt570\\margb570\\landscape"),
             landscape.constData());
}

void ExportFilesTest::pdfHoldsTheTexts()
{
    // The check reads the PDF back through external tools, so it is skipped where they are missing
    // rather than failed.
    if (!test::havePdfTools())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const ReportOutput output = test::exportFixture();
    const QString path = dir.filePath(QStringLiteral("reporte.pdf"));
    QVERIFY(writeReport(output, ExportKind::Pdf, path));
    const QString text = test::pdfText(path);
    for (const QString &e : {QStringLiteral("Compañía {Norte} \\ Sur"), QStringLiteral("00000020"),
                             QStringLiteral("1.234,50"), QStringLiteral("TOTAL :")})
        QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral("\n---\n") + text));
    const QString info = test::pdfInfo(path);
    // pdfinfo must report exactly one page.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Pages: +1$"), QRegularExpression::MultilineOption)),
             qPrintable(info));
    // The PDF's Title must equal the caption exactly; escaping keeps the caption's own characters
    // from acting as regular-expression syntax.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Title: +") + QRegularExpression::escape(output.caption)
                                                  + u'$',
                                              QRegularExpression::MultilineOption)),
             qPrintable(info));
}

namespace {

// Each value prepares a different reason for writeReport to fail; NothingToPrint replaces the
// output with an empty one over an existing file.
enum class Trouble { MissingDirectory, InsideAFile, ReadOnlyDirectory, PathIsADirectory, NothingToPrint };

} // namespace

// Needed so Trouble can be a column of the test data.
Q_DECLARE_METATYPE(Trouble)

void ExportFilesTest::failedWriteLeavesTheDiskAsItWas_data()
{
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<ExportKind>("kind");

    QTest::newRow("missing directory, text") << Trouble::MissingDirectory << ExportKind::Text;
    QTest::newRow("missing directory, spreadsheet") << Trouble::MissingDirectory << ExportKind::Spreadsheet;
    QTest::newRow("a file where the directory should be") << Trouble::InsideAFile << ExportKind::Html;
    QTest::newRow("read-only directory, text") << Trouble::ReadOnlyDirectory << ExportKind::Text;
    QTest::newRow("read-only directory, saved report") << Trouble::ReadOnlyDirectory << ExportKind::SavedReport;
    QTest::newRow("a directory of that name") << Trouble::PathIsADirectory << ExportKind::RichText;
    // A stopped run lays nothing out: no kind of file is written over an older one.
    QTest::newRow("a PDF without pages over an older one") << Trouble::NothingToPrint << ExportKind::Pdf;
    QTest::newRow("a text without pages over an older one") << Trouble::NothingToPrint << ExportKind::Text;
    QTest::newRow("a spreadsheet without pages over an older one") << Trouble::NothingToPrint
                                                                    << ExportKind::Spreadsheet;
    QTest::newRow("a saved report without pages over an older one") << Trouble::NothingToPrint
                                                                      << ExportKind::SavedReport;
}

void ExportFilesTest::failedWriteLeavesTheDiskAsItWas()
{
    QFETCH(Trouble, trouble);
    QFETCH(ExportKind, kind);
    QTemporaryDir root;
    // Working in a subdirectory of the temporary root lets the tests change its permissions while
    // the root stays removable.
    const QString dir = root.filePath(QStringLiteral("salida"));
    QVERIFY(QDir().mkpath(dir));
    QString path = QDir(dir).filePath(QStringLiteral("reporte") + exportExtension(kind));
    const QByteArray older = "un archivo anterior\n";
    ReportOutput output = test::exportFixture();
    bool madeImmutable = false;
    // A failing QVERIFY returns early, so the guard clears the immutable attribute on every exit;
    // otherwise the temporary directory could not be deleted.
    const auto undo = qScopeGuard([&] {
        if (madeImmutable)
            immutable(dir, false);
    });
    switch (trouble) {
    case Trouble::MissingDirectory:
        // Two missing levels, so the writer has to fail rather than create one parent.
        path = root.filePath(QStringLiteral("no/existe/reporte") + exportExtension(kind));
        break;
    case Trouble::InsideAFile:
        QVERIFY(test::writeBytes(root.filePath(QStringLiteral("archivo")), older));
        // The parent path names a regular file, so no file can be created beneath it.
        path = root.filePath(QStringLiteral("archivo/reporte") + exportExtension(kind));
        break;
    case Trouble::ReadOnlyDirectory:
        // An older file is placed first so the check at the end can show it was not truncated or
        // replaced.
        QVERIFY(test::writeBytes(path, older));
        QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner));
        // If a file can still be created after permissions are dropped, the process ignores
        // permissions, and only the immutable attribute can make the directory refuse writes.
        if (QFile probe(QDir(dir).filePath(QStringLiteral("probe"))); probe.open(QIODevice::WriteOnly)) {
            // The superuser writes past permissions; an immutable directory stops it too.
            probe.remove();
            if (!immutable(dir, true))
                QSKIP("this user writes into read-only directories");
            madeImmutable = true;
        }
        break;
    case Trouble::PathIsADirectory:
        // The target path itself is a directory with a file inside; the write must fail without
        // touching either.
        QVERIFY(QDir().mkpath(path));
        QVERIFY(test::writeBytes(QDir(path).filePath(QStringLiteral("dentro")), older));
        break;
    case Trouble::NothingToPrint:
        QVERIFY(test::writeBytes(path, older));
        // An empty output has nothing laid out, so every kind must refuse to write over the older
        // file.
        output = ReportOutput{};
        break;
    }
    // A listing of everything under the root, taken before the write, to prove afterwards that no
    // partial or temporary file was left.
    const QStringList before = test::entriesUnder(root.path());

    const Status s = writeReport(output, kind, path);
    // Write permission is restored before the checks so a failing check still leaves the directory
    // removable.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (madeImmutable)
        QVERIFY(immutable(dir, false));
    QVERIFY(!s);
    // The failure message must name the path that could not be written.
    QVERIFY2(s.message().contains(path), qPrintable(s.message()));
    QCOMPARE(test::entriesUnder(root.path()), before);
    // Only where the target is a file, which is the read-only and nothing-to-print cases, its
    // bytes must still be the older content.
    if (QFileInfo(path).isFile())
        QCOMPARE(test::fileBytes(path), older);
}

void ExportFilesTest::exportTellsWhereTheFileIs_data()
{
    QTest::addColumn<ExportKind>("kind");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QByteArray>("start");

    QTest::newRow("text") << ExportKind::Text << QStringLiteral(".Txt") << QByteArray("       Compa\xc3\xb1");
    QTest::newRow("rich text") << ExportKind::RichText << QStringLiteral(".Doc") << QByteArray("{\\rtf1");
    QTest::newRow("spreadsheet") << ExportKind::Spreadsheet << QStringLiteral(".xlsx") << QByteArray("PK\x03\x04");
    QTest::newRow("html") << ExportKind::Html << QStringLiteral(".Html") << QByteArray("<!DOCTYPE html>");
    QTest::newRow("saved report") << ExportKind::SavedReport << QStringLiteral(".MTF") << QByteArray("{");
    QTest::newRow("pdf") << ExportKind::Pdf << QStringLiteral(".pdf") << QByteArray("%PDF-");
}

void ExportFilesTest::exportTellsWhereTheFileIs()
{
    QFETCH(ExportKind, kind);
    QFETCH(QString, extension);
    QFETCH(QByteArray, start);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Consulta") + extension);
    // An existing file of the same name must be replaced, not kept or renamed.
    QVERIFY(test::writeBytes(path, "una versión anterior"));
    test::StrictMessages messages;

    QCOMPARE(exportExtension(kind), extension);
    // exportReport builds the path from the directory, the base name and the kind's extension,
    // then tells the user through `messages`.
    QVERIFY(exportReport(test::exportFixture(), kind, dir.path(), QStringLiteral("Consulta"), messages));
    // Exactly one message: the information naming the full path of the file created.
    QCOMPARE(messages.entries().size(), 1);
    QCOMPARE(messages.entries().first().kind, MessageKind::Information);
    QCOMPARE(messages.entries().first().text, QStringLiteral("El archivo ha sido creado en el directorio ") + path);
    // Each kind is recognised by its first bytes; the spreadsheet starts with the ZIP signature
    // because .xlsx is a ZIP archive.
    QVERIFY2(test::fileBytes(path).startsWith(start), test::fileBytes(path).left(20).constData());
    // Only the report remains in the directory: no temporary or backup file is left next to it.
    QCOMPARE(test::entriesUnder(dir.path()), QStringList{QStringLiteral("Consulta") + extension});
}

void ExportFilesTest::exportWarnsWhenTheFileCannotBeWritten()
{
    QTemporaryDir dir;
    test::StrictMessages messages;
    // A warning naming the target file is expected; without this call the test would report it as
    // unexpected.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Consulta\\.Html")));
    // The directory `falta` does not exist, so the export fails and returns false.
    QVERIFY(!exportReport(test::exportFixture(), ExportKind::Html, dir.filePath(QStringLiteral("falta")),
                          QStringLiteral("Consulta"), messages));
    QCOMPARE(messages.entries().size(), 1);
    QCOMPARE(messages.entries().first().kind, MessageKind::Warning);
    QCOMPARE(messages.entries().first().text, QStringLiteral("El archivo no puede ser grabado."));
    // The missing directory is not created by the failed export.
    QVERIFY(test::entriesUnder(dir.path()).isEmpty());
}

QTEST_MAIN(ExportFilesTest)
#include "tst_exportfiles.moc"
