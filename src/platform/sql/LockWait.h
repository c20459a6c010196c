#pragma once
// How a writer waits for another session's write lock: up to
// kLockWaitMilliseconds, then ORA-00054. A screen shows the wait by an
// observer that hears, on the waiting thread, when a wait begins:
//
//   SetLockWaitObserver([] { ShowWaitUntilIdle(); });
#include <sqlite3.h>

namespace duvka::sql {

// Has a write on `db` wait for the lock as above.
void WaitForLocks(sqlite3* db);

using LockWaitObserver = void (*)();
// Null: nobody is told.
void SetLockWaitObserver(LockWaitObserver observer);

}  // namespace duvka::sql
