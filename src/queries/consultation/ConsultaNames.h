#pragma once

#include "core/CodeIndex.h"
#include "data/Database.h"
#include "data/Status.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <vector>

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
    QString employee(QByteArrayView code); // the code in UTF-8
    struct Product
    {
        QString code;
        QString description; // empty when missing
    };
    // The code given in UTF-8 as text, and its description in SInventario (`fromHost`) or in
    // k9RMAInventario. Read whole, every item of a product shares its texts.
    Product product(QByteArrayView code, bool fromHost);
    // Read whole, the products of many items named at once (several looked up at a time):
    // item i's code is the UTF-8 `codes[i]` within `bytes`.
    struct CodeRef
    {
        qsizetype offset = 0;
        qsizetype length = 0;
        bool fromHost = false;
    };
    QList<Product> products(const QByteArray &bytes, const std::vector<CodeRef> &codes);
    bool readsWhole() const { return m_whole; }
    const Status &status() const { return m_status; }

private:
    // A product read whole: where its description's UTF-8 is in Inventory::texts (length -1:
    // NULL), and its texts once an item has asked for them.
    struct Entry
    {
        qsizetype offset = 0;
        qsizetype length = -1;
        bool made = false;
        Product texts;
    };
    // An inventory's descriptions: read whole (texts made for the products the items name), or
    // looked up one by one as they come.
    struct Inventory
    {
        CodeIndex whole;
        QByteArray texts;
        QList<Entry> entries;
        QHash<QString, QString> looked;
    };

    QString lookUp(QHash<QString, QString> &names, const QString &code, const QString &sql);
    qint64 countOf(const QString &table);
    void readAll(QHash<QString, QString> &names, const QString &table, const QString &sql);
    void readAll(Inventory &inventory, const QString &table, const QString &sql);
    static const Product &texts(Inventory &inventory, qsizetype at, QByteArrayView code);

    Database &m_db;
    bool m_whole;
    bool m_hasLastEmployee = false;
    QByteArray m_lastEmployeeCode;
    QString m_lastEmployee;
    QHash<QString, QString> m_employees;
    Inventory m_hostProducts;
    Inventory m_serviceProducts;
    Status m_status = Status::ok();
};

} // namespace k9
