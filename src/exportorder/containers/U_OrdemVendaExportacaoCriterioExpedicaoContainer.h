#pragma once
// "Critério Expedição Container": the shipping criteria of one product line
// of a container (date ranges, each with a quantity; together at most the
// line's quantity) and the line's three shipping flags. Criteria are
// written as soon as they are posted or deleted. The lower list shows the
// container's lines; ticking "Alterar" on another line gives it a copy of
// the current criterion at once (refused when the copy would take that line
// over its quantity) and unticking takes the copy away. Closing posts the
// line, keeps it in editing and tells it whether it has criteria.
//
// The line dialog creates it for the current line of its line dataset,
// shows it modally and releases it.
#include "forms/base/C_Form5.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/UpdateSQL.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/grid/GridView.h"
#include "ui_U_OrdemVendaExportacaoCriterioExpedicaoContainer.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoCriterioExpedicaoContainer : public forms::TF_Single_Form5,
                                                          public Ui::OrdemVendaExportacaoCriterioExpedicaoContainer {
 public:
  // The line is the current row of `Q_ContainerProduto`, bound through `DS_ContainerProduto`.
  TF_OrdemVendaExportacaoCriterioExpedicaoContainer(QWidget* owner, ui::DataSource& DS_ContainerProduto);

  void FormShow();
  void FormClose(ui::CloseAction& Action);
  void b_adicionaClick();
  void b_excluiClick();
  void Q_CriterioExpedicaoAfterInsert();
  void Q_CriterioExpedicaoBeforePost();
  void Q_CriterioExpedicaoAfterPost();
  void Q_CriterioExpedicaoAfterDelete();
  void Q_CriterioExpedicaoAfterScroll();
  void cxGrid2DBTableView1ALTERARPropertiesChange();
  void cxGrid2DBTableView1FocusedRecordChanged();

  dataset::Query Q_CriterioExpedicao;
  dataset::UpdateSQL Upd_CriterioExpedicao;
  ui::DataSource DS_CriterioExpedicao{&Q_CriterioExpedicao};
  dataset::Query Q_Produtos;
  dataset::UpdateSQL Upd_Produtos;
  ui::DataSource DS_Produtos{&Q_Produtos};
  ui::GridView* cxGrid1DBTableView1 = nullptr;
  ui::GridView* cxGrid2DBTableView1 = nullptr;

 private:
  // The container's lines for the current criterion; closed without one.
  void AtualizaProdutos();
  dataset::Field& Linha(const char* campo);
  // The line's row in the products list.
  bool LinhaPropria();

  dataset::Query& Q_ContainerProduto;
};

extern TF_OrdemVendaExportacaoCriterioExpedicaoContainer* F_OrdemVendaExportacaoCriterioExpedicaoContainer;

}  // namespace duvka::exportorder
