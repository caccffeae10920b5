#pragma once

#include "reception/UserFields.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The rules of the item form designer, without its windows: what each kind of control publishes
// and the property tree offers, the names of the controls it adds, the checks before a field is
// placed or a control deleted, and the save that records which control shows each user-defined
// field together with the layout file.

namespace k9 {

class LayoutFile;

// The control kinds a field of a type may be placed as, with their captions on the choice page.
struct ControlChoice
{
    QString caption;
    int kind = 0;
};
QList<ControlChoice> controlChoices(const QString &typeName);

// The saved properties a control of `kind` (Records.h: ControlKind; -1 for the window's other
// components) publishes, in the order they are saved.
QStringList publishedProperties(int kind);

enum class PropertyEditor { Number, Color, YesNo, Percent, Alignment, Text, Items, AttachedLabel };

struct PropertyNode
{
    QString text;     // as the tree shows it
    QString property; // the saved property it edits ("Etiqueta": the attached label's "Caption")
    PropertyEditor editor = PropertyEditor::Number;
};
// The property tree's nodes for a control of `kind`, sorted by their text: those whose property
// the kind publishes; "Etiqueta" for edits, number edits and date edits.
QList<PropertyNode> propertyNodes(int kind);
// The node `text` of a control of `kind`; none when the tree does not list it for that kind.
std::optional<PropertyNode> propertyNode(int kind, const QString &text);

// The texts of a choice editor, in the order the combo lists them, and the value each stands for:
// "Si"/"No" 1/0; "Ambos"/"Numero"/"Porcentaje" 2/0/1; "Izquierda"/"Derecha"/"Centro" 0/1/2.
QStringList editorChoices(PropertyEditor editor);
int choiceValue(PropertyEditor editor, int index);
int choiceIndex(PropertyEditor editor, int value); // -1 for a value that is none of them
// The colour combo's names and their colour values (the format's decimal value, blue high).
const QList<QPair<QString, int>> &colorChoices();
// A number typed in a number editor: a whole number from 0 to 1 000 000.
bool readPropertyNumber(const QString &text, int *value);

// `prefix` + the smallest n from 0 for which no component of that name `exists`: the first free
// label is "Label0", the next "Label2" when the window already has a "Label1".
QString freeComponentName(const QString &prefix, const std::function<bool(const QString &)> &exists);

// The name of the backdrop shape and of the attached label that go with a control.
inline QString backdropName(const QString &control) { return control + QStringLiteral("Shape"); }
inline QString attachedLabelName(const QString &control) { return control + QStringLiteral("Label1"); }

// The designer's session: "Campos Disponibles", the deletions waiting for "&Grabar" and the
// layout's changed mark.
class ItemFormDesign
{
public:
    // An empty directory means the workspace's DirRMA.
    explicit ItemFormDesign(const QString &rmaDir = QString());

    // The definitions of the user-defined fields, each with the control kind its type starts with.
    // On an error: "Error al intentar cargar los campos nuevos." (error), none, false.
    bool load();
    const QList<UserFieldDefinition> &fields() const { return m_fields; }
    // The entry's text in the list: its title with the accents removed.
    QString listText(int index) const;
    // The entry whose title is `name`; -1 when none.
    int fieldNamed(const QString &name) const;
    void setControlKind(int index, int kind);

    // Dropping entry `index` (-1: none selected) on the window: "Seleccione un campo a
    // insertar." or "Campo ya existente en la forma." (information) when it cannot be placed.
    bool canPlace(int index, const std::function<bool(const QString &)> &exists) const;

    enum class Removal { Refused, FreeControl, Field };
    // What "&Eliminar" does with the control `name` of `kind`: a label or a group box that the
    // window was not built with goes; the control of a field goes with its backdrop and attached
    // label; anything else stays, with "El componente seleccionado no se puede eliminar."
    // (information).
    Removal removal(const QString &name, int kind, bool builtIn) const;
    // The field shown by `name` loses its control at the next save.
    void markRemoved(const QString &name);
    const QStringList &removed() const { return m_removed; }

    bool isChanged() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }

    // "&Grabar": each field whose title names one of `placed` gets FS_NOMCOMP = the title and
    // FS_USACOMP true, each removed one neither, and the layout is written (temporary file renamed
    // into place, then the backup), in one transaction: a failure leaves the definitions and the
    // layout file as they were and says "Error al guardar los cambios en la forma." (error). Then
    // "La configuración ha sido guardada correctamente con el nombre de:\n\r" + the file's path
    // (information) and the changed mark cleared.
    bool save(const QStringList &placed, const LayoutFile &layout, const QString &configDir,
              const QString &backupDir);

    // Called between the definitions' update and the commit (a test makes it fail).
    void setSaveProbe(std::function<bool()> probe) { m_probe = std::move(probe); }

private:
    QString m_rmaDir;
    QList<UserFieldDefinition> m_fields;
    QStringList m_removed;
    bool m_changed = false;
    std::function<bool()> m_probe;
};

} // namespace k9
