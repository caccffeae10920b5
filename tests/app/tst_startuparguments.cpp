// The command line of k9rma, read before any window opens: the workspace to open, --help and
// --version, and a directory that holds no workspace refused with what to do.
#include "app/StartupArguments.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace k9;

// readStartupArguments takes the arguments and a working directory and returns what to do, with
// the text to print, the exit flag and code and the root to open; nothing is printed or exited
// here.
class TestStartupArguments : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_company;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Empresa holds an empty tablas.db file; that file alone is enough for these rows to treat
        // Empresa as a workspace.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Empresa")));
        m_company = QDir(m_dir.path()).filePath(QStringLiteral("Empresa"));
        QFile table(QDir(m_company).filePath(QStringLiteral("tablas.db")));
        QVERIFY(table.open(QIODevice::WriteOnly));
    }

    void arguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("workingDirectory"); // relative to the scratch directory
        QTest::addColumn<bool>("exits");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("root");   // relative to the scratch directory, when it opens
        QTest::addColumn<QString>("printed"); // a part of what is printed

        const QString p = QStringLiteral("k9rma");
        // With no directory argument the working directory itself is opened.
        QTest::newRow("working directory") << QStringList{p} << "Empresa" << false << 0 << "Empresa" << "";
        QTest::newRow("directory given") << QStringList{p, m_company} << "" << false << 0 << "Empresa" << "";
        // The trailing slash and the relative path both resolve to the same root as the absolute
        // path.
        QTest::newRow("relative directory") << QStringList{p, QStringLiteral("Empresa/")} << "" << false << 0
                                            << "Empresa" << "";
        QTest::newRow("version") << QStringList{p, QStringLiteral("--version")} << "" << true << 0 << "" << "k9rma ";
        QTest::newRow("help") << QStringList{p, QStringLiteral("--help")} << "" << true << 0 << ""
                              << "Uso: k9rma [opciones] [DIRECTORIO]";
        // Errors end with code 2; --help and --version end with 0.
        QTest::newRow("no workspace there") << QStringList{p, QStringLiteral("nada")} << "" << true << 2 << ""
                                            << "k9rma-workspace";
        // The scratch directory itself has no tablas.db, so with no argument there is nothing to
        // open.
        QTest::newRow("working directory without one") << QStringList{p} << "" << true << 2 << "" << "No hay un espacio";
        QTest::newRow("two directories") << QStringList{p, m_company, m_company} << "" << true << 2 << ""
                                         << "un único DIRECTORIO";
        QTest::newRow("unknown option") << QStringList{p, QStringLiteral("--nada")} << "" << true << 2 << ""
                                        << "Opción desconocida: nada. Use --help";
    }
    void arguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, workingDirectory);
        QFETCH(bool, exits);
        QFETCH(int, exitCode);
        QFETCH(QString, root);
        QFETCH(QString, printed);
        const QDir scratch(m_dir.path());
        // An empty workingDirectory gives the scratch directory itself.
        const StartupArguments start = readStartupArguments(arguments, scratch.filePath(workingDirectory));
        QCOMPARE(start.exit, exits);
        QCOMPARE(start.exitCode, exitCode);
        if (!exits)
            QCOMPARE(start.root, QDir::cleanPath(scratch.filePath(root)));
        // The expected part may come from either stream; the whole text is printed when it is
        // missing.
        QVERIFY2((start.output + start.error).contains(printed), qPrintable(start.output + start.error));
        // What goes wrong goes to stderr, in one sentence; --help and --version to stdout.
        QCOMPARE(start.error.isEmpty(), exitCode == 0);
        QVERIFY(!start.error.contains(u'\n'));
        // The error may not contain "..", so a relative argument is not echoed back as an
        // unresolved path.
        QVERIFY(!start.error.contains(QStringLiteral("..")));
    }
};

QTEST_GUILESS_MAIN(TestStartupArguments)
#include "tst_startuparguments.moc"
