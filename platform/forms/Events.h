#pragma once
// Handler types of the controls. Coordinates are in the control's own pixels; a press captures
// the mouse for its control until the release, so moves and the release come to the same
// control wherever the pointer goes.
#include <functional>

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

using TNotifyEvent = std::function<void()>;
using TMouseEvent = std::function<void(TMouseButton button, int x, int y)>;
using TMouseMoveEvent = std::function<void(int x, int y)>;
// Key code is the virtual-key code of the key (a letter has the code of its capital).
using TKeyEvent = std::function<void(unsigned short key)>;
