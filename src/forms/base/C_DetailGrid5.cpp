#include "forms/base/C_DetailGrid5.h"

#include "data/U_DUVKA.h"
#include "forms/base/TitleOrder.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/DataEdits.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keyboard.h"

namespace duvka::forms {
namespace {

const std::vector<ui::TranslatedText> kCaptions{
    {"B_Novo", "&Novo", "&Nuevo", "&New"},         {"Novo1", "&Novo", "&Nuevo", "&New"},
    {"B_Sair", "&Sair", "&Salir", "E&xit"},        {"Sair1", "&Sair", "&Salir", "E&xit"},
    {"Adiciona1", "&Adiciona", "&Añade", "&Adds"}, {"Exclui1", "&Exclui", "&Borra", "&Delete"},
    {"B_Grava", "&Grava", "", ""},                 {"Grava1", "&Grava", "", ""},
    {"Modifica1", "&Modifica", "", ""},
};

const std::vector<ui::TranslatedText> kTexts{
    {"IDS_0", "Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"},
    {"IDS_1", "Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?", "Do you save record?"},
    {"IDS_NO_INSERT", "Usuário sem permissão para incluir registros.", "Usuario sin permiso para incluir registros.",
     "The user may not insert records."},
    {"IDS_NO_UPDATE", "Usuário sem permissão para alterar registros.",
     "Usuario sin permiso para modificar registros.", "The user may not change records."},
    {"IDS_NO_DELETE", "Usuário sem permissão para excluir registros.", "Usuario sin permiso para borrar registros.",
     "The user may not delete records."},
};

bool Editing(const dataset::DataSet& table) {
  return table.State() == dataset::DataSetState::Edit || table.State() == dataset::DataSetState::Insert;
}

}  // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* owner, std::unique_ptr<RecordDatabase> database)
    : ui::Form(owner), database_(std::move(database)), toolBar_(this, "ToolBar1") {
  setObjectName("F_DetailGrid5");
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  resize(525, 347);
  KeyPreview = true;
  Panel_ToolBar = toolBar_.Panel_ToolBar;
  Panel_TopToolBar = toolBar_.Panel_TopToolBar;
  ToolBar1 = toolBar_.Bar;
  Bevel_Panel = toolBar_.Bevel_Panel;
  Template_Separator1 = new QFrame(ToolBar1);
  Template_Separator1->setObjectName("Template_Separator1");
  Template_Separator1->setFixedWidth(5);
  toolBar_.Add(Template_Separator1);
  B_Novo = new ui::SpeedButton(ToolBar1, "B_Novo", "&Novo", "Gravar e inserir um registro");
  B_Novo->OnClick([this] { B_NovoClick(); });
  toolBar_.Add(B_Novo);
  B_Grava = new ui::SpeedButton(ToolBar1, "B_Grava", "&Grava", "Gravar e fechar a tela");
  B_Grava->OnClick([this] { B_GravaClick(); });
  toolBar_.Add(B_Grava);
  Template_Separator2 = toolBar_.AddDivider("Template_Separator2");
  B_Sair = new ui::SpeedButton(ToolBar1, "B_Sair", "&Sair", "Fechar a janela");
  B_Sair->OnClick([this] { B_SairClick(); });
  toolBar_.Add(B_Sair);
  Body = new QVBoxLayout(this);
  Body->setContentsMargins(0, 0, 0, 0);
  Body->setSpacing(0);
  Body->addWidget(Panel_ToolBar);

  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  Novo1 = PopupMenu1->AddItem("Novo1", "&Novo", Qt::Key_Insert, [this] { Novo1Click(); });
  Grava1 = PopupMenu1->AddItem("Grava1", "&Grava", Qt::CTRL | Qt::Key_S, [this] { Grava1Click(); });
  N1 = PopupMenu1->AddSeparator("N1");
  Sair1 = PopupMenu1->AddItem("Sair1", "&Sair", Qt::Key_Escape, [this] { Sair1Click(); });
  SetPopupMenu(PopupMenu1);
  PopupMenu2 = new ui::PopupMenu(this, "PopupMenu2");
  Adiciona1 = PopupMenu2->AddItem("Adiciona1", "&Adiciona", Qt::Key_Insert);
  Modifica1 = PopupMenu2->AddItem("Modifica1", "&Modifica", Qt::Key_Return);
  Exclui1 = PopupMenu2->AddItem("Exclui1", "&Exclui", Qt::CTRL | Qt::Key_Delete);
  siLang_F_DetailGrid5 = std::make_unique<ui::Translator>(this, kCaptions, kTexts);

  OnActivate = [this] { FormActivate(); };
  OnClose = [this](ui::CloseAction& action) { FormClose(action); };
  OnKeyPress = [this](QChar& key) { FormKeyPress(key); };
  OnShow = [this] { FormShow(); };
  FormCreate();
}

void TF_DetailGrid5::FormCreate() {
  OnCommit = [](bool) {};
  OnCancel = [] {};
  FirstTabField = ActiveControl();
}

void TF_DetailGrid5::ReadRights() {
  const Prohibitions rights = database_->ReadRights();
  NO_Insert = rights.NO_Insert;
  NO_Update = rights.NO_Update;
  NO_Delete = rights.NO_Delete;
}

void TF_DetailGrid5::Refuse(const char* text) {
  ui::MessageDlg(siLang_F_DetailGrid5->GetText(text), ui::mtWarning, {ui::mbOK});
  dataset::Abort();
}

void TF_DetailGrid5::CancelPendingEdit() {
  if (Editing(*MainTable)) MainTable->Cancel();
}

void TF_DetailGrid5::NovoRegistro(dataset::Query& MTable) {
  MainTable = &MTable;
  ReadRights();
  if (NO_Insert) Refuse("IDS_NO_INSERT");
  readOnly_.Restore(*this);
  saveObjectsNow_ = false;
  Novo();
  ShowModal();
  CancelPendingEdit();
}

void TF_DetailGrid5::AlteraRegistro(dataset::Query& MTable) {
  MainTable = &MTable;
  ReadRights();
  readOnly_.RestoreOnShow(*this);
  saveObjectsNow_ = NO_Update;
  Altera();
  ShowModal();
  CancelPendingEdit();
}

void TF_DetailGrid5::ConsultaRegistro(dataset::Query& MTable) {
  MainTable = &MTable;
  ui::SpeedButton* buttons[] = {B_Grava, B_Novo};
  ui::MenuItem* items[] = {Grava1, Novo1};
  const bool buttonStates[] = {B_Grava->isEnabled(), B_Novo->isEnabled()};
  const bool itemStates[] = {Grava1->isEnabled(), Novo1->isEnabled()};
  for (int i = 0; i < 2; ++i) {
    buttons[i]->setEnabled(false);
    items[i]->setEnabled(false);
  }
  ShowModal();
  for (int i = 0; i < 2; ++i) {
    buttons[i]->setEnabled(buttonStates[i]);
    items[i]->setEnabled(itemStates[i]);
  }
}

void TF_DetailGrid5::ExcluiRegistro(dataset::Query& MTable, bool Pergunta, int Retorno) {
  MainTable = &MTable;
  ReadRights();
  if (NO_Delete) Refuse("IDS_NO_DELETE");
  if (Pergunta)
    Retorno = ui::MessageDlg(siLang_F_DetailGrid5->GetText("IDS_0"), ui::mtConfirmation, {ui::mbYes, ui::mbNo});
  if (Retorno != ui::mrYes) return;
  DeleteRecord(MTable, *database_, OnCommit);
}

void TF_DetailGrid5::Novo() { MainTable->Insert(); }
void TF_DetailGrid5::Altera() { MainTable->Edit(); }
void TF_DetailGrid5::Cancela() { MainTable->CancelUpdates(); }

void TF_DetailGrid5::Grava() {
  if (MainTable->State() == dataset::DataSetState::Insert && NO_Insert) Refuse("IDS_NO_INSERT");
  if (MainTable->State() == dataset::DataSetState::Edit && NO_Update) Refuse("IDS_NO_UPDATE");
  SaveRecord(*MainTable, *database_, OnCommit);
}

// The exit handler of the focused data edit runs once, before a save; an
// error there stops the save with the focus back in the field.
void TF_DetailGrid5::ExecutaOnExit() {
  QWidget* active = ActiveControl();
  auto* edit = dynamic_cast<ui::DBEdit*>(active);
  std::function<void()> onExit = edit ? std::exchange(edit->OnExit, nullptr) : nullptr;
  auto giveBack = [&] {
    if (edit) edit->OnExit = onExit;
    if (active && active->isEnabled() && active->isVisible()) SetActiveControl(active);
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

void TF_DetailGrid5::B_NovoClick() {
  if (NO_Insert) Refuse("IDS_NO_INSERT");
  ExecutaOnExit();
  Grava();
  Novo();
  if (OnShow) OnShow();
}

void TF_DetailGrid5::B_GravaClick() {
  ExecutaOnExit();
  Grava();
  Close();
}

void TF_DetailGrid5::B_SairClick() { Close(); }
void TF_DetailGrid5::Sair1Click() { B_Sair->Click(); }
void TF_DetailGrid5::Grava1Click() { B_Grava->Click(); }
void TF_DetailGrid5::Novo1Click() { B_Novo->Click(); }

void TF_DetailGrid5::FormShow() {
  if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->focusPolicy() != Qt::NoFocus)
    FirstTabField->setFocus();
}

void TF_DetailGrid5::FormKeyPress(QChar& Key) { ui::NextFieldOnEnter(*this, Key, ui::MemoEnter::NewLine); }

void TF_DetailGrid5::CliqueTitulo(ui::DBGrid* grid, int column) { OrderGridByTitle(*grid, column, TitleWhere::WhenNoOrderByMarker); }

void TF_DetailGrid5::FormClose(ui::CloseAction& Action) {
  if (!MainTable || NO_Update) return;
  if (Editing(*MainTable)) ExecutaOnExit();
  if (!MainTable->CachedUpdates || !(MainTable->UpdatesPending() || data::U_DUVKA::RegistroAlterado(MainTable))) return;
  switch (ui::MessageDlg(siLang_F_DetailGrid5->GetText("IDS_1"), ui::mtConfirmation,
                         {ui::mbYes, ui::mbNo, ui::mbCancel})) {
    case ui::mrCancel: Action = ui::caNone; break;
    case ui::mrYes: Grava(); break;
    case ui::mrNo: Cancela(); break;
    default: break;
  }
}

void TF_DetailGrid5::FormActivate() {
  if (!saveObjectsNow_) return;
  raise();
  readOnly_.Enter(*this, B_Sair, Sair1);
  saveObjectsNow_ = false;
}

}  // namespace duvka::forms
