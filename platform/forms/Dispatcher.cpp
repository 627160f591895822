#include "platform/forms/Dispatcher.h"

#include "platform/forms/Application.h"

#include <stdexcept>

namespace {

std::function<void()> dispatchObserver;

} // namespace

void Dispatch(const std::function<void()>& handler) {
    if (!handler)
        return;
    try {
        handler();
    } catch (const std::exception& error) {
        Application->ShowException(error);
    } catch (...) {
        Application->ShowException(std::runtime_error("Unknown error"));
    }
    if (dispatchObserver)
        dispatchObserver();
}

void SetDispatchObserver(std::function<void()> observer) {
    dispatchObserver = std::move(observer);
}
