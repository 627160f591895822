#pragma once
// The names and numbers lists as they follow from a list of paths. UI thread only.
//
// Some rows of the names list may still hold a full path instead of its file-name part: a
// Load playlist that fails partway leaves the lines it read so, and RefreshNameRows finishes
// them. Operations that write every name afresh mark the list finished. Knowing this spares
// RefreshNameRows a pass over every row.
#include <QByteArray>
#include <QByteArrayView>
#include <vector>

class TListItems;

// Gives the visible lists the height of source's rows at heightStep pixels a row, writes
// names rows 0 .. n - 1 with the file-name parts of source's n rows and numbers rows with
// "1" .. "n" (rows from n on are kept), and marks the names finished. source may be the names
// list itself.
void RebuildNamesAndNumbers(const TListItems& source, int heightStep);
// The same with the n names already found: names[i] is the file-name part of the source's row
// i, a view into bytes, which the names list holds from then on.
void ShowNamesAndNumbers(QByteArray bytes, std::vector<QByteArrayView> names, int heightStep);

// Writes names rows 1 .. n - 1 again with their file-name parts, so that the names list
// redraws and the playing row's mark follows PlayingIndex. Row 0 is not written.
void RefreshNameRows();

void SetNameRowsUnfinished(bool unfinished);
bool NameRowsUnfinished();
