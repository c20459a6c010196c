/*
 * Narrows and orders a caller's SELECT in a modal dialog and returns one column of the chosen row.
 * Open prepares the statement, opens the query, sets up the word search if asked for, and only
 * then shows the form. Later searches and title clicks go through search_ on the same Query, whose
 * AfterOpen handler hides ROWID after each opening. Tag carries the style from Open to FormShow.
 */
#include "forms/base/C_PesquisaGlobal5.h"

#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"

namespace duvka::forms {
namespace {

// DefaultOperator in Open counts from 1 in this order: 1 is "Iniciado", 3 is "Contendo".
// TF_PesquisaGlobal2 orders its first three differently, so the same number can mean another
// operator there.
const QStringList kOperatorNames{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};

}  // namespace

ui::FormOnDemand<TF_PesquisaGlobal5> F_PesquisaGlobal5;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner, sql::Connection* dataBase)
    : SearchDialogForm(owner, dataBase, {"ToolBar2", "ToolButton2", 0, "&Localizar"}) {
  setObjectName("F_PesquisaGlobal5");
  resize(540, 438);
  ToolBar2 = toolBar_.Bar;
  ToolButton2 = divider_;
  Panel2 = new QFrame(ToolBar2);
  Panel2->setObjectName("Panel2");
  Panel2->setFixedSize(1, 26);
  B_Localiza = new ui::SpeedButton(ToolBar2, "B_Localiza", "&Localizar", "Localiza um registro");
  // Stays disabled until Word_SearchChange sees some text, and is disabled again when the field is
  // emptied.
  B_Localiza->setEnabled(false);
  B_Localiza->OnClick([this] { B_LocalizaClick(); });
  toolBar_.Add(Panel2);
  toolBar_.Add(B_Localiza);
  // Panel2 has to be placed first, since the button is then placed relative to it.
  toolBar_.PlaceAfter(Panel2, ToolButton2);
  toolBar_.PlaceAfter(B_Localiza, Panel2);
  SearchButton = B_Localiza;

  Panel1->setFixedHeight(54);
  bar_ = std::make_unique<SearchBar>(Panel1, kOperatorNames);
  ComboBox1 = bar_->columns;
  ComboBox2 = bar_->operators;
  Word_Search = bar_->word;
  RadioMaiuscula = bar_->upper;
  RadioMinuscula = bar_->lower;
  RadioIdentico = bar_->same;
  connect(Word_Search, &QLineEdit::textChanged, this, dataset::Dispatched([this] { Word_SearchChange(); }));

  DBGrid1->OnTitleClick = [this](int column) { DBGrid1TitleClick(column); };
  PopupMenu1->AttachTo(DBGrid1);
  PopupMenu2 = new ui::PopupMenu(this, "PopupMenu2");
  Localizar1 = PopupMenu2->AddItem("Localizar1", "Localizar", Qt::Key_Return, [this] { Localizar1Click(); });
  PopupMenu2->AttachTo(Word_Search);
  Query.AfterOpen = [this](dataset::DataSet& dataSet) { QueryAfterOpen(dataSet); };
  OnShow = [this] { FormShow(); };
  SetActiveControl(Word_Search);
}

dataset::Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField,
                                           int DefaultOperator, pgStyle Style, const std::string& OrderField) {
  Query.Close();
  Query.SetConnection(&Session());
  search_.Prepare(SQL, OrderField);
  Query.Open();

  const bool words = Style == pgWordSearch;
  B_Localiza->setVisible(words);
  Panel1->setVisible(words);
  Pesquisar1->setEnabled(words);
  if (words) {
    search_.ListColumns(*ComboBox1, DefaultField);
    // ROWID leaves the list after ListColumns has received DefaultField, so that number refers to
    // the list with ROWID still in it. The loop stops at the first match from the end, so at most
    // one entry is removed.
    for (int index = ComboBox1->count() - 1; index >= 0; --index)
      if (ComboBox1->itemText(index).toUpper() == "ROWID") {
        ComboBox1->removeItem(index);
        break;
      }
    ComboBox2->setCurrentIndex(DefaultOperator - 1);
  }
  // Must be set before ShowModal, because FormShow reads it to choose the focus.
  Tag = words ? 1 : 0;

  dataset::Variant result;
  // Reads the row before Query.Close; any answer but mrOk returns the default Variant.
  if (ShowModal() == ui::mrOk) result = search_.Result(ResultField);
  Query.Close();
  return result;
}

void TF_PesquisaGlobal5::QueryAfterOpen(dataset::DataSet& dataSet) {
  for (int index = 0; index < dataSet.FieldCount(); ++index)
    if (QString::fromStdString(dataSet.Fields(index).FieldName()).toUpper() == "ROWID")
      dataSet.Fields(index).Visible = false;
}

void TF_PesquisaGlobal5::FormShow() {
  if (Tag == 1) {
    Word_Search->setFocus();
    // A word left in the field is selected, so typing replaces it.
    Word_Search->selectAll();
  } else {
    DBGrid1->setFocus();
  }
}

void TF_PesquisaGlobal5::Word_SearchChange() { B_Localiza->setEnabled(!Word_Search->text().isEmpty()); }

std::string TF_PesquisaGlobal5::Predicado(const std::string& operador, const std::string& valor) {
  return search_.Predicado(operador, valor);
}

// The search: one row found is chosen at once, several leave the first selected.
void TF_PesquisaGlobal5::B_LocalizaClick() {
  search_.Search(*bar_);
  if (Query.IsEmpty()) return;
  // Pressing OK here takes the only row found without a further step by the user.
  if (Query.HasOneRecord()) return B_OK->Click();
  Query.First();
  dataset::Abort();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column) {
  search_.OrderByTitle(DBGrid1->Column(column).FieldName.toStdString());
}

void TF_PesquisaGlobal5::Localizar1Click() {
  B_Localiza->Click();
  // A single row found may already have closed the dialog through B_OK, so the focus moves only if
  // it is still shown.
  if (isVisible()) DBGrid1->setFocus();
}

}  // namespace duvka::forms
