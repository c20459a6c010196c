#pragma once
// The label a person reads for a data-aware control: the label whose buddy
// it is, or the label on its left in the grid or form layout that places it
// (directly or inside a cell's own layout). A field shown in a control is
// named by that label in the messages about it (a text too long for its
// column) unless the field has a label of its own.
#include <QString>

class QWidget;

namespace duvka::dataset {
class Field;
}

namespace duvka::ui {

// The property every data-aware control carries: a label that has it shows
// data, not a caption.
inline constexpr char kShowsDataProperty[] = "duvkaShowsData";

// The label's text without its mnemonic and trailing colon; empty without one.
QString ControlLabel(const QWidget& control);
// Gives `field` the label of `control` when it has none of its own.
void LabelField(dataset::Field& field, const QWidget& control);

}  // namespace duvka::ui
