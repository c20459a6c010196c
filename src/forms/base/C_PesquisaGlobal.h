#pragma once
// The oldest global search dialog. The caller prepares it: Query's statement
// (with a parameter named WordSearch when the search is offered),
// ResultField and WordSearch; then Open. The typed text, upper-cased,
// reaches the statement only through that parameter, with "%" where the
// chosen mode puts it. A title click orders by its column, a second click on
// the same title the other way round. GetResults gives any field of the last
// row chosen.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

#include "forms/base/SearchDialogForm.h"

namespace duvka::forms {

class TF_PesquisaGlobal : public SearchDialogForm {
 public:
  // The query runs on `dataBase` when one is given, else on the session of
  // the shared alias "Data_Base" at the time it opens.
  explicit TF_PesquisaGlobal(QWidget* owner, sql::Connection* dataBase = nullptr);

  dataset::Variant Open();
  void B_PesquisaClick();
  void FormShow();
  void DBGrid1TitleClick(int column);
  void Pesquisar2Click();
  // Field number `index` (counting from 1) of the last row chosen.
  dataset::Variant GetResults(int index) const;
  // Orders the query behind `grid` by its column number `column`.
  void OrdenaPorColuna(ui::DBGrid* grid, int column);

  QLineEdit* Word_Search;
  ui::SpeedButton* B_Pesquisa;
  QLabel* Label1;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QRadioButton* RadioButton3;
  QWidget* ToolBar1;
  QFrame* ToolButton1;
  ui::PopupMenu* PopupMenu2;
  ui::MenuItem* Pesquisar2;

  // The name of the parameter the caller's statement compares with.
  static constexpr const char* kWordSearchParameter = "WordSearch";

 private:
  void BuildSearchBar();
  // Binds the typed text to the parameter, as the chosen mode wants it.
  void BindWordSearch();
  void Reopen();

  std::vector<dataset::Variant> Results;
};

}  // namespace duvka::forms
