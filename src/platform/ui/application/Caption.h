#pragma once
// The caption of a control, whatever Qt calls it: a button's or a menu item's
// text, a label's text, a group's title, a tab's text, a grid column's caption,
// a window's title.
#include <QString>

class QObject;

namespace duvka::ui {

// A control that is neither a Qt widget nor an action (a grid's column)
// implements this to take its caption from the translations.
class Captioned {
 public:
  virtual QString Caption() const = 0;
  virtual void SetCaption(const QString& caption) = 0;

 protected:
  ~Captioned() = default;
};

void SetCaption(QObject* control, const QString& caption);
QString Caption(const QObject* control);

}  // namespace duvka::ui
