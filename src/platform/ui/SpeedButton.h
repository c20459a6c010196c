#pragma once
// The toolbar button of the base forms: flat, glyph above a bold navy caption
// that it is wide enough to show, its click handler run through the
// application's exception hook. It takes no focus, so a click first finishes
// what is being typed in a grid of its window (the cell, the new row) as
// leaving the grid would; a refusal there keeps the handler from running. A
// disabled button looks disabled (a grey caption) and does not click.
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

  // 65 x 26, wider when the caption needs it.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  std::function<void()> onClick_;
};

}  // namespace duvka::ui
