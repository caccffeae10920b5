/*
 * Opens a LookupBrowser over a caller's table and turns the user's choice into a code. browse is
 * the shared path of the list lookup and the received-item lookup: it merges the caller's filters,
 * opens the browser, reports each failed opening with a message, runs it through the BrowserRunner
 * and then puts the table back on its primary index. BuscarCodigo sits on top of these for code
 * fields, either through the browser or through a direct key lookup on the table.
 */
#include "queries/Lookup.h"

#include "core/Messages.h"
#include "data/Storage.h"

namespace k9 {

namespace {

const QString kEmptyTable = QStringLiteral("Archivo sin información.");
const QString kNoColumns = QStringLiteral("No existen campos configurados para este usuario.");

QString notFound(const QString &code)
{
    return QStringLiteral("Código  [") + code + QStringLiteral("] ") + QStringLiteral(" no encontrado");
}

// The caller's limit on the rows: a filter set on the table it hands over, together with
// the one it names in the options. Either makes the caller, not the window, own the filtering.
SqlCondition callerFilter(const Table &table, const SqlCondition &named)
{
    // A filter made only of spaces counts as no filter on the table.
    if (table.filter().trimmed().isEmpty())
        return named;
    SqlCondition own{table.filter(), {}};
    // The table's values go through toStorage so they bind like stored values; the named
    // condition's values are used as they are.
    for (const QVariant &v : table.filterValues())
        own.values << toStorage(v);
    if (named.isEmpty())
        return own;
    // Each side is parenthesised so an OR inside either one cannot escape the AND; the values
    // follow the same order as the placeholders, table first.
    return {u'(' + own.sql + QStringLiteral(") AND (") + named.sql + u')', own.values + named.values};
}

LookupResult browse(BrowserRunner &runner, Table &table, const QString &caption, QString &code, int kind,
                    const LookupOptions &options, bool itemSearch)
{
    // Cleared first so every early return leaves the code empty.
    code.clear();
    LookupResult result;
    // The browser reads through the caller's own connection (its attached directories and
    // its transaction included); it does not own it.
    std::shared_ptr<Database> db(std::shared_ptr<Database>(), table.database());
    if (!db || !table.exists()) {
        messages().warn(kEmptyTable);
        return result;
    }
    LookupBrowser browser(kind);
    browser.setCaption(caption);
    LookupOptions opening = options;
    opening.filter = callerFilter(table, options.filter);
    // Every outcome other than Ready shows its message and returns the default result.
    switch (browser.open(db, table.tableName(), opening)) {
    case LookupBrowser::Opened::Ready: break;
    case LookupBrowser::Opened::Empty: messages().warn(kEmptyTable); return result;
    case LookupBrowser::Opened::NoColumns: messages().warn(kNoColumns); return result;
    case LookupBrowser::Opened::Failed: messages().error(browser.openStatus().message()); return result;
    }
    // Runs before the browser is shown, so the user sees the result of the index search on the
    // empty text.
    if (itemSearch)
        browser.search(QString());
    result = runner.run(browser);

    // The table goes back to its primary index, refreshed.
    if (table.isActive()) {
        table.setIndex(QString());
        table.refresh();
    }
    // The received-item lookup answers the product code from the extras instead of the row key.
    if (result.chosen)
        code = itemSearch ? result.extras.productCode : result.code;
    return result;
}

} // namespace

LookupResult BuscarEnLista(BrowserRunner &runner, Table &table, const QString &caption, QString &code, int kind,
                           const LookupOptions &options)
{
    return browse(runner, table, caption, code, kind, options, false);
}

LookupResult BuscarItemRMA(BrowserRunner &runner, Table &table, const QString &caption, QString &code, int kind,
                           const LookupOptions &options)
{
    return browse(runner, table, caption, code, kind, options, true);
}

QString BuscarCodigo(BrowserRunner &runner, QString &label, CodeSender sender, const QString &fieldText, QString &code,
                     int kind, const QString &caption, const QString &descField, const QString &indexName,
                     Table &table)
{
    auto findCode = [&](const QString &value) {
        // An inactive table or an index that cannot be set counts as not found.
        if (!table.isActive() || !table.setIndex(indexName))
            return false;
        return table.findKey({value});
    };
    if (sender == CodeSender::SearchButton) {
        const ListKind *k = listKind(kind);
        // The kind's default caption is used only when the caption is empty and the kind is known;
        // an unknown kind keeps the empty caption.
        const QString title = caption.isEmpty() && k ? k->defaultCaption : caption;
        QString chosen;
        // The result is ignored; the label is left as it was when nothing is chosen or the chosen
        // code is not found by key.
        BuscarEnLista(runner, table, title, chosen, kind);
        code = chosen;
        if (!code.isEmpty() && findCode(code))
            label = table.text(descField);
        return code;
    }
    // Set before the lookup, so the label stays "..." for an empty field and for a code that is
    // not found.
    label = QStringLiteral("...");
    const QString typed = fieldText.trimmed();
    if (typed.isEmpty()) {
        code.clear();
        return code;
    }
    code = typed;
    if (findCode(code)) {
        label = table.text(descField);
        return code;
    }
    messages().warn(notFound(code));
    code.clear();
    return code;
}

} // namespace k9
