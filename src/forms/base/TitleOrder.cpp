/*
 * Rewrites the SQL of the query behind a grid and opens it; a grid over another kind of dataset
 * raises before any statement is touched.
 */
#include "forms/base/TitleOrder.h"

#include <stdexcept>

#include "platform/dataset/Query.h"
#include "platform/ui/application/Desktop.h"

namespace duvka::forms {

void OrderGridByTitle(ui::DBGrid& grid, int column, TitleWhere where) {
  ui::WaitCursor wait;
  auto* query = dynamic_cast<dataset::Query*>(grid.Model()->DataSet());
  if (!query) throw std::logic_error("The grid " + grid.objectName().toStdString() + " does not show a query");
  OrderByTitle(query->SQL, grid.Column(column).FieldName.toStdString(), where);
  query->Open();
}

}  // namespace duvka::forms
