#pragma once
// Every handler bound to a control, a menu item, a key or the timer runs through Dispatch: an
// exception that leaves the handler goes to the application's default error display, never
// through Qt's event loop. UI thread only.
#include <functional>

void Dispatch(const std::function<void()>& handler);
// Runs after every handler that Dispatch ran, whether it returned or threw; null for none.
// Lets an observer of the program's state (the media-control service) notice a change right
// where it happened instead of polling.
void SetDispatchObserver(std::function<void()> observer);
