// The stock window's "&Buscar" on a large company: the service deposit's stock rows (every
// product of the deposit, and a range of codes), each built into its list row with its
// description and decimal flag, beside the bare engine stepping the very same join
// (SDepositos, SInvDep, SInventario) with the same values. Each must take at most twice the
// bare engine.

#include "StockFigures.h"

#include "BareEngine.h"
#include "BenchSupport.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "data/Startup.h"
#include "queries/consultation/StockSearch.h"

#include <QTemporaryDir>

#include <cstdio>

namespace bench {

namespace {

using namespace k9;

constexpr double kTarget = 2.0;
constexpr int kRuns = 7;

// The product code at `fraction` of the deposit's stock rows, in code order.
QString codeAt(sqlite3 *bare, qint64 deposit, double fraction)
{
    sqlite3_stmt *stmt = nullptr;
    QString code;
    const char *sql = "SELECT FT_CODIGOPRODUCTO FROM SInvDep WHERE FT_CODIGODEPOSITO = ?1"
                      " ORDER BY FT_CODIGOPRODUCTO LIMIT 1 OFFSET"
                      " (SELECT CAST(COUNT(*) * ?2 AS INTEGER) FROM SInvDep WHERE FT_CODIGODEPOSITO = ?1)";
    if (sqlite3_prepare_v2(bare, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(stmt, 1, deposit);
        sqlite3_bind_double(stmt, 2, fraction);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            code = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    return code;
}

} // namespace

bool stockFigures(const QString &root)
{
    ScriptedMessages messages; // a search with rows says nothing
    MessageSinkGuard guard(&messages);
    QTemporaryDir tmp;
    const QString dir = root.isEmpty() ? tmp.path() : root;
    if (root.isEmpty() && !k9::bench::makeDemoWorkspace(dir, 100))
        return false;
    const workspace::Dirs dirs(dir);
    if (loadWorkspace(dir) != StartupResult::Ready) {
        std::fprintf(stderr, "the workspace does not load: %s\n", qPrintable(messages.texts().join(u" / ")));
        return false;
    }
    const qint64 deposit = options().FC_DEPOSITOSERV;
    std::shared_ptr<Database> data = Database::shared(dirs.data);
    sqlite3 *bare = k9::bench::openBare(dirs);
    if (!data || !bare) {
        std::fprintf(stderr, "cannot open the company data\n");
        sqlite3_close(bare);
        return false;
    }
    const QString from = codeAt(bare, deposit, 0.25);
    const QString to = codeAt(bare, deposit, 0.75);
    if (from.isEmpty() || to.isEmpty()) {
        std::fprintf(stderr, "the service deposit (%lld) holds no stock: the demo should put some there\n",
                     static_cast<long long>(deposit));
        sqlite3_close(bare);
        return false;
    }

    const StockSearch search(data, deposit);
    struct Figure
    {
        QString what;
        QString from;
        QString to;
    };
    const QList<Figure> figures{
        {QStringLiteral("stock \"&Buscar\": the whole service deposit"), QString(), QString()},
        {QStringLiteral("stock \"&Buscar\": codes ") + from + QStringLiteral(" to ") + to, from, to},
    };
    bool ok = true;
    std::printf("stock of the service deposit %lld, median of %d runs\n", static_cast<long long>(deposit), kRuns);
    for (const Figure &figure : figures) {
        const SearchStatement statement = StockSearch::statement(deposit, figure.from, figure.to);
        const QByteArray what = figure.what.toUtf8();
        const QByteArray sql = statement.sql.toUtf8();
        SearchMonitor monitor; // never asks to stop
        ok = k9::bench::compareWithBare(
                 bare, what.constData(), sql.constData(), k9::bench::valuesOf(statement.values), kRuns, kTarget,
                 [&]() -> qsizetype {
                     const StockResult result = search.search(figure.from, figure.to, monitor);
                     return result.failed ? -1 : result.rows.size();
                 },
                 [&] { messages.clear(); }, [&] { return messages.texts().join(u" / "); })
             && ok;
    }
    sqlite3_close(bare);
    return ok;
}

} // namespace bench
