#pragma once
// Splits a script (a schema file, a console input) into its statements:
// SQL statements end at ';' or at a line holding only '/'; a block runs
// from DECLARE/BEGIN to its matching END and its ';'.
#include <string>
#include <string_view>
#include <vector>

namespace duvka::sql::plsql {

std::vector<std::string> SplitScript(std::string_view script);

}  // namespace duvka::sql::plsql
