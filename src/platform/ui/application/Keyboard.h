#pragma once
// Enter as "next field", the rule of every base form: in a data grid Enter
// selects the next column (the first after the last) and goes on to the grid;
// in a memo it is a new line where the form says so; elsewhere it is
// swallowed and the focus moves to the next control in tab order.
#include <QChar>

class QAbstractItemView;
class QWidget;

namespace duvka::ui {

enum class MemoEnter { NewLine, NextField };

// A grid whose widget carries this property (true) moves on Enter by itself:
// the rule below leaves it and its cell editors alone.
inline constexpr const char* kOwnEnterKey = "duvkaOwnEnterKey";

// For a form's OnKeyPress handler (`form` is the form's window); only Enter
// ('\r') is looked at. With no focused control the key goes on.
void NextFieldOnEnter(QWidget& form, QChar& key, MemoEnter memo);

// Focuses the next control of `window` in tab order, wrapping to the first.
void SelectNextControl(QWidget* window);
// Selects the next visible column of `grid`, wrapping to the first.
void SelectNextColumn(QAbstractItemView* grid);

bool IsDataGrid(const QWidget* control);
// The data grid whose cell editor `control` is, if it is one.
QAbstractItemView* GridAround(QWidget* control);
bool IsMemo(const QWidget* control);

}  // namespace duvka::ui
