#pragma once
// The global search dialog of the screens on the second connection: the
// generation-5 search dialog running its statements on the second
// connection, which a screen must hold while it searches.
#include "forms/base/C_PesquisaGlobal5.h"

namespace duvka::forms {

class TF_PesquisaGlobalXE : public TF_PesquisaGlobal5 {
 public:
  explicit TF_PesquisaGlobalXE(QWidget* owner, sql::Connection* dataBase = nullptr);

 protected:
  sql::Connection& SearchSession() override;
};

// The library's global instance, made when first used once the library is
// loaded and freed by LibExit; the screens on the second connection search with it.
extern ui::FormOnDemand<TF_PesquisaGlobalXE> F_PesquisaGlobalXE;

}  // namespace duvka::forms
