// k9rma-torture: saves documents while being killed, or from several processes at once, and
// checks afterwards that nothing was lost, left half-written or numbered twice.
//
//   k9rma-torture save-loop DIR [--count S] [--first R] [--tag T] [--process-only]
//   k9rma-torture check DIR
//   k9rma-torture crash N DIR [--fresh] [--seed X]
//   k9rma-torture concurrent P S DIR [--fresh] [--hold] [--mix]
//   k9rma-torture hold-lock DIR          (holds the write lock 3 s, frees it 1 s, until killed)
//
// --fresh makes a new demo workspace in DIR first (removing what DIR held). The runs exit
// with 1 on any fault.
#include "torture/TortureCheck.h"
#include "torture/TortureRuns.h"
#include "torture/TortureSaves.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace k9::torture;

namespace {

int usage()
{
    QTextStream(stderr) << "uso: k9rma-torture save-loop DIR [--count S] [--first R] [--tag T] [--process-only]\n"
                           "     k9rma-torture check DIR\n"
                           "     k9rma-torture crash N DIR [--fresh] [--seed X]\n"
                           "     k9rma-torture concurrent P S DIR [--fresh] [--hold] [--mix]\n"
                           "     k9rma-torture hold-lock DIR\n";
    return 2;
}

QString optionValue(const QStringList &args, const QString &name, const QString &fallback = QString())
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString mode = args.first();
    const bool fresh = args.contains(QStringLiteral("--fresh"));
    if (mode == QStringLiteral("save-loop") && args.size() >= 2) {
        LoopSettings settings;
        settings.root = args.at(1);
        settings.count = optionValue(args, QStringLiteral("--count"), QStringLiteral("-1")).toInt();
        settings.firstRound = optionValue(args, QStringLiteral("--first"), QStringLiteral("0")).toInt();
        settings.tag = optionValue(args, QStringLiteral("--tag"), QStringLiteral("0"));
        settings.processOnly = args.contains(QStringLiteral("--process-only"));
        return runSaveLoop(settings).failed == 0 ? 0 : 1;
    }
    if (mode == QStringLiteral("check") && args.size() >= 2) {
        const CheckFigures figures = checkWorkspace(args.at(1));
        QTextStream out(stdout);
        for (const QString &fault : figures.faults)
            out << "FALLA: " << fault << "\n";
        out << describe(figures) << Qt::endl;
        return figures.clean() ? 0 : 1;
    }
    if (mode == QStringLiteral("hold-lock") && args.size() >= 2)
        return holdLock(args.at(1));
    if (mode == QStringLiteral("crash") && args.size() >= 3) {
        CrashSettings settings;
        settings.kills = args.at(1).toInt();
        settings.root = args.at(2);
        settings.seed = optionValue(args, QStringLiteral("--seed"), QStringLiteral("0")).toUInt();
        return runCrash(settings, fresh);
    }
    if (mode == QStringLiteral("concurrent") && args.size() >= 4) {
        ConcurrentSettings settings;
        settings.processes = args.at(1).toInt();
        settings.saves = args.at(2).toInt();
        settings.root = args.at(3);
        settings.holdLock = args.contains(QStringLiteral("--hold"));
        settings.mix = args.contains(QStringLiteral("--mix"));
        return runConcurrent(settings, fresh);
    }
    return usage();
}
