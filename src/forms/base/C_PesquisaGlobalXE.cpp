/*
 * Keeps the whole TF_PesquisaGlobal5 search but overrides SearchSession to return the second
 * connection's session, under its own form name and size.
 */
#include "forms/base/C_PesquisaGlobalXE.h"

#include "data/U_Global_Library.h"

namespace duvka::forms {

ui::FormOnDemand<TF_PesquisaGlobalXE> F_PesquisaGlobalXE;

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(QWidget* owner, sql::Connection* dataBase)
    : TF_PesquisaGlobal5(owner, dataBase) {
  setObjectName("F_PesquisaGlobalXE");
  resize(506, 360);
}

sql::Connection& TF_PesquisaGlobalXE::SearchSession() { return data::SecondConnectionSession(); }

}  // namespace duvka::forms
