/*
 * Switches a form to read-only and back. Enter walks all the form's descendants, noting each
 * control's state before turning it off, and Restore replays those notes. The show handler is
 * handled apart from the controls: RestoreOnShow can give it back while the controls stay
 * read-only, and the next Enter takes it away again.
 */
#include "forms/base/ReadOnlyMode.h"

#include <utility>

#include "forms/base/C_Filter5.h"
#include "forms/base/RecordProtocol.h"
#include "platform/ui/dataaware/DataAware.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/Grid.h"
#include "platform/ui/windows/SpeedButton.h"

namespace duvka::forms {
namespace {

// The button or menu item that closes a window opened from the form (a
// detail editor's "Sair", a dialog's "Cancela"): leaving stays possible.
bool ClosesOwnWindow(const ui::Form& form, const QObject* object) {
  // A menu item is no widget, so its window is found through its grandparent, the parent of the
  // menu holding it.
  const QWidget* widget = qobject_cast<const QWidget*>(object);
  if (!widget) widget = qobject_cast<const QWidget*>(object->parent() ? object->parent()->parent() : nullptr);
  // The form's own close controls are not decided here; Enter receives them as arguments.
  if (!widget || widget->window() == &form) return false;
  QWidget* window = widget->window();
  if (const auto* editor = dynamic_cast<const RecordProtocol*>(window))
    return object == editor->B_Sair || object == editor->Sair1;
  if (const auto* dialog = dynamic_cast<const TFilter5*>(window)) return object == dialog->SpeedButton1;
  return false;
}

}  // namespace

void ReadOnlyMode::Enter(ui::Form& form, const QWidget* closeButton, const ui::MenuItem* closeItem) {
  // A second view keeps what the first one saved.
  if (!active_) savedOnShow_ = form.OnShow;
  // Cleared on every call, because RestoreOnShow may have put the handler back since the last one.
  form.OnShow = nullptr;
  // A repeated Enter stops here; saving again would record the disabled states as the original
  // ones.
  if (std::exchange(active_, true)) return;
  for (QObject* object : form.findChildren<QObject*>()) {
    if (ClosesOwnWindow(form, object)) continue;
    if (auto* button = dynamic_cast<ui::SpeedButton*>(object); button && button != closeButton) {
      saved_.push_back({button, Kind::Enabled, button->isEnabled()});
      button->setEnabled(false);
    } else if (auto* item = qobject_cast<ui::MenuItem*>(object);
               item && item != closeItem && !item->isSeparator() && dynamic_cast<ui::PopupMenu*>(item->parent())) {
      saved_.push_back({item, Kind::Enabled, item->isEnabled()});
      item->setEnabled(false);
    } else if (auto* grid = dynamic_cast<ui::DBGrid*>(object)) {
      saved_.push_back({grid, Kind::GridReadOnly, grid->ReadOnly()});
      grid->SetReadOnly(true);
    } else if (auto* suiteGrid = dynamic_cast<ui::Grid*>(object)) {
      saved_.push_back({suiteGrid, Kind::SuiteGridReadOnly, suiteGrid->ReadOnly()});
      suiteGrid->SetReadOnly(true);
    } else if (auto* widget = qobject_cast<QWidget*>(object); widget && ui::DataAware::Of(widget)) {
      ui::DataAware* control = ui::DataAware::Of(widget);
      saved_.push_back({widget, Kind::ControlReadOnly, control->ReadOnly()});
      control->SetReadOnly(true);
    }
  }
}

void ReadOnlyMode::RestoreOnShow(ui::Form& form) {
  // A handler the form has been given meanwhile is kept.
  if (active_ && !form.OnShow) form.OnShow = savedOnShow_;
}

void ReadOnlyMode::Restore(ui::Form& form) {
  if (!active_) return;
  form.OnShow = savedOnShow_;
  for (const SavedObject& each : saved_) {
    // The QPointer is null when the control was destroyed during the view.
    if (!each.object) continue;
    switch (each.kind) {
      case Kind::Enabled:
        // Enabled is saved for menu items and speed buttons alike, and only the latter are
        // widgets.
        if (auto* item = qobject_cast<ui::MenuItem*>(each.object.data()))
          item->setEnabled(each.state);
        else
          static_cast<QWidget*>(each.object.data())->setEnabled(each.state);
        break;
      case Kind::GridReadOnly: static_cast<ui::DBGrid*>(each.object.data())->SetReadOnly(each.state); break;
      case Kind::SuiteGridReadOnly: static_cast<ui::Grid*>(each.object.data())->SetReadOnly(each.state); break;
      case Kind::ControlReadOnly: ui::DataAware::Of(static_cast<QWidget*>(each.object.data()))->SetReadOnly(each.state); break;
    }
  }
  // Emptied so that the next Enter records fresh states.
  saved_.clear();
  savedOnShow_ = nullptr;
  active_ = false;
}

}  // namespace duvka::forms
