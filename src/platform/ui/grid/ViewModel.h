#pragma once
// The rows a view table shows, copied from its view when the table is built:
// the new-item row, group rows, records, the rows that hold the detail tables
// of expanded records, and group footers. Column 0 holds the expand buttons;
// column 1 + i is the view's column i. Rows and columns stay as copied until
// the next copy, whatever the view does meanwhile.
#include <QAbstractTableModel>
#include <vector>

#include "platform/ui/grid/GridView.h"

namespace duvka::ui {

enum class RowKind { NewItem, Data, Group, GroupFooter, Detail };

struct ModelRow {
  RowKind kind = RowKind::Data;
  dataset::Bookmark bookmark;  // Data and Detail rows; 0 for a record being inserted
  QStringList texts;           // by view column; group footers: their summaries
  QStringList editTexts;
  std::vector<dataset::Variant> values;
  QString text;  // group rows
  QString groupKey;
  bool expanded = false;
  bool expandable = false;
};

class ViewModel : public QAbstractTableModel {
 public:
  // `table` owns the model; `part` is the same table, showing `view`.
  ViewModel(QObject* table, const GridView::Part* part, GridView* view);

  void SetRows(std::vector<ModelRow> rows);
  const std::vector<ModelRow>& RowsShown() const { return rows_; }
  const ModelRow* At(int row) const;
  // The view's column shown in a model column; null when the view has it no more.
  ViewColumn* ColumnAt(int modelColumn) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  const GridView::Part* part_;
  GridView* view_;
  std::vector<ModelRow> rows_;
  int columns_ = 1;
};

}  // namespace duvka::ui
