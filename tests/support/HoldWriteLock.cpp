// duvka-test-hold-write-lock FILE: another user's long save (a copy of many
// containers, a console script) in a process of its own: takes the write
// lock of the database FILE, says "held" on its standard output, and keeps
// the lock until its standard input ends.
#include <sqlite3.h>

#include <cstdio>

int main(int argc, char** argv) {
  sqlite3* db = nullptr;
  if (argc != 2 || sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 2;
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return 1;
  std::puts("held");
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return 0;
}
