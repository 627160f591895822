#pragma once
// The five windows, created in their order (main, playlist, video, About, mini), each with its
// creation handler run after its design, the main window's preceded by the shell
// registration; they live until DestroyForms (the end of the process,
// or a test's tear-down). The start-up load runs when the main window is first shown.
void CreateForms();
void DestroyForms();

// CreateForms in two steps, for the program's start: the windows that the main window's first
// showing uses (main, playlist, video), then the About and mini windows, which start hidden
// and which nothing reaches before the message loop runs; the program makes them once its main
// window is on the screen.
void CreateFormsForFirstShow();
void CreateRemainingForms();
