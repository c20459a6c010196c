#pragma once
// The queries the library and its screens send, verbatim, from queries.sql
// (each followed by a line holding a single "/").
#include <string>
#include <string_view>
#include <vector>

namespace duvka::test {

const std::vector<std::string>& LibraryQueries();
// The one query that contains every one of `marks`; fails the test when there is not exactly one.
std::string LibraryQuery(std::initializer_list<std::string_view> marks);

}  // namespace duvka::test
