// The product history and the outside-supplier search on a large company:
//
//   bench_history [runs] [workspace]
//
// Builds the demo company at scale 100 (RMAs that bring a sold product back, one service line
// in ten at one of five outside repairers) in a temporary directory, or uses the workspace
// given, then prints the median of several runs of each search on an open connection beside
// the bare engine running the very same statement with the same values (prepared, bound and
// stepped to its last row with every column read):
// - "&Historial" of a serial received three times, with both date ranges set, to filled rows
//   and totals (ProductHistory::search);
// - the "Terceros" page's search of the busiest supplier, to its documents and lines
//   (SupplierSearch::search).
// Each must take at most twice the bare engine. Exits with 1 when a figure misses its target.

#include "BareEngine.h"
#include "BenchSupport.h"
#include "core/Messages.h"
#include "data/Database.h"
#include "data/Startup.h"
#include "service/ProductHistory.h"
#include "service/SupplierSearch.h"
#include "workspace/WorkspaceBuilder.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

using namespace k9;

namespace {

constexpr double kTarget = 2.0;

// The first row of a question to the bare engine, as texts.
QStringList firstRow(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    QStringList row;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)));
    }
    sqlite3_finalize(stmt);
    return row;
}

// A host product and serial received under three RMAs, each with service-order lines.
const char *const kSerialReceivedThrice =
    "SELECT RMD_SERIAL, RMD_CODPRODUCTO FROM k9DetalleRecepcion"
    " JOIN k9DetalleOperaciones ON FDI_RMDCODIGO = RMD_CODIGO AND FDI_TIPOOPERACION = 1"
    " WHERE RMD_FROMK9 = 1 GROUP BY RMD_SERIAL, RMD_CODPRODUCTO"
    " HAVING COUNT(DISTINCT RMD_CODIGORMA) = 3 ORDER BY RMD_SERIAL LIMIT 1";
// The supplier with the most service lines sent out.
const char *const kBusiestSupplier =
    "SELECT FDI_CODTERCERO FROM k9DetalleOperaciones WHERE FDI_TERCERO = 1 AND FDI_TIPOOPERACION = 1"
    " GROUP BY FDI_CODTERCERO ORDER BY COUNT(*) DESC, FDI_CODTERCERO LIMIT 1";

struct Figure
{
    QString what;
    SearchStatement statement;
    // Our search: the rows it gave, or -1 when it failed.
    std::function<qsizetype()> ours;
};


} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::runsArgument(argc, argv, 9);
    ScriptedMessages messages; // a search with rows says nothing
    MessageSinkGuard guard(&messages);

    QTemporaryDir tmp;
    QElapsedTimer setup;
    setup.start();
    QString root;
    if (!bench::readyWorkspace(argc, argv, tmp.path(), messages, root))
        return 1;
    const workspace::Dirs dirs(root);
    Status status = Status::ok();
    std::shared_ptr<Database> db = Database::openModuleAndData(dirs.rma, dirs.data, &status);
    sqlite3 *bare = bench::openBare(dirs);
    if (!db || !bare) {
        std::fprintf(stderr, "cannot open the module data: %s\n", qPrintable(status.message()));
        return 1;
    }

    const QStringList serial = firstRow(bare, kSerialReceivedThrice);
    const QStringList supplier = firstRow(bare, kBusiestSupplier);
    if (serial.size() != 2 || supplier.size() != 1) {
        std::fprintf(stderr, "the workspace has no serial received three times or no outside repairer\n");
        return 1;
    }
    std::printf("workspace ready in %.1f s; serial %s (%s), supplier %s\n\n", setup.elapsed() / 1000.0,
                qPrintable(serial[0]), qPrintable(serial[1]), qPrintable(supplier[0]));

    const QDate today = QDate::currentDate();
    ProductHistory history(db);
    history.input().mode = HistoryMode::BySerial;
    history.input().serial = serial[0];
    history.input().productCode = serial[1];
    history.input().fromHost = true;
    history.filters().emissionFrom = today.addYears(-3);
    history.filters().emissionTo = today;
    history.filters().deliveryFrom = today.addYears(-3);
    history.filters().deliveryTo = today.addYears(1);

    SupplierSearch suppliers(db);
    if (!suppliers.chooseSupplier(supplier[0])) {
        std::fprintf(stderr, "supplier %s not found: %s\n", qPrintable(supplier[0]),
                     qPrintable(messages.texts().join(u" / ")));
        return 1;
    }

    const QList<Figure> figures = {
        {QStringLiteral("\"&Historial\": a serial received three times, dates set"), history.statement(),
         [&]() -> qsizetype {
             if (!history.search())
                 return -1;
             // The totals are part of what the user waits for.
             return history.total() >= Money() && history.approvedTotal() >= Money() ? history.rows().size() : -1;
         }},
        {QStringLiteral("\"Terceros\": the busiest supplier"), suppliers.statement(),
         [&]() -> qsizetype { return suppliers.search() ? suppliers.result().lines.size() : -1; }},
    };

    bool ok = true;
    std::printf("median of %d runs\n", runs);
    for (const Figure &figure : figures) {
        const QByteArray what = figure.what.toUtf8();
        const QByteArray sql = figure.statement.sql.toUtf8();
        ok = bench::compareWithBare(bare, what.constData(), sql.constData(), bench::valuesOf(figure.statement.values),
                                    runs, kTarget, figure.ours, [&] { messages.clear(); },
                                    [&] { return messages.texts().join(u" / "); })
             && ok;
    }
    sqlite3_close(bare);
    return ok ? 0 : 1;
}
