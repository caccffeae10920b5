/*
 * Builds the stock list (kind 5) and the service inventory listing (kind 10). Each builder runs
 * its statement, stops with a message on failure or on no rows, then looks up the name its header
 * prints, and hands a layout that owns the rows to the caller. Kind 5 reads through the stock
 * search for the deposit in the global options. Kind 10 reads its own columns into packed rows:
 * six texts and a price.
 */
#include "reports/catalogue/InventoryReports.h"

#include "core/Globals.h"
#include "data/RowReader.h"
#include "queries/consultation/StockSearch.h"
#include "reports/Tk9RExistencia_Rep.h"
#include "reports/Tk9RInventarioGS_Rep.h"
#include "reports/catalogue/CatalogueKinds.h"
#include "reports/catalogue/CatalogueRows.h"
#include "reports/catalogue/OwningLayout.h"
#include "reports/catalogue/PackedRows.h"

namespace k9::catalogue {

namespace {

// Kind 10's columns, read by position; the department's name comes with its product.
enum InventoryColumn { ICode, IDepartment, IDescription, ISubcategory, IModel, IBrand, IPrice };
// The order must match InventoryColumn, because readInventory reads by position; index 6, IPrice,
// is I.FIR_PRECIO.
const char *const kInventoryColumns[] = {"I.FIR_CODIGO",       "D.FD_DESCRIPCION", "I.FIR_DESCRIPCION",
                                         "I.FIR_SUBCATEGORIA", "I.FIR_MODELO",     "I.FIR_MARCA",
                                         "I.FIR_PRECIO"};
// The LEFT JOIN keeps products whose category matches no department, with a null department name.
const QString kInventoryFrom = QStringLiteral(
    " FROM k9RMAInventario I LEFT JOIN datos.SCategoria D ON D.FD_CODIGO = I.FIR_CATEGORIA WHERE (1 = 1)");

using Inventory = reports::ServiceInventoryRow;
using InventoryRows = PackedRows<Inventory, Money, 6>;
// The six text fields in the same order as the six texts readInventory appends; the price goes
// through setPrice instead.
constexpr InventoryRows::Fields kInventoryTexts{&Inventory::code,        &Inventory::departmentName,
                                                &Inventory::description, &Inventory::subcategory,
                                                &Inventory::model,       &Inventory::brand};

void setPrice(Inventory &row, const Money &price)
{
    row.price = price;
}

// A failed run returns its status at once. Otherwise the status is taken after the last row and
// before finish, so the reading's own outcome is what is returned.
Status readInventory(Database &db, const SearchStatement &statement, InventoryRows &rows)
{
    RowReader r(db);
    if (!r.run(statement.sql, statement.values))
        return r.lastStatus();
    while (r.next())
        rows.append(r.money(IPrice), {r.utf8(ICode), r.utf8(IDepartment), r.utf8(IDescription), r.utf8(ISubcategory),
                                      r.utf8(IModel), r.utf8(IBrand)});
    const Status status = r.lastStatus();
    r.finish();
    return status;
}

// Run by nameOf only when a department code was chosen without a name, binding that code as :code.
const QString kDepartmentNameSql = QStringLiteral("SELECT FD_DESCRIPCION FROM datos.SCategoria WHERE FD_CODIGO = :code");

} // namespace

// The data alias makes the stock search read the attached company tables.
SearchStatement existenciaStatement(const CatalogueRequest &request, qint64 deposit)
{
    return StockSearch::statement(deposit, request.options.range.from, request.options.range.to, Database::kDataAlias);
}

// The range limits I.FIR_CODIGO through :desde and :hasta, and the department limits
// I.FIR_CATEGORIA, all as bound values.
SearchStatement inventarioStatement(const CatalogueRequest &request)
{
    SearchConditions where;
    where.range(request.options.range.from, request.options.range.to, QStringLiteral("I.FIR_CODIGO"),
                QStringLiteral(":desde"), QStringLiteral(":hasta"));
    where.text(request.options.departmentCode, QStringLiteral("I.FIR_CATEGORIA"), QStringLiteral(":departamento"));
    return where.statement(sqlrows::selectOf(kInventoryColumns, kInventoryFrom), QStringLiteral(" ORDER BY I.FIR_CODIGO"));
}

LayoutPtr buildExistencia(const CatalogueRequest &request, Database &db, const reports::ReportContext &context,
                          MessageSink &sink)
{
    // The deposit comes from the global options, not from the request.
    const qint64 deposit = options().FC_DEPOSITOSERV;
    QList<TExistencia> rows;
    if (const Status s = StockSearch::readRows(db, existenciaStatement(request, deposit), rows); !s) {
        tellFailure(sink, kStockSearchFailed, s);
        return nullptr;
    }
    // Checked before the deposit name, so no name is read for an empty list.
    if (rows.isEmpty()) {
        sink.inform(reports::kNoRows);
        return nullptr;
    }
    QString depositName;
    // A failed name lookup drops the report even though rows were read.
    if (const Status s = StockSearch::depositNameIn(db, deposit, Database::kDataAlias, depositName); !s) {
        tellFailure(sink, kStockSearchFailed, s);
        return nullptr;
    }
    // The list has no order sheet's " Cantidad" column.
    return std::make_unique<OwningLayout<reports::Tk9RExistencia_Rep, TExistencia>>(std::move(rows), context,
                                                                                   std::move(depositName), false);
}

LayoutPtr buildInventario(const CatalogueRequest &request, Database &db, const reports::ReportContext &context,
                          MessageSink &sink)
{
    // The rows are given the text field pointers and setPrice, which say where each appended value
    // lands in a ServiceInventoryRow.
    InventoryRows rows(kInventoryTexts, setPrice);
    if (const Status s = readInventory(db, inventarioStatement(request), rows); !s) {
        tellFailure(sink, kOpenFailed, s);
        return nullptr;
    }
    // Kind 10 warns on no rows, where kind 5 only informs.
    if (rows.count() == 0) {
        sink.warn(reports::kNoRows);
        return nullptr;
    }
    const CatalogueOptions &o = request.options;
    // The range names come from the options as the window shows them; the department name starts
    // empty and is filled by nameOf.
    reports::ServiceInventoryFilters header{o.range.fromName, o.range.toName, QString()};
    if (const Status s = nameOf(db, kDepartmentNameSql, o.departmentCode, o.departmentName, header.departmentName);
        !s) {
        tellFailure(sink, kOpenFailed, s);
        return nullptr;
    }
    // The rows move into the layout, which holds them before its cursor is made, so they stay
    // alive as long as the layout.
    return std::make_unique<CursorOwningLayout<reports::Tk9RInventarioGS_Rep, InventoryRows>>(std::move(rows), context,
                                                                                        std::move(header));
}

} // namespace k9::catalogue
