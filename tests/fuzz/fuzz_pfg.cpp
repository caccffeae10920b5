// The parameter record of a print format. Writing a record back and reading it again must
// give the same bytes.
#include "FuzzInput.h"

#include "printformats/FormatParams.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto params = k9::FormatParams::fromBytes(k9fuzz::bytes(data, size));
    if (!params)
        return 0;
    const QByteArray written = params->toBytes();
    if (written.size() != k9::FormatParams::kSize)
        abort();
    const auto again = k9::FormatParams::fromBytes(written);
    if (!again || again->toBytes() != written)
        abort();
    return 0;
}
