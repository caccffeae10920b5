#pragma once

#include <QString>
#include <QStringList>

// What must hold in a workspace whatever moment a save was stopped at.
namespace k9::torture {

struct CheckFigures
{
    int databases = 0;  // tablas.db files checked
    int documents = 0;  // stored documents checked
    qint64 processed = 0; // receptions of the save loop stored with a number
    int duplicates = 0;   // numbers stored twice (of any kind)
    qint64 receptionCounter = 0; // FC_RMA
    qint64 highestReception = 0; // the highest reception number stored
    QStringList faults;
    bool clean() const { return faults.isEmpty(); }
};

// Every tablas.db under `root` passes the engine's integrity check; every reception of the
// save loop is whole (all its items; a processed one that was paid, its petty-cash movement
// and its log line) or absent; every document counter is at least the highest number stored
// of its kind; no number is stored twice. Loads the workspace's settings first.
CheckFigures checkWorkspace(const QString &root);

// The check's figures on one line, for the runs' output.
QString describe(const CheckFigures &figures);

} // namespace k9::torture
