#pragma once

#include "core/Money.h"
#include "core/Records.h"
#include "data/Database.h"
#include "service/ServiceDocument.h"
#include "service/SearchConditions.h"
#include "service/ServiceLines.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

// The "Consulta" page of the budget/service window without the window: the filters, the
// search of stored budgets and service orders ("&Buscar"), the document -> product -> line
// drill-down, the texts of the lists and the "&Atras" / "Ca&ncelar" states. Nothing here
// writes; messages go to messages().

namespace k9 {

// The service window's choice of documents (GBDocs).
enum class SearchDocs { Services, Budgets };

// The order the rows are read in: the Consulta page's (by document, its lines by product and
// serial), or the report catalogue's (by the received item the lines belong to, then by
// document). Documents, products and lines come out grouped either way.
enum class SearchOrder { ByDocument, ByReceivedItem };

// What the filter fields hold. Empty texts, null dates, a 0 key and unticked boxes set no
// condition.
struct SearchFilters
{
    qint64 documentKey = 0;   // EFPresupuesto: FRI_AUTOINCREMENT of the chosen document
    QString rma;              // EFRMA
    QString technician;       // EFTecnico
    QString supplier;         // EFTercero
    QString hostProduct;      // EFProducto ("Inventario k9")
    QString serviceProduct;   // EFProducto2 ("Inventario G&S")
    QString customer;         // EFCliente
    QString serial;           // EFSerial
    QDate emissionFrom;       // EDesde
    QDate emissionTo;         // EHasta
    QDate deliveryFrom;       // GDesde
    QDate deliveryTo;         // GHasta
    bool processed = false;   // "Aprobados" / "Finalizados"
    bool pending = false;     // "Pendientes"
    bool contacted = false;   // "Contactados"
    bool notContacted = false; // "Sin Contactar"
    bool totalized = false;   // "Totalizados"
    bool toTotalize = false;  // "Por Totalizar"
};

// A product found, with the running total of its lines (part prices with tax, each line at
// its own FDI_IVA).
struct SearchProduct
{
    TProductos item;
    Money totalWithTax;
};

// What one search found. Products point at their document by key (item.documentKey); lines
// at their product by index (productIndex) and at their document by key (ownerKey).
struct SearchResult
{
    QList<TDoc> documents;
    QList<SearchProduct> products;
    QList<TPresupuesto> lines;
};

// The products page of one document (double click on a document).
struct DocumentProducts
{
    int document = -1;        // row of the document list
    QList<int> products;      // indexes into SearchResult::products, in list order
    QString itemsText;        // "Items   :         " + their number
    bool totalsShown = false; // "Total+" / "Total Aprob.+" (budget mode)
};

// The lines of one product (click on a product).
struct ProductLines
{
    QList<TPresupuesto> lines; // lineInGroup numbered from 1
    int count = 0;             // LNroReg
    Money total;               // LMontoTotal: part prices with tax
    Money approved;            // LMontoAprobado: the same for lines of status 1
};

class ServiceSearch
{
public:
    enum class Page { Documents, Products };

    // `db`: a connection on the module directory with the data directory attached (the
    // document's database()).
    ServiceSearch(ServiceMode mode, std::shared_ptr<Database> db);

    ServiceMode mode() const { return m_mode; }
    SearchFilters &filters() { return m_filters; }
    const SearchFilters &filters() const { return m_filters; }

    // ---- The service window's choice ----------------------------------------------------
    SearchDocs docs() const { return m_docs; }
    // A choice made also sets the label, the check box and the tenth column to the choice's
    // own texts. The budget window has no choice: it always searches budgets.
    void setDocs(SearchDocs docs)
    {
        m_docs = docs;
        m_docsChosen = true;
    }
    // Whether the search and the document browser look at budgets (type 3) or at service
    // orders (the service kinds 1, 2 and 4).
    bool searchesBudgets() const;
    QString documentLabel() const;    // LOperacion
    QString processedCaption() const; // CheckBProcesados

    // ---- Browsers of the filter fields --------------------------------------------------
    // "Presupuestos" / "Servicios" over k9RMAOperaciones; it fills the field with the key.
    BrowserFilter documentBrowserFilter() const;
    QString documentBrowserTitle() const;
    // The RMA field's browser over k9Recepcion: states 3, 4, 8 and 9.
    static BrowserFilter rmaBrowserFilter();

    // ---- "&Buscar" ----------------------------------------------------------------------
    void setOrder(SearchOrder order) { m_order = order; }
    SearchStatement statement() const;
    // Runs the statement and builds the result; back on the documents page. False on no row
    // ("Archivo sin información.") and on a failure (the engine's message).
    bool search();
    const SearchResult &result() const { return m_result; }
    // LNroReg: the number of documents.
    QString countText() const { return QString::number(m_result.documents.size()); }
    // The document list's rows: one per document, or the single "$" row when none was found
    // (the list is then disabled).
    QList<QStringList> documentRows() const;
    bool documentListEnabled() const { return !m_result.documents.isEmpty(); }
    QStringList documentColumns() const;
    QStringList documentRow(const TDoc &doc) const;
    static QStringList productColumns();
    static QStringList productRow(const TProductos &product);

    // ---- Drill-down ---------------------------------------------------------------------
    // Double click on document `row`: its products page, or false after "No se encontraron
    // ítems relacionados al documento seleccionado.".
    bool openDocument(int row);
    const DocumentProducts &shownDocument() const { return m_shown; }
    // Click on row `row` of the shown products.
    ProductLines productLines(int row) const;
    // The status texts of the lines of a document of `operationType`.
    static QString lineStatusText(int operationType, int status);

    // ---- Page state ---------------------------------------------------------------------
    Page page() const { return m_page; }
    // Filters, dates, check boxes, "&Buscar" and the side bar.
    bool filtersEnabled() const { return m_page == Page::Documents; }
    bool backEnabled() const { return m_page == Page::Products; }
    // "&Atras": back to the document list, the filters enabled again.
    void back();
    // "Ca&ncelar" (and the side bar's "Consulta"): as "&Atras", and the lists, the filter
    // fields, the dates and the first four check boxes emptied.
    void cancel();

private:
    bool build(class RowReader &q);

    ServiceMode m_mode;
    std::shared_ptr<Database> m_db;
    SearchFilters m_filters;
    SearchDocs m_docs = SearchDocs::Services;
    bool m_docsChosen = false;
    SearchOrder m_order = SearchOrder::ByDocument;
    SearchResult m_result;
    DocumentProducts m_shown;
    Page m_page = Page::Documents;
};

} // namespace k9
