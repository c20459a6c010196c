/*
 * Gives the window two ways to close that share one handler: the button calls Close, and the Esc
 * menu item clicks the button.
 */
#include "forms/base/C_Form5.h"

#include "platform/ui/application/Application.h"
#include "platform/ui/application/Keyboard.h"

namespace duvka::forms {

TF_Single_Form5::TF_Single_Form5(QWidget* owner) : TF_Global_Form5(owner) {
  setObjectName("F_Single_Form5");
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  // KeyPreview lets the form see a key before the focused control, which FormKeyPress needs to
  // turn Enter into a field change.
  KeyPreview = true;
  B_Sair = new ui::SpeedButton(ToolBar1, "B_Sair", "&Sair", "Fechar a tela");
  B_Sair->OnClick([this] { B_SairClick(); });
  B_Sair->LeavesTypingToItsHandler();
  AddToToolBar(B_Sair);
  PopupMenu3 = new ui::PopupMenu(this, "PopupMenu3");
  Sair1 = PopupMenu3->AddItem("Sair1", "&Sair", Qt::Key_Escape, [this] { Sair1Click(); });
  SetPopupMenu(PopupMenu3);
  OnShow = [this] { FormShow(); };
  OnKeyPress = [this](QChar& key) { FormKeyPress(key); };
  // Comes last, as the messages it processes may call handlers that use the button and the menu.
  FormCreate();
}

void TF_Single_Form5::B_SairClick() { Close(); }
void TF_Single_Form5::Sair1Click() { B_Sair->Click(); }
void TF_Single_Form5::FormCreate() { ui::Application::Instance().ProcessMessages(); }
void TF_Single_Form5::FormKeyPress(QChar& Key) { ui::NextFieldOnEnter(*this, Key, ui::MemoEnter::NewLine); }
void TF_Single_Form5::FormShow() {}
void TF_Single_Form5::FormDestroy() {}

}  // namespace duvka::forms
