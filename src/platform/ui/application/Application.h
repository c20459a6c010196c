#pragma once
// The library's application object: it owns the library's forms, keeps the
// library's windows from ending the host's event loop (QuitGuard), runs every
// user action through one exception hook (the silent abort is dropped, any
// other error goes to OnException or, when none is set, to a plain error
// message), guards every event Qt delivers with the same hook (EventGuard.h)
// and lets pending events run.
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace duvka::ui {

class Application {
 public:
  // The application object; makes the process's QApplication when the host
  // has none, and installs the quit guard and the exception hook for every
  // event handler.
  static Application& Instance();

  // The hidden window that owns the library's forms (the application's window
  // handle). Forms made with CreateForm live until freed or until Free().
  QWidget* Owner();

  template <typename FormClass, typename... Args>
  FormClass* CreateForm(Args&&... args) {
    return new FormClass(Owner(), std::forward<Args>(args)...);
  }

  // The handler of unhandled exceptions other than the silent abort.
  using ExceptionHook = std::function<void(const std::exception&)>;
  void SetOnException(ExceptionHook hook) { onException_ = std::move(hook); }
  // Drops a silent abort; hands any other error to OnException, or shows it.
  // When OnException itself fails, the user still sees the original error.
  void HandleException(std::exception_ptr error);
  // The default presentation: an error message with the exception's text.
  static void ShowException(const std::exception& error);

  void ProcessMessages();
  // Frees every form the application owns (the library's unload).
  void Free();

 private:
  Application();

  // Left to the process's end when the library is not unloaded: widgets must
  // not outlive the QApplication's teardown.
  QWidget* owner_ = nullptr;
  ExceptionHook onException_;
};

}  // namespace duvka::ui
