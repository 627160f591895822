/*
 * Holds the one title shared by message boxes and registered windows, and starts and ends Qt's
 * event loop. Terminate also sets a flag, so a Run that comes after it returns 0 without entering
 * the loop.
 */
#include "platform/forms/Application.h"

#include "platform/forms/Dialogs.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace {
TApplication theApplication;
}

TApplication* Application = &theApplication;

QString ErrorDisplayText(const QString& message) {
    // Letters and digits sort after the full stop, so "Error 5" becomes "Error 5.", while
    // "Failed!" and "(none)" stay as they are.
    if (!message.isEmpty() && message.back() > QChar('.'))
        return message + QChar('.');
    return message;
}

void TApplication::SetTitle(const QString& title) {
    if (title == title_)
        return;
    title_ = title;
    for (const QPointer<QWidget>& window : titled_) {
        if (window)
            window->setWindowTitle(title_);
    }
}

void TApplication::ShowTitleOn(QWidget* window) {
    // Destroyed windows leave null pointers behind; dropping them here keeps the list from
    // growing.
    std::erase_if(titled_, [](const QPointer<QWidget>& w) { return w.isNull(); });
    titled_.emplace_back(window);
    window->setWindowTitle(title_);
}

int TApplication::Run() {
    if (terminated_)
        return 0;
    return QApplication::exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    QTimer::singleShot(0, [] { QApplication::exit(0); });
}

void TApplication::ShowException(const std::exception& error) {
    Dialogs().MessageBox(title_, ErrorDisplayText(QString::fromLocal8Bit(error.what())),
                         TMsgIcon::Error);
}
