/*
 * Turns a table of column definitions into grid columns, in the table's order and each one
 * read-only; an empty table gives an empty list.
 */
#include "exportorder/ColunasGrade.h"

namespace duvka::exportorder {

std::vector<ui::GridColumn> ColunasSomenteLeitura(std::span<const ColunaGrade> colunas) {
  std::vector<ui::GridColumn> grade;
  for (const ColunaGrade& definicao : colunas) {
    ui::GridColumn coluna;
    coluna.FieldName = definicao.campo;
    coluna.Title = definicao.titulo;
    coluna.Width = definicao.largura;
    coluna.ReadOnly = true;
    grade.push_back(coluna);
  }
  return grade;
}

}  // namespace duvka::exportorder
