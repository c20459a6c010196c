#pragma once
// The label a person reads for a data-aware control: the label whose buddy
// it is, or the label on its left in the grid or form layout that places it
// (directly or inside a cell's own layout). A field shown in a control is
// named by that label in the messages about it (a text too long for its
// column, a stored value it cannot read) unless the field has a label of its
// own, from the moment the control is bound, shown or not.
#include <QString>

class QWidget;

namespace duvka::dataset {
class DataSet;
}

namespace duvka::ui {

// The property every data-aware control carries: a label that has it shows
// data, not a caption.
inline constexpr char kShowsDataProperty[] = "duvkaShowsData";

// The label's text without its mnemonic and trailing colon; empty without one.
QString ControlLabel(const QWidget& control);
// Tells `dataSet` the label of `control`, which shows its field `fieldName`.
void LabelField(dataset::DataSet& dataSet, const QString& fieldName, const QWidget& control);

}  // namespace duvka::ui
