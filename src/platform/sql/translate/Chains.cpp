/*
 * Splits chains and argument lists into nested groups of at most kChainGroup, one pass after
 * another, until what is left fits in one flat piece.
 */
#include "platform/sql/translate/Chains.h"

#include <algorithm>

namespace duvka::sql {

// Needs at least one term and one operator fewer than terms. With 130 terms the groups hold 64, 64
// and 2. The operators at 63 and 127 fall between groups: they join them when identity is empty,
// otherwise they move inside, after the identity.
std::string Chained(std::vector<std::string> terms, std::vector<std::string> ops, const std::string& identity,
                    const std::string& join) {
  while (terms.size() > kChainGroup) {
    std::vector<std::string> groups, joins;
    for (std::size_t start = 0; start < terms.size(); start += kChainGroup) {
      std::size_t end = std::min(start + kChainGroup, terms.size());
      // A group of conditions stays one term ("+(...)"), or SQLite would
      // split it again where it moves conditions into a subquery.
      std::string group = identity.empty() ? "+(" : "(";
      if (start == 0 || identity.empty()) group += terms[start];
      else group += identity + ops[start - 1] + terms[start];
      for (std::size_t i = start + 1; i < end; ++i) group += ops[i - 1] + terms[i];
      groups.push_back(group + ")");
      if (start) joins.push_back(identity.empty() ? ops[start - 1] : join);
    }
    terms = std::move(groups);
    ops = std::move(joins);
  }
  std::string out = "(" + terms[0];
  for (std::size_t i = 1; i < terms.size(); ++i) out += ops[i - 1] + terms[i];
  return out + ")";
}

// Needs at least one argument. 65 arguments give two calls, then one call around both; a single
// argument is still wrapped once.
std::string ChainedCall(const std::string& function, std::vector<std::string> args) {
  do {
    std::vector<std::string> calls;
    for (std::size_t start = 0; start < args.size(); start += kChainGroup) {
      std::string call = function + "(";
      for (std::size_t i = start; i < std::min(start + kChainGroup, args.size()); ++i) call += (i > start ? ", " : "") + args[i];
      calls.push_back(call + ")");
    }
    args = std::move(calls);
  } while (args.size() > 1);
  return args[0];
}

}  // namespace duvka::sql
