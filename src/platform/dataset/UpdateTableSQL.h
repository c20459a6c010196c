#pragma once
// The statements written for a cached change when a dataset names the table
// it updates instead of holding an update object: fields with pfInUpdate go
// into the INSERT (when not null) and into the UPDATE (when changed); the
// row is found by the fields with pfInKey, or without any by those with
// pfInWhere, compared with their old values. A statement that does not
// touch exactly one row fails.
#include <optional>
#include <string>
#include <vector>

#include "platform/dataset/FieldTypes.h"

namespace duvka::sql {
class Connection;
class Cursor;
}

namespace duvka::dataset {

struct FieldChange {
  std::string name;
  FieldType type = FieldType::Unknown;
  ProviderFlags flags = 0;
  Variant oldValue;
  Variant newValue;
};

void ApplyToUpdateTable(UpdateKind kind, const std::string& table, const std::vector<FieldChange>& fields,
                        sql::Connection& connection);

// The row of `table` that the statements above find by the old values of
// `fields`, every column; none when the table holds no such row.
std::optional<sql::Cursor> ReadTableRow(const std::string& table, const std::vector<FieldChange>& fields,
                                        sql::Connection& connection);

}  // namespace duvka::dataset
