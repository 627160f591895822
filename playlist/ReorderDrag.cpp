// The reordering drag of the names list: a left press takes the track under the pointer, each
// move swaps it with the row now under the pointer, the release ends the drag.
#include "playlist/NameRows.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

// Press: starts a drag of the selected row (the list has already selected the pressed row).
// Nothing happens without a selected row. PlayingPath is empty when PlayingIndex names no row.
void TForm2::ListBox1MouseDown(TMouseButton button, int, int) {
    if (button != TMouseButton::mbLeft || ListBox3->Items.Count() == 0)
        return;
    const int row = ListBox1->ItemIndex();
    if (row < 0)
        return;
    ListDragging = true;
    if (row == PlayingIndex)
        PressedOnPlaying = true;
    PlayingPath = ListBox3->Items.Get(PlayingIndex);
    DragRow = row;
    DragName = ListBox1->Items.Get(DragRow);
    DragPath = ListBox3->Items.Get(DragRow);
}

// Move: swaps the dragged track with the row under the pointer unless that row shows the same
// name, then finds the playing track again by its path (the last match wins). The numbers and
// every selection stay as they are.
void TForm2::ListBox1MouseMove(int, int) {
    if (!ListDragging)
        return;
    const int t = ListBox1->ItemIndex();
    if (t < 0 || ListBox1->Items.Get(t) == DragName)
        return;
    TListItems& names = ListBox1->Items;
    TListItems& paths = ListBox3->Items;
    names.Set(DragRow, names.Get(t));
    names.Set(t, DragName);
    paths.Set(DragRow, paths.Get(t));
    paths.Set(t, DragPath);
    // The last row that holds the playing path, found from the end.
    for (int i = paths.Count() - 1; i >= 0; --i) {
        if (paths.View(i) == PlayingPath) {
            PlayingIndex = i;
            RefreshNameRows(); // once: a refresh per further match would redraw the same rows
            break;
        }
    }
    DragRow = t;
    DragName = names.Get(t);
    DragPath = paths.Get(t);
}

// Release of any button: ends the drag; once a press has landed on the playing row, the names
// list's selected row becomes the current row at every release.
void TForm2::ListBox1MouseUp(TMouseButton, int, int) {
    ListDragging = false;
    if (PressedOnPlaying)
        ListBox3->SetItemIndex(ListBox1->ItemIndex());
}
