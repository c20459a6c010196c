#pragma once
// The oldest global search dialog. The caller prepares it: Query's statement
// (with a parameter named WordSearch when the search is offered),
// ResultField and WordSearch; then Open. The typed text, upper-cased,
// reaches the statement only through that parameter, with "%" where the
// chosen mode puts it. A title click orders by its column, a second click on
// the same title the other way round. GetResults gives any field of the last
// row chosen.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

#include "platform/dataset/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/SpeedButton.h"

namespace duvka::forms {

class TF_PesquisaGlobal : public ui::Form {
 public:
  // The query runs on `dataBase` when one is given, else on the session of
  // the shared alias "Data_Base" at the time it opens.
  explicit TF_PesquisaGlobal(QWidget* owner, sql::Connection* dataBase = nullptr);

  dataset::Variant Open();
  void B_PesquisaClick();
  void B_OKClick();
  void B_CancelaClick();
  void FormShow();
  void DBGrid1DblClick();
  void Pesquisar1Click();
  void OK1Click();
  void Cancela1Click();
  void DBGrid1TitleClick(int column);
  void Pesquisar2Click();
  // Field number `index` (counting from 1) of the last row chosen.
  dataset::Variant GetResults(int index) const;
  // Orders the query behind `grid` by its column number `column`.
  void OrdenaPorColuna(ui::DBGrid* grid, int column);

  QFrame* Panel1;
  QLineEdit* Word_Search;
  ui::SpeedButton* B_Pesquisa;
  // The query before its data source, which must not outlive it.
  dataset::Query Query;
  ui::DataSource DataSource1;
  ui::DBGrid* DBGrid1;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Pesquisar1;
  ui::MenuItem* OK1;
  ui::MenuItem* Cancela1;
  ui::MenuItem* N1;
  QLabel* Label1;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QRadioButton* RadioButton3;
  QFrame* Panel_ToolBar;
  QFrame* Panel_TopToolBar;
  QWidget* ToolBar1;
  ui::SpeedButton* B_OK;
  ui::SpeedButton* B_Cancela;
  QFrame* ToolButton1;
  ui::SpeedButton* B_Tabela;
  QFrame* Bevel_Panel;
  ui::PopupMenu* PopupMenu2;
  ui::MenuItem* Pesquisar2;
  int ResultField = 0;
  bool WordSearch = false;

  // The name of the parameter the caller's statement compares with.
  static constexpr const char* kWordSearchParameter = "WordSearch";

 private:
  void BuildToolBar();
  void BuildSearchBar();
  void BuildMenus();
  // Binds the typed text to the parameter, as the chosen mode wants it.
  void BindWordSearch();
  void Reopen();

  std::vector<dataset::Variant> Results;
  sql::Connection* dataBase_;
};

}  // namespace duvka::forms
