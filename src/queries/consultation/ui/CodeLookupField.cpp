/*
 * Builds one code field of a filter dialog from four widgets (caption, edit, lookup button and
 * name label) and keeps the label in step with the edit. A click on the button and a LeaveWatcher
 * on the edit both run lookUp. lookUp opens the lookup table from the module or data directory,
 * applies the optional filter and passes the typed code to BuscarCodigo. The code that comes back
 * is stored through set, which also clears the watcher's edited mark, and chosen is emitted when a
 * code was kept. The label shows kDots whenever there is no name, and nameText turns that back
 * into an empty string.
 */
#include "queries/consultation/ui/CodeLookupField.h"

#include "data/Table.h"
#include "data/TableHelpers.h"
#include "data/Workspace.h"
#include "queries/Lookup.h"
#include "reception/ui/ReceptionWidgets.h"

namespace k9 {

using namespace receptionui;

namespace {

// The placeholder shown in the name label; nameText treats a label holding exactly this text as
// having no name.
const QString kDots = QStringLiteral("...");

} // namespace

CodeLookupField::CodeLookupField(const QString &fieldName, const QString &caption, int maxLength, CodeLookup lookup,
                                 std::function<BrowserRunner &()> runner, QWidget *parent)
    : QObject(parent), m_lookup(std::move(lookup)), m_runner(std::move(runner))
{
    // The first two characters of fieldName are dropped and the rest names the other widgets, e.g.
    // "EFCliente" gives "Cliente", hence "AtachBCliente", "LDescCliente" and "LCliente".
    const QString suffix = fieldName.mid(2);
    m_field = edit(fieldName, maxLength, parent);
    m_button = lookupButton(QStringLiteral("AtachB") + suffix, m_lookup.caption, parent);
    // Without focus the button is skipped when tabbing out of the edit.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_name = label(QStringLiteral("LDesc") + suffix, kDots, parent);
    m_caption = label(QStringLiteral("L") + suffix, caption, parent);
    m_caption->setBuddy(m_field);
    // Leaving the edit runs the typed-code check; set clears the watcher's edited mark after each
    // change it makes.
    m_watcher = new LeaveWatcher(m_field, true, [this] { lookUp(false); });
    connect(m_button, &QPushButton::clicked, this, [this] { lookUp(true); });
}

CodeLookupField::~CodeLookupField() = default;

QString CodeLookupField::code() const
{
    return m_field->text().trimmed();
}

QString CodeLookupField::nameText() const
{
    const QString text = m_name->text();
    // Example: code "12" with label "Taller" gives "Taller"; an empty code, or the label "...",
    // gives an empty string.
    return code().isEmpty() || text == kDots ? QString() : text;
}

void CodeLookupField::set(const QString &code, const QString &name)
{
    m_field->setText(code);
    // An empty code forces the placeholder even when a name is passed, so a name never stands
    // beside an empty field.
    m_name->setText(code.isEmpty() || name.isEmpty() ? kDots : name);
    m_watcher->clearEdited();
}

void CodeLookupField::setVisible(bool visible)
{
    for (QWidget *w : {static_cast<QWidget *>(m_caption), static_cast<QWidget *>(m_field),
                       static_cast<QWidget *>(m_button), static_cast<QWidget *>(m_name)})
        w->setVisible(visible);
}

// The name of the code goes beside it; a code not found is emptied (BuscarCodigo tells why).
void CodeLookupField::lookUp(bool fromButton)
{
    // Leaving an emptied field only clears the name; the button still opens the browser with no
    // code.
    if (!fromButton && code().isEmpty()) {
        clear();
        return;
    }
    Table table;
    // A table that fails to open or is not active ends the lookup, leaving the field and name as
    // they were.
    if (!AbrirTabla(table, m_lookup.table, m_lookup.moduleDir ? paths().DirRMA : paths().DirDatos)
        || !table.isActive())
        return;
    if (!m_lookup.filter.isEmpty())
        table.setFilter(m_lookup.filter, m_lookup.filterValues);
    // BuscarCodigo is handed the label's current text and an empty taken; after it, taken holds
    // the code to keep and name the text to show.
    QString name = m_name->text();
    QString taken;
    BuscarCodigo(m_runner(), name, fromButton ? CodeSender::SearchButton : CodeSender::CodeField, m_field->text(),
                 taken, m_lookup.kind, m_lookup.caption, m_lookup.nameField, m_lookup.indexName, table);
    // A browser closed without a pick leaves the field as it was, whereas from the field an empty
    // result empties it.
    if (fromButton && taken.isEmpty())
        return;
    set(taken, name);
    if (!taken.isEmpty())
        emit chosen();
}

} // namespace k9
