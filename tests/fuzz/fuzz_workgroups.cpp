// The host's form file that lists the work groups.
#include "FuzzInput.h"

#include "data/TableHelpers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    k9::parseWorkGroupsFile(k9fuzz::bytes(data, size));
    return 0;
}
