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

// The criteria of the outside-repairs report as its filter lines print them; a line shows
// when its code (or, for the texts without a code, its text) is given.
struct ConsultaTerFilters
{
    QString thirdPartyCode;
    QString thirdPartyName;
    QString address;         // FP_DIRECCION1; blank when the third party was not found
    QString phone;           // FP_TELEFONO; likewise
    QString operationNumber; // the service document
    QString hostProductCode;
    QString hostProductName;
    QString serviceProductCode;
    QString serviceProductName;
    QString returnFrom;      // "dd/mm/yyyy"
    QString returnTo;
    QString departureFrom;
    QString departureTo;
};

struct ConsultaTerFlags
{
    bool detailItems = false; // "Detallar Items": the lines of each order
    bool signatures = false;  // the "Responsable" and "Recibido por" captions at the end
};

// Service orders sent to an outside party, with their lines and the shipment's detail. An
// order row holds the shipment's dates and states (TDoc::departureDate, returnDate,
// departureState, returnState), the responsible employee's name, the order's net total and
// the shipment's detail (TDoc::shipmentDetail); lines are found by the order's key
// (TPresupuesto::ownerKey == TDoc::key). The detail is a memo below the order's lines: its
// band grows with it and is never cut; an order without detail has no detail band.
class Tk9RConsultaTer_Rep : public RowListLayout<TDoc>
{
public:
    static constexpr double kOrderHeight = 18;
    static constexpr double kCaptionsHeight = 17;
    static constexpr double kLineHeight = kRowHeight;
    static constexpr double kDetailHeight = kRowHeight; // before the memo grows
    static constexpr double kSummaryHeight = 64;

    Tk9RConsultaTer_Rep(ReportContext context, ConsultaTerFilters filters, ConsultaTerFlags flags,
                        std::unique_ptr<RowCursor<TDoc>> orders, const QList<TPresupuesto> &lines);
    Tk9RConsultaTer_Rep(ReportContext context, ConsultaTerFilters filters, ConsultaTerFlags flags,
                        const QList<TDoc> &orders, const QList<TPresupuesto> &lines);

    QList<FilterLine> filterLines() const override;
    static QList<Column> orderColumns();
    static QList<Column> lineColumns();

protected:
    QList<Column> columns() const override { return orderColumns(); }
    // An order band (the only one that steps the progress), its lines with "Detallar Items",
    // and its detail memo when it has one.
    QList<ReportBand> bandsOf(const TDoc &order) override;
    std::optional<ReportBand> summaryBand() override;

private:
    ReportBand orderBand(const TDoc &order) const;
    ReportBand lineBand(const TPresupuesto &line) const;
    ReportBand detailBand(const TDoc &order) const;

    ConsultaTerFilters m_filters;
    ConsultaTerFlags m_flags;
    RowsByOwner<TPresupuesto> m_lines;

    Money m_total;
};

} // namespace k9::reports
