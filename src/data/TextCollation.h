#pragma once

#include <QString>

struct sqlite3;

namespace k9 {

// The order of text that people search and sort (names, descriptions, serials, codes they
// type): Spanish order, ignoring case and accents, "ñ" a letter of its own after "n".
// Registered on every connection under kTextCollation; indexes and ORDER BY name it.
inline const QString kTextCollation = QStringLiteral("K9_ES");

// Compares two UTF-8 texts in that order: negative, zero or positive.
int compareText(const char *a, int aBytes, const char *b, int bBytes);
int compareText(const QString &a, const QString &b);

// Registers the collation on a native connection; answers whether it could.
bool registerTextCollation(sqlite3 *handle);

} // namespace k9
