#pragma once

#include "core/Messages.h"
#include "data/Database.h"
#include "service/SqlRows.h"

// What the catalogue's kinds share when they read their own rows: the failure told to the
// user and the names beside the codes of the header.

namespace k9::catalogue {

// The failure of the kinds that read their own rows (0, 1 and 10).
inline const QString kOpenFailed = QStringLiteral("Error en apertura de archivos.");

// A kind that could not read its rows: the engine's words go to the log, the kind's message
// (`message`) to the user as an error.
void tellFailure(MessageSink &sink, const QString &message, const Status &status);

// The name beside a code: `known` when the window gave one, else the one `db` holds (the
// single column of `sql`, its code bound as ":code"); empty without a code or a match.
Status nameOf(Database &db, const QString &sql, const QString &code, const QString &known, QString &name);

} // namespace k9::catalogue
