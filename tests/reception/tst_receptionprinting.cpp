// The reception printed through the formats of its kind: what became of the print, told
// apart so that only a print that failed is reported.
#include "core/CodeLists.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "printformats/FormatCatalog.h"
#include "printformats/ui/TVorelPrintFormatosForm.h"
#include "reception/ReceptionPrint.h"
#include "reception/ui/ReceptionSaveSteps.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"
#include "workspace/WorkspaceBuilder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QtTest>

using namespace k9;

namespace {

PrintDocument reception()
{
    ReceptionPrintHeader header;
    header.code = QStringLiteral("00000777");
    header.name = QStringLiteral("Ramón Pérez");
    header.gross = Money::fromUnits(100);
    header.total = Money::fromUnits(109);
    ReceptionPrintItem item;
    item.productCode = QStringLiteral("EQ-0001");
    item.serial = QStringLiteral("T-1");
    item.revision = Money::fromUnits(100);
    return receptionPrintDocument(header, {item});
}

} // namespace

class TestReceptionPrinting : public QObject
{
    Q_OBJECT

    test::ScratchDir m_root;
    QTemporaryDir m_printDir;
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    QString m_formats;

    QStringList printed() const { return QDir(m_printDir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

private slots:
    void initTestCase()
    {
        QVERIFY(workspace::createWorkspace(m_root.path()));
        QCOMPARE(loadWorkspace(m_root.path()), StartupResult::Ready);
        m_formats = workspace::Dirs(m_root.path()).formats;
        QVERIFY(QDir(m_formats).exists(QStringLiteral("RECEPCION")));
    }
    void init()
    {
        m_messages.restart();
        QDir(m_printDir.path()).removeRecursively();
        qputenv("K9RMA_PRINT_DIR", m_printDir.path().toUtf8());
        paths().DirFormatos = m_formats;
    }
    void cleanup()
    {
        qunsetenv("K9RMA_PRINT_DIR");
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    void printedThroughTheFormat()
    {
        FormatPrintStep step(nullptr);
        QCOMPARE(step.print(reception(), false), PrintResult::Printed);
        QCOMPARE(printed().size(), 1);
        QVERIFY(m_messages.texts().isEmpty());
    }

    // A budget goes through the budget's formats, not the reception's: without them it is not
    // printed at all.
    void eachKindUsesItsOwnFormats()
    {
        QDir formats(m_formats);
        QVERIFY(formats.exists(QStringLiteral("PRESUPUESTO")));
        PrintDocument budget = reception();
        budget.kind = KindPresupuesto;
        FormatPrintStep step(nullptr);
        QVERIFY(formats.rename(QStringLiteral("PRESUPUESTO"), QStringLiteral("PRESUPUESTO.aparte")));
        const PrintResult without = step.print(budget, false);
        QVERIFY(formats.rename(QStringLiteral("PRESUPUESTO.aparte"), QStringLiteral("PRESUPUESTO")));
        QVERIFY(without != PrintResult::Printed);
        QVERIFY(printed().isEmpty());
        m_messages.restart();
        QCOMPARE(step.print(budget, false), PrintResult::Printed);
        QCOMPARE(printed().size(), 1);
    }

    // The user cancels the printer page of the format: nothing printed, by choice.
    void cancelledOnThePrinterPage()
    {
        qunsetenv("K9RMA_PRINT_DIR"); // to a printer: the format shows its page first
        bool asked = false;
        QTimer::singleShot(0, this, [&asked] {
            if (auto *window = qobject_cast<TVorelPrintFormatosForm *>(QApplication::activeModalWidget())) {
                asked = window->asksBeforePrinting();
                window->cancelar();
            }
        });
        FormatPrintStep step(nullptr);
        QCOMPARE(step.print(reception(), false), PrintResult::NotPrinted);
        QVERIFY(asked);
        QVERIFY(m_messages.texts().isEmpty());
    }

    // No format of the kind is defined: nothing to print, and nothing wrong.
    void noFormatOfTheKind()
    {
        const test::ScratchDir empty;
        QVERIFY(QDir().mkpath(empty.dir(QStringLiteral("RECEPCION"))));
        paths().DirFormatos = empty.path() + u'/';
        FormatPrintStep step(nullptr);
        QCOMPARE(step.print(reception(), false), PrintResult::NotPrinted);
        QVERIFY(printed().isEmpty());
        QVERIFY(m_messages.texts().isEmpty());
    }

    // The format's condition does not hold for this document: it is not printed, and that
    // is no error.
    void aConditionThatDoesNotHold()
    {
        QList<FormatEntry> formats;
        CargarFormatos(KindRecepcion, formats);
        QCOMPARE(formats.size(), 1);
        const QFileInfo layout(m_formats + formats.first().layoutPath);
        QFile condition(layout.dir().filePath(formats.first().baseName + QStringLiteral(".CON")));
        QVERIFY(condition.open(QIODevice::WriteOnly));
        condition.write("1_06\r\n0\r\n1000000\r\n"); // printed only when the gross is above 1.000.000
        condition.close();
        FormatPrintStep step(nullptr);
        const PrintResult result = step.print(reception(), false);
        QVERIFY(condition.remove());
        QCOMPARE(result, PrintResult::NotPrinted);
        QVERIFY(printed().isEmpty());
        QVERIFY(m_messages.texts().isEmpty());
    }

    // Every job fails (the print directory is a file) and the user stops retrying.
    void aFailedPrint()
    {
        const QString blocker = QDir(m_root.path()).filePath(QStringLiteral("no-es-directorio"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        qputenv("K9RMA_PRINT_DIR", blocker.toUtf8());
        m_messages.queueAnswers({Answer::No});
        FormatPrintStep step(nullptr);
        QCOMPARE(step.print(reception(), false), PrintResult::Failed);
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("ERROR #43")});
    }
};

QTEST_MAIN(TestReceptionPrinting)
#include "tst_receptionprinting.moc"
