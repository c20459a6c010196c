#pragma once
// What the user is still typing in a window when a button acts on it. A
// tool-bar button takes no focus, so nothing has left the control being typed
// in: the value there (a data-aware control, or a grid cell's open editor,
// with the suite grid's new row) is written into its field first, and the
// save and close steps post the grid rows still being edited.
#include "platform/dataset/FieldTypes.h"

class QWidget;

namespace duvka::dataset {
class DataSet;
}

namespace duvka::ui {

// Whether anything typed in `window` is not in its datasets yet or not posted:
// a data-aware control's typed value, an open cell editor, or a row being
// edited or inserted in a grid (but `except`'s). Nothing is written.
bool HasTypedInput(QWidget& window, const dataset::DataSet* except);
// Writes the focused control's typed value of `window` into its field;
// raises when the field refuses it (the silent abort when the suite grid
// showed its refusal).
void WriteTypedValue(QWidget& window);
// Posts every row being edited or inserted in the datasets that the grids of
// `window` show, but `except`'s; raises what a post raises.
void PostTypedRows(QWidget& window, const dataset::DataSet* except);
// Cancels those rows instead, and closes an open cell editor without
// writing it (the user chose to leave without them).
void CancelTypedRows(QWidget& window, const dataset::DataSet* except);

// What another user did that refused a write of `record` or of a dataset
// the grids of `window` show, still held there (DataSet::RefusedByAnotherUser);
// a delete before a change.
dataset::AnotherUsersChange RefusedByAnotherUser(QWidget& window, const dataset::DataSet& record);
// Drops the changes so refused in the datasets the grids of `window` show
// (the user chose to leave without them).
void CancelRefusedChanges(QWidget& window);

}  // namespace duvka::ui
