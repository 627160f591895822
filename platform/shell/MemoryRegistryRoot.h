#pragma once
// A registry root held in memory: the store behind the desktop backend and the root that the
// tests inspect. It can be made unwritable, so that every create and every write fails as on a
// root without write access. One thread.
#include "platform/shell/RegistryRoot.h"

#include <map>
#include <optional>
#include <vector>

class MemoryRegistryRoot : public IRegistryRoot {
  public:
    bool CreateKey(const QByteArray& path) override;
    bool KeyExists(const QByteArray& path) const override;
    bool SetValue(const QByteArray& path, const QByteArray& valueName,
                  const QByteArray& value) override;

    // When false, CreateKey and SetValue fail and change nothing.
    void SetWritable(bool writable) { writable_ = writable; }

    // Every key path, in sorted order.
    std::vector<QByteArray> Keys() const;
    // The named value of the key at path; nothing when the key or the value is missing.
    std::optional<QByteArray> Value(const QByteArray& path, const QByteArray& valueName) const;
    // The number of values that the key at path holds (0 when it is missing).
    size_t ValueCount(const QByteArray& path) const;

  private:
    std::map<QByteArray, std::map<QByteArray, QByteArray>> keys_;
    bool writable_ = true;
};
