/*
 * Stores rows in two stretches: the first numbered_ rows exist only as a count, and the later ones
 * are views into shared bytes. Write holds the rule for a single row and moves the boundary when a
 * numbered row gets another text. Keep and Drop maintain the byte totals that decide when unused
 * bytes go. Changes other than Clear tell the owner once the rows are in place and then run
 * GiveBackUnused, which may free bytes that earlier views point into.
 */
#include "platform/forms/ListItems.h"

#include "platform/forms/ListBox.h"

#include <algorithm>
#include <charconv>

namespace {

// Bytes no row points into are kept until they pass the rows' own by this much, so that a
// short list never copies its rows.
constexpr qsizetype kUnusedSlack = 1024 * 1024;

// The decimal text of value, without leading zeros, in digits.
QByteArrayView Decimal(int64_t value, char (&digits)[24]) {
    // The longest int64_t takes 20 characters, so the digits fit. to_chars writes no terminator,
    // hence the length from its end pointer.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return QByteArrayView(digits, end - digits);
}

// Whether text is the decimal number of value.
bool IsNumber(QByteArrayView text, int64_t value) {
    char digits[24];
    // Only the exact spelling counts: "03" for row 2 stays a string, because a counted row is read
    // back as "3".
    return Decimal(value, digits) == text;
}

} // namespace

QByteArrayView TListItems::View(int row) const {
    // With numbered_ at 3, row 1 reads "2" from digits_, while row 4 is rows_[1].
    if (row < numbered_)
        return Decimal(int64_t{row} + 1, digits_);
    return rows_[static_cast<size_t>(row - numbered_)];
}

QByteArray TListItems::Get(int row) const {
    if (row < 0 || row >= Count())
        return {};
    return (*this)[row];
}

QByteArrayView TListItems::Keep(QByteArrayView text) {
    liveBytes_ += text.size();
    return bytes_.Keep(text);
}

// Only moves the length from one total to the other; the bytes themselves stay held.
void TListItems::Drop(QByteArrayView text) {
    liveBytes_ -= text.size();
    droppedBytes_ += text.size();
}

void TListItems::SpellOutFrom(int row) {
    std::vector<QByteArrayView> spelled;
    spelled.reserve(static_cast<size_t>(numbered_ - row));
    // A local buffer, not digits_: the text being written may itself stand in digits_, as when
    // SetParts reads from this same list.
    char digits[24];
    for (int r = row; r < numbered_; ++r)
        spelled.push_back(Keep(Decimal(int64_t{r} + 1, digits)));
    rows_.insert(rows_.begin(), spelled.begin(), spelled.end());
    numbered_ = row;
}

void TListItems::Write(int row, QByteArrayView text) {
    if (row < numbered_) {
        if (IsNumber(text, int64_t{row} + 1))
            return;
        // With five numbered rows, writing "x" to row 2 spells out "3", "4" and "5" and leaves
        // numbered_ at 2, so the slot replaced below is rows_[0].
        SpellOutFrom(row);
    }
    if (row == Count()) {
        // An appended row can join the count only while there are no strings, since numbered rows
        // must come before them.
        if (rows_.empty() && IsNumber(text, int64_t{row} + 1))
            ++numbered_;
        else
            rows_.push_back(Keep(text));
        return;
    }
    QByteArrayView& slot = rows_[static_cast<size_t>(row - numbered_)];
    // Kept before the old text is dropped: text may be a part of it.
    const QByteArrayView kept = Keep(text);
    Drop(slot);
    slot = kept;
}

void TListItems::Set(int row, QByteArrayView text) {
    if (row < 0 || row > Count())
        return;
    Write(row, text);
    owner_.RowsChanged(row);
    GiveBackUnused();
}

void TListItems::Add(QByteArrayView text) {
    Set(Count(), text);
}

void TListItems::SetViews(QByteArray bytes, std::vector<QByteArrayView> rows) {
    if (rows.empty())
        return;
    bytes_.Adopt(std::move(bytes));
    if (Count() == 0) {
        // These views bypass Keep, so their lengths are counted here.
        for (const QByteArrayView row : rows)
            liveBytes_ += row.size();
        rows_ = std::move(rows);
    } else {
        // Ascending order matters: Write appends at Count() but cannot take a row beyond it.
        for (size_t i = 0; i < rows.size(); ++i)
            Write(static_cast<int>(i), rows[i]);
    }
    owner_.RowsChanged(0);
    GiveBackUnused();
}

void TListItems::SetParts(const TListItems& source, QByteArrayView (*part)(QByteArrayView)) {
    const int n = source.Count();
    if (n == 0)
        return;
    bytes_.Share(source.bytes_);
    rows_.reserve(static_cast<size_t>(std::max(n - numbered_, 0)));
    // When source is this list, each row is read before it is overwritten, and the rows after it
    // keep their text.
    for (int i = 0; i < n; ++i)
        Write(i, part(source.View(i)));
    owner_.RowsChanged(0);
    GiveBackUnused();
}

void TListItems::SetNumbers(int count) {
    if (count <= 0)
        return;
    // With 2 numbered rows, 5 strings and a count of 4, the first 2 strings are dropped and the
    // other 3 stay as rows 4 to 6.
    if (count > numbered_) {
        const auto spelled = std::min<size_t>(rows_.size(), static_cast<size_t>(count - numbered_));
        const auto end = rows_.begin() + static_cast<std::ptrdiff_t>(spelled);
        std::for_each(rows_.begin(), end, [this](QByteArrayView text) { Drop(text); });
        rows_.erase(rows_.begin(), end);
        numbered_ = count;
    }
    owner_.RowsChanged(0);
    GiveBackUnused();
}

QByteArrayView TListItems::JoinedInPlace(QByteArrayView ending) const {
    if (numbered_ > 0 || rows_.empty() || !rows_.front().data() || !rows_.back().data())
        return {};
    const char* first = rows_.front().data();
    const char* end = rows_.back().data() + rows_.back().size() + ending.size();
    // One held block holds the whole stretch, so every byte read below is the list's own.
    if (end <= first || !bytes_.Holds(QByteArrayView(first, end - first)))
        return {};
    // Rows "ab" and "cd" with the ending ";" match only where "ab;cd;" stands in one piece; the
    // last row needs its ending too.
    const char* at = first;
    for (const QByteArrayView row : rows_) {
        if (row.data() != at)
            return {};
        at += row.size();
        if (QByteArrayView(at, ending.size()) != ending)
            return {};
        at += ending.size();
    }
    return QByteArrayView(first, at - first);
}

void TListItems::Delete(int row) {
    if (row < 0 || row >= Count())
        return;
    if (row < numbered_) {
        // The later rows keep their text while their index shifts, so they can't stay counted:
        // deleting row 1 of "1" to "4" leaves "1" counted and "3", "4" as strings.
        SpellOutFrom(row + 1);
        --numbered_;
    } else {
        const auto at = rows_.begin() + (row - numbered_);
        Drop(*at);
        rows_.erase(at);
    }
    owner_.RowDeleted(row);
    GiveBackUnused();
}

void TListItems::Clear() {
    numbered_ = 0;
    // The swap releases the vector's capacity, which clear() would keep.
    std::vector<QByteArrayView>().swap(rows_);
    bytes_.Clear();
    liveBytes_ = 0;
    droppedBytes_ = 0;
    owner_.RowsCleared();
}

void TListItems::GiveBackUnused() {
    if (droppedBytes_ <= liveBytes_ + kUnusedSlack)
        return;
    TRowBytes fresh;
    // The old bytes must last until each row is copied. liveBytes_ stays as it is, since the texts
    // don't change.
    for (QByteArrayView& row : rows_)
        row = fresh.Keep(row);
    bytes_ = std::move(fresh);
    droppedBytes_ = 0;
}
