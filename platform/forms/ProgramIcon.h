#pragma once
// The program's icon, which every window carries (_NET_WM_ICON on X11) so that task switchers,
// docks and window lists show it.
#include <QImage>
#include <thread>
#include <vector>

// Decodes the icon's pictures on a thread of its own, so that the first reading of a picture
// file (which looks through Qt's image format plug-ins) is not the UI thread's. Made on the UI
// thread once the application object exists (it reads the screens' ratio), one at a time; the
// destructor waits for the thread.
class ProgramIconLoad {
  public:
    ProgramIconLoad();
    ~ProgramIconLoad();
    ProgramIconLoad(const ProgramIconLoad&) = delete;
    ProgramIconLoad& operator=(const ProgramIconLoad&) = delete;

  private:
    friend void SetProgramIcon();
    std::vector<QImage> pictures_;
    std::jthread thread_;
};

// Sets the icon, from the pictures that a ProgramIconLoad decoded (waiting for them, once) or
// read here. Call on the UI thread, after the application object exists and before the first
// window is created.
void SetProgramIcon();
