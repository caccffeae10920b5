/*
 * Logs a kind's read failure and shows the user its message, and fills a header name from the
 * window or a one-column lookup.
 */
#include "reports/catalogue/CatalogueRows.h"

#include "data/Query.h"

#include <QtGlobal>

namespace k9::catalogue {

void tellFailure(MessageSink &sink, const QString &message, const Status &status)
{
    if (!status.message().isEmpty())
        qWarning("report catalogue: %s", qPrintable(status.message()));
    sink.error(message);
}

Status nameOf(Database &db, const QString &sql, const QString &code, const QString &known, QString &name)
{
    // A given name wins without a query. When the query runs, known is empty, so a failure or no
    // match leaves the name empty.
    name = known;
    if (code.isEmpty() || !known.isEmpty())
        return Status::ok();
    Query q(db);
    if (!q.run(sql, {{QStringLiteral(":code"), code}}))
        return q.lastStatus();
    // Only the first row counts.
    if (q.next())
        name = q.value(0).toString();
    q.finish();
    return q.lastStatus();
}

} // namespace k9::catalogue
