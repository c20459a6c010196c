// duvka-test-hold-write-lock FILE [SQL]: another user's long save (a copy of
// many containers, a console script) in a process of its own: takes the
// write lock of the database FILE, runs SQL on the file as it is, past the
// server (what a careless import does), says "held" on its standard output,
// and keeps the lock until its standard input ends; then commits.
#include <sqlite3.h>

#include <cstdio>

int main(int argc, char** argv) {
  sqlite3* db = nullptr;
  if (argc < 2 || argc > 3 || sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 2;
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return 1;
  if (argc == 3 && sqlite3_exec(db, argv[2], nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    return 1;
  }
  std::puts("held");
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return rc == SQLITE_OK ? 0 : 1;
}
