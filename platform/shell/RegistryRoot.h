#pragma once
// A tree of registry keys below one root, each key with named text values (the empty name is
// the key's default value). Key paths are relative to the root, with '\' between the names
// and no leading or trailing '\'. Implementations are used from one thread.
#include <QByteArray>

class IRegistryRoot {
  public:
    virtual ~IRegistryRoot() = default;

    // Creates the key at path together with every missing key above it; an existing key is
    // kept. False when the key cannot be created.
    virtual bool CreateKey(const QByteArray& path) = 0;
    // True when the key at path exists.
    virtual bool KeyExists(const QByteArray& path) const = 0;
    // Sets a value of the existing key at path. False when it cannot be set.
    virtual bool SetValue(const QByteArray& path, const QByteArray& valueName,
                          const QByteArray& value) = 0;
};
