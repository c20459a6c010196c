#pragma once
// Splits a script (a schema file, a console input) into its statements:
// SQL statements end at ';' or at a line holding only '/'; a block runs
// from DECLARE/BEGIN to its matching END and its ';'.
#include <string>
#include <string_view>
#include <vector>

namespace duvka::sql::plsql {

std::vector<std::string> SplitScript(std::string_view script);

// A statement of a script and where it starts in it, for a console to show
// where an error lies. Text that cannot be read (an unterminated quote)
// stays inside its statement, whose own run reports it.
struct ScriptStatement {
  std::string text;
  std::size_t offset = 0;
};
std::vector<ScriptStatement> SplitScriptStatements(std::string_view script);

}  // namespace duvka::sql::plsql
