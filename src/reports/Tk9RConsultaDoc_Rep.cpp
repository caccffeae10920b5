/*
 * Lays out the document query report. Each operation row yields an operation band, optionally
 * followed by product and budget-line sub-bands, and one summary band closes the report. The
 * constructor groups products and lines by document or owner key, and bandsOf looks both up by the
 * operation's key. bandsOf also accumulates the grand total and the totals per line status, which
 * summaryBand prints, so the summary is meaningful only after every row has passed. m_flags
 * decides which sub-bands and captions appear.
 */
#include "reports/Tk9RConsultaDoc_Rep.h"

#include "core/CodeLists.h"

namespace k9::reports {

namespace {

// Presupuesto prints as PRE, and the Servicio, Garantia and GyS types print as SERV. Any other
// type leaves the cell empty.
QString kindText(int operationType)
{
    switch (operationType) {
    case OperationType::Presupuesto:
        return QStringLiteral("PRE");
    case OperationType::Servicio:
    case OperationType::Garantia:
    case OperationType::GyS:
        return QStringLiteral("SERV");
    default:
        return {};
    }
}

// A row of captions over `columns`, at `top` of a band.
void addCaptions(ReportBand &band, const QList<Column> &columns, double top)
{
    // Each caption is bold and keeps its column's alignment.
    for (const Column &c : columns) {
        ReportLabel caption = textLabel(c.name, c.title, c.left, top, c.width, c.align);
        caption.bold = true;
        band.labels << caption;
    }
    // The rule one unit below the captions runs from the first column's left edge to the last
    // column's right edge. constFirst and constLast need a non-empty column list.
    const Column &last = columns.constLast();
    band.rules << ReportRule{QRectF(columns.constFirst().left, top + kCellHeight + 1,
                                    last.left + last.width - columns.constFirst().left, 0)};
}

} // namespace

Tk9RConsultaDoc_Rep::Tk9RConsultaDoc_Rep(ReportContext context, ConsultaDocFilters filters, ConsultaDocFlags flags,
                                         std::unique_ptr<RowCursor<TDoc>> operations,
                                         const QList<TProductos> &products, const QList<TPresupuesto> &lines)
    : RowListLayout(std::move(context), std::move(operations))
    , m_filters(std::move(filters))
    , m_flags(flags)
    , m_products(products, [](const TProductos &p) { return p.documentKey; })
    , m_lines(lines, [](const TPresupuesto &l) { return l.ownerKey; })
{
}

// This overload wraps an in-memory list in a cursor and delegates to the main constructor.
Tk9RConsultaDoc_Rep::Tk9RConsultaDoc_Rep(ReportContext context, ConsultaDocFilters filters, ConsultaDocFlags flags,
                                         const QList<TDoc> &operations, const QList<TProductos> &products,
                                         const QList<TPresupuesto> &lines)
    : Tk9RConsultaDoc_Rep(std::move(context), std::move(filters), flags, cursorOver(operations), products, lines)
{
}

QList<FilterLine> Tk9RConsultaDoc_Rep::filterLines() const
{
    // Each line passes a text and a code. For RMA, budget number, serial, the two statuses and the
    // dates, the same text serves as both.
    const ConsultaDocFilters &f = m_filters;
    return {
        filterLine(QStringLiteral("LFRMA"), QStringLiteral("RMA              : "), f.documentCode, f.documentCode),
        filterLine(QStringLiteral("LFPresupuesto"), QStringLiteral("Presupuesto   : "), f.operationNumber,
                   f.operationNumber),
        filterLine(QStringLiteral("LFTecnico"), QStringLiteral("Tecnico          : "), f.technicianName,
                   f.technicianCode),
        filterLine(QStringLiteral("LFTercero"), QStringLiteral("Tercero           : "), f.thirdPartyName,
                   f.thirdPartyCode),
        filterLine(QStringLiteral("LFInventarioK9"), QStringLiteral("Inventario k9    : "), f.hostProductName,
                   f.hostProductCode),
        filterLine(QStringLiteral("LFInventarioGS"), QStringLiteral("Inventario G&S : "), f.serviceProductName,
                   f.serviceProductCode),
        filterLine(QStringLiteral("LFCliente"), QStringLiteral("Cliente            : "), f.clientName,
                   f.clientCode),
        filterLine(QStringLiteral("LFSerial"), QStringLiteral("Serial              : "), f.serial, f.serial),
        filterLine(QStringLiteral("LFContacto"), QStringLiteral("Estatus Contacto    : "), f.contactText,
                   f.contactText),
        filterLine(QStringLiteral("LFEstatus"), QStringLiteral("Estatus Documento : "), f.documentStatusText,
                   f.documentStatusText),
        filterLine(QStringLiteral("LFDesde"), QStringLiteral("Fecha Desde  : "), f.dateFrom, f.dateFrom),
        filterLine(QStringLiteral("LFHasta"), QStringLiteral("Fecha Hasta   : "), f.dateTo, f.dateTo),
    };
}

QList<Column> Tk9RConsultaDoc_Rep::operationColumns()
{
    // Every column is given with left 0, and the positions are left to columnsSideBySide.
    return columnsSideBySide({
        {QStringLiteral("QRLabelT1"), QStringLiteral("Tipo"), 0, 34},
        {QStringLiteral("QRLabelT2"), QStringLiteral(" Documento"), 0, 76, HAlign::Left, CellKind::Code},
        {QStringLiteral("QRLabelT3"), QStringLiteral(" RMA"), 0, 60, HAlign::Left, CellKind::Code},
        {QStringLiteral("QRLabelT4"), QStringLiteral(" Nro Pro."), 0, 50, HAlign::Right, CellKind::Number},
        {QStringLiteral("QRLabelT5"), QStringLiteral(" F. Emisión"), 0, 66, HAlign::Left, CellKind::Date},
        {QStringLiteral("QRLabelT6"), QStringLiteral(" F. Entrega"), 0, 66, HAlign::Left, CellKind::Date},
        {QStringLiteral("QRLabelT7"), QStringLiteral(" Contacto"), 0, 72},
        {QStringLiteral("QRLabelT8"), QStringLiteral(" Estatus Contac."), 0, 92},
        {QStringLiteral("QRLabelT9"), QStringLiteral(" Estatus Doc."), 0, 80},
        {QStringLiteral("QRLabelT10"), QStringLiteral(" Apro..."), 0, 42},
        {QStringLiteral("QRLabelT11"), QStringLiteral(" Total"), 0, 80, HAlign::Right, CellKind::Amount},
    });
}

QList<Column> Tk9RConsultaDoc_Rep::productColumns()
{
    return columnsSideBySide(
        {
            {QStringLiteral("QRLabelP1"), QStringLiteral(" Codigo"), 0, 80, HAlign::Left, CellKind::Code},
            {QStringLiteral("QRLabelP2"), QStringLiteral(" Serial"), 0, 110, HAlign::Left, CellKind::Code},
            {QStringLiteral("QRLabelP3"), QStringLiteral(" Descripción"), 0, 210},
            {QStringLiteral("QRLabelP4"), QStringLiteral(" k9"), 0, 28},
            {QStringLiteral("QRLabelP5"), QStringLiteral(" Concepto"), 0, 90},
            {QStringLiteral("QRLabelP6"), QStringLiteral(" Total"), 0, 90, HAlign::Right, CellKind::Amount},
        },
        12);
}

QList<Column> Tk9RConsultaDoc_Rep::lineColumns()
{
    return columnsSideBySide(
        {
            {QStringLiteral("QRLabelD1"), QStringLiteral(" #"), 0, 24, HAlign::Right, CellKind::Number},
            {QStringLiteral("QRLabelD2"), QStringLiteral(" Descripción de servicio"), 0, 160},
            {QStringLiteral("QRLabelD3"), QStringLiteral(" Pieza o Servicio"), 0, 130},
            {QStringLiteral("QRLabelD4"), QStringLiteral(" Monto"), 0, 80, HAlign::Right, CellKind::Amount},
            {QStringLiteral("QRLabelD5"), QStringLiteral(" Estatus"), 0, 56},
            {QStringLiteral("QRLabelD6"), QStringLiteral(" Falla Reportada"), 0, 130},
            {QStringLiteral("QRLabelD7"), QStringLiteral(" Tecnico"), 0, 100},
        },
        24);
}

QList<ReportBand> Tk9RConsultaDoc_Rep::bandsOf(const TDoc &op)
{
    QList<ReportBand> bands;
    // The grand total adds each operation's own total, whether or not any of its products or lines
    // print.
    m_total += op.operationTotal;

    const QList<TProductos> products = m_products.of(op.key);
    const QList<TPresupuesto> lines = m_lines.of(op.key);
    // This marks which lines were printed under a product, so the later pass prints each line only
    // once.
    QList<bool> printed(lines.size(), false);
    // Every line of the operation adds its amount with tax to a status total, whatever the flags
    // say. Statuses other than the three listed count towards none.
    for (const TPresupuesto &line : lines) {
        const Money amount = lineAmountWithTax(line.partPrice, line.taxPercent);
        switch (line.status) {
        case BudgetLineStatus::Aprobado: m_approved += amount; break;
        case BudgetLineStatus::EnEspera: m_waiting += amount; break;
        case BudgetLineStatus::NoAprobado: m_notApproved += amount; break;
        default: break;
        }
    }

    bands << operationBand(op);
    if (m_flags.detailProducts) {
        for (const TProductos &product : products) {
            Money total;
            QList<ReportBand> lineBands;
            // A product takes the lines whose itemCode equals its itemKey. Its band shows their
            // taxed sum even when the line bands are not printed, and a line matching two products
            // counts under both.
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (lines[i].itemCode != product.itemKey)
                    continue;
                total += lineAmountWithTax(lines[i].partPrice, lines[i].taxPercent);
                printed[i] = true;
                lineBands << lineBand(lines[i]);
            }
            // The line bands are collected before the product band is added, because that band
            // needs their total, yet they print after it.
            bands << productBand(product, total);
            if (m_flags.detailItems)
                bands << lineBands;
        }
    }
    // Lines not under a printed product (products not detailed, or a line whose item is not
    // among the products) still print under their operation.
    if (m_flags.detailItems) {
        // With products detailed, only the lines matched to no product remain here. Without
        // products, every line follows its operation band directly.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!printed[i])
                bands << lineBand(lines[i]);
        }
    }
    return bands;
}

ReportBand Tk9RConsultaDoc_Rep::operationBand(const TDoc &op) const
{
    ReportBand band;
    band.kind = BandKind::Detail;
    band.name = QStringLiteral("QROperacion");
    band.height = kOperationHeight;
    // The operation band sets stepsProgress; the product and line bands built here leave it
    // untouched.
    band.stepsProgress = true;
    const QList<Column> c = operationColumns();
    band.labels = {
        cellLabel(c[0], kindText(op.operationType)),
        cellLabel(c[1], op.operationNumber),
        cellLabel(c[2], op.receptionNumber),
        cellLabel(c[3], QString::number(op.itemCount), qint64(op.itemCount)),
        cellLabel(c[4], reportDate(op.issueDate), dateValue(op.issueDate)),
        cellLabel(c[5], reportDate(op.deliveryDate), dateValue(op.deliveryDate)),
        cellLabel(c[6], op.contact),
        cellLabel(c[7], op.contacted ? QStringLiteral("Contactado") : QStringLiteral("No Contactado")),
        cellLabel(c[8], operationStatusText(op.status)),
        cellLabel(c[9], op.approved ? QStringLiteral("SI") : QStringLiteral("NO")),
        cellLabel(c[10], amountText(op.operationTotal), moneyValue(op.operationTotal)),
    };
    // The captions of the band that follows: products when detailed, else the lines.
    if (m_flags.detailProducts)
        addCaptions(band, productColumns(), kOperationHeight);
    else if (m_flags.detailItems)
        addCaptions(band, lineColumns(), kOperationHeight);
    // The captions sit at kOperationHeight, below the operation cells, so the band grows by
    // kCaptionsHeight to hold them.
    if (m_flags.detailProducts || m_flags.detailItems)
        band.height += kCaptionsHeight;
    return band;
}

ReportBand Tk9RConsultaDoc_Rep::productBand(const TProductos &product, Money total) const
{
    ReportBand band;
    band.kind = BandKind::SubDetail;
    band.name = QStringLiteral("QRProducto");
    band.height = kProductHeight;
    const QList<Column> c = productColumns();
    band.labels = {
        cellLabel(c[0], product.productCode),
        cellLabel(c[1], product.serial),
        cellLabel(c[2], product.description),
        cellLabel(c[3], product.fromHost ? QStringLiteral("SI") : QStringLiteral("NO")),
        cellLabel(c[4], reasonText(product.reasonCode)),
        cellLabel(c[5], amountText(total), moneyValue(total)),
    };
    // When lines are detailed, each product band carries the line captions below its own cells, so
    // every product's lines get a header.
    if (m_flags.detailItems) {
        addCaptions(band, lineColumns(), kProductHeight);
        band.height += kCaptionsHeight;
    }
    return band;
}

QString Tk9RConsultaDoc_Rep::lineState(int state) const
{
    // m_flags.budgets chooses between the budget wording and the service wording for the short
    // status text.
    return m_flags.budgets ? budgetLineStateShort(state) : serviceLineStateShort(state);
}

ReportBand Tk9RConsultaDoc_Rep::lineBand(const TPresupuesto &line) const
{
    ReportBand band;
    band.kind = BandKind::SubDetail;
    band.name = QStringLiteral("QRLinea");
    band.height = kLineHeight;
    const QList<Column> c = lineColumns();
    const Money amount = lineAmountWithTax(line.partPrice, line.taxPercent);
    // The part shows its description, or its code when the description is empty.
    const QString part = line.partDescription.isEmpty() ? line.partCode : line.partDescription;
    band.labels = {
        cellLabel(c[0], QString::number(line.lineNumber), qint64(line.lineNumber)),
        cellLabel(c[1], line.service),
        cellLabel(c[2], part),
        cellLabel(c[3], amountText(amount), moneyValue(amount)),
        cellLabel(c[4], lineState(line.status)),
        cellLabel(c[5], line.fault),
        cellLabel(c[6], line.technicianName),
    };
    return band;
}

// This band is built from the totals that bandsOf accumulated over all the rows.
std::optional<ReportBand> Tk9RConsultaDoc_Rep::summaryBand()
{
    ReportBand band;
    band.kind = BandKind::Summary;
    band.name = QStringLiteral("QRResumen");
    // The rule is 740 units wide, the same width the legend is given below.
    band.rules << ReportRule{QRectF(0, 1, 740, 0)};
    band.labels << captionedAmount(QStringLiteral("LTotal"), QStringLiteral("TOTAL :"), m_total, 540, 80, 120, 4);

    const struct
    {
        const char *name;
        QString caption;
        Money amount;
    } byState[] = {
        {"LTotalAprobados", QStringLiteral("Total Aprobados      :"), m_approved},
        {"LTotalEnEspera", QStringLiteral("Total En Espera        :"), m_waiting},
        {"LTotalNoAprobados", QStringLiteral("Total No Aprobados :"), m_notApproved},
    };
    double top = 4;
    // The three status totals stack one kRowHeight apart from top 4. Their labels are always added
    // but are enabled only when m_flags.budgets is set.
    for (const auto &s : byState) {
        QList<ReportLabel> labels =
            captionedAmount(QString::fromLatin1(s.name), s.caption, s.amount, 0, 140, 100, top);
        for (ReportLabel &l : labels)
            l.enabled = m_flags.budgets;
        band.labels << labels;
        top += kRowHeight;
    }
    // With budgets, the legend goes 4 units below the third total (4 + 3 × kRowHeight + 4).
    // Otherwise it sits at 4 + kRowHeight + 4, closer to the top.
    const double legendTop = m_flags.budgets ? top + 4 : 4 + kRowHeight + 4;
    band.labels << textLabel(QStringLiteral("LLeyenda"), m_flags.budgets ? kBudgetLegend : kServiceLegend, 0,
                             legendTop, 740);
    // The band ends one row and 2 units below the top of the legend.
    band.height = legendTop + kRowHeight + 2;
    return band;
}

} // namespace k9::reports
