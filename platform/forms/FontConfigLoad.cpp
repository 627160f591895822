#include "platform/forms/FontConfigLoad.h"

#include <fontconfig/fontconfig.h>

// Qt's font database starts with FcInit as well, which returns at once once the configuration
// is loaded; were both to load it at the same time, each would read it, so Wait comes first.
FontConfigLoad::FontConfigLoad()
    : thread_([this] {
          FcInit();
          loaded_.count_down();
      }) {}

void FontConfigLoad::Wait() const {
    loaded_.wait();
}
