#pragma once
// A save that finds its record changed since the user read it writes
// nothing: inside the write transaction, once its write lock is held (so no
// other user can slip in before the write), the record is read again and
// each value it writes over is compared with its value as read.
#include "platform/dataset/FieldTypes.h"
#include "platform/sql/Column.h"

namespace duvka::dataset {

// Whether a value stored in a column of `type` is the one read: numbers
// exactly at the column's scale (both rounded to its decimals, as a value
// written is, then equal or not, whatever their size; an unconstrained or
// computed number exactly), dates as dates to the second, fixed-length text
// without its padding, and empty text the same as null, as on the server.
bool SameStoredValue(const Variant& stored, const Variant& read, const sql::ColumnType& type = {});

}  // namespace duvka::dataset
