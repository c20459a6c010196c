/*
 * Judges from the syntax tree alone how many rows a SELECT can return. A WHERE clause is split at
 * its ANDs, the parts that mention ROWNUM are read as limits, and the select list is searched for
 * aggregates. Results are cautious: a condition that is not understood gives no limit.
 */
#include "platform/sql/translate/RowCounts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace duvka::sql {

using namespace ast;

namespace {

// The comparisons "ROWNUM op N" and "N op ROWNUM" that hold exactly for the
// first rows: the operator as seen from ROWNUM on the left.
constexpr std::pair<const char*, const char*> kFirstRowsOperators[] = {{"=", "="}, {"<=", ">="}, {"<", ">"}};

// The functions that fold a block's rows into one, called with one argument
// (or COUNT(*)) and no OVER: MAX(a, b) is SQLite's scalar maximum.
constexpr std::array<std::string_view, 7> kRowFolding = {"COUNT", "SUM",       "AVG",    "MIN",
                                                         "MAX",   "WM_CONCAT", "LISTAGG"};

// Reads one comparison between ROWNUM and a number, trying ROWNUM on the left and then on the
// right. "5 > ROWNUM" matches the mirrored operator and is handled as "ROWNUM < 5", giving 4.
std::optional<std::int64_t> FirstRowsOf(const ast::Expr& c) {
  if (c.kind != ExprKind::Binary || c.ops.size() != 1 || c.args.size() != 2) return std::nullopt;
  for (const auto& [rownumLeft, rownumRight] : kFirstRowsOperators) {
    for (int side = 0; side < 2; ++side) {
      const ast::Expr& rownum = *c.args[side];
      const ast::Expr& bound = *c.args[1 - side];
      if (c.ops[0] != (side == 0 ? rownumLeft : rownumRight) || !IsRownum(rownum) ||
          bound.kind != ExprKind::Number)
        continue;
      const double n = std::strtod(bound.text.c_str(), nullptr);
      const std::string_view op = rownumLeft;
      // ROWNUM = 1 keeps the first row; equality with another number is not a first-rows limit.
      if (op == "=") return n == 1 ? std::optional<std::int64_t>(1) : std::nullopt;
      // Fractions round to whole rows: "<= 5.9" gives 5, "< 5.5" gives 6 - 1 = 5 and "< 5" gives
      // 4.
      const double rows = op == "<=" ? std::floor(n) : std::ceil(n) - 1;
      // The clamp makes "< 0" zero rows and keeps a huge bound within the range of the integer
      // cast.
      return static_cast<std::int64_t>(std::clamp(rows, 0.0, 1e18));
    }
  }
  return std::nullopt;
}

bool IsAggregateCall(const ast::Expr& e) {
  if (e.kind != ExprKind::Call || e.over || e.name.size() != 1) return false;
  if (std::find(kRowFolding.begin(), kRowFolding.end(), e.name[0]) == kRowFolding.end()) return false;
  // LISTAGG may carry a separator as a second argument, so its argument count is not checked.
  return e.star || e.args.size() == 1 || e.name[0] == "LISTAGG";
}

bool ListsAnAggregate(const ast::Select& select) {
  return std::any_of(select.items.begin(), select.items.end(),
                     [](const SelectItem& item) { return Mentions(*item.expr, IsAggregateCall); });
}

}  // namespace

// Appends pointers into the tree, which must outlive the list. A null expression adds nothing, and
// an OR stays whole as one condition.
void SplitConjuncts(const ast::Expr* e, std::vector<const ast::Expr*>& out) {
  if (!e) return;
  if (e->kind == ExprKind::Binary && e->text == "AND") {
    for (const ExprPtr& a : e->args) SplitConjuncts(a.get(), out);
  } else {
    out.push_back(e);
  }
}

// Visits a node before its children. Subqueries are not entered, so an aggregate inside a scalar
// subquery does not count for the outer block.
void Walk(const ast::Expr& e, const std::function<void(const ast::Expr&)>& visit) {
  visit(e);
  for (const ExprPtr& a : e.args)
    if (a) Walk(*a, visit);
  if (e.over) {
    for (const ExprPtr& p : e.over->partitionBy) Walk(*p, visit);
    for (const OrderItem& o : e.over->orderBy) Walk(*o.expr, visit);
  }
}

bool Mentions(const ast::Expr& e, const std::function<bool(const ast::Expr&)>& test) {
  bool found = false;
  Walk(e, [&](const ast::Expr& n) { found = found || test(n); });
  return found;
}

bool IsRownum(const ast::Expr& e) {
  return e.kind == ExprKind::Column && e.name.size() == 1 && e.name[0] == "ROWNUM";
}

// Returns the tightest limit: "<= 10" with "< 4" gives 3. One unreadable condition, such as ROWNUM
// > 1, voids the whole result, and so does an empty list.
std::optional<std::int64_t> FirstRows(const std::vector<const ast::Expr*>& conditions) {
  std::optional<std::int64_t> fewest;
  for (const ast::Expr* c : conditions) {
    std::optional<std::int64_t> rows = FirstRowsOf(*c);
    if (!rows) return std::nullopt;
    fewest = std::min(*rows, fewest.value_or(*rows));
  }
  return fewest;
}

bool FoldsRows(const ast::Select& select) {
  return !select.groupBy.empty() || select.having || ListsAnAggregate(select);
}

bool YieldsOneRowAtMost(const ast::Select& select) {
  if (select.next) return false;
  // An aggregate without GROUP BY folds everything into one row, which HAVING may still drop. With
  // GROUP BY there can be one row per group.
  if (select.groupBy.empty() && ListsAnAggregate(select)) return true;
  // The ROWNUM conditions as the block reads them (one joined to an
  // outer-joined table conditions that join instead).
  std::vector<const ast::Expr*> conjuncts, rownumConditions;
  SplitConjuncts(select.where.get(), conjuncts);
  for (const ast::Expr* c : conjuncts)
    if (Mentions(*c, IsRownum) && !Mentions(*c, [](const ast::Expr& n) { return n.outer; }))
      rownumConditions.push_back(c);
  const std::optional<std::int64_t> firstRows =
      rownumConditions.empty() ? std::nullopt : FirstRows(rownumConditions);
  return firstRows && *firstRows <= 1;
}

}  // namespace duvka::sql
