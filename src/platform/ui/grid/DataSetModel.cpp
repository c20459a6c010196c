/*
 * Serves a dataset's records to a Qt table view, keeping only bookmarks in rows_ and reading cell
 * contents through Cell when the view asks. Dataset events enter at Heard, which appends rows,
 * repaints one row or rebuilds the list. A rebuild takes RecordsToShow through Arrange, which
 * applies the view's order and group headers. While a sort, a group or a footer is set, Arranged
 * is true and rows are no longer added piecemeal. Edits go the other way: setData moves the
 * dataset to the row's record and writes the field.
 */
#include "platform/ui/grid/DataSetModel.h"

#include <QFont>
#include <algorithm>
#include <unordered_set>
#include <utility>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/dataset/FloatText.h"
#include "platform/ui/dataaware/FieldInput.h"
#include "platform/ui/grid/QuietWalk.h"

namespace duvka::ui {

using dataset::DataEvent;
using dataset::DataSetState;
using dataset::Variant;

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

DataSetModel::~DataSetModel() {
  // The callbacks given to Attach capture this object, so the link has to be undone before the
  // model dies.
  if (source_) source_->Detach(link_);
}

void DataSetModel::SetDataSource(DataSource* source) {
  if (source_) source_->Detach(link_);
  source_ = source;
  // The second callback clears source_, so neither the destructor nor a later SetDataSource calls
  // Detach on that source. The Reload after it empties the rows, as RecordsToShow returns none
  // without a dataset.
  if (source_)
    link_ = source_->Attach([this](DataEvent event) { Heard(event); },
                            [this] {
                              source_ = nullptr;
                              Reload();
                            });
  Reload();
}

void DataSetModel::SetColumns(std::vector<GridColumn> columns) {
  beginResetModel();
  columns_ = std::move(columns);
  // An empty list hands the choice of columns to EnsureColumns, which fills them on a Reload with
  // an active dataset. Reload stays outside the reset above because it may start a reset of its
  // own.
  ownColumns_ = columns_.empty();
  endResetModel();
  Reload();
}

// Moving keeps the rows (those the dataset read to get there are added);
// a change of the current record refreshes its row; anything else shows the
// records anew from what the dataset holds.
void DataSetModel::Heard(DataEvent event) {
  const dataset::DataSet* dataSet = DataSet();
  const bool browsing = dataSet && dataSet->State() == DataSetState::Browse;
  if (event == DataEvent::Scrolled && browsing) {
    // Passing the present row count asks for no extra rows by itself; ShowMore still extends the
    // list when the current record lies beyond it. OnScrolled comes after, so its handler can find
    // the new row.
    ShowMore(rows_.size());
    if (OnScrolled) OnScrolled();
    return;
  }
  if (event == DataEvent::RecordChanged || event == DataEvent::StateChanged) return RefreshCurrentRow();
  Reload();
}

// Null also stands for an inactive dataset or a column out of range, so callers test the result
// before using it.
dataset::Field* DataSetModel::FieldOf(int column) const {
  dataset::DataSet* dataSet = DataSet();
  if (!dataSet || !dataSet->Active() || column < 0 || column >= static_cast<int>(columns_.size())) return nullptr;
  return dataSet->FindField(columns_[static_cast<std::size_t>(column)].FieldName.toStdString());
}

bool DataSetModel::Cell(const Row& row, int column, Variant* value, QString* text) const {
  dataset::DataSet* dataSet = DataSet();
  if (!dataSet) return false;
  // The field is read inside the callback, while the dataset presents the record of this row. A
  // column without a field still counts as read: it gives a null value and empty text. The hint is
  // mutable, so it can be updated through a const Row.
  return dataSet->ReadRecord(row.bookmark, row.hint, [&] {
    const dataset::Field* field = FieldOf(column);
    if (value) *value = field ? field->Value() : Variant();
    if (text) *text = field ? QString::fromStdString(field->DisplayText()) : QString();
  });
}

// Needs a dataset, which Reload checks before calling. Columns given by the caller are left alone;
// generated ones are built again on each such Reload, so they follow the fields' visibility.
void DataSetModel::EnsureColumns() {
  dataset::DataSet* dataSet = DataSet();
  if (!ownColumns_ && !columns_.empty()) return;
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

// Each of these settings needs every record: a total over some of them would be wrong, and a
// record read later could belong in the middle of the order.
bool DataSetModel::Arranged() const {
  const bool footer = std::any_of(columns_.begin(), columns_.end(),
                                  [](const GridColumn& column) { return column.Footer != FooterKind::None; });
  return footer || (sortColumn_ >= 0 && sortOrder_ != SortOrder::None) || groupColumn_ >= 0;
}

// Without an order of the view's own, the rows are the first records,
// as many as shown before and at least kFirstRows (the records the dataset
// read beyond them show when the view asks for more).
std::vector<DataSetModel::Row> DataSetModel::RecordsToShow() const {
  dataset::DataSet* dataSet = DataSet();
  std::vector<Row> records;
  if (!dataSet || !dataSet->Active()) return records;
  // The argument says how many more records to read: 0 gives those already read, -1 reads all.
  std::vector<dataset::Bookmark> visible = dataSet->VisibleRecords(0);
  std::size_t wanted = visible.size();
  if (Arranged()) {
    visible = dataSet->VisibleRecords(-1);
    wanted = visible.size();
  } else {
    // With no rows shown and 30 records read, wanted is 100 and 70 more are requested; if only 40
    // exist, wanted drops to 40. With 250 shown and 400 read, 250 rows come back and the other 150
    // wait for fetchMore.
    wanted = std::max<std::size_t>(kFirstRows, ShownRecords());
    if (visible.size() < wanted) visible = dataSet->VisibleRecords(static_cast<int>(wanted - visible.size()));
    wanted = std::min(wanted, visible.size());
  }
  records.reserve(wanted + 1);
  for (std::size_t index = 0; index < wanted; ++index) records.push_back(Row{visible[index], -1, {}});
  // A record being inserted is a row of its own, after the others.
  if (dataSet->State() == DataSetState::Insert) records.push_back(Row{});
  return records;
}

// Group headers and the row being inserted have id 0 and are left out. Otherwise 100 records plus
// an insert row would count as 101, and the next rebuild would ask for one record too many.
std::size_t DataSetModel::ShownRecords() const {
  return static_cast<std::size_t>(std::count_if(rows_.begin(), rows_.end(),
                                                [](const Row& row) { return row.bookmark.id != 0; }));
}

// Shows the records anew; the model is reset only when other records show.
void DataSetModel::Reload() {
  // Stops reentry: an event heard while the records are being read would otherwise start a second
  // rebuild inside the first. ShowMore and RefreshCurrentRow test the same flag.
  if (reloading_) return;
  reloading_ = true;
  dataset::DataSet* dataSet = DataSet();
  const std::size_t columns = columns_.size();
  if (dataSet && dataSet->Active()) EnsureColumns();
  std::vector<Row> rows = Arrange(RecordsToShow());
  // Group titles are compared as well because all header rows share the empty bookmark. When
  // nothing differs, the reset is avoided, since it would cost the view its selection and current
  // cell.
  const bool same = columns == columns_.size() && rows.size() == rows_.size() &&
                    std::equal(rows.begin(), rows.end(), rows_.begin(), [](const Row& a, const Row& b) {
                      return a.bookmark == b.bookmark && a.group == b.group;
                    });
  if (same) {
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, std::max(0, columnCount() - 1)));
    // The rows may be the same while the current record is another one, so the listener is told
    // here too.
    if (OnScrolled) OnScrolled();
  } else {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  reloading_ = false;
}

// Rows for the records up to `upTo` of those the dataset has read (and at
// least up to its current record), added after the rows shown.
void DataSetModel::ShowMore(std::size_t upTo) {
  dataset::DataSet* dataSet = DataSet();
  if (reloading_ || !dataSet || !dataSet->Active() || Arranged() || dataSet->State() != DataSetState::Browse) return;
  const std::vector<dataset::Bookmark> visible = dataSet->VisibleRecords(0);
  const std::size_t shown = rows_.size();
  // New rows may only be appended if the shown ones still match the start of the dataset's list.
  // The last row is checked as a sample; if it is not at its expected place, for instance because
  // it is a leftover insert row, the list is rebuilt.
  if (visible.size() < shown || (shown > 0 && visible[shown - 1] != rows_.back().bookmark)) return Reload();
  const auto current = std::find(visible.begin(), visible.end(), dataSet->GetBookmark());
  // With 100 rows shown and the current record at index 249, upTo becomes 250 and rows 100 to 249
  // are added.
  if (current != visible.end()) upTo = std::max(upTo, static_cast<std::size_t>(current - visible.begin()) + 1);
  upTo = std::min(upTo, visible.size());
  if (upTo <= shown) return;
  // Qt expects the last index inclusive, hence upTo - 1.
  beginInsertRows({}, static_cast<int>(shown), static_cast<int>(upTo) - 1);
  for (std::size_t index = shown; index < upTo; ++index) rows_.push_back(Row{visible[index], -1, {}});
  endInsertRows();
}

void DataSetModel::RefreshCurrentRow() {
  const dataset::DataSet* dataSet = DataSet();
  if (reloading_ || !dataSet || !dataSet->Active()) return Reload();
  const int row = CurrentRow();
  // The current record has no row yet, for example when an insert has just begun: CurrentRow looks
  // for an empty bookmark, finds none, and Reload adds the row.
  if (row < 0) return Reload();
  emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1)));
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const {
  dataset::DataSet* dataSet = DataSet();
  if (parent.isValid() || !dataSet || !dataSet->Active() || dataSet->State() != DataSetState::Browse || Arranged())
    return false;
  // There is more to show either when the dataset has unread records or when it has read records
  // that are not rows yet.
  return !dataSet->AllRecordsRead() || dataSet->VisibleRecords(0).size() > rows_.size();
}

void DataSetModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  const std::size_t read = DataSet()->VisibleRecords(0).size();
  // Grows by kFirstRows at a time. With 100 rows and 130 records read, upTo is 200 and 70 more are
  // read; ShowMore cuts upTo down if the dataset ends sooner.
  const std::size_t upTo = rows_.size() + kFirstRows;
  if (read < upTo) DataSet()->VisibleRecords(static_cast<int>(upTo - read));
  ShowMore(upTo);
}

void DataSetModel::FetchAll() {
  dataset::DataSet* dataSet = DataSet();
  if (!dataSet || !dataSet->Active()) return;
  const std::size_t all = dataSet->VisibleRecords(-1).size();
  if (Arranged() || dataSet->State() != DataSetState::Browse)
    Reload();
  else
    ShowMore(all);
}

std::vector<DataSetModel::Row> DataSetModel::Arrange(std::vector<Row> records) const {
  struct Keyed {
    Variant value;
    QString text;
    Row row;
  };
  // Reads each key once before sorting, so comparisons never go back to the dataset. The rows are
  // moved out of records, which must be refilled or dropped afterwards. A row that Cell cannot
  // read keeps a null value and empty text.
  const auto orderBy = [&](int column) {
    std::vector<Keyed> keyed;
    keyed.reserve(records.size());
    for (Row& row : records) {
      Keyed key{{}, {}, std::move(row)};
      Cell(key.row, column, &key.value, &key.text);
      keyed.push_back(std::move(key));
    }
    // Stability matters when both settings are on: grouping runs after sorting, so rows with equal
    // group values keep the sorted order inside their group.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return VariantLess(a.value, b.value); });
    return keyed;
  };
  if (sortColumn_ >= 0 && sortColumn_ < columnCount() && sortOrder_ != SortOrder::None) {
    std::vector<Keyed> keyed = orderBy(sortColumn_);
    records.clear();
    for (Keyed& key : keyed) records.push_back(std::move(key.row));
    // Reversing the list also reverses ties: equal rows A, B come out as B, A.
    if (sortOrder_ == SortOrder::Descending) std::reverse(records.begin(), records.end());
  }
  if (groupColumn_ < 0 || groupColumn_ >= columnCount()) return records;
  const QString title = headerData(groupColumn_, Qt::Horizontal, Qt::DisplayRole).toString();
  std::vector<Row> grouped;
  std::vector<Keyed> keyed = orderBy(groupColumn_);
  for (std::size_t index = 0; index < keyed.size(); ++index) {
    // Rows are ordered by value but split by displayed text, so neighbouring values such as 1.001
    // and 1.004 share one header if both display as 1.00.
    if (index == 0 || keyed[index].text != keyed[index - 1].text) {
      Row header;
      // The separator keeps the title non-empty even for a blank value, and IsGroupRow recognises
      // headers by exactly that.
      header.group = title + ": " + keyed[index].text;
      grouped.push_back(header);
    }
    grouped.push_back(std::move(keyed[index].row));
  }
  return grouped;
}

void DataSetModel::Sort(int column, SortOrder order) {
  // The new settings must be stored first, because RecordsToShow and Arrange read them.
  // SortOrder::None brings back the dataset's own order.
  sortColumn_ = column;
  sortOrder_ = order;
  beginResetModel();
  rows_ = Arrange(RecordsToShow());
  endResetModel();
}

SortOrder DataSetModel::SortOrderOf(int column) const {
  return column == sortColumn_ ? sortOrder_ : SortOrder::None;
}

void DataSetModel::GroupBy(int column) {
  groupColumn_ = column;
  beginResetModel();
  rows_ = Arrange(RecordsToShow());
  endResetModel();
}

bool DataSetModel::IsGroupRow(int row) const {
  return row >= 0 && row < rowCount() && !rows_[static_cast<std::size_t>(row)].group.isEmpty();
}

int DataSetModel::CurrentRow() const {
  const dataset::DataSet* dataSet = DataSet();
  if (!dataSet || !dataSet->Active()) return -1;
  // During an insert the empty bookmark is searched for, which is what the inserted row carries.
  // Group headers carry it too, so the loop has to skip them.
  const dataset::Bookmark current =
      dataSet->State() == DataSetState::Insert ? dataset::Bookmark{} : dataSet->GetBookmark();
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
  // An id of 0 covers headers, rows out of range and the row being inserted. For the last, staying
  // put is right: the dataset is already on that record. Staying also avoids scroll events when
  // the record is current already.
  if (!dataSet || target.id == 0 || dataSet->GetBookmark() == target || !dataSet->BookmarkValid(target)) return;
  dataSet->GotoBookmark(target);
}

// A record read only when its row was shown may be gone (another user
// deleted it): its row goes, the rows around it stay where they are.
void DataSetModel::DropGoneRows() {
  // Cleared first, so that a row found gone from now on can queue another pass.
  dropping_ = false;
  dataset::DataSet* dataSet = DataSet();
  if (!dataSet || !dataSet->Active() || Arranged()) return;
  std::unordered_set<std::uint64_t> visible;
  for (const dataset::Bookmark bookmark : dataSet->VisibleRecords(0)) visible.insert(bookmark.id);
  // Goes from the end so that a removal does not shift rows still to be checked. Id 0, the row
  // being inserted, is kept.
  for (int row = rowCount() - 1; row >= 0; --row) {
    const std::uint64_t id = rows_[static_cast<std::size_t>(row)].bookmark.id;
    if (id == 0 || visible.count(id)) continue;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
  }
}

// Every record is a row while a column has a footer (see Arranged).
QString DataSetModel::FooterText(int column) const {
  // at() throws for a column out of range.
  const GridColumn& grid = columns_.at(static_cast<std::size_t>(column));
  if (grid.Footer == FooterKind::None) return {};
  double total = 0;
  for (const Row& row : rows_) {
    Variant value;
    if (!row.group.isEmpty() || !Cell(row, column, &value, nullptr)) continue;
    // A count takes in every readable record, whatever its value. For the other kinds, one value
    // that Summand cannot turn into a number blanks the whole footer instead of showing a partial
    // total.
    if (grid.Footer == FooterKind::Count)
      total += 1;
    else if (const std::optional<double> summand = Summand(value))
      total += *summand;
    else
      return {};
  }
  const QString format = !grid.FooterFormat.isEmpty() ? grid.FooterFormat
                         : grid.Footer == FooterKind::Count ? QString(",0")
                                                            : QString(",0.00");
  return QString::fromStdString(dataset::FormatFloat(format.toStdString(), total));
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
  // Qt asks for the children of a cell by passing a valid parent; a table has none.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

bool DataSetModel::Checked(const Variant& value, int column) const {
  const QString text = QString::fromStdString(value.IsNull() ? std::string() : value.AsText());
  // A null or empty value is never checked, even if ValueChecked is empty too. Case is ignored, so
  // "y" matches "Y".
  return !text.isEmpty() &&
         text.compare(columns_[static_cast<std::size_t>(column)].ValueChecked, Qt::CaseInsensitive) == 0;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  const GridColumn& column = columns_[static_cast<std::size_t>(index.column())];
  if (!row.group.isEmpty()) {
    if (role == Qt::DisplayRole && index.column() == 0) return row.group;
    if (role == Qt::FontRole) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    return {};
  }
  // Other roles leave before Cell, which saves reading the record for each of the many roles a
  // view asks about.
  if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::CheckStateRole &&
      role != Qt::TextAlignmentRole)
    return {};
  Variant value;
  QString text;
  if (!Cell(row, index.column(), &value, &text)) {
    auto* self = const_cast<DataSetModel*>(this);
    // The view may be painting, so the row cannot be removed here; the removal is queued. The flag
    // lets ten failing cells queue one pass, not ten. With self as context, Qt discards the call
    // if the model is destroyed first.
    if (!std::exchange(dropping_, true)) QMetaObject::invokeMethod(self, [self] { self->DropGoneRows(); }, Qt::QueuedConnection);
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
      return column.CheckBox ? QVariant() : QVariant(text);
    case Qt::EditRole: {
      const dataset::Field* field = FieldOf(index.column());
      // The editor starts from the field's own text for the value, which may differ from the
      // display text. Nulls, blobs and columns without a field fall back to the display text.
      return field && !value.IsNull() && field->DataType() != dataset::FieldType::Blob
                 ? QString::fromStdString(field->TextOf(value))
                 : text;
    }
    case Qt::CheckStateRole:
      if (!column.CheckBox) return {};
      return Checked(value, index.column()) ? Qt::Checked : Qt::Unchecked;
    default:
      // Only the alignment role gets this far, given the filter above.
      return value.IsNumber() ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
  }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount()) return {};
  const GridColumn& column = columns_[static_cast<std::size_t>(section)];
  if (!column.Title.isEmpty()) return column.Title;
  const dataset::Field* field = FieldOf(section);
  // While no field can be found, as with a closed dataset, the field name serves as the title.
  return field ? QString::fromStdString(field->DisplayLabel()) : column.FieldName;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Enabled but not selectable, so a group title never becomes part of a selection of records.
  if (IsGroupRow(index.row())) return Qt::ItemIsEnabled;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const GridColumn& column = columns_[static_cast<std::size_t>(index.column())];
  const dataset::Field* field = FieldOf(index.column());
  if (readOnly_ || column.ReadOnly || !field || field->ReadOnly || field->Kind() != dataset::FieldKind::Data)
    return flags;
  // A check box column is not editable as text, so no editor opens on it; setData relies on the
  // same distinction to choose the role it accepts.
  return flags | (column.CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

// As the user would: the dataset goes to the record and into edit, and the
// field takes the value; a refusal is shown and the cell keeps its value.
bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
  const GridColumn& column = columns_[static_cast<std::size_t>(index.column())];
  if (role != (column.CheckBox ? Qt::CheckStateRole : Qt::EditRole)) return false;
  const int row = index.row();
  const int fieldColumn = index.column();
  // The text is worked out before the dataset moves. MoveTo can set off a Reload that rebuilds
  // generated columns, which would leave the column reference dangling; for the same reason the
  // lambda takes plain indexes and looks the field up again.
  const QString text = column.CheckBox
                           ? (value.toInt() == Qt::Checked ? column.ValueChecked : column.ValueUnchecked)
                           : value.toString();
  return dataset::DispatchEvent([&] {
    MoveTo(row);
    dataset::DataSet* dataSet = DataSet();
    // In Edit or Insert state the value joins the changes already under way.
    if (dataSet->State() == DataSetState::Browse) dataSet->Edit();
    WriteTyped(*FieldOf(fieldColumn), text);
  });
}

}  // namespace duvka::ui
