#include "reports/catalogue/CatalogueKinds.h"

#include "data/Query.h"
#include "data/RowReader.h"
#include "queries/consultation/ConsultaSearch.h"
#include "service/ServiceSearch.h"
#include "service/ServiceSearchReport.h"
#include "service/SupplierSearch.h"
#include "service/SupplierSearchReport.h"

// The document kinds read through the searches of the consultation and of the service window:
// the general report of receptions (2), the budgets or service orders with their products and
// lines (3) and the service orders sent to one supplier (4). The searches' own messages are
// held back: each kind tells the user its own.

namespace k9::catalogue {

namespace {

const QString kReportError = QStringLiteral("Error al ejecutar el reporte.");
const QString kSupplierError = QStringLiteral("Error al obtener documentos relacionados a terceros.");

// The messages a reused search gives, kept from the user; questions answered No.
class HeldMessages : public ScriptedMessages
{
public:
    HeldMessages() { defaultAnswer = Answer::No; }
    bool failed() const
    {
        for (const Entry &e : entries())
            if (e.kind == MessageKind::Error)
                return true;
        return false;
    }
};

// The catalogue prints the window's caption as the report's title.
reports::ReportContext titled(reports::ReportContext context)
{
    if (context.title.isEmpty())
        context.title = context.caption;
    return context;
}

// ---- Kind 2 -------------------------------------------------------------------------------

// The consultation's criteria from the window: nothing but the document when "RMA :" holds
// one; else the status, payment, contact and approval boxes, "Recibido por" (the employee who
// received each item), the client, both products, the serial and the issue dates.
ConsultaCriteria generalCriteria(const CatalogueRequest &request)
{
    ConsultaCriteria c;
    if (!request.options.rma.trimmed().isEmpty())
        return c;
    const CatalogueFilters &f = request.filters;
    const CatalogueOptions &o = request.options;
    c.employeeCode = f.technicianCode;
    c.employeeName = f.technicianName;
    c.employeeReceivedItems = true;
    c.clientCode = f.clientCode;
    c.clientName = f.clientName;
    c.hostProductCode = f.hostProductCode;
    c.hostProductName = f.hostProductName;
    c.serviceProductCode = f.serviceProductCode;
    c.serviceProductName = f.serviceProductName;
    c.serial = f.serial;
    c.issueFrom = o.from;
    c.issueTo = o.to;
    // CB1-CB8 stand for the same statuses in the same order as the consultation's boxes.
    for (size_t i = 0; i < o.statuses.size(); ++i)
        c.boxes[i] = o.statuses[i];
    c.setBox(ConsultaBox::Contactado, o.contacted);
    c.setBox(ConsultaBox::NoContactado, o.notContacted);
    c.setBox(ConsultaBox::Pagado, o.paid);
    c.setBox(ConsultaBox::NoPagado, o.notPaid);
    c.setBox(ConsultaBox::SinPago, o.noPayment);
    c.setBox(ConsultaBox::Aprobados, o.approved);
    c.setBox(ConsultaBox::PorAprobar, o.toApprove);
    return c;
}

// ---- Kind 3 -------------------------------------------------------------------------------

void applyDocumentFilters(const CatalogueRequest &request, ServiceSearch &search)
{
    const CatalogueFilters &f = request.filters;
    const CatalogueOptions &o = request.options;
    search.setDocs(o.budgets ? SearchDocs::Budgets : SearchDocs::Services);
    search.setOrder(SearchOrder::ByReceivedItem);
    SearchFilters &s = search.filters();
    s.documentKey = f.operationKey;
    s.rma = f.rma;
    s.technician = f.technicianCode;
    s.supplier = f.supplierCode;
    s.hostProduct = f.hostProductCode;
    s.serviceProduct = f.serviceProductCode;
    s.customer = f.clientCode;
    s.serial = f.serial;
    s.emissionFrom = o.from;
    s.emissionTo = o.to;
    s.totalized = o.totalized;
    s.toTotalize = o.toTotalize;
    s.processed = o.approvedOps;
    s.pending = o.pendingOps;
    s.contacted = o.contactedOps;
    s.notContacted = o.notContactedOps;
}

// ---- Kind 4 -------------------------------------------------------------------------------

// The supplier of the options page with its address and phone, both blank when it is not
// among the suppliers. False when it could not be read.
bool supplierCard(const std::shared_ptr<Database> &db, const CatalogueOptions &o, SupplierCard &card)
{
    SupplierSearch lookup(db);
    HeldMessages held;
    {
        MessageSinkGuard guard(&held);
        lookup.chooseSupplier(o.supplierCode);
    }
    if (held.failed())
        return false;
    if (lookup.hasSupplier())
        card = lookup.supplier();
    else
        card = SupplierCard{o.supplierCode.trimmed(), o.supplierName, QString(), QString()};
    return true;
}

} // namespace

LayoutPtr buildGeneral(const CatalogueRequest &request, const std::shared_ptr<Database> &db,
                       const reports::ReportContext &context, MessageSink &sink)
{
    ConsultaSearch search(db);
    search.criteria() = generalCriteria(request);
    HeldMessages held;
    SearchMonitor unattended; // never asks to stop
    search.search(request.options.rma, unattended, held);
    if (held.failed()) {
        sink.error(kReportError);
        return nullptr;
    }
    if (search.documents().isEmpty()) {
        sink.inform(QStringLiteral("Archivo sin información."));
        return nullptr;
    }
    // The layout prints each operation's gross total plus its tax: its stored net total.
    reports::ConsultaFlags flags;
    flags.detailProducts = request.options.detailProducts;
    return std::make_unique<reports::Tk9RMAConsulta_Rep>(titled(context), search.reportFilters(), flags,
                                                         search.documents(), search.items());
}

LayoutPtr buildDocumentos(const CatalogueRequest &request, const std::shared_ptr<Database> &db,
                          const reports::ReportContext &context, MessageSink &sink)
{
    ServiceSearch search(ServiceMode::Service, db);
    applyDocumentFilters(request, search);
    HeldMessages held;
    {
        MessageSinkGuard guard(&held);
        search.search();
    }
    if (held.failed()) {
        sink.error(kReportError);
        return nullptr;
    }
    if (search.result().documents.isEmpty()) {
        sink.inform(QStringLiteral("Archivo sin Información."));
        return nullptr;
    }
    const CatalogueFilters &f = request.filters;
    SearchFilterNames names;
    names.operation = f.operationDocument;
    names.technician = f.technicianName;
    names.supplier = f.supplierName;
    names.hostProduct = f.hostProductName;
    names.serviceProduct = f.serviceProductName;
    names.customer = f.clientName;
    return searchReport(search, names, request.options.detailProducts, request.options.detailItems,
                        titled(context));
}

LayoutPtr buildTerceros(const CatalogueRequest &request, const std::shared_ptr<Database> &db,
                        const reports::ReportContext &context, MessageSink &sink)
{
    const CatalogueOptions &o = request.options;
    if (o.supplierCode.trimmed().isEmpty()) {
        sink.inform(QStringLiteral("Seleccione un tercero."));
        return nullptr;
    }
    SupplierCard supplier;
    if (!supplierCard(db, o, supplier)) {
        sink.error(kSupplierError);
        return nullptr;
    }
    const CatalogueFilters &f = request.filters;
    SupplierSearchFilters filters;
    filters.documentKey = f.operationKey;
    filters.rma = f.rma;
    filters.hostProduct = f.hostProductCode;
    filters.serviceProduct = f.serviceProductCode;
    filters.returnFrom = o.from;
    filters.returnTo = o.to;

    // The rows come by service order first, so "Ordenar Por" (the order's RMA or the return
    // date after it) leaves them as they are.
    SupplierSearchResult result;
    const SearchStatement s = SupplierSearch::statement(supplier.code, filters);
    RowReader q(*db);
    const bool read = q.run(s.sql, s.values) && SupplierSearch::readRows(q, result);
    q.finish();
    if (!read) {
        sink.error(kSupplierError);
        return nullptr;
    }
    if (result.documents.isEmpty()) {
        sink.inform(QStringLiteral("Archivo sin inforomación."));
        return nullptr;
    }
    SupplierFilterNames names;
    names.operation = f.operationDocument;
    names.hostProduct = f.hostProductName;
    names.serviceProduct = f.serviceProductName;
    return supplierSearchReport(supplier, filters, result, names, o.detailItems, titled(context));
}

} // namespace k9::catalogue
