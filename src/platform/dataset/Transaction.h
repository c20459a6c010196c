#pragma once
// Writes that must go together. The guard starts a transaction on the
// connection when none is open and owns it: Commit ends it, and leaving the
// scope without a successful Commit (an error, an early return) rolls it
// back. Made while a transaction is already open, it joins that one and
// leaves its commit and its rollback to the owner.
//
//   Transaction transaction(*query.Connection());
//   query.ApplyUpdates();          // every row, or none
//   transaction.Commit();          // before the user is told it worked
//   ui::MessageBox("Gravado!");
//
// Nothing here depends on when the server takes the write lock: a write or a
// commit the server refuses raises its error, and the scope's end undoes the
// rest.
#include "platform/sql/Connection.h"

namespace duvka::dataset {

class Transaction {
 public:
  explicit Transaction(sql::Connection& connection);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Whether this guard started the transaction (false when it joined one).
  bool Started() const { return started_; }
  // Commits the transaction this guard started (a second call does
  // nothing); nothing when it joined one. A commit that fails raises its
  // error and the transaction is rolled back when the guard goes.
  void Commit();

 private:
  sql::Connection& connection_;
  bool started_ = false;
  bool committed_ = false;
};

}  // namespace duvka::dataset
