/*
 * Opens the scheduling connection, falling back to the configured directory for each one left
 * empty, and turns a day into ISO text for date bounds.
 */
#include "scheduling/SchedulingData.h"

#include "data/Workspace.h"

namespace k9::scheduling {

std::shared_ptr<Database> openScheduling(Status *status, const QString &rmaDir, const QString &dataDir)
{
    return Database::openModuleAndData(rmaDir.isEmpty() ? paths().DirRMA : rmaDir,
                                       dataDir.isEmpty() ? paths().DirDatos : dataDir, status);
}

QString dayStart(const QDate &day)
{
    return day.toString(Qt::ISODate);
}

} // namespace k9::scheduling
