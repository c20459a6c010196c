#pragma once
// "Copiar Itens": copies chosen items of another export order of the same
// company into the order open in the export order editor. The user chooses
// the source order (typed, or found with F3 or its search button), ticks its
// items ("Copiar") and presses "&Copiar": a destination still new is saved
// first by the header rules, the ticked items are listed under key 1 of the
// keyed IN-list table and the server package copies them. A successful copy
// and the exit leave the dialog empty for its next showing; the ticks live in
// memory only.
//
// The editor creates it once and shows it modally from "Copia Itens":
//   F_OrdemVendaExportacaoCopia->ShowModal();
#include <memory>

#include "forms/base/C_DetailGrid5.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/UpdateSQL.h"
#include "platform/ui/application/Translator.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/grid/GridView.h"
#include "ui_U_OrdemVendaExportacaoCopia.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoDetalhe;

class TF_OrdemVendaExportacaoCopia : public forms::TF_DetailGrid5, public Ui::OrdemVendaExportacaoCopia {
 public:
  explicit TF_OrdemVendaExportacaoCopia(TF_OrdemVendaExportacaoDetalhe& editor);

  void B_NovoClick();
  void B_SairClick();
  void btnOrdem_VendaClick();
  void edtOrdemVendaKeyDown(int& Key);
  void edtOrdemVendaExit();
  void b_SelecionarTodosEtqOVClick();
  void b_DesmarcarTodosEtqOvClick();
  void b_InverterSelecaoEtqOVClick();

  // The source order's items; SELECIONADO is the tick, never written.
  dataset::Query qryOrdemVendas;
  dataset::UpdateSQL updOrdemVenda;
  ui::DataSource dsOrdemVendas{&qryOrdemVendas};
  ui::GridView* DbtvProducao = nullptr;
  std::unique_ptr<ui::Translator> siLang_F_OrdemVendaExportacaoCopia;

 private:
  // Sets every item's tick to `marca` of its tick.
  void Marca(int (*marca)(int atual));
  // Source order 0, no description, no items.
  void Esvazia();
  // The destination: the order the editor edits.
  dataset::Query& Destino() const;

  TF_OrdemVendaExportacaoDetalhe& editor_;
};

}  // namespace duvka::exportorder
