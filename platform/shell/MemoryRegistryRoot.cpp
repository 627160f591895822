/*
 * Holds the keys in one flat map from full path to values. The tree exists only in the path texts,
 * so CreateKey has to enter the keys above a path itself, and SetValue accepts only paths entered
 * before.
 */
#include "platform/shell/MemoryRegistryRoot.h"

bool MemoryRegistryRoot::CreateKey(const QByteArray& path) {
    if (!writable_ || path.isEmpty())
        return false;
    // For "a\b\c" this enters "a" and "a\b".
    for (qsizetype cut = path.indexOf('\\'); cut >= 0; cut = path.indexOf('\\', cut + 1))
        keys_[path.left(cut)];
    // Inserts a key without values, or leaves an existing one and its values as they are.
    keys_[path];
    return true;
}

bool MemoryRegistryRoot::KeyExists(const QByteArray& path) const {
    return keys_.contains(path);
}

bool MemoryRegistryRoot::SetValue(const QByteArray& path, const QByteArray& valueName,
                                  const QByteArray& value) {
    const auto key = keys_.find(path);
    if (!writable_ || key == keys_.end())
        return false;
    key->second[valueName] = value;
    return true;
}

std::vector<QByteArray> MemoryRegistryRoot::Keys() const {
    std::vector<QByteArray> paths;
    for (const auto& [path, values] : keys_)
        paths.push_back(path);
    return paths;
}

std::optional<QByteArray> MemoryRegistryRoot::Value(const QByteArray& path,
                                                    const QByteArray& valueName) const {
    const auto key = keys_.find(path);
    if (key == keys_.end())
        return std::nullopt;
    // A value set to empty text is found and returned as such; only a missing one gives nullopt.
    const auto value = key->second.find(valueName);
    if (value == key->second.end())
        return std::nullopt;
    return value->second;
}

size_t MemoryRegistryRoot::ValueCount(const QByteArray& path) const {
    const auto key = keys_.find(path);
    return key == keys_.end() ? 0 : key->second.size();
}
