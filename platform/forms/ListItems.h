#pragma once
// The rows of a list box: byte strings kept as views into shared bytes (see RowBytes.h), so a
// row costs 16 bytes beside its text, and a text that already stands in bytes the list holds
// (a file's bytes as read, the path whose file-name part a name is) is not copied again.
// Leading rows that read their own number ("1", "2", ... as a numbers list holds them) are
// kept as a count, not as a string each, and their text is made from the row's index when it
// is read. Bytes that rows no longer point into are given back once they outweigh the rows'
// own. The selection rules of the list box are in ListBox.h. UI thread only.
#include "platform/forms/RowBytes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

class TListBox;

class TListItems {
  public:
    explicit TListItems(TListBox& owner) : owner_(owner) {}
    int Count() const { return numbered_ + static_cast<int>(rows_.size()); }
    // The text of an existing row, as a copy.
    QByteArray operator[](int row) const { return View(row).toByteArray(); }
    // The text of an existing row without a copy: valid until the list changes or, for a row
    // that reads its own number, until the next View of this list.
    QByteArrayView View(int row) const;
    // The row's text; empty for a row that does not exist.
    QByteArray Get(int row) const;
    // Replaces row (row < Count()) or appends (row == Count()); any other row does nothing.
    void Set(int row, QByteArrayView text);
    void Add(QByteArrayView text);
    // Writes rows 0 .. n - 1 with the n views, which point into bytes, as Set of each in turn
    // would; the list holds bytes from then on, so the rows need no copy. Rows from n on are
    // kept. An empty list takes the views over as they are.
    void SetViews(QByteArray bytes, std::vector<QByteArrayView> rows);
    // Writes rows 0 .. n - 1 with part(text of source's row) for source's n rows, as Set of
    // each in turn would; a part is a view into the text it was given, and a part of source's
    // bytes is kept without a copy. source may be this list. Rows from n on are kept.
    void SetParts(const TListItems& source, QByteArrayView (*part)(QByteArrayView));
    // Writes rows 0 .. count - 1 with "1" .. "count", as Set of each in turn would.
    void SetNumbers(int count);
    // Every row followed by ending, as one view into the bytes the list holds, when the rows
    // stand so there one after another (a file's lines as read, unchanged since); else, and for
    // an empty list, an empty view. Valid until the list changes.
    QByteArrayView JoinedInPlace(QByteArrayView ending) const;
    void Delete(int row);
    void Clear();
    void Reserve(int count) { rows_.reserve(static_cast<size_t>(count)); }

  private:
    // Set without the redraw and the giving back of bytes.
    void Write(int row, QByteArrayView text);
    // Turns the numbered rows from `row` on into strings.
    void SpellOutFrom(int row);
    QByteArrayView Keep(QByteArrayView text);
    void Drop(QByteArrayView text);
    // Copies the rows' texts into bytes of their own once the bytes that no row points into
    // any more outweigh them, and lets the old bytes go.
    void GiveBackUnused();

    TListBox& owner_;
    int numbered_ = 0;
    std::vector<QByteArrayView> rows_; // rows numbered_ .. Count() - 1
    TRowBytes bytes_;
    qsizetype liveBytes_ = 0;    // the texts of rows_
    qsizetype droppedBytes_ = 0; // texts replaced or deleted since the bytes were last copied
    mutable char digits_[24] = {};
};
