#pragma once
// The table model of a data grid: one row per visible record of a dataset,
// one column per grid column. It follows the dataset through a data source,
// orders its rows by a column when asked (the view's own order, the dataset
// is not touched), groups them under a column's values, and sums columns for
// the footer. Editing a cell moves the dataset to its record and writes the
// field as the user would.
//
// A row holds only its record's bookmark: cells are read from the dataset's
// own record when shown. The rows are the records the dataset has read: the
// first kFirstRows at once, more as the view scrolls to the end (fetchMore)
// or the dataset moves beyond them (a Locate, Last); ordering, grouping and
// footer totals read every record. Ctrl+End on a dataset that knows its
// records without reading them (a query read by key) reads only those shown;
// a row whose record proves gone when shown is dropped. A change of the current record, or its
// post, refreshes that row; only a change of the records shown resets the
// model.
#include <QAbstractTableModel>
#include <functional>
#include <vector>

#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/grid/GridColumn.h"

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
  // The field `column` shows; null when the dataset has none of that name.
  dataset::Field* FieldOf(int column) const;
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
  // Reads every record of the dataset into the rows.
  void FetchAll();

  static constexpr int kFirstRows = 100;

  // The dataset moved to another record without any other change.
  std::function<void()> OnScrolled;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 private:
  struct Row {
    dataset::Bookmark bookmark;  // 0: the record being inserted
    mutable int hint = -1;       // where the dataset last had the record
    QString group;               // set on a group row: its title
  };

  void Heard(dataset::DataEvent event);
  void Reload();
  // The records to show: as many as shown, at least kFirstRows (every
  // record when arranged), and the one being inserted.
  std::vector<Row> RecordsToShow() const;
  std::size_t ShownRecords() const;
  void ShowMore(std::size_t upTo);
  void RefreshCurrentRow();
  void DropGoneRows();
  bool Arranged() const;
  std::vector<Row> Arrange(std::vector<Row> records) const;
  // The value and text of a cell; false when the row's record is gone.
  bool Cell(const Row& row, int column, dataset::Variant* value, QString* text) const;
  bool Checked(const dataset::Variant& value, int column) const;
  void EnsureColumns();

  DataSource* source_ = nullptr;
  int link_ = 0;
  std::vector<GridColumn> columns_;
  bool ownColumns_ = false;
  bool readOnly_ = false;
  std::vector<Row> rows_;
  int sortColumn_ = -1;
  SortOrder sortOrder_ = SortOrder::None;
  int groupColumn_ = -1;
  bool reloading_ = false;
  // DropGoneRows is on its way.
  mutable bool dropping_ = false;
};

}  // namespace duvka::ui
