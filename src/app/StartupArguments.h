#pragma once

#include <QString>
#include <QStringList>

namespace k9 {

// What the command line asks of the program before any window opens:
//
//     k9rma [DIRECTORIO]      the company workspace (the working directory when absent)
//     k9rma --help | --version
//
// Answered with the text to print and the exit code when the program is to end at once.
struct StartupArguments
{
    QString root;        // the company root to open
    bool exit = false;   // end now, with `exitCode`, after printing `output` or `error`
    int exitCode = 0;
    QString output;      // for stdout (--help, --version)
    QString error;       // for stderr: what is wrong and what to do, in one sentence
};

// `arguments` as main() received them (the program's name first); `workingDirectory` stands for
// an absent DIRECTORIO. A root that holds no workspace (no company table "tablas.db") ends the
// program with code 2.
StartupArguments readStartupArguments(const QStringList &arguments, const QString &workingDirectory);

} // namespace k9
