#pragma once
// A dataset over a statement run on a connection of the server.
//
//   Query q(&conn);
//   q.SQL.Add("SELECT * FROM DUVKA_VEN.PEDIDO");
//   q.SQL.Add("WHERE CODIGO_EMPRESA = :EMPRESA");
//   q.ParamByName("EMPRESA").SetAsInteger(1);
//   q.Open();                          // rows are read as the cursor reaches them
//
// Records once read stay as they were read until the query is opened again.
// A query with a key (the fields its update object's modify statement finds
// a row by, else RowKey, else its pfInKey fields) reads its rows by key in batches
// (sql::KeysetCursor): the keys of its first batch when it opens, the rest
// once a row beyond them is needed; each record comes once, as stored when
// its batch is read (one deleted since is left out), and the dataset knows
// its records without reading them (RowsKnownAhead: Last reads the last
// batch alone, Locate by the key reads the batch of the record it finds).
// A query without a key shown in a grid holds no read of the database while
// the grid waits for the user (SourceIdle pauses its cursor, see
// sql::Cursor); the records
// read after that come from the database as it is then, after the last one
// read. Either way another user's save shows in the records not read yet,
// and never costs reading the rest of them (keeping the state the query
// opened on would keep every other user's saves in the -wal file).
//
// Changing the SQL closes the query; parameter values stay by name. With
// CachedUpdates, posted changes wait in the cache until ApplyUpdates writes
// them through the update object (or, without one, through statements made
// for UpdateOptions.UpdateTableName); without it they are written at Post
// and Delete. Transactions are the connection's. Several users: a change or
// a delete is written only over the record as this user read it, compared
// inside the write transaction; a record another user changed since is not
// written and raises ERecordChanged, one deleted ERecordDeleted (the change
// stays in the cache; a record to delete is gone from the records shown). After each write the record holds what is stored,
// read back in the same transaction, and the next save compares with that.
// A value stored past the server that its number or date field cannot read
// (Field::Unreadable: a text, a number beyond its column) and that the record
// still holds as read is left out of the update (its column keeps what is
// stored) but compared as any value.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/Params.h"
#include "platform/dataset/StringList.h"
#include "platform/dataset/UpdateSQL.h"
#include "platform/dataset/UpdateTableSQL.h"
#include "platform/sql/Connection.h"
#include "platform/sql/KeysetCursor.h"
#include "platform/sql/OracleError.h"

namespace duvka::dataset {

struct QueryUpdateOptions {
  std::string UpdateTableName;
};

class Query : public DataSet {
 public:
  explicit Query(sql::Connection* connection = nullptr, std::string name = {});
  ~Query() override;

  sql::Connection* Connection() const { return connection_; }
  void SetConnection(sql::Connection* connection);
  // Closes every query on `connection` and takes the connection from it, for a
  // session that is about to end: such a query opens again only once it has
  // been given a connection.
  static void DetachAll(const sql::Connection& connection);

  StringList SQL;
  ParamList& Params() { return params_; }
  Param& ParamByName(std::string_view name) { return params_.ParamByName(name); }

  UpdateSQL* UpdateObject = nullptr;
  QueryUpdateOptions UpdateOptions;
  // The fields that name a row of a query without an update object whose
  // fields are made when it opens (a search or pick window's): it reads its
  // rows by them as a list does by its update object's key.
  std::vector<std::string> RowKey;

  void Prepare();
  void UnPrepare();
  bool Prepared() const { return statement_.has_value(); }
  // Runs a statement that returns no rows.
  void ExecSQL();
  std::int64_t RowsAffected() const { return rowsAffected_; }

  // Both flavours first post a pending edit. The rows not read yet are read
  // first only when the cursor reads inside the session's transaction that
  // has written (it would give what is written now as other records); else
  // the rest is read later as it is then (sql::Cursor).
  //
  // Writes the cache; the first record that fails raises, and the cache is
  // kept whole (the caller rolls back and may try again).
  void ApplyUpdates();
  // Writes the cache, counting the records that fail (each keeps its error
  // text, see RowError) and stopping once more than maxErrors failed
  // (-1: no limit); the cache is kept whole. Returns the number of failures.
  int ApplyUpdates(int maxErrors);
  // The error of the current record at the last ApplyUpdates(maxErrors).
  std::string RowError() const;
  // Reads the current record again as the query shows it now, found by its
  // key (the fields the update object finds the row by, ":OLD_<field>" in
  // its modify statement, or those with pfInKey), so that an edit starts
  // from what is stored now. A record with a change not yet written, with no
  // key, or that the query no longer shows stays as it is; one whose row
  // another user deleted leaves the records shown and raises ERecordDeleted.
  void RefreshRecord();
  // Closes and opens the query again, after an editor saved its current
  // record through it (and rows that go with that record alone): a query
  // whose keys were taken by a pass that sorted them all, opened again on
  // the same binds with no other session's commit since, keeps its keys,
  // the current record and those it wrote placed again where the statement
  // now puts them (KeysetCursor::PlaceWrittenAgain), so it does not sort
  // again; any other query is read again as Open reads it.
  void ReopenAfterSaving();
  // Raises ERecordDeleted when the current record, found by its key as read,
  // is no longer stored (another user deleted it), so that a save's own
  // checks, reading rows that went with it, do not speak first. Nothing for a
  // new record or one this query cannot find again (no key, nothing written).
  void CheckStillStored();
  // The first step of a write of its own beside the current record's save (a
  // file's bytes, a child row, a side table), inside the transaction that
  // saves the record: the write lock is taken and the record, as read, is
  // compared with what is stored, every field a save writes, changed or not;
  // ERecordChanged or ERecordDeleted as its save would raise, before
  // anything of the action is written. Nothing for a new record. Outside a
  // transaction it is refused (EDataSetState): the side write would stand
  // alone.
  void CompareStored();
  // Locate of one field answered by the database, for a window that
  // searches a list too long to read: moves to the first record, in the
  // query's order, whose `field` matches `value` as Locate matches it
  // (loCaseInsensitive, loPartialKey), found by a statement over the
  // query's own that gives the keys of the rows that match; only the batch
  // of the record found is read. False, and no move, when none matches;
  // raises as Locate does for a value the field cannot take. A query not
  // read by key, or filtered, locates as Locate does, through its records.
  bool LocateInStatement(std::string_view field, const Variant& value, LocateOptions options);

 protected:
  std::vector<ColumnDef> OpenCursor() override;
  bool FetchRow(std::vector<Variant>& row) override;
  std::size_t RowsKnownAhead() override;
  bool FetchRowAhead(std::size_t ahead, std::vector<Variant>& row) override;
  int KeyPartOf(std::string_view field) const override;
  const Variant* KeyAhead(std::size_t ahead) const override;
  void CloseCursor() override;
  void SourceIdle() override;
  void ApplyNow(Record& record, UpdateKind kind) override;
  void ReadBeforeWriting() override;

 private:
  sql::Connection& CheckConnection() const;
  void BindParams();
  // The parameters' values by the statement's bind names.
  sql::Binds Binds();
  // Writes a cached change in a transaction; a change is written only over
  // the record as it was read (CheckStored), and a value its column cannot
  // hold names its field. What the write stored (rounded by the column, set
  // by an expression) is then what the record holds (TakeStored).
  void ApplyRecord(Record& record);
  // The sentence naming the field whose value `error` refused, or nothing:
  // a text too long for its column (ORA-12899 names the column), a number
  // beyond its column's digits (ORA-01438), a text a NUMBER or DATE column
  // cannot read (ORA-01722, ORA-01858, ...).
  std::string RefusalNamingField(const sql::OracleError& error, const Record& record) const;
  // The first field written to the table the change goes to whose value as
  // posted its column refuses (`refused` by the column's type).
  struct RefusedField {
    const Field* field;
    sql::ColumnType type;
  };
  std::optional<RefusedField> FieldItsColumnRefuses(
      const Record& record, const std::function<bool(const Variant&, const sql::ColumnType&)>& refused) const;
  // A field read as a stored value it cannot read (see Field::Unreadable) and
  // still holding it: the user could neither read it nor changed it, so a
  // save leaves its column as stored.
  bool KeepsStored(const Record& record, const Field& field) const;
  void WriteRecord(const Record& record, UpdateKind kind);
  // A field a save writes and the column of the update table it goes to.
  struct WrittenField {
    std::string field;
    std::string column;
  };
  // Every field a save writes over the stored row, changed or not: the
  // update object's modify statement's columns set from a field (or from an
  // expression of the column's own field), or every pfInUpdate field of the
  // named table, memos and BLOBs included.
  std::vector<WrittenField> WrittenFields() const;
  // What a change of `record` writes over (a delete: all of it): none when
  // nothing is written.
  std::vector<WrittenField> ComparedFields(const Record& record, UpdateKind kind) const;
  // Inside the write transaction, with its write lock taken: raises
  // ERecordDeleted when the record, found by its key as read, is gone, and
  // ERecordChanged when one of its compared fields no longer holds its
  // value as read.
  void CheckStored(const Record& record, UpdateKind kind);
  // The same for the fields `compared`.
  void CompareFields(const Record& record, const std::vector<WrittenField>& compared);
  // After `record` was written (`kind`), in the same transaction: the values
  // of the fields written, read back, become its values (and, when
  // `committed`, its values as read), so the next save compares with what
  // is stored. Nothing when nothing was written.
  void TakeStored(Record& record, UpdateKind kind, bool committed);
  // A value stored now, with its column's type; `known` is false for a
  // field the query computes and no longer shows.
  struct StoredValue {
    Variant value;
    sql::ColumnType type;
    bool known = false;
  };
  // What is stored now for `fields` of `record`, found by its key as read
  // (`old`) or as written: as the query shows it, else (this user's own
  // write moved it out of the query's conditions) from the update table,
  // for the fields the query shows as stored; none when the table no longer
  // holds it.
  std::optional<std::vector<StoredValue>> ReadStored(const Record& record, bool old,
                                                     const std::vector<WrittenField>& fields);
  // The record's row of the update table, every column.
  std::optional<sql::Cursor> ReadFromTable(const Record& record, bool old);
  // The fields of the record with their values as read and as posted.
  std::vector<FieldChange> Changes(const Record& record) const;
  std::optional<sql::Cursor> ReadAgain(const std::vector<std::string>& keys, const std::vector<Variant>& keyValues);
  // The values of `record`'s key fields, as read (`old`) or as written.
  std::vector<Variant> KeyOf(const Record& record, bool old) const;
  // The values of `record`'s `fields` (null for one it does not have).
  std::vector<Variant> ValuesOf(const Record& record, const std::vector<std::string>& fields, bool old) const;
  void SQLChanged();
  // The fields that tell the records this query writes apart: the :OLD_
  // fields its update object's modify statement finds the row by (else any
  // of its :OLD_ fields), or its update table's key (else where) fields.
  std::vector<std::string> KeyFields() const;
  // The fields that name a row, those KeyFields gives first (the modify
  // statement's, or the pfInKey fields), among those `shown` tells the
  // query gives (its fields may not be made yet).
  std::vector<std::string> RowKeyAmong(const std::function<bool(const std::string&)>& shown) const;
  // The rows after those given by key, when the rest of the keys proved
  // unfit: read through the statement, a row of a key given left out as a
  // row this query wrote is (so none is given twice and none skipped by
  // counting rows that others' saves moved).
  void ReadOnWithoutKeys();
  // Whether the cursor's row is one this query wrote since its cursor paused.
  bool WrittenHere(const std::vector<Variant>& row) const;

  sql::Connection* connection_;
  ParamList params_;
  std::optional<sql::Statement> statement_;
  // A query with a key reads its rows by key (keyset_, keysetNext_ the
  // position of the next row to give); one without, through its cursor.
  std::optional<sql::KeysetCursor> keyset_;
  // The fields of the key keyset_ reads by, and the binds it was opened on.
  std::vector<std::string> keysetKey_;
  sql::Binds keysetBinds_;
  // The keys ReopenAfterSaving keeps for the next OpenCursor.
  std::optional<sql::KeysetCursor> keptKeyset_;
  std::size_t keysetNext_ = 0;
  std::optional<sql::Cursor> cursor_;
  std::optional<std::vector<Variant>> firstRow_;
  // The keys of the records the query wrote while rows were left to read:
  // the cursor, going on in the database as it is then, would give them
  // again as other records.
  std::vector<std::vector<Variant>> writtenKeys_;
  std::vector<std::string> writtenKeyFields_;
  // The columns the query computes by an expression (sql::Column::computed).
  std::vector<std::string> computedColumns_;
  std::int64_t rowsAffected_ = 0;
};

}  // namespace duvka::dataset
