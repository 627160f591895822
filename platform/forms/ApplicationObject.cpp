/*
 * Creates and owns Qt's application object and posts work to it as queued events, which wait for
 * the event loop.
 */
#include "platform/forms/ApplicationObject.h"

#include <QApplication>

TApplicationObject::TApplicationObject(int& argc, char** argv, const QString& name)
    : app_(std::make_unique<QApplication>(argc, argv)) {
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(name);
}

// Defined here because unique_ptr needs the complete QApplication to delete it.
TApplicationObject::~TApplicationObject() = default;

void TApplicationObject::AfterLoopStarts(std::function<void()> work) {
    QMetaObject::invokeMethod(app_.get(), std::move(work), Qt::QueuedConnection);
}
