/*
 * Draws sequence values from rows of the sequences table and keeps two marks per sequence in
 * memory. Next advances the row, then records the value given and the value that must follow it.
 * Current answers from memory alone. Keep writes the following values back to the table; since it
 * clears nothing, it can run repeatedly until Committed empties the list.
 */
#include "platform/sql/Sequences.h"

#include <algorithm>

#include "platform/sql/Catalog.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/SqliteSupport.h"

namespace duvka::sql {
namespace {

// The entry of `name` in `values`, added with `initial` when missing.
std::int64_t& Entry(std::vector<std::pair<std::string, std::int64_t>>& values, const std::string& name,
                    std::int64_t initial) {
  // The returned reference lasts only until the next insertion into the same vector, so callers
  // use it at once.
  for (auto& [each, value] : values)
    if (each == name) return value;
  return values.emplace_back(name, initial).second;
}

}  // namespace

std::int64_t SessionSequences::Next(sqlite3* handle, const std::string& sequence) {
  sqlite3_stmt* st = nullptr;
  // One statement advances and reads, so no other session can slip in between. RETURNING sees the
  // updated row: with NEXT_VALUE 10 and INCREMENT 5, it stores 15 and returns 10, 15 and 5.
  const std::string sql = "UPDATE " + std::string(kSequencesTable) +
                          " SET NEXT_VALUE = NEXT_VALUE + INCREMENT WHERE NAME = ?1 RETURNING NEXT_VALUE - INCREMENT, NEXT_VALUE, INCREMENT";
  if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) throw OracleError(2289, "sequence does not exist");
  sqlite3_bind_text(st, 1, sequence.c_str(), -1, SQLITE_TRANSIENT);
  const int rc = sqlite3_step(st);
  const std::int64_t value = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
  const std::int64_t next = rc == SQLITE_ROW ? sqlite3_column_int64(st, 1) : 0;
  const bool ascending = rc == SQLITE_ROW && sqlite3_column_int64(st, 2) > 0;
  sqlite3_finalize(st);
  if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) throw OracleError(54, "resource busy and acquire with NOWAIT specified or timeout expired");
  if (rc != SQLITE_ROW) throw OracleError(2289, "sequence does not exist");
  std::int64_t& kept = Entry(pending_, sequence, next);
  // After a rollback the row may stand behind the mark, so the mark moves only in the sequence's
  // direction.
  kept = ascending ? std::max(kept, next) : std::min(kept, next);
  // The assignment is needed because Entry uses its initial value only for a missing name.
  return Entry(current_, sequence, value) = value;
}

std::optional<std::int64_t> SessionSequences::Current(const std::string& sequence) const {
  for (const auto& [name, value] : current_)
    if (name == sequence) return value;
  return std::nullopt;
}

void SessionSequences::Keep(sqlite3* handle) const {
  if (pending_.empty()) return;
  // A row set back to 10 with 15 pending becomes 15, while one already at 20 stays there;
  // descending sequences mirror this.
  SqliteStatement keep(handle, "UPDATE " + std::string(kSequencesTable) +
                                   " SET NEXT_VALUE = IIF(INCREMENT > 0, MAX(NEXT_VALUE, ?2), MIN(NEXT_VALUE, ?2)) WHERE NAME = ?1");
  for (const auto& [name, next] : pending_) {
    sqlite3_bind_text(keep.Get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(keep.Get(), 2, next);
    keep.Step();
    keep.Reset();
  }
}

}  // namespace duvka::sql
