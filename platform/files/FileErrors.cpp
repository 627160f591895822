#include "platform/files/FileErrors.h"

#include <cstring>
#include <string>

EInOutError FileError(const char* action, const QByteArray& path, int errorNumber) {
    std::string text = "Cannot ";
    text += action;
    text += " file \"";
    text.append(path.constData(), static_cast<size_t>(path.size()));
    text += "\". ";
    text += std::strerror(errorNumber);
    return EInOutError(text);
}
