#pragma once
// The bytes of a playlist file: every row, the last one included, followed by CR LF, the rows
// byte for byte as given. An empty list gives 0 bytes. Pure; safe on any thread.
#include <QByteArray>
#include <vector>

QByteArray PlaylistBytes(const std::vector<QByteArray>& rows);
