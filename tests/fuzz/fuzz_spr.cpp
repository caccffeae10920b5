// A print format's layout file, loaded from disk.
#include "FuzzInput.h"

#include "printformats/Layout.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = k9fuzz::writeInputFile(k9fuzz::bytes(data, size), QStringLiteral(".SPR"));
    const k9::LayoutResult result = k9::loadLayout(path);
    // A file is either a layout or a reason why not.
    if (result.layout.has_value() == !result.error.isEmpty())
        abort();
    return 0;
}
