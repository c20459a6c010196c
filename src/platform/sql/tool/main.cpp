// duvka-sql: the embedded server's console. Runs the statements and blocks
// of FILE (or of standard input) in the Oracle dialect against DATABASE,
// printing the rows of each query or the error with its line and column;
// --explain prints the SQLite text each statement becomes and how SQLite
// will run it (its query plan, a step a line).
//
//   duvka-sql [--explain] [--create] [--stop-on-error] DATABASE [FILE]
//
// As in sqlplus, changes are committed by COMMIT or at the end of a run
// (ROLLBACK undoes them); a statement that fails is reported and the next
// one runs, unless --stop-on-error is given (as WHENEVER SQLERROR EXIT
// ROLLBACK). A DATABASE that does not exist is refused unless --create.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/server/ServerRoutines.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/QueryPlan.h"
#include "platform/sql/Quoting.h"
#include "platform/sql/plsql/Script.h"

namespace {

using namespace duvka::sql;

constexpr const char* kUsage = "usage: duvka-sql [--explain] [--create] [--stop-on-error] DATABASE [FILE]\n";

std::string Shown(const Value& v) {
  if (v.IsNull()) return "";
  if (v.Type() == ValueType::Blob) return "<BLOB " + std::to_string(v.AsBlob().size()) + " bytes>";
  return v.AsText();
}

void PrintRows(Statement& st) {
  const std::vector<Column>& columns = st.Columns();
  std::string header;
  for (const Column& c : columns) header += (header.empty() ? "" : " | ") + c.name;
  std::cout << header << '\n';
  std::size_t count = 0;
  for (Cursor c = st.Open(); c.Next(); ++count) {
    std::string line;
    for (std::size_t i = 0; i < c.ColumnCount(); ++i) line += (i ? " | " : "") + Shown(c[i]);
    std::cout << line << '\n';
  }
  std::cout << "(" << count << (count == 1 ? " row)" : " rows)") << "\n\n";
}

// "ERROR at line L, column C:" of the script for an error at `offset` of it.
std::string Where(std::string_view script, std::size_t offset, bool withColumn) {
  offset = std::min(offset, script.size());
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i)
    if (script[i] == '\n') ++line, lineStart = i + 1;
  std::string where = "ERROR at line " + std::to_string(line);
  if (withColumn) where += ", column " + std::to_string(offset - lineStart + 1);
  return where + ":";
}

struct Options {
  bool explain = false, create = false, stopOnError = false;
  std::vector<std::string> args;
};

// Runs one statement of the script; COMMIT and ROLLBACK end the console's
// transaction, any other change opens it.
void Run(Connection& conn, const plsql::ScriptStatement& part, bool explain) {
  Statement st = conn.Prepare(part.text);
  if (explain && !st.Translated().empty()) {
    std::cout << "-- " << st.Translated() << '\n';
    for (const PlanStep& step : QueryPlan(conn, part.text)) std::cout << "--   " << std::string(2 * step.depth, ' ') << step.detail << '\n';
  }
  switch (st.Kind()) {
    case StatementKind::Query:
      PrintRows(st);
      return;
    case StatementKind::Transaction: {
      bool commit = Upper(part.text.substr(0, 6)) == "COMMIT";
      if (commit) conn.Commit();
      else conn.Rollback();
      std::cout << (commit ? "Commit complete.\n\n" : "Rollback complete.\n\n");
      return;
    }
    case StatementKind::Dml:
    case StatementKind::Block:
      if (!conn.InTransaction()) conn.StartTransaction();
      break;
    default:
      break;
  }
  std::int64_t rows = st.Execute();
  if (st.Kind() == StatementKind::Dml) std::cout << rows << (rows == 1 ? " row" : " rows") << " processed.\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--explain") options.explain = true;
    else if (a == "--create") options.create = true;
    else if (a == "--stop-on-error") options.stopOnError = true;
    else options.args.push_back(a);
  }
  if (options.args.empty() || options.args.size() > 2) {
    std::cerr << kUsage;
    return 2;
  }
  if (!options.create && !std::filesystem::exists(options.args[0])) {
    std::cerr << "duvka-sql: " << options.args[0] << " does not exist (--create makes a new database)\n";
    return 2;
  }
  std::stringstream input;
  if (options.args.size() == 2) {
    std::ifstream in(options.args[1]);
    if (!in) {
      std::cerr << "duvka-sql: cannot read " << options.args[1] << '\n';
      return 2;
    }
    input << in.rdbuf();
  } else {
    input << std::cin.rdbuf();
  }
  const std::string script = input.str();
  int failures = 0;
  try {
    std::shared_ptr<Database> db = Database::Shared(options.args[0]);
    duvka::server::RegisterServerRoutines(*db);
    Connection conn(*db);
    for (const plsql::ScriptStatement& part : plsql::SplitScriptStatements(script)) {
      try {
        Run(conn, part, options.explain);
      } catch (const OracleError& e) {
        std::cerr << Where(script, part.offset + e.Position().value_or(0), e.Position().has_value()) << '\n' << e.what() << "\n\n";
        ++failures;
        if (options.stopOnError) {
          conn.Rollback();
          return 1;
        }
      }
    }
    conn.Commit();
  } catch (const OracleError& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return failures ? 1 : 0;
}
