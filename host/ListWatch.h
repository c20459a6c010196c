#pragma once
// The demo host runs as long as the list the user opened: as a real host
// keeps running while a window of the library lives, its loop ends only once
// that list is closed (hidden or freed) and no other window of the library
// is visible. Message boxes, dialogs and the library's other windows come
// and go meanwhile.
#include <QObject>
#include <QPointer>

class QWidget;

namespace duvka::host {

// The library's visible window (its forms are named F_...), if any.
QWidget* LibraryWindow();

class ListWatch : public QObject {
 public:
  // Watches `list` (none: the loop ends at the first look) and ends the
  // application's loop once it is closed.
  explicit ListWatch(QWidget* list);

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  QPointer<QWidget> list_;
};

}  // namespace duvka::host
