#pragma once
// Every handler bound to a control, a menu item, a key or the timer runs through Dispatch: an
// exception that leaves the handler goes to the application's default error display, never
// through Qt's event loop. UI thread only.
#include <functional>

void Dispatch(const std::function<void()>& handler);
