#pragma once

// What every benchmark needs: the demo company built at a scale in a directory of its own,
// and the median of its runs in milliseconds.

#include "core/Messages.h"
#include "data/Startup.h"
#include "data/Status.h"
#include "workspace/DemoCompany.h"
#include "workspace/WorkspaceBuilder.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdio>

namespace k9::bench {

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

inline double msSince(const QElapsedTimer &clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// A new workspace in `root` filled with the demo company at `scale`; says why on failure.
inline bool makeDemoWorkspace(const QString &root, int scale)
{
    if (!workspace::createWorkspace(root)) {
        std::fprintf(stderr, "cannot create the workspace\n");
        return false;
    }
    if (Status s = workspace::fillDemoCompany(root, scale); !s) {
        std::fprintf(stderr, "demo company: %s\n", qPrintable(s.message()));
        return false;
    }
    return true;
}

// The workspace a benchmark runs on, in `root`: `given` when not empty, else the demo company
// at scale 100 made in `fresh`; then loaded as the program loads it. Says why on failure.
inline bool readyWorkspace(const QString &given, const QString &fresh, const ScriptedMessages &messages, QString &root)
{
    root = given.isEmpty() ? fresh : given;
    if (given.isEmpty() && !makeDemoWorkspace(root, 100))
        return false;
    if (loadWorkspace(root) != StartupResult::Ready) {
        std::fprintf(stderr, "the workspace does not load: %s\n", qPrintable(messages.texts().join(u" / ")));
        return false;
    }
    return true;
}

// The command line every benchmark takes: [runs] [workspace]. The runs (at least 3, else
// `defaultRuns`), and the workspace readied as above, the demo made in `fresh` when none is given.
inline int runsArgument(int argc, char **argv, int defaultRuns)
{
    return argc > 1 ? qMax(3, QString::fromLocal8Bit(argv[1]).toInt()) : defaultRuns;
}
inline bool readyWorkspace(int argc, char **argv, const QString &fresh, const ScriptedMessages &messages,
                           QString &root)
{
    return readyWorkspace(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString(), fresh, messages, root);
}

} // namespace k9::bench
