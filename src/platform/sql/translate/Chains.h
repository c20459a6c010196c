#pragma once
// Long chains of one operator written for SQLite, which parses a flat
// chain left to right but refuses an expression tree deeper than 1,000
// levels and more than about 100 open parentheses: up to kChainGroup terms
// stay flat, longer chains become parenthesized groups (of groups), so any
// length runs within a few levels.
#include <string>
#include <vector>

namespace duvka::sql {

inline constexpr std::size_t kChainGroup = 64;

// terms[0] ops[0] terms[1] ops[1] ... in parentheses. A group after the
// first starts with `identity` and the operator before it ("(0 - b + c)"),
// and groups are joined by `join`; with no identity (AND, OR) the
// operator itself joins them and each group is one opaque term.
std::string Chained(std::vector<std::string> terms, std::vector<std::string> ops, const std::string& identity,
                    const std::string& join);

// function(a, b, ...) for a function of any number of arguments that is
// associative (a concatenation): nested calls of kChainGroup arguments at
// most.
std::string ChainedCall(const std::string& function, std::vector<std::string> args);

}  // namespace duvka::sql
