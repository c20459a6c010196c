/*
 * Assembles a list screen and keeps its buttons and menu in step with the list. The constructor
 * builds toolbar and menu, hooks the list's open, post and delete events, and lastly reads the
 * user's rights; the events then lead to AtivaDesativaBotoes, which combines rights with whether
 * rows exist. Apart from btnSair, the buttons and menu items get no action here, and neither query
 * is opened.
 */
#include "forms/xe/C_EntryGridXE.h"

#include "data/U_Global_Library.h"
#include "forms/base/RecordDatabase.h"

namespace duvka::forms {

TCF_EntryGridXE::TCF_EntryGridXE(QWidget* owner)
    : TCF_Global_FormXE(owner),
      MainTable(&data::SecondConnectionSession(), "MainTable"),
      dsMainTable(&MainTable),
      qryEmpresa(&data::SecondConnectionSession(), "qryEmpresa"),
      dsEmpresa(&qryEmpresa) {
  setObjectName("CF_EntryGridXE");
  setWindowTitle("CF_EntryGridXE");
  resize(852, 466);
  BuildToolBar();
  BuildMenu();
  MainTable.AfterOpen = [this](dataset::DataSet& dataSet) { MainTableAfterOpen(dataSet); };
  MainTable.AfterPost = [this](dataset::DataSet& dataSet) { MainTableAfterPost(dataSet); };
  MainTable.AfterDelete = [this](dataset::DataSet& dataSet) { MainTableAfterDelete(dataSet); };
  // The '09' format pads the code to two digits after a blank kept for the sign: company 7 reads
  // "( 07) " followed by its name. The plain name stays available as desc_empresa_faturamento.
  qryEmpresa.SQL.SetText(
      "select codigo_empresa, uf,\n"
      "       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social,\n"
      "       razao_social desc_empresa_faturamento, nome_fantasia\n"
      "from duvka_fis.empresa\n"
      "where duvka.permissao_empresa(codigo_empresa) = 1\n"
      "order by razao_social");
  // Last, because it touches menu items that BuildMenu creates.
  FormCreate();
}

void TCF_EntryGridXE::BuildToolBar() {
  btnNovo = AddToolBarButton("btnNovo", "&Novo", "Cria um novo registro");
  btnAltera = AddToolBarButton("btnAltera", "&Altera", "Altera o registro corrente");
  btnExclui = AddToolBarButton("btnExclui", "&Exclui", "Exclui o registro corrente");
  Template_Separator2 = ToolBarSeparator("Template_Separator2", 8);
  btnLocaliza = AddToolBarButton("btnLocaliza", "&Localiza", "Localiza um registro");
  btnPesquisa = AddToolBarButton("btnPesquisa", "&Pesquisa", "Localiza um registro");
  btnPesquisa->setVisible(false);
  btnFiltro = AddToolBarButton("btnFiltro", "&Filtro", "Filtra os dados");
  btnImprime = AddToolBarButton("btnImprime", "&Imprime", "Imprime relatório de conferência");
  Template_Separator3 = ToolBarSeparator("Template_Separator3", 8);
  btnSair = AddToolBarButton("btnSair", "&Sair", "Fechar a janela");
  btnSair->OnClick([this] { btnSairClick(); });
}

void TCF_EntryGridXE::BuildMenu() {
  Main_PopupMenu = new ui::PopupMenu(this, "Main_PopupMenu");
  Novo1 = Main_PopupMenu->AddItem("Novo1", "&Novo", Qt::Key_Insert);
  Altera1 = Main_PopupMenu->AddItem("Altera1", "&Altera", QKeySequence(Qt::ALT | Qt::Key_Return));
  Exclui1 = Main_PopupMenu->AddItem("Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete));
  N3 = Main_PopupMenu->AddSeparator("N3");
  Localizar = Main_PopupMenu->AddItem("Localizar", "Localizar", Qt::Key_F9);
  LimparFiltro = Main_PopupMenu->AddItem("LimparFiltro", "Limpar Filtro", Qt::Key_F10);
  N1 = Main_PopupMenu->AddSeparator("N1");
  Imprime1 = Main_PopupMenu->AddItem("Imprime1", "&Imprime", QKeySequence(Qt::CTRL | Qt::Key_P));
  N2 = Main_PopupMenu->AddSeparator("N2");
  Sair1 = Main_PopupMenu->AddItem("Sair1", "&Sair", QKeySequence(Qt::CTRL | Qt::Key_F4));
  SetPopupMenu(Main_PopupMenu);
}

void TCF_EntryGridXE::FormCreate() {
  const Prohibitions rights = ReadProhibitions(data::SecondConnectionSession());
  notInsert = rights.NO_Insert;
  notUpdate = rights.NO_Update;
  notDelete = rights.NO_Delete;
  ShowFilterItems(Localizar, LimparFiltro);
}

// With an empty list and insertion allowed, btnNovo is on and the row buttons are off. The first
// posted row turns on btnAltera and btnImprime, and btnExclui if deletion is allowed; deleting the
// last row turns them off again.
void TCF_EntryGridXE::AtivaDesativaBotoes() {
  btnNovo->setEnabled(!notInsert);
  const bool hasRows = !MainTable.IsEmpty();
  // A button a descendant has hidden keeps its state.
  const auto enable = [](ui::SpeedButton* button, bool enabled) {
    // isHidden() is true only for a button hidden on its own, not for one whose window has yet to
    // be shown, so a list opened before the screen appears still sets the buttons.
    if (!button->isHidden()) button->setEnabled(enabled);
  };
  enable(btnAltera, hasRows);
  enable(btnExclui, hasRows && !notDelete);
  enable(btnImprime, hasRows);
  // The menu items copy the buttons after these are set, so a shortcut such as Ctrl+Delete obeys
  // the same conditions as a click.
  Novo1->setEnabled(btnNovo->isEnabled());
  Altera1->setEnabled(btnAltera->isEnabled());
  Exclui1->setEnabled(btnExclui->isEnabled());
  Imprime1->setEnabled(btnImprime->isEnabled());
}

void TCF_EntryGridXE::MainTableAfterDelete(dataset::DataSet&) { AtivaDesativaBotoes(); }

void TCF_EntryGridXE::MainTableAfterOpen(dataset::DataSet&) { AtivaDesativaBotoes(); }

void TCF_EntryGridXE::MainTableAfterPost(dataset::DataSet&) { AtivaDesativaBotoes(); }

void TCF_EntryGridXE::btnSairClick() { Close(); }

}  // namespace duvka::forms
