#include "forms/base/C_PesquisaGlobal2.h"

#include <QVBoxLayout>

#include "data/U_DataModule_Library.h"
#include "forms/base/WhiteToolBar.h"
#include "platform/dataset/Errors.h"

namespace duvka::forms {
namespace {

const QStringList kOperators{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};

}  // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner, sql::Connection* dataBase)
    : ui::Form(owner), Query(dataBase, "Query"), DataSource1(&Query), dataBase_(dataBase) {
  setObjectName("F_PesquisaGlobal2");
  setWindowTitle("Pesquisa ");
  resize(705, 440);
  KeyPreview = true;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildToolBar();
  layout->addWidget(Panel_ToolBar);
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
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
  bar_->layout->insertWidget(bar_->layout->count() - 1, B_Pesquisa);
  layout->addWidget(Panel1);
  DBGrid1 = new ui::DBGrid(this, "DBGrid1");
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetDataSource(&DataSource1);
  DBGrid1->OnDblClick = [this] { DBGrid1DblClick(); };
  DBGrid1->OnTitleClick = [this](int column) { DBGrid1TitleClick(column); };
  layout->addWidget(DBGrid1);
  BuildMenus();
  OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
    if (DBGrid1->hasFocus()) DBGrid1KeyDown(key);
  };
  OnShow = [this] { FormShow(); };
}

void TF_PesquisaGlobal2::BuildToolBar() {
  WhiteToolBar toolBar(this, "ToolBar1");
  Panel_ToolBar = toolBar.Panel_ToolBar;
  Panel_TopToolBar = toolBar.Panel_TopToolBar;
  ToolBar1 = toolBar.Bar;
  Bevel_Panel = toolBar.Bevel_Panel;
  B_OK = new ui::SpeedButton(ToolBar1, "B_OK", "&OK");
  B_OK->setFixedSize(76, 26);
  B_OK->OnClick([this] { B_OKClick(); });
  toolBar.Add(B_OK);
  B_Cancela = new ui::SpeedButton(ToolBar1, "B_Cancela", "&Cancela");
  B_Cancela->setFixedSize(76, 26);
  B_Cancela->OnClick([this] { B_CancelaClick(); });
  toolBar.Add(B_Cancela);
  ToolButton1 = toolBar.AddDivider("ToolButton1");
  B_Tabela = new ui::SpeedButton(ToolBar1, "B_Tabela", "&Tabela");
  B_Tabela->setVisible(false);
  toolBar.Add(B_Tabela);
}

// The search bar's menu holds Enter for the search; the form's the rest.
void TF_PesquisaGlobal2::BuildMenus() {
  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  Pesquisar1 = PopupMenu1->AddItem("Pesquisar1", "&Pesquisar", Qt::Key_F3, [this] { Pesquisar1Click(); });
  N1 = PopupMenu1->AddSeparator("N1");
  OK1 = PopupMenu1->AddItem("OK1", "OK", Qt::Key_Return, [this] { OK1Click(); });
  Cancela1 = PopupMenu1->AddItem("Cancela1", "Cancela", Qt::Key_Escape, [this] { Cancela1Click(); });
  SetPopupMenu(PopupMenu1);
  PopupMenu2 = new ui::PopupMenu(this, "PopupMenu2");
  Localizar1 = PopupMenu2->AddItem("Localizar1", "&Localizar", Qt::Key_Return, [this] { Localizar1Click(); });
  PopupMenu2->AttachTo(Panel1);
}

dataset::Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField,
                                           int DefaultOperator, pgStyle Style) {
  Query.Close();
  Query.SetConnection(dataBase_ ? dataBase_ : &data::DatabaseSession(data::kDataBaseAlias));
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
  if (ShowModal() == ui::mrOk) result = search_.Result(ResultField);
  Query.Close();
  return result;
}

void TF_PesquisaGlobal2::FormShow() {
  if (Word_Search->isEnabled() && Word_Search->isVisibleTo(this)) Word_Search->setFocus();
}

std::string TF_PesquisaGlobal2::Predicado(const std::string& operador, const std::string& valor) {
  return search_.Predicado(operador, valor);
}

// The search leaves the rows found for the user to choose from.
void TF_PesquisaGlobal2::B_PesquisaClick() {
  search_.Search(*bar_);
  if (Query.IsEmpty() || Query.RecordCount() == 1) return;
  Query.First();
  dataset::Abort();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(int column) {
  search_.OrderByTitle(DBGrid1->Column(column).FieldName.toStdString());
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(int& Key) {
  if (Key != Qt::Key_Return && Key != Qt::Key_Enter) return;
  Key = 0;
  B_OK->Click();
}

void TF_PesquisaGlobal2::Word_SearchChange() { B_Pesquisa->setEnabled(!Word_Search->text().isEmpty()); }
void TF_PesquisaGlobal2::B_OKClick() { SetModalResult(ui::mrOk); }
void TF_PesquisaGlobal2::B_CancelaClick() { SetModalResult(ui::mrCancel); }
void TF_PesquisaGlobal2::DBGrid1DblClick() { B_OK->Click(); }
void TF_PesquisaGlobal2::OK1Click() { B_OK->Click(); }
void TF_PesquisaGlobal2::Cancela1Click() { B_Cancela->Click(); }
void TF_PesquisaGlobal2::Pesquisar1Click() { B_Pesquisa->Click(); }

void TF_PesquisaGlobal2::Localizar1Click() {
  B_Pesquisa->Click();
  if (isVisible()) DBGrid1->setFocus();
}

}  // namespace duvka::forms
