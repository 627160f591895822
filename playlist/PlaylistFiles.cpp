#include "playlist/PlaylistFiles.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

// Placeholder bodies, replaced as the handlers are built.
QByteArray AutoPlaylistPath() { return {}; }
void SaveAndQuit() {}
void TForm1::Label6Click() {}
void TForm2::Label4Click() {}
void TForm2::Saveplaylist1Click() {}
void TForm2::Label5Click() {}
void TForm2::Openplaylist1Click() {}
