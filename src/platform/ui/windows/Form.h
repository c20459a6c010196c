#pragma once
// A window of the library. Its behaviour lives in handlers the form class
// sets (OnShow, OnActivate, OnClose, OnKeyDown, OnKeyPress); every handler
// runs through the application's exception hook. A modal showing ends when a
// modal result is set and the close handler lets the form go.
#include <QChar>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/ui/application/ModalResult.h"

namespace duvka::ui {

class PopupMenu;

class Form : public QWidget {
 public:
  // A form without an owner is owned by the application object.
  explicit Form(QWidget* owner = nullptr);
  ~Form() override;

  std::function<void()> OnShow;
  std::function<void()> OnActivate;
  std::function<void(CloseAction&)> OnClose;
  // With KeyPreview the form sees every key before the focused control; else
  // only the keys no control takes. A handler that sets the key to 0 (or the
  // character to QChar()) swallows it.
  std::function<void(int& key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
  std::function<void(QChar& key)> OnKeyPress;
  bool KeyPreview = false;

  // Shows the form application-modal and returns once it has closed.
  ModalResult ShowModal();
  bool InModalLoop() const { return loop_ != nullptr; }
  ModalResult GetModalResult() const { return modalResult_; }
  // In a modal showing, a result other than mrNone asks the form to close.
  void SetModalResult(ModalResult result);

  // Closes as the user would: the close handler decides what happens.
  void Close();
  // Frees the form once the events already queued have been handled.
  void Release();

  // The focused control (or, before showing, the one to focus). Setting none
  // takes the focus away: a data-aware control writes its value and runs its
  // exit handler first, and an error there reaches the caller with the focus
  // left where it was.
  QWidget* ActiveControl() const;
  void SetActiveControl(QWidget* control);

  void SetPopupMenu(PopupMenu* menu);

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyCloseAction(CloseAction action);
  void EndModalShowing();
  bool PreviewKey(QKeyEvent* event);
  bool RunKeyHandlers(QKeyEvent* event);

  ModalResult modalResult_ = mrNone;
  CloseAction modalCloseAction_ = caHide;
  QEventLoop* loop_ = nullptr;
  QPointer<QWidget> designedActiveControl_;
};

}  // namespace duvka::ui
