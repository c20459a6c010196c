#include "forms/base/RecordProtocol.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "data/U_DUVKA.h"
#include "forms/base/TitleOrder.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/dataaware/DataAware.h"
#include "platform/ui/dataaware/DataEdits.h"
#include "platform/ui/dataaware/RefusalFocus.h"
#include "platform/ui/grid/Grid.h"
#include "platform/ui/windows/PendingInput.h"

namespace duvka::forms {
namespace {

bool Editing(const dataset::DataSet& table) {
  return table.State() == dataset::DataSetState::Edit || table.State() == dataset::DataSetState::Insert;
}

dataset::AnotherUsersChange ChangeOf(const dataset::ERecordChanged& error) {
  return dynamic_cast<const dataset::ERecordDeleted*>(&error) ? dataset::AnotherUsersChange::Deleted
                                                              : dataset::AnotherUsersChange::Changed;
}

RecordText AnotherUsersChange(const dataset::ERecordChanged& error) {
  return ChangeOf(error) == dataset::AnotherUsersChange::Deleted ? RecordText::DeletedByAnotherUser
                                                                 : RecordText::ChangedByAnotherUser;
}

}  // namespace

RecordProtocol::RecordProtocol(ui::Form& form, std::unique_ptr<RecordDatabase> database, RecordTexts texts,
                               CommitHookUse commitHook)
    : form_(form), database_(std::move(database)), texts_(std::move(texts)), commitHook_(commitHook) {}

void RecordProtocol::FormCreate() {
  OnCommit = [](bool) {};
  OnCancel = [] {};
  FirstTabField = form_.ActiveControl();
}

void RecordProtocol::ReadRights(bool inserting) {
  const Prohibitions rights = database_->ReadRights();
  NO_Insert = rights.NO_Insert;
  NO_Update = rights.NO_Update;
  NO_Delete = rights.NO_Delete;
  mayChangeRecord_ = inserting ? !NO_Insert : !NO_Update;
  // What the suite's grids insert or delete in place follows the same check.
  for (ui::Grid* grid : form_.findChildren<ui::Grid*>())
    grid->SetRights(Permite(RecordChange::Insert), Permite(RecordChange::Delete));
}

const RecordProtocol* RecordProtocol::OwnerEditor() const {
  for (QWidget* owner = form_.parentWidget(); owner; owner = owner->parentWidget())
    if (const auto* editor = dynamic_cast<const RecordProtocol*>(owner); editor && owner->isVisible()) return editor;
  return nullptr;
}

bool RecordProtocol::Permite(RecordChange change) const {
  if (!mayChangeRecord_) return false;
  if (change == RecordChange::Insert && NO_Insert) return false;
  if (change == RecordChange::Delete && NO_Delete) return false;
  const RecordProtocol* owner = OwnerEditor();
  return !owner || owner->Permite(RecordChange::Update);
}

void RecordProtocol::ConfereDireito(RecordChange change) {
  if (Permite(change)) return;
  if (change == RecordChange::Insert && NO_Insert) Refuse(RecordText::NoInsert);
  if (change == RecordChange::Delete && NO_Delete) Refuse(RecordText::NoDelete);
  Refuse(RecordText::NoUpdate);
}

void ConfereDireito(QWidget& window, RecordChange change) {
  for (QWidget* each = &window; each; each = each->parentWidget())
    if (auto* editor = dynamic_cast<RecordProtocol*>(each); editor && each->isVisible())
      return editor->ConfereDireito(change);
}

void RecordProtocol::ConfereEditorDeOrigem(RecordChange change) {
  if (const RecordProtocol* owner = OwnerEditor(); owner && !owner->Permite(RecordChange::Update))
    Refuse(change == RecordChange::Delete && NO_Delete ? RecordText::NoDelete : RecordText::NoUpdate);
}

void RecordProtocol::Refuse(RecordText text) {
  ui::MessageDlg(texts_(text), ui::mtWarning, {ui::mbOK});
  dataset::Abort();
}

void RecordProtocol::CancelPendingEdit() {
  if (MainTable && Editing(*MainTable)) MainTable->Cancel();
}

// A form asked for while it shows (a click that reached the window behind it
// before the form took the input) is left as it is, with its record.
bool RecordProtocol::AlreadyShowing() const { return form_.isVisible(); }

// However the showing ends (its OnShow may fail), nothing is left in editing
// behind the closed form for another screen to post later.
void RecordProtocol::ShowModalThenCancelPendingEdit() {
  try {
    form_.ShowModal();
  } catch (...) {
    CancelPendingEdit();
    throw;
  }
  CancelPendingEdit();
}

const CommitHook& RecordProtocol::Hook() const {
  static const CommitHook none;
  return commitHook_ == CommitHookUse::Called ? OnCommit : none;
}

void RecordProtocol::NovoRegistro(dataset::Query& MTable) {
  if (AlreadyShowing()) return;
  MainTable = &MTable;
  ReadRights(true);
  if (NO_Insert) Refuse(RecordText::NoInsert);
  ConfereEditorDeOrigem(RecordChange::Insert);
  readOnly_.Restore(form_);
  saveObjectsNow_ = false;
  StartShowing();
  Novo();
  ShowModalThenCancelPendingEdit();
}

void RecordProtocol::AlteraRegistro(dataset::Query& MTable) {
  if (AlreadyShowing()) return;
  MainTable = &MTable;
  ReadRights(false);
  readOnly_.RestoreOnShow(form_);
  saveObjectsNow_ = NO_Update;
  StartShowing();
  try {
    MTable.RefreshRecord();
  } catch (const dataset::ERecordChanged& error) {
    Refuse(AnotherUsersChange(error));
  }
  Altera();
  ShowModalThenCancelPendingEdit();
}

// Viewing leaves nothing to save or add: those controls are off while shown
// and get back the state they had. A user without the update right views
// read-only, as when editing, and is asked nothing on closing.
void RecordProtocol::ConsultaRegistro(dataset::Query& MTable) {
  if (AlreadyShowing()) return;
  MainTable = &MTable;
  ReadRights(false);
  readOnly_.RestoreOnShow(form_);
  saveObjectsNow_ = false;
  StartShowing();
  if (NO_Update) readOnly_.Enter(form_, B_Sair, Sair1);
  const std::array<QObject*, 4> kept{B_Grava, B_Novo, Grava1, Novo1};
  std::array<bool, 4> enabled{};
  for (std::size_t i = 0; i < kept.size(); ++i) {
    enabled[i] = kept[i]->property("enabled").toBool();
    kept[i]->setProperty("enabled", false);
  }
  form_.ShowModal();
  for (std::size_t i = 0; i < kept.size(); ++i) kept[i]->setProperty("enabled", enabled[i]);
}

// Nothing to delete on an empty table: no question, no error.
void RecordProtocol::ExcluiRegistro(dataset::Query& MTable, bool Pergunta, int Retorno) {
  if (!MTable.Active() || MTable.IsEmpty()) return;
  MainTable = &MTable;
  ReadRights(false);
  if (NO_Delete) Refuse(RecordText::NoDelete);
  ConfereEditorDeOrigem(RecordChange::Delete);
  if (Pergunta)
    Retorno = ui::MessageDlg(texts_(RecordText::ConfirmDelete), ui::mtConfirmation, {ui::mbYes, ui::mbNo});
  if (Retorno != ui::mrYes) return;
  try {
    DeleteRecord(MTable, *database_, Hook());
  } catch (const dataset::ERecordChanged& error) {
    Refuse(AnotherUsersChange(error));
  }
}

void RecordProtocol::Novo() { MainTable->Insert(); }
void RecordProtocol::Altera() { MainTable->Edit(); }
void RecordProtocol::Cancela() { MainTable->CancelUpdates(); }

void RecordProtocol::Grava() {
  if (MainTable->State() == dataset::DataSetState::Insert && NO_Insert) Refuse(RecordText::NoInsert);
  if (MainTable->State() == dataset::DataSetState::Edit && NO_Update) Refuse(RecordText::NoUpdate);
  try {
    SaveRecord(*MainTable, *database_, Hook());
  } catch (const dataset::ERecordChanged& error) {
    RecusaAlteradoPorOutro(error);
  }
  refusedByAnotherUser_ = dataset::AnotherUsersChange::None;
}

void RecordProtocol::RecusaAlteradoPorOutro(const dataset::ERecordChanged& error) {
  refusedByAnotherUser_ = std::max(refusedByAnotherUser_, ChangeOf(error));
  Refuse(AnotherUsersChange(error));
}

dataset::AnotherUsersChange RecordProtocol::AlteradoPorOutro() const {
  if (!MainTable) return refusedByAnotherUser_;
  return std::max(refusedByAnotherUser_, ui::RefusedByAnotherUser(form_, *MainTable));
}

void RecordProtocol::ExecutaOnExit() {
  QWidget* active = form_.ActiveControl();
  if (!active) return;
  auto* edit = dynamic_cast<ui::DBEdit*>(active);
  std::function<void()> onExit = edit ? std::exchange(edit->OnExit, nullptr) : nullptr;
  auto giveBack = [&] {
    if (edit) edit->OnExit = onExit;
    if (active->isEnabled() && active->isVisible()) form_.SetActiveControl(active);
  };
  ui::ExitUnderWay exit(active);
  try {
    form_.SetActiveControl(nullptr);
    if (onExit) onExit();
  } catch (...) {
    giveBack();
    exit.EndedForCaller(true);
    throw;
  }
  giveBack();
  exit.EndedForCaller(false);
}

void RecordProtocol::PostaDigitado() {
  ui::WriteTypedValue(form_);
  ui::DataAware::UpdateRecords(form_);
  ui::PostTypedRows(form_, MainTable);
}

bool RecordProtocol::GravaDigitado() {
  PostaDigitado();
  ExecutaOnExit();
  if (ConfereGravacao && !ConfereGravacao()) return false;
  Grava();
  return true;
}

void RecordProtocol::B_NovoClick() {
  if (NO_Insert) Refuse(RecordText::NoInsert);
  if (!GravaDigitado()) return;
  Novo();
  if (form_.OnShow) form_.OnShow();
}

void RecordProtocol::B_GravaClick() {
  if (GravaDigitado()) form_.Close();
}

void RecordProtocol::StartShowing() {
  refusedByAnotherUser_ = dataset::AnotherUsersChange::None;
  leaveRefused_ = false;
}

void RecordProtocol::B_SairClick() { form_.Close(); }

void RecordProtocol::SaiConferindo(const std::function<void()>& conferencia) {
  if (!leaveRefused_) {
    leaveRefused_ = true;
    conferencia();
    leaveRefused_ = false;
  }
  B_SairClick();
}
void RecordProtocol::Sair1Click() { B_Sair->Click(); }
void RecordProtocol::Grava1Click() { B_Grava->Click(); }
void RecordProtocol::Novo1Click() { B_Novo->Click(); }

void RecordProtocol::CliqueTitulo(ui::DBGrid* grid, int column) {
  OrderGridByTitle(*grid, column, TitleWhere::WhenNoOrderByMarker);
}

// The prompt is for what the user may save: a new record with the insert
// right, a change with the update right. It comes first, before anything
// typed is written, and only when something is pending (the record changed,
// or a value or a grid row typed and not posted, refused ones included):
// "Sim" saves as "Grava" does, "Não" drops what was typed, "Cancela" stays.
// Once another user's change or delete refused a write of what the form
// shows, nothing typed can be saved: the one question is whether to keep it,
// "Não" closing without saving as it does after "Dados alterados".
void RecordProtocol::FormClose(ui::CloseAction& Action) {
  const std::optional<ui::ModalResult> answer = PerguntaAoSair();
  switch (answer.value_or(ui::mrNo)) {
    case ui::mrYes:
      if (AlteradoPorOutro() != dataset::AnotherUsersChange::None || !ConfereUmaVez(ConfereSaida) || !GravaDigitado())
        Action = ui::caNone;
      return;
    case ui::mrNo:
      if (answer) DescartaDigitado();
      break;
    default: Action = ui::caNone; return;
  }
  if (!ConfereUmaVez(ConfereSaida)) Action = ui::caNone;
}

std::optional<ui::ModalResult> RecordProtocol::PerguntaAoSair() {
  if (!MainTable) return std::nullopt;
  if (MainTable->State() == dataset::DataSetState::Insert ? NO_Insert : NO_Update) return std::nullopt;
  const bool recordChanged =
      MainTable->CachedUpdates && (MainTable->UpdatesPending() || data::U_DUVKA::RegistroAlterado(MainTable));
  if (ui::RefusedByAnotherUser(form_, *MainTable) == dataset::AnotherUsersChange::None && !recordChanged &&
      !ui::HasTypedInput(form_, MainTable))
    return std::nullopt;
  const dataset::AnotherUsersChange refused = AlteradoPorOutro();
  const RecordText question = refused == dataset::AnotherUsersChange::None      ? RecordText::ConfirmSave
                              : refused == dataset::AnotherUsersChange::Deleted ? RecordText::DropDeletedRecord
                                                                                : RecordText::DropChangedRecord;
  return ui::MessageDlg(texts_(question), ui::mtConfirmation, {ui::mbYes, ui::mbNo, ui::mbCancel});
}

void RecordProtocol::DescartaDigitado() {
  ui::CancelTypedRows(form_, MainTable);
  ui::CancelRefusedChanges(form_);
  Cancela();
}

bool RecordProtocol::ConfereUmaVez(const std::function<bool()>& conferencia) {
  if (!conferencia || leaveRefused_) return true;
  leaveRefused_ = true;
  leaveRefused_ = !conferencia();
  return !leaveRefused_;
}

void RecordProtocol::FormActivate() {
  if (!saveObjectsNow_) return;
  form_.raise();
  readOnly_.Enter(form_, B_Sair, Sair1);
  saveObjectsNow_ = false;
}

}  // namespace duvka::forms
