#include "platform/forms/FontConfigLoad.h"

#include <fontconfig/fontconfig.h>

// Qt's font database starts with FcInit as well, which returns at once once the configuration
// is loaded; were both to load it at the same time, each would read it, so Wait comes first.
FontConfigLoad::FontConfigLoad() : loaded_(std::async(std::launch::async, [] { FcInit(); })) {}

void FontConfigLoad::Wait() const {
    loaded_.wait();
}
