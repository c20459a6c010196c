#include "platform/ui/application/FocusChange.h"

#include <QApplication>
#include <QPointer>
#include <utility>
#include <vector>

namespace duvka::ui {
namespace {

// The one listener of the application's focus changes; it remembers the
// widget that has the focus, so that it knows whether that widget still
// exists when Qt names it as the one that lost the focus.
class FocusWatch : public QObject {
 public:
  explicit FocusWatch(QApplication* application) : QObject(application) {
    Remember(QApplication::focusWidget());
    connect(application, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { Changed(old, now); });
  }

  void Add(QObject* context, FocusChangeHandler handler) { handlers_.push_back({context, std::move(handler)}); }

 private:
  struct Bound {
    QPointer<QObject> context;
    FocusChangeHandler handler;
  };

  // A change Qt made without announcing it leaves `current_` behind: the
  // application's own list of widgets then tells whether `old` exists.
  QWidget* Existing(QWidget* old) const {
    if (!old) return nullptr;
    if (old == currentAddress_) return current_.data();
    return QApplication::allWidgets().contains(old) ? old : nullptr;
  }

  void Remember(QWidget* focus) {
    current_ = focus;
    currentAddress_ = focus;
  }

  void Changed(QWidget* old, QWidget* now) {
    QPointer<QWidget> lost = Existing(old);
    QPointer<QWidget> taken = now;
    Remember(now);
    std::erase_if(handlers_, [](const Bound& each) { return !each.context; });
    const std::vector<Bound> handlers = handlers_;
    for (const Bound& each : handlers)
      if (each.context) each.handler(lost.data(), taken.data());
  }

  QPointer<QWidget> current_;
  const QWidget* currentAddress_ = nullptr;  // where current_ was, to know it when it is gone
  std::vector<Bound> handlers_;
};

FocusWatch& Watch() {
  static QPointer<FocusWatch> watch;
  if (!watch) watch = new FocusWatch(qApp);
  return *watch;
}

}  // namespace

void OnFocusChange(QObject* context, FocusChangeHandler handler) { Watch().Add(context, std::move(handler)); }

}  // namespace duvka::ui
