#include "platform/ui/windows/SpeedButton.h"

#include <QPointer>
#include <algorithm>

#include "platform/dataset/EventDispatch.h"
#include "platform/ui/windows/PendingInput.h"

namespace duvka::ui {

SpeedButton::SpeedButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint)
    : QToolButton(parent) {
  setObjectName(name);
  setText(caption);
  setToolTip(hint);
  setAutoRaise(true);
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  // Navy while it can be clicked; a disabled button keeps the style's grey.
  QPalette navy = palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    navy.setColor(group, QPalette::ButtonText, QColor(0, 0, 128));
  setPalette(navy);
  resize(sizeHint());
  // What is being typed in the button's window counts before the button acts.
  // A click that comes while the button's handler still runs (a second quick
  // click while the window it opens is being made) does nothing.
  connect(this, &QToolButton::clicked, this, [this, clicking = false]() mutable {
    if (!onClick_ || clicking) return;
    const QPointer<SpeedButton> self(this);
    clicking = true;
    dataset::DispatchEvent([this] {
      if (!leavesTyping_) WriteTypedValue(*window());
      onClick_();
    });
    if (self) clicking = false;
  });
}

QSize SpeedButton::sizeHint() const {
  constexpr int kMargins = 12;
  QString caption = text();
  caption.remove('&');
  return {std::max(65, fontMetrics().horizontalAdvance(caption) + kMargins), 26};
}

}  // namespace duvka::ui
