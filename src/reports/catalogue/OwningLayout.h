#pragma once

#include "reports/ReportBands.h"
#include "reports/ReportHeading.h"

#include <QList>

#include <utility>

// A list layout that reads its rows through a cursor it is given by reference, made to own
// those rows: the catalogue hands the layout over once its rows are read, and the rows go
// with it.

namespace k9::catalogue {

template<typename Row>
struct HeldRows
{
    explicit HeldRows(QList<Row> rows) : cursor(std::move(rows)) {}
    reports::ListCursor<Row> cursor;
};

// The rows are a base listed before the layout, so they exist before the layout takes its
// cursor and outlive it. `Layout(context, args..., cursor)` is the layout's constructor.
template<typename Layout, typename Row>
class OwningLayout : private HeldRows<Row>, public Layout
{
public:
    template<typename... Args>
    OwningLayout(QList<Row> rows, reports::ReportContext context, Args &&...args)
        : HeldRows<Row>(std::move(rows)), Layout(std::move(context), std::forward<Args>(args)..., this->cursor)
    {
    }
};

} // namespace k9::catalogue
