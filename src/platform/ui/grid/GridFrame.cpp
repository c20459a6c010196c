#include "platform/ui/grid/GridFrame.h"

#include <QTimer>

namespace duvka::ui {

GridFrame::GridFrame(QWidget* parent) : QWidget(parent) {}

void GridFrame::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  ScheduleRefresh();
}

void GridFrame::SetRights(bool mayInsert, bool mayDelete) {
  mayInsert_ = mayInsert;
  mayDelete_ = mayDelete;
  ScheduleRefresh();
}

void GridFrame::ScheduleRefresh() {
  if (scheduled_) return;
  scheduled_ = true;
  QueueRefresh();
}

void GridFrame::QueueRefresh() {
  QTimer::singleShot(0, this, [this] {
    if (scheduled_) Refresh();
  });
}

// Asked for while held or while a cell is being edited (its typed value
// would be lost), it waits for the hold or the editor to end.
void GridFrame::Refresh() {
  scheduled_ = true;
  if (held_ > 0 || Editing()) return;
  scheduled_ = false;
  Hold hold(this);
  Rebuild();
}

GridFrame::Hold::Hold(GridFrame* grid) : grid_(grid) {
  if (grid_) ++grid_->held_;
}

GridFrame::Hold::~Hold() {
  if (grid_ && --grid_->held_ == 0 && grid_->scheduled_) grid_->QueueRefresh();
}

}  // namespace duvka::ui
