#pragma once

#include "data/Schema.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The definitions of the user-defined item fields as "Configuración de Archivos" edits them:
// the rows already defined, new rows typed by the user, the rules of their titles, and the
// save that records each new one in k9DetalleRecepcionConfig and adds its column to
// k9DetalleRecepcion, both in one transaction.

namespace k9 {

class Database;

// The types of a user-defined field, by index (the type combo's order).
const QStringList &userFieldTypes();
// The type index of a type name; 0 for a name that is not one of them.
int userFieldTypeIndex(const QString &typeName);
// The column a field of the type index gets: "Alfanumérico" 40 characters, "Booleano" a
// boolean, "Fecha" a date, "Memo" a memo, "Numerico" an amount (the item detail stores and
// reads a number as one).
FieldDef userFieldColumn(const QString &fieldName, int typeIndex);
// The characters an entry of the type may hold (its column's size); 0 for no limit.
int userFieldValueLimit(const QString &typeName);

// A title as stored: every blank removed and "á", "é", "í", "ó", "ú" made plain ("ñ", "Ñ" and
// the capitals stay).
QString cleanFieldTitle(const QString &typed);
// Whether a stored title can name a control, a section of the layout and FS_NOMCOMP: letters
// (those of Latin-1: "ñ", accented capitals), digits and "_", a letter first, at most 30.
bool isValidFieldTitle(const QString &title);
// Two titles are the same one when they differ only by case or by accents.
bool sameFieldTitle(const QString &a, const QString &b);

struct UserFieldRow
{
    static constexpr int kBlankType = 255; // the blank row that takes a new definition

    QString title;
    QString message;
    QString typeName;
    int typeIndex = kBlankType;

    bool operator==(const UserFieldRow &) const = default;
};

// "RMD_ZCAMPO" + the smallest n from 0 up that neither a definition (FS_CAMPO) nor a column of
// k9DetalleRecepcion has. Empty when they cannot be read (status says why).
QString nextUserFieldName(Database &db, Status &status);

class UserFieldDefinitions
{
public:
    // An empty directory means the workspace's DirRMA.
    explicit UserFieldDefinitions(const QString &rmaDir = QString());

    // The rows of k9DetalleRecepcionConfig and the blank row. On an error: "Error al cargar los
    // campos de la tabla \"k9DetalleRecepcionConfig\"." (error), the blank row only, false.
    bool load();

    const QList<UserFieldRow> &rows() const { return m_rows; }
    int existingCount() const { return m_existing; }
    // The rows typed and not saved yet (those after the existing ones, before the blank row).
    int newCount() const { return int(m_rows.size()) - m_existing - 1; }
    // (rows − 1) + " Registros".
    QString countText() const;
    bool isChanged() const { return m_changed; }
    // Saved rows are read-only; the new ones and the blank row take the editor.
    bool canEdit(int row) const { return row >= m_existing && row < m_rows.size(); }

    enum class TitleCheck { Ok, Empty, Invalid, Repeated };
    // The title typed for `row`, as the editor checks it when the user goes on: empty (the
    // focus stays), not a valid title ("Título inválido: solo letras, números y _." warning) or
    // the title of another row ("Titulo repetido, por favor usar otro titulo." warning). The
    // title is compared cleaned; the messages are shown here.
    TitleCheck checkTitle(int row, const QString &typed) const;

    // The editor's values stored in `row` (title cleaned, the type's name by its index); a
    // stored last row gets a new blank row after it. Marks the list changed.
    void store(int row, const QString &title, const QString &message, int typeIndex);

    // "&Grabar" up to the work: false with "No existen registros nuevos." when there is nothing
    // new, or when the user cancels at the warning.
    bool confirmSave() const;
    // Each new row saved in its own transaction (Lock::Exclusive, on a connection of its own):
    // the use-lock of the item table taken exclusively, the definition inserted, the column
    // added; any failure rolls the row back whole, says "Error al estructurar al tabla." (the
    // definition) or "Error al insertar el nuevo campo. Verifique que la tabla no se encuentre
    // abierta." (the column, or the table in use elsewhere) and stops. Saved rows become
    // existing ones. `progress` hears each row done. True when every new row was saved.
    bool saveNewRows(const std::function<void(int done, int total)> &progress = {});

    // "&Cancelar" and closing: with changes, whether the user agrees to lose them.
    bool confirmCancel() const;
    bool confirmClose() const;

    // Runs inside each row's rebuild (a test makes a step fail).
    void setRebuildProbe(RebuildProbe probe) { m_probe = std::move(probe); }

private:
    enum class RowFailure { None, Definition, Column };
    RowFailure saveRow(const UserFieldRow &row);

    QString m_rmaDir;
    QList<UserFieldRow> m_rows;
    int m_existing = 0;
    bool m_changed = false;
    RebuildProbe m_probe;
};

} // namespace k9
