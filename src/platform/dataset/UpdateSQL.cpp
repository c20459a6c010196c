/*
 * Runs the update object's own statements for one cached change and can read back the row that its
 * modify statement finds. Apply picks the text for the kind of change, may cut assignments out of
 * a modify, then prepares, binds and executes it. ReadModifiedRow borrows the table and condition
 * of the modify text for a SELECT, bound by the same BindFields, so both look for the same row.
 */
#include "platform/dataset/UpdateSQL.h"

#include "platform/dataset/Errors.h"
#include "platform/dataset/UpdateStatement.h"
#include "platform/sql/Connection.h"

namespace duvka::dataset {

StringList& UpdateSQL::SQL(UpdateKind kind) {
  switch (kind) {
    case UpdateKind::Modify: return ModifySQL;
    case UpdateKind::Insert: return InsertSQL;
    case UpdateKind::Delete: return DeleteSQL;
  }
  return ModifySQL;
}

bool OnlyComments(std::string_view sql) { return PastBlanksAndComments(sql, 0) == sql.size(); }

namespace {

// ":OLD_<field>" takes the field's value as read, any other parameter the
// field's value as posted, and a parameter that names no field null.
void BindFields(sql::Statement& statement, const FieldValueSource& values) {
  for (const std::string& name : statement.ParamNames()) {
    const bool old = IsOldParam(name);
    // "OLD_ID" asks the source for "ID" with old set, "NOME" for "NOME" as posted. IsOldParam
    // demands more than four characters, so the cut leaves a field name that is not empty.
    std::optional<Variant> value = values(old ? std::string_view(name).substr(4) : name, old);
    if (value) {
      statement.Bind(name, std::move(*value));
    } else {
      statement.Bind(name, Variant{});
    }
  }
}

}  // namespace

void UpdateSQL::Apply(UpdateKind kind, sql::Connection& connection, const FieldValueSource& values,
                      const std::function<bool(std::string_view field)>& keepsStored) {
  std::string text = SQL(kind).Text();
  if (OnlyComments(text)) return;
  // A modify that ReadUpdate cannot read runs whole, with no assignment left out.
  if (const std::optional<UpdateStatement> update =
          kind == UpdateKind::Modify && keepsStored ? ReadUpdate(text) : std::nullopt) {
    // An assignment with no parameter of its own, such as D = SYSDATE, stays in the statement
    // whatever keepsStored says.
    std::optional<std::string> written = WithoutAssignments(text, *update, [&](const Assignment& assignment) {
      return !assignment.param.empty() && keepsStored(assignment.param);
    });
    if (!written) return;
    text = std::move(*written);
  }
  sql::Statement statement = connection.Prepare(text);
  BindFields(statement, values);
  const std::int64_t rows = statement.Execute();
  // Zero rows fail as two do. The count is known after the run, so undoing the rows already
  // touched takes a rollback by the caller.
  if (statement.Kind() == sql::StatementKind::Dml && rows != 1) throw EDatabaseError("Update failed");
}


std::optional<sql::Cursor> UpdateSQL::ReadModifiedRow(sql::Connection& connection, const FieldValueSource& values) {
  const std::optional<UpdateStatement> update = ReadUpdate(ModifySQL.Text());
  if (!update) return std::nullopt;
  // The table text carries its alias, so a condition written as "A.ID = :OLD_ID" still resolves.
  sql::Statement statement = connection.Prepare("SELECT * FROM " + update->table + " WHERE " + update->where);
  BindFields(statement, values);
  sql::Cursor row = statement.Open();
  // The cursor handed back already stands on the first row; another Next before reading would pass
  // it.
  if (!row.Next()) return std::nullopt;
  return row;
}

}  // namespace duvka::dataset
