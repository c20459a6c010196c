#include "forms/xe/C_DetailGridXE.h"

#include "data/U_DUVKA7.h"
#include "data/U_Global_Library.h"
#include "forms/base/TitleOrder.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/DataEdits.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keyboard.h"

namespace duvka::forms {
namespace {

constexpr const char* kNoInsert = "Usuário sem permissão para incluir registros.";
constexpr const char* kNoUpdate = "Usuário sem permissão para alterar registros.";
constexpr const char* kNoDelete = "Usuário sem permissão para excluir registros.";

bool Editing(const dataset::DataSet& dataSet) {
  return dataSet.State() == dataset::DataSetState::Edit || dataSet.State() == dataset::DataSetState::Insert;
}

// The records of the second connection: the rights statement on its session,
// the cache written row by row until the first the server refuses.
class SecondConnectionRecords : public RecordDatabase {
 public:
  Prohibitions ReadRights() override { return ReadProhibitions(data::SecondConnectionSession()); }
  void ApplyUpdates(dataset::Query& table) override { table.ApplyUpdates(); }
};

}  // namespace

TCF_DetailGridXE::TCF_DetailGridXE(QWidget* owner)
    : TCF_Global_FormXE(owner), database_(std::make_unique<SecondConnectionRecords>()) {
  setObjectName("CF_DetailGridXE");
  setWindowTitle("CF_DetailGridXE");
  resize(624, 379);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  Detail_PopupMenu = new ui::PopupMenu(this, "Detail_PopupMenu");
  Novo1 = Detail_PopupMenu->AddItem("Novo1", "&Novo", Qt::Key_Insert);
  Grava1 = Detail_PopupMenu->AddItem("Grava1", "&Grava", QKeySequence(Qt::CTRL | Qt::Key_S));
  N1 = Detail_PopupMenu->AddSeparator("N1");
  Sair1 = Detail_PopupMenu->AddItem("Sair1", "&Sair", QKeySequence(Qt::CTRL | Qt::Key_F4));
  SetPopupMenu(Detail_PopupMenu);
  Child_PopupMenu = new ui::PopupMenu(this, "Child_PopupMenu");
  Adiciona1 = Child_PopupMenu->AddItem("Adiciona1", "&Adiciona", QKeySequence(Qt::CTRL | Qt::Key_Insert));
  Modifica1 = Child_PopupMenu->AddItem("Modifica1", "&Modifica", QKeySequence(Qt::CTRL | Qt::Key_Return));
  Exclui1 = Child_PopupMenu->AddItem("Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete));
  B_Novo = AddToolBarButton("B_Novo", "&Novo", "Gravar e inserir um registro");
  B_Novo->OnClick([this] { B_NovoClick(); });
  B_Grava = AddToolBarButton("B_Grava", "&Grava", "Gravar e fechar a tela");
  B_Grava->OnClick([this] { B_GravaClick(); });
  Template_Separator2 = ToolBarSeparator("Template_Separator2", 8);
  B_Sair = AddToolBarButton("B_Sair", "&Sair", "Fechar a janela");
  B_Sair->OnClick([this] { B_SairClick(); });
  OnKeyPress = [this](QChar& key) { FormKeyPress(key); };
}

void TCF_DetailGridXE::FormCreate() {
  OnCommit = [](bool) {};
  OnCancel = [] {};
  FirstTabField = ActiveControl();
}

void TCF_DetailGridXE::FormShow() {
  if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible()) FirstTabField->setFocus();
}

void TCF_DetailGridXE::FormKeyPress(QChar& Key) { ui::NextFieldOnEnter(*this, Key, ui::MemoEnter::NewLine); }

void TCF_DetailGridXE::ReadRights() {
  const Prohibitions rights = database_->ReadRights();
  NO_Insert = rights.NO_Insert;
  NO_Update = rights.NO_Update;
  NO_Delete = rights.NO_Delete;
}

void TCF_DetailGridXE::Refuse(const char* text) {
  ui::MessageDlg(text, ui::mtWarning, {ui::mbOK});
  dataset::Abort();
}

void TCF_DetailGridXE::CancelPendingEdit() {
  if (MainTable && Editing(*MainTable)) MainTable->Cancel();
}

void TCF_DetailGridXE::NovoRegistro(dataset::Query& MTable) {
  MainTable = &MTable;
  ReadRights();
  if (NO_Insert) Refuse(kNoInsert);
  readOnly_.Restore(*this);
  SaveObjectsNow = false;
  Novo();
  ShowModal();
  CancelPendingEdit();
}

void TCF_DetailGridXE::AlteraRegistro(dataset::Query& MTable) {
  MainTable = &MTable;
  ReadRights();
  readOnly_.RestoreOnShow(*this);
  SaveObjectsNow = NO_Update;
  Altera();
  ShowModal();
  CancelPendingEdit();
}

void TCF_DetailGridXE::ConsultaRegistro(dataset::Query& MTable) {
  MainTable = &MTable;
  const std::vector<QObject*> kept{B_Grava, B_Novo, Grava1, Novo1};
  std::vector<bool> enabled;
  for (QObject* control : kept) {
    enabled.push_back(control->property("enabled").toBool());
    control->setProperty("enabled", false);
  }
  ShowModal();
  for (std::size_t i = 0; i < kept.size(); ++i) kept[i]->setProperty("enabled", static_cast<bool>(enabled[i]));
}

void TCF_DetailGridXE::ExcluiRegistro(dataset::Query& MTable, bool Pergunta, int Retorno) {
  MainTable = &MTable;
  ReadRights();
  if (NO_Delete) Refuse(kNoDelete);
  if (Pergunta) Retorno = ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, {ui::mbYes, ui::mbNo});
  if (Retorno != ui::mrYes) return;
  DeleteRecord(MTable, *database_, nullptr);
}

void TCF_DetailGridXE::Novo() { MainTable->Insert(); }

void TCF_DetailGridXE::Altera() { MainTable->Edit(); }

// A row the server refuses ends the save: nothing of it is committed.
void TCF_DetailGridXE::Grava() {
  if (MainTable->State() == dataset::DataSetState::Insert && NO_Insert) Refuse(kNoInsert);
  if (MainTable->State() == dataset::DataSetState::Edit && NO_Update) Refuse(kNoUpdate);
  SaveRecord(*MainTable, *database_, nullptr);
}

void TCF_DetailGridXE::Cancela() { MainTable->CancelUpdates(); }

void TCF_DetailGridXE::ExecutaOnExit() {
  QWidget* control = ActiveControl();
  if (!control) return;
  auto* edit = dynamic_cast<ui::DBEdit*>(control);
  std::function<void()> onExit;
  if (edit) std::swap(onExit, edit->OnExit);
  const auto giveBack = [&] {
    if (edit) edit->OnExit = onExit;
    if (control->isEnabled() && control->isVisible()) SetActiveControl(control);
  };
  try {
    SetActiveControl(nullptr);
    if (onExit) onExit();
  } catch (...) {
    giveBack();
    throw;
  }
  giveBack();
}

void TCF_DetailGridXE::B_NovoClick() {
  if (NO_Insert) Refuse(kNoInsert);
  ExecutaOnExit();
  Grava();
  Novo();
  if (OnShow) OnShow();
}

void TCF_DetailGridXE::B_GravaClick() {
  ExecutaOnExit();
  Grava();
  Close();
}

void TCF_DetailGridXE::B_SairClick() { Close(); }

void TCF_DetailGridXE::Sair1Click() { B_Sair->Click(); }

void TCF_DetailGridXE::Grava1Click() { B_Grava->Click(); }

void TCF_DetailGridXE::Novo1Click() { B_Novo->Click(); }

void TCF_DetailGridXE::FormClose(ui::CloseAction& Action) {
  if (!MainTable || NO_Update) return;
  if (Editing(*MainTable)) ExecutaOnExit();
  if (!MainTable->CachedUpdates ||
      !(MainTable->UpdatesPending() || data::U_DUVKA7::RegistroAlterado(MainTable)))
    return;
  switch (ui::MessageDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation,
                         {ui::mbYes, ui::mbNo, ui::mbCancel})) {
    case ui::mrCancel: Action = ui::caNone; break;
    case ui::mrYes: Grava(); break;
    case ui::mrNo: Cancela(); break;
    default: break;
  }
}

void TCF_DetailGridXE::CliqueTitulo(ui::DBGrid* grid, int column) {
  OrderGridByTitle(*grid, column, TitleWhere::WhenNoOrderByMarker);
}

void TCF_DetailGridXE::FormActivate() {
  if (!SaveObjectsNow) return;
  raise();
  readOnly_.Enter(*this, B_Sair, Sair1);
  SaveObjectsNow = false;
}

}  // namespace duvka::forms
