#pragma once
// Byte arrays as std::string for test expectations, so that failures print the bytes escaped.
#include "platform/forms/ListItems.h"

#include <QByteArray>
#include <QByteArrayView>
#include <string>
#include <vector>

inline std::string AsString(QByteArrayView bytes) {
    return std::string(bytes.data(), static_cast<size_t>(bytes.size()));
}

template <typename Bytes> std::vector<std::string> AsStrings(const std::vector<Bytes>& list) {
    std::vector<std::string> strings;
    for (const Bytes& bytes : list)
        strings.push_back(AsString(bytes));
    return strings;
}

// The rows of a list box, in order.
inline std::vector<std::string> AsStrings(const TListItems& items) {
    std::vector<std::string> strings;
    for (int row = 0; row < items.Count(); ++row)
        strings.push_back(AsString(items.View(row)));
    return strings;
}
