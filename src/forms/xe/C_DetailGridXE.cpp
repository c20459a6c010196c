/*
 * Sets up a record editor's window and lends the record steps what they need: the form itself, the
 * rights and cache writing of the second connection, and the message texts. The bases are
 * constructed first, the screen base before RecordProtocol, and the constructor body then adds the
 * menus and the toolbar buttons. Clicks on the buttons go to handlers this class inherits, while
 * the focus on show and the Enter key are handled here.
 */
#include "forms/xe/C_DetailGridXE.h"

#include "data/U_Global_Library.h"
#include "forms/base/RegistroAlterado.h"
#include "platform/ui/application/Keyboard.h"

namespace duvka::forms {
namespace {

// The last four cases take their text from TextoRegistroAlterado, chosen by a code; the empty text
// after the switch is reached only by a value outside the cases listed.
QString Message(RecordText text) {
  switch (text) {
    case RecordText::NoInsert: return "Usuário sem permissão para incluir registros.";
    case RecordText::NoUpdate: return "Usuário sem permissão para alterar registros.";
    case RecordText::NoDelete: return "Usuário sem permissão para excluir registros.";
    case RecordText::ConfirmDelete: return "Deseja excluir registro?";
    case RecordText::ConfirmSave: return "Dados alterados. Deseja gravar o registro?";
    case RecordText::ChangedByAnotherUser: return TextoRegistroAlterado(kRegistroAlterado);
    case RecordText::DeletedByAnotherUser: return TextoRegistroAlterado(kRegistroExcluido);
    case RecordText::DropChangedRecord: return TextoRegistroAlterado(kDescartaRegistroAlterado);
    case RecordText::DropDeletedRecord: return TextoRegistroAlterado(kDescartaRegistroExcluido);
  }
  return {};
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
    : TCF_Global_FormXE(owner),
      RecordProtocol(*this, std::make_unique<SecondConnectionRecords>(), Message, CommitHookUse::NotCalled) {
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
  // Not attached to the form here, unlike Detail_PopupMenu, and its items get no action: a
  // descendant has to connect both.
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
  B_Sair->LeavesTypingToItsHandler();
  // Replaces the handler set by the base constructor, so Enter breaks the line in a memo here
  // instead of moving to the next field.
  OnKeyPress = [this](QChar& key) { FormKeyPress(key); };
}

void TCF_DetailGridXE::FormShow() {
  // Focus moves only to a field that exists and can take it; otherwise it stays where it was.
  if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible()) FirstTabField->setFocus();
}

void TCF_DetailGridXE::FormKeyPress(QChar& Key) { ui::NextFieldOnEnter(*this, Key, ui::MemoEnter::NewLine); }

}  // namespace duvka::forms
