// A print format's condition file, read from disk as the catalogue reads it, then evaluated
// against header fields printed from the input's own lines.
#include "FuzzInput.h"

#include "printformats/FormatCatalog.h"
#include "printformats/PrintCondition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = k9fuzz::writeInputFile(k9fuzz::bytes(data, size), QStringLiteral(".CON"));
    const std::optional<QString> text = k9::readFormatText(path);
    if (!text)
        return 0;
    const QStringList lines = k9::conditionLines(*text);
    const QStringList printed = text->split(u'\n');
    k9::EvaluarCondicion(lines, [&printed](int field) {
        return field >= 0 && field < printed.size() ? printed[field] : QString();
    });
    return 0;
}
