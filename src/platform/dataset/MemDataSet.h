#pragma once
// A dataset held in memory (client datasets, the host form's own datasets):
// its columns come from FieldDefs, or from the data fields declared with
// AddField; it opens empty and keeps what is posted to it until it is closed.
//
//   MemDataSet weeks;
//   weeks.FieldDefs.push_back({"NUMERO_SEMANA", FieldType::Integer});
//   weeks.FieldDefs.push_back({"SEMANA", FieldType::String, 20});
//   weeks.CreateDataSet();
//   weeks.AppendRecord({Variant::Integer(1), Variant::Text("Week 01")});
#include <vector>

#include "platform/dataset/DataSet.h"

namespace duvka::dataset {

class MemDataSet : public DataSet {
 public:
  using DataSet::DataSet;

  std::vector<ColumnDef> FieldDefs;

  void CreateDataSet() { Open(); }
  // Removes every record; the dataset stays open.
  void EmptyDataSet();
  // Appends a record with these values for the first fields, and posts it.
  void AppendRecord(const std::vector<Variant>& values);

 protected:
  std::vector<ColumnDef> OpenCursor() override;
  bool FetchRow(std::vector<Variant>&) override { return false; }
};

}  // namespace duvka::dataset
