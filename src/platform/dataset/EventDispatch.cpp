/*
 * Keeps one exception handler for the process and runs user actions and destructor work under it,
 * so that errors are reported or dropped in one place.
 */
#include "platform/dataset/EventDispatch.h"

#include "platform/dataset/Errors.h"

namespace duvka::dataset {

namespace {
// Created on first use, so it can be set even while other static objects are being initialised.
ExceptionHandler& ApplicationExceptionHandler() {
  static ExceptionHandler handler;
  return handler;
}
}  // namespace

void Abort() { throw EAbort(); }

void SetApplicationExceptionHandler(ExceptionHandler handler) {
  ApplicationExceptionHandler() = std::move(handler);
}

bool DispatchEvent(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const EAbort&) {
    return false;
  } catch (...) {
    // Raises the same exception again, with its type intact, for the caller to deal with.
    if (!ApplicationExceptionHandler()) throw;
    ApplicationExceptionHandler()(std::current_exception());
    return false;
  }
}

void CleanUp(const std::function<void()>& cleanup) noexcept {
  // Read before the cleanup runs, to tell an ordinary scope exit from one caused by another error.
  const bool unwinding = std::uncaught_exceptions() > 0;
  try {
    cleanup();
  } catch (...) {
    if (unwinding || !ApplicationExceptionHandler()) return;
    // The function is noexcept, so an error escaping from the handler itself would end the
    // program.
    try {
      ApplicationExceptionHandler()(std::current_exception());
    } catch (...) {
    }
  }
}

}  // namespace duvka::dataset
