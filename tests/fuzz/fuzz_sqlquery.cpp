// The lookup browser's query definition file, read from disk, and the query built from it.
#include "FuzzInput.h"

#include "queries/SearchRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QList<k9::FieldInfo> fields = {
        {QStringLiteral("FI_CODIGO"), k9::FieldType::String, 20},
        {QStringLiteral("FI_DESCRIPCION"), k9::FieldType::String, 60},
        {QStringLiteral("FI_MARCA"), k9::FieldType::String, 20},
        {QStringLiteral("FI_FOTO"), k9::FieldType::Blob, 0},
        {QStringLiteral("FI_PRECIO"), k9::FieldType::Money, 0},
    };
    const QByteArray content = k9fuzz::bytes(data, size);
    const QString path = k9fuzz::writeInputFile(content, QStringLiteral(".SQL"));
    const QStringList definition = k9::readQueryDefinition(path, fields);
    // The file's last line doubles as the typed search words.
    const QString words = QString::fromUtf8(content).section(u'\n', -1);
    k9::queryCondition(definition, k9::parseQueryWords(words));
    return 0;
}
