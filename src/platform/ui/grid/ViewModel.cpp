/*
 * Serves Qt the rows a table has built, handed over whole through SetRows. Texts and values come
 * from that copy, while column settings, custom colours and the right to edit are asked of the
 * live view, which may have changed since. An edit goes through setData to the view's WriteCell
 * and leaves the copied row alone, so a new value shows once rows are set again.
 */
#include "platform/ui/grid/ViewModel.h"

#include <QBrush>
#include <QFont>
#include <QPalette>
#include <QApplication>

#include "platform/ui/grid/GridStyle.h"

namespace duvka::ui {

ViewModel::ViewModel(QObject* table, const GridView::Part* part, GridView* view)
    : QAbstractTableModel(table), part_(part), view_(view) {}

void ViewModel::SetRows(std::vector<ModelRow> rows) {
  // Rows and column count change together between begin and end, so no attached table sees new
  // rows with the old columns.
  beginResetModel();
  rows_ = std::move(rows);
  columns_ = view_->ColumnCount() + 1;
  endResetModel();
}

ViewColumn* ViewModel::ColumnAt(int modelColumn) const {
  // Both counts are checked. With columns_ at 4, model column 3 is view column 2; if the view has
  // meanwhile shrunk to two columns, 3 <= 2 fails and the result is null.
  return modelColumn >= 1 && modelColumn < columns_ && modelColumn <= view_->ColumnCount()
             ? view_->Column(modelColumn - 1)
             : nullptr;
}

const ModelRow* ViewModel::At(int row) const {
  // An invalid index has row -1 and gives null, which data, flags and setData rely on.
  return row >= 0 && row < rowCount() ? &rows_[static_cast<std::size_t>(row)] : nullptr;
}

int ViewModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ViewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant ViewModel::data(const QModelIndex& index, int role) const {
  const ModelRow* row = At(index.row());
  if (!row || index.column() >= columnCount()) return {};
  // The copied lists have no entry for the expand buttons, so model column 1 reads entry 0.
  const int column = index.column() - 1;
  if (index.column() == 0) {
    if (role == Qt::DisplayRole && row->expandable) return row->expanded ? QStringLiteral("\u2212") : QStringLiteral("+");
    if (role == Qt::TextAlignmentRole) return Qt::AlignCenter;
    return {};
  }
  const ViewColumn* viewColumn = ColumnAt(index.column());
  if (!viewColumn) return {};
  switch (row->kind) {
    case RowKind::Group:
      if (role == Qt::DisplayRole && index.column() == 1) return row->text;
      if (role == Qt::FontRole) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      if (role == Qt::BackgroundRole) return QApplication::palette().alternateBase();
      return {};
    case RowKind::GroupFooter:
      if (role == Qt::DisplayRole) return row->texts.value(column);
      if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      if (role == Qt::BackgroundRole) return QApplication::palette().button();
      return {};
    case RowKind::Detail: return {};
    case RowKind::NewItem:
      // Empty texts mark a new-item row nobody types in: it shows the hint. Once an insert fills
      // it, it is drawn like a record.
      if (row->texts.isEmpty()) {
        if (role == Qt::DisplayRole && index.column() == 1) return view_->OptionsView.NewItemRowInfoText;
        if (role == Qt::ForegroundRole) return QApplication::palette().placeholderText();
        return {};
      }
      break;
    case RowKind::Data: break;
  }
  const bool checkBox = viewColumn->Properties.Kind == EditorKind::CheckBox;
  switch (role) {
    // A check box column gives no text, or the stored value would stand beside the box.
    case Qt::DisplayRole: return checkBox ? QVariant() : QVariant(row->texts.value(column));
    case Qt::EditRole: return row->editTexts.value(column);
    case Qt::CheckStateRole:
      if (!checkBox) return {};
      // The edit text is compared, since the display text may be formatted.
      return row->editTexts.value(column).compare(viewColumn->Properties.ValueChecked, Qt::CaseInsensitive) == 0
                 ? Qt::Checked
                 : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
      // at() throws past the end, so a row that gets here must carry one value for each copied
      // column.
      const dataset::Variant& value = row->values.at(static_cast<std::size_t>(column));
      return value.IsNumber() ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    }
    case Qt::BackgroundRole:
      if (const GridStyle* style = viewColumn->ContentStyle()) return QBrush(style->Color);
      return {};
    case Qt::ForegroundRole: {
      if (viewColumn->Properties.Kind == EditorKind::HyperLink) return QBrush(QApplication::palette().link());
      // The handler is given a record it can look up, so the new-item row is left out. A colour it
      // does not set stays invalid and the default applies. Link columns never get this far.
      if (!view_->OnCustomDrawCell || row->kind != RowKind::Data) return {};
      QColor fontColor;
      view_->OnCustomDrawCell(GridRecord(view_, row->bookmark), *viewColumn, fontColor);
      return fontColor.isValid() ? QVariant(QBrush(fontColor)) : QVariant();
    }
    case Qt::FontRole:
      if (viewColumn->Properties.Kind == EditorKind::HyperLink) {
        QFont underlined;
        underlined.setUnderline(true);
        return underlined;
      }
      return {};
    default: return {};
  }
}

QVariant ViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  const ViewColumn* column = orientation == Qt::Horizontal && role == Qt::DisplayRole ? ColumnAt(section) : nullptr;
  return column ? QVariant(column->Caption()) : QVariant();
}

Qt::ItemFlags ViewModel::flags(const QModelIndex& index) const {
  const ModelRow* row = At(index.row());
  if (!row) return Qt::NoItemFlags;
  // These cells are enabled but cannot be selected or edited.
  if (row->kind == RowKind::Group || row->kind == RowKind::GroupFooter || row->kind == RowKind::Detail ||
      index.column() == 0)
    return Qt::ItemIsEnabled;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const ViewColumn* column = ColumnAt(index.column());
  if (!column) return flags;
  const bool writable =
      view_->CanEdit(column) && (row->kind == RowKind::Data || view_->CanInsert());
  if (!writable) return flags;
  return flags | (column->Properties.Kind == EditorKind::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool ViewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const ModelRow* row = At(index.row());
  // flags gives an edit bit only where ColumnAt finds a column, so the pointer fetched next is not
  // null.
  if (!row || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
  ViewColumn* column = ColumnAt(index.column());
  QString text;
  if (column->Properties.Kind == EditorKind::CheckBox) {
    if (role != Qt::CheckStateRole) return false;
    // Any state but fully checked, a partial one included, writes ValueUnchecked.
    text = value.toInt() == Qt::Checked ? column->Properties.ValueChecked : column->Properties.ValueUnchecked;
  } else {
    if (role != Qt::EditRole) return false;
    text = value.toString();
  }
  // The new-item row is named by an empty bookmark. The master key goes along so that the view
  // knows under which record the table stands.
  const dataset::Bookmark record = row->kind == RowKind::NewItem ? dataset::Bookmark{} : row->bookmark;
  return view_->WriteCell(record, part_->MasterKey(), column, text);
}

}  // namespace duvka::ui
