#pragma once
// The toolbar button of the base forms: flat, glyph above a bold navy caption
// that it is wide enough to show, its click handler run through the
// application's exception hook, once the value being typed in its window is
// written (PendingInput), unless the button leaves the window. A disabled
// button looks disabled (a grey caption) and does not click; nor does a button
// whose handler is still running.
#include <QToolButton>
#include <functional>

namespace duvka::ui {

class SpeedButton : public QToolButton {
 public:
  explicit SpeedButton(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {},
                       const QString& hint = {});

  // Sets the click handler, in place of the one set before.
  void OnClick(std::function<void()> handler) { onClick_ = std::move(handler); }
  // Clicks as the user would: nothing happens while the button is disabled.
  void Click() { click(); }
  // What is being typed in the button's window is left to the button's
  // handler instead of being written first: "Sair" leaves it to the window's
  // close question, a grid's "−" drops the row being typed (a refused one too).
  void LeavesTypingToItsHandler() { leavesTyping_ = true; }

  // 65 x 26, wider when the caption needs it.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  std::function<void()> onClick_;
  bool leavesTyping_ = false;
};

}  // namespace duvka::ui
