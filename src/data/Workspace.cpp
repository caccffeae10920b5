/*
 * Holds the process-wide workspace directories and builds the paths of history periods under a
 * history directory.
 */
#include "data/Workspace.h"

#include <QDir>

namespace k9 {

WorkspacePaths &paths()
{
    // A single instance, created on the first call and shared by every caller afterwards.
    static WorkspacePaths p;
    return p;
}

QString withSlash(const QString &dir)
{
    if (dir.isEmpty() || dir.endsWith(u'/'))
        return dir;
    return dir + u'/';
}

QString historyPeriodDir(const QString &historyDir, int period)
{
    return withSlash(historyDir) + QStringLiteral("PERIODO_") + QString::number(period);
}

int lastHistoryPeriod(const QString &historyDir)
{
    int period = 0;
    // Counting stops at the first gap: with PERIODO_1, PERIODO_2 and PERIODO_4 the answer is 2,
    // and with no PERIODO_1 it is 0.
    while (QDir(historyPeriodDir(historyDir, period + 1)).exists())
        ++period;
    return period;
}

} // namespace k9
