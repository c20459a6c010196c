#include "platform/ui/grid/Grid.h"

#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/grid/ViewTable.h"

namespace duvka::ui {

Grid::Grid(QWidget* parent) : GridFrame(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

// The tables go before the views they show.
Grid::~Grid() { qDeleteAll(findChildren<ViewTable*>(QString(), Qt::FindDirectChildrenOnly)); }

GridView* Grid::AddView(const QString& name, DataSource* source, GridView* master, const QString& masterKeyField,
                        const QString& detailKeyField) {
  auto* view = new GridView(this, name, source, master, masterKeyField, detailKeyField);
  views_.push_back(view);
  ScheduleRefresh();
  return view;
}

GridView* Grid::View(const QString& name) const {
  for (GridView* view : views_)
    if (view->objectName() == name) return view;
  return nullptr;
}

GridView* Grid::FocusedView() const { return focusedView_ ? focusedView_ : RootView(); }

void Grid::SetFocusedView(GridView* view) {
  focusedView_ = view;
  if (RefreshPending()) Refresh();
  ViewTable* chosen = nullptr;
  for (ViewTable* table : view->Tables()) {
    const dataset::DataSet* dataSet = view->DataSet();
    if (!chosen || (dataSet && dataSet->Active() && table->RowOf(dataSet->GetBookmark()) >= 0)) chosen = table;
  }
  if (!chosen) return;
  chosen->setFocus();
  TableFocused(chosen);
}

ViewTable* Grid::FocusedTable() const { return focusedTable_.data(); }

// Only the grid's own tables take the focus as its tables.
void Grid::TableFocused(QTableView* table) {
  auto* focused = static_cast<ViewTable*>(table);
  focusedView_ = focused->View();
  focusedTable_ = focused;
}

bool Grid::Editing() const {
  const QList<ViewTable*> tables = findChildren<ViewTable*>();
  return std::any_of(tables.begin(), tables.end(), [](const ViewTable* table) { return table->Editing(); });
}

bool Grid::FinishTyping(QWidget* focus) {
  for (QWidget* widget = focus; widget; widget = widget->parentWidget()) {
    auto* table = qobject_cast<ViewTable*>(widget);
    if (!table) continue;
    const Hold hold(table->View()->OwnerGrid());
    const QPointer<ViewTable> alive(table);
    return table->CommitEditor() && (!alive || table->PostTypedRow());
  }
  return true;
}

// The tables are made anew; the focus goes back to the focused view's part
// that shows its dataset's current record, in the same column. The window's
// own focus counts: while a dialog of a handler is open over it, the focus
// comes back to the new table when the dialog closes.
void Grid::Rebuild() {
  if (views_.empty()) return;
  QWidget* focus = window()->focusWidget();
  const bool hadFocus = focus && isAncestorOf(focus);
  const int column = focusedTable_ && focusedTable_->currentIndex().isValid() ? focusedTable_->currentIndex().column() : 1;
  // Hiding a focused table would hand the focus on through its cells.
  if (hadFocus) focus->clearFocus();
  if (root_) {
    root_->Retire();
    root_->hide();
    root_->deleteLater();
  }
  focusedTable_ = nullptr;
  root_ = new ViewTable(this, RootView(), {});
  layout()->addWidget(root_);
  root_->show();
  if (!focusedView_) return;
  for (ViewTable* table : focusedView_->Tables()) {
    const int row = table->CurrentRecordRow();
    if (row < 0) continue;
    focusedTable_ = table;
    table->FocusCell(row, column);
    if (hadFocus) table->setFocus();
    break;
  }
}

}  // namespace duvka::ui
