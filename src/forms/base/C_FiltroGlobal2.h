#pragma once
// The criteria filter of the list screens: the user writes criteria, one per
// row (connector, field, operator, one or two values); Filtro turns them into
// a WHERE block between the list query's markers, checks the new statement
// on the server with a condition that returns nothing, and only then puts it
// in force and reopens the list; a list that then fails to open gets its
// previous statement back. Values are always bound parameters.
#include <QFrame>
#include <QLabel>

#include "forms/base/CriteriaClause.h"
#include "forms/base/CriteriaSet.h"
#include "forms/base/WhiteToolBar.h"
#include "platform/dataset/Query.h"
#include "platform/ui/dataaware/DataChoices.h"
#include "platform/ui/dataaware/DataEdits.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/windows/Form.h"
#include "platform/ui/windows/SpeedButton.h"

namespace duvka::forms {

class TF_FiltroGlobal2 : public ui::Form {
 public:
  explicit TF_FiltroGlobal2(QWidget* owner = nullptr);

  // Shows the dialog; on OK filters `MTable` (an open query on the shared
  // database). OK tells whether the list was changed and reopened.
  void Filtro(dataset::Query& MTable);
  void B_OK1Click();
  void B_Cancela1Click();
  void InsereCriterio();
  void Q_CriterioAfterInsert(dataset::DataSet& DataSet);
  void DBEdit2Click();
  void DBEdit1Click();
  void DBComboBox2Change();

  CriteriaSet Q_Criterio;
  ui::DataSource DS_Criterio;
  QFrame* Panel1;
  ui::DBGrid* DBCtrlGrid1;
  QFrame* Panel3;
  ui::DBComboBox* DBComboBox1;
  ui::DBComboBox* DBComboBox2;
  ui::DBEdit* DBEdit1;
  ui::DBEdit* DBEdit2;
  ui::DBComboBox* DBComboBox3;
  QFrame* Panel2;
  QLabel* Label5;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QWidget* DBNavigator1;
  ui::SpeedButton* nbInsert;
  ui::SpeedButton* nbDelete;
  dataset::Query QryTeste;
  QFrame* Panel_ToolBar;
  QFrame* Bevel_Panel;
  QFrame* Panel_TopToolBar;
  QWidget* ToolBar1;
  ui::SpeedButton* B_OK;
  ui::SpeedButton* B_Cancela;
  bool OK = false;

 private:
  void BuildCriteriaPanel();
  void RestoreParameters(dataset::Query& query);
  // Whether the statement `lines` (with the list's parameter values and the
  // criteria values) runs on the server.
  bool Passes(std::vector<std::string> lines, bool hasCriteria, const dataset::Query& table,
              const std::vector<CriterionValue>& values);
  // Whether the server reads every value compared with a number column as a
  // number.
  bool NumbersRead(const std::vector<CriterionValue>& values);

  WhiteToolBar toolBar_;
  // The list query's parameter values, by name.
  std::vector<std::pair<std::string, dataset::Variant>> ParametersValues;
  std::string CampoDefault;
};

}  // namespace duvka::forms
