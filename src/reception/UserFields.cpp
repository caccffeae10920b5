/*
 * Reads and updates the user-defined item field definitions in k9DetalleRecepcionConfig, and
 * converts between stored column values and the text of the controls that show them. A
 * definition's control kind is its own controlKind or, when that is -1, the default for its type
 * name. storedValueText turns a stored value into the text for that kind, and the ...FromValue
 * helpers turn such text back into a control's state.
 */
#include "reception/UserFields.h"

#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Query.h"

namespace k9 {

QList<UserFieldDefinition> loadUserFieldDefinitions(const QString &rmaDir)
{
    Status status = Status::ok();
    const std::shared_ptr<Database> db = Database::shared(rmaDir);
    QList<UserFieldDefinition> definitions;
    if (db)
        definitions = readUserFieldDefinitions(*db, status);
    // A missing database and a failed read give the same message; in the first case the list is
    // empty.
    if (!db || !status)
        messages().error(QStringLiteral("Error al intentar cargar los campos nuevos."));
    return definitions;
}

QList<UserFieldDefinition> readUserFieldDefinitions(Database &db, Status &status)
{
    QList<UserFieldDefinition> definitions;
    Query q(db);
    if (!q.run(QStringLiteral("SELECT * FROM k9DetalleRecepcionConfig WHERE (FS_CAMPO LIKE :pattern) "),
               {{QStringLiteral(":pattern"), QStringLiteral("RMD_ZCAMPO%")}})) {
        // Only a query that fails to run sets status, and definitions stays empty in that case.
        status = q.lastStatus();
        return definitions;
    }
    while (q.next()) {
        UserFieldDefinition d;
        d.field = q.text(QStringLiteral("FS_CAMPO"));
        d.control = q.text(QStringLiteral("FS_NOMCOMP"));
        d.inUse = q.boolean(QStringLiteral("FS_USACOMP"));
        d.title = q.text(QStringLiteral("FS_TITULO"));
        d.message = q.text(QStringLiteral("FS_MENSAJE"));
        d.type = q.text(QStringLiteral("FS_TIPO"));
        definitions << d;
    }
    return definitions;
}

namespace {

Status setFieldControl(Database &db, const QString &field, const QString &control, bool inUse)
{
    // The positional values bind in the order control, inUse, field.
    return db.exec(QStringLiteral("UPDATE k9DetalleRecepcionConfig SET FS_NOMCOMP = ?, FS_USACOMP = ? WHERE FS_CAMPO = ?"),
                   {control, inUse, field});
}

} // namespace

Status markUserFieldPlaced(Database &db, const QString &field, const QString &control)
{
    return setFieldControl(db, field, control, true);
}

Status markUserFieldRemoved(Database &db, const QString &field)
{
    return setFieldControl(db, field, QString(), false);
}

int defaultControlKind(const QString &type)
{
    if (type == u"Numerico")
        return ControlKind::NumberEdit;
    if (type == u"Fecha")
        return ControlKind::DateEdit;
    if (type == u"Booleano")
        return ControlKind::CheckBox;
    if (type == u"Memo")
        return ControlKind::Memo;
    return ControlKind::Edit;
}

int UserFieldDefinition::kind() const
{
    return controlKind >= 0 ? controlKind : defaultControlKind(type);
}

bool kindHoldsValue(int kind)
{
    // True for the kinds numbered from Edit to Memo inclusive.
    return kind >= ControlKind::Edit && kind <= ControlKind::Memo;
}

QString storedValueText(const QVariant &stored, int kind, const QString &type)
{
    // A check box never set is unchecked: "0", which the save stores back as false.
    if (kind == ControlKind::CheckBox)
        return stored.isValid() && !stored.isNull() && stored.toLongLong() != 0 ? QStringLiteral("1") : QStringLiteral("0");
    // For every kind other than a check box, a null or absent value shows as empty.
    if (!stored.isValid() || stored.isNull())
        return QString();
    const bool amountColumn = type == u"Numerico";
    switch (kind) {
    case ControlKind::NumberEdit:
        // The column keeps a raw integer amount; Money::fromRaw reads it, and it is shown with the
        // regional number of decimals.
        return formatAmountTrimmed(Money::fromRaw(stored.toLongLong()), regional().amountDecimals);
    case ControlKind::DateEdit:
        // Only the first ten characters, the ISO date part, are read, so a stored time part is
        // ignored.
        return formatDate(QDate::fromString(stored.toString().left(10), Qt::ISODate));
    case ControlKind::ComboBox:
    case ControlKind::RadioGroup:
        // A "Numerico" column keeps an index as a raw amount, so the index comes back as its whole
        // units.
        return amountColumn ? QString::number(Money::fromRaw(stored.toLongLong()).truncatedUnits()) : stored.toString();
    default:
        return stored.toString();
    }
}

Money numberFromValue(const QString &text)
{
    // The text is parsed the way a number edit's value is stored; text that does not read gives an
    // empty Money.
    const QVariant v = storedFieldValue({QString(), ControlKind::NumberEdit, text, QString()});
    return v.isValid() ? v.value<Money>() : Money();
}

int indexFromValue(const QString &text)
{
    bool ok = false;
    const int index = text.trimmed().toInt(&ok);
    // " 3 " gives 3, and "abc" gives 0.
    return ok ? index : 0;
}

bool itemCheckFromValue(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // For example, "2" is checked, while "0" or "x" is unchecked.
    return ok && value != 0;
}

bool componentCheckFromValue(const QString &text)
{
    // Unlike an item's check box, any text other than exactly "0", including empty or non-numeric
    // text, counts as checked.
    return text != u"0";
}

} // namespace k9
