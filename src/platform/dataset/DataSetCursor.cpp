// Reading records from the source, moving the cursor, Locate, bookmarks, filters.
#include "platform/dataset/DataSet.h"

#include <algorithm>
#include <strings.h>
#include <utility>

#include "platform/dataset/DataSetSupport.h"

namespace duvka::dataset {

using detail::ValuesOverride;

// Keeps records_ as a growing window on the source and moves the cursor, an index into it, over
// the visible records. Rows arrive one at a time through FetchOne, or are placed all at once as
// unread records that ReadPlaced fills when they are needed. NextVisible fetches as it runs off
// the known end, while PriorVisible searches only what is known, so operations that need the end
// call KnowAll first. Moves settle any open edit with CheckBrowseMode, and end in MoveTo, which
// reads and recalculates the record landed on.
bool DataSet::FetchOne() {
  if (allFetched_) return false;
  // The values of the row read before on this thread, whose room the next
  // one reuses (a dataset read while this one reads starts afresh).
  static thread_local std::vector<Variant> lastRead;
  std::vector<Variant> values = std::move(lastRead);
  if (!FetchRow(values)) {
    allFetched_ = true;
    return false;
  }
  values.resize(fields_.size());
  CalculateFields(values);
  Record record;
  record.id = nextId_++;
  record.values = PackedRow(values);
  // A row holding a picture does not keep its room for every later one.
  constexpr std::size_t kLastReadKept = 64 * 1024;
  if (record.values.Bytes() <= kLastReadKept) lastRead = std::move(values);
  records_.push_back(std::move(record));
  return true;
}

void DataSet::FetchAll() {
  while (FetchOne()) {
  }
}

// Appends one unread record for each row the source knows to be ahead. With 200 records known and
// 300 rows ahead, indices 200 to 499 get ahead values 0 to 299. False means that nothing was
// placed and the caller must fetch instead.
bool DataSet::PlaceRowsAhead() {
  const std::size_t ahead = allFetched_ ? 0 : RowsKnownAhead();
  if (ahead == 0) return false;
  records_.reserve(records_.size() + ahead);
  for (std::size_t at = 0; at < ahead; ++at) {
    Record& record = records_.emplace_back();
    record.id = nextId_++;
    record.ahead = at;
  }
  // The placed records now stand for the rest of the source, so FetchOne must not append those
  // rows a second time.
  allFetched_ = true;
  return true;
}

void DataSet::KnowAll() {
  // The last batch is read at once: the last record known is one still stored.
  if (!FilterActive() && PlaceRowsAhead())
    PriorVisible(static_cast<int>(records_.size()));
  else
    FetchAll();
}

void DataSet::ReadPlaced(Record& record) {
  if (record.ahead == kRead) return;
  static thread_local std::vector<Variant> values;
  const bool read = FetchRowAhead(record.ahead, values);
  // Marked only after the fetch returns: if it throws, the record stays unread and can be tried
  // again.
  record.ahead = kRead;
  if (read) {
    values.resize(fields_.size());
    CalculateFields(values);
    record.values = PackedRow(values);
  } else {
    // The row could not be read any more. The record keeps its place, so indices held elsewhere
    // stay right, and Visible hides it.
    record.gone = true;
  }
}

bool DataSet::FilterActive() const { return filtered_ && (!filterExpression_.Empty() || OnFilterRecord); }

// Counts an unread record without reading it, which is possible only when no filter has to see its
// values. A count can therefore drop later, when such a record is read and turns out to be gone.
bool DataSet::Counted(Record& record) {
  if (record.ahead != kRead && !FilterActive()) return record.status != UpdateStatus::Deleted;
  return Visible(record);
}

bool DataSet::Visible(Record& record) {
  // Reading comes first, because only that shows whether a placed row is gone.
  ReadPlaced(record);
  if (record.gone || record.status == UpdateStatus::Deleted) return false;
  if (!FilterActive()) return true;
  // While this is in scope, fields give this record's values instead of the current one's, so the
  // filter judges the right row.
  ValuesOverride override(valuesOverride_, record.values);
  if (!filterExpression_.Matches(*this)) return false;
  return !OnFilterRecord || OnFilterRecord(*this);
}

// The search starts after from, so -1 begins at the first record. Rows are fetched only until a
// visible one is found; -1 means the source has run out.
int DataSet::NextVisible(int from) {
  for (int i = from + 1;; ++i) {
    if (i >= static_cast<int>(records_.size()) && !FetchOne()) return -1;
    if (Visible(records_[i])) return i;
  }
}

// The search starts before from, so passing records_.size() finds the last visible record known.
int DataSet::PriorVisible(int from) {
  for (int i = std::min(from, static_cast<int>(records_.size())) - 1; i >= 0; --i) {
    if (Visible(records_[i])) return i;
  }
  return -1;
}

void DataSet::MoveTo(int index) {
  current_ = index;
  if (index < 0) return;
  ReadPlaced(records_[index]);
  Recalculate(records_[index]);
}

// Ids stay with their records while indices shift. An id that is not found costs reading the whole
// source.
int DataSet::IndexOfId(std::uint64_t id) {
  for (int i = 0;; ++i) {
    if (i >= static_cast<int>(records_.size()) && !FetchOne()) return -1;
    if (records_[i].id == id) return i;
  }
}

void DataSet::Reposition(std::uint64_t id, int fallback) {
  const int index = id ? IndexOfId(id) : -1;
  if (index >= 0 && Visible(records_[index])) {
    MoveTo(index);
  } else {
    // The search includes fallback itself: with fallback 3, NextVisible starts from 2 and looks at
    // index 3 first. If nothing visible follows, the cursor takes the last visible record.
    int next = NextVisible(std::max(fallback, 0) - 1);
    MoveTo(next >= 0 ? next : PriorVisible(static_cast<int>(records_.size())));
  }
  bof_ = current_ < 0;
  eof_ = current_ < 0;
}

void DataSet::ClearRecords() {
  records_.clear();
  current_ = -1;
  bof_ = eof_ = true;
  Notify(DataEvent::DataSetChanged);
}

void DataSet::First() {
  CheckActive();
  CheckBrowseMode();
  Fire(BeforeScroll);
  MoveTo(NextVisible(-1));
  bof_ = true;
  eof_ = current_ < 0;
  Fire(AfterScroll);
  Notify(DataEvent::Scrolled);
}

void DataSet::Last() {
  CheckActive();
  CheckBrowseMode();
  Fire(BeforeScroll);
  KnowAll();
  MoveTo(PriorVisible(static_cast<int>(records_.size())));
  eof_ = true;
  bof_ = current_ < 0;
  Fire(AfterScroll);
  Notify(DataEvent::Scrolled);
}

void DataSet::Next() { MoveBy(1); }
void DataSet::Prior() { MoveBy(-1); }

// Returns the signed number of steps really made. From the second visible record, MoveBy(-3) moves
// one step, sets bof_ and returns -1.
int DataSet::MoveBy(int distance) {
  CheckActive();
  CheckBrowseMode();
  Fire(BeforeScroll);
  int moved = 0;
  if (current_ >= 0) {
    bof_ = eof_ = false;
    for (; moved < distance; ++moved) {
      const int next = NextVisible(current_);
      if (next < 0) {
        eof_ = true;
        break;
      }
      // The steps set the index alone; MoveTo below recalculates once, for the record finally
      // reached.
      current_ = next;
    }
    for (; moved > distance; --moved) {
      const int prior = PriorVisible(current_);
      if (prior < 0) {
        bof_ = true;
        break;
      }
      current_ = prior;
    }
    MoveTo(current_);
  }
  Fire(AfterScroll);
  Notify(DataEvent::Scrolled);
  return moved;
}

int DataSet::RecNo() const {
  if (!Active()) return 0;
  auto& self = const_cast<DataSet&>(*this);
  // During an insert the new record is not in records_ yet, so the records before insertAt_ are
  // counted and one is added. With insertAt_ at 4 and one deleted record before it, that gives 3 +
  // 1 = 4.
  const int upTo = state_ == DataSetState::Insert ? insertAt_ : current_ + 1;
  int count = 0;
  for (int i = 0; i < upTo && i < static_cast<int>(records_.size()); ++i) {
    if (self.Counted(self.records_[i])) ++count;
  }
  return state_ == DataSetState::Insert ? count + 1 : count;
}

// Record numbers start at 1 and count visible records, so 5 means four steps from the first. A
// number past the end stops at the last record.
void DataSet::SetRecNo(int recNo) {
  First();
  MoveBy(recNo - 1);
}

Variant DataSet::ConvertedFor(const Field& field, const Variant& value) { return field.Converted(value); }

int DataSet::RecordsRead() const {
  return static_cast<int>(
      std::count_if(records_.begin(), records_.end(), [](const Record& record) { return record.ahead == kRead; }));
}

int DataSet::RecordCount() {
  CheckActive();
  KnowAll();
  return static_cast<int>(std::count_if(records_.begin(), records_.end(), [&](Record& r) { return Counted(r); }));
}

bool DataSet::IsEmpty() {
  CheckActive();
  return state_ != DataSetState::Insert && NextVisible(-1) < 0;
}

// Looks no further than the second visible record, so a long source is not read through.
bool DataSet::HasOneRecord() {
  CheckActive();
  const int first = NextVisible(-1);
  return first >= 0 && NextVisible(first) < 0;
}

// Field names are separated by semicolons, with spaces around them ignored, and pair up with
// values by position. The search runs from the first record, not from the cursor, which stays
// where it is when nothing matches.
bool DataSet::Locate(std::string_view fieldNames, const std::vector<Variant>& values, LocateOptions options) {
  CheckActive();
  std::vector<Field*> fields;
  while (!fieldNames.empty()) {
    const auto end = fieldNames.find(';');
    std::string_view name = fieldNames.substr(0, end);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    fields.push_back(&FieldByName(name));
    fieldNames = end == std::string_view::npos ? std::string_view{} : fieldNames.substr(end + 1);
  }
  if (fields.size() != values.size()) Error("Locate needs one value per field");
  CheckBrowseMode();
  const bool caseInsensitive = options & loCaseInsensitive;
  // Whether the values in place match.
  const auto matches = [&] {
    for (std::size_t k = 0; k < fields.size(); ++k) {
      const Field& field = *fields[k];
      // A partial match is for text only: "Sm" finds "Smith" by its first two characters. Nulls,
      // numbers and dates are compared whole, below.
      if ((options & loPartialKey) && !values[k].IsNull() && !IsNumericType(field.DataType()) &&
          !IsDateType(field.DataType())) {
        const std::string text = field.AsString();
        const std::string wanted = values[k].AsText();
        if (text.size() < wanted.size() ||
            (caseInsensitive ? strncasecmp(text.data(), wanted.data(), wanted.size()) != 0
                             : text.compare(0, wanted.size(), wanted) != 0))
          return false;
      } else {
        const Variant wanted = values[k].IsNull() ? Variant{} : field.Converted(values[k]);
        if (CompareFieldValues(field, field.Value(), wanted, caseInsensitive) != 0) return false;
      }
    }
    return true;
  };
  // When every field is part of the key the source knows its rows ahead by,
  // the records not read yet are placed and told apart by their keys: only
  // the batch of the one found is read.
  std::vector<int> keyParts;
  for (const Field* field : fields) keyParts.push_back(KeyPartOf(field->FieldName()));
  const bool byKey = !FilterActive() && std::find(keyParts.begin(), keyParts.end(), -1) == keyParts.end();
  // As wide as a full row, because fields look up their value by index; only the slots of the
  // searched fields get filled.
  std::vector<Variant> keyValues(byKey ? fields_.size() : 0);
  for (int i = 0;; ++i) {
    // Placing the rows ahead is tried before fetching, so that a search by key can pass over
    // records unread.
    if (i >= static_cast<int>(records_.size()) && !(byKey && PlaceRowsAhead()) && !FetchOne()) return false;
    Record& record = records_[i];
    if (byKey && record.ahead != kRead) {
      const Variant* key = KeyAhead(record.ahead);
      for (std::size_t k = 0; k < fields.size(); ++k)
        keyValues[static_cast<std::size_t>(fields[k]->Index())] = key[keyParts[k]];
      ValuesOverride override(valuesOverride_, keyValues);
      // A key that differs rules the record out before Visible would read it.
      if (!matches()) continue;
    }
    if (!Visible(record)) continue;
    {
      ValuesOverride override(valuesOverride_, record.values);
      // Compared again with the values now read, which for a placed record may differ from the key
      // known ahead.
      if (!matches()) continue;
    }
    Fire(BeforeScroll);
    MoveTo(i);
    bof_ = eof_ = false;
    Fire(AfterScroll);
    Notify(DataEvent::Scrolled);
    return true;
  }
}

Bookmark DataSet::GetBookmark() const {
  const Record* record = CurrentRecord();
  return Bookmark{record ? record->id : 0};
}

bool DataSet::BookmarkValid(const Bookmark& bookmark) {
  if (!Active() || bookmark.id == 0) return false;
  const int index = IndexOfId(bookmark.id);
  return index >= 0 && Visible(records_[index]);
}

void DataSet::GotoBookmark(const Bookmark& bookmark) {
  CheckActive();
  // Settling the edit comes before the validity check, since posting or cancelling can change
  // which records are visible.
  CheckBrowseMode();
  if (!BookmarkValid(bookmark)) Error("Record not found");
  Fire(BeforeScroll);
  MoveTo(IndexOfId(bookmark.id));
  bof_ = eof_ = false;
  Fire(AfterScroll);
  Notify(DataEvent::Scrolled);
}

// A negative more asks for all records, zero for those already known, and a positive number for up
// to that many further visible ones. Fetched rows that the filter hides do not use up the number.
std::vector<Bookmark> DataSet::VisibleRecords(int more) {
  std::vector<Bookmark> visible;
  if (!Active()) return visible;
  if (more < 0) KnowAll();
  for (Record& record : records_)
    if (Counted(record)) visible.push_back(Bookmark{record.id});
  if (more == 0) return visible;
  for (; more != 0 && FetchOne();)
    if (Visible(records_.back())) {
      visible.push_back(Bookmark{records_.back().id});
      if (more > 0) --more;
    }
  SourceIdle();
  return visible;
}

// Runs read with the fields showing the bookmarked record, without moving the cursor. The hint is
// the index where the caller last found it; it is trusted only if the id there still matches, and
// corrected otherwise. Only known records are searched, none is fetched.
bool DataSet::ReadRecord(const Bookmark& bookmark, int& hint, const std::function<void()>& read) {
  if (!Active()) return false;
  // The record being edited is read from its edit buffer; while one is
  // inserted, the record it was inserted at is read as stored.
  const bool editing = state_ == DataSetState::Edit;
  if (bookmark.id == 0 || (editing && current_ >= 0 && records_[current_].id == bookmark.id)) {
    if (bookmark.id == 0 && state_ != DataSetState::Insert) return false;
    read();
    return true;
  }
  const int count = static_cast<int>(records_.size());
  if (hint < 0 || hint >= count || records_[hint].id != bookmark.id) {
    const auto found = std::find_if(records_.begin(), records_.end(),
                                    [&](const Record& record) { return record.id == bookmark.id; });
    if (found == records_.end()) return false;
    hint = static_cast<int>(found - records_.begin());
  }
  ReadPlaced(records_[hint]);
  if (records_[hint].gone) return false;
  ValuesOverride override(valuesOverride_, records_[hint].values);
  read();
  return true;
}

void DataSet::SetFilter(std::string filter) {
  // Built before filter is moved from. If building it throws, the previous expression and text
  // both stay.
  filterExpression_ = FilterExpression(filter);
  filter_ = std::move(filter);
  if (Active() && filtered_) First();
}

void DataSet::SetFiltered(bool filtered) {
  if (filtered_ == filtered) return;
  // An open edit is settled while the old filter setting still applies.
  if (Active()) CheckBrowseMode();
  filtered_ = filtered;
  if (Active()) First();
}

}  // namespace duvka::dataset
