#pragma once
// The bytes of a playlist file: every row, the last one included, followed by CR LF, the rows
// byte for byte as given. An empty list gives 0 bytes. Pure; safe on any thread.
#include <QByteArray>
#include <QByteArrayView>
#include <functional>

// The file of count rows, row(i) giving the bytes of row i.
QByteArray PlaylistBytes(qsizetype count, const std::function<QByteArrayView(qsizetype)>& row);
