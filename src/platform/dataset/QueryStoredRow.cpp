// The compare on save: which fields a save writes, the record read again
// as stored, the check before a write and the values taken after it.
#include "platform/dataset/Query.h"

#include <algorithm>
#include <strings.h>

#include "platform/dataset/StoredRow.h"
#include "platform/dataset/UpdateStatement.h"

namespace duvka::dataset {

// Asks only whether the row is still there: no field is passed, so ReadStored gives an empty list
// for a row it finds and nullopt for one that is gone. No value is compared.
void Query::CheckStillStored() {
  CheckActive();
  const Record* record = CurrentRecord();
  if (!record || State() == DataSetState::Insert || record->status == UpdateStatus::Inserted ||
      KeyFields().empty() || WrittenFields().empty())
    return;
  CheckConnection().PauseOpenReads();
  if (!ReadStored(*record, true, {})) RefuseOverAnotherUser(*record, AnotherUsersChange::Deleted);
}

// With an update object its modify statement decides: SET NOME = :APELIDO gives field APELIDO and
// column NOME, while old-value parameters and those without a field are left out. An empty list
// makes the callers here skip their check.
std::vector<Query::WrittenField> Query::WrittenFields() const {
  std::vector<WrittenField> fields;
  if (UpdateObject) {
    if (const std::optional<UpdateStatement> update = ReadUpdate(UpdateObject->ModifySQL.Text())) {
      for (const Assignment& assignment : update->assignments)
        if (!assignment.param.empty() && !IsOldParam(assignment.param) && FindField(assignment.param))
          fields.push_back({assignment.param, assignment.column});
    }
    return fields;
  }
  for (const auto& field : AllFields())
    if (field->Kind() == FieldKind::Data && (field->Flags & pfInUpdate))
      fields.push_back({field->FieldName(), field->FieldName()});
  return fields;
}

// Without an update object, one changed field brings in every written field; an update that
// changed none gives an empty list, so CompareFields neither locks nor reads for it.
std::vector<Query::WrittenField> Query::ComparedFields(const Record& record, UpdateKind kind) const {
  if (UpdateObject || kind == UpdateKind::Delete) return WrittenFields();
  for (const auto& field : AllFields())
    if (field->Kind() == FieldKind::Data && (field->Flags & pfInUpdate) &&
        !(FieldValueOf(record, *field, true) == FieldValueOf(record, *field, false)))
      return WrittenFields();
  return {};
}

std::optional<sql::Cursor> Query::ReadFromTable(const Record& record, bool old) {
  if (UpdateObject) {
    return UpdateObject->ReadModifiedRow(CheckConnection(), [&](std::string_view name, bool isOld) -> std::optional<Variant> {
      const Field* field = FindField(name);
      if (!field) return std::nullopt;
      return FieldValueOf(record, *field, isOld && old);
    });
  }
  std::vector<FieldChange> changes = Changes(record);
  // After a write the row holds the new values, so they take the place of the old ones in the
  // search: a key changed from 5 to 7 is looked for as 7.
  if (!old)
    for (FieldChange& change : changes) change.oldValue = change.newValue;
  return ReadTableRow(UpdateOptions.UpdateTableName, changes, CheckConnection());
}

// Tries ReadAgain by key first and goes to the table only when that finds no row; nullopt means
// neither did. Entries keep the order of `fields`, and one whose value cannot be had stays
// unfilled.
std::optional<std::vector<Query::StoredValue>> Query::ReadStored(const Record& record, bool old,
                                                                const std::vector<WrittenField>& fields) {
  std::vector<StoredValue> stored(fields.size());
  if (const std::optional<sql::Cursor> row = ReadAgain(KeyFields(), KeyOf(record, old))) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const int index = row->IndexOf(fields[i].field);
      if (index < 0) continue;
      const auto at = static_cast<std::size_t>(index);
      stored[i] = {(*row)[at], row->ColumnAt(at).type, true};
    }
    return stored;
  }
  const std::optional<sql::Cursor> row = ReadFromTable(record, old);
  if (!row) return std::nullopt;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const int index = row->IndexOf(fields[i].column);
    // A computed value comes from the query, so a table column of the same name may hold something
    // else and is not taken for it.
    const bool computed = std::any_of(computedColumns_.begin(), computedColumns_.end(), [&](const std::string& name) {
      return strcasecmp(name.c_str(), fields[i].field.c_str()) == 0;
    });
    if (index < 0 || computed) continue;
    const auto at = static_cast<std::size_t>(index);
    stored[i] = {(*row)[at], row->ColumnAt(at).type, true};
  }
  return stored;
}

void Query::CompareStored() {
  CheckActive();
  // The lock taken in CompareFields has to last until the writes that follow are committed, so an
  // open transaction is demanded even when there is no record to compare.
  if (!CheckConnection().InTransaction())
    throw EDataSetState(Named("A write beside a record's save needs the save's transaction"));
  const Record* record = CurrentRecord();
  if (!record || State() == DataSetState::Insert || record->status == UpdateStatus::Inserted) return;
  // WrittenFields rather than ComparedFields: the compare is due even when no field of the record
  // changed.
  CompareFields(*record, WrittenFields());
}

void Query::CheckStored(const Record& record, UpdateKind kind) { CompareFields(record, ComparedFields(record, kind)); }

void Query::CompareFields(const Record& record, const std::vector<WrittenField>& compared) {
  if (compared.empty() || KeyFields().empty()) return;
  // Locks before reading, else another session could change the row between the compare and the
  // write.
  CheckConnection().LockForWrite();
  const std::optional<std::vector<StoredValue>> stored = ReadStored(record, true, compared);
  if (!stored) RefuseOverAnotherUser(record, AnotherUsersChange::Deleted);
  for (std::size_t i = 0; i < compared.size(); ++i) {
    const StoredValue& value = (*stored)[i];
    if (value.known && !SameStoredValue(value.value, FieldValueOf(record, FieldByName(compared[i].field), true), value.type))
      RefuseOverAnotherUser(record, AnotherUsersChange::Changed);
  }
}

void Query::TakeStored(Record& record, UpdateKind kind, bool committed) {
  const std::vector<WrittenField> written = ComparedFields(record, kind);
  if (written.empty() || KeyFields().empty()) return;
  // Reads by the new key, since the write is done; a row not found leaves the record as it is.
  const std::optional<std::vector<StoredValue>> stored = ReadStored(record, false, written);
  if (!stored) return;
  std::vector<std::pair<int, Variant>> values;
  for (std::size_t i = 0; i < written.size(); ++i)
    if ((*stored)[i].known) values.emplace_back(FieldByName(written[i].field).Index(), (*stored)[i].value);
  TakeStoredValues(record, values, committed);
}

}  // namespace duvka::dataset
