#include "ServiceFigures.h"

#include "BareEngine.h"
#include "BenchSupport.h"
#include "core/Globals.h"
#include "service/ServiceDocument.h"
#include "service/ServiceSave.h"
#include "service/ServiceSearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace k9::bench {

namespace {

// A service totalization takes no payment.
class NoPayment : public PaymentStep
{
public:
    PaymentResult takePayment(const PaymentRequest &) override
    {
        asked = true;
        return PaymentResult();
    }
    bool asked = false;
};

class NoPrinter : public PrintStep
{
public:
    PrintResult print(const PrintDocument &, bool) override { return PrintResult::NotPrinted; }
};

// The module and company databases of `from` copied into a new workspace tree under `root`.
bool copyDatabases(const workspace::Dirs &from, const workspace::Dirs &to)
{
    for (const auto &[source, target] : {std::pair{from.data, to.data}, std::pair{from.rma, to.rma}}) {
        if (!QDir().mkpath(target) || !QFile::copy(Database::fileIn(source), Database::fileIn(target))) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(Database::fileIn(source)));
            return false;
        }
    }
    return true;
}

} // namespace

QList<double> totalizeRuns(const workspace::Dirs &dirs, const QString &rma, int lines, int runs,
                           ScriptedMessages &messages)
{
    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir copy;
        const workspace::Dirs fresh(copy.path());
        if (!copy.isValid() || !copyDatabases(dirs, fresh))
            return {};
        ServiceDocument document(ServiceMode::Service, options(), fresh.rma, fresh.data);
        if (!document.open() || document.attachTyped(rma) != ServiceDocument::Attach::Opened
            || document.lines().lines().size() != lines) {
            std::fprintf(stderr, "the order did not open for its totalization\n");
            return {};
        }
        messages.clear();
        NoPayment payment;
        NoPrinter printer;
        ServiceSave save(document, payment, printer);
        QElapsedTimer clock;
        clock.start();
        const ServiceSaveOutcome outcome = save.run(ServiceCommand::Totalizar);
        times << msSince(clock);
        // Every line names a part, and the RMA's revision charge comes last.
        if (!outcome.saved() || outcome.saleKey <= 0 || outcome.saleLines != lines + 1 || payment.asked
            || messages.texts() != QStringList{QStringLiteral("Desea totalizar el documento?")}) {
            std::fprintf(stderr, "the totalization gave a sale of %d lines (%s)\n", outcome.saleLines,
                         qPrintable(messages.texts().join(u" / ")));
            return {};
        }
    }
    return times;
}

bool searchRuns(const workspace::Dirs &dirs, const QString &technician, int runs, ScriptedMessages &messages,
                SearchRuns &out)
{
    Status status = Status::ok();
    const std::shared_ptr<Database> db = Database::openModuleAndData(dirs.rma, dirs.data, &status);
    sqlite3 *bare = openBare(dirs);
    if (!db || !bare) {
        std::fprintf(stderr, "cannot open the search's connections %s\n", qPrintable(status.message()));
        sqlite3_close(bare);
        return false;
    }
    ServiceSearch search(ServiceMode::Service, db);
    search.filters().technician = technician;
    const SearchStatement statement = search.statement();
    const QByteArray sql = statement.sql.toUtf8();
    const Values values = valuesOf(statement.values);
    bool ok = true;
    // One run of each first: both read the same pages into the cache.
    for (int run = -1; run < runs && ok; ++run) {
        messages.clear();
        QElapsedTimer clock;
        clock.start();
        ok = search.search();
        const double ours = msSince(clock);
        clock.restart();
        const int rows = stepAll(bare, sql.constData(), values);
        const double theirs = msSince(clock);
        ok = ok && rows > 0 && messages.texts().isEmpty();
        if (run >= 0) {
            out.search << ours;
            out.bare << theirs;
        }
        out.documents = int(search.result().documents.size());
        out.rows = rows;
    }
    sqlite3_close(bare);
    if (!ok)
        std::fprintf(stderr, "the search found %d documents, the bare statement %d rows (%s)\n", out.documents,
                     out.rows, qPrintable(messages.texts().join(u" / ")));
    return ok;
}

} // namespace k9::bench
