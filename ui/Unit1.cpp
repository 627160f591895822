/*
 * Builds the player's main window and holds the state that the handlers of several windows share.
 * The constructor first creates the controls, then fills the popup menu, then binds mouse, click,
 * key, drop and timer events to handlers. A click on a label and its menu item end in the same
 * handler, which works on the window and on the globals below. Those globals live outside the
 * class so that the mini window and the screen-reader views can use them without holding a pointer
 * to this window.
 */
#include "ui/Unit1.h"

#include "platform/forms/Application.h"
#include "platform/forms/Artwork.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/SystemColors.h"
#include "playlist/DroppedFiles.h"
#include "playlist/StartupLoad.h"
#include "ui/ScreenReaderViews.h"

// The constructor does not set this pointer. The key handlers and mini mode use it without a null
// test, so it must point to the window before they run.
TForm1* Form1 = nullptr;

// Zero is also a valid row, so the value alone does not tell that a track is playing; the
// playlist's screen-reader view also checks that the player has a file name.
int32_t PlayingIndex = 0;
// Counts clicks, and an odd count means on: 0 is off, 1 on, 2 off again. RandomClicks is read the
// same way.
int32_t RepeatClicks = 0;
int32_t RandomClicks = 0;
bool MiniMode = false;
// These four flags carry the set of showing windows from Label12Click to TForm5::Label2Click,
// which clears each one as it uses it.
bool MainWasShown = false;
bool PlaylistWasShown = false;
bool AboutWasShown = false;
bool VideoWasShown = false;
uint32_t VolumeWord = 0;
bool VolumeThumbDragging = false;
int32_t VolumeThumbGrip = 0;
bool TimeThumbDragging = false;
int32_t TimeThumbGrip = 0;

// A global added to this unit needs a line here too, or its value carries over into the next test.
// Form1 is left as it is.
void ResetUnit1Globals() {
    PlayingIndex = 0;
    RepeatClicks = 0;
    RandomClicks = 0;
    MiniMode = false;
    MainWasShown = false;
    PlaylistWasShown = false;
    AboutWasShown = false;
    VideoWasShown = false;
    VolumeWord = 0;
    VolumeThumbDragging = false;
    VolumeThumbGrip = 0;
    TimeThumbDragging = false;
    TimeThumbGrip = 0;
    ResetStartupLoad();
}

namespace {

// Leaves the label without a click handler; the constructor binds those once all controls exist.
TLabel* MakeLabel(TForm1* form, int left, int top, const QString& caption, const QString& hint,
                  const DesignFace& font, const QColor& color) {
    auto* label = new TLabel(form);
    label->SetFont(font);
    label->SetFontColor(color);
    label->SetCaption(caption);
    label->SetPlace(left, top);
    label->SetHint(hint);
    return label;
}

} // namespace

// The design of the main window: controls in their order of declaration (a later one lies on
// top of an earlier one), their texts and fonts, and the binding of their events.
TForm1::TForm1() : TForm("Form1", TBorderStyle::bsDialog, "Form1") {
    SetMainForm(true);
    // Its caption is the application's, as task switchers and window managers show it.
    Application->ShowTitleOn(this);
    // Lets the window see a key before the focused control does, which the single-key shortcuts
    // rely on.
    KeyPreview = true;
    resize(640, 480);
    move(217, 153);
    const DesignFace bold("Verdana", 8, true);
    const DesignFace plain("Verdana", 8, false);
    const DesignFace times("Times New Roman", 8, true);
    const QColor white = Qt::white;
    const QColor lime(0, 255, 0);
    const QColor text = WindowTextColor();

    // Created first so that the skin lies beneath every other control. The menu is attached while
    // still empty and gets its items further down.
    Image1 = new TImage(this);
    Image1->LoadPicture(":/resources/skin_main.bmp");
    Image1->SetPopupMenu(&PopupMenu1);
    Label2 = MakeLabel(this, 240, 104, "Open PL", "Open Playlist", bold, white);
    Label3 = MakeLabel(this, 232, 115, "Close PL", "Close playlist", bold, white);
    Label4 = MakeLabel(this, 300, 188, "", "", bold, lime);
    // A fixed width ends this label at 300 + 33 = 333, six pixels short of Label5 at 339, whatever
    // its text.
    Label4->SetAutoSize(false);
    Label4->SetSize(33, 13);
    Label5 = MakeLabel(this, 339, 188, "", "", bold, lime);
    Image8 = new TImage(this);
    Image8->LoadPicture(":/resources/thumb_position.bmp");
    Image8->SetPlace(396, TimeTrackFirst);
    Image8->SetHint("Time track bar");
    Image8->SetHandPointCursor();
    Label6 = MakeLabel(this, 312, 64, "Close", "Close application", bold, text);
    Label7 = MakeLabel(this, 288, 102, "Repeat", "Repeat track", bold, white);
    Label8 = MakeLabel(this, 228, 126, "Show clip", "Show clip", bold, white);
    Label10 = MakeLabel(this, 368, 136, "50", "Volume", times, white);
    // The box runs from 368 to 393 and so overlaps the percent sign at 378, which is created later
    // and lies on top. The caption must stay a bare number, because the screen-reader slider
    // converts it to an integer.
    Label10->SetAutoSize(false);
    Label10->SetSize(25, 13);
    Label11 = MakeLabel(this, 378, 136, "%", "Volume", times, white);
    Label12 = MakeLabel(this, 292, 74, "Minimize", "Minimize", bold, text);
    Label9 = MakeLabel(this, 296, 84, "About", "About", bold, text);
    // The six transport labels stand 8 pixels apart, from Play at 176 to Open at 216, though they
    // are created in another order.
    Image2 = MakeLabel(this, 376, 192, "Prev", "Prev", plain, white);
    Image6 = MakeLabel(this, 368, 184, "Pause", "Pause", plain, white);
    Image5 = MakeLabel(this, 376, 200, "Next", "Next", plain, white);
    Image4 = MakeLabel(this, 376, 208, "Stop", "Stop", plain, white);
    Image7 = MakeLabel(this, 376, 216, "Open", "Open", plain, white);
    Label1 = MakeLabel(this, 299, 357, "", "", bold, Qt::yellow);
    Image9 = new TImage(this);
    Image9->LoadPicture(":/resources/thumb_volume.bmp");
    // Top 95 lies midway between 70 (loudest) and 120 (silent): (120 - 95) / 50 gives the 50 %
    // that Label10 starts with.
    Image9->SetPlace(356, VolumeDesignTop);
    Image9->SetHint("Volume");
    Image9->SetHandPointCursor();
    Label13 = MakeLabel(this, 286, 112, "Random", "Random", bold, white);
    Image3 = MakeLabel(this, 368, 176, "Play", "Play", plain, white);

    OpenDialog1.Spec = {"Open tracks", "All format|*.wav;*.mp3;*.avi;*.mpg;*.mid;*.wma;", true};
    Timer1.SetInterval(500);

    // Popup menu of the skin; the menu items call the handler bound to their label's click.
    PopupMenu1.Add("Close", [this] { Label6->OnClick(); });
    // Calls the method directly, as "Show clip" does, so binding another handler to Label12's
    // click would not change this item.
    PopupMenu1.Add("Minimize", [this] { Minimize1Click(); });
    PopupMenu1.Add("Open playlist", [this] { Label2->OnClick(); });
    PopupMenu1.Add("Close playlist", [this] { Label3->OnClick(); });
    // Has no command of its own; the entries added with p1 as their parent form its submenu.
    TMenuItem* p1 = PopupMenu1.Add("Operations");
    PopupMenu1
        .Add(
            "Play", [this] { Image3->OnClick(); }, p1)
        ->Bitmap = ArtworkPixmap(":/resources/menu_play.bmp");
    PopupMenu1
        .Add(
            "Stop", [this] { Image4->OnClick(); }, p1)
        ->Bitmap = ArtworkPixmap(":/resources/menu_stop.bmp");
    PopupMenu1
        .Add(
            "Pause", [this] { Image6->OnClick(); }, p1)
        ->Bitmap = ArtworkPixmap(":/resources/menu_pause.bmp");
    PopupMenu1
        .Add(
            "Next", [this] { Image5->OnClick(); }, p1)
        ->Bitmap = ArtworkPixmap(":/resources/menu_next.bmp");
    PopupMenu1
        .Add(
            "Prev", [this] { Image2->OnClick(); }, p1)
        ->Bitmap = ArtworkPixmap(":/resources/menu_prev.bmp");
    PopupMenu1.Add("......)))", {}, p1);
    PopupMenu1.Add("Open tracks", [this] { Image7->OnClick(); });
    PopupMenu1.Add("Repeat", [this] { Label7->OnClick(); });
    PopupMenu1.Add("Random", [this] { Label13->OnClick(); });
    PopupMenu1.Add("Show clip", [this] { Showclip1Click(); });
    PopupMenu1.Add("..::.:Yarvik:.::..");

    Image1->OnMouseDown = [this](TMouseButton b, int x, int y) { Image1MouseDown(b, x, y); };
    Image1->OnMouseMove = [this](int x, int y) { Image1MouseMove(x, y); };
    Image1->OnMouseUp = [this](TMouseButton b, int x, int y) { Image1MouseUp(b, x, y); };
    Image8->OnMouseDown = [this](TMouseButton b, int x, int y) { Image8MouseDown(b, x, y); };
    Image8->OnMouseMove = [this](int x, int y) { Image8MouseMove(x, y); };
    Image8->OnMouseUp = [this](TMouseButton b, int x, int y) { Image8MouseUp(b, x, y); };
    Image9->OnMouseDown = [this](TMouseButton b, int x, int y) { Image9MouseDown(b, x, y); };
    Image9->OnMouseMove = [this](int x, int y) { Image9MouseMove(x, y); };
    Image9->OnMouseUp = [this](TMouseButton b, int x, int y) { Image9MouseUp(b, x, y); };
    // The menu items look up OnClick when they are chosen, so binding it after the menu is built
    // is early enough. The shortcut keys call the methods themselves, so a different binding here
    // would change the mouse and the menu but not the keys.
    Image3->OnClick = [this] { Image3Click(); };
    Image6->OnClick = [this] { Image6Click(); };
    Image4->OnClick = [this] { Image4Click(); };
    Image5->OnClick = [this] { Image5Click(); };
    Image2->OnClick = [this] { Image2Click(); };
    Image7->OnClick = [this] { Image7Click(); };
    Label2->OnClick = [this] { Label2Click(); };
    Label3->OnClick = [this] { Label3Click(); };
    Label6->OnClick = [this] { Label6Click(); };
    Label7->OnClick = [this] { Label7Click(); };
    Label13->OnClick = [this] { Label13Click(); };
    Label8->OnClick = [this] { Label8Click(); };
    Label9->OnClick = [this] { Label9Click(); };
    Label12->OnClick = [this] { Label12Click(); };
    OnShow = [this] { FormShow(); };
    OnFilesDrop = AppendDroppedFiles;
    OnKeyDown = [this](unsigned short key) { FormKeyDown(key); };
    OnKeyUp = [this](unsigned short key) { FormKeyUp(key); };
    Timer1.OnTimer = [this] { Timer1Timer(); };
    // Reads the control pointers, which have no value until the lines above create the controls,
    // so it must come after all of them.
    DescribeForScreenReader(*this);
}
