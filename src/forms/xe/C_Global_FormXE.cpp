#include "forms/xe/C_Global_FormXE.h"

#include <algorithm>

#include "forms/xe/SameText.h"
#include "platform/ui/Keyboard.h"

namespace duvka::forms {
namespace {

QFrame* Panel(QWidget* parent, const char* name, int height) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFixedHeight(height);
  return panel;
}

bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameText(n, name); });
}

}  // namespace

TCF_Global_FormXE::TCF_Global_FormXE(QWidget* owner) : ui::Form(owner) {
  setObjectName("CF_Global_FormXE");
  setWindowTitle("<Inserir um Título>");
  resize(615, 335);
  KeyPreview = true;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Panel_ToolBar = Panel(this, "Panel_ToolBar", 37);
  Panel_ToolBar->setStyleSheet("#Panel_ToolBar { background: white; }");
  auto* column = new QVBoxLayout(Panel_ToolBar);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  Panel_TopToolBar = Panel(Panel_ToolBar, "Panel_TopToolBar", 5);
  column->addWidget(Panel_TopToolBar);
  ToolBar1 = new QWidget(Panel_ToolBar);
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setFixedHeight(30);
  toolBarLayout_ = new QHBoxLayout(ToolBar1);
  toolBarLayout_->setContentsMargins(0, 0, 0, 0);
  toolBarLayout_->setSpacing(0);
  toolBarLayout_->addStretch();
  column->addWidget(ToolBar1);
  Bevel_Panel = Panel(Panel_ToolBar, "Bevel_Panel", 3);
  Bevel_Panel->setFrameShape(QFrame::HLine);
  column->addWidget(Bevel_Panel);
  layout->addWidget(Panel_ToolBar);

  Template_Separator1 = ToolBarSeparator("Template_Separator1", 4);
  Panel_Separator_1 = Panel(ToolBar1, "Panel_Separator_1", 26);
  Panel_Separator_1->setFixedWidth(1);
  AddToToolBar(Panel_Separator_1);

  auto* client = new QWidget(this);
  client->setObjectName("ClientArea");
  Body = new QVBoxLayout(client);
  Body->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(client, 1);

  OnKeyPress = [this](QChar& key) { FormKeyPress(key); };
}

void TCF_Global_FormXE::AddToToolBar(QWidget* item) {
  item->setParent(ToolBar1);
  toolBarLayout_->insertWidget(toolBarLayout_->count() - 1, item);
}

QFrame* TCF_Global_FormXE::ToolBarSeparator(const char* name, int width) {
  auto* separator = new QFrame(ToolBar1);
  separator->setObjectName(name);
  separator->setFrameShape(QFrame::VLine);
  separator->setFixedWidth(width);
  AddToToolBar(separator);
  return separator;
}

void TCF_Global_FormXE::ShowFilterItems(ui::MenuItem* Localizar, ui::MenuItem* LimparFiltro) const {
  Localizar->setVisible(LocalizaFiltro());
  LimparFiltro->setVisible(Localizar->isVisible());
}

void TCF_Global_FormXE::FormKeyPress(QChar& Key) { ui::NextFieldOnEnter(*this, Key, ui::MemoEnter::NextField); }

void TCF_Global_FormXE::SetFlagKey(dataset::DataSet& DataSet, const std::vector<std::string>& Keys) {
  for (int i = 0; i < DataSet.FieldCount(); ++i) {
    dataset::Field& field = DataSet.Fields(i);
    if (Listed(Keys, field.FieldName()))
      field.Flags = dataset::pfInUpdate | dataset::pfInWhere | dataset::pfInKey;
    else
      field.Flags &= ~dataset::pfInWhere;
  }
}

void TCF_Global_FormXE::SetFlagField(dataset::DataSet& DataSet, const std::vector<std::string>& Field,
                                     dataset::ProviderFlags Flags) {
  for (const std::string& name : Field) {
    dataset::Field& field = DataSet.FieldByName(name);
    field.Flags = Flags;
    field.Required = false;
  }
}

}  // namespace duvka::forms
