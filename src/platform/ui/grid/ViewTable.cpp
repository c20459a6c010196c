#include "platform/ui/grid/ViewTable.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/application/Keyboard.h"
#include "platform/ui/grid/ColumnWidth.h"
#include "platform/ui/grid/GridFrame.h"
#include "platform/ui/grid/ViewModel.h"

namespace duvka::ui {
namespace {

// A strip painted under (footer) or over (bands) the columns of a table.
class ColumnStrip : public QWidget {
 public:
  ColumnStrip(ViewTable* table, bool bands) : QWidget(table), table_(table), bands_(bands) {
    setObjectName(bands ? "Bands" : "Footer");
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setPen(palette().mid().color());
    painter.drawLine(rect().topLeft(), rect().topRight());
    painter.setPen(palette().buttonText().color());
    QHeaderView* header = table_->horizontalHeader();
    const int x0 = table_->viewport()->x() - x();
    if (!bands_) {
      for (int column = 1; column < table_->model()->columnCount(); ++column) {
        if (table_->isColumnHidden(column)) continue;
        const QRect cell(x0 + header->sectionViewportPosition(column), 0, header->sectionSize(column), height());
        painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, table_->FooterText(column));
      }
      return;
    }
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    GridView* view = table_->View();
    for (int band = 0; band < view->Bands.size(); ++band) {
      int left = -1;
      int right = -1;
      for (int index = 0; index < view->ColumnCount(); ++index) {
        const int column = index + 1;
        if (view->Column(index)->Band != band || table_->isColumnHidden(column)) continue;
        const int start = header->sectionViewportPosition(column);
        left = left < 0 ? start : std::min(left, start);
        right = std::max(right, start + header->sectionSize(column));
      }
      if (left < 0) continue;
      const QRect cell(x0 + left, 0, right - left, height());
      painter.drawRect(cell.adjusted(0, 0, -1, -1));
      painter.drawText(cell, Qt::AlignCenter, view->Bands[band]);
    }
  }

 private:
  ViewTable* table_;
  bool bands_;
};

int StripHeight(const QWidget* widget) { return widget->fontMetrics().height() + 8; }

}  // namespace

ViewTable::ViewTable(QWidget* parent, GridView* view, std::vector<GridRecord> masters)
    : QTableView(parent),
      view_(view),
      masters_(std::move(masters)),
      model_(new ViewModel(this, this, view)),
      bands_(new ColumnStrip(this, true)),
      footer_(new ColumnStrip(this, false)) {
  setObjectName(view->objectName());
  // Enter and Tab are this table's own (the form's next-field rule leaves it alone).
  setProperty(kOwnEnterKey, true);
  setModel(model_);
  setItemDelegate(new CellDelegate(this, this));
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  QFont bold = horizontalHeader()->font();
  bold.setBold(true);
  horizontalHeader()->setFont(bold);
  horizontalHeader()->setHighlightSections(false);
  // The last column takes what is left, so detail levels get the grid's width.
  horizontalHeader()->setStretchLastSection(true);
  view_->RegisterTable(this, this);
  Build();
}

ViewTable::~ViewTable() {
  // An editor still open is destroyed with the viewport, after this table
  // stopped being one.
  static_cast<CellDelegate*>(itemDelegate())->Detach();
  view_->UnregisterTable(this);
}

void ViewTable::Retire() {
  for (ViewTable* detail : DetailTables()) detail->Retire();
  view_->UnregisterTable(this);
  retired_ = true;
  setEnabled(false);
}

dataset::Variant ViewTable::MasterKey() const {
  if (masters_.empty() || !masters_.back().IsValid()) return {};
  return masters_.back().Value(view_->MasterKeyField());
}

void ViewTable::Build() {
  std::vector<ModelRow> rows;
  const bool hasDetails = !view_->Details().empty();
  auto rowOf = [&](const GridView::CachedRecord& record) {
    ModelRow row;
    row.bookmark = record.bookmark;
    for (int index = 0; index < view_->ColumnCount(); ++index) {
      const ViewColumn* column = view_->Column(index);
      row.texts << view_->TextOf(record, column);
      const int field = view_->FieldIndex(column->FieldName());
      row.editTexts << (field >= 0 ? record.editTexts.value(field) : QString());
      row.values.push_back(view_->ValueOf(record, column->FieldName()));
    }
    return row;
  };
  const GridView::CachedRecord* inserting = view_->Inserting();
  const bool mine = inserting && (!view_->Master() || [&] {
    const dataset::Variant key = view_->ValueOf(*inserting, view_->DetailKeyField());
    const dataset::Variant master = MasterKey();
    return !key.IsNull() && !master.IsNull() && key.AsText() == master.AsText();
  }());
  if (view_->OptionsView.NewItemRow && view_->CanInsert()) {
    ModelRow row = view_->InsertingFromNewItemRow() && mine ? rowOf(*inserting) : ModelRow{};
    row.kind = RowKind::NewItem;
    row.bookmark = {};
    rows.push_back(row);
  }
  GridView::GroupVisitor visitor;
  visitor.Group = [&](const GridGroup& group, const QString& key, const std::vector<const GridView::CachedRecord*>&) {
    ModelRow row;
    row.kind = RowKind::Group;
    row.text = QString(group.Level * 4, ' ') + group.Text;
    row.groupKey = key;
    row.expanded = group.Expanded;
    row.expandable = true;
    rows.push_back(row);
  };
  visitor.Records = [&](const std::vector<const GridView::CachedRecord*>& records) {
    for (const GridView::CachedRecord* record : records) {
      ModelRow row = rowOf(*record);
      row.expandable = hasDetails;
      row.expanded = hasDetails && view_->IsExpanded(*record);
      rows.push_back(row);
      if (!row.expanded) continue;
      ModelRow detail;
      detail.kind = RowKind::Detail;
      detail.bookmark = record->bookmark;
      rows.push_back(detail);
    }
  };
  bool groupFooters = false;
  for (int item = 0; view_->OptionsView.GroupFooters && item < view_->GroupSummaryCount(); ++item)
    groupFooters = groupFooters || view_->GroupSummaryItem(item).Position == SummaryPosition::GroupFooter;
  visitor.GroupEnd = [&](const GridGroup& group, const QString&,
                         const std::vector<const GridView::CachedRecord*>& members) {
    if (!groupFooters || !group.Expanded) return;
    ModelRow row;
    row.kind = RowKind::GroupFooter;
    for (int index = 0; index < view_->ColumnCount(); ++index) {
      QStringList texts;
      for (int item = 0; item < view_->GroupSummaryCount(); ++item) {
        const SummaryItem* summary = &view_->GroupSummaryItem(item);
        if (summary->Position == SummaryPosition::GroupFooter &&
            summary->FieldName.compare(view_->Column(index)->FieldName(), Qt::CaseInsensitive) == 0)
          texts << view_->SummaryText(*summary, members);
      }
      row.texts << texts.join(' ');
    }
    rows.push_back(row);
  };
  view_->WalkGroups(view_->RecordsOf(MasterKey()), visitor);
  if (mine && !view_->InsertingFromNewItemRow()) {
    ModelRow row = rowOf(*inserting);
    row.bookmark = {};
    rows.push_back(row);
  }
  model_->SetRows(std::move(rows));
  ApplyColumns();
  PlaceDetails();
  FollowCurrent();
}

void ViewTable::ApplyColumns() {
  // Without the view's own Enter and Tab, Tab leaves the grid.
  setTabKeyNavigation(view_->OptionsBehavior.GoToNextCellOnEnter);
  const bool multi = view_->OptionsSelection.MultiSelect;
  setSelectionBehavior(multi ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  const bool grouped = !view_->GroupingColumns().empty();
  setColumnHidden(0, view_->Details().empty() && !grouped);
  setColumnWidth(0, 18);
  for (int index = 0; index < view_->ColumnCount(); ++index) {
    const ViewColumn* column = view_->Column(index);
    setColumnHidden(index + 1, !column->Visible() || column->GroupIndex() >= 0);
    setColumnWidth(index + 1, ColumnWidth(*horizontalHeader(), index + 1, column->Width()));
  }
  if (view_->OptionsView.ColumnAutoWidth) {
    for (int column = 1; column < model_->columnCount(); ++column)
      horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
  }
  clearSpans();
  const int columns = model_->columnCount();
  for (int row = 0; row < model_->rowCount(); ++row) {
    const ModelRow* shown = model_->At(row);
    const bool spanned = shown->kind == RowKind::Group || shown->kind == RowKind::Detail ||
                         (shown->kind == RowKind::NewItem && shown->texts.isEmpty());
    if (spanned && columns > 2) setSpan(row, 1, 1, columns - 1);
  }
  bands_->setVisible(!view_->Bands.isEmpty());
  footer_->setVisible(view_->OptionsView.Footer);
  PlaceMargins();
}

void ViewTable::PlaceDetails() {
  for (int row = 0; row < model_->rowCount(); ++row) {
    const ModelRow* shown = model_->At(row);
    if (shown->kind != RowKind::Detail) continue;
    auto* site = new QWidget(this);
    site->setObjectName("DetailSite");
    auto* layout = new QVBoxLayout(site);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(2);
    std::vector<GridRecord> masters = masters_;
    masters.emplace_back(view_, shown->bookmark);
    int height = 4;
    for (GridView* detail : view_->Details()) {
      auto* table = new ViewTable(site, detail, masters);
      table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      table->setFixedHeight(table->ContentHeight());
      layout->addWidget(table);
      height += table->ContentHeight() + 2;
    }
    setIndexWidget(model_->index(row, 1), site);
    setRowHeight(row, height);
  }
}

void ViewTable::Collect(std::vector<ViewTable*>& tables) {
  tables.push_back(this);
  for (ViewTable* detail : DetailTables()) detail->Collect(tables);
}

std::vector<ViewTable*> ViewTable::DetailTables() const {
  std::vector<ViewTable*> tables;
  for (int row = 0; row < model_->rowCount(); ++row) {
    QWidget* site = indexWidget(model_->index(row, 1));
    if (!site) continue;
    for (ViewTable* table : site->findChildren<ViewTable*>(QString(), Qt::FindDirectChildrenOnly)) tables.push_back(table);
  }
  return tables;
}

int ViewTable::ContentHeight() const {
  int height = horizontalHeader()->sizeHint().height() + 2 * frameWidth();
  if (!view_->Bands.isEmpty()) height += StripHeight(this);
  if (view_->OptionsView.Footer) height += StripHeight(this);
  for (int row = 0; row < model_->rowCount(); ++row)
    if (!isRowHidden(row)) height += rowHeight(row);
  return std::max(height, horizontalHeader()->sizeHint().height() + rowHeight(0) + 2 * frameWidth());
}

void ViewTable::updateGeometries() {
  QTableView::updateGeometries();
  PlaceMargins();
}

// The bands lie in a margin over the column titles and the footer in one
// under the rows (the table sets its margins anew at every layout).
void ViewTable::PlaceMargins() {
  const int bands = bands_->isVisibleTo(this) ? StripHeight(this) : 0;
  const int footer = footer_->isVisibleTo(this) ? StripHeight(this) : 0;
  const int header = horizontalHeader()->isVisibleTo(this) ? horizontalHeader()->sizeHint().height() : 0;
  const QMargins margins = viewportMargins();
  if (margins.top() != header + bands || margins.bottom() != footer)
    setViewportMargins(margins.left(), header + bands, margins.right(), footer);
  const QRect area = viewport()->geometry();
  bands_->setGeometry(area.left(), area.top() - header - bands, area.width(), bands);
  horizontalHeader()->setGeometry(area.left(), area.top() - header, area.width(), header);
  footer_->setGeometry(area.left(), area.bottom() + 1, area.width(), footer);
  bands_->raise();
  footer_->raise();
  bands_->update();
  footer_->update();
}

QString ViewTable::FooterText(int modelColumn) const {
  const ViewColumn* column = ColumnAt(modelColumn);
  if (!column) return {};
  QStringList texts;
  std::vector<const GridView::CachedRecord*> records = view_->RecordsOf(MasterKey());
  for (int item = 0; item < view_->FooterSummaryCount(); ++item) {
    const SummaryItem& summary = view_->FooterSummaryItem(item);
    if (summary.FieldName.compare(column->FieldName(), Qt::CaseInsensitive) == 0)
      texts << view_->SummaryText(summary, records);
  }
  return texts.join(' ');
}

// --- rows and records ---

int ViewTable::RowOf(dataset::Bookmark record) const {
  for (int row = 0; row < model_->rowCount(); ++row) {
    const ModelRow* shown = model_->At(row);
    if (shown->kind == RowKind::Data && shown->bookmark == record) return row;
  }
  return -1;
}

dataset::Bookmark ViewTable::RecordAt(int row) const {
  const ModelRow* shown = model_->At(row);
  return shown && shown->kind == RowKind::Data ? shown->bookmark : dataset::Bookmark{};
}

int ViewTable::CurrentRecordRow() const {
  const dataset::DataSet* dataSet = view_->DataSet();
  if (!dataSet || !dataSet->Active()) return -1;
  if (dataSet->State() != dataset::DataSetState::Insert) return RowOf(dataSet->GetBookmark());
  for (int row = 0; row < model_->rowCount(); ++row)
    if (IsTypedRow(row) && !model_->At(row)->texts.isEmpty()) return row;
  return -1;
}

bool ViewTable::IsNewItemRow(int row) const {
  const ModelRow* shown = model_->At(row);
  return shown && shown->kind == RowKind::NewItem;
}

int ViewTable::ColumnOf(const ViewColumn* column) const {
  const int index = view_->IndexOf(column);
  return index < 0 ? -1 : index + 1;
}

const ViewColumn* ViewTable::ColumnAt(int modelColumn) const { return model_->ColumnAt(modelColumn); }

std::vector<GridRecord> ViewTable::SelectedRecords() const {
  QModelIndexList rows = selectionModel()->selectedRows();
  if (rows.isEmpty())
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) rows << index;
  std::vector<int> numbers;
  for (const QModelIndex& index : rows) numbers.push_back(index.row());
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  std::vector<GridRecord> records;
  for (int row : numbers)
    if (const dataset::Bookmark record = RecordAt(row); record.id != 0) records.emplace_back(view_, record);
  if (records.empty() && currentIndex().isValid())
    if (const dataset::Bookmark record = RecordAt(currentIndex().row()); record.id != 0)
      records.emplace_back(view_, record);
  return records;
}

// The row of the dataset's current record is selected (the row being typed
// in while a record is inserted here), unless the grid's focus is in another
// part of this view.
void ViewTable::FollowCurrent() {
  const int row = CurrentRecordRow();
  if (row < 0 || (currentIndex().isValid() && currentIndex().row() == row)) return;
  const int column = currentIndex().isValid() ? currentIndex().column() : 1;
  FocusCell(row, column);
}

void ViewTable::FocusCell(int row, int column) {
  int target = std::max(column, 1);
  while (target < model_->columnCount() && isColumnHidden(target)) ++target;
  if (target >= model_->columnCount()) target = 1;
  const auto command = selectionMode() == QAbstractItemView::SingleSelection ? QItemSelectionModel::ClearAndSelect
                                                                             : QItemSelectionModel::NoUpdate;
  following_ = true;
  selectionModel()->setCurrentIndex(model_->index(row, target), command);
  following_ = false;
}

// A handler's message runs an event loop that may rebuild the grid: the
// table that called it is then retired or gone, and does nothing more.
bool ViewTable::Standing(const QPointer<ViewTable>& table) { return table && !table->retired_; }

// What the handlers need is read before they run: they may show a message
// or reopen the dataset.
void ViewTable::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  footer_->update();
  if (following_ || retired_ || !current.isValid() || (previous.isValid() && current.row() == previous.row())) return;
  const ModelRow* shown = model_->At(current.row());
  const RowKind kind = shown->kind;
  const dataset::Bookmark record = shown->bookmark;
  const int previousRow = previous.isValid() ? previous.row() : -1;
  const int previousColumn = previous.column();
  dataset::DataSet* dataSet = view_->DataSet();
  const QPointer<ViewTable> self(this);
  bool moved = true;
  if (kind == RowKind::Data && record.id != 0) {
    moved = view_->FocusRecord(record, masters_);
  } else if (kind != RowKind::NewItem && dataSet && dataSet->Active() &&
             dataSet->State() == dataset::DataSetState::Insert && view_->InsertingFromNewItemRow()) {
    moved = dataset::DispatchEvent([dataSet] { dataSet->CheckBrowseMode(); });
  }
  if (!moved && Standing(self) && previousRow >= 0 && previousRow < model_->rowCount())
    FocusCell(previousRow, previousColumn);
}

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
