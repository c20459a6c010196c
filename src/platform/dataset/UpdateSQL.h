#pragma once
// An update object: the statements that write a cached change of a record
// to the server. In each, ":OLD_<field>" takes the field's value as read
// and any other parameter the field's value as posted; a parameter that
// names no field stays null. A statement made of comments alone writes
// nothing; a DML statement that does not touch exactly one row fails.
//
//   UpdateSQL upd;
//   upd.ModifySQL.SetText("UPDATE T SET NOME = :NOME WHERE ID = :OLD_ID");
//   q.UpdateObject = &upd;
#include <functional>
#include <optional>
#include <string_view>

#include "platform/dataset/FieldTypes.h"
#include "platform/dataset/StringList.h"

namespace duvka::sql {
class Connection;
class Cursor;
}

namespace duvka::dataset {

// The value of a field of the record being written, old or new; none when
// the record has no such field.
using FieldValueSource = std::function<std::optional<Variant>(std::string_view field, bool old)>;

class UpdateSQL {
 public:
  StringList ModifySQL;
  StringList InsertSQL;
  StringList DeleteSQL;

  StringList& SQL(UpdateKind kind);
  // A modify leaves out the assignments of the fields `keepsStored` picks
  // (their columns keep what is stored), and writes nothing when none is left.
  void Apply(UpdateKind kind, sql::Connection& connection, const FieldValueSource& values,
             const std::function<bool(std::string_view field)>& keepsStored = {});
  // The row the modify statement finds (its table and condition, bound as
  // Apply binds them), every column of its table; none when the table holds
  // no such row or the statement is no single-table UPDATE.
  std::optional<sql::Cursor> ReadModifiedRow(sql::Connection& connection, const FieldValueSource& values);
};

// True when the text holds nothing but comments and blanks.
bool OnlyComments(std::string_view sql);

}  // namespace duvka::dataset
