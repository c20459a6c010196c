/*
 * Turns the records of a view into table rows and nests further tables under expanded records.
 * Build makes the rows and gives them to the model, then sets columns and spans, places the detail
 * tables and follows the current record; the later steps read the model, so the order matters. A
 * detail table runs the same Build in its constructor, one level down, with the chain of master
 * records above it. The band and footer strips take their positions from the header and lie in the
 * margins of the viewport.
 */
#include "platform/ui/grid/ViewTable.h"

#include <QHeaderView>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/application/Keyboard.h"
#include "platform/ui/grid/ColumnWidth.h"
#include "platform/ui/grid/ViewModel.h"

// What a table shows: its rows, columns, bands, footer and detail tables;
// its rows and the current record in ViewTableRows.cpp, what the user does
// in it in ViewTableInput.cpp.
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
    // Section positions count from the viewport's left edge; x0 turns them into the strip's own
    // coordinates.
    const int x0 = table_->viewport()->x() - x();
    if (!bands_) {
      for (int column = 1; column < table_->model()->columnCount(); ++column) {
        if (table_->isColumnHidden(column)) continue;
        const QRect cell(x0 + header->sectionViewportPosition(column), 0, header->sectionSize(column), height());
        // The totals are worked out during painting, from the records the view has at that moment.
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
        // The band spans its shown columns: one at 100, 60 wide, and one at 160, 40 wide, give 100
        // to 200.
        const int start = header->sectionViewportPosition(column);
        left = left < 0 ? start : std::min(left, start);
        right = std::max(right, start + header->sectionSize(column));
      }
      if (left < 0) continue;
      const QRect cell(x0 + left, 0, right - left, height());
      // A one-pixel outline is drawn one pixel beyond the rectangle's size, hence the -1.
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

// masters is the chain of records from the outermost view down to the one this table stands under;
// it is empty for a table at the top. MasterKey reads its last entry.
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
  // A retired table gets here after Retire has already unregistered it, so the view has to accept
  // the second call.
  view_->UnregisterTable(this);
}

void ViewTable::Retire() {
  // Inner tables go first, while they can still be found through the model. The widgets are not
  // deleted here, only disabled and taken off the view's list.
  for (ViewTable* detail : DetailTables()) detail->Retire();
  view_->UnregisterTable(this);
  retired_ = true;
  setEnabled(false);
}

dataset::Variant ViewTable::MasterKey() const {
  // The key is null at the top level and also when the master record has gone. RecordsOf then
  // gives all records to a view without a master and none to a detail view.
  if (masters_.empty() || !masters_.back().IsValid()) return {};
  return masters_.back().Value(view_->MasterKeyField());
}

void ViewTable::Build() {
  std::vector<ModelRow> rows;
  const bool hasDetails = !view_->Details().empty();
  // Each list gets one entry for every view column, even if the field is unknown, because the
  // model reads them all by the same column index.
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
  // One detail view may be open under several masters, so a record being inserted shows only where
  // its key fits. Under masters 10 and 11, a new record with detail key 11 belongs to the second
  // table. A null on either side fits nowhere.
  const bool mine = inserting && (!view_->Master() || [&] {
    const dataset::Variant key = view_->ValueOf(*inserting, view_->DetailKeyField());
    const dataset::Variant master = MasterKey();
    return !key.IsNull() && !master.IsNull() && key.AsText() == master.AsText();
  }());
  if (view_->OptionsView.NewItemRow && view_->CanInsert()) {
    // An empty ModelRow is what makes the model show its hint and ApplyColumns span the row.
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
      // The detail row comes right after its record and carries the same bookmark, from which
      // PlaceDetails makes the master for the tables inside.
      ModelRow detail;
      detail.kind = RowKind::Detail;
      detail.bookmark = record->bookmark;
      rows.push_back(detail);
    }
  };
  bool groupFooters = false;
  // With the option off the loop does not run at all. With it on, one summary placed in group
  // footers is enough to give open groups a footer row.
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
      // Several summaries of one field share the cell, parted by a space. A column without any
      // still adds an empty text, so the entries stay in step with the columns.
      row.texts << texts.join(' ');
    }
    rows.push_back(row);
  };
  view_->WalkGroups(view_->RecordsOf(MasterKey()), visitor);
  // An insert begun elsewhere than in the new-item row shows as the last row, after all groups.
  // One begun there is already shown at the top, so the test prevents a second copy.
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
  // Column 0 holds the expand buttons and is needed only where records or groups can open.
  setColumnHidden(0, view_->Details().empty() && !grouped);
  setColumnWidth(0, 18);
  for (int index = 0; index < view_->ColumnCount(); ++index) {
    const ViewColumn* column = view_->Column(index);
    // A grouping column is hidden even when Visible() is true.
    setColumnHidden(index + 1, !column->Visible() || column->GroupIndex() >= 0);
    setColumnWidth(index + 1, ColumnWidth(*horizontalHeader(), index + 1, column->Width()));
  }
  if (view_->OptionsView.ColumnAutoWidth) {
    for (int column = 1; column < model_->columnCount(); ++column)
      horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
  }
  // Spans go by row number, and after a rebuild the same number may be another kind of row.
  clearSpans();
  const int columns = model_->columnCount();
  for (int row = 0; row < model_->rowCount(); ++row) {
    const ModelRow* shown = model_->At(row);
    const bool spanned = shown->kind == RowKind::Group || shown->kind == RowKind::Detail ||
                         (shown->kind == RowKind::NewItem && shown->texts.isEmpty());
    // The span leaves out column 0, so the expand button stays its own cell. With 5 model columns
    // it covers 4; with 2 there is nothing to join.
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
    // Each detail row gets its own copy of the chain, with its record added at the end.
    std::vector<GridRecord> masters = masters_;
    masters.emplace_back(view_, shown->bookmark);
    // The 4 is the layout's upper and lower margin, and each table adds its height and 2 for
    // spacing: tables of 100 and 60 give 4 + 102 + 62 = 168.
    int height = 4;
    for (GridView* detail : view_->Details()) {
      auto* table = new ViewTable(site, detail, masters);
      table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      // The constructor has already built the table with its own details, so the height counts the
      // nested levels. With both scroll bars off, the table must be tall enough to show all its
      // rows.
      table->setFixedHeight(table->ContentHeight());
      layout->addWidget(table);
      height += table->ContentHeight() + 2;
    }
    // The table takes ownership of the site, and the detail tables are its children. DetailTables
    // looks for them in this same column.
    setIndexWidget(model_->index(row, 1), site);
    setRowHeight(row, height);
  }
}

void ViewTable::Collect(std::vector<ViewTable*>& tables) {
  // A table comes before its details, and those follow from top to bottom.
  tables.push_back(this);
  for (ViewTable* detail : DetailTables()) detail->Collect(tables);
}

std::vector<ViewTable*> ViewTable::DetailTables() const {
  std::vector<ViewTable*> tables;
  for (int row = 0; row < model_->rowCount(); ++row) {
    QWidget* site = indexWidget(model_->index(row, 1));
    if (!site) continue;
    // Only direct children are taken: deeper tables sit in sites of their own and are found by the
    // table that holds them.
    for (ViewTable* table : site->findChildren<ViewTable*>(QString(), Qt::FindDirectChildrenOnly)) tables.push_back(table);
  }
  return tables;
}

int ViewTable::ContentHeight() const {
  // Header, frame, strips and shown rows add up: a header of 24, a frame of 1 and three rows of 20
  // give 24 + 2 + 60 = 86.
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
  // isVisibleTo asks whether the strip would show if the table did, so the margins are right
  // before the window opens.
  const int bands = bands_->isVisibleTo(this) ? StripHeight(this) : 0;
  const int footer = footer_->isVisibleTo(this) ? StripHeight(this) : 0;
  const int header = horizontalHeader()->isVisibleTo(this) ? horizontalHeader()->sizeHint().height() : 0;
  const QMargins margins = viewportMargins();
  // Setting margins lays the table out again, which leads back here through updateGeometries. The
  // comparison ends that round once the margins fit.
  if (margins.top() != header + bands || margins.bottom() != footer)
    setViewportMargins(margins.left(), header + bands, margins.right(), footer);
  const QRect area = viewport()->geometry();
  // From the top come bands, titles, then rows. With bands of 22 and titles of 24 the viewport
  // starts at 46, the bands at 0 and the titles at 22.
  bands_->setGeometry(area.left(), area.top() - header - bands, area.width(), bands);
  horizontalHeader()->setGeometry(area.left(), area.top() - header, area.width(), header);
  // QRect's bottom() is the last row of pixels inside, so the footer starts one below it.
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
  // Only the records under this table's master count, so two tables of one detail view show
  // different totals. A record still being inserted is not added.
  std::vector<const GridView::CachedRecord*> records = view_->RecordsOf(MasterKey());
  for (int item = 0; item < view_->FooterSummaryCount(); ++item) {
    const SummaryItem& summary = view_->FooterSummaryItem(item);
    if (summary.FieldName.compare(column->FieldName(), Qt::CaseInsensitive) == 0)
      texts << view_->SummaryText(summary, records);
  }
  return texts.join(' ');
}

}  // namespace duvka::ui
