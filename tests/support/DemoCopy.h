#pragma once

#include "data/Status.h"

#include <QString>

namespace k9::test {

// The demo company, built once per test program (on first use) and copied for each test
// into `root`, which must not hold a workspace yet. A copy costs a few milliseconds where
// building the demo costs far more.
Status copyDemoWorkspace(const QString &root);

} // namespace k9::test
