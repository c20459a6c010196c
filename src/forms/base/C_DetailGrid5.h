#pragma once
// The base of the generation-5 record editors: the record steps of
// RecordProtocol on the main connection (DataBaseRecords unless the caller
// passes another RecordDatabase), their messages in the active language, the
// commit hook OnCommit called inside each save and delete transaction.
#include <QVBoxLayout>
#include <memory>

#include "forms/base/RecordProtocol.h"
#include "forms/base/WhiteToolBar.h"
#include "platform/ui/application/Translator.h"
#include "platform/ui/windows/Form.h"

namespace duvka::forms {

class TF_DetailGrid5 : public ui::Form, public RecordProtocol {
 public:
  explicit TF_DetailGrid5(QWidget* owner = nullptr,
                          std::unique_ptr<RecordDatabase> database = std::make_unique<DataBaseRecords>());

  void FormShow();
  void FormKeyPress(QChar& Key);

  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* N1;
  ui::PopupMenu* PopupMenu2;
  ui::MenuItem* Adiciona1;
  ui::MenuItem* Modifica1;
  ui::MenuItem* Exclui1;
  QFrame* Panel_ToolBar;
  QFrame* Panel_TopToolBar;
  QWidget* ToolBar1;
  QFrame* Template_Separator2;
  QFrame* Bevel_Panel;
  QFrame* Template_Separator1;
  // The form's layout: the toolbar panel, then what descendants add.
  QVBoxLayout* Body;

  std::unique_ptr<ui::Translator> siLang_F_DetailGrid5;

 protected:
  // The tool bar, for the buttons descendants add.
  WhiteToolBar toolBar_;
};

}  // namespace duvka::forms
