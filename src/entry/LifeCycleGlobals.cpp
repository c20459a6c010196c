/*
 * Creates and frees the library-wide dialogs and the data module. Overloads of Create and Free
 * pick the handling by variable type: a plain pointer is filled at once, while a FormOnDemand is
 * only given the function that makes its form. Freeing also serves as the cleanup after a creation
 * that failed halfway.
 */
#include "entry/LifeCycleGlobals.h"

#include <utility>

#include "data/U_DataModule_Library.h"
#include "platform/ui/application/Application.h"

namespace duvka::entry {

ui::FormOnDemand<forms::TF_PesquisaGlobal> F_PesquisaGlobal;
ui::FormOnDemand<forms::TF_PesquisaGlobal2> F_PesquisaGlobal2;
forms::TF_Erro* F_Erro = nullptr;

namespace {

template <typename FormClass>
FormClass* Make() {
  return ui::Application::Instance().CreateForm<FormClass>();
}

template <typename FormClass>
void Create(FormClass*& variable) {
  variable = Make<FormClass>();
}

template <typename FormClass>
void Create(ui::FormOnDemand<FormClass>& variable) {
  variable.MakeWith(&Make<FormClass>);
}

template <typename FormClass>
void Free(FormClass*& variable) {
  // The variable is null before the destructor runs, and deleting null does nothing, so instances
  // never created or already freed are passed over.
  delete std::exchange(variable, nullptr);
}

template <typename FormClass>
void Free(ui::FormOnDemand<FormClass>& variable) {
  delete variable.Release();
}

}  // namespace

void CreateGlobalInstances() {
  Create(F_PesquisaGlobal);
  Create(F_PesquisaGlobal2);
  Create(F_PesquisaGlobal5);
  Create(F_PesquisaGlobalXE);
  Create(F_Erro);
  data::DataModule_Library = new data::TDataModule_Library;
}

void FreeGlobalInstances() {
  Free(F_PesquisaGlobal);
  Free(F_PesquisaGlobal2);
  Free(F_PesquisaGlobal5);
  Free(F_PesquisaGlobalXE);
  Free(F_Erro);
  Free(data::DataModule_Library);
}

void TranslateError(const std::exception& error) {
  // Without the error dialog, the application's own display takes over.
  if (!F_Erro) return ui::Application::ShowException(error);
  F_Erro->Translate(error);
}

}  // namespace duvka::entry
