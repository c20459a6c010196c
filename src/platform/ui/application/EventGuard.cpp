#include "platform/ui/application/EventGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QtTest/qtestspontaneevent.h>

namespace duvka::ui {
namespace {

std::function<void(std::exception_ptr)>& Handler() {
  static std::function<void(std::exception_ptr)> handler;
  return handler;
}

// Qt offers one hook before an event is delivered, and it cannot wrap the
// delivery: the hook delivers the event again itself, inside a try, and the
// delivery it starts passes the hook once (`passing`) so that Qt's own
// bookkeeping of the delivery (its nesting level, by which deferred deletes
// wait for the handler to end) stays as it is. A window system's event keeps
// its spontaneous mark, which sending it again takes away.
struct Delivery {
  bool passing = false;
  bool spontaneous = false;
};
Delivery delivery;

bool DeliverGuarded(void** data) {
  auto* receiver = static_cast<QObject*>(data[0]);
  auto* event = static_cast<QEvent*>(data[1]);
  auto* result = static_cast<bool*>(data[2]);
  const QCoreApplication* application = QCoreApplication::instance();
  if (!application || QThread::currentThread() != application->thread()) return false;
  if (delivery.passing) {
    delivery.passing = false;
    if (delivery.spontaneous) QSpontaneKeyEvent::setSpontaneous(event);
    return false;
  }
  delivery = {true, event->spontaneous()};
  std::exception_ptr error;
  try {
    *result = QCoreApplication::sendEvent(receiver, event);
  } catch (...) {
    error = std::current_exception();
    *result = true;
  }
  delivery.passing = false;
  if (error) Handler()(error);
  return true;
}

}  // namespace

void GuardEventDelivery(std::function<void(std::exception_ptr)> handle) {
  const bool installed = static_cast<bool>(Handler());
  Handler() = std::move(handle);
  if (!installed) QInternal::registerCallback(QInternal::EventNotifyCallback, DeliverGuarded);
}

}  // namespace duvka::ui
