/*
 * Finds where serials have been: among the host suite's sold serials, joined to their first sales
 * line in the current sales table or in each history period's database attached in turn, or among
 * the serials of receptions that are not pending. searchSerials checks the period range, fills in
 * default directories, drives the monitor's panel and meter around one Search, and turns a failed
 * or empty search into a message. Search runs the statements built by serialCondition,
 * hostSerialSql and moduleSql. It appends each row to SerialRows, which packs document, serial and
 * date into one shared string and keeps each distinct product and customer once.
 */
#include "reception/SerialSearch.h"

#include "core/Messages.h"
#include "data/Query.h"
#include "data/SqlFunctions.h"
#include "data/Storage.h"
#include "data/TextCollation.h"
#include "data/Workspace.h"

#include <QDir>

namespace k9 {

// ---- SerialRows ----------------------------------------------------------------------

qint32 SerialRows::named(QList<Named> &list, QHash<QString, qint32> &index, QStringView code, QStringView name)
{
    // Code and name together: a product's description depends on where it was found.
    QString key = code.toString();
    // The NUL separator keeps code "A1" with name "BC" apart from code "A1B" with name "C". The
    // same code under two descriptions gets two entries.
    key += QChar(0);
    key += name;
    const auto it = index.constFind(key);
    if (it != index.cend())
        return *it;
    // Pairs are only appended, so an index handed out stays valid until clear().
    const qint32 at = qint32(list.size());
    list.append(Named{code.toString(), name.toString()});
    index.insert(key, at);
    return at;
}

void SerialRows::append(QStringView document, QStringView serial, QStringView productCode, QStringView description,
                        QStringView customerCode, QStringView customerName, QStringView date, bool fromHost)
{
    Row row;
    // row.text is the offset where this row's parts begin. For document "00000100" and serial
    // "SN1", serial() reads offset+8 for 3 characters and date() starts at offset+11.
    row.text = quint32(m_text.size());
    // Each length is capped at 0xFFFF to fit its quint16, and the text appended is cut to match,
    // so the accessors can find each part by adding the lengths before it.
    row.documentLength = quint16(qMin<qsizetype>(document.size(), 0xFFFF));
    row.serialLength = quint16(qMin<qsizetype>(serial.size(), 0xFFFF));
    row.dateLength = quint16(qMin<qsizetype>(date.size(), 0xFFFF));
    m_text.append(document.left(row.documentLength));
    m_text.append(serial.left(row.serialLength));
    m_text.append(date.left(row.dateLength));
    row.fromHost = fromHost;
    row.product = named(m_products, m_productIndex, productCode, description);
    row.customer = named(m_customers, m_customerIndex, customerCode, customerName);
    m_rows.append(row);
}

void SerialRows::append(const TSeriales &row)
{
    // An invalid date is kept as empty text; a valid one is kept in the fixed form that date()
    // hands to storedDateTime.
    const QString date = row.date.isValid() ? row.date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
    append(row.document, row.serial, row.productCode, row.description, row.customerCode, row.customerName, date,
           row.fromHost);
}

void SerialRows::clear()
{
    // All six containers are emptied together, since rows hold offsets into m_text and indexes
    // into the two name lists.
    m_rows.clear();
    m_text.clear();
    m_products.clear();
    m_productIndex.clear();
    m_customers.clear();
    m_customerIndex.clear();
}

QString SerialRows::document(qsizetype i) const
{
    const Row &r = m_rows.at(i);
    return m_text.mid(r.text, r.documentLength);
}

QString SerialRows::serial(qsizetype i) const
{
    const Row &r = m_rows.at(i);
    return m_text.mid(qsizetype(r.text) + r.documentLength, r.serialLength);
}

QDateTime SerialRows::date(qsizetype i) const
{
    const Row &r = m_rows.at(i);
    return storedDateTime(m_text.mid(qsizetype(r.text) + r.documentLength + r.serialLength, r.dateLength));
}

QString SerialRows::productCode(qsizetype i) const { return m_products.at(m_rows.at(i).product).code; }
QString SerialRows::description(qsizetype i) const { return m_products.at(m_rows.at(i).product).name; }
QString SerialRows::customerCode(qsizetype i) const { return m_customers.at(m_rows.at(i).customer).code; }
QString SerialRows::customerName(qsizetype i) const { return m_customers.at(m_rows.at(i).customer).name; }
bool SerialRows::fromHost(qsizetype i) const { return m_rows.at(i).fromHost; }

TSeriales SerialRows::at(qsizetype i) const
{
    return TSeriales{document(i), serial(i),       productCode(i), description(i), customerCode(i),
                     customerName(i), date(i), fromHost(i)};
}

bool SerialCriteria::invalidRange() const
{
    // Only checked when history is chosen and both ends are set; an unset end (0) never makes the
    // range invalid.
    return history && fromPeriod > 0 && toPeriod > 0 && fromPeriod > toPeriod;
}

// ---- The search ----------------------------------------------------------------------

namespace {

constexpr int kSoldSerial = 9;     // FS_TIPO of a serial sold
constexpr int kProcessed = 1;      // FS_STATUS of a sale that went through
constexpr int kPendingReception = 1; // RMA_STATUSDOC of a reception only saved

const QString &kPeriodAlias = kSerialPeriodAlias;

} // namespace

// A trailing "*" compares folded text (case and accents ignored, "%" and "_" literal); a
// serial without it is looked up in the text collation, through the serial's index.
QString serialCondition(const QString &typed, const QString &column, QVariantMap &values)
{
    // An empty serial, or a lone "*", adds no condition and no :serial value, so every serial is
    // listed.
    if (typed.isEmpty())
        return QString();
    if (typed.endsWith(u'*')) {
        const QString part = typed.chopped(1);
        if (part.isEmpty())
            return QString();
        // The pattern from containsPattern is matched against the folded column, with backslash as
        // the LIKE escape character.
        values.insert(QStringLiteral(":serial"), containsPattern(part));
        return QStringLiteral(" AND (") + kFoldFunction + u'(' + column + QStringLiteral(") LIKE :serial ESCAPE '\\')");
    }
    // The typed text is bound as it is, without trimming; the collation decides which spellings
    // are equal.
    values.insert(QStringLiteral(":serial"), typed);
    return QStringLiteral(" AND (") + column + QStringLiteral(" = :serial COLLATE ") + kTextCollation + u')';
}

// The sold serials with the sales line of their operation, document and product in
// `linesTable` (the first such line when there are several), its customer and its product.
QString hostSerialSql(const QString &linesTable, const QString &condition)
{
    // The correlated MIN yields one row per sold serial even when its document has several lines
    // for the product. A serial with no matching line, or with an empty FS_DOCUMENTO, yields none.
    return QStringLiteral(
               "SELECT S.FS_AUTOINCREMENT, S.FS_SERIAL, D.FDI_DOCUMENTO, D.FDI_CLIENTEPROVEEDOR, D.FDI_CODIGO, "
               "D.FDI_FECHAOPERACION, C.FC_DESCRIPCION, P.FI_DESCRIPCION "
               "FROM Sseriales S JOIN ")
           + linesTable
           + QStringLiteral(
               " D ON D.FDI_AUTOINCREMENT = (SELECT MIN(L.FDI_AUTOINCREMENT) FROM ")
           + linesTable
           + QStringLiteral(
               " L WHERE L.FDI_OPERACION_AUTOINCREMENT = S.FS_OPERACIONAUTOINCREMENT "
               "AND L.FDI_CODIGO = S.FS_CODIGOP AND L.FDI_DOCUMENTO = S.FS_DOCUMENTO) "
               "LEFT JOIN SClientes C ON C.FC_CODIGO = D.FDI_CLIENTEPROVEEDOR "
               "LEFT JOIN SInventario P ON P.FI_CODIGO = D.FDI_CODIGO "
               "WHERE (S.FS_TIPO = :kind) AND (S.FS_STATUS = :status) AND (S.FS_DOCUMENTO <> '')")
           + condition + QStringLiteral(" ORDER BY S.FS_AUTOINCREMENT");
}

namespace {

// The received serials of receptions that are not pending: each serial, product and source
// once, from its latest reception (the highest item key among equal dates).
QString moduleSql(const QString &condition)
{
    // For example, items 5 and 7 of the same serial, product and source on the same date leave
    // only item 7.
    return QStringLiteral(
               "SELECT I.RMD_CODIGO, I.RMD_CODIGORMA, R.RMA_CODCLIENTE, R.RMA_CONTACTO, I.RMD_FROMK9, I.RMD_SERIAL, "
               "I.RMD_CODPRODUCTO, I.RMD_FECHA, "
               "CASE WHEN I.RMD_FROMK9 <> 0 THEN P.FI_DESCRIPCION ELSE G.FIR_DESCRIPCION END AS DESCRIPCION "
               "FROM k9DetalleRecepcion I JOIN k9Recepcion R ON R.RMA_CODIGO = I.RMD_CODIGORMA "
               "LEFT JOIN ")
           + Database::kDataAlias
           + QStringLiteral(
               ".SInventario P ON P.FI_CODIGO = I.RMD_CODPRODUCTO "
               "LEFT JOIN k9RMAInventario G ON G.FIR_CODIGO = I.RMD_CODPRODUCTO "
               "WHERE (R.RMA_STATUSDOC <> :pending)")
           + condition
           + QStringLiteral(
               " AND NOT EXISTS (SELECT 1 FROM k9DetalleRecepcion J JOIN k9Recepcion K ON K.RMA_CODIGO = J.RMD_CODIGORMA "
               "WHERE (K.RMA_STATUSDOC <> :pending) AND J.RMD_CODPRODUCTO = I.RMD_CODPRODUCTO "
               "AND J.RMD_SERIAL = I.RMD_SERIAL AND J.RMD_FROMK9 = I.RMD_FROMK9 "
               "AND (J.RMD_FECHA > I.RMD_FECHA OR (J.RMD_FECHA = I.RMD_FECHA AND J.RMD_CODIGO > I.RMD_CODIGO))) "
               "ORDER BY I.RMD_FECHA, I.RMD_CODIGO");
}

class Search
{
public:
    // Search keeps references to the criteria and the monitor, so it must not outlive the
    // searchSerials call that builds it.
    Search(const SerialCriteria &criteria, SearchMonitor &monitor) : m_criteria(criteria), m_monitor(monitor) {}

    // Filled by addRows and handed back by searchSerials; its cancelled flag also ends the period
    // loop.
    SerialSearchResult result;

    // Runs `sql` and adds its rows; the meter follows `keyColumn` against `largestKey`.
    // False when it could not be read.
    bool addRows(Database &db, const QString &sql, const QVariantMap &values, bool host, qint64 largestKey)
    {
        Query q(db);
        // Esc is also heard while the engine scans between two rows (a partial serial that
        // matches little reads most of the table before its first row).
        StatementProgress watch(db, [this] { return !stopped(); });
        // A statement cut short by the watch counts as read, since stopped() has already set
        // result.cancelled.
        if (!q.run(sql, values))
            return watch.interrupted();
        const int key = q.columnIndex(host ? QStringLiteral("FS_AUTOINCREMENT") : QStringLiteral("RMD_CODIGO"));
        int shown = -1;
        while (q.next()) {
            if (host) {
                result.rows.append(q.text(QStringLiteral("FDI_DOCUMENTO")), q.text(QStringLiteral("FS_SERIAL")),
                                   q.text(QStringLiteral("FDI_CODIGO")), q.text(QStringLiteral("FI_DESCRIPCION")),
                                   q.text(QStringLiteral("FDI_CLIENTEPROVEEDOR")), q.text(QStringLiteral("FC_DESCRIPCION")),
                                   q.text(QStringLiteral("FDI_FECHAOPERACION")), true);
            } else {
                result.rows.append(q.text(QStringLiteral("RMD_CODIGORMA")), q.text(QStringLiteral("RMD_SERIAL")),
                                   q.text(QStringLiteral("RMD_CODPRODUCTO")), q.text(QStringLiteral("DESCRIPCION")),
                                   q.text(QStringLiteral("RMA_CODCLIENTE")), q.text(QStringLiteral("RMA_CONTACTO")),
                                   q.text(QStringLiteral("RMD_FECHA")), q.boolean(QStringLiteral("RMD_FROMK9")));
            }
            // This is the percentage of the largest key reached, capped at 100. Key 250 of 1000
            // gives 25; an empty table (largest 0) gives 100. The monitor is called only when the
            // value changes.
            const int percent = largestKey > 0 ? int(qMin<qint64>(100, q.value(key).toLongLong() * 100 / largestKey)) : 100;
            if (percent != shown) {
                m_monitor.progress(percent);
                shown = percent;
            }
            // A stop between rows keeps the rows already appended and still counts as read.
            if (stopped()) {
                q.finish();
                return true;
            }
        }
        // After the last row, an engine error fails the search unless the watch interrupted the
        // statement.
        const bool read = q.lastStatus().isOk() || watch.interrupted();
        q.finish();
        return read;
    }

    bool stopped()
    {
        // stopAsked is not called again once cancelled is set.
        if (!result.cancelled && stopAsked(m_monitor))
            result.cancelled = true;
        return result.cancelled;
    }

    bool searchHost(const SerialSearchDirs &dirs)
    {
        Status status = Status::ok();
        const std::shared_ptr<Database> db = Database::open(dirs.data, Database::OpenMode::Existing, &status);
        if (!db)
            return false;
        QVariantMap values{{QStringLiteral(":kind"), kSoldSerial}, {QStringLiteral(":status"), kProcessed}};
        const QString condition = serialCondition(m_criteria.serial, QStringLiteral("S.FS_SERIAL"), values);
        // The largest Sseriales key scales the meter for every period, since history lines are
        // joined to the same serial table.
        const qint64 largest = largestKey(*db, QStringLiteral("SELECT MAX(FS_AUTOINCREMENT) FROM Sseriales"));
        if (largest < 0)
            return false;
        // With " Actual" unchecked the current sales lines are skipped; a failure there ends the
        // search before any history period.
        if (m_criteria.current
            && !addRows(*db, hostSerialSql(QStringLiteral("SDetalleVenta"), condition), values, true, largest))
            return false;
        if (!m_criteria.history)
            return true;
        // Unset ends default to period 1 and to the last period lastHistoryPeriod finds.
        const int first = m_criteria.fromPeriod > 0 ? m_criteria.fromPeriod : 1;
        const int last = m_criteria.toPeriod > 0 ? m_criteria.toPeriod : lastHistoryPeriod(dirs.history);
        const QString linesTable = kPeriodAlias + QStringLiteral(".HIST_SDetalleVenta");
        for (int period = first; period <= last && !result.cancelled; ++period) {
            const QString dir = historyPeriodDir(dirs.history, period);
            // The first missing period directory ends the loop, so later periods are not searched;
            // a directory without a database is only skipped.
            if (!QDir(dir).exists())
                break;
            if (!Database::existsIn(dir))
                continue;
            // One period is attached at a time and detached before the next. A failed detach fails
            // the search even when the rows were read.
            if (!db->attach(dir, kPeriodAlias))
                return false;
            Status looked = Status::ok();
            const bool hasLines = db->hasTable(QStringLiteral("HIST_SDetalleVenta"), kPeriodAlias, &looked);
            bool read = looked.isOk();
            if (read && hasLines) {
                m_monitor.progress(0);
                read = addRows(*db, hostSerialSql(linesTable, condition), values, true, largest);
            }
            if (!db->detach(kPeriodAlias) || !read)
                return false;
        }
        return true;
    }

    bool searchModule(const SerialSearchDirs &dirs)
    {
        Status status = Status::ok();
        // Module and company data are opened together so that moduleSql can join SInventario
        // through Database::kDataAlias.
        const std::shared_ptr<Database> db = Database::openModuleAndData(dirs.rma, dirs.data, &status);
        if (!db)
            return false;
        QVariantMap values{{QStringLiteral(":pending"), kPendingReception}};
        const QString condition = serialCondition(m_criteria.serial, QStringLiteral("I.RMD_SERIAL"), values);
        // A -1 from largestKey fails the search; 0 (no items) still runs the statement.
        const qint64 largest = largestKey(*db, QStringLiteral("SELECT MAX(RMD_CODIGO) FROM k9DetalleRecepcion"));
        return largest >= 0 && addRows(*db, moduleSql(condition), values, false, largest);
    }

private:
    // The largest key of a table (0 when empty); -1 when it could not be read.
    static qint64 largestKey(Database &db, const QString &sql)
    {
        Query q(db);
        // A failed statement and a missing row both answer -1; MAX over an empty table gives one
        // null value, which converts to 0.
        if (!q.run(sql) || !q.next())
            return -1;
        return q.value(0).toLongLong();
    }

    const SerialCriteria &m_criteria;
    SearchMonitor &m_monitor;
};

} // namespace

SerialSearchResult searchSerials(const SerialCriteria &criteria, SearchMonitor &monitor,
                                 const SerialSearchDirs &given)
{
    SerialSearchResult none;
    // A refused range returns before the panel is shown or any database is opened.
    if (criteria.invalidRange()) {
        messages().inform(QStringLiteral("Rango de periodo invalido."));
        none.refused = true;
        return none;
    }
    // Empty directories are replaced on a copy; the caller's dirs stay as they were.
    SerialSearchDirs dirs = given;
    if (dirs.data.isEmpty())
        dirs.data = paths().DirDatos;
    if (dirs.rma.isEmpty())
        dirs.rma = paths().DirRMA;
    if (dirs.history.isEmpty())
        dirs.history = paths().DirHistorialRMA;

    monitor.progress(0);
    monitor.showPanel(true);
    Search search(criteria, monitor);
    const bool read = criteria.source == SerialCriteria::Source::Host ? search.searchHost(dirs)
                                                                        : search.searchModule(dirs);
    // The panel is hidden whether or not the search read.
    monitor.showPanel(false);
    // A failed read drops the rows found so far: the result carries only failed.
    if (!read) {
        messages().error(QStringLiteral("Error en la busqueda de seriales."));
        none.failed = true;
        return none;
    }
    // A stopped search with no rows gets no message. Otherwise the meter is set to 100, and the
    // message names the searched text without its "*".
    if (search.result.rows.isEmpty() && !search.result.cancelled) {
        monitor.progress(100);
        if (!criteria.serial.isEmpty())
            messages().inform(QStringLiteral("Serial \"") + criteria.searchedText() + QStringLiteral("\" no encontrado."));
        else
            messages().inform(QStringLiteral("No se encontró ningún serial."));
    }
    return std::move(search.result);
}

} // namespace k9
