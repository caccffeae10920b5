/*
 * Checks a workspace after saves may have been cut off at any moment. checkWorkspace routes
 * messages to a QuietSink, runs the engine's integrity check on each tablas.db under the root,
 * loads the workspace, and opens module and data together. It then runs the reception, operation,
 * layout and numbering checks in that order, all adding to one CheckFigures. The reception,
 * operation and layout checks read and advance the caller's CheckMarks, so repeated calls only
 * look at newer rows; with no marks a local zeroed set makes every row count. describe flattens
 * the figures to one line of output.
 */
#include "torture/TortureCheck.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "data/Database.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "reception/ReceptionWrites.h"
#include "service/ServiceSave.h"
#include "torture/TortureCheckService.h"
#include "torture/TortureSaves.h"

#include <QDirIterator>
#include <QFileInfo>

namespace k9::torture {

namespace {

// Records each message text instead of showing it, and answers No to yes/no prompts and Ok
// otherwise, so loading never waits on anyone. The recorded texts become the fault when loading
// fails.
class QuietSink : public MessageSink
{
public:
    Answer show(MessageKind, const QString &text, MessageButtons buttons) override
    {
        said << text;
        return buttons == MessageButtons::YesNo ? Answer::No : Answer::Ok;
    }
    QStringList said;
};

// Each database found is counted, even one that cannot be opened. Either the open status or the
// integrity status becomes a fault, prefixed by its directory.
void checkFiles(const QString &root, CheckFigures &figures)
{
    QDirIterator it(root, {QStringLiteral("tablas.db")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Database::open takes the directory, so a/b/tablas.db yields a/b.
        const QString dir = QFileInfo(it.next()).absolutePath();
        ++figures.databases;
        Status status = Status::ok();
        const auto db = Database::open(dir, Database::OpenMode::Existing, &status);
        if (db)
            status = db->checkIntegrity();
        if (!status)
            figures.faults << dir + QStringLiteral(": ") + status.message();
    }
}

// A counter and the numbers of its kind: none twice, none above the counter.
void checkNumbers(Database &db, const receptionwrites::NumberSource &source, CheckFigures &figures)
{
    // Table and field names are the program's own (NumberSource), never a user's value.
    const QString kindFilter = source.kindField.isEmpty() ? QString() : QStringLiteral(" AND ") + source.kindField + QStringLiteral(" = :k");
    // The clause shared by both queries keeps rows whose number is neither the placeholder
    // 'PENDIENTE' nor empty, narrowed to one kind when the source has a kind field. Pending rows
    // therefore never count as duplicates or raise the top.
    const QString numbered = QStringLiteral(" FROM ") + source.table + QStringLiteral(" WHERE ") + source.numberField
                             + QStringLiteral(" <> 'PENDIENTE' AND ") + source.numberField + QStringLiteral(" <> ''") + kindFilter;
    // :k is bound only when the filter names it.
    const QVariantMap kind = source.kindField.isEmpty() ? QVariantMap() : QVariantMap{{QStringLiteral(":k"), source.kind}};
    Query twice(db);
    // Each number stored more than once yields one row: three copies of the same number add one
    // duplicate.
    if (!twice.run(QStringLiteral("SELECT ") + source.numberField + numbered + QStringLiteral(" GROUP BY ") + source.numberField
                       + QStringLiteral(" HAVING COUNT(*) > 1"),
                   kind)) {
        figures.faults << source.table + QStringLiteral(": ") + twice.lastStatus().message();
        return;
    }
    while (twice.next()) {
        ++figures.duplicates;
        figures.faults << source.table + QStringLiteral(": el número ") + twice.value(0).toString() + QStringLiteral(" está dos veces");
    }
    Query highest(db);
    // The CAST makes "10" rank above "9", so MAX gives the numeric top. A failed query or a
    // missing result row ends the check with the query's status.
    if (!highest.run(QStringLiteral("SELECT MAX(CAST(") + source.numberField + QStringLiteral(" AS INTEGER))") + numbered, kind)
        || !highest.next()) {
        figures.faults << source.table + QStringLiteral(": ") + highest.lastStatus().message();
        return;
    }
    const qint64 top = highest.value(0).toLongLong();
    Query counter(db);
    // The counter is read from k9RMAConfig. A missing row is a fault, not a zero.
    if (!counter.run(QStringLiteral("SELECT ") + source.counterField + QStringLiteral(" FROM k9RMAConfig")) || !counter.next()) {
        figures.faults << source.counterField + QStringLiteral(": no se pudo leer");
        return;
    }
    const qint64 value = counter.value(0).toLongLong();
    // Only the reception source fills the counter and top that runConcurrent compares.
    if (source.table == receptionwrites::kReceptionNumbers.table) {
        figures.receptionCounter = value;
        figures.highestReception = top;
    }
    // Only a counter below the top is a fault: counter 41 with top 42 fails, while 42 or 43 pass.
    if (value < top)
        figures.faults << source.counterField + QStringLiteral(" = ") + QString::number(value) + QStringLiteral(" < ")
                              + QString::number(top);
}

// The loop's receptions: all their items; a processed one that was charged, its petty-cash
// movement (one) and a log.
void checkReceptions(Database &db, CheckMarks &since, CheckFigures &figures)
{
    Query last(db);
    // Taken before the scan, so the mark only moves to receptions that existed when the check
    // began. Rows added later stay for the next call.
    if (!last.run(QStringLiteral("SELECT MAX(RMA_AUTOINC) FROM k9Recepcion")) || !last.next()) {
        figures.faults << QStringLiteral("k9Recepcion: ") + last.lastStatus().message();
        return;
    }
    const qint64 lastKey = last.value(0).toLongLong();
    // Ends the first query before the second runs on the same database.
    last.finish();
    // The petty-cash table's name carries the configured box code; code 3 gives datos.SCajaMayor3.
    const QString box = QStringLiteral("datos.SCajaMayor") + QString::number(options().FC_CODECAJACHICA);
    Query q(db);
    // For each of the loop's receptions above the mark, this counts its items and the movements
    // whose memo starts "Nro. RMA <code> ". A reception belongs to the loop when one of its item
    // serials starts with kSerialPrefix.
    if (!q.run(QStringLiteral("SELECT h.RMA_AUTOINC, h.RMA_CODIGO, h.RMA_NROPRODUCTOS, h.RMA_LOG, h.RMA_MONTOTOTALREV, "
                              "(SELECT COUNT(*) FROM k9DetalleRecepcion d WHERE d.RMD_AUTOINCRMA = h.RMA_AUTOINC) AS items, "
                              "(SELECT COUNT(*) FROM ")
                   + box
                   + QStringLiteral(" c WHERE c.FC_MEMO LIKE 'Nro. RMA ' || h.RMA_CODIGO || ' %') AS movements "
                                    "FROM k9Recepcion h WHERE h.RMA_AUTOINC > :after AND EXISTS (SELECT 1 FROM k9DetalleRecepcion d "
                                    "WHERE d.RMD_AUTOINCRMA = h.RMA_AUTOINC AND d.RMD_SERIAL LIKE :p)"),
               {{QStringLiteral(":p"), kSerialPrefix + u'%'}, {QStringLiteral(":after"), since.reception}})) {
        figures.faults << QStringLiteral("k9Recepcion: ") + q.lastStatus().message();
        return;
    }
    while (q.next()) {
        ++figures.documents;
        const QString code = q.text(QStringLiteral("RMA_CODIGO"));
        const QString which = QStringLiteral("RMA ") + code + QStringLiteral(" (") + q.text(QStringLiteral("RMA_AUTOINC")) + u')';
        // A reception still holding the placeholder code is unprocessed.
        const bool processed = code != QStringLiteral("PENDIENTE");
        figures.processed += processed ? 1 : 0;
        const qint64 items = q.integer(QStringLiteral("items"));
        if (items != q.integer(QStringLiteral("RMA_NROPRODUCTOS")))
            figures.faults << which + QStringLiteral(": ") + QString::number(items) + QStringLiteral(" ítems de ")
                                  + q.text(QStringLiteral("RMA_NROPRODUCTOS"));
        if (q.text(QStringLiteral("RMA_LOG")).isEmpty())
            figures.faults << which + QStringLiteral(": sin log");
        const qint64 movements = q.integer(QStringLiteral("movements"));
        // Charged means processed with RMA_MONTOTOTALREV above zero. A charged reception needs
        // exactly one movement and any other needs none, so a stray movement and a missing one
        // both fail.
        const bool charged = processed && q.money(QStringLiteral("RMA_MONTOTOTALREV")) > Money();
        if (movements != (charged ? 1 : 0))
            figures.faults << which + QStringLiteral(": ") + QString::number(movements) + QStringLiteral(" movimientos de caja chica");
    }
    // max keeps the mark from moving back, for instance when MAX reads 0 on an empty table.
    since.reception = std::max(since.reception, lastKey);
}

} // namespace

CheckFigures checkWorkspace(const QString &root, CheckMarks *since)
{
    CheckMarks everything;
    // Without since, the local marks start at zero, so every document is checked and the moved
    // marks are discarded.
    CheckMarks &marks = since ? *since : everything;
    CheckFigures figures;
    QuietSink sink;
    MessageSinkGuard guard(&sink);
    // Files are checked before loading, so a damaged database is reported even when loading then
    // fails.
    checkFiles(root, figures);
    // On a load failure the document checks are skipped, and the sink's texts joined with " / "
    // form the fault.
    if (loadWorkspace(root) != StartupResult::Ready) {
        figures.faults << QStringLiteral("no carga: ") + sink.said.join(QStringLiteral(" / "));
        return figures;
    }
    Status status = Status::ok();
    // The data directory is opened alongside the module because the queries reach datos.* tables.
    const auto db = Database::openModuleAndData(paths().DirRMA, paths().DirDatos, &status);
    if (!db) {
        figures.faults << status.message();
        return figures;
    }
    // Receptions, operations and layout files use and move the marks; the three numbering checks
    // always scan whole tables.
    checkReceptions(*db, marks, figures);
    checkOperations(*db, marks, figures);
    checkLayoutFiles(marks, figures);
    checkNumbers(*db, receptionwrites::kReceptionNumbers, figures);
    checkNumbers(*db, operationNumbers(ServiceMode::Budget), figures);
    checkNumbers(*db, operationNumbers(ServiceMode::Service), figures);
    return figures;
}

QString describe(const CheckFigures &figures)
{
    // Leaves out processed, duplicates and the counters, and gives only the number of faults, not
    // their texts.
    return QStringLiteral("bases %1, documentos %2 (presupuestos %3, órdenes %4, ventas pendientes %5), formatos %6, fallas %7")
        .arg(figures.databases)
        .arg(figures.documents)
        .arg(figures.budgets)
        .arg(figures.orders)
        .arg(figures.sales)
        .arg(figures.layoutFiles)
        .arg(figures.faults.size());
}

} // namespace k9::torture
