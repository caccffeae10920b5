/*
 * Reads the service deposit's stock for the stock window and the report catalogue. A search builds
 * a statement over SDepositos joined to SInvDep and, by left join, SInventario, reads every row at
 * once, turns each into a TExistencia by column position, then walks the rows with the monitor so
 * the user can stop. product() and stockOf() read one product and its summed stock for the order
 * sheet's editor, and StockRange uses a product lookup to fill its two code fields. The members
 * reading through the stored connection say kStockSearchFailed when there is none.
 */
#include "queries/consultation/StockSearch.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "data/Query.h"
#include "data/TextCollation.h"
#include "data/Workspace.h"
#include "service/SqlRows.h"

namespace k9 {

namespace {

// The kind of the SInvDep rows that hold a product's stock.
constexpr int kStockKind = 4;

const QString kInvalidCode = QStringLiteral("Código invalido.");

// The columns of a search, read by position.
enum Column { Code, Lot, Stock, Detailed, ProductCode, Description, Decimal };
// Entries follow the Column enum, since rowOf reads by position; the enum and both lists must
// change together.
const char *const kRowColumns[] = {"E.FT_CODIGOPRODUCTO",     "E.FT_LOTE",       "E.FT_EXISTENCIA",
                                   "E.FT_EXISTENCIADETALLADA", "I.FI_CODIGO",     "I.FI_DESCRIPCION",
                                   "I.FI_EXISTDECIMAL"};
// Deposit -1: one row per product, no lot.
const char *const kSummedColumns[] = {"E.FT_CODIGOPRODUCTO",
                                      "NULL",
                                      "SUM(E.FT_EXISTENCIA)",
                                      "SUM(E.FT_EXISTENCIADETALLADA)",
                                      "I.FI_CODIGO",
                                      "I.FI_DESCRIPCION",
                                      "I.FI_EXISTDECIMAL"};
// An empty schema leaves the table name bare, resolved in the connection's own database; "datos"
// gives "datos.SInvDep".
QString tableIn(const QString &schema, const char *table)
{
    return schema.isEmpty() ? QString::fromLatin1(table) : schema + u'.' + QString::fromLatin1(table);
}

QString fromClause(const QString &schema)
{
    return QStringLiteral(" FROM ") + tableIn(schema, "SDepositos") + QStringLiteral(" D JOIN ")
           + tableIn(schema, "SInvDep") + QStringLiteral(" E ON E.FT_CODIGODEPOSITO = D.FDP_CODIGO LEFT JOIN ")
           + tableIn(schema, "SInventario")
           + QStringLiteral(" I ON I.FI_CODIGO = E.FT_CODIGOPRODUCTO WHERE (D.FDP_CODIGO = :deposit)");
}

const QString kProductSql =
    QStringLiteral("SELECT FI_CODIGO, FI_DESCRIPCION, FI_EXISTDECIMAL FROM SInventario WHERE FI_CODIGO = :code");

TExistencia rowOf(const sqlrows::ColumnRow &r)
{
    TExistencia row;
    row.code = r.text(Code);
    row.stock = r.money(Stock);
    row.detailedStock = r.money(Detailed);
    // An empty product code means the join found no product: the figures stay but decimalStock
    // stays false, so they show as whole numbers.
    if (r.text(ProductCode).isEmpty()) {
        row.description = kNotFoundDescription;
        return row;
    }
    row.decimalStock = r.boolean(Decimal);
    row.description = r.text(Description);
    // "Tornillo" in lot "L7" becomes "Tornillo - L7"; summed searches select NULL for the lot, so
    // their descriptions carry no suffix.
    const QString lot = r.text(Lot);
    if (!lot.isEmpty())
        row.description += QStringLiteral(" - ") + lot;
    return row;
}

} // namespace

StockSearch::StockSearch(std::shared_ptr<Database> data, qint64 deposit) : m_data(std::move(data)), m_deposit(deposit)
{
}

StockSearch StockSearch::current()
{
    return StockSearch(Database::shared(paths().DirDatos), options().FC_DEPOSITOSERV);
}

QString StockSearch::depositName() const
{
    if (!m_data) {
        messages().error(kStockSearchFailed);
        return {};
    }
    QString name;
    if (const Status s = depositNameIn(*m_data, m_deposit, QString(), name); !s)
        messages().error(s.message());
    return name;
}

Status StockSearch::depositNameIn(Database &db, qint64 deposit, const QString &schema, QString &name)
{
    // Cleared first, so a failure or a missing deposit leaves an empty name.
    name.clear();
    Query q(db);
    if (!q.run(QStringLiteral("SELECT FDP_DESCRIPCION FROM ") + tableIn(schema, "SDepositos")
                   + QStringLiteral(" WHERE FDP_CODIGO = :deposit"),
               {{QStringLiteral(":deposit"), deposit}}))
        return q.lastStatus();
    // A missing deposit is no failure: no row, an empty name, and the status after finish.
    if (q.next())
        name = q.text(QStringLiteral("FDP_DESCRIPCION"));
    q.finish();
    return q.lastStatus();
}

std::optional<StockProduct> StockSearch::product(const QString &code, bool *failed) const
{
    auto failure = [failed](const QString &message) {
        messages().error(message);
        if (failed)
            *failed = true;
        return std::nullopt;
    };
    // Reset first, so a reused flag never carries an earlier failure.
    if (failed)
        *failed = false;
    // An empty code gives nothing, with no message and no failure.
    if (code.isEmpty())
        return std::nullopt;
    if (!m_data)
        return failure(kStockSearchFailed);
    // The stored code by the primary key; only when it is not there, the collation's scan.
    const QString collated = QStringLiteral(" COLLATE ") + kTextCollation + QStringLiteral(" ORDER BY FI_CODIGO");
    // The first pass matches the stored code exactly; only when it finds no row does the second
    // run the same query with the comparison under the text collation, taking the first match in
    // code order. A failed run or fetch in either pass stops with its message.
    for (const QString &sql : {kProductSql, kProductSql + collated}) {
        Query q(*m_data);
        if (!q.run(sql, {{QStringLiteral(":code"), code}}))
            return failure(q.lastStatus().message());
        if (q.next()) {
            StockProduct p{q.text(QStringLiteral("FI_CODIGO")), q.text(QStringLiteral("FI_DESCRIPCION")),
                           q.boolean(QStringLiteral("FI_EXISTDECIMAL"))};
            q.finish();
            return p;
        }
        if (!q.lastStatus())
            return failure(q.lastStatus().message());
    }
    return std::nullopt;
}

SearchStatement StockSearch::statement(qint64 deposit, const QString &from, const QString &to,
                                       const QString &schema)
{
    // Deposit -1 switches to one grouped row per product, with NULL in the lot column.
    const bool summed = deposit == -1;
    SearchConditions where;
    where.bind(QStringLiteral(":deposit"), deposit);
    where.range(from, to, QStringLiteral("E.FT_CODIGOPRODUCTO"), QStringLiteral(":desde"), QStringLiteral(":hasta"));
    if (summed) {
        return where.statement(sqlrows::selectOf(kSummedColumns, fromClause(schema)),
                               QStringLiteral(" GROUP BY E.FT_CODIGOPRODUCTO, I.FI_CODIGO, I.FI_DESCRIPCION,"
                                              " I.FI_EXISTDECIMAL ORDER BY E.FT_CODIGOPRODUCTO"));
    }
    // Lot and the lot auto-increment order rows within a product.
    return where.statement(sqlrows::selectOf(kRowColumns, fromClause(schema)),
                           QStringLiteral(" ORDER BY E.FT_CODIGOPRODUCTO, E.FT_LOTE, E.FT_LOTEAUTOINCREMENT"));
}

Status StockSearch::readRows(Database &db, const SearchStatement &statement, QList<TExistencia> &rows)
{
    return sqlrows::readAll(db, statement, rows, rowOf);
}

StockResult StockSearch::search(const QString &from, const QString &to, SearchMonitor &monitor) const
{
    StockResult result;
    monitor.progress(0);
    monitor.showPanel(true);
    // Each failure goes through here: the engine's message to the log, the panel hidden, the meter
    // reset, the fixed message shown and any rows read dropped.
    auto fail = [&](const Status &status) {
        // The user is told what to check; the engine's own words go to the log.
        if (!status.message().isEmpty())
            qWarning("stock search: %s", qPrintable(status.message()));
        monitor.showPanel(false);
        monitor.progress(0);
        messages().error(kStockSearchFailed);
        result = StockResult();
        result.failed = true;
        return result;
    };
    if (!m_data)
        return fail(Status::failure(QStringLiteral("no connection to the data directory")));

    // Read whole first: the statement lets go of the file before the user is asked anything.
    if (const Status s = readRows(*m_data, statement(m_deposit, from, to), result.rows); !s)
        return fail(s);

    // The rows are listed one by one: a stop keeps those listed so far.
    const qsizetype total = result.rows.size();
    // An empty result skips the loop, so total is never a divisor of zero.
    for (qsizetype i = 0; i < total; ++i) {
        // Percent of rows passed: with 3 rows the meter shows 33, 66 and 100.
        monitor.progress(int((i + 1) * 100 / total));
        if (stopAsked(monitor)) {
            // Keeps rows 0 to i: a stop seen at i = 1 keeps two rows and marks the result
            // cancelled, not failed.
            result.rows.resize(i + 1);
            result.cancelled = true;
            break;
        }
    }
    monitor.showPanel(false);
    monitor.progress(0);
    return result;
}

std::optional<ProductStock> StockSearch::stockOf(const QString &code) const
{
    if (!m_data) {
        messages().error(kStockSearchFailed);
        return std::nullopt;
    }
    Query q(*m_data);
    // COUNT(*) tells whether any kind-4 stock row of this deposit holds the product; the two sums
    // total its stock over all lots.
    if (!q.run(QStringLiteral("SELECT COUNT(*) AS ROWS_FOUND, SUM(FT_EXISTENCIA) AS EXIST,"
                              " SUM(FT_EXISTENCIADETALLADA) AS EXISTDET FROM SInvDep"
                              " WHERE FT_TIPO = :kind AND FT_CODIGODEPOSITO = :deposit AND FT_CODIGOPRODUCTO = :code"),
               {{QStringLiteral(":kind"), kStockKind},
                {QStringLiteral(":deposit"), m_deposit},
                {QStringLiteral(":code"), code}})
        || !q.next()) {
        messages().error(kStockSearchFailed);
        return std::nullopt;
    }
    ProductStock stock;
    stock.found = q.integer(QStringLiteral("ROWS_FOUND")) > 0;
    stock.stock = q.money(QStringLiteral("EXIST"));
    stock.detailedStock = q.money(QStringLiteral("EXISTDET"));
    q.finish();
    return stock;
}

QString StockSearch::figureText(const TExistencia &row, Money value)
{
    // Delegates to the report's formatting, so the lists, the editor and the printed list show
    // figures alike.
    return reports::Tk9RExistencia_Rep::figureText(row, value);
}

// ---- StockRange -----------------------------------------------------------------------------

void StockRange::edited(int tag)
{
    field(tag).name = dots();
}

bool StockRange::enter(int tag, const QString &code)
{
    Field &own = field(tag);
    own.code = code.trimmed();
    // The name becomes "..." before the lookup, so each path that answers false leaves it so.
    own.name = dots();
    if (own.code.isEmpty())
        return false;
    bool failed = false;
    const std::optional<StockProduct> found = m_find(own.code, &failed);
    if (!found) {
        // A failed read has already said its own message, so "Código invalido." is only for a code
        // that names no product.
        if (!failed)
            messages().inform(kInvalidCode);
        own.code.clear();
        return false;
    }
    own.code = found->code;
    own.name = found->description;
    Field &other = field(tag == Desde ? Hasta : Desde);
    // Entering one bound fills an empty other bound with the same product: Desde "A1" with Hasta
    // empty sets Hasta to "A1" too.
    if (other.code.isEmpty())
        other = own;
    return true;
}

void StockRange::preset(const QString &code, const QString &name)
{
    // An empty name shows "..."; both bounds become the same and nothing is looked up.
    m_from = Field{code, name.isEmpty() ? dots() : name};
    m_to = m_from;
}

} // namespace k9
