#pragma once
// The table model of a data grid: one row per visible record of a dataset,
// one column per grid column. It follows the dataset through a data source,
// orders its rows by a column when asked (the view's own order, the dataset
// is not touched), groups them under a column's values, and sums columns for
// the footer. Editing a cell moves the dataset to its record and writes the
// field as the user would.
#include <QAbstractTableModel>
#include <functional>
#include <vector>

#include "platform/ui/DataSource.h"
#include "platform/ui/GridColumn.h"

namespace duvka::ui {

class DataSetModel : public QAbstractTableModel {
 public:
  explicit DataSetModel(QObject* parent);
  ~DataSetModel() override;

  void SetDataSource(DataSource* source);
  DataSource* Source() const { return source_; }
  dataset::DataSet* DataSet() const { return source_ ? source_->DataSet() : nullptr; }

  // Columns; none given: one per visible field of the dataset.
  void SetColumns(std::vector<GridColumn> columns);
  const std::vector<GridColumn>& Columns() const { return columns_; }
  GridColumn& Column(int index) { return columns_.at(static_cast<std::size_t>(index)); }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool ReadOnly() const { return readOnly_; }

  void Sort(int column, SortOrder order);
  SortOrder SortOrderOf(int column) const;
  // Groups the rows under the values of `column`; -1 ungroups.
  void GroupBy(int column);
  int GroupColumn() const { return groupColumn_; }

  bool IsGroupRow(int row) const;
  // The row of the dataset's current record; -1 when it has none.
  int CurrentRow() const;
  // Moves the dataset to the record of `row` (its scroll events run).
  void MoveTo(int row);
  dataset::Bookmark BookmarkOf(int row) const;
  QString FooterText(int column) const;

  // The dataset moved to another record without any other change.
  std::function<void()> OnScrolled;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  struct Row {
    dataset::Bookmark bookmark;
    std::vector<dataset::Variant> values;
    QStringList texts;
    QString group;  // set on a group row: its title
  };

  void Heard(dataset::DataEvent event);
  void Reload();
  void ReadCurrentInto(Row& row) const;
  void Arrange();
  dataset::Field* FieldOf(int column) const;
  bool Checked(const Row& row, int column) const;

  DataSource* source_ = nullptr;
  int link_ = 0;
  std::vector<GridColumn> columns_;
  bool ownColumns_ = false;
  bool readOnly_ = false;
  std::vector<Row> records_;
  std::vector<Row> rows_;
  int sortColumn_ = -1;
  SortOrder sortOrder_ = SortOrder::None;
  int groupColumn_ = -1;
  bool reloading_ = false;
};

}  // namespace duvka::ui
