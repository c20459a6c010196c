#pragma once
// What the list and record forms need of their database: the user's
// prohibitions, and the saving or deleting of the current record of a
// cached-update query inside a transaction of the query's connection.
//
// The generation-5 forms use DataBaseRecords: the rights statement on the
// main connection "Data_Base", cached updates applied until the first
// failure. A family of forms on another connection implements RecordDatabase
// with its own session and apply call, and reuses SaveRecord, DeleteRecord,
// ReadOnlyMode and the record form's steps as they are.
#include <functional>

#include "platform/dataset/Query.h"

namespace duvka::forms {

struct Prohibitions {
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
};

// The rights statement on `session`: a column that reads 1 forbids the
// action, any other value (null included) allows it. Raises when it fails.
Prohibitions ReadProhibitions(sql::Connection& session);

class RecordDatabase {
 public:
  virtual ~RecordDatabase() = default;
  virtual Prohibitions ReadRights() = 0;
  // Writes the cached updates of `table`; raises when a record fails.
  virtual void ApplyUpdates(dataset::Query& table) = 0;
};

class DataBaseRecords : public RecordDatabase {
 public:
  Prohibitions ReadRights() override;
  void ApplyUpdates(dataset::Query& table) override { table.ApplyUpdates(); }
};

// Called inside the transaction once the updates are applied: true when
// deleting, false when saving.
using CommitHook = std::function<void(bool deleting)>;

// Posts the record and applies the table's cached updates in a transaction
// of its connection (one already open is used and committed), then confirms
// the cache. On failure: rollback, the record back in edit with the user's
// values, and the error raised again.
void SaveRecord(dataset::Query& table, RecordDatabase& database, const CommitHook& onCommit);
// Deletes the current record the same way; on failure every cached change
// of the table is dropped.
void DeleteRecord(dataset::Query& table, RecordDatabase& database, const CommitHook& onCommit);

}  // namespace duvka::forms
