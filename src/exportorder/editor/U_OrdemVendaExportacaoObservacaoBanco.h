#pragma once
// "Observação Banco Exportação": the standard remark texts of every bank,
// which the order editor offers for an order's bank instructions. The list
// shows each remark with its bank's name; its record editor
// TF_OrdemVendaExportacaoObservacaoBancoDetalhe adds, changes and deletes
// one. A remark must name a registered bank: the list, which joins the
// banks, would never show it again otherwise.
#include <memory>

#include "forms/base/C_EntryGrid5.h"
#include "platform/ui/grid/DBGrid.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoObservacaoBancoDetalhe;

class TF_OrdemVendaExportacaoObservacaoBanco : public forms::TF_EntryGrid5 {
 public:
  explicit TF_OrdemVendaExportacaoObservacaoBanco(QWidget* owner);
  ~TF_OrdemVendaExportacaoObservacaoBanco() override;

  void FormCreate();
  void FormDestroy();
  void FormShow();
  void B_NovoClick();
  void B_AlteraClick();
  void B_ExcluiClick();
  void MainTableAfterInsert();
  void MainTableBeforePost();

  ui::DBGrid* DBGrid1;
  std::unique_ptr<TF_OrdemVendaExportacaoObservacaoBancoDetalhe> F_OrdemVendaExportacaoObservacaoBancoDetalhe;
};

}  // namespace duvka::exportorder
