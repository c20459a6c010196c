#pragma once
// "Detalhes Observação Banco Exportação": one remark of the bank-remark list,
// its bank (typed, or chosen with the search button or F3) with the bank's
// name, and its text. Its controls are bound to the list's DS_MainTable; its
// save is the base save under the list's rules.
#include "forms/base/C_DetailGrid5.h"
#include "ui_U_OrdemVendaExportacaoObservacaoBancoDetalhe.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoObservacaoBanco;

class TF_OrdemVendaExportacaoObservacaoBancoDetalhe : public forms::TF_DetailGrid5,
                                                      public Ui::OrdemVendaExportacaoObservacaoBancoDetalhe {
 public:
  explicit TF_OrdemVendaExportacaoObservacaoBancoDetalhe(TF_OrdemVendaExportacaoObservacaoBanco& lista);

  void b_bancoClick();
  void DBEdit16KeyDown(int& Key);
  void DBEdit16Exit();

 private:
  TF_OrdemVendaExportacaoObservacaoBanco& lista_;
};

}  // namespace duvka::exportorder
