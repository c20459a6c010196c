#include "platform/sql/KeysetCursor.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <strings.h>
#include <unordered_map>
#include <utility>

#include "platform/sql/OracleError.h"

namespace duvka::sql {

namespace {

std::string KeyBind(std::size_t row, std::size_t column, std::size_t width) {
  std::string name = "DUVKA_CHAVE_" + std::to_string(row + 1);
  return width == 1 ? name : name + "_" + std::to_string(column + 1);
}

// The rows of `text` whose keys are among kBatchRows binds (a key of one
// column: "K IN (...)"; of several: "(K1 = .. AND K2 = ..) OR ...").
std::string BatchText(const std::string& text, const std::vector<std::string>& keyColumns) {
  const std::size_t width = keyColumns.size();
  std::string where;
  for (std::size_t row = 0; row < KeysetCursor::kBatchRows; ++row) {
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
  return "SELECT * FROM (\n" + text + "\n) WHERE " + where;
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

// The rows of `keys` by the hash of their key.
std::unordered_multimap<std::size_t, std::size_t> RowsByHash(const std::vector<Value>& keys, std::size_t width) {
  std::unordered_multimap<std::size_t, std::size_t> rows;
  rows.reserve(keys.size() / width);
  for (std::size_t row = 0; row < keys.size() / width; ++row) rows.emplace(KeyHash(keys, row, width), row);
  return rows;
}

// Whether `keys` hold the key of row `row` of `of`.
bool HoldsKey(const std::unordered_multimap<std::size_t, std::size_t>& byHash, const std::vector<Value>& keys,
              const std::vector<Value>& of, std::size_t row, std::size_t width) {
  const auto [first, last] = byHash.equal_range(KeyHash(of, row, width));
  return std::any_of(first, last, [&](const auto& held) { return SameKey(keys, held.second, of, row, width); });
}

// A number as an integer when it is one, so that a key written as 12.0 is 12.
Value Normalized(const Value& value) {
  if (value.Type() != ValueType::Float || !(std::fabs(value.AsFloat()) < 9e18)) return value;
  const double number = value.AsFloat();
  const auto integer = static_cast<std::int64_t>(number);
  return static_cast<double>(integer) == number ? Value::Integer(integer) : value;
}

// Whether a key is null or given twice.
bool UnfitKeys(const std::vector<Value>& keys, std::size_t width) {
  if (std::any_of(keys.begin(), keys.end(), [](const Value& v) { return v.IsNull(); })) return true;
  const std::size_t rows = keys.size() / width;
  std::vector<std::pair<std::size_t, std::size_t>> hashed;  // hash, row
  hashed.reserve(rows);
  for (std::size_t row = 0; row < rows; ++row) hashed.emplace_back(KeyHash(keys, row, width), row);
  std::sort(hashed.begin(), hashed.end());
  for (std::size_t i = 0; i < hashed.size(); ++i)
    for (std::size_t j = i + 1; j < hashed.size() && hashed[j].first == hashed[i].first; ++j)
      if (SameKey(keys, hashed[i].second, keys, hashed[j].second, width)) return true;
  return false;
}

// Adds the keys `pass` gives to `keys`: all of them `toTheEnd` or when it
// sorts its rows, else the first kBatchRows; true when it gave its last.
bool TakeKeys(Statement& pass, std::vector<Value>& keys, std::size_t width, bool toTheEnd) {
  Cursor row = pass.Open();
  while (row.Next()) {
    keys.insert(keys.end(), row.Row().begin(), row.Row().end());
    if (!toTheEnd && keys.size() / width >= KeysetCursor::kBatchRows && !row.SortedItsRows()) {
      pass.Close();
      return false;
    }
  }
  return true;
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
    batch.emplace(conn.Prepare(BatchText(text, keyColumns)));
  } catch (const OracleError&) {
    return std::nullopt;  // a query the server cannot take inside another is read as it stands
  }
  if (batch->Translated().find("ora_nextval(") != std::string::npos) return std::nullopt;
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
  const bool allTaken = TakeKeys(*keyPass, keys, keyColumns.size(), false);
  if (UnfitKeys(keys, keyColumns.size())) return std::nullopt;
  BindQuery(*batch, binds);
  return KeysetCursor(std::move(*keyPass), std::move(*batch), std::move(keys), allTaken, keyColumns.size(),
                      std::move(keyIndexes));
}

KeysetCursor::KeysetCursor(Statement keyPass, Statement batch, std::vector<Value> keys, bool allTaken,
                           std::size_t keyWidth, std::vector<std::size_t> keyIndexes)
    : keyPass_(std::move(keyPass)),
      batch_(std::move(batch)),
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
  if (UnfitKeys(all, keyWidth_)) {
    restUnfit_ = true;
    return;
  }
  const std::unordered_multimap<std::size_t, std::size_t> taken = RowsByHash(keys_, keyWidth_);
  const auto leftOut = [&](std::size_t row) {
    return std::any_of(leftOut_.begin(), leftOut_.end(), [&](const std::vector<Value>& key) {
      for (std::size_t column = 0; column < keyWidth_; ++column)
        if (Normalized(all[row * keyWidth_ + column]) != key[column]) return false;
      return true;
    });
  };
  for (std::size_t row = 0; row < all.size() / keyWidth_; ++row)
    if (!HoldsKey(taken, keys_, all, row, keyWidth_) && !leftOut(row))
      keys_.insert(keys_.end(), all.begin() + row * keyWidth_, all.begin() + (row + 1) * keyWidth_);
}

void KeysetCursor::LeaveOut(std::vector<Value> key) {
  if (allTaken_ || key.size() != keyWidth_) return;
  for (Value& value : key) value = Normalized(value);
  leftOut_.push_back(std::move(key));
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
  for (Cursor cursor = batch_.Open(); cursor.Next();) {
    const std::vector<Value>& row = cursor.Row();
    for (std::size_t at = 0; at < count; ++at) {
      const auto key = keyAt(first + at);
      bool same = !batchRows_[at];
      for (std::size_t column = 0; same && column < keyWidth_; ++column) same = row[keyIndexes_[column]] == key[column];
      if (!same) continue;
      batchRows_[at] = row;
      break;
    }
  }
  batchStart_ = first;
}

}  // namespace duvka::sql
