#pragma once

#include "core/Messages.h"
#include "data/Database.h"
#include "data/Query.h"
#include "service/SearchConditions.h"
#include "service/SqlRows.h"

#include <QList>

// What the catalogue's kinds share when they read their own rows: a statement read whole into
// row objects by column position, and the failure told to the user.

namespace k9::catalogue {

// The failure of the kinds that read their own rows (0, 1 and 10).
inline const QString kOpenFailed = QStringLiteral("Error en apertura de archivos.");

// Every row of `statement` made by `read` from the current row (columns read by position).
// On a failure `rows` is left empty and the engine's status is answered.
template<typename Row, typename Read>
Status readRows(Database &db, const SearchStatement &statement, QList<Row> &rows, Read read)
{
    rows.clear();
    Query q(db);
    if (!q.run(statement.sql, statement.values))
        return q.lastStatus();
    const sqlrows::ColumnRow r(q);
    while (q.next())
        rows.append(read(r));
    if (!q.lastStatus()) {
        rows.clear();
        return q.lastStatus();
    }
    q.finish();
    return Status::ok();
}

// A kind that could not read its rows: the engine's words go to the log, the kind's message
// (`message`) to the user as an error.
void tellFailure(MessageSink &sink, const QString &message, const Status &status);

// The name beside a code: `known` when the window gave one, else the one `db` holds (the
// single column of `sql`, its code bound as ":code"); empty without a code or a match.
Status nameOf(Database &db, const QString &sql, const QString &code, const QString &known, QString &name);

} // namespace k9::catalogue
