/*
 * Turns Enter into a move to the next field. NextFieldOnEnter looks at the focused widget and
 * picks one of two moves: the next column when a data grid or a cell editor inside one has the
 * focus, else the next control in the form's tab order. Clearing the key is what swallows Enter;
 * where it is left as it was, the key goes on to the widget.
 */
#include "platform/ui/application/Keyboard.h"

#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

namespace duvka::ui {
namespace {

// The widget that really takes the focus when `control` is focused.
QWidget* FocusTarget(QWidget* control) {
  while (control->focusProxy()) control = control->focusProxy();
  return control;
}

bool TakesTabFocus(QWidget* control, QWidget* window) {
  return control->window() == window && (control->focusPolicy() & Qt::TabFocus) && control->isEnabled() &&
         control->isVisibleTo(window);
}

}  // namespace

bool IsDataGrid(const QWidget* control) { return qobject_cast<const QTableView*>(control) != nullptr; }

// The walk starts at the parent, so a grid is not its own answer, and ends at the first window, so
// a control in a dialog opened over a grid does not count as a cell editor.
QAbstractItemView* GridAround(QWidget* control) {
  for (QWidget* parent = control->parentWidget(); parent && !parent->isWindow(); parent = parent->parentWidget())
    if (IsDataGrid(parent)) return static_cast<QAbstractItemView*>(parent);
  return nullptr;
}

bool IsMemo(const QWidget* control) {
  return qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QTextEdit*>(control);
}

void SelectNextControl(QWidget* window) {
  QWidget* current = window->focusWidget();
  if (!current) current = window;
  for (QWidget* candidate = current->nextInFocusChain(); candidate != current;
       candidate = candidate->nextInFocusChain()) {
    // Focusing a control whose proxy is the current widget would leave the focus where it is, so
    // it is passed over.
    if (!TakesTabFocus(candidate, window) || FocusTarget(candidate) == current) continue;
    candidate->setFocus(Qt::TabFocusReason);
    return;
  }
}

void SelectNextColumn(QAbstractItemView* grid) {
  const auto* model = grid->model();
  const auto* table = qobject_cast<QTableView*>(grid);
  if (!model || model->columnCount() == 0) return;
  const QModelIndex current = grid->currentIndex();
  const int row = current.isValid() ? current.row() : 0;
  const int columns = model->columnCount();
  for (int step = 1; step <= columns; ++step) {
    // With no current index column() is -1, so step 1 gives column 0; from the last of 3 columns
    // (2 + 1) % 3 gives 0 too.
    const int column = (current.column() + step) % columns;
    if (table && table->isColumnHidden(column)) continue;
    grid->setCurrentIndex(model->index(row, column));
    return;
  }
}

void NextFieldOnEnter(QWidget& form, QChar& key, MemoEnter memo) {
  if (key != QChar('\r')) return;
  QWidget* active = QApplication::focusWidget();
  if (!active || active->window() != &form) return;
  if (IsDataGrid(active)) {
    if (active->property(kOwnEnterKey).toBool()) return;
    return SelectNextColumn(static_cast<QAbstractItemView*>(active));
  }
  // In a cell being edited: the value is taken and the next column selected.
  if (QAbstractItemView* grid = GridAround(active)) {
    if (grid->property(kOwnEnterKey).toBool()) return;
    key = QChar();
    return SelectNextColumn(grid);
  }
  if (memo == MemoEnter::NewLine && IsMemo(active)) return;
  key = QChar();
  SelectNextControl(&form);
}

}  // namespace duvka::ui
