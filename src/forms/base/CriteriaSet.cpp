/*
 * Defines the columns of an in-memory criteria table and copies rows between two such datasets.
 */
#include "forms/base/CriteriaSet.h"

namespace duvka::forms {

CriteriaSet::CriteriaSet(std::string name) : MemDataSet(std::move(name)) {
  using dataset::FieldType;
  FieldDefs = {{"CONECTOR", FieldType::String, 2},
               {"CAMPO", FieldType::String, 30},
               {"OPERADOR", FieldType::String, 15},
               {"VALOR1", FieldType::String, 40},
               {"VALOR2", FieldType::String, 40}};
}

void CopiaCriterios(dataset::DataSet& destination, dataset::DataSet& source) {
  // Closing and reopening is what empties the destination, so it must not be the source itself.
  destination.Close();
  destination.Open();
  for (source.First(); !source.Eof(); source.Next()) {
    destination.Append();
    // The source's field count drives the copy; the destination needs at least those fields, in
    // the same order.
    for (int field = 0; field < source.FieldCount(); ++field)
      destination.Fields(field).SetValue(source.Fields(field).Value());
    destination.Post();
  }
}

}  // namespace duvka::forms
