#pragma once
// A query's rows read by their keys.
//
//   std::optional<KeysetCursor> list = KeysetCursor::Open(conn, text, binds, {"ID"});
//   for (std::size_t at = 0; list->Reaches(at); ++at)
//     if (const std::vector<Value>* row = list->RowAt(at)) use(*row);
//
// The keys of the rows, in the query's order, come from a pass over the
// query that reads its key columns alone: when it opens, the keys of the
// first batch (all of them when the query sorts its rows, the sort having
// read them all), and the rest once a row beyond them is asked for, in one
// more pass. The rows are read by key, kBatchRows of them at a time, each
// batch one short read of its own: nothing is held between batches, so an
// open list never holds a read of the database (Statement.h). A row has its
// values as they are when its batch is read; a row gone by then (deleted,
// or no longer one the query gives) is left out. The rest of the keys are
// those the query gives then that were not taken before, in its order then:
// a row that came or moved before the place since shows right after the
// rows taken first. So no row comes twice or is skipped whatever other
// sessions save, the first rows cost the same however long the list, and a
// batch costs the same wherever it is in the list, the last one read alone.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sql/Connection.h"

namespace duvka::sql {

class KeysetCursor {
 public:
  static constexpr std::size_t kBatchRows = 100;

  // Nothing when the query cannot be read by these keys: a column it does
  // not give, a key of the first batch null or given twice, a query that
  // writes as it reads (NEXTVAL: its rows would differ at each read).
  static std::optional<KeysetCursor> Open(Connection& conn, const std::string& text, const Binds& binds,
                                          const std::vector<std::string>& keyColumns);

  // Whether the list has a key at `position` (its row may be gone), the
  // rest of the keys taken when it lies beyond those taken.
  bool Reaches(std::size_t position);
  // How many keys the list has, the rest taken first.
  std::size_t KeyCount();
  // Whether the rest of the keys proved unfit (a key null or given twice):
  // the list then ends with the keys taken first, and the rows after them
  // are for the caller to read otherwise.
  bool RestUnfit() const { return restUnfit_; }
  // Leaves `key` (one value per key column) out of the rest of the keys when
  // they are taken: its row is one the caller holds already (one its session
  // wrote), the list giving it once.
  void LeaveOut(std::vector<Value> key);
  // The columns of the rows (those of the query).
  const std::vector<Column>& Columns() const { return batch_.Columns(); }
  // The place of the column `name` in the key; -1 when it is not a key column.
  int KeyPartOf(std::string_view name) const;
  // The key at `position` (Reaches it first), one value per key column.
  const Value* KeyAt(std::size_t position) const { return &keys_[position * keyWidth_]; }
  // The row at `position` in the keys' order, read with its batch unless its
  // batch is the one read last; null when the row is gone.
  const std::vector<Value>* RowAt(std::size_t position);

 private:
  KeysetCursor(Statement keyPass, Statement batch, std::vector<Value> keys, bool allTaken, std::size_t keyWidth,
               std::vector<std::size_t> keyIndexes);
  std::size_t KeysTaken() const { return keys_.size() / keyWidth_; }
  void TakeRest();
  void ReadBatch(std::size_t first);

  Statement keyPass_;
  Statement batch_;
  // The keys taken, row after row, keyWidth_ values each.
  std::vector<Value> keys_;
  bool allTaken_;
  bool restUnfit_ = false;
  std::vector<std::vector<Value>> leftOut_;
  std::size_t keyWidth_;
  // Where each key column is in a row.
  std::vector<std::size_t> keyIndexes_;
  // The batch read last: its first position and its rows by position.
  std::size_t batchStart_ = static_cast<std::size_t>(-1);
  std::vector<std::optional<std::vector<Value>>> batchRows_;
};

}  // namespace duvka::sql
