#pragma once
// The timer: while enabled, runs OnTimer every Interval ms through the dispatcher, also while an
// earlier OnTimer waits in a modal box. Switching it on when it is off starts a full interval;
// switching it on when it is on changes nothing. UI thread only.
#include "platform/forms/Events.h"

#include <QObject>
#include <QTimer>

class TTimer : public QObject {
    Q_OBJECT
  public:
    explicit TTimer(QObject* parent = nullptr);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return timer_.interval(); }
    void SetInterval(int ms);
    TNotifyEvent OnTimer;

  private:
    QTimer timer_;
    bool enabled_ = true;
};
