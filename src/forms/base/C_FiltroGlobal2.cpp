/*
 * Lets the user edit filter criteria, one per row of Q_Criterio, and rewrites the WHERE part of a
 * list query from them. Filtro drives it all: it keeps the query's statement and parameter values,
 * shows the dialog, cuts the statement at its markers and puts in the clause built from the rows.
 * The result is tried on QryTeste before the list itself is touched. If the list then fails to
 * open, its previous statement is put back, and OK tells the caller whether the new filter took
 * effect.
 */
#include "forms/base/C_FiltroGlobal2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <array>

#include "data/U_DataModule_Library.h"
#include "forms/base/SearchStatement.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/dataaware/TypedDate.h"

namespace duvka::forms {
namespace {

// These words are stored in OPERADOR and compared literally elsewhere (NULO, ENTRE, and IGUAL as
// the default), so they are data and not just captions.
const QStringList kOperators{"CONTENDO", "DENTRO",  "DIFERENTE",  "ENTRE", "FINALIZADO",  "IGUAL",
                             "INICIADO", "MAIOR",   "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"};

// Used on the stored operator, so that one padded with blanks still equals NULO or ENTRE.
std::string Trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

// The columns of a criterion, each as wide as its control.
constexpr std::array<std::pair<const char*, int>, 5> kColumns{
    {{"CONECTOR", 48}, {"CAMPO", 192}, {"OPERADOR", 120}, {"VALOR1", 100}, {"VALOR2", 100}}};

std::vector<ui::GridColumn> GridColumns() {
  std::vector<ui::GridColumn> columns;
  for (const auto& [field, width] : kColumns) {
    ui::GridColumn column;
    column.FieldName = field;
    column.Width = width;
    columns.push_back(column);
  }
  return columns;
}

QLabel* Caption(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* owner)
    : ui::Form(owner),
      Q_Criterio("Q_Criterio"),
      DS_Criterio(&Q_Criterio),
      QryTeste(&data::DatabaseSession(data::kDataBaseAlias), "QryTeste"),
      toolBar_(this, "ToolBar1") {
  setObjectName("F_FiltroGlobal2");
  setWindowTitle("Filtro");
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  resize(602, 309);
  Panel_ToolBar = toolBar_.Panel_ToolBar;
  Panel_TopToolBar = toolBar_.Panel_TopToolBar;
  ToolBar1 = toolBar_.Bar;
  Bevel_Panel = toolBar_.Bevel_Panel;
  B_OK = new ui::SpeedButton(ToolBar1, "B_OK", "&OK");
  B_OK->setFixedSize(76, 25);
  B_OK->OnClick([this] { B_OK1Click(); });
  toolBar_.Add(B_OK);
  B_Cancela = new ui::SpeedButton(ToolBar1, "B_Cancela", "&Cancela");
  B_Cancela->setFixedSize(76, 25);
  B_Cancela->OnClick([this] { B_Cancela1Click(); });
  toolBar_.Add(B_Cancela);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Panel_ToolBar);
  BuildCriteriaPanel();
  layout->addWidget(Panel1);
  // Attached after BuildCriteriaPanel because the handler reads DBComboBox1, which is created
  // there.
  Q_Criterio.AfterInsert = [this](dataset::DataSet& dataSet) { Q_CriterioAfterInsert(dataSet); };
}

// The criteria: the current criterion's controls under their captions, and
// every criterion in a grid below, its columns as wide as the controls, so
// the captions head them too.
void TF_FiltroGlobal2::BuildCriteriaPanel() {
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  auto* column = new QVBoxLayout(Panel1);
  Panel2 = new QFrame(Panel1);
  Panel2->setObjectName("Panel2");
  Panel2->setFixedHeight(35);
  auto* header = new QHBoxLayout(Panel2);
  Label5 = Caption(Panel2, "Label5", "Critério de Seleção");
  DBNavigator1 = new QWidget(Panel2);
  DBNavigator1->setObjectName("DBNavigator1");
  auto* navigator = new QHBoxLayout(DBNavigator1);
  navigator->setContentsMargins(0, 0, 0, 0);
  nbInsert = new ui::SpeedButton(DBNavigator1, "nbInsert", "+", "Inserir critério");
  nbInsert->setFixedSize(26, 26);
  nbInsert->OnClick([this] { InsereCriterio(); });
  nbDelete = new ui::SpeedButton(DBNavigator1, "nbDelete", "-", "Excluir critério");
  nbDelete->setFixedSize(26, 26);
  nbDelete->OnClick([this] {
    if (!Q_Criterio.IsEmpty()) Q_Criterio.Delete();
  });
  navigator->addWidget(nbInsert);
  navigator->addWidget(nbDelete);
  header->addWidget(Label5);
  header->addStretch();
  header->addWidget(DBNavigator1);
  column->addWidget(Panel2);

  Panel3 = new QFrame(Panel1);
  Panel3->setObjectName("Panel3");
  auto* row = new QGridLayout(Panel3);
  row->setContentsMargins(0, 0, 0, 0);
  row->setHorizontalSpacing(0);
  row->setVerticalSpacing(2);
  Label1 = Caption(Panel3, "Label1", "Campo");
  Label2 = Caption(Panel3, "Label2", "Operador");
  Label3 = Caption(Panel3, "Label3", "Valor");
  DBComboBox3 = new ui::DBComboBox(Panel3, "DBComboBox3");
  DBComboBox3->SetItems({"E", "OU"});
  DBComboBox3->Bind(&DS_Criterio, "CONECTOR");
  DBComboBox1 = new ui::DBComboBox(Panel3, "DBComboBox1");
  DBComboBox1->Bind(&DS_Criterio, "CAMPO");
  DBComboBox2 = new ui::DBComboBox(Panel3, "DBComboBox2");
  DBComboBox2->SetItems(kOperators);
  DBComboBox2->Bind(&DS_Criterio, "OPERADOR");
  DBComboBox2->OnChange = [this] { DBComboBox2Change(); };
  DBEdit1 = new ui::DBEdit(Panel3, "DBEdit1");
  DBEdit1->Bind(&DS_Criterio, "VALOR1");
  DBEdit1->OnEnter = [this] { DBEdit1Click(); };
  DBEdit2 = new ui::DBEdit(Panel3, "DBEdit2");
  DBEdit2->Bind(&DS_Criterio, "VALOR2");
  DBEdit2->OnEnter = [this] { DBEdit2Click(); };
  // A new criterion starts with IGUAL, which takes one value, so the second box first appears as
  // closed; DBEdit2Click opens it for ENTRE.
  DBEdit2->setCursor(Qt::ForbiddenCursor);
  // The grid row shows a value as it is typed.
  for (ui::DBEdit* value : {DBEdit1, DBEdit2})
    connect(value, &QLineEdit::textEdited, value, dataset::Dispatched([value] { value->UpdateRecord(); }));
  row->addWidget(Label1, 0, 1);
  row->addWidget(Label2, 0, 2);
  row->addWidget(Label3, 0, 3);
  const std::array<QWidget*, 5> controls{DBComboBox3, DBComboBox1, DBComboBox2, DBEdit1, DBEdit2};
  // Controls and kColumns are paired by position: index 1 is DBComboBox1, bound to CAMPO and 192
  // wide. Reordering one list means reordering the other, or the controls no longer stand above
  // their grid columns.
  for (std::size_t index = 0; index < controls.size(); ++index) {
    controls[index]->setFixedWidth(kColumns[index].second);
    row->addWidget(controls[index], 1, static_cast<int>(index));
  }
  // An empty sixth column takes the spare width, which keeps the five controls together on the
  // left, in line with the grid.
  row->setColumnStretch(static_cast<int>(controls.size()), 1);
  column->addWidget(Panel3);

  DBCtrlGrid1 = new ui::DBGrid(Panel1, "DBCtrlGrid1");
  DBCtrlGrid1->SetDataSource(&DS_Criterio);
  DBCtrlGrid1->SetColumns(GridColumns());
  // The grid only shows and selects rows; values are edited through the bound controls above it.
  DBCtrlGrid1->SetReadOnly(true);
  DBCtrlGrid1->horizontalHeader()->hide();
  DBCtrlGrid1->verticalHeader()->hide();
  column->addWidget(DBCtrlGrid1);
}

// A new criterion goes after the current one, its connector joining it to
// the criteria before it.
void TF_FiltroGlobal2::InsereCriterio() {
  // Typed text is written to its fields and the current row completed before the cursor moves, so
  // the criterion being edited is kept.
  ui::DataAware::UpdateRecords(*this);
  Q_Criterio.CheckBrowseMode();
  // Insert places a row before the current one, hence the step forward. With rows A, B, C and B
  // current, Next goes to C and the new row lands between B and C; from C, Next reaches the end
  // and the row is appended, as it is in an empty set.
  if (!Q_Criterio.IsEmpty()) Q_Criterio.Next();
  if (Q_Criterio.Eof())
    Q_Criterio.Append();
  else
    Q_Criterio.Insert();
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert(dataset::DataSet& DataSet) {
  DataSet.FieldByName("CONECTOR").SetAsString("E");
  DataSet.FieldByName("OPERADOR").SetAsString("IGUAL");
  // The field falls back to the list's first column only while the box has nothing selected.
  if (DBComboBox1->currentIndex() < 0) DataSet.FieldByName("CAMPO").SetAsString(CampoDefault);
}

void TF_FiltroGlobal2::DBEdit1Click() {
  // NULO compares with no value, so the box is locked. The test is made on each entry because
  // moving to another row can change the operator.
  const bool blocked = Trimmed(Q_Criterio.FieldByName("OPERADOR").AsString()) == "NULO";
  DBEdit1->SetReadOnly(blocked);
  DBEdit1->setCursor(blocked ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

void TF_FiltroGlobal2::DBEdit2Click() {
  const bool open = Trimmed(Q_Criterio.FieldByName("OPERADOR").AsString()) == "ENTRE";
  DBEdit2->SetReadOnly(!open);
  DBEdit2->setCursor(open ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

void TF_FiltroGlobal2::DBComboBox2Change() {
  // Drops values the new operator does not use, so they do not linger in the row: NULO clears
  // both, ENTRE keeps both, and IGUAL keeps VALOR1 but clears VALOR2.
  const QString chosen = DBComboBox2->currentText();
  if (chosen == "NULO") Q_Criterio.FieldByName("VALOR1").Clear();
  if (chosen != "ENTRE") Q_Criterio.FieldByName("VALOR2").Clear();
}

// What is still being typed counts, wherever the focus is.
void TF_FiltroGlobal2::B_OK1Click() {
  ui::DataAware::UpdateRecords(*this);
  SetModalResult(ui::mrOk);
}
void TF_FiltroGlobal2::B_Cancela1Click() { SetModalResult(ui::mrCancel); }

void TF_FiltroGlobal2::Filtro(dataset::Query& MTable) {
  QStringList fields;
  for (int index = 0; index < MTable.FieldCount(); ++index)
    fields << QString::fromStdString(MTable.Fields(index).FieldName());
  DBComboBox1->SetItems(fields);
  // A query without fields gives an empty choice list and an empty default.
  CampoDefault = MTable.FieldCount() > 0 ? MTable.Fields(0).FieldName() : "";
  // The values are kept by name because the statement is about to be cleared and rebuilt, both in
  // the list and in the test query.
  ParametersValues.clear();
  for (int index = 0; index < MTable.Params().Count(); ++index)
    ParametersValues.emplace_back(MTable.Params()[index].Name(), MTable.Params()[index].Value());
  std::vector<std::string> lines;
  for (int line = 0; line < MTable.SQL.Count(); ++line) lines.push_back(MTable.SQL[line]);
  // lines is cut and extended below; this untouched copy is what the list returns to if it cannot
  // be opened.
  const std::vector<std::string> previous = lines;
  std::vector<std::string> orderPart;
  Q_Criterio.First();
  // Stays false on a cancel, a rejected filter or an exception; only the end of the method sets
  // it.
  OK = false;

  if (ShowModal() != ui::mrOk) return;
  // Posts a row still being edited, so the clause is built from what the user sees.
  Q_Criterio.CheckBrowseMode();
  Q_Criterio.First();

  auto lastWith = [&](const char* marker) {
    for (int line = static_cast<int>(lines.size()) - 1; line > 0; --line)
      if (lines[line].find(marker) != std::string::npos) return line;
    return -1;
  };
  if (const int orderBy = lastWith(kOrderByMarker); orderBy > 0) {
    orderPart.assign(lines.begin() + orderBy, lines.end());
    lines.resize(orderBy);
  }
  if (const int where = lastWith(kWhereMarker); where > 0) lines.resize(where);

  CriteriaClause clause;
  try {
    clause = BuildCriteriaClause(Q_Criterio, MTable);
  } catch (const InvalidCriterionDate&) {
    ui::RefuseDate();
  }
  lines.insert(lines.end(), clause.lines.begin(), clause.lines.end());

  // The trial runs on QryTeste without the ORDER BY part. When it fails the list is still open
  // with its old rows.
  if (!Passes(lines, !clause.lines.empty(), MTable, clause.values)) {
    ui::MessageDlg("Erro no Critério de Seleção!", ui::mtError, {ui::mbOK});
    return;
  }
  MTable.Close();
  MTable.SQL.Clear();
  for (const std::string& line : lines) MTable.SQL.Add(line);
  for (const std::string& line : orderPart) MTable.SQL.Add(line);
  RestoreParameters(MTable);
  // Bound after the list's own parameters, each by the name the clause gave it.
  for (const CriterionValue& value : clause.values) value.BindTo(MTable.ParamByName(value.name));
  try {
    MTable.Open();
  } catch (...) {
    // The list stays as it was: its previous statement, reopened.
    MTable.Close();
    MTable.SQL.Clear();
    for (const std::string& line : previous) MTable.SQL.Add(line);
    RestoreParameters(MTable);
    // Cleared before reopening because that Open can throw too, in which case its exception leaves
    // the method in place of the first one.
    ParametersValues.clear();
    MTable.Open();
    // Passed on to the caller with OK still false, so the caller does not store the criteria.
    throw;
  }
  OK = true;
  ParametersValues.clear();
}

// The list's own parameters take their kept values; those of an earlier
// filter are gone with its WHERE block.
void TF_FiltroGlobal2::RestoreParameters(dataset::Query& query) {
  for (const auto& [name, value] : ParametersValues)
    if (dataset::Param* param = query.Params().FindParam(name)) param->SetValue(value);
}

bool TF_FiltroGlobal2::Passes(std::vector<std::string> lines, bool hasCriteria, const dataset::Query& table,
                              const std::vector<CriterionValue>& values) {
  // The trial uses the list's own connection, so the statement is checked against the database it
  // will run on.
  QryTeste.SetConnection(table.Connection());
  QryTeste.Close();
  QryTeste.SQL.Clear();
  for (const std::string& line : lines) QryTeste.SQL.Add(line);
  // Adds a condition no row meets, so the server checks the statement without the rows being
  // wanted. With no criteria the old WHERE block has already been cut, so the condition has to
  // bring its own WHERE.
  QryTeste.SQL.Add(hasCriteria ? "AND 1 = 0" : "WHERE 1 = 0");
  RestoreParameters(QryTeste);
  for (const CriterionValue& value : values) value.BindTo(QryTeste.ParamByName(value.name));
  try {
    QryTeste.Open();
  } catch (const std::exception&) {
    return false;
  }
  const bool passed = QryTeste.Active();
  QryTeste.Close();
  // NumbersRead reuses QryTeste for its own statement, which is why the query is closed first.
  return passed && NumbersRead(values);
}

// The check compares no row, so a value no number (letters for a number
// column) would pass it and fail the list's every opening: the server reads
// each such value as it will when comparing.
bool TF_FiltroGlobal2::NumbersRead(const std::vector<CriterionValue>& values) {
  for (const CriterionValue& value : values) {
    if (!value.number) continue;
    QryTeste.SQL.Clear();
    // The text is bound as a string so that Oracle does the conversion under the session's number
    // format; whether "1,5" is a number depends on the decimal separator set there. For "abc" the
    // conversion raises an error, Open throws and the filter is rejected.
    QryTeste.SQL.Add("SELECT TO_NUMBER(:VALOR) VALOR FROM DUAL");
    QryTeste.ParamByName("VALOR").SetAsString(value.text);
    try {
      QryTeste.Open();
    } catch (const std::exception&) {
      return false;
    }
    QryTeste.Close();
  }
  return true;
}

}  // namespace duvka::forms
