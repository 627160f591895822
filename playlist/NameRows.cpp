#include "playlist/NameRows.h"

#include "playlist/ListOps.h"
#include "playlist/PathParts.h"
#include "ui/Unit2.h"

#include <algorithm>

namespace {
bool nameRowsUnfinished = false;
} // namespace

void SetNameRowsUnfinished(bool unfinished) {
    nameRowsUnfinished = unfinished;
}

bool NameRowsUnfinished() {
    return nameRowsUnfinished;
}

void RebuildNamesAndNumbers(const TListItems& source, int heightStep) {
    TListItems& names = Form2->ListBox1->Items;
    TListItems& numbers = Form2->ListBox2->Items;
    const int n = source.Count();
    SetListHeights(n, heightStep);
    names.SetParts(source, FileNamePartOf);
    numbers.SetNumbers(n);
    SetNameRowsUnfinished(false);
}

void ShowNamesAndNumbers(QByteArray bytes, std::vector<QByteArrayView> names, int heightStep) {
    const int n = static_cast<int>(names.size());
    SetListHeights(n, heightStep);
    Form2->ListBox1->Items.SetViews(std::move(bytes), std::move(names));
    Form2->ListBox2->Items.SetNumbers(n);
    SetNameRowsUnfinished(false);
}

// Rewriting a row with its own file-name part keeps its text, so only rows that still hold a
// full path are written, and the list is told once that rows 1 .. n - 1 need drawing. The
// list ends as if every row had been written, without a repaint request per row and, while
// every row is finished, without a pass over the rows.
void RefreshNameRows() {
    TListItems& names = Form2->ListBox1->Items;
    const int n = Form2->ListBox3->Items.Count();
    if (NameRowsUnfinished()) {
        const int last = std::min(n, names.Count());
        for (int r = 1; r < last; ++r) {
            const QByteArrayView name = FileNamePartOf(names.View(r));
            if (name.size() != names.View(r).size())
                names.Set(r, name);
        }
        SetNameRowsUnfinished(names.Count() > 0 &&
                              FileNamePartOf(names.View(0)).size() != names.View(0).size());
    }
    if (n > 1)
        Form2->ListBox1->RowsChanged(1);
}
