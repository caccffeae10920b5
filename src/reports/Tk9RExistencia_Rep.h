#pragma once

#include "core/Money.h"
#include "reports/RowListLayout.h"

#include <QString>

namespace k9 {

// One product's stock in the service deposit (a row of the stock list or of the order sheet).
struct TExistencia
{
    QString code;        // FT_CODIGOPRODUCTO, or the code chosen on the order sheet
    QString description; // FI_DESCRIPCION (+ " - " + lot), or "NO ENCONTRADA"
    Money stock;         // FT_EXISTENCIA (or its sum)
    Money detailedStock; // FT_EXISTENCIADETALLADA (or its sum)
    Money quantity;      // ordered quantity (order sheet only)
    int rowState = 0;    // -1 the order sheet's empty input row, 0 a filled row
    bool decimalStock = false; // FI_EXISTDECIMAL: figures with two decimals, else none

    bool operator==(const TExistencia &) const = default;
};

} // namespace k9

namespace k9::reports {

// The stock of the service deposit, or an order sheet with the stock beside each quantity.
// Figures print "%10.2N" for products with decimal stock, "%10.0N" for the others. Without the
// order flag there is no " Cantidad" column and the two stock columns are wider.
class Tk9RExistencia_Rep : public RowListLayout<TExistencia>
{
public:
    Tk9RExistencia_Rep(ReportContext context, QString depositName, bool withOrder, RowCursor<TExistencia> &rows);

    // A figure of a row as printed.
    static QString figureText(const TExistencia &row, Money value);

protected:
    QList<FilterLine> filterLines() const override;
    QList<Column> columns() const override;
    QList<ReportBand> bandsOf(const TExistencia &row) override;

private:
    QString m_depositName;
    bool m_withOrder = false;
};

} // namespace k9::reports
