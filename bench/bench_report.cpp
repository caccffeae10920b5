// The consultation report at scale:
//
//   bench_report [documents [pdf]]
//
// Makes `documents` (10 000 unless given) consultation rows in memory, each with two items,
// lays Tk9RMAConsulta_Rep out with its products detailed (runReport, no progress window) and
// writes it to a PDF: the file `pdf` when given (kept), else one in a temporary directory. Prints each figure beside its target:
// - the time from the layout to the written file: at most 3 s;
// - the peak memory of the process (getrusage, ru_maxrss): at most 200 MB.
// Exits with 1 when a figure misses its target.

#include "BenchSupport.h"
#include "core/CodeLists.h"
#include "core/Messages.h"
#include "pages/PagePainter.h"
#include "reports/ReportExport.h"
#include "reports/ReportRun.h"
#include "reports/Tk9RMAConsulta_Rep.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

using namespace k9;
using namespace k9::reports;

namespace {

// Applies to the time from building the layout to the PDF being on disk, not to making the rows.
constexpr double kTimeTargetMs = 3000;
constexpr double kMemoryTargetMb = 200;

// Keeps the documents and their items in separate lists, because the layout takes the documents by
// move and the items as their own argument.
struct Rows
{
    QList<TDoc> documents;
    QList<TProductos> items;
};

// Each document gets status 1–10, budget state 0–3 and two items whose `documentKey` is its own
// key, `1 + i`.
Rows makeRows(int count)
{
    Rows rows;
    rows.documents.reserve(count);
    rows.items.reserve(2 * qsizetype(count));
    const QDateTime start(QDate(2026, 1, 2), QTime(8, 30));
    for (int i = 0; i < count; ++i) {
        TDoc d;
        d.key = 1 + i;
        d.receptionNumber = QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'));
        d.status = 1 + i % 10;
        d.budgetState = i % 4;
        d.contacted = i % 3 == 0;
        d.itemCount = 2;
        // Issue dates are thirty minutes apart, so document 48 falls one day after the first, on
        // 2026-01-03 08:30.
        d.issueDate = start.addSecs(qint64(i) * 1800);
        // Only documents at or past `DocStatus::Finalizado` get a delivery date, six days after
        // issue; the rest keep the default.
        if (d.status >= DocStatus::Finalizado)
            d.deliveryDate = d.issueDate.addDays(6);
        d.contact = QStringLiteral("Contacto %1").arg(i % 500);
        d.contactPhone = QStringLiteral("0414-%1").arg(1000000 + i, 7, 10, QLatin1Char('0'));
        d.revisionTotal = Money::fromUnits(50 + i % 7);
        d.operationTotal = Money::fromRaw(1234567 + i);
        d.operationTax = taxOf(d.operationTotal, Money::fromUnits(16));
        d.advance = Money::fromUnits(i % 11);
        rows.documents << d;
        for (int k = 0; k < 2; ++k) {
            TProductos p;
            p.documentKey = d.key;
            // Item keys are 2i and 2i + 1; for example, document i = 3 (key 4) has items 6 and 7.
            p.itemKey = 2 * qint64(i) + k;
            p.productCode = QStringLiteral("PRD-%1").arg(i % 300, 4, 10, QLatin1Char('0'));
            p.description = QStringLiteral("Producto de prueba número %1").arg(i % 300);
            // The first item of each document carries a serial such as "SN3", the second "S/N".
            p.serial = k == 0 ? QStringLiteral("SN%1").arg(i) : QStringLiteral("S/N");
            p.receiverName = QStringLiteral("Técnico %1").arg(i % 12);
            p.receivedAs = (i + k) % 3;
            p.reasonCode = (i + k) % 6;
            p.quantity = 1;
            rows.items << p;
        }
    }
    return rows;
}

// `ru_maxrss` is the process's peak so far and never decreases, so the three readings below can
// only stay equal or grow. Dividing kilobytes by 1024 gives MB.
double peakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Prints the figure beside its target and returns whether it is at or under that target.
bool report(const char *what, double value, double target, const char *unit)
{
    const bool ok = value <= target;
    std::printf("%-44s %10.1f %s   (target <= %.0f %s)  %s\n", what, value, unit, target, unit, ok ? "ok" : "MISSED");
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    keepLargeBlocks(); // as the program does at start
    QGuiApplication app(argc, argv);
    // A missing count defaults to 10000; a non-numeric or non-positive one prints the usage and
    // exits with 2. Exit code 2 marks a setup failure, 1 a missed target.
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    if (count <= 0) {
        std::fprintf(stderr, "usage: bench_report [documents [pdf]]\n");
        return 2;
    }

    // Made even when a PDF path is given, though its path is then unused; the given file is left
    // in place afterwards.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a temporary directory\n");
        return 2;
    }
    const QString path =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("Reporte General.pdf"));

    Rows rows = makeRows(count);
    // Taken before the layout exists, so it shows what the rows alone cost.
    const double rowsMb = peakMemoryMb();
    ReportContext context;
    context.company = {QStringLiteral("Servicios Técnicos Andinos, C.A."), QStringLiteral("Av. Principal, Caracas"),
                       QStringLiteral("0212-555.12.34"), QStringLiteral("J-30123456-7"), QStringLiteral("0123456789")};
    context.printedAt = QDateTime(QDate(2026, 12, 11), QTime(14, 5));
    context.caption = QStringLiteral("Reporte General");
    context.title = QStringLiteral("CONSULTA RMA");

    QElapsedTimer clock;
    clock.start();
    Tk9RMAConsulta_Rep layout(context, {}, {true}, std::move(rows.documents), rows.items);
    // The bench's own item list is cleared as soon as the layout has been built from it.
    rows.items.clear();
    SilentProgress progress;
    ScriptedMessages messages;
    // As a PDF export runs it: the pages only.
    const ReportResult result = runReport(layout, progress, messages, QStringLiteral("Leyendo..."), {.keepBands = false});
    if (result.outcome != RunOutcome::Done) {
        std::fprintf(stderr, "the report did not run: %s\n", qPrintable(messages.texts().join(u'\n')));
        return 2;
    }
    // Read before the PDF is written, so this is the layout time alone; `totalMs` below also
    // counts the write.
    const double laidOutMs = bench::msSince(clock);
    const double laidOutMb = peakMemoryMb();
    if (Status s = writeReport(result.output, ExportKind::Pdf, path); !s) {
        std::fprintf(stderr, "the PDF was not written: %s\n", qPrintable(s.message()));
        return 2;
    }
    const double totalMs = bench::msSince(clock);

    // Reports the page count of the laid-out output and the size of the written file in MB.
    std::printf("Tk9RMAConsulta_Rep, %d documents with 2 items each: %lld pages, PDF %.1f MB\n", count,
                static_cast<long long>(result.output.pages.size()),
                static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0));
    std::printf("%-44s %10.1f MB\n", "peak memory with the rows made", rowsMb);
    std::printf("%-44s %10.1f ms\n", "laid out (runReport)", laidOutMs);
    std::printf("%-44s %10.1f MB\n", "peak memory once laid out", laidOutMb);
    bool ok = report("laid out and written to PDF", totalMs, kTimeTargetMs, "ms");
    // `report` is called before `&& ok`, so the memory line prints even when the time target was
    // already missed.
    ok = report("peak memory (ru_maxrss)", peakMemoryMb(), kMemoryTargetMb, "MB") && ok;
    return ok ? 0 : 1;
}
