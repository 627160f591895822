#include "playback/Transport.h"
#include "ui/Unit1.h"

// Placeholder bodies, replaced as the handlers are built.
void TForm1::Image3Click() {}
void TForm1::Image6Click() {}
void TForm1::Image4Click() {}
void TForm1::Image5Click() {}
void TForm1::Image2Click() {}
bool LoadTrack(bool) { return false; }
void ClearNowPlaying() {}
void SeekBy(int) {}
