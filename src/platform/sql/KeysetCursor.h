#pragma once
// A query's rows read by their keys.
//
//   std::optional<KeysetCursor> list = KeysetCursor::Open(conn, text, binds, {"ID"});
//   for (std::size_t at = 0; at < list->KeyCount(); ++at)
//     if (const std::vector<Value>* row = list->RowAt(at)) use(*row);
//
// The keys of every row, in the query's order, are taken once when it opens
// (one pass over the query that reads its key columns alone); the rows are
// then read by key, kBatchRows of them at a time, each batch one short read
// of its own: nothing is held between batches, so an open list never holds
// a read of the database (Statement.h). A row has its values as they are
// when its batch is read; a row gone by then (deleted, or no longer one the
// query gives) is left out; rows that came since are not given. So no row
// comes twice or is skipped whatever other sessions save, and a batch costs
// the same wherever it is in the list, the last one read alone.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/sql/Connection.h"

namespace duvka::sql {

class KeysetCursor {
 public:
  static constexpr std::size_t kBatchRows = 100;

  // Nothing when the query cannot be read by these keys: a column it does
  // not give, a key null or given twice, a query that writes as it reads
  // (NEXTVAL: its rows would differ at each read).
  static std::optional<KeysetCursor> Open(Connection& conn, const std::string& text, const Binds& binds,
                                          const std::vector<std::string>& keyColumns);

  std::size_t KeyCount() const { return keys_.size() / keyWidth_; }
  // The columns of the rows (those of the query).
  const std::vector<Column>& Columns() const { return batch_.Columns(); }
  // The row at `position` in the keys' order, read with its batch unless its
  // batch is the one read last; null when the row is gone.
  const std::vector<Value>* RowAt(std::size_t position);

 private:
  KeysetCursor(Statement batch, std::vector<Value> keys, std::size_t keyWidth, std::vector<std::size_t> keyIndexes);
  void ReadBatch(std::size_t first);

  Statement batch_;
  // The keys, row after row, keyWidth_ values each.
  std::vector<Value> keys_;
  std::size_t keyWidth_;
  // Where each key column is in a row.
  std::vector<std::size_t> keyIndexes_;
  // The batch read last: its first position and its rows by position.
  std::size_t batchStart_ = static_cast<std::size_t>(-1);
  std::vector<std::optional<std::vector<Value>>> batchRows_;
};

}  // namespace duvka::sql
