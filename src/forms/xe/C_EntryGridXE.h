#pragma once
// The base of the list screens on the second connection: the list query
// MainTable that the descendant fills and shows, the buttons enabled from
// the user's rights (read at creation) and from whether the list has rows,
// and the companies the user may work with for the descendant's selectors.
#include <QFrame>

#include "forms/xe/C_Global_FormXE.h"
#include "forms/xe/GridPrinter.h"
#include "platform/dataset/Query.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/windows/SpeedButton.h"

namespace duvka::forms {

class TCF_EntryGridXE : public TCF_Global_FormXE {
 public:
  explicit TCF_EntryGridXE(QWidget* owner);

  void MainTableAfterDelete(dataset::DataSet& DataSet);
  void MainTableAfterOpen(dataset::DataSet& DataSet);
  void MainTableAfterPost(dataset::DataSet& DataSet);
  void FormCreate();
  void btnSairClick();

  ui::SpeedButton* btnAltera;
  ui::SpeedButton* btnExclui;
  ui::SpeedButton* btnNovo;
  QFrame* Template_Separator2;
  ui::SpeedButton* btnLocaliza;
  ui::SpeedButton* btnPesquisa;
  ui::SpeedButton* btnFiltro;
  ui::SpeedButton* btnImprime;
  QFrame* Template_Separator3;
  ui::SpeedButton* btnSair;
  // Each query before its data source, which must not outlive it.
  dataset::Query MainTable;
  ui::DataSource dsMainTable;
  dataset::Query qryEmpresa;
  ui::DataSource dsEmpresa;
  ui::PopupMenu* Main_PopupMenu;
  ui::MenuItem* Novo1;
  ui::MenuItem* Altera1;
  ui::MenuItem* Exclui1;
  ui::MenuItem* N3;
  ui::MenuItem* Localizar;
  ui::MenuItem* LimparFiltro;
  ui::MenuItem* N1;
  ui::MenuItem* Imprime1;
  ui::MenuItem* N2;
  ui::MenuItem* Sair1;
  TGridPrinter PrintGrid{this};

 protected:
  bool notInsert = false;
  bool notUpdate = false;
  bool notDelete = false;

 private:
  void BuildToolBar();
  void BuildMenu();
  void AtivaDesativaBotoes();
};

}  // namespace duvka::forms
