#pragma once

#include "core/Records.h"
#include "reports/Tk9RConsultaTer_Rep.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The supplier entries of an open service order as "Detalle Items Terceros" edits them,
// without the window: the provisional dispatch number, the selector, the shown fields,
// "&Guardar" into the entry, the line statuses on closing and the dispatch note. Nothing here
// writes to the database; the document's save stores the entries.
namespace k9 {

class ServiceDocument;

// What the window shows of one entry.
struct SupplierEntryView
{
    QString dispatchNumber;
    QString responsible;      // FTR_RESPONSABLE
    QString responsibleName;  // FV_DESCRIPCION; "..." when there is none
    QDate departure;          // null: not set
    QDate returned;
    int departureState = 0;   // ShipmentDepartureState
    int returnState = 0;      // ShipmentReturnState
    QString detail;
    int itemCount = 0;
};

class SupplierEntries
{
public:
    explicit SupplierEntries(ServiceDocument &document);

    // Opening the window: every entry counts the document's lines that name its supplier (an
    // entry with none is dropped), and each entry without a dispatch number gets the
    // document's provisional one: the one given before in this document, else FC_TERCEROS + 1
    // padded to 8, kept in the header for the save. The first entry is selected. False, after
    // the engine's message, when the counter cannot be read.
    bool open();

    int count() const;
    // Supplier code, "-" and supplier name, one per entry.
    QStringList selectorTexts() const;
    int selected() const { return m_selected; }
    void select(int index);
    // The selected entry's fields (an empty view when none is selected).
    SupplierEntryView shown() const;
    // "Nro. Items : " and the count.
    static QString itemsText(int count);
    // FV_DESCRIPCION of employee `code`, read quietly; "..." for an empty code or one not found.
    QString employeeName(const QString &code) const;

    // "&Guardar": the shown responsible, dates (those filled), states and detail go into the
    // selected entry.
    void save(const SupplierEntryView &view);
    // Closing ("&Salir"): for every entry, each line of the order that names its supplier
    // takes the entry's status, when it gives one (see statusOf). Nothing changes in a
    // document whose lines are closed.
    void close();
    // The line status an entry gives its lines: sent and awaited, "En Tercero"; received back,
    // "Terminado"; none otherwise.
    static std::optional<int> statusOf(const TDetalleTer &entry);

    // The lines of the order sent to the supplier of entry `index`.
    QList<TPresupuesto> linesOf(int index) const;
    // "&D. Salida": the dispatch note ("TERCEROS RMA") of the selected entry: the order with
    // the entry's dates, states, responsible's name and detail, its lines (first tax rate) and
    // the signature captions. Null when no entry is selected.
    std::unique_ptr<reports::Tk9RConsultaTer_Rep>
    dispatchNote(const QDateTime &printedAt = QDateTime::currentDateTime()) const;

private:
    ServiceDocument &m_document;
    int m_selected = -1;
};

} // namespace k9
