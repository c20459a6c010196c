#pragma once
// The history dialog of the invoice form ("Histórico"): one dated entry of
// the invoice's situation history (the form's Q_OrdemVendaHistorico), its
// date, description and situation, typed by its code or searched. The form
// creates it for one operation and releases it after.
#include "forms/base/C_DetailGrid5.h"
#include "ui_U_OrdemVendaExportacaoDetalheInvoiceHistorico.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoDetalheInvoice;

class TF_OrdemVendaExportacaoDetalheInvoiceHistorico : public forms::TF_DetailGrid5,
                                                       public Ui::OrdemVendaExportacaoDetalheInvoiceHistorico {
 public:
  explicit TF_OrdemVendaExportacaoDetalheInvoiceHistorico(TF_OrdemVendaExportacaoDetalheInvoice& invoice);

  void dbSituacaoExit();
  void dbSituacaoKeyDown(int& Key);
  void btnSituacaoClick();
  // Nothing can be typed, added or saved: the entry can only be read.
  void SomenteConsulta();

  // The most characters of a description.
  static constexpr int kTamanhoDescricao = 256;

 private:
  TF_OrdemVendaExportacaoDetalheInvoice& invoice_;
};

}  // namespace duvka::exportorder
