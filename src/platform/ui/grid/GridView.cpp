#include "platform/ui/grid/GridView.h"

#include <QTableView>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/dataset/FloatText.h"
#include "platform/ui/application/SuiteTexts.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/dataaware/FieldInput.h"
#include "platform/ui/dataaware/TypedDate.h"
#include "platform/ui/grid/QuietWalk.h"

namespace duvka::ui {

using dataset::DataEvent;
using dataset::DataSetState;
using dataset::Variant;

namespace {

QString Qt(const std::string& text) { return QString::fromStdString(text); }

bool SameKey(const Variant& a, const Variant& b) {
  if (a.IsNull() || b.IsNull()) return false;
  if (a.IsNumber() && b.IsNumber()) return a.AsFloat() == b.AsFloat();
  return a.AsText() == b.AsText();
}

}  // namespace

// --- GridRecord ---

bool GridRecord::IsValid() const { return view_ && view_->Find(bookmark_); }

namespace {

const GridView::CachedRecord& Existing(const GridView* view, dataset::Bookmark bookmark) {
  const GridView::CachedRecord* record = view ? view->Find(bookmark) : nullptr;
  if (!record) throw std::runtime_error("The grid record no longer exists");
  return *record;
}

}  // namespace

Variant GridRecord::Value(const ViewColumn* column) const { return Value(column->FieldName()); }

// The record is looked up before its view is called: a record of no view
// (none focused yet) is refused like one that is gone.
Variant GridRecord::Value(const QString& fieldName) const {
  const GridView::CachedRecord& record = Existing(view_, bookmark_);
  return view_->ValueOf(record, fieldName);
}

bool GridRecord::Expanded() const {
  const GridView::CachedRecord& record = Existing(view_, bookmark_);
  return view_->IsExpanded(record);
}

void GridRecord::Expand(bool recursive) {
  const GridView::CachedRecord& record = Existing(view_, bookmark_);
  view_->SetExpanded(record, true, recursive);
}

void GridRecord::Collapse(bool recursive) {
  const GridView::CachedRecord& record = Existing(view_, bookmark_);
  view_->SetExpanded(record, false, recursive);
}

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

// --- records ---

void GridView::Heard(DataEvent event) {
  const dataset::DataSet* dataSet = DataSet();
  if (!dataSet || !dataSet->Active()) return Reload();
  switch (dataSet->State()) {
    case DataSetState::Insert:
      if (!inserting_) fromNewItemRow_ = false;
      inserting_ = true;
      ReadCurrent(insertRecord_);
      insertRecord_.bookmark = {};
      break;
    case DataSetState::Edit: {
      inserting_ = false;
      CachedRecord current;
      ReadCurrent(current);
      const auto found = std::find_if(records_.begin(), records_.end(),
                                      [&](const CachedRecord& r) { return r.bookmark == current.bookmark; });
      if (found != records_.end()) *found = std::move(current);
      break;
    }
    default:
      if (event == DataEvent::Scrolled) {
        for (Part* part : parts_) part->FollowCurrent();
        return;
      }
      Reload();
      return;
  }
  Changed();
}

void GridView::ReadCurrent(CachedRecord& record) const {
  const dataset::DataSet& dataSet = *DataSet();
  record.bookmark = dataSet.GetBookmark();
  record.values.clear();
  record.texts.clear();
  record.editTexts.clear();
  for (int index = 0; index < dataSet.FieldCount(); ++index) {
    const dataset::Field& field = dataSet.Fields(index);
    record.values.push_back(field.Value());
    record.texts << Qt(field.DisplayText());
    record.editTexts << (field.DataType() == dataset::FieldType::Blob ? QString() : Qt(field.AsString()));
  }
}

void GridView::Reload() {
  if (reloading_) return;
  reloading_ = true;
  records_.clear();
  fieldIndex_.clear();
  inserting_ = fromNewItemRow_ = false;
  dataset::DataSet* dataSet = DataSet();
  if (dataSet && dataSet->Active()) {
    for (int index = 0; index < dataSet->FieldCount(); ++index)
      fieldIndex_[Qt(dataSet->Fields(index).FieldName()).toUpper()] = index;
    QuietWalk walk(*dataSet);
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) ReadCurrent(records_.emplace_back());
  }
  reloading_ = false;
  if (OnDataChanged) dataset::DispatchEvent(OnDataChanged);
  Changed();
}

int GridView::FieldIndex(const QString& fieldName) const {
  const auto found = fieldIndex_.find(fieldName.toUpper());
  return found == fieldIndex_.end() ? -1 : found->second;
}

const GridView::CachedRecord* GridView::Find(dataset::Bookmark bookmark) const {
  if (bookmark.id == 0) return nullptr;
  for (const CachedRecord& record : records_)
    if (record.bookmark == bookmark) return &record;
  return nullptr;
}

GridRecord GridView::Record(int index) const {
  return GridRecord(const_cast<GridView*>(this), records_.at(static_cast<std::size_t>(index)).bookmark);
}

Variant GridView::ValueOf(const CachedRecord& record, const QString& fieldName) const {
  const int index = FieldIndex(fieldName);
  return index < 0 || index >= static_cast<int>(record.values.size()) ? Variant() : record.values[index];
}

QString GridView::TextOf(const CachedRecord& record, const ViewColumn* column) const {
  const int index = FieldIndex(column->FieldName());
  if (index < 0 || index >= static_cast<int>(record.values.size())) return {};
  const Variant& value = record.values[index];
  if (!column->Properties.DisplayFormat.isEmpty() && !value.IsNull() && value.IsNumber())
    return Qt(dataset::FormatFloat(column->Properties.DisplayFormat.toStdString(), value.AsFloat()));
  if (column->Properties.Kind == EditorKind::Lookup && column->Properties.ListSource) {
    dataset::DataSet* list = column->Properties.ListSource->DataSet();
    dataset::Field* key = list && list->Active() ? list->FindField(column->Properties.KeyField.toStdString()) : nullptr;
    dataset::Field* shown = key ? list->FindField(column->Properties.ListField.toStdString()) : nullptr;
    if (!shown) return record.texts[index];
    QuietWalk walk(*list);
    for (list->First(); !list->Eof(); list->Next())
      if (SameKey(key->Value(), value)) return Qt(shown->DisplayText());
    return {};
  }
  return record.texts[index];
}

QString GridView::DisplayText(const GridRecord& record, const ViewColumn* column) const {
  return TextOf(Existing(this, record.Bookmark()), column);
}

QStringList GridView::ShownTexts(const ViewColumn* column) const {
  QStringList texts;
  for (int index = 0; index < RecordCount(); ++index) texts << DisplayText(Record(index), column);
  return texts;
}

GridRecord GridView::FindRecordByKey(const Variant& key) const {
  for (const CachedRecord& record : records_)
    if (SameKey(ValueOf(record, KeyField), key)) return GridRecord(const_cast<GridView*>(this), record.bookmark);
  return {};
}

void GridView::SetDisplayValue(const GridRecord& record, const ViewColumn* column, const Variant& value) {
  auto* cached = const_cast<CachedRecord*>(&Existing(this, record.Bookmark()));
  const int index = FieldIndex(column->FieldName());
  if (index < 0) return;
  cached->values[index] = value;
  cached->texts[index] = value.IsNull() ? QString() : Qt(value.AsText());
  cached->editTexts[index] = cached->texts[index];
  dataset::DataSet* dataSet = DataSet();
  if (const dataset::Field* field = dataSet ? dataSet->FindField(column->FieldName().toStdString()) : nullptr;
      field && !value.IsNull() && value.IsNumber() && !field->DisplayFormat.empty())
    cached->texts[index] = Qt(dataset::FormatFloat(field->DisplayFormat, value.AsFloat()));
  Changed();
}

std::vector<const GridView::CachedRecord*> GridView::AllRecords() const {
  std::vector<const CachedRecord*> all;
  for (const CachedRecord& record : records_) all.push_back(&record);
  return all;
}

std::vector<const GridView::CachedRecord*> GridView::RecordsOf(const Variant& masterKey) const {
  if (!master_) return AllRecords();
  std::vector<const CachedRecord*> below;
  for (const CachedRecord& record : records_)
    if (SameKey(ValueOf(record, detailKeyField_), masterKey)) below.push_back(&record);
  return below;
}

// --- expansion ---

QString GridView::ExpansionKey(const CachedRecord& record) const {
  const Variant key = KeyField.isEmpty() ? Variant() : ValueOf(record, KeyField);
  return key.IsNull() ? "#" + QString::number(record.bookmark.id) : Qt(key.AsText());
}

bool GridView::IsExpanded(const CachedRecord& record) const { return expanded_.count(ExpansionKey(record)) > 0; }

void GridView::SetExpanded(const CachedRecord& record, bool expanded, bool recursive) {
  if (expanded)
    expanded_.insert(ExpansionKey(record));
  else
    expanded_.erase(ExpansionKey(record));
  if (recursive)
    for (GridView* detail : details_)
      for (const CachedRecord* below : detail->RecordsOf(ValueOf(record, detail->masterKeyField_)))
        detail->SetExpanded(*below, expanded, true);
  Changed();
}

void GridView::SetGroupExpanded(const QString& key, bool expanded) {
  if (expanded)
    expandedGroups_.insert(key);
  else
    expandedGroups_.erase(key);
  Changed();
}

// --- focus, selection, deletion ---

GridRecord GridView::FocusedRecord() const {
  const dataset::DataSet* dataSet = DataSet();
  if (!dataSet || !dataSet->Active() || dataSet->State() == DataSetState::Insert) return {};
  const CachedRecord* record = Find(dataSet->GetBookmark());
  return record ? GridRecord(const_cast<GridView*>(this), record->bookmark) : GridRecord();
}

std::vector<GridRecord> GridView::SelectedRecords() const {
  const auto* table = dynamic_cast<const Part*>(grid_->FocusedTable());
  if (!table || table->View() != this) {
    const GridRecord focused = FocusedRecord();
    return focused.IsValid() ? std::vector<GridRecord>{focused} : std::vector<GridRecord>{};
  }
  return table->SelectedRecords();
}

void GridView::DeleteSelection() {
  // A form's delete button obeys the rights the grid was given, as Ctrl+Del does.
  if (grid_->ReadOnly() || !grid_->MayDelete()) dataset::Abort();
  std::vector<dataset::Bookmark> chosen;
  for (const GridRecord& record : SelectedRecords()) chosen.push_back(record.Bookmark());
  DeleteRecords(chosen);
}

void GridView::DeleteRecords(const std::vector<dataset::Bookmark>& records) {
  dataset::DataSet* dataSet = DataSet();
  if (!dataSet) return;
  for (const dataset::Bookmark& record : records) {
    if (!dataSet->BookmarkValid(record)) continue;
    dataSet->GotoBookmark(record);
    dataSet->Delete();
  }
}

bool GridView::FocusRecord(dataset::Bookmark record, const std::vector<GridRecord>& masters) {
  if (!Find(record)) return true;
  return dataset::DispatchEvent([&] {
    bool allow = true;
    if (OnCanFocusRecord) OnCanFocusRecord(*this, GridRecord(this, record), allow);
    if (!allow) dataset::Abort();
    for (const GridRecord& master : masters) {
      dataset::DataSet* masterSet = master.View()->DataSet();
      if (masterSet && masterSet->BookmarkValid(master.Bookmark()) && !(masterSet->GetBookmark() == master.Bookmark()))
        masterSet->GotoBookmark(master.Bookmark());
    }
    dataset::DataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->BookmarkValid(record)) return;
    if (dataSet->State() == DataSetState::Insert || !(dataSet->GetBookmark() == record)) {
      dataSet->CheckBrowseMode();
      dataSet->GotoBookmark(record);
    }
  });
}

// --- editing ---

bool GridView::ReadOnly() const { return readOnly_ || grid_->ReadOnly(); }

void GridView::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  Changed();
}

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
  const dataset::Field* field = dataSet->FindField(column->FieldName().toStdString());
  return field && !field->ReadOnly && field->Kind() == dataset::FieldKind::Data;
}

void GridView::InsertRecord(const Variant& masterKey, bool append) {
  dataset::DataSet* dataSet = DataSet();
  if (!CanInsert()) dataset::Abort();
  if (append)
    dataSet->Append();
  else
    dataSet->Insert();
  if (master_ && !detailKeyField_.isEmpty()) {
    dataset::Field& key = dataSet->FieldByName(detailKeyField_.toStdString());
    if (key.IsNull()) key.SetValue(masterKey);
  }
}

bool GridView::InsertingBlank() const {
  if (!inserting_) return false;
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
      if (dataSet->State() != DataSetState::Insert) {
        InsertRecord(masterKey, true);
        fromNewItemRow_ = true;
      }
    } else {
      if (!(dataSet->GetBookmark() == record) || dataSet->State() == DataSetState::Insert) {
        dataSet->CheckBrowseMode();
        dataSet->GotoBookmark(record);
      }
      if (dataSet->State() == DataSetState::Browse) dataSet->Edit();
    }
    QString text = value;
    if (column->Properties.UpperCase) text = text.toUpper();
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
    if (column->OnChange) column->OnChange(*column);
    if (column->OnEditValueChanged) column->OnEditValueChanged(*column);
    if (column->Properties.ImmediatePost) dataSet->Post();
  });
}

// --- grouping and summaries ---

std::vector<ViewColumn*> GridView::GroupingColumns() const {
  std::vector<ViewColumn*> grouping;
  for (ViewColumn* column : columns_)
    if (column->GroupIndex() >= 0) grouping.push_back(column);
  std::stable_sort(grouping.begin(), grouping.end(),
                   [](const ViewColumn* a, const ViewColumn* b) { return a->GroupIndex() < b->GroupIndex(); });
  return grouping;
}

int GridView::AddFooterSummary(const QString& fieldName, SummaryKind kind, const QString& format) {
  SummaryItem item;
  item.FieldName = fieldName;
  item.Kind = kind;
  item.Format = format;
  footerItems_.push_back(item);
  Changed();
  return static_cast<int>(footerItems_.size()) - 1;
}

int GridView::AddGroupSummary(SummaryItem item) {
  groupItems_.push_back(std::move(item));
  Changed();
  return static_cast<int>(groupItems_.size()) - 1;
}

Variant GridView::SummaryValue(const SummaryItem& item, const std::vector<const CachedRecord*>& records) const {
  if (item.Kind == SummaryKind::Count) {
    std::int64_t count = 0;
    for (const CachedRecord* record : records)
      if (item.FieldName.isEmpty() || !ValueOf(*record, item.FieldName).IsNull()) ++count;
    return Variant::Integer(count);
  }
  double sum = 0;
  bool any = false;
  for (const CachedRecord* record : records) {
    const Variant value = ValueOf(*record, item.FieldName);
    if (value.IsNull()) continue;
    sum += value.AsFloat();
    any = true;
  }
  return any ? Variant::Float(sum) : Variant();
}

QString GridView::SummaryText(const SummaryItem& item, const std::vector<const CachedRecord*>& records) const {
  const Variant value = SummaryValue(item, records);
  const QString format = !item.Format.isEmpty() ? item.Format : item.Kind == SummaryKind::Count ? ",0" : ",0.00";
  QString text = Qt(dataset::FormatFloat(format.toStdString(), value.IsNull() ? 0.0 : value.AsFloat()));
  if (item.OnGetText) item.OnGetText(value, text);
  return text;
}

Variant GridView::FooterSummaryValue(int index) const { return SummaryValue(FooterSummaryItem(index), AllRecords()); }

QString GridView::FooterSummaryText(int index) const { return SummaryText(FooterSummaryItem(index), AllRecords()); }

void GridView::WalkGroups(const std::vector<const CachedRecord*>& records, const GroupVisitor& visitor,
                          bool everyGroup) const {
  const std::vector<ViewColumn*> grouping = GroupingColumns();
  std::vector<const CachedRecord*> sorted = records;
  std::stable_sort(sorted.begin(), sorted.end(), [&](const CachedRecord* a, const CachedRecord* b) {
    for (const ViewColumn* column : grouping) {
      const Variant va = ValueOf(*a, column->FieldName());
      const Variant vb = ValueOf(*b, column->FieldName());
      if (VariantLess(va, vb)) return true;
      if (VariantLess(vb, va)) return false;
    }
    return false;
  });
  std::function<void(const std::vector<const CachedRecord*>&, std::size_t, const QString&, std::vector<Variant>)>
      walk = [&](const std::vector<const CachedRecord*>& members, std::size_t level, const QString& prefix,
                 std::vector<Variant> values) {
        if (level == grouping.size()) return visitor.Records(members);
        const ViewColumn* column = grouping[level];
        for (std::size_t start = 0; start < members.size();) {
          const Variant value = ValueOf(*members[start], column->FieldName());
          std::size_t end = start;
          while (end < members.size()) {
            const Variant other = ValueOf(*members[end], column->FieldName());
            if (VariantLess(value, other) || VariantLess(other, value)) break;
            ++end;
          }
          const std::vector<const CachedRecord*> run(members.begin() + static_cast<std::ptrdiff_t>(start),
                                                     members.begin() + static_cast<std::ptrdiff_t>(end));
          GridGroup group;
          group.Level = static_cast<int>(level);
          group.Values = values;
          group.Values.push_back(value);
          group.RecordCount = static_cast<int>(run.size());
          QStringList summaries;
          for (const SummaryItem& item : groupItems_) {
            group.Summaries.push_back(SummaryValue(item, run));
            if (item.Position == SummaryPosition::GroupRow) summaries << SummaryText(item, run);
          }
          group.Text = column->Caption() + " : " + TextOf(*run.front(), column);
          if (!summaries.isEmpty()) group.Text += " (" + summaries.join(", ") + ")";
          const QString key = prefix + QChar(0x1F) + TextOf(*run.front(), column);
          group.Expanded = GroupExpanded(key);
          visitor.Group(group, key, run);
          if (group.Expanded || everyGroup) walk(run, level + 1, key, group.Values);
          visitor.GroupEnd(group, key, run);
          start = end;
        }
      };
  walk(sorted, 0, QString(), {});
}

std::vector<GridGroup> GridView::Groups() const {
  std::vector<GridGroup> groups;
  GroupVisitor visitor;
  visitor.Group = [&](const GridGroup& group, const QString&, const std::vector<const CachedRecord*>&) {
    groups.push_back(group);
  };
  WalkGroups(AllRecords(), visitor, true);
  return groups;
}

void GridView::FullExpand() {
  GroupVisitor visitor;
  visitor.Group = [&](const GridGroup&, const QString& key, const std::vector<const CachedRecord*>&) {
    expandedGroups_.insert(key);
  };
  WalkGroups(AllRecords(), visitor, true);
  Changed();
}

void GridView::FullCollapse() {
  expandedGroups_.clear();
  Changed();
}

// --- updates ---

void GridView::BeginUpdate() { ++updating_; }

void GridView::EndUpdate() {
  if (updating_ > 0 && --updating_ == 0) Changed();
}

void GridView::Changed() {
  if (updating_ == 0 && grid_) grid_->ScheduleRefresh();
}

void GridView::RegisterTable(ViewTable* table, Part* part) {
  tables_.push_back(table);
  parts_.push_back(part);
}

void GridView::UnregisterTable(ViewTable* table) {
  const auto found = std::find(tables_.begin(), tables_.end(), table);
  if (found == tables_.end()) return;
  parts_.erase(parts_.begin() + (found - tables_.begin()));
  tables_.erase(found);
}

}  // namespace duvka::ui
