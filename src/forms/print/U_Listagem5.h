#pragma once
// The listing of a list screen: what its grid shows, one column per grid
// column side by side under the default report frame, each at least as wide
// as its caption. A column that does not fit the portrait page turns the page
// to landscape; one that does not fit even then is left out.
#include <memory>
#include <vector>

#include "forms/print/U_Relatorio_Default5.h"
#include "platform/report/banded/DataSetCursor.h"
#include "platform/ui/grid/DBGrid.h"

namespace duvka::forms {

// Which kind of grid the columns come from: it decides which field types are
// printed right-aligned and whether hidden columns are printed.
enum class ListingSource { DataGrid, TableView, BandedTableView };

struct ListingColumn {
  QString FieldName;
  QString Caption;
  int Width = 0;  // screen units
  bool Visible = true;
};

class TF_Listagem5 : public TF_Relatorio_Default5 {
 public:
  TF_Listagem5();

  // From a data grid: its data source's dataset and its columns.
  void CriaRelatorio(ui::DBGrid* Grid);
  // From a grid view over `dataSet` (the data controller's dataset) with its
  // columns in the view's order.
  void CriaRelatorio(dataset::DataSet* dataSet, const std::vector<ListingColumn>& columns, ListingSource source);

  report::banded::Band* ColumnHeaderBand1;
  report::banded::Band* DetailBand1;

  // The name under which the report reads the listed dataset.
  static constexpr const char* kPipeline = "DataSet";

 private:
  void AddColumn(dataset::DataSet& dataSet, const ListingColumn& column, ListingSource source);
  void TurnToLandscape();

  std::unique_ptr<report::banded::DataSetCursor> rows_;
};

}  // namespace duvka::forms
