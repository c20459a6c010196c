// The records of a grid view: read from its dataset, looked up, shown and
// expanded; and the grid records that name them.
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/dataset/EventDispatch.h"
#include "platform/dataset/FloatText.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/QuietWalk.h"

namespace duvka::ui {

using dataset::DataEvent;
using dataset::DataSetState;
using dataset::Variant;

namespace {

QString Qt(const std::string& text) { return QString::fromStdString(text); }

// A null matches nothing, not even another null, so a record without a key is never found by one.
// Two numbers compare by value, so 5 and 5.0 match; for other pairs the texts decide.
bool SameKey(const Variant& a, const Variant& b) {
  if (a.IsNull() || b.IsNull()) return false;
  if (a.IsNumber() && b.IsNumber()) return a.AsFloat() == b.AsFloat();
  return a.AsText() == b.AsText();
}

}  // namespace

// --- GridRecord ---

bool GridRecord::IsValid() const { return view_ && view_->Find(bookmark_); }

namespace {

// The bookmark is searched for at each call, so a GridRecord kept over a reload works again if its
// bookmark is still among the records. The reference points into records_ and must not be kept
// past a change of that list.
const GridView::CachedRecord& Existing(const GridView* view, dataset::Bookmark bookmark) {
  const GridView::CachedRecord* record = view ? view->Find(bookmark) : nullptr;
  if (!record) throw std::runtime_error("The grid record no longer exists");
  return *record;
}

}  // namespace

Variant GridRecord::Value(const ViewColumn* column) const { return Value(column->FieldName()); }

// The record is looked up before its view is called: a record of no view
// (none focused yet) is refused like one that is gone.
Variant GridRecord::Value(const QString& fieldName) const {
  const GridView::CachedRecord& record = Existing(view_, bookmark_);
  return view_->ValueOf(record, fieldName);
}

bool GridRecord::Expanded() const {
  const GridView::CachedRecord& record = Existing(view_, bookmark_);
  return view_->IsExpanded(record);
}

void GridRecord::Expand(bool recursive) {
  const GridView::CachedRecord& record = Existing(view_, bookmark_);
  view_->SetExpanded(record, true, recursive);
}

void GridRecord::Collapse(bool recursive) {
  const GridView::CachedRecord& record = Existing(view_, bookmark_);
  view_->SetExpanded(record, false, recursive);
}

// --- records ---

void GridView::Heard(DataEvent event) {
  // During an insert or edit the copied records are patched in place. In other states everything
  // is read again, except after a mere scroll.
  const dataset::DataSet* dataSet = DataSet();
  if (!dataSet || !dataSet->Active()) return Reload();
  switch (dataSet->State()) {
    case DataSetState::Insert:
      // The first event of an insert clears the flag; later events of the same insert leave it as
      // it is, so where the insert began is not forgotten while the user types.
      if (!inserting_) fromNewItemRow_ = false;
      inserting_ = true;
      // A post whose write was refused takes its record out again and goes
      // on inserting: the row shows once, as the row being typed.
      if (event == DataEvent::DataSetChanged)
        std::erase_if(records_, [this](const CachedRecord& r) { return !DataSet()->BookmarkValid(r.bookmark); });
      ReadCurrent(insertRecord_);
      // ReadCurrent has just stored the dataset's bookmark. The row being typed must have none,
      // since Find treats id 0 as no record.
      insertRecord_.bookmark = {};
      break;
    case DataSetState::Edit: {
      inserting_ = false;
      CachedRecord current;
      ReadCurrent(current);
      const auto found = std::find_if(records_.begin(), records_.end(),
                                      [&](const CachedRecord& r) { return r.bookmark == current.bookmark; });
      // The record is replaced where it stands, so the order of the rows holds during an edit. A
      // record that was not copied is left out.
      if (found != records_.end()) *found = std::move(current);
      break;
    }
    default:
      if (event == DataEvent::Scrolled) {
        for (Part* part : parts_) part->FollowCurrent();
        return;
      }
      Reload();
      return;
  }
  Changed();
}

// The three lists are filled in field order, one entry a field, so one index from FieldIndex fits
// them all. They are cleared first because insertRecord_ is read again at each event of an insert.
void GridView::ReadCurrent(CachedRecord& record) const {
  const dataset::DataSet& dataSet = *DataSet();
  record.bookmark = dataSet.GetBookmark();
  record.values.clear();
  record.texts.clear();
  record.editTexts.clear();
  for (int index = 0; index < dataSet.FieldCount(); ++index) {
    const dataset::Field& field = dataSet.Fields(index);
    record.values.push_back(field.Value());
    record.texts << Qt(field.DisplayText());
    // A blob has no text to edit, but still adds an empty entry to keep the indexes in step.
    record.editTexts << (field.DataType() == dataset::FieldType::Blob ? QString() : Qt(field.AsString()));
  }
}

void GridView::Reload() {
  // A call that arrives while the walk below moves the cursor returns here; otherwise it would
  // clear records_ in the middle of being filled.
  if (reloading_) return;
  reloading_ = true;
  records_.clear();
  fieldIndex_.clear();
  inserting_ = fromNewItemRow_ = false;
  dataset::DataSet* dataSet = DataSet();
  if (dataSet && dataSet->Active()) {
    for (int index = 0; index < dataSet->FieldCount(); ++index)
      fieldIndex_[Qt(dataSet->Fields(index).FieldName()).toUpper()] = index;
    QuietWalk walk(*dataSet);
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) ReadCurrent(records_.emplace_back());
  }
  // By now the walk has left its scope, so the cursor is back, and the flag is down, so
  // OnDataChanged may itself cause a reload. Changed comes last so that values the handler sets
  // are shown too.
  reloading_ = false;
  if (OnDataChanged) dataset::DispatchEvent(OnDataChanged);
  Changed();
}

// Names are stored in upper case, so "numero" finds NUMERO. The result is -1 for an unknown field,
// and for any field while the dataset is closed.
int GridView::FieldIndex(const QString& fieldName) const {
  const auto found = fieldIndex_.find(fieldName.toUpper());
  return found == fieldIndex_.end() ? -1 : found->second;
}

const GridView::CachedRecord* GridView::Find(dataset::Bookmark bookmark) const {
  if (bookmark.id == 0) return nullptr;
  for (const CachedRecord& record : records_)
    if (record.bookmark == bookmark) return &record;
  return nullptr;
}

GridRecord GridView::Record(int index) const {
  // at() throws for an index out of range, also for a negative one, which the cast turns into a
  // huge number. The const_cast is needed because a GridRecord can expand and collapse through its
  // view.
  return GridRecord(const_cast<GridView*>(this), records_.at(static_cast<std::size_t>(index)).bookmark);
}

Variant GridView::ValueOf(const CachedRecord& record, const QString& fieldName) const {
  const int index = FieldIndex(fieldName);
  return index < 0 || index >= static_cast<int>(record.values.size()) ? Variant() : record.values[index];
}

QString GridView::TextOf(const CachedRecord& record, const ViewColumn* column) const {
  const int index = FieldIndex(column->FieldName());
  if (index < 0 || index >= static_cast<int>(record.values.size())) return {};
  const Variant& value = record.values[index];
  // The column's own number format comes first, even for a lookup column; then the lookup; then
  // the text copied from the field.
  if (!column->Properties.DisplayFormat.isEmpty() && !value.IsNull() && value.IsNumber())
    return Qt(dataset::FormatFloat(column->Properties.DisplayFormat.toStdString(), value.AsFloat()));
  if (column->Properties.Kind == EditorKind::Lookup && column->Properties.ListSource) {
    dataset::DataSet* list = column->Properties.ListSource->DataSet();
    dataset::Field* key = list && list->Active() ? list->FindField(column->Properties.KeyField.toStdString()) : nullptr;
    dataset::Field* shown = key ? list->FindField(column->Properties.ListField.toStdString()) : nullptr;
    // With the list closed or one of its fields unknown, the stored key's own text is shown. A key
    // that an open list does not hold gives an empty cell instead.
    if (!shown) return record.texts[index];
    // The returned text is built before the walk ends, so it comes from the matching list record
    // and not from the one the cursor goes back to.
    QuietWalk walk(*list);
    for (list->First(); !list->Eof(); list->Next())
      if (SameKey(key->Value(), value)) return Qt(shown->DisplayText());
    return {};
  }
  return record.texts[index];
}

QString GridView::DisplayText(const GridRecord& record, const ViewColumn* column) const {
  return TextOf(Existing(this, record.Bookmark()), column);
}

QStringList GridView::ShownTexts(const ViewColumn* column) const {
  QStringList texts;
  for (std::size_t index = 0; index < records_.size() && index < kFirstRows; ++index)
    texts << TextOf(records_[index], column);
  return texts;
}

GridRecord GridView::FindRecordByKey(const Variant& key) const {
  // The first match wins when keys repeat. Without a match the result is a record of no view,
  // whose IsValid is false.
  for (const CachedRecord& record : records_)
    if (SameKey(ValueOf(record, KeyField), key)) return GridRecord(const_cast<GridView*>(this), record.bookmark);
  return {};
}

void GridView::SetDisplayValue(const GridRecord& record, const ViewColumn* column, const Variant& value) {
  // Only the copy is changed, never the dataset, so the next Reload drops the value. The row being
  // inserted cannot be reached, as Find refuses its bookmark.
  auto* cached = const_cast<CachedRecord*>(&Existing(this, record.Bookmark()));
  const int index = FieldIndex(column->FieldName());
  if (index < 0) return;
  cached->values[index] = value;
  cached->texts[index] = value.IsNull() ? QString() : Qt(value.AsText());
  // The edit text is taken before the field's display format is applied below, so an editor opens
  // with the plain number and not the formatted one.
  cached->editTexts[index] = cached->texts[index];
  dataset::DataSet* dataSet = DataSet();
  if (const dataset::Field* field = dataSet ? dataSet->FindField(column->FieldName().toStdString()) : nullptr;
      field && !value.IsNull() && value.IsNumber() && !field->DisplayFormat.empty())
    cached->texts[index] = Qt(dataset::FormatFloat(field->DisplayFormat, value.AsFloat()));
  Changed();
}

// The pointers lead into records_ and hold until that list changes. The record being inserted is
// not among them.
std::vector<const GridView::CachedRecord*> GridView::AllRecords() const {
  std::vector<const CachedRecord*> all;
  for (const CachedRecord& record : records_) all.push_back(&record);
  return all;
}

std::vector<const GridView::CachedRecord*> GridView::RecordsOf(const Variant& masterKey) const {
  // A view without a master ignores the key. In a detail view a null key gives no records, because
  // SameKey matches no null.
  if (!master_) return AllRecords();
  std::vector<const CachedRecord*> below;
  for (const CachedRecord& record : records_)
    if (SameKey(ValueOf(record, detailKeyField_), masterKey)) below.push_back(&record);
  return below;
}

// --- expansion ---

QString GridView::ExpansionKey(const CachedRecord& record) const {
  // Going by the key value lets a record stay expanded when a reload gives it another bookmark.
  // Key 42 gives "42"; with no key, bookmark id 7 gives "#7". Records that share a key expand
  // together.
  const Variant key = KeyField.isEmpty() ? Variant() : ValueOf(record, KeyField);
  return key.IsNull() ? "#" + QString::number(record.bookmark.id) : Qt(key.AsText());
}

bool GridView::IsExpanded(const CachedRecord& record) const { return expanded_.count(ExpansionKey(record)) > 0; }

void GridView::SetExpanded(const CachedRecord& record, bool expanded, bool recursive) {
  if (expanded)
    expanded_.insert(ExpansionKey(record));
  else
    expanded_.erase(ExpansionKey(record));
  // Each detail view is asked for the records below this one by the master's key, and those pass
  // the change on to their own details.
  if (recursive)
    for (GridView* detail : details_)
      for (const CachedRecord* below : detail->RecordsOf(ValueOf(record, detail->masterKeyField_)))
        detail->SetExpanded(*below, expanded, true);
  Changed();
}

void GridView::SetGroupExpanded(const QString& key, bool expanded) {
  // Open groups are remembered by key, apart from the records, so Reload leaves them as they were.
  if (expanded)
    expandedGroups_.insert(key);
  else
    expandedGroups_.erase(key);
  Changed();
}

}  // namespace duvka::ui
