#pragma once
// The dataset: a cursor over records, a state (inactive, browse, edit,
// insert), fields by name and position, events, and a cache of the changes
// made to the records since they were read.
//
//   q.Open();
//   for (q.First(); !q.Eof(); q.Next()) use(q.FieldByName("NOME").AsString());
//   q.Edit(); q.FieldByName("NOME").SetAsString("x"); q.Post();
//
// Records are read from the source as the cursor reaches them and kept
// packed (PackedRow); the record being edited or inserted is held apart as
// plain values until it is posted. Every event handler may raise; an EAbort
// raised there ends the operation (the record stays as it was) and travels
// on to the caller like any other error.
// Descendants give the source of the records (OpenCursor, FetchRow) and,
// when posted changes must reach the server at once, ApplyNow.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/dataset/Field.h"
#include "platform/dataset/FieldTypes.h"
#include "platform/dataset/FilterExpression.h"
#include "platform/dataset/PackedRow.h"

namespace duvka::dataset {

enum LocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using LocateOptions = unsigned;

struct Bookmark {
  std::uint64_t id = 0;
  bool operator==(const Bookmark&) const = default;
};

// What a data-aware control hears of its dataset.
enum class DataEvent { DataSetChanged, RecordChanged, Scrolled, StateChanged };

namespace detail {
// Values put in place of the current record's: a row being filled (read
// and written) or a stored record (read only); at most one of them.
struct ValuesInPlace {
  std::vector<Variant>* values = nullptr;
  const PackedRow* packed = nullptr;
};
}  // namespace detail

struct ColumnDef {
  std::string name;
  FieldType type = FieldType::Unknown;
  int size = 0;
  // Of a NUMBER(p,s) column: p and s; 0 and 0 for a number without limits.
  int precision = 0;
  int scale = 0;
};

class DataSet {
 public:
  using Event = std::function<void(DataSet&)>;

  explicit DataSet(std::string name = {});
  virtual ~DataSet();
  DataSet(const DataSet&) = delete;
  DataSet& operator=(const DataSet&) = delete;

  const std::string& Name() const { return name_; }

  void Open();
  void Close();
  bool Active() const { return state_ != DataSetState::Inactive; }
  void SetActive(bool active) { active ? Open() : Close(); }
  DataSetState State() const { return state_; }

  // Fields. A field declared before opening stays with the dataset across
  // close and reopen (with its display settings); the others live while it is open.
  Field& AddField(std::string name, FieldType type, int size = 0, FieldKind kind = FieldKind::Data);
  Field& FieldByName(std::string_view name) const;
  Field* FindField(std::string_view name) const;
  Field& Fields(int index) const;
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  // The caption a screen shows field `name` under, kept across close and
  // reopen: a field without a display label of its own is named by it. The
  // label of a control showing it (KnowLabel) stands before the caption of a
  // grid column (KnowCaption, the first one told).
  void KnowCaption(std::string_view name, const std::string& caption);
  void KnowLabel(std::string_view name, const std::string& label);
  std::string KnownCaption(std::string_view name) const;
  // Whether the unreadable `stored` value of field `name`, read as what it
  // should hold (`expected`), is told for the first time by this dataset:
  // the user is told of it once.
  bool FirstToldUnreadable(std::string_view name, const std::string& stored, const std::string& expected);

  // Navigation.
  void First();
  void Last();
  void Next();
  void Prior();
  int MoveBy(int distance);
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  // 1 for the first visible record; 0 when there is none.
  int RecNo() const;
  void SetRecNo(int recNo);
  // Every record of the source; a source that knows its rows ahead without
  // reading them (RowsKnownAhead) counts those it has not read as they
  // were (one deleted since is left out once read).
  int RecordCount();
  bool IsEmpty();
  // Whether exactly one record is visible: at most two read to tell, where
  // RecordCount reads every record of a source that does not know them ahead.
  bool HasOneRecord();
  // Moves to the first record whose fields (names separated by ';') match
  // the values; false, and no move, when none does.
  bool Locate(std::string_view fieldNames, const std::vector<Variant>& values,
              LocateOptions options = 0);
  Bookmark GetBookmark() const;
  void GotoBookmark(const Bookmark& bookmark);
  bool BookmarkValid(const Bookmark& bookmark);

  // For views that show the records without moving the cursor (a grid's
  // rows). Reads records from the source until `more` of them are visible
  // beyond those read already (every record when `more` < 0), and gives the
  // bookmarks of the visible records read so far, in order (every record:
  // those of a source that knows its rows ahead are placed, each read when
  // first shown or moved to, see RowsKnownAhead). Having read,
  // the view shows them and waits for the user: the source is told it may
  // rest (SourceIdle).
  std::vector<Bookmark> VisibleRecords(int more);
  bool AllRecordsRead() const { return allFetched_; }
  // How many records hold their row as read from the source (those a
  // source that knows its rows ahead placed unread left out).
  int RecordsRead() const;
  // Runs `read` while the fields show the record `bookmark` (the current
  // record with its changes while it is edited; 0, the record being
  // inserted); false, without running it, when no record read has it.
  // `hint` is where the record was last found, kept up to date.
  bool ReadRecord(const Bookmark& bookmark, int& hint, const std::function<void()>& read);

  // Filtering: with Filtered set, only records for which every condition of
  // Filter ("NAME = 'X' AND QTD > 2"; operators = <> < > <= >=) and
  // OnFilterRecord hold are visible.
  void SetFilter(std::string filter);
  const std::string& Filter() const { return filter_; }
  void SetFiltered(bool filtered);
  bool Filtered() const { return filtered_; }
  std::function<bool(DataSet&)> OnFilterRecord;

  // Editing.
  void Insert();
  void Append();
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  // Posts a pending change (or cancels an untouched one) before the cursor moves.
  void CheckBrowseMode();
  bool Modified() const { return modified_; }

  // The cache of changes.
  bool CachedUpdates = false;
  bool UpdatesPending() const;
  UpdateStatus GetUpdateStatus() const;
  // Forgets the cache: what was posted becomes what the records hold.
  void CommitUpdates();
  // Gives every record back its values as read and drops the cache.
  void CancelUpdates();
  // The same for the current record alone.
  void RevertRecord();
  // What another user did to a record of this dataset whose write that
  // refused (the compare on save), for as long as the record holds the
  // change or delete that was refused (in editing, or in the cache): every
  // later save of it is refused the same way. None once that change was
  // dropped or the dataset read again.
  AnotherUsersChange RefusedByAnotherUser() const;

  // Data-aware controls.
  int AddDataLink(std::function<void(DataEvent)> link);
  void RemoveDataLink(int id);
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return controlsDisabled_ > 0; }

  Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost;
  Event BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
  Event OnCalcFields, OnNewRecord;

 protected:
  // `value` as `field` holds it (Locate's comparison); raises for one it cannot take.
  static Variant ConvertedFor(const Field& field, const Variant& value);
  static constexpr std::size_t kRead = static_cast<std::size_t>(-1);
  struct Record {
    std::uint64_t id = 0;
    PackedRow values;
    PackedRow oldValues;
    UpdateStatus status = UpdateStatus::Unmodified;
    std::string updateError;
    // A record placed before it was read: how far ahead of the rows read
    // its row was (FetchRowAhead); kRead once read.
    std::size_t ahead = kRead;
    // Its row was gone when it was read.
    bool gone = false;
  };

  // The source: the columns of the records about to be read, then each row
  // in column order until it gives none.
  virtual std::vector<ColumnDef> OpenCursor() = 0;
  virtual bool FetchRow(std::vector<Variant>& row) = 0;
  // A source that knows the rows it has still to give without reading them
  // (a query read by key): how many, and the row that far ahead of the last
  // one FetchRow gave, read now (false: it is gone). Once the dataset placed
  // those rows, FetchRow is not asked again.
  virtual std::size_t RowsKnownAhead() { return 0; }
  virtual bool FetchRowAhead(std::size_t, std::vector<Variant>&) { return false; }
  // Of such a source: the place of `field` in the key it knows its rows by
  // (-1: none), and the key of the row that far ahead (RowsKnownAhead
  // asked first), one value per place, known without reading the row.
  virtual int KeyPartOf(std::string_view) const { return -1; }
  virtual const Variant* KeyAhead(std::size_t) const { return nullptr; }
  virtual void CloseCursor() {}
  // The records read are shown and nothing more is asked of the source for
  // now: a source that holds something while it reads may let go of it.
  virtual void SourceIdle() {}
  // A change posted without the cache: written through at once; raise to
  // refuse it. ReadBeforeWriting has run by then (as before ApplyUpdates).
  // The source may give the record the values it stored (TakeStoredValues).
  virtual void ApplyNow(Record& record, UpdateKind kind);
  // Before the dataset writes its changes to the source: reads the rest of
  // the records when the source would give what is written now (a row
  // written now as another record, a changed one with its changes), so that
  // the records keep what the source gave when opened. A source that goes
  // on giving the rows as they were when opened reads nothing.
  virtual void ReadBeforeWriting() { FetchAll(); }

  const Record* CurrentRecord() const;
  // Records of the cache that hold changes, in order (deleted ones included).
  std::vector<Record*> ChangedRecords();
  Variant FieldValueOf(const Record& record, const Field& field, bool old) const;
  const std::vector<std::unique_ptr<Field>>& AllFields() const { return fields_; }
  // Marks the write of `record` refused over `change` (RefusedByAnotherUser)
  // and raises ERecordChanged, or ERecordDeleted for a deleted record.
  [[noreturn]] void RefuseOverAnotherUser(const Record& record, AnotherUsersChange change);
  // `message` preceded by the dataset's name, as its errors say it.
  std::string Named(const std::string& message) const;
  // Raises what the dataset's state does not allow (EDataSetState).
  [[noreturn]] void Error(const std::string& message) const;
  void CheckActive() const;
  // Reads the rest of the records from the source.
  void FetchAll();
  // Drops every record (the dataset stays open, empty).
  void ClearRecords();
  // Puts the cursor back on the record `id`, or near `fallback` when it is gone.
  void Reposition(std::uint64_t id, int fallback);
  // Gives the current record the values of `row` (in column order), read
  // again from the source; the record keeps its place.
  void ReplaceCurrentValues(std::vector<Variant> row);
  // The current record's row is gone from the source (another user deleted
  // it): the record leaves the records shown and the cursor goes to the one
  // after it.
  void DropGoneCurrent();
  // Gives `record`, just written, the values its source stored for the
  // fields at `stored` (index, value); with `asRead` (the write is
  // committed) they are also its values as read.
  void TakeStoredValues(Record& record, const std::vector<std::pair<int, Variant>>& stored, bool asRead);

 private:
  friend class Field;

  void SetFieldValue(Field& field, Variant value);
  Variant OldValueOf(const Field& field) const;
  bool BlobModified(const Field& field) const;
  // The value of field `index` in the values read now: those put in place
  // by ValuesOverride, the edit buffer's, or the current record's.
  Variant ActiveValue(int index) const;
  bool FetchOne();
  // Every record of the source known: the rows it knows ahead placed
  // unread (the last ones read), else every row read. The records placed
  // are read when first needed (ReadPlaced).
  void KnowAll();
  bool PlaceRowsAhead();
  void ReadPlaced(Record& record);
  bool FilterActive() const;
  // Reads the record when a filter must see it or it was placed unread.
  bool Visible(Record& record);
  // Whether the record counts among the visible ones, an unread one as read.
  bool Counted(Record& record);
  // The index of the next visible record after `from` (-1 for the first),
  // reading more records when needed; -1 when there is none.
  int NextVisible(int from);
  int PriorVisible(int from);
  void MoveTo(int index);
  void CalculateFields(std::vector<Variant>& values);
  bool HasCalculatedFields() const;
  // The calculated fields of a stored record, filled anew.
  void Recalculate(Record& record);
  void BindFields(const std::vector<ColumnDef>& columns);
  void FieldChanged(Field& field);
  void Notify(DataEvent event);
  void SetState(DataSetState state);
  void BeginInsert(bool append);
  int IndexOfId(std::uint64_t id);
  // Puts record `id`, whose write AfterPost refused, back as it was `before`
  // the post (a new one: out of the records) and in editing again, `posted`.
  void ResumeRefusedPost(std::uint64_t id, DataSetState posted, const std::optional<Record>& before);
  void Fire(const Event& event);

  std::string name_;
  DataSetState state_ = DataSetState::Inactive;
  std::vector<std::unique_ptr<Field>> fields_;
  std::map<std::string, std::string, std::less<>> captions_;  // by upper-case field name
  std::set<std::tuple<std::string, std::string, std::string>> toldUnreadable_;  // upper-case name, stored, expected
  std::vector<Record> records_;
  bool allFetched_ = false;
  std::uint64_t nextId_ = 1;
  int current_ = -1;
  bool bof_ = true;
  bool eof_ = true;
  Record editBuffer_;  // the record being edited or inserted, but its values:
  std::vector<Variant> editValues_;
  std::vector<Variant> editOldValues_;
  std::vector<bool> blobModified_;
  int insertAt_ = -1;
  bool modified_ = false;
  // Values read (and, while calculated fields are filled, written) in place
  // of the current record's: a record being filled, filtered or shown.
  detail::ValuesInPlace valuesOverride_;
  std::string filter_;
  bool filtered_ = false;
  FilterExpression filterExpression_;
  std::vector<std::pair<int, std::function<void(DataEvent)>>> dataLinks_;
  int nextLinkId_ = 1;
  int controlsDisabled_ = 0;
  bool changedWhileDisabled_ = false;
  // The record whose write another user's change refused, and that change.
  std::uint64_t refusedId_ = 0;
  AnotherUsersChange refusal_ = AnotherUsersChange::None;
};

}  // namespace duvka::dataset
