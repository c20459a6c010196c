#include "entry/LifeCycle.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "entry/LifeCycleGlobals.h"
#include "platform/dataset/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/LanguageDispatcher.h"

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

void OpenExportOrders(bool) {
  throw std::logic_error("Ex_F_OrdemVendaExportacao: the export order screens are not part of this build of the library");
}

// The exception handler goes before F_Erro, so no error can reach the freed dialog.
void ReleaseLibrary() {
  if (state == LibraryState::Released) return;
  ui::Application::Instance().SetOnException(nullptr);
  FreeGlobalInstances();
  state = LibraryState::Released;
}

}  // namespace duvka::entry
