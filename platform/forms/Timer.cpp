#include "platform/forms/Timer.h"

#include "platform/forms/Dispatcher.h"

TTimer::TTimer(QObject* parent) : QObject(parent) {
    timer_.setInterval(1000);
    timer_.setTimerType(Qt::CoarseTimer);
    // The handler runs from a posted call, not inside the timer's own activation: Qt does not
    // fire a timer again while its activation runs, and a handler may open a modal box, during
    // which further ticks are to arrive.
    connect(&timer_, &QTimer::timeout, this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (enabled_)
                    Dispatch(OnTimer);
            },
            Qt::QueuedConnection);
    });
    timer_.start();
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled)
        timer_.start();
    else
        timer_.stop();
}

void TTimer::SetInterval(int ms) {
    timer_.setInterval(ms);
    if (enabled_)
        timer_.start();
}
