/*
 * Binds Table objects to a directory's database, reads and writes fixed-size blob images, and
 * reads the work-group list from the host suite's form configuration files. AbrirTabla is the
 * common entry: CrearTabla and LeerOpcionEntera build on it, and CargarGrupos uses it to find the
 * "MASTER" user. Failures that matter to the user go to messages().error; a directory without the
 * table fails silently.
 */
#include "data/TableHelpers.h"

#include "core/Messages.h"
#include "data/Workspace.h"

#include <QFile>
#include <QFileInfo>

namespace k9 {

bool AbrirTabla(Table &table, const QString &name, const std::shared_ptr<Database> &db, bool open)
{
    // An active table is left bound as it is, even if `name` or `db` differ from its binding.
    if (table.isActive())
        return true;
    if (!db)
        return false;
    // An empty schema means no attached directory of this connection holds the table; that case
    // returns false without a message.
    const QString schema = db->schemaOf(name);
    if (schema.isEmpty())
        return false;
    table.setTableName(name);
    table.setDatabase(db, schema);
    if (open) {
        if (Status s = table.open(); !s) {
            messages().error(s.message());
            return false;
        }
    }
    return true;
}

// The active check comes first, so an already open table never asks Database::shared for a
// connection.
bool AbrirTabla(Table &table, const QString &name, const QString &dir, bool open)
{
    if (table.isActive())
        return true;
    return AbrirTabla(table, name, Database::shared(dir), open);
}

std::unique_ptr<Table> CrearTabla(const QString &dir, const QString &name)
{
    // The object is returned in every case, so callers test isActive() rather than the pointer;
    // refresh() runs only once the table is open, and its status is not checked here.
    auto table = std::make_unique<Table>();
    if (AbrirTabla(*table, name, dir, true))
        table->refresh();
    return table;
}

bool GuardarBlob(const QString &field, int size, const QByteArray &bytes, const QString &tail, Table &table)
{
    // Cut to `size` and then padded, so the image always has exactly `size` bytes: with size 8,
    // five bytes get three zeros, and ten bytes keep only their first eight.
    QByteArray image = bytes.left(size);
    image.append(QByteArray(size - image.size(), '\0'));
    if (table.isActive() && table.hasField(field) && table.setValue(field, image))
        return true;
    messages().error(QStringLiteral("No se pudo guardar ") + tail);
    return false;
}

namespace {

// Zeros first, then at most `size` bytes of the stored blob, so a null or shorter value leaves the
// tail zero.
void fillFrom(const QVariant &stored, int size, QByteArray &bytes)
{
    bytes = QByteArray(size, '\0');
    if (stored.isNull())
        return;
    const QByteArray data = stored.toByteArray();
    std::copy_n(data.constData(), qMin<qsizetype>(data.size(), size), bytes.data());
}

void readFailure(const QString &tail)
{
    messages().error(QStringLiteral("Problemas durante la lectura de ") + tail);
}

} // namespace

// A read fails when there is no such field or no current row, and when the field holds
// anything but bytes (or nothing).
bool LeerBlob(const QString &field, int size, QByteArray &bytes, const QString &tail, const Table &source)
{
    bytes = QByteArray(size, '\0');
    if (!source.isActive() || !source.hasField(field) || !source.hasRow()
        || source.fieldType(field) != FieldType::Blob) {
        readFailure(tail);
        return false;
    }
    const QVariant v = source.value(field);
    // A null blob is accepted and reads as all zeros; any other non-byte value fails.
    if (!v.isNull() && v.metaType().id() != QMetaType::QByteArray) {
        readFailure(tail);
        return false;
    }
    fillFrom(v, size, bytes);
    return true;
}

bool LeerBlob(const QString &field, int size, QByteArray &bytes, const QString &tail, const Query &source)
{
    bytes = QByteArray(size, '\0');
    const QVariant v = source.value(field);
    // An invalid value fails the read, as does a non-null value that is not a byte array.
    if (!v.isValid() || (!v.isNull() && v.metaType().id() != QMetaType::QByteArray)) {
        readFailure(tail);
        return false;
    }
    fillFrom(v, size, bytes);
    return true;
}

qint64 LeerOpcionEntera(const QString &field)
{
    const auto config = CrearTabla(paths().DirRMA, QStringLiteral("k9RMAConfig"));
    // Reads only the row the table is positioned on after CrearTabla.
    if (!config->isActive() || !config->hasRow())
        return 0;
    return config->integer(field);
}

// Three passes: skip to the first line containing FV_GRUPO, then to the next line containing
// HElementos, then collect trimmed lines up to a line that is just ")". For "FV_GRUPO", "x",
// "HElementos = (", "Ventas", "Compras", ")" the result is "Ventas", "Compras". Without FV_GRUPO
// or HElementos the index runs past the end and the list is empty; blank lines in the last part
// are kept as empty items.
QStringList parseWorkGroups(const QStringList &lines)
{
    QStringList groups;
    qsizetype i = 0;
    while (i < lines.size() && !lines[i].contains(u"FV_GRUPO"))
        ++i;
    for (++i; i < lines.size(); ++i) {
        QString line = lines[i];
        // On a line with 9LabelInfo, HElementos is searched for only from its seventeenth
        // character on.
        if (line.contains(u"9LabelInfo"))
            line = line.mid(16);
        if (line.contains(u"HElementos"))
            break;
    }
    for (++i; i < lines.size(); ++i) {
        const QString item = lines[i].trimmed();
        if (item == u")")
            break;
        groups << item;
    }
    return groups;
}

QStringList parseWorkGroupsFile(const QByteArray &content)
{
    // Latin-1 keeps every byte as one character; the CR of each CRLF ending is chopped so the ")"
    // test matches.
    QStringList lines = QString::fromLatin1(content).split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return parseWorkGroups(lines);
}

void CargarGrupos(QStringList &list)
{
    Table users;
    if (!AbrirTabla(users, QStringLiteral("Susuarios"), paths().DirDatos, true))
        return;
    // The user name is matched without regard to case.
    users.setFilter(QStringLiteral("Nombre = ? COLLATE NOCASE"), {QStringLiteral("MASTER")});
    // Without a current row the code stays empty, which selects the fallback file below.
    const QString code = users.hasRow() ? QString::number(users.integer(QStringLiteral("Code"))) : QString();
    users.close();

    // With Code 3 this is DirFormas + "SCUSER083.SYS".
    const QString own = paths().DirFormas + QStringLiteral("SCUSER08") + code + QStringLiteral(".SYS");
    const QString fallback = paths().DirFormas + QStringLiteral("FMASTER08.SYS");
    QFile file(!code.isEmpty() && QFileInfo::exists(own) ? own : fallback);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    // The groups are appended to whatever `list` already holds.
    list += parseWorkGroupsFile(file.readAll());
}

} // namespace k9
