#include "entry/LifeCycle.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "entry/LifeCycleGlobals.h"
#include "exportorder/list/U_OrdemVendaExportacao.h"
#include "platform/dataset/Clock.h"
#include "platform/dataset/FormatSettings.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/application/LanguageDispatcher.h"
#include "platform/ui/windows/Form.h"

namespace duvka::entry {
namespace {

LibraryState state = LibraryState::Released;

// The integer in `text`, or 1 (Portuguese) when it is empty or no integer.
int LanguageNumber(const std::string& text) {
  if (text.empty()) return ui::Portuguese;
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  return *end == '\0' ? static_cast<int>(number) : ui::Portuguese;
}

}  // namespace

LibraryState CurrentState() { return state; }

// A step that fails leaves nothing of the others behind.
void RunMainBlock() {
  try {
    CreateGlobalInstances();
  } catch (...) {
    FreeGlobalInstances();
    throw;
  }
  dataset::CurrentFormatSettings().ShortDateFormat = "dd/mm/yyyy";
  state = LibraryState::Loaded;
}

// A library the host released (and maybe unloaded and loaded again, which
// leaves it in memory as it was), or whose load steps failed, starts afresh:
// a failure of its load steps is raised to the host here.
void BindHostSession(sql::Connection* hostConnection) {
  if (hostConnection == nullptr) throw std::invalid_argument("DBSync: the host passed no connection");
  if (state == LibraryState::Released) RunMainBlock();
  ui::Application& application = ui::Application::Instance();
  application.Owner();
  application.SetOnException(TranslateError);
  data::TDatabase& database1 = data::DataModule_Library->Database1;
  database1.Close();
  database1.SetHandle(hostConnection);
  const std::string parameters = data::U_DUVKA::LeParametrosSessao();
  database1.SetHandle(nullptr);
  database1.Params.SetText(parameters);
  database1.SetHandle(hostConnection);
  data::DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(LanguageNumber(database1.ParamValue("LANGUAGE")));
  state = LibraryState::Bound;
}

// The list is made before the clocks are read; a failed read frees it
// before the error reaches the host. A non-modal list is freed, with its
// editor, when the user closes it (the application goes on running).
void OpenExportOrders(bool modal) {
  using exportorder::F_OrdemVendaExportacao;
  F_OrdemVendaExportacao = ui::Application::Instance().CreateForm<exportorder::TF_OrdemVendaExportacao>();
  std::unique_ptr<exportorder::TF_OrdemVendaExportacao> list(F_OrdemVendaExportacao);
  const dataset::TDateTime servidor = data::U_DUVKA::DataServidor();
  const dataset::TDateTime local = dataset::Now();
  constexpr float kDiferencaMaxima = 0.125f;
  if (modal) {
    if (servidor - kDiferencaMaxima > local || local > servidor + kDiferencaMaxima)
      ui::MessageDlg("Data/hora do servidor é muito diferente do computador local.", ui::mtWarning, {ui::mbOK});
    else
      list->ShowModal();
    return;
  }
  FreeWhenClosed(*list);
  list.release()->show();
}

void FreeWhenClosed(ui::Form& list) {
  const auto fechamento = list.OnClose;
  list.OnClose = [fechamento](ui::CloseAction& action) {
    if (fechamento) fechamento(action);
    if (action == ui::caHide) action = ui::caFree;
  };
}

// The exception handler goes before F_Erro, so no error can reach the freed dialog.
void ReleaseLibrary() {
  if (state == LibraryState::Released) return;
  ui::Application::Instance().SetOnException(nullptr);
  FreeGlobalInstances();
  state = LibraryState::Released;
}

}  // namespace duvka::entry
