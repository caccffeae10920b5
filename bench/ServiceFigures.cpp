/*
 * Measures three service-desk actions, each beside a reference. totalizeRuns saves an order with
 * stub payment and print steps, on a fresh copy of both databases each run. searchRuns and
 * reprintRuns open the program's connection and a bare sqlite3 connection to the same files. Each
 * of their runs times the program's action, then the same SQL stepped on the bare engine. A first
 * unrecorded run warms the cache for both. Every function stops at the first failed check and
 * reports on stderr.
 */
#include "ServiceFigures.h"

#include "BareEngine.h"
#include "BenchSupport.h"
#include "core/Globals.h"
#include "service/ServiceDocument.h"
#include "data/Query.h"
#include "service/ServiceReprint.h"
#include "service/ServiceSave.h"
#include "service/ServiceSearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace k9::bench {

namespace {

// A service totalization takes no payment.
class NoPayment : public PaymentStep
{
public:
    // Records that it was called, so totalizeRuns can reject a run in which the save asked for a
    // payment.
    PaymentResult takePayment(const PaymentRequest &) override
    {
        asked = true;
        return PaymentResult();
    }
    bool asked = false;
};

// Reports NotPrinted without doing any work, so the timed save includes no printing.
class NoPrinter : public PrintStep
{
public:
    PrintResult print(const PrintDocument &, bool) override { return PrintResult::NotPrinted; }
};

// =========================================================================================
// The statements the reprint runs for a stored operation, in its order, with their
// parameters by name. Keep them the reprint's own.
// =========================================================================================
struct ReprintStatement
{
    const char *sql;
    // Picks the set of values in reprintRuns' hash to bind. An unknown key yields an empty Values,
    // so bindAll fails on the first parameter and the run fails.
    const char *values; // which values it takes: "operation", "customer" or "salesman"
};
// The entry reading FROM k9DetalleOperaciones is found by that text in reprintRuns, and its row
// count is checked against `lines`. Changing that text silently drops the check.
const ReprintStatement kReprintStatements[] = {
    {"SELECT FRI_DOCUMENTO, FRI_DOCRMA, FRI_TIPO, FRI_STATUS, FRI_TOTALBRUTO, FRI_IMPUESTOMONTO, FRI_MONTOPAGADO"
     " FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = :key",
     "operation"},
    {"SELECT RMA_CODIGO, RMA_CODCLIENTE, RMA_VENDEDOR, RMA_ADELANTO, RMA_CONTACTO, RMA_TLFCONTACTO FROM k9Recepcion"
     " WHERE RMA_CODIGO = :rma"
     " ORDER BY CASE RMA_STATUSDOC WHEN 2 THEN 0 WHEN 3 THEN 1 ELSE 2 END, RMA_AUTOINC DESC",
     "operation"},
    {"SELECT FC_DESCRIPCION, FC_DIRECCION1, FC_RIF, FC_TELEFONO FROM datos.SClientes WHERE FC_CODIGO = :code",
     "customer"},
    {"SELECT FV_DESCRIPCION FROM datos.SVendedores WHERE FV_CODIGO = :code", "salesman"},
    {"SELECT RMD_CODIGO, RMD_CODIGORMA, RMD_CODPRODUCTO, RMD_FROMK9, RMD_SERIAL, RMD_RECIBIDO, RMD_DETALLE2,"
     " RMD_RAZON, RMD_CANTIDAD, FI_DESCRIPCION, FIR_DESCRIPCION"
     " FROM k9DetalleRecepcion"
     " LEFT JOIN SInventario ON FI_CODIGO = RMD_CODPRODUCTO"
     " LEFT JOIN k9RMAInventario ON FIR_CODIGO = RMD_CODPRODUCTO"
     " WHERE RMD_CODIGORMA = :rma ORDER BY RMD_CODIGO",
     "operation"},
    {"SELECT FDI_RMDCODIGO, FDI_SERVICIO, FDI_PIEZA, FDI_LOTE, FDI_PRECIOPIEZA, FDI_MTOSERVICIO, FDI_MTOMANO_OBRA,"
     " FDI_IVA, FDI_STATUS, FDI_FALLA, FV_DESCRIPCION, FI_DESCRIPCION"
     " FROM k9DetalleOperaciones"
     " LEFT JOIN SVendedores ON FV_CODIGO = FDI_TECNICO"
     " LEFT JOIN SInventario ON FI_CODIGO = FDI_PIEZA"
     " WHERE FDI_CODAUTOINC = :key ORDER BY FDI_RMDCODIGO, FDI_AUTOINCREMENT",
     "operation"},
};
// =========================================================================================

class KeptPrint : public PrintStep
{
public:
    // reprintRuns requires `reprinted` to be true and reports `items`.
    PrintResult print(const PrintDocument &document, bool reprint) override
    {
        items = int(document.items.size());
        reprinted = reprint;
        return PrintResult::Printed;
    }
    int items = 0;
    bool reprinted = false;
};

// The module and company databases of `from` copied into a new workspace tree under `root`.
bool copyDatabases(const workspace::Dirs &from, const workspace::Dirs &to)
{
    // mkpath makes the target directory first. QFile::copy does not overwrite an existing file, so
    // the target tree must be new, as a fresh QTemporaryDir is.
    for (const auto &[source, target] : {std::pair{from.data, to.data}, std::pair{from.rma, to.rma}}) {
        if (!QDir().mkpath(target) || !QFile::copy(Database::fileIn(source), Database::fileIn(target))) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(Database::fileIn(source)));
            return false;
        }
    }
    return true;
}

} // namespace

QList<double> totalizeRuns(const workspace::Dirs &dirs, const QString &rma, int lines, int runs,
                           ScriptedMessages &messages)
{
    QList<double> times;
    // The save commits to the databases, so each run gets its own copy. QTemporaryDir removes it
    // when `copy` leaves scope at the end of the iteration.
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir copy;
        const workspace::Dirs fresh(copy.path());
        if (!copy.isValid() || !copyDatabases(dirs, fresh))
            return {};
        ServiceDocument document(ServiceMode::Service, options(), fresh.rma, fresh.data);
        // The order must open with exactly `lines` lines before anything is timed; any other count
        // ends the benchmark with an empty list.
        if (!document.open() || document.attachTyped(rma) != ServiceDocument::Attach::Opened
            || document.lines().lines().size() != lines) {
            std::fprintf(stderr, "the order did not open for its totalization\n");
            return {};
        }
        // Cleared just before the save, so afterwards the confirmation question must be the only
        // message.
        messages.clear();
        NoPayment payment;
        NoPrinter printer;
        ServiceSave save(document, payment, printer);
        QElapsedTimer clock;
        clock.start();
        const ServiceSaveOutcome outcome = save.run(ServiceCommand::Totalizar);
        // The clock covers only save.run, not the copy or the opening. For example, with 200 lines
        // the sale must have 201 lines, one per part plus the revision charge.
        times << msSince(clock);
        // Every line names a part, and the RMA's revision charge comes last.
        if (!outcome.saved() || outcome.saleKey <= 0 || outcome.saleLines != lines + 1 || payment.asked
            || messages.texts() != QStringList{QStringLiteral("Desea totalizar el documento?")}) {
            std::fprintf(stderr, "the totalization gave a sale of %d lines (%s)\n", outcome.saleLines,
                         qPrintable(messages.texts().join(u" / ")));
            return {};
        }
    }
    return times;
}

bool searchRuns(const workspace::Dirs &dirs, const QString &technician, int runs, ScriptedMessages &messages,
                SearchRuns &out)
{
    // `status` holds the reason when the program's connection fails to open. sqlite3_close on a
    // null handle does nothing, so closing `bare` is fine whichever open failed.
    Status status = Status::ok();
    const std::shared_ptr<Database> db = Database::openModuleAndData(dirs.rma, dirs.data, &status);
    sqlite3 *bare = openBare(dirs);
    if (!db || !bare) {
        std::fprintf(stderr, "cannot open the search's connections %s\n", qPrintable(status.message()));
        sqlite3_close(bare);
        return false;
    }
    ServiceSearch search(ServiceMode::Service, db);
    search.filters().technician = technician;
    // The statement is built once from the filters. The bare engine steps the same SQL with the
    // same values, with the colons stripped by valuesOf.
    const SearchStatement statement = search.statement();
    const QByteArray sql = statement.sql.toUtf8();
    const Values values = valuesOf(statement.values);
    bool ok = true;
    // One run of each first: both read the same pages into the cache.
    for (int run = -1; run < runs && ok; ++run) {
        messages.clear();
        QElapsedTimer clock;
        clock.start();
        ok = search.search();
        const double ours = msSince(clock);
        clock.restart();
        const int rows = stepAll(bare, sql.constData(), values);
        const double theirs = msSince(clock);
        // A run fails when the search fails, when the bare statement gives no rows or an error, or
        // when any message was shown.
        ok = ok && rows > 0 && messages.texts().isEmpty();
        if (run >= 0) {
            out.search << ours;
            out.bare << theirs;
        }
        // Overwritten each run, so the last run's counts are reported.
        out.documents = int(search.result().documents.size());
        out.rows = rows;
    }
    sqlite3_close(bare);
    if (!ok)
        std::fprintf(stderr, "the search found %d documents, the bare statement %d rows (%s)\n", out.documents,
                     out.rows, qPrintable(messages.texts().join(u" / ")));
    return ok;
}

bool reprintRuns(const workspace::Dirs &dirs, const QString &rma, qint64 key, int lines, int runs,
                 ScriptedMessages &messages, ReprintRuns &out)
{
    Status status = Status::ok();
    const std::shared_ptr<Database> db = Database::openModuleAndData(dirs.rma, dirs.data, &status);
    sqlite3 *bare = openBare(dirs);
    if (!db || !bare) {
        std::fprintf(stderr, "cannot open the reprint's connections %s\n", qPrintable(status.message()));
        sqlite3_close(bare);
        return false;
    }
    // Holds three sets of values, keyed by the names in ReprintStatement::values.
    QHash<QByteArray, Values> values;
    {
        Query q(*db);
        if (!q.run(QStringLiteral("SELECT RMA_CODCLIENTE, RMA_VENDEDOR FROM k9Recepcion WHERE RMA_CODIGO = :rma"),
                   {{QStringLiteral(":rma"), rma}})
            || !q.next()) {
            std::fprintf(stderr, "no RMA %s\n", qPrintable(rma));
            sqlite3_close(bare);
            return false;
        }
        // The names match the statements' :key and :rma parameters. `customer` and `salesman` both
        // bind :code.
        values.insert("operation", {{"key", key}, {"rma", rma}});
        values.insert("customer", {{"code", q.text(QStringLiteral("RMA_CODCLIENTE"))}});
        values.insert("salesman", {{"code", q.text(QStringLiteral("RMA_VENDEDOR"))}});
    }
    KeptPrint printer;
    ServiceReprint reprint(*db, ServiceMode::Service, printer);
    bool ok = true;
    // One run of each first: both read the same pages into the cache.
    for (int run = -1; run < runs && ok; ++run) {
        messages.clear();
        QElapsedTimer clock;
        clock.start();
        ok = reprint.run(key);
        const double ours = msSince(clock);
        clock.restart();
        int lineRows = -1;
        // All six statements run one after another and are timed as a single bare figure.
        for (const ReprintStatement &statement : kReprintStatements) {
            const int rows = stepAll(bare, statement.sql, values.value(statement.values));
            if (rows < 0) {
                ok = false;
                break;
            }
            // Only this statement's row count is kept. It must equal the operation's `lines`.
            if (QByteArray(statement.sql).contains("FROM k9DetalleOperaciones"))
                lineRows = rows;
        }
        const double theirs = msSince(clock);
        // A run fails when the reprint returns false or the print step saw no reprint. It also
        // fails when the line statement's row count differs from `lines`, or when a message was
        // shown.
        ok = ok && printer.reprinted && lineRows == lines && messages.texts().isEmpty();
        if (run >= 0) {
            out.reprint << ours;
            out.bare << theirs;
        }
        out.items = printer.items;
    }
    sqlite3_close(bare);
    if (!ok)
        std::fprintf(stderr, "the reprint printed %d records (%s)\n", out.items, qPrintable(messages.texts().join(u" / ")));
    return ok;
}

} // namespace k9::bench
