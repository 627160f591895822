/*
 * Resolves names against the current key and hands the paths to the root, whose refusals become
 * exceptions, except in OpenKey. WriteString needs a successful OpenKey before it.
 */
#include "platform/shell/Registry.h"

#include "platform/Errors.h"

#include <string>

// Only a reference is kept, so the root must outlive this object.
TRegistry::TRegistry(IRegistryRoot& root) : root_(root) {}

// The path from the root that name stands for.
QByteArray TRegistry::Resolve(const QByteArray& name) const {
    // With "a\b" current, "c\" gives "a\b\c", "\c" gives "c" and "" gives "a\b".
    QByteArray path = name;
    const bool relative = !path.startsWith('\\');
    if (!relative)
        path.remove(0, 1);
    while (path.endsWith('\\'))
        path.chop(1);
    // An empty current path is the root itself; joining to it would produce a forbidden leading
    // '\'.
    if (relative && current_ && !current_->isEmpty())
        path = path.isEmpty() ? *current_ : *current_ + '\\' + path;
    return path;
}

void TRegistry::CreateKey(const QByteArray& name) {
    if (!root_.CreateKey(Resolve(name)))
        throw ERegistryException("Failed to create key " + name.toStdString());
}

bool TRegistry::OpenKey(const QByteArray& name, bool canCreate) {
    const QByteArray path = Resolve(name);
    const bool opened = canCreate ? root_.CreateKey(path) : root_.KeyExists(path);
    if (opened)
        current_ = path;
    return opened;
}

void TRegistry::WriteString(const QByteArray& valueName, const QByteArray& value) {
    if (!current_ || !root_.SetValue(*current_, valueName, value))
        throw ERegistryException("Failed to set data for '" + valueName.toStdString() + "'");
}

void TRegistry::CloseKey() {
    current_.reset();
}
