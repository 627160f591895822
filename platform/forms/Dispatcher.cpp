/*
 * Runs a handler, passes what it throws to the application's error display, then calls the
 * observers from a shared list that subscriptions join and leave themselves.
 */
#include "platform/forms/Dispatcher.h"

#include "platform/forms/Application.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Not owned; in order of construction, which is the order observers run in.
std::vector<TDispatchSubscription*> subscriptions;

} // namespace

void Dispatch(const std::function<void()>& handler, TDispatchEffect effect) {
    // An unset event, such as a form without OnShow, runs no observers either.
    if (!handler)
        return;
    try {
        handler();
    } catch (const std::exception& error) {
        Application->ShowException(error);
    } catch (...) {
        Application->ShowException(std::runtime_error("Unknown error"));
    }
    if (effect == TDispatchEffect::Hover)
        return;
    // An observer may end another's subscription, or its own.
    const std::vector<TDispatchSubscription*> observers = subscriptions;
    // Looking each pointer up in the live list skips subscriptions destroyed during this loop; one
    // added meanwhile waits for a later dispatch.
    for (TDispatchSubscription* subscription : observers)
        if (std::find(subscriptions.begin(), subscriptions.end(), subscription) !=
            subscriptions.end())
            subscription->observer_();
}

TDispatchSubscription::TDispatchSubscription(std::function<void()> observer)
    : observer_(std::move(observer)) {
    subscriptions.push_back(this);
}

TDispatchSubscription::~TDispatchSubscription() {
    std::erase(subscriptions, this);
}
