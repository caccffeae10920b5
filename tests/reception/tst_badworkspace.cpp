// A workspace that cannot be trusted at the edges: a database file that is not one, a disk
// that fills up, a table missing a column, a read-only file. The program refuses with a
// message, does not crash, and what was stored stays as it was.
#include "ReceptionSaveFixture.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace k9;
using namespace k9::test;

namespace {

TFormaPago cash(Money amount)
{
    TFormaPago line;
    line.type = PaymentKind::Efectivo;
    line.code = QStringLiteral("BS");
    line.amount = amount;
    line.factor = m("1");
    return line;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Files this process writes may not grow past `bytes` while it lives (a full disk for the
// engine: its writes fail with "database or disk is full" or an I/O error).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool set() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};

// While it lives, this thread does without the superuser's power to write any file whatever
// its mode (CAP_DAC_OVERRIDE leaves the effective set and comes back from the permitted one),
// so that a file without write permission is read-only to the superuser too.
class WithoutWriteOverride
{
public:
    WithoutWriteOverride()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (syscall(SYS_capget, &m_header, m_saved) != 0) {
            m_why = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        __user_cap_data_struct lowered[2];
        std::memcpy(lowered, m_saved, sizeof lowered);
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        m_set = syscall(SYS_capset, &m_header, lowered) == 0;
        if (!m_set)
            m_why = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~WithoutWriteOverride()
    {
        if (m_set)
            syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutWriteOverride(const WithoutWriteOverride &) = delete;
    WithoutWriteOverride &operator=(const WithoutWriteOverride &) = delete;
    bool set() const { return m_set; }
    QString why() const { return m_why; }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_set = false;
    QString m_why;
};

// While it lives, `path` carries the immutable attribute: nobody, the superuser included,
// may open it for writing. Setting it takes CAP_LINUX_IMMUTABLE and a file system that keeps
// the attribute.
class Immutable
{
public:
    explicit Immutable(const QString &path) : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY))
    {
        int flags = 0;
        m_set = m_fd >= 0 && ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (m_set) {
            m_flags = flags;
            flags |= FS_IMMUTABLE_FL;
            m_set = ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (!m_set)
            m_why = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~Immutable()
    {
        if (m_set)
            ioctl(m_fd, FS_IOC_SETFLAGS, &m_flags);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Immutable(const Immutable &) = delete;
    Immutable &operator=(const Immutable &) = delete;
    bool set() const { return m_set; }
    QString why() const { return m_why; }

private:
    int m_fd = -1;
    int m_flags = 0;
    bool m_set = false;
    QString m_why;
};

// A file without write permission for the duration: its mode set to read-only (and, for the
// superuser, its write override set aside).
class ReadOnlyMode
{
public:
    explicit ReadOnlyMode(const QString &path) : m_path(path)
    {
        if (geteuid() == 0) {
            m_override.emplace();
            if (!m_override->set()) {
                m_why = QStringLiteral("the superuser's write override could not be set aside: ") + m_override->why();
                return;
            }
        }
        m_set = QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (!m_set)
            m_why = QStringLiteral("the file's mode could not be changed");
    }
    ~ReadOnlyMode()
    {
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    ReadOnlyMode(const ReadOnlyMode &) = delete;
    ReadOnlyMode &operator=(const ReadOnlyMode &) = delete;
    bool set() const { return m_set; }
    QString why() const { return m_why; }

private:
    QString m_path;
    std::optional<WithoutWriteOverride> m_override;
    bool m_set = false;
    QString m_why;
};

} // namespace

class TestBadWorkspace : public QObject
{
    Q_OBJECT

    ScriptedMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    DemoWorkspace m_workspace;
    ScriptedPayment m_payment;
    KeptPrints m_prints;

    // Procesar of a charged document paid in cash; the user confirms and says No to anything
    // else asked (a petty-cash failure's "continue?").
    SaveOutcome process(int items = 1, int faultsLength = 10)
    {
        QList<TRMAReg> list;
        for (int k = 0; k < items; ++k) {
            TRMAReg item = receivedItem(QStringLiteral("EQ-0001"), QStringLiteral("BW-%1").arg(k), "100");
            item.faults = QString(faultsLength, u'x');
            list << item;
        }
        ReceptionDocument doc = newDocument(list);
        m_payment.result = {false, {cash(m("109") * items)}, Money()};
        m_messages.clear();
        m_messages.queueAnswers({Answer::Yes});
        m_messages.defaultAnswer = Answer::No;
        ReceptionSave save(m_payment, m_prints);
        return save.run(SaveCommand::Procesar, doc, kSalesman);
    }
    // What the user was told besides the confirmation.
    QStringList told() const
    {
        QStringList texts = m_messages.texts();
        texts.removeAll(QStringLiteral("Desea procesar el documento?"));
        return texts;
    }
    void verifyIntact()
    {
        for (const QString &dir : {paths().DirRMA, paths().DirDatos}) {
            const auto db = Database::open(dir, Database::OpenMode::Existing);
            QVERIFY(db);
            const Status s = db->checkIntegrity();
            QVERIFY2(s, qPrintable(s.message()));
        }
    }

private slots:
    void init()
    {
        QVERIFY(m_workspace.create());
        m_messages.clear();
        m_messages.defaultAnswer.reset();
        m_payment = ScriptedPayment();
        m_prints = KeptPrints();
    }

    void notADatabaseIsRefused_data()
    {
        QTest::addColumn<QString>("which"); // the module, company data or company root database
        QTest::addColumn<QByteArray>("content");
        QByteArray noise(6000, '\0');
        for (qsizetype i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 7919 + 13) % 251);
        QTest::newRow("module noise") << "module" << noise;
        QTest::newRow("module text") << "module" << QByteArray("hola, esto no es una base de datos\n");
        QTest::newRow("company noise") << "data" << noise;
        // A file whose header claims the format and whose pages are noise.
        QTest::newRow("company bad pages") << "data" << QByteArray("SQLite format 3\0", 16) + noise;
        QTest::newRow("root noise") << "root" << noise;
    }
    void notADatabaseIsRefused()
    {
        QFETCH(QString, which);
        QFETCH(QByteArray, content);
        const QString root = paths().DirTrabajo;
        const QString file = Database::fileIn(which == u"module" ? paths().DirRMA : which == u"data" ? paths().DirDatos : root);
        QVERIFY(writeFile(file, content));
        m_messages.clear();
        QVERIFY(loadWorkspace(root) != StartupResult::Ready);
        QVERIFY(!m_messages.texts().isEmpty());
        QCOMPARE(fileBytes(file), content);
    }

    // The disk fills up while the save writes its journal, or while the database grows: the
    // save fails with the engine's message and nothing it began stays.
    void fullDiskLeavesNothing_data()
    {
        QTest::addColumn<bool>("journal");
        QTest::newRow("journal") << true;
        QTest::newRow("database grows") << false;
    }
    void fullDiskLeavesNothing()
    {
        QFETCH(bool, journal);
        const QStringList before = dumpSaveTables();
        const qint64 moduleSize = QFileInfo(Database::fileIn(paths().DirRMA)).size();
        const qint64 dataSize = QFileInfo(Database::fileIn(paths().DirDatos)).size();
        SaveOutcome outcome;
        {
            FileSizeLimit limit(journal ? 1024 : rlim_t(std::max(moduleSize, dataSize)));
            QVERIFY(limit.set());
            outcome = process(journal ? 1 : 40, 4000);
        }
        QCOMPARE(int(outcome.result), int(SaveOutcome::Result::Failed));
        QVERIFY2(!told().isEmpty(), qPrintable(m_messages.texts().join(u'\n')));
        QCOMPARE(dumpSaveTables(), before);
        verifyIntact();
        // Room again: the same save goes through.
        QVERIFY(process().saved());
    }

    // A table missing a column the save writes: the save fails with its message and rolls
    // back the writes made before it.
    void missingColumnLeavesNothing_data()
    {
        QTest::addColumn<bool>("hostTable");
        QTest::addColumn<QString>("drop");
        QTest::newRow("header") << false << "ALTER TABLE k9Recepcion DROP COLUMN RMA_LOG";
        QTest::newRow("item") << false << "ALTER TABLE k9DetalleRecepcion DROP COLUMN RMD_DETALLE2";
        QTest::newRow("petty cash") << true << "ALTER TABLE SCajaMayor1 DROP COLUMN FC_MEMO";
    }
    void missingColumnLeavesNothing()
    {
        QFETCH(bool, hostTable);
        QFETCH(QString, drop);
        {
            const auto db = hostTable ? m_workspace.data() : m_workspace.rma();
            const Status s = db->exec(drop);
            QVERIFY2(s, qPrintable(s.message()));
        }
        const QStringList before = dumpSaveTables();
        const SaveOutcome outcome = process();
        QVERIFY(!outcome.saved());
        QVERIFY2(!told().isEmpty(), qPrintable(m_messages.texts().join(u'\n')));
        QCOMPARE(dumpSaveTables(), before);
        verifyIntact();
    }

    // A database file that may not be written: by its mode (for the superuser too, whose
    // write override is set aside meanwhile), or marked immutable, which binds everyone.
    void readOnlyLeavesNothing_data()
    {
        QTest::addColumn<bool>("immutable");
        QTest::newRow("mode without write") << false;
        QTest::newRow("immutable") << true;
    }
    void readOnlyLeavesNothing()
    {
        QFETCH(bool, immutable);
        const QString file = Database::fileIn(paths().DirRMA);
        const QStringList before = dumpSaveTables();
        SaveOutcome outcome;
        {
            std::optional<ReadOnlyMode> mode;
            std::optional<Immutable> fixed;
            if (immutable)
                fixed.emplace(file);
            else
                mode.emplace(file);
            if (fixed && !fixed->set())
                QSKIP(qPrintable(QStringLiteral("the immutable attribute cannot be set here (it takes CAP_LINUX_IMMUTABLE "
                                                "and a file system that keeps it): ")
                                 + fixed->why()));
            if (mode && !mode->set())
                QSKIP(qPrintable(mode->why()));
            QFile probe(file);
            QVERIFY2(!probe.open(QIODevice::ReadWrite), "the file still opens for writing");
            outcome = process();
        }
        QCOMPARE(int(outcome.result), int(SaveOutcome::Result::Failed));
        QVERIFY(!told().isEmpty());
        QCOMPARE(dumpSaveTables(), before);
        verifyIntact();
    }
};

QTEST_MAIN(TestBadWorkspace)
#include "tst_badworkspace.moc"
