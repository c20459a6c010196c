/*
 * Builds the white toolbar, copies its parts to the form's own pointers and leaves the layout in
 * Body for descendants.
 */
#include "forms/base/C_Global_Form5.h"

namespace duvka::forms {

TF_Global_Form5::TF_Global_Form5(QWidget* owner) : ui::Form(owner), toolBar_(this, "ToolBar1") {
  setObjectName("F_Global_Form5");
  setWindowTitle("<Inserir um Título>");
  resize(398, 210);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  Panel_ToolBar = toolBar_.Panel_ToolBar;
  Panel_TopToolBar = toolBar_.Panel_TopToolBar;
  ToolBar1 = toolBar_.Bar;
  Bevel_Panel = toolBar_.Bevel_Panel;
  // Added before a descendant's constructor body runs, so buttons from AddToToolBar stand after
  // it.
  Panel_Separator_1 = new QFrame(ToolBar1);
  Panel_Separator_1->setObjectName("Panel_Separator_1");
  Panel_Separator_1->setFixedWidth(1);
  toolBar_.Add(Panel_Separator_1);
  Body = toolBar_.LayOutForm();
}

}  // namespace duvka::forms
