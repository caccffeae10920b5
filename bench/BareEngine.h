#pragma once

// The bare engine the service benchmarks compare with: a connection as
// Database::openModuleAndData makes it (module database, text collation and fold function,
// company data attached as "datos") and statements prepared, bound by name, stepped to their
// last row with every column read.

#include "BenchSupport.h"
#include "data/Database.h"
#include "data/Storage.h"
#include "data/TextCollation.h"
#include "workspace/WorkspaceBuilder.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QHash>
#include <QVariant>
#include <QVariantMap>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

namespace k9::bench {

// The values of named parameters, by name without its colon.
using Values = QHash<QByteArray, QVariant>;

inline bool failed(sqlite3 *db, const char *what)
{
    std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
    return false;
}

inline bool bindAll(sqlite3_stmt *stmt, const Values &values)
{
    for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
        const QByteArray name = QByteArray(sqlite3_bind_parameter_name(stmt, i)).mid(1);
        if (!values.value(name).isValid()) {
            std::fprintf(stderr, "no value for :%s\n", name.constData());
            return false;
        }
        // Bound as the program's queries store it (dates as their text, money as its integer).
        const QVariant value = toStorage(values.value(name));
        if (value.typeId() == QMetaType::QString) {
            const QByteArray text = value.toString().toUtf8();
            sqlite3_bind_text(stmt, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else if (value.typeId() == QMetaType::Double) {
            sqlite3_bind_double(stmt, i, value.toDouble());
        } else {
            sqlite3_bind_int64(stmt, i, value.toLongLong());
        }
    }
    return true;
}

// A connection as Database::openModuleAndData makes it: the module database, the text
// collation and fold function, the company data attached as "datos".
inline sqlite3 *openBare(const workspace::Dirs &dirs)
{
    sqlite3 *db = nullptr;
    const QByteArray module = Database::fileIn(dirs.rma).toUtf8();
    if (sqlite3_open_v2(module.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || !registerTextCollation(db) || !registerFoldFunction(db)) {
        failed(db, "open");
        sqlite3_close(db);
        return nullptr;
    }
    const QByteArray data = Database::fileIn(dirs.data).toUtf8();
    sqlite3_stmt *attach = nullptr;
    bool attached = sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS datos", -1, &attach, nullptr) == SQLITE_OK;
    if (attached) {
        sqlite3_bind_text(attach, 1, data.constData(), int(data.size()), SQLITE_STATIC);
        attached = sqlite3_step(attach) == SQLITE_DONE;
    }
    sqlite3_finalize(attach);
    if (!attached) {
        failed(db, "attach");
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// The first column of the first row of a statement as an integer; -1 when it has none or fails.
inline qint64 scalar(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    qint64 value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

// One statement prepared, bound and stepped to its end with every column read; its rows, or
// -1 (said on stderr).
inline int stepAll(sqlite3 *db, const char *sql, const Values &values)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return failed(db, sql), -1;
    if (!bindAll(stmt, values)) {
        sqlite3_finalize(stmt);
        return -1;
    }
    int rows = 0;
    int rc = SQLITE_ROW;
    const int columns = sqlite3_column_count(stmt);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            sqlite3_column_blob(stmt, c);
        ++rows;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        return failed(db, sql), -1;
    return rows;
}

// The values of a statement bound by name (":name") as bindAll takes them.
inline Values valuesOf(const QVariantMap &bound)
{
    Values values;
    for (auto it = bound.begin(); it != bound.end(); ++it)
        values.insert(it.key().mid(1).toUtf8(), it.value());
    return values;
}

// One figure of a search benchmark: our search (`ours` gives its rows, or -1 when it failed;
// `beforeRun` is called before each run) and the bare engine's statement, `runs` times each,
// their medians printed side by side. False when either failed, the rows differ (`said`
// tells what our search reported) or ours took more than `target` times the bare engine.
inline bool compareWithBare(sqlite3 *bare, const char *what, const char *sql, const Values &values, int runs,
                            double target, const std::function<qsizetype()> &ours,
                            const std::function<void()> &beforeRun, const std::function<QString()> &said)
{
    auto print = [](const char *line, double value, const char *note) {
        std::printf("%-52s %9.2f ms   %s\n", line, value, note);
    };
    QList<double> ourTimes;
    QList<double> engineTimes;
    qsizetype ourRows = -1;
    int bareRows = -1;
    for (int run = 0; run < runs; ++run) {
        beforeRun();
        QElapsedTimer clock;
        clock.start();
        ourRows = ours();
        ourTimes << msSince(clock);
        clock.restart();
        bareRows = stepAll(bare, sql, values);
        engineTimes << msSince(clock);
        if (bareRows < 0 || ourRows < 0)
            break;
    }
    std::printf("%s: %d rows\n", what, bareRows);
    if (bareRows < 0) {
        std::fprintf(stderr, "  the bare statement failed\n");
        return false;
    }
    const double theirs = median(engineTimes);
    print("  bare engine: the statement", theirs, "the reference");
    if (ourRows != bareRows) {
        std::fprintf(stderr, "  our search gave %lld rows (%s)\n", static_cast<long long>(ourRows), qPrintable(said()));
        return false;
    }
    const double mine = median(ourTimes);
    print("  our search (statement run, rows built)", mine, "target: at most 2 x the bare engine");
    const bool ok = mine <= target * theirs;
    std::printf("  ratio %.2f (target at most %.2f)  %s\n\n", mine / theirs, target, ok ? "ok" : "MISSED");
    return ok;
}

} // namespace k9::bench
