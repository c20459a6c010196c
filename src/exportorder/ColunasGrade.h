#pragma once
// The read-only columns of a list screen's grid, declared as a table of
// caption, field and width.
#include <span>
#include <vector>

#include "platform/ui/grid/GridColumn.h"

namespace duvka::exportorder {

struct ColunaGrade {
  const char* titulo;
  const char* campo;
  int largura;
};

std::vector<ui::GridColumn> ColunasSomenteLeitura(std::span<const ColunaGrade> colunas);

}  // namespace duvka::exportorder
