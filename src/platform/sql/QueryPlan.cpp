/*
 * Asks SQLite for the plan of a statement's translated text and flattens the tree it returns into
 * a list, each step carrying its depth and whether it runs per outer row. ScansPerRow works on
 * such a list alone, without a connection.
 */
#include "platform/sql/QueryPlan.h"

#include <sqlite3.h>

#include <map>

#include "platform/sql/Connection.h"
#include "platform/sql/SqliteSupport.h"
#include "platform/sql/Statement.h"

namespace duvka::sql {

namespace {

std::vector<PlanStep> PlanOf(Connection& conn, const Statement& st) {
  std::vector<PlanStep> plan;
  if (st.Kind() != StatementKind::Query && st.Kind() != StatementKind::Dml) return plan;
  SqliteStatement explain(conn.Handle(), "EXPLAIN QUERY PLAN " + st.Translated());
  std::map<int, std::size_t> indexById;
  while (explain.Step()) {
    const int id = sqlite3_column_int(explain.Get(), 0);
    const int parent = sqlite3_column_int(explain.Get(), 1);
    PlanStep step;
    step.detail = reinterpret_cast<const char*>(sqlite3_column_text(explain.Get(), 3));
    // A top-level step's parent id matches no earlier row, so it keeps depth 0. A child takes its
    // depth and correlated flag from its parent's entry, which must already be in the list.
    auto above = indexById.find(parent);
    if (above != indexById.end()) {
      step.depth = plan[above->second].depth + 1;
      step.correlated = plan[above->second].correlated;
    }
    // Once set, the flag passes down to every step below the correlated subquery.
    step.correlated = step.correlated || step.detail.rfind("CORRELATED ", 0) == 0;
    indexById[id] = plan.size();
    plan.push_back(std::move(step));
  }
  return plan;
}

}  // namespace

std::vector<PlanStep> QueryPlan(Connection& conn, std::string_view sql) { return PlanOf(conn, conn.Prepare(sql)); }

std::vector<PlanStep> QueryPlan(Connection& conn, std::string_view sql, const Binds& binds) {
  Statement st = conn.Prepare(sql);
  for (const auto& [name, value] : binds) st.Bind(name, value);
  if (st.Kind() == StatementKind::Query) {
    // No row is fetched: the query is opened with its binds set before PlanOf reads the translated
    // text.
    st.Open();
    st.Close();
  }
  return PlanOf(conn, st);
}

std::vector<std::string> ScansPerRow(const std::vector<PlanStep>& plan) {
  std::vector<std::string> scans;
  for (const PlanStep& step : plan) {
    if (!step.correlated || step.detail.rfind("SCAN ", 0) != 0) continue;
    // A subquery's own rows, made once per outer row, are no table.
    if (step.detail == "SCAN CONSTANT ROW" || step.detail.rfind("SCAN (", 0) == 0) continue;
    // Drops the five characters of "SCAN ", so "SCAN INVOICE" gives "INVOICE".
    scans.push_back(step.detail.substr(5));
  }
  return scans;
}

}  // namespace duvka::sql
