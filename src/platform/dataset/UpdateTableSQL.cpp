/*
 * Builds and runs the INSERT, UPDATE or DELETE for one cached change from its field list, and can
 * read the stored row back. Values travel as numbered binds, while table and field names go into
 * the text as given. The modify, delete and read paths share AddWhere, so they find the row by the
 * same rule.
 */
#include "platform/dataset/UpdateTableSQL.h"

#include "platform/FalseWarnings.h"
#include "platform/dataset/Errors.h"
#include "platform/sql/Connection.h"

namespace duvka::dataset {

namespace {

struct Built {
  std::string text;
  sql::Binds binds;

  // Numbers follow the order of the calls and run on from SET into WHERE: "SET A = :P1 WHERE ID =
  // :P2". The returned text must go into the statement, as the bind is already listed.
  std::string Bind(const Variant& value) {
    DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
    binds.emplace_back("P" + std::to_string(binds.size() + 1), value);
    DUVKA_FALSE_WARNING_END
    return ":" + binds.back().first;
  }
};

void AddWhere(Built& built, const std::vector<FieldChange>& fields) {
  // A single key field anywhere in the list makes the keys alone decide; fields flagged just
  // pfInWhere are then ignored.
  bool anyKey = false;
  for (const auto& f : fields) anyKey = anyKey || (f.flags & pfInKey);
  const ProviderFlags wanted = anyKey ? pfInKey : pfInWhere;
  std::string where;
  for (const auto& f : fields) {
    // Blob and memo fields are left out even when flagged. A null old value becomes IS NULL and
    // uses no bind, since "= NULL" matches no row in SQL.
    if (!(f.flags & wanted) || f.type == FieldType::Blob || f.type == FieldType::Memo) continue;
    where += where.empty() ? " WHERE " : " AND ";
    where += f.oldValue.IsNull() ? f.name + " IS NULL" : f.name + " = " + built.Bind(f.oldValue);
  }
  // Without a condition the UPDATE or DELETE would reach the whole table, so an empty one raises
  // before anything runs.
  if (where.empty()) throw EDatabaseError("No key to find the record to update");
  built.text += where;
}

}  // namespace

void ApplyToUpdateTable(UpdateKind kind, const std::string& table, const std::vector<FieldChange>& fields,
                        sql::Connection& connection) {
  Built built;
  if (kind == UpdateKind::Insert) {
    std::string columns, values;
    for (const auto& f : fields) {
      // A null field is not named in the INSERT, which lets the column's default apply.
      if (!(f.flags & pfInUpdate) || f.newValue.IsNull()) continue;
      columns += (columns.empty() ? "" : ", ") + f.name;
      values += (values.empty() ? "" : ", ") + built.Bind(f.newValue);
    }
    if (columns.empty()) throw EDatabaseError("Nothing to insert into " + table);
    built.text = "INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")";
  } else if (kind == UpdateKind::Modify) {
    std::string sets;
    for (const auto& f : fields) {
      // A field changed to null does get assigned: null is bound like another value.
      if (!(f.flags & pfInUpdate) || f.newValue == f.oldValue) continue;
      sets += (sets.empty() ? "" : ", ") + f.name + " = " + built.Bind(f.newValue);
    }
    // Nothing changed, so no statement runs and the row count is not checked.
    if (sets.empty()) return;
    built.text = "UPDATE " + table + " SET " + sets;
    AddWhere(built, fields);
  } else {
    built.text = "DELETE FROM " + table;
    AddWhere(built, fields);
  }
  const std::int64_t rows = connection.Execute(built.text, built.binds);
  // A row gone or altered since it was read typically shows up here as 0.
  if (rows != 1) {
    throw EDatabaseError("Update command updated [" + std::to_string(rows) + "] instead of [1] record");
  }
}

std::optional<sql::Cursor> ReadTableRow(const std::string& table, const std::vector<FieldChange>& fields,
                                        sql::Connection& connection) {
  Built built;
  built.text = "SELECT * FROM " + table;
  AddWhere(built, fields);
  sql::Cursor row = connection.Query(built.text, built.binds);
  // The cursor is returned standing on the row found.
  if (!row.Next()) return std::nullopt;
  return row;
}

}  // namespace duvka::dataset
