#pragma once
// "Exigências Ordem Venda": the catalogue of the importers' standard
// requirement remarks, from which the order editor copies a remark into an
// order. Its detail dialog TF_OrdemVendaDetalheExigenciaDetalhe adds,
// changes and deletes a remark on the list's MainTable.
#include <memory>

#include "forms/base/C_EntryGrid5.h"

namespace duvka::exportorder {

class TF_OrdemVendaDetalheExigenciaDetalhe;

class TF_OrdemVendaDetalheExigencia : public forms::TF_EntryGrid5 {
 public:
  explicit TF_OrdemVendaDetalheExigencia(QWidget* owner);
  ~TF_OrdemVendaDetalheExigencia() override;

  void FormCreate();
  void FormDestroy();
  void B_NovoClick();
  void B_AlteraClick();
  void B_ExcluiClick();
  void grdExigenciaDblClick();
  void MainTableAfterInsert();

  ui::DBGrid* grdExigencia;
  std::unique_ptr<TF_OrdemVendaDetalheExigenciaDetalhe> F_OrdemVendaDetalheExigenciaDetalhe;
};

}  // namespace duvka::exportorder
