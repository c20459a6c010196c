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
#include "platform/ui/windows/UnreadableValues.h"

namespace duvka::ui {
namespace {

// Esc is the focused control's when it, or a control holding it, claims the
// key as Qt's shortcut override asks (a grid whose row or cell is being
// typed), or when it is a data-aware control being typed in: it drops that
// typing, and the window's shortcuts and key handlers do not hear it.
bool EscapeClaimed(QWidget* focus, const QKeyEvent& event) {
  if (event.key() != Qt::Key_Escape) return false;
  if (const DataAware* typing = DataAware::Of(focus); typing && typing->Modified()) return true;
  for (QWidget* each = focus; each && !each->isWindow(); each = each->parentWidget()) {
    QKeyEvent claim(QEvent::ShortcutOverride, event.key(), event.modifiers(), event.text());
    claim.ignore();
    QCoreApplication::sendEvent(each, &claim);
    if (claim.isAccepted()) return true;
  }
  return false;
}

}  // namespace

Form::Form(QWidget* owner) : QWidget(owner ? owner : Application::Instance().Owner(), Qt::Window) {
  QuitGuard::Install();
  TellUnreadableValues();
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
  try {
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
  } catch (...) {
    // The showing is over however it ended: the form never points at a loop
    // that is gone, and can be shown again.
    if (self) EndModalShowing();
    throw;
  }
  if (!self) return mrCancel;
  EndModalShowing();
  if (modalCloseAction_ == caFree) Release();
  return modalResult_;
}

void Form::EndModalShowing() {
  loop_ = nullptr;
  hide();
  setWindowModality(Qt::NonModal);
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
// the focused control and its parents first, then the form's key handlers;
// but Esc that drops the typing of the focused control is that control's.
bool Form::PreviewKey(QKeyEvent* event) {
  if (EscapeClaimed(QApplication::focusWidget(), *event)) return false;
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
