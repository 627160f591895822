#include "platform/forms/MainThread.h"

#include <QThread>

// The first call for the current thread's object registers the thread with Qt, and the first
// thread registered is Qt's main thread.
void ClaimQtMainThread() {
    QThread::currentThread();
}
