#pragma once
// A session's SQLite handle on its database file, with the session's
// settings and SQL functions.
//
//   sqlite3* handle = OpenSessionHandle(db.File(), conn);
//
// Every handle keeps the -wal file small: SQLite checkpoints it once it
// holds kCheckpointPages pages (its default), and a -wal file that grew
// beyond kWalSizeLimit (while a reader held an old state) is cut back to
// that size when it starts over.
#include <cstdint>
#include <filesystem>

struct sqlite3;

namespace duvka::sql {

class Connection;

inline constexpr int kCheckpointPages = 1000;
inline constexpr std::int64_t kWalSizeLimit = 4 * 1024 * 1024;

sqlite3* OpenSessionHandle(const std::filesystem::path& file, Connection& session);

}  // namespace duvka::sql
