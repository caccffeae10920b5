#include "queries/consultation/ConsultaNames.h"

#include "data/Query.h"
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

void ConsultaNames::readAll(QHash<QString, QString> &names, const QString &table, const QString &sql)
{
    if (!m_status)
        return;
    Query q(m_db);
    // Sized first: growing a table of a hundred thousand names costs as much as filling it.
    m_status = q.run(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    if (m_status && q.next())
        names.reserve(q.value(0).toLongLong());
    q.finish();
    if (m_status)
        m_status = q.run(sql);
    const sqlrows::ColumnRow row(q);
    while (m_status && q.next())
        names.insert(row.text(0), row.text(1));
    if (m_status)
        m_status = q.lastStatus();
    q.finish();
}

QString ConsultaNames::lookUp(QHash<QString, QString> &names, const QString &code, const QString &sql)
{
    const auto found = names.constFind(code);
    if (found != names.constEnd())
        return *found;
    if (m_whole || code.isEmpty() || !m_status)
        return QString();
    QString name;
    Query q(m_db);
    m_status = q.run(sql, {{QStringLiteral(":code"), code}});
    if (m_status && q.next())
        name = sqlrows::ColumnRow(q).text(1);
    if (m_status)
        m_status = q.lastStatus();
    q.finish();
    names.insert(code, name);
    return name;
}

QString ConsultaNames::employee(const QString &code)
{
    // The items of a search are mostly received by a few employees, often one after another.
    if (!m_hasLastEmployee || code != m_lastEmployeeCode) {
        m_hasLastEmployee = true;
        m_lastEmployeeCode = code;
        m_lastEmployee = lookUp(m_employees, code, kEmployee + kEmployeeKey);
    }
    return m_lastEmployee;
}

QString ConsultaNames::product(const QString &code, bool fromHost)
{
    return fromHost ? lookUp(m_hostProducts, code, kHostProduct + kHostProductKey)
                    : lookUp(m_serviceProducts, code, kServiceProduct + kServiceProductKey);
}

} // namespace k9
