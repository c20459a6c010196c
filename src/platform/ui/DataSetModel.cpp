/*
 * Shows a dataset as a Qt table. Reload copies the dataset's records into records_, and Arrange
 * derives rows_ from them, sorted and with group headers; the view reads rows_, the footers read
 * records_. Heard receives the data source's events and reloads, or only passes on a move of the
 * current record. Edits take the other way: setData moves the dataset to the row's record, puts it
 * into edit and sets the field.
 */
#include "platform/ui/DataSetModel.h"

#include <QFont>
#include <algorithm>
#include <utility>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/dataset/FloatText.h"
#include "platform/ui/QuietWalk.h"

namespace duvka::ui {

using dataset::DataEvent;
using dataset::DataSetState;
using dataset::Variant;

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

DataSetModel::~DataSetModel() {
  // The source holds callbacks that capture this model, so they must be taken off before it goes.
  if (source_) source_->Detach(link_);
}

void DataSetModel::SetDataSource(DataSource* source) {
  if (source_) source_->Detach(link_);
  source_ = source;
  // The second callback clears source_ before reloading, so the model then empties itself and no
  // later Detach reaches that source.
  if (source_)
    link_ = source_->Attach([this](DataEvent event) { Heard(event); },
                            [this] {
                              source_ = nullptr;
                              Reload();
                            });
  Reload();
}

void DataSetModel::SetColumns(std::vector<GridColumn> columns) {
  columns_ = std::move(columns);
  // An empty list means the columns follow the dataset's visible fields; Reload builds them.
  ownColumns_ = columns_.empty();
  Reload();
}

void DataSetModel::Heard(DataEvent event) {
  const dataset::DataSet* dataSet = DataSet();
  const bool browsing = dataSet && dataSet->State() == DataSetState::Browse;
  // While browsing, a scroll changes only which record is current, so the copied rows stay and the
  // view is not reset.
  if (event == DataEvent::Scrolled && browsing) {
    if (OnScrolled) OnScrolled();
    return;
  }
  Reload();
}

// Looked up by name on each call, so no field pointer outlives the dataset's fields. Null for a
// closed dataset or a column out of range; callers must check.
dataset::Field* DataSetModel::FieldOf(int column) const {
  dataset::DataSet* dataSet = DataSet();
  if (!dataSet || !dataSet->Active() || column < 0 || column >= static_cast<int>(columns_.size())) return nullptr;
  return dataSet->FindField(columns_[static_cast<std::size_t>(column)].FieldName.toStdString());
}

void DataSetModel::ReadCurrentInto(Row& row) const {
  row.bookmark = DataSet()->GetBookmark();
  row.values.clear();
  row.texts.clear();
  // A column without a field still gets an empty value and text, so both lists have an entry for
  // each column and can be indexed by it.
  for (int column = 0; column < static_cast<int>(columns_.size()); ++column) {
    const dataset::Field* field = FieldOf(column);
    row.values.push_back(field ? field->Value() : Variant());
    row.texts << (field ? QString::fromStdString(field->DisplayText()) : QString());
  }
}

// Browsing, every record is read again; while a record is edited or
// inserted only that one changes.
void DataSetModel::Reload() {
  // The walk below moves the dataset; a reload started from inside it would refill records_ in the
  // middle of the loop.
  if (reloading_) return;
  reloading_ = true;
  beginResetModel();
  dataset::DataSet* dataSet = DataSet();
  if (!dataSet || !dataSet->Active()) {
    records_.clear();
  } else {
    // Columns of the model's own are rebuilt on each reload of an open dataset, so they follow its
    // fields.
    if (ownColumns_ || columns_.empty()) {
      ownColumns_ = true;
      columns_.clear();
      for (int index = 0; index < dataSet->FieldCount(); ++index) {
        const dataset::Field& field = dataSet->Fields(index);
        if (!field.Visible) continue;
        GridColumn column;
        column.FieldName = QString::fromStdString(field.FieldName());
        columns_.push_back(column);
      }
    }
    if (dataSet->State() == DataSetState::Browse) {
      records_.clear();
      QuietWalk walk(*dataSet);
      for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) ReadCurrentInto(records_.emplace_back());
    } else {
      // Walking the dataset would leave the record being edited, so only the current one is read
      // and the other copies stay.
      Row current;
      ReadCurrentInto(current);
      // A record being inserted has no bookmark yet: it is a row of its own.
      if (dataSet->State() == DataSetState::Insert) current.bookmark = {};
      // An edited record finds its row by bookmark. An inserted one finds none the first time and
      // is appended; later events find that row by its empty bookmark and replace it. The next
      // reload in Browse rebuilds the whole list.
      const auto found = std::find_if(records_.begin(), records_.end(),
                                      [&](const Row& row) { return row.bookmark == current.bookmark; });
      if (found != records_.end())
        *found = std::move(current);
      else
        records_.push_back(std::move(current));
    }
  }
  Arrange();
  endResetModel();
  reloading_ = false;
}

void DataSetModel::Arrange() {
  // Starting from records_ each time keeps sorts from piling up, and SortOrder::None gives back
  // the dataset's order.
  rows_ = records_;
  const auto byColumn = [](int column) {
    return [column](const Row& a, const Row& b) {
      return VariantLess(a.values[static_cast<std::size_t>(column)], b.values[static_cast<std::size_t>(column)]);
    };
  };
  if (sortColumn_ >= 0 && sortColumn_ < columnCount() && sortOrder_ != SortOrder::None) {
    std::stable_sort(rows_.begin(), rows_.end(), byColumn(sortColumn_));
    // Reversing the ascending result also reverses records with equal values: two equal ones in
    // the order 1, 2 come out as 2, 1.
    if (sortOrder_ == SortOrder::Descending) std::reverse(rows_.begin(), rows_.end());
  }
  if (groupColumn_ < 0 || groupColumn_ >= columnCount()) return;
  // Being stable, this keeps the sort above within each group. Rome 3, Oslo 2, Rome 1 sorted by
  // number and then grouped by city gives Oslo 2, Rome 1, Rome 3: five rows with the two headers.
  std::stable_sort(rows_.begin(), rows_.end(), byColumn(groupColumn_));
  std::vector<Row> grouped;
  const QString title = headerData(groupColumn_, Qt::Horizontal, Qt::DisplayRole).toString();
  for (std::size_t index = 0; index < rows_.size(); ++index) {
    const QString value = rows_[index].texts[groupColumn_];
    // Groups break on the shown text although rows are ordered by value, so neighbouring values
    // that display alike share one header.
    if (index == 0 || value != rows_[index - 1].texts[groupColumn_]) {
      Row header;
      // The ": " keeps this text from being empty even for an empty value, and a non-empty group
      // is what marks a header. The header has no values or texts, so readers must test for it
      // before indexing a column.
      header.group = title + ": " + value;
      grouped.push_back(header);
    }
    grouped.push_back(rows_[index]);
  }
  rows_ = std::move(grouped);
}

void DataSetModel::Sort(int column, SortOrder order) {
  beginResetModel();
  sortColumn_ = column;
  sortOrder_ = order;
  Arrange();
  endResetModel();
}

SortOrder DataSetModel::SortOrderOf(int column) const {
  return column == sortColumn_ ? sortOrder_ : SortOrder::None;
}

// A negative column turns grouping off.
void DataSetModel::GroupBy(int column) {
  beginResetModel();
  groupColumn_ = column;
  Arrange();
  endResetModel();
}

bool DataSetModel::IsGroupRow(int row) const {
  return row >= 0 && row < rowCount() && !rows_[static_cast<std::size_t>(row)].group.isEmpty();
}

int DataSetModel::CurrentRow() const {
  const dataset::DataSet* dataSet = DataSet();
  if (!dataSet || !dataSet->Active()) return -1;
  // A record being inserted is looked for by the empty bookmark Reload gave its row.
  const dataset::Bookmark current =
      dataSet->State() == DataSetState::Insert ? dataset::Bookmark{} : dataSet->GetBookmark();
  // Headers carry an empty bookmark too, so without the group test one could be taken for the
  // inserted record.
  for (int row = 0; row < rowCount(); ++row)
    if (!IsGroupRow(row) && rows_[static_cast<std::size_t>(row)].bookmark == current) return row;
  return -1;
}

dataset::Bookmark DataSetModel::BookmarkOf(int row) const {
  return IsGroupRow(row) || row < 0 || row >= rowCount() ? dataset::Bookmark{} : rows_[row].bookmark;
}

void DataSetModel::MoveTo(int row) {
  dataset::DataSet* dataSet = DataSet();
  const dataset::Bookmark target = BookmarkOf(row);
  // An id of 0 comes from a header, a row out of range or the record being inserted: there is
  // nowhere to go. When the dataset is already on the record it is left alone, and an edit under
  // way with it.
  if (!dataSet || target.id == 0 || dataSet->GetBookmark() == target) return;
  dataSet->GotoBookmark(target);
}

QString DataSetModel::FooterText(int column) const {
  const GridColumn& grid = columns_.at(static_cast<std::size_t>(column));
  if (grid.Footer == FooterKind::None) return {};
  double total = 0;
  // Runs over records_, as the headers in rows_ have no values to index. For 10, null and 5, Count
  // gives 3 because it includes nulls; the other kinds add up to 15.
  for (const Row& row : records_) {
    const Variant& value = row.values[static_cast<std::size_t>(column)];
    if (grid.Footer == FooterKind::Count)
      total += 1;
    else if (!value.IsNull())
      total += value.AsFloat();
  }
  const QString format = !grid.FooterFormat.isEmpty() ? grid.FooterFormat
                         : grid.Footer == FooterKind::Count ? QString(",0")
                                                            : QString(",0.00");
  return QString::fromStdString(dataset::FormatFloat(format.toStdString(), total));
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
  // Qt asks with a valid parent for the children of a cell; a table has none.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

bool DataSetModel::Checked(const Row& row, int column) const {
  const QString value = QString::fromStdString(row.values[static_cast<std::size_t>(column)].IsNull()
                                                   ? std::string()
                                                   : row.values[static_cast<std::size_t>(column)].AsText());
  // A null or empty value is unchecked even when ValueChecked is empty as well.
  return !value.isEmpty() && value.compare(columns_[static_cast<std::size_t>(column)].ValueChecked,
                                           Qt::CaseInsensitive) == 0;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  const GridColumn& column = columns_[static_cast<std::size_t>(index.column())];
  // Headers are answered here, before anything below indexes the values they lack.
  if (!row.group.isEmpty()) {
    if (role == Qt::DisplayRole && index.column() == 0) return row.group;
    if (role == Qt::FontRole) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
      // A check box column shows its box without the stored text beside it.
      return column.CheckBox ? QVariant() : QVariant(row.texts[index.column()]);
    case Qt::EditRole: {
      const dataset::Field* field = FieldOf(index.column());
      const Variant& value = row.values[static_cast<std::size_t>(index.column())];
      // The editor gets the stored value rather than the formatted one; nulls, blobs and columns
      // without a field fall back on the shown text.
      return field && !value.IsNull() && field->DataType() != dataset::FieldType::Blob
                 ? QString::fromStdString(value.AsText())
                 : row.texts[index.column()];
    }
    case Qt::CheckStateRole:
      if (!column.CheckBox) return {};
      return Checked(row, index.column()) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
      const Variant& value = row.values[static_cast<std::size_t>(index.column())];
      return value.IsNumber() ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    }
    default: return {};
  }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount()) return {};
  const GridColumn& column = columns_[static_cast<std::size_t>(section)];
  if (!column.Title.isEmpty()) return column.Title;
  const dataset::Field* field = FieldOf(section);
  // The field's name serves as title while there is no field to ask, as when the dataset is
  // closed.
  return field ? QString::fromStdString(field->DisplayLabel()) : column.FieldName;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  if (IsGroupRow(index.row())) return Qt::ItemIsEnabled;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const GridColumn& column = columns_[static_cast<std::size_t>(index.column())];
  const dataset::Field* field = FieldOf(index.column());
  if (readOnly_ || column.ReadOnly || !field || field->ReadOnly || field->Kind() != dataset::FieldKind::Data)
    return flags;
  // A check box column is checkable but not editable, so no text editor opens on it; setData
  // chooses the role it accepts by the same property.
  return flags | (column.CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

// As the user would: the dataset goes to the record and into edit, and the
// field takes the value; a refusal is shown and the cell keeps its value.
bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
  const GridColumn& column = columns_[static_cast<std::size_t>(index.column())];
  if (role != (column.CheckBox ? Qt::CheckStateRole : Qt::EditRole)) return false;
  // Row, column and text are taken before the dataset is touched: its events can run Reload, which
  // may rebuild columns_ and leave the reference to the column dangling.
  const int row = index.row();
  const int fieldColumn = index.column();
  const QString text = column.CheckBox
                           ? (value.toInt() == Qt::Checked ? column.ValueChecked : column.ValueUnchecked)
                           : value.toString();
  return dataset::DispatchEvent([&] {
    // The move comes before Edit, since a reload that Edit sets off may arrange the rows
    // differently and make the row number stale.
    MoveTo(row);
    dataset::DataSet* dataSet = DataSet();
    // A dataset already in edit or insert is not put into edit again; the new value joins the
    // changes under way.
    if (dataSet->State() == DataSetState::Browse) dataSet->Edit();
    FieldOf(fieldColumn)->SetAsString(text.toStdString());
  });
}

}  // namespace duvka::ui
