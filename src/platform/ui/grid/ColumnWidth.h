#pragma once
// The width a grid gives a column: the one designed for it (else the
// header's own), never less than its title needs in the header's font, so
// that every title shows whole at the window's default size.
class QHeaderView;

namespace duvka::ui {

int ColumnWidth(const QHeaderView& header, int section, int designed);

}  // namespace duvka::ui
