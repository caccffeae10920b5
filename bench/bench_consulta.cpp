// The consultation's search and the deposit's stock search on a large company:
//
//   bench_consulta [runs] [workspace]
//
// Builds the demo company at scale 100 (about 100 000 receptions) in a temporary directory,
// or uses the workspace given, then prints the median of several runs of the consultation's
// "&Buscar" from its criteria to the documents and their items (with their operations, names
// and descriptions; nothing drawn) beside the bare engine stepping the plain join of
// receptions and items ("SELECT *", every column read) with the same conditions on the same
// file:
// - every document, no filter;
// - the documents of five statuses issued this year.
// Each must take at most twice the bare engine. Then the deposit's stock figures. Exits with 1
// when a figure misses its target.

#include "BareEngine.h"
#include "BenchSupport.h"
#include "ConsultaPlain.h"
#include "StockFigures.h"
#include "core/Messages.h"
#include "core/SearchMonitor.h"
#include "data/Database.h"
#include "data/Startup.h"
#include "pages/PagePainter.h"
#include "queries/consultation/ConsultaSearch.h"
#include "workspace/WorkspaceBuilder.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

using namespace k9;

namespace {

constexpr double kTarget = 2.0;


struct Figure
{
    QString what;
    ConsultaCriteria criteria;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    keepLargeBlocks(); // as the program does at start
    const int runs = k9::bench::runsArgument(argc, argv, 7);
    ScriptedMessages messages; // a search with rows says nothing
    MessageSinkGuard guard(&messages);

    QTemporaryDir tmp;
    QElapsedTimer setup;
    setup.start();
    QString root;
    if (!k9::bench::readyWorkspace(argc, argv, tmp.path(), messages, root))
        return 1;
    const workspace::Dirs dirs(root);
    Status status = Status::ok();
    std::shared_ptr<Database> db = Database::openModuleAndData(dirs.rma, dirs.data, &status);
    sqlite3 *bare = k9::bench::openBare(dirs);
    if (!db || !bare) {
        std::fprintf(stderr, "cannot open the module data: %s\n", qPrintable(status.message()));
        return 1;
    }
    std::printf("workspace ready in %.1f s\n\n", setup.elapsed() / 1000.0);

    Figure everything{QStringLiteral("\"&Buscar\": every document, no filter"), {}};
    Figure statusesThisYear{QStringLiteral("\"&Buscar\": five statuses, issued this year"), {}};
    for (const ConsultaBox box : {ConsultaBox::Presupuestados, ConsultaBox::Servicio, ConsultaBox::Garantia,
                                  ConsultaBox::Entregados, ConsultaBox::Finalizados})
        statusesThisYear.criteria.setBox(box, true);
    const QDate today = QDate::currentDate();
    statusesThisYear.criteria.issueFrom = QDate(today.year(), 1, 1);
    statusesThisYear.criteria.issueTo = today;

    ConsultaSearch search(db);
    SearchMonitor monitor; // no panel, never stopped
    bool ok = true;
    std::printf("median of %d runs\n", runs);
    for (const Figure &figure : {everything, statusesThisYear}) {
        search.criteria() = figure.criteria;
        const SearchStatement plain = k9::bench::plainConsultaStatement(figure.criteria);
        const QByteArray what = figure.what.toUtf8();
        const QByteArray sql = plain.sql.toUtf8();
        ok = k9::bench::compareWithBare(
                 bare, what.constData(), sql.constData(), k9::bench::valuesOf(plain.values), runs, kTarget,
                 [&]() -> qsizetype {
                     // A join row per item: every item is kept when no payment or contact box is ticked.
                     search.search(QString(), monitor, messages);
                     return search.documents().isEmpty() ? -1 : search.items().size();
                 },
                 [&] { messages.clear(); }, [&] { return messages.texts().join(u" / "); })
             && ok;
        std::printf("  %lld documents listed\n\n", static_cast<long long>(search.documents().size()));
    }
    sqlite3_close(bare);
    db.reset();

    ok = ::bench::stockFigures(root) && ok;
    return ok ? 0 : 1;
}
