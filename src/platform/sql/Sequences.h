#pragma once
// A session's sequences (NEXTVAL, CURRVAL). As Oracle's, a sequence never
// goes back: a value once taken is never given again, whether the work it
// was taken for commits, fails or rolls back. The next value of each
// sequence is a row of the server's own table, advanced by the session that
// takes a value; an advance made inside a transaction that holds the write
// lock would be undone with that transaction (or with a failed statement),
// so the session keeps what it took until a commit has stored it and writes
// it again before it gives the lock back (Keep).
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace duvka::sql {

class SessionSequences {
 public:
  // NEXTVAL of `sequence` ("SCHEMA.NAME") taken on `handle`.
  std::int64_t Next(sqlite3* handle, const std::string& sequence);
  // CURRVAL: the last value this session took of `sequence`, if any.
  std::optional<std::int64_t> Current(const std::string& sequence) const;
  // Whether values were taken since the last commit.
  bool Pending() const { return !pending_.empty(); }
  // Inside the write transaction of `handle`: every sequence this session
  // took from since its last commit stands at least past what it took, so
  // an undone advance stands again.
  void Keep(sqlite3* handle) const;
  // The session's transaction committed: what it took is stored.
  void Committed() { pending_.clear(); }

 private:
  // CURRVAL per sequence.
  std::vector<std::pair<std::string, std::int64_t>> current_;
  // Per sequence, the next value it must keep at least until a commit.
  std::vector<std::pair<std::string, std::int64_t>> pending_;
};

}  // namespace duvka::sql
