#pragma once
// Every handler bound to a control, a menu item, a key or the timer runs through Dispatch: an
// exception that leaves the handler goes to the application's default error display, never
// through Qt's event loop. UI thread only.
#include <functional>

// What a dispatched handler may do to the program's state. A pointer moving with no button held
// only hovers: it changes nothing that an observer of the state could see.
enum class TDispatchEffect { MayChangeState, Hover };

void Dispatch(const std::function<void()>& handler,
              TDispatchEffect effect = TDispatchEffect::MayChangeState);

// While it lives, runs its observer after every handler that Dispatch ran and that may have
// changed the state, whether it returned or threw. Lets an observer of the program's state
// (the media-control service) notice a change right where it happened instead of polling.
class TDispatchSubscription {
  public:
    explicit TDispatchSubscription(std::function<void()> observer);
    ~TDispatchSubscription();
    TDispatchSubscription(const TDispatchSubscription&) = delete;
    TDispatchSubscription& operator=(const TDispatchSubscription&) = delete;

  private:
    friend void Dispatch(const std::function<void()>&, TDispatchEffect);
    std::function<void()> observer_;
};
