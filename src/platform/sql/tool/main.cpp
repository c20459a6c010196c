// duvka-sql: the embedded server's console. Runs the statements and blocks
// of FILE (or of standard input) in the Oracle dialect against DATABASE,
// printing the rows of each query or the error; --explain prints the SQLite
// text each statement becomes.
//
//   duvka-sql [--explain] DATABASE [FILE]
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sql/Connection.h"
#include "platform/server/ServerRoutines.h"
#include "platform/sql/Database.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/plsql/Script.h"

namespace {

using namespace duvka::sql;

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

}  // namespace

int main(int argc, char** argv) {
  bool explain = false;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--explain") explain = true;
    else args.push_back(a);
  }
  if (args.empty() || args.size() > 2) {
    std::cerr << "usage: duvka-sql [--explain] DATABASE [FILE]\n";
    return 2;
  }
  std::stringstream script;
  if (args.size() == 2) {
    std::ifstream in(args[1]);
    if (!in) {
      std::cerr << "duvka-sql: cannot read " << args[1] << '\n';
      return 2;
    }
    script << in.rdbuf();
  } else {
    script << std::cin.rdbuf();
  }
  int failures = 0;
  try {
    Database db(args[0]);
    duvka::server::RegisterServerRoutines(db);
    Connection conn(db);
    for (const std::string& text : plsql::SplitScript(script.str())) {
      try {
        Statement st = conn.Prepare(text);
        if (explain && !st.Translated().empty()) std::cout << "-- " << st.Translated() << '\n';
        if (st.Kind() == StatementKind::Query) {
          PrintRows(st);
        } else {
          std::int64_t rows = st.Execute();
          if (st.Kind() == StatementKind::Dml) std::cout << rows << (rows == 1 ? " row" : " rows") << " processed.\n\n";
        }
      } catch (const OracleError& e) {
        std::cerr << e.what() << '\n';
        ++failures;
      }
    }
  } catch (const OracleError& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return failures ? 1 : 0;
}
