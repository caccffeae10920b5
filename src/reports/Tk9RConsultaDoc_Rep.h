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

// The criteria of the operations report as its filter lines print them; a line shows when its
// code (or, for the texts without a code, its text) is given.
struct ConsultaDocFilters
{
    QString documentCode;       // RMA
    QString operationNumber;    // the budget or service document, FRI_DOCUMENTO
    QString technicianCode;
    QString technicianName;
    QString thirdPartyCode;
    QString thirdPartyName;
    QString hostProductCode;
    QString hostProductName;
    QString serviceProductCode;
    QString serviceProductName;
    QString clientCode;
    QString clientName;
    QString serial;
    QString contactText;        // "Contactados", "Sin Contactar"
    QString documentStatusText; // "Totalizados", "Aprobados"...
    QString dateFrom;           // "dd/mm/yyyy"
    QString dateTo;
};

struct ConsultaDocFlags
{
    // Budgets ("Presupuestos"): lines show A/E/NA and the totals by line state print;
    // otherwise service orders (EE/I/P/T/ET/C, no totals by state).
    bool budgets = false;
    bool detailProducts = false; // "Detallar Productos"
    bool detailItems = false;    // "Detallar Items"
};

// Operations (budgets or service orders) with their products and their lines. Products are
// found by their operation's key (TProductos::documentKey == TDoc::key, FRI_AUTOINCREMENT),
// lines by the operation (TPresupuesto::ownerKey) and the received item they belong to
// (TPresupuesto::itemCode == TProductos::itemKey). An operation row holds FRI_STATUS in
// `status`, FRI_TIPO in `operationType` and the net total in `operationTotal`.
class Tk9RConsultaDoc_Rep : public RowListLayout<TDoc>
{
public:
    static constexpr double kOperationHeight = 18;
    static constexpr double kCaptionsHeight = 17; // a row of captions for the band below
    static constexpr double kProductHeight = kRowHeight;
    static constexpr double kLineHeight = kRowHeight;

    Tk9RConsultaDoc_Rep(ReportContext context, ConsultaDocFilters filters, ConsultaDocFlags flags,
                        std::unique_ptr<RowCursor<TDoc>> operations, const QList<TProductos> &products,
                        const QList<TPresupuesto> &lines);
    Tk9RConsultaDoc_Rep(ReportContext context, ConsultaDocFilters filters, ConsultaDocFlags flags,
                        const QList<TDoc> &operations, const QList<TProductos> &products,
                        const QList<TPresupuesto> &lines);

    QList<FilterLine> filterLines() const override;
    static QList<Column> operationColumns();
    static QList<Column> productColumns();
    static QList<Column> lineColumns();

protected:
    QList<Column> columns() const override { return operationColumns(); }
    // An operation band (the only one that steps the progress), then as the flags ask its
    // products and their lines.
    QList<ReportBand> bandsOf(const TDoc &op) override;
    // "TOTAL :", the totals by line state of budgets, the legend.
    std::optional<ReportBand> summaryBand() override;

private:
    ReportBand operationBand(const TDoc &op) const;
    ReportBand productBand(const TProductos &product, Money total) const;
    ReportBand lineBand(const TPresupuesto &line) const;
    QString lineState(int state) const;

    ConsultaDocFilters m_filters;
    ConsultaDocFlags m_flags;
    RowsByOwner<TProductos> m_products;
    RowsByOwner<TPresupuesto> m_lines;

    // Totals of what was printed: each operation once, each line once.
    Money m_total;
    Money m_approved;
    Money m_waiting;
    Money m_notApproved;
};

} // namespace k9::reports
