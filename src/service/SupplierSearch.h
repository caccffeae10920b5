#pragma once

#include "core/Records.h"
#include "data/Database.h"
#include "service/SearchConditions.h"
#include "service/ServiceDocument.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The "Terceros" page of the service window without the window: the supplier chosen first,
// the filters, the search of the service orders whose lines went to that supplier, each with
// that supplier's shipment, and the lines of the document clicked. Nothing here writes;
// messages go to messages().

namespace k9 {

// The supplier of ETercero2 as the page shows it.
struct SupplierCard
{
    QString code;    // FP_CODIGO as stored
    QString name;    // FP_DESCRIPCION
    QString address; // FP_DIRECCION1
    QString phone;   // FP_TELEFONO
};

// What the filter fields hold. Empty texts, null dates and a 0 key set no condition.
struct SupplierSearchFilters
{
    qint64 documentKey = 0; // ETDocServ: FRI_AUTOINCREMENT of the service order
    QString rma;            // ETRMA
    QString hostProduct;    // "Inventario k9"
    QString serviceProduct; // "Inventario G&S"
    QDate returnFrom;       // " Fecha Entrega "
    QDate returnTo;
};

// The code filters, for the check of a typed code.
enum class SupplierFilter { Document, Rma, HostProduct, ServiceProduct };

// What one search found: one document per service order (with the supplier's shipment:
// dates, states, responsible's name, detail) and one line per line sent to the supplier;
// lines point at their document by key (ownerKey).
struct SupplierSearchResult
{
    QList<TDoc> documents;
    QList<TPresupuesto> lines;
};

class SupplierSearch
{
public:
    // `db`: a connection on the module directory with the data directory attached.
    explicit SupplierSearch(std::shared_ptr<Database> db);

    // ---- The supplier -------------------------------------------------------------------
    // ETercero2, typed or chosen: found, its card is kept, the result emptied and the
    // filters enabled (the page then searches at once); not found, "Código invalido." and
    // the page cleared (supplier, filters, result). An empty code clears it without a word.
    bool chooseSupplier(const QString &code);
    bool hasSupplier() const { return !m_supplier.code.isEmpty(); }
    const SupplierCard &supplier() const { return m_supplier; }
    // The filters and "&Buscar" wait for a supplier.
    bool filtersEnabled() const { return hasSupplier(); }

    // ---- Filters ------------------------------------------------------------------------
    SupplierSearchFilters &filters() { return m_filters; }
    const SupplierSearchFilters &filters() const { return m_filters; }
    // A code typed in a filter field: what is shown beside it (the document's FRI_DOCUMENTO,
    // the RMA's contact, the product's description), or nothing after "Código invalido.".
    // The document field holds the order's key.
    std::optional<QString> describe(SupplierFilter filter, const QString &code) const;
    // The RMA field's browser over k9Recepcion: states 3 and 4.
    static BrowserFilter rmaBrowserFilter();
    // "Documentos de Servicio" over k9RMAOperaciones: service orders.
    static BrowserFilter documentBrowserFilter();

    // ---- "&Buscar" ----------------------------------------------------------------------
    // The statement of a search for `supplierCode` and its bound values; the columns are
    // read by position (see SupplierSearch.cpp).
    static SearchStatement statement(const QString &supplierCode, const SupplierSearchFilters &filters);
    SearchStatement statement() const { return statement(m_supplier.code, m_filters); }
    // Runs the statement into the result. False without a supplier and on a failure (the
    // engine's message); an empty result is no failure.
    bool search();
    // Fills `result` from an executed statement's rows; false when reading failed.
    static bool readRows(class RowReader &q, SupplierSearchResult &result);
    const SupplierSearchResult &result() const { return m_result; }

    // ---- Lists --------------------------------------------------------------------------
    static QStringList documentColumns();
    static QStringList documentRow(const TDoc &doc);
    static QStringList lineColumns();
    static QStringList lineRow(const TPresupuesto &line);
    // The lines of document `row` (a click on it), numbered from 1 in lineInGroup; their
    // number goes to LNroReg.
    QList<TPresupuesto> documentLines(int row) const;
    // LNroReg after a search: the number of documents.
    QString countText() const { return QString::number(m_result.documents.size()); }

    // ---- "&Cancelar" --------------------------------------------------------------------
    // The supplier, the filters and the lists emptied.
    void cancel();

private:
    std::shared_ptr<Database> m_db;
    SupplierCard m_supplier;
    SupplierSearchFilters m_filters;
    SupplierSearchResult m_result;
};

} // namespace k9
