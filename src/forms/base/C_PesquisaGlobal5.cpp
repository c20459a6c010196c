#include "forms/base/C_PesquisaGlobal5.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QVBoxLayout>

#include "data/U_DataModule_Library.h"
#include "forms/base/SearchStatement.h"
#include "forms/base/WhiteToolBar.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/Desktop.h"

namespace duvka::forms {
namespace {

const QStringList kOperators{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};

QFrame* Panel(QWidget* parent, const char* name, int height) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFixedHeight(height);
  return panel;
}

std::string Trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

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
  auto* bar = new QHBoxLayout(Panel1);
  ComboBox1 = new QComboBox(Panel1);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setFixedWidth(145);
  ComboBox2 = new QComboBox(Panel1);
  ComboBox2->setObjectName("ComboBox2");
  ComboBox2->addItems(kOperators);
  ComboBox2->setFixedWidth(std::max(81, ComboBox2->sizeHint().width()));
  Word_Search = new QLineEdit(Panel1);
  Word_Search->setObjectName("Word_Search");
  Word_Search->setFixedWidth(196);
  connect(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });
  RadioMaiuscula = new QRadioButton("&Maiúsculas", Panel1);
  RadioMaiuscula->setObjectName("RadioMaiuscula");
  RadioMaiuscula->setChecked(true);
  RadioMinuscula = new QRadioButton("Mi&núsculas", Panel1);
  RadioMinuscula->setObjectName("RadioMinuscula");
  RadioIdentico = new QRadioButton("&Idêntico", Panel1);
  RadioIdentico->setObjectName("RadioIdentico");
  for (QWidget* item : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(ComboBox2),
                        static_cast<QWidget*>(Word_Search), static_cast<QWidget*>(RadioMaiuscula),
                        static_cast<QWidget*>(RadioMinuscula), static_cast<QWidget*>(RadioIdentico)})
    bar->addWidget(item);
  bar->addStretch();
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
  Query.SQL.Clear();
  Query.SQL.Add("SELECT * FROM (");
  Query.SQL.Add(SQL);
  Query.SQL.Add(")");
  Query.SQL.Add(kWhereMarker);
  Query.SQL.Add(kOrderByMarker);
  if (!Trimmed(OrderField).empty()) Query.SQL.Add("ORDER BY " + QuotedColumn(Trimmed(OrderField)));
  Query.Open();

  const bool words = Style == pgWordSearch;
  B_Localiza->setVisible(words);
  Panel1->setVisible(words);
  Pesquisar1->setEnabled(words);
  if (words) {
    ComboBox1->clear();
    for (int index = 0; index < Query.FieldCount(); ++index)
      ComboBox1->addItem(QString::fromStdString(Query.Fields(index).FieldName()));
    ComboBox1->setCurrentIndex(DefaultField - 1);
    for (int index = ComboBox1->count() - 1; index >= 0; --index)
      if (ComboBox1->itemText(index).toUpper() == "ROWID") {
        ComboBox1->removeItem(index);
        break;
      }
    ComboBox2->setCurrentIndex(DefaultOperator - 1);
  }
  Tag = words ? 1 : 0;

  dataset::Variant result;
  if (ShowModal() == ui::mrOk) result = Query.Fields(ResultField - 1).Value();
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
  const std::string parameter = std::string(":") + kSearchParameter;
  searchValue_ = Trimmed(valor);
  if (operador == "Contendo") searchValue_ = "%" + searchValue_ + "%";
  if (operador == "Iniciado") searchValue_ += "%";
  if (operador == "Finalizado") searchValue_ = "%" + searchValue_;
  if (operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado") return "LIKE " + parameter;
  return operador + " " + parameter;
}

// The search: the previous condition gives way to the new one, whose value
// is bound; one row found is chosen at once, several leave the first selected.
void TF_PesquisaGlobal5::B_LocalizaClick() {
  ui::WaitCursor wait;
  const int where = LastLineWith(Query.SQL, kWhereMarker);
  const int orderBy = LastLineWith(Query.SQL, kOrderByMarker);
  if (where >= 0 && orderBy > where)
    for (int line = where; line < orderBy; ++line) Query.SQL.Delete(where);

  const std::string column = QuotedColumn(ComboBox1->currentText().toStdString());
  QString value = Word_Search->text().trimmed();
  std::string expression = column;
  if (RadioMaiuscula->isChecked()) {
    value = value.toUpper();
    expression = "Upper(" + column + ")";
  } else if (RadioMinuscula->isChecked()) {
    value = value.toLower();
    expression = "Lower(" + column + ")";
  }
  const std::string operador = ComboBox2->currentText().toStdString();
  const int at = where >= 0 ? where : Query.SQL.Count();
  Query.SQL.Insert(at, kWhereMarker);
  Query.SQL.Insert(at + 1, "WHERE " + expression + " " + Predicado(operador, value.toStdString()));
  Query.ParamByName(kSearchParameter).SetAsString(searchValue_);
  Query.Open();

  if (Query.IsEmpty()) return;
  if (Query.RecordCount() == 1) return B_OK->Click();
  Query.First();
  dataset::Abort();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column) {
  ui::WaitCursor wait;
  OrderBy(Query.SQL, DBGrid1->Column(column).FieldName.toStdString());
  Query.Open();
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
