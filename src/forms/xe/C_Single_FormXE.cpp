/*
 * Adds a close button and a popup menu to the toolbar window; the constructor creates the items
 * first and calls FormCreate last, because that sets their visibility.
 */
#include "forms/xe/C_Single_FormXE.h"

namespace duvka::forms {

TCF_Single_FormXE::TCF_Single_FormXE(QWidget* owner) : TCF_Global_FormXE(owner) {
  setObjectName("CF_Single_FormXE");
  setWindowTitle("<coloque um título aqui>");
  B_Sair = AddToolBarButton("B_Sair", "&Sair", "Fechar a janela");
  B_Sair->OnClick([this] { B_SairClick(); });
  Main_PopupMenu = new ui::PopupMenu(this, "Main_PopupMenu");
  Localizar = Main_PopupMenu->AddItem("Localizar", "Localizar", Qt::Key_F9);
  LimparFiltro = Main_PopupMenu->AddItem("LimparFiltro", "Limpar Filtro", Qt::Key_F10);
  N2 = Main_PopupMenu->AddSeparator("N2");
  Sair1 = Main_PopupMenu->AddItem("Sair1", "&Sair", QKeySequence(Qt::CTRL | Qt::Key_F4), [this] { Sair1Click(); });
  SetPopupMenu(Main_PopupMenu);
  FormCreate();
}

// Goes through the button, so a descendant that binds another click action to B_Sair changes the
// menu item too.
void TCF_Single_FormXE::Sair1Click() { B_Sair->Click(); }

void TCF_Single_FormXE::B_SairClick() { Close(); }

void TCF_Single_FormXE::FormCreate() { ShowFilterItems(Localizar, LimparFiltro); }

}  // namespace duvka::forms
