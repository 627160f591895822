#include "playback/Sliders.h"
#include "ui/Unit1.h"

// Placeholder bodies, replaced as the handlers are built.
void TForm1::Image8MouseDown(TMouseButton, int, int) {}
void TForm1::Image8MouseMove(int, int) {}
void TForm1::Image8MouseUp(TMouseButton, int, int) {}
void TForm1::Image9MouseDown(TMouseButton, int, int) {}
void TForm1::Image9MouseMove(int, int) {}
void TForm1::Image9MouseUp(TMouseButton, int, int) {}
void ApplyVolume() {}
void StepVolume(int) {}
uint32_t VolumeWordForTop(int) { return 0; }
