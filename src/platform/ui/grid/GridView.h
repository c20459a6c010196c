#pragma once
// A view of a grid (`DTVInvoice`, `DTVContainer`): a table of the records of
// its own data source, with columns, options, grouping, summaries and events.
// A view on the grid's first level shows every record; a detail view is tied
// to its master view by key fields and shows, below each expanded master
// record, the records whose detail key equals the master's key.
//
//   GridView* DTVInvoice = cxGrid1->AddView("DTVInvoice", &DS_Invoice);
//   GridView* DTVContainer = cxGrid1->AddView("DTVContainer", &DS_Container, DTVInvoice, "ID_INVOICE", "ID_INVOICE");
//   DTVContainer->AddColumn("DTVContainerNUMERO_CONTAINER", "NUMERO_CONTAINER", "No. Container");
//
// The view keeps its own copy of the records, read whenever the dataset
// changes; summaries are computed from it, so code reads them as soon as the
// dataset is open, shown or not. Focusing a record in the grid moves the
// dataset (and the datasets of the master views) to it; a user's change in a
// cell puts the dataset into edit and writes the field; moving to another
// record posts it.
#include <QColor>
#include <QObject>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/dataset/DataSet.h"
#include "platform/ui/grid/GridFrame.h"
#include "platform/ui/grid/ViewColumn.h"

namespace duvka::ui {

class DataSource;
class GridView;
// The grid's tables (ViewTable.h) are built on the views: a view lists the
// tables that show it and talks to them as its Parts.
class ViewTable;

// A record of a view as the grid shows it. It stays valid while its record
// exists; using it after the record went away raises an error.
class GridRecord {
 public:
  GridRecord() = default;
  GridRecord(GridView* view, dataset::Bookmark bookmark) : view_(view), bookmark_(bookmark) {}

  GridView* View() const { return view_; }
  dataset::Bookmark Bookmark() const { return bookmark_; }
  bool IsValid() const;
  // The record's value in the column (as the grid shows it).
  dataset::Variant Value(const ViewColumn* column) const;
  dataset::Variant Value(const QString& fieldName) const;
  bool Expanded() const;
  // Shows (hides) the record's detail records; `recursive` also expands
  // (collapses) the levels below them.
  void Expand(bool recursive);
  void Collapse(bool recursive);
  bool operator==(const GridRecord& other) const = default;

 private:
  GridView* view_ = nullptr;
  dataset::Bookmark bookmark_;
};

enum class SummaryKind { Sum, Count };
// Where a group summary shows: in the group row or in the group's footer.
enum class SummaryPosition { GroupRow, GroupFooter };

struct SummaryItem {
  QString FieldName;
  SummaryKind Kind = SummaryKind::Sum;
  // A number format (",0.00"; literal text allowed).
  QString Format;
  SummaryPosition Position = SummaryPosition::GroupRow;
  // Replaces the text the summary shows (from its value).
  std::function<void(const dataset::Variant& value, QString& text)> OnGetText;
};

// One group of a grouped view: the values of its grouping columns (outer
// first), its record count, the values of the group summary items and the
// text of its group row.
struct GridGroup {
  int Level = 0;
  std::vector<dataset::Variant> Values;
  int RecordCount = 0;
  std::vector<dataset::Variant> Summaries;
  QString Text;
  bool Expanded = false;
};

class GridView : public QObject, public ViewColumn::Host {
  Q_OBJECT

 public:
  // One shown part of the view (a table of the grid), as the view sees it;
  // the table implements it.
  class Part {
   public:
    virtual GridView* View() const = 0;
    // The key of the master record the part shows the records of.
    virtual dataset::Variant MasterKey() const = 0;
    // Selects the row of the dataset's current record.
    virtual void FollowCurrent() = 0;
    virtual std::vector<GridRecord> SelectedRecords() const = 0;

   protected:
    ~Part() = default;
  };

  GridView(GridFrame* grid, const QString& name, DataSource* source, GridView* master, const QString& masterKeyField,
           const QString& detailKeyField);
  ~GridView() override;

  GridFrame* OwnerGrid() const { return grid_; }
  DataSource* Source() const { return source_; }
  dataset::DataSet* DataSet() const override;
  GridView* Master() const { return master_; }
  const std::vector<GridView*>& Details() const { return details_; }
  const QString& MasterKeyField() const { return masterKeyField_; }
  const QString& DetailKeyField() const { return detailKeyField_; }
  // The field that names a record (kept expanded across reopening).
  QString KeyField;

  ViewColumn* AddColumn(const QString& name, const QString& fieldName, const QString& caption = {});
  // Removes every column.
  void ClearColumns();
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  ViewColumn* Column(int index) const { return columns_.at(static_cast<std::size_t>(index)); }
  ViewColumn* ColumnByField(const QString& fieldName) const;
  int IndexOf(const ViewColumn* column) const;

  // Banded views: the bands' captions, left to right.
  QStringList Bands;

  struct {
    bool Editing = true;
    bool Inserting = true;
    bool Appending = true;
    bool Deleting = true;
    bool DeletingConfirmation = true;
  } OptionsData;
  struct {
    bool NewItemRow = false;
    QString NewItemRowInfoText;
    bool Footer = false;
    bool GroupFooters = false;
    bool ColumnAutoWidth = false;
  } OptionsView;
  struct {
    // Enter and Tab go to the next cell.
    bool GoToNextCellOnEnter = false;
    // After the last cell of a record, to the first of the next one.
    bool FocusCellOnCycle = false;
  } OptionsBehavior;
  struct {
    bool MultiSelect = false;
  } OptionsSelection;
  // The text of the delete question of Ctrl+Del.
  static QString DeletingConfirmationText();
  static QString NewItemRowDefaultText();

  // How many of the first records a column's best fit measures.
  static constexpr std::size_t kFirstRows = 100;
  // The records in the order of the dataset (every master's).
  int RecordCount() const { return static_cast<int>(records_.size()); }
  GridRecord Record(int index) const;
  // The record whose KeyField holds `key`; an invalid record when none does.
  GridRecord FindRecordByKey(const dataset::Variant& key) const;
  // Changes the value the grid shows for a record, not the dataset's: it
  // lasts until the dataset is read again.
  void SetDisplayValue(const GridRecord& record, const ViewColumn* column, const dataset::Variant& value);
  QString DisplayText(const GridRecord& record, const ViewColumn* column) const;

  // The record that has the focus in this view (of any of its masters).
  GridRecord FocusedRecord() const;
  // The records selected in the focused part of the view, in the order shown.
  std::vector<GridRecord> SelectedRecords() const;
  // Deletes the selected records (the focused one when none is selected)
  // through the dataset, one by one; raises what the dataset raises. Ends
  // silently (EAbort) when the grid is read-only or may not delete.
  void DeleteSelection();

  // Grouping and summaries.
  std::vector<ViewColumn*> GroupingColumns() const;
  int AddFooterSummary(const QString& fieldName, SummaryKind kind, const QString& format);
  int AddGroupSummary(SummaryItem item);
  int FooterSummaryCount() const { return static_cast<int>(footerItems_.size()); }
  int GroupSummaryCount() const { return static_cast<int>(groupItems_.size()); }
  const SummaryItem& FooterSummaryItem(int index) const { return footerItems_.at(static_cast<std::size_t>(index)); }
  SummaryItem& GroupSummaryItem(int index) { return groupItems_.at(static_cast<std::size_t>(index)); }
  // The footer summary over every record of the view's dataset.
  dataset::Variant FooterSummaryValue(int index) const;
  QString FooterSummaryText(int index) const;
  // The groups, outer level first, each followed by its inner groups.
  std::vector<GridGroup> Groups() const;
  void FullExpand();
  void FullCollapse();

  // Holds back the repainting until the matching EndUpdate.
  void BeginUpdate();
  void EndUpdate();

  bool ReadOnly() const;
  // Whether the user may insert or delete in place now.
  bool CanInsert() const;
  bool CanDelete() const;
  bool CanEdit(const ViewColumn* column) const;

  // Before a record takes the focus; clear `allow` to keep it away.
  std::function<void(GridView& view, const GridRecord& record, bool& allow)> OnCanFocusRecord;
  // Keys pressed in the view; set `key` to 0 to swallow it.
  std::function<void(int& key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
  std::function<void()> OnDblClick;
  std::function<void(ViewColumn& column)> OnCellClick;
  // The records were read again (opening included).
  std::function<void()> OnDataChanged;
  // Painting a record's cell: may set the colour of its text.
  std::function<void(const GridRecord& record, const ViewColumn& column, QColor& fontColor)> OnCustomDrawCell;

  // --- for the grid's tables ---
  struct CachedRecord {
    dataset::Bookmark bookmark;
    std::vector<dataset::Variant> values;  // by field
    QStringList texts;                      // display texts by field
    QStringList editTexts;
  };
  const std::vector<CachedRecord>& Records() const { return records_; }
  int FieldIndex(const QString& fieldName) const;
  const CachedRecord* Find(dataset::Bookmark bookmark) const;
  // The record being inserted, when the dataset is inserting.
  const CachedRecord* Inserting() const { return inserting_ ? &insertRecord_ : nullptr; }
  bool InsertingFromNewItemRow() const { return inserting_ && fromNewItemRow_; }
  // The record being inserted holds no value in a shown cell the user may fill.
  bool InsertingBlank() const;
  // The records below a master record (all of them on the first level).
  std::vector<const CachedRecord*> RecordsOf(const dataset::Variant& masterKey) const;
  QString TextOf(const CachedRecord& record, const ViewColumn* column) const;
  dataset::Variant ValueOf(const CachedRecord& record, const QString& fieldName) const;
  QString ExpansionKey(const CachedRecord& record) const;
  bool IsExpanded(const CachedRecord& record) const;
  void SetExpanded(const CachedRecord& record, bool expanded, bool recursive);
  bool GroupExpanded(const QString& key) const { return expandedGroups_.count(key) > 0; }
  void SetGroupExpanded(const QString& key, bool expanded);
  struct GroupVisitor {
    std::function<void(const GridGroup&, const QString& key, const std::vector<const CachedRecord*>&)> Group =
        [](const GridGroup&, const QString&, const std::vector<const CachedRecord*>&) {};
    std::function<void(const std::vector<const CachedRecord*>&)> Records = [](const std::vector<const CachedRecord*>&) {};
    std::function<void(const GridGroup&, const QString& key, const std::vector<const CachedRecord*>&)> GroupEnd =
        [](const GridGroup&, const QString&, const std::vector<const CachedRecord*>&) {};
  };
  // Walks `records` grouped by the grouping columns, outer groups first;
  // the inside of a group is visited only while it is expanded (or always).
  void WalkGroups(const std::vector<const CachedRecord*>& records, const GroupVisitor& visitor,
                  bool everyGroup = false) const;
  QString SummaryText(const SummaryItem& item, const std::vector<const CachedRecord*>& records) const;
  dataset::Variant SummaryValue(const SummaryItem& item, const std::vector<const CachedRecord*>& records) const;
  // Writes the user's value into the cell of `record` (null bookmark: the
  // new-item row, inserting under `masterKey`). False when it was refused.
  bool WriteCell(dataset::Bookmark record, const dataset::Variant& masterKey, ViewColumn* column,
                 const QString& value);
  // Moves the datasets to a record the user focuses; false when refused.
  bool FocusRecord(dataset::Bookmark record, const std::vector<GridRecord>& masters);
  // Deletes `records` through the dataset.
  void DeleteRecords(const std::vector<dataset::Bookmark>& records);
  void InsertRecord(const dataset::Variant& masterKey, bool append);
  void SetReadOnly(bool readOnly);
  // A table shows the view from now on (until it unregisters); `part` is the
  // same table as the view talks to it.
  void RegisterTable(ViewTable* table, Part* part);
  void UnregisterTable(ViewTable* table);
  const std::vector<ViewTable*>& Tables() const { return tables_; }
  void Changed() override;

 private:
  QStringList ShownTexts(const ViewColumn* column) const override;
  void Heard(dataset::DataEvent event);
  void Reload();
  void ReadCurrent(CachedRecord& record) const;
  std::vector<const CachedRecord*> AllRecords() const;

  GridFrame* grid_;
  DataSource* source_;
  int link_ = 0;
  GridView* master_;
  QString masterKeyField_;
  QString detailKeyField_;
  std::vector<GridView*> details_;
  std::vector<ViewColumn*> columns_;
  std::vector<CachedRecord> records_;
  std::map<QString, int> fieldIndex_;
  CachedRecord insertRecord_;
  bool inserting_ = false;
  bool fromNewItemRow_ = false;
  std::set<QString> expanded_;
  std::set<QString> expandedGroups_;
  std::vector<SummaryItem> footerItems_;
  std::vector<SummaryItem> groupItems_;
  std::vector<ViewTable*> tables_;
  std::vector<Part*> parts_;  // the same tables
  int updating_ = 0;
  bool readOnly_ = false;
  bool reloading_ = false;
};

}  // namespace duvka::ui
