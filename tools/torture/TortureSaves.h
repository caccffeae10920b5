#pragma once

#include <QString>

// The saving child of the torture runs: it loads a workspace as the program does and saves
// documents through the widget-free saves, one after another, answering Yes to every question
// and paying what is due in cash.
namespace k9::torture {

// The serials of the items the loop receives start with this, so that the checks can tell
// the loop's documents from the workspace's own.
inline const QString kSerialPrefix = QStringLiteral("TT-");
// The loop's saves come in this many steps, round after round.
inline constexpr int kLoopSteps = 7;

struct LoopSettings
{
    QString root;
    int count = -1;          // saves to run; -1: until killed
    int firstRound = 0;      // where in the mix of saves the loop starts
    QString tag;             // tells the serials of one process from another's
    bool processOnly = false; // only reception Procesar (the concurrent run); else the mix
};

struct LoopFigures
{
    int saved = 0;
    int failed = 0;
    qint64 longestMs = 0; // the longest single save, its wait for the write lock included
};

// The documents (receptions, budgets, service orders) that the rounds `first` ..
// `first + count - 1` of the mix store when every save goes through.
int documentsOfRounds(int first, int count);

// Writes "ready" on standard output once the workspace is loaded, then saves; answers the
// figures (also written, as the last line: "saved N failed F longest L").
LoopFigures runSaveLoop(const LoopSettings &settings);

} // namespace k9::torture
