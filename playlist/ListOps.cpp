#include "playlist/ListOps.h"

#include "playlist/PathParts.h"
#include "ui/Unit2.h"

void SetListHeights(int count, int step) {
    const int height = count * step + 10;
    Form2->ListBox1->resize(Form2->ListBox1->width(), height);
    Form2->ListBox2->resize(Form2->ListBox2->width(), height);
}

void RenumberRows(int count) {
    TListItems& numbers = Form2->ListBox2->Items;
    for (int i = 0; i < count; ++i)
        numbers.Set(i, QByteArray::number(i + 1));
}

// Rows whose text is already its own file-name part (every row that the playlist's operations
// finished) stay as they are, and the list is told once that rows 1 .. n - 1 need drawing; a
// row still holding a full path gets its file-name part. The list ends as if every row had
// been written, at the cost of one scan instead of one repaint request per row.
void RefreshNameRows() {
    TListItems& names = Form2->ListBox1->Items;
    const int n = std::min(Form2->ListBox3->Items.Count(), names.Count());
    for (int r = 1; r < n; ++r) {
        const QByteArray name = FileNamePart(names[r]);
        if (name.size() != names[r].size())
            names.Set(r, name);
    }
    if (n > 1)
        Form2->ListBox1->RowsChanged(1);
}
