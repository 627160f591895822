// The single-key shortcuts of the main, playlist, video and mini windows. Each window compares
// the key code with every code of its list, in the list's order, and runs the command of each
// match by calling the click handler that the matching label or menu item calls. Modifiers are
// not looked at, and no key is consumed: the focused control handles it afterwards as well.
// Key-up in the main, video and mini windows turns the volume readout white again.
#include "platform/forms/VirtualKeys.h"
#include "playback/Sliders.h"
#include "playback/Transport.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <initializer_list>
#include <span>

namespace {

constexpr int SeekStep = 5000;

struct KeyCommand {
    unsigned short code;
    void (*command)();
};

// The main window's commands that all four windows answer.
constexpr KeyCommand TransportKeys[] = {
    {'X', [] { Form1->Image3Click(); }},  {'Z', [] { Form1->Image2Click(); }},
    {'C', [] { Form1->Image6Click(); }},  {'V', [] { Form1->Image4Click(); }},
    {'B', [] { Form1->Image5Click(); }},  {'S', [] { Form1->Image7Click(); }},
    {'E', [] { Form1->Label13Click(); }}, {'R', [] { Form1->Label7Click(); }},
    {'O', [] { Form1->Label2Click(); }},  {'P', [] { Form1->Label3Click(); }},
    {'M', [] { Form1->Label8Click(); }}};

// The seeks and the volume, which the playlist window leaves to its focused list.
constexpr KeyCommand SeekAndVolumeKeys[] = {{VK_RIGHT, [] { SeekBy(SeekStep); }},
                                            {VK_LEFT, [] { SeekBy(-SeekStep); }},
                                            {VK_ADD, [] { StepVolume(-1); }},
                                            {VK_SUBTRACT, [] { StepVolume(1); }}};

// Runs the command of every entry whose code is `key`, testing all entries in order. No code
// stands twice in the lists of one window, so the order of the lists does not matter.
void RunMatches(unsigned short key, std::span<const KeyCommand> table) {
    for (const KeyCommand& entry : table)
        if (key == entry.code)
            entry.command();
}

void RunMatches(unsigned short key, std::initializer_list<KeyCommand> table) {
    RunMatches(key, std::span<const KeyCommand>(table.begin(), table.size()));
}

// The keys of the main, video and mini windows.
void RunPlayerKeys(unsigned short key) {
    RunMatches(key, TransportKeys);
    RunMatches(key, SeekAndVolumeKeys);
}

void ReadoutWhite() {
    Form1->Label10->SetFontColor(Qt::white);
    Form1->Label11->SetFontColor(Qt::white);
}

} // namespace

// Key down in the main window: the player's keys.
void TForm1::FormKeyDown(unsigned short key) {
    RunPlayerKeys(key);
}

// Key up in the main window: the volume readout turns white.
void TForm1::FormKeyUp(unsigned short) {
    ReadoutWhite();
}

// Key down in the playlist window: the main window's commands without seeks and volume, and
// the playlist's own label commands. The arrows are left to the focused list.
void TForm2::FormKeyDown(unsigned short key) {
    RunMatches(key, TransportKeys);
    RunMatches(key, {{VK_DELETE, [] { Form2->Label3Click(); }},
                     {'L', [] { Form2->Label5Click(); }},
                     {'K', [] { Form2->Label4Click(); }},
                     {'D', [] { Form2->Label2Click(); }}});
}

// Key down in the video window: Esc hides it, Enter toggles the zoom, then the player's keys.
void TForm4::FormKeyDown(unsigned short key) {
    RunMatches(key, {{VK_ESCAPE, [] { Form4->Close1Click(); }},
                     {VK_RETURN, [] { Form4->Panel1DblClick(); }}});
    RunPlayerKeys(key);
}

// Key up in the video window: the volume readout turns white.
void TForm4::FormKeyUp(unsigned short) {
    ReadoutWhite();
}

// Key down in the mini window: Enter leaves mini mode, then the player's keys.
void TForm5::FormKeyDown(unsigned short key) {
    RunMatches(key, {{VK_RETURN, [] { Form5->Label2Click(); }}});
    RunPlayerKeys(key);
}

// Key up in the mini window: the volume readout turns white.
void TForm5::FormKeyUp(unsigned short) {
    ReadoutWhite();
}
