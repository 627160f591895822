#pragma once
// The timer: while enabled, runs OnTimer every Interval ms through the dispatcher. Switching it
// on starts a full interval afresh. UI thread only.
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
