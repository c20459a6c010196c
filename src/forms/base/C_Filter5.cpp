/*
 * Builds a dialog whose two buttons end it with mrOk or mrCancel, and turns Enter into movement
 * between fields. FormKeyPress picks the next stop from where the focus is: a grid, an editor
 * inside a grid, a data-bound field or another control.
 */
#include "forms/base/C_Filter5.h"

#include <QAbstractItemView>
#include <QApplication>

#include "platform/dataset/Errors.h"
#include "platform/ui/application/Keyboard.h"
#include "platform/ui/dataaware/DataAware.h"

namespace duvka::forms {

TFilter5::TFilter5(QWidget* owner) : ui::Form(owner), toolBar_(this, "ToolBar1") {
  setObjectName("Filter5");
  setWindowTitle("Filter5");
  resize(405, 187);
  KeyPreview = true;
  Panel_ToolBar = toolBar_.Panel_ToolBar;
  Bevel_Panel = toolBar_.Bevel_Panel;
  Panel_TopToolBar = toolBar_.Panel_TopToolBar;
  ToolBar1 = toolBar_.Bar;
  SpeedButton2 = new ui::SpeedButton(ToolBar1, "SpeedButton2", "&OK");
  SpeedButton2->setFixedSize(76, 25);
  SpeedButton2->OnClick([this] { SpeedButton2Click(); });
  SpeedButton1 = new ui::SpeedButton(ToolBar1, "SpeedButton1", "&Cancela");
  SpeedButton1->setFixedSize(76, 25);
  SpeedButton1->OnClick([this] { SpeedButton1Click(); });
  toolBar_.Add(SpeedButton2);
  toolBar_.Add(SpeedButton1);
  Body = toolBar_.LayOutForm();
  OnKeyPress = [this](QChar& key) { FormKeyPress(key); };
}

void TFilter5::SpeedButton2Click() {
  SetActiveControl(nullptr);
  SetModalResult(ui::mrOk);
}

void TFilter5::SpeedButton1Click() {
  SetActiveControl(nullptr);
  SetModalResult(ui::mrCancel);
}

void TFilter5::FormKeyPress(QChar& Key) {
  if (Key != QChar('\r')) return;
  QWidget* active = QApplication::focusWidget();
  // focusWidget covers the whole application, so it can be null or belong to another window; Enter
  // is then left alone.
  if (!active || active->window() != this) return;
  if (ui::IsDataGrid(active)) return ui::SelectNextColumn(static_cast<QAbstractItemView*>(active));
  // From here on Enter is consumed and the focused control does not act on it. A grid focused
  // directly was handled above with the key left intact.
  Key = QChar();
  if (QAbstractItemView* grid = ui::GridAround(active)) return ui::SelectNextColumn(grid);
  if (ui::DataAware* data = ui::DataAware::Of(active)) {
    try {
      data->ExitNow();
    } catch (const std::exception&) {
      return;
    }
  }
  ui::SelectNextControl(this);
}

}  // namespace duvka::forms
