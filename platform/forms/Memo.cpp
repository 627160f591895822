/*
 * Sets up a plain text widget for reading only and passes its text in and out as lines, joined and
 * split at line feeds.
 */
#include "platform/forms/Memo.h"

#include <QTextDocument>

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    // Must follow setReadOnly, which resets these flags itself and would take keyboard selection
    // away.
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void TMemo::SetColors(const QColor& background, const QColor& text) {
    QPalette colors = palette();
    colors.setColor(QPalette::Base, background);
    colors.setColor(QPalette::Text, text);
    setPalette(colors);
}

void TMemo::SetTextMargin(int pixels) {
    document()->setDocumentMargin(pixels);
}

void TMemo::SetLines(const QStringList& lines) {
    setPlainText(lines.join('\n'));
}

QStringList TMemo::Lines() const {
    // Wrapping adds no lines here, but an empty text gives one empty line, not an empty list.
    return toPlainText().split('\n');
}
