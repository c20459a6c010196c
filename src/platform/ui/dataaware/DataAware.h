#pragma once
// What every data-aware control shares: it shows its field of the current
// record, follows the dataset, becomes read-only when the field cannot be
// changed, puts the dataset into edit when the user changes it, and writes
// the user's value into the field when the focus leaves it (choice controls
// at once). A refused value keeps the focus in the control (RefusalFocus
// says where the focus goes, whatever the exit handler does). Esc drops what
// is being typed and shows the stored value again, before any Esc shortcut
// of the form; with nothing typed, Esc goes on to the form. A field shown
// in a control is named in messages by the control's label.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QString>
#include <Qt>
#include <functional>
#include <utility>

#include "platform/ui/dataaware/DataSource.h"

class QWidget;

namespace duvka::ui {

class DataAware {
 public:
  explicit DataAware(QWidget* control);
  virtual ~DataAware() = default;
  DataAware(const DataAware&) = delete;
  DataAware& operator=(const DataAware&) = delete;

  void Bind(DataSource* source, const QString& fieldName);
  FieldLink& Link() { return link_; }
  const FieldLink& Link() const { return link_; }
  dataset::Field* GetField() const { return link_.GetField(); }

  // The control's own read-only setting, on top of the field's.
  void SetReadOnly(bool readOnly);
  bool ReadOnly() const { return readOnly_; }

  std::function<void()> OnEnter;
  std::function<void()> OnExit;
  std::function<void()> OnChange;

  // Writes a pending value into the field; raises when the field refuses it.
  void UpdateRecord();
  // The focus is taken away by code: UpdateRecord and the exit handler run
  // here, raising to the caller, and not again when the focus goes (unless
  // the user changes the value or the focus comes back first).
  void ExitNow();
  bool Modified() const { return modified_; }

  // Writes the pending values of every data-aware control inside `parent`,
  // focused or not; raises when a field refuses one.
  static void UpdateRecords(QWidget& parent);

  // The data-aware part of `control`, if it has one.
  static DataAware* Of(QWidget* control);

 protected:
  // Shows the field (null when there is none); `focused` asks for the text
  // to edit rather than the text to display.
  virtual void ShowField(const dataset::Field* field, bool focused) = 0;
  virtual void WriteField(dataset::Field& field) = 0;
  virtual void ShowReadOnly(bool readOnly) = 0;

  // For the controls: the user changed the value. False when the dataset
  // cannot be edited; the control then shows the field again.
  bool UserChanged();
  // The user picked a value in a choice control: it goes into the field now.
  void UserChose();
  // Focus moves of the window's own (its activation, a popup) do not count.
  void FocusEntered(Qt::FocusReason reason);
  void FocusLeft(Qt::FocusReason reason);
  void Refresh();
  // Esc: the typed value goes, the field's is shown. False when nothing was typed.
  bool DropTyping();

 private:
  void RunExit();

  QWidget* control_;
  FieldLink link_;
  // The field last given the control's label (ControlLabel.h).
  const dataset::Field* labelled_ = nullptr;
  bool readOnly_ = false;
  bool modified_ = false;
  bool exitDone_ = false;
};

// A Qt control with its data-aware part, which hears the control's focus moves.
template <typename Widget>
class DataControl : public Widget, public DataAware {
 public:
  template <typename... Args>
  explicit DataControl(Args&&... args) : Widget(std::forward<Args>(args)...), DataAware(this) {}

 protected:
  void focusInEvent(QFocusEvent* event) override {
    Widget::focusInEvent(event);
    FocusEntered(event->reason());
  }
  void focusOutEvent(QFocusEvent* event) override {
    Widget::focusOutEvent(event);
    FocusLeft(event->reason());
  }
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && Modified() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      event->accept();
      return true;
    }
    return Widget::event(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && DropTyping()) return event->accept();
    Widget::keyPressEvent(event);
  }
};

}  // namespace duvka::ui
