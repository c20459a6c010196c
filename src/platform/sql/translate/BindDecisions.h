#pragma once
// Conditions a query's binds decide alone. A WHERE written for several uses
// of one screen ("(:ORIGEM = 'C' AND ...) OR (:ORIGEM = 'O' AND ...)",
// ":EMPRESA = 0 OR X.EMPRESA = :EMPRESA") hides from SQLite's planner the
// index that the use at hand would take. With the binds' values known at
// opening, each such condition is true or false for every row alike, so
// the query runs as the text with those truths put in and the AND and OR
// around them folded: the same rows, planned for what is asked.
#include <string>
#include <vector>

#include "platform/sql/translate/Ast.h"

namespace duvka::sql {

// The comparisons (=, <>, <, IS NULL, BETWEEN, IN (...), LIKE) that name
// binds and no column, subquery or function but NVL, found where a row is
// kept when they hold: a WHERE, through its ANDs and ORs only (never under
// NOT, where an unknown is no longer a false), in every block of a
// compound and of the FROM. In the same order for the same text.
std::vector<ast::ExprPtr*> ConditionsOfBindsAlone(ast::Select& query);

// Puts each condition's truth in (an unknown keeps no row, as a false) and
// folds the ANDs and ORs that hold them: a WHERE that always holds goes.
// `truths` follows ConditionsOfBindsAlone(query).
void DecideConditions(ast::Select& query, const std::vector<bool>& truths);

}  // namespace duvka::sql
