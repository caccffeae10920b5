#pragma once

#include "queries/consultation/StockSearch.h"

#include <QList>
#include <QString>

// The order sheet of the stock window ("Pedidos") without the window: filled rows followed by
// one empty input row, the product the row editor holds, confirming and deleting rows.
// Nothing is stored; messages go to messages().

namespace k9 {

// What the row editor holds for the code of its combos: the product and its stock in the
// service deposit over all its lots (EExist, EExistD), in the product's format.
struct OrderEntry
{
    QString code;        // the stored code; empty when the code names no product
    QString description; // FI_DESCRIPCION
    Money stock;
    Money detailedStock;
    bool decimalStock = false;

    // The editor's stock fields: the figures trimmed, "0" without stock.
    QString stockText() const;
    QString detailedText() const;
    // Decimals of the quantity field: 2 for decimal stock, else 0.
    int decimals() const { return decimalStock ? 2 : 0; }
};

class OrderSheet
{
public:
    static constexpr double kMaxQuantity = 1000000000;

    explicit OrderSheet(const StockSearch &search);

    // The filled rows, then the input row (row state -1).
    const QList<TExistencia> &rows() const { return m_rows; }
    int inputRow() const { return int(m_rows.size()) - 1; }
    bool isInputRow(int row) const { return row == inputRow(); }
    int filledCount() const { return inputRow(); }
    // LReg2: the number of filled rows.
    QString countText() const { return QString::number(filledCount()); }
    // What "&Imprimir" prints: the filled rows in their order.
    QList<TExistencia> filledRows() const { return m_rows.mid(0, filledCount()); }

    // The editor loaded with `code`, typed or chosen (every change of the code): the stored
    // product with its stock totalled over its lots; a code that names no product gives an
    // empty entry. A failed read is said and gives an empty entry.
    OrderEntry entryFor(const QString &code) const;
    // The editor loaded with row `row`: its code, description, stock and quantity.
    OrderEntry entryOf(int row) const;

    enum class Confirm {
        NoCode,    // empty code: the focus goes back to the code combo
        Duplicate, // "Ítem ya introducido." and the same
        Done,      // the row is filled
        Appended,  // the input row was filled and a new one follows it
    };
    // Enter or Down in the quantity field: row `row` takes `entry` and `quantity` (rounded to
    // the product's decimals, at most kMaxQuantity). Another row holding the same code says
    // "Ítem ya introducido."; the row's own code is allowed.
    Confirm confirm(int row, const OrderEntry &entry, Money quantity);

    enum class Remove { NoRow, InputRow, Removed };
    // "&Borrar" on row `row` (-1: none selected, "Seleccione un ítem a borrar.").
    Remove remove(int row);

private:
    static TExistencia inputRowObject();

    const StockSearch &m_search;
    QList<TExistencia> m_rows;
};

} // namespace k9
