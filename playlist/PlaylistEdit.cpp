// Open tracks, Delete track, Clear playlist and the syncing of the two visible selections.
#include "playback/Transport.h"
#include "playlist/ListOps.h"
#include "playlist/NameRows.h"
#include "playlist/StorablePaths.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <algorithm>
#include <cstdint>

namespace {

// The scroll thumb after a deletion: at its start while the names list fits the panel, else
// as far below its start as the list is taller than the panel (without the track's end).
// A thumb that would pass the largest Top a control can take stops there.
void PlaceThumbAfterDelete() {
    const int64_t h = Form2->ListBox1->Height();
    const int64_t top =
        h > ListPanelHeight ? h + ScrollThumbFirst - ListPanelHeight : ScrollThumbFirst;
    Form2->Image2->SetTop(static_cast<int>(std::min<int64_t>(top, INT32_MAX)));
}

// Removes the names list's selected row, the numbers list's own selected row and the paths
// row of the names list's selection, then renumbers and sizes the lists. Returns that row.
int DeleteSelectedRows() {
    const int r = Form2->ListBox1->ItemIndex();
    Form2->ListBox1->Items.Delete(r);
    Form2->ListBox2->Items.Delete(Form2->ListBox2->ItemIndex());
    Form2->ListBox3->Items.Delete(r);
    const int c = Form2->ListBox2->Items.Count();
    SetListHeights(c, ListRowHeight);
    PlaceThumbAfterDelete();
    RenumberRows(c);
    return r;
}

void ClearLists() {
    Form2->ListBox1->Items.Clear();
    Form2->ListBox2->Items.Clear();
    Form2->ListBox3->Items.Clear();
    SetNameRowsUnfinished(false);
}

// The scroll position of an empty or short list: thumb and lists at their start.
void ScrollToStart(bool thumbToo) {
    if (thumbToo)
        Form2->Image2->SetTop(ScrollThumbFirst);
    Form2->ListBox1->SetTop(0);
    Form2->ListBox2->SetTop(0);
}

} // namespace

void AppendTracks(const QList<QByteArray>& files) {
    CheckStorablePaths(files);
    TListItems& paths = Form2->ListBox3->Items;
    const int m = paths.Count();
    // Both visible lists start empty, so every row is appended with its final text.
    Form2->ListBox1->Items.Clear();
    Form2->ListBox2->Items.Clear();
    paths.Reserve(m + static_cast<int>(files.size()));
    for (const QByteArray& file : files)
        paths.Add(file);
    RebuildNamesAndNumbers(paths, ListRowHeight);
    Form2->ListBox1->SetItemIndex(m);
    Form2->ListBox2->SetItemIndex(m);
    Form2->ListBox3->SetItemIndex(m);
}

// Open tracks: appends the files chosen in the open dialog to the playlist. Nothing plays.
void TForm1::Image7Click() {
    if (OpenDialog1.Execute())
        AppendTracks(OpenDialog1.Files);
}

// Delete track (label): removes the selected track and selects the row that took its place
// in all three lists; the playlist's last track also forgets the loaded track.
void TForm2::Label3Click() {
    const int r = DeleteSelectedRows();
    ListBox1->SetItemIndex(r);
    ListBox2->SetItemIndex(r);
    ListBox3->SetItemIndex(r);
    if (ListBox1->Items.Count() == 0)
        ClearNowPlaying();
}

// Delete track (menu): as the label, but a short list also scrolls back to its start, and the
// current row stays with its track (none when the current track was deleted). The two differ on
// purpose and stay so; neither is the other's mistake.
void TForm2::Deletetrack1Click() {
    const int r = DeleteSelectedRows();
    if (ListBox1->Height() <= ListPanelHeight)
        ScrollToStart(false);
    ListBox1->SetItemIndex(r);
    ListBox2->SetItemIndex(r);
    if (ListBox1->Items.Count() == 0)
        ClearNowPlaying();
}

// Clear playlist (label): empties the playlist, marks row 0 as the playing row and forgets the
// loaded track.
void TForm2::Label2Click() {
    ClearLists();
    PlayingIndex = 0;
    SetListHeights(0, ListRowHeight);
    ScrollToStart(true);
    ClearNowPlaying();
}

// Clear playlist (menu): as the label, but the playing row keeps its number. Kept different
// from the label on purpose.
void TForm2::Clearplaylist1Click() {
    ClearLists();
    SetListHeights(0, ListRowHeight);
    ScrollToStart(true);
    ClearNowPlaying();
}

// The user moved the names list's selection: the numbers list follows.
void TForm2::ListBox1Click() {
    ListBox2->SetItemIndex(ListBox1->ItemIndex());
}

// The user moved the numbers list's selection: the names list follows.
void TForm2::ListBox2Click() {
    ListBox1->SetItemIndex(ListBox2->ItemIndex());
}
