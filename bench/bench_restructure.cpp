// One user-defined field added to the received items of a large company:
//
//   bench_restructure [runs] [workspace]
//
// Builds the demo company at scale 100 (200 000 received items) in a temporary directory, or
// uses the workspace given. Then, `runs` times (at least 3, 5 unless told), adds an
// "Alfanumérico" field as "&Grabar" does (the use-lock, its own connection, the exclusive
// transaction, the definition and the rebuilt item table) and, on the same file after undoing
// it, has the bare engine run the very statements our save ran (caught from the engine as they
// ran, their values written in) on a plain connection. Each undo (the column dropped, the
// definition deleted) is not timed. Prints the medians side by side; the save must take at
// most 1.2 times the bare engine. Exits with 1 when it misses or a step fails.

#include "BareEngine.h"
#include "BenchSupport.h"
#include "core/Messages.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/Workspace.h"
#include "reception/UserFieldDefinitions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

using namespace k9;

namespace {

constexpr double kTarget = 1.2;

// The statements the program's connections run while `capturing`, with their values.
bool capturing = false;
QList<QByteArray> captured;

int traceStatement(unsigned, void *, void *statement, void *text)
{
    const char *sql = static_cast<const char *>(text);
    if (!capturing || (sql && sql[0] == '-' && sql[1] == '-')) // not the inside of a trigger
        return 0;
    if (char *expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement))) {
        captured << QByteArray(expanded);
        sqlite3_free(expanded);
    }
    return 0;
}

// Every connection the process opens (the program's too) reports what it runs.
int traceEveryConnection(sqlite3 *db, const char **, const void *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traceStatement, nullptr);
    return SQLITE_OK;
}

// The item table's columns, in order.
QByteArray columnsOf(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    QByteArray names;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('k9DetalleRecepcion')", -1, &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
            names += reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)) + QByteArray(" ");
    sqlite3_finalize(stmt);
    return names;
}

// The field added by the last run taken away again: the column, then its definition.
bool undo(sqlite3 *db, const QString &field)
{
    // A statement run first reads the schema the save changed (an ALTER TABLE is compiled
    // against the schema the connection last read).
    if (!isIdentifier(field) || bench::scalar(db, "SELECT count(*) FROM main.sqlite_master") < 0)
        return false;
    const QByteArray drop = "ALTER TABLE k9DetalleRecepcion DROP COLUMN " + quoteIdentifier(field).toLatin1();
    return bench::stepAll(db, drop.constData(), {}) >= 0
           && bench::stepAll(db, "DELETE FROM k9DetalleRecepcionConfig WHERE FS_CAMPO = :field", {{"field", field}}) >= 0;
}

} // namespace

int main(int argc, char **argv)
{
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceEveryConnection));
    QCoreApplication app(argc, argv);
    const int runs = bench::runsArgument(argc, argv, 5);
    ScriptedMessages messages;
    messages.defaultAnswer = Answer::No; // "Desea cancelar la operación?": no, go on
    MessageSinkGuard guard(&messages);

    QTemporaryDir tmp;
    QElapsedTimer setup;
    setup.start();
    QString root;
    if (!bench::readyWorkspace(argc, argv, tmp.path(), messages, root))
        return 1;
    const workspace::Dirs dirs(root);
    sqlite3 *bare = bench::openBare(dirs);
    if (!bare)
        return 1;
    std::printf("workspace ready in %.1f s: %lld received items\n", setup.elapsed() / 1000.0,
                static_cast<long long>(bench::scalar(bare, "SELECT count(*) FROM k9DetalleRecepcion")));

    QList<double> ours;
    QList<double> theirs;
    for (int run = 0; run < runs; ++run) {
        UserFieldDefinitions definitions(dirs.rma);
        definitions.load();
        definitions.store(definitions.rows().size() - 1, QStringLiteral("Medida%1").arg(run), QStringLiteral("Medida"), 0);
        if (!definitions.confirmSave()) {
            std::fprintf(stderr, "nothing to save\n");
            return 1;
        }
        captured.clear();
        capturing = true;
        QElapsedTimer clock;
        clock.start();
        const bool saved = definitions.saveNewRows();
        ours << bench::msSince(clock);
        capturing = false;
        const QList<QByteArray> statements = captured;
        const QByteArray columns = columnsOf(bare);
        const QString field = QStringLiteral("RMD_ZCAMPO") + QString::number(definitions.existingCount() - 1);
        if (!saved || statements.isEmpty()) {
            std::fprintf(stderr, "the save failed: %s\n", qPrintable(messages.texts().join(u" / ")));
            return 1;
        }
        if (!undo(bare, field))
            return 1;

        clock.restart();
        for (const QByteArray &sql : statements)
            if (bench::stepAll(bare, sql.constData(), {}) < 0)
                return 1;
        theirs << bench::msSince(clock);
        if (columnsOf(bare) != columns) {
            std::fprintf(stderr, "the bare engine's statements left other columns\n");
            return 1;
        }
        if (!undo(bare, field))
            return 1;
        if (run == 0)
            std::printf("%lld statements a save\n", static_cast<long long>(statements.size()));
    }
    sqlite3_close(bare);

    const double mine = bench::median(ours);
    const double reference = bench::median(theirs);
    std::printf("median of %d runs\n", runs);
    std::printf("%-52s %9.2f ms   %s\n", "  bare engine: the same statements", reference, "the reference");
    std::printf("%-52s %9.2f ms   %s\n", "  Grabar of one field (lock, definition, rebuild)", mine, "target: at most 1.2 x the bare engine");
    const bool ok = mine <= kTarget * reference;
    std::printf("  ratio %.2f (target at most %.2f)  %s\n", mine / reference, kTarget, ok ? "ok" : "MISSED");
    return ok ? 0 : 1;
}
