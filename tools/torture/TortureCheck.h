#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// What must hold in a workspace whatever moment a save was stopped at.
namespace k9::torture {

// How far earlier checks got: the keys of the last reception, operation and pending sale
// checked, and the layout files seen whole. A document is checked once, after the save that
// wrote it; the save loop never goes back to a document a killed process left.
struct CheckMarks
{
    qint64 reception = 0; // RMA_AUTOINC
    qint64 operation = 0; // FRI_AUTOINCREMENT
    qint64 sale = 0;      // FTI_AUTOINCREMENT
    QSet<QString> layoutFiles;
};

struct CheckFigures
{
    int databases = 0;  // tablas.db files checked
    int documents = 0;  // stored documents checked (receptions, budgets, service orders)
    int budgets = 0;
    int orders = 0;     // service orders
    int sales = 0;      // pending sales of totalized orders
    int layoutFiles = 0;
    qint64 processed = 0; // receptions of the save loop stored with a number
    int duplicates = 0;   // numbers stored twice (of any kind)
    qint64 receptionCounter = 0; // FC_RMA
    qint64 highestReception = 0; // the highest reception number stored
    QStringList faults;
    bool clean() const { return faults.isEmpty(); }
};

// Every tablas.db under `root` passes the engine's integrity check; every document of the
// save loop is whole or absent: a reception has all its items, its log line and, processed and
// charged, its petty-cash movement; a budget all its lines and, paid, its movement; a
// totalized service order all its lines and one pending sale with all its lines and serials;
// every document counter is at least the highest number stored of its kind; no number is
// stored twice; the item-form layout and its backup are each absent or one of the loop's
// layouts, whole. Loads the workspace's settings first.
// With `since`, only the documents stored after its marks are checked (the files, counters
// and numbers are always checked whole), and the marks move past them.
CheckFigures checkWorkspace(const QString &root, CheckMarks *since = nullptr);

// The check's figures on one line, for the runs' output.
QString describe(const CheckFigures &figures);

} // namespace k9::torture
