#include "platform/ui/windows/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <stdexcept>

#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/QuitGuard.h"
#include "platform/ui/dataaware/DataAware.h"
#include "platform/ui/windows/Menus.h"

namespace duvka::ui {

Form::Form(QWidget* owner) : QWidget(owner ? owner : Application::Instance().Owner(), Qt::Window) {
  QuitGuard::Install();
  QuitGuard::KeepOut(*this);
  qApp->installEventFilter(this);
}

Form::~Form() {
  qApp->removeEventFilter(this);
  if (loop_) loop_->exit();
}

ModalResult Form::ShowModal() {
  if (isVisible() || loop_) throw std::logic_error("Cannot make a visible window modal");
  modalResult_ = mrNone;
  modalCloseAction_ = caHide;
  setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  loop_ = &loop;
  QPointer<Form> self(this);
  show();
  raise();
  activateWindow();
  // The modal window takes the keyboard from the window that showed it, as
  // the desktop's window manager would have it.
  QApplication::setActiveWindow(this);
  // A loop refuses to run (-1) once the application is exiting: the showing
  // ends as if cancelled rather than spinning.
  while (self && modalResult_ == mrNone)
    if (loop.exec(QEventLoop::DialogExec) < 0 && modalResult_ == mrNone) modalResult_ = mrCancel;
  if (!self) return mrCancel;
  loop_ = nullptr;
  hide();
  setWindowModality(Qt::NonModal);
  if (modalCloseAction_ == caFree) Release();
  return modalResult_;
}

void Form::SetModalResult(ModalResult result) {
  modalResult_ = result;
  if (!loop_ || result == mrNone) return;
  CloseAction action = caHide;
  const bool closed = dataset::DispatchEvent([&] {
    if (OnClose) OnClose(action);
  });
  if (!closed || action == caNone) {
    modalResult_ = mrNone;
    return;
  }
  modalCloseAction_ = action;
  loop_->exit();
}

void Form::Close() {
  if (loop_) return SetModalResult(mrCancel);
  CloseAction action = caHide;
  if (OnClose) OnClose(action);
  ApplyCloseAction(action);
}

void Form::ApplyCloseAction(CloseAction action) {
  switch (action) {
    case caNone: break;
    case caHide: hide(); break;
    case caMinimize: showMinimized(); break;
    case caFree:
      hide();
      Release();
      break;
  }
}

void Form::Release() { deleteLater(); }

QWidget* Form::ActiveControl() const {
  if (QWidget* focus = focusWidget(); focus && focus != this) return focus;
  return designedActiveControl_;
}

void Form::SetActiveControl(QWidget* control) {
  if (control) {
    designedActiveControl_ = control;
    control->setFocus(Qt::OtherFocusReason);
    return;
  }
  designedActiveControl_ = nullptr;
  QWidget* focus = focusWidget();
  if (!focus || focus == this) return;
  if (DataAware* data = DataAware::Of(focus)) data->ExitNow();
  focus->clearFocus();
}

void Form::SetPopupMenu(PopupMenu* menu) { menu->AttachTo(this); }

bool Form::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && OnActivate) dataset::DispatchEvent(OnActivate);
  return QWidget::event(event);
}

void Form::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous()) return;
  if (designedActiveControl_ && designedActiveControl_->isEnabled()) designedActiveControl_->setFocus();
  if (OnShow) dataset::DispatchEvent(OnShow);
}

void Form::closeEvent(QCloseEvent* event) {
  event->ignore();
  dataset::DispatchEvent([this] { Close(); });
}

void Form::keyPressEvent(QKeyEvent* event) {
  if (!KeyPreview && RunKeyHandlers(event)) return;
  QWidget::keyPressEvent(event);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this || !isActiveWindow()) return false;
  QWidget* focus = QApplication::focusWidget();
  if (widget != (focus ? focus : this)) return false;
  return PreviewKey(static_cast<QKeyEvent*>(event));
}

// The order of the original platform: the shortcuts of the context menus of
// the focused control and its parents first, then the form's key handlers.
// Esc on a data-aware control being typed in is the control's: it drops the
// typing.
bool Form::PreviewKey(QKeyEvent* event) {
  if (const DataAware* typing = DataAware::Of(QApplication::focusWidget());
      event->key() == Qt::Key_Escape && typing && typing->Modified())
    return false;
  if (TriggerShortcut(QApplication::focusWidget() ? QApplication::focusWidget() : this, this, *event)) return true;
  return KeyPreview && RunKeyHandlers(event);
}

bool Form::RunKeyHandlers(QKeyEvent* event) {
  bool swallowed = false;
  if (OnKeyDown) {
    int key = event->key();
    dataset::DispatchEvent([&] { OnKeyDown(key, event->modifiers()); });
    swallowed = key == 0;
  }
  if (!swallowed && OnKeyPress) {
    QChar character = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) ? QChar('\r')
                      : event->text().isEmpty()                                         ? QChar()
                                                                                        : event->text().front();
    if (character.isNull()) return false;
    dataset::DispatchEvent([&] { OnKeyPress(character); });
    swallowed = character.isNull();
  }
  return swallowed;
}

}  // namespace duvka::ui
