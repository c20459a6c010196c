#pragma once
// Runs the handler of a user action (a click, a key, a menu item) the way the
// application's event loop does: a silent abort ends the handler and nothing
// is shown; any other error goes to the application's exception handler (the
// error translation installs it), or is raised again when none is set.
#include <exception>
#include <functional>

namespace duvka::dataset {

using ExceptionHandler = std::function<void(std::exception_ptr)>;

void SetApplicationExceptionHandler(ExceptionHandler handler);

// True when the handler ended normally; false when it was aborted or failed.
bool DispatchEvent(const std::function<void()>& handler);

// `handler` made a slot that runs through DispatchEvent: what every signal a
// screen connects is bound to.
inline auto Dispatched(std::function<void()> handler) {
  return [handler = std::move(handler)] { DispatchEvent(handler); };
}

// Runs what a destructor does, which must never raise: an error goes to the
// application's exception handler, unless the scope is being left because of
// another error (that one is reported); with no handler set it is dropped.
void CleanUp(const std::function<void()>& cleanup) noexcept;

}  // namespace duvka::dataset
