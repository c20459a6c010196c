#pragma once
// "Transferência de Etiquetas entre Ordens de Venda": gives boxes of the
// editor's order (its label tab's Q_EtqOv) to another order by a criterion:
// a number of boxes or a weight of one product, the ticked boxes, or the
// boxes whose labels are read one by one ("Ler Etiqueta", the reading
// dialog). The destination must be another existing order that, when it
// produces under pre-payment, has its advance linked and paid; each box
// goes only to an order that lists the box's production company. Criteria
// 0 to 2 move their boxes in one transaction and, once it is committed,
// report what they moved; a failure moves nothing and leaves the labels usable.
#include <QButtonGroup>

#include "forms/base/C_Form5.h"
#include "platform/dataset/FieldTypes.h"
#include "ui_U_OrdemVendaExportacaoTransferenciaEtq.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoDetalhe;

class TF_OrdemVendaExportacaoTransferenciaEtq : public forms::TF_Single_Form5,
                                                public Ui::OrdemVendaExportacaoTransferenciaEtq {
 public:
  explicit TF_OrdemVendaExportacaoTransferenciaEtq(TF_OrdemVendaExportacaoDetalhe& editor);

  void FormShow();
  void FormKeyPress(QChar& Key);
  void rgCriterioClick();
  void edtOrdemVendaExit();
  void psqOrdemVendaClick();
  void edtProdutoExit();
  void psqProdutoClick();
  void edtQtdEtqExit();
  void edtPesoEtqExit();
  void B_TransferenciaClick();
  void B_SairClick();

  // The criterion chosen: 0 "Quantidade Etiquetas", 1 "Peso Líquido",
  // 2 "Selecionadas", 3 "Ler Etiqueta".
  int Criterio() const;
  void SetCriterio(int criterio);

  double vIdOrdemVendaOrigem = 0;
  double QuantidadeCaixas = 0;
  double PesoCaixas = 0;
  ui::SpeedButton* B_Transferencia;
  QButtonGroup* rgCriterioItems;

 private:
  // Steps 5 and 6: the destination's pre-payment and advance.
  void ValidaPrePagamento(const dataset::Variant& destino);
  void ValidaAdiantamento(const dataset::Variant& destino, const dataset::Variant& codigoProduto);
  void LerEtiquetas();
  // Steps 8 to 11: the boxes moved in one transaction, committed before the
  // summary, the labels read again.
  void Transfere(const dataset::Variant& destino);

  TF_OrdemVendaExportacaoDetalhe& editor_;
};

// The dialog while it is shown (the reading dialog reads its product).
extern TF_OrdemVendaExportacaoTransferenciaEtq* F_OrdemVendaExportacaoTransferenciaEtq;

}  // namespace duvka::exportorder
