#pragma once
// The global search dialog of the generation-5 screens: the caller hands it a
// SELECT statement, the user narrows the rows by a word typed against a
// column and orders them by a column title, and Open returns one column of
// the chosen row, or null when the dialog is cancelled.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>
#include <string>

#include "forms/base/SearchDialogForm.h"
#include "forms/base/WordSearch.h"
#include "platform/ui/windows/FormOnDemand.h"

namespace duvka::forms {

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaGlobal5 : public SearchDialogForm {
 public:
  // Searches run on `dataBase` when one is given, else on the session of
  // the shared alias "Data_Base" at the time of each search.
  explicit TF_PesquisaGlobal5(QWidget* owner, sql::Connection* dataBase = nullptr);

  dataset::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                        pgStyle Style, const std::string& OrderField);
  // The comparison for `operador`, against the search parameter, which takes
  // the trimmed `valor` (with the LIKE wildcards of the operator).
  std::string Predicado(const std::string& operador, const std::string& valor);

  void DBGrid1TitleClick(int column);
  void B_LocalizaClick();
  void Localizar1Click();
  void Word_SearchChange();
  void FormShow();
  void QueryAfterOpen(dataset::DataSet& dataSet);

  QLineEdit* Word_Search;
  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  ui::PopupMenu* PopupMenu2;
  ui::MenuItem* Localizar1;
  QRadioButton* RadioMaiuscula;
  QRadioButton* RadioMinuscula;
  QRadioButton* RadioIdentico;
  QWidget* ToolBar2;
  QFrame* Panel2;
  ui::SpeedButton* B_Localiza;
  QFrame* ToolButton2;
  // The style of the current search: 1 word search, 0 single.
  int Tag = 0;

  // The name of the search value's parameter in the statement.
  static constexpr const char* kSearchParameter = forms::WordSearch::kParameter;

 private:
  forms::WordSearch search_{Query};
  std::unique_ptr<SearchBar> bar_;
};

// The library's global instance, made when first used once the library is
// loaded and freed by LibExit; the generation-5 screens search with it.
extern ui::FormOnDemand<TF_PesquisaGlobal5> F_PesquisaGlobal5;

}  // namespace duvka::forms
