/*
 * Shows a caller's SELECT in a modal dialog and returns one column of the chosen row. Open
 * prepares and opens the query before the form appears, and fills the search bar only for
 * pgWordSearch. Searching, predicates and title ordering all go through search_, which works on
 * the inherited Query and reads the word and choices from bar_.
 */
#include "forms/base/C_PesquisaGlobal2.h"

#include "platform/dataset/Errors.h"

namespace duvka::forms {
namespace {

// The order matters to callers: DefaultOperator counts from 1, so 1 selects "Contendo" and 4
// selects "=".
const QStringList kOperators{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};

}  // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner, sql::Connection* dataBase)
    : SearchDialogForm(owner, dataBase, {"ToolBar1", "ToolButton1", 76, "&Pesquisar"}) {
  setObjectName("F_PesquisaGlobal2");
  resize(705, 440);
  KeyPreview = true;
  ToolBar1 = toolBar_.Bar;
  ToolButton1 = divider_;
  Panel1->setFixedHeight(54);
  bar_ = std::make_unique<SearchBar>(Panel1, kOperators);
  ComboBox1 = bar_->columns;
  ComboBox2 = bar_->operators;
  Word_Search = bar_->word;
  RadioMaiuscula = bar_->upper;
  RadioMinuscula = bar_->lower;
  RadioIdentico = bar_->same;
  B_Pesquisa = new ui::SpeedButton(Panel1, "B_Pesquisa", "&Pesquisar");
  B_Pesquisa->OnClick([this] { B_PesquisaClick(); });
  // Inserted before the layout's last item, not after it.
  bar_->layout->insertWidget(bar_->layout->count() - 1, B_Pesquisa);
  SearchButton = B_Pesquisa;
  DBGrid1->OnTitleClick = [this](int column) { DBGrid1TitleClick(column); };
  // The search bar's menu holds Enter for the search.
  PopupMenu2 = new ui::PopupMenu(this, "PopupMenu2");
  Localizar1 = PopupMenu2->AddItem("Localizar1", "&Localizar", Qt::Key_Return, [this] { Localizar1Click(); });
  PopupMenu2->AttachTo(Panel1);
  OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
    // Enter confirms the row only while the grid has focus; elsewhere the key passes through
    // unchanged.
    if (DBGrid1->hasFocus()) DBGrid1KeyDown(key);
  };
  OnShow = [this] { FormShow(); };
}

dataset::Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField,
                                           int DefaultOperator, pgStyle Style) {
  Query.Close();
  Query.SetConnection(&Session());
  search_.Prepare(SQL, "");
  Query.Open();

  const bool words = Style == pgWordSearch;
  Panel1->setVisible(words);
  Pesquisar1->setEnabled(words);
  if (words) {
    search_.ListColumns(*ComboBox1, DefaultField);
    ComboBox2->setCurrentIndex(DefaultOperator - 1);
  }

  dataset::Variant result;
  // The result is read while the query is still open; a cancel leaves the default Variant.
  if (ShowModal() == ui::mrOk) result = search_.Result(ResultField);
  Query.Close();
  return result;
}

void TF_PesquisaGlobal2::FormShow() {
  // isVisibleTo asks about the panel's state within the form, so the word gets no focus when Open
  // has hidden Panel1.
  if (Word_Search->isEnabled() && Word_Search->isVisibleTo(this)) Word_Search->setFocus();
}

std::string TF_PesquisaGlobal2::Predicado(const std::string& operador, const std::string& valor) {
  return search_.Predicado(operador, valor);
}

// The search leaves the rows found for the user to choose from.
void TF_PesquisaGlobal2::B_PesquisaClick() {
  search_.Search(*bar_);
  // No rows or a single row ends the click normally; with several, the cursor goes to the first
  // and Abort ends the event.
  if (Query.IsEmpty() || Query.HasOneRecord()) return;
  Query.First();
  dataset::Abort();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(int column) {
  search_.OrderByTitle(DBGrid1->Column(column).FieldName.toStdString());
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(int& Key) {
  if (Key != Qt::Key_Return && Key != Qt::Key_Enter) return;
  // Zero marks the key as handled, so the Enter that confirms does nothing more in the grid.
  Key = 0;
  B_OK->Click();
}

void TF_PesquisaGlobal2::Word_SearchChange() { B_Pesquisa->setEnabled(!Word_Search->text().isEmpty()); }

void TF_PesquisaGlobal2::Localizar1Click() {
  B_Pesquisa->Click();
  if (isVisible()) DBGrid1->setFocus();
}

}  // namespace duvka::forms
