/*
 * Adds one row per path to the three parallel lists of Form2, numbering on from the rows ListBox2
 * already holds.
 */
#include "FormsFixture.h"

#include "playlist/PathParts.h"

void FormsFixture::Fill(const std::vector<QByteArray>& paths) {
    for (const QByteArray& path : paths) {
        Form2->ListBox3->Items.Add(path);
        Form2->ListBox1->Items.Add(FileNamePart(path));
        Form2->ListBox2->Items.Add(QByteArray::number(Form2->ListBox2->Items.Count() + 1));
    }
    // Three paths give 3 * 10 + 10 = 40.
    const int64_t height = static_cast<int64_t>(paths.size()) * 10 + 10;
    Form2->ListBox1->SetHeight(height);
    Form2->ListBox2->SetHeight(height);
}
