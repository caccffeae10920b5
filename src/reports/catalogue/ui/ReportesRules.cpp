/*
 * Holds the catalogue window's rules that show nothing. kindTables maps each report kind to the
 * tables it reads, and openKindTables opens them in that order on a shared database, stopping at
 * the first failure. The export helpers give fixed captions, build a default file name from a
 * caption and refuse names that could leave the target directory before handing off to
 * reports::exportReport. serviceProduct looks up one k9RMAInventario row by code: first by exact
 * match, then again with the text collation appended.
 */
#include "reports/catalogue/ui/ReportesRules.h"

#include "data/Query.h"
#include "data/Table.h"
#include "data/TextCollation.h"

#include <QDir>

namespace k9::catalogue {

using namespace Qt::StringLiterals;

namespace {

const QString kCannotWrite = QStringLiteral("El archivo no puede ser grabado.");

const QString kServiceProductSql =
    QStringLiteral("SELECT FIR_CODIGO, FIR_DESCRIPCION FROM k9RMAInventario WHERE FIR_CODIGO = :code");

} // namespace

// Pagos and Fechas share one list, as do Citas and CitasProductos. A kind that no case matches
// leaves the switch and gets the empty list, so openKindTables then opens nothing and reports
// success.
QStringList kindTables(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Pagos:
    case ReportKind::Fechas:
        return {u"k9Recepcion"_s, u"k9RMAOperaciones"_s, u"SClientes"_s};
    case ReportKind::General:
        return {u"k9Recepcion"_s,  u"k9DetalleRecepcion"_s, u"k9RMAOperaciones"_s, u"k9RMAInventario"_s,
                u"SClientes"_s,    u"SVendedores"_s,        u"SInventario"_s};
    case ReportKind::Documentos:
        return {u"k9DetalleOperaciones"_s, u"k9Recepcion"_s, u"k9RMAOperaciones"_s, u"k9DetalleRecepcion"_s,
                u"k9RMAInventario"_s,      u"SClientes"_s,   u"SVendedores"_s,      u"SProveedor"_s,
                u"SInventario"_s};
    case ReportKind::Terceros:
        return {u"k9DetalleOperaciones"_s, u"k9RMAOperaciones"_s, u"k9RMADetalleTerceros"_s,
                u"k9RMAInventario"_s,      u"SProveedor"_s,       u"SInventario"_s};
    case ReportKind::Existencia:
        return {u"SDepositos"_s, u"SInvDep"_s, u"SInventario"_s};
    case ReportKind::Citas:
    case ReportKind::CitasProductos:
        return {u"k9RMACitas"_s, u"k9Recepcion"_s, u"k9RMAInventario"_s, u"SClientes"_s, u"SInventario"_s};
    case ReportKind::Historial:
        return {u"k9DetalleRecepcion"_s, u"k9DetalleOperaciones"_s, u"k9Recepcion"_s, u"k9RMAInventario"_s,
                u"SVendedores"_s,        u"SProveedor"_s,           u"SInventario"_s};
    case ReportKind::Tareas:
        return {u"k9RMATareas"_s, u"k9Recepcion"_s};
    case ReportKind::Inventario:
        return {u"k9RMAInventario"_s, u"SCategoria"_s};
    }
    return {};
}

Status openKindTables(const std::shared_ptr<Database> &db, ReportKind kind)
{
    // Each Table is a local that ends with its iteration; only the Status of open is kept. The
    // first failure returns at once, so later tables are not tried.
    for (const QString &name : kindTables(kind)) {
        Table table(name);
        table.setDatabase(db);
        if (Status s = table.open(); !s)
            return s;
    }
    return Status::ok();
}

QString engineErrorText(const QString &program, const QString &message)
{
    return QStringLiteral("Se ha presentado un error durante la ejecución del programa : ") + program
           + QStringLiteral("\nError : ") + message;
}

const QList<ExportChoice> &exportChoices()
{
    using reports::ExportKind;
    // A function-local static, built once on first call; the list order is the order the captions
    // are offered.
    static const QList<ExportChoice> choices{
        {QStringLiteral("Ascii"), ExportKind::Text},         {QStringLiteral("Documento"), ExportKind::RichText},
        {QStringLiteral("Excel"), ExportKind::Spreadsheet},  {QStringLiteral("Html"), ExportKind::Html},
        {QStringLiteral("k9 Visor"), ExportKind::SavedReport}, {QStringLiteral("PDF"), ExportKind::Pdf},
    };
    return choices;
}

QString exportNameFor(const QString &caption)
{
    QString name = caption;
    // Only trailing whitespace is removed; leading blanks stay and count toward the limit. For
    // example, "Reporte general  " becomes "Reporte general", which is exactly 15 characters, so
    // left() keeps it whole.
    while (!name.isEmpty() && name.back().isSpace())
        name.chop(1);
    return name.left(kExportNameLength);
}

bool isPlainFileName(const QString &name)
{
    // A name of only blanks fails the trimmed check, and ".x" fails the leading-dot check. A dot
    // later in the name, as in "a..b", still passes.
    return !name.trimmed().isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.startsWith(u'.');
}

bool exportToDirectory(const reports::ReportOutput &output, reports::ExportKind kind, const QString &directory,
                       const QString &name, MessageSink &sink)
{
    // The checks short-circuit in order, so mkpath is tried only for a plain name and a non-empty
    // directory. mkpath also succeeds when the directory already exists.
    if (!isPlainFileName(name) || directory.isEmpty() || !QDir().mkpath(directory)) {
        sink.warn(kCannotWrite);
        return false;
    }
    return reports::exportReport(output, kind, directory, name, sink);
}

std::optional<StockProduct> serviceProduct(Database &db, const QString &code, bool *failed)
{
    // Cleared first, so an empty code or a code that is not found leaves it false.
    if (failed)
        *failed = false;
    // An empty code returns no product without running a query and is not counted as a failure.
    if (code.isEmpty())
        return std::nullopt;
    // Reports the error through messages() and sets failed. Callers can then tell a read error
    // (failed true) from a missing product (failed false), since both return nullopt.
    auto failure = [failed](const Status &status) {
        messages().error(status.message());
        if (failed)
            *failed = true;
        return std::nullopt;
    };
    // The stored code by the primary key; only when it is not there, the collation's scan.
    const QString collated = QStringLiteral(" COLLATE ") + kTextCollation + QStringLiteral(" ORDER BY FIR_CODIGO");
    // The exact query runs first, and the collated form only when it finds no row. ORDER BY makes
    // the collated pass take the lowest FIR_CODIGO when several codes match.
    for (const QString &sql : {kServiceProductSql, kServiceProductSql + collated}) {
        Query q(db);
        if (!q.run(sql, {{QStringLiteral(":code"), code}}))
            return failure(q.lastStatus());
        if (q.next()) {
            // Only the first row is used; finish ends the query before the product is returned.
            StockProduct p{q.text(QStringLiteral("FIR_CODIGO")), q.text(QStringLiteral("FIR_DESCRIPCION")), false};
            q.finish();
            return p;
        }
        // A false next() means either no row or a read error; lastStatus separates them. No row on
        // both passes falls through to nullopt.
        if (!q.lastStatus())
            return failure(q.lastStatus());
    }
    return std::nullopt;
}

} // namespace k9::catalogue
