// Insert, Edit, Post, Cancel and Delete.
#include "platform/dataset/DataSet.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/dataset/DataSetSupport.h"
#include "platform/dataset/Errors.h"

namespace duvka::dataset {

using detail::Editing;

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
  editValues_.assign(fields_.size(), Variant{});
  editOldValues_.assign(fields_.size(), Variant{});
  blobModified_.assign(fields_.size(), false);
  modified_ = false;
  SetState(DataSetState::Insert);
  try {
    Fire(OnNewRecord);
    CalculateFields(editValues_);
  } catch (...) {
    SetState(DataSetState::Browse);
    modified_ = false;
    throw;
  }
  Fire(AfterInsert);
  // What OnNewRecord and AfterInsert put into a new record are its defaults:
  // a new record no one touched since is dropped, never posted, when the
  // cursor leaves it (CheckBrowseMode), as a grid's untouched new row is.
  modified_ = false;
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
  const Record& stored = records_[current_];
  editBuffer_ = Record{stored.id, PackedRow{}, stored.oldValues, stored.status, stored.updateError};
  editOldValues_ = stored.values.Unpacked();
  editOldValues_.resize(fields_.size());
  editValues_ = editOldValues_;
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
    if (field.Required && field.kind_ == FieldKind::Data && editValues_[i].IsNull()) {
      throw EDatabaseError(Named("Field '" + field.DisplayLabel() + "' must have a value"));
    }
  }
  if (!CachedUpdates) ReadBeforeWriting();
  Record record = editBuffer_;
  record.values = PackedRow(editValues_);
  const DataSetState posted = state_;
  std::optional<Record> before;
  if (posted == DataSetState::Edit) before = records_[current_];
  if (posted == DataSetState::Insert) {
    if (!CachedUpdates) {
      ApplyNow(record, UpdateKind::Insert);
      record.status = UpdateStatus::Unmodified;
    }
    record.id = nextId_++;
    records_.insert(records_.begin() + insertAt_, std::move(record));
    current_ = insertAt_;
  } else {
    Record& stored = records_[current_];
    // A post that changed nothing leaves nothing to apply.
    const bool changed = editValues_ != editOldValues_ || std::ranges::find(blobModified_, true) != blobModified_.end();
    if (stored.status == UpdateStatus::Unmodified && changed) {
      record.oldValues = PackedRow(editOldValues_);
      record.status = UpdateStatus::Modified;
    }
    if (!CachedUpdates) {
      ApplyNow(record, UpdateKind::Modify);
      record.status = UpdateStatus::Unmodified;
      record.oldValues = PackedRow{};
    }
    stored = std::move(record);
  }
  modified_ = false;
  SetState(DataSetState::Browse);
  bof_ = eof_ = false;
  MoveTo(current_);
  const std::uint64_t id = records_[current_].id;
  try {
    Fire(AfterPost);
  } catch (...) {
    ResumeRefusedPost(id, posted, before);
    throw;
  }
  Notify(DataEvent::DataSetChanged);
}

// The post's write was refused (a cached change written at once): the
// record is back as it was before the post (a new one out of the records)
// and in editing again with what was typed, as a post its own checks refuse
// leaves it: the user corrects it, or Esc drops it and the grid shows what
// is stored. A change the handler did write stays written.
void DataSet::ResumeRefusedPost(std::uint64_t id, DataSetState posted, const std::optional<Record>& before) {
  const int index = IndexOfId(id);
  if (index < 0 || records_[index].status == UpdateStatus::Unmodified) return;
  if (before) {
    records_[index] = *before;
    MoveTo(index);
  } else {
    records_.erase(records_.begin() + index);
    insertAt_ = index;
    MoveTo(std::min(index, static_cast<int>(records_.size()) - 1));
  }
  bof_ = eof_ = false;
  modified_ = true;
  SetState(posted);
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
  if (!CachedUpdates) ReadBeforeWriting();
  Record& record = records_[current_];
  const int position = current_;
  const std::uint64_t id = record.id;
  const UpdateStatus status = record.status;
  if (!CachedUpdates) {
    try {
      ApplyNow(record, UpdateKind::Delete);
    } catch (...) {
      if (record.gone) DropGoneCurrent();  // another user deleted it first
      throw;
    }
  }
  if (!CachedUpdates || record.status == UpdateStatus::Inserted) {
    records_.erase(records_.begin() + position);
  } else {
    if (record.status == UpdateStatus::Unmodified) record.oldValues = record.values;
    record.status = UpdateStatus::Deleted;
  }
  Reposition(0, position);
  if (current_ >= 0) bof_ = eof_ = false;
  try {
    Fire(AfterDelete);
  } catch (...) {
    // The delete's write was refused (a cached delete written at once): the
    // record, still in the cache, is back as it was, with the cursor on it.
    const int index = IndexOfId(id);
    if (index >= 0 && records_[index].status == UpdateStatus::Deleted) {
      records_[index].status = status;
      if (status == UpdateStatus::Unmodified) records_[index].oldValues = PackedRow{};
      MoveTo(index);
      bof_ = eof_ = false;
      Notify(DataEvent::DataSetChanged);
    }
    throw;
  }
  Fire(AfterScroll);
  Notify(DataEvent::DataSetChanged);
}

void DataSet::CheckBrowseMode() {
  CheckActive();
  if (!Editing(state_)) return;
  if (modified_) Post(); else Cancel();
}

void DataSet::ApplyNow(Record&, UpdateKind) {}

}  // namespace duvka::dataset
