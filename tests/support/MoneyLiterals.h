#pragma once

#include "core/Money.h"

#include <QString>

namespace k9::test {

// An amount written the way the code writes it ("1234.5678"); a text that does not parse
// aborts the test program rather than reading as zero.
inline Money m(const char *text)
{
    return Money::parse(QString::fromLatin1(text)).value();
}

} // namespace k9::test
