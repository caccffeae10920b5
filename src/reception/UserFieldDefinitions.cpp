/*
 * Keeps the list of user-defined item field definitions that the configuration editor works on,
 * and writes new definitions to the database. The free helpers clean and check titles, map a type
 * name to its index and column, and pick the next free RMD_ZCAMPO name. UserFieldDefinitions keeps
 * its rows in order: the saved rows first (m_existing of them), then the rows typed since, then a
 * blank row. load() rebuilds that list, store() fills a row and adds a new blank one, and
 * saveNewRows() saves the typed rows one by one from index m_existing, turning each into an
 * existing row. m_changed records unsaved edits for the cancel and close questions.
 */
#include "reception/UserFieldDefinitions.h"

#include "core/Messages.h"
#include "data/Database.h"
#include "data/Query.h"
#include "data/TableUseLock.h"
#include "data/Workspace.h"

#include <QSet>

namespace k9 {

namespace {

// The definitions table, and the item table that gets one new column per definition; every
// generated field name starts with kFieldPrefix.
const QString kDefinitions = QStringLiteral("k9DetalleRecepcionConfig");
const QString kItems = QStringLiteral("k9DetalleRecepcion");
const QString kFieldPrefix = QStringLiteral("RMD_ZCAMPO");
// kTitleLength caps a cleaned title; kTextLength is the column size of an "Alfanumérico" field,
// which userFieldValueLimit also reports.
constexpr int kTitleLength = 30;
constexpr int kTextLength = 40;

// Only the lowercase accented vowels are replaced, each by the plain vowel at the same position in
// the second string, so "Código" becomes "Codigo" while "Á" stays; sameFieldTitle lowercases
// first, so capitals are covered there.
QString plainVowels(QString text)
{
    static const QString accented = QStringLiteral("áéíóú");
    static const QString plain = QStringLiteral("aeiou");
    for (QChar &c : text)
        if (const qsizetype at = accented.indexOf(c); at >= 0)
            c = plain.at(at);
    return text;
}

bool isTitleLetter(QChar c)
{
    // Limited to the Latin-1 range, so "ñ" and accented capitals pass while letters of other
    // scripts fail.
    return c.unicode() <= 0xFF && c.isLetter();
}

} // namespace

const QStringList &userFieldTypes()
{
    static const QStringList types{QStringLiteral("Alfanumérico"), QStringLiteral("Booleano"), QStringLiteral("Fecha"),
                                   QStringLiteral("Memo"), QStringLiteral("Numerico")};
    return types;
}

int userFieldTypeIndex(const QString &typeName)
{
    // indexOf gives -1 for an unknown name, and max turns that into 0, the "Alfanumérico" index.
    return std::max(0, int(userFieldTypes().indexOf(typeName)));
}

FieldDef userFieldColumn(const QString &fieldName, int typeIndex)
{
    // Indices follow the order of userFieldTypes(); index 0 and any other unlisted index give a
    // 40-character string column.
    switch (typeIndex) {
    case 1: return {fieldName, FieldType::Boolean};
    case 2: return {fieldName, FieldType::Date};
    case 3: return {fieldName, FieldType::Memo};
    case 4: return {fieldName, FieldType::Money};
    default: return {fieldName, FieldType::String, kTextLength};
    }
}

int userFieldValueLimit(const QString &typeName)
{
    const FieldDef column = userFieldColumn(QString(), userFieldTypeIndex(typeName));
    // For example, "Alfanumérico" gives index 0, a String of 40 and so 40; "Fecha" gives a Date
    // column and so 0, no limit.
    return column.type == FieldType::String ? column.size : 0;
}

QString cleanFieldTitle(const QString &typed)
{
    QString title;
    // Only the plain space is removed; other whitespace stays and is then rejected by
    // isValidFieldTitle.
    for (QChar c : typed)
        if (c != u' ')
            title += c;
    return plainVowels(title);
}

bool isValidFieldTitle(const QString &title)
{
    // The length is counted on the cleaned title, and the first character must be a letter, so
    // "1Campo" is refused.
    if (title.isEmpty() || title.size() > kTitleLength || !isTitleLetter(title.front()))
        return false;
    for (QChar c : title)
        if (!(isTitleLetter(c) || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    return true;
}

bool sameFieldTitle(const QString &a, const QString &b)
{
    // Both sides are cleaned, lowercased and stripped of accents, so "Código Cliente" and
    // "CODIGOCLIENTE" compare equal.
    return plainVowels(cleanFieldTitle(a).toLower()) == plainVowels(cleanFieldTitle(b).toLower());
}

QString nextUserFieldName(Database &db, Status &status)
{
    // Names are collected uppercased, so they match the uppercase prefix whatever case they are
    // stored in; a column of the item table that has no definition still blocks its name.
    QSet<QString> taken;
    Query q(db);
    status = q.run(QStringLiteral("SELECT FS_CAMPO FROM k9DetalleRecepcionConfig WHERE FS_CAMPO LIKE :pattern"),
                   {{QStringLiteral(":pattern"), kFieldPrefix + u'%'}});
    if (!status)
        return QString();
    while (q.next())
        taken.insert(q.text(QStringLiteral("FS_CAMPO")).toUpper());
    if (status = q.lastStatus(); !status)
        return QString();
    const QStringList columns = columnNames(db, kItems, &status);
    if (!status)
        return QString();
    for (const QString &column : columns)
        taken.insert(column.toUpper());
    // This returns the smallest free n: with RMD_ZCAMPO0 and RMD_ZCAMPO1 taken, the answer is
    // RMD_ZCAMPO2; the set is finite, so the loop ends.
    for (int n = 0;; ++n)
        if (const QString name = kFieldPrefix + QString::number(n); !taken.contains(name))
            return name;
}

UserFieldDefinitions::UserFieldDefinitions(const QString &rmaDir)
    : m_rmaDir(rmaDir.isEmpty() ? paths().DirRMA : rmaDir)
{
    // The blank row exists from construction, so the editor has a row to type into even before
    // load().
    m_rows << UserFieldRow{};
}

bool UserFieldDefinitions::load()
{
    m_rows.clear();
    m_existing = 0;
    m_changed = false;
    bool loaded = false;
    if (const std::shared_ptr<Database> db = Database::shared(m_rmaDir)) {
        Query q(*db);
        if (q.run(QStringLiteral("SELECT * FROM k9DetalleRecepcionConfig"))) {
            while (q.next()) {
                const QString type = q.text(QStringLiteral("FS_TIPO"));
                m_rows << UserFieldRow{q.text(QStringLiteral("FS_TITULO")), q.text(QStringLiteral("FS_MENSAJE")), type,
                                       userFieldTypeIndex(type)};
            }
            loaded = q.lastStatus().isOk();
        }
    }
    // On any failure the rows read so far are dropped, so only the blank row is left rather than a
    // partial list.
    if (!loaded) {
        m_rows.clear();
        messages().error(QStringLiteral("Error al cargar los campos de la tabla \"k9DetalleRecepcionConfig\"."));
    }
    // Every row read counts as existing and is read-only; the blank row goes after them.
    m_existing = int(m_rows.size());
    m_rows << UserFieldRow{};
    return loaded;
}

QString UserFieldDefinitions::countText() const
{
    // One is subtracted for the blank row: two saved rows and one new row, plus the blank row,
    // give "3 Registros".
    return QString::number(m_rows.size() - 1) + QStringLiteral(" Registros");
}

UserFieldDefinitions::TitleCheck UserFieldDefinitions::checkTitle(int row, const QString &typed) const
{
    const QString title = cleanFieldTitle(typed);
    if (title.isEmpty())
        return TitleCheck::Empty;
    if (!isValidFieldTitle(title)) {
        messages().warn(QStringLiteral("Título inválido: solo letras, números y _."));
        return TitleCheck::Invalid;
    }
    // Every other row, not only those above: a new row edited again must not take the title
    // of one typed after it.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (i != row && !m_rows[i].title.isEmpty() && sameFieldTitle(m_rows[i].title, title)) {
            messages().warn(QStringLiteral("Titulo repetido, por favor usar otro titulo."));
            return TitleCheck::Repeated;
        }
    }
    return TitleCheck::Ok;
}

void UserFieldDefinitions::store(int row, const QString &title, const QString &message, int typeIndex)
{
    if (!canEdit(row))
        return;
    // An index out of range falls back to 0, "Alfanumérico", so the stored typeName and typeIndex
    // always agree.
    const int type = typeIndex >= 0 && typeIndex < userFieldTypes().size() ? typeIndex : 0;
    m_rows[row] = UserFieldRow{cleanFieldTitle(title), message, userFieldTypes().at(type), type};
    // Filling the blank last row appends a new blank row, so there is still a row to type into.
    if (row == m_rows.size() - 1)
        m_rows << UserFieldRow{};
    m_changed = true;
}

bool UserFieldDefinitions::confirmSave() const
{
    if (newCount() <= 0) {
        messages().inform(QStringLiteral("No existen registros nuevos."));
        return false;
    }
    // The question asks whether to cancel, so ask answers true for cancel, and its inverse is the
    // go-ahead.
    const bool cancel = messages().ask(
        QStringLiteral("La estructura del archivo será alterada de manera permanente. Si tiene alguna duda acerca de la nueva "
                       "\r\nconfiguración, cancele la operación de inmediato. Desea cancelar la operación?"),
        MessageKind::Warning);
    return !cancel;
}

bool UserFieldDefinitions::saveNewRows(const std::function<void(int, int)> &progress)
{
    const int total = newCount();
    for (int done = 0; done < total; ++done) {
        // The row at m_existing is used each time because every success increments m_existing,
        // which moves the next new row into that index. On a failure, the rows saved before it
        // stay existing, the rest stay new, and m_changed stays set.
        const RowFailure failure = saveRow(m_rows[m_existing]);
        if (failure == RowFailure::Definition) {
            messages().error(QStringLiteral("Error al estructurar al tabla."));
            return false;
        }
        if (failure == RowFailure::Column) {
            messages().error(QStringLiteral("Error al insertar el nuevo campo. Verifique que la tabla no se encuentre abierta."));
            return false;
        }
        ++m_existing;
        if (progress)
            progress(done + 1, total);
    }
    m_changed = false;
    return true;
}

UserFieldDefinitions::RowFailure UserFieldDefinitions::saveRow(const UserFieldRow &row)
{
    // Nobody else may have the item table open while it is rebuilt.
    TableUseLock use;
    // A lock that cannot be taken is reported as a column failure, whose message asks the user to
    // check that the table is not open.
    if (!use.acquire(m_rmaDir, kItems, TableUseLock::Mode::Exclusive))
        return RowFailure::Column;
    // A connection is opened here instead of the shared one that load() uses, so the exclusive
    // transaction runs on a connection of its own.
    const std::shared_ptr<Database> db = Database::open(m_rmaDir, Database::OpenMode::Existing);
    if (!db)
        return RowFailure::Definition;
    Transaction transaction(*db, Transaction::Lock::Exclusive);
    if (!transaction.beginStatus())
        return RowFailure::Column;
    Status status = Status::ok();
    // The name is chosen inside the exclusive transaction, so it reflects the tables as they are
    // while locked.
    const QString field = nextUserFieldName(*db, status);
    if (!status)
        return RowFailure::Definition;
    // The number after the prefix also names the control: RMD_ZCAMPO2 gets FS_NOMCOMP "NO_COMP2",
    // and FS_USACOMP is false because no control shows the field yet.
    const QString number = field.mid(kFieldPrefix.size());
    status = insertRow(*db, kDefinitions,
                       {{QStringLiteral("FS_CAMPO"), field},
                        {QStringLiteral("FS_NOMCOMP"), QStringLiteral("NO_COMP") + number},
                        {QStringLiteral("FS_USACOMP"), false},
                        {QStringLiteral("FS_TITULO"), row.title},
                        {QStringLiteral("FS_MENSAJE"), row.message},
                        {QStringLiteral("FS_TIPO"), row.typeName},
                        {QStringLiteral("FS_LONGITUD"), 0},
                        {QStringLiteral("FS_DECIMAL"), 0},
                        {QStringLiteral("FS_DEFAULTVALUE"), QString()},
                        {QStringLiteral("FS_ITEMS"), QString()},
                        {QStringLiteral("FS_LOOKUPFILE"), QString()},
                        {QStringLiteral("FS_LOOKUPFIELD"), QString()},
                        {QStringLiteral("FS_LOOKUPINDEX"), QString()},
                        {QStringLiteral("FS_LOOKUPORDER"), QString()},
                        {QStringLiteral("FS_LOOKUPFILTER"), QString()}});
    if (!status)
        return RowFailure::Definition;
    // The column is added only after the definition row is inserted, and any return before
    // commit() leaves the row's work uncommitted.
    if (!addColumnByRebuild(*db, kItems, userFieldColumn(field, row.typeIndex), m_probe) || !transaction.commit())
        return RowFailure::Column;
    return RowFailure::None;
}

bool UserFieldDefinitions::confirmCancel() const
{
    // With no changes, nothing is asked and the answer is yes.
    return !m_changed || messages().ask(QStringLiteral("Cancelar sin guardar los cambios?"));
}

bool UserFieldDefinitions::confirmClose() const
{
    return !m_changed || messages().ask(QStringLiteral("Desea salir sin guardar los cambios?"));
}

} // namespace k9
