#pragma once
// The frame the global search dialogs share: a white toolbar with OK,
// Cancela, a divider and the hidden Tabela button; the search bar panel
// Panel1 under it; the read-only grid of Query's rows filling the rest, a
// double click choosing the row; the form's menu with the search item (F3),
// OK (Enter) and Cancela (Esc). Each dialog fills Panel1, names its toolbar
// and divider, sets SearchButton, and binds the grid's title click.
#include <QFrame>
#include <QVBoxLayout>

#include "forms/base/WhiteToolBar.h"
#include "platform/dataset/Query.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/windows/Form.h"
#include "platform/ui/windows/Menus.h"
#include "platform/ui/windows/SpeedButton.h"

namespace duvka::forms {

// How a dialog's frame is named and sized.
struct SearchDialogLook {
  const char* toolBar;
  const char* divider;
  int buttonWidth;  // 0: the toolbar's own
  const char* searchItemCaption;
};

class SearchDialogForm : public ui::Form {
 public:
  // The query runs on `dataBase` when one is given, else on the session of
  // the shared alias "Data_Base" at the time it opens.
  SearchDialogForm(QWidget* owner, sql::Connection* dataBase, const SearchDialogLook& look);

  void B_OKClick();
  void B_CancelaClick();
  void DBGrid1DblClick();
  void Pesquisar1Click();
  void OK1Click();
  void Cancela1Click();

  QFrame* Panel1;
  // The query before its data source, which must not outlive it.
  dataset::Query Query;
  ui::DataSource DataSource1;
  ui::DBGrid* DBGrid1;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Pesquisar1;
  ui::MenuItem* N1;
  ui::MenuItem* OK1;
  ui::MenuItem* Cancela1;
  QFrame* Panel_ToolBar;
  QFrame* Panel_TopToolBar;
  ui::SpeedButton* B_OK;
  ui::SpeedButton* B_Cancela;
  ui::SpeedButton* B_Tabela;
  QFrame* Bevel_Panel;
  int ResultField = 0;
  bool WordSearch = false;

 protected:
  // The session of the next search: the one given, else SearchSession().
  sql::Connection& Session();
  // The session of the shared alias "Data_Base" at the time of the search.
  virtual sql::Connection& SearchSession();

  WhiteToolBar toolBar_;
  QFrame* divider_;
  // What Pesquisar1 clicks.
  ui::SpeedButton* SearchButton = nullptr;

 private:
  sql::Connection* dataBase_;
};

}  // namespace duvka::forms
