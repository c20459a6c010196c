#include "platform/dataset/Transaction.h"

namespace duvka::dataset {

Transaction::Transaction(sql::Connection& connection) : connection_(connection) {
  if (connection_.InTransaction()) return;
  connection_.StartTransaction();
  started_ = true;
}

Transaction::~Transaction() {
  if (!started_ || committed_ || !connection_.InTransaction()) return;
  try {
    connection_.Rollback();
  } catch (...) {
    // A destructor cannot raise: the error that ended the scope is the one reported.
  }
}

void Transaction::Commit() {
  if (!started_ || committed_) return;
  if (connection_.InTransaction()) connection_.Commit();
  committed_ = true;
}

}  // namespace duvka::dataset
