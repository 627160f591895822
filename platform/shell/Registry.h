#pragma once
// The registry handle object: works on one root and has at most one current key.
// - CreateKey creates a key if it is missing and leaves the current key as it is.
// - OpenKey makes a key the current one (creating it and every missing key above it when
//   canCreate is true); on failure it reports nothing and the current key stays.
// - A name with a leading '\' is taken from the root, one without below the current key when
//   one is open, else below the root.
// - WriteString sets a value of the current key; CloseKey leaves no current key.
// Errors are ERegistryException with the texts "Failed to create key <name>" and
// "Failed to set data for '<value name>'". One thread.
#include "platform/shell/RegistryRoot.h"

#include <QByteArray>
#include <optional>

class TRegistry {
  public:
    explicit TRegistry(IRegistryRoot& root);

    // Creates the key name if it is missing. Throws "Failed to create key <name>".
    void CreateKey(const QByteArray& name);
    // Makes name the current key; false when it is missing (and canCreate is false) or cannot
    // be created.
    bool OpenKey(const QByteArray& name, bool canCreate);
    // Sets the value valueName of the current key. Throws "Failed to set data for '<name>'"
    // when it cannot be set, also when no key is current.
    void WriteString(const QByteArray& valueName, const QByteArray& value);
    // Leaves no current key.
    void CloseKey();
    // The current key's path from the root; nothing when no key is current.
    const std::optional<QByteArray>& CurrentPath() const { return current_; }

  private:
    QByteArray Resolve(const QByteArray& name) const;

    IRegistryRoot& root_;
    std::optional<QByteArray> current_;
};
