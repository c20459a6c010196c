#include "platform/dataset/DataSet.h"

#include <algorithm>
#include <strings.h>
#include <utility>

#include "platform/dataset/Errors.h"

namespace duvka::dataset {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool Editing(DataSetState state) { return state == DataSetState::Edit || state == DataSetState::Insert; }

// Reads and writes go to `values` while the object lives.
class ValuesOverride {
 public:
  ValuesOverride(std::vector<Variant>*& slot, std::vector<Variant>& values)
      : slot_(slot), saved_(slot) {
    slot_ = &values;
  }
  ~ValuesOverride() { slot_ = saved_; }
  ValuesOverride(const ValuesOverride&) = delete;
  ValuesOverride& operator=(const ValuesOverride&) = delete;

 private:
  std::vector<Variant>*& slot_;
  std::vector<Variant>* saved_;
};

}  // namespace

DataSet::DataSet(std::string name) : name_(std::move(name)) {}

DataSet::~DataSet() = default;

void DataSet::Error(const std::string& message) const {
  throw EDatabaseError(name_.empty() ? message : name_ + ": " + message);
}

void DataSet::CheckActive() const {
  if (!Active()) Error("Cannot perform this operation on a closed dataset");
}

void DataSet::Fire(const Event& event) {
  if (event) event(*this);
}

// ---- opening and closing

void DataSet::Open() {
  if (Active()) return;
  Fire(BeforeOpen);
  const std::vector<ColumnDef> columns = OpenCursor();
  try {
    BindFields(columns);
  } catch (...) {
    CloseCursor();
    throw;
  }
  records_.clear();
  allFetched_ = false;
  nextId_ = 1;
  modified_ = false;
  SetState(DataSetState::Browse);
  MoveTo(NextVisible(-1));
  bof_ = true;
  eof_ = current_ < 0;
  Fire(AfterOpen);
  Fire(AfterScroll);
  Notify(DataEvent::DataSetChanged);
}

void DataSet::Close() {
  if (!Active()) return;
  Fire(BeforeClose);
  state_ = DataSetState::Inactive;
  CloseCursor();
  records_.clear();
  current_ = -1;
  bof_ = eof_ = true;
  modified_ = false;
  std::erase_if(fields_, [](const std::unique_ptr<Field>& f) { return !f->persistent_; });
  Fire(AfterClose);
  Notify(DataEvent::DataSetChanged);
}

void DataSet::BindFields(const std::vector<ColumnDef>& columns) {
  for (const auto& field : fields_) {
    if (field->kind_ != FieldKind::Data) continue;
    const bool found = std::any_of(columns.begin(), columns.end(), [&](const ColumnDef& c) {
      return SameName(c.name, field->name_);
    });
    if (!found) Error("Field '" + field->name_ + "' not found");
  }
  std::vector<std::unique_ptr<Field>> bound;
  for (const ColumnDef& column : columns) {
    auto declared = std::find_if(fields_.begin(), fields_.end(), [&](const std::unique_ptr<Field>& f) {
      return f && f->kind_ == FieldKind::Data && SameName(f->name_, column.name);
    });
    if (declared != fields_.end()) {
      bound.push_back(std::move(*declared));
    } else {
      bound.push_back(std::make_unique<Field>(*this, column.name, column.type, column.size, FieldKind::Data));
    }
  }
  for (auto& field : fields_) {
    if (field) bound.push_back(std::move(field));
  }
  fields_ = std::move(bound);
}

// ---- fields

Field& DataSet::AddField(std::string name, FieldType type, int size, FieldKind kind) {
  if (Active()) Error("Cannot perform this operation on an open dataset");
  if (FindField(name)) Error("Duplicate field name '" + name + "'");
  fields_.push_back(std::make_unique<Field>(*this, std::move(name), type, size, kind));
  fields_.back()->persistent_ = true;
  return *fields_.back();
}

Field* DataSet::FindField(std::string_view name) const {
  for (const auto& field : fields_) {
    if (SameName(field->name_, name)) return field.get();
  }
  return nullptr;
}

Field& DataSet::FieldByName(std::string_view name) const {
  Field* field = FindField(name);
  if (!field) Error("Field '" + std::string(name) + "' not found");
  return *field;
}

Field& DataSet::Fields(int index) const {
  if (index < 0 || index >= FieldCount()) Error("List index out of bounds (" + std::to_string(index) + ")");
  return *fields_[index];
}

std::vector<Variant>& DataSet::ActiveValues() {
  static std::vector<Variant> none;
  if (valuesOverride_) return *valuesOverride_;
  if (Editing(state_)) return editBuffer_.values;
  if (current_ >= 0) return records_[current_].values;
  none.clear();
  return none;
}

const std::vector<Variant>& DataSet::ActiveValues() const {
  return const_cast<DataSet*>(this)->ActiveValues();
}

const DataSet::Record* DataSet::CurrentRecord() const {
  return current_ >= 0 ? &records_[current_] : nullptr;
}

void DataSet::SetFieldValue(Field& field, Variant value) {
  const int index = field.Index();
  if (state_ == DataSetState::CalcFields) {
    if (field.kind_ != FieldKind::Calculated) Error("Field '" + field.DisplayLabel() + "' cannot be modified");
    (*valuesOverride_)[index] = std::move(value);
    return;
  }
  if (!Editing(state_)) Error("Dataset not in edit or insert mode");
  Variant& slot = editBuffer_.values[index];
  if (field.OnValidate) {
    Variant previous = std::exchange(slot, std::move(value));
    try {
      field.OnValidate(field);
    } catch (...) {
      editBuffer_.values[index] = std::move(previous);
      throw;
    }
  } else {
    slot = std::move(value);
  }
  modified_ = true;
  if (field.type_ == FieldType::Blob || field.type_ == FieldType::Memo) blobModified_[index] = true;
  FieldChanged(field);
}

void DataSet::FieldChanged(Field& field) {
  if (field.kind_ == FieldKind::Data) CalculateFields(editBuffer_.values);
  if (field.OnChange) field.OnChange(field);
  Notify(DataEvent::RecordChanged);
}

Variant DataSet::OldValueOf(const Field& field) const {
  const int index = field.Index();
  if (state_ == DataSetState::Insert) return {};
  const Record* record = CurrentRecord();
  if (!record) return {};
  if (!record->oldValues.empty()) return record->oldValues[index];
  if (state_ == DataSetState::Edit) return editOldValues_[index];
  return record->values[index];
}

bool DataSet::BlobModified(const Field& field) const {
  return Editing(state_) && blobModified_[field.Index()];
}

Variant DataSet::FieldValueOf(const Record& record, const Field& field, bool old) const {
  const int index = field.Index();
  if (!old) return record.values[index];
  if (!record.oldValues.empty()) return record.oldValues[index];
  return record.status == UpdateStatus::Inserted ? Variant{} : record.values[index];
}

void DataSet::CalculateFields(std::vector<Variant>& values) {
  if (!OnCalcFields) return;
  bool anyCalculated = false;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i]->kind_ == FieldKind::Calculated) {
      values[i] = Variant{};
      anyCalculated = true;
    }
  }
  if (!anyCalculated) return;
  ValuesOverride override(valuesOverride_, values);
  const DataSetState saved = std::exchange(state_, DataSetState::CalcFields);
  try {
    OnCalcFields(*this);
  } catch (...) {
    state_ = saved;
    throw;
  }
  state_ = saved;
}

// ---- records and the cursor

bool DataSet::FetchOne() {
  if (allFetched_) return false;
  Record record;
  if (!FetchRow(record.values)) {
    allFetched_ = true;
    return false;
  }
  record.id = nextId_++;
  record.values.resize(fields_.size());
  records_.push_back(std::move(record));
  return true;
}

void DataSet::FetchAll() {
  while (FetchOne()) {
  }
}

bool DataSet::Visible(Record& record) {
  if (record.status == UpdateStatus::Deleted) return false;
  if (!filtered_ || (filterExpression_.Empty() && !OnFilterRecord)) return true;
  ValuesOverride override(valuesOverride_, record.values);
  if (!filterExpression_.Matches(*this)) return false;
  return !OnFilterRecord || OnFilterRecord(*this);
}

int DataSet::NextVisible(int from) {
  for (int i = from + 1;; ++i) {
    if (i >= static_cast<int>(records_.size()) && !FetchOne()) return -1;
    if (Visible(records_[i])) return i;
  }
}

int DataSet::PriorVisible(int from) {
  for (int i = std::min(from, static_cast<int>(records_.size())) - 1; i >= 0; --i) {
    if (Visible(records_[i])) return i;
  }
  return -1;
}

void DataSet::MoveTo(int index) {
  current_ = index;
  if (index >= 0) CalculateFields(records_[index].values);
}

int DataSet::IndexOfId(std::uint64_t id) {
  for (int i = 0;; ++i) {
    if (i >= static_cast<int>(records_.size()) && !FetchOne()) return -1;
    if (records_[i].id == id) return i;
  }
}

void DataSet::Reposition(std::uint64_t id, int fallback) {
  const int index = id ? IndexOfId(id) : -1;
  if (index >= 0 && Visible(records_[index])) {
    MoveTo(index);
  } else {
    int next = NextVisible(std::max(fallback, 0) - 1);
    MoveTo(next >= 0 ? next : PriorVisible(static_cast<int>(records_.size())));
  }
  bof_ = current_ < 0;
  eof_ = current_ < 0;
}

void DataSet::ClearRecords() {
  records_.clear();
  current_ = -1;
  bof_ = eof_ = true;
  Notify(DataEvent::DataSetChanged);
}

void DataSet::First() {
  CheckActive();
  CheckBrowseMode();
  Fire(BeforeScroll);
  MoveTo(NextVisible(-1));
  bof_ = true;
  eof_ = current_ < 0;
  Fire(AfterScroll);
  Notify(DataEvent::Scrolled);
}

void DataSet::Last() {
  CheckActive();
  CheckBrowseMode();
  Fire(BeforeScroll);
  FetchAll();
  MoveTo(PriorVisible(static_cast<int>(records_.size())));
  eof_ = true;
  bof_ = current_ < 0;
  Fire(AfterScroll);
  Notify(DataEvent::Scrolled);
}

void DataSet::Next() { MoveBy(1); }
void DataSet::Prior() { MoveBy(-1); }

int DataSet::MoveBy(int distance) {
  CheckActive();
  CheckBrowseMode();
  Fire(BeforeScroll);
  int moved = 0;
  if (current_ >= 0) {
    bof_ = eof_ = false;
    for (; moved < distance; ++moved) {
      const int next = NextVisible(current_);
      if (next < 0) {
        eof_ = true;
        break;
      }
      current_ = next;
    }
    for (; moved > distance; --moved) {
      const int prior = PriorVisible(current_);
      if (prior < 0) {
        bof_ = true;
        break;
      }
      current_ = prior;
    }
    MoveTo(current_);
  }
  Fire(AfterScroll);
  Notify(DataEvent::Scrolled);
  return moved;
}

int DataSet::RecNo() const {
  if (!Active()) return 0;
  auto& self = const_cast<DataSet&>(*this);
  const int upTo = state_ == DataSetState::Insert ? insertAt_ : current_ + 1;
  int count = 0;
  for (int i = 0; i < upTo && i < static_cast<int>(records_.size()); ++i) {
    if (self.Visible(self.records_[i])) ++count;
  }
  return state_ == DataSetState::Insert ? count + 1 : count;
}

void DataSet::SetRecNo(int recNo) {
  First();
  MoveBy(recNo - 1);
}

int DataSet::RecordCount() {
  CheckActive();
  FetchAll();
  return static_cast<int>(std::count_if(records_.begin(), records_.end(), [&](Record& r) { return Visible(r); }));
}

bool DataSet::IsEmpty() {
  CheckActive();
  return state_ != DataSetState::Insert && NextVisible(-1) < 0;
}

bool DataSet::Locate(std::string_view fieldNames, const std::vector<Variant>& values, LocateOptions options) {
  CheckActive();
  std::vector<Field*> fields;
  while (!fieldNames.empty()) {
    const auto end = fieldNames.find(';');
    std::string_view name = fieldNames.substr(0, end);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    fields.push_back(&FieldByName(name));
    fieldNames = end == std::string_view::npos ? std::string_view{} : fieldNames.substr(end + 1);
  }
  if (fields.size() != values.size()) Error("Locate needs one value per field");
  CheckBrowseMode();
  const bool caseInsensitive = options & loCaseInsensitive;
  for (int i = NextVisible(-1); i >= 0; i = NextVisible(i)) {
    ValuesOverride override(valuesOverride_, records_[i].values);
    bool match = true;
    for (std::size_t k = 0; k < fields.size() && match; ++k) {
      const Field& field = *fields[k];
      const Variant own = field.Value();
      if ((options & loPartialKey) && !values[k].IsNull() && !IsNumericType(field.DataType()) &&
          !IsDateType(field.DataType())) {
        const std::string text = field.AsString();
        const std::string wanted = values[k].AsText();
        match = text.size() >= wanted.size() &&
                (caseInsensitive ? strncasecmp(text.data(), wanted.data(), wanted.size()) == 0
                                 : text.compare(0, wanted.size(), wanted) == 0);
      } else {
        const Variant wanted = values[k].IsNull() ? Variant{} : field.Converted(values[k]);
        match = CompareFieldValues(field, own, wanted, caseInsensitive) == 0;
      }
    }
    if (match) {
      Fire(BeforeScroll);
      MoveTo(i);
      bof_ = eof_ = false;
      Fire(AfterScroll);
      Notify(DataEvent::Scrolled);
      return true;
    }
  }
  return false;
}

Bookmark DataSet::GetBookmark() const {
  const Record* record = CurrentRecord();
  return Bookmark{record ? record->id : 0};
}

bool DataSet::BookmarkValid(const Bookmark& bookmark) {
  if (!Active() || bookmark.id == 0) return false;
  const int index = IndexOfId(bookmark.id);
  return index >= 0 && Visible(records_[index]);
}

void DataSet::GotoBookmark(const Bookmark& bookmark) {
  CheckActive();
  CheckBrowseMode();
  if (!BookmarkValid(bookmark)) Error("Record not found");
  Fire(BeforeScroll);
  MoveTo(IndexOfId(bookmark.id));
  bof_ = eof_ = false;
  Fire(AfterScroll);
  Notify(DataEvent::Scrolled);
}

void DataSet::SetFilter(std::string filter) {
  filterExpression_ = FilterExpression(filter);
  filter_ = std::move(filter);
  if (Active() && filtered_) First();
}

void DataSet::SetFiltered(bool filtered) {
  if (filtered_ == filtered) return;
  if (Active()) CheckBrowseMode();
  filtered_ = filtered;
  if (Active()) First();
}

// ---- editing

void DataSet::Insert() { BeginInsert(false); }
void DataSet::Append() { BeginInsert(true); }

void DataSet::BeginInsert(bool append) {
  CheckActive();
  CheckBrowseMode();
  Fire(BeforeInsert);
  Fire(BeforeScroll);
  if (append || current_ < 0) FetchAll();
  insertAt_ = append || current_ < 0 ? static_cast<int>(records_.size()) : current_;
  editBuffer_ = Record{};
  editBuffer_.status = UpdateStatus::Inserted;
  editBuffer_.values.assign(fields_.size(), Variant{});
  editOldValues_.assign(fields_.size(), Variant{});
  blobModified_.assign(fields_.size(), false);
  modified_ = false;
  SetState(DataSetState::Insert);
  try {
    Fire(OnNewRecord);
    CalculateFields(editBuffer_.values);
  } catch (...) {
    SetState(DataSetState::Browse);
    modified_ = false;
    throw;
  }
  Fire(AfterInsert);
  Fire(AfterScroll);
  Notify(DataEvent::DataSetChanged);
}

void DataSet::Edit() {
  CheckActive();
  if (Editing(state_)) return;
  if (current_ < 0) {
    Insert();
    return;
  }
  Fire(BeforeEdit);
  editBuffer_ = records_[current_];
  editOldValues_ = records_[current_].values;
  blobModified_.assign(fields_.size(), false);
  modified_ = false;
  SetState(DataSetState::Edit);
  Fire(AfterEdit);
}

void DataSet::Post() {
  CheckActive();
  if (!Editing(state_)) return;
  Fire(BeforePost);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const Field& field = *fields_[i];
    if (field.Required && field.kind_ == FieldKind::Data && editBuffer_.values[i].IsNull()) {
      Error("Field '" + field.DisplayLabel() + "' must have a value");
    }
  }
  if (!CachedUpdates) FetchAll();
  Record record = editBuffer_;
  if (state_ == DataSetState::Insert) {
    if (!CachedUpdates) {
      ApplyNow(record, UpdateKind::Insert);
      record.status = UpdateStatus::Unmodified;
    }
    record.id = nextId_++;
    records_.insert(records_.begin() + insertAt_, std::move(record));
    current_ = insertAt_;
  } else {
    Record& stored = records_[current_];
    if (stored.status == UpdateStatus::Unmodified) {
      record.oldValues = editOldValues_;
      record.status = UpdateStatus::Modified;
    }
    if (!CachedUpdates) {
      ApplyNow(record, UpdateKind::Modify);
      record.status = UpdateStatus::Unmodified;
      record.oldValues.clear();
    }
    stored = std::move(record);
  }
  modified_ = false;
  SetState(DataSetState::Browse);
  bof_ = eof_ = false;
  MoveTo(current_);
  Fire(AfterPost);
  Notify(DataEvent::DataSetChanged);
}

void DataSet::Cancel() {
  CheckActive();
  if (!Editing(state_)) return;
  Fire(BeforeCancel);
  const bool inserting = state_ == DataSetState::Insert;
  modified_ = false;
  SetState(DataSetState::Browse);
  if (current_ >= 0) MoveTo(current_);
  Fire(AfterCancel);
  if (inserting) Fire(AfterScroll);
  Notify(DataEvent::DataSetChanged);
}

void DataSet::Delete() {
  CheckActive();
  if (state_ == DataSetState::Insert) {
    Cancel();
    return;
  }
  if (current_ < 0) Error("Cannot perform this operation on an empty dataset");
  if (state_ == DataSetState::Edit) {
    modified_ = false;
    SetState(DataSetState::Browse);
  }
  Fire(BeforeDelete);
  Fire(BeforeScroll);
  if (!CachedUpdates) FetchAll();
  Record& record = records_[current_];
  const int position = current_;
  if (!CachedUpdates) ApplyNow(record, UpdateKind::Delete);
  if (!CachedUpdates || record.status == UpdateStatus::Inserted) {
    records_.erase(records_.begin() + position);
  } else {
    if (record.status == UpdateStatus::Unmodified) record.oldValues = record.values;
    record.status = UpdateStatus::Deleted;
  }
  Reposition(0, position);
  if (current_ >= 0) bof_ = eof_ = false;
  Fire(AfterDelete);
  Fire(AfterScroll);
  Notify(DataEvent::DataSetChanged);
}

void DataSet::CheckBrowseMode() {
  CheckActive();
  if (!Editing(state_)) return;
  if (modified_) Post(); else Cancel();
}

void DataSet::ApplyNow(const Record&, UpdateKind) {}

// ---- the cache of changes

bool DataSet::UpdatesPending() const {
  return std::any_of(records_.begin(), records_.end(),
                     [](const Record& r) { return r.status != UpdateStatus::Unmodified; });
}

UpdateStatus DataSet::GetUpdateStatus() const {
  if (state_ == DataSetState::Insert) return UpdateStatus::Inserted;
  const Record* record = CurrentRecord();
  return record ? record->status : UpdateStatus::Unmodified;
}

std::vector<DataSet::Record*> DataSet::ChangedRecords() {
  std::vector<Record*> changed;
  for (Record& record : records_) {
    if (record.status != UpdateStatus::Unmodified) changed.push_back(&record);
  }
  return changed;
}

void DataSet::CommitUpdates() {
  if (!Active()) return;
  const std::uint64_t id = GetBookmark().id;
  const int position = current_;
  std::erase_if(records_, [](const Record& r) { return r.status == UpdateStatus::Deleted; });
  for (Record& record : records_) {
    record.status = UpdateStatus::Unmodified;
    record.oldValues.clear();
    record.updateError.clear();
  }
  Reposition(id, position);
}

void DataSet::CancelUpdates() {
  if (!Active()) return;
  Cancel();
  const std::uint64_t id = GetBookmark().id;
  const int position = current_;
  std::erase_if(records_, [](const Record& r) { return r.status == UpdateStatus::Inserted; });
  for (Record& record : records_) {
    if (record.status == UpdateStatus::Unmodified) continue;
    record.values = std::move(record.oldValues);
    record.oldValues.clear();
    record.status = UpdateStatus::Unmodified;
    record.updateError.clear();
  }
  Reposition(id, position);
  Notify(DataEvent::DataSetChanged);
}

void DataSet::RevertRecord() {
  CheckActive();
  Cancel();
  if (current_ < 0) return;
  Record& record = records_[current_];
  const int position = current_;
  if (record.status == UpdateStatus::Inserted) {
    records_.erase(records_.begin() + position);
    Reposition(0, position);
  } else if (record.status == UpdateStatus::Modified) {
    record.values = std::move(record.oldValues);
    record.oldValues.clear();
    record.status = UpdateStatus::Unmodified;
    MoveTo(position);
  }
  Notify(DataEvent::DataSetChanged);
}

// ---- data-aware controls

void DataSet::SetState(DataSetState state) {
  state_ = state;
  Notify(DataEvent::StateChanged);
}

int DataSet::AddDataLink(std::function<void(DataEvent)> link) {
  dataLinks_.emplace_back(nextLinkId_, std::move(link));
  return nextLinkId_++;
}

void DataSet::RemoveDataLink(int id) {
  std::erase_if(dataLinks_, [id](const auto& link) { return link.first == id; });
}

void DataSet::DisableControls() { ++controlsDisabled_; }

void DataSet::EnableControls() {
  if (controlsDisabled_ == 0) return;
  if (--controlsDisabled_ == 0 && std::exchange(changedWhileDisabled_, false)) {
    Notify(DataEvent::DataSetChanged);
  }
}

void DataSet::Notify(DataEvent event) {
  if (controlsDisabled_ > 0) {
    changedWhileDisabled_ = true;
    return;
  }
  if (dataLinks_.empty()) return;
  const auto links = dataLinks_;
  for (const auto& link : links) link.second(event);
}

}  // namespace duvka::dataset
