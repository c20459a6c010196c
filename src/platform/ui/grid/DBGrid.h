#pragma once
// A grid over a dataset: its rows are the dataset's records, the selected row
// is the dataset's current record, and the selected column can be read and
// set. A click on a column title runs OnTitleClick (and, with SortOnTitleClick,
// orders the view by that column, toggling the direction); F3 on a button
// cell runs OnButtonClick; columns may show a footer; rows may be grouped
// under a column's values and several selected at once.
#include <QTableView>
#include <functional>
#include <vector>

#include "platform/ui/grid/DataSetModel.h"

namespace duvka::ui {

class DBGrid : public QTableView {
 public:
  // Without a name for a Designer form, which names its widgets after making them.
  explicit DBGrid(QWidget* parent = nullptr, const QString& name = {});

  void SetDataSource(DataSource* source);
  DataSetModel* Model() const { return model_; }

  void SetColumns(std::vector<GridColumn> columns);
  // Fits each column's width to its title and the texts of the rows the
  // grid holds (those read so far: the first ones of a long list, never
  // the rest).
  void FitColumnsToRowsShown();
  GridColumn& Column(int index) { return model_->Column(index); }
  int ColumnCount() const { return model_->columnCount(); }

  void SetReadOnly(bool readOnly) { model_->SetReadOnly(readOnly); }
  bool ReadOnly() const { return model_->ReadOnly(); }

  // The selected column (-1 when none).
  int SelectedIndex() const { return selectedColumn_; }
  void SetSelectedIndex(int column);
  dataset::Field* SelectedField() const;

  bool SortOnTitleClick = false;
  SortOrder SortOrderOf(int column) const { return model_->SortOrderOf(column); }
  void GroupBy(int column) { model_->GroupBy(column); }

  void SetMultiSelect(bool multiSelect);
  // The records of the selected rows, in the order shown.
  std::vector<dataset::Bookmark> SelectedBookmarks() const;

  QString FooterText(int column) const { return model_->FooterText(column); }
  // Shown over an empty grid; one of the component suite's texts.
  static QString NoDataText();

  std::function<void(int column)> OnTitleClick;
  std::function<void(int column)> OnButtonClick;
  std::function<void()> OnDblClick;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void updateGeometries() override;
  // Rows come with scrolling down: Qt's view reads more at the end of either
  // bar, here the right end of the grid (where the bar also stands while all
  // columns fit, or while they are laid out anew) reads none.
  void horizontalScrollbarValueChanged(int value) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FollowDataSet();
  void TitleClicked(int column);
  void ApplyColumnSettings();
  bool HasFooter() const;
  void PlaceFooter();

  DataSetModel* model_;
  QWidget* footer_;
  bool following_ = false;
  int selectedColumn_ = -1;
};

}  // namespace duvka::ui
