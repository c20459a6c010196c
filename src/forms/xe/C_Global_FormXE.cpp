/*
 * Gives the second connection's screens their window, toolbar and Enter key behaviour, plus the
 * field flag routines. The constructor takes its panel pointers from toolBar_, adds the first
 * separators and then lays out the form into Body, where descendants continue. Buttons and
 * dividers join the bar in call order, so the order of calls decides the order on screen.
 */
#include "forms/xe/C_Global_FormXE.h"

#include <algorithm>

#include "forms/xe/SameText.h"
#include "platform/ui/application/Keyboard.h"

namespace duvka::forms {
namespace {

bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameText(n, name); });
}

}  // namespace

TCF_Global_FormXE::TCF_Global_FormXE(QWidget* owner) : ui::Form(owner), toolBar_(this, "ToolBar1") {
  setObjectName("CF_Global_FormXE");
  setWindowTitle("<Inserir um Título>");
  resize(615, 335);
  KeyPreview = true;
  Panel_ToolBar = toolBar_.Panel_ToolBar;
  Panel_TopToolBar = toolBar_.Panel_TopToolBar;
  ToolBar1 = toolBar_.Bar;
  Bevel_Panel = toolBar_.Bevel_Panel;
  ToolBar1->setFixedHeight(30);
  Template_Separator1 = ToolBarSeparator("Template_Separator1", 4);
  Panel_Separator_1 = new QFrame(ToolBar1);
  Panel_Separator_1->setObjectName("Panel_Separator_1");
  Panel_Separator_1->setFixedWidth(1);
  AddToToolBar(Panel_Separator_1);
  Body = toolBar_.LayOutForm();
  OnKeyPress = [this](QChar& key) { FormKeyPress(key); };
}

ui::SpeedButton* TCF_Global_FormXE::AddToolBarButton(const char* name, const char* caption, const char* hint) {
  auto* button = new ui::SpeedButton(ToolBar1, name, caption, hint);
  AddToToolBar(button);
  return button;
}

QFrame* TCF_Global_FormXE::ToolBarSeparator(const char* name, int width) {
  QFrame* separator = toolBar_.AddDivider(name);
  separator->setFixedWidth(width);
  return separator;
}

void TCF_Global_FormXE::ShowFilterItems(ui::MenuItem* Localizar, ui::MenuItem* LimparFiltro) const {
  Localizar->setVisible(LocalizaFiltro());
  LimparFiltro->setVisible(Localizar->isVisible());
}

void TCF_Global_FormXE::FormKeyPress(QChar& Key) { ui::NextFieldOnEnter(*this, Key, ui::MemoEnter::NextField); }

// With Keys holding "codigo", a field CODIGO gets the three flags whatever it had, while a field
// NOME loses only pfInWhere and can still be updated if it could before. A key that matches no
// field is passed over silently; an empty list leaves no field in the where clause.
void TCF_Global_FormXE::SetFlagKey(dataset::DataSet& DataSet, const std::vector<std::string>& Keys) {
  for (int i = 0; i < DataSet.FieldCount(); ++i) {
    dataset::Field& field = DataSet.Fields(i);
    if (Listed(Keys, field.FieldName()))
      field.Flags = dataset::pfInUpdate | dataset::pfInWhere | dataset::pfInKey;
    else
      field.Flags &= ~dataset::pfInWhere;
  }
}

// Flags replaces what SetFlagKey gave the same field, so the later of the two calls wins.
void TCF_Global_FormXE::SetFlagField(dataset::DataSet& DataSet, const std::vector<std::string>& Field,
                                     dataset::ProviderFlags Flags) {
  for (const std::string& name : Field) {
    dataset::Field& field = DataSet.FieldByName(name);
    field.Flags = Flags;
    field.Required = false;
  }
}

}  // namespace duvka::forms
