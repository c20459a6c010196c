#pragma once
// A click on a column title of a data grid over a query orders the query by
// that column (OrderByTitle in SearchStatement.h) and opens it again, under
// the hourglass.
#include "forms/base/SearchStatement.h"
#include "platform/ui/grid/DBGrid.h"

namespace duvka::forms {

// Raises std::logic_error when the grid does not show a query.
void OrderGridByTitle(ui::DBGrid& grid, int column, TitleWhere where);

}  // namespace duvka::forms
