#include "platform/sql/LockWait.h"

#include <atomic>

#include "platform/sql/Connection.h"

namespace duvka::sql {
namespace {

constexpr int kStepMilliseconds = 10;

std::atomic<LockWaitObserver> observer = nullptr;

// Tells the observer that a wait begins. The notice is a courtesy: one that
// fails leaves the wait as it was.
void TellObserver() noexcept {
  LockWaitObserver tell = observer.load();
  if (!tell) return;
  try {
    tell();
  } catch (...) {
  }
}

// SQLite's busy handler: `attempts` is how often the lock was refused in this
// wait. Nothing may unwind through SQLite's frames.
int WaitOnce(void*, int attempts) noexcept {
  if (attempts * kStepMilliseconds >= kLockWaitMilliseconds) return 0;
  if (attempts == 0) TellObserver();
  sqlite3_sleep(kStepMilliseconds);
  return 1;
}

}  // namespace

void WaitForLocks(sqlite3* db) { sqlite3_busy_handler(db, WaitOnce, nullptr); }

void SetLockWaitObserver(LockWaitObserver tell) { observer = tell; }

}  // namespace duvka::sql
