/*
 * Shows and changes a dataset's records through cached copies. Events of the data source arrive in
 * Heard, and changes to the view leave through Changed, which asks the grid for one later layout.
 * Reading uses the cache, while writing and deleting first move the dataset to the record meant.
 * FocusRecord and WriteCell run inside DispatchEvent and report a refusal as false;
 * DeleteSelection and InsertRecord let the Abort reach their caller.
 */
#include "platform/ui/grid/GridView.h"

#include <QTableView>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/SuiteTexts.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/dataaware/FieldInput.h"
#include "platform/ui/dataaware/TypedDate.h"

// A view's columns, the focus and selection of its records, the user's
// changes through it and its updates; its records are read in
// GridViewRecords.cpp, grouped and summed in GridViewGroups.cpp.
namespace duvka::ui {

using dataset::DataEvent;
using dataset::DataSetState;
using dataset::Variant;

// --- GridView ---

GridView::GridView(GridFrame* grid, const QString& name, DataSource* source, GridView* master,
                   const QString& masterKeyField, const QString& detailKeyField)
    : QObject(grid),
      grid_(grid),
      source_(source),
      master_(master),
      masterKeyField_(masterKeyField),
      detailKeyField_(detailKeyField) {
  setObjectName(name);
  OptionsView.NewItemRowInfoText = NewItemRowDefaultText();
  if (master_) master_->details_.push_back(this);
  if (source_)
    link_ = source_->Attach([this](DataEvent event) { Heard(event); },
                            [this] {
                              // Cleared before Reload, so that DataSet() yields null there and the
                              // destructor later skips Detach.
                              source_ = nullptr;
                              Reload();
                            });
  Reload();
}

GridView::~GridView() {
  if (source_) source_->Detach(link_);
}

dataset::DataSet* GridView::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

QString GridView::DeletingConfirmationText() {
  return SuiteTexts::Text("scxGridDeletingFocusedConfirmationText", "Deseja excluir registro?");
}

QString GridView::NewItemRowDefaultText() {
  return SuiteTexts::Text("scxGridNewItemRowInfoText", "Click here to add a new row");
}

ViewColumn* GridView::AddColumn(const QString& name, const QString& fieldName, const QString& caption) {
  auto* column = new ViewColumn(this, this, name, fieldName, caption);
  columns_.push_back(column);
  Changed();
  return column;
}

void GridView::ClearColumns() {
  // The list is emptied before the first delete, so nothing that runs during the deletes can reach
  // a deleted column through it. Pointers returned by AddColumn end here.
  for (ViewColumn* column : std::exchange(columns_, {})) delete column;
  Changed();
}

ViewColumn* GridView::ColumnByField(const QString& fieldName) const {
  for (ViewColumn* column : columns_)
    if (column->FieldName().compare(fieldName, ::Qt::CaseInsensitive) == 0) return column;
  return nullptr;
}

int GridView::IndexOf(const ViewColumn* column) const {
  const auto found = std::find(columns_.begin(), columns_.end(), column);
  return found == columns_.end() ? -1 : static_cast<int>(found - columns_.begin());
}

// --- focus, selection, deletion ---

GridRecord GridView::FocusedRecord() const {
  const dataset::DataSet* dataSet = DataSet();
  // A record being inserted is kept in insertRecord_, not among the cached records, so an
  // inserting view has no focused record.
  if (!dataSet || !dataSet->Active() || dataSet->State() == DataSetState::Insert) return {};
  const CachedRecord* record = Find(dataSet->GetBookmark());
  return record ? GridRecord(const_cast<GridView*>(this), record->bookmark) : GridRecord();
}

std::vector<GridRecord> GridView::SelectedRecords() const {
  // A cast across from the table widget to its Part side; it gives null when no table is focused
  // or the table is not a Part.
  const auto* table = dynamic_cast<const Part*>(grid_->FocusedTable());
  // With the focus in another view's table, the selection is the dataset's current record alone,
  // or nothing.
  if (!table || table->View() != this) {
    const GridRecord focused = FocusedRecord();
    return focused.IsValid() ? std::vector<GridRecord>{focused} : std::vector<GridRecord>{};
  }
  return table->SelectedRecords();
}

void GridView::DeleteSelection() {
  // A form's delete button obeys the rights the grid was given, as Ctrl+Del does.
  if (grid_->ReadOnly() || !grid_->MayDelete()) dataset::Abort();
  // Bookmarks are gathered before the first delete, because deleting changes the dataset and with
  // it the cached records the selection is made of.
  std::vector<dataset::Bookmark> chosen;
  for (const GridRecord& record : SelectedRecords()) chosen.push_back(record.Bookmark());
  DeleteRecords(chosen);
}

void GridView::DeleteRecords(const std::vector<dataset::Bookmark>& records) {
  dataset::DataSet* dataSet = DataSet();
  if (!dataSet) return;
  for (const dataset::Bookmark& record : records) {
    // Checked anew for each record, since an earlier delete may have taken this one along.
    if (!dataSet->BookmarkValid(record)) continue;
    dataSet->GotoBookmark(record);
    dataSet->Delete();
  }
}

bool GridView::FocusRecord(dataset::Bookmark record, const std::vector<GridRecord>& masters) {
  // A record missing from the cache moves nothing and does not count as refused.
  if (!Find(record)) return true;
  return dataset::DispatchEvent([&] {
    bool allow = true;
    if (OnCanFocusRecord) OnCanFocusRecord(*this, GridRecord(this, record), allow);
    if (!allow) dataset::Abort();
    // Masters move first, and only after a permitted focus. The view's own bookmark is tested
    // after that, since those moves may have changed its dataset. A master already in place is
    // left alone.
    for (const GridRecord& master : masters) {
      dataset::DataSet* masterSet = master.View()->DataSet();
      if (masterSet && masterSet->BookmarkValid(master.Bookmark()) && !(masterSet->GetBookmark() == master.Bookmark()))
        masterSet->GotoBookmark(master.Bookmark());
    }
    dataset::DataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->BookmarkValid(record)) return;
    // Focusing the current record again leaves a pending edit open. An insert is always ended
    // first, whatever the bookmark says.
    if (dataSet->State() == DataSetState::Insert || !(dataSet->GetBookmark() == record)) {
      dataSet->CheckBrowseMode();
      dataSet->GotoBookmark(record);
    }
  });
}

// --- editing ---

bool GridView::ReadOnly() const { return readOnly_ || grid_->ReadOnly(); }

// Either flag is enough to make the view read-only, so clearing this one does not open a view
// whose grid is read-only.
void GridView::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  Changed();
}

// Inserting also needs OptionsData.Editing, as the new record has to be filled in; CanDelete does
// not ask for it.
bool GridView::CanInsert() const {
  const dataset::DataSet* dataSet = DataSet();
  return dataSet && dataSet->Active() && !ReadOnly() && grid_->MayInsert() && OptionsData.Editing &&
         OptionsData.Inserting;
}

bool GridView::CanDelete() const {
  const dataset::DataSet* dataSet = DataSet();
  return dataSet && dataSet->Active() && !ReadOnly() && grid_->MayDelete() && OptionsData.Deleting;
}

bool GridView::CanEdit(const ViewColumn* column) const {
  const dataset::DataSet* dataSet = DataSet();
  if (!dataSet || !dataSet->Active() || ReadOnly() || !OptionsData.Editing || !column->Editing() ||
      column->Properties.Kind == EditorKind::HyperLink)
    return false;
  // The column's field must exist in the dataset, be writable and be of kind Data, so a column
  // over another kind of field is shown but not edited.
  const dataset::Field* field = dataSet->FindField(column->FieldName().toStdString());
  return field && !field->ReadOnly && field->Kind() == dataset::FieldKind::Data;
}

void GridView::InsertRecord(const Variant& masterKey, bool append) {
  dataset::DataSet* dataSet = DataSet();
  // Past this check the dataset is known to be there and open, which is why the pointer is used
  // below without a test.
  if (!CanInsert()) dataset::Abort();
  if (append)
    dataSet->Append();
  else
    dataSet->Insert();
  if (master_ && !detailKeyField_.isEmpty()) {
    dataset::Field& key = dataSet->FieldByName(detailKeyField_.toStdString());
    // Ties the new record to its master: under master key 7 the detail key becomes 7. A key
    // already filled during the insert is kept.
    if (key.IsNull()) key.SetValue(masterKey);
  }
}

bool GridView::InsertingBlank() const {
  if (!inserting_) return false;
  // Only visible, editable columns count, so a detail key filled in by InsertRecord in a hidden
  // column still leaves the record blank. Empty text counts as no value.
  return std::none_of(columns_.begin(), columns_.end(), [this](const ViewColumn* column) {
    const Variant value = ValueOf(insertRecord_, column->FieldName());
    return column->Visible() && CanEdit(column) && !value.IsNull() && !value.AsText().empty();
  });
}

bool GridView::WriteCell(dataset::Bookmark record, const Variant& masterKey, ViewColumn* column,
                         const QString& value) {
  return dataset::DispatchEvent([&] {
    dataset::DataSet* dataSet = DataSet();
    if (!dataSet || !CanEdit(column)) dataset::Abort();
    if (record.id == 0) {
      // The first cell written in the new-item row appends the record; the next ones find the
      // dataset inserting and fill the same record.
      if (dataSet->State() != DataSetState::Insert) {
        InsertRecord(masterKey, true);
        // Set after InsertRecord, so a refused insert does not leave the flag on.
        fromNewItemRow_ = true;
      }
    } else {
      if (!(dataSet->GetBookmark() == record) || dataSet->State() == DataSetState::Insert) {
        dataSet->CheckBrowseMode();
        dataSet->GotoBookmark(record);
      }
      // Edit starts only from Browse; a record already in edit keeps the changes made to its other
      // cells.
      if (dataSet->State() == DataSetState::Browse) dataSet->Edit();
    }
    QString text = value;
    if (column->Properties.UpperCase) text = text.toUpper();
    // Runs after upper-casing and before the field is touched, so a handler that raises leaves the
    // field's value as it was.
    if (column->OnValidate) column->OnValidate(*column, text);
    dataset::Field& field = dataSet->FieldByName(column->FieldName().toStdString());
    if (column->Properties.Kind == EditorKind::Date) {
      const std::optional<dataset::TDateTime> date = ReadTypedDate(text);
      if (date)
        field.SetAsDateTime(*date);
      else
        field.Clear();
    } else {
      WriteTyped(field, text);
    }
    // The handlers run once the field holds the new value, and before Post, so what they write to
    // the record is posted with it.
    if (column->OnChange) column->OnChange(*column);
    if (column->OnEditValueChanged) column->OnEditValueChanged(*column);
    if (column->Properties.ImmediatePost) dataSet->Post();
  });
}

// --- updates ---

void GridView::BeginUpdate() { ++updating_; }

void GridView::EndUpdate() {
  // Calls nest: after two BeginUpdate calls only the second EndUpdate reports the change. One
  // without a matching BeginUpdate does nothing.
  if (updating_ > 0 && --updating_ == 0) Changed();
}

void GridView::Changed() {
  if (updating_ == 0 && grid_) grid_->ScheduleRefresh();
}

// The two lists run in parallel, with the same table at the same index in both.
void GridView::RegisterTable(ViewTable* table, Part* part) {
  tables_.push_back(table);
  parts_.push_back(part);
}

void GridView::UnregisterTable(ViewTable* table) {
  const auto found = std::find(tables_.begin(), tables_.end(), table);
  if (found == tables_.end()) return;
  // The part goes first, because its index is worked out from `found`, which erasing from tables_
  // makes invalid.
  parts_.erase(parts_.begin() + (found - tables_.begin()));
  tables_.erase(found);
}

}  // namespace duvka::ui
