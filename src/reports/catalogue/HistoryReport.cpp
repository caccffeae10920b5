#include "reports/catalogue/CatalogueKinds.h"

#include "core/Regional.h"
#include "reports/Tk9RHistorial_Rep.h"
#include "service/ProductHistory.h"

// "Historial RMA": the service lines of the serial chosen on the options page (its product and
// inventory too), read by the product history and printed in its layout.

namespace k9::catalogue {

namespace {

const QString kNoSerial = QStringLiteral("Seleccione un serial.");
const QString kSearchFailed = QStringLiteral("Error en la busqueda.");

// Only the serial's product and inventory, and only the filters this kind offers.
void describe(ProductHistory &history, const CatalogueRequest &request)
{
    const CatalogueOptions &o = request.options;
    const CatalogueFilters &f = request.filters;
    HistoryInput &in = history.input();
    in.mode = HistoryMode::BySerial;
    in.serial = o.historySerial;
    in.productCode = o.historyProductCode;
    in.description = o.historyDescription;
    in.fromHost = o.historyFromHost;
    HistoryFilters &filters = history.filters();
    filters.emissionFrom = o.from;
    filters.emissionTo = o.to;
    filters.rma = f.rma.trimmed();
    filters.technicianCode = f.technicianCode.trimmed();
    filters.supplierCode = f.supplierCode.trimmed();
    filters.order = o.orderBy >= 0 && o.orderBy <= int(HistoryOrder::Supplier) ? HistoryOrder(o.orderBy)
                                                                               : HistoryOrder::Rma;
}

reports::HistorialFilters headerOf(const CatalogueRequest &request)
{
    const CatalogueOptions &o = request.options;
    const CatalogueFilters &f = request.filters;
    reports::HistorialFilters h;
    h.productCode = o.historyProductCode;
    h.productName = o.historyDescription;
    h.serial = o.historySerial;
    h.emissionFrom = formatDate(o.from);
    h.emissionTo = formatDate(o.to);
    h.technicianCode = f.technicianCode.trimmed();
    h.technicianName = f.technicianName;
    h.supplierCode = f.supplierCode.trimmed();
    h.supplierName = f.supplierName;
    return h;
}

} // namespace

LayoutPtr buildHistorial(const CatalogueRequest &request, Database &db, const reports::ReportContext &context,
                         MessageSink &sink)
{
    if (request.options.historySerial.trimmed().isEmpty()) {
        sink.inform(kNoSerial);
        return nullptr;
    }
    // The history shares the connection for the time of the reading only.
    ProductHistory history(std::shared_ptr<Database>(&db, [](Database *) {}));
    describe(history, request);
    if (!history.read()) {
        sink.error(kSearchFailed);
        return nullptr;
    }
    if (history.rows().isEmpty()) {
        sink.inform(reports::kNoRows);
        return nullptr;
    }
    return std::make_unique<reports::Tk9RHistorial_Rep>(context, headerOf(request), history.rows());
}

} // namespace k9::catalogue
