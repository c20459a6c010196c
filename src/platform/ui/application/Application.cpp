/*
 * Sets up the process for the library's windows and gives errors one way out. The first call of
 * Instance makes a QApplication if the host has none, then installs the quit guard, the lock wait
 * display and the pausing of open reads. Errors from dataset handlers and from Qt's event delivery
 * both end in HandleException. Forms hang under a hidden owner window that is made on first use
 * and deleted by Free.
 */
#include "platform/ui/application/Application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QWidget>
#include <stdexcept>

#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/sql/Connection.h"
#include "platform/sql/LockWait.h"
#include "platform/ui/application/Desktop.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/application/EventGuard.h"
#include "platform/ui/application/QuitGuard.h"

namespace duvka::ui {
namespace {

void EnsureGuiApplication() {
  if (QCoreApplication::instance()) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
      throw std::logic_error("the host runs a Qt application without widgets");
    return;
  }
  // QApplication keeps references to argc and argv, so they must be static and outlive this
  // function.
  static int argc = 1;
  static char name[] = "duvka";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

}  // namespace

// The first call belongs on the GUI thread: the constructor connects to the event dispatcher of
// the thread it runs on.
Application& Application::Instance() {
  static Application application;
  return application;
}

Application::Application() {
  // Must come first, because the dispatcher used below exists only once there is an application
  // object.
  EnsureGuiApplication();
  QuitGuard::Install();
  // A save that waits for another user's shows the wait.
  sql::SetLockWaitObserver(ShowWaitUntilIdle);
  // A query left open between two user actions reads nothing while the user thinks.
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                   &sql::Connection::PauseOpenReadsOfThisThread);
  dataset::SetApplicationExceptionHandler([this](std::exception_ptr error) { HandleException(error); });
  GuardEventDelivery([this](std::exception_ptr error) { HandleException(error); });
}

QWidget* Application::Owner() {
  if (!owner_) {
    owner_ = new QWidget;
    owner_->setObjectName("Application");
    QuitGuard::KeepOut(*owner_);
  }
  return owner_;
}

void Application::HandleException(std::exception_ptr error) {
  // Rethrowing gives the stored error its type back. Handlers are tried in order, so EAbort has to
  // stand before the broader std::exception.
  try {
    std::rethrow_exception(error);
  } catch (const dataset::EAbort&) {
  } catch (const std::exception& raised) {
    if (!onException_) return ShowException(raised);
    try {
      onException_(raised);
    } catch (const dataset::EAbort&) {
    } catch (...) {
      ShowException(raised);
    }
  } catch (...) {
    ShowException(std::runtime_error("unknown error"));
  }
}

void Application::ShowException(const std::exception& error) {
  MessageDlg(QString::fromUtf8(error.what()), mtError, {mbOK});
}

// Runs pending handlers inside the caller's own, so state the caller relies on may have changed on
// return.
void Application::ProcessMessages() { QCoreApplication::processEvents(); }

void Application::Free() {
  delete owner_;
  // Cleared so that a later Owner() makes a new window instead of returning the deleted one.
  owner_ = nullptr;
}

}  // namespace duvka::ui
