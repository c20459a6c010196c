/*
 * Runs save, compare and side writes in that order inside one transaction, an exception skipping
 * the final Commit.
 */
#include "platform/dataset/SaveWith.h"

#include "platform/dataset/Transaction.h"

namespace duvka::dataset {

void SaveWith(Query& record, const std::function<void()>& save, const std::function<void()>& besides) {
  Transaction transaction(*record.Connection());
  if (save) save();
  record.CompareStored();
  besides();
  transaction.Commit();
}

}  // namespace duvka::dataset
