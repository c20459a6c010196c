#include "entry/LifeCycleGlobals.h"

#include <array>

#include "data/U_DataModule_Library.h"
#include "platform/ui/Application.h"

namespace duvka::entry {

ui::Form* F_PesquisaGlobal = nullptr;
ui::Form* F_PesquisaGlobal2 = nullptr;
ui::Form* F_PesquisaGlobal5 = nullptr;
ui::Form* F_PesquisaGlobalXE = nullptr;
ui::Form* F_Erro = nullptr;

namespace {

struct GlobalForm {
  ui::Form** variable;
  const char* className;
};

constexpr std::array kGlobalForms{
    GlobalForm{&F_PesquisaGlobal, "TF_PesquisaGlobal"},   GlobalForm{&F_PesquisaGlobal2, "TF_PesquisaGlobal2"},
    GlobalForm{&F_PesquisaGlobal5, "TF_PesquisaGlobal5"}, GlobalForm{&F_PesquisaGlobalXE, "TF_PesquisaGlobalXE"},
    GlobalForm{&F_Erro, "TF_Erro"},
};

}  // namespace

void CreateGlobalInstances() {
  for (const GlobalForm& form : kGlobalForms) {
    *form.variable = ui::Application::Instance().CreateForm<ui::Form>();
    (*form.variable)->setObjectName(QString::fromLatin1(form.className).mid(1));
  }
  data::DataModule_Library = new data::TDataModule_Library;
}

void FreeGlobalInstances() {
  for (const GlobalForm& form : kGlobalForms) {
    ui::Form* instance = *form.variable;
    *form.variable = nullptr;
    delete instance;
  }
  data::TDataModule_Library* dataModule = data::DataModule_Library;
  data::DataModule_Library = nullptr;
  delete dataModule;
}

void TranslateError(const std::exception& error) { ui::Application::ShowException(error); }

}  // namespace duvka::entry
