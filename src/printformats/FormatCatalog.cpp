/*
 * Lists the print formats of a document kind from the formats directory by reading each ".PFG"
 * parameter record. It keeps the usable records, attaches the condition lines from a matching
 * ".CON" file, and sorts the entries by their order. It also provides helpers to find a file
 * regardless of letter case and to read text in either of two encodings.
 */
#include "printformats/FormatCatalog.h"

#include "data/Workspace.h"
#include "printformats/PrintDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace k9 {

namespace {

constexpr int kConditionLines = 7;

std::optional<FormatParams> readParams(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Returns nullopt only when the file cannot be opened. Otherwise FormatParams::fromBytes
    // judges the bytes read, which are at most one record.
    return FormatParams::fromBytes(f.read(FormatParams::kSize));
}

} // namespace

QString findFileIgnoringCase(const QString &dir, const QString &name)
{
    const QString exact = QDir(dir).filePath(name);
    // Checking the exact path first avoids listing the directory in the common case.
    if (QFileInfo(exact).isFile())
        return exact;
    // QDir name filters ignore case unless QDir::CaseSensitive is set, so any case matches. The
    // name acts as a wildcard pattern, and when several files match, the first in name order is
    // used.
    const QStringList found = QDir(dir).entryList({name}, QDir::Files | QDir::Hidden, QDir::Name);
    return found.isEmpty() ? QString() : QDir(dir).filePath(found.first());
}

QStringList conditionLines(const QString &text)
{
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        line = line.trimmed();
    // Only trailing blank lines are dropped; blank lines in the middle keep their place.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.mid(0, kConditionLines);
}

std::optional<QString> readFormatText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    // A stateless decoder checks the whole file at once, and any invalid sequence sends the bytes
    // to the fallback.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows("windows-1252");
    // If the Windows code page is not available, the bytes are read as Latin-1.
    return windows.isValid() ? QString(windows.decode(bytes)) : QString::fromLatin1(bytes);
}

void CargarFormatos(int kind, QList<FormatEntry> &list, bool onlyFlagged)
{
    list.clear();
    const QString kindDir = kindDirectory(kind);
    if (kindDir.isEmpty() || paths().DirFormatos.isEmpty())
        return;
    const QString dir = paths().DirFormatos + kindDir;
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.PFG")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const std::optional<FormatParams> params = readParams(QDir(dir).filePath(file));
        if (!params || !params->active || params->copies <= 0)
            continue;
        if (onlyFlagged && !params->printsFromDocuments())
            continue;
        FormatEntry entry;
        entry.baseName = QFileInfo(file).completeBaseName();
        entry.layoutPath = kindDir + entry.baseName + QStringLiteral(".SPR");
        entry.params = *params;
        const QString conditionFile = findFileIgnoringCase(dir, entry.baseName + QStringLiteral(".CON"));
        if (!conditionFile.isEmpty()) {
            if (const std::optional<QString> text = readFormatText(conditionFile)) {
                entry.condition = conditionLines(*text);
            }
        }
        // An order of 0 becomes the entry's position among the kept entries. For example, the
        // third kept entry gets 3, which may equal another entry's explicit order; the stable sort
        // then keeps name order.
        if (entry.params.order == 0)
            entry.params.order = static_cast<qint32>(list.size() + 1);
        list.append(entry);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const FormatEntry &a, const FormatEntry &b) { return a.params.order < b.params.order; });
}

} // namespace k9
