#pragma once
// One shown part of a grid view: the records of the view under one master
// record (all records on the first level), with the new-item row, group rows
// and group footers, a footer, and below each expanded record its detail
// views in tables of their own. The grid builds these tables from its views
// and builds them again when the records or their expansion change.
#include <QPointer>
#include <QTableView>
#include <vector>

#include "platform/ui/grid/CellDelegate.h"
#include "platform/ui/grid/GridView.h"

namespace duvka::ui {

class ViewModel;

class ViewTable : public QTableView, public CellDelegate::Table, public GridView::Part {
  Q_OBJECT

 public:
  // `masters`: the master records above this part, outermost first.
  ViewTable(QWidget* parent, GridView* view, std::vector<GridRecord> masters);
  ~ViewTable() override;

  GridView* View() const override { return view_; }
  const std::vector<GridRecord>& Masters() const { return masters_; }
  dataset::Variant MasterKey() const override;
  ViewModel* Rows() const override { return model_; }

  // The row of a record, -1 when it is not shown here.
  int RowOf(dataset::Bookmark record) const;
  // The row of the dataset's current record: while a record is inserted,
  // the row it is typed in (-1 while the new-item row is still empty).
  int CurrentRecordRow() const;
  dataset::Bookmark RecordAt(int row) const;
  bool IsNewItemRow(int row) const;
  // The model column of a view column.
  int ColumnOf(const ViewColumn* column) const;
  const ViewColumn* ColumnAt(int modelColumn) const override;
  // The detail tables shown below the expanded records of this part.
  std::vector<ViewTable*> DetailTables() const;
  // Every table from this one down.
  void Collect(std::vector<ViewTable*>& tables);
  // The height that shows every row without scrolling.
  int ContentHeight() const;
  // Selects the row of the dataset's current record, hearing nothing.
  void FollowCurrent() override;
  std::vector<GridRecord> SelectedRecords() const override;
  void FocusCell(int row, int column);
  QString FooterText(int modelColumn) const;
  // A cell editor is open.
  bool Editing() const { return state() == EditingState; }
  // Enter and Tab: the next cell, the first of the next row after the last;
  // on the last cell of a row being typed in, Enter posts that row. False
  // when the key has nothing to do here.
  bool EnterOrTab(bool tab) override;
  void MoveToNextCell();
  // The focus left the grid for `next` (a control of the same window): the
  // row being typed in is posted, or dropped when it is still blank; false
  // when it was refused.
  bool FocusLeftGrid(const QWidget* next) override;
  // Writes what is being typed in the open cell editor; false when refused.
  bool CommitEditor();
  // Posts the record being inserted through this table; false when refused.
  bool PostNewRow();
  // Posts the row being typed in here, if there is one; false when refused.
  bool PostTypedRow();
  // Unregisters this table and those below it from their views.
  void Retire();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // Every event is handled with the grid held (see GridFrame::Hold).
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void updateGeometries() override;

 private:
  void Build();
  void ApplyColumns();
  void PlaceDetails();
  void PlaceMargins();
  void ToggleRow(int row);
  void AskAndDelete();
  bool ClickButton();
  bool IsTypedRow(int row) const;
  // The view's dataset has a row being edited or inserted.
  bool RowBeingTyped() const;
  bool AtLastCell() const;
  static bool Standing(const QPointer<ViewTable>& table);

  GridView* view_;
  std::vector<GridRecord> masters_;
  ViewModel* model_;
  QWidget* bands_;
  QWidget* footer_;
  bool following_ = false;
  bool retired_ = false;
};

}  // namespace duvka::ui
