#pragma once
// The vocabulary of datasets: value, field types and kinds, provider flags,
// dataset states and the update status of cached records.
#include <cstdint>

#include "platform/sql/Value.h"

namespace duvka::dataset {

// A field's or parameter's value: null, integer, float, text, date (day
// count) or bytes, as the server hands it over.
using Variant = sql::Value;

enum class FieldType {
  Unknown, String, Smallint, Integer, Largeint, Float, Currency, BCD, Date, DateTime, Blob, Memo
};

enum class FieldKind { Data, Calculated };

// Which statements a field takes part in when cached changes are written
// through an update table.
using ProviderFlags = unsigned;
inline constexpr ProviderFlags pfInUpdate = 1;
inline constexpr ProviderFlags pfInWhere = 2;
inline constexpr ProviderFlags pfInKey = 4;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };

enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// What another user did to a record whose write that refused: nothing, changed it, deleted it.
enum class AnotherUsersChange { None, Changed, Deleted };

enum class UpdateKind { Modify, Insert, Delete };

bool IsNumericType(FieldType type);
bool IsDateType(FieldType type);

}  // namespace duvka::dataset
