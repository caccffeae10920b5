#pragma once

#include "core/Money.h"
#include "reports/RowListLayout.h"

#include <QString>

namespace k9::reports {

// A product of the service inventory (k9RMAInventario) with its department's name.
struct ServiceInventoryRow
{
    QString code;           // FIR_CODIGO
    QString departmentName; // FD_DESCRIPCION of SCategoria for FIR_CATEGORIA; empty when missing
    QString description;    // FIR_DESCRIPCION
    QString subcategory;    // FIR_SUBCATEGORIA
    QString model;          // FIR_MODELO
    QString brand;          // FIR_MARCA
    Money price;            // FIR_PRECIO
};

// The names of the chosen range and department; each line prints when its name is neither
// empty nor "..." (the name fields' "nothing chosen").
struct ServiceInventoryFilters
{
    QString fromName;
    QString toName;
    QString departmentName;
};

// The general listing of the service inventory.
class Tk9RInventarioGS_Rep : public RowListLayout<ServiceInventoryRow>
{
public:
    Tk9RInventarioGS_Rep(ReportContext context, ServiceInventoryFilters filters,
                         RowCursor<ServiceInventoryRow> &rows);

protected:
    QList<FilterLine> filterLines() const override;
    QList<Column> columns() const override;
    QList<ReportBand> bandsOf(const ServiceInventoryRow &row) override;

private:
    ServiceInventoryFilters m_filters;
};

} // namespace k9::reports
