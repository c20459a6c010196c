#include "platform/sql/KeysetCursor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string_view>
#include <strings.h>
#include <unordered_map>
#include <utility>

#include "platform/sql/OracleError.h"
#include "platform/sql/translate/Translation.h"

namespace duvka::sql {

namespace {

std::string KeyBind(std::size_t row, std::size_t column, std::size_t width) {
  std::string name = "DUVKA_CHAVE_" + std::to_string(row + 1);
  return width == 1 ? name : name + "_" + std::to_string(column + 1);
}

// `select` of the rows of `text` whose keys are among `rows` binds (a key of
// one column: "K IN (...)"; of several: "(K1 = .. AND K2 = ..) OR ...").
std::string KeyRowsText(const std::string& select, const std::string& text, const std::vector<std::string>& keyColumns,
                        std::size_t rows) {
  const std::size_t width = keyColumns.size();
  std::string where;
  for (std::size_t row = 0; row < rows; ++row) {
    if (width == 1) {
      where += (row ? ", :" : ":") + KeyBind(row, 0, 1);
      continue;
    }
    where += row ? " OR (" : "(";
    for (std::size_t column = 0; column < width; ++column)
      where += (column ? " AND " : "") + keyColumns[column] + " = :" + KeyBind(row, column, width);
    where += ")";
  }
  if (width == 1) where = keyColumns[0] + " IN (" + where + ")";
  return "SELECT " + select + " FROM (\n" + text + "\n) WHERE " + where;
}

// Binds the query's own binds (those not given: null).
void BindQuery(Statement& statement, const Binds& binds) {
  for (const std::string& name : statement.ParamNames()) {
    if (name.rfind("DUVKA_CHAVE_", 0) == 0) continue;
    const auto given = std::find_if(binds.begin(), binds.end(),
                                    [&name](const auto& bind) { return strcasecmp(bind.first.c_str(), name.c_str()) == 0; });
    statement.Bind(name, given == binds.end() ? Value() : given->second);
  }
}

std::size_t HashOf(const Value& value) {
  switch (value.Type()) {
    case ValueType::Integer: return std::hash<std::int64_t>()(value.AsInteger());
    case ValueType::Float:
    case ValueType::Date: return std::hash<double>()(value.AsFloat());
    case ValueType::Text: return std::hash<std::string>()(value.AsText());
    case ValueType::Blob: {
      const Bytes& bytes = value.AsBlob();
      return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    case ValueType::Null: break;
  }
  return 0;
}

// The hash of the key of `row` (`keys`: row after row, `width` values each).
std::size_t KeyHash(const std::vector<Value>& keys, std::size_t row, std::size_t width) {
  std::size_t hash = 0;
  for (std::size_t column = 0; column < width; ++column) hash = hash * 31 + HashOf(keys[row * width + column]);
  return hash;
}

bool SameKey(const std::vector<Value>& a, std::size_t rowA, const std::vector<Value>& b, std::size_t rowB,
             std::size_t width) {
  return std::equal(a.begin() + rowA * width, a.begin() + (rowA + 1) * width, b.begin() + rowB * width);
}

// The keys of `keys` (row after row, `width` values each) that more than
// one row holds, each with its rows in order.
std::vector<std::vector<std::size_t>> RepeatedKeys(const std::vector<Value>& keys, std::size_t width) {
  const std::size_t rows = keys.size() / width;
  std::vector<std::pair<std::size_t, std::size_t>> hashed;  // hash, row
  hashed.reserve(rows);
  for (std::size_t row = 0; row < rows; ++row) hashed.emplace_back(KeyHash(keys, row, width), row);
  std::sort(hashed.begin(), hashed.end());
  std::vector<std::vector<std::size_t>> repeated;
  std::vector<bool> grouped(rows, false);
  for (std::size_t i = 0; i < hashed.size(); ++i) {
    if (grouped[hashed[i].second]) continue;
    std::vector<std::size_t> same = {hashed[i].second};
    for (std::size_t j = i + 1; j < hashed.size() && hashed[j].first == hashed[i].first; ++j)
      if (!grouped[hashed[j].second] && SameKey(keys, hashed[i].second, keys, hashed[j].second, width)) {
        same.push_back(hashed[j].second);
        grouped[hashed[j].second] = true;
      }
    if (same.size() > 1) repeated.push_back(std::move(same));  // in row order: `hashed` sorts rows of one hash
  }
  return repeated;
}

bool HasNull(const std::vector<Value>& keys) {
  return std::any_of(keys.begin(), keys.end(), [](const Value& v) { return v.IsNull(); });
}

// A number as an integer when it is one, so that a key written as 12.0 is 12.
Value Normalized(const Value& value) {
  if (value.Type() != ValueType::Float || !(std::fabs(value.AsFloat()) < 9e18)) return value;
  const double number = value.AsFloat();
  const auto integer = static_cast<std::int64_t>(number);
  return static_cast<double>(integer) == number ? Value::Integer(integer) : value;
}

// Whether `keys` (row after row, `width` values each) hold `key` at `row`,
// each value as Normalized.
bool KeyIs(const std::vector<Value>& keys, std::size_t row, const std::vector<Value>& key, std::size_t width) {
  for (std::size_t column = 0; column < width; ++column)
    if (Normalized(keys[row * width + column]) != key[column]) return false;
  return true;
}

// How a pass over the keys ended.
struct KeyPass {
  bool all = true;     // it gave its last
  bool sorted = false;  // it sorted its rows, so read them all
};

// Adds the keys `pass` gives to `keys`: all of them `toTheEnd` or when it
// sorts its rows, else the first kBatchRows and the times the last of them
// comes again right after it (the rows of a key given more than once come
// together in most lists, and are best known together).
KeyPass TakeKeys(Statement& pass, std::vector<Value>& keys, std::size_t width, bool toTheEnd) {
  KeyPass taken;
  Cursor row = pass.Open();
  while (row.Next()) {
    keys.insert(keys.end(), row.Row().begin(), row.Row().end());
    taken.sorted = row.SortedItsRows();
    const std::size_t count = keys.size() / width;
    if (toTheEnd || taken.sorted || count <= KeysetCursor::kBatchRows) continue;
    if (SameKey(keys, count - 1, keys, count - 2, width)) continue;
    keys.resize(keys.size() - width);
    pass.Close();
    taken.all = false;
    return taken;
  }
  return taken;
}

}  // namespace

std::optional<KeysetCursor> KeysetCursor::Open(Connection& conn, const std::string& text, const Binds& binds,
                                               const std::vector<std::string>& keyColumns) {
  if (keyColumns.empty()) return std::nullopt;
  std::string select;
  for (const std::string& column : keyColumns) select += (select.empty() ? "" : ", ") + column;
  std::optional<Statement> keyPass;
  std::optional<Statement> batch;
  try {
    keyPass.emplace(conn.Prepare("SELECT " + select + " FROM (\n" + text + "\n)"));
    batch.emplace(conn.Prepare(KeyRowsText("*", text, keyColumns, kBatchRows)));
  } catch (const OracleError&) {
    return std::nullopt;  // a query the server cannot take inside another is read as it stands
  }
  if (TakesSequenceValues(batch->Translated())) return std::nullopt;
  std::vector<std::size_t> keyIndexes;
  const std::vector<Column>& columns = batch->Columns();
  for (const std::string& column : keyColumns) {
    const auto at = std::find_if(columns.begin(), columns.end(),
                                 [&column](const Column& c) { return strcasecmp(c.name.c_str(), column.c_str()) == 0; });
    if (at == columns.end()) return std::nullopt;
    keyIndexes.push_back(static_cast<std::size_t>(at - columns.begin()));
  }
  BindQuery(*keyPass, binds);
  std::vector<Value> keys;
  const std::int64_t commitsBefore = conn.OthersCommits();
  const KeyPass taken = TakeKeys(*keyPass, keys, keyColumns.size(), false);
  if (HasNull(keys)) return std::nullopt;
  BindQuery(*batch, binds);
  KeysetCursor list(conn, binds, std::move(*keyPass), std::move(*batch), KeyRowsText(select, text, keyColumns, 2),
                    std::move(keys), taken.all, keyColumns.size(), std::move(keyIndexes));
  list.NoteRepeats();
  if (taken.sorted) list.sortedAt_ = commitsBefore;
  return list;
}

KeysetCursor::KeysetCursor(Connection& conn, Binds binds, Statement keyPass, Statement batch, std::string pairText,
                           std::vector<Value> keys, bool allTaken, std::size_t keyWidth,
                           std::vector<std::size_t> keyIndexes)
    : conn_(&conn),
      binds_(std::move(binds)),
      keyPass_(std::move(keyPass)),
      batch_(std::move(batch)),
      pairText_(std::move(pairText)),
      keys_(std::move(keys)),
      allTaken_(allTaken),
      keyWidth_(keyWidth),
      keyIndexes_(std::move(keyIndexes)) {}

bool KeysetCursor::Reaches(std::size_t position) {
  if (position >= KeysTaken()) TakeRest();
  return position < KeysTaken();
}

std::size_t KeysetCursor::KeyCount() {
  TakeRest();
  return KeysTaken();
}

void KeysetCursor::TakeRest() {
  if (allTaken_) return;
  allTaken_ = true;
  std::vector<Value> all;
  TakeKeys(keyPass_, all, keyWidth_, true);
  if (HasNull(all)) {
    restUnfit_ = true;
    return;
  }
  // The rows of the pass that hold keys taken: each the first place taken
  // with its key not yet found.
  const std::size_t rows = all.size() / keyWidth_;
  std::unordered_multimap<std::size_t, std::size_t> taken;  // hash, place
  for (std::size_t place = 0; place < KeysTaken(); ++place) taken.emplace(KeyHash(keys_, place, keyWidth_), place);
  std::vector<bool> found(KeysTaken(), false);
  std::vector<bool> held(rows, false);
  for (std::size_t row = 0; row < rows; ++row) {
    const auto [first, last] = taken.equal_range(KeyHash(all, row, keyWidth_));
    std::size_t place = static_cast<std::size_t>(-1);
    for (auto at = first; at != last; ++at)
      if (!found[at->second] && at->second < place && SameKey(keys_, at->second, all, row, keyWidth_)) place = at->second;
    if (place == static_cast<std::size_t>(-1)) continue;
    found[place] = true;
    held[row] = true;
  }
  // The list has reached the row of the pass after which the rows taken
  // outnumber the others most: a row new before it came or moved before the
  // rows given since and waits for the list to be read again, rather than
  // show out of the list's order; a row taken that moved after it stays
  // where it was given.
  std::ptrdiff_t lead = 0;
  std::ptrdiff_t bestLead = 0;
  std::size_t from = 0;
  for (std::size_t row = 0; row < rows; ++row) {
    lead += held[row] ? 1 : -1;
    if (held[row] && lead >= bestLead) {
      bestLead = lead;
      from = row + 1;
    }
  }
  for (std::size_t row = from; row < rows; ++row)
    if (!held[row] && !IsWritten(all, row))
      keys_.insert(keys_.end(), all.begin() + row * keyWidth_, all.begin() + (row + 1) * keyWidth_);
  NoteRepeats();
}

void KeysetCursor::Written(std::vector<Value> key) {
  if (key.size() != keyWidth_ || std::any_of(key.begin(), key.end(), [](const Value& v) { return v.IsNull(); }))
    return;
  for (Value& value : key) value = Normalized(value);
  if (std::find(written_.begin(), written_.end(), key) == written_.end()) written_.push_back(std::move(key));
}

bool KeysetCursor::IsWritten(const std::vector<Value>& keys, std::size_t row) const {
  return std::any_of(written_.begin(), written_.end(),
                     [&](const std::vector<Value>& key) { return KeyIs(keys, row, key, keyWidth_); });
}

bool KeysetCursor::PlaceWrittenAgain() {
  if (!sortedAt_ || restUnfit_ || !repeats_.empty() || conn_->OthersCommits() != *sortedAt_) return false;
  std::vector<Value> kept;
  kept.reserve(keys_.size());
  for (std::size_t row = 0; row < KeysTaken(); ++row)
    if (!IsWritten(keys_, row))
      kept.insert(kept.end(), keys_.begin() + row * keyWidth_, keys_.begin() + (row + 1) * keyWidth_);
  std::vector<Value> before = std::exchange(keys_, std::move(kept));
  try {
    Statement pair = conn_->Prepare(pairText_);
    BindQuery(pair, binds_);
    for (const std::vector<Value>& key : written_) {
      const std::optional<std::ptrdiff_t> place = PlaceOf(pair, key);
      if (place && *place < 0) {
        keys_ = std::move(before);
        return false;
      }
      if (place) keys_.insert(keys_.begin() + *place * keyWidth_, key.begin(), key.end());
    }
  } catch (...) {
    keys_ = std::move(before);
    throw;
  }
  written_.clear();
  batchStart_ = static_cast<std::size_t>(-1);
  batchRows_.clear();
  return true;
}

std::optional<std::ptrdiff_t> KeysetCursor::PlaceOf(Statement& pair, const std::vector<Value>& key) {
  // The order of the rows of `first` and `key`: which of them the query gives, in its order.
  const auto read = [&](std::size_t first) {
    for (std::size_t column = 0; column < keyWidth_; ++column) {
      pair.Bind(KeyBind(0, column, keyWidth_), first < KeysTaken() ? keys_[first * keyWidth_ + column] : key[column]);
      pair.Bind(KeyBind(1, column, keyWidth_), key[column]);
    }
    std::vector<bool> keyFirst;  // for each row given: whether it is the row of `key`
    for (Cursor row = pair.Open(); row.Next();) keyFirst.push_back(KeyIs(row.Row(), 0, key, keyWidth_));
    return keyFirst;
  };
  std::size_t low = 0;
  std::size_t high = KeysTaken();
  if (high == 0) {
    if (read(0).empty()) return std::nullopt;
    return 0;
  }
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const std::vector<bool> given = read(middle);
    if (given.size() < 2) {
      const bool keyGiven = !given.empty() && given.front();
      if (given.size() == 1 && !keyGiven) return std::nullopt;  // the query no longer gives the row written
      return -1;                                                // the row of the list's key is gone
    }
    if (given.front())
      high = middle;
    else
      low = middle + 1;
  }
  return static_cast<std::ptrdiff_t>(low);
}

int KeysetCursor::KeyPartOf(std::string_view name) const {
  const std::vector<Column>& columns = Columns();
  for (std::size_t part = 0; part < keyIndexes_.size(); ++part) {
    const std::string& column = columns[keyIndexes_[part]].name;
    if (column.size() == name.size() && strncasecmp(column.data(), name.data(), name.size()) == 0)
      return static_cast<int>(part);
  }
  return -1;
}

const std::vector<Value>* KeysetCursor::RowAt(std::size_t position) {
  if (!Reaches(position)) return nullptr;
  const std::size_t first = position - position % kBatchRows;
  if (first + kBatchRows > KeysTaken()) TakeRest();  // a batch is read whole
  if (first != batchStart_) ReadBatch(first);
  const std::optional<std::vector<Value>>& row = batchRows_[position - first];
  return row ? &*row : nullptr;
}

void KeysetCursor::ReadBatch(std::size_t first) {
  const std::size_t count = std::min(kBatchRows, KeysTaken() - first);
  batchStart_ = static_cast<std::size_t>(-1);
  for (std::size_t row = 0; row < kBatchRows; ++row)
    for (std::size_t column = 0; column < keyWidth_; ++column)
      batch_.Bind(KeyBind(row, column, keyWidth_), row < count ? keys_[(first + row) * keyWidth_ + column] : Value());
  batchRows_.assign(count, std::nullopt);
  const auto keyAt = [this](std::size_t position) { return keys_.begin() + position * keyWidth_; };
  std::unordered_map<std::vector<Value>, std::vector<std::vector<Value>>, KeyHasher> repeatedRows;
  for (Cursor cursor = batch_.Open(); cursor.Next();) {
    const std::vector<Value>& row = cursor.Row();
    if (!repeats_.empty()) {
      std::vector<Value> key;
      for (const std::size_t index : keyIndexes_) key.push_back(row[index]);
      if (repeats_.count(key)) {
        repeatedRows[std::move(key)].push_back(row);
        continue;
      }
    }
    for (std::size_t at = 0; at < count; ++at) {
      const auto key = keyAt(first + at);
      bool same = !batchRows_[at];
      for (std::size_t column = 0; same && column < keyWidth_; ++column) same = row[keyIndexes_[column]] == key[column];
      if (!same) continue;
      batchRows_[at] = row;
      break;
    }
  }
  for (auto& [key, rows] : repeatedRows) PlaceRepeated(repeats_.at(key), std::move(rows), first, count);
  batchStart_ = first;
}

void KeysetCursor::NoteRepeats() {
  for (const std::vector<std::size_t>& places : RepeatedKeys(keys_, keyWidth_)) {
    Repeat& repeat = repeats_[std::vector<Value>(keys_.begin() + places[0] * keyWidth_,
                                                 keys_.begin() + (places[0] + 1) * keyWidth_)];
    repeat.places = places;  // the places known before come first, with the rows they were given
    repeat.rows.resize(places.size());
  }
}

void KeysetCursor::PlaceRepeated(Repeat& repeat, std::vector<std::vector<Value>> rows, std::size_t first,
                                 std::size_t count) {
  // The columns in which rows of the key read together differ tell them apart.
  for (std::size_t column = 0; !rows.empty() && column < rows[0].size(); ++column)
    if (std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row[column] != rows[0][column]; }) &&
        std::find(repeat.tellColumns.begin(), repeat.tellColumns.end(), column) == repeat.tellColumns.end())
      repeat.tellColumns.push_back(column);
  const auto tellsSame = [&repeat](const std::vector<Value>& a, const std::vector<Value>& b) {
    return std::all_of(repeat.tellColumns.begin(), repeat.tellColumns.end(),
                       [&](std::size_t column) { return a[column] == b[column]; });
  };
  const std::size_t places = repeat.places.size();
  const auto inBatch = [&](std::size_t place) {
    return repeat.places[place] >= first && repeat.places[place] < first + count;
  };
  std::vector<bool> claimed(places, false);
  std::vector<std::size_t> placeOf(rows.size(), places);
  // A row goes to the place that was given the row it tells the same as;
  // the others to the places given none yet, then to those of the batch
  // left (their row no longer tells the same), each in the list's order.
  const std::array<std::function<bool(std::size_t, const std::vector<Value>&)>, 3> rules = {
      [&](std::size_t place, const std::vector<Value>& row) {
        return repeat.rows[place] && tellsSame(*repeat.rows[place], row);
      },
      [&](std::size_t place, const std::vector<Value>&) { return !repeat.rows[place]; },
      [&](std::size_t place, const std::vector<Value>&) { return inBatch(place); },
  };
  for (const auto& fits : rules)
    for (std::size_t row = 0; row < rows.size(); ++row)
      for (std::size_t place = 0; placeOf[row] == places && place < places; ++place)
        if (!claimed[place] && fits(place, rows[row])) {
          claimed[place] = true;
          placeOf[row] = place;
        }
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const std::size_t place = placeOf[row];
    if (place == places) continue;
    if (!repeat.rows[place]) repeat.rows[place] = rows[row];
    if (inBatch(place)) batchRows_[repeat.places[place] - first] = std::move(rows[row]);
  }
}

std::size_t KeysetCursor::KeyHasher::operator()(const std::vector<Value>& key) const {
  return KeyHash(key, 0, key.size());
}

}  // namespace duvka::sql
