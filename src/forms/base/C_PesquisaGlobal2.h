#pragma once
// The older global search dialog: the search, the predicate and the title
// ordering of TF_PesquisaGlobal5 (WordSearch), with its own operator list
// ("Contendo" first), the search button in the search bar, every column
// listed and shown (ROWID included), no automatic choice of a single row
// found, and no first ordering.
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>
#include <string>

#include "forms/base/C_PesquisaGlobal5.h"
#include "forms/base/WordSearch.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/SpeedButton.h"

namespace duvka::forms {

class TF_PesquisaGlobal2 : public ui::Form {
 public:
  // Searches run on `dataBase` when one is given, else on the session of
  // the shared alias "Data_Base" at the time of each search.
  explicit TF_PesquisaGlobal2(QWidget* owner, sql::Connection* dataBase = nullptr);

  dataset::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                        pgStyle Style);
  std::string Predicado(const std::string& operador, const std::string& valor);

  void B_PesquisaClick();
  void B_OKClick();
  void B_CancelaClick();
  void DBGrid1DblClick();
  void Pesquisar1Click();
  void OK1Click();
  void Cancela1Click();
  void DBGrid1TitleClick(int column);
  void Word_SearchChange();
  void Localizar1Click();
  void FormShow();
  void DBGrid1KeyDown(int& Key);

  QFrame* Panel1;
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
  QLineEdit* Word_Search;
  QRadioButton* RadioMinuscula;
  QRadioButton* RadioMaiuscula;
  QRadioButton* RadioIdentico;
  ui::SpeedButton* B_Pesquisa;
  ui::PopupMenu* PopupMenu2;
  ui::MenuItem* Localizar1;
  QFrame* Panel_ToolBar;
  QFrame* Panel_TopToolBar;
  QWidget* ToolBar1;
  ui::SpeedButton* B_OK;
  ui::SpeedButton* B_Cancela;
  QFrame* ToolButton1;
  ui::SpeedButton* B_Tabela;
  QFrame* Bevel_Panel;
  int ResultField = 0;
  bool WordSearch = false;

 private:
  void BuildToolBar();
  void BuildMenus();

  sql::Connection* dataBase_;
  forms::WordSearch search_{Query};
  std::unique_ptr<SearchBar> bar_;
};

}  // namespace duvka::forms
