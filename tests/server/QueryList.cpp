/*
 * Reads the statement files under DUVKA_STATEMENTS_DIR and picks single queries out of them by
 * text they contain. Each list is read on its first use and kept for the whole run, so the
 * returned references stay valid.
 */
#include "QueryList.h"

#include <gtest/gtest.h>

#include <fstream>

namespace duvka::test {
namespace {

std::vector<std::string> StatementsIn(const std::string& name) {
  std::ifstream in(std::string(DUVKA_STATEMENTS_DIR) + "/" + name);
  std::vector<std::string> read;
  std::string line, current;
  while (std::getline(in, line)) {
    if (line == "/") {
      // Only this line ends a statement, so the last one in a file needs it too or is dropped.
      read.push_back(current);
      current.clear();
    } else {
      current += line + "\n";
    }
  }
  return read;
}

}  // namespace

const std::vector<std::string>& LibraryQueries() {
  static const std::vector<std::string> queries = StatementsIn("queries.sql");
  return queries;
}

const std::vector<std::string>& LibraryWrites() {
  static const std::vector<std::string> writes = StatementsIn("writes.sql");
  return writes;
}

const std::vector<std::string>& LibraryBlocks() {
  static const std::vector<std::string> blocks = StatementsIn("blocks.sql");
  return blocks;
}

std::string LibraryQuery(std::initializer_list<std::string_view> marks) {
  std::vector<std::string> found;
  for (const std::string& query : LibraryQueries()) {
    bool all = true;
    for (std::string_view mark : marks) all = all && query.find(mark) != std::string::npos;
    if (all) found.push_back(query);
  }
  // Records the failure without stopping, so the caller still gets the first match or an empty
  // string.
  EXPECT_EQ(found.size(), 1u) << "queries with the given marks";
  return found.empty() ? std::string() : found.front();
}

}  // namespace duvka::test
