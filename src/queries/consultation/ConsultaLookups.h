#pragma once

#include "core/Money.h"
#include "data/Database.h"
#include "data/Status.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// What the consultation's search looks up beside its rows: the operation a document's status
// names, the receiving employees' names and the products' descriptions. A small search looks
// each one up once, by one prepared statement bound again; a large one reads the operations
// and the inventories whole first, one pass each, since thousands of lookups all over the
// files cost far more than reading them in order.

namespace k9 {

// Below this many documents in the company a search looks things up one by one.
inline constexpr qint64 kConsultaReadWholeFrom = 10000;

struct ConsultaOperation
{
    int type = 0;         // FRI_TIPO
    int payment = 0;      // FRI_STATUS
    bool approved = false;
    bool contacted = false;
    Money gross;          // FRI_TOTALBRUTO
    Money tax;            // FRI_IMPUESTOMONTO
    QString number;       // FRI_DOCUMENTO
};

// The kinds of operation a document status names, in the order they are tried: the budget for
// "Presupuestado"; the service, warranty and warranty-and-service orders for 4, 5 and 6; the
// first of those three the document has for 7 to 10; none for the others.
QList<int> consultaOperationKinds(int docStatus);

class ConsultaOperations
{
public:
    ConsultaOperations(Database &db, bool readWhole);

    // The operation of the document `code` in status `docStatus`, if it has one. Of two of the
    // same kind the first written counts.
    std::optional<ConsultaOperation> find(const QString &code, int docStatus);
    const Status &status() const { return m_status; }

private:
    void read(const QString &code);

    Database &m_db;
    bool m_whole;
    // A document's first operation of each kind, by kind - 1.
    using Kinds = std::array<std::optional<ConsultaOperation>, 4>;
    void keep(Kinds &kinds, ConsultaOperation op);

    QHash<QString, Kinds> m_byDocument; // every document's, read whole
    Kinds m_found;                      // the last document's
    Status m_status = Status::ok();
};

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
    QString lookUp(QHash<QString, QString> &names, bool whole, const QString &code, const QString &sql);
    void readAll(QHash<QString, QString> &names, const QString &sql);

    Database &m_db;
    bool m_whole;
    QString m_lastEmployeeCode;
    QString m_lastEmployee;
    QHash<QString, QString> m_employees;
    QHash<QString, QString> m_hostProducts;
    QHash<QString, QString> m_serviceProducts;
    Status m_status = Status::ok();
};

} // namespace k9
