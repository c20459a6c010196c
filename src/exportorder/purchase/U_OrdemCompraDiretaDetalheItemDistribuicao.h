#pragma once
// The distribution line editor ("Distribuição Financeira"): the value of one
// line and the ledger account ("Empenho", or "Conta Contábil" in a unified
// chart of accounts) and cost object it goes to. Its controls edit the item
// editor's line and totals datasets; the account settings it reads decide
// whether the line takes a cost object, and which.
#include <QLabel>
#include <QToolButton>

#include "forms/xe/C_DetailGridXE.h"
#include "platform/dataset/Query.h"
#include "platform/ui/dataaware/DataEdits.h"

namespace duvka::exportorder {

class TF_OrdemCompraDiretaDetalheItem;

class TF_OrdemCompraDiretaDetalheItemDistribuicao : public forms::TCF_DetailGridXE {
 public:
  // Without an owner; `item` is the editor whose datasets the controls edit.
  explicit TF_OrdemCompraDiretaDetalheItemDistribuicao(TF_OrdemCompraDiretaDetalheItem* item);

  void FormShow();
  void B_NovoClick();
  void dbEmpenhoExit();
  void b_EmpenhoClick();
  void dbObjCustoExit();
  void b_ObjCustoClick();
  // Reads the account's settings (qryContaContabil) and locks, frees or
  // clears the line's cost object by them.
  void verifica_conta_contabil(double codigo_empenho);

  int plano_contas_unificado = 0;
  int Empresa = 0;

  // The account settings of the last account checked (tag PRG #7575).
  dataset::Query qryContaContabil;

  ui::DBText* lblDistribuido;
  ui::DBText* lblADistribuir;
  ui::DBNumericEdit* dbValor;
  QLabel* lblEmpenho;
  ui::DBEdit* dbEmpenho;
  QToolButton* b_Empenho;
  ui::DBText* lblDescricaoEmpenho;
  ui::DBEdit* dbObjCusto;
  QToolButton* b_ObjCusto;
  ui::DBText* lblDescricaoObjCusto;

 private:
  void Build();
  dataset::Field& Linha(const char* name) const;
  // The item's application ('E' stock, anything else direct) and material.
  std::string TipoAplicacao() const;
  std::string Material() const;

  TF_OrdemCompraDiretaDetalheItem* item_;
};

}  // namespace duvka::exportorder
