#pragma once

#include <QString>

namespace bench {

// The stock search of the service deposit on the workspace `root` against the bare engine
// stepping the same join; prints its figures. False when a target is missed.
bool stockFigures(const QString &root);

} // namespace bench
