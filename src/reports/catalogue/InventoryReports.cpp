#include "reports/catalogue/InventoryReports.h"

#include "core/Globals.h"
#include "queries/consultation/StockSearch.h"
#include "reports/Tk9RExistencia_Rep.h"
#include "reports/Tk9RInventarioGS_Rep.h"
#include "reports/catalogue/CatalogueKinds.h"
#include "reports/catalogue/CatalogueRows.h"
#include "reports/catalogue/OwningLayout.h"

#include <QHash>

namespace k9::catalogue {

namespace {

// Kind 10's columns, read by position.
enum InventoryColumn { ICode, IDepartment, IDescription, ISubcategory, IModel, IBrand, IPrice };
const char *const kInventoryColumns[] = {"FIR_CODIGO", "FIR_CATEGORIA", "FIR_DESCRIPCION", "FIR_SUBCATEGORIA",
                                         "FIR_MODELO", "FIR_MARCA",     "FIR_PRECIO"};

// The departments' names by code, read once for the whole listing.
Status departmentNames(Database &db, QHash<QString, QString> &names)
{
    Query q(db);
    if (!q.run(QStringLiteral("SELECT FD_CODIGO, FD_DESCRIPCION FROM datos.SCategoria")))
        return q.lastStatus();
    while (q.next())
        names.insert(q.value(0).toString(), q.value(1).toString());
    return q.lastStatus();
}

} // namespace

SearchStatement existenciaStatement(const CatalogueRequest &request, qint64 deposit)
{
    return StockSearch::statement(deposit, request.options.range.from, request.options.range.to, Database::kDataAlias);
}

SearchStatement inventarioStatement(const CatalogueRequest &request)
{
    SearchConditions where;
    where.range(request.options.range.from, request.options.range.to, QStringLiteral("FIR_CODIGO"),
                QStringLiteral(":desde"), QStringLiteral(":hasta"));
    where.text(request.options.departmentCode, QStringLiteral("FIR_CATEGORIA"), QStringLiteral(":departamento"));
    return where.statement(sqlrows::selectOf(kInventoryColumns, QStringLiteral(" FROM k9RMAInventario WHERE (1 = 1)")),
                           QStringLiteral(" ORDER BY FIR_CODIGO"));
}

LayoutPtr buildExistencia(const CatalogueRequest &request, Database &db, const reports::ReportContext &context,
                          MessageSink &sink)
{
    const qint64 deposit = options().FC_DEPOSITOSERV;
    QList<TExistencia> rows;
    if (const Status s = StockSearch::readRows(db, existenciaStatement(request, deposit), rows); !s) {
        tellFailure(sink, kStockSearchFailed, s);
        return nullptr;
    }
    if (rows.isEmpty()) {
        sink.inform(reports::kNoRows);
        return nullptr;
    }
    QString depositName;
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
    QHash<QString, QString> departments;
    if (const Status s = departmentNames(db, departments); !s) {
        tellFailure(sink, kOpenFailed, s);
        return nullptr;
    }
    QList<reports::ServiceInventoryRow> rows;
    const Status read = readRows(db, inventarioStatement(request), rows, [&departments](const sqlrows::ColumnRow &r) {
        reports::ServiceInventoryRow row;
        row.code = r.text(ICode);
        row.departmentName = departments.value(r.text(IDepartment));
        row.description = r.text(IDescription);
        row.subcategory = r.text(ISubcategory);
        row.model = r.text(IModel);
        row.brand = r.text(IBrand);
        row.price = r.money(IPrice);
        return row;
    });
    if (!read) {
        tellFailure(sink, kOpenFailed, read);
        return nullptr;
    }
    if (rows.isEmpty()) {
        sink.warn(reports::kNoRows);
        return nullptr;
    }
    const CatalogueOptions &o = request.options;
    reports::ServiceInventoryFilters header{o.range.fromName, o.range.toName, o.departmentName};
    if (header.departmentName.isEmpty())
        header.departmentName = departments.value(o.departmentCode);
    return std::make_unique<OwningLayout<reports::Tk9RInventarioGS_Rep, reports::ServiceInventoryRow>>(
        std::move(rows), context, std::move(header));
}

} // namespace k9::catalogue
