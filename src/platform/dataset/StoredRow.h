#pragma once
// A save that finds its record changed since the user read it writes
// nothing: inside the write transaction, once its write lock is held (so no
// other user can slip in before the write), the record is read again as the
// user's query shows it and compared with the values it was read with.
#include <string>
#include <vector>

#include "platform/dataset/FieldTypes.h"
#include "platform/sql/Column.h"

namespace duvka::sql {
class Cursor;
}

namespace duvka::dataset {

struct ColumnAsRead {
  std::string column;
  Variant read;
};

// Raises ERecordChanged when a column of `stored` (the record read again)
// differs from its value as read.
void CompareStoredRecord(const sql::Cursor& stored, const std::vector<ColumnAsRead>& columns);

// Whether a value stored in a column of `type` is the one read: numbers as
// numbers (rounded to the column's scale, as a value written is), dates as
// dates to the second, fixed-length text without its padding, and empty text
// the same as null, as on the server.
bool SameStoredValue(const Variant& stored, const Variant& read, const sql::ColumnType& type = {});

}  // namespace duvka::dataset
