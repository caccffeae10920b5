#pragma once

// The service desk's figures beyond opening an order: totalizing the 200-line order with the
// save itself, "&Buscar" beside its statement on the bare engine, and the reprint beside its
// statements.

#include "core/Messages.h"
#include "workspace/WorkspaceBuilder.h"

#include <QList>
#include <QString>

namespace k9::bench {

// Totalizes the service order of RMA `rma` (`lines` finished lines) with ServiceSave `runs`
// times, each on a fresh copy of the workspace's two databases; the milliseconds of each run
// from "&Totalizar" to the commit (the print step prints nothing, the one question is
// answered at once). Empty, said on stderr, when a run does not save its pending sale.
QList<double> totalizeRuns(const workspace::Dirs &dirs, const QString &rma, int lines, int runs,
                           ScriptedMessages &messages);

// One search measured `runs` times on an open connection: the service window's "&Buscar"
// (ServiceSearch::search, the lists built) and its statement alone on the bare engine.
struct SearchRuns
{
    QList<double> search;
    QList<double> bare;
    int documents = 0;
    int rows = 0;
};
// `technician` empty: no filter. False, said on stderr, when the two disagree or fail.
bool searchRuns(const workspace::Dirs &dirs, const QString &technician, int runs, ScriptedMessages &messages,
                SearchRuns &out);

// "&Reimpresion" of operation `key` (of RMA `rma`, `lines` lines) measured `runs` times on an
// open connection (ServiceReprint::run, the records built and handed to a print step that
// keeps them) beside the same statements on the bare engine.
struct ReprintRuns
{
    QList<double> reprint;
    QList<double> bare;
    int items = 0; // printed item records
};
bool reprintRuns(const workspace::Dirs &dirs, const QString &rma, qint64 key, int lines, int runs,
                 ScriptedMessages &messages, ReprintRuns &out);

} // namespace k9::bench
