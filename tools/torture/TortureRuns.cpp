/*
 * Drives the torture runs by starting this same executable as child processes and checking the
 * workspace afterwards. runCrash repeatedly starts a save loop, waits for its ready line, kills it
 * after a random delay and checks what was stored since the previous kill, then checks everything
 * once more. runConcurrent runs several save loops at once, optionally beside a process that keeps
 * a transaction open, and compares the saves they report with what the check finds. holdLock is
 * that lock-holding child. Children answer on stdout with "ready" once loaded, and a save loop
 * ends with a six-word line starting "saved".
 */
#include "torture/TortureRuns.h"

#include "core/Globals.h"
#include "data/Database.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "torture/TortureCheck.h"
#include "torture/TortureSaves.h"
#include "workspace/DemoCompany.h"
#include "workspace/WorkspaceBuilder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextStream>
#include <QThread>

namespace k9::torture {

namespace {

QTextStream &out()
{
    // One stream on stdout is shared by every report; Qt::endl flushes it, so progress shows
    // during long runs.
    static QTextStream stream(stdout);
    return stream;
}

bool prepare(const QString &root, bool fresh)
{
    if (!fresh)
        return true;
    // A fresh run wipes the whole root first. fillDemoCompany only runs after createWorkspace
    // succeeds.
    QDir(root).removeRecursively();
    Status status = workspace::createWorkspace(root, workspace::demoCompanyInfo());
    if (status)
        status = workspace::fillDemoCompany(root);
    if (!status)
        out() << "no se pudo crear la demostración en " << root << ": " << status.message() << Qt::endl;
    return bool(status);
}

void startChild(QProcess &child, const QStringList &arguments)
{
    // The child runs this program's own binary with a subcommand such as save-loop or hold-lock.
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(arguments);
    child.start();
}

// Waits for the child's "ready" (the workspace loaded); false when it ended or took a minute.
bool waitReady(QProcess &child)
{
    // Output accumulates across reads, so a "ready\n" split between two reads is still found.
    QByteArray seen;
    QElapsedTimer timer;
    timer.start();
    while (!seen.contains("ready\n")) {
        // Checked before each wait of up to 1000 ms. A child that exits, or passes 60000 ms
        // without printing ready, fails.
        if (child.state() == QProcess::NotRunning || timer.elapsed() > 60000)
            return false;
        child.waitForReadyRead(1000);
        seen += child.readAllStandardOutput();
    }
    return true;
}

void report(const CheckFigures &figures)
{
    for (const QString &fault : figures.faults)
        out() << "FALLA: " << fault << "\n";
}

} // namespace

int runCrash(const CrashSettings &settings, bool fresh)
{
    if (!prepare(settings.root, fresh))
        return 1;
    // A zero seed takes one from the clock. The seed is printed so a run can be repeated with it.
    const unsigned seed = settings.seed ? settings.seed : unsigned(QDateTime::currentMSecsSinceEpoch());
    QRandomGenerator random(seed);
    out() << "semilla " << seed << Qt::endl;
    int faults = 0;
    qint64 checked = 0;
    QElapsedTimer timer;
    timer.start();
    // After each kill the check covers what the killed process stored (and the whole files,
    // counters and numbers); at the end every document of the run is checked once more.
    CheckMarks marks;
    // The first check sets the marks past what the workspace already held and reports faults
    // present from the start; its documents are not added to checked.
    CheckFigures last = checkWorkspace(settings.root, &marks);
    faults += int(last.faults.size());
    report(last);
    for (int kill = 1; kill <= settings.kills; ++kill) {
        QProcess child;
        startChild(child, {QStringLiteral("save-loop"), settings.root, QStringLiteral("--tag"), QStringLiteral("c%1").arg(kill),
                           QStringLiteral("--first"), QString::number(random.bounded(kLoopSteps))});
        if (!waitReady(child)) {
            child.kill();
            child.waitForFinished();
            out() << "FALLA: el proceso que guarda no arrancó: " << child.readAllStandardOutput()
                  << child.readAllStandardError() << Qt::endl;
            return 1;
        }
        // Anywhere in the next few saves, to the microsecond.
        QThread::usleep(random.bounded(250000));
        child.kill();
        child.waitForFinished();
        // Any stderr output means a save reported a failure before the kill, and counts as one
        // fault whatever its length.
        const QByteArray complaints = child.readAllStandardError();
        if (!complaints.isEmpty()) {
            ++faults;
            out() << "FALLA: un guardado falló antes del corte: " << complaints << Qt::endl;
        }
        last = checkWorkspace(settings.root, &marks);
        checked += last.documents;
        faults += int(last.faults.size());
        report(last);
        // Progress is printed every 50 kills and at the last one.
        if (kill % 50 == 0 || kill == settings.kills)
            out() << "cortes " << kill << ", " << describe(last) << ", " << timer.elapsed() / 1000 << " s" << Qt::endl;
    }
    // Without marks, every loop document is checked again, including those seen after earlier
    // kills.
    const CheckFigures whole = checkWorkspace(settings.root);
    faults += int(whole.faults.size());
    report(whole);
    out() << "al final, todo: " << describe(whole) << Qt::endl;
    out() << "cortes " << settings.kills << ", documentos comprobados tras los cortes " << checked << ", procesados al final "
          << whole.processed << ", fallas " << faults << ", " << timer.elapsed() / 1000 << " s" << Qt::endl;
    return faults == 0 ? 0 : 1;
}

int runConcurrent(const ConcurrentSettings &settings, bool fresh)
{
    if (!prepare(settings.root, fresh))
        return 1;
    // A workspace that is already faulty ends the run before any child starts.
    const CheckFigures before = checkWorkspace(settings.root);
    if (!before.clean()) {
        report(before);
        return 1;
    }
    QProcess holder;
    if (settings.holdLock) {
        // The holder must print ready before the savers start, so their saves meet its
        // transaction.
        startChild(holder, {QStringLiteral("hold-lock"), settings.root});
        if (!waitReady(holder)) {
            out() << "FALLA: el proceso que bloquea no arrancó" << Qt::endl;
            return 1;
        }
    }
    QElapsedTimer timer;
    timer.start();
    std::vector<std::unique_ptr<QProcess>> children;
    for (int p = 0; p < settings.processes; ++p) {
        children.push_back(std::make_unique<QProcess>());
        QStringList arguments{QStringLiteral("save-loop"), settings.root, QStringLiteral("--count"), QString::number(settings.saves),
                              QStringLiteral("--tag"), QStringLiteral("p%1").arg(p)};
        // In the mix, --first p gives each process a different starting step; otherwise each only
        // processes receptions.
        arguments << (settings.mix ? QStringList{QStringLiteral("--first"), QString::number(p)}
                                   : QStringList{QStringLiteral("--process-only")});
        startChild(*children.back(), arguments);
    }
    int saved = 0;
    int failed = 0;
    qint64 longest = 0;
    for (const auto &child : children) {
        // Waits with no timeout.
        child->waitForFinished(-1);
        const QStringList lines = QString::fromUtf8(child->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        const QStringList last = lines.isEmpty() ? QStringList() : lines.last().split(u' ');
        // The last line must be six words starting with "saved"; words 1, 3 and 5 give saved,
        // failed and the longest save in ms. A process without it counts all its saves as failed.
        if (last.size() != 6 || last.first() != QStringLiteral("saved")) {
            failed += settings.saves;
            out() << "FALLA: un proceso terminó sin sus cifras: " << child->readAllStandardError() << Qt::endl;
            continue;
        }
        saved += last.at(1).toInt();
        failed += last.at(3).toInt();
        longest = std::max(longest, last.at(5).toLongLong());
        const QByteArray complaints = child->readAllStandardError();
        if (!complaints.isEmpty())
            out() << complaints;
    }
    const double seconds = double(timer.elapsed()) / 1000.0;
    if (settings.holdLock) {
        holder.kill();
        holder.waitForFinished();
    }
    const CheckFigures after = checkWorkspace(settings.root);
    report(after);
    // Every save stores its documents: in the mix each process's rounds tell how many.
    qint64 expected = saved;
    if (settings.mix) {
        expected = 0;
        for (int p = 0; p < settings.processes; ++p)
            expected += documentsOfRounds(p, settings.saves);
    }
    const qint64 lost = expected - (settings.mix ? after.documents - before.documents : after.processed - before.processed);
    const qint64 asked = qint64(settings.processes) * settings.saves;
    out() << settings.processes << " procesos x " << settings.saves << " guardados" << (settings.mix ? " de la mezcla" : "")
          << (settings.holdLock ? " (con bloqueo de 3 s)" : "") << ": guardados " << saved << ", fallidos " << failed << ", duplicados " << after.duplicates << ", perdidos " << lost
          << (settings.mix ? QStringLiteral(", documentos %1 (presupuestos %2, órdenes %3, ventas pendientes %4)")
                                 .arg(after.documents - before.documents)
                                 .arg(after.budgets - before.budgets)
                                 .arg(after.orders - before.orders)
                                 .arg(after.sales - before.sales)
                           : QString())
          << ", contador " << after.receptionCounter << " / número más alto " << after.highestReception << "; "
          << QString::number(saved / seconds, 'f', 1) << " guardados por segundo; guardado más largo (espera del bloqueo incluida) "
          << longest << " ms" << Qt::endl;
    // Passes only when every asked save succeeded, none failed or was lost, the check found no
    // fault, and the reception counter equals the highest reception number exactly.
    const bool sound = saved == asked && failed == 0 && lost == 0 && after.clean()
                       && after.receptionCounter == after.highestReception;
    return sound ? 0 : 1;
}

int holdLock(const QString &root)
{
    if (loadWorkspace(root) != StartupResult::Ready)
        return 1;
    const auto db = Database::open(paths().DirRMA, Database::OpenMode::Existing);
    if (!db)
        return 1;
    out() << "ready" << Qt::endl;
    // Never returns on its own: it holds a transaction for 3 s, releases it for 1 s, and retries
    // at once when begin fails, until the process is killed.
    for (;;) {
        {
            Transaction lock(*db);
            if (!lock.beginStatus())
                continue;
            QThread::sleep(3);
            lock.commit();
        }
        QThread::sleep(1);
    }
}

} // namespace k9::torture
