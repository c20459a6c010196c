#pragma once
// The base of the record editors on the second connection. The caller (a
// list, or a parent editor for its detail lines) hands over its own
// cached-update query on the second connection; the editor inserts, edits,
// shows or deletes that query's current record while shown modally, and
// saves inside a transaction of the query's connection. The user's
// prohibitions are enforced: a new record without the insert right, a save
// of a change without the update right and a delete without the delete
// right are refused with a message; without the update right the record is
// shown read-only.
//
// The base binds none of the form's events but the key handler: descendants
// bind OnShow, OnActivate and OnClose to FormShow, FormActivate and FormClose
// (or call them from their own), and call FormCreate at the end of their
// constructor.
#include <QFrame>
#include <functional>
#include <memory>

#include "forms/base/ReadOnlyMode.h"
#include "forms/base/RecordDatabase.h"
#include "forms/xe/C_Global_FormXE.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"

namespace duvka::forms {

class TCF_DetailGridXE : public TCF_Global_FormXE {
 public:
  explicit TCF_DetailGridXE(QWidget* owner);

  void AlteraRegistro(dataset::Query& MTable);
  void ExcluiRegistro(dataset::Query& MTable, bool Pergunta, int Retorno);
  void ConsultaRegistro(dataset::Query& MTable);
  void Novo();
  void Altera();
  // Posts the record and writes the cached changes in a transaction; any
  // failure rolls back, puts the record back into editing and raises.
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

  ui::PopupMenu* Detail_PopupMenu;
  ui::MenuItem* Novo1;
  ui::MenuItem* Grava1;
  ui::MenuItem* Sair1;
  ui::MenuItem* N1;
  ui::PopupMenu* Child_PopupMenu;
  ui::MenuItem* Adiciona1;
  ui::MenuItem* Modifica1;
  ui::MenuItem* Exclui1;
  ui::SpeedButton* B_Novo;
  ui::SpeedButton* B_Grava;
  ui::SpeedButton* B_Sair;
  QFrame* Template_Separator2;

  dataset::Query* MainTable = nullptr;
  ui::ModalResult ButtonResult = ui::mrNone;
  QWidget* FirstTabField = nullptr;
  // Declared for descendants; saving and deleting call no commit hook.
  CommitHook OnCommit;
  std::function<void()> OnCancel;
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;

 private:
  void ReadRights();
  // Shows the refusal `text` and ends the action silently.
  [[noreturn]] void Refuse(const char* text);
  void CancelPendingEdit();

  std::unique_ptr<RecordDatabase> database_;
  ReadOnlyMode readOnly_;
  bool SaveObjectsNow = false;
};

}  // namespace duvka::forms
