#include "platform/ui/dataaware/DataAware.h"

#include <QWidget>
#include <utility>

#include "platform/dataset/EventDispatch.h"
#include "platform/ui/dataaware/ControlLabel.h"
#include "platform/ui/dataaware/RefusalFocus.h"

namespace duvka::ui {

DataAware::DataAware(QWidget* control) : control_(control) {
  control_->setProperty(kShowsDataProperty, true);
  link_.OnDataChange = [this] { Refresh(); };
}

DataAware* DataAware::Of(QWidget* control) { return dynamic_cast<DataAware*>(control); }

void DataAware::UpdateRecords(QWidget& parent) {
  for (QWidget* child : parent.findChildren<QWidget*>())
    if (DataAware* control = Of(child)) control->UpdateRecord();
}

void DataAware::Bind(DataSource* source, const QString& fieldName) {
  link_.Bind(source, fieldName);
  if (dataset::DataSet* dataSet = link_.DataSet()) LabelField(*dataSet, fieldName, *control_);
}

void DataAware::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  Refresh();
}

void DataAware::Refresh() {
  if (modified_ && link_.Editing()) return;
  modified_ = false;
  if (dataset::Field* field = link_.GetField(); field && field != labelled_) {
    LabelField(field->GetDataSet(), link_.FieldName(), *control_);
    labelled_ = field;
  }
  ShowField(link_.GetField(), control_->hasFocus());
  ShowReadOnly(readOnly_ || !link_.CanModify());
}

bool DataAware::UserChanged() {
  // Marked first: the dataset going into edit must not show the field again
  // over what the user just typed.
  const bool wasModified = std::exchange(modified_, true);
  exitDone_ = false;
  if (readOnly_ || !link_.Edit()) {
    modified_ = wasModified;
    Refresh();
    return false;
  }
  if (OnChange) dataset::DispatchEvent(OnChange);
  return true;
}

bool DataAware::DropTyping() {
  if (!modified_) return false;
  modified_ = false;
  ShowField(link_.GetField(), control_->hasFocus());
  return true;
}

void DataAware::UserChose() {
  if (!UserChanged()) return;
  if (!dataset::DispatchEvent([this] { UpdateRecord(); })) Refresh();
}

void DataAware::UpdateRecord() {
  if (!modified_) return;
  dataset::Field* field = link_.GetField();
  if (!field || !link_.Editing()) {
    modified_ = false;
    return;
  }
  WriteField(*field);
  modified_ = false;
  Refresh();
}

void DataAware::RunExit() {
  UpdateRecord();
  if (OnExit) OnExit();
}

void DataAware::ExitNow() {
  ExitUnderWay exit(control_);
  try {
    RunExit();
  } catch (...) {
    exit.EndedForCaller(true);
    throw;
  }
  exit.EndedForCaller(false);
  exitDone_ = true;
}

namespace {
bool OwnFocusMove(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}
}  // namespace

// Whatever came before, the control holds the focus again: its next leave
// writes the value and runs the exit handler.
void DataAware::FocusEntered(Qt::FocusReason reason) {
  exitDone_ = false;
  if (OwnFocusMove(reason)) return;
  if (!modified_) ShowField(link_.GetField(), true);
  if (OnEnter) dataset::DispatchEvent(OnEnter);
}

// A refused value sends the user back to correct it (or to the control that
// mends it), once, by the rule of RefusalFocus.
void DataAware::FocusLeft(Qt::FocusReason reason) {
  if (OwnFocusMove(reason) || !ExitMayRun(control_)) return;
  const bool exitDone = std::exchange(exitDone_, false);
  if (!exitDone) {
    ExitUnderWay exit(control_);
    const bool refused = !dataset::DispatchEvent([this] { RunExit(); });
    if (exit.Ended(refused) && refused) return;
  }
  if (!modified_) ShowField(link_.GetField(), false);
}

}  // namespace duvka::ui
