#include "platform/forms/Application.h"

#include "platform/forms/Dialogs.h"

#include <QApplication>
#include <QTimer>

namespace {
TApplication theApplication;
}

TApplication* Application = &theApplication;

QString ErrorDisplayText(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar('.'))
        return message + QChar('.');
    return message;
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
    Dialogs().MessageBox(Title, ErrorDisplayText(QString::fromLocal8Bit(error.what())),
                         TMsgIcon::Error);
}
