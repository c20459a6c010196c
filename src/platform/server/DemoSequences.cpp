/*
 * Matches each row of the sequences table to a table column, then raises that sequence's next
 * value above the column's largest one. A fixed list is tried first, then the sequence's own name
 * is turned into a table name and checked against the columns SQLite reports. The whole list is
 * resolved before the first update, so a sequence without a column stops the work with no next
 * value changed.
 */
#include "platform/server/DemoSequences.h"

#include <array>
#include <optional>

#include "platform/sql/Catalog.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/Quoting.h"
#include "platform/sql/SqliteSupport.h"

namespace duvka::server {
namespace {

// The sequences not named after the table whose key they number.
constexpr std::array<std::array<const char*, 3>, 5> kNumberedElsewhere{{
    {"DUVKA_VEN.SQ_CRITERIO_EXP_CONTAINER", "DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER", "ID_CRITERIO_EXP_CONTAINER"},
    {"DUVKA_VEN.SQ_OV_CONTRA_MARCA_ITEM", "DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA_ITEM", "ID_OV_CONTRA_MARCA_ITEM"},
    {"DUVKA_VEN.SQ_PERMISSAO_PRODUTO", "DUVKA_VEN.ORDEM_VENDA_EXIGENCIA", "ID_ORDEM_VENDA_EXIGENCIA"},
    {"DUVKA_MAT.SQ_NUMERO_ORDEM_COMPRA", "DUVKA_MAT.ORDEM_COMPRA", "SEQUENCIAL_ORDEM_COMPRA"},
    {"DUVKA.SQ_INCONSISTENCIA_CONTABIL", "DUVKA_FIS.INCONSISTENCIA_CONTABILIZACAO", "ID_INCONSISTENCIA"},
}};

// The columns of `table` ("SCHEMA.TABLE"): each name with its place in the
// primary key (0 when outside it); none when there is no such table.
std::vector<std::pair<std::string, int>> Columns(sqlite3* handle, const std::string& table) {
  std::vector<std::pair<std::string, int>> columns;
  sql::SqliteStatement info(handle, "PRAGMA table_info(" + sql::QuoteName(table) + ")");
  while (info.Step()) columns.emplace_back(sql::ColumnText(info.Get(), 1), sqlite3_column_int(info.Get(), 5));
  return columns;
}

std::optional<NumberedColumn> NumberedBy(sqlite3* handle, const std::string& sequence) {
  for (const auto& [name, table, column] : kNumberedElsewhere)
    if (sequence == name) return NumberedColumn{sequence, table, column};
  const std::string::size_type dot = sequence.find('.');
  if (sequence.compare(dot + 1, 3, "SQ_") != 0) return std::nullopt;
  // DUVKA_VEN.SQ_CONTAINER gives the table DUVKA_VEN.CONTAINER and the identifier ID_CONTAINER;
  // dot + 4 skips the dot and "SQ_".
  const std::string table = sequence.substr(0, dot + 1) + sequence.substr(dot + 4);
  const std::string identifier = "ID_" + sequence.substr(dot + 4);
  const std::vector<std::pair<std::string, int>> columns = Columns(handle, table);
  std::optional<NumberedColumn> key;
  for (const auto& [column, place] : columns) {
    if (place == 0) continue;
    // This gives up even when the table has an "ID_" column, since that fallback is for tables
    // without a primary key.
    if (key) return std::nullopt;  // a key of several columns
    key = NumberedColumn{sequence, table, column};
  }
  for (const auto& [column, place] : columns)
    if (!key && column == identifier) key = NumberedColumn{sequence, table, column};
  return key;
}

}  // namespace

std::vector<NumberedColumn> SequenceColumns(sql::Connection& conn) {
  std::vector<std::string> sequences;
  sql::SqliteStatement names(conn.Handle(), "SELECT NAME FROM " + std::string(sql::kSequencesTable) + " ORDER BY NAME");
  while (names.Step()) sequences.push_back(sql::ColumnText(names.Get(), 0));
  std::vector<NumberedColumn> numbered;
  for (const std::string& sequence : sequences) {
    std::optional<NumberedColumn> column = NumberedBy(conn.Handle(), sequence);
    // A missing table ends here too: it reports no columns, so no key is found.
    if (!column) throw sql::OracleError(2289, "no column found that sequence " + sequence + " numbers");
    numbered.push_back(*column);
  }
  return numbered;
}

void StartSequencesAboveKeys(sql::Connection& conn) {
  for (const NumberedColumn& each : SequenceColumns(conn)) {
    // With next value 5 and largest key 40 the result is 41; with next value 100 it stays 100.
    // IFNULL makes an empty table count as 0, because SQLite's two-argument MAX returns null if
    // either argument is null.
    sql::SqliteStatement start(conn.Handle(),
                               "UPDATE " + std::string(sql::kSequencesTable) +
                                   " SET NEXT_VALUE = MAX(NEXT_VALUE, (SELECT IFNULL(CAST(MAX(" + sql::QuoteName(each.column) +
                                   ") AS INTEGER), 0) + 1 FROM " + sql::QuoteName(each.table) + ")) WHERE NAME = ?1");
    sqlite3_bind_text(start.Get(), 1, each.sequence.c_str(), -1, SQLITE_TRANSIENT);
    start.Step();
  }
}

}  // namespace duvka::server
