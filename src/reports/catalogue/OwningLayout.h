#pragma once

#include "reports/ReportBands.h"
#include "reports/ReportHeading.h"

#include <QList>

#include <utility>

// A list layout that reads its rows through a cursor it is given by reference, made to own
// those rows: the catalogue hands the layout over once its rows are read, and the rows go
// with it.

namespace k9::catalogue {

template<typename Cursor>
struct HeldRows
{
    explicit HeldRows(Cursor rows) : cursor(std::move(rows)) {}
    Cursor cursor;
};

// The rows are a base listed before the layout, so they exist before the layout takes its
// cursor and outlive it. `Layout(context, args..., cursor)` is the layout's constructor; the
// cursor is made from the rows given (a list for a ListCursor, or a cursor moved in).
template<typename Layout, typename Cursor>
class CursorOwningLayout : private HeldRows<Cursor>, public Layout
{
public:
    template<typename Rows, typename... Args>
    CursorOwningLayout(Rows &&rows, reports::ReportContext context, Args &&...args)
        : HeldRows<Cursor>(Cursor(std::forward<Rows>(rows)))
        , Layout(std::move(context), std::forward<Args>(args)..., this->cursor)
    {
    }
};

// The usual case: rows held in a list.
template<typename Layout, typename Row>
using OwningLayout = CursorOwningLayout<Layout, reports::ListCursor<Row>>;

} // namespace k9::catalogue
