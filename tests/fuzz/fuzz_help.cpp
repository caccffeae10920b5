// The help file, as the help window reads it.
#include "FuzzInput.h"

#include "core/HelpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    k9::parseHelpFile(k9fuzz::utf8(data, size));
    return 0;
}
