#pragma once
// Helpers for the playlist tests: the three lists as strings, their selections, generated
// track paths and the rows that the names list draws in yellow.
#include "ByteStrings.h"
#include "FormsFixture.h"

#include <QImage>
#include <array>
#include <string>
#include <vector>

namespace playlist_test {

inline std::vector<std::string> Names() {
    return AsStrings(Form2->ListBox1->Items);
}
inline std::vector<std::string> Numbers() {
    return AsStrings(Form2->ListBox2->Items);
}
inline std::vector<std::string> Paths() {
    return AsStrings(Form2->ListBox3->Items);
}

// The selection indexes of the names, numbers and paths lists.
inline std::array<int, 3> Selection() {
    return {Form2->ListBox1->ItemIndex(), Form2->ListBox2->ItemIndex(),
            Form2->ListBox3->ItemIndex()};
}
inline std::array<int, 3> All(int index) {
    return {index, index, index};
}

// The heights of the names and numbers lists.
inline std::array<int, 2> Heights() {
    return {static_cast<int>(Form2->ListBox1->Height()),
            static_cast<int>(Form2->ListBox2->Height())};
}

// "1" .. "n".
inline std::vector<std::string> NumbersUpTo(int n) {
    std::vector<std::string> numbers;
    for (int i = 1; i <= n; ++i)
        numbers.push_back(std::to_string(i));
    return numbers;
}

// count paths "<folder>t<first>.mp3" .. with distinct file names.
inline std::vector<QByteArray> Tracks(int count, const QByteArray& folder = "/music/",
                                      int first = 0) {
    std::vector<QByteArray> paths;
    for (int i = first; i < first + count; ++i)
        paths.push_back(folder + "t" + QByteArray::number(i) + ".mp3");
    return paths;
}

// The rows of the names list that are drawn with yellow text.
inline std::vector<int> YellowRows() {
    const QImage image = Form2->ListBox1->grab().toImage();
    std::vector<int> rows;
    for (int row = 0; row < Form2->ListBox1->Items.Count(); ++row) {
        int yellow = 0;
        for (int y = row * 10; y < row * 10 + 10 && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                yellow += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 60 ? 1 : 0;
            }
        if (yellow > 5)
            rows.push_back(row);
    }
    return rows;
}

} // namespace playlist_test
