// Accented capitals in the 10-pixel lines of the names list, the scrolling title and the mini
// window's title: their marks show above the capitals, and no ink is cut off at the line's top
// or bottom.
#include "FormsFixture.h"

#include <QPainter>

namespace {

// The first and last rows of an image that hold a pixel other than the background.
struct InkRows {
    int top = -1;
    int bottom = -1;
};

InkRows FindInk(const QImage& image, QRgb background) {
    InkRows ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                if (ink.top < 0)
                    ink.top = y;
                ink.bottom = y;
                break;
            }
    return ink;
}

// The rows that text covers when drawn with font where nothing can cut it off.
int UnclippedInkHeight(const QFont& font, const QString& text) {
    QImage image(400, 60, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(4, 40, text);
    painter.end();
    const InkRows ink = FindInk(image, qRgb(0, 0, 0));
    return ink.bottom - ink.top + 1;
}

// A label's own drawing on black, without its parent beneath.
QImage DrawnLabel(TLabel* label, const QString& caption) {
    label->SetCaption(caption);
    label->move(0, label->y());
    QImage image(label->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Row 0 of the names list, drawn in the playing row's yellow on black.
QImage DrawnNameRow(const QString& name) {
    TListBox* list = Form2->ListBox1;
    list->Items.Set(0, name.toUtf8());
    list->SetItemIndex(-1);
    QImage image(list->width(), 10, QImage::Format_RGB32);
    list->render(&image, QPoint(), QRegion(0, 0, list->width(), 10));
    return image;
}

// Accented capitals and the same capitals without their marks.
const std::pair<const char*, const char*> kPairs[] = {
    {"ÄÖÜ", "AOU"},
    {"ÉЙЁÅ", "EИЕA"},
};

} // namespace

class AccentedCapitals : public FormsFixture {
  protected:
    // Checks one place: the accented capitals' ink starts above the plain capitals' top, and
    // it and a file name's are as tall as where nothing cuts them off, so marks and
    // descenders show whole.
    void Check(const char* place, const QFont& font,
               const std::function<QImage(const QString&)>& draw) {
        for (const auto& [accented, plain] : kPairs) {
            const QString withMarks = QString::fromUtf8(accented);
            const QImage marked = draw(withMarks);
            const QImage bare = draw(QString::fromUtf8(plain));
            ASSERT_EQ(marked.height(), 10) << place;
            const InkRows markedInk = FindInk(marked, qRgb(0, 0, 0));
            const InkRows bareInk = FindInk(bare, qRgb(0, 0, 0));
            ASSERT_GE(bareInk.top, 0) << place;
            EXPECT_LT(markedInk.top, bareInk.top) << place << ": " << accented;
            EXPECT_EQ(markedInk.bottom - markedInk.top + 1, UnclippedInkHeight(font, withMarks))
                << place << ": " << accented;
        }
        const QString name = QString::fromUtf8("Ärger über Öl.wav");
        const InkRows ink = FindInk(draw(name), qRgb(0, 0, 0));
        EXPECT_EQ(ink.bottom - ink.top + 1, UnclippedInkHeight(font, name)) << place;
    }
};

TEST_F(AccentedCapitals, DrawWholeInTheNamesListAndBothTitles) {
    Fill({"/music/x.wav"});
    Check("names list", Form2->ListBox1->font(), DrawnNameRow);
    Check("scrolling title", Form1->Label1->font(),
          [](const QString& text) { return DrawnLabel(Form1->Label1, text); });
    Check("mini title", Form5->Label1->font(),
          [](const QString& text) { return DrawnLabel(Form5->Label1, text); });
}

// Descenders stay inside the line too: "gjpqy" keeps its full height in a 10-pixel label.
TEST_F(AccentedCapitals, DescendersStayInsideTheLine) {
    const QImage image = DrawnLabel(Form1->Label1, "gjpqy");
    const InkRows ink = FindInk(image, qRgb(0, 0, 0));
    EXPECT_EQ(ink.bottom - ink.top + 1, UnclippedInkHeight(Form1->Label1->font(), "gjpqy"));
    EXPECT_LE(ink.bottom, 9);
}
