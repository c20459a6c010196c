#pragma once
// What a query block's text says about how many rows it gives: the first N
// rows that its ROWNUM conditions keep (written as a LIMIT), and whether it
// gives one row at most (a scalar subquery that does needs no check for a
// second row, ORA-01427).
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/sql/translate/Ast.h"

namespace duvka::sql {

// The conjuncts of an AND tree, in order.
void SplitConjuncts(const ast::Expr* e, std::vector<const ast::Expr*>& out);
// Visits the expression's own nodes, not those of its subqueries.
void Walk(const ast::Expr& e, const std::function<void(const ast::Expr&)>& visit);
bool Mentions(const ast::Expr& e, const std::function<bool(const ast::Expr&)>& test);
bool IsRownum(const ast::Expr& e);

// The rows a block's ROWNUM conditions keep when each holds exactly for the
// first rows (ROWNUM = 1, ROWNUM <= N, ROWNUM < N and their mirrors, with
// a number N): the fewest of them; nothing when any condition is another.
std::optional<std::int64_t> FirstRows(const std::vector<const ast::Expr*>& conditions);

// Whether the block folds its rows into groups: GROUP BY, HAVING, or an
// aggregate in its select list (ROWNUM then counts the rows before they
// are folded).
bool FoldsRows(const ast::Select& select);

// Whether the query gives one row at most whatever the data: one block
// (no UNION/MINUS) that aggregates without GROUP BY, or whose ROWNUM
// conditions keep its first row only.
bool YieldsOneRowAtMost(const ast::Select& select);

}  // namespace duvka::sql
