/*
 * Supplies a dataset's columns and fills its records from memory: explicit FieldDefs win over
 * declared fields, of which calculated ones are left out.
 */
#include "platform/dataset/MemDataSet.h"

namespace duvka::dataset {

std::vector<ColumnDef> MemDataSet::OpenCursor() {
  if (!FieldDefs.empty()) return FieldDefs;
  std::vector<ColumnDef> columns;
  for (const auto& field : AllFields()) {
    if (field->Kind() == FieldKind::Data) columns.push_back({field->FieldName(), field->DataType(), field->Size()});
  }
  return columns;
}

void MemDataSet::EmptyDataSet() {
  CheckActive();
  Cancel();
  ClearRecords();
}

void MemDataSet::AppendRecord(const std::vector<Variant>& values) {
  Append();
  // Stops at the shorter of the two lists, so surplus values are ignored.
  for (std::size_t i = 0; i < values.size() && static_cast<int>(i) < FieldCount(); ++i) {
    Fields(static_cast<int>(i)).SetValue(values[i]);
  }
  Post();
}

}  // namespace duvka::dataset
