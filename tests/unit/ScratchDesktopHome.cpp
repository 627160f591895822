// The main window's creation registers the file types in the user's data and config homes;
// for the whole test run those point at a scratch folder, so running the tests never writes
// into the home of whoever runs them.
#include "ScratchFolder.h"

#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

class ScratchDesktopHome : public ::testing::Environment {
  public:
    void SetUp() override {
        qputenv("XDG_DATA_HOME", folder_ / "data");
        qputenv("XDG_CONFIG_HOME", folder_ / "config");
    }

  private:
    ScratchFolder folder_;
};

[[maybe_unused]] ::testing::Environment* const scratchHome =
    ::testing::AddGlobalTestEnvironment(new ScratchDesktopHome);

} // namespace
