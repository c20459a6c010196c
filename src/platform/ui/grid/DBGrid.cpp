/*
 * Shows a dataset as a table and keeps the selected row and the dataset's current record in step
 * in both directions. A move by the user goes through currentChanged to the model, and a move of
 * the dataset comes back through FollowDataSet, with following_ keeping one from setting off the
 * other. Each model reset applies the column settings again and then restores the selection. The
 * footer is a separate child widget lying in a margin reserved under the rows.
 */
#include "platform/ui/grid/DBGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/SuiteTexts.h"
#include "platform/ui/dataaware/FieldInput.h"
#include "platform/ui/grid/ColumnWidth.h"

namespace duvka::ui {
namespace {

// A cell's editor takes only what the cell's field can hold.
class FieldDelegate : public QStyledItemDelegate {
 public:
  FieldDelegate(QObject* parent, const DataSetModel* model) : QStyledItemDelegate(parent), model_(model) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Only a line edit is limited; any other editor Qt creates for the value's type is used as it
    // is.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) LimitTyping(*line, model_->FieldOf(index.column()));
    return editor;
  }

 private:
  const DataSetModel* model_;
};

// The footer row under the columns, painted from the grid's footer texts.
class GridFooter : public QWidget {
 public:
  explicit GridFooter(DBGrid* grid) : QWidget(grid), grid_(grid) { setObjectName("Footer"); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    QHeaderView* header = grid_->horizontalHeader();
    for (int column = 0; column < grid_->ColumnCount(); ++column) {
      if (grid_->isColumnHidden(column)) continue;
      // The position comes from the header, so the text stays under its column when the grid is
      // scrolled sideways or columns are reordered. A column 80 pixels wide leaves 74 for the
      // text.
      const QRect cell(header->sectionViewportPosition(column), 0, header->sectionSize(column), height());
      painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, grid_->FooterText(column));
    }
  }

 private:
  DBGrid* grid_;
};

}  // namespace

DBGrid::DBGrid(QWidget* parent, const QString& name)
    : QTableView(parent), model_(new DataSetModel(this)), footer_(new GridFooter(this)) {
  setObjectName(name);
  setModel(model_);
  setItemDelegate(new FieldDelegate(this, model_));
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  QFont bold = horizontalHeader()->font();
  bold.setBold(true);
  horizontalHeader()->setFont(bold);
  horizontalHeader()->setSectionsClickable(true);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  footer_->hide();
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { TitleClicked(column); });
  connect(this, &QAbstractItemView::doubleClicked, this, [this] {
    if (OnDblClick) dataset::DispatchEvent(OnDblClick);
  });
  model_->OnScrolled = [this] { FollowDataSet(); };
  // Connected after setModel, so the view's own handling of the reset has run by now. That
  // handling drops the current index, which FollowDataSet then sets again.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    ApplyColumnSettings();
    FollowDataSet();
  });
}

void DBGrid::SetDataSource(DataSource* source) { model_->SetDataSource(source); }

void DBGrid::SetColumns(std::vector<GridColumn> columns) { model_->SetColumns(std::move(columns)); }

void DBGrid::FitColumnsToRowsShown() {
  const QFontMetrics titles(horizontalHeader()->font());
  const QFontMetrics cells(font());
  for (int column = 0; column < ColumnCount(); ++column) {
    // Titles are measured in the header's bold font and cells in the grid's. A title of 60 pixels
    // asks for 84 and a cell of 90 for 102, so the column becomes 102 wide.
    int widest = titles.horizontalAdvance(model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()) + 24;
    for (int row = 0; row < model_->rowCount(); ++row)
      widest = std::max(widest, cells.horizontalAdvance(model_->index(row, column).data().toString()) + 12);
    // Stored in the column as well, or the next ApplyColumnSettings would go back to the former
    // width.
    model_->Column(column).Width = widest;
    setColumnWidth(column, widest);
  }
}

void DBGrid::ApplyColumnSettings() {
  for (int column = 0; column < ColumnCount(); ++column) {
    const GridColumn& settings = model_->Column(column);
    setColumnHidden(column, !settings.Visible);
    setColumnWidth(column, ColumnWidth(*horizontalHeader(), column, settings.Width));
  }
  // Spans belong to row numbers, and after a reset those rows may be different ones. The old spans
  // go first, then each group row is joined into one cell across the columns; with a single column
  // there is nothing to join.
  clearSpans();
  for (int row = 0; row < model_->rowCount(); ++row)
    if (model_->IsGroupRow(row) && ColumnCount() > 1) setSpan(row, 0, 1, ColumnCount());
  // PlaceFooter reads this visibility to decide on the margin, so it is set first.
  footer_->setVisible(HasFooter());
  PlaceFooter();
  footer_->update();
}

bool DBGrid::HasFooter() const {
  for (int column = 0; column < ColumnCount(); ++column)
    if (model_->Columns()[static_cast<std::size_t>(column)].Footer != FooterKind::None) return true;
  return false;
}

void DBGrid::updateGeometries() {
  QTableView::updateGeometries();
  PlaceFooter();
}

// Qt's own version asks the model for more rows when the horizontal bar reaches its end. The empty
// body prevents that; the columns still scroll, as the scroll area moves its contents separately.
void DBGrid::horizontalScrollbarValueChanged(int) {}

// The footer lies in a margin under the rows (the table sets the margins of
// its headers anew at every layout).
void DBGrid::PlaceFooter() {
  // isVisibleTo tells whether the footer would show once the grid does, so the margin is reserved
  // even before the window appears. A font height of 16 gives 24 pixels.
  const int height = footer_->isVisibleTo(this) ? fontMetrics().height() + 8 : 0;
  const QMargins margins = viewportMargins();
  // Set only when the height differs, since a change of margins makes the view lay itself out
  // again.
  if (margins.bottom() != height) setViewportMargins(margins.left(), margins.top(), margins.right(), height);
  const QRect area = viewport()->geometry();
  footer_->setGeometry(area.left(), area.bottom() + 1, area.width(), fontMetrics().height() + 8);
  footer_->raise();
}

// The selected row follows the dataset's current record.
void DBGrid::FollowDataSet() {
  const int row = model_->CurrentRow();
  // Nothing moves when the dataset has no current row here or when that row is already current.
  if (row < 0 || (currentIndex().isValid() && currentIndex().row() == row)) return;
  // The remembered column may be out of range after the columns change: 5 with three columns
  // becomes 2, and with no columns the result is 0.
  const int column = std::clamp(selectedColumn_, 0, std::max(0, ColumnCount() - 1));
  // Rows the user selected stay selected when the record changes.
  const auto command = selectionMode() == QAbstractItemView::SingleSelection ? QItemSelectionModel::ClearAndSelect
                                                                             : QItemSelectionModel::NoUpdate;
  // Tells currentChanged that the dataset is already on this row and must not be moved again.
  following_ = true;
  selectionModel()->setCurrentIndex(model_->index(row, column), command);
  following_ = false;
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  footer_->update();
  if (current.isValid()) selectedColumn_ = current.column();
  // A move within the same row only changes the selected column, so the dataset stays where it is.
  if (following_ || !current.isValid() || current.row() == previous.row()) return;
  // The refusal's message may have closed the grid's window.
  const QPointer<DBGrid> self(this);
  // When the dataset refuses to move, the selection returns to the record it is still on.
  if (!dataset::DispatchEvent([&] { model_->MoveTo(current.row()); }) && self) FollowDataSet();
}

void DBGrid::SetSelectedIndex(int column) {
  // Remembered first, so that with no row to select yet FollowDataSet can still use this column
  // later.
  selectedColumn_ = column;
  const int row = currentIndex().isValid() ? currentIndex().row() : std::max(0, model_->CurrentRow());
  setCurrentIndex(model_->index(row, column));
}

dataset::Field* DBGrid::SelectedField() const {
  dataset::DataSet* dataSet = model_->DataSet();
  if (!dataSet || SelectedIndex() < 0) return nullptr;
  return dataSet->FindField(model_->Columns()[static_cast<std::size_t>(SelectedIndex())].FieldName.toStdString());
}

void DBGrid::SetMultiSelect(bool multiSelect) {
  setSelectionBehavior(multiSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

std::vector<dataset::Bookmark> DBGrid::SelectedBookmarks() const {
  // Only rows selected across all their columns are reported, in no promised order. Sorting gives
  // the bookmarks the order of the rows on screen, and group rows are left out.
  QModelIndexList rows = selectionModel()->selectedRows();
  std::sort(rows.begin(), rows.end());
  std::vector<dataset::Bookmark> bookmarks;
  for (const QModelIndex& row : rows)
    if (!model_->IsGroupRow(row.row())) bookmarks.push_back(model_->BookmarkOf(row.row()));
  return bookmarks;
}

QString DBGrid::NoDataText() { return SuiteTexts::Text("scxGridNoDataInfoText", "<No data to display>"); }

void DBGrid::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  // The text for an empty grid is drawn over the finished base painting, in the viewport and so
  // below the titles.
  if (model_->rowCount() > 0) return;
  QPainter painter(viewport());
  painter.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop, NoDataText());
}

void DBGrid::TitleClicked(int column) {
  if (SortOnTitleClick) {
    // A column sorted ascending turns to descending; any other column starts ascending.
    const SortOrder order =
        model_->SortOrderOf(column) == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending;
    model_->Sort(column, order);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, order == SortOrder::Ascending ? Qt::AscendingOrder
                                                                               : Qt::DescendingOrder);
  }
  // Runs after the sort, so the handler finds the new order, and runs also when sorting by title
  // is off.
  if (OnTitleClick) dataset::DispatchEvent([&] { OnTitleClick(column); });
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
  const int column = SelectedIndex();
  // On a column with a button F3 is consumed even without a handler; elsewhere it goes on to the
  // table view.
  if (event->key() == Qt::Key_F3 && column >= 0 && Column(column).HasButton) {
    if (OnButtonClick) dataset::DispatchEvent([&] { OnButtonClick(column); });
    return;
  }
  // Ctrl+End goes to the last record: every record is read first.
  if (event->key() == Qt::Key_End && (event->modifiers() & Qt::ControlModifier)) model_->FetchAll();
  QTableView::keyPressEvent(event);
}

}  // namespace duvka::ui
