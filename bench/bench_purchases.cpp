// The customer's purchases search of the reception window, for a customer with 20 000 sales
// invoice lines (each with its serial), beside the same join run on the bare engine.
//
//   bench_purchases [runs]
//
// Builds the demo company at scale 100 in a temporary directory, adds the customer and its
// lines, and prints the median of several runs of each. Exits with 1 unless the search takes
// at most twice the bare engine's time.

#include "BenchSupport.h"
#include "core/Messages.h"
#include "data/Database.h"
#include "data/TextCollation.h"
#include "data/Workspace.h"
#include "reception/CustomerPurchases.h"
#include "workspace/WorkspaceBuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

using namespace k9;
using bench::median;
using bench::msSince;

namespace {

// Both the number of lines inserted and the row count the search and the bare join must each
// return; at four lines per invoice that makes 5000 invoices.
constexpr int kLines = 20000;
const QString kCustomer = QStringLiteral("CLI-BENCH");

// Prints the query's error and returns false, so callers can write `return fail(q)`.
bool fail(const QSqlQuery &q)
{
    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    return false;
}

// The customer's invoice lines, one serial each, spread over the products of the demo.
bool addCustomerLines(Database &db)
{
    QSqlQuery q(db.handle());
    QStringList products;
    // Up to 400 products, in code order, that the new lines cycle through.
    if (!q.exec(QStringLiteral("SELECT FI_CODIGO FROM SInventario ORDER BY FI_CODIGO LIMIT 400")))
        return fail(q);
    while (q.next())
        products << q.value(0).toString();
    q.finish();
    // With no products this returns false without a message; otherwise a failed max query prints
    // its error. COALESCE turns an empty table into 0, so the first operation number is then 1.
    if (products.isEmpty() || !q.exec(QStringLiteral("SELECT COALESCE(max(FDI_OPERACION_AUTOINCREMENT), 0) FROM SDetalleVenta"))
        || !q.next())
        return products.isEmpty() ? false : fail(q);
    // Starting after the current maximum keeps the new operation numbers apart from the demo's
    // own.
    const qint64 firstOperation = q.value(0).toLongLong() + 1;
    q.finish();

    Transaction transaction(db);
    if (!transaction.beginStatus())
        return false;
    QSqlQuery line(db.handle());
    QSqlQuery serial(db.handle());
    if (!line.prepare(QStringLiteral("INSERT INTO SDetalleVenta (FDI_TIPOOPERACION, FDI_DOCUMENTO, FDI_CODIGO, "
                                     "FDI_CLIENTEPROVEEDOR, FDI_CANTIDAD, FDI_STATUS, FDI_FECHAOPERACION, "
                                     "FDI_OPERACION_AUTOINCREMENT) VALUES (11, ?, ?, ?, 10000, 1, ?, ?)")))
        return fail(line);
    if (!serial.prepare(QStringLiteral("INSERT INTO Sseriales (FS_SERIAL, FS_DOCUMENTO, FS_TIPO, FS_CODIGOP, "
                                       "FS_OPERACIONAUTOINCREMENT, FS_STATUS) VALUES (?, ?, 9, ?, ?, 1)")))
        return fail(serial);
    for (int i = 0; i < kLines; ++i) {
        const qint64 operation = firstOperation + i / 4; // four lines per invoice
        // Operation 1 gives "B00000001"; the document ties each line to its serial below.
        const QString document = QStringLiteral("B%1").arg(operation, 8, 10, QChar(u'0'));
        // Consecutive lines take consecutive products, so the four lines of an invoice never share
        // a product while there are at least four.
        const QString product = products[i % products.size()];
        line.bindValue(0, document);
        line.bindValue(1, product);
        line.bindValue(2, kCustomer);
        // Months cycle 1–12 and days 1–28, so every date exists. For example, i = 13 gives
        // "2025-02-14 10:30:00".
        line.bindValue(3, QStringLiteral("2025-%1-%2 10:30:00").arg(1 + i % 12, 2, 10, QChar(u'0')).arg(1 + i % 28, 2, 10, QChar(u'0')));
        line.bindValue(4, operation);
        if (!line.exec())
            return fail(line);
        serial.bindValue(0, QStringLiteral("SN-%1").arg(i, 6, 10, QChar(u'0')));
        serial.bindValue(1, document);
        serial.bindValue(2, product);
        // Operation, document and product repeat the line's own values, the three columns
        // `kBareJoin`'s subquery matches on, so each line finds exactly its one serial.
        serial.bindValue(3, operation);
        if (!serial.exec())
            return fail(serial);
    }
    return bool(transaction.commit());
}

// The same join, as the search runs it, on a bare engine connection: every row stepped and
// its columns read.
const char *const kBareJoin =
    "SELECT FDI_TIPOOPERACION, FDI_DOCUMENTO, FDI_CODIGO, FDI_AUTOINCREMENT, FDI_CLIENTEPROVEEDOR, FDI_CANTIDAD, "
    "FI_CODIGO, FI_DESCRIPCION, FI_MARCA, FDI_FECHAOPERACION, FDI_OPERACION_AUTOINCREMENT, "
    "(SELECT COALESCE(S.FS_SERIAL, '') FROM Sseriales S WHERE (S.FS_OPERACIONAUTOINCREMENT = L.FDI_OPERACION_AUTOINCREMENT) "
    "AND (S.FS_DOCUMENTO = L.FDI_DOCUMENTO) AND (S.FS_CODIGOP = L.FDI_CODIGO) ORDER BY S.FS_SERIAL LIMIT 1) "
    "FROM SDetalleVenta L, SInventario P WHERE (FDI_CODIGO = FI_CODIGO) AND (FDI_TIPOOPERACION = 11) "
    "AND (FDI_CLIENTEPROVEEDOR = ?) AND (FDI_STATUS = 1) ORDER BY FDI_AUTOINCREMENT";

// Rows read, or -1 on failure.
int bareJoin(sqlite3 *handle)
{
    // Returns the number of rows only when stepping ends in SQLITE_DONE; a failed prepare or any
    // step error gives -1. SQLITE_STATIC is sound here because `customer` outlives the statement,
    // which is finalized before the function returns.
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle, kBareJoin, -1, &stmt, nullptr) != SQLITE_OK)
        return -1;
    const QByteArray customer = kCustomer.toUtf8();
    sqlite3_bind_text(stmt, 1, customer.constData(), int(customer.size()), SQLITE_STATIC);
    int rows = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Twelve columns: the eleven named in the select list plus the serial subquery. Reading
        // each as text makes the engine produce every value, as the search does.
        for (int c = 0; c < 12; ++c)
            sqlite3_column_text(stmt, c);
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? rows : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A given run count is raised to at least 3; the default is 7.
    const int runs = argc > 1 ? qMax(3, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    ScriptedMessages messages; // the search asks nothing here; anything it says is shown below
    MessageSinkGuard guard(&messages);

    QTemporaryDir tmp;
    const QString root = tmp.path();
    QElapsedTimer setup;
    setup.start();
    if (!bench::makeDemoWorkspace(root, 100))
        return 1;
    const workspace::Dirs dirs(root);
    paths().DirDatos = dirs.data;
    std::shared_ptr<Database> db = Database::shared(dirs.data);
    if (!db || !addCustomerLines(*db)) {
        std::fprintf(stderr, "cannot add the customer's lines\n");
        return 1;
    }
    std::printf("workspace ready in %.1f s: one customer with %d invoice lines\n\n", setup.elapsed() / 1000.0, kLines);

    sqlite3 *bare = nullptr;
    const QByteArray file = Database::fileIn(dirs.data).toUtf8();
    // The text collation is registered on the bare connection too; failing to register is reported
    // like a failed open.
    if (sqlite3_open_v2(file.constData(), &bare, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || !registerTextCollation(bare)) {
        std::fprintf(stderr, "cannot open %s\n", file.constData());
        return 1;
    }

    ModuleOptions opts;
    opts.FC_BUSQHISTORIAL = false;
    PurchaseSearchMonitor monitor;
    QList<double> search;
    QList<double> engine;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        const PurchaseSearchResult result = searchCustomerPurchases(kCustomer, monitor, opts, dirs.data);
        search << msSince(clock);
        // The run is rejected unless the search succeeded with exactly `kLines` rows and its first
        // row carries the first inserted serial. A rejected run prints the row count and whatever
        // messages the search emitted.
        if (result.failed || result.rows.size() != kLines || result.rows.first().serial != u"SN-000000") {
            std::fprintf(stderr, "the search gave %lld rows (%s)\n", static_cast<long long>(result.rows.size()),
                         qPrintable(messages.texts().join(u" / ")));
            return 1;
        }
        clock.restart();
        // The bare join runs right after each search on the same data, so both medians come from
        // interleaved runs.
        const int rows = bareJoin(bare);
        engine << msSince(clock);
        if (rows != kLines) {
            std::fprintf(stderr, "the bare join gave %d rows: %s\n", rows, sqlite3_errmsg(bare));
            return 1;
        }
    }
    sqlite3_close(bare);

    const double ours = median(search);
    const double theirs = median(engine);
    std::printf("median of %d runs\n", runs);
    std::printf("%-34s %8.2f ms\n", "purchases search", ours);
    std::printf("%-34s %8.2f ms\n", "the same join on the bare engine", theirs);
    // For example, 30 ms against 18 ms gives a ratio of 1.67 and passes, while 40 ms against 18 ms
    // gives 2.22 and exits with 1.
    const bool ok = ours <= 2 * theirs;
    std::printf("ratio %.2f (target at most 2.00)  %s\n", ours / theirs, ok ? "ok" : "MISSED");
    return ok ? 0 : 1;
}
