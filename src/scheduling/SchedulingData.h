#pragma once

#include "data/Database.h"

#include <QDate>
#include <QString>

#include <memory>

// The connection the scheduling rules work on, and the whole-day bounds of its date filters.

namespace k9::scheduling {

// The module directory (paths().DirRMA when empty) with the company data directory
// (paths().DirDatos when empty) attached as Database::kDataAlias.
std::shared_ptr<Database> openScheduling(Status *status = nullptr, const QString &rmaDir = QString(),
                                         const QString &dataDir = QString());

// Dates are stored with their time of day: a day filter compares "from day d" (>= dayStart(d))
// and "up to day d" (< dayStart(d + 1)), in plain SQL on the stored ISO texts.
QString dayStart(const QDate &day);

} // namespace k9::scheduling
