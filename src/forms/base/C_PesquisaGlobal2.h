#pragma once
// The older global search dialog: the search, the predicate and the title
// ordering of TF_PesquisaGlobal5 (WordSearch), with its own operator list
// ("Contendo" first), the search button in the search bar, every column
// listed and shown (ROWID included), no automatic choice of a single row
// found, and no first ordering.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>
#include <string>

#include "forms/base/C_PesquisaGlobal5.h"
#include "forms/base/SearchDialogForm.h"
#include "forms/base/WordSearch.h"

namespace duvka::forms {

class TF_PesquisaGlobal2 : public SearchDialogForm {
 public:
  // Searches run on `dataBase` when one is given, else on the session of
  // the shared alias "Data_Base" at the time of each search.
  explicit TF_PesquisaGlobal2(QWidget* owner, sql::Connection* dataBase = nullptr);

  dataset::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                        pgStyle Style);
  std::string Predicado(const std::string& operador, const std::string& valor);

  void B_PesquisaClick();
  void DBGrid1TitleClick(int column);
  void Word_SearchChange();
  void Localizar1Click();
  void FormShow();
  void DBGrid1KeyDown(int& Key);

  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  QLineEdit* Word_Search;
  QRadioButton* RadioMinuscula;
  QRadioButton* RadioMaiuscula;
  QRadioButton* RadioIdentico;
  ui::SpeedButton* B_Pesquisa;
  ui::PopupMenu* PopupMenu2;
  ui::MenuItem* Localizar1;
  QWidget* ToolBar1;
  QFrame* ToolButton1;

 private:
  forms::WordSearch search_{Query};
  std::unique_ptr<SearchBar> bar_;
};

}  // namespace duvka::forms
