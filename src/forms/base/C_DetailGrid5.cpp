/*
 * Builds the window of a record editor and connects its buttons, shortcuts and form events to the
 * steps inherited from RecordProtocol. The protocol receives the form, the database object and a
 * function that turns a RecordText into a message by way of TextKey and the translator. Toolbar,
 * menus, translator and event handlers are set up in that order, and FormCreate runs last, once
 * all of them exist.
 */
#include "forms/base/C_DetailGrid5.h"

#include "forms/base/RegistroAlterado.h"
#include "platform/ui/application/Keyboard.h"

namespace duvka::forms {
namespace {

// The first column repeats the object name given to the button or menu item in the constructor, so
// renaming one of them means changing its row too.
const std::vector<ui::TranslatedText> kCaptions{
    {"B_Novo", "&Novo", "&Nuevo", "&New"},         {"Novo1", "&Novo", "&Nuevo", "&New"},
    {"B_Sair", "&Sair", "&Salir", "E&xit"},        {"Sair1", "&Sair", "&Salir", "E&xit"},
    {"Adiciona1", "&Adiciona", "&Añade", "&Adds"}, {"Exclui1", "&Exclui", "&Borra", "&Delete"},
    {"B_Grava", "&Grava", "", ""},                 {"Grava1", "&Grava", "", ""},
    {"Modifica1", "&Modifica", "", ""},
};

// The first column holds the keys that TextKey returns. RecordText::ConfirmDelete, for example,
// becomes "IDS_0" and so the question "Deseja excluir registro?"; a new message needs both a case
// there and a row here.
const std::vector<ui::TranslatedText> kTexts{
    {"IDS_0", "Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"},
    {"IDS_1", "Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?", "Do you save record?"},
    {"IDS_NO_INSERT", "Usuário sem permissão para incluir registros.", "Usuario sin permiso para incluir registros.",
     "The user may not insert records."},
    {"IDS_NO_UPDATE", "Usuário sem permissão para alterar registros.",
     "Usuario sin permiso para modificar registros.", "The user may not change records."},
    {"IDS_NO_DELETE", "Usuário sem permissão para excluir registros.", "Usuario sin permiso para borrar registros.",
     "The user may not delete records."},
    kRegistroAlterado,
    kRegistroExcluido,
    kDescartaRegistroAlterado,
    kDescartaRegistroExcluido,
};

// The key of each record message in the form's translations.
QString TextKey(RecordText text) {
  // The last four cases take their key from the same shared entries that kTexts lists, so key and
  // text cannot drift apart.
  switch (text) {
    case RecordText::NoInsert: return "IDS_NO_INSERT";
    case RecordText::NoUpdate: return "IDS_NO_UPDATE";
    case RecordText::NoDelete: return "IDS_NO_DELETE";
    case RecordText::ConfirmDelete: return "IDS_0";
    case RecordText::ConfirmSave: return "IDS_1";
    case RecordText::ChangedByAnotherUser: return kRegistroAlterado.key;
    case RecordText::DeletedByAnotherUser: return kRegistroExcluido.key;
    case RecordText::DropChangedRecord: return kDescartaRegistroAlterado.key;
    case RecordText::DropDeletedRecord: return kDescartaRegistroExcluido.key;
  }
  return {};
}

}  // namespace

// The message function reads siLang_F_DetailGrid5 when it is called, not when the base is built.
// The translator is created only towards the end of the constructor, so no record message may be
// requested before that.
TF_DetailGrid5::TF_DetailGrid5(QWidget* owner, std::unique_ptr<RecordDatabase> database)
    : ui::Form(owner),
      RecordProtocol(
          *this, std::move(database), [this](RecordText text) { return siLang_F_DetailGrid5->GetText(TextKey(text)); },
          CommitHookUse::Called),
      toolBar_(this, "ToolBar1") {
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
  B_Sair->LeavesTypingToItsHandler();
  toolBar_.Add(B_Sair);
  Body = toolBar_.LayOutForm();

  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  Novo1 = PopupMenu1->AddItem("Novo1", "&Novo", Qt::Key_Insert, [this] { Novo1Click(); });
  Grava1 = PopupMenu1->AddItem("Grava1", "&Grava", Qt::CTRL | Qt::Key_S, [this] { Grava1Click(); });
  N1 = PopupMenu1->AddSeparator("N1");
  Sair1 = PopupMenu1->AddItem("Sair1", "&Sair", Qt::Key_Escape, [this] { Sair1Click(); });
  SetPopupMenu(PopupMenu1);
  PopupMenu2 = new ui::PopupMenu(this, "PopupMenu2");
  // These three items get shortcuts but no action, and only PopupMenu1 is set as the form's menu;
  // a descendant attaches both. Insert is also the shortcut of Novo1.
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

void TF_DetailGrid5::FormShow() {
  // FirstTabField may be null. The focus policy is tested explicitly because Qt's setFocus does
  // not look at it and would focus a NoFocus widget as well.
  if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->focusPolicy() != Qt::NoFocus)
    FirstTabField->setFocus();
}

// Enter inside a memo is asked to start a new line here, whereas the list form TF_EntryGrid5
// passes MemoEnter::NextField.
void TF_DetailGrid5::FormKeyPress(QChar& Key) { ui::NextFieldOnEnter(*this, Key, ui::MemoEnter::NewLine); }

}  // namespace duvka::forms
