#pragma once
// The counter-mark dialog of the export order editor ("Detalhes Contra
// Marca"): one counter-mark of the editor's Q_ContraMarca, its text, and the
// quantities it takes of each of the order's items ("Habilitar" ticks an
// item in). Showing it proposes every item with what other counter-marks
// left of it; saving checks the ticked items against the quantity asked,
// the production programmed, the order item and the market's limits, and
// writes the counter-mark and its items in the save's transaction. Deleting a
// counter-mark deletes its items with it.
#include <memory>

#include "forms/base/C_DetailGrid5.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/UpdateSQL.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/grid/Grid.h"
#include "ui_U_OrdemVendaExportacaoDetalheContraMarca.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoDetalhe;

class TF_OrdemVendaExportacaoDetalheContraMarca : public forms::TF_DetailGrid5,
                                                  public Ui::OrdemVendaExportacaoDetalheContraMarca {
 public:
  explicit TF_OrdemVendaExportacaoDetalheContraMarca(TF_OrdemVendaExportacaoDetalhe& editor);

  void FormCreate();
  void FormShow();
  void FormClose(ui::CloseAction& Action);
  void CarregaItensContraMarca();
  void grdContraMarcaColumn5PropertiesChange();
  void Q_ContraMarcaAfterInsert();
  void Q_ContraMarcaBeforePost();
  void Q_ContraMarcaItemAfterInsert();
  void Q_ContraMarcaItemAfterOpen();

  // The items of the counter-mark.
  dataset::Query Q_ContraMarcaItem;
  dataset::UpdateSQL upd_ContraMarcaItem;
  ui::DataSource DS_ContraMarcaItem{&Q_ContraMarcaItem};
  ui::GridView* grdContraMarca = nullptr;

 private:
  // The quantity of the product given to the order's counter-mark items
  // other than `item`.
  double QuantidadeEmOutrasContraMarcas(const dataset::Variant& codigoProduto, const dataset::Variant& item);
  void TravaContraMarca();
  // The counter-mark being written and its items are checked and written in
  // the save's transaction; a deleted counter-mark takes its items along.
  void ExcluiItensDaContraMarca();

  TF_OrdemVendaExportacaoDetalhe& editor_;
  dataset::Variant contraMarcaExcluida_;
};

}  // namespace duvka::exportorder
