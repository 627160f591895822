// The playlist window's own handlers: creation, the scroll thumb and the
// wheel, the drawing of the names list, and playing a row by double-click, Enter or the menu.
#include "platform/forms/LeadingText.h"
#include "platform/forms/VirtualKeys.h"
#include "playlist/ListOps.h"
#include "ui/SkinRegion.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"

#include <cstdint>

namespace {

constexpr int WheelStep = 3;

// a / b rounded towards minus infinity, for b > 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return q;
}

// The lists can be scrolled only when they are taller than the panel shows.
bool Scrollable() {
    return Form2->ListBox1->Height() >= ListPanelHeight;
}

void SetListsTop(int64_t top) {
    Form2->ListBox1->SetTop(top);
    Form2->ListBox2->SetTop(top);
}

// Makes the row selected in `list` the current row and plays it, with video in the video
// window's panel.
void PlaySelectedRow(const TListBox& list) {
    Form2->ListBox3->SetItemIndex(list.ItemIndex());
    Form1->Image3Click();
    Form1->MediaPlayer1.SetDisplay(Form4->Panel1->Video());
}

// After Enter: a row from the 16th on is scrolled to the panel's last row and the thumb moved
// to match; otherwise the thumb goes back to its start and the lists stay where they are.
void ScrollToEnteredRow(int index) {
    const int64_t bottom = (int64_t{index} + 1) * ListRowHeight;
    const int64_t height = Form2->ListBox1->Height();
    if (bottom < ListPanelHeight || height <= ListPanelHeight) {
        Form2->Image2->SetTop(ScrollThumbFirst);
        return;
    }
    const int64_t top = ListPanelHeight - bottom;
    SetListsTop(top);
    const int64_t step = FloorDiv(int64_t{ListPanelHeight} * -top, height - ListPanelHeight);
    Form2->Image2->SetTop(static_cast<int>(ScrollThumbFirst + step));
}

} // namespace

// Cursors, the shape of the skin, the lists' heights for their rows, no number selected.
void TForm2::FormCreate() {
    SetCursorSlot(1);
    Image2->SetCursorSlot(3);
    Panel1->SetCursorSlot(1);
    ListBox1->SetCursorSlot(1);
    ListBox2->SetCursorSlot(1);
    ShapeFromSkin(*this, *Image1);
    SetListHeights(ListBox1->Items.Count(), ListRowHeight);
    ListBox2->SetItemIndex(-1);
}

// A left press on the thumb starts a thumb drag when the lists can scroll.
void TForm2::Image2MouseDown(TMouseButton button, int, int y) {
    if (button != TMouseButton::mbLeft || !Scrollable())
        return;
    ScrollThumbDragging = true;
    ScrollThumbGrip = y;
}

// While the thumb is dragged, it follows the pointer along its track and the lists follow it.
void TForm2::Image2MouseMove(int, int y) {
    if (!ScrollThumbDragging)
        return;
    int top = Image2->Top() + y - ScrollThumbGrip;
    if (top < ScrollThumbFirst)
        top = ScrollThumbFirst;
    if (top > ScrollThumbLast)
        top = ScrollThumbLast;
    Image2->SetTop(top);
    MapThumbToLists();
}

// Any release ends the thumb drag.
void TForm2::Image2MouseUp(TMouseButton, int, int) {
    ScrollThumbDragging = false;
}

// One notch up: the thumb 3 pixels up, not above its start. A thumb below its end (after
// Delete track) moves up from where it is.
void TForm2::FormMouseWheelUp() {
    if (!Scrollable())
        return;
    int top = Image2->Top() - WheelStep;
    if (top < ScrollThumbFirst)
        top = ScrollThumbFirst;
    Image2->SetTop(top);
    MapThumbToLists();
}

// One notch down: the thumb 3 pixels down, not below its end.
void TForm2::FormMouseWheelDown() {
    if (!Scrollable())
        return;
    int top = Image2->Top() + WheelStep;
    if (top > ScrollThumbLast)
        top = ScrollThumbLast;
    Image2->SetTop(top);
    MapThumbToLists();
}

void TForm2::MapThumbToLists() {
    const int64_t travel =
        (ListPanelHeight - ListBox1->Height()) * (Image2->Top() - ScrollThumbFirst);
    SetListsTop(FloorDiv(travel, ListPanelHeight));
}

// One row of the names list on the canvas the list prepared (white on black, or the
// highlight colours when selected); the playing row's text is yellow.
void TForm2::ListBox1DrawItem(TCanvas& canvas, int index, const QRect& rect) {
    if (index == PlayingIndex)
        canvas.FontColor = QColor(255, 255, 0);
    canvas.FillRect(rect);
    canvas.TextOut(rect.left(), rect.top(),
                   TextForWidth(ListBox1->Items.View(index), rect.width()));
}

// A double-click on a name plays that row.
void TForm2::ListBox1DblClick() {
    PlaySelectedRow(*ListBox1);
}

// A double-click on a number plays that row.
void TForm2::ListBox2DblClick() {
    PlaySelectedRow(*ListBox2);
}

// Enter in the names list plays the selected row and scrolls it into view.
void TForm2::ListBox1KeyDown(unsigned short key) {
    if (key != VK_RETURN)
        return;
    PlaySelectedRow(*ListBox1);
    ScrollToEnteredRow(ListBox1->ItemIndex());
}

// Enter in the numbers list plays the selected row and scrolls like the names list.
void TForm2::ListBox2KeyDown(unsigned short key) {
    if (key != VK_RETURN)
        return;
    PlaySelectedRow(*ListBox2);
    ScrollToEnteredRow(ListBox2->ItemIndex());
}

// "Play track" plays the current row, whatever is selected in the visible lists.
void TForm2::Playtrack1Click() {
    Form1->Image3Click();
}
