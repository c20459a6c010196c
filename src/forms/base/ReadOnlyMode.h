#pragma once
// The read-only view of a record form for a user without the update right:
// the form's show handler is set aside; every speed button but the close
// button and every menu item but the close item is disabled; every data grid
// (the suite's grids with all their levels) and data-aware control becomes
// read-only. Restore gives everything back the state it had before the first
// Enter, however many views came between.
#include <QPointer>
#include <functional>
#include <vector>

#include "platform/ui/windows/Form.h"
#include "platform/ui/windows/Menus.h"

namespace duvka::forms {

class ReadOnlyMode {
 public:
  // Enters the mode on `form`, leaving `closeButton` and `closeItem` alone.
  void Enter(ui::Form& form, const QWidget* closeButton, const ui::MenuItem* closeItem);
  // Gives back the show handler and every saved state, and leaves the mode.
  void Restore(ui::Form& form);
  // Gives back only the show handler, when the form has none.
  void RestoreOnShow(ui::Form& form);
  bool Active() const { return active_; }

 private:
  enum class Kind { Enabled, GridReadOnly, SuiteGridReadOnly, ControlReadOnly };
  struct SavedObject {
    QPointer<QObject> object;
    Kind kind;
    bool state;
  };

  bool active_ = false;
  std::function<void()> savedOnShow_;
  std::vector<SavedObject> saved_;
};

}  // namespace duvka::forms
