/*
 * Runs a dataset's SQL on a connection, hands its rows over one at a time and writes changed
 * records back. OpenCursor prepares and binds the statement and picks one of two sources, a keyset
 * read by key or a plain cursor; FetchRow draws from the one that is set and can pass from the
 * first to the second. Cached and immediate writes meet in ApplyRecord, which checks, writes and
 * reads back a record within one transaction. Reading and writing share the keys of written
 * records, so that rows read later are not given twice.
 */
#include "platform/dataset/Query.h"

#include <algorithm>
#include <set>
#include <strings.h>
#include <vector>

#include "platform/dataset/Errors.h"
#include "platform/dataset/Transaction.h"
#include "platform/dataset/UpdateStatement.h"
#include "platform/dataset/UpdateTableSQL.h"
#include "platform/sql/OracleError.h"

namespace duvka::dataset {

namespace {

FieldType FieldTypeOf(const sql::ColumnType& type) {
  switch (type.kind) {
    case sql::ColumnKind::Number:
      // A whole number goes to the smallest type that holds its digits: 4 digits fit 16 bits, 9
      // fit 32 and 18 fit 64. So a size of 9 gives Integer, 10 gives Largeint, and 10 with scale 2
      // gives Float, as do a size of 0 and one above 18.
      if (type.scale > 0 || type.size == 0 || type.size > 18) return FieldType::Float;
      if (type.size <= 4) return FieldType::Smallint;
      return type.size <= 9 ? FieldType::Integer : FieldType::Largeint;
    case sql::ColumnKind::Text:
    case sql::ColumnKind::FixedText: return FieldType::String;
    case sql::ColumnKind::Date: return FieldType::DateTime;
    case sql::ColumnKind::Blob: return FieldType::Blob;
    case sql::ColumnKind::Clob: return FieldType::Memo;
    case sql::ColumnKind::Unknown: break;
  }
  return FieldType::Unknown;
}

// The type of a computed column, told by its first value.
FieldType FieldTypeOf(const Variant& value) {
  switch (value.Type()) {
    case sql::ValueType::Integer: return FieldType::Largeint;
    case sql::ValueType::Float: return FieldType::Float;
    case sql::ValueType::Date: return FieldType::DateTime;
    case sql::ValueType::Blob: return FieldType::Blob;
    default: return FieldType::String;
  }
}

// Any status other than Inserted and Deleted counts as a modification, Unmodified included.
UpdateKind KindOf(UpdateStatus status) {
  if (status == UpdateStatus::Inserted) return UpdateKind::Insert;
  return status == UpdateStatus::Deleted ? UpdateKind::Delete : UpdateKind::Modify;
}

// Every query in existence, so the queries of an ending session can be found.
std::set<Query*>& AllQueries() {
  // Built at the first call, so the set exists before the first query registers itself, even one
  // constructed during static initialization.
  static std::set<Query*> queries;
  return queries;
}

}  // namespace

Query::Query(sql::Connection* connection, std::string name)
    : DataSet(std::move(name)), connection_(connection) {
  SQL.OnChange = [this] { SQLChanged(); };
  AllQueries().insert(this);
}

Query::~Query() {
  AllQueries().erase(this);
  // The handler holds `this`, and SQL outlives the destructor's body, so it is taken off here.
  SQL.OnChange = nullptr;
}

void Query::SetConnection(sql::Connection* connection) {
  // The cursor and the statement come from the old connection, so both are let go before the
  // pointer changes.
  Close();
  statement_.reset();
  connection_ = connection;
}

void Query::DetachAll(const sql::Connection& connection) {
  const std::vector<Query*> queries(AllQueries().begin(), AllQueries().end());
  for (Query* query : queries)
    if (query->connection_ == &connection) query->SetConnection(nullptr);
}

void Query::SQLChanged() {
  Close();
  // Prepare keeps a statement that exists, so without this reset the old text would go on running.
  statement_.reset();
  params_.SetNames(ParseParamNames(SQL.Text()));
}

sql::Connection& Query::CheckConnection() const {
  if (!connection_) Error("No connection to run the statement on");
  return *connection_;
}

void Query::Prepare() {
  // Reuse is right because a change of the SQL or of the connection drops the statement; a
  // statement found here belongs to both as they are now.
  if (statement_) return;
  const std::string text = SQL.Text();
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) Error("No SQL statement available");
  statement_.emplace(CheckConnection().Prepare(text));
}

void Query::UnPrepare() {
  Close();
  statement_.reset();
}

void Query::BindParams() {
  // Binds of an earlier run are cleared first, then every name the statement has is bound again
  // from the current parameter values.
  statement_->ClearBinds();
  for (const auto& [name, value] : Binds()) statement_->Bind(name, value);
}

void Query::ExecSQL() {
  Prepare();
  BindParams();
  rowsAffected_ = statement_->Execute();
}

std::vector<ColumnDef> Query::OpenCursor() {
  Prepare();
  BindParams();
  firstRow_.reset();
  writtenKeys_.clear();
  keysetNext_ = 0;
  const std::vector<sql::Column>& statementColumns = statement_->Columns();
  // The key is chosen among the statement's columns, not the dataset's fields, because those may
  // not be made until this method has returned the column definitions.
  keysetKey_ = RowKeyAmong([&statementColumns](const std::string& name) {
    return std::any_of(statementColumns.begin(), statementColumns.end(), [&name](const sql::Column& column) {
      return strcasecmp(column.name.c_str(), name.c_str()) == 0;
    });
  });
  const sql::Binds binds = Binds();
  // The exchange empties keptKeyset_, so kept keys serve one opening at most. They are used only
  // when the binds are equal and the written records could be placed again; otherwise the keys are
  // read anew, and if that gives no keyset the plain cursor below takes over.
  std::optional<sql::KeysetCursor> kept = std::exchange(keptKeyset_, std::nullopt);
  if (kept && binds == keysetBinds_ && kept->PlaceWrittenAgain())
    keyset_ = std::move(kept);
  else
    keyset_ = sql::KeysetCursor::Open(CheckConnection(), SQL.Text(), binds, keysetKey_);
  keysetBinds_ = binds;
  const std::vector<Variant>* first = nullptr;
  if (keyset_) {
    // Looks for a sample row to type the columns by. RowAt gives null for a row it cannot deliver,
    // so the search goes on, but only within the first batch.
    for (std::size_t at = 0; !first && at < sql::KeysetCursor::kBatchRows && keyset_->Reaches(at); ++at)
      first = keyset_->RowAt(at);
  } else {
    cursor_.emplace(statement_->Open());
    // This row is taken from the cursor only to type the columns, so it is kept for FetchRow to
    // give first; otherwise the dataset would lose it.
    if (cursor_->Next()) firstRow_ = cursor_->Row();
    if (firstRow_) first = &*firstRow_;
  }
  const std::vector<sql::Column>& read = keyset_ ? keyset_->Columns() : statementColumns;
  std::vector<ColumnDef> columns;
  computedColumns_.clear();
  for (const sql::Column& column : statementColumns)
    if (column.computed) computedColumns_.push_back(column.name);
  for (std::size_t i = 0; i < read.size(); ++i) {
    const sql::Column& column = read[i];
    ColumnDef def{column.name, FieldTypeOf(column.type), column.type.size};
    // A column the server gives no type for is typed by the sample row. A null there, or no row at
    // all, gives String.
    if (def.type == FieldType::Unknown) def.type = first ? FieldTypeOf((*first)[i]) : FieldType::String;
    if (def.type != FieldType::String) def.size = 0;
    if (column.type.kind == sql::ColumnKind::Number) {
      def.precision = column.type.size;
      def.scale = column.type.scale;
    }
    columns.push_back(std::move(def));
  }
  return columns;
}

sql::Binds Query::Binds() {
  sql::Binds binds;
  for (const std::string& name : statement_->ParamNames()) {
    const Param* param = params_.FindParam(name);
    // A bind name with no parameter is bound as null, so the statement is still run with all its
    // names bound.
    binds.emplace_back(name, param ? param->Value() : Variant{});
  }
  return binds;
}

bool Query::FetchRow(std::vector<Variant>& row) {
  if (keyset_) {
    // The position advances even when RowAt gives nothing, so a row that is gone is passed over
    // once and not asked for again.
    while (keyset_->Reaches(keysetNext_))
      if (const std::vector<Variant>* read = keyset_->RowAt(keysetNext_++)) {
        row = *read;
        return true;
      }
    // Running out of keys ends the rows only if the keys were fit to the end. If not, reading
    // changes over to the cursor and goes on below in this same call.
    if (!keyset_->RestUnfit()) return false;
    ReadOnWithoutKeys();
  }
  if (firstRow_) {
    row = std::move(*firstRow_);
    firstRow_.reset();
    return true;
  }
  while (cursor_ && cursor_->Next()) {
    if (WrittenHere(cursor_->Row())) continue;
    row = cursor_->Row();
    return true;
  }
  return false;
}

void Query::ReadOnWithoutKeys() {
  // With no written keys stored yet, the keyset's fields become the ones WrittenHere compares by.
  // The keys of all positions already passed then join the written ones, so that the cursor, which
  // starts again at the first row, leaves those rows out.
  if (writtenKeys_.empty()) writtenKeyFields_ = keysetKey_;
  for (std::size_t given = 0; given < keysetNext_; ++given) {
    const Variant* key = keyset_->KeyAt(given);
    writtenKeys_.emplace_back(key, key + keysetKey_.size());
  }
  keyset_.reset();
  cursor_.emplace(statement_->Open());
}

std::size_t Query::RowsKnownAhead() {
  if (!keyset_) return 0;
  const std::size_t keys = keyset_->KeyCount();
  // Keys that proved unfit promise nothing about the rows to come, so none are claimed. Otherwise
  // 500 keys with 20 passed give 480.
  return keyset_->RestUnfit() ? 0 : keys - keysetNext_;
}

int Query::KeyPartOf(std::string_view field) const { return keyset_ ? keyset_->KeyPartOf(field) : -1; }

const Variant* Query::KeyAhead(std::size_t ahead) const {
  // An `ahead` of 0 is the key at the position FetchRow takes next.
  return keyset_ ? keyset_->KeyAt(keysetNext_ + ahead) : nullptr;
}

bool Query::FetchRowAhead(std::size_t ahead, std::vector<Variant>& row) {
  // Reads without moving keysetNext_, so looking ahead does not change what FetchRow gives. False
  // means there is no keyset or no row at that position.
  const std::vector<Variant>* read = keyset_ ? keyset_->RowAt(keysetNext_ + ahead) : nullptr;
  if (read) row = *read;
  return read != nullptr;
}

std::vector<std::string> Query::KeyFields() const {
  // The first choice is the key RowKeyAmong finds among the fields. Failing that, an update object
  // offers the :OLD_ names of its modify and delete statements, each once and without the prefix:
  // OLD_CODIGO gives CODIGO. With an update object set the result may be empty, since the
  // pfInWhere fields are used only without one.
  std::vector<std::string> keys = RowKeyAmong([this](const std::string& name) { return FindField(name) != nullptr; });
  if (!keys.empty()) return keys;
  if (UpdateObject) {
    // Any :OLD_ field.
    for (UpdateKind kind : {UpdateKind::Modify, UpdateKind::Delete})
      for (const std::string& name : ParseParamNames(UpdateObject->SQL(kind).Text()))
        if (IsOldParam(name) && std::find(keys.begin(), keys.end(), name.substr(4)) == keys.end())
          keys.push_back(name.substr(4));
    return keys;
  }
  for (const auto& field : AllFields())
    if (field->Kind() == FieldKind::Data && (field->Flags & pfInWhere)) keys.push_back(field->FieldName());
  return keys;
}

std::vector<std::string> Query::RowKeyAmong(const std::function<bool(const std::string&)>& shown) const {
  std::vector<std::string> keys;
  if (UpdateObject) {
    // Only the WHERE part counts here, so an :OLD_ name used elsewhere in the statement is no key.
    // A text ReadUpdate cannot take apart gives no names and so an empty key.
    const std::optional<UpdateStatement> update = ReadUpdate(UpdateObject->ModifySQL.Text());
    for (const std::string& name : ParseParamNames(update ? update->where : std::string{}))
      if (IsOldParam(name) && shown(name.substr(4))) keys.push_back(name.substr(4));
    return keys;
  }
  for (const std::string& name : RowKey)
    if (shown(name)) keys.push_back(name);
  if (!keys.empty()) return keys;
  // These fields are not put to `shown`; they come from the dataset's own field list, which is
  // reached only when no RowKey name is shown.
  for (const auto& field : AllFields())
    if (field->Kind() == FieldKind::Data && (field->Flags & pfInKey)) keys.push_back(field->FieldName());
  return keys;
}

std::vector<Variant> Query::KeyOf(const Record& record, bool old) const {
  return ValuesOf(record, KeyFields(), old);
}

std::vector<Variant> Query::ValuesOf(const Record& record, const std::vector<std::string>& fields, bool old) const {
  std::vector<Variant> values;
  for (const std::string& name : fields) {
    const Field* field = FindField(name);
    // An unknown field gives a null instead of being skipped, so each value keeps the position of
    // its name in `fields`.
    values.push_back(field ? FieldValueOf(record, *field, old) : Variant{});
  }
  return values;
}

bool Query::WrittenHere(const std::vector<Variant>& row) const {
  if (writtenKeys_.empty()) return false;
  std::vector<Variant> key;
  // The key is built in the order of writtenKeyFields_, the order the stored keys have, because
  // the vectors are compared position by position.
  for (const std::string& name : writtenKeyFields_) {
    const int column = cursor_->IndexOf(name);
    key.push_back(column >= 0 ? row[static_cast<std::size_t>(column)] : Variant{});
  }
  return std::find(writtenKeys_.begin(), writtenKeys_.end(), key) != writtenKeys_.end();
}

void Query::CloseCursor() {
  // A statement kept prepared must not keep reading the state of the
  // database its cursor began with.
  if (statement_) statement_->Close();
  cursor_.reset();
  keyset_.reset();
  firstRow_.reset();
  writtenKeys_.clear();
}

void Query::ReopenAfterSaving() {
  // The keyset is moved out before Close, which would destroy it through CloseCursor. The current
  // record's key is reported to it first, while that record can still be reached.
  std::optional<sql::KeysetCursor> kept = std::exchange(keyset_, std::nullopt);
  if (kept)
    if (const Record* record = CurrentRecord()) kept->Written(ValuesOf(*record, keysetKey_, false));
  Close();
  keptKeyset_ = std::move(kept);
  try {
    Open();
  } catch (...) {
    keptKeyset_.reset();  // a later Open reads the list again
    throw;
  }
  keptKeyset_.reset();
}

void Query::SourceIdle() {
  if (cursor_) cursor_->PauseRead();
}

// A value its column cannot hold (a text stored past the server and written
// again with the record, a number computed beyond the column's digits) named
// by the field the user knows it by, in a sentence.
void Query::ApplyRecord(Record& record) {
  try {
    sql::Connection& connection = CheckConnection();
    const UpdateKind kind = KindOf(record.status);
    Transaction transaction(connection);
    // An insert has no stored row to compare with. For the other kinds the comparison shares the
    // transaction with the write, so no other session can change the row between the two.
    if (kind != UpdateKind::Insert) CheckStored(record, kind);
    WriteRecord(record, kind);
    // A deleted row leaves nothing to read back. Started() is passed so that the values read back
    // also become the values as read only when the transaction was begun here, not when it is a
    // caller's that may yet be undone.
    if (kind != UpdateKind::Delete) TakeStored(record, kind, transaction.Started());
    transaction.Commit();
  } catch (const ERecordDeleted&) {
    // A record to delete that another user deleted first is gone from the
    // records shown, whatever the caller does with the refusal.
    if (KindOf(record.status) == UpdateKind::Delete) record.gone = true;
    throw;
  } catch (const sql::OracleError& error) {
    const std::string sentence = RefusalNamingField(error, record);
    // An error that cannot be tied to a field goes on unchanged.
    if (sentence.empty()) throw;
    throw EDatabaseError(sentence);
  }
}

std::vector<FieldChange> Query::Changes(const Record& record) const {
  std::vector<FieldChange> changes;
  for (const auto& field : AllFields()) {
    // Only Data fields are handed on for writing; the other kinds are left out.
    if (field->Kind() != FieldKind::Data) continue;
    changes.push_back({field->FieldName(), field->DataType(), field->Flags,
                       FieldValueOf(record, *field, true), FieldValueOf(record, *field, false)});
  }
  return changes;
}

void Query::WriteRecord(const Record& record, UpdateKind kind) {
  sql::Connection& connection = CheckConnection();
  // While rows are left to read, the key of a record written is noted so that FetchRow can leave
  // it out. A deleted row will not come back, so it needs no note.
  if (kind != UpdateKind::Delete && !AllRecordsRead()) {
    // The key fields are settled with the first key and kept for the rest; keys built from
    // differing fields could not be compared.
    if (writtenKeys_.empty()) writtenKeyFields_ = KeyFields();
    writtenKeys_.push_back(ValuesOf(record, writtenKeyFields_, false));
  }
  if (keyset_) {
    // A modification reports both keys, since it may have changed the key itself; an insert has
    // only the new one and a delete only the old one.
    if (kind != UpdateKind::Insert) keyset_->Written(ValuesOf(record, keysetKey_, true));
    if (kind != UpdateKind::Delete) keyset_->Written(ValuesOf(record, keysetKey_, false));
  }
  // The update object asks back by name: the first callback gives a field's value, as read or as
  // posted, or nullopt for a name that is no field; the second marks the fields whose column must
  // stay as stored.
  if (UpdateObject) {
    UpdateObject->Apply(
        kind, connection,
        [&](std::string_view name, bool old) -> std::optional<Variant> {
          const Field* field = FindField(name);
          if (!field) return std::nullopt;
          return FieldValueOf(record, *field, old);
        },
        [&](std::string_view name) {
          const Field* field = FindField(name);
          return field && KeepsStored(record, *field);
        });
    return;
  }
  if (UpdateOptions.UpdateTableName.empty()) Error("Cannot modify a read-only dataset");
  ApplyToUpdateTable(kind, UpdateOptions.UpdateTableName, Changes(record), connection);
}

bool Query::KeepsStored(const Record& record, const Field& field) const {
  const Variant read = FieldValueOf(record, field, true);
  return field.UnreadableValue(read) && FieldValueOf(record, field, false) == read;
}

void Query::ApplyNow(Record& record, UpdateKind kind) {
  // The write works on a copy, so a failure leaves the record's values as they were and passes on
  // only `gone`. The copy's status is set because ApplyRecord derives the kind of write from it.
  Record written = record;
  written.status = kind == UpdateKind::Insert ? UpdateStatus::Inserted
                   : kind == UpdateKind::Delete ? UpdateStatus::Deleted : UpdateStatus::Modified;
  try {
    ApplyRecord(written);
  } catch (...) {
    record.gone = written.gone;
    throw;
  }
  // Takes over the values as stored, which may differ from those posted.
  record.values = std::move(written.values);
}

void Query::ApplyUpdates() {
  CheckActive();
  CheckBrowseMode();
  if (!UpdatesPending()) return;
  // This comes before the first write because a cursor reading inside the session's own
  // transaction would give the new rows as further records.
  ReadBeforeWriting();
  for (Record* record : ChangedRecords()) ApplyRecord(*record);
}

int Query::ApplyUpdates(int maxErrors) {
  CheckActive();
  CheckBrowseMode();
  if (!UpdatesPending()) return 0;
  ReadBeforeWriting();
  int errors = 0;
  for (Record* record : ChangedRecords()) {
    // The text of an earlier attempt is dropped first, so a record that succeeds now no longer
    // shows an old error.
    record->updateError.clear();
    try {
      ApplyRecord(*record);
    } catch (const std::exception& e) {
      record->updateError = e.what();
      // The failure that passes the limit is counted too: a maxErrors of 0 stops at the first
      // failure and returns 1, 2 stops at the third and returns 3, and a negative value goes
      // through all records.
      if (++errors > maxErrors && maxErrors >= 0) break;
    }
  }
  return errors;
}

void Query::ReadBeforeWriting() {
  // Without a key the records written could not be told from the rows read later.
  if (cursor_ && (cursor_->ReadsTheSessionsWrites() || (!AllRecordsRead() && KeyFields().empty()))) FetchAll();
}


std::optional<sql::Cursor> Query::ReadAgain(const std::vector<std::string>& keys,
                                            const std::vector<Variant>& keyValues) {
  // Keys EMPRESA and PEDIDO give " WHERE EMPRESA = :DUVKA_CHAVE_1 AND PEDIDO = :DUVKA_CHAVE_2",
  // applied around the query so that its own conditions still hold. The line break after the
  // query's text keeps a closing "--" comment from swallowing the parenthesis.
  std::string where;
  for (std::size_t i = 0; i < keys.size(); ++i)
    where += (where.empty() ? " WHERE " : " AND ") + keys[i] + " = :DUVKA_CHAVE_" + std::to_string(i + 1);
  sql::Statement statement = CheckConnection().Prepare("SELECT * FROM (\n" + SQL.Text() + "\n)" + where);
  for (const std::string& name : statement.ParamNames()) {
    const Param* param = params_.FindParam(name);
    statement.Bind(name, param ? param->Value() : Variant{});
  }
  // Must follow the loop above, which goes through the key binds as well and gives null to names
  // that are no parameters.
  for (std::size_t i = 0; i < keys.size(); ++i) statement.Bind("DUVKA_CHAVE_" + std::to_string(i + 1), keyValues[i]);
  sql::Cursor row = statement.Open();
  // Next has already been called, so the caller gets the cursor standing on the row and reads
  // Row() directly.
  if (!row.Next()) return std::nullopt;
  return row;
}

void Query::RefreshRecord() {
  CheckActive();
  CheckBrowseMode();
  const Record* record = CurrentRecord();
  const std::vector<std::string> keys = KeyFields();
  // A record with a change waiting is left alone, since reading it again would overwrite what the
  // user entered.
  if (!record || record->status != UpdateStatus::Unmodified || keys.empty()) return;
  std::vector<Variant> keyValues;
  for (const std::string& key : keys) keyValues.push_back(FieldByName(key).Value());
  CheckConnection().PauseOpenReads();  // no open cursor keeps the session on the state it began reading
  if (std::optional<sql::Cursor> row = ReadAgain(keys, keyValues)) return ReplaceCurrentValues(row->Row());
  // The query no longer giving the row does not prove it deleted, as it may only have left the
  // query's conditions. The stored row is therefore looked up before the record is dropped.
  if (!WrittenFields().empty() && !ReadStored(*record, true, {})) {
    DropGoneCurrent();
    throw ERecordDeleted();
  }
}

std::string Query::RowError() const {
  const Record* record = CurrentRecord();
  return record ? record->updateError : std::string{};
}

}  // namespace duvka::dataset
