// The help file. Its topics written out and read again must be the same topics.
#include "FuzzInput.h"

#include "core/HelpFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<k9::HelpTopic> topics = k9::parseHelpFile(k9fuzz::utf8(data, size));
    if (k9::parseHelpFile(k9::writeHelpFile(topics)) != topics)
        abort();
    return 0;
}
