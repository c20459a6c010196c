#pragma once
// The library-wide instances the main block creates when the library is
// loaded, each owned by the library's application object, and LibExit frees:
// the four global search dialogs (each made when first used), the error
// dialog and the data module.
#include "forms/base/C_PesquisaGlobal.h"
#include "forms/base/C_PesquisaGlobal2.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "forms/base/C_PesquisaGlobalXE.h"
#include "forms/base/U_Erro.h"
#include "platform/ui/windows/Form.h"
#include "platform/ui/windows/FormOnDemand.h"

namespace duvka::entry {

// The two older search dialogs, for hosts and neighbouring libraries.
extern ui::FormOnDemand<forms::TF_PesquisaGlobal> F_PesquisaGlobal;
extern ui::FormOnDemand<forms::TF_PesquisaGlobal2> F_PesquisaGlobal2;
using forms::F_PesquisaGlobal5;
using forms::F_PesquisaGlobalXE;
extern forms::TF_Erro* F_Erro;

// Creates them in order (the data module last), and frees them in the same
// order, each variable cleared before its instance goes.
void CreateGlobalInstances();
void FreeGlobalInstances();

// Shows an unhandled error of the library's screens through F_Erro.
void TranslateError(const std::exception& error);

}  // namespace duvka::entry
