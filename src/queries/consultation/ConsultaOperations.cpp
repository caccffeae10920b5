/*
 * Finds the one operation the consultation shows beside each reception document. Read whole, the
 * constructor counts and then reads every operation of kinds 1 to 4 that has a document code, in
 * write order, and indexes the codes in m_documents; each document gets a Kinds entry in m_kinds.
 * Looked up one by one, kindsOf runs a bound statement for each document and refills m_looked and
 * m_operations. In that mode a pointer from `of` is valid only until the next call. `of` picks the
 * slot that the document's status names. Once m_status fails, every later lookup answers no
 * operation.
 */
#include "queries/consultation/ConsultaOperations.h"

#include "core/CodeLists.h"
#include "data/RowReader.h"
#include "service/SqlRows.h"

#include <iterator>
#include <vector>

namespace k9 {

namespace {

// The enum's order must match kColumns position by position; the static_assert checks only the
// count.
enum Column : int { Document, Type, Payment, Approved, Contacted, Gross, Tax, Number, ColumnCount };
constexpr const char *kColumns[] = {"FRI_DOCRMA",        "FRI_TIPO",       "FRI_STATUS",
                                    "FRI_APROBADO",      "FRI_STATUSCONTACTO", "FRI_TOTALBRUTO",
                                    "FRI_IMPUESTOMONTO", "FRI_DOCUMENTO"};
static_assert(std::size(kColumns) == ColumnCount);

// The four kinds, each document's in the order they were written.
const QString kOfKinds = QStringLiteral(" FROM k9RMAOperaciones WHERE FRI_TIPO IN (1, 2, 3, 4)");
const QString kWhole = QStringLiteral(" AND FRI_DOCRMA IS NOT NULL");
const QString kOfDocument = QStringLiteral(" AND FRI_DOCRMA = :code");
const QString kOrder = QStringLiteral(" ORDER BY FRI_AUTOINCREMENT");

ConsultaOperation operationOf(const RowReader &row)
{
    ConsultaOperation op;
    op.type = int(row.integer(Type));
    op.payment = int(row.integer(Payment));
    op.approved = row.boolean(Approved);
    op.contacted = row.boolean(Contacted);
    op.gross = row.money(Gross);
    op.tax = row.money(Tax);
    op.number = row.text(Number);
    return op;
}

// A document in one of these statuses shows the first of the service, warranty and
// warranty-and-service orders it has.
bool showsAnyOrder(int docStatus)
{
    return docStatus == DocStatus::Finalizado || docStatus == DocStatus::Entregado
           || docStatus == DocStatus::Devuelto || docStatus == DocStatus::Anulado;
}

} // namespace

ConsultaOperations::ConsultaOperations(Database &db, bool readWhole) : m_db(db), m_whole(readWhole)
{
    if (!m_whole)
        return;
    RowReader row(m_db);
    // Sized first: growing a table of a hundred thousand documents costs as much as filling it.
    m_status = row.run(QStringLiteral("SELECT COUNT(*)") + kOfKinds + kWhole);
    // If the count fails, count is 0 and the reserves do nothing. The read below is skipped
    // because m_status is already false.
    const qint64 count = m_status && row.next() ? row.integer(0) : 0;
    row.finish();
    m_operations.reserve(count);
    m_documents.reserve(count);
    m_kinds.reserve(count);
    // The rows are read first, each with its document's code; the documents are indexed after,
    // several at a time.
    struct Read
    {
        qsizetype offset;
        qsizetype length;
        ConsultaOperation op;
    };
    std::vector<Read> read;
    read.reserve(size_t(count));
    // Every document code is appended here, and each Read keeps its offset and length. The views
    // are built only after the loop, so growing `codes` cannot leave them dangling.
    QByteArray codes;
    if (m_status)
        m_status = row.run(sqlrows::selectOf(kColumns, kOfKinds + kWhole + kOrder));
    while (m_status && row.next()) {
        const QByteArrayView code = row.utf8(Document);
        read.push_back(Read{codes.size(), code.size(), operationOf(row)});
        codes.append(code);
    }
    if (m_status)
        m_status = row.lastStatus();
    row.finish();
    const auto codeAt = [&](qsizetype i) {
        return QByteArrayView(codes.constData() + read[size_t(i)].offset, read[size_t(i)].length);
    };
    m_documents.forEachAhead(qsizetype(read.size()), codeAt, [&](qsizetype i, quint32 hash) {
        // A new code is stored at m_kinds.size() and gets a fresh Kinds appended there. A code
        // seen before returns its earlier position, so its operation joins that document's slots.
        const qsizetype at = m_documents.insert(codeAt(i), hash, m_kinds.size());
        if (at == m_kinds.size())
            m_kinds.append(Kinds{});
        keep(m_kinds[at], std::move(read[size_t(i)].op));
    });
}

void ConsultaOperations::keep(Kinds &kinds, ConsultaOperation op)
{
    // The WHERE clause limits op.type to 1 to 4, so this indexes 0 to 3. The slot holds the
    // position plus one: the first operation kept makes the list size 1, and `of` later reads
    // at(0). Rows arrive in FRI_AUTOINCREMENT order, so the first one written fills the slot and
    // later ones are dropped.
    qsizetype &slot = kinds[size_t(op.type - 1)];
    if (slot > 0)
        return;
    m_operations.append(std::move(op));
    slot = m_operations.size();
}

const ConsultaOperations::Kinds &ConsultaOperations::kindsOf(QByteArrayView code)
{
    if (m_whole) {
        // A code the index lacks gets all-zero slots, so `of` answers null.
        static constexpr Kinds kNone{};
        const qsizetype at = m_documents.find(code);
        return at < 0 ? kNone : m_kinds.at(at);
    }
    m_looked = Kinds{};
    // m_operations holds only this document's operations, so the slot positions are counted from
    // the start again.
    m_operations.clear();
    // After a failed query no more statements run; the document shows no operation.
    if (!m_status)
        return m_looked;
    RowReader row(m_db);
    m_status = row.run(sqlrows::selectOf(kColumns, kOfKinds + kOfDocument + kOrder),
                       {{QStringLiteral(":code"), QString::fromUtf8(code)}});
    while (m_status && row.next())
        keep(m_looked, operationOf(row));
    if (m_status)
        m_status = row.lastStatus();
    row.finish();
    return m_looked;
}

const ConsultaOperation *ConsultaOperations::of(QByteArrayView code, int docStatus)
{
    if (code.isNull())
        return nullptr;
    const bool anyOrder = showsAnyOrder(docStatus);
    const int named = operationTypeForReceptionStatus(docStatus);
    // A status that neither shows any order nor names a kind never reaches the database.
    if (!anyOrder && named == OperationType::SinOperacion)
        return nullptr;
    const Kinds &kinds = kindsOf(code);
    qsizetype at = 0;
    if (anyOrder) {
        // The kinds are tried in this order and the first one present wins. A document with a
        // warranty and a warranty-and-service order shows the warranty.
        for (const int kind : {OperationType::Servicio, OperationType::Garantia, OperationType::GyS})
            if ((at = kinds[size_t(kind - 1)]) > 0)
                break;
    } else {
        at = kinds[size_t(named - 1)];
    }
    // The slot is one above the index, so subtracting one undoes that offset.
    return at > 0 ? &m_operations.at(at - 1) : nullptr;
}

} // namespace k9
