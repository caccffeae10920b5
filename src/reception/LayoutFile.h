#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The item form's layout file: one INI section per saved component, written and read by our own
// reader and writer (section and key order kept, values unescaped, Latin-1 text, CRLF lines), so
// that files written by the older program read unchanged and ours read there.
//
//     [EMonto1]
//     Left=120
//     Color=8421504            colours as their decimal value
//     Alignment=1              enumerations by ordinal
//     ClassName=TVorelNumberEdit
//     Parent=ScrollBox1
//     [ComboX@#$Items]         a string list, one key per line
//     Items@#$0=A
//     [k9DetalleRecepcionForm] the window's Width and Height
//
// The file is untrusted: numbers that do not read or lie outside their property's range read as
// absent, and a malformed section header drops that section.

namespace k9 {

struct LayoutSection
{
    QString name;
    QList<QPair<QString, QString>> values; // in file order

    bool has(const QString &key) const;
    QString value(const QString &key) const;
    void set(const QString &key, const QString &value);
};

// One component as the save sees it: its name, class name (the control kind table's names),
// parent (empty for the window itself) and the saved properties it publishes. A property's value
// is an int (numbers, enumerations, booleans as 0/1, colours), a QString (texts, references by
// name) or a QStringList ("Items").
struct SavedComponent
{
    QString name;
    QString className;
    QString parent;
    QList<QPair<QString, QVariant>> properties;
};

class LayoutFile
{
public:
    static constexpr int kNotRead = -99;

    static LayoutFile parse(const QByteArray &bytes);
    // Reads `path`; a file that does not exist reads as empty. False (and `error`) when it
    // exists but cannot be read.
    static bool read(const QString &path, LayoutFile &out, QString *error = nullptr);

    // The save: each component in the order given, skipping those without a name and the
    // never-saved ones; its properties in the saved-properties order, then "ClassName" and
    // "Parent"; a non-empty string list in its own "@#$" section; last the window's size.
    static LayoutFile fromComponents(const QList<SavedComponent> &components, QSize formSize);

    QByteArray text() const;
    // Writes through a temporary file renamed into place: a failed write leaves the file
    // that was there whole.
    bool write(const QString &path, QString *error = nullptr) const;

    const QList<LayoutSection> &sections() const { return m_sections; }
    const LayoutSection *section(const QString &name) const;
    LayoutSection &sectionFor(const QString &name); // made when missing, at the end
    void removeSection(const QString &name);

    // A number property of a component: absent when missing, -99, not a whole number, or
    // outside the property's range.
    std::optional<int> number(const QString &component, const QString &property) const;
    // A text property: absent when missing or empty.
    std::optional<QString> string(const QString &component, const QString &property) const;
    // A string list property ("Items"): its lines from index 0 up to the first missing one.
    QStringList list(const QString &component, const QString &property) const;
    void setList(const QString &component, const QString &property, const QStringList &lines);

    // The window's saved size (either part absent when not read).
    std::optional<int> formWidth() const { return number(formSection(), QStringLiteral("Width")); }
    std::optional<int> formHeight() const { return number(formSection(), QStringLiteral("Height")); }

    static QString formSection() { return QStringLiteral("k9DetalleRecepcionForm"); }
    static QString listSection(const QString &component, const QString &property);

private:
    QList<LayoutSection> m_sections;
};

// The saved properties, in the order they are written.
const QStringList &savedProperties();
// Whether a property is kept as text ("Caption", "Text", "Hint", references by name).
bool isTextProperty(const QString &property);
// Whether a component is never saved (the window's frame, buttons and helpers).
bool isNeverSaved(const QString &name);
// Whether creating the window passes over a section (the window's own, the helpers', the lists').
bool isSkippedOnCreate(const QString &section);
// The class name of a control kind and the kind of a class name (-1 when it is none of them).
QString controlClassName(int kind);
int controlKindOfClass(const QString &className);

// Saves the layout to `configDir` + "FDetalle.SYS" and, once saved, copies it over
// `backupDir` + "FDetalle.bak". A failed save keeps both the old layout and the old backup.
bool saveItemLayout(const LayoutFile &layout, const QString &configDir, const QString &backupDir,
                    QString *error = nullptr);
QString itemLayoutPath(const QString &configDir);
QString itemLayoutBackupPath(const QString &backupDir);

} // namespace k9
