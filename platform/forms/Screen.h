#pragma once
// The screen object: the program's cursor slots and the primary screen's whole size.
#include <QCursor>
#include <array>

class TScreen {
  public:
    // Slot 1 .. 3; slot 0 and unset slots give the standard arrow.
    QCursor Cursors(int slot) const;
    void SetCursor(int slot, const QCursor& cursor);
    // Gives every slot the standard arrow again, dropping the cursors' pictures: the windows'
    // end calls it, so that no picture outlives the application object.
    void ClearCursors();
    // The primary display's whole area in pixels (not the part left free by panels).
    int Width() const;
    int Height() const;

  private:
    std::array<QCursor, 4> cursors_{};
};

extern TScreen* Screen;
