#pragma once
// The base of the generation-5 record editors. The caller (a list, or a
// parent editor for its detail lines) creates the editor once and passes its
// own cached-update query to NovoRegistro, AlteraRegistro or
// ConsultaRegistro (shown modally) or ExcluiRegistro (no window). Saving and
// deleting run in a transaction of the query's connection through the
// editor's RecordDatabase (see RecordDatabase.h for another family's use).
//
// The user's prohibitions are enforced: a new record or a save of a new
// record without the insert right, a save of a change without the update
// right and a delete without the delete right are refused with a message;
// without the update right the editor opens read-only (ReadOnlyMode).
#include <QVBoxLayout>
#include <memory>

#include "forms/base/ReadOnlyMode.h"
#include "forms/base/RecordDatabase.h"
#include "forms/base/WhiteToolBar.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Translator.h"

namespace duvka::forms {

class TF_DetailGrid5 : public ui::Form {
 public:
  explicit TF_DetailGrid5(QWidget* owner = nullptr,
                          std::unique_ptr<RecordDatabase> database = std::make_unique<DataBaseRecords>());

  void AlteraRegistro(dataset::Query& MTable);
  void ExcluiRegistro(dataset::Query& MTable, bool Pergunta, int Retorno);
  void ConsultaRegistro(dataset::Query& MTable);
  void Novo();
  void Altera();
  void Grava();
  void Cancela();
  void ExecutaOnExit();
  void B_NovoClick();
  void B_GravaClick();
  void B_SairClick();
  void FormShow();
  void Sair1Click();
  void Grava1Click();
  void Novo1Click();
  void FormKeyPress(QChar& Key);
  void FormCreate();
  void CliqueTitulo(ui::DBGrid* grid, int column);
  void FormClose(ui::CloseAction& Action);
  void FormActivate();
  void NovoRegistro(dataset::Query& MTable);

  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Novo1;
  ui::MenuItem* Grava1;
  ui::MenuItem* Sair1;
  ui::MenuItem* N1;
  ui::PopupMenu* PopupMenu2;
  ui::MenuItem* Adiciona1;
  ui::MenuItem* Modifica1;
  ui::MenuItem* Exclui1;
  QFrame* Panel_ToolBar;
  QFrame* Panel_TopToolBar;
  QWidget* ToolBar1;
  ui::SpeedButton* B_Novo;
  ui::SpeedButton* B_Grava;
  ui::SpeedButton* B_Sair;
  QFrame* Template_Separator2;
  QFrame* Bevel_Panel;
  QFrame* Template_Separator1;
  // The form's layout: the toolbar panel, then what descendants add.
  QVBoxLayout* Body;

  dataset::Query* MainTable = nullptr;
  ui::ModalResult ButtonResult = ui::mrNone;
  QWidget* FirstTabField = nullptr;
  CommitHook OnCommit;
  std::function<void()> OnCancel;
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;

  std::unique_ptr<ui::Translator> siLang_F_DetailGrid5;

 private:
  void ReadRights();
  // Shows the translated refusal `text` and ends the action silently.
  [[noreturn]] void Refuse(const char* text);
  void CancelPendingEdit();

  std::unique_ptr<RecordDatabase> database_;
  WhiteToolBar toolBar_;
  ReadOnlyMode readOnly_;
  bool saveObjectsNow_ = false;
};

}  // namespace duvka::forms
