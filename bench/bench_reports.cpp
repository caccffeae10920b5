// The report catalogue's eleven kinds on a large company:
//
//   bench_reports [runs] [workspace] [kinds]
//
// Builds the demo company at scale 100 (100 000 receptions, appointments and tasks, 10 000
// shipments with their lines and service products) in a temporary directory, or uses the
// workspace given. Then, for every kind, prints the median of several runs of building the
// report from the options and filters (statement run, row objects made, names looked up,
// header texts set; nothing laid out or drawn) beside the bare engine stepping the same
// statement with the same values on the same file (made by the search the builder runs, from
// the same choices; prepared, bound, every column of every row read), in two cases:
// - "this year": the window's starting dates and no filter (kind 4 the busiest supplier,
//   kind 8 the serial with the most service lines, which they cannot do without);
// - one selective filter: a client, a service product, a product range, a reason, a work
//   group, a department (filters that keep hundreds of rows or that the engine answers by
//   reading the table, so that the figure is the rows' and not a statement's fixed cost).
// Each must take at most twice the bare engine. Exits with 1 when a figure misses its target.
// `kinds` (say "2,3,10") runs only those kinds.

#include "BareEngine.h"
#include "BenchSupport.h"
#include "ConsultaPlain.h"
#include "core/CodeLists.h"
#include "core/Messages.h"
#include "data/Database.h"
#include "data/Startup.h"
#include "pages/PagePainter.h"
#include "queries/consultation/ConsultaSearch.h"
#include "reports/catalogue/CatalogueRequest.h"
#include "reports/catalogue/InventoryReports.h"
#include "reports/catalogue/ReceptionReports.h"
#include "scheduling/Appointments.h"
#include "scheduling/Tasks.h"
#include "service/ProductHistory.h"
#include "service/SearchConditions.h"
#include "service/ServiceSearch.h"
#include "service/SupplierSearch.h"
#include "workspace/DemoCompany.h"
#include "workspace/WorkspaceBuilder.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

using namespace k9;
using catalogue::CatalogueRequest;
using catalogue::ReportKind;

namespace {

constexpr double kTarget = 2.0;

// The first column of the first row of a question to the bare engine, as text; `bound`, when
// given, is the statement's one parameter.
QString firstValue(sqlite3 *db, const char *sql, const QString &bound = QString())
{
    sqlite3_stmt *stmt = nullptr;
    QString value;
    const QByteArray text = bound.toUtf8();
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK
        && (bound.isNull() || sqlite3_bind_text(stmt, 1, text.constData(), int(text.size()), SQLITE_STATIC) == SQLITE_OK)
        && sqlite3_step(stmt) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return value;
}

// The values the selective cases filter on, taken from the workspace.
struct Picks
{
    QString client;         // the client with the most documents
    QString supplier;       // the supplier with the most lines sent out
    QString serviceProduct; // the service product with the most lines at that supplier
    QString serial;         // the host serial with the most service lines
    QString serialProduct;  // and its product
    int group = 1;          // a work group
    QString department;     // a department of the service inventory
    QString productFrom;    // a range of a thousand host products
    QString productTo;
    int deposit = workspace::DemoCodes::serviceWarehouse;

    bool complete() const
    {
        return !client.isEmpty() && !supplier.isEmpty() && !serviceProduct.isEmpty() && !serial.isEmpty()
               && !serialProduct.isEmpty();
    }
};

Picks pick(sqlite3 *db)
{
    Picks p;
    p.client = firstValue(db, "SELECT RMA_CODCLIENTE FROM k9Recepcion GROUP BY RMA_CODCLIENTE"
                              " ORDER BY COUNT(*) DESC, RMA_CODCLIENTE LIMIT 1");
    p.supplier = firstValue(db, "SELECT FDI_CODTERCERO FROM k9DetalleOperaciones WHERE FDI_TERCERO = 1"
                                " AND FDI_TIPOOPERACION = 1 GROUP BY FDI_CODTERCERO"
                                " ORDER BY COUNT(*) DESC, FDI_CODTERCERO LIMIT 1");
    p.serviceProduct = firstValue(db, "SELECT FDI_CODIGO FROM k9DetalleOperaciones WHERE FDI_TERCERO = 1"
                                      " AND FDI_TIPOOPERACION = 1 AND FDI_FROMK9 = 0 AND FDI_CODTERCERO = ?"
                                      " GROUP BY FDI_CODIGO ORDER BY COUNT(*) DESC, FDI_CODIGO LIMIT 1",
                                  p.supplier);
    p.serial = firstValue(db, "SELECT RMD_SERIAL FROM k9DetalleRecepcion JOIN k9DetalleOperaciones"
                              " ON FDI_RMDCODIGO = RMD_CODIGO AND FDI_CODIGO = RMD_CODPRODUCTO"
                              " AND FDI_TIPOOPERACION = 1 WHERE RMD_FROMK9 = 1 GROUP BY RMD_SERIAL"
                              " ORDER BY COUNT(*) DESC, RMD_SERIAL LIMIT 1");
    p.serialProduct = firstValue(db, "SELECT RMD_CODPRODUCTO FROM k9DetalleRecepcion WHERE RMD_SERIAL = ?"
                                     " AND RMD_FROMK9 = 1 LIMIT 1",
                                 p.serial);
    p.department = QStringLiteral("MONIT");
    p.productFrom = QStringLiteral("P0001000");
    p.productTo = QStringLiteral("P0001999");
    return p;
}

// One figure: the request the window would make and the statement its builder runs.
struct Case
{
    ReportKind kind;
    QString what;
    CatalogueRequest request;
    SearchStatement bare;
};

SearchStatement statementOf(const scheduling::Statement &s)
{
    return {s.sql, s.values};
}

// The two cases of `kind`: this year (or no filter), and one selective filter; each with the
// statement its builder runs, made by the same search from the same choices.
QList<Case> casesOf(ReportKind kind, const Picks &p, const QDate &today, const std::shared_ptr<Database> &db)
{
    QList<Case> cases;
    for (const bool selective : {false, true}) {
        Case c{kind, selective ? QStringLiteral("one filter") : QStringLiteral("this year"), {}, {}};
        CatalogueRequest &r = c.request;
        r.kind = kind;
        r.options = catalogue::CatalogueOptions::startingOn(today);
        const QDate from = r.options.from;
        const QDate to = r.options.to;
        switch (kind) {
        case ReportKind::Pagos:
        case ReportKind::Fechas:
        case ReportKind::General:
        case ReportKind::Documentos:
            if (selective) {
                r.filters.clientCode = p.client;
                c.what = QStringLiteral("a client, this year");
            }
            if (kind == ReportKind::Pagos) {
                c.bare = catalogue::pagosStatement(r);
            } else if (kind == ReportKind::Fechas) {
                c.bare = catalogue::fechasStatement(r);
            } else if (kind == ReportKind::General) {
                ConsultaCriteria criteria;
                criteria.employeeReceivedItems = true;
                criteria.clientCode = r.filters.clientCode;
                criteria.issueFrom = from;
                criteria.issueTo = to;
                c.bare = bench::plainConsultaStatement(criteria);
            } else {
                ServiceSearch search(ServiceMode::Service, db);
                search.setDocs(SearchDocs::Services);
                search.setOrder(SearchOrder::ByReceivedItem);
                search.filters().customer = r.filters.clientCode;
                search.filters().emissionFrom = from;
                search.filters().emissionTo = to;
                c.bare = search.statement();
            }
            break;
        case ReportKind::Terceros: {
            r.options.supplierCode = p.supplier;
            c.what = QStringLiteral("the busiest supplier, this year");
            SupplierSearchFilters filters;
            filters.returnFrom = from;
            filters.returnTo = to;
            if (selective) {
                r.filters.serviceProductCode = p.serviceProduct;
                filters.serviceProduct = p.serviceProduct;
                c.what = QStringLiteral("the busiest supplier, a service product");
            }
            c.bare = SupplierSearch::statement(p.supplier, filters);
            break;
        }
        case ReportKind::Existencia:
            c.what = QStringLiteral("the service deposit, every product");
            if (selective) {
                r.options.range = {p.productFrom, QString(), p.productTo, QString()};
                c.what = QStringLiteral("the service deposit, a thousand products");
            }
            c.bare = catalogue::existenciaStatement(r, p.deposit);
            break;
        case ReportKind::Citas:
        case ReportKind::CitasProductos: {
            scheduling::AppointmentSearch search;
            search.from = from;
            search.to = to;
            search.byProduct = kind == ReportKind::CitasProductos;
            if (selective) {
                r.options.appointmentReason = 1 + Reason::Reparacion; // "Reparo"
                search.reason = Reason::Reparacion;
                c.what = QStringLiteral("one reason, this year");
            }
            c.bare = statementOf(scheduling::appointmentStatement(search));
            break;
        }
        case ReportKind::Historial: {
            r.options.historySerial = p.serial;
            r.options.historyProductCode = p.serialProduct;
            r.options.historyFromHost = true;
            c.what = QStringLiteral("the busiest serial, this year");
            if (!selective) {
                r.options.from = QDate();
                r.options.to = QDate();
                c.what = QStringLiteral("the busiest serial, no dates");
            }
            HistoryInput input;
            input.mode = HistoryMode::BySerial;
            input.serial = p.serial;
            input.productCode = p.serialProduct;
            input.fromHost = true;
            HistoryFilters filters;
            filters.emissionFrom = r.options.from;
            filters.emissionTo = r.options.to;
            c.bare = historyStatement(input, filters);
            break;
        }
        case ReportKind::Tareas: {
            scheduling::TaskSearch search;
            search.from = from;
            search.to = to;
            if (selective) {
                r.options.group = p.group;
                search.group = p.group;
                c.what = QStringLiteral("one work group, this year");
            }
            c.bare = statementOf(scheduling::taskStatement(search));
            break;
        }
        case ReportKind::Inventario:
            c.what = QStringLiteral("every service product");
            if (selective) {
                r.options.departmentCode = p.department;
                c.what = QStringLiteral("one department");
            }
            c.bare = catalogue::inventarioStatement(r);
            break;
        }
        cases << c;
    }
    return cases;
}

struct Result
{
    double ours = 0;
    double bare = 0;
    int rows = -1;
    bool ok = false;
};

// Our builder and the bare statement, `runs` times each, their medians; not ok (the builder's
// message on stderr) when either failed or ours took more than the target times the bare engine.
Result measure(sqlite3 *bare, const Case &c, const std::shared_ptr<Database> &db, ScriptedMessages &messages,
               int runs)
{
    const QByteArray sql = c.bare.sql.toUtf8();
    const bench::Values values = bench::valuesOf(c.bare.values);
    const reports::ReportContext context = reports::ReportContext::current(c.what, c.what);
    QList<double> ours;
    QList<double> theirs;
    Result result;
    bool built = true;
    for (int run = 0; run < runs && built; ++run) {
        messages.clear();
        QElapsedTimer clock;
        clock.start();
        auto layout = catalogue::buildCatalogueReport(c.request, db, context, messages);
        ours << bench::msSince(clock);
        built = layout != nullptr;
        layout.reset(); // releasing the rows is not building them
        clock.restart();
        result.rows = bench::stepAll(bare, sql.constData(), values);
        theirs << bench::msSince(clock);
        if (result.rows < 0)
            break;
    }
    if (!built)
        std::fprintf(stderr, "  no report: %s\n", qPrintable(messages.texts().join(u" / ")));
    result.ours = bench::median(ours);
    result.bare = bench::median(theirs);
    result.ok = built && result.rows >= 0 && result.ours <= kTarget * result.bare;
    return result;
}

const char *kindName(ReportKind kind)
{
    static const char *const names[catalogue::kReportKinds] = {
        "RMA x Pagos", "RMA x Fechas", "Reporte General", "General Documentos", "Terceros", "Existencia",
        "Citas Programadas", "Citas x Productos", "Historial RMA", "Tareas Programadas", "Reporte General Inventario"};
    return names[int(kind)];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    keepLargeBlocks(); // as the program does at start
    const int runs = bench::runsArgument(argc, argv, 7);
    ScriptedMessages messages; // a report with rows says nothing; a question is answered No
    messages.defaultAnswer = Answer::No;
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
    std::printf("workspace ready in %.1f s\n", setup.elapsed() / 1000.0);
    const Picks picks = pick(bare);
    if (!picks.complete()) {
        std::fprintf(stderr, "the workspace lacks the documents the cases filter on\n");
        return 1;
    }
    std::printf("client %s, supplier %s (service product %s), serial %s\n", qPrintable(picks.client),
                qPrintable(picks.supplier), qPrintable(picks.serviceProduct), qPrintable(picks.serial));
    std::printf("median of %d runs; target: the report built in at most %.0f x the bare engine\n\n", runs, kTarget);
    std::printf("%-4s %-27s %-40s %8s %10s %10s %10s %6s\n", "kind", "report", "case", "rows", "bare ms", "ours ms",
                "target ms", "ratio");

    bool ok = true;
    const QDate today = QDate::currentDate();
    QList<int> kinds;
    for (const QString &k : (argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString()).split(u',', Qt::SkipEmptyParts))
        kinds << k.toInt();
    for (int k = 0; k < catalogue::kReportKinds; ++k) {
        if (!kinds.isEmpty() && !kinds.contains(k))
            continue;
        for (const Case &c : casesOf(ReportKind(k), picks, today, db)) {
            const Result r = measure(bare, c, db, messages, runs);
            std::printf("%-4d %-27s %-40s %8d %10.2f %10.2f %10.2f %6.2f  %s\n", k, kindName(c.kind),
                        qPrintable(c.what), r.rows, r.bare, r.ours, kTarget * r.bare, r.bare > 0 ? r.ours / r.bare : 0.0,
                        r.ok ? "ok" : "MISSED");
            std::fflush(stdout);
            ok = r.ok && ok;
        }
    }
    sqlite3_close(bare);
    return ok ? 0 : 1;
}
