#pragma once
// One user action writes in one transaction, and its compare comes before
// its first write: a file's bytes, a child row or a side table written
// beside a record's save is part of that save.
//
//   SaveWith(item,
//            [&] { item.Post(); item.ApplyUpdates(); },   // the record's own save, compared as it writes
//            [&] { WriteTheFilesBytes(); });               // statements of their own
//
// When another user changed or deleted the record since it was read,
// nothing of the action is written and ERecordChanged (ERecordDeleted) is
// raised, as the record's save raises it.
#include <functional>

#include "platform/dataset/Query.h"

namespace duvka::dataset {

// In one transaction of `record`'s connection (joining one already open,
// whose owner commits): `save`, the record's own save (empty when there is
// none; its checks and questions come before the write lock, which its
// first write takes), then `besides` once the current record of `record` was
// compared with what is stored (Query::CompareStored, which takes the lock
// when `save` wrote nothing). Commits when both end; anything that fails
// rolls everything back.
void SaveWith(Query& record, const std::function<void()>& save, const std::function<void()>& besides);

}  // namespace duvka::dataset
