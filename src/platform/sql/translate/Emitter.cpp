/*
 * Writes parsed Oracle queries and DML as SQLite text. Compound joins the blocks of a UNION or
 * MINUS, and Simple writes one block: FROM first, which fills the Scope with its sources, then the
 * clauses whose column names are resolved against that Scope. Rows of CONNECT BY come from a
 * recursive WITH placed in front, and ROWNUM conditions become a LIMIT or a numbered subquery.
 * Insert and Update pass values through Stored, so that they meet the type of the column they go
 * into. Result columns are collected beside the text, for the caller and for enclosing blocks.
 */
#include "platform/sql/translate/Emitter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>

#include "platform/sql/OracleError.h"
#include "platform/sql/translate/Chains.h"
#include "platform/sql/translate/RowCounts.h"

namespace duvka::sql {

using namespace ast;

namespace {

// Needs at least one part, since the operator count is size() - 1. The empty identity makes long
// lists split into groups that SQLite keeps whole.
std::string JoinAnd(const std::vector<std::string>& parts) {
  return Chained(parts, std::vector<std::string>(parts.size() - 1, " AND "), "", "");
}

}  // namespace

// Names an unaliased expression as Oracle does: spaces go and letters are raised, except inside
// quotes. So "sum( x ) || ' a'" becomes "SUM(X)||' a'". A doubled quote closes and reopens the
// quoted part, which leaves the text unchanged.
std::string ColumnNameFromSource(std::string_view source) {
  std::string out;
  char quote = 0;
  for (char c : source) {
    if (quote) {
      out += c;
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
      out += c;
    } else if (!std::isspace(static_cast<unsigned char>(c))) {
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

std::string Emitter::Query(const Select& select, std::vector<Column>* columns) {
  return Compound(select, nullptr, columns);
}

// A lone block takes the ORDER BY itself. In a compound the members are written without one, and
// the order, which applies to the whole result, follows the last member.
std::string Emitter::Compound(const Select& select, const Scope* parent, std::vector<Column>* columns) {
  if (!select.next) return Simple(select, parent, columns, &select.orderBy);
  std::string sql;
  std::vector<Column> first;
  for (const Select* member = &select; member; member = member->next.get()) {
    std::vector<Column> memberColumns;
    std::string part = Simple(*member, parent, &memberColumns, nullptr);
    // SQLite takes no WITH inside a member of a compound, and Simple begins with one for a CONNECT
    // BY block, so such a member is wrapped in a subquery.
    if (part.rfind("WITH", 0) == 0) part = "SELECT * FROM (" + part + ")";
    // The first member gives the result its column names and types; the others must merely match
    // it in number.
    if (member == &select) first = memberColumns;
    else if (memberColumns.size() != first.size()) throw OracleError(1789, "query block has incorrect number of result columns");
    sql += part;
    if (member->next) sql += " " + std::string(member->setOperator == "MINUS" ? "EXCEPT" : member->setOperator) + " ";
  }
  if (!select.orderBy.empty()) {
    std::string order;
    for (const OrderItem& item : select.orderBy) {
      std::string term;
      // SQLite orders a compound only by its result columns, so a position or a column name is
      // accepted here. A qualifier is dropped, since the result has no tables to refer to.
      if (item.expr->kind == ExprKind::Number) term = item.expr->text;
      else if (item.expr->kind == ExprKind::Column) term = QuoteName(item.expr->name.back());
      else throw Unsupported("ORDER BY expression of a UNION/MINUS query");
      order += (order.empty() ? "" : ", ") + term + (item.descending ? " DESC" : "");
      order += !item.nulls.empty() ? " NULLS " + item.nulls : item.descending ? " NULLS FIRST" : " NULLS LAST";
    }
    sql += " ORDER BY " + order;
  }
  if (columns) *columns = first;
  return sql;
}

// Looks in this block alone and not in its parents, so -1 means an outer query's column, an alias
// or an unknown name. A qualified name is matched by the part just before the column: S.T.C looks
// for the source exposed as T.
int Emitter::SourceOf(const ast::Expr& column, const Scope& scope) const {
  const Name& n = column.name;
  for (std::size_t i = 0; i < scope.sources.size(); ++i) {
    const Source& s = scope.sources[i];
    if (n.size() >= 2) {
      if (s.exposed == n[n.size() - 2]) return static_cast<int>(i);
    } else {
      for (const Column& c : s.columns)
        if (c.name == n[0]) return static_cast<int>(i);
    }
  }
  return -1;
}

// A null orderBy marks a member of a compound, while an empty one means a block without an order;
// the ROWNUM code below treats the two differently. The steps run in a fixed order: sources,
// sorting of the WHERE conjuncts, joins, select list, remaining clauses, ROWNUM.
std::string Emitter::Simple(const Select& select, const Scope* parent, std::vector<Column>* columns,
                            const std::vector<OrderItem>* orderBy) {
  Scope scope;
  scope.parent = parent;
  scope.rownumSql = "row_number() OVER ()";

  // FROM entries, then the old-style outer joins of the WHERE conjuncts.
  struct Entry {
    std::string sql;
    // A half-open range in scope.sources. An entry written as a JOIN brings several sources, so
    // entry numbers and source numbers can differ.
    std::size_t firstSource = 0, endSource = 0;
    // Set by the first conjunct that marks a column of this entry with (+). The entry is then
    // attached by LEFT JOIN instead of the comma list.
    bool optional = false;
    std::vector<const ast::Expr*> on;
    // Entries named beside this one in its (+) conditions, which must already stand in the FROM
    // when its ON refers to them.
    std::set<std::size_t> dependsOn;
  };
  std::vector<Entry> entries;
  std::string connectBySql;
  if (select.connectBy) {
    if (select.from.size() != 1) throw Unsupported("CONNECT BY over more than one table");
    entries.push_back(Entry{});
    // Writes this entry's FROM text and returns the WITH that must open the finished statement,
    // which is why the returns below start with connectBySql.
    connectBySql = ConnectBy(select, select.from[0], scope, entries[0].sql);
    entries[0].endSource = scope.sources.size();
  } else {
    if (select.startWith) throw Unsupported("START WITH without CONNECT BY");
    for (const TableRef& ref : select.from) {
      Entry entry;
      entry.firstSource = scope.sources.size();
      entry.sql = FromItem(ref, scope);
      entry.endSource = scope.sources.size();
      entries.push_back(std::move(entry));
    }
  }
  // Passes -1 through: no entry's range holds it, so a column from outside this block has no
  // entry.
  auto entryOf = [&](int source) -> int {
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (source >= static_cast<int>(entries[i].firstSource) && source < static_cast<int>(entries[i].endSource)) return static_cast<int>(i);
    return -1;
  };

  std::vector<const ast::Expr*> conjuncts, where, rownumConditions;
  SplitConjuncts(select.where.get(), conjuncts);
  // For FROM A, B the conjunct A.ID = B.ID(+) gives outer {1} and inner {0}: B becomes optional
  // and depends on A. B.KIND(+) = 'X' names no other entry but still belongs in the ON, because in
  // the WHERE it would remove the rows of A that have no match.
  for (const ast::Expr* c : conjuncts) {
    std::set<int> outer, inner;
    Walk(*c, [&](const ast::Expr& n) {
      if (n.kind != ExprKind::Column) return;
      int entry = entryOf(SourceOf(n, scope));
      if (n.outer) {
        if (entry < 0) throw OracleError(1417, "a table may be outer joined to at most one other table");
        outer.insert(entry);
      } else if (entry >= 0) {
        inner.insert(entry);
      }
    });
    // ROWNUM conditions are kept apart because they count rows that have passed the others, so
    // they cannot stand in the same WHERE.
    if (outer.empty()) {
      (Mentions(*c, IsRownum) ? rownumConditions : where).push_back(c);
      continue;
    }
    if (Mentions(*c, [](const ast::Expr& n) { return n.kind == ExprKind::Binary && n.text == "OR"; }))
      throw OracleError(1719, "outer join operator (+) not allowed in operand of OR or IN");
    if (outer.size() > 1) throw OracleError(1468, "a predicate may reference only one outer-joined table");
    Entry& target = entries[*outer.begin()];
    target.optional = true;
    target.on.push_back(c);
    // The entry's own unmarked columns are no dependency; waiting for itself, it could not be
    // placed.
    for (int i : inner)
      if (i != *outer.begin()) target.dependsOn.insert(static_cast<std::size_t>(i));
  }

  std::string from;
  std::set<std::size_t> placed;
  // Entries that are not optional go first. SQLite joins from left to right with the comma binding
  // like JOIN, so in "A, B LEFT JOIN C ON ..." the ON can name A as well as B.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].optional) continue;
    from += (from.empty() ? "" : ", ") + entries[i].sql;
    placed.insert(i);
  }
  // Each pass attaches the entries whose dependencies are in place, so a chain such as A to B(+)
  // to C(+) works whatever the order in the FROM. A pass that attaches nothing means that the
  // remaining entries wait for each other.
  while (placed.size() < entries.size()) {
    bool progress = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (placed.count(i)) continue;
      bool ready = true;
      for (std::size_t d : entries[i].dependsOn) ready = ready && placed.count(d);
      if (!ready) continue;
      std::vector<std::string> on;
      for (const ast::Expr* c : entries[i].on) on.push_back(Expr(*c, scope).sql);
      // Happens when every entry is optional, which leaves no table to begin the FROM with.
      if (from.empty()) throw OracleError(1416, "two tables cannot be outer-joined to each other");
      from += " LEFT JOIN " + entries[i].sql + " ON " + JoinAnd(on);
      placed.insert(i);
      progress = true;
    }
    if (!progress) throw OracleError(1416, "two tables cannot be outer-joined to each other");
  }

  std::vector<Column> itemColumns;
  std::string items = Items(select, scope, &itemColumns);
  std::vector<std::string> whereSql;
  for (const ast::Expr* c : where) whereSql.push_back(Expr(*c, scope).sql);

  std::string body = std::string("SELECT ") + (select.distinct ? "DISTINCT " : "") + items + " FROM " + from;
  if (!whereSql.empty()) body += " WHERE " + JoinAnd(whereSql);
  if (!select.groupBy.empty()) {
    std::string group;
    for (const ExprPtr& g : select.groupBy) group += (group.empty() ? "" : ", ") + Expr(*g, scope).sql;
    body += " GROUP BY " + group;
  }
  if (select.having) body += " HAVING " + Expr(*select.having, scope).sql;
  if (columns) *columns = itemColumns;

  // Set after the clauses above are written, so they are translated without the select list's
  // names, while ORDER BY and the ROWNUM conditions get them. In Oracle an alias can be used in
  // ORDER BY but not in WHERE. The pointer is to a local that must outlive its uses through scope.
  scope.output = &itemColumns;
  if (rownumConditions.empty()) {
    if (orderBy && !orderBy->empty()) body += " ORDER BY " + OrderBy(*orderBy, scope);
    return connectBySql + body;
  }

  // ROWNUM counts the rows that pass the other conditions, before ORDER BY
  // (and before an aggregate folds them, which no LIMIT here can stand for).
  if (FoldsRows(select) || select.distinct) throw Unsupported("ROWNUM condition in an aggregate or DISTINCT query");
  // Conditions that keep the first N rows stop the query there; any other
  // numbers the rows and keeps those up to the first that fails. A member
  // of a UNION/MINUS (no ORDER BY of its own) takes its LIMIT inside. With
  // an OFFSET SQLite never merges the block into a query around it, whose
  // ORDER BY would then choose which rows the LIMIT keeps.
  const std::optional<std::int64_t> firstRows = FirstRows(rownumConditions);
  // FirstRows gives a value only if the conditions together keep a leading run of rows; otherwise
  // the numbering form further down is used.
  const std::string limit = firstRows ? " LIMIT " + std::to_string(*firstRows) + " OFFSET 0" : "";
  // Without an order to apply afterwards no outer query is needed. A compound member has a null
  // orderBy and goes on to the wrapped form, as SQLite allows no LIMIT directly on a member.
  if (firstRows && orderBy && orderBy->empty()) return connectBySql + body + limit;
  // Sort expressions that are not in the select list travel as extra inner columns. SELECT A FROM
  // T WHERE ROWNUM <= 5 ORDER BY B takes five rows with B as "__O1" inside, sorts by "__O1"
  // outside and returns just A.
  std::string hidden, outerOrder;
  if (orderBy) {
    int n = 0;
    for (const OrderItem& item : *orderBy) {
      std::string term;
      // A bare name that matches a result column can be sorted by that name outside; anything else
      // needs the tables, which are visible only inside.
      bool alias = item.expr->kind == ExprKind::Column && item.expr->name.size() == 1 &&
                   std::any_of(itemColumns.begin(), itemColumns.end(), [&](const Column& c) { return c.name == item.expr->name[0]; });
      if (item.expr->kind == ExprKind::Number) {
        // A position still means the same column, because the outer select lists the visible
        // columns in their original order.
        term = item.expr->text;
      } else if (alias) {
        term = QuoteName(item.expr->name[0]);
      } else {
        std::string name = "__O" + std::to_string(++n);
        hidden += ", " + Expr(*item.expr, scope).sql + " AS " + QuoteName(name);
        term = QuoteName(name);
      }
      outerOrder += (outerOrder.empty() ? "" : ", ") + term + (item.descending ? " DESC" : "");
      if (!item.nulls.empty()) outerOrder += " NULLS " + item.nulls;
    }
  }
  std::size_t fromPos = body.find(" FROM " + from);
  std::string visible;
  // Listed by name so that the helper columns, whose names start with two underscores, do not
  // reach the caller.
  for (const Column& c : itemColumns) visible += (visible.empty() ? "" : ", ") + QuoteName(c.name);
  std::string sql;
  if (firstRows) {
    // The LIMIT stays inside and the ORDER BY outside, so the rows are cut first and sorted
    // afterwards, as ROWNUM requires.
    body.insert(fromPos, hidden);
    sql = connectBySql + "SELECT " + visible + " FROM (" + body + limit + ")";
  } else {
    // The conditions read the row's columns beside its number.
    std::vector<std::string> conditions;
    for (const ast::Expr* c : rownumConditions) conditions.push_back(Expr(*c, scope).sql);
    // "__FAILED" is the running count of failures. For ROWNUM <> 3 the flags are 0, 0, 1, 0 and
    // the sums 0, 0, 1, 1, so rows 1 and 2 remain. An unknown condition takes the ELSE and counts
    // as failed.
    body.insert(fromPos, hidden + ", row_number() OVER () AS \"__RN\", CASE WHEN " + JoinAnd(conditions) +
                             " THEN 0 ELSE 1 END AS \"__FAILS\"");
    // A row keeps its number only when every number up to it passed: once a
    // number fails, no later row can pass (ROWNUM = 2 gives no row).
    sql = connectBySql + "SELECT " + visible + " FROM (SELECT *, SUM(\"__FAILS\") OVER (ORDER BY \"__RN\") AS \"__FAILED\" FROM (" +
          body + ")) WHERE \"__FAILED\" = 0";
  }
  if (!outerOrder.empty()) sql += " ORDER BY " + outerOrder;
  return sql;
}

std::string Emitter::OrderBy(const std::vector<OrderItem>& items, Scope& scope) {
  std::string out;
  for (const OrderItem& item : items) {
    out += (out.empty() ? "" : ", ") + Expr(*item.expr, scope).sql + (item.descending ? " DESC" : "");
    // Oracle sorts NULL as the greatest value; SQLite as the least.
    if (!item.nulls.empty()) out += " NULLS " + item.nulls;
    else out += item.descending ? " NULLS FIRST" : " NULLS LAST";
  }
  return out;
}

// Hands back the FROM text through sql and the source for the scope as its result. The exposed
// name is what SourceOf compares with a column's qualifier, and the quoted form is what the
// generated SQL writes.
Emitter::Source Emitter::TableSource(const Name& name, const std::string& alias, std::string& sql) {
  if ((name.size() == 1 && name[0] == "DUAL") || (name.size() == 2 && name[0] == "SYS" && name[1] == "DUAL")) {
    std::string exposed = alias.empty() ? "DUAL" : alias;
    // DUAL needs no table in the database: a subquery of one row and one column stands in its
    // place.
    sql = "(SELECT 'X' AS DUMMY) AS " + QuoteName(exposed);
    return Source{exposed, QuoteName(exposed), {Column{"DUMMY", ParseColumnType("VARCHAR2(1)")}}};
  }
  std::optional<std::string> full = catalog_.ResolveTable(name);
  if (!full) throw OracleError(942, "table or view does not exist");
  // Without an alias the table is exposed by its last name part, so HR.EMP is addressed as EMP.
  std::string exposed = alias.empty() ? name.back() : alias;
  sql = QuoteName(*full) + " AS " + QuoteName(exposed);
  return Source{exposed, QuoteName(exposed), catalog_.Table(*full).columns};
}

// Appends the sources it meets to the scope from left to right. Simple relies on this when it
// records each entry's range.
std::string Emitter::FromItem(const TableRef& ref, Scope& scope) {
  std::string sql;
  switch (ref.kind) {
    case TableRef::Kind::Table:
      scope.sources.push_back(TableSource(ref.table, ref.alias, sql));
      return sql;
    case TableRef::Kind::Subquery: {
      std::vector<Column> columns;
      // Gets the parent of this scope and not the scope itself: a subquery in the FROM can see the
      // enclosing query but not the tables listed beside it.
      std::string inner = Compound(*ref.query, scope.parent, &columns);
      std::string exposed = ref.alias.empty() ? "__S" + std::to_string(++uniqueId_) : ref.alias;
      scope.sources.push_back(Source{exposed, QuoteName(exposed), columns});
      return "(" + inner + ") AS " + QuoteName(exposed);
    }
    case TableRef::Kind::Join: {
      std::string left = FromItem(*ref.left, scope);
      std::string right = FromItem(*ref.right, scope);
      sql = left + " " + ref.joinType + " JOIN " + right;
      // Translated after both sides have been added, because the condition names columns of
      // either.
      if (ref.on) sql += " ON " + Expr(*ref.on, scope).sql;
      return sql;
    }
  }
  return sql;
}

// Builds the tree as a recursive WITH: the first half selects the START WITH rows at level 1, the
// second joins the source to the rows already found. Simple applies the WHERE to the finished
// tree, so a row filtered out there does not take its descendants with it.
std::string Emitter::ConnectBy(const Select& select, const TableRef& from, Scope& scope, std::string& fromSql) {
  if (from.kind == TableRef::Kind::Join) throw Unsupported("CONNECT BY over a join");
  // The conditions of the recursion are resolved against the source itself, apart from the
  // caller's scope, which receives the finished WITH in its place.
  Scope sourceScope;
  sourceScope.parent = scope.parent;
  std::string sourceSql = FromItem(from, sourceScope);
  Source& source = sourceScope.sources[0];
  std::string cte = QuoteName("__CB" + std::to_string(++uniqueId_));
  std::string prior = QuoteName("__P" + std::to_string(uniqueId_));
  // LEVEL is the constant 1 while START WITH is translated. It becomes the previous row's level
  // plus 1 before CONNECT BY is translated, so these assignments and the Expr calls must keep
  // their order.
  sourceScope.levelSql = "1";
  std::string start = select.startWith ? " WHERE " + Expr(*select.startWith, sourceScope).sql : "";
  sourceScope.priorQualifier = prior;
  sourceScope.levelSql = "(" + prior + ".\"__LVL\" + 1)";
  std::string connect = Expr(*select.connectBy, sourceScope).sql;
  // ORDER BY "__LVL" DESC makes SQLite take the deepest waiting row next, so descendants follow
  // their parent as in Oracle instead of coming out level by level.
  std::string sql = "WITH RECURSIVE " + cte + " AS (SELECT " + source.qualifier + ".*, 1 AS \"__LVL\" FROM " + sourceSql +
                    start + " UNION ALL SELECT " + source.qualifier + ".*, ora_connect_level(" + prior +
                    ".\"__LVL\" + 1) FROM " + cte + " AS " + prior + " JOIN " + sourceSql + " ON " + connect +
                    " ORDER BY \"__LVL\" DESC) ";
  // The WITH takes over the source's own alias, so the block's column references need no change.
  fromSql = cte + " AS " + source.qualifier;
  // The level column is left out of the source's columns, so SELECT * does not show it; LEVEL
  // reaches it through levelSql.
  scope.sources.push_back(Source{source.exposed, source.qualifier, source.columns});
  scope.levelSql = source.qualifier + ".\"__LVL\"";
  return sql;
}

// Text and column list grow together in add, so the list describes the result position by
// position. A star is expanded from the known columns rather than passed on, which keeps helper
// columns out.
std::string Emitter::Items(const Select& select, Scope& scope, std::vector<Column>* columns) {
  std::string out;
  auto add = [&](const std::string& sql, const Column& column) {
    out += (out.empty() ? "" : ", ") + sql + " AS " + QuoteName(column.name);
    columns->push_back(column);
  };
  for (const SelectItem& item : select.items) {
    const ast::Expr& e = *item.expr;
    if (e.kind == ExprKind::Star) {
      bool matched = false;
      for (const Source& s : scope.sources) {
        // A bare star takes the columns of every source; T.* just those of the sources exposed as
        // T.
        if (!e.name.empty() && s.exposed != e.name.back()) continue;
        matched = true;
        for (const Column& c : s.columns) add(s.qualifier + "." + QuoteName(c.name), c);
      }
      if (!matched) throw OracleError(904, "\"" + e.name.back() + "\": invalid identifier");
      continue;
    }
    Typed typed = Expr(e, scope);
    // The name is the alias, else the column's own name, else the expression's source text. The
    // offsets count from the start of the text that was parsed, so source_ must be that same text.
    std::string name = !item.alias.empty()          ? item.alias
                       : e.kind == ExprKind::Column ? e.name.back()
                                                    : ColumnNameFromSource(source_.substr(e.begin, e.end - e.begin));
    add(typed.sql, Column{name, typed.type, e.kind != ExprKind::Column});
  }
  return out;
}

// Registers the written table under its alias but qualifies its columns by the full table name,
// because the statement is written without the alias. UPDATE EMP E SET ... WHERE E.ID = 1 thus
// refers to the table itself.
std::string Emitter::Target(const Name& name, const std::string& alias, Scope& scope) {
  std::optional<std::string> full = catalog_.ResolveTable(name);
  if (!full) throw OracleError(942, "table or view does not exist");
  std::string exposed = alias.empty() ? name.back() : alias;
  scope.sources.push_back(Source{exposed, QuoteName(*full), catalog_.Table(*full).columns});
  return QuoteName(*full);
}

// Only a SELECT fills columns; for the other statements the caller's list is left as it was.
std::string Emitter::Dml(const DmlStatement& statement, std::vector<Column>* columns) {
  if (auto* s = std::get_if<std::unique_ptr<Select>>(&statement)) return Query(**s, columns);
  if (auto* i = std::get_if<std::unique_ptr<ast::Insert>>(&statement)) return Insert(**i);
  if (auto* u = std::get_if<std::unique_ptr<ast::Update>>(&statement)) return Update(**u);
  return Delete(*std::get<std::unique_ptr<ast::Delete>>(statement));
}

std::string Emitter::Insert(const ast::Insert& insert) {
  Scope scope;
  std::string table = Target(insert.table, insert.alias, scope);
  std::string sql = "INSERT INTO " + table;
  if (!insert.columns.empty()) {
    std::string list;
    for (const Name& c : insert.columns) list += (list.empty() ? "" : ", ") + QuoteName(c.back());
    sql += " (" + list + ")";
  }
  std::vector<Column> targets;
  const std::vector<Column>& columns = scope.sources[0].columns;
  if (insert.columns.empty()) {
    // Without a column list the values go to the table's columns in the catalog's order.
    targets = columns;
  } else {
    for (const Name& n : insert.columns) {
      auto c = std::find_if(columns.begin(), columns.end(), [&](const Column& column) { return column.name == n.back(); });
      if (c == columns.end()) throw OracleError(904, "\"" + n.back() + "\": invalid identifier");
      targets.push_back(*c);
    }
  }
  std::vector<Typed> values;
  std::string query;
  if (insert.query) {
    // The query's rows pass the same checks, column by column.
    std::vector<Column> queryColumns;
    query = Compound(*insert.query, nullptr, &queryColumns);
    for (std::size_t i = 0; i < queryColumns.size(); ++i) {
      Typed t;
      // The query's columns are renamed "1", "2" and so on, which avoids trouble with duplicate or
      // computed names. Stored can then wrap them as it wraps plain values.
      t.sql = QuoteName(std::to_string(i + 1));
      t.type = queryColumns[i].type;
      values.push_back(std::move(t));
    }
  } else {
    // An empty scope, so that the values cannot name columns of the table being written.
    Scope valuesScope;
    for (const ExprPtr& v : insert.values) values.push_back(Expr(*v, valuesScope));
  }
  if (values.size() > targets.size()) throw OracleError(913, "too many values");
  if (values.size() < targets.size()) throw OracleError(947, "not enough values");
  std::string stored, names;
  for (std::size_t i = 0; i < values.size(); ++i) {
    stored += (stored.empty() ? "" : ", ") + Stored(values[i], targets[i], table);
    // For an INSERT from a query, names becomes the column list of "__ROWS". With two columns the
    // statement reads WITH "__ROWS"("1", "2") AS (query) SELECT the two stored forms FROM
    // "__ROWS". For VALUES it goes unused.
    names += (names.empty() ? "" : ", ") + values[i].sql;
  }
  if (insert.query) return sql + " WITH \"__ROWS\"(" + names + ") AS (" + query + ") SELECT " + stored + " FROM \"__ROWS\"";
  return sql + " VALUES (" + stored + ")";
}

std::string Emitter::Stored(const Typed& value, const Column& column, const std::string& table) {
  // Oracle converts a value written to a NUMBER or DATE column (text read
  // in the session's format) or refuses it; it rounds a number to the
  // column's scale and refuses one beyond its precision or a text beyond
  // its length.
  const ColumnType& type = column.type;
  // A literal NULL fits any type and needs no conversion.
  if (value.sql == "NULL") return value.sql;
  switch (type.kind) {
    case ColumnKind::Number:
      // A size of zero or less means that no precision was declared, so a number passes unchanged
      // and other values are converted. For NUMBER(5,2) the value becomes ora_fit_number(value, 5,
      // 2).
      if (type.size <= 0) return value.Kind() == ColumnKind::Number ? value.sql : "ora_to_number(" + value.sql + ")";
      return "ora_fit_number(" + value.sql + ", " + std::to_string(type.size) + ", " + std::to_string(type.scale) + ")";
    case ColumnKind::Date:
      return value.Kind() == ColumnKind::Date ? value.sql : "ora_to_date(" + value.sql + ")";
    case ColumnKind::Text:
    case ColumnKind::FixedText: {
      if (type.size <= 0) return value.sql;
      std::string text = value.Kind() == ColumnKind::Date ? "ora_to_char_date(" + value.sql + ")" : value.sql;
      std::string schemaTable = table.substr(1, table.size() - 2);  // "S.T" to "S"."T"."C"
      std::size_t dot = schemaTable.find('.');
      std::string shown = "\"" + schemaTable.substr(0, dot) + "\".\"" + schemaTable.substr(dot + 1) + "\".\"" + column.name + "\"";
      return "ora_fit_text(" + text + ", " + std::to_string(type.size) + ", " + QuoteLiteral(shown) + ")";
    }
    default:
      return value.sql;
  }
}

std::string Emitter::Update(const ast::Update& update) {
  Scope scope;
  std::string table = Target(update.table, update.alias, scope);
  std::string sets;
  for (const Assignment& a : update.assignments) {
    // A single column is looked up in the catalog because its type decides how the value is
    // converted.
    if (a.columns.size() == 1) {
      const std::vector<Column>& columns = scope.sources[0].columns;
      const std::string& name = a.columns[0].back();
      auto c = std::find_if(columns.begin(), columns.end(), [&](const Column& column) { return column.name == name; });
      if (c == columns.end()) throw OracleError(904, "\"" + name + "\": invalid identifier");
      Typed value = Expr(*a.value, scope);
      sets += (sets.empty() ? "" : ", ") + QuoteName(name) + " = " + Stored(value, *c, table);
      continue;
    }
    std::string list;
    for (const Name& c : a.columns) list += (list.empty() ? "" : ", ") + QuoteName(c.back());
    // SQLite accepts the list form as Oracle writes it, as in SET (A, B) = (SELECT X, Y FROM ...),
    // so the right side stays one expression.
    sets += std::string(sets.empty() ? "" : ", ") + "(" + list + ") = " + Expr(*a.value, scope).sql;
  }
  std::string sql = "UPDATE " + table + " SET " + sets;
  if (update.where) sql += " WHERE " + Expr(*update.where, scope).sql;
  return sql;
}

std::string Emitter::Delete(const ast::Delete& del) {
  Scope scope;
  // Target also fills the scope, so it must run before the WHERE below is translated.
  std::string sql = "DELETE FROM " + Target(del.table, del.alias, scope);
  if (del.where) sql += " WHERE " + Expr(*del.where, scope).sql;
  return sql;
}

// Translates an expression that stands outside any statement. The scope has no sources, so there
// are no table columns to resolve against.
Typed Emitter::Expression(const ast::Expr& expr) {
  Scope scope;
  return Expr(expr, scope);
}

}  // namespace duvka::sql
