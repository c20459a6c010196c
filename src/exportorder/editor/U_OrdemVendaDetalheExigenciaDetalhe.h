#pragma once
// "Detalhes Exigência Ordem de Venda": one requirement remark of the
// catalogue, its code shown and its text edited, bound to the list's
// current row; its save is the base save.
#include "forms/base/C_DetailGrid5.h"
#include "platform/ui/dataaware/DataEdits.h"
#include "platform/ui/dataaware/DataSource.h"

namespace duvka::exportorder {

class TF_OrdemVendaDetalheExigenciaDetalhe : public forms::TF_DetailGrid5 {
 public:
  TF_OrdemVendaDetalheExigenciaDetalhe(QWidget* owner, ui::DataSource& DS_MainTable);

  ui::DBText* DBText1;
  ui::DBMemo* DBMemo1;
};

}  // namespace duvka::exportorder
