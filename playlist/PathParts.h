#pragma once
// Parts of a path as the playlist shows and tests it. '\', ':' and '/' all count as separators,
// so paths of either form work. Pure functions on bytes; safe on any thread.
#include <QByteArray>

// The text after the last '\', ':' or '/'; the whole path when it has none.
QByteArray FileNamePart(const QByteArray& path);

// The text from the last '.' that comes after the last '\', ':' or '/', the dot included;
// empty when there is no such dot.
QByteArray ExtensionOf(const QByteArray& path);
