#pragma once
// Parts of a path as the playlist shows and tests it. '\', ':' and '/' all count as separators,
// so paths of either form work. Pure functions on bytes; safe on any thread.
#include <QByteArray>
#include <QByteArrayView>

// The text after the last '\', ':' or '/'; the whole path when it has none.
QByteArray FileNamePart(const QByteArray& path);
// The same as a view into path, without a copy.
QByteArrayView FileNamePartOf(QByteArrayView path);

// The text from the last '.' that comes after the last '\', ':' or '/', the dot included;
// empty when there is no such dot.
QByteArray ExtensionOf(const QByteArray& path);
