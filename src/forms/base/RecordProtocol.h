#pragma once
// The steps every record editor takes, whichever family it belongs to. The
// caller (a list, or a parent editor for its detail lines) passes its own
// cached-update query to NovoRegistro, AlteraRegistro or ConsultaRegistro
// (the editor shown modally) or ExcluiRegistro (no window). Saving and
// deleting run in a transaction of the query's connection through the
// family's RecordDatabase.
//
// The user's prohibitions are enforced: a new record or a save of a new
// record without the insert right, a save of a change without the update
// right and a delete without the delete right are refused with a message;
// without the update right the editor opens read-only (ReadOnlyMode), for
// editing and for viewing alike. The rows an editor shows beside its record
// (its grids' rows, its detail lines) are part of that record: every path that
// inserts, changes or deletes one (buttons, menus, keys, in-place cells, the
// new-item row, every grid level, a detail editor opened from it) goes through
// the one check Permite / ConfereDireito, which also asks the editors this one
// was opened from.
//
// An editor derives from its family's form and from RecordProtocol, builds
// its buttons and menu items, and sets B_Novo, B_Grava, B_Sair, Novo1,
// Grava1 and Sair1 to them in its constructor.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "forms/base/ReadOnlyMode.h"
#include "forms/base/RecordDatabase.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/Query.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/windows/Form.h"
#include "platform/ui/windows/Menus.h"
#include "platform/ui/windows/SpeedButton.h"

namespace duvka::forms {

// The messages of the record steps; each family words them its own way.
enum class RecordText {
  NoInsert,
  NoUpdate,
  NoDelete,
  ConfirmDelete,
  ConfirmSave,
  ChangedByAnotherUser,
  DeletedByAnotherUser,
  DropChangedRecord,
  DropDeletedRecord
};
// A change to a row the editor shows beside its record.
enum class RecordChange { Insert, Update, Delete };
using RecordTexts = std::function<QString(RecordText)>;

// Whether saving and deleting call OnCommit inside the transaction.
enum class CommitHookUse { Called, NotCalled };

class RecordProtocol {
 public:
  RecordProtocol(ui::Form& form, std::unique_ptr<RecordDatabase> database, RecordTexts texts,
                 CommitHookUse commitHook);

  void NovoRegistro(dataset::Query& MTable);
  void AlteraRegistro(dataset::Query& MTable);
  void ConsultaRegistro(dataset::Query& MTable);
  void ExcluiRegistro(dataset::Query& MTable, bool Pergunta, int Retorno);
  void Novo();
  void Altera();
  // Posts the record and writes the cached changes in a transaction; any
  // failure rolls back, puts the record back into editing and raises. A
  // record that another user changed since it was read is said so, and the
  // save ends silently with the user's typing kept; leaving the form then
  // asks the one question after such a refusal (FormClose).
  void Grava();
  // Says that another user changed or deleted the record (`error`), which
  // nothing of this showing can save any more, and ends the action silently.
  // Any write of the form refused so (a save, a grid row, a save before
  // printing or loading) is said through here, as a warning.
  [[noreturn]] void RecusaAlteradoPorOutro(const dataset::ERecordChanged& error);
  // What another user did that refused a write of this showing: held by a
  // dataset the form shows (its record's, its grids') as a change that can
  // no longer be saved, or said through RecusaAlteradoPorOutro since the
  // last save that went through.
  dataset::AnotherUsersChange AlteradoPorOutro() const;
  void Cancela();
  // The exit handler of the focused data edit runs once, before a save; an
  // error there stops the save with the focus back in the field.
  void ExecutaOnExit();
  // Before a save or a close: writes the value being typed in the form and
  // posts the rows being edited in its grids (the record's own row excepted).
  void PostaDigitado();
  void B_NovoClick();
  void B_GravaClick();
  void B_SairClick();
  // "Sair" (and Esc) of an editor that checks or stores something before it
  // leaves: `conferencia` runs, then the base close. Once it refused, the
  // next "Sair" of the showing leaves through the base close alone (its one
  // question when something is pending), so a refusal is never the only
  // answer.
  void SaiConferindo(const std::function<void()>& conferencia);
  // Runs `conferencia`, a check of leaving, unless one refused already in
  // this showing (SaiConferindo's included): once one did, the showing's
  // next ways out leave without them. False when it refused now.
  bool ConfereUmaVez(const std::function<bool()>& conferencia);
  void Sair1Click();
  void Grava1Click();
  void Novo1Click();
  void FormCreate();
  void CliqueTitulo(ui::DBGrid* grid, int column);
  void FormClose(ui::CloseAction& Action);
  void FormActivate();

  // Whether the user may make `change` to a row shown beside the record: the
  // record itself may be changed (a new one with the insert right, an
  // existing one with the update right), an insert needs the insert right and
  // a delete the delete right, and every editor this one was opened from
  // allows changing its own record.
  bool Permite(RecordChange change) const;
  // Refuses, with the message of the missing right and a silent abort, a
  // change Permite does not allow.
  void ConfereDireito(RecordChange change);

  ui::SpeedButton* B_Novo = nullptr;
  ui::SpeedButton* B_Grava = nullptr;
  ui::SpeedButton* B_Sair = nullptr;
  ui::MenuItem* Novo1 = nullptr;
  ui::MenuItem* Grava1 = nullptr;
  ui::MenuItem* Sair1 = nullptr;

  dataset::Query* MainTable = nullptr;
  ui::ModalResult ButtonResult = ui::mrNone;
  QWidget* FirstTabField = nullptr;
  CommitHook OnCommit;
  std::function<void()> OnCancel;
  // The editor's own checks before a save the user asks for ("Grava",
  // "Novo", "Sim" to the close question); false (its message shown) keeps
  // the record as it is.
  std::function<bool()> ConfereGravacao;
  // The editor's own check of leaving, whichever way ("Sair", Esc, the
  // window's X), once per showing (ConfereUmaVez): it runs once the close
  // question, if any, is answered ("Sim" before the save, "Não" after the
  // typing is dropped) or when nothing was pending; false (its message
  // shown) keeps the form open.
  std::function<bool()> ConfereSaida;
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;

 protected:
  ~RecordProtocol() = default;
  // For an editor whose saves must do more inside their transaction.
  void SetCommitHookUse(CommitHookUse use) { commitHook_ = use; }

 private:
  // Reads the rights for an operation on the record that `mayChangeRecord`
  // allows or not, and gives the form's grids what they may do in place.
  void ReadRights(bool inserting);
  // The nearest editor shown that this one was opened from.
  const RecordProtocol* OwnerEditor() const;
  // Refuses an operation on this editor's record that the editor it was
  // opened from does not allow.
  void ConfereEditorDeOrigem(RecordChange change);
  // Shows the refusal `text` and ends the action silently.
  [[noreturn]] void Refuse(RecordText text);
  void CancelPendingEdit();
  bool AlreadyShowing() const;
  // Forgets what a former showing was refused: each showing starts afresh.
  void StartShowing();
  void ShowModalThenCancelPendingEdit();
  // Asks the close question when something is pending (FormClose) and gives
  // the answer; none when nothing was asked.
  std::optional<ui::ModalResult> PerguntaAoSair();
  // What "Não" to the close question does: drops what was typed and the
  // changes another user's change refused.
  void DescartaDigitado();
  // What a save the user asks for does: writes what is typed, runs the exit
  // handler and the editor's checks, and saves; false when a check refused.
  bool GravaDigitado();
  const CommitHook& Hook() const;

  ui::Form& form_;
  std::unique_ptr<RecordDatabase> database_;
  RecordTexts texts_;
  CommitHookUse commitHook_;
  ReadOnlyMode readOnly_;
  bool saveObjectsNow_ = false;
  dataset::AnotherUsersChange refusedByAnotherUser_ = dataset::AnotherUsersChange::None;  // said in this showing
  bool leaveRefused_ = false;          // a check of "Sair" of this showing refused
  bool mayChangeRecord_ = true;
};

// The same check for a window that is no record editor itself (a dialog
// opened from one): the nearest editor shown that it was opened from decides.
void ConfereDireito(QWidget& window, RecordChange change);

}  // namespace duvka::forms
