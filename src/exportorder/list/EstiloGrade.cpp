/*
 * Turns four colours into one style sheet and applies it to an item view and its header.
 */
#include "exportorder/list/EstiloGrade.h"

#include <QAbstractItemView>

namespace duvka::exportorder {

void EstiloGrade::Aplica(QAbstractItemView& grade) const {
  // The alternate colour in the sheet shows only with this switched on.
  grade.setAlternatingRowColors(true);
  // The colours fill %1 to %4 in argument order.
  grade.setStyleSheet(QString("QAbstractItemView { background: %1; alternate-background-color: %2; "
                              "selection-background-color: %3; selection-color: white; } "
                              "QHeaderView::section { background: %4; padding: 2px; border: 0px; "
                              "border-right: 1px solid #a0a0a0; border-bottom: 1px solid #a0a0a0; }")
                          .arg(Linha.name(), LinhaAlternada.name(), Selecao.name(), Titulo.name()));
}

}  // namespace duvka::exportorder
