#pragma once
// The planned-expense dialog of the invoice form ("Detalhe Invoice Despesas
// Previsão"): one row of the form's Q_DespesasPrevisao, its expected date,
// ledger account and value. The account is typed by its number or searched
// among the active leaf accounts of the row's company and of its head
// offices; any other number leaves the row without an account. The form
// creates it for one operation and releases it after.
#include "forms/base/C_DetailGrid5.h"
#include "ui_U_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoDetalheInvoice;

class TF_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao
    : public forms::TF_DetailGrid5,
      public Ui::OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao {
 public:
  explicit TF_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao(TF_OrdemVendaExportacaoDetalheInvoice& invoice);

  void edtContaContabilExit();
  void btnContaContabilClick();
  void FormKeyDown(int& Key);
  // Nothing can be typed, added or saved: the row can only be looked at.
  void SomenteConsulta();

 private:
  TF_OrdemVendaExportacaoDetalheInvoice& invoice_;
};

}  // namespace duvka::exportorder
