/*
 * Reads, edits and writes the item form's layout file, held as an ordered list of INI-style
 * sections of key/value pairs whose section and key look-ups ignore case. parse turns raw bytes
 * into sections, and number, string and list read values back out, with number rejecting values
 * outside a per-property range. fromComponents builds a file from the window's components, putting
 * each string list in its own section named component + "@#$" + property. text renders the file
 * with CRLF lines, and write replaces the file through QSaveFile. saveItemLayout writes the main
 * file first and the backup only after that write succeeds.
 */
#include "reception/LayoutFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace k9 {

namespace {

// Joins component and property into a list section's name, and property and index into each line's
// key: component "ComboX" with property "Items" gives section "ComboX@#$Items" holding
// "Items@#$0", "Items@#$1" and so on.
const QString kListMark = QStringLiteral("@#$");

// Inclusive bounds that a number property's value must lie within for number() to return it.
struct Range
{
    int low;
    int high;
};

// What a number property may hold; anything else in a file is passed over.
Range rangeOf(const QString &property)
{
    // Looked up by exact property name; any name not in the table, such as "Visible", gets {0, 1},
    // so "Visible=2" reads as absent.
    static const QHash<QString, Range> ranges{
        {QStringLiteral("Left"), {-32768, 32767}},   {QStringLiteral("Top"), {-32768, 32767}},
        {QStringLiteral("Width"), {0, 32767}},       {QStringLiteral("Height"), {0, 32767}},
        {QStringLiteral("Color"), {0, 0xFFFFFF}},    {QStringLiteral("Align"), {0, 6}},
        {QStringLiteral("Alignment"), {0, 2}},       {QStringLiteral("Columns"), {1, 64}},
        {QStringLiteral("MaxLength"), {0, 32767}},   {QStringLiteral("BorderStyle"), {0, 1}},
        {QStringLiteral("Porcent"), {0, 2}},         {QStringLiteral("TabOrder"), {-1, 32767}},
        {QStringLiteral("ItemIndex"), {-1, 32767}},
    };
    // The rest are booleans.
    return ranges.value(property, Range{0, 1});
}

// Values never span lines: a line break would start a new key.
QString oneLine(const QString &value)
{
    QString v = value;
    // The CRLF pair is replaced first so that it becomes one blank, not two.
    v.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    return v;
}

} // namespace

// Linear scan with a case-insensitive match, so "left" finds a stored "Left".
bool LayoutSection::has(const QString &key) const
{
    for (const auto &kv : values) {
        if (kv.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString LayoutSection::value(const QString &key) const
{
    for (const auto &kv : values) {
        if (kv.first.compare(key, Qt::CaseInsensitive) == 0)
            return kv.second;
    }
    return QString();
}

// Replaces the value of the first matching key in place, keeping its position and spelling; a new
// key is appended, so keys keep the order they were first set.
void LayoutSection::set(const QString &key, const QString &value)
{
    for (auto &kv : values) {
        if (kv.first.compare(key, Qt::CaseInsensitive) == 0) {
            kv.second = value;
            return;
        }
    }
    values.append({key, value});
}

// Splits on LF and chops a trailing CR, so both LF and CRLF files read. Each line is decoded as
// Latin-1. Key lines before the first header are ignored because current is still null.
LayoutFile LayoutFile::parse(const QByteArray &bytes)
{
    LayoutFile file;
    LayoutSection *current = nullptr;
    bool dropping = false;
    const QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray raw : lines) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QString line = QString::fromLatin1(raw);
        const QString trimmed = line.trimmed();
        // Blank lines and ";" comment lines carry nothing.
        if (trimmed.isEmpty() || trimmed.startsWith(u';'))
            continue;
        if (trimmed.startsWith(u'[')) {
            const int close = trimmed.indexOf(u']');
            // close > 1 needs at least one character between the brackets: "[]" or "[abc" with no
            // "]" gives an empty name, so every key line up to the next valid header is dropped. A
            // header seen again merges into the earlier section through sectionFor.
            const QString name = close > 1 ? trimmed.mid(1, close - 1).trimmed() : QString();
            dropping = name.isEmpty();
            current = dropping ? nullptr : &file.sectionFor(name);
            continue;
        }
        // eq <= 0 skips lines without "=" and lines that start with it. The key is trimmed, but
        // the value after "=" is kept exactly as written.
        const int eq = line.indexOf(u'=');
        if (!current || dropping || eq <= 0)
            continue;
        // A key of blanks only would be written as a line that starts with "=" and is passed over.
        const QString key = line.left(eq).trimmed();
        // The first occurrence of a key wins; a later duplicate, in any case, is passed over.
        if (!key.isEmpty() && !current->has(key))
            current->values.append({key, line.mid(eq + 1)});
    }
    return file;
}

bool LayoutFile::read(const QString &path, LayoutFile &out, QString *error)
{
    // Reset before anything else, so a missing or unreadable file leaves out empty.
    out = LayoutFile();
    QFile f(path);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    out = parse(f.readAll());
    return true;
}

LayoutFile LayoutFile::fromComponents(const QList<SavedComponent> &components, QSize formSize)
{
    LayoutFile file;
    for (const SavedComponent &c : components) {
        if (c.name.isEmpty() || isNeverSaved(c.name))
            continue;
        // setList adds and removes sections, which moves the others: the component's own
        // section is looked up for each value rather than held across it.
        file.sectionFor(c.name);
        // The outer loop runs over savedProperties, so values are written in that order whatever
        // order the component lists them in. A property outside that list is never written, and a
        // property given twice ends with its last value.
        for (const QString &property : savedProperties()) {
            for (const auto &p : c.properties) {
                if (p.first != property)
                    continue;
                if (p.second.typeId() == QMetaType::QStringList)
                    file.setList(c.name, property, p.second.toStringList());
                else if (p.second.typeId() == QMetaType::QString)
                    file.sectionFor(c.name).set(property, oneLine(p.second.toString()));
                else
                    file.sectionFor(c.name).set(property, QString::number(p.second.toLongLong()));
            }
        }
        // ClassName and Parent are set after the properties, so in a new section they come last.
        LayoutSection &own = file.sectionFor(c.name);
        own.set(QStringLiteral("ClassName"), c.className);
        if (!c.parent.isEmpty())
            own.set(QStringLiteral("Parent"), c.parent);
    }
    // The window's size section is created after the components', so it comes last unless a
    // component shares its name.
    LayoutSection &form = file.sectionFor(formSection());
    form.set(QStringLiteral("Width"), QString::number(formSize.width()));
    form.set(QStringLiteral("Height"), QString::number(formSize.height()));
    return file;
}

// Each section is written as its header, its pairs and a blank line. toLatin1 turns characters
// outside Latin-1 into '?'.
QByteArray LayoutFile::text() const
{
    QByteArray out;
    for (const LayoutSection &s : m_sections) {
        out += '[' + s.name.toLatin1() + "]\r\n";
        for (const auto &kv : s.values)
            out += kv.first.toLatin1() + '=' + kv.second.toLatin1() + "\r\n";
        out += "\r\n";
    }
    return out;
}

bool LayoutFile::write(const QString &path, QString *error) const
{
    // A short write (a full disk) is not always reported by the commit: the flush and the
    // size written are checked before the rename.
    const QByteArray bytes = text();
    QSaveFile f(path);
    const bool written = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush()
                         && f.size() == bytes.size();
    // commit is attempted only after every check has passed; cancelWriting discards the temporary
    // file, so the file already at path is untouched.
    if (!written || !f.commit()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), f.errorString());
        f.cancelWriting();
        return false;
    }
    return true;
}

// The returned pointer points into m_sections and is good only until a section is added or
// removed.
const LayoutSection *LayoutFile::section(const QString &name) const
{
    for (const LayoutSection &s : m_sections) {
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

// Appending can reallocate the list, which invalidates references returned earlier; fromComponents
// looks its section up again for this reason.
LayoutSection &LayoutFile::sectionFor(const QString &name)
{
    for (LayoutSection &s : m_sections) {
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return s;
    }
    m_sections.append({name, {}});
    return m_sections.last();
}

void LayoutFile::removeSection(const QString &name)
{
    m_sections.removeIf([&](const LayoutSection &s) { return s.name.compare(name, Qt::CaseInsensitive) == 0; });
}

// -99 reads as absent even where the range would allow it: "Left=-99" gives nullopt. "Align=7"
// (range 0..6) and "Columns=0" (range 1..64) give nullopt too, as does "Left=1.5", which is not a
// whole number.
std::optional<int> LayoutFile::number(const QString &component, const QString &property) const
{
    const LayoutSection *s = section(component);
    if (!s || !s->has(property))
        return std::nullopt;
    bool ok = false;
    const qlonglong v = s->value(property).trimmed().toLongLong(&ok);
    const Range r = rangeOf(property);
    if (!ok || v == kNotRead || v < r.low || v > r.high)
        return std::nullopt;
    return int(v);
}

// An empty value and a missing key both read as absent.
std::optional<QString> LayoutFile::string(const QString &component, const QString &property) const
{
    const LayoutSection *s = section(component);
    const QString v = s ? s->value(property) : QString();
    if (v.isEmpty())
        return std::nullopt;
    return v;
}

QString LayoutFile::listSection(const QString &component, const QString &property)
{
    return component + kListMark + property;
}

QStringList LayoutFile::list(const QString &component, const QString &property) const
{
    QStringList lines;
    const LayoutSection *s = section(listSection(component, property));
    if (!s)
        return lines;
    // Stops at the first missing index: keys 0, 1 and 3 give two lines.
    for (int i = 0;; ++i) {
        const QString key = property + kListMark + QString::number(i);
        if (!s->has(key))
            break;
        lines << s->value(key);
    }
    return lines;
}

void LayoutFile::setList(const QString &component, const QString &property, const QStringList &lines)
{
    const QString name = listSection(component, property);
    // Dropping the old section first removes lines beyond the new length. An empty list leaves no
    // section, and a new one goes at the end of the file.
    removeSection(name);
    if (lines.isEmpty())
        return;
    LayoutSection &s = sectionFor(name);
    for (int i = 0; i < lines.size(); ++i)
        s.values.append({property + kListMark + QString::number(i), oneLine(lines[i])});
}

const QStringList &savedProperties()
{
    // Their order here is the order in which fromComponents writes them.
    static const QStringList list{
        QStringLiteral("Left"),     QStringLiteral("Top"),         QStringLiteral("Width"),
        QStringLiteral("Height"),   QStringLiteral("Color"),       QStringLiteral("AutoSize"),
        QStringLiteral("Align"),    QStringLiteral("Alignment"),   QStringLiteral("Caption"),
        QStringLiteral("Text"),     QStringLiteral("Hint"),        QStringLiteral("Columns"),
        QStringLiteral("MaxLength"), QStringLiteral("WordWrap"),   QStringLiteral("ReadOnly"),
        QStringLiteral("ShowButton"), QStringLiteral("Checked"),   QStringLiteral("BorderStyle"),
        QStringLiteral("Enabled"),  QStringLiteral("Porcent"),     QStringLiteral("ActivePage"),
        QStringLiteral("TabVisible"), QStringLiteral("Visible"),   QStringLiteral("PageControl"),
        QStringLiteral("TabOrder"), QStringLiteral("Items"),       QStringLiteral("ItemIndex"),
        QStringLiteral("ShowHint"),
    };
    return list;
}

bool isTextProperty(const QString &property)
{
    return property == u"Caption" || property == u"Text" || property == u"Hint" || property == u"ActivePage"
           || property == u"PageControl";
}

bool isNeverSaved(const QString &name)
{
    static const QStringList never{
        QStringLiteral("PanelMensaje"),  QStringLiteral("BInsertar009"),  QStringLiteral("BModificar024"),
        QStringLiteral("BBorrar010"),    QStringLiteral("BGuardar0012"),  QStringLiteral("BCancelar2002"),
        QStringLiteral("BAceptar001"),   QStringLiteral("BCancelar002"),  QStringLiteral("Panel1"),
        QStringLiteral("CabeceraComponentes"), QStringLiteral("SListComponentes"), QStringLiteral("Panel5"),
        QStringLiteral("Panel2"),        QStringLiteral("StatusBar1"),    QStringLiteral("ActionTeclas"),
        QStringLiteral("OC2"),           QStringLiteral("FormDialog"),    QStringLiteral("SelectOnRunTime1"),
        QStringLiteral("LabelTitulo1"),  QStringLiteral("Bevel4"),        QStringLiteral("SaveComps1"),
        QStringLiteral("LabelMensaje"),  QStringLiteral("Query"),         QStringLiteral("LStatus"),
    };
    // Names match exactly, including case.
    if (name.isEmpty() || never.contains(name))
        return true;
    // "F2" to "F12".
    if (name.size() >= 2 && name.size() <= 3 && name.startsWith(u'F')) {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        return ok && n >= 2 && n <= 12 && QString::number(n) == name.mid(1);
    }
    return false;
}

bool isSkippedOnCreate(const QString &section)
{
    static const QStringList skipped{
        LayoutFile::formSection(),     QStringLiteral("SelectOnRunTime1"), QStringLiteral("OC2"),
        QStringLiteral("FormDialog"),  QStringLiteral("ActionTeclas"),     QStringLiteral("SaveComps1"),
    };
    // As every look-up of a section, regardless of case.
    return skipped.contains(section, Qt::CaseInsensitive)
           || section.endsWith(kListMark + QStringLiteral("Items"), Qt::CaseInsensitive);
}

namespace {
// A class name's index in this list is its control kind, so reordering the list changes every
// kind.
const QStringList &classNames()
{
    static const QStringList names{
        QStringLiteral("TVorelEdit"), QStringLiteral("TVorelNumberEdit"), QStringLiteral("TVorelDateEdit"),
        QStringLiteral("TwwDBComboBox"), QStringLiteral("TRadioGroup"), QStringLiteral("TCheckBox"),
        QStringLiteral("TMemo"), QStringLiteral("TGroupBox"), QStringLiteral("TLabel"),
        QStringLiteral("TOvcAttachedLabel"), QStringLiteral("TShape"), QStringLiteral("TMaskEdit"),
        QStringLiteral("TBevel"), QStringLiteral("TPanel"), QStringLiteral("TPageControl"),
        QStringLiteral("TTabSheet"),
    };
    return names;
}
} // namespace

QString controlClassName(int kind)
{
    // A kind outside 0..15 gives an empty name; controlKindOfClass matches case-sensitively and
    // gives -1 for an unknown name.
    return kind >= 0 && kind < classNames().size() ? classNames()[kind] : QString();
}

int controlKindOfClass(const QString &className)
{
    return int(classNames().indexOf(className));
}

QString itemLayoutPath(const QString &configDir)
{
    return QDir(configDir).filePath(QStringLiteral("FDetalle.SYS"));
}

QString itemLayoutBackupPath(const QString &backupDir)
{
    return QDir(backupDir).filePath(QStringLiteral("FDetalle.bak"));
}

bool saveItemLayout(const LayoutFile &layout, const QString &configDir, const QString &backupDir, QString *error)
{
    // When this write fails, the backup is not touched; a false return from the second write means
    // the new layout is already in place and only the backup failed.
    if (!layout.write(itemLayoutPath(configDir), error))
        return false;
    // The backup is the copy just saved; it too is replaced whole or not at all.
    return layout.write(itemLayoutBackupPath(backupDir), error);
}

} // namespace k9
