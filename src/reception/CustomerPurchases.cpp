/*
 * Collects a customer's processed sales-invoice lines, each with its serial. It reads first from
 * the current data directory and then, if the options ask for it, from numbered history period
 * directories. searchCustomerPurchases drives the run: it opens the data, builds one Search, and
 * calls addPeriod for the current tables and once for each searched history period, all appending
 * to the same result. addPeriod reads a period's lines in one query, then walks them to fill in
 * serials and report percent progress, checking the monitor for a stop request before each row.
 * Every open, check or read failure goes through failed(), which drops the rows; a stop keeps the
 * rows read so far.
 */
#include "reception/CustomerPurchases.h"

#include "core/Messages.h"
#include "data/Query.h"
#include "data/Workspace.h"

#include <QDir>

namespace k9 {

namespace {

constexpr int kSalesInvoice = 11; // FDI_TIPOOPERACION of the host suite's sales invoice
constexpr int kProcessedLine = 1; // FDI_STATUS

// Marks a line with no serial: used when no serial row matches a line and when a per-line look-up
// fails.
const QString kNoSerial = QStringLiteral("S/N");

// The sales lines of one period joined with their products; `linesTable` and
// `productsTable` are the (qualified) table names. With `serialsTable` each line also brings
// the serial sold (see Search::serialOf): NULL when none is recorded.
QString purchasesSql(const QString &linesTable, const QString &productsTable, const QString &serialsTable)
{
    // Without a serials table the column is the literal NULL, so SERIAL_VENDIDO is null on every
    // row and addPeriod leaves each serial to serialOf. With one, the subquery takes the
    // alphabetically first serial of the line's operation, document and product. COALESCE turns a
    // recorded null serial into an empty string, so only a line with no serial row at all yields
    // NULL.
    QString serial = QStringLiteral("NULL");
    if (!serialsTable.isEmpty())
        serial = QStringLiteral("(SELECT COALESCE(S.FS_SERIAL, '') FROM ") + serialsTable
                 + QStringLiteral(" S WHERE (S.FS_OPERACIONAUTOINCREMENT = L.FDI_OPERACION_AUTOINCREMENT) "
                                  "AND (S.FS_DOCUMENTO = L.FDI_DOCUMENTO) AND (S.FS_CODIGOP = L.FDI_CODIGO) "
                                  "ORDER BY S.FS_SERIAL LIMIT 1)");
    // The filter binds :type, :customer and :status from addPeriod's values; rows come in
    // FDI_AUTOINCREMENT order, which is the order they are appended to the result.
    return QStringLiteral("SELECT FDI_TIPOOPERACION, FDI_DOCUMENTO, FDI_CODIGO, FDI_AUTOINCREMENT, "
                          "FDI_CLIENTEPROVEEDOR, FDI_CANTIDAD, FI_CODIGO, FI_DESCRIPCION, FI_MARCA, "
                          "FDI_FECHAOPERACION, FDI_OPERACION_AUTOINCREMENT, ")
           + serial + QStringLiteral(" AS SERIAL_VENDIDO FROM ") + linesTable + QStringLiteral(" L, ") + productsTable
           + QStringLiteral(" P WHERE (FDI_CODIGO = FI_CODIGO) AND (FDI_TIPOOPERACION = :type) "
                            "AND (FDI_CLIENTEPROVEEDOR = :customer) AND (FDI_STATUS = :status) "
                            "ORDER BY FDI_AUTOINCREMENT");
}

// One line read from the query, held until the query is finished and its serial is resolved.
struct SoldLine
{
    TProdCompReg row;
    qint64 operationKey = 0;
    QVariant serial; // from the join; invalid when the serial is looked up per line
};

class Search
{
public:
    Search(const QString &customer, PurchaseSearchMonitor &monitor, std::shared_ptr<Database> data)
        : m_customer(customer), m_monitor(monitor), m_data(std::move(data))
    {
    }

    PurchaseSearchResult result;

    // Reads the lines of one period and adds them with their serials. The serials come
    // with the lines (`serialsTable`, the data directory's serials as `db` names them) when
    // that table is there; otherwise each is looked up by itself, and a failed look-up is
    // reported per line. False when the lines could not be read.
    bool addPeriod(Database &db, const QString &linesTable, const QString &productsTable, const QString &serialsTable)
    {
        // The join is used only when the main data holds Sseriales and the check itself succeeded;
        // a failed check counts as no table. The check is made on m_data even for history periods,
        // whose serials come from the attached data directory.
        Status looked = Status::ok();
        const bool joined = m_data->hasTable(QStringLiteral("Sseriales"), QStringLiteral("main"), &looked) && looked;
        Query q(db);
        const QVariantMap values{{QStringLiteral(":type"), kSalesInvoice},
                                 {QStringLiteral(":customer"), m_customer},
                                 {QStringLiteral(":status"), kProcessedLine}};
        if (!q.run(purchasesSql(linesTable, productsTable, joined ? serialsTable : QString()), values))
            return false;
        // All rows are read and the query finished before any serial look-up or stop check, so
        // serialOf's own queries run only after this one is done.
        QList<SoldLine> lines;
        while (q.next()) {
            SoldLine l;
            l.row.salesDocument = q.text(QStringLiteral("FDI_DOCUMENTO"));
            l.row.saleDate = q.dateTime(QStringLiteral("FDI_FECHAOPERACION"));
            l.row.productCode = q.text(QStringLiteral("FDI_CODIGO"));
            l.row.description = q.text(QStringLiteral("FI_DESCRIPCION"));
            l.row.brand = q.text(QStringLiteral("FI_MARCA"));
            l.row.quantity = q.money(QStringLiteral("FDI_CANTIDAD"));
            l.operationKey = q.integer(QStringLiteral("FDI_OPERACION_AUTOINCREMENT"));
            if (joined) {
                const QVariant serial = q.value(QStringLiteral("SERIAL_VENDIDO"));
                // A null from the join means there is no serial row, shown as "S/N"; an empty
                // string from COALESCE stays empty. A valid value here tells the loop below to
                // skip the per-line look-up.
                l.serial = serial.isNull() ? QVariant(kNoSerial) : QVariant(serial.toString());
            }
            lines << l;
        }
        q.finish();
        for (int i = 0; i < lines.size(); ++i) {
            // A stop returns true rather than false: the period does not count as failed, and the
            // rows already appended stay in the result.
            if (stopped())
                return true;
            TProdCompReg row = lines[i].row;
            row.serial = lines[i].serial.isValid() ? lines[i].serial.toString() : serialOf(lines[i]);
            result.rows << row;
            // Percent of this period's lines done: with 4 lines it reports 25, 50, 75 and 100. The
            // loop runs only when lines is not empty, so the division never sees zero.
            m_monitor.progress(int((i + 1) * 100 / lines.size()));
        }
        return true;
    }

    // A pending stop request asks whether to stop; Yes ends the search.
    bool stopped()
    {
        // Once cancelled, the monitor is not asked again; every later call returns true at once,
        // which also ends the history loop in searchCustomerPurchases.
        if (!result.cancelled && stopAsked(m_monitor))
            result.cancelled = true;
        return result.cancelled;
    }

private:
    // The serial sold on the line: the first one recorded for the line's operation,
    // document and product (the join in purchasesSql() gives the same).
    QString serialOf(const SoldLine &line)
    {
        Query q(*m_data);
        const Status s = q.run(QStringLiteral("SELECT FS_SERIAL FROM Sseriales WHERE (FS_OPERACIONAUTOINCREMENT = :op) "
                                              "AND (FS_DOCUMENTO = :doc) AND (FS_CODIGOP = :code) "
                                              "ORDER BY FS_SERIAL LIMIT 1"),
                               {{QStringLiteral(":op"), line.operationKey},
                                {QStringLiteral(":doc"), line.row.salesDocument},
                                {QStringLiteral(":code"), line.row.productCode}});
        // This runs once for each line without a joined serial, so a failing look-up shows this
        // error once per such line.
        if (!s) {
            messages().error(QStringLiteral("Error al buscar serial del producto \"") + line.row.productCode
                             + QStringLiteral("\"."));
            return kNoSerial;
        }
        return q.next() ? q.text(QStringLiteral("FS_SERIAL")) : kNoSerial;
    }

    QString m_customer;
    PurchaseSearchMonitor &m_monitor;
    std::shared_ptr<Database> m_data;
};

// Every failure path ends here: the panel is hidden and a fresh result is returned, so rows read
// before the failure are dropped.
PurchaseSearchResult failed(PurchaseSearchMonitor &monitor)
{
    monitor.showPanel(false);
    messages().error(QStringLiteral("Error al introducir los datos del cliente."));
    PurchaseSearchResult r;
    r.failed = true;
    return r;
}

} // namespace

// Scans back over digits from the end of the trimmed text. For example, "PERIODO_12" stops at
// index 8 and reads 12. With no trailing digits the empty remainder fails toInt, and 1 is used.
int firstHistoryPeriod(const QString &option)
{
    const QString text = option.trimmed();
    int start = int(text.size());
    while (start > 0 && text.at(start - 1).isDigit())
        --start;
    bool ok = false;
    const int period = text.mid(start).toInt(&ok);
    return ok ? period : 1;
}

PurchaseSearchResult searchCustomerPurchases(const QString &customer, PurchaseSearchMonitor &monitor,
                                             const ModuleOptions &opts, const QString &dataDir,
                                             const QString &historyDir)
{
    const QString data = dataDir.isEmpty() ? paths().DirDatos : dataDir;
    const QString history = withSlash(historyDir.isEmpty() ? paths().DirHistorialRMA : historyDir);
    // The same shared connection is handed to Search, which uses it for the serials table check
    // and for per-line serial look-ups.
    const std::shared_ptr<Database> db = Database::shared(data);
    if (!db)
        return failed(monitor);

    monitor.progress(0);
    monitor.showPanel(true);
    Search search(customer, monitor, db);
    if (!search.addPeriod(*db, QStringLiteral("SDetalleVenta"), QStringLiteral("SInventario"), QStringLiteral("Sseriales")))
        return failed(monitor);

    // A stop during the current period skips the history entirely.
    if (opts.FC_BUSQHISTORIAL && !search.result.cancelled) {
        bool wanted = true;
        // Before the question, the panel is hidden and the rows found so far are shown. The panel
        // comes back only on Yes; on No the loop below does not run.
        if (opts.FC_CONFIRBUSQHIST) {
            monitor.showPanel(false);
            monitor.showRows(search.result.rows);
            wanted = messages().ask(QStringLiteral("Desea realizar la búsqueda en el historial?"));
            if (wanted)
                monitor.showPanel(true);
        }
        int searched = 0;
        // Periods are tried upwards from the first. A missing directory ends the search; a
        // directory without a database, or without HIST_SDetalleVenta, is skipped and not counted.
        // For example, with first period 3, FC_NROPERIODOSBUSQ 2 and PERIODO_3 lacking the table,
        // periods 4 and 5 are searched and then the loop stops.
        for (int period = firstHistoryPeriod(opts.FC_PERIODOHISTO);
             wanted && searched < opts.FC_NROPERIODOSBUSQ && !search.result.cancelled; ++period) {
            const QString dir = historyPeriodDir(history, period);
            if (!QDir(dir).exists())
                break;
            if (!Database::existsIn(dir))
                continue;
            Status status = Status::ok();
            const std::shared_ptr<Database> periodDb = Database::open(dir, Database::OpenMode::Existing, &status);
            if (!periodDb)
                return failed(monitor);
            Status looked = Status::ok();
            const bool hasLines = periodDb->hasTable(QStringLiteral("HIST_SDetalleVenta"), QStringLiteral("main"), &looked);
            // A failed table check fails the whole search, unlike a missing table, which only
            // skips the period.
            if (!looked)
                return failed(monitor);
            if (!hasLines)
                continue;
            ++searched;
            // Progress restarts at 0 for each searched period, because addPeriod reports percents
            // of one period.
            monitor.progress(0);
            // The current data directory is attached as "datos" so that history lines join the
            // current products and serials as datos.SInventario and datos.Sseriales.
            if (!periodDb->attach(data, QStringLiteral("datos"))
                || !search.addPeriod(*periodDb, QStringLiteral("HIST_SDetalleVenta"), QStringLiteral("datos.SInventario"),
                                  QStringLiteral("datos.Sseriales")))
                return failed(monitor);
        }
    }
    monitor.showPanel(false);
    return search.result;
}

} // namespace k9
