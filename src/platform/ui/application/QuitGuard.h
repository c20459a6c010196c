#pragma once
// Closing a window of the library never ends the host's event loop. A host
// runs QApplication::exec() with quit-on-last-window-closed on; Qt quits
// when a window that takes part in it closes and no other visible one does,
// and a quit ends every running loop (modal ones included) after asking each
// window to close. The guard keeps out of it every window the library shows:
// its forms (whatever they hold), and every modal dialog (message boxes, file
// and print dialogs), which returns to whoever opened it. The host's own
// main windows keep their part.
#include <QObject>

class QWidget;

namespace duvka::ui {

class QuitGuard : public QObject {
 public:
  // Watches every window the application shows from now on; once per process.
  static void Install();
  // `window` is the library's (a form, the application's owner of forms):
  // it and every window it holds keep out of the host's quit.
  static void KeepOut(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using QObject::QObject;
};

}  // namespace duvka::ui
