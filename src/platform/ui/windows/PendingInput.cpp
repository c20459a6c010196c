#include "platform/ui/windows/PendingInput.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMetaObject>
#include <QWidget>
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "platform/dataset/Errors.h"
#include "platform/ui/dataaware/DataAware.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/Grid.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/ViewTable.h"

namespace duvka::ui {
namespace {

// The open cell editor of an item view that is (or holds) `focus`, and its view.
std::pair<QWidget*, QAbstractItemView*> CellEditor(QWidget* focus) {
  for (QWidget* each = focus; each && !each->isWindow(); each = each->parentWidget()) {
    QWidget* parent = each->parentWidget();
    auto* view = parent ? qobject_cast<QAbstractItemView*>(parent->parentWidget()) : nullptr;
    if (view && parent == view->viewport()) return {each, view};
  }
  return {nullptr, nullptr};
}

bool InSuiteGrid(QWidget* focus) {
  for (QWidget* each = focus; each && !each->isWindow(); each = each->parentWidget())
    if (qobject_cast<ViewTable*>(each)) return true;
  return false;
}

// The datasets shown by the grids of `window`.
std::set<dataset::DataSet*> ShownInGrids(QWidget& window) {
  std::set<dataset::DataSet*> shown;
  for (const GridView* view : window.findChildren<GridView*>()) shown.insert(view->DataSet());
  // The data grids are no QObject types of their own: found as table views.
  for (QTableView* table : window.findChildren<QTableView*>())
    if (const auto* grid = dynamic_cast<DBGrid*>(table)) shown.insert(grid->Model()->DataSet());
  shown.erase(nullptr);
  return shown;
}

// The datasets shown by the grids of `window`, but `except`, whose row is
// being edited or inserted.
std::vector<dataset::DataSet*> TypedRows(QWidget& window, const dataset::DataSet* except) {
  std::set<dataset::DataSet*> shown = ShownInGrids(window);
  shown.erase(const_cast<dataset::DataSet*>(except));
  std::vector<dataset::DataSet*> typed;
  for (dataset::DataSet* each : shown)
    if (each->Active() && (each->State() == dataset::DataSetState::Edit || each->State() == dataset::DataSetState::Insert))
      typed.push_back(each);
  return typed;
}

// An open cell editor holds typing: a line edit once the user changed it.
bool EditorTyped(QWidget* editor) {
  const auto* line = qobject_cast<QLineEdit*>(editor);
  return !line || line->isModified();
}

}  // namespace

bool HasTypedInput(QWidget& window, const dataset::DataSet* except) {
  if (!TypedRows(window, except).empty()) return true;
  for (QWidget* child : window.findChildren<QWidget*>())
    if (const DataAware* control = DataAware::Of(child); control && control->Modified()) return true;
  QWidget* focus = window.focusWidget();
  const auto [editor, view] = CellEditor(focus);
  return editor && EditorTyped(editor);
}

void WriteTypedValue(QWidget& window) {
  QWidget* focus = window.focusWidget();
  if (!focus) return;
  if (DataAware* control = DataAware::Of(focus)) return control->UpdateRecord();
  // The suite grid: its cell is written and the row being typed in posted,
  // as leaving the grid would; a refusal there was shown already.
  if (InSuiteGrid(focus)) {
    if (!Grid::FinishTyping(focus)) dataset::Abort();
    return;
  }
  const auto [editor, view] = CellEditor(focus);
  if (!editor) return;
  QMetaObject::invokeMethod(view, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
}

void PostTypedRows(QWidget& window, const dataset::DataSet* except) {
  for (dataset::DataSet* each : TypedRows(window, except)) each->Post();
}

void CancelTypedRows(QWidget& window, const dataset::DataSet* except) {
  if (QWidget* focus = window.focusWidget()) {
    const auto [editor, view] = CellEditor(focus);
    if (editor)
      QMetaObject::invokeMethod(view, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, editor),
                                Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::RevertModelCache));
  }
  for (dataset::DataSet* each : TypedRows(window, except)) each->Cancel();
}

dataset::AnotherUsersChange RefusedByAnotherUser(QWidget& window, const dataset::DataSet& record) {
  dataset::AnotherUsersChange refused = record.RefusedByAnotherUser();
  for (const dataset::DataSet* each : ShownInGrids(window)) refused = std::max(refused, each->RefusedByAnotherUser());
  return refused;
}

void CancelRefusedChanges(QWidget& window) {
  for (dataset::DataSet* each : ShownInGrids(window))
    if (each->RefusedByAnotherUser() != dataset::AnotherUsersChange::None) each->CancelUpdates();
}

}  // namespace duvka::ui
