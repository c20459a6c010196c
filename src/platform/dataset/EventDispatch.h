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

}  // namespace duvka::dataset
