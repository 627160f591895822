/*
 * Builds the playlist window and holds state that its handlers share. The constructor creates the
 * controls, fills the popup menu and binds events to lambdas that forward to the form's methods.
 * The globals outlast single events: a thumb drag, for one, is started by a press, followed by
 * moves and ended by a release.
 */
#include "ui/Unit2.h"

#include "platform/forms/Fonts.h"
#include "playlist/DroppedFiles.h"
#include "ui/ScreenReaderViews.h"

// The constructor does not set this. Helpers such as Scrollable dereference it without a null
// test, so it must point to the window before events arrive.
TForm2* Form2 = nullptr;

bool ListDragging = false;
bool PressedOnPlaying = false;
int32_t DragRow = 0;
QByteArray DragName;
QByteArray DragPath;
QByteArray PlayingPath;
bool ScrollThumbDragging = false;
// The pointer's y inside the thumb at the press. Each move adds y minus this to the thumb's Top:
// grip 5 and y 9 move it 4 pixels down.
int32_t ScrollThumbGrip = 0;

// Form2 is left out, so the window pointer survives a reset.
void ResetUnit2Globals() {
    ListDragging = false;
    PressedOnPlaying = false;
    DragRow = 0;
    DragName.clear();
    DragPath.clear();
    PlayingPath.clear();
    ScrollThumbDragging = false;
    ScrollThumbGrip = 0;
}

namespace {

TLabel* MakeLabel(TForm2* form, int left, int top, int width, int height, const QString& caption,
                  const DesignFace& font) {
    auto* label = new TLabel(form);
    label->SetFont(font);
    label->SetFontColor(Qt::white);
    label->SetCaption(caption);
    // Auto-sizing goes off before the bounds are set, so that the given width and height hold
    // whatever the caption measures.
    label->SetAutoSize(false);
    label->SetBounds(left, top, width, height);
    label->SetHint(caption);
    return label;
}

} // namespace

// The design of the playlist window: its controls in their order of declaration, the popup
// menu, and the binding of their events.
TForm2::TForm2() : TForm("Playlist", TBorderStyle::bsDialog, "Form2") {
    KeyPreview = true;
    move(0, 0);
    const DesignFace bold("Verdana", 8, true);

    // The control pointers have no initialisers, so each must be assigned before it is used;
    // Panel1 also has to exist before the two lists that it parents.
    Image1 = new TImage(this);
    Image1->LoadPicture(":/resources/skin_playlist.bmp");
    Image1->SetPopupMenu(&PopupMenu1);
    Image2 = new TImage(this);
    Image2->LoadPicture(":/resources/thumb_scroll.bmp");
    // At this Top MapThumbToLists computes a list Top of 0, which matches where both lists are
    // placed below.
    Image2->SetPlace(226, ScrollThumbFirst);
    Image2->SetHandPointCursor();
    Label2 = MakeLabel(this, 80, 584, 81, 13, "Clear playlist", bold);
    Label3 = MakeLabel(this, 80, 576, 73, 13, "Delete track", bold);
    Label4 = MakeLabel(this, 169, 576, 73, 13, "Save playlist", bold);
    Label5 = MakeLabel(this, 168, 584, 59, 10, "Load playlist", bold);
    Label5->SetAutoSize(true);
    Panel1 = new TPanel(this);
    Panel1->SetBounds(80, 404, 145, ListPanelHeight);
    Panel1->SetColor(Qt::black);
    // Both visible lists are children of the panel, so their Tops count from its upper edge and
    // scrolling makes them negative. With lists 300 high and the thumb at its end, (160 - 300) *
    // 160 / 160 gives Top -140, and the last 16 rows fill the panel.
    ListBox1 = new TListBox(Panel1);
    // One row high only at first; FormCreate sets the heights again from the item count.
    ListBox1->SetBounds(32, 0, 113, ListRowHeight);
    ListBox1->SetFont(bold);
    ListBox1->SetColor(Qt::black);
    ListBox1->SetFontColor(Qt::white);
    ListBox1->SetItemHeight(ListRowHeight);
    ListBox1->SetPageHeight(ListPanelHeight);
    ListBox1->SetPopupMenu(&PopupMenu1);
    ListBox2 = new TListBox(Panel1);
    ListBox2->SetBounds(0, 0, 33, ListRowHeight);
    ListBox2->SetFont(bold);
    ListBox2->SetColor(Qt::black);
    ListBox2->SetFontColor(Qt::white);
    ListBox2->SetItemHeight(ListRowHeight);
    ListBox2->SetPageHeight(ListPanelHeight);
    ListBox2->SetPopupMenu(&PopupMenu1);
    // This list's ItemIndex marks the current row: PlaySelectedRow copies the visible list's
    // selection here before it calls Image3Click.
    ListBox3 = new TListBox(this);
    ListBox3->SetBounds(320, 96, 209, 145);
    ListBox3->SetFont(bold);
    ListBox3->SetItemHeight(13);

    SaveDialog1.Spec = {"Save playlist", "Playlist|*.kpl", false};
    OpenDialog1.Spec = {"Load playlist", "Playlists|*.ypl", true};

    PopupMenu1.Add("Play track", [this] { Playtrack1Click(); });
    PopupMenu1.Add("Delete track", [this] { Deletetrack1Click(); });
    PopupMenu1.Add("Clear playlist", [this] { Clearplaylist1Click(); });
    PopupMenu1.Add("Save playlist", [this] { Saveplaylist1Click(); });
    PopupMenu1.Add("Load playlist", [this] { Openplaylist1Click(); });
    PopupMenu1.Add("..::.:Yarvik:.::..");

    Image1->OnMouseDown = [this](TMouseButton b, int x, int y) { Image1MouseDown(b, x, y); };
    Image1->OnMouseMove = [this](int x, int y) { Image1MouseMove(x, y); };
    Image1->OnMouseUp = [this](TMouseButton b, int x, int y) { Image1MouseUp(b, x, y); };
    Image2->OnMouseDown = [this](TMouseButton b, int x, int y) { Image2MouseDown(b, x, y); };
    Image2->OnMouseMove = [this](int x, int y) { Image2MouseMove(x, y); };
    Image2->OnMouseUp = [this](TMouseButton b, int x, int y) { Image2MouseUp(b, x, y); };
    ListBox1->OnDrawItem = [this](TCanvas& c, int i, const QRect& r) { ListBox1DrawItem(c, i, r); };
    ListBox1->OnDblClick = [this] { ListBox1DblClick(); };
    ListBox2->OnDblClick = [this] { ListBox2DblClick(); };
    ListBox1->OnKeyDown = [this](unsigned short key) { ListBox1KeyDown(key); };
    ListBox2->OnKeyDown = [this](unsigned short key) { ListBox2KeyDown(key); };
    ListBox1->OnClick = [this] { ListBox1Click(); };
    ListBox2->OnClick = [this] { ListBox2Click(); };
    ListBox1->OnMouseDown = [this](TMouseButton b, int x, int y) { ListBox1MouseDown(b, x, y); };
    ListBox1->OnMouseMove = [this](int x, int y) { ListBox1MouseMove(x, y); };
    ListBox1->OnMouseUp = [this](TMouseButton b, int x, int y) { ListBox1MouseUp(b, x, y); };
    Label2->OnClick = [this] { Label2Click(); };
    Label3->OnClick = [this] { Label3Click(); };
    Label4->OnClick = [this] { Label4Click(); };
    Label5->OnClick = [this] { Label5Click(); };
    OnKeyDown = [this](unsigned short key) { FormKeyDown(key); };
    OnMouseWheelUp = [this] { FormMouseWheelUp(); };
    OnMouseWheelDown = [this] { FormMouseWheelDown(); };
    OnFilesDrop = AppendDroppedFiles;
    DescribeForScreenReader(*this);
}
