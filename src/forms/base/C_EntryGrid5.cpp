/*
 * Runs a list screen around the query MainTable. Showing the form opens the kept criteria, reads
 * the user's rights and then opens the list; later opens, posts and deletes on MainTable lead back
 * to Ativa_Desativa_Botoes, which works out the button states again. The menu actions click the
 * toolbar buttons, so both routes share one handler. Q_Criterio_Filtro2 carries confirmed criteria
 * from one filter dialog to the next.
 */
#include "forms/base/C_EntryGrid5.h"

#include <utility>

#include "data/U_DataModule_Library.h"
#include "forms/base/C_FiltroGlobal2.h"
#include "forms/base/TitleOrder.h"
#include "forms/print/U_Listagem5.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/Keyboard.h"

namespace duvka::forms {
namespace {

const std::vector<ui::TranslatedText> kEntryGridCaptions{
    {"F_EntryGrid5", "EntryGrid5", "EntryGrid5", ""},
    {"B_Novo", "&Novo", "&Nuevo", "&New"},
    {"Novo1", "&Novo", "&Nuevo", "&New"},
    {"B_Altera", "&Altera", "&Edita", "&Edit"},
    {"Altera1", "&Altera", "&Edita", "&Edit"},
    {"B_Exclui", "&Exclui", "&Borra", "&Delete"},
    {"Exclui1", "&Exclui", "&Borra", "&Delete"},
    {"B_Filtro", "&Filtro", "&Filtro", "&Filter"},
    {"Filtro1", "&Filtro", "&Filtro", "&Filter"},
    {"B_Localiza", "&Localiza", "En&contra", "&Find"},
    {"B_Pesquisa_Principal", "&Pesquisa", "", ""},
    {"B_Print", "&Imprime", "&Imprime", "&Print"},
    {"Imprime1", "&Imprime", "&Imprime", "&Print"},
    {"B_Sair", "&Sair", "&Salir", "E&xit"},
    {"Sair1", "&Sair", "&Salir", "E&xit"},
};

const std::vector<ui::TranslatedText> kEntryGridTexts{{"IDS_0", "Listagem ", "Listado", "Report"}};

}  // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget* owner, std::unique_ptr<RecordDatabase> database)
    : ui::Form(owner),
      MainTable(&data::DatabaseSession(data::kDataBaseAlias), "MainTable"),
      DS_MainTable(&MainTable),
      Q_Criterio_Filtro2("Q_Criterio_Filtro2"),
      database_(std::move(database)) {
  setObjectName("F_EntryGrid5");
  setWindowTitle("EntryGrid5");
  resize(619, 323);
  MainTable.CachedUpdates = true;
  // MainTable keeps this address. UPD_MainTable is declared before MainTable in the class, so it
  // is destroyed after it and the pointer stays valid; keep that order.
  MainTable.UpdateObject = &UPD_MainTable;
  MainTable.AfterOpen = [this](dataset::DataSet& dataSet) { MainTableAfterOpen(dataSet); };
  MainTable.AfterPost = [this](dataset::DataSet& dataSet) { MainTableAfterPost(dataSet); };
  MainTable.AfterDelete = [this](dataset::DataSet& dataSet) { MainTableAfterDelete(dataSet); };
  Body = new QVBoxLayout(this);
  Body->setContentsMargins(0, 0, 0, 0);
  Body->setSpacing(0);
  // The two build steps fill the button and item pointers that Ativa_Desativa_Botoes uses without
  // testing them, so MainTable must not be opened before both have run.
  BuildToolBar();
  BuildMenu();
  siLang_F_EntryGrid5 = std::make_unique<ui::Translator>(this, kEntryGridCaptions, kEntryGridTexts);
  OnClose = [this](ui::CloseAction& action) { FormClose(action); };
  OnKeyPress = [this](QChar& key) { FormKeyPress(key); };
  OnShow = [this] { FormShow(); };
  FormCreate();
}

// The list is closed while the form's members still exist, since they are destroyed only after
// this body ends.
TF_EntryGrid5::~TF_EntryGrid5() { dataset::CleanUp([this] { FormDestroy(); }); }

void TF_EntryGrid5::BuildToolBar() {
  Template_Panel1 = new QFrame(this);
  Template_Panel1->setObjectName("Template_Panel1");
  Template_Panel1->setFixedHeight(41);
  auto* panel = new QVBoxLayout(Template_Panel1);
  panel->setContentsMargins(0, 0, 0, 0);
  // The toolbar is an optional because its parent, Template_Panel1, is created here and not in the
  // initializer list. Descendants can use toolBar_ once the base constructor has finished.
  toolBar_.emplace(Template_Panel1, "ToolBar1");
  WhiteToolBar& toolBar = *toolBar_;
  panel->addWidget(toolBar.Panel_ToolBar);
  panel->addStretch();
  Panel_ToolBar = toolBar.Panel_ToolBar;
  Panel_TopToolBar = toolBar.Panel_TopToolBar;
  ToolBar1 = toolBar.Bar;
  Bevel_Panel = toolBar.Bevel_Panel;
  Template_Separator1 = new QFrame(ToolBar1);
  Template_Separator1->setObjectName("Template_Separator1");
  Template_Separator1->setFixedWidth(5);
  toolBar.Add(Template_Separator1);
  // Creates a button, stores it in its member and adds it to the bar, so the order of the calls
  // below is the order of the buttons on screen.
  auto button = [&](ui::SpeedButton*& field, const char* name, const char* caption, const char* hint) {
    field = new ui::SpeedButton(ToolBar1, name, caption, hint);
    toolBar.Add(field);
  };
  // No click handler is set for B_Novo: the descendant supplies it, and Novo1 then reaches it
  // through the button.
  button(B_Novo, "B_Novo", "&Novo", "Cria um novo registro");
  button(B_Altera, "B_Altera", "&Altera", "Altera o registro corrente");
  B_Altera->OnClick([this] { B_AlteraClick(); });
  button(B_Exclui, "B_Exclui", "&Exclui", "Exclui o registro corrente");
  B_Exclui->OnClick([this] { B_ExcluiClick(); });
  Template_Separator2 = toolBar.AddDivider("Template_Separator2");
  button(B_Localiza, "B_Localiza", "&Localiza", "Localiza um registro");
  B_Localiza->OnClick([this] { B_LocalizaClick(); });
  button(B_Pesquisa_Principal, "B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro");
  B_Pesquisa_Principal->setVisible(false);
  button(B_Filtro, "B_Filtro", "&Filtro", "Filtra os dados");
  B_Filtro->OnClick([this] { B_FiltroClick(); });
  button(B_Print, "B_Print", "&Imprime", "Imprime relatório de conferência");
  B_Print->OnClick([this] { B_PrintClick(); });
  Template_Separator3 = toolBar.AddDivider("Template_Separator3");
  button(B_Sair, "B_Sair", "&Sair", "Fechar a janela");
  B_Sair->OnClick([this] { B_SairClick(); });
  Body->addWidget(Template_Panel1);
}

void TF_EntryGrid5::BuildMenu() {
  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  Novo1 = PopupMenu1->AddItem("Novo1", "&Novo", Qt::Key_Insert, [this] { Novo1Click(); });
  Altera1 = PopupMenu1->AddItem("Altera1", "&Altera", Qt::ALT | Qt::Key_Return, [this] { Altera1Click(); });
  Exclui1 = PopupMenu1->AddItem("Exclui1", "&Exclui", Qt::CTRL | Qt::Key_Delete, [this] { Exclui1Click(); });
  N1 = PopupMenu1->AddSeparator("N1");
  Filtro1 = PopupMenu1->AddItem("Filtro1", "&Filtro", Qt::CTRL | Qt::Key_F, [this] { Filtro1Click(); });
  Imprime1 = PopupMenu1->AddItem("Imprime1", "&Imprime", Qt::CTRL | Qt::Key_P, [this] { Imprime1Click(); });
  N2 = PopupMenu1->AddSeparator("N2");
  Sair1 = PopupMenu1->AddItem("Sair1", "&Sair", Qt::ALT | Qt::Key_F4, [this] { Sair1Click(); });
  SetPopupMenu(PopupMenu1);
}

// Called from the constructor, where a descendant's part does not exist yet, so it is this empty
// version that runs there.
void TF_EntryGrid5::FormCreate() {}

void TF_EntryGrid5::FormShow() {
  Q_Criterio_Filtro2.Open();
  // Handles pending events first, which lets the window be drawn before the rights and the list
  // are read.
  ui::Application::Instance().ProcessMessages();
  // The rights have to be stored before MainTable.Open, because its AfterOpen event already sets
  // the buttons from them.
  const Prohibitions rights = database_->ReadRights();
  NO_Insert = rights.NO_Insert;
  NO_Update = rights.NO_Update;
  NO_Delete = rights.NO_Delete;
  MainTable.Open();
  Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
  B_Novo->setEnabled(!NO_Insert);
  // Active is tested first, so a closed list counts as having no records and is not asked whether
  // it is empty.
  const bool hasRecords = MainTable.Active() && !MainTable.IsEmpty();
  // isVisibleTo asks whether the button would show once the form does, so the test also works
  // while the form is still hidden. A button the descendant has hidden keeps its enabled state.
  if (B_Altera->isVisibleTo(this)) B_Altera->setEnabled(hasRecords);
  if (B_Print->isVisibleTo(this)) B_Print->setEnabled(hasRecords);
  if (B_Exclui->isVisibleTo(this)) B_Exclui->setEnabled(hasRecords && !NO_Delete);
  // The menu items copy the buttons' states and must therefore come after them. With an empty list
  // and no prohibitions, Novo1 stays enabled while Altera1, Exclui1 and Imprime1 are disabled,
  // provided their buttons are visible.
  Novo1->setEnabled(B_Novo->isEnabled());
  Altera1->setEnabled(B_Altera->isEnabled());
  Exclui1->setEnabled(B_Exclui->isEnabled());
  Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::MainTableAfterOpen(dataset::DataSet&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost(dataset::DataSet&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(dataset::DataSet&) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::B_FiltroClick() {
  F_FiltroGlobal2 = new TF_FiltroGlobal2(this);
  // The dialog is released however the filter ends.
  const std::unique_ptr<TF_EntryGrid5, void (*)(TF_EntryGrid5*)> release(this, [](TF_EntryGrid5* list) {
    // The unique_ptr holds the form only to run this function at the end of the scope; the form
    // itself is not deleted. The member is set to null before Release, so it does not keep the
    // address of a released dialog.
    std::exchange(list->F_FiltroGlobal2, nullptr)->Release();
  });
  // The destination comes first: the kept criteria go into the new dialog here, and back the other
  // way below.
  CopiaCriterios(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
  F_FiltroGlobal2->Filtro(MainTable);
  // OK is true only when the list was reopened with the new filter. After a cancel or a rejected
  // filter the kept criteria still describe the rows on screen.
  if (F_FiltroGlobal2->OK) CopiaCriterios(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);
}

void TF_EntryGrid5::B_PrintClick() {
  if (!Grid) return;
  TF_Listagem5 listing;
  listing.CriaRelatorio(Grid);
  // In Portuguese, a window titled "EntryGrid5" gives the heading "Listagem EntryGrid5"; the space
  // comes from the end of the translated text.
  listing.QRLabel1->caption = siLang_F_EntryGrid5->GetText("IDS_0") + windowTitle();
  listing.Preview();
}

void TF_EntryGrid5::CliqueTitulo(ui::DBGrid* grid, int column) {
  OrderGridByTitle(*grid, column, TitleWhere::WhenNoWhereMarker);
}

// Only the criteria are closed here. MainTable stays open until the form is destroyed.
void TF_EntryGrid5::FormClose(ui::CloseAction&) { Q_Criterio_Filtro2.Close(); }
void TF_EntryGrid5::FormDestroy() { MainTable.Close(); }

void TF_EntryGrid5::FormKeyPress(QChar& Key) { ui::NextFieldOnEnter(*this, Key, ui::MemoEnter::NextField); }

void TF_EntryGrid5::B_LocalizaClick() { SetActiveControl(nullptr); }
// The toolbar's lambdas call these empty versions. They are not declared virtual, so a method of
// the same name in a descendant is not reached from there; it has to set the button's OnClick.
void TF_EntryGrid5::B_AlteraClick() {}
void TF_EntryGrid5::B_ExcluiClick() {}
void TF_EntryGrid5::B_SairClick() { Close(); }
// Clicking the button, not calling a handler directly, makes the shortcut run whatever a
// descendant has attached to that button.
void TF_EntryGrid5::Novo1Click() { B_Novo->Click(); }
void TF_EntryGrid5::Altera1Click() { B_Altera->Click(); }
void TF_EntryGrid5::Exclui1Click() { B_Exclui->Click(); }
void TF_EntryGrid5::Filtro1Click() { B_Filtro->Click(); }
void TF_EntryGrid5::Imprime1Click() { B_Print->Click(); }
void TF_EntryGrid5::Sair1Click() { B_Sair->Click(); }

}  // namespace duvka::forms
