#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The where part of the search pages' statements, built from fixed pieces: every value a
// filter holds is bound under a parameter name, never written into the text.

namespace k9 {

// A statement and the values of its named parameters.
struct SearchStatement
{
    QString sql;
    QVariantMap values;
};

// A condition on a boolean column that is true or false; a missing value counts as false.
QString flagCondition(const QString &column, bool value, const QString &param);

class SearchConditions
{
public:
    // " AND (condition)".
    void add(const QString &condition) { m_sql += QStringLiteral(" AND (") + condition + u')'; }
    void bind(const QString &name, const QVariant &value) { m_values.insert(name, value); }
    SearchStatement statement(const QString &head, const QString &order) const
    {
        return {head + m_sql + order, m_values};
    }

    // A pair of boxes on a boolean column: both or neither set no condition.
    void flag(bool yes, bool no, const QString &column, const QString &param);
    // A code or text that must equal the column (compared in K9_ES order when `collated`).
    void text(const QString &value, const QString &column, const QString &param, bool collated = false);
    // A date range on a date-time column, whole days: the start adds ">=" its first moment,
    // the end "<" the next day's; a null date adds nothing.
    void dates(const QDate &from, const QDate &to, const QString &column, const QString &fromParam,
               const QString &toParam);
    // A code range: the same code twice, equality; two codes, from the first to the second;
    // only one, that bound. Empty codes set no bound.
    void range(const QString &from, const QString &to, const QString &column, const QString &fromParam,
               const QString &toParam);
    // The product filters: each keeps only the lines of its own inventory (`fromHostColumn`);
    // with both set a line meets the filter of its inventory.
    void products(const QString &hostProduct, const QString &serviceProduct,
                  const QString &codeColumn = QStringLiteral("FDI_CODIGO"),
                  const QString &fromHostColumn = QStringLiteral("FDI_FROMK9"));

private:
    QString m_sql;
    QVariantMap m_values;
};

} // namespace k9
