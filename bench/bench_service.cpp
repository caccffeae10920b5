// The service desk's figures on its largest document (an RMA "En Servicio" of 20 items with
// a service order of 200 finished lines) and on the whole search:
//
//   bench_service [runs]
//
// Builds the demo company at scale 100 in a temporary directory, then prints the median of
// several runs of each figure beside its target:
// - opening the order the way the service window does (new ServiceDocument, open(), the RMA
//   typed) against the bare engine (a connection on the module database with the company
//   data attached, every statement of the loader below prepared, bound, stepped to its last
//   row with every column read): at most twice;
// - totalizing it with ServiceSave (the one question answered at once, a print step that
//   prints nothing), each run on a fresh copy of the two databases, timed to the commit: at
//   most 300 ms;
// - "&Buscar" with no filter and with a technician filter, on an open connection, against
//   the same statement stepped on the bare engine: at most twice;
// - "&Reimpresion" of the order (ServiceReprint, to a print step that keeps the records), on
//   an open connection, against its statements on the bare engine: at most twice.
// Exits with 1 when a figure misses its target.

#include "BareEngine.h"
#include "BenchSupport.h"
#include "ServiceFigures.h"
#include "core/CodeLists.h"
#include "core/Messages.h"
#include "data/Database.h"
#include "data/Startup.h"
#include "data/TextCollation.h"
#include "service/ServiceDocument.h"
#include "workspace/WorkspaceBuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

using namespace k9;
using bench::failed;
using bench::median;
using bench::msSince;
using bench::openBare;
using bench::Values;

namespace {

// =========================================================================================
// The statements the loader runs to open a stored service order from its typed RMA code, in
// its order, with their parameters by name (values below). Keep them the loader's own.
// =========================================================================================
const char *const kLoaderStatements[] = {
    // The mode's counter.
    "SELECT FC_RMAPRESUPUESTO, FC_SERVICIO FROM k9RMAConfig",
    // The RMA row and its customer.
    "SELECT RMA_CODIGO, RMA_STATUSDOC, RMA_CONTACTO, RMA_TLFCONTACTO, RMA_CODCLIENTE, RMA_VENDEDOR,"
    " RMA_ADELANTO, RMA_NROPRODUCTOS, FC_DESCRIPCION, FC_DIRECCION1"
    " FROM k9Recepcion LEFT JOIN SClientes ON FC_CODIGO = RMA_CODCLIENTE"
    " WHERE RMA_CODIGO = :code"
    " ORDER BY CASE RMA_STATUSDOC WHEN 2 THEN 0 WHEN 3 THEN 1 ELSE 2 END, RMA_AUTOINC DESC",
    // The RMA's service order (FRI_KEYDOCRMA): one not annulled first, the latest first.
    "SELECT FRI_AUTOINCREMENT, FRI_STATUS FROM k9RMAOperaciones"
    " WHERE FRI_DOCRMA = :rma AND FRI_TIPO = :type"
    " ORDER BY CASE WHEN FRI_STATUS = :annulled THEN 1 ELSE 0 END, FRI_AUTOINCREMENT DESC",
    // Its header by key.
    "SELECT FRI_AUTOINCREMENT, FRI_DOCUMENTO, FRI_TIPO, FRI_DOCRMA, FRI_STATUS, FRI_STATUSCONTACTO,"
    " FRI_FECHAENTREGA, FRI_FECHAULTSEGUI, FRI_SEGUIMIENTO, FRI_PRESERV, FRI_CONTACTO"
    " FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = :key",
    // Its lines in FDI_KEYCODRMD order, with the technician and supplier names, the part's
    // description and marks, its category, the lot key and the part-serial key.
    "SELECT FDI_AUTOINCREMENT, FDI_LINEA, FDI_RMDCODIGO, FDI_CODIGO, FDI_FROMK9, FDI_SSERIAL, FDI_FALLA,"
    " FDI_DETALLEFALLA, FDI_SERVICIO, FDI_DETALLESERVICIO, FDI_PIEZA, FDI_SERIALPIEZA, FDI_LOTE, FDI_TECNICO,"
    " FDI_TERCERO, FDI_CODTERCERO, FDI_STATUS, FDI_PRECIOPIEZA, FDI_MTOSERVICIO, FDI_MTOMANO_OBRA,"
    " FDI_MTOCOSTO, FDI_IVA, FV_DESCRIPCION, FP_DESCRIPCION, FI_DESCRIPCION, FI_EXISTDECIMAL,"
    " FI_CLASIFICACION, FD_MANEJOINVENTARIO,"
    " (SELECT MIN(FT_LOTEAUTOINCREMENT) FROM SInvDep WHERE FT_TIPO = :stockKind"
    "   AND FT_CODIGOPRODUCTO = FDI_PIEZA AND FT_CODIGODEPOSITO = :deposit AND FT_LOTE = FDI_LOTE) AS LOTKEY,"
    " (SELECT MIN(FS_AUTOINCREMENT) FROM SSeriales WHERE FS_TIPO = :serialKind"
    "   AND FS_CODIGOP = FDI_PIEZA AND FS_SERIAL = FDI_SERIALPIEZA AND FS_DEPOSITO = :depositText) AS SERIALKEY"
    " FROM k9DetalleOperaciones"
    " LEFT JOIN SVendedores ON FV_CODIGO = FDI_TECNICO"
    " LEFT JOIN SProveedor ON FP_CODIGO = FDI_CODTERCERO"
    " LEFT JOIN SInventario ON FI_CODIGO = FDI_PIEZA"
    " LEFT JOIN SCategoria ON FD_CODIGO = FI_CATEGORIA"
    " WHERE FDI_CODAUTOINC = :key"
    " ORDER BY FDI_CODAUTOINC, FDI_CODIGO, FDI_SSERIAL, FDI_AUTOINCREMENT",
    // The outside parties with their supplier names.
    "SELECT FTR_KEYAUTOINC, FTR_AUTOINCSERV, FTR_TERCERO, FTR_RESPONSABLE, FTR_DETALLE, FTR_NROITEMS,"
    " FTR_FECHASALIDA, FTR_FECHAENTRE, FTR_STSALIDA, FTR_STENTREGA, FP_DESCRIPCION"
    " FROM k9RMADetalleTerceros LEFT JOIN SProveedor ON FP_CODIGO = FTR_TERCERO"
    " WHERE FTR_AUTOINCSERV = :key ORDER BY FTR_KEYAUTOINC",
    // The received products with their descriptions.
    "SELECT RMD_CODIGO, RMD_CODIGORMA, RMD_CODPRODUCTO, RMD_FROMK9, RMD_SERIAL, RMD_RECIBIDO, RMD_DETALLE2,"
    " RMD_RAZON, RMD_CANTIDAD, FI_DESCRIPCION, FIR_DESCRIPCION"
    " FROM k9DetalleRecepcion"
    " LEFT JOIN SInventario ON FI_CODIGO = RMD_CODPRODUCTO"
    " LEFT JOIN k9RMAInventario ON FIR_CODIGO = RMD_CODPRODUCTO"
    " WHERE RMD_CODIGORMA = :rma ORDER BY RMD_CODIGO",
};
// =========================================================================================

constexpr int kLines = 200;
constexpr int kItems = 20;
constexpr double kTarget = 2.0;
constexpr double kTotalizeMs = 300.0;
const QString kTechnician = QStringLiteral("V003");

// Every statement of the loader run; the rows of the lines statement, or -1.
int runStatements(sqlite3 *db, const Values &values)
{
    int lineRows = -1;
    for (const char *sql : kLoaderStatements) {
        const int rows = bench::stepAll(db, sql, values);
        if (rows < 0)
            return -1;
        if (QByteArray(sql).contains("FROM k9DetalleOperaciones"))
            lineRows = rows;
    }
    return lineRows;
}

// What a totalization would sell from the order opened: every lot line with its lot key, every
// part serial with its serial key, every line under the item it was written for. Says what
// is missing.
bool sellsWhatWasWritten(const ServiceDocument &doc)
{
    int lots = 0;
    int serials = 0;
    const QList<TProductos> &products = doc.lines().products();
    for (const TPresupuesto &line : doc.lines().lines()) {
        if (line.productIndex < 0 || line.productIndex >= products.size()
            || products[line.productIndex].itemKey != line.itemCode) {
            std::fprintf(stderr, "line %d is not under its item\n", line.lineNumber);
            return false;
        }
        if (line.byLot && line.lotKey <= 0) {
            std::fprintf(stderr, "line %d: lot %s without its key\n", line.lineNumber, qPrintable(line.lot));
            return false;
        }
        if (!line.partSerial.isEmpty() && line.partSerialKey <= 0) {
            std::fprintf(stderr, "line %d: serial %s without its key\n", line.lineNumber, qPrintable(line.partSerial));
            return false;
        }
        lots += line.byLot;
        serials += !line.partSerial.isEmpty();
    }
    if (lots == 0 || serials == 0) {
        std::fprintf(stderr, "the order has %d lot lines and %d part serials\n", lots, serials);
        return false;
    }
    return true;
}

// The RMA and key of the order with kLines lines.
bool findOrder(const workspace::Dirs &dirs, QString &rma, qint64 &key)
{
    sqlite3 *db = openBare(dirs);
    if (!db)
        return false;
    sqlite3_stmt *stmt = nullptr;
    bool found = sqlite3_prepare_v2(db,
                                    "SELECT FRI_DOCRMA, FRI_AUTOINCREMENT FROM k9RMAOperaciones WHERE FRI_TIPO = 1 "
                                    "AND FRI_TOTALITEMS = ?",
                                    -1, &stmt, nullptr)
                     == SQLITE_OK;
    if (found) {
        sqlite3_bind_int(stmt, 1, kLines);
        found = sqlite3_step(stmt) == SQLITE_ROW;
    }
    if (found) {
        rma = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        key = sqlite3_column_int64(stmt, 1);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return found;
}

void printFigure(const char *what, double ms, const char *target)
{
    std::printf("%-52s %9.2f ms   %s\n", what, ms, target);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(3, QString::fromLocal8Bit(argv[1]).toInt()) : 9;
    ScriptedMessages messages; // opening the order asks nothing; anything said is shown below
    MessageSinkGuard guard(&messages);

    QTemporaryDir tmp;
    const QString root = tmp.path();
    QElapsedTimer setup;
    setup.start();
    if (!bench::makeDemoWorkspace(root, 100))
        return 1;
    const workspace::Dirs dirs(root);
    if (loadWorkspace(root) != StartupResult::Ready) {
        std::fprintf(stderr, "the workspace does not load: %s\n", qPrintable(messages.texts().join(u" / ")));
        return 1;
    }
    QString rma;
    qint64 key = 0;
    if (!findOrder(dirs, rma, key)) {
        std::fprintf(stderr, "no service order of %d lines in the demo\n", kLines);
        return 1;
    }
    std::printf("workspace ready in %.1f s: RMA %s, service order of %d lines over %d items\n\n",
                setup.elapsed() / 1000.0, qPrintable(rma), kLines, kItems);

    const ModuleOptions &opts = options();
    const Values values = {
        {"code", rma},
        {"rma", rma},
        {"type", qint64(OperationType::Servicio)},
        {"annulled", qint64(OperationStatus::Anulado)},
        {"key", key},
        {"stockKind", qint64(4)},
        {"deposit", opts.FC_DEPOSITOSERV},
        {"serialKind", qint64(2)},
        {"depositText", QString::number(opts.FC_DEPOSITOSERV)},
    };

    QList<double> document;
    QList<double> opening;
    QList<double> engine;
    QList<double> statements;
    for (int run = 0; run < runs; ++run) {
        messages.clear();
        QElapsedTimer clock;
        clock.start();
        {
            ServiceDocument doc(ServiceMode::Service);
            const bool opened = doc.open();
            opening << msSince(clock);
            const ServiceDocument::Attach result = opened ? doc.attachTyped(rma) : ServiceDocument::Attach::Failed;
            document << msSince(clock);
            if (result != ServiceDocument::Attach::Opened || doc.lines().lines().size() != kLines
                || doc.lines().products().size() != kItems || !messages.texts().isEmpty()) {
                std::fprintf(stderr, "the order opened with %lld lines and %lld products (%s)\n",
                             static_cast<long long>(doc.lines().lines().size()),
                             static_cast<long long>(doc.lines().products().size()),
                             qPrintable(messages.texts().join(u" / ")));
                return 1;
            }
            if (run == 0 && !sellsWhatWasWritten(doc))
                return 1;
        }

        clock.restart();
        sqlite3 *bare = openBare(dirs);
        if (!bare)
            return 1;
        QElapsedTimer inner;
        inner.start();
        const int rows = runStatements(bare, values);
        statements << msSince(inner);
        sqlite3_close(bare);
        engine << msSince(clock);
        if (rows != kLines) {
            std::fprintf(stderr, "the bare statements gave %d lines\n", rows);
            return 1;
        }
    }

    const double ours = median(document);
    const double theirs = median(engine);
    std::printf("median of %d runs\n", runs);
    printFigure("open the order (ServiceDocument, open, typed RMA)", ours, "target: at most 2 x the bare engine");
    printFigure("  of which the window's opening (open())", median(opening), "(for information)");
    printFigure("bare engine: connect, attach, the loader's statements", theirs, "the reference");
    const double alone = median(statements);
    printFigure("  of which the statements alone", alone, "(for information)");
    bool ok = ours <= kTarget * theirs;
    std::printf("ratio %.2f (target at most %.2f)  %s\n", ours / theirs, kTarget, ok ? "ok" : "MISSED");
    std::printf("ratio to the statements alone %.2f (for information)\n\n", ours / alone);

    const QList<double> totalize = bench::totalizeRuns(dirs, rma, kLines, runs, messages);
    if (totalize.isEmpty())
        return 1;
    const double totalized = median(totalize);
    const bool totalizeOk = totalized <= kTotalizeMs;
    printFigure("totalize the order (ServiceSave, to the commit)", totalized, "target: at most 300 ms");
    std::printf("%s\n\n", totalizeOk ? "ok" : "MISSED");
    ok = ok && totalizeOk;

    for (const QString &technician : {QString(), kTechnician}) {
        bench::SearchRuns search;
        if (!bench::searchRuns(dirs, technician, runs, messages, search))
            return 1;
        const double found = median(search.search);
        const double bare = median(search.bare);
        const QByteArray what = technician.isEmpty() ? QByteArray("\"&Buscar\", no filter")
                                                     : "\"&Buscar\", technician " + technician.toUtf8();
        std::printf("%s: %d documents from %d rows\n", what.constData(), search.documents, search.rows);
        printFigure("  the search (statement run, lists built)", found, "target: at most 2 x the bare engine");
        printFigure("  bare engine: the same statement", bare, "the reference");
        const bool searchOk = found <= kTarget * bare;
        std::printf("  ratio %.2f (target at most %.2f)  %s\n\n", found / bare, kTarget, searchOk ? "ok" : "MISSED");
        ok = ok && searchOk;
    }

    bench::ReprintRuns reprint;
    if (!bench::reprintRuns(dirs, rma, key, kLines, runs, messages, reprint))
        return 1;
    const double reprinted = median(reprint.reprint);
    const double bareReprint = median(reprint.bare);
    std::printf("\"&Reimpresion\" of the order: %d records printed\n", reprint.items);
    printFigure("  the reprint (statements, records built, printed)", reprinted, "target: at most 2 x the bare engine");
    printFigure("  bare engine: the same statements", bareReprint, "the reference");
    const bool reprintOk = reprinted <= kTarget * bareReprint;
    std::printf("  ratio %.2f (target at most %.2f)  %s\n", reprinted / bareReprint, kTarget, reprintOk ? "ok" : "MISSED");
    ok = ok && reprintOk;
    return ok ? 0 : 1;
}
