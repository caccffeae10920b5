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

// The folded form of a text: what the collation compares. Letters lose their case and
// accents ("É" is "e"), "ñ" stays a letter of its own ("ñ"); everything else is kept. Two texts
// are equal in the collation exactly when their folded forms are equal, so a partial search
// that compares folded forms (LIKE over kFoldFunction) finds what an exact one finds.
QString foldText(const QString &text);
// The SQL function that folds a column: k9_fold(text), NULL for NULL. Registered on every
// connection with the collation.
inline const QString kFoldFunction = QStringLiteral("k9_fold");
bool registerFoldFunction(sqlite3 *handle);

// A text made literal inside a LIKE pattern written with ESCAPE '\' (the backslash):
// "%", "_" and the backslash itself lose their meaning.
QString escapeLike(QString text);
// The pattern of "contains `text`" over folded text (LIKE ... ESCAPE '\' as above).
QString containsPattern(const QString &text);

} // namespace k9
