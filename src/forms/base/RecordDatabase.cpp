/*
 * Reads the user's prohibitions and writes one record change to the database. Saving and deleting
 * share InTransaction, which runs the change, the cached updates and the caller's hook as one
 * unit, and differ only in the change and in how the table is put right after a failure.
 */
#include "forms/base/RecordDatabase.h"

#include "data/U_DataModule_Library.h"
#include "platform/dataset/Transaction.h"

namespace duvka::forms {
namespace {

// Runs `change` and applies the cache in a transaction of the table's
// connection (joining the caller's when one is open); `undo` puts the table
// right when anything fails.
void InTransaction(dataset::Query& table, RecordDatabase& database, const std::function<void()>& change,
                   const std::function<void()>& onApplied, const std::function<void()>& undo) {
  try {
    // Declared inside the try, so the transaction has ended before `undo` touches the table.
    dataset::Transaction transaction(*table.Connection());
    change();
    database.ApplyUpdates(table);
    // Runs before the commit, so a hook that throws makes the whole save or delete fail.
    onApplied();
    transaction.Commit();
  } catch (...) {
    undo();
    throw;
  }
  // The cache is confirmed only after the commit; earlier, a failure would find nothing left to
  // undo.
  table.CommitUpdates();
}

}  // namespace

Prohibitions ReadProhibitions(sql::Connection& session) {
  dataset::Query rights(&session);
  rights.SQL.Add(
      "SELECT NVL(duvka.pkg_duvka.get_NO_INSERT,0) NO_INSERT, NVL(duvka.pkg_duvka.get_NO_UPDATE,0) NO_UPDATE, "
      "NVL(duvka.pkg_duvka.get_NO_DELETE,0) NO_DELETE from DUAL");
  rights.Open();
  return {.NO_Insert = rights.FieldByName("NO_INSERT").AsInteger() == 1,
          .NO_Update = rights.FieldByName("NO_UPDATE").AsInteger() == 1,
          .NO_Delete = rights.FieldByName("NO_DELETE").AsInteger() == 1};
}

Prohibitions DataBaseRecords::ReadRights() { return ReadProhibitions(data::DatabaseSession(data::kDataBaseAlias)); }

void SaveRecord(dataset::Query& table, RecordDatabase& database, const CommitHook& onCommit) {
  InTransaction(
      table, database, [&] { table.Post(); }, [&] { if (onCommit) onCommit(false); }, [&] { table.Edit(); });
}

void DeleteRecord(dataset::Query& table, RecordDatabase& database, const CommitHook& onCommit) {
  // Taken before the delete moves the cursor, to return to this row on failure.
  const dataset::Bookmark chosen = table.GetBookmark();
  InTransaction(
      table, database, [&] { table.Delete(); }, [&] { if (onCommit) onCommit(true); },
      [&] {
        table.CancelUpdates();
        if (table.BookmarkValid(chosen)) table.GotoBookmark(chosen);
      });
}

}  // namespace duvka::forms
