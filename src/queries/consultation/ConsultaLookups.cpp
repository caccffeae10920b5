/*
 * Finds, for the consultation's search, each document's operation and the names of employees and
 * products. ConsultaOperations either reads every operation of kinds 1 to 4 into a hash by
 * document when it is built, or queries one document per find(); both paths feed rows through
 * keep(). ConsultaNames likewise either fills three code-to-name hashes up front or queries one
 * code at a time and caches the answer. Once a query fails, the status stays failed and later
 * calls run no further query.
 */
#include "queries/consultation/ConsultaLookups.h"

#include "core/CodeLists.h"
#include "data/Query.h"
#include "service/SqlRows.h"

#include <iterator>

namespace k9 {

namespace {

// Positions of kOperationColumns in the select, used as column indices when reading; the
// static_assert stops the build if the two lists differ in length.
enum OperationColumn : int { Document, Type, Payment, Approved, Contacted, Gross, Tax, Number, OperationColumns };
constexpr const char *kOperationColumns[] = {"FRI_DOCRMA",         "FRI_TIPO",       "FRI_STATUS",
                                             "FRI_APROBADO",       "FRI_STATUSCONTACTO", "FRI_TOTALBRUTO",
                                             "FRI_IMPUESTOMONTO",  "FRI_DOCUMENTO"};
static_assert(std::size(kOperationColumns) == OperationColumns);

// The four kinds a document can have, in the order they were written.
const QString kOperationsOfKinds = QStringLiteral(" FROM k9RMAOperaciones WHERE FRI_TIPO IN (1, 2, 3, 4)");
// Oldest rows come first, so keep() sees the first-written operation of a kind before any later
// one.
const QString kOrder = QStringLiteral(" ORDER BY FRI_AUTOINCREMENT");

ConsultaOperation operationOf(const sqlrows::ColumnRow &row)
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

const QString kEmployee = QStringLiteral("SELECT FV_CODIGO, FV_DESCRIPCION FROM datos.SVendedores");
const QString kHostProduct = QStringLiteral("SELECT FI_CODIGO, FI_DESCRIPCION FROM datos.SInventario");
const QString kServiceProduct = QStringLiteral("SELECT FIR_CODIGO, FIR_DESCRIPCION FROM k9RMAInventario");
const QString kEmployeeKey = QStringLiteral(" WHERE FV_CODIGO = :code");
const QString kHostProductKey = QStringLiteral(" WHERE FI_CODIGO = :code");
const QString kServiceProductKey = QStringLiteral(" WHERE FIR_CODIGO = :code");

} // namespace

QList<int> consultaOperationKinds(int docStatus)
{
    switch (docStatus) {
    case DocStatus::Presupuestado: return {OperationType::Presupuesto};
    case DocStatus::EnServicio: return {OperationType::Servicio};
    case DocStatus::EnGarantia: return {OperationType::Garantia};
    case DocStatus::EnGyS: return {OperationType::GyS};
    case DocStatus::Finalizado:
    case DocStatus::Entregado:
    case DocStatus::Devuelto:
    case DocStatus::Anulado: return {OperationType::Servicio, OperationType::Garantia, OperationType::GyS};
    default: return {};
    }
}

// ---- Operations ---------------------------------------------------------------------------

ConsultaOperations::ConsultaOperations(Database &db, bool readWhole) : m_db(db), m_whole(readWhole)
{
    // Without readWhole nothing is read here; find() queries each document.
    if (!m_whole)
        return;
    Query q(m_db);
    m_status = q.run(sqlrows::selectOf(kOperationColumns, kOperationsOfKinds + kOrder));
    const sqlrows::ColumnRow row(q);
    while (m_status && q.next())
        keep(m_byDocument[row.text(Document)], operationOf(row));
    // Errors met while stepping show only in lastStatus(); it is asked only while the status is
    // still ok, so an earlier error is kept.
    if (m_status)
        m_status = q.lastStatus();
    q.finish();
}

void ConsultaOperations::keep(Kinds &kinds, ConsultaOperation op)
{
    // The kinds read are 1 to 4; the first written of each counts.
    std::optional<ConsultaOperation> &slot = kinds[size_t(op.type - 1)];
    // The WHERE clause admits types 1 to 4, so the index is 0 to 3: a type-3 row goes to slot 2,
    // and a later type-3 row of that document is dropped.
    if (!slot)
        slot = std::move(op);
}

void ConsultaOperations::read(const QString &code)
{
    // Cleared so a document without operations does not answer with the previous one's.
    m_found = Kinds{};
    Query q(m_db);
    m_status = q.run(sqlrows::selectOf(kOperationColumns, kOperationsOfKinds + QStringLiteral(" AND FRI_DOCRMA = :code")
                                                              + kOrder),
                     {{QStringLiteral(":code"), code}});
    const sqlrows::ColumnRow row(q);
    while (m_status && q.next())
        keep(m_found, operationOf(row));
    if (m_status)
        m_status = q.lastStatus();
    q.finish();
}

std::optional<ConsultaOperation> ConsultaOperations::find(const QString &code, int docStatus)
{
    const QList<int> kinds = consultaOperationKinds(docStatus);
    // A status naming no kinds answers without a query; after any failed read, every later find
    // returns nothing.
    if (kinds.isEmpty() || !m_status)
        return std::nullopt;
    const Kinds *operations = &m_found;
    if (m_whole) {
        const auto found = m_byDocument.constFind(code);
        if (found == m_byDocument.constEnd())
            return std::nullopt;
        operations = &*found;
    } else {
        read(code);
    }
    // The first kind in the status's order with a filled slot wins: a delivered document with only
    // a warranty-and-service operation finds the service and warranty slots empty and returns that
    // one.
    for (const int kind : kinds)
        if (const auto &op = (*operations)[size_t(kind - 1)])
            return op;
    return std::nullopt;
}

// ---- Names --------------------------------------------------------------------------------

ConsultaNames::ConsultaNames(Database &db, bool readWhole) : m_db(db), m_whole(readWhole)
{
    if (!m_whole)
        return;
    readAll(m_employees, kEmployee);
    readAll(m_hostProducts, kHostProduct);
    readAll(m_serviceProducts, kServiceProduct);
}

void ConsultaNames::readAll(QHash<QString, QString> &names, const QString &sql)
{
    if (!m_status)
        return;
    Query q(m_db);
    m_status = q.run(sql);
    const sqlrows::ColumnRow row(q);
    while (m_status && q.next())
        names.insert(row.text(0), row.text(1));
    if (m_status)
        m_status = q.lastStatus();
    q.finish();
}

QString ConsultaNames::lookUp(QHash<QString, QString> &names, bool whole, const QString &code, const QString &sql)
{
    const auto found = names.constFind(code);
    // The cache answers first; in whole mode a miss means the table lacks the code, and an empty
    // code or a failed status give an empty name without a query.
    if (found != names.constEnd() || whole || code.isEmpty() || !m_status)
        return found != names.constEnd() ? *found : QString();
    QString name;
    Query q(m_db);
    m_status = q.run(sql, {{QStringLiteral(":code"), code}});
    if (m_status && q.next())
        name = sqlrows::ColumnRow(q).text(1);
    if (m_status)
        m_status = q.lastStatus();
    q.finish();
    // Cached even when empty, so a missing code is queried only once.
    names.insert(code, name);
    return name;
}

QString ConsultaNames::employee(const QString &code)
{
    // The items of a search are mostly received by a few employees, often one after another.
    if (code != m_lastEmployeeCode || m_lastEmployeeCode.isNull()) {
        // A null code is stored as a non-null empty string because a null m_lastEmployeeCode means
        // nothing has been looked up yet; QString treats null and empty as equal, so repeated null
        // codes reuse the last answer.
        m_lastEmployeeCode = code.isNull() ? QStringLiteral("") : code;
        m_lastEmployee = lookUp(m_employees, m_whole, code, kEmployee + kEmployeeKey);
    }
    return m_lastEmployee;
}

QString ConsultaNames::product(const QString &code, bool fromHost)
{
    return fromHost ? lookUp(m_hostProducts, m_whole, code, kHostProduct + kHostProductKey)
                    : lookUp(m_serviceProducts, m_whole, code, kServiceProduct + kServiceProductKey);
}

} // namespace k9
