/*
 * Writes each fuzz input to one file per suffix in a temporary directory made once per process,
 * overwriting it each call and aborting when it cannot open.
 */
#include "FuzzInput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace k9fuzz {

QString writeInputFile(const QByteArray &content, const QString &suffix)
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/k9fuzz-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("input") + suffix);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        abort();
    file.write(content);
    file.close();
    return path;
}

} // namespace k9fuzz
