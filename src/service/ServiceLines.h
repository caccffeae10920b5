#pragma once

#include "core/Money.h"
#include "core/Records.h"

#include <QList>
#include <QString>

#include <optional>

namespace k9 {

// The two kinds of document the budget/service window edits.
enum class ServiceMode { Budget, Service };

// The line statuses of a mode, index = stored code.
QStringList lineStatusTexts(ServiceMode mode);

// How the line list paints a status: "Aprobado" and "Terminado" green, "No Aprobado" and
// "Parado" red, every other status black.
enum class StatusColour { Black, Green, Red };
StatusColour statusColour(ServiceMode mode, int status);

// What the entry area holds when a line is inserted or a modification accepted.
struct LineEntry
{
    QString technicianCode;
    QString technicianName;     // LTecnico ("..." when none)
    QString partCode;
    QString partDescription;    // LPieza ("..." when none)
    QString service;            // EDescripServ
    QString serviceDetail;
    QString fault;
    QString faultDetail;
    Money price;
    Money cost;                 // of the looked-up part
    bool taxable = true;
    QString partSerial;
    qint64 partSerialKey = -1;
    // The detail selector: shown for parts handled by lots or by sizes and colours.
    bool detailShown = false;
    QString detailCaption;      // "Lote :" or "Tallas&&Colores:"
    bool detailChosen = false;
    QString detail;             // FT_LOTE of the chosen option
    qint64 lotKey = 0;          // FT_LOTEAUTOINCREMENT of the chosen lot
    // Marks of the part in SInventario (all false when the part is not found).
    bool partWithDecimals = false;
    bool serviceItem = false;
};

// The detail check of an insertion: true when no lot or size/colour selector is shown or an
// option is chosen; otherwise "Seleccione " + the caption without its colon + "." ("Seleccione
// Lote.", "Seleccione Tallas&Colores.") and false.
bool detailChosenOrAsk(bool shown, bool chosen, const QString &caption);

// The money a mode shows under the lines; formatted with formatAmount ("%10.2N").
struct ServiceTotals
{
    Money total;                  // LTotal
    Money tax;                    // LIVA
    Money totalWithTax;           // LTotalOperacion
    Money advance;                // LTotalAdelanto
    Money productWithTax;         // LMontoTotal (budget mode)
    Money approvedWithTax;        // LMontoAprobado
    int items = 0;                // LNroReg
};

// A change made in the line status panel.
struct StatusChoice
{
    int status = 0;
    bool outsideParty = false;    // "SI"
    QString supplierCode;
    QString supplierName;         // FP_DESCRIPCION, for a new supplier entry
};

// The received products of a budget or service order and their lines, as the document window
// keeps them: the line commands with their checks and messages, the line statuses, the outside
// suppliers in use and the totals. Every total is summed from the lines (a line's amount is
// service + labour + part price), so no sequence of commands can make them drift.
class ServiceLines
{
public:
    ServiceLines(ServiceMode mode, Money taxRate);

    ServiceMode mode() const { return m_mode; }
    Money taxRate() const { return m_taxRate; }

    // ---- Document -----------------------------------------------------------------------
    // The received items of the RMA; forgets every line, supplier and removed key.
    void setProducts(const QList<TProductos> &products);
    const QList<TProductos> &products() const { return m_products; }
    // A stored document remembers the keys of removed lines and suppliers for its re-save.
    bool isStored() const { return m_stored; }
    void setStored(bool stored) { m_stored = stored; }
    // Totalized, annulled or of an annulled RMA: no line command changes anything.
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }
    Money advance() const { return m_advance; }
    void setAdvance(Money advance) { m_advance = advance; }

    // Lines read from a stored document. Each joins its product by its reception item code
    // (a product code and serial match stands in when the code is 0); lines of no product are
    // dropped. `renumber` numbers the lines 1..n in their order (lines taken from a budget).
    void loadLines(const QList<TPresupuesto> &lines, bool renumber);
    void setSuppliers(const QList<TDetalleTer> &suppliers);

    // ---- Selection (ComboItems) ---------------------------------------------------------
    int selectedProduct() const { return m_selected; }
    void selectProduct(int index); // -1: none
    bool lineCommandsEnabled() const { return m_editable && m_selected >= 0; }

    // ---- Lines --------------------------------------------------------------------------
    const QList<TPresupuesto> &lines() const { return m_lines; }
    // The selected product's lines in order; a row of the line list indexes it.
    QList<TPresupuesto> shownLines() const;
    QList<TPresupuesto> linesOf(int product) const;
    // An empty list shows the single "$" entry.
    bool listIsEmpty() const { return shownLines().isEmpty(); }

    // "&Insertar": the checks in order, then the new line at the end of the product's lines.
    bool insert(const LineEntry &entry);
    // "&Borrar" on a row of the shown lines (-1: none), after the question.
    bool remove(int row);
    // "&Modificar": the line the entry area is filled from, or nothing after the message.
    std::optional<TPresupuesto> beginModify(int row);
    // "&Aceptar" of a modification.
    bool acceptModify(int row, const LineEntry &entry);
    // The detail option a line being modified stands on: the rest of its part description
    // after the part's description and a blank; empty when the line does not begin with it.
    static QString detailOfLine(const TPresupuesto &line, const QString &partDescription);
    // The entry area after an insertion (the technician stays) or after a modification is
    // accepted or cancelled (the technician is emptied too): nothing entered, the fault again
    // the selected product's reported fault.
    LineEntry clearedEntry(const LineEntry &entry, bool keepTechnician) const;
    // "&Guardar" and "&Totalizar" need lines.
    bool hasLines() const { return !m_lines.isEmpty(); }

    // ---- Statuses and suppliers ---------------------------------------------------------
    // The status choice after "NO" is chosen on the supplier choice.
    int statusAfterNoSupplier(int status) const;
    // "&Aceptar" of the supplier panel: false after the message when no code is given.
    static bool acceptSupplierCode(const QString &code);
    // Enter or Down on the status choice: the panel's choices applied to a shown row.
    bool applyStatus(int row, const StatusChoice &choice);
    // "En Espera todos" (0), "Aprobar todos" (1), "Desaprobar todos" (2) on the shown lines.
    bool setShownStatus(int status);
    bool anyShownOutsideParty() const;

    const QList<TDetalleTer> &suppliers() const { return m_suppliers; }
    // The entry at `index` replaced (the supplier entries window's "&Guardar"); its code and
    // count stay those of the lines.
    void setSupplier(int index, const TDetalleTer &entry);
    // Whether a line names `code` as its outside supplier.
    static bool namesSupplier(const TPresupuesto &line, const QString &code);
    // Each entry counts the lines of the whole document that name it; an entry left with none
    // is dropped (and, for a stored document, its row deleted at the save).
    void recountSuppliers();
    // Every line of the document that names `code` takes `status`.
    void setSupplierLinesStatus(const QString &code, int status);
    const QList<qint64> &removedLineKeys() const { return m_removedLineKeys; }
    const QStringList &removedSupplierCodes() const { return m_removedSupplierCodes; }

    // ---- Totals -------------------------------------------------------------------------
    static Money amountOf(const TPresupuesto &line);
    // The line's fields from the entry area (technician, part, service, fault, detail, serial,
    // marks); its status, supplier and numbers stay as they are.
    static void fillFromEntry(TPresupuesto &line, const LineEntry &entry);
    Money documentGross() const;
    Money documentCost() const;
    Money approvedGross() const;
    Money productSubtotal(int product) const;
    Money productApprovedSubtotal(int product) const;
    Money withTax(Money base) const { return base + taxOf(base, m_taxRate); }
    ServiceTotals totals() const;
    // "Faltan": lines not yet finished (every status but "Terminado").
    int unfinishedCount() const;

private:
    int indexOfShown(int row) const;
    void renumberProduct(int product);
    void supplierLineAdded(const QString &code, const QString &name);
    void supplierLineRemoved(const QString &code);
    void dropSupplier(int index);

    ServiceMode m_mode;
    Money m_taxRate;
    Money m_advance;
    bool m_stored = false;
    bool m_editable = true;
    int m_selected = -1;
    QList<TProductos> m_products;
    QList<TPresupuesto> m_lines;
    QList<TDetalleTer> m_suppliers;
    QList<qint64> m_removedLineKeys;
    QStringList m_removedSupplierCodes;
    // Entries dropped since the document was opened: a supplier taken again before the save
    // gets its entry (and so its stored row) back instead of a second row.
    QList<TDetalleTer> m_droppedSuppliers;
};

} // namespace k9
