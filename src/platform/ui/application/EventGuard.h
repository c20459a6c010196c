#pragma once
// The one place where an exception stops on its way into Qt: every event the
// application's thread delivers (a key, a click, a timer, a queued call, and
// the signals a handler of one of them emits) runs inside a guard that hands
// any error a handler let out to the application's exception hook, which
// shows it, and lets the event loop run on. Qt's own code between a handler
// and the event loop is not made to be left by an exception.
#include <exception>
#include <functional>

namespace duvka::ui {

// Installs the guard once for the process; `handle` receives every error that
// reached it (the silent abort included).
void GuardEventDelivery(std::function<void(std::exception_ptr)> handle);

}  // namespace duvka::ui
