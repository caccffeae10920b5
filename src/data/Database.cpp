/*
 * Opens SQLite connections to the tablas.db file of a directory through Qt's QSQLITE driver, then
 * uses the native handle to install a short-sleep lock wait, refuse double-quoted literals and
 * register the text collation and fold function. open() makes a fresh, uniquely named connection,
 * openModuleAndData() also attaches the data directory under kDataAlias, and shared() hands out
 * one live connection per canonical directory through weak pointers. statement() keeps prepared
 * statements by SQL text and reuses one only while no caller holds it. Transaction and Savepoint
 * begin in their constructors and roll back in their destructors unless committed or released
 * first.
 */
#include "data/Database.h"

#include "data/Schema.h"
#include "data/Statement.h"
#include "data/Storage.h"
#include "data/TextCollation.h"

#include <QAtomicInt>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <sqlite3.h>

namespace k9 {

namespace {

// Prefers the engine's own message; when the driver gives none, falls back to Qt's combined text
// so the status is never left without words.
QString connectionError(const QSqlError &e)
{
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.text();
    return text;
}

// canonicalFilePath() is empty for a path that does not exist yet, so the cleaned absolute path is
// used instead. Either way, "data/../data" and "data" give one key.
QString canonicalDir(const QString &dir)
{
    const QFileInfo info(dir);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// Produces a fully encoded file URL, so a space in the path becomes %20. mode=rwc creates a
// missing file; mode=rw makes opening a missing file fail.
QString uriFor(const QString &file, bool create)
{
    QString uri = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    uri += create ? QStringLiteral("?mode=rwc") : QStringLiteral("?mode=rw");
    return uri;
}

// The driver handle is a QVariant holding a sqlite3 pointer. Checking the type name returns null
// for any other driver instead of misreading its handle.
sqlite3 *nativeHandle(const QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

// A wait for another connection's write lock: sleeps of 1 to 3 ms, retried for up to
// kBusyTimeoutMs. The engine's own timeout sleeps up to 100 ms between tries, so that a
// workstation kept missing the lock while the others took it in turns (over 7 s for one save
// among four processes saving without pause); short tries take it soon after it is freed.
// A connection waits on one thread at a time, so the clock of the wait is the thread's.
int waitForLock(void *, int tries)
{
    // The timer restarts on the first try of each wait, tries 0, so the limit counts one wait at a
    // time. Sleeps cycle through 1, 2, 3, 1, ... ms.
    thread_local QElapsedTimer waited;
    if (tries == 0)
        waited.start();
    // Returning 0 ends the wait, and the statement then fails as busy.
    if (waited.elapsed() >= Database::kBusyTimeoutMs)
        return 0;
    sqlite3_sleep(1 + tries % 3);
    return 1;
}

// Double-quoted string literals refused, the text collation and its folding known, the wait
// for another connection's lock.
bool configure(const QSqlDatabase &db)
{
    sqlite3 *handle = nativeHandle(db);
    if (!handle)
        return false;
    // Installing a busy handler replaces any busy timeout set on this connection.
    sqlite3_busy_handler(handle, waitForLock, nullptr);
    // With both options off, double-quoted text is only ever an identifier, so "x" naming no
    // column is an error rather than the string x.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, static_cast<int *>(nullptr));
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, static_cast<int *>(nullptr));
    // Both registrations must succeed; otherwise open() fails the whole connection.
    return registerTextCollation(handle) && registerFoldFunction(handle);
}

// Keyed by canonical directory. Weak pointers let the last holder close the connection; an expired
// entry stays until shared() overwrites it.
QHash<QString, std::weak_ptr<Database>> &sharedConnections()
{
    static QHash<QString, std::weak_ptr<Database>> map;
    return map;
}

} // namespace

QString Database::fileIn(const QString &dir)
{
    return QDir(dir).filePath(QStringLiteral("tablas.db"));
}

bool Database::existsIn(const QString &dir)
{
    return QFileInfo(fileIn(dir)).isFile();
}

Database::Database(QString dir, QString connectionName)
    : m_dir(std::move(dir)), m_connectionName(std::move(connectionName))
{
}

std::shared_ptr<Database> Database::open(const QString &dir, OpenMode mode, Status *status)
{
    auto fail = [status](const QString &message) {
        if (status)
            *status = Status::failure(message);
        return std::shared_ptr<Database>();
    };
    const bool create = mode == OpenMode::Create;
    if (create && !QDir().mkpath(dir))
        return fail(QStringLiteral("No se pudo crear el directorio ") + dir);
    if (!create && !existsIn(dir))
        return fail(QStringLiteral("No existe la base de datos en ") + dir);

    // Qt connection names must be unique in the process, so each open gets k9db_0, k9db_1, and so
    // on.
    static QAtomicInt counter;
    const QString name = QStringLiteral("k9db_%1").arg(counter.fetchAndAddRelaxed(1));
    std::shared_ptr<Database> db(new Database(canonicalDir(dir), name));
    db->m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db->m_db.setDatabaseName(uriFor(fileIn(dir), create));
    // Without this option the driver would not read the file: URI or its mode parameter.
    db->m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    if (!db->m_db.open())
        return fail(connectionError(db->m_db.lastError()));
    if (!configure(db->m_db))
        return fail(QStringLiteral("No se pudo preparar la conexión con ") + fileIn(dir));
    if (Status s = db->exec(QStringLiteral("PRAGMA journal_mode=DELETE")); !s)
        return fail(s.message());
    if (status)
        *status = Status::ok();
    return db;
}

// The module directory must already hold a database. If attaching fails, the connection is
// dropped, which closes it, and null is returned with the attach status.
std::shared_ptr<Database> Database::openModuleAndData(const QString &moduleDir, const QString &dataDir,
                                                     Status *status)
{
    Status local = Status::ok();
    auto db = open(moduleDir, OpenMode::Existing, &local);
    if (db)
        local = db->attach(dataDir, kDataAlias);
    if (status)
        *status = local;
    return local ? db : nullptr;
}

// Never creates a file. A second call for the same directory, while a holder lives, returns the
// same object.
std::shared_ptr<Database> Database::shared(const QString &dir)
{
    if (!existsIn(dir))
        return nullptr;
    const QString key = canonicalDir(dir);
    auto &map = sharedConnections();
    if (auto existing = map.value(key).lock())
        return existing;
    auto db = open(dir, OpenMode::Existing);
    if (db)
        map.insert(key, db);
    return db;
}

// Statements are finalized first, and every QSqlDatabase copy is dropped, before removeDatabase,
// because Qt warns about a connection still in use.
Database::~Database()
{
    m_statements.clear();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

// The alias is spliced into the SQL, so it is checked; the file URI is bound as a value. The
// attached file is opened without create mode.
Status Database::attach(const QString &dir, const QString &alias)
{
    if (!isIdentifier(alias))
        return Status::failure(QStringLiteral("Alias no válido: ") + alias);
    if (!existsIn(dir))
        return Status::failure(QStringLiteral("No existe la base de datos en ") + dir);
    if (Status s = exec(QStringLiteral("ATTACH DATABASE ? AS ") + quoteIdentifier(alias),
                        {uriFor(fileIn(dir), false)});
        !s)
        return s;
    return exec(QStringLiteral("PRAGMA ") + quoteIdentifier(alias) + QStringLiteral(".journal_mode=DELETE"));
}

Status Database::detach(const QString &alias)
{
    if (!isIdentifier(alias))
        return Status::failure(QStringLiteral("Alias no válido: ") + alias);
    return exec(QStringLiteral("DETACH DATABASE ") + quoteIdentifier(alias));
}

// NOCASE matching lets "smoneda" find "SMoneda". A query error is told apart from "not found" by
// lastError().
bool Database::hasTable(const QString &table, const QString &schema, Status *status) const
{
    if (!isIdentifier(schema)) {
        if (status)
            *status = Status::failure(QStringLiteral("Nombre no válido: ") + schema);
        return false;
    }
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    const bool ran = q.prepare(QStringLiteral("SELECT 1 FROM ") + quoteIdentifier(schema)
                               + QStringLiteral(".sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    if (ran)
        q.addBindValue(table);
    const bool found = ran && q.exec() && q.next();
    if (!found && q.lastError().isValid()) {
        if (status)
            *status = Status::failure(connectionError(q.lastError()));
        return false;
    }
    if (status)
        *status = Status::ok();
    return found;
}

QString Database::schemaOf(const QString &table) const
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("PRAGMA database_list")))
        return {};
    QStringList schemas;
    while (q.next())
        schemas << q.value(1).toString();
    for (const QString &schema : schemas)
        if (schema != u"temp" && hasTable(table, schema))
            return schema;
    return {};
}

QStringList Database::tables(const QString &schema) const
{
    QStringList out;
    if (!isIdentifier(schema))
        return out;
    QSqlQuery q(m_db);
    if (q.exec(QStringLiteral("SELECT name FROM ") + quoteIdentifier(schema)
               + QStringLiteral(".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")))
        while (q.next())
            out << q.value(0).toString();
    return out;
}

// Values are bound by position, each converted by toStorage() first.
Status Database::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(m_db);
    if (!q.prepare(sql))
        return Status::failure(connectionError(q.lastError()));
    for (const QVariant &v : values)
        q.addBindValue(toStorage(v));
    if (!q.exec())
        return Status::failure(connectionError(q.lastError()));
    return Status::ok();
}

Status Database::checkIntegrity()
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("PRAGMA integrity_check")))
        return Status::failure(connectionError(q.lastError()));
    QStringList found;
    while (q.next())
        found << q.value(0).toString();
    // A single "ok" row means sound; any other rows are joined, one per line, as the failure
    // message.
    if (found == QStringList{QStringLiteral("ok")})
        return Status::ok();
    return Status::failure(found.join(u'\n'));
}

std::shared_ptr<Statement> Database::statement(const QString &sql, Status &status)
{
    const auto it = m_statements.constFind(sql);
    // A use count of 1 means only this cache holds the statement, so handing it out cannot clash
    // with a caller still stepping it.
    if (it != m_statements.cend() && it->use_count() == 1) {
        status = Status::ok();
        return *it;
    }
    sqlite3 *handle = nativeHandle(m_db);
    if (!handle) {
        status = Status::failure(QStringLiteral("La conexión no está abierta"));
        return nullptr;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &stmt, &tail) != SQLITE_OK) {
        status = Status::failure(QString::fromUtf8(sqlite3_errmsg(handle)));
        sqlite3_finalize(stmt);
        return nullptr;
    }
    // stmt is null when the text holds no statement. Anything but whitespace after the first
    // statement is refused, e.g. "SELECT 1; SELECT 2".
    if (!stmt || (tail && !QByteArrayView(tail).trimmed().isEmpty())) {
        sqlite3_finalize(stmt);
        status = Status::failure(QStringLiteral("Una sola sentencia por consulta: ") + sql);
        return nullptr;
    }
    auto prepared = std::make_shared<Statement>(handle, stmt);
    status = Status::ok();
    if (it != m_statements.cend())
        return prepared; // the kept one is busy: this one is used once
    // Pruning starts only at the limit and keeps held statements, so the cache can still grow past
    // kMaxKeptStatements.
    if (m_statements.size() >= kMaxKeptStatements) {
        // Make room: forget those nobody holds.
        for (auto i = m_statements.begin(); i != m_statements.end();)
            i = i->use_count() == 1 ? m_statements.erase(i) : std::next(i);
    }
    m_statements.insert(sql, prepared);
    return prepared;
}

bool Database::inTransaction() const
{
    sqlite3 *handle = nativeHandle(m_db);
    // Autocommit is off exactly while a transaction is open on the connection.
    return handle && sqlite3_get_autocommit(handle) == 0;
}

Transaction::Transaction(Database &db, Lock lock) : m_db(db)
{
    // Both forms take the write lock at BEGIN, waiting through waitForLock; m_begin keeps the
    // outcome for the caller.
    m_begin = m_db.exec(lock == Lock::Exclusive ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN IMMEDIATE"));
    m_active = m_begin.isOk();
}

Transaction::~Transaction()
{
    if (m_active)
        rollback();
}

Status Transaction::commit()
{
    if (!m_active)
        return Status::failure(QStringLiteral("No hay una transacción activa"));
    Status s = m_db.exec(QStringLiteral("COMMIT"));
    // A failed COMMIT leaves the transaction active, so the destructor still rolls it back.
    if (s)
        m_active = false;
    return s;
}

Status Transaction::rollback()
{
    if (!m_active)
        return Status::ok();
    // Cleared before ROLLBACK, so a failing rollback is not retried by the destructor.
    m_active = false;
    if (!m_db.inTransaction())
        return Status::ok(); // the engine already rolled back after a fatal error
    return m_db.exec(QStringLiteral("ROLLBACK"));
}

Savepoint::Savepoint(Database &db, const QString &name) : m_db(db), m_name(name)
{
    // The name is spliced into the SQL, so it is checked first; an invalid one leaves the
    // savepoint inactive.
    if (!isIdentifier(name)) {
        m_begin = Status::failure(QStringLiteral("Nombre no válido: ") + name);
        return;
    }
    m_begin = m_db.exec(QStringLiteral("SAVEPOINT ") + quoteIdentifier(name));
    m_active = m_begin.isOk();
}

Savepoint::~Savepoint()
{
    if (m_active)
        rollback();
}

Status Savepoint::release()
{
    if (!m_active)
        return Status::failure(QStringLiteral("No hay un punto de recuperación activo"));
    // Finished only once the engine released it: after a failed RELEASE the savepoint is
    // still there, and rollback() must still undo what came after it.
    Status s = m_db.exec(QStringLiteral("RELEASE SAVEPOINT ") + quoteIdentifier(m_name));
    if (s)
        m_active = false;
    return s;
}

Status Savepoint::rollback()
{
    if (!m_active)
        return Status::ok();
    m_active = false;
    // ROLLBACK TO undoes the work but keeps the savepoint open; the RELEASE that follows removes
    // it.
    if (Status s = m_db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + quoteIdentifier(m_name)); !s)
        return s;
    return m_db.exec(QStringLiteral("RELEASE SAVEPOINT ") + quoteIdentifier(m_name));
}

} // namespace k9
