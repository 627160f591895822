#pragma once
// Fonts of the design, by family and character height in pixels. When the family is missing,
// the closest installed face stands in for drawing; the box that a text takes (the line's
// height, the baseline in it and the text's width) stays the design family's own, so labels
// keep the sizes, overlaps and click areas of the design whatever face draws them.
// Values are cheap to copy; use them on the UI thread.
#include <QFont>
#include <QString>

class DesignFace {
  public:
    DesignFace(const QString& family, int characterHeight, bool bold);

    // The installed face that draws, sized so that accented capitals (Ä, Й, Å) and descenders
    // stay inside the line when drawn on Baseline().
    const QFont& Font() const { return font_; }
    // The height of one line of the design family, in pixels.
    int LineHeight() const { return lineHeight_; }
    // The baseline's distance from the top of the line.
    int Baseline() const { return baseline_; }
    // The width of text in the design family: the sum of its characters' whole-pixel advances.
    int TextWidth(const QString& text) const;

  private:
    QFont font_;
    QFont widthFont_;    // a face whose advances stand for the design family's
    QString wider_;      // characters one pixel wider in the design family than in widthFont_
    bool known_ = false; // the design family's line and widths are known
    int lineHeight_ = 0;
    int baseline_ = 0;
};

// The face that draws text of the design's font (DesignFace::Font).
QFont DesignFont(const QString& family, int characterHeight, bool bold);
