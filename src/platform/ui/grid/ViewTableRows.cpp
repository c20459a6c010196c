// The rows of a view table and their records, and the row of the dataset's
// current record.
#include <QPointer>
#include <algorithm>

#include "platform/dataset/EventDispatch.h"
#include "platform/ui/grid/ViewModel.h"
#include "platform/ui/grid/ViewTable.h"

namespace duvka::ui {

// --- rows and records ---

int ViewTable::RowOf(dataset::Bookmark record) const {
  for (int row = 0; row < model_->rowCount(); ++row) {
    const ModelRow* shown = model_->At(row);
    if (shown->kind == RowKind::Data && shown->bookmark == record) return row;
  }
  return -1;
}

dataset::Bookmark ViewTable::RecordAt(int row) const {
  const ModelRow* shown = model_->At(row);
  return shown && shown->kind == RowKind::Data ? shown->bookmark : dataset::Bookmark{};
}

int ViewTable::CurrentRecordRow() const {
  const dataset::DataSet* dataSet = view_->DataSet();
  if (!dataSet || !dataSet->Active()) return -1;
  if (dataSet->State() != dataset::DataSetState::Insert) return RowOf(dataSet->GetBookmark());
  for (int row = 0; row < model_->rowCount(); ++row)
    if (IsTypedRow(row) && !model_->At(row)->texts.isEmpty()) return row;
  return -1;
}

bool ViewTable::IsNewItemRow(int row) const {
  const ModelRow* shown = model_->At(row);
  return shown && shown->kind == RowKind::NewItem;
}

int ViewTable::ColumnOf(const ViewColumn* column) const {
  const int index = view_->IndexOf(column);
  return index < 0 ? -1 : index + 1;
}

const ViewColumn* ViewTable::ColumnAt(int modelColumn) const { return model_->ColumnAt(modelColumn); }

std::vector<GridRecord> ViewTable::SelectedRecords() const {
  QModelIndexList rows = selectionModel()->selectedRows();
  if (rows.isEmpty())
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) rows << index;
  std::vector<int> numbers;
  for (const QModelIndex& index : rows) numbers.push_back(index.row());
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  std::vector<GridRecord> records;
  for (int row : numbers)
    if (const dataset::Bookmark record = RecordAt(row); record.id != 0) records.emplace_back(view_, record);
  if (records.empty() && currentIndex().isValid())
    if (const dataset::Bookmark record = RecordAt(currentIndex().row()); record.id != 0)
      records.emplace_back(view_, record);
  return records;
}

// The row of the dataset's current record is selected (the row being typed
// in while a record is inserted here), unless the grid's focus is in another
// part of this view.
void ViewTable::FollowCurrent() {
  const int row = CurrentRecordRow();
  if (row < 0 || (currentIndex().isValid() && currentIndex().row() == row)) return;
  const int column = currentIndex().isValid() ? currentIndex().column() : 1;
  FocusCell(row, column);
}

void ViewTable::FocusCell(int row, int column) {
  int target = std::max(column, 1);
  while (target < model_->columnCount() && isColumnHidden(target)) ++target;
  if (target >= model_->columnCount()) target = 1;
  const auto command = selectionMode() == QAbstractItemView::SingleSelection ? QItemSelectionModel::ClearAndSelect
                                                                             : QItemSelectionModel::NoUpdate;
  following_ = true;
  selectionModel()->setCurrentIndex(model_->index(row, target), command);
  following_ = false;
}

// A handler's message runs an event loop that may rebuild the grid: the
// table that called it is then retired or gone, and does nothing more.
bool ViewTable::Standing(const QPointer<ViewTable>& table) { return table && !table->retired_; }

// What the handlers need is read before they run: they may show a message
// or reopen the dataset.
void ViewTable::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  footer_->update();
  if (following_ || retired_ || !current.isValid() || (previous.isValid() && current.row() == previous.row())) return;
  const ModelRow* shown = model_->At(current.row());
  const RowKind kind = shown->kind;
  const dataset::Bookmark record = shown->bookmark;
  const int previousRow = previous.isValid() ? previous.row() : -1;
  const int previousColumn = previous.column();
  dataset::DataSet* dataSet = view_->DataSet();
  const QPointer<ViewTable> self(this);
  // The record being edited is left for the new-item row as for another
  // record's row: it is posted (or refused) first.
  const bool editing = dataSet && dataSet->Active() && (dataSet->State() == dataset::DataSetState::Edit ||
                                                         dataSet->State() == dataset::DataSetState::Insert);
  const bool typedInNewItemRow = editing && dataSet->State() == dataset::DataSetState::Insert &&
                                 view_->InsertingFromNewItemRow();
  bool moved = true;
  if (kind == RowKind::Data && record.id != 0) {
    moved = view_->FocusRecord(record, masters_);
  } else if (editing && (kind == RowKind::NewItem) != typedInNewItemRow) {
    moved = dataset::DispatchEvent([dataSet] { dataSet->CheckBrowseMode(); });
  }
  if (!moved && Standing(self) && previousRow >= 0 && previousRow < model_->rowCount())
    FocusCell(previousRow, previousColumn);
}

}  // namespace duvka::ui
