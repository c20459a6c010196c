// The cache of changes: what is pending, committing and cancelling it.
#include "platform/dataset/DataSet.h"

#include <algorithm>
#include <utility>

#include "platform/dataset/Errors.h"

namespace duvka::dataset {

// Answers which cached records differ from the source, and settles those changes. A record's
// status says what was done to it, and oldValues holds the row to go back to. Committing forgets
// deleted records and old values; cancelling drops inserted records and restores the old rows.
// Both erase from records_, which shifts indices, so they note the current record's id first and
// hand it to Reposition afterwards.
bool DataSet::UpdatesPending() const {
  return std::any_of(records_.begin(), records_.end(),
                     [](const Record& r) { return r.status != UpdateStatus::Unmodified; });
}

UpdateStatus DataSet::GetUpdateStatus() const {
  if (state_ == DataSetState::Insert) return UpdateStatus::Inserted;
  const Record* record = CurrentRecord();
  return record ? record->status : UpdateStatus::Unmodified;
}

// A refusal is reported only while it still matters: the refused record has a cached change, or is
// being edited with something typed. Once that change is committed or reverted the answer is None,
// though refusal_ itself is not reset here.
AnotherUsersChange DataSet::RefusedByAnotherUser() const {
  if (refusal_ == AnotherUsersChange::None) return refusal_;
  const auto refused = std::find_if(records_.begin(), records_.end(), [this](const Record& r) { return r.id == refusedId_; });
  const bool cached = refused != records_.end() && refused->status != UpdateStatus::Unmodified;
  const bool typed = state_ == DataSetState::Edit && editBuffer_.id == refusedId_ && modified_;
  return cached || typed ? refusal_ : AnotherUsersChange::None;
}

void DataSet::RefuseOverAnotherUser(const Record& record, AnotherUsersChange change) {
  refusedId_ = record.id;
  refusal_ = change;
  if (change == AnotherUsersChange::Deleted) throw ERecordDeleted();
  throw ERecordChanged();
}

// The pointers lead into records_, so fetching, inserting or erasing records can leave them
// dangling. Deleted records are included.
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
    record.oldValues = PackedRow{};
    record.updateError.clear();
  }
  Reposition(id, position);
}

void DataSet::CancelUpdates() {
  if (!Active()) return;
  // An open edit is dropped first, so that the position noted below is that of a stored record.
  Cancel();
  const std::uint64_t id = GetBookmark().id;
  const int position = current_;
  std::erase_if(records_, [](const Record& r) { return r.status == UpdateStatus::Inserted; });
  for (Record& record : records_) {
    if (record.status == UpdateStatus::Unmodified) continue;
    record.values = std::move(record.oldValues);
    record.status = UpdateStatus::Unmodified;
    record.updateError.clear();
  }
  Reposition(id, position);
  Notify(DataEvent::DataSetChanged);
}

void DataSet::ReplaceCurrentValues(std::vector<Variant> row) {
  row.resize(fields_.size());
  CalculateFields(row);
  records_[current_].values = PackedRow(row);
  MoveTo(current_);
  Notify(DataEvent::RecordChanged);
}

// The record is marked, not erased, so the other indices hold. Id 0 makes Reposition search from
// the same index, where the gone record is passed over.
void DataSet::DropGoneCurrent() {
  if (current_ < 0) return;
  records_[current_].gone = true;
  Reposition(0, current_);
  Notify(DataEvent::DataSetChanged);
}

void DataSet::TakeStoredValues(Record& record, const std::vector<std::pair<int, Variant>>& stored, bool asRead) {
  const auto take = [&](PackedRow& row) {
    std::vector<Variant> values = row.Unpacked();
    values.resize(fields_.size());
    for (const auto& [index, value] : stored) values[static_cast<std::size_t>(index)] = value;
    row = PackedRow(values);
  };
  take(record.values);
  // Old values are patched too, so that a later cancel restores the stored values just taken; an
  // empty oldValues has nothing to patch.
  if (asRead && !record.oldValues.Empty()) take(record.oldValues);
  Recalculate(record);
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
    record.status = UpdateStatus::Unmodified;
    MoveTo(position);
  }
  Notify(DataEvent::DataSetChanged);
}

}  // namespace duvka::dataset
