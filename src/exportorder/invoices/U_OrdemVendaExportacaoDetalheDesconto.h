#pragma once
// "Detalhes Desconto": one discount of the export order editor's Q_Desconto,
// edited through its DS_Desconto: the invoice of the order it applies to,
// the receivable title of that invoice it reduces (each with its search, F3
// in its edit), the value in the order's currency, the exchange rate and its
// date, and the reason. Leaving the value or the rate shows the value in
// the national currency. The discount's defaults and its checks at posting
// are the editor's.
#include "forms/base/C_DetailGrid5.h"
#include "ui_U_OrdemVendaExportacaoDetalheDesconto.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoDetalhe;

class TF_OrdemVendaExportacaoDetalheDesconto : public forms::TF_DetailGrid5,
                                               public Ui::OrdemVendaExportacaoDetalheDesconto {
 public:
  explicit TF_OrdemVendaExportacaoDetalheDesconto(TF_OrdemVendaExportacaoDetalhe& editor);

  void b_invoiceClick();
  void b_tituloClick();
  // F3 in the invoice or title edit clicks its search button.
  void DBEdit1KeyDown(int& Key);
  void DBEdit2KeyDown(int& Key);
  void DBEdit3Exit();
  void DBEdit4Exit();
  void ValorMoedaNacional();

 private:
  TF_OrdemVendaExportacaoDetalhe& editor_;
};

}  // namespace duvka::exportorder
