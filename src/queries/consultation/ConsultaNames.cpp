/*
 * Gives the consultation's search the names of employees and the codes and descriptions of
 * products. With readWhole, the constructor reads the employee table into a hash and each product
 * table into an Inventory. An Inventory holds the codes and descriptions as UTF-8 bytes with
 * offsets, an index over the codes, and a QString pair that is decoded only when an entry is first
 * asked for. Without readWhole, each code is queried once and the answer cached. products()
 * resolves a batch of codes held as offsets into one byte buffer, in separate host and service
 * passes, and returns the results in the order given.
 */
#include "queries/consultation/ConsultaNames.h"

#include "data/Query.h"
#include "data/RowReader.h"
#include "service/SqlRows.h"

namespace k9 {

namespace {

const QString kEmployee = QStringLiteral("SELECT FV_CODIGO, FV_DESCRIPCION FROM datos.SVendedores");
const QString kHostProduct = QStringLiteral("SELECT FI_CODIGO, FI_DESCRIPCION FROM datos.SInventario");
const QString kServiceProduct = QStringLiteral("SELECT FIR_CODIGO, FIR_DESCRIPCION FROM k9RMAInventario");
const QString kEmployeeKey = QStringLiteral(" WHERE FV_CODIGO = :code");
const QString kHostProductKey = QStringLiteral(" WHERE FI_CODIGO = :code");
const QString kServiceProductKey = QStringLiteral(" WHERE FIR_CODIGO = :code");

} // namespace

ConsultaNames::ConsultaNames(Database &db, bool readWhole) : m_db(db), m_whole(readWhole)
{
    if (!m_whole)
        return;
    readAll(m_employees, QStringLiteral("datos.SVendedores"), kEmployee);
    readAll(m_hostProducts, QStringLiteral("datos.SInventario"), kHostProduct);
    readAll(m_serviceProducts, QStringLiteral("k9RMAInventario"), kServiceProduct);
}

// When the count fails this returns 0 and leaves m_status failed, so readAll then runs no select.
qint64 ConsultaNames::countOf(const QString &table)
{
    // Sized first: growing a table of a hundred thousand names costs as much as filling it.
    Query q(m_db);
    qint64 rows = 0;
    m_status = q.run(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table);
    if (m_status && q.next())
        rows = q.integer(QStringLiteral("n"));
    q.finish();
    return rows;
}

void ConsultaNames::readAll(QHash<QString, QString> &names, const QString &table, const QString &sql)
{
    if (!m_status)
        return;
    names.reserve(countOf(table));
    RowReader q(m_db);
    if (m_status)
        m_status = q.run(sql);
    const sqlrows::ColumnRow row(q);
    while (m_status && q.next())
        names.insert(row.text(0), row.text(1));
    if (m_status)
        m_status = q.lastStatus();
    q.finish();
}

void ConsultaNames::readAll(Inventory &inventory, const QString &table, const QString &sql)
{
    if (!m_status)
        return;
    const qint64 rows = countOf(table);
    inventory.whole.reserve(rows);
    inventory.entries.reserve(rows);
    // The rows are read first, each code and description kept; the codes are indexed after,
    // several at a time.
    QByteArray codes;
    std::vector<CodeRef> refs;
    refs.reserve(size_t(rows));
    RowReader row(m_db);
    if (m_status)
        m_status = row.run(sql);
    while (m_status && row.next()) {
        const QByteArrayView code = row.utf8(0);
        // Offsets, not views, are kept because appending may move the buffer: codes "A1" then
        // "B22" give refs {0,2} and {2,3} over "A1B22".
        refs.push_back(CodeRef{codes.size(), code.size(), false});
        codes.append(code);
        const QByteArrayView description = row.utf8(1);
        inventory.entries.append(
            Entry{inventory.texts.size(), description.isNull() ? -1 : description.size(), false, {}});
        inventory.texts.append(description);
    }
    if (m_status)
        m_status = row.lastStatus();
    row.finish();
    const auto codeAt = [&](qsizetype i) {
        return QByteArrayView(codes.constData() + refs[size_t(i)].offset, refs[size_t(i)].length);
    };
    // Each index of refs is handed over with the hash that insert takes; codeAt is only called
    // after the read loop, when codes no longer changes.
    inventory.whole.forEachAhead(qsizetype(refs.size()), codeAt, [&](qsizetype i, quint32 hash) {
        // A code read twice keeps its last description.
        const qsizetype at = inventory.whole.insert(codeAt(i), hash, i);
        // For a repeated code, insert returns the index already stored: "A1" on rows 0 and 5 gives
        // at = 0 for i = 5, so entries[0] takes row 5's description while the index still points
        // at 0.
        if (at != i)
            inventory.entries[at] = inventory.entries.at(i);
    });
}

const ConsultaNames::Product &ConsultaNames::texts(Inventory &inventory, qsizetype at, QByteArrayView code)
{
    Entry &entry = inventory.entries[at];
    // Decoded once per entry and kept, so only the products asked for are converted.
    if (!entry.made) {
        entry.made = true;
        entry.texts.code = QString::fromUtf8(code);
        if (entry.length >= 0)
            entry.texts.description = QString::fromUtf8(inventory.texts.constData() + entry.offset, entry.length);
    }
    return entry.texts;
}

QList<ConsultaNames::Product> ConsultaNames::products(const QByteArray &bytes, const std::vector<CodeRef> &codes)
{
    // Sized to the input so each pass writes its results at the caller's positions.
    QList<Product> named(qsizetype(codes.size()));
    for (const bool fromHost : {true, false}) {
        Inventory &inventory = fromHost ? m_hostProducts : m_serviceProducts;
        // items maps the pass's k to the position in codes of this inventory's k-th code.
        std::vector<qsizetype> items;
        items.reserve(codes.size());
        for (size_t i = 0; i < codes.size(); ++i)
            if (codes[i].fromHost == fromHost)
                items.push_back(qsizetype(i));
        const auto codeAt = [&](qsizetype k) {
            const CodeRef &ref = codes[size_t(items[size_t(k)])];
            return QByteArrayView(bytes.constData() + ref.offset, ref.length);
        };
        inventory.whole.forEachAhead(qsizetype(items.size()), codeAt, [&](qsizetype k, quint32 hash) {
            const QByteArrayView code = codeAt(k);
            const qsizetype at = inventory.whole.find(code, hash);
            // A code not in the index still yields a Product carrying the code, with an empty
            // description.
            named[items[size_t(k)]] = at < 0 ? Product{QString::fromUtf8(code), QString()} : texts(inventory, at, code);
        });
    }
    return named;
}

QString ConsultaNames::lookUp(QHash<QString, QString> &names, const QString &code, const QString &sql)
{
    const auto found = names.constFind(code);
    if (found != names.constEnd())
        return *found;
    // In whole mode a miss means the table lacks the code; an empty code or a failed status give
    // an empty name without a query.
    if (m_whole || code.isEmpty() || !m_status)
        return QString();
    QString name;
    RowReader q(m_db);
    m_status = q.run(sql, {{QStringLiteral(":code"), code}});
    if (m_status && q.next())
        name = q.text(1);
    if (m_status)
        m_status = q.lastStatus();
    q.finish();
    names.insert(code, name);
    return name;
}

QString ConsultaNames::employee(QByteArrayView code)
{
    // The items of a search are mostly received by a few employees, often one after another.
    if (!m_hasLastEmployee || code != QByteArrayView(m_lastEmployeeCode)) {
        m_hasLastEmployee = true;
        m_lastEmployeeCode = code.toByteArray();
        m_lastEmployee = lookUp(m_employees, QString::fromUtf8(code), kEmployee + kEmployeeKey);
    }
    return m_lastEmployee;
}

ConsultaNames::Product ConsultaNames::product(QByteArrayView code, bool fromHost)
{
    Inventory &inventory = fromHost ? m_hostProducts : m_serviceProducts;
    // Whole mode answers from the index alone; otherwise the code is queried through the
    // inventory's looked cache.
    if (m_whole) {
        const qsizetype at = inventory.whole.find(code);
        return at < 0 ? Product{QString::fromUtf8(code), QString()} : texts(inventory, at, code);
    }
    const QString text = QString::fromUtf8(code);
    return {text, lookUp(inventory.looked, text,
                         fromHost ? kHostProduct + kHostProductKey : kServiceProduct + kServiceProductKey)};
}

} // namespace k9
