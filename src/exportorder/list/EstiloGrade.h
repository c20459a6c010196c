#pragma once
// A grid style sheet of the export order screens, captioned "Windows
// Standard": the colours of the column titles, of the rows (every other row
// tinted) and of the selected row. The list holds two, Default for plain
// grids and Default2 for banded ones; the editor's grids use them too.
//
//   Default.Aplica(*grdOV);
#include <QColor>
#include <QString>

class QAbstractItemView;

namespace duvka::exportorder {

struct EstiloGrade {
  QString Caption = "Windows Standard";
  QColor Titulo;
  QColor Linha;
  QColor LinhaAlternada;
  QColor Selecao;

  void Aplica(QAbstractItemView& grade) const;
};

}  // namespace duvka::exportorder
