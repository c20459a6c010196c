// What the user does in a view table: moving on with Enter and Tab, typing
// a new row and posting it, expanding rows, the keys, clicks and focus moves
// the table answers, and deleting the selected records.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/grid/GridFrame.h"
#include "platform/ui/grid/ViewModel.h"
#include "platform/ui/grid/ViewTable.h"

namespace duvka::ui {

bool ViewTable::EnterOrTab(bool tab) {
  if (view_->OptionsBehavior.GoToNextCellOnEnter) {
    MoveToNextCell();
    return true;
  }
  if (tab || !AtLastCell() || !IsTypedRow(currentIndex().row())) return false;
  PostNewRow();
  return true;
}

// After the last cell the focus goes on to the next record's first cell
// when the view cycles, and stays otherwise; a row being typed in is posted.
void ViewTable::MoveToNextCell() {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return;
  for (int column = current.column() + 1; column < model_->columnCount(); ++column)
    if (!isColumnHidden(column)) return setCurrentIndex(model_->index(current.row(), column));
  if (IsTypedRow(current.row())) {
    PostNewRow();
    return;
  }
  if (!view_->OptionsBehavior.FocusCellOnCycle) return;
  int first = 1;
  while (first < model_->columnCount() - 1 && isColumnHidden(first)) ++first;
  for (int row = current.row() + 1; row < model_->rowCount(); ++row)
    if (RecordAt(row).id != 0) return setCurrentIndex(model_->index(row, first));
}

// The new-item row once typed in, or the row of a record being inserted.
bool ViewTable::IsTypedRow(int row) const {
  const ModelRow* shown = model_->At(row);
  const dataset::DataSet* dataSet = view_->DataSet();
  if (!shown || !dataSet || !dataSet->Active() || dataSet->State() != dataset::DataSetState::Insert) return false;
  return (shown->kind == RowKind::NewItem && view_->InsertingFromNewItemRow()) ||
         (shown->kind == RowKind::Data && shown->bookmark.id == 0);
}

bool ViewTable::AtLastCell() const {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return false;
  for (int column = current.column() + 1; column < model_->columnCount(); ++column)
    if (!isColumnHidden(column)) return false;
  return true;
}

bool ViewTable::PostNewRow() {
  dataset::DataSet* dataSet = view_->DataSet();
  if (!dataSet || !dataSet->Active() || dataSet->State() != dataset::DataSetState::Insert) return true;
  return dataset::DispatchEvent([dataSet] { dataSet->Post(); });
}

bool ViewTable::CommitEditor() {
  auto* delegate = static_cast<CellDelegate*>(itemDelegate());
  QWidget* editor = delegate->OpenEditor();
  return !editor || delegate->Finish(editor);
}

bool ViewTable::PostTypedRow() {
  for (int row = 0; row < model_->rowCount(); ++row)
    if (IsTypedRow(row)) return PostNewRow();
  return true;
}

// A row appended and left with nothing in the cells the user may fill holds
// nothing of the user's: it is dropped, not posted.
bool ViewTable::FocusLeftGrid(const QWidget* next) {
  if (!next || view_->OwnerGrid()->isAncestorOf(next)) return true;
  for (int row = 0; row < model_->rowCount(); ++row)
    if (IsTypedRow(row) && view_->InsertingBlank()) return dataset::DispatchEvent([this] { view_->DataSet()->Cancel(); });
  return PostTypedRow();
}


void ViewTable::ToggleRow(int row) {
  const ModelRow* shown = model_->At(row);
  if (!shown || !shown->expandable) return;
  if (shown->kind == RowKind::Group) return view_->SetGroupExpanded(shown->groupKey, !shown->expanded);
  const GridView::CachedRecord* record = view_->Find(shown->bookmark);
  if (record) view_->SetExpanded(*record, !shown->expanded, false);
}

// --- user actions ---

bool ViewTable::ClickButton() {
  const ViewColumn* column = ColumnAt(currentIndex().column());
  if (!column || column->Properties.Kind != EditorKind::Button) return false;
  auto* target = const_cast<ViewColumn*>(column);
  if (target->Properties.ButtonEnabled && target->OnButtonClick)
    dataset::DispatchEvent([target] { target->OnButtonClick(*target); });
  return true;
}

void ViewTable::AskAndDelete() {
  std::vector<dataset::Bookmark> chosen;
  for (const GridRecord& record : SelectedRecords()) chosen.push_back(record.Bookmark());
  if (chosen.empty() || !view_->CanDelete()) return;
  if (view_->OptionsData.DeletingConfirmation &&
      MessageDlg(GridView::DeletingConfirmationText(), mtConfirmation, {mbYes, mbNo}) != mrYes)
    return;
  dataset::DispatchEvent([&] { view_->DeleteRecords(chosen); });
}

void ViewTable::keyPressEvent(QKeyEvent* event) {
  if (view_->OnKeyDown) {
    int key = event->key();
    const QPointer<ViewTable> self(this);
    dataset::DispatchEvent([&] { view_->OnKeyDown(key, event->modifiers()); });
    if (key == 0 || !Standing(self)) return;
  }
  const int key = event->key();
  if (key == Qt::Key_F3 && ClickButton()) return;
  if (key == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) return AskAndDelete();
  if (key == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
    if (view_->CanInsert()) dataset::DispatchEvent([this] { view_->InsertRecord(MasterKey(), false); });
    return;
  }
  if (key == Qt::Key_Escape) {
    if (RowBeingTyped()) dataset::DispatchEvent([dataSet = view_->DataSet()] { dataSet->Cancel(); });
    return;
  }
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if ((enter || key == Qt::Key_Tab) && EnterOrTab(!enter)) return;
  QTableView::keyPressEvent(event);
}

void ViewTable::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  const ModelRow* shown = model_->At(index.row());
  if (shown && shown->expandable && (index.column() == 0 || shown->kind == RowKind::Group)) {
    ToggleRow(index.row());
    return;
  }
  QTableView::mousePressEvent(event);
}

// A handler may change the view's columns: each is found again by its place.
void ViewTable::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  const ModelRow* shown = model_->At(index.row());
  const int place = index.column();
  if (!shown || shown->kind != RowKind::Data || !ColumnAt(place)) return;
  const QPointer<ViewTable> self(this);
  if (view_->OnCellClick)
    dataset::DispatchEvent([&] {
      if (const ViewColumn* column = ColumnAt(place)) view_->OnCellClick(*const_cast<ViewColumn*>(column));
    });
  if (!Standing(self)) return;
  auto* column = const_cast<ViewColumn*>(ColumnAt(place));
  if (column && column->Properties.Kind == EditorKind::HyperLink && column->OnStartClick)
    dataset::DispatchEvent([column] { column->OnStartClick(*column); });
}

// A handler that changed the records leaves the rows shown to be laid out
// again: no cell editor is opened on them.
void ViewTable::mouseDoubleClickEvent(QMouseEvent* event) {
  if (view_->OnDblClick) {
    const QPointer<ViewTable> self(this);
    dataset::DispatchEvent(view_->OnDblClick);
    if (!Standing(self) || view_->OwnerGrid()->RefreshPending()) return;
  }
  QTableView::mouseDoubleClickEvent(event);
}

void ViewTable::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  view_->OwnerGrid()->TableFocused(this);
}

void ViewTable::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
    FocusLeftGrid(QApplication::focusWidget());
}

bool ViewTable::event(QEvent* event) {
  GridFrame::Hold hold(view_->OwnerGrid());
  // Esc while a row is typed (or refused) is the grid's, which drops that
  // row, not the window's shortcut that leaves it.
  if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      (Editing() || RowBeingTyped())) {
    event->accept();
    return true;
  }
  return QTableView::event(event);
}

bool ViewTable::viewportEvent(QEvent* event) {
  GridFrame::Hold hold(view_->OwnerGrid());
  return QTableView::viewportEvent(event);
}

// A layout that waited for the editor runs once the hold ends.
void ViewTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  GridFrame::Hold hold(view_->OwnerGrid());
  QTableView::closeEditor(editor, hint);
  // Esc in the cell drops the row typed in it, as Esc on the row does.
  if (hint == QAbstractItemDelegate::RevertModelCache && RowBeingTyped())
    dataset::DispatchEvent([dataSet = view_->DataSet()] { dataSet->Cancel(); });
}

bool ViewTable::RowBeingTyped() const {
  const dataset::DataSet* dataSet = view_->DataSet();
  return dataSet && dataSet->Active() && dataSet->State() != dataset::DataSetState::Browse;
}

}  // namespace duvka::ui
