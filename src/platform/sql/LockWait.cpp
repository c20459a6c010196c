#include "platform/sql/LockWait.h"

#include <atomic>

#include "platform/sql/Connection.h"

namespace duvka::sql {
namespace {

constexpr int kStepMilliseconds = 10;

std::atomic<LockWaitObserver> observer = nullptr;

// SQLite's busy handler: `attempts` is how often the lock was refused in this wait.
int WaitOnce(void*, int attempts) {
  if (attempts * kStepMilliseconds >= kLockWaitMilliseconds) return 0;
  if (attempts == 0)
    if (LockWaitObserver tell = observer.load()) tell();
  sqlite3_sleep(kStepMilliseconds);
  return 1;
}

}  // namespace

void WaitForLocks(sqlite3* db) { sqlite3_busy_handler(db, WaitOnce, nullptr); }

void SetLockWaitObserver(LockWaitObserver tell) { observer = tell; }

}  // namespace duvka::sql
