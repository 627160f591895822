#pragma once
// Qt takes the first thread that uses it for its main thread, and wakes only that thread's
// message loop for the window system's events. main() starts threads before the application
// object is made, and some of them use Qt (the shell registration's files and folders); were
// one of them first, the UI thread's loop would sleep through keys, clicks and exposes until a
// timer woke it. This makes the calling thread Qt's main thread; main() calls it before it
// starts any thread.
void ClaimQtMainThread();
