#pragma once
// The global search dialog of the generation-5 screens: the caller hands it a
// SELECT statement, the user narrows the rows by a word typed against a
// column and orders them by a column title, and Open returns one column of
// the chosen row, or null when the dialog is cancelled.
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>
#include <string>

#include "forms/base/WordSearch.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/SpeedButton.h"

namespace duvka::forms {

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaGlobal5 : public ui::Form {
 public:
  // Searches run on `dataBase` when one is given, else on the session of
  // the shared alias "Data_Base" at the time of each search.
  explicit TF_PesquisaGlobal5(QWidget* owner, sql::Connection* dataBase = nullptr);

  dataset::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                        pgStyle Style, const std::string& OrderField);
  // The comparison for `operador`, against the search parameter, which takes
  // the trimmed `valor` (with the LIKE wildcards of the operator).
  std::string Predicado(const std::string& operador, const std::string& valor);

  void B_OKClick();
  void B_CancelaClick();
  void DBGrid1DblClick();
  void Pesquisar1Click();
  void OK1Click();
  void Cancela1Click();
  void DBGrid1TitleClick(int column);
  void B_LocalizaClick();
  void Localizar1Click();
  void Word_SearchChange();
  void FormShow();
  void QueryAfterOpen(dataset::DataSet& dataSet);

  QFrame* Panel1;
  QLineEdit* Word_Search;
  // The query before its data source, which must not outlive it.
  dataset::Query Query;
  ui::DataSource DataSource1;
  ui::DBGrid* DBGrid1;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Pesquisar1;
  ui::MenuItem* OK1;
  ui::MenuItem* Cancela1;
  ui::MenuItem* N1;
  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  ui::PopupMenu* PopupMenu2;
  ui::MenuItem* Localizar1;
  QRadioButton* RadioMaiuscula;
  QRadioButton* RadioMinuscula;
  QRadioButton* RadioIdentico;
  QFrame* Panel_ToolBar;
  QFrame* Panel_TopToolBar;
  QWidget* ToolBar2;
  QFrame* Panel2;
  ui::SpeedButton* B_OK;
  ui::SpeedButton* B_Cancela;
  ui::SpeedButton* B_Localiza;
  ui::SpeedButton* B_Tabela;
  QFrame* ToolButton2;
  QFrame* Bevel_Panel;
  int ResultField = 0;
  bool WordSearch = false;
  // The style of the current search: 1 word search, 0 single.
  int Tag = 0;

  // The name of the search value's parameter in the statement.
  static constexpr const char* kSearchParameter = forms::WordSearch::kParameter;

 protected:
  // The session a search runs on when the dialog was given none.
  virtual sql::Connection& SearchSession();

 private:
  void BuildToolBar();
  void BuildSearchBar();
  void BuildMenus();

  sql::Connection* dataBase_;
  forms::WordSearch search_{Query};
  std::unique_ptr<SearchBar> bar_;
};

}  // namespace duvka::forms
