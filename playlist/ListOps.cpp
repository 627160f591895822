#include "playlist/ListOps.h"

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
