#pragma once
// Byte arrays as std::string for test expectations, so that failures print the bytes escaped.
#include <QByteArray>
#include <string>
#include <vector>

inline std::string AsString(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

inline std::vector<std::string> AsStrings(const std::vector<QByteArray>& list) {
    std::vector<std::string> strings;
    for (const QByteArray& bytes : list)
        strings.push_back(AsString(bytes));
    return strings;
}
