/*
 * Backs the designer of the item form's user fields. It decides which controls a field type may
 * use and which properties each control kind exposes. It maps the property editor's choices to
 * stored values, and it tracks placed and removed fields until they are saved.
 * ItemFormDesign::load reads the field definitions from the database of its RMA directory. The
 * designer then calls canPlace, removal and markRemoved as the user edits. save writes the placed
 * and removed marks in one transaction together with the layout file. The free functions keep no
 * state beyond their static tables.
 */
#include "reception/ItemFormDesign.h"

#include "core/Messages.h"
#include "data/Database.h"
#include "data/Workspace.h"
#include "reception/LayoutFile.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace k9 {

namespace {

using P = PropertyEditor;

const QString kSaveFailed = QStringLiteral("Error al guardar los cambios en la forma.");

// Replaces each accented vowel with the plain letter at the same index of `to`; the two strings
// are aligned letter for letter, so "Código" becomes "Codigo". Characters not in `from`, such as
// ñ, stay as they are.
QString withoutAccents(QString text)
{
    static const QString from = QStringLiteral("áéíóúÁÉÍÓÚàèìòùÀÈÌÒÙäëïöüÄËÏÖÜ");
    static const QString to = QStringLiteral("aeiouAEIOUaeiouAEIOUaeiouAEIOU");
    for (QChar &c : text) {
        if (const qsizetype i = from.indexOf(c); i >= 0)
            c = to[i];
    }
    return text;
}

// Builds a QStringList from the ASCII literals of the property lists below.
QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out << QString::fromLatin1(n);
    return out;
}

// Properties each kind publishes besides its place and size, in saved order. An edit's "Text" is
// what was typed in it, not part of the layout: it is read from a file but never saved.
QStringList publishedBeyondPlace(int kind)
{
    switch (kind) {
    case ControlKind::Edit:
        return names({"Color", "Alignment", "Hint", "MaxLength", "ReadOnly", "Enabled", "Visible", "TabOrder", "ShowHint"});
    case ControlKind::NumberEdit:
        return names({"Color", "Alignment", "Hint", "MaxLength", "ReadOnly", "ShowButton", "Enabled", "Porcent",
                "Visible", "TabOrder", "ShowHint"});
    case ControlKind::DateEdit:
        return names({"Color", "Alignment", "Hint", "ReadOnly", "ShowButton", "Enabled", "Visible", "TabOrder", "ShowHint"});
    case ControlKind::ComboBox:
        return names({"Color", "Hint", "Enabled", "Visible", "TabOrder", "Items", "ItemIndex", "ShowHint"});
    case ControlKind::RadioGroup:
        return names({"Color", "Caption", "Hint", "Columns", "Enabled", "Visible", "TabOrder", "Items", "ItemIndex", "ShowHint"});
    case ControlKind::CheckBox:
        return names({"Color", "Alignment", "Caption", "Hint", "Checked", "Enabled", "Visible", "TabOrder", "ShowHint"});
    case ControlKind::Memo:
        return names({"Color", "Alignment", "Hint", "MaxLength", "WordWrap", "ReadOnly", "Enabled", "Visible", "TabOrder", "ShowHint"});
    case ControlKind::GroupBox:
        return names({"Color", "Align", "Caption", "Hint", "Enabled", "Visible", "TabOrder", "ShowHint"});
    case ControlKind::Label:
    case ControlKind::AttachedLabel:
        return names({"Color", "AutoSize", "Align", "Alignment", "Caption", "Hint", "WordWrap", "Enabled", "Visible", "ShowHint"});
    case ControlKind::Shape:
    case ControlKind::Bevel:
        return names({"Align", "Hint", "Visible", "ShowHint"});
    case ControlKind::MaskEdit:
        return names({"Color", "Hint", "MaxLength", "ReadOnly", "Enabled", "Visible", "TabOrder", "ShowHint"});
    case ControlKind::Panel:
        return names({"Color", "Align", "Alignment", "Caption", "Hint", "BorderStyle", "Enabled", "Visible", "TabOrder", "ShowHint"});
    case ControlKind::PageControl:
        return names({"Align", "Hint", "ActivePage", "Enabled", "Visible", "TabOrder", "ShowHint"});
    case ControlKind::TabSheet:
        return names({"Caption", "Hint", "Enabled", "TabVisible", "Visible", "PageControl", "ShowHint"});
    default:
        return names({"Hint", "Enabled", "Visible", "ShowHint"});
    }
}

} // namespace

// Any type name not matched, including an empty one, is treated as alphanumeric and offers Edit or
// ComboBox.
QList<ControlChoice> controlChoices(const QString &typeName)
{
    if (typeName == u"Numerico")
        return {{QStringLiteral("Numerico"), ControlKind::NumberEdit}, {QStringLiteral("Seleccion"), ControlKind::RadioGroup}};
    if (typeName == u"Fecha")
        return {{QStringLiteral("Fecha"), ControlKind::DateEdit}};
    if (typeName == u"Booleano")
        return {{QStringLiteral("Booleano"), ControlKind::CheckBox}};
    if (typeName == u"Memo")
        return {{QStringLiteral("Memo"), ControlKind::Memo}};
    return {{QStringLiteral("Alfanumerico"), ControlKind::Edit}, {QStringLiteral("Lista"), ControlKind::ComboBox}};
}

QStringList publishedProperties(int kind)
{
    // The result keeps the order of savedProperties(), not the order of the kind's list, and only
    // names held by savedProperties() can appear. Left, Top, Width and Height pass for every kind.
    const QStringList own = publishedBeyondPlace(kind);
    QStringList all;
    for (const QString &p : savedProperties()) {
        if (p == u"Left" || p == u"Top" || p == u"Width" || p == u"Height" || own.contains(p))
            all << p;
    }
    return all;
}

QList<PropertyNode> propertyNodes(int kind)
{
    // Spanish captions shown in the property tree, each tied to the property it edits and its
    // editor; a row appears only when the kind publishes that property.
    static const QList<PropertyNode> table{
        {QStringLiteral("Altura"), QStringLiteral("Height"), P::Number},
        {QStringLiteral("Ancho"), QStringLiteral("Width"), P::Number},
        {QStringLiteral("Borde Superior"), QStringLiteral("Top"), P::Number},
        {QStringLiteral("Izquierdo"), QStringLiteral("Left"), P::Number},
        {QStringLiteral("Longitud Máxima"), QStringLiteral("MaxLength"), P::Number},
        {QStringLiteral("Orden de entrada"), QStringLiteral("ItemIndex"), P::Number},
        {QStringLiteral("Columnas"), QStringLiteral("Columns"), P::Number},
        {QStringLiteral("TabOrder"), QStringLiteral("TabOrder"), P::Number},
        {QStringLiteral("Color"), QStringLiteral("Color"), P::Color},
        {QStringLiteral("Editable"), QStringLiteral("Enabled"), P::YesNo},
        {QStringLiteral("Porcentaje"), QStringLiteral("Porcent"), P::Percent},
        {QStringLiteral("Ver Boton"), QStringLiteral("ShowButton"), P::YesNo},
        {QStringLiteral("Alineación"), QStringLiteral("Alignment"), P::Alignment},
        {QStringLiteral("Chequeado"), QStringLiteral("Checked"), P::YesNo},
        {QStringLiteral("Titulo"), QStringLiteral("Caption"), P::Text},
        {QStringLiteral("Mensaje"), QStringLiteral("Hint"), P::Text},
        {QStringLiteral("Elementos"), QStringLiteral("Items"), P::Items},
        {QStringLiteral("Ver Mensaje"), QStringLiteral("ShowHint"), P::YesNo},
    };
    const QStringList published = publishedProperties(kind);
    QList<PropertyNode> nodes;
    for (const PropertyNode &n : table) {
        if (published.contains(n.property))
            nodes << n;
    }
    // The edit kinds also get "Etiqueta", which edits Caption through the attached-label editor
    // even though these kinds do not publish Caption themselves.
    if (kind == ControlKind::Edit || kind == ControlKind::NumberEdit || kind == ControlKind::DateEdit)
        nodes << PropertyNode{QStringLiteral("Etiqueta"), QStringLiteral("Caption"), P::AttachedLabel};
    // Sorted by caption in the user's locale, so the shown order does not follow the table.
    std::sort(nodes.begin(), nodes.end(), [](const PropertyNode &a, const PropertyNode &b) {
        return QString::localeAwareCompare(a.text, b.text) < 0;
    });
    return nodes;
}

std::optional<PropertyNode> propertyNode(int kind, const QString &text)
{
    // The node list is rebuilt on each call. The caption must match exactly; a caption the kind
    // does not show gives nullopt.
    for (const PropertyNode &n : propertyNodes(kind)) {
        if (n.text == text)
            return n;
    }
    return std::nullopt;
}

// Editors without a case here, such as Number or Text, get an empty list, which makes choiceIndex
// return -1.
QStringList editorChoices(PropertyEditor editor)
{
    switch (editor) {
    case P::YesNo: return {QStringLiteral("Si"), QStringLiteral("No")};
    case P::Percent: return {QStringLiteral("Ambos"), QStringLiteral("Numero"), QStringLiteral("Porcentaje")};
    case P::Alignment: return {QStringLiteral("Izquierda"), QStringLiteral("Derecha"), QStringLiteral("Centro")};
    case P::Color: {
        QStringList names;
        for (const auto &c : colorChoices())
            names << c.first;
        return names;
    }
    default: return {};
    }
}

int choiceValue(PropertyEditor editor, int index)
{
    switch (editor) {
    // Index 0 is "Si", stored as 1; "No" and any other index store 0.
    case P::YesNo: return index == 0 ? 1 : 0;
    case P::Percent: {
        // Maps "Ambos", "Numero" and "Porcentaje" to 2, 0 and 1; an index outside 0..2 stores 0.
        static const int values[] = {2, 0, 1};
        return index >= 0 && index < 3 ? values[index] : 0;
    }
    // A colour stores the number paired with its name in colorChoices(); editors without a case
    // store the index itself.
    case P::Color: return index >= 0 && index < colorChoices().size() ? colorChoices()[index].second : 0;
    default: return index;
    }
}

// Inverts choiceValue by trying every index of editorChoices. For example, Percent value 1 gives
// index 2, and a value no choice yields, such as YesNo 5, gives -1.
int choiceIndex(PropertyEditor editor, int value)
{
    const int count = int(editorChoices(editor).size());
    for (int i = 0; i < count; ++i) {
        if (choiceValue(editor, i) == value)
            return i;
    }
    return -1;
}

const QList<QPair<QString, int>> &colorChoices()
{
    // Names shown in the colour editor, each with the integer stored for it; choiceValue and
    // choiceIndex translate between the two by position.
    static const QList<QPair<QString, int>> colors{
        {QStringLiteral("Black"), 0x000000},   {QStringLiteral("Maroon"), 0x000080}, {QStringLiteral("Green"), 0x008000},
        {QStringLiteral("Olive"), 0x008080},   {QStringLiteral("Navy"), 0x800000},   {QStringLiteral("Purple"), 0x800080},
        {QStringLiteral("Teal"), 0x808000},    {QStringLiteral("Gray"), 0x808080},   {QStringLiteral("Silver"), 0xC0C0C0},
        {QStringLiteral("Red"), 0x0000FF},     {QStringLiteral("Lime"), 0x00FF00},   {QStringLiteral("Yellow"), 0x00FFFF},
        {QStringLiteral("Blue"), 0xFF0000},    {QStringLiteral("Fuchsia"), 0xFF00FF}, {QStringLiteral("Aqua"), 0xFFFF00},
        {QStringLiteral("White"), 0xFFFFFF},
    };
    return colors;
}

bool readPropertyNumber(const QString &text, int *value)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Accepts only whole numbers from 0 to 1000000 after trimming: " 12" gives 12, while "-5" or
    // "abc" is refused and *value is left unchanged.
    if (!ok || n < 0 || n > 1000000)
        return false;
    *value = n;
    return true;
}

QString freeComponentName(const QString &prefix, const std::function<bool(const QString &)> &exists)
{
    // Tries prefix0, prefix1 and so on, and returns the first name for which `exists` is false;
    // with Edit0 and Edit1 taken it returns Edit2.
    for (int n = 0;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!exists(name))
            return name;
    }
}

// An empty directory falls back to the workspace's DirRMA.
ItemFormDesign::ItemFormDesign(const QString &rmaDir)
    : m_rmaDir(rmaDir.isEmpty() ? paths().DirRMA : rmaDir)
{
}

bool ItemFormDesign::load()
{
    // The list is cleared first, so no field is offered after a failed load.
    m_fields.clear();
    std::shared_ptr<Database> db = Database::shared(m_rmaDir);
    Status status = Status::ok();
    if (db)
        m_fields = readUserFieldDefinitions(*db, status);
    if (!db || !status) {
        messages().error(QStringLiteral("Error al intentar cargar los campos nuevos."));
        return false;
    }
    // Each field's control kind starts from its type's default; setControlKind changes it
    // afterwards.
    for (UserFieldDefinition &d : m_fields)
        d.controlKind = defaultControlKind(d.type);
    return true;
}

QString ItemFormDesign::listText(int index) const
{
    // An index out of range reads a default definition and gives an empty text.
    return withoutAccents(m_fields.value(index).title);
}

int ItemFormDesign::fieldNamed(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        // An empty name never matches, not even a field with an empty title; the first field with
        // the title wins.
        if (!name.isEmpty() && m_fields[i].title == name)
            return i;
    }
    return -1;
}

void ItemFormDesign::setControlKind(int index, int kind)
{
    if (index >= 0 && index < m_fields.size())
        m_fields[index].controlKind = kind;
}

bool ItemFormDesign::canPlace(int index, const std::function<bool(const QString &)> &exists) const
{
    // Both refusals tell the user why before returning false; an index of -1 means no field is
    // selected.
    if (index < 0 || index >= m_fields.size()) {
        messages().inform(QStringLiteral("Seleccione un campo a insertar."));
        return false;
    }
    if (exists(m_fields[index].title)) {
        messages().inform(QStringLiteral("Campo ya existente en la forma."));
        return false;
    }
    return true;
}

ItemFormDesign::Removal ItemFormDesign::removal(const QString &name, int kind, bool builtIn) const
{
    // Built-in controls are never removable. Labels, attached labels and group boxes not named
    // after a field are free to go. A control named after a field goes with its field only when
    // its kind holds a value; anything else is refused with a message.
    const bool field = fieldNamed(name) >= 0;
    if (!builtIn && !field
        && (kind == ControlKind::AttachedLabel || kind == ControlKind::Label || kind == ControlKind::GroupBox))
        return Removal::FreeControl;
    if (!builtIn && field && kindHoldsValue(kind))
        return Removal::Field;
    messages().inform(QStringLiteral("El componente seleccionado no se puede eliminar."));
    return Removal::Refused;
}

void ItemFormDesign::markRemoved(const QString &name)
{
    // Only field names are recorded, once each, for save() to mark as removed; the form counts as
    // changed for any name, free controls included.
    if (fieldNamed(name) >= 0 && !m_removed.contains(name))
        m_removed << name;
    m_changed = true;
}

bool ItemFormDesign::save(const QStringList &placed, const LayoutFile &layout, const QString &configDir,
                          const QString &backupDir)
{
    const std::shared_ptr<Database> db = Database::shared(m_rmaDir);
    if (!db) {
        messages().error(kSaveFailed);
        return false;
    }
    // The old layout's bytes are read before anything changes so that a failed save can put the
    // file back; hadOld records whether there was a file at all.
    const QString path = itemLayoutPath(configDir);
    QFile old(path);
    const bool hadOld = old.open(QIODevice::ReadOnly);
    const QByteArray oldBytes = hadOld ? old.readAll() : QByteArray();
    old.close();

    // All definition marks go into one transaction, and the loop stops at the first failing mark.
    // A field both placed and removed is marked placed; a field in neither list is left as it was.
    Transaction transaction(*db);
    bool ok = transaction.isActive();
    for (const UserFieldDefinition &d : std::as_const(m_fields)) {
        if (!ok)
            break;
        if (placed.contains(d.title))
            ok = bool(markUserFieldPlaced(*db, d.field, d.title));
        else if (m_removed.contains(d.title))
            ok = bool(markUserFieldRemoved(*db, d.field));
    }
    // When m_probe is set, it is one more check that must pass before the layout is written.
    ok = ok && (!m_probe || m_probe());
    // written is true only when the definitions were updated; only then may saveItemLayout have
    // touched the file, so only then is the file restored below.
    const bool written = ok;
    ok = ok && saveItemLayout(layout, configDir, backupDir) && transaction.commit();
    if (!ok) {
        transaction.rollback();
        if (written) {
            // The definitions stay as they were: so does the layout they describe.
            QSaveFile back(path);
            // With no old file the new one is deleted. Otherwise the old bytes are written back
            // through QSaveFile, which replaces the file only when commit follows a full write.
            if (!hadOld)
                QFile::remove(path);
            else if (back.open(QIODevice::WriteOnly) && back.write(oldBytes) == oldBytes.size())
                back.commit();
        }
        messages().error(kSaveFailed);
        return false;
    }
    // On success the removal list is emptied and the form no longer counts as changed.
    m_removed.clear();
    m_changed = false;
    messages().inform(QStringLiteral("La configuración ha sido guardada correctamente con el nombre de:\n\r") + path);
    return true;
}

} // namespace k9
