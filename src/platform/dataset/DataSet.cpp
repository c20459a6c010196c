// Opening and closing, fields and their values, calculated fields, data links.
#include "platform/dataset/DataSet.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/dataset/DataSetSupport.h"
#include "platform/dataset/Errors.h"

namespace duvka::dataset {

using detail::Editing;
using detail::SameName;
using detail::ValuesOverride;

DataSet::DataSet(std::string name) : name_(std::move(name)) {}

// Close is not called: the descendant part is already destroyed, so its CloseCursor override could
// not be reached from here, and no close event fires.
DataSet::~DataSet() = default;

std::string DataSet::Named(const std::string& message) const {
  return name_.empty() ? message : name_ + ": " + message;
}

void DataSet::Error(const std::string& message) const { throw EDataSetState(Named(message)); }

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
    // Raises when a declared data field has no column. The state is still Inactive then, so the
    // cursor is closed here, as Close would return at once.
    BindFields(columns);
  } catch (...) {
    CloseCursor();
    throw;
  }
  records_.clear();
  allFetched_ = false;
  nextId_ = 1;
  refusal_ = AnotherUsersChange::None;
  modified_ = false;
  SetState(DataSetState::Browse);
  MoveTo(NextVisible(-1));
  bof_ = true;
  // With no visible record current_ is below zero, so the dataset opens at both Bof and Eof.
  eof_ = current_ < 0;
  Fire(AfterOpen);
  Fire(AfterScroll);
  Notify(DataEvent::DataSetChanged);
}

void DataSet::Close() {
  if (!Active()) return;
  Fire(BeforeClose);
  // Assigned directly rather than through SetState, so links hear nothing until the records are
  // gone and the closing DataSetChanged is sent.
  state_ = DataSetState::Inactive;
  CloseCursor();
  records_.clear();
  refusal_ = AnotherUsersChange::None;
  current_ = -1;
  bof_ = eof_ = true;
  modified_ = false;
  // Destroys the fields that were not declared through AddField; a reference to one of them must
  // not be kept across Close.
  std::erase_if(fields_, [](const std::unique_ptr<Field>& f) { return !f->persistent_; });
  Fire(AfterClose);
  Notify(DataEvent::DataSetChanged);
}

// Puts the data fields in column order with the calculated ones after them, so that a field's
// index is also the position of its value in a row. Columns A and B with declared fields T
// (calculated) and B give A, B, T. The declared fields are checked before any is moved, so a
// failure leaves fields_ intact.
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
    // Entries already moved into bound are null, hence the test on f; a second column of the same
    // name therefore gets a new field.
    auto declared = std::find_if(fields_.begin(), fields_.end(), [&](const std::unique_ptr<Field>& f) {
      return f && f->kind_ == FieldKind::Data && SameName(f->name_, column.name);
    });
    if (declared != fields_.end()) {
      bound.push_back(std::move(*declared));
    } else {
      bound.push_back(std::make_unique<Field>(*this, column.name, column.type, column.size, FieldKind::Data));
    }
    bound.back()->precision_ = column.precision;
    bound.back()->scale_ = column.scale;
  }
  for (auto& field : fields_) {
    if (field) bound.push_back(std::move(field));
  }
  fields_ = std::move(bound);
}

// ---- fields

Field& DataSet::AddField(std::string name, FieldType type, int size, FieldKind kind) {
  // Adding a field while open would leave the rows already held without a slot for it, since
  // values are found by field index.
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

namespace {
std::string CaptionKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}
}  // namespace

void DataSet::KnowCaption(std::string_view name, const std::string& caption) {
  if (!caption.empty()) captions_.try_emplace(CaptionKey(name), caption);
}

bool DataSet::FirstToldUnreadable(std::string_view name, const std::string& stored, const std::string& expected) {
  // emplace reports true only when this name, stored and expected combination was not in the set;
  // Open and Close leave the set alone.
  return toldUnreadable_.emplace(CaptionKey(name), stored, expected).second;
}

void DataSet::KnowLabel(std::string_view name, const std::string& label) {
  // Overwrites what is there, while try_emplace in KnowCaption yields to it, so the label wins in
  // whichever order the two are told.
  if (!label.empty()) captions_.insert_or_assign(CaptionKey(name), label);
}

std::string DataSet::KnownCaption(std::string_view name) const {
  const auto known = captions_.find(CaptionKey(name));
  return known == captions_.end() ? std::string() : known->second;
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

// The order of the tests matters: values put in place come first, so a handler filling a row reads
// that row and not the edit buffer or the current record. An index past the end of a plain row
// gives an empty value.
Variant DataSet::ActiveValue(int index) const {
  const auto at = static_cast<std::size_t>(index);
  if (index < 0) return {};
  if (valuesOverride_.values) return at < valuesOverride_.values->size() ? (*valuesOverride_.values)[at] : Variant{};
  if (valuesOverride_.packed) return valuesOverride_.packed->At(at);
  if (Editing(state_)) return at < editValues_.size() ? editValues_[at] : Variant{};
  if (current_ >= 0) return records_[current_].values.At(at);
  return {};
}

const DataSet::Record* DataSet::CurrentRecord() const {
  return current_ >= 0 ? &records_[current_] : nullptr;
}

void DataSet::SetFieldValue(Field& field, Variant value) {
  const int index = field.Index();
  // Reached from OnCalcFields: the value goes straight into the row being filled, with no
  // validation, modified mark or change event.
  if (state_ == DataSetState::CalcFields) {
    if (field.kind_ != FieldKind::Calculated) Error("Field '" + field.DisplayLabel() + "' cannot be modified");
    (*valuesOverride_.values)[index] = std::move(value);
    return;
  }
  if (!Editing(state_)) Error("Dataset not in edit or insert mode");
  Variant& slot = editValues_[index];
  if (field.OnValidate) {
    // The new value is stored before OnValidate runs, so the handler reads it through the field;
    // if it raises, the previous value returns and modified_ is not touched.
    Variant previous = std::exchange(slot, std::move(value));
    try {
      field.OnValidate(field);
    } catch (...) {
      editValues_[index] = std::move(previous);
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
  // Runs before OnChange and the links, so both see calculated fields that match the new value.
  if (field.kind_ == FieldKind::Data) CalculateFields(editValues_);
  if (field.OnChange) field.OnChange(field);
  Notify(DataEvent::RecordChanged);
}

Variant DataSet::OldValueOf(const Field& field) const {
  const int index = field.Index();
  if (state_ == DataSetState::Insert) return {};
  const Record* record = CurrentRecord();
  if (!record) return {};
  // Values kept from before a posted change win even during a further edit: with 5 in oldValues
  // and 7 in editOldValues_, the answer is 5.
  if (!record->oldValues.Empty()) return record->oldValues.At(index);
  if (state_ == DataSetState::Edit) return editOldValues_[index];
  return record->values.At(index);
}

bool DataSet::BlobModified(const Field& field) const {
  return Editing(state_) && blobModified_[field.Index()];
}

Variant DataSet::FieldValueOf(const Record& record, const Field& field, bool old) const {
  const int index = field.Index();
  if (!old) return record.values.At(index);
  if (!record.oldValues.Empty()) return record.oldValues.At(index);
  // Without kept old values, an inserted record has no earlier value, while for others the present
  // value is the old one.
  return record.status == UpdateStatus::Inserted ? Variant{} : record.values.At(index);
}

bool DataSet::HasCalculatedFields() const {
  return OnCalcFields && std::any_of(fields_.begin(), fields_.end(), [](const std::unique_ptr<Field>& field) {
           return field->kind_ == FieldKind::Calculated;
         });
}

void DataSet::Recalculate(Record& record) {
  if (!HasCalculatedFields()) return;
  std::vector<Variant> values = record.values.Unpacked();
  // A row from the source may cover the columns alone; the calculated fields need slots behind
  // them.
  values.resize(fields_.size());
  CalculateFields(values);
  record.values = PackedRow(values);
}

void DataSet::CalculateFields(std::vector<Variant>& values) {
  if (!HasCalculatedFields()) return;
  // Cleared first, so a field the handler leaves unset is empty rather than holding its former
  // result.
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i]->kind_ == FieldKind::Calculated) values[i] = Variant{};
  ValuesOverride override(valuesOverride_, values);
  // In this state SetFieldValue accepts only calculated fields. It is set and restored without
  // SetState, so links hear no StateChanged, and it is restored also when the handler raises.
  const DataSetState saved = std::exchange(state_, DataSetState::CalcFields);
  try {
    OnCalcFields(*this);
  } catch (...) {
    state_ = saved;
    throw;
  }
  state_ = saved;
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
  // Calls nest: after two DisableControls only the second EnableControls notifies. However many
  // events were held back, and of whatever kind, one DataSetChanged stands for them.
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
  // Iterates over a copy, so a link may add or remove links while it is called; one removed during
  // the round is still called in that round.
  const auto links = dataLinks_;
  for (const auto& link : links) link.second(event);
}

}  // namespace duvka::dataset
