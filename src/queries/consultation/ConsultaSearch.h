#pragma once

#include "core/Messages.h"
#include "core/Records.h"
#include "core/SearchMonitor.h"
#include "data/Database.h"
#include "reports/Tk9RMAConsulta_Rep.h"
#include "service/SearchConditions.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

// The consultation of stored receptions without its window: the criteria of the filter
// dialog, the search (documents with the operation their status names, and their items), the
// payment, approval and contact filters, the order of the list, the texts the window shows and
// the values the printed list takes. The report catalogue's document list runs the same search.

namespace k9 {

// The boxes of the filter dialog, CB1 to CB15 in that order.
enum class ConsultaBox : int {
    Pendientes = 0,   // CB1, status 1
    Recibidos,        // CB2, 2
    Presupuestados,   // CB3, 3
    Servicio,         // CB4, 4
    Garantia,         // CB5, 5
    Entregados,       // CB6, 8
    Finalizados,      // CB7, 7
    Anulados,         // CB8, 10
    Contactado,       // CB9
    NoContactado,     // CB10
    Pagado,           // CB11, payment status 1
    NoPagado,         // CB12, 2
    SinPago,          // CB13, 0
    Aprobados,        // CB14 "Aprobados / Finalizados"
    PorAprobar,       // CB15 "Por Aprobar / No Finalizados"
};
inline constexpr int kConsultaBoxes = 15;

// What the window keeps between searches: the filter dialog's values.
struct ConsultaCriteria
{
    QString serial;
    QString employeeCode;
    QString employeeName;
    QString hostProductCode;    // SInventario
    QString hostProductName;
    QString serviceProductCode; // k9RMAInventario
    QString serviceProductName;
    QString clientCode;
    QString clientName;
    QDate issueFrom; // RMA_FECHA; null: not given
    QDate issueTo;
    QDate deliveryFrom; // RMA_FECHADEENTREGA
    QDate deliveryTo;
    // The employee filter names who took the document (RMA_VENDEDOR); the report
    // catalogue's document list asks for who received each item (RMD_EMPRECEPTOR).
    bool employeeReceivedItems = false;
    std::array<bool, kConsultaBoxes> boxes{};

    bool box(ConsultaBox b) const { return boxes[size_t(b)]; }
    void setBox(ConsultaBox b, bool on) { boxes[size_t(b)] = on; }
    // A code, serial or date given, or a box ticked.
    bool active() const;
    void clear() { *this = ConsultaCriteria{}; }
    bool operator==(const ConsultaCriteria &) const = default;
};

// "Filtro activado" or "Filtro no activado".
QString filterStatusText(const ConsultaCriteria &criteria);

// The conditions on the documents and their items: `rma` (a document code) alone when given,
// else the criteria. Every value is bound.
SearchConditions consultaConditions(const QString &rma, const ConsultaCriteria &criteria);

// The statement of a search: one row per item with its document and the operation the
// document's status names, documents in RMA_AUTOINC order. Every value is bound.
SearchStatement consultaStatement(const QString &rma, const ConsultaCriteria &criteria);

// The filters of the walk over the rows: a document is listed when it passes the payment, the
// approval and the contact boxes; its items are kept when it passes payment and contact.
bool consultaItemsKept(const TDoc &doc, const ConsultaCriteria &criteria);
bool consultaListed(const TDoc &doc, const ConsultaCriteria &criteria);

class ConsultaSearch
{
public:
    // `db`: the module connection with the company data directory attached.
    explicit ConsultaSearch(std::shared_ptr<Database> db);

    Database *database() const { return m_db.get(); }
    ConsultaCriteria &criteria() { return m_criteria; }
    const ConsultaCriteria &criteria() const { return m_criteria; }

    // "&Buscar": the documents of `rma` (empty: of the criteria) with their items; a typed
    // document ignores every criterion, the payment, approval and contact boxes too. Between rows a
    // stop request asks "Desea cancelar la busqueda?" (Yes keeps what was found). Nothing found:
    // "No se encontró registro alguno."; a failure: "Error al consultar documentos." and empty
    // lists. Answers whether any document is listed.
    bool search(const QString &rma, SearchMonitor &monitor, MessageSink &sink = messages());
    // "&Cancelar": the lists emptied and every criterion cleared.
    void clear();
    // From how many documents in the company a broad search reads the operations, names and
    // descriptions whole instead of looking each one up (ConsultaOperations.h, ConsultaNames.h).
    void setReadWholeFrom(qint64 documents) { m_readWholeFrom = documents; }

    const QList<TDoc> &documents() const { return m_documents; }
    // Every item of the last search whose document passed the contact and payment filters.
    const QList<TProductos> &items() const { return m_items; }
    QList<TProductos> itemsOf(const TDoc &doc) const;
    // The document at `row` replaced (after a write-back changed it).
    void updateDocument(int row, const TDoc &doc);

    // ---- The list's order ---------------------------------------------------------------
    // A click on the header of `column`: the first after a search sorts descending, each
    // later click the other way, whatever the column.
    void sortBy(int column);
    int sortColumn() const { return m_sortColumn; } // -1: none
    bool descending() const { return m_descending; }

    // ---- Texts ----------------------------------------------------------------------------
    static QStringList documentColumns();
    static QList<double> documentFractions(); // of the list's width
    static QStringList itemColumns();
    static QList<double> itemFractions();
    static QStringList documentRow(const TDoc &doc);
    static QStringList itemRow(const TProductos &item);
    // "Monto Revisión : ", "Monto Servicio : ", "Pago Adelanto : " with the document's amounts,
    // or the zero texts a search starts with without one.
    static QStringList amountTexts(const TDoc *doc);
    // The zero texts "&Cancelar" leaves.
    static QStringList clearedAmountTexts();

    // ---- The printed list ("CONSULTA RMA") -------------------------------------------------
    reports::ConsultaFilters reportFilters() const;

private:
    std::shared_ptr<Database> m_db;
    ConsultaCriteria m_criteria;
    QList<TDoc> m_documents;
    QList<TProductos> m_items;
    int m_sortColumn = -1;
    bool m_descending = true;
    bool m_nextDescending = true;
    qint64 m_readWholeFrom;
};

} // namespace k9
