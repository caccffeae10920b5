#pragma once

#include <QString>

// The runs that drive save-loop children: killed at random moments, or several at once.
namespace k9::torture {

struct CrashSettings
{
    QString root;
    int kills = 50;
    unsigned seed = 0; // 0: from the clock (printed, so that a run can be repeated)
};

struct ConcurrentSettings
{
    QString root;
    int processes = 2;
    int saves = 200;
    bool holdLock = false; // one more process holds the write lock 3 s now and then
    bool mix = false;      // the whole mix of saves (each process from another step), not only Procesar
};

// Each answers the exit code: 0 when every check passed, 1 on any fault.
int runCrash(const CrashSettings &settings, bool fresh);
int runConcurrent(const ConcurrentSettings &settings, bool fresh);
// Holds the module directory's write lock 3 s, frees it 1 s, again, until killed.
int holdLock(const QString &root);

} // namespace k9::torture
