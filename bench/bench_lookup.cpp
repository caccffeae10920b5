// The lookup browser on a customer table of one million rows: opening the window (its first
// page shown), an index range search by code and one by name, and a page down, each the
// median of several runs.
//
//   bench_lookup [runs]
//
// Builds the demo company at scale 100 in a temporary directory, tops SClientes up to
// 1 000 000 rows, and prints the figures beside their targets.

#include "BenchSupport.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/Workspace.h"
#include "queries/LookupBrowser.h"
#include "queries/ui/NInfoMainFileForm.h"
#include "workspace/WorkspaceBuilder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace k9;
using bench::median;
using bench::msSince;

namespace {

// The row count `topUpCustomers` fills the table to, and the least `recordCount()` the opened
// browser must report before any timing counts.
constexpr qint64 kCustomers = 1000000;

// Inserts rows from the current count up to `kCustomers`, all in one transaction committed at the
// end. Returns false when the count, the begin, the prepare, any insert (its error printed) or the
// commit fails. A table already at or above `kCustomers` inserts nothing and only commits.
bool topUpCustomers(Database &db)
{
    QSqlQuery q(db.handle());
    if (!q.exec(QStringLiteral("SELECT count(*) FROM SClientes")) || !q.next())
        return false;
    const qint64 existing = q.value(0).toLongLong();
    // Releases the count's result so the same query object can be prepared for the inserts.
    q.finish();
    static const char16_t *const first[] = {u"María", u"José", u"Luis", u"Ana", u"Carlos", u"Rosa", u"Pedro", u"Elena"};
    static const char16_t *const last[] = {u"Pérez", u"González", u"Rodríguez", u"Martínez", u"Peña", u"Suárez",
                                           u"Díaz", u"Marín", u"Núñez", u"Torres", u"Rivas"};
    Transaction transaction(db);
    if (!transaction.beginStatus())
        return false;
    if (!q.prepare(QStringLiteral("INSERT INTO SClientes (FC_CODIGO, FC_DESCRIPCION, FC_DESCRIPCIONDETALLADA, "
                                  "FC_DIRECCION1, FC_TELEFONO, FC_RIF, FC_NIT, FC_STATUS) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")))
        return false;
    for (qint64 i = existing; i < kCustomers; ++i) {
        // For example, i = 0 gives n = 2000000, code "C2000000" and name first[0] + last[250000 %
        // 11 = 3] + last[22727 % 11 = 1], that is "María Martínez González". Every n up to 2999999
        // has seven digits, so the zero padding never applies.
        const qint64 n = 2000000 + i; // after the demo's own codes
        const QString name = QString::fromUtf16(first[n % 8]) + u' ' + QString::fromUtf16(last[(n / 8) % 11]) + u' '
                             + QString::fromUtf16(last[(n / 88) % 11]);
        q.bindValue(0, QStringLiteral("C%1").arg(n, 7, 10, QChar(u'0')));
        q.bindValue(1, name);
        q.bindValue(2, QStringLiteral("Cliente particular"));
        q.bindValue(3, QStringLiteral("Avenida %1, Caracas").arg(n % 300));
        // n % 9000000 + 1000000 always lies between 1000000 and 9999999, so every phone has seven
        // digits after the prefix.
        q.bindValue(4, QStringLiteral("0414-%1").arg(n % 9000000 + 1000000));
        q.bindValue(5, QStringLiteral("V-%1-%2").arg(n % 90000000).arg(n % 10));
        q.bindValue(6, QString());
        q.bindValue(7, 1);
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return false;
        }
    }
    return bool(transaction.commit());
}

// Prints "ok" when the median is at or under its target, else "MISSED"; a miss is printed only and
// does not change the exit code.
void report(const char *what, double ms, double target)
{
    std::printf("%-34s %8.2f ms   (target %5.1f ms)  %s\n", what, ms, target, ms <= target ? "ok" : "MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    // Uses the offscreen platform unless the caller chose one, so the form can be shown without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A given run count is raised to at least 3, and a non-numeric argument reads as 0 and so
    // becomes 3. Without an argument there are 9 runs.
    const int runs = argc > 1 ? qMax(3, QString::fromLocal8Bit(argv[1]).toInt()) : 9;

    QTemporaryDir tmp;
    const QString root = tmp.path();
    QElapsedTimer setup;
    setup.start();
    if (!bench::makeDemoWorkspace(root, 100))
        return 1;
    const workspace::Dirs dirs(root);
    // Points the program's data and module paths at the temporary workspace before the database
    // and the browser are opened.
    paths().DirDatos = dirs.data;
    paths().DirRMA = dirs.rma;
    std::shared_ptr<Database> db = Database::shared(dirs.data);
    if (!db || !topUpCustomers(*db)) {
        std::fprintf(stderr, "cannot top up SClientes\n");
        return 1;
    }
    std::printf("workspace ready in %.1f s: %lld customers\n\n", setup.elapsed() / 1000.0, kCustomers);

    QList<double> opening;
    QList<double> searching;
    QList<double> byName;
    QList<double> paging;
    // Cycled by run number, so run 0 searches "C05" and run 7 wraps back to it.
    const QStringList texts{QStringLiteral("C05"), QStringLiteral("C2"), QStringLiteral("C25"), QStringLiteral("C1"),
                            QStringLiteral("C27"), QStringLiteral("C0"), QStringLiteral("C29")};
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        LookupBrowser browser(14);
        if (browser.open(db, QStringLiteral("SClientes")) != LookupBrowser::Opened::Ready) {
            std::fprintf(stderr, "cannot open the browser: %s\n", qPrintable(browser.openStatus().message()));
            return 1;
        }
        // The form is shown and the event queue drained before the clock is read, so the opening
        // figure includes the first page being painted.
        auto form = std::make_unique<Tk9NInfoMainFileForm>(nullptr, browser);
        form->show();
        QCoreApplication::processEvents();
        opening << msSince(clock);
        // Guards against a timing taken on a browser that opened empty or with fewer rows than the
        // table was topped up to.
        if (browser.rows().isEmpty() || browser.recordCount() < kCustomers) {
            std::fprintf(stderr, "the first page is missing\n");
            return 1;
        }

        clock.restart();
        form->runSearch(texts[run % texts.size()]);
        QCoreApplication::processEvents();
        searching << msSince(clock);

        // The same on the name index, in Spanish order (the text collation).
        {
            // The name check rejects an open that reports Ready on some other index, which would
            // time the wrong search.
            LookupBrowser names(14);
            if (names.open(db, QStringLiteral("SClientes"), {{}, QStringLiteral("FC_KEYDESCRIPCION"), {}})
                    != LookupBrowser::Opened::Ready
                || names.indexName().compare(QStringLiteral("FC_KEYDESCRIPCION"), Qt::CaseInsensitive) != 0) {
                std::fprintf(stderr, "no search by name\n");
                return 1;
            }
            names.setPageRows(18);
            clock.restart();
            names.search(QStringLiteral("MAR"));
            byName << msSince(clock);
            if (names.rows().isEmpty()) {
                std::fprintf(stderr, "the search by name found nothing\n");
                return 1;
            }
        }

        // Each run sends five PageDown presses straight to the list, each timed on its own. With
        // the default 9 runs, `paging` holds 45 figures, the count printed below.
        QWidget *list = form->findChild<QListWidget *>(QStringLiteral("ListItems"));
        for (int page = 0; page < 5; ++page) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
            clock.restart();
            QCoreApplication::sendEvent(list, &press);
            QCoreApplication::processEvents();
            paging << msSince(clock);
        }
        // Closes the form; the `unique_ptr` then destroys it at the end of the iteration, before
        // the next run builds a new browser.
        form->close();
    }

    std::printf("median of %d runs (page down: %lld)\n", runs, static_cast<long long>(paging.size()));
    report("open, first page shown", median(opening), 50);
    report("index range search", median(searching), 50);
    report("range search by name", median(byName), 50);
    report("page down", median(paging), 10);
    return 0;
}
