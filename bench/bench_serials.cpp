// The serial search over one million sold serials: a partial serial that about 1 000 of
// them contain, searched in the current period alone and in the current period with both
// history periods, each beside the same statements stepped on the bare engine; and a lone
// "*" (every sold serial of the current period), printed without a target.
//
//   bench_serials [runs]
//
// Builds the demo company at scale 100 in a temporary directory, tops the sold serials up to
// 1 000 000 with their sales lines, and prints the median of several runs of each. Exits with
// 1 unless each partial search takes at most 1.5 times the bare engine's time.

#include "BareEngine.h"
#include "BenchSupport.h"
#include "core/Messages.h"
#include "data/Database.h"
#include "data/TextCollation.h"
#include "data/Workspace.h"
#include "reception/SerialSearch.h"
#include "workspace/WorkspaceBuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

using namespace k9;
using bench::median;
using bench::msSince;

namespace {

// The total of sold serials the top-up reaches, not the number it adds: topUpSoldSerials inserts
// kSoldSerials minus the kind-9 serials already there, and none when there are already that many.
constexpr qint64 kSoldSerials = 1000000;
// Rows whose loop index is 0, 900, 1800 and so on get kMark; adding 999 000 rows marks 1 110 of
// them.
constexpr int kMarkedEvery = 900;  // one serial in so many carries the text searched for
const QString kMark = QStringLiteral("ZQX");
constexpr double kTarget = 1.5;

// Prepares and execs expect SQLITE_OK by default, steps pass SQLITE_DONE; any other code prints
// the connection's last error message.
bool check(sqlite3 *db, int rc, int expected = SQLITE_OK)
{
    if (rc == expected)
        return true;
    std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    return false;
}

using bench::scalar;

// Sales of one serialed product each, in the current period, until the company has
// kSoldSerials sold serials; one in kMarkedEvery carries kMark in its serial.
bool topUpSoldSerials(sqlite3 *db)
{
    // Counts the same FS_TIPO 9 the inserts write, so existing plus the rows added comes to
    // kSoldSerials.
    const qint64 existing = scalar(db, "SELECT count(*) FROM Sseriales WHERE FS_TIPO = 9");
    // New operations are numbered on from this maximum, so each added sales line and its serial
    // get an operation number not yet used in SDetalleVenta.
    const qint64 lastOperation =
        scalar(db, "SELECT max(FDI_OPERACION_AUTOINCREMENT) FROM SDetalleVenta");
    // scalar gives a negative value when its query fails.
    if (existing < 0 || lastOperation < 0)
        return false;
    // All the inserts share one transaction, so a million rows are committed once; IMMEDIATE takes
    // the write lock before the first insert.
    if (!check(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)))
        return false;
    sqlite3_stmt *line = nullptr;
    sqlite3_stmt *serial = nullptr;
    // Both inserts are prepared once and reset after each row, not prepared again per row.
    bool ok = check(db, sqlite3_prepare_v2(db,
                                           "INSERT INTO SDetalleVenta (FDI_TIPOOPERACION, FDI_DOCUMENTO, FDI_CODIGO, "
                                           "FDI_CLIENTEPROVEEDOR, FDI_CANTIDAD, FDI_STATUS, FDI_FECHAOPERACION, "
                                           "FDI_OPERACION_AUTOINCREMENT) VALUES (11, ?, ?, ?, 10000, 1, ?, ?)",
                                           -1, &line, nullptr))
              && check(db, sqlite3_prepare_v2(db,
                                              "INSERT INTO Sseriales (FS_SERIAL, FS_DOCUMENTO, FS_TIPO, FS_TIPOOPERACION, "
                                              "FS_STATUS, FS_CODIGOP, FS_OPERACIONAUTOINCREMENT) VALUES (?, ?, 9, 11, 1, ?, ?)",
                                              -1, &serial, nullptr));
    const QDate today = QDate::currentDate();
    // The loop stops at the first failed step, since ok is tested before each row.
    for (qint64 i = 0; ok && i < kSoldSerials - existing; ++i) {
        // With a last operation of 5000, i = 0 gives operation 5001 and document "B000005001".
        const qint64 operation = lastOperation + 1 + i;
        const QByteArray document = QStringLiteral("B%1").arg(operation, 9, 10, QChar(u'0')).toUtf8();
        // Products and customers cycle through 100 000 codes each, zero-padded to seven digits.
        const QByteArray product = QStringLiteral("P%1").arg(1 + i % 100000, 7, 10, QChar(u'0')).toUtf8();
        const QByteArray customer = QStringLiteral("C%1").arg(16 + i % 100000, 7, 10, QChar(u'0')).toUtf8();
        // Dates run from 1 January up to today and wrap round: on day 40 of the year, i = 45 falls
        // on 6 January; qMax keeps the modulus at least 1.
        const QByteArray date = (QDate(today.year(), 1, 1).addDays(i % qMax(1, today.dayOfYear())).toString(Qt::ISODate)
                                 + QStringLiteral(" 10:30:00"))
                                    .toUtf8();
        const QString prefix = i % kMarkedEvery == 0 ? kMark : QStringLiteral("SB");
        // i = 0 gives "ZQX00000013", i = 1 gives "SB00007932"; 7919 shares no factor with 100 000
        // 000, so the eight digits differ for every i below that.
        const QByteArray text = (prefix + QString::number((i * 7919 + 13) % 100000000).rightJustified(8, u'0')).toUtf8();
        // SQLITE_TRANSIENT makes the engine copy the text, as the byte arrays go out of scope at
        // the end of each iteration.
        sqlite3_bind_text(line, 1, document.constData(), int(document.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 2, product.constData(), int(product.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 3, customer.constData(), int(customer.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 4, date.constData(), int(date.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(line, 5, operation);
        sqlite3_bind_text(serial, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(serial, 2, document.constData(), int(document.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(serial, 3, product.constData(), int(product.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(serial, 4, operation);
        // The serial is stepped only if its sales line went in, because && stops at the first
        // failure.
        ok = check(db, sqlite3_step(line), SQLITE_DONE) && check(db, sqlite3_step(serial), SQLITE_DONE);
        // Resetting keeps the bindings, which the next iteration overwrites in full.
        sqlite3_reset(line);
        sqlite3_reset(serial);
    }
    sqlite3_finalize(line);
    sqlite3_finalize(serial);
    // Commits only when every row went in and rolls back otherwise; the result is false if the
    // loop or the closing statement failed.
    return check(db, sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr)) && ok;
}

// One statement of the search stepped on the bare engine, every column of every row read.
// Rows read, or -1 on failure.
qint64 stepBare(sqlite3 *db, const QString &sql, const QVariantMap &values)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (!check(db, sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr)))
        return -1;
    // The bytes bound with SQLITE_STATIC are held here until the statement is finalized.
    QList<QByteArray> kept;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Keys carry their prefix, as in ":kind", because the index lookup matches the full
        // parameter name; a name the statement lacks gives index 0, which the bind rejects.
        const int at = sqlite3_bind_parameter_index(stmt, it.key().toUtf8().constData());
        // Anything that is not a string is bound as a 64-bit integer, as the kind 9 and status 1
        // are.
        if (it.value().typeId() == QMetaType::QString) {
            kept << it.value().toString().toUtf8();
            sqlite3_bind_text(stmt, at, kept.last().constData(), int(kept.last().size()), SQLITE_STATIC);
        } else {
            sqlite3_bind_int64(stmt, at, it.value().toLongLong());
        }
    }
    qint64 rows = 0;
    int rc = SQLITE_ROW;
    const int columns = sqlite3_column_count(stmt);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Reading each column as text makes the engine produce every value, the work a caller
        // reading the whole row does.
        for (int c = 0; c < columns; ++c)
            sqlite3_column_text(stmt, c);
        ++rows;
    }
    sqlite3_finalize(stmt);
    // Only a run that ends in SQLITE_DONE counts; an error part-way gives -1 rather than the rows
    // read so far.
    return check(db, rc, SQLITE_DONE) ? rows : -1;
}

// The whole search on the bare engine: the largest key, the current period, then each
// history period attached in turn. Rows read, or -1.
qint64 bareSearch(sqlite3 *db, const QString &typed, bool history, const workspace::Dirs &dirs)
{
    // Kind 9 and status 1 are the values the top-up writes; serialCondition adds the values of its
    // own condition to this map.
    QVariantMap values{{QStringLiteral(":kind"), 9}, {QStringLiteral(":status"), 1}};
    const QString condition = serialCondition(typed, QStringLiteral("S.FS_SERIAL"), values);
    // The largest key is read first, as the search's first step, so the bare engine does the same
    // work.
    if (scalar(db, "SELECT MAX(FS_AUTOINCREMENT) FROM Sseriales") < 0)
        return -1;
    qint64 rows = stepBare(db, hostSerialSql(QStringLiteral("SDetalleVenta"), condition), values);
    // Each history period is attached, searched and detached before the next; the loop ends once a
    // count is negative.
    for (int period = 1; history && rows >= 0 && period <= workspace::Layout::kHistoryPeriods; ++period) {
        const QString attach = QStringLiteral("ATTACH DATABASE :file AS ") + kSerialPeriodAlias;
        if (stepBare(db, attach, {{QStringLiteral(":file"), Database::fileIn(dirs.period(period))}}) < 0)
            return -1;
        const qint64 more =
            stepBare(db, hostSerialSql(kSerialPeriodAlias + QStringLiteral(".HIST_SDetalleVenta"), condition), values);
        const QByteArray detach = (QStringLiteral("DETACH DATABASE ") + kSerialPeriodAlias).toUtf8();
        // The period is detached even when its search failed, before that result is checked, so
        // the alias is free for the next attach.
        if (!check(db, sqlite3_exec(db, detach.constData(), nullptr, nullptr, nullptr)) || more < 0)
            return -1;
        rows += more;
    }
    return rows;
}

// One search to time: the label printed, the text typed, whether the history periods are searched
// too, and whether its ratio must meet kTarget.
struct Case
{
    const char *name;
    QString serial;
    bool history;
    bool target;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A first argument that is not a number reads as 0 and becomes the minimum of 3 runs.
    const int runs = argc > 1 ? qMax(3, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    ScriptedMessages messages; // the search asks nothing here; anything it says is shown below
    MessageSinkGuard guard(&messages);

    QTemporaryDir tmp;
    const QString root = tmp.path();
    QElapsedTimer setup;
    setup.start();
    if (!bench::makeDemoWorkspace(root, 100))
        return 1;
    const workspace::Dirs dirs(root);
    sqlite3 *bare = nullptr;
    const QByteArray file = Database::fileIn(dirs.data).toUtf8();
    // The collation and fold function are registered on this plain connection so that the search
    // statements prepare on it; the top-up runs before any timing.
    if (sqlite3_open_v2(file.constData(), &bare, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || !registerTextCollation(bare) || !registerFoldFunction(bare) || !topUpSoldSerials(bare)) {
        std::fprintf(stderr, "cannot top the sold serials up in %s\n", file.constData());
        return 1;
    }
    std::printf("workspace ready in %.1f s: %lld sold serials\n\n", setup.elapsed() / 1000.0,
                static_cast<long long>(scalar(bare, "SELECT count(*) FROM Sseriales WHERE FS_TIPO = 9")));

    const SerialSearchDirs searchDirs{dirs.data, dirs.rma, dirs.history};
    // The typed text is the mark lower-cased with a trailing "*", "zqx*", so the row count check
    // below fails if case is not ignored.
    const QString partial = kMark.toLower() + u'*';
    const QList<Case> cases = {
        {"partial, \" Actual\"", partial, false, true},
        {"partial, \" Actual\" and both periods", partial, true, true},
        {"lone \"*\", \" Actual\"", QStringLiteral("*"), false, false},
    };
    PurchaseSearchMonitor monitor;
    bool allMet = true;
    std::printf("median of %d runs%32s %10s %10s %6s\n", runs, "", "search", "bare", "ratio");
    for (const Case &c : cases) {
        SerialCriteria criteria;
        criteria.serial = c.serial;
        criteria.history = c.history;
        QList<double> ours;
        QList<double> theirs;
        // Holds the row count of the latest run, which the printed line reports.
        qsizetype found = 0;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer clock;
            clock.start();
            // Our search and the bare engine's statements alternate within each run, each timed
            // separately.
            const SerialSearchResult result = searchSerials(criteria, monitor, searchDirs);
            ours << msSince(clock);
            found = result.rows.size();
            clock.restart();
            const qint64 rows = bareSearch(bare, c.serial, c.history, dirs);
            theirs << msSince(clock);
            // Every run must succeed, find at least one row and match the bare engine's count
            // exactly, or the bench stops with 1.
            if (result.failed || rows != found || found == 0) {
                std::fprintf(stderr, "%s: the search gave %lld rows, the bare engine %lld (%s)\n", c.name,
                             static_cast<long long>(found), static_cast<long long>(rows),
                             qPrintable(messages.texts().join(u" / ")));
                return 1;
            }
        }
        const double mine = median(ours);
        const double engine = median(theirs);
        // 30 ms against a bare 25 ms gives 1.20, within the 1.5 target.
        const double ratio = mine / engine;
        // A case without a target, the lone "*", always counts as met.
        const bool met = !c.target || ratio <= kTarget;
        allMet = allMet && met;
        std::printf("%-40s %8lld rows %8.1f ms %8.1f ms %6.2f  %s\n", c.name, static_cast<long long>(found), mine, engine,
                    ratio, !c.target ? "(no target)" : met ? "ok (target 1.50)" : "MISSED (target 1.50)");
    }
    sqlite3_close(bare);
    return allMet ? 0 : 1;
}
