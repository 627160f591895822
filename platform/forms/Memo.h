#pragma once
// A multi-line, read-only, word-wrapped text without scroll bars and with a sunken border; its
// text can be selected and copied, and the arrows move the caret.
#include <QPlainTextEdit>

class TMemo : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit TMemo(QWidget* parent);
    void SetBounds(int left, int top, int width, int height) {
        setGeometry(left, top, width, height);
    }
    // The background and the text colour.
    void SetColors(const QColor& background, const QColor& text);
    // The margin, in pixels, between the border and the text.
    void SetTextMargin(int pixels);
    void SetLines(const QStringList& lines);
    QStringList Lines() const;
    void SetFocus() { setFocus(); }
};
