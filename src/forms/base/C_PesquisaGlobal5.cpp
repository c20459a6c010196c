#include "forms/base/C_PesquisaGlobal5.h"

#include <QVBoxLayout>

#include "data/U_DataModule_Library.h"
#include "forms/base/WhiteToolBar.h"
#include "platform/dataset/Errors.h"

namespace duvka::forms {
namespace {

const QStringList kOperators{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};

QFrame* Panel(QWidget* parent, const char* name, int height) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFixedHeight(height);
  return panel;
}

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner, sql::Connection* dataBase)
    : ui::Form(owner), Query(dataBase, "Query"), DataSource1(&Query), dataBase_(dataBase) {
  setObjectName("F_PesquisaGlobal5");
  setWindowTitle("Pesquisa ");
  resize(540, 438);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildToolBar();
  layout->addWidget(Panel_ToolBar);
  BuildSearchBar();
  layout->addWidget(Panel1);
  DBGrid1 = new ui::DBGrid(this, "DBGrid1");
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetDataSource(&DataSource1);
  DBGrid1->OnDblClick = [this] { DBGrid1DblClick(); };
  DBGrid1->OnTitleClick = [this](int column) { DBGrid1TitleClick(column); };
  layout->addWidget(DBGrid1);
  BuildMenus();
  Query.AfterOpen = [this](dataset::DataSet& dataSet) { QueryAfterOpen(dataSet); };
  OnShow = [this] { FormShow(); };
  SetActiveControl(Word_Search);
}

void TF_PesquisaGlobal5::BuildToolBar() {
  WhiteToolBar toolBar(this, "ToolBar2");
  Panel_ToolBar = toolBar.Panel_ToolBar;
  Panel_TopToolBar = toolBar.Panel_TopToolBar;
  ToolBar2 = toolBar.Bar;
  Bevel_Panel = toolBar.Bevel_Panel;
  B_OK = new ui::SpeedButton(ToolBar2, "B_OK", "&OK");
  B_OK->OnClick([this] { B_OKClick(); });
  toolBar.Add(B_OK);
  B_Cancela = new ui::SpeedButton(ToolBar2, "B_Cancela", "&Cancela");
  B_Cancela->OnClick([this] { B_CancelaClick(); });
  toolBar.Add(B_Cancela);
  ToolButton2 = toolBar.AddDivider("ToolButton2");
  Panel2 = Panel(ToolBar2, "Panel2", 26);
  Panel2->setFixedWidth(1);
  toolBar.Add(Panel2);
  B_Localiza = new ui::SpeedButton(ToolBar2, "B_Localiza", "&Localizar", "Localiza um registro");
  B_Localiza->setEnabled(false);
  B_Localiza->OnClick([this] { B_LocalizaClick(); });
  toolBar.Add(B_Localiza);
  B_Tabela = new ui::SpeedButton(ToolBar2, "B_Tabela", "&Tabela");
  B_Tabela->setVisible(false);
  toolBar.Add(B_Tabela);
}

void TF_PesquisaGlobal5::BuildSearchBar() {
  Panel1 = Panel(this, "Panel1", 54);
  bar_ = std::make_unique<SearchBar>(Panel1, kOperators);
  ComboBox1 = bar_->columns;
  ComboBox2 = bar_->operators;
  Word_Search = bar_->word;
  RadioMaiuscula = bar_->upper;
  RadioMinuscula = bar_->lower;
  RadioIdentico = bar_->same;
  connect(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });
}

void TF_PesquisaGlobal5::BuildMenus() {
  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  Pesquisar1 = PopupMenu1->AddItem("Pesquisar1", "&Localizar", Qt::Key_F3, [this] { Pesquisar1Click(); });
  N1 = PopupMenu1->AddSeparator("N1");
  OK1 = PopupMenu1->AddItem("OK1", "OK", Qt::Key_Return, [this] { OK1Click(); });
  Cancela1 = PopupMenu1->AddItem("Cancela1", "Cancela", Qt::Key_Escape, [this] { Cancela1Click(); });
  SetPopupMenu(PopupMenu1);
  PopupMenu1->AttachTo(DBGrid1);
  PopupMenu2 = new ui::PopupMenu(this, "PopupMenu2");
  Localizar1 = PopupMenu2->AddItem("Localizar1", "Localizar", Qt::Key_Return, [this] { Localizar1Click(); });
  PopupMenu2->AttachTo(Word_Search);
}

dataset::Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField,
                                           int DefaultOperator, pgStyle Style, const std::string& OrderField) {
  Query.Close();
  Query.SetConnection(dataBase_ ? dataBase_ : &SearchSession());
  search_.Prepare(SQL, OrderField);
  Query.Open();

  const bool words = Style == pgWordSearch;
  B_Localiza->setVisible(words);
  Panel1->setVisible(words);
  Pesquisar1->setEnabled(words);
  if (words) {
    search_.ListColumns(*ComboBox1, DefaultField);
    for (int index = ComboBox1->count() - 1; index >= 0; --index)
      if (ComboBox1->itemText(index).toUpper() == "ROWID") {
        ComboBox1->removeItem(index);
        break;
      }
    ComboBox2->setCurrentIndex(DefaultOperator - 1);
  }
  Tag = words ? 1 : 0;

  dataset::Variant result;
  if (ShowModal() == ui::mrOk) result = search_.Result(ResultField);
  Query.Close();
  return result;
}

sql::Connection& TF_PesquisaGlobal5::SearchSession() { return data::DatabaseSession(data::kDataBaseAlias); }

void TF_PesquisaGlobal5::QueryAfterOpen(dataset::DataSet& dataSet) {
  for (int index = 0; index < dataSet.FieldCount(); ++index)
    if (QString::fromStdString(dataSet.Fields(index).FieldName()).toUpper() == "ROWID")
      dataSet.Fields(index).Visible = false;
}

void TF_PesquisaGlobal5::FormShow() {
  if (Tag == 1) {
    Word_Search->setFocus();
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
  if (Query.RecordCount() == 1) return B_OK->Click();
  Query.First();
  dataset::Abort();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column) {
  search_.OrderByTitle(DBGrid1->Column(column).FieldName.toStdString());
}

void TF_PesquisaGlobal5::B_OKClick() { SetModalResult(ui::mrOk); }
void TF_PesquisaGlobal5::B_CancelaClick() { SetModalResult(ui::mrCancel); }
void TF_PesquisaGlobal5::DBGrid1DblClick() { B_OK->Click(); }
void TF_PesquisaGlobal5::OK1Click() { B_OK->Click(); }
void TF_PesquisaGlobal5::Cancela1Click() { B_Cancela->Click(); }
void TF_PesquisaGlobal5::Pesquisar1Click() { B_Localiza->Click(); }

void TF_PesquisaGlobal5::Localizar1Click() {
  B_Localiza->Click();
  if (isVisible()) DBGrid1->setFocus();
}

}  // namespace duvka::forms
