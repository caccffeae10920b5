#pragma once

#include "core/Records.h"
#include "reports/DocumentLayouts.h"
#include "reports/LayoutKit.h"
#include "reports/ReportBands.h"
#include "reports/ReportHeading.h"
#include "reports/RowListLayout.h"

#include <QList>
#include <QString>

#include <memory>

namespace k9::reports {

// The document band's own message when it cannot be filled.
inline const QString kConsultaBandError = QStringLiteral("Error durante la impresión del documento, intente denuevo.");

// The criteria of the consultation as its filter lines print them. A line shows when its code
// (client, employee, both products) or its text (serial, ranges, status, contact, payment
// lines) is given.
struct ConsultaFilters
{
    QString clientCode;
    QString clientName;
    QString employeeCode;
    QString employeeName;
    QString hostProductCode;
    QString hostProductName;
    QString serviceProductCode;
    QString serviceProductName;
    QString serial;
    QString issueRange;    // "01/01/2026 - 31/12/2026", one date, or empty
    QString deliveryRange;
    QString statusText;    // "Pendientes / Recibidos"
    QString contactText;   // "Contactado / No Contactado"
    QString paymentText;   // "Pagados / No Pagados"
};

struct ConsultaFlags
{
    // "Detallar Productos": the items of each document and its amounts.
    bool detailProducts = false;
};

// The documents of the consultation (and of report kind 2), one band per document with its
// items and amounts below it. A document row carries RMA_STATUSDOC in `status`, the payment
// status in `budgetState` (1 "Si", 2 "No") and its operation's amount in `operationTotal` plus
// `operationTax` (the net total and no tax when the caller holds the net total). Items are
// found by their document's RMA_AUTOINC (TProductos::documentKey == TDoc::key), so the order
// of the documents and the items of documents left out do not matter.
class Tk9RMAConsulta_Rep : public RowListLayout<TDoc>
{
public:
    // Document band height without items (cells only) and with them (cells and the items'
    // captions).
    static constexpr double kDocumentHeight = 21;
    static constexpr double kDocumentWithItemsHeight = 38;
    static constexpr double kItemHeight = kRowHeight;
    static constexpr double kAmountsHeight = 22;

    Tk9RMAConsulta_Rep(ReportContext context, ConsultaFilters filters, ConsultaFlags flags,
                       std::unique_ptr<RowCursor<TDoc>> documents, const QList<TProductos> &items);
    Tk9RMAConsulta_Rep(ReportContext context, ConsultaFilters filters, ConsultaFlags flags,
                       const QList<TDoc> &documents, const QList<TProductos> &items);

    // The ten filter lines and the nine columns of the document band.
    QList<FilterLine> filterLines() const override;
    static QList<Column> documentColumns();
    static QList<Column> itemColumns();

protected:
    QList<Column> columns() const override { return documentColumns(); }
    // A document band (the only one that steps the progress), then, with "Detallar
    // Productos", its items and its amounts band.
    QList<ReportBand> bandsOf(const TDoc &doc) override;
    QString bandError() const override { return kConsultaBandError; }

private:
    ReportBand documentBand(const TDoc &doc) const;
    ReportBand itemBand(const TProductos &item) const;
    ReportBand amountsBand(const TDoc &doc) const;

    ConsultaFilters m_filters;
    ConsultaFlags m_flags;
    RowsByOwner<TProductos> m_items;
};

} // namespace k9::reports
