#pragma once
// The base of the generation-5 list screens. It owns the list query
// MainTable (cached updates, on "Data_Base"), which the descendant fills
// and shows in its grid; it enables the buttons and menu items from the
// user's rights and from whether the list has rows, filters the list with
// the criteria dialog (keeping the last confirmed criteria until it is
// closed), prints the grid `Grid` as a listing and orders the list by a
// column title. New, alter and delete are the descendant's: its handlers
// call a record form (TF_DetailGrid5) with MainTable, which enforces the
// rights again whichever way the action was asked for.
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "forms/base/CriteriaSet.h"
#include "forms/base/RecordDatabase.h"
#include "forms/base/WhiteToolBar.h"
#include "platform/dataset/Query.h"
#include "platform/ui/application/Translator.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/windows/Form.h"
#include "platform/ui/windows/Menus.h"
#include "platform/ui/windows/SpeedButton.h"

namespace duvka::forms {

class TF_FiltroGlobal2;

class TF_EntryGrid5 : public ui::Form {
 public:
  explicit TF_EntryGrid5(QWidget* owner = nullptr,
                         std::unique_ptr<RecordDatabase> database = std::make_unique<DataBaseRecords>());
  ~TF_EntryGrid5() override;

  void B_SairClick();
  void B_PrintClick();
  void FormCreate();
  void Novo1Click();
  void Altera1Click();
  void Exclui1Click();
  void Filtro1Click();
  void Imprime1Click();
  void Sair1Click();
  void B_FiltroClick();
  void FormShow();
  void FormDestroy();
  void B_AlteraClick();
  void B_ExcluiClick();
  void CliqueTitulo(ui::DBGrid* grid, int column);
  void MainTableAfterDelete(dataset::DataSet& DataSet);
  void MainTableAfterPost(dataset::DataSet& DataSet);
  void MainTableAfterOpen(dataset::DataSet& DataSet);
  void FormClose(ui::CloseAction& Action);
  void FormKeyPress(QChar& Key);
  void B_LocalizaClick();
  void Ativa_Desativa_Botoes();

  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Novo1;
  ui::MenuItem* Altera1;
  ui::MenuItem* Exclui1;
  ui::MenuItem* N1;
  ui::MenuItem* Filtro1;
  ui::MenuItem* Imprime1;
  ui::MenuItem* N2;
  ui::MenuItem* Sair1;
  dataset::UpdateSQL UPD_MainTable;
  dataset::Query MainTable;
  ui::DataSource DS_MainTable;
  CriteriaSet Q_Criterio_Filtro2;
  QFrame* Template_Panel1;
  QFrame* Panel_ToolBar;
  QFrame* Panel_TopToolBar;
  QWidget* ToolBar1;
  ui::SpeedButton* B_Novo;
  ui::SpeedButton* B_Altera;
  ui::SpeedButton* B_Exclui;
  QFrame* Template_Separator1;
  ui::SpeedButton* B_Localiza;
  ui::SpeedButton* B_Pesquisa_Principal;
  ui::SpeedButton* B_Filtro;
  ui::SpeedButton* B_Print;
  QFrame* Template_Separator2;
  ui::SpeedButton* B_Sair;
  QFrame* Bevel_Panel;
  QFrame* Template_Separator3;
  std::unique_ptr<ui::Translator> siLang_F_EntryGrid5;
  // The form's layout: the toolbar panel, then what descendants add.
  QVBoxLayout* Body;

  // The grid the listing prints; set by the descendant.
  ui::DBGrid* Grid = nullptr;
  QString Log_Duvka;

 protected:
  // The tool bar, for the buttons and dividers descendants add.
  std::optional<WhiteToolBar> toolBar_;

 private:
  void BuildToolBar();
  void BuildMenu();

  std::unique_ptr<RecordDatabase> database_;
  TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
};

}  // namespace duvka::forms
