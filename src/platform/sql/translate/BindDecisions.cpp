/*
 * Simplifies a query once the truth of its bind-only WHERE conditions is known. One pass lists
 * those conditions; after the caller has worked out their truths, a second pass lists them again,
 * puts 1 or 0 in their place and folds the ANDs and ORs around them. The two passes are matched by
 * position alone, so the query must not change in between.
 */
#include "platform/sql/translate/BindDecisions.h"

#include <functional>
#include <optional>

#include "platform/sql/translate/RowCounts.h"

namespace duvka::sql {

using ast::Expr;
using ast::ExprKind;
using ast::ExprPtr;

namespace {

bool IsChain(const Expr& e) { return e.kind == ExprKind::Binary && (e.text == "AND" || e.text == "OR"); }

bool IsComparison(const Expr& e) {
  switch (e.kind) {
    case ExprKind::Binary:
      return !IsChain(e) && e.args.size() == 2 && e.text != "||" && e.text != "+" && e.text != "-" && e.text != "*" &&
             e.text != "/";
    case ExprKind::IsNull:
    case ExprKind::Between:
    case ExprKind::Like:
      return true;
    case ExprKind::In:
      return !e.query;
    default:
      return false;
  }
}

// A node whose value the binds alone give, the same for every row.
bool RowIndependent(const Expr& n) {
  switch (n.kind) {
    case ExprKind::Number:
    case ExprKind::String:
    case ExprKind::Null:
    case ExprKind::Bind:
    case ExprKind::Binary:
    case ExprKind::IsNull:
    case ExprKind::Between:
    case ExprKind::Like:
    case ExprKind::List:
      return true;
    case ExprKind::Unary:
      return n.text == "-" || n.text == "+" || n.text == "NOT";
    case ExprKind::In:
      return !n.query;
    case ExprKind::Call:
      return n.name.size() == 1 && n.name[0] == "NVL" && !n.over;
    default:
      return false;
  }
}

// At least one bind is required: `:p IS NULL` qualifies, `1 = 1` does not, and `dept = :p` fails
// on its column.
bool DecidedByBindsAlone(const Expr& e) {
  if (!IsComparison(e)) return false;
  bool independent = true, namesBind = false;
  Walk(e, [&](const Expr& n) {
    independent = independent && RowIndependent(n);
    namesBind = namesBind || n.kind == ExprKind::Bind;
  });
  return independent && namesBind;
}

// Goes down through AND and OR only. There an unknown result keeps the same rows as a false one,
// so a plain bool can replace the condition; under a NOT the two would differ, and nothing is
// collected there.
void CollectKeeping(ExprPtr& slot, std::vector<ExprPtr*>& out) {
  if (!slot) return;
  if (IsChain(*slot)) {
    for (ExprPtr& arg : slot->args) CollectKeeping(arg, out);
  } else if (DecidedByBindsAlone(*slot)) {
    out.push_back(&slot);
  }
}

// Each block of the query: those of its FROM first, then itself, then the
// rest of its compound.
void ForEachBlock(ast::Select& select, const std::function<void(ast::Select&)>& visit);

void ForEachBlockOf(ast::TableRef& ref, const std::function<void(ast::Select&)>& visit) {
  if (ref.query) ForEachBlock(*ref.query, visit);
  if (ref.left) ForEachBlockOf(*ref.left, visit);
  if (ref.right) ForEachBlockOf(*ref.right, visit);
}

void ForEachBlock(ast::Select& select, const std::function<void(ast::Select&)>& visit) {
  for (ast::TableRef& ref : select.from) ForEachBlockOf(ref, visit);
  visit(select);
  if (select.next) ForEachBlock(*select.next, visit);
}

// A truth put in for a condition: a bare 1 or 0 never stands in an AND or
// OR of Oracle's own text.
ExprPtr Truth(bool holds) {
  auto e = std::make_unique<Expr>();
  e->kind = ExprKind::Number;
  e->text = holds ? "1" : "0";
  return e;
}

std::optional<bool> TruthOf(const Expr& e) {
  if (e.kind != ExprKind::Number || (e.text != "1" && e.text != "0")) return std::nullopt;
  return e.text == "1";
}

// Folds the ANDs and ORs under `slot` that hold truths put in.
void Fold(ExprPtr& slot) {
  if (!slot || !IsChain(*slot)) return;
  const bool isAnd = slot->text == "AND";
  std::vector<ExprPtr> kept;
  for (ExprPtr& arg : slot->args) {
    Fold(arg);
    const std::optional<bool> truth = TruthOf(*arg);
    if (!truth) {
      kept.push_back(std::move(arg));
    } else if (*truth != isAnd) {  // a false in an AND, a true in an OR
      // Frees the chain being looped over, so the loop has to end here.
      slot = Truth(!isAnd);
      return;
    }
  }
  // Only neutral truths were left out: an AND of nothing but trues is 1, an OR of nothing but
  // falses is 0.
  if (kept.empty()) {
    slot = Truth(isAnd);
  } else if (kept.size() == 1) {
    slot = std::move(kept.front());
  } else {
    slot->args = std::move(kept);
    // Keeps one operator fewer than operands, as a flat chain needs.
    slot->ops.assign(slot->args.size() - 1, slot->text);
  }
}

}  // namespace

// The pointers lead into the query's own tree and hold only until that tree is changed.
std::vector<ExprPtr*> ConditionsOfBindsAlone(ast::Select& query) {
  std::vector<ExprPtr*> out;
  ForEachBlock(query, [&out](ast::Select& block) { CollectKeeping(block.where, out); });
  return out;
}

void DecideConditions(ast::Select& query, const std::vector<bool>& truths) {
  const std::vector<ExprPtr*> conditions = ConditionsOfBindsAlone(query);
  // Every truth goes in before any folding, because folding frees nodes these pointers lead into.
  // Conditions beyond the end of `truths` stay as written.
  for (std::size_t i = 0; i < conditions.size() && i < truths.size(); ++i) *conditions[i] = Truth(truths[i]);
  ForEachBlock(query, [](ast::Select& block) {
    Fold(block.where);
    // For `:p IS NULL OR dept = :p`, a true first condition removes the whole WHERE, a false one
    // leaves `dept = :p`. A WHERE folded to 0 stays, so the block yields no row from it.
    if (block.where && TruthOf(*block.where) == true) block.where.reset();
  });
}

}  // namespace duvka::sql
