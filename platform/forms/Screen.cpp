/*
 * Keeps the cursor slots in one static object, reached through the Screen pointer, and asks Qt for
 * the primary screen's size at each call.
 */
#include "platform/forms/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
TScreen theScreen;
}

TScreen* Screen = &theScreen;

QCursor TScreen::Cursors(int slot) const {
    if (slot < 1 || slot > 3)
        return QCursor(Qt::ArrowCursor);
    // The slot number is the index itself, so element 0 is never handed out.
    return cursors_[static_cast<size_t>(slot)];
}

void TScreen::SetCursor(int slot, const QCursor& cursor) {
    if (slot >= 1 && slot <= 3)
        cursors_[static_cast<size_t>(slot)] = cursor;
}

void TScreen::ClearCursors() {
    cursors_ = {};
}

int TScreen::Width() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    // Without a primary screen the size is 0.
    return s ? s->geometry().width() : 0;
}

int TScreen::Height() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}
