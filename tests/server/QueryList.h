#pragma once
// The statements the library and its screens send, verbatim: queries.sql
// (queries), writes.sql (inserts, updates and deletes) and blocks.sql
// (anonymous blocks), each statement
// followed by a line holding a single "/".
#include <string>
#include <string_view>
#include <vector>

namespace duvka::test {

const std::vector<std::string>& LibraryQueries();
const std::vector<std::string>& LibraryWrites();
const std::vector<std::string>& LibraryBlocks();
// The one query that contains every one of `marks`; fails the test when there is not exactly one.
std::string LibraryQuery(std::initializer_list<std::string_view> marks);

}  // namespace duvka::test
