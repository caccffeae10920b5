#pragma once

#include "core/Money.h"
#include "core/Records.h"
#include "data/Status.h"

#include <QList>
#include <QString>
#include <QVariant>

// The user-defined item fields as the item detail uses them: their definitions in
// k9DetalleRecepcionConfig and the conversions between a control and its value text.

namespace k9 {

class Database;

struct UserFieldDefinition
{
    QString field;   // FS_CAMPO, "RMD_ZCAMPO" + n
    QString control; // FS_NOMCOMP
    bool inUse = false; // FS_USACOMP
    QString title;   // FS_TITULO
    QString message; // FS_MENSAJE
    QString type;    // FS_TIPO
    int controlKind = -1; // the kind of its control on the item window; -1: the one its type starts with

    int kind() const;

    TRegistro registro() const { return {control, field}; }
};

// The definitions of the user-defined item fields (FS_CAMPO like "RMD_ZCAMPO%") of the
// module directory, in the table's order. On a read error: "Error al intentar cargar los
// campos nuevos." (error) and none.
QList<UserFieldDefinition> loadUserFieldDefinitions(const QString &rmaDir);
// The same read on an open module database; `status` says why it failed.
QList<UserFieldDefinition> readUserFieldDefinitions(Database &db, Status &status);

// Records that the control `control` shows the field `field` on the item window (FS_NOMCOMP,
// FS_USACOMP true), as saving the item window's layout does.
Status markUserFieldPlaced(Database &db, const QString &field, const QString &control);
// Records that no control shows the field (FS_NOMCOMP empty, FS_USACOMP false).
Status markUserFieldRemoved(Database &db, const QString &field);

// The control kind a type starts with: "Numerico" a number edit, "Fecha" a date edit,
// "Booleano" a check box, "Memo" a memo, anything else a text edit.
int defaultControlKind(const QString &type);
// Whether a control of `kind` holds a value (the containers and labels do not).
bool kindHoldsValue(int kind);

// The value text of a stored user-defined value, for a control of `kind` on a field of the type
// `type` (which says how its column keeps it): a number as the amount shown, a date as
// dd/mm/yyyy, a combo or radio index as its whole number (a "Numerico" column keeps it as an
// amount), a check box "1" or "0" (never set: "0"), any other the text whole.
QString storedValueText(const QVariant &stored, int kind, const QString &type);

// A stored value text put back into its control:
// the amount of a number edit (0 when it does not read);
Money numberFromValue(const QString &text);
// the index of a combo box or radio group (0 when it does not read);
int indexFromValue(const QString &text);
// a check box of an item: checked when the text is a non-zero integer;
bool itemCheckFromValue(const QString &text);
// a check box of a component: checked unless the text is "0".
bool componentCheckFromValue(const QString &text);

} // namespace k9
