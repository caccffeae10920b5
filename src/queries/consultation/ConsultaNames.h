#pragma once

#include "data/Database.h"
#include "data/Status.h"

#include <QHash>
#include <QString>

// The names the consultation's items show: the receiving employee's and the product's
// description from the inventory the item comes from. A small search looks each code up once,
// by one prepared statement bound again; a large one reads the tables whole first, one pass
// each, since thousands of lookups all over the files cost far more than reading them in order.

namespace k9 {

// From this many documents in the company a broad search reads the names whole.
inline constexpr qint64 kConsultaNamesReadWholeFrom = 10000;

class ConsultaNames
{
public:
    ConsultaNames(Database &db, bool readWhole);

    // FV_DESCRIPCION of the employee; empty when missing.
    QString employee(const QString &code);
    // The description in SInventario (`fromHost`) or in k9RMAInventario; empty when missing.
    QString product(const QString &code, bool fromHost);
    const Status &status() const { return m_status; }

private:
    QString lookUp(QHash<QString, QString> &names, const QString &code, const QString &sql);
    void readAll(QHash<QString, QString> &names, const QString &table, const QString &sql);

    Database &m_db;
    bool m_whole;
    bool m_hasLastEmployee = false;
    QString m_lastEmployeeCode;
    QString m_lastEmployee;
    QHash<QString, QString> m_employees;
    QHash<QString, QString> m_hostProducts;
    QHash<QString, QString> m_serviceProducts;
    Status m_status = Status::ok();
};

} // namespace k9
