#pragma once
// How the server will run a query or DML statement: SQLite's query plan of
// its translated text, one step a line, indented under the step it belongs
// to ("SCAN", "SEARCH ... USING INDEX", "CORRELATED SCALAR SUBQUERY 3").
//
//   for (const PlanStep& step : QueryPlan(conn, "SELECT ... FROM DUVKA_VEN.INVOICE ..."))
//     std::cout << std::string(2 * step.depth, ' ') << step.detail << '\n';
//
// Binds need no values. A statement without a plan (DDL, a block) has none.
#include <string>
#include <string_view>
#include <vector>

#include "platform/sql/Connection.h"

namespace duvka::sql {

struct PlanStep {
  int depth = 0;             // 0 for a top-level step
  std::string detail;        // SQLite's words
  bool correlated = false;   // this step or one above it runs once per outer row
};

std::vector<PlanStep> QueryPlan(Connection& conn, std::string_view sql);
// The plan of a query as it runs with these binds: the conditions they
// decide alone put in (Translation::decidedByBinds).
std::vector<PlanStep> QueryPlan(Connection& conn, std::string_view sql, const Binds& binds);

// The full scans that run once per outer row: the "SCAN" steps under a
// correlated subquery, each as SQLite words it after "SCAN " (the table or
// its alias, and the index it walks whole, if any).
std::vector<std::string> ScansPerRow(const std::vector<PlanStep>& plan);

}  // namespace duvka::sql
