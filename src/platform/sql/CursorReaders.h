#pragma once
// Handles of one session on its database file that go on reading cursors the
// session opened, at the state of the database those cursors began reading,
// once the session writes: a handle that wrote can read no older state, and
// a write on a handle whose read another session's commit has overtaken
// fails at once.
//
//   CursorReaders readers([&] { return OpenSessionHandle(file, session); });
//   sqlite3* reader = readers.Free();   // a handle running no statement, made when none is
//
// A reader carries the session's SQL functions and settings, not its
// temporary tables (a statement on those cannot move to a reader).
#include <filesystem>
#include <functional>
#include <vector>

struct sqlite3;

namespace duvka::sql {

class Connection;

// A handle on `file` for `session`, with the session's settings and SQL functions.
sqlite3* OpenSessionHandle(const std::filesystem::path& file, Connection& session);

class CursorReaders {
 public:
  explicit CursorReaders(std::function<sqlite3*()> open) : open_(std::move(open)) {}
  ~CursorReaders();
  CursorReaders(const CursorReaders&) = delete;
  CursorReaders& operator=(const CursorReaders&) = delete;

  sqlite3* Free();
  const std::vector<sqlite3*>& Handles() const { return handles_; }

 private:
  std::function<sqlite3*()> open_;
  std::vector<sqlite3*> handles_;
};

}  // namespace duvka::sql
