/*
 * Builds the where part of search statements piece by piece. Each helper appends at most one " AND
 * (…)" condition through add() and records its values through bind(), so the text and the bound
 * map grow together until statement() joins them to a head and an order. A helper given no value
 * adds nothing. The values live in a map, so binding a parameter name twice keeps only the later
 * value.
 */
#include "service/SearchConditions.h"

#include "data/TextCollation.h"

#include <QStringList>

namespace k9 {

QString flagCondition(const QString &column, bool value, const QString &param)
{
    // With false the column is wrapped in COALESCE with the same parameter, so a null column
    // compares as the bound false: column X with ":p" gives "COALESCE(X, :p) = :p".
    return value ? column + QStringLiteral(" = ") + param
                 : QStringLiteral("COALESCE(") + column + QStringLiteral(", ") + param + QStringLiteral(") = ") + param;
}

void SearchConditions::flag(bool yes, bool no, const QString &column, const QString &param)
{
    // Both boxes ticked, or both clear, accept either value, so no condition is added.
    if (yes == no)
        return;
    add(flagCondition(column, yes, param));
    bind(param, yes);
}

void SearchConditions::text(const QString &value, const QString &column, const QString &param, bool collated)
{
    if (value.isEmpty())
        return;
    add(column + QStringLiteral(" = ") + param + (collated ? QStringLiteral(" COLLATE ") + kTextCollation : QString()));
    bind(param, value);
}

void SearchConditions::dates(const QDate &from, const QDate &to, const QString &column, const QString &fromParam,
                             const QString &toParam)
{
    QStringList parts;
    if (from.isValid()) {
        parts << column + QStringLiteral(" >= ") + fromParam;
        bind(fromParam, from);
    }
    if (to.isValid()) {
        parts << column + QStringLiteral(" < ") + toParam;
        // The upper bound is the day after `to`, compared with "<", so every moment of `to` itself
        // passes: to = 5 March binds 6 March.
        bind(toParam, to.addDays(1));
    }
    if (!parts.isEmpty())
        add(parts.join(QStringLiteral(" AND ")));
}

void SearchConditions::range(const QString &from, const QString &to, const QString &column, const QString &fromParam,
                              const QString &toParam)
{
    // The same non-empty code at both ends becomes a plain, uncollated equality through text().
    if (!from.isEmpty() && from == to) {
        text(from, column, fromParam);
    } else if (!from.isEmpty() && !to.isEmpty()) {
        add(column + QStringLiteral(" BETWEEN ") + fromParam + QStringLiteral(" AND ") + toParam);
        bind(fromParam, from);
        bind(toParam, to);
    } else if (!from.isEmpty()) {
        add(column + QStringLiteral(" >= ") + fromParam);
        bind(fromParam, from);
    } else if (!to.isEmpty()) {
        add(column + QStringLiteral(" <= ") + toParam);
        bind(toParam, to);
    }
}

void SearchConditions::products(const QString &hostProduct, const QString &serviceProduct, const QString &codeColumn,
                                 const QString &fromHostColumn)
{
    const QString host = fromHostColumn + QStringLiteral(" = :fromHost AND ") + codeColumn + QStringLiteral(" = :hostProduct");
    // Service-inventory lines are those whose flag is false or null.
    const QString service = flagCondition(fromHostColumn, false, QStringLiteral(":notFromHost")) + QStringLiteral(" AND ")
                            + codeColumn + QStringLiteral(" = :serviceProduct");
    if (!hostProduct.isEmpty() && !serviceProduct.isEmpty())
        add(u'(' + service + QStringLiteral(") OR (") + host + u')');
    else if (!serviceProduct.isEmpty())
        add(service);
    else if (!hostProduct.isEmpty())
        add(host);
    // Each parameter is bound only when its own piece was added above.
    if (!serviceProduct.isEmpty()) {
        bind(QStringLiteral(":notFromHost"), false);
        bind(QStringLiteral(":serviceProduct"), serviceProduct);
    }
    if (!hostProduct.isEmpty()) {
        bind(QStringLiteral(":fromHost"), true);
        bind(QStringLiteral(":hostProduct"), hostProduct);
    }
}

} // namespace k9
