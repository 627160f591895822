/*
 * Keeps both visible lists equally tall and renumbers the second.
 */
#include "playlist/ListOps.h"

#include "ui/Unit2.h"

void SetListHeights(int count, int step) {
    // Widened before multiplying, so long lists cannot overflow int.
    const int64_t height = int64_t{count} * step + 10;
    Form2->ListBox1->SetHeight(height);
    Form2->ListBox2->SetHeight(height);
}

void RenumberRows(int count) {
    Form2->ListBox2->Items.SetNumbers(count);
}
