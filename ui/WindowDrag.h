#pragma once
// The window drag of the four frameless windows. A left press on the window's drag surface
// starts it at the pressed point (in the surface's pixels); while it lasts, each move puts the
// pressed point back under the pointer, Left first and then Top, each moving the window at
// once; a release of any button ends it. Positions are not limited. UI thread only.
#include "platform/forms/Events.h"

#include <cstdint>

class TForm;

class TWindowDrag {
  public:
    explicit TWindowDrag(TForm& form) : form_(form) {}

    bool Dragging() const { return dragging_; }
    void Press(TMouseButton button, int x, int y);
    void Move(int x, int y);
    void Release() { dragging_ = false; }

  private:
    TForm& form_;
    bool dragging_ = false;
    int32_t gripX_ = 0;
    int32_t gripY_ = 0;
};
