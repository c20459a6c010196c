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
// those the query gives then that were not taken before, in its order then,
// from the place the rows taken first reached: a row that came or moved
// before that place since shows when the list is read again, never out of
// the list's order. So no row comes twice or is skipped whatever other
// sessions save, the first rows cost the same however long the list, and a
// batch costs the same wherever it is in the list, the last one read alone.
//
// A key the query gives more than once (a join that reaches a table by a
// column its rows share) has a place for each time. The rows of such a key
// are told apart by the columns in which rows of it read together differ:
// each keeps the place it was first given, a row of it new since goes to a
// place that was given none, and each place shows one row, so the list
// shows each row the query gives once whatever other sessions insert or
// delete.
//
// A list whose keys a sorting pass took (its first pass sorted them all)
// can be read again from its first row after this session saved rows of
// it (PlaceWrittenAgain): when no other session has committed since that
// pass, the rows written are placed again where the query now puts them,
// and the query does not sort again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sql/Connection.h"

namespace duvka::sql {

class KeysetCursor {
 public:
  static constexpr std::size_t kBatchRows = 100;

  // Nothing when the query cannot be read by these keys: a column it does
  // not give, a key of the first batch null, a query that writes as it
  // reads (NEXTVAL: its rows would differ at each read).
  static std::optional<KeysetCursor> Open(Connection& conn, const std::string& text, const Binds& binds,
                                          const std::vector<std::string>& keyColumns);

  // Whether the list has a key at `position` (its row may be gone), the
  // rest of the keys taken when it lies beyond those taken.
  bool Reaches(std::size_t position);
  // How many keys the list has, the rest taken first.
  std::size_t KeyCount();
  // Whether the rest of the keys proved unfit (a key null): the list then
  // ends with the keys taken first, and the rows after them are for the
  // caller to read otherwise.
  bool RestUnfit() const { return restUnfit_; }
  // The row of `key` (one value per key column) was written by this session
  // through the caller: it is left out of the rest of the keys when they are
  // taken (the caller holds it already, the list giving it once), and it is
  // placed again by PlaceWrittenAgain.
  void Written(std::vector<Value> key);
  // For a list whose keys a sorting pass took, when no other session has
  // committed since that pass: takes each key given to Written out of the
  // list and puts it back where the query now puts its row among the others
  // (nothing when the query no longer gives it), found by a binary search of
  // two-row reads of the query; the rows are then read again as they are.
  // False, changing nothing, otherwise (another session's commit could have
  // moved any row, a row of the list is gone, or a key repeats): the caller
  // reads the list again. Only rows given to Written may have moved since the pass for the
  // list to stay in the query's order.
  bool PlaceWrittenAgain();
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
  KeysetCursor(Connection& conn, Binds binds, Statement keyPass, Statement batch, std::string pairText, std::vector<Value> keys,
               bool allTaken, std::size_t keyWidth, std::vector<std::size_t> keyIndexes);
  std::size_t KeysTaken() const { return keys_.size() / keyWidth_; }
  // The rows of a key the list holds at several places.
  struct Repeat {
    std::vector<std::size_t> places;  // in the list's order
    // The row each place was first given.
    std::vector<std::optional<std::vector<Value>>> rows;
    // The columns in which rows of the key read together differed.
    std::vector<std::size_t> tellColumns;
  };
  struct KeyHasher {
    std::size_t operator()(const std::vector<Value>& key) const;
  };
  void TakeRest();
  void ReadBatch(std::size_t first);
  // Finds the keys taken that repeat, each place known before keeping its row.
  void NoteRepeats();
  // Gives the places of `repeat` in the batch at `first` (`count` places)
  // their rows among `rows`, every row of its key that the batch read.
  void PlaceRepeated(Repeat& repeat, std::vector<std::vector<Value>> rows, std::size_t first, std::size_t count);
  // Whether the key of `row` of `keys` (row after row) was given to Written.
  bool IsWritten(const std::vector<Value>& keys, std::size_t row) const;
  // Where `key` goes among the keys now (by `pair`, the query's rows of two
  // keys in its order); nothing when the query does not give its row; -1
  // when a key of the list has no row.
  std::optional<std::ptrdiff_t> PlaceOf(Statement& pair, const std::vector<Value>& key);

  Connection* conn_;
  // The query's own binds.
  Binds binds_;
  Statement keyPass_;
  Statement batch_;
  // The query's key columns of the rows of two keys (PlaceWrittenAgain).
  std::string pairText_;
  // The keys taken, row after row, keyWidth_ values each.
  std::vector<Value> keys_;
  bool allTaken_;
  bool restUnfit_ = false;
  // OthersCommits before the pass that took every key sorting them.
  std::optional<std::int64_t> sortedAt_;
  // The keys given to Written, each value as Normalized.
  std::vector<std::vector<Value>> written_;
  std::size_t keyWidth_;
  // Where each key column is in a row.
  std::vector<std::size_t> keyIndexes_;
  // The keys taken more than once.
  std::unordered_map<std::vector<Value>, Repeat, KeyHasher> repeats_;
  // The batch read last: its first position and its rows by position.
  std::size_t batchStart_ = static_cast<std::size_t>(-1);
  std::vector<std::optional<std::vector<Value>>> batchRows_;
};

}  // namespace duvka::sql
