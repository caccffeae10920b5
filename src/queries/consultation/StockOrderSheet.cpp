/*
 * Keeps the rows of the stock order sheet and fills its row editor from the stock search. The list
 * ends in one input row with row state -1: the constructor starts with only that row, confirming
 * it turns it into a filled row (state 0) and appends a fresh one, and remove() refuses it, so
 * filledCount() is the size minus one. entryFor reads a product and its deposit stock through the
 * shared StockSearch; entryOf copies a stored row back into the editor.
 */
#include "queries/consultation/StockOrderSheet.h"

#include "core/Messages.h"

namespace k9 {

namespace {

QString editorFigure(bool decimalStock, Money value)
{
    TExistencia row;
    row.decimalStock = decimalStock;
    const QString text = StockSearch::figureText(row, value);
    // figureText formats from a row, so a blank row carrying only the decimal flag is built; an
    // empty figure shows as "0".
    return text.isEmpty() ? QStringLiteral("0") : text;
}

} // namespace

QString OrderEntry::stockText() const
{
    return editorFigure(decimalStock, stock);
}

QString OrderEntry::detailedText() const
{
    return editorFigure(decimalStock, detailedStock);
}

OrderSheet::OrderSheet(const StockSearch &search) : m_search(search), m_rows{inputRowObject()} {}

TExistencia OrderSheet::inputRowObject()
{
    TExistencia row;
    row.rowState = -1;
    return row;
}

OrderEntry OrderSheet::entryFor(const QString &code) const
{
    OrderEntry entry;
    bool failed = false;
    const std::optional<StockProduct> product = m_search.product(code.trimmed(), &failed);
    // A missing product or a failed stock read both give an empty entry, whose empty code makes
    // confirm() answer NoCode.
    if (!product)
        return entry;
    const std::optional<ProductStock> stock = m_search.stockOf(product->code);
    if (!stock)
        return entry;
    entry.code = product->code;
    entry.description = product->description;
    entry.decimalStock = product->decimalStock;
    entry.stock = stock->stock;
    entry.detailedStock = stock->detailedStock;
    return entry;
}

OrderEntry OrderSheet::entryOf(int row) const
{
    OrderEntry entry;
    if (row < 0 || row >= m_rows.size())
        return entry;
    const TExistencia &r = m_rows[row];
    entry.code = r.code;
    entry.description = r.description;
    entry.stock = r.stock;
    entry.detailedStock = r.detailedStock;
    entry.decimalStock = r.decimalStock;
    return entry;
}

OrderSheet::Confirm OrderSheet::confirm(int row, const OrderEntry &entry, Money quantity)
{
    if (row < 0 || row >= m_rows.size() || entry.code.isEmpty())
        return Confirm::NoCode;
    // Only filled rows are compared and the confirmed row is skipped, so confirming a row again
    // with its own code is allowed.
    for (int i = 0; i < filledCount(); ++i) {
        if (i != row && m_rows[i].code == entry.code) {
            messages().inform(QStringLiteral("Ítem ya introducido."));
            return Confirm::Duplicate;
        }
    }
    const Money most = Money::fromUnits(qint64(kMaxQuantity));
    TExistencia &r = m_rows[row];
    r.code = entry.code;
    r.description = entry.description;
    r.stock = entry.stock;
    r.detailedStock = entry.detailedStock;
    r.decimalStock = entry.decimalStock;
    // The quantity is capped at kMaxQuantity, then rounded half up to the product's decimals:
    // 2.345 becomes 2.35 with decimal stock, 2.5 becomes 3 without.
    r.quantity = qMin(quantity, most).roundedHalfUp(entry.decimals());
    const bool wasInput = r.rowState == -1;
    r.rowState = 0;
    if (!wasInput)
        return Confirm::Done;
    m_rows << inputRowObject();
    return Confirm::Appended;
}

OrderSheet::Remove OrderSheet::remove(int row)
{
    if (row < 0 || row >= m_rows.size()) {
        messages().inform(QStringLiteral("Seleccione un ítem a borrar."));
        return Remove::NoRow;
    }
    // Refusing the input row keeps the sheet's trailing input row in place.
    if (isInputRow(row))
        return Remove::InputRow;
    m_rows.removeAt(row);
    return Remove::Removed;
}

} // namespace k9
