/*
 * Builds the frame of a search dialog and leads the ways of answering it to two buttons: the
 * double click and the menu's OK click B_OK, the menu's Cancela clicks B_Cancela, and the handlers
 * of these buttons set the modal result. Searching itself is left to the derived dialog, which
 * gets its connection from Session() and hands over its own button in SearchButton.
 */
#include "forms/base/SearchDialogForm.h"

#include "data/U_DataModule_Library.h"

namespace duvka::forms {

SearchDialogForm::SearchDialogForm(QWidget* owner, sql::Connection* dataBase, const SearchDialogLook& look)
    : ui::Form(owner), Query(dataBase, "Query"), DataSource1(&Query), toolBar_(this, look.toolBar), dataBase_(dataBase) {
  setWindowTitle("Pesquisa ");
  Panel_ToolBar = toolBar_.Panel_ToolBar;
  Panel_TopToolBar = toolBar_.Panel_TopToolBar;
  Bevel_Panel = toolBar_.Bevel_Panel;
  B_OK = new ui::SpeedButton(toolBar_.Bar, "B_OK", "&OK");
  B_OK->OnClick([this] { B_OKClick(); });
  B_Cancela = new ui::SpeedButton(toolBar_.Bar, "B_Cancela", "&Cancela");
  B_Cancela->OnClick([this] { B_CancelaClick(); });
  for (ui::SpeedButton* button : {B_OK, B_Cancela}) {
    // With a width of 0 the height of 26 is not forced either.
    if (look.buttonWidth > 0) button->setFixedSize(look.buttonWidth, 26);
    toolBar_.Add(button);
  }
  divider_ = toolBar_.AddDivider(look.divider);
  B_Tabela = new ui::SpeedButton(toolBar_.Bar, "B_Tabela", "&Tabela");
  B_Tabela->setVisible(false);
  toolBar_.Add(B_Tabela);

  QVBoxLayout* layout = toolBar_.LayOutForm();
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  layout->addWidget(Panel1);
  DBGrid1 = new ui::DBGrid(this, "DBGrid1");
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetDataSource(&DataSource1);
  DBGrid1->OnDblClick = [this] { DBGrid1DblClick(); };
  layout->addWidget(DBGrid1);

  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  // SearchButton is read at the click, so a dialog may set it after this constructor has run.
  Pesquisar1 = PopupMenu1->AddItem("Pesquisar1", look.searchItemCaption, Qt::Key_F3, [this] { Pesquisar1Click(); });
  N1 = PopupMenu1->AddSeparator("N1");
  OK1 = PopupMenu1->AddItem("OK1", "OK", Qt::Key_Return, [this] { OK1Click(); });
  Cancela1 = PopupMenu1->AddItem("Cancela1", "Cancela", Qt::Key_Escape, [this] { Cancela1Click(); });
  SetPopupMenu(PopupMenu1);
}

// Decided at each call: without a given connection, SearchSession() or its override is asked again
// every time.
sql::Connection& SearchDialogForm::Session() { return dataBase_ ? *dataBase_ : SearchSession(); }

sql::Connection& SearchDialogForm::SearchSession() { return data::DatabaseSession(data::kDataBaseAlias); }

void SearchDialogForm::B_OKClick() { SetModalResult(ui::mrOk); }
void SearchDialogForm::B_CancelaClick() { SetModalResult(ui::mrCancel); }
void SearchDialogForm::DBGrid1DblClick() { B_OK->Click(); }
void SearchDialogForm::OK1Click() { B_OK->Click(); }
void SearchDialogForm::Cancela1Click() { B_Cancela->Click(); }
void SearchDialogForm::Pesquisar1Click() {
  // Until a dialog sets SearchButton, the item and its F3 do nothing.
  if (SearchButton) SearchButton->Click();
}

}  // namespace duvka::forms
