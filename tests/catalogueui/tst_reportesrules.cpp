// What the catalogue window decides without a display: the name a report is exported under
// and where it may be written, the export choices, and the message of a kind whose tables
// cannot be opened.
#include "catalogueui/ReportesStandIn.h"
#include "core/Globals.h"
#include "reports/catalogue/ui/ReportesRules.h"
#include "support/TestWorkspace.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace k9;
using namespace k9::catalogue;

namespace {

reports::ReportOutput sampleOutput()
{
    test::DatesStandIn layout(reports::ReportContext{{}, QDateTime(QDate(2026, 12, 11), QTime(9, 0)), false,
                                                     QStringLiteral("RMA x Fechas"), QStringLiteral("RMA x Fechas")},
                              2);
    reports::SilentProgress progress;
    ScriptedMessages sink;
    reports::ReportResult result = reports::runReport(layout, progress, sink);
    return result.output;
}

QStringList filesUnder(const QString &dir)
{
    QStringList files;
    const QFileInfoList found = QDir(dir).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &f : found)
        files << f.fileName();
    return files;
}

} // namespace

class TestReportesRules : public QObject
{
    Q_OBJECT

private slots:
    // The panel offers the caption without trailing blanks, at most 15 characters.
    void exportName_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::newRow("trailing blanks") << QStringLiteral("RMA x Pagos   ") << QStringLiteral("RMA x Pagos");
        QTest::newRow("longer than 15") << QStringLiteral("Reporte General Inventario") << QStringLiteral("Reporte General");
        QTest::newRow("inner blanks kept") << QStringLiteral("Citas x Productos") << QStringLiteral("Citas x Product");
    }
    void exportName()
    {
        QFETCH(QString, caption);
        QFETCH(QString, name);
        QCOMPARE(exportNameFor(caption), name);
    }

    // A name is written only inside the reports directory.
    void plainFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("caption") << QStringLiteral("RMA x Fechas") << true;
        QTest::newRow("accents") << QStringLiteral("Tareas Año") << true;
        QTest::newRow("slash") << QStringLiteral("../otro") << false;
        QTest::newRow("inner slash") << QStringLiteral("sub/otro") << false;
        QTest::newRow("backslash") << QStringLiteral("sub\\otro") << false;
        QTest::newRow("leading dot") << QStringLiteral(".oculto") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blanks") << QStringLiteral("   ") << false;
    }
    void plainFileName()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(isPlainFileName(name), plain);
    }

    // Every type of the panel, in its order, with its extension.
    void exportChoicesInOrder()
    {
        QStringList shown;
        for (const ExportChoice &c : exportChoices())
            shown << c.caption + reports::exportExtension(c.kind);
        QCOMPARE(shown, (QStringList{QStringLiteral("Ascii.Txt"), QStringLiteral("Documento.Doc"),
                                     QStringLiteral("Excel.xlsx"), QStringLiteral("Html.Html"),
                                     QStringLiteral("k9 Visor.MTF"), QStringLiteral("PDF.pdf")}));
    }

    // A missing reports directory is created; a name that would leave it writes nothing,
    // neither there nor beside it.
    void exportWritesOnlyInsideTheDirectory()
    {
        test::ScratchDir scratch;
        const QString reportsDir = scratch.dir(QStringLiteral("Datos/Reportes"));
        const reports::ReportOutput output = sampleOutput();
        QVERIFY(!output.pages.isEmpty());

        ScriptedMessages sink;
        QVERIFY(exportToDirectory(output, reports::ExportKind::Text, reportsDir, QStringLiteral("Fechas"), sink));
        const QString written = QDir(reportsDir).filePath(QStringLiteral("Fechas.Txt"));
        QVERIFY(QFile::exists(written));
        QCOMPARE(sink.texts(), QStringList{QStringLiteral("El archivo ha sido creado en el directorio ") + written});
        QCOMPARE(sink.entries().at(0).kind, MessageKind::Information);

        for (const QString &name : {QStringLiteral("../Fuera"), QStringLiteral(".Fechas"), QStringLiteral("a\\b")}) {
            sink.clear();
            QVERIFY(!exportToDirectory(output, reports::ExportKind::Text, reportsDir, name, sink));
            QCOMPARE(sink.texts(), QStringList{QStringLiteral("El archivo no puede ser grabado.")});
            QCOMPARE(sink.entries().at(0).kind, MessageKind::Warning);
        }
        QCOMPARE(filesUnder(reportsDir), QStringList{QStringLiteral("Fechas.Txt")});
        QCOMPARE(filesUnder(scratch.dir(QStringLiteral("Datos"))), QStringList{QStringLiteral("Reportes")});
    }

    // A table the kind needs and the directory lacks fails the opening with the engine's
    // message, and the window's text names the program.
    void missingTableFailsTheOpening()
    {
        test::ScratchDir scratch;
        auto db = scratch.database(QStringLiteral("RMA"));
        QVERIFY(db->exec(QStringLiteral("CREATE TABLE k9RMAInventario (FIR_CODIGO TEXT PRIMARY KEY)")));
        const Status status = openKindTables(db, ReportKind::Inventario);
        QVERIFY(!status);
        QVERIFY2(status.message().contains(QStringLiteral("SCategoria")), qPrintable(status.message()));
        QCOMPARE(engineErrorText(QStringLiteral("k9rma"), status.message()),
                 QStringLiteral("Se ha presentado un error durante la ejecución del programa : k9rma\nError : ")
                     + status.message());
        QVERIFY(db->exec(QStringLiteral("CREATE TABLE SCategoria (FD_CODIGO TEXT PRIMARY KEY)")));
        QVERIFY(openKindTables(db, ReportKind::Inventario));
    }
};

QTEST_MAIN(TestReportesRules)
#include "tst_reportesrules.moc"
